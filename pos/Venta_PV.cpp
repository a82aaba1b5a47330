/*
 * Builds the filter of the till's transaction list and reads the till rights of the connected
 * login.
 */
#include "Venta_PV.h"

#include "Condicion_ventas.h"
#include "Manejo_SQL.h"
#include "Resultado.h"

Condicion Condicion_lista_PV::condicion() const
{
    const Condicion_ventas ventas{.tabla = QStringLiteral("PV_FACTURA_ENC"),
                                  .columnaEstado = QStringLiteral("ESTADO_FACTURA"),
                                  .columnaFecha = QStringLiteral("FECHA_FACTURA"),
                                  .llaves = {{QStringLiteral("CODIGO_EMPRESA"), empresa},
                                             {QStringLiteral("CODIGO_SUCURSAL"), sucursal}},
                                  .estados = estados,
                                  .desde = desde,
                                  .hasta = hasta};
    const QString columna = QStringLiteral("PV_FACTURA_ENC.CODIGO_SERIE");
    // With no series chosen the Is Null alternative is left out, so orders without a series are
    // not let in by it.
    if (serie.trimmed().isEmpty())
        return ventas.condicion().y(Condicion::igual(columna, QVariant()));
    // The "or" sits inside the "and": a row without a series must still meet the company, branch,
    // state and date conditions.
    return ventas.condicion().y(Condicion::igual(columna, serie.trimmed()).o(Condicion::sql("PV_FACTURA_ENC.CODIGO_SERIE Is Null")));
}

Derechos_PV Derechos_PV::Lee()
{
    Derechos_PV d;
    Resultado rs;
    if (Sentencia_ligada{QStringLiteral("Select PERMITE_PED, PERMITE_FAC From PV_USUARIO Where USUARIO = suser_sname()"), {}, &rs}.ejecuta()
        && !rs.eof()) {
        // Set only when a row was read, so a failed query and a missing row both return the
        // defaults.
        d.leidos = true;
        d.pedidos = rs.texto(1).trimmed() == QLatin1String("1");
        d.facturas = rs.texto(2).trimmed() == QLatin1String("1");
    }
    return d;
}
