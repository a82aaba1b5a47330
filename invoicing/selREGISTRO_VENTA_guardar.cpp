// The day's save: the version it was read at, the checks before it, the entry's pending line, the
// marked lines and the day's totals, then the day goes on in Modificar.
#include "selREGISTRO_VENTA.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include "Ayudas_forma.h"
#include "Campos_forma.h"
#include "Entrada_linea.h"
#include "Grid.h"
#include "Lineas_documento.h"
#include "Manejo_Grid.h"
#include "Manejo_Listas.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Reporta_errores.h"
#include "Servicios.h"
#include "Valores_SQL.h"
#include "selREGISTRO_VENTA_comun.h"

using namespace selREGISTRO_VENTA_comun;

void selREGISTRO_VENTA::Parametros_propios(ParametrosABC& parametros)
{
    parametros.insert(1, qMakePair(QStringLiteral("CODIGO_SUCURSAL"), QVariant(servicios().ID_SUCURSAL())));
    if (modo() != MODO_AGREGAR && !versionLeida_.isEmpty())
        parametros << qMakePair(QStringLiteral("VERSION_LEIDA"), Numero_valor(versionLeida_));
}

// --- Save ---------------------------------------------------------------------------------------

bool selREGISTRO_VENTA::Antes_de_validar()
{
    // Before the required fields: without a comparison currency nothing is saved, in any mode.
    const QLabel* tasa = campos()->etiqueta(QStringLiteral("TASA_DOLAR"));
    if (tasa && tasa->text().endsWith(QLatin1String("() :"))) {
        Mensaje_error(QStringLiteral("Se detectó que no ha especificado moneda de comparación, no podra registrar ninguna venta "
                                     "hasta que sea definida la moneda de comparación en GENERALES --> PARAMETROS"));
        return false;
    }
    if (modo() == MODO_ELIMINAR) {
        if (versionLeida_.isEmpty()) {
            Mensaje_error(QStringLiteral("No existe registro de venta a eliminar!"));
            return false;
        }
        const QLabel* etiqueta = campos()->etiqueta(FECHA);
        if (Mensaje_confirmacion(QStringLiteral("¿¿¿ Está seguro de eliminar la ")
                                 + (etiqueta ? etiqueta->text().toLower() : QString()) + QLatin1Char(' ') + texto(FECHA)
                                 + QStringLiteral(" ???  La eliminación NO TIENE REVERSION y perderá toda la información de los "
                                                  "productos !!!"))
            != RESPUESTA_SI)
            return false;
        entrada_->cantidad()->clear();
    }
    return true;
}

bool selREGISTRO_VENTA::Valida_propios()
{
    return modo() == MODO_ELIMINAR || Linea_pendiente();
}

bool selREGISTRO_VENTA::Linea_pendiente()
{
    QLineEdit* producto = entrada_->producto();
    QLineEdit* vendedor = entrada_->vendedor();
    LineaActual& linea = entrada_->linea;
    if (!producto->text().trimmed().isEmpty()) {
        if (Valida_requerido(vendedor))
            return false;
        if (entrada_->nombreVendedor()->text().isEmpty()) {
            Mensaje_error(QStringLiteral("El vendedor que ha especificado no existe"));
            vendedor->setFocus();
            return false;
        }
        entrada_->busca();
        if (entrada_->productoActual.isEmpty()) {
            entrada_->enfoca_producto();
            return false;
        }
        if (Valida_requerido(entrada_->unidad()))
            return false;
        linea.producto = entrada_->productoActual;
        linea.unidad = entrada_->unidad()->text().trimmed();
        linea.vendedor = vendedor->text().trimmed();
        entrada_->pon(false);
    } else if (!entrada_->cantidad()->text().trimmed().isEmpty()) {
        // A quantity alone replaces the last line's: there must be one.
        if (entrada_->productoActual.isEmpty() || entrada_->ultima() < 1 || entrada_->ultima() > DETALLE->filas()) {
            Mensaje_error(QStringLiteral("Indique el producto a trabajar"));
            producto->setFocus();
            return false;
        }
        linea.producto = entrada_->productoActual;
        linea.vendedor = vendedor->text().trimmed();
        entrada_->pon(true);
    }
    return true;
}

bool selREGISTRO_VENTA::Guarda()
{
    guardado_ = Forma_catalogo::Guarda();
    return guardado_;
}

bool selREGISTRO_VENTA::Guarda_propios()
{
    // Deleting, the header's delete took the lines and sheets.
    if (modo() == MODO_ELIMINAR)
        return true;
    const QList<QVariant> dia = Dia();
    // The marked lines in one call, in the grid's order, every value bound, which prices the day
    // too: CALL tmp_hoja_ctrl_lineas(day, ARRAY[sequences], ARRAY[products], ..., true). Without
    // marked lines the day is priced alone (tmp_calcula_hoja). Either is the save's last statement:
    // it goes with the COMMIT, in its round trip.
    const QList<int> filas = Linea_Grid(DETALLE, COLUMNAS).marcadas();
    if (filas.isEmpty())
        return Ejecuta_al_confirmar({Sentencia_ligada{QStringLiteral("CALL tmp_calcula_hoja($1, $2, $3::date)"), dia}});
    Sentencia_ligada sql;
    QStringList secuencias, productos, unidades, cantidades, vendedores;
    for (int fila : filas) {
        secuencias << sql.valor(fila);
        productos << sql.valor(Codigo_celda(DETALLE, PRODUCTO, fila).trimmed());
        unidades << sql.valor(Codigo_celda(DETALLE, UM, fila).trimmed());
        cantidades << sql.valor(Linea_Grid::Numero(DETALLE->texto(CANTIDAD, fila)));
        vendedores << sql.valor(Codigo_celda(DETALLE, VENDEDOR, fila).trimmed());
    }
    const auto arreglo = [](const QStringList& valores, const char* tipo) {
        return QStringLiteral("ARRAY[") + valores.join(QStringLiteral(", ")) + QStringLiteral("]::") + QLatin1String(tipo);
    };
    sql.texto = QStringLiteral("CALL tmp_hoja_ctrl_lineas(") + sql.valor(dia.at(0)) + QStringLiteral(", ") + sql.valor(dia.at(1))
                + QStringLiteral(", ") + sql.valor(dia.at(2)) + QStringLiteral("::date, ") + arreglo(secuencias, "integer[]")
                + QStringLiteral(", ") + arreglo(productos, "bpchar[]") + QStringLiteral(", ") + arreglo(unidades, "bpchar[]")
                + QStringLiteral(", ") + arreglo(cantidades, "numeric[]") + QStringLiteral(", ")
                + arreglo(vendedores, "bpchar[]") + QStringLiteral(", true)");
    Olvida_detalle_error();
    return Ejecuta_al_confirmar({sql}, [this, filas](bool ok) {
        if (ok)
            return;
        // A refusal names its line ("línea <n>", from 1 in the order sent): the cursor goes there.
        static const QRegularExpression linea(QStringLiteral("^línea (\\d+)$"));
        const QRegularExpressionMatch m = linea.match(Detalle_ultimo_error());
        const int n = m.hasMatch() ? m.captured(1).toInt() : 0;
        if (n >= 1 && n <= filas.size())
            Ubica_celda(DETALLE, filas.at(n - 1), CANTIDAD);
    });
}

void selREGISTRO_VENTA::Aceptar()
{
    if (!aceptar()->isEnabled() || !Antes_de_validar())
        return;
    const int modo = this->modo();
    const QString fecha = texto(FECHA);
    guardado_ = false;
    Forma_catalogo::Aceptar();
    if (!guardado_ || modo == MODO_ELIMINAR)
        return;
    // The saved day goes on in Modificar, listed among the pending ones.
    if (!Pendiente->isChecked()) {
        Pendiente->setChecked(true);
        Rellena_lista();
    }
    entrada_->limpia();
    entrada_->primeraTecla = true;
    Selecciona_item(Registros, fecha, 0, true, QString());
    Pon_modo(MODO_MODIFICAR);
    Habilitar();
    entrada_->producto()->setFocus();
}
