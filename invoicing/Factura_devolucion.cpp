/*
 * Answers what a return may take from an invoice. Numeros_factura offers the invoices to choose
 * from; Devolucion_pendiente and Lineas_pendientes then query the same database function with the
 * same six values, so the yes or no and the lines rest on one calculation. A blank series, number
 * or branch, or a failed query, gives false or an empty list.
 */
#include "Factura_devolucion.h"

#include <QVariant>

#include "Manejo_SQL.h"
#include "Resultado.h"

namespace {

// An empty text cannot be cast to integer in PostgreSQL, so a blank number goes as an empty
// QVariant instead.
QVariant Nulo_si_vacio(const QString& texto)
{
    return texto.trimmed().isEmpty() ? QVariant() : QVariant(texto.trimmed());
}

// The order is that of $1 to $6: the return's number comes before its branch, the reverse of their
// order in Factura_referida.
QList<QVariant> Valores(const Factura_referida& f)
{
    return {f.empresa, f.sucursal, f.serie, Nulo_si_vacio(f.numero), Nulo_si_vacio(f.devolucion),
            Nulo_si_vacio(f.devolucionSucursal)};
}

// Lineas_pendientes uses $1 to $4 again in the rest of its statement, so renumbering these
// parameters means changing that text too.
const QString PENDIENTE = QStringLiteral(
    "fa_devolucion_pendiente($1::bpchar, $2::bpchar, $3::bpchar, $4::integer, $5::integer, $6::bpchar)");

} // namespace

QStringList Numeros_factura(const QString& empresa, const QString& sucursal, const QString& serie, const QString& texto)
{
    // "A-12 3" searches for 123, and a text without digits leaves the pattern '%%', which fits
    // every number. Dropping the rest also keeps a typed % or _ from acting as a wildcard.
    QString digitos;
    for (const QChar c : texto)
        if (c.isDigit())
            digitos += c;
    QStringList numeros;
    Resultado rs;
    if (!Sentencia_ligada{QStringLiteral("Select NUMERO_FACTURA From FA_FACTURA_ENC Where CODIGO_EMPRESA = $1"
                                         " And CODIGO_SUCURSAL = $2 And CODIGO_SERIE = $3 And ESTADO_FACTURA = 'F'"
                                         " And NUMERO_FACTURA::text Like '%' || $4 || '%' Order By NUMERO_FACTURA"),
                          {empresa, sucursal, serie, digitos}, &rs}.ejecuta())
        return numeros;
    for (; !rs.eof(); rs.siguiente())
        numeros << rs.texto(1).trimmed();
    return numeros;
}

bool Devolucion_pendiente(const Factura_referida& factura)
{
    // Only the invoice's key is required; the return's own number may be blank, as it is before
    // the first save.
    if (factura.serie.trimmed().isEmpty() || factura.numero.trimmed().isEmpty() || factura.sucursal.trimmed().isEmpty())
        return false;
    Resultado rs;
    return Sentencia_ligada{QStringLiteral("Select 1 From ") + PENDIENTE + QStringLiteral(" p Where p.pendiente_st > 0"),
                            Valores(factura), &rs}.ejecuta()
        && !rs.eof();
}

QList<Pendiente_factura> Lineas_pendientes(const Factura_referida& factura)
{
    QList<Pendiente_factura> lineas;
    if (factura.serie.trimmed().isEmpty() || factura.numero.trimmed().isEmpty() || factura.sucursal.trimmed().isEmpty())
        return lineas;
    // Whole: nothing returned and nothing held elsewhere, so the invoice's own lines come back.
    Resultado rs;
    // The two halves of the union exclude each other. If 24 were sold, none returned and 24 are
    // pending, the first half gives the invoice's quantities summed by unit, perhaps 2 boxes; if
    // only 18 are pending, the second gives 18 in the company's stock unit. The lateral join
    // repeats this choice for each product.
    if (!Sentencia_ligada{
            QStringLiteral("Select rtrim(p.codigo_producto), IP.DESCRIPCION_PRODUCTO, u.unidad, u.cantidad From ") + PENDIENTE
                + QStringLiteral(" p Join IN_PRODUCTO IP On IP.CODIGO_EMPRESA = $1 And IP.CODIGO_PRODUCTO = p.codigo_producto"
                                 " Cross Join Lateral ("
                                 " Select rtrim(d.CODIGO_UM) As unidad, sum(d.CANTIDAD_UM) As cantidad From FA_FACTURA_DET d"
                                 " Where p.devuelto_st = 0 And p.pendiente_st = p.vendido_st And d.CODIGO_EMPRESA = $1"
                                 " And d.CODIGO_SUCURSAL = $2 And d.CODIGO_SERIE = $3 And d.NUMERO_FACTURA = $4::integer"
                                 " And d.CODIGO_PRODUCTO = p.codigo_producto Group By d.CODIGO_UM"
                                 " Union All"
                                 " Select rtrim(I.UNIDAD_MEDIDA_ST), p.pendiente_st From IN_PARAMETRO I"
                                 " Where I.CODIGO_EMPRESA = $1 And Not (p.devuelto_st = 0 And p.pendiente_st = p.vendido_st)) u"
                                 " Where p.pendiente_st > 0 Order By 1, 3"),
            Valores(factura), &rs}.ejecuta())
        return lineas;
    for (; !rs.eof(); rs.siguiente())
        lineas << Pendiente_factura{rs.texto(1).trimmed(), rs.texto(2).trimmed(), rs.texto(3).trimmed(), rs.texto(4).trimmed()};
    return lineas;
}
