// The sales document's save: the header's checks and values, the header's procedure, the lines'
// calls, the tabs' one-row tables and the form after the save (the number from Numeracion_venta).
#include "Forma_venta.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTextEdit>

#include "Ayudas_forma.h"
#include "Forma_venta_interno.h"
#include "Grid.h"
#include "Manejo_Grid.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Numeros.h"
#include "Pagos_documento.h"
#include "Reporta_errores.h"
#include "Resultado.h"
#include "Servicios.h"

using namespace Forma_venta_interno;

bool Forma_venta::Valida_encabezado()
{
    // A box typed in and accepted with Enter is committed first; a sensitive change saves by itself.
    const int antes = cliente_.sensibles();
    cliente_.Confirma_cliente();
    cliente_.Confirma_nit();
    const bool dispositivo = cliente_.Confirma_descuento();
    if (cliente_.sensibles() != antes || !dispositivo)
        return false;
    if (cuadros_.etiqueta(QStringLiteral("PORCENTAJE_IVA"))->text() == SIN_IVA) {
        Mensaje_error(QStringLiteral("Se detectó que no ha definido el IMPUESTO QUE IDENTIFICA EL IVA por lo que no podrá continuar "
                                     "hasta que lo defina en GENERALES --> PARAMETROS --> FACTURACION"));
        return false;
    }
    if (numeracion_.codigo().isEmpty() && numeracion_.por_serie()) {
        QApplication::beep();
        Mensaje_error(QStringLiteral("No puede agregar facturas hasta que defina la serie de las facturas"));
        return false;
    }
    if (modo() == MODO_AGREGAR && numeracion_.manual()
        && Valida_requerido(cuadros_.campo(QStringLiteral("NUMERO_FACTURA")), pestanas_.tabs(), FACTURACION))
        return false;
    if (Valida_requerido(cuadros_.campo(QStringLiteral("CODIGO_VENDEDOR"))))
        return false;
    if (pestanas_.leida(FACTURACION) && Valida_requerido(cuadros_.campo(QStringLiteral("NIT_CLIENTE")), pestanas_.tabs(), FACTURACION))
        return false;
    if (v_.clienteRequerido && Valida_requerido(cuadros_.campo(QStringLiteral("CODIGO_CLIENTE"))))
        return false;
    if (Valida_requerido(cuadros_.lista(QStringLiteral("CODIGO_MONEDA")), pestanas_.tabs(), TOTALES))
        return false;
    return detalle_.pendiente();
}

QString Forma_venta::Vista_numero()
{
    // A document of its own counter shows the declared preview, if any.
    if (!numeracion_.por_serie())
        return descripcion().vistaNumero.isEmpty() ? QString() : Forma_documento::Vista_numero();
    return numeracion_.siguiente();
}

bool Forma_venta::Numera()
{
    return numeracion_.numera();
}

void Forma_venta::Encabezado_venta(QList<QPair<QString, QVariant>>& v)
{
    const auto codigo = [this](const char* n) {
        const QString c = Codigo(cuadros_.lista(QString::fromLatin1(n)));
        return c.isEmpty() ? QVariant() : QVariant(c);
    };
    v << qMakePair(descripcion().columnaFecha.toLower(), QVariant(encabezado()->fecha()->date()))
      << qMakePair(QStringLiteral("fecha_contabilidad"), QVariant())
      << qMakePair(QStringLiteral("exportacion"), codigo("EXPORTACION"))
      << qMakePair(QStringLiteral("porcentaje_iva"), Numero_o_nulo(cuadros_.etiqueta(QStringLiteral("PORCENTAJE_IVA"))->text()))
      << qMakePair(QStringLiteral("descuento_cliente"), Numero_o_nulo(cuadros_.campo(QStringLiteral("DESCUENTO_CLIENTE"))->text()))
      << qMakePair(QStringLiteral("descuento_dispositivo"), Numero_o_nulo(cuadros_.campo(QStringLiteral("DESCUENTO_DISPOSITIVO"))->text()))
      << qMakePair(QStringLiteral("descuento_transaccion"), Numero_o_nulo(cuadros_.campo(QStringLiteral("DESCUENTO_TRANSACCION"))->text()))
      << qMakePair(QStringLiteral("codigo_cliente"), Numero_o_nulo(cuadros_.campo(QStringLiteral("CODIGO_CLIENTE"))->text()))
      << qMakePair(QStringLiteral("codigo_condicion"), codigo("CODIGO_CONDICION"))
      << qMakePair(QStringLiteral("codigo_nivel_precio"), codigo("CODIGO_NIVEL_PRECIO"))
      << qMakePair(QStringLiteral("codigo_vendedor"), Texto_o_nulo(cuadros_.campo(QStringLiteral("CODIGO_VENDEDOR"))->text().trimmed()))
      << qMakePair(QStringLiteral("codigo_moneda"),
                   Texto_o_nulo(cuadros_.lista(QStringLiteral("CODIGO_MONEDA"))->currentText().left(5).trimmed()))
      << qMakePair(QStringLiteral("tasa_cliente"), Numero_o_nulo(cuadros_.etiqueta(QStringLiteral("TASA_CLIENTE"))->text()))
      << qMakePair(QStringLiteral("tasa_moneda_base"), Numero_o_nulo(cuadros_.etiqueta(QStringLiteral("TASA_MONEDA_BASE"))->text()))
      << qMakePair(QStringLiteral("tasa_dolar"), Numero_o_nulo(cuadros_.etiqueta(QStringLiteral("TASA_DOLAR"))->text()))
      << qMakePair(QStringLiteral("monto_efectivo"), QVariant(cobros_.pagos() ? cobros_.pagos()->efectivo() : QStringLiteral("0")));
}

bool Forma_venta::Guarda_encabezado()
{
    // The header's procedure with the key, the number and the values; an automatic series' first
    // save takes its number there.
    QList<QPair<QString, QVariant>> valores;
    for (const auto& [columna, valor] : Llave())
        valores << qMakePair(columna.toLower(), valor);
    const QString numero = encabezado()->numeroDocumento();
    valores << qMakePair(descripcion().columnaNumero.toLower(), numero.isEmpty() ? QVariant() : QVariant(numero));
    Encabezado_venta(valores);
    QString devuelto;
    if (!cabecera_.guarda(modo(), valores, devuelto))
        return false;
    // A document numbered before its header keeps that number.
    if (!v_.catalogos.secuencia.isEmpty())
        return true;
    if (!devuelto.isEmpty())
        encabezado()->ponNumero(devuelto);
    return !encabezado()->numeroDocumento().isEmpty();
}

void Forma_venta::Linea_venta(int fila, QList<QPair<QString, QVariant>>& v)
{
    Grid* g = lineas()->grid();
    const ColumnasLinea& k = posiciones();
    const auto celda = [g](int c, int f) { return Codigo_celda(g, c, f).trimmed(); };
    v << qMakePair(QStringLiteral("codigo_producto"), QVariant(celda(k.producto, fila)))
      << qMakePair(QStringLiteral("codigo_um"), QVariant(celda(k.unidad, fila)))
      << qMakePair(QStringLiteral("cantidad_um"), QVariant(Linea_Grid::Numero(g->texto(k.cantidad, fila))))
      << qMakePair(QStringLiteral("corr_ingreso"), Numero_o_nulo(g->texto(Posicion_columna(descripcion().lineas, Columna_documento::CORRELATIVO), fila)));
}

void Forma_venta::Define_Grid()
{
    Forma_documento::Define_Grid();
    Lineas_venta::Aspecto(lineas()->grid(), Posicion_columna(descripcion().lineas, Columna_documento::TOTAL));
}

bool Forma_venta::Graba_DET()
{
    if (v_.grabaLineas.isEmpty() || modo() == MODO_ELIMINAR)
        return Forma_documento::Graba_DET();
    const QList<int> filas = detalle_.lineas().marcadas();
    if (filas.isEmpty())
        return true;
    // CALL <procedure>(key => ..., number => ..., codigo_producto => ARRAY[...], codigo_um => ...,
    // cantidad_um => ...), the marked lines in the grid's order, every value bound.
    const QStringList nombres{QStringLiteral("codigo_producto"), QStringLiteral("codigo_um"), QStringLiteral("cantidad_um")};
    QList<QStringList> arreglos(nombres.size());
    Sentencia_ligada sql;
    for (int fila : filas) {
        QList<QPair<QString, QVariant>> linea;
        Linea_venta(fila, linea);
        for (const auto& [nombre, valor] : std::as_const(linea))
            if (const qsizetype k = nombres.indexOf(nombre); k >= 0)
                arreglos[k] << sql.valor(valor);
    }
    QString llamada = QStringLiteral("CALL ") + v_.grabaLineas + QLatin1Char('(');
    for (const auto& [columna, valor] : Llave())
        llamada += columna.toLower() + QStringLiteral(" => ") + sql.valor(valor) + QStringLiteral(", ");
    llamada += descripcion().columnaNumero.toLower() + QStringLiteral(" => ") + sql.valor(QVariant(encabezado()->numeroDocumento()));
    const QStringList tipos{QStringLiteral("bpchar[]"), QStringLiteral("bpchar[]"), QStringLiteral("numeric[]")};
    for (qsizetype k = 0; k < nombres.size(); ++k)
        llamada += QStringLiteral(", ") + nombres.at(k) + QStringLiteral(" => ARRAY[") + arreglos.at(k).join(QStringLiteral(", "))
                   + QStringLiteral("]::") + tipos.at(k);
    Olvida_detalle_error();
    sql.texto = llamada + QLatin1Char(')');
    if (sql.ejecuta())
        return true;
    // A refusal names its line ("línea <n>", from 1 in the order sent): the cursor goes there.
    static const QRegularExpression linea(QStringLiteral("^línea (\\d+)$"));
    const QRegularExpressionMatch m = linea.match(Detalle_ultimo_error());
    const int n = m.hasMatch() ? m.captured(1).toInt() : 0;
    if (n >= 1 && n <= filas.size())
        Ubica_celda(lineas()->grid(), filas.at(n - 1), posiciones().cantidad);
    return false;
}

bool Forma_venta::Sentencia_linea(int fila, Sentencia_ligada& sentencia)
{
    QList<QPair<QString, QVariant>> valores;
    for (const auto& [columna, valor] : Llave())
        valores << qMakePair(columna.toLower(), valor);
    valores << qMakePair(descripcion().columnaNumero.toLower(), QVariant(encabezado()->numeroDocumento()));
    Linea_venta(fila, valores);
    sentencia = Cabecera_venta::llamada(QStringLiteral("CALL ") + descripcion().procedimientoLinea, valores);
    return true;
}

bool Forma_venta::Tras_lineas()
{
    // A document deleted takes its one-row tables with its header.
    if (modo() == MODO_ELIMINAR)
        return true;
    // The one-row tables of the tabs read for the document: written, or deleted when emptied.
    QList<QPair<QString, QVariant>> llave;
    for (const auto& [columna, valor] : Llave())
        llave << qMakePair(columna, valor);
    llave << qMakePair(descripcion().columnaNumero, QVariant(encabezado()->numeroDocumento()));
    if (!pestanas_.guarda(llave))
        return false;
    // A credit document keeps no payments: a switch to credit deletes them with the save.
    const QString condicion = Codigo(cuadros_.lista(QStringLiteral("CODIGO_CONDICION")));
    if (cobros_.pagos() && modo() == MODO_MODIFICAR && cobros_.condicion().difiere(condicion) && !cobros_.contado(condicion)
        && !cobros_.pagos()->Borra_todos())
        return false;
    return true;
}

bool Forma_venta::Borra_linea(int fila)
{
    Sentencia_ligada sql;
    QStringList marcas;
    for (const auto& [columna, valor] : Llave())
        marcas << sql.valor(valor);
    const ColumnasLinea& k = posiciones();
    marcas << sql.valor(encabezado()->numeroDocumento()) << sql.valor(Codigo_celda(lineas()->grid(), k.producto, fila).trimmed())
           << sql.valor(Codigo_celda(lineas()->grid(), k.unidad, fila).trimmed());
    sql.texto = QStringLiteral("CALL ") + v_.eliminaLinea + QLatin1Char('(') + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (!sql.ejecuta())
        return false;
    montos_.lee();
    return true;
}

void Forma_venta::Tras_guardar(const QString& guardado)
{
    guardado_ = true;
    mostrado_ = guardado;
    // The saved document stays inside the list's dates.
    seleccion_.incluye(encabezado()->fecha()->date());
    // The saved document is shown on its lines' tab: on it before it is read again, the read takes
    // the lines with the header and reads no other tab (a save from the payments left them there).
    pestanas_.tabs()->setCurrentIndex(MERCADERIA);
    {
        // The form is cleared and then shows the document read again: its currency boxes read their
        // rates once, for what is shown at the end.
        const Montos_venta::Diferidas diferidas(montos_);
        Forma_documento::Tras_guardar(guardado);
    }
    pestanas_.tabs()->setCurrentIndex(MERCADERIA);
    lineas()->entrada()->producto()->setFocus();
}
