// The return's save: its number, the header's checks and values, each line's values, the remarks.
#include "selFAC_DEVOLUCION.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>

#include "Ayudas_forma.h"
#include "Factura_devolucion.h"
#include "Filas_SQL.h"
#include "Grid.h"
#include "Manejo_Grid.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Resultado.h"
#include "Servicios.h"
#include "selFAC_DEVOLUCION_comun.h"

using namespace selFAC_DEVOLUCION_comun;

namespace {

// Turns a box's text into a value to store: blank gives a null, and the thousands commas go, so
// "1,234.50" is sent as "1234.50". A zero is not blank: "0.00" stays a value. Codes pass through
// here as well, and lose their commas in the same way.
QVariant Dato_o_nulo(const QString& texto)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char(','));
    return t.isEmpty() ? QVariant() : QVariant(t);
}

} // namespace

// --- Save ---------------------------------------------------------------------------------------

QString selFAC_DEVOLUCION::Vista_numero()
{
    // Only a suggestion: the number is taken by the save.
    return Sentencia_ligada{QStringLiteral("Select coalesce(max(NUMERO_DEVOLUCION), 0) + 1 From FA_DEVOLUCION_ENC"
                                           " Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2"),
                            {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL()}}.valor_unico()
        .remove(QLatin1Char(','));
}

// Takes the definitive number, which may differ from the one Vista_numero suggested if another
// return was saved meanwhile. False, on a failed query, no row or a blank number, tells the caller
// that there is no number to save with.
bool selFAC_DEVOLUCION::Numera()
{
    // The branch's counter of returns, inside the save's transaction.
    Resultado rs;
    if (!Sentencia_ligada{QStringLiteral("Select numero From fa_correlativo($1, $2, 'D')"),
                          {servicios().ID_EMPRESA(), servicios().ID_SUCURSAL()}, &rs}.ejecuta()
        || rs.eof())
        return false;
    encabezado()->ponNumero(rs.texto(1).trimmed());
    // Despite its name, this box receives the return's own number; the number of the invoice
    // referred to is in FACTURA_NUMERO.
    cuadros().campo(QStringLiteral("NUMERO_FACTURA"))->setText(encabezado()->numeroDocumento());
    return !encabezado()->numeroDocumento().isEmpty();
}

bool selFAC_DEVOLUCION::Valida_encabezado()
{
    // A customer typed and accepted with Enter is committed first.
    Forma_venta::cliente().Confirma_cliente();
    // "___" is the label's text while no tax rate is defined. It is stopped here because the save
    // would otherwise send it as porcentaje_iva.
    if (cuadros().etiqueta(QStringLiteral("PORCENTAJE_IVA"))->text() == QLatin1String("___")) {
        Mensaje_error(QStringLiteral("Se detectó que no ha definido el IMPUESTO QUE IDENTIFICA EL IVA por lo que no podrá continuar "
                                     "hasta que lo defina en GENERALES --> PARAMETROS --> FACTURACION"));
        return false;
    }
    // Valida_requerido answers true when the value is missing, so here and below a true ends the
    // validation with false.
    if (Valida_requerido(COSTO_A_DEVOLVER))
        return false;
    const int venta = indice_devolucion(DEV_VENTA);
    // The invoice is demanded only of a new return, and only if the company's parameter is not
    // "O"; a blank parameter demands it too. When modifying, the first test fails and the
    // parameter is not even queried. Series, number and branch are tested in that order, and the
    // first one missing ends the check.
    if (modo() == MODO_AGREGAR
        && Sentencia_ligada{QStringLiteral("Select FACTURA_EN_DEVOLUCION From FA_PARAMETRO Where CODIGO_EMPRESA = $1"),
                            {servicios().ID_EMPRESA()}}.valor_unico()
                .trimmed()
            != QLatin1String("O")
        && (Valida_requerido(FACTURA_SERIE, pestanas().tabs(), venta) || Valida_requerido(FACTURA_NUMERO, pestanas().tabs(), venta)
            || Valida_requerido(FACTURA_SUCURSAL, pestanas().tabs(), venta)))
        return false;
    if (Valida_requerido(cuadros().campo(QStringLiteral("CODIGO_VENDEDOR"))) || Valida_requerido(cuadros().campo(QStringLiteral("CODIGO_CLIENTE"))))
        return false;
    // The currency box is on a tab, so the tabs and its index go with it; the seller and the
    // customer above need neither.
    if (Valida_requerido(cuadros().lista(QStringLiteral("CODIGO_MONEDA")), pestanas().tabs(), indice_devolucion(DEV_VALOR)))
        return false;
    // The entry row comes last, once the header is complete, and its answer is the answer of the
    // whole validation.
    return Linea_pendiente_devolucion();
}

// Builds the header as name and value pairs. Linea_venta looks some of them up by these same
// names, so renaming one here without changing it there would send a null with each line and give
// no error.
void selFAC_DEVOLUCION::Encabezado_venta(QList<QPair<QString, QVariant>>& v)
{
    const Factura_referida f = Factura();
    const auto codigo = [](const QComboBox* c) {
        const QString t = Codigo(c);
        return t.isEmpty() ? QVariant() : QVariant(t);
    };
    // The invoice is stored whole or not at all: series A and number 15 without a branch give
    // three nulls, never half a reference.
    const bool conFactura = !f.serie.isEmpty() && !f.numero.isEmpty() && !f.sucursal.isEmpty();
    v << qMakePair(QStringLiteral("fecha_devolucion"), QVariant(encabezado()->fecha()->date()))
      << qMakePair(QStringLiteral("fecha_contabilidad"), QVariant())
      << qMakePair(QStringLiteral("costo_a_devolver"), codigo(COSTO_A_DEVOLVER))
      << qMakePair(QStringLiteral("factura_sucursal"), conFactura ? QVariant(f.sucursal) : QVariant())
      << qMakePair(QStringLiteral("factura_numero"), conFactura ? QVariant(f.numero) : QVariant())
      << qMakePair(QStringLiteral("factura_serie"), conFactura ? QVariant(f.serie) : QVariant())
      << qMakePair(QStringLiteral("exportacion"), codigo(cuadros().lista(QStringLiteral("EXPORTACION"))))
      << qMakePair(QStringLiteral("porcentaje_iva"), Dato_o_nulo(cuadros().etiqueta(QStringLiteral("PORCENTAJE_IVA"))->text()))
      << qMakePair(QStringLiteral("descuento_cliente"), Dato_o_nulo(cuadros().campo(QStringLiteral("DESCUENTO_CLIENTE"))->text()))
      << qMakePair(QStringLiteral("descuento_dispositivo"), Dato_o_nulo(cuadros().campo(QStringLiteral("DESCUENTO_DISPOSITIVO"))->text()))
      << qMakePair(QStringLiteral("descuento_transaccion"), Dato_o_nulo(cuadros().campo(QStringLiteral("DESCUENTO_TRANSACCION"))->text()))
      << qMakePair(QStringLiteral("codigo_cliente"), Dato_o_nulo(cuadros().campo(QStringLiteral("CODIGO_CLIENTE"))->text()))
      << qMakePair(QStringLiteral("codigo_nivel_precio"), codigo(cuadros().lista(QStringLiteral("CODIGO_NIVEL_PRECIO"))))
      << qMakePair(QStringLiteral("codigo_vendedor"), Dato_o_nulo(cuadros().campo(QStringLiteral("CODIGO_VENDEDOR"))->text()))
      << qMakePair(QStringLiteral("codigo_moneda"),
                   Dato_o_nulo(cuadros().lista(QStringLiteral("CODIGO_MONEDA"))->currentText().left(5)))
      << qMakePair(QStringLiteral("tasa_cliente"), Dato_o_nulo(cuadros().etiqueta(QStringLiteral("TASA_CLIENTE"))->text()))
      << qMakePair(QStringLiteral("tasa_moneda_base"), Dato_o_nulo(cuadros().etiqueta(QStringLiteral("TASA_MONEDA_BASE"))->text()))
      << qMakePair(QStringLiteral("tasa_dolar"), Dato_o_nulo(cuadros().etiqueta(QStringLiteral("TASA_DOLAR"))->text()));
}

// Called with one row of the grid. The header is built again from the boxes on each call, so a
// line carries the same values the header has at that moment.
void selFAC_DEVOLUCION::Linea_venta(int fila, QList<QPair<QString, QVariant>>& v)
{
    // The line with the header's values the procedure is called with (it values the line from the
    // stored header).
    Grid* g = lineas()->grid();
    // A blank cell gives an empty text here, not a null; the goods' state, further down, goes
    // through Dato_o_nulo and does give a null.
    const auto celda = [g](int c, int f) { return QVariant(Codigo_celda(g, c, f).trimmed()); };
    QList<QPair<QString, QVariant>> encabezado;
    Encabezado_venta(encabezado);
    QHash<QString, QVariant> e;
    for (const auto& [nombre, valor] : std::as_const(encabezado))
        e.insert(nombre, valor);
    // The name on the left is the one sent with the line, the one on the right is the header's,
    // and they are not always equal: codigo_nivel comes from codigo_nivel_precio, descuento_tran
    // from descuento_transaccion and porc_iva from porcentaje_iva. A name absent from the hash
    // gives an invalid QVariant, without warning.
    v << qMakePair(QStringLiteral("codigo_cliente"), e.value("codigo_cliente"))
      << qMakePair(QStringLiteral("codigo_moneda"), e.value("codigo_moneda"))
      << qMakePair(QStringLiteral("fecha_devolucion"), e.value("fecha_devolucion"))
      << qMakePair(QStringLiteral("exportacion"), e.value("exportacion"))
      << qMakePair(QStringLiteral("codigo_nivel"), e.value("codigo_nivel_precio"))
      << qMakePair(QStringLiteral("descuento_tran"), e.value("descuento_transaccion"))
      << qMakePair(QStringLiteral("porc_iva"), e.value("porcentaje_iva"))
      << qMakePair(QStringLiteral("costo_a_devolver"), e.value("costo_a_devolver"))
      << qMakePair(QStringLiteral("factura_sucursal"), e.value("factura_sucursal"))
      << qMakePair(QStringLiteral("factura_serie"), e.value("factura_serie"))
      << qMakePair(QStringLiteral("factura_numero"), e.value("factura_numero"))
      << qMakePair(QStringLiteral("codigo_producto"), celda(columna(L::PRODUCTO), fila))
      << qMakePair(QStringLiteral("codigo_um"), celda(columna(L::UM), fila))
      << qMakePair(QStringLiteral("codigo_bodega"), celda(columna(L::BODEGA), fila))
      << qMakePair(QStringLiteral("codigo_ubica"), celda(columna(L::UBICA), fila))
      << qMakePair(QStringLiteral("cantidad_um"), QVariant(Linea_Grid::Numero(g->texto(columna(L::CANTIDAD), fila))))
      << qMakePair(QStringLiteral("porcentaje_aplicado"), QVariant(Linea_Grid::Numero(g->texto(columna(L::PORCENTAJE), fila))))
      << qMakePair(QStringLiteral("valor_motivo"), Dato_o_nulo(Codigo_celda(g, columna(L::ESTADO), fila)));
}

bool selFAC_DEVOLUCION::Elimina_DET()
{
    // The header's deletion takes its lines and remarks with it.
    return true;
}

// True also stands for nothing to do. Remarks that were never read must not be written: their box
// would be empty, and the stored text would be deleted.
bool selFAC_DEVOLUCION::Tras_lineas()
{
    // The remarks, when they were read (or the return is new): written, or deleted when emptied.
    if (!pestanas().leida(OBSERVACIONES) || modo() == MODO_ELIMINAR)
        return true;
    const QList<QVariant> llave{servicios().ID_EMPRESA(), servicios().ID_SUCURSAL(), encabezado()->numeroDocumento()};
    // Emptiness is judged on the plain text because toHtml() returns markup even for an empty
    // document. Remarks of blanks alone count as empty.
    if (pestanas().observacion()->toPlainText().trimmed().isEmpty())
        return Sentencia_ligada{QStringLiteral("Delete From FA_DEVOLUCION_OBS Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2"
                                               " And NUMERO_DEVOLUCION = $3"),
                                llave}.ejecuta();
    // One statement serves both cases: it inserts the first remark of a return and replaces the
    // one already there. The text is appended to the key as $4 and keeps its format, as HTML.
    return Sentencia_ligada{QStringLiteral("Insert Into FA_DEVOLUCION_OBS (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION,"
                                           " OBSERVACION_DEVOLUCION) Values ($1, $2, $3, $4)"
                                           " On Conflict (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION)"
                                           " Do Update Set OBSERVACION_DEVOLUCION = excluded.OBSERVACION_DEVOLUCION"),
                            llave + QList<QVariant>{pestanas().observacion()->toHtml()}}.ejecuta();
}

void selFAC_DEVOLUCION::Tras_guardar(const QString& guardado)
{
    Forma_venta::Tras_guardar(guardado);
    // Ready for the next line: its goods state first.
    pestanas().tabs()->setCurrentIndex(indice_devolucion(DEV_MERCADERIA));
    // A disabled box cannot take the focus, so it is left where the base form put it.
    if (VALOR_MOTIVO_DET->isEnabled())
        VALOR_MOTIVO_DET->setFocus();
}

bool selFAC_DEVOLUCION::Borra_linea(int fila)
{
    // The base form deletes the line first. If it refuses, the applied values are not read again
    // and the caller gets the false.
    if (!Forma_venta::Borra_linea(fila))
        return false;
    // Read after the deletion, so that the applied values no longer count the line that went.
    Lee_aplicados();
    return true;
}
