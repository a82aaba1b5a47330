#include "Cabecera_venta.h"

#include <QComboBox>

#include <charconv>
#include <utility>

#include "Cuadros_venta.h"
#include "Forma_documento.h"
#include "Forma_documento_interno.h"
#include "Manejo_SQL.h"
#include "Montos_venta.h"

QString Cabecera_venta::donde(Sentencia_ligada& sentencia, const QString& alias) const
{
    return Forma_documento_interno::Donde_llave(sentencia, alias, llave_numero());
}

QString Cabecera_venta::desde(Sentencia_ligada& sentencia, const QString& sufijo) const
{
    return desde_numero(sentencia, sufijo, f_.numero());
}

QString Cabecera_venta::desde_numero(Sentencia_ligada& sentencia, const QString& sufijo, const QString& numero) const
{
    const QString rutina = f_.rutina + sufijo;
    if (f_.rutina.isEmpty() || !Nombres_validos({rutina}))
        return QString();
    return rutina + QLatin1Char('(') + Forma_documento_interno::Argumentos_llave(sentencia, llave_numero(numero)) + QLatin1Char(')');
}

QList<QPair<QString, QVariant>> Cabecera_venta::llave_numero() const
{
    return llave_numero(f_.numero());
}

QList<QPair<QString, QVariant>> Cabecera_venta::llave_numero(const QString& numero) const
{
    auto llave = f_.llave();
    llave << qMakePair(f_.columnaNumero, QVariant(numero));
    return llave;
}

Sentencia_ligada Cabecera_venta::llamada(const QString& inicio, const QList<QPair<QString, QVariant>>& valores)
{
    // Every line saved builds one: the text is written once into a buffer of its size, each
    // placeholder's digits in place (no list of pieces joined, no string per number).
    Sentencia_ligada sentencia;
    sentencia.valores.reserve(valores.size());
    qsizetype largo = inicio.size() + 2;
    for (const auto& par : valores)
        largo += par.first.size() + 12;
    QString& texto = sentencia.texto;
    texto.reserve(largo);
    texto += inicio;
    texto += QLatin1Char('(');
    for (qsizetype i = 0; i < valores.size(); ++i) {
        if (i > 0)
            texto += QLatin1String(", ");
        texto += valores.at(i).first;
        texto += QLatin1String(" => $");
        char digitos[24];
        const auto fin = std::to_chars(digitos, digitos + sizeof digitos, i + 1).ptr;
        texto += QLatin1String(digitos, fin - digitos);
        sentencia.valores << valores.at(i).second;
    }
    texto += QLatin1Char(')');
    return sentencia;
}

const QStringList& Cabecera_venta::columnas() const
{
    if (!columnas_.isEmpty())
        return columnas_;
    QStringList& c = columnas_;
    c = QStringList{f_.columnaFecha, f_.columnaEstado, "CODIGO_CLIENTE", "CODIGO_VENDEDOR", "EXPORTACION", "CODIGO_CONDICION",
                  "CODIGO_NIVEL_PRECIO", "DESCUENTO_CLIENTE", "DESCUENTO_DISPOSITIVO", "DESCUENTO_TRANSACCION", "CODIGO_MONEDA",
                  "TASA_MONEDA_BASE", "TASA_CLIENTE", "TASA_DOLAR", "MONTO_BRUTO", "MONTO_DESCUENTO_P", "MONTO_DESCUENTO_C",
                  "MONTO_NETO", "MONTO_IVA", "MONTO_TOTAL", "PORCENTAJE_IVA", "CORR_RESERVA", "FECHA_CREACION",
                  "USUARIO_CREACION", "FECHA_AUTORIZACION", "USUARIO_AUTORIZACION", "FECHA_CANCELO", "USUARIO_CANCELO",
                  "VALOR_MOTIVO", "OBS_CANCELACION", "MONTO_EFECTIVO", "MONTO_CHEQUE", "MONTO_TC", "MONTO_OTROS", "MONTO_DEVOLUCION"};
    // Billing data kept in the header are read with it: every save sends them back.
    if (f_.nitEnEncabezado)
        c << QStringLiteral("NIT_CLIENTE") << QStringLiteral("NOMBRE_FACTURA") << QStringLiteral("DIRECCION_FACTURA");
    c << QStringLiteral("MONEDA_CLIENTE");
    return columnas_;
}

bool Cabecera_venta::lectura_encabezado(Sentencia_ligada& encabezado, const QString& numero) const
{
    const QString fuente = desde_numero(encabezado, QString(), numero);
    if (fuente.isEmpty())
        return false;
    if (seleccion_.isEmpty()) {
        QStringList seleccion;
        for (const QString& c : columnas()) {
            if (c == QLatin1String("MONEDA_CLIENTE"))
                seleccion << (f_.monedaCliente.isEmpty() ? QStringLiteral("Null") : f_.monedaCliente);
            else
                seleccion << (f_.sinColumnas.contains(c) ? QStringLiteral("Null") : QStringLiteral("E.") + c);
        }
        // Then the names of the customer and salesperson, the customer's location, the order it came from.
        seleccion_ = QStringLiteral("Select ") + seleccion.join(QStringLiteral(", ")) + QStringLiteral(", ") + f_.lectura
                     + QStringLiteral(" From ");
    }
    encabezado.texto = seleccion_ + fuente + QStringLiteral(" E") + f_.unionesLectura;
    return true;
}

QList<Sentencia_ligada> Cabecera_venta::lecturas(const QString& numero) const
{
    Sentencia_ligada encabezado, detalle;
    if (!lectura_encabezado(encabezado, numero) || !lectura_lineas(detalle, numero))
        return {};
    return {encabezado, detalle};
}

bool Cabecera_venta::lee(Resultado& rs, bool conLineas)
{
    lineas_.reset();
    f_.montos.olvida_tasas();
    Sentencia_ligada encabezado;
    if (!lectura_encabezado(encabezado, f_.numero()))
        return false;
    if (!conLineas)
        return encabezado.lee(rs) == Lectura::Filas;
    // Each statement numbers its own values from $1.
    Sentencia_ligada detalle;
    if (!lectura_lineas(detalle, f_.numero()))
        return false;
    Resultado lineas;
    encabezado.destino = &rs;
    detalle.destino = &lineas;
    if (!Consultas_propias({encabezado, detalle}) || rs.eof())
        return false;
    lineas_ = std::move(lineas);
    return true;
}

bool Cabecera_venta::lee_lineas(Resultado& rs)
{
    if (lineas_) {
        rs = std::move(*lineas_);
        lineas_.reset();
        return !rs.eof();
    }
    Sentencia_ligada detalle;
    return lectura_lineas(detalle, f_.numero()) && detalle.lee(rs) == Lectura::Filas;
}

bool Cabecera_venta::lectura_lineas(Sentencia_ligada& detalle, const QString& numero) const
{
    // In the lines' order, as the routine gives them.
    const QString fuente = desde_numero(detalle, QStringLiteral("_lineas"), numero);
    if (fuente.isEmpty())
        return false;
    detalle.texto = QStringLiteral("Select ") + f_.lineas + QStringLiteral(" From ") + fuente + QStringLiteral(" With Ordinality M")
                    + f_.unionesLineas + QStringLiteral(" Order By M.ORDINALITY");
    return true;
}

bool Cabecera_venta::guarda(int modo, QList<QPair<QString, QVariant>> valores, QString& devuelto) const
{
    // CALL abc_<tabla>(modo_abc => mode, ..., numero => ..., ...), every value bound; the number
    // comes back (an automatic series' first save takes it here).
    devuelto.clear();
    if (!Nombres_validos({f_.procedimiento}))
        return false;
    valores.prepend(qMakePair(QStringLiteral("modo_abc"), QVariant(modo)));
    const Sentencia_ligada sentencia = llamada(QStringLiteral("CALL ") + f_.procedimiento, valores);
    // A document numbered before its header keeps that number: the procedure hands nothing back,
    // so its call waits for what the save sends next (alone ahead of it), or for the COMMIT when it
    // is the save's last statement; a refusal then rolls the save back all the same.
    if (f_.numeradoAntes)
        return Ejecuta_al_confirmar({sentencia});
    Resultado rs;
    if (sentencia.lee(rs) != Lectura::Filas)
        return false;
    devuelto = rs.texto(f_.columnaNumero.toLower().toLatin1().constData()).trimmed();
    return true;
}
