/*
 * Builds the pair of catalogue lookups that a sales line calls with a product code. Both ask
 * servicios() for the company on each call, so a Fuente kept across a change of company follows
 * it.
 */
#include "Asociaciones_venta.h"

#include "Manejo_SQL.h"
#include "Resultado.h"
#include "Servicios.h"

Lineas_venta::Fuente Asociaciones_centrales()
{
    return {.compuesto =
                [](const QString& producto) {
                    Resultado rs;
                    // A failed query, an unknown product and a flag other than S all count as not
                    // composed.
                    return Sentencia_ligada({QStringLiteral("Select PRODUCTO_COMPUESTO From IN_PRODUCTO"
                                                          " Where CODIGO_EMPRESA = $1 And CODIGO_PRODUCTO = $2"), {servicios().ID_EMPRESA(), producto}, &rs}).ejecuta()
                        && !rs.eof() && rs.texto(1).trimmed() == QLatin1String("S");
                },
            .asociados =
                [](const QString& producto) {
                    QList<Lineas_venta::Asociado> l;
                    Resultado rs;
                    // A failed query leaves the list empty, the same result as a product without
                    // associates.
                    if (Sentencia_ligada({QStringLiteral("Select rtrim(PRODUCTO_ASOCIADO), rtrim(CODIGO_UM), CANTIDAD_ASOCIADA"
                                                       " From IN_PRODUCTO_ASOCIADO Where CODIGO_EMPRESA = $1"
                                                       " And CODIGO_PRODUCTO = $2 Order By PRODUCTO_ASOCIADO"), {servicios().ID_EMPRESA(), producto}, &rs}).ejecuta())
                        for (; !rs.eof(); rs.siguiente())
                            l << Lineas_venta::Asociado{rs.texto(1), rs.texto(2), rs.texto(3)};
                    return l;
                }};
}
