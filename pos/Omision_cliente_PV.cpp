/*
 * Keeps one set of customer defaults in a function's static object, changed by
 * Toma_cliente_omision and read through a const reference, so a later read shows through
 * references already held.
 */
#include "Omision_cliente_PV.h"

#include "Manejo_SQL.h"
#include "Resultado.h"
#include "Servicios.h"
#include "Sesion.h"

namespace {
Omision_cliente_PV& Omision()
{
    static Omision_cliente_PV omision;
    return omision;
}
} // namespace

const Omision_cliente_PV& Omision_cliente()
{
    return Omision();
}

Sentencia_ligada Lectura_cliente_omision(Resultado* destino)
{
    // The column order is tied to the field numbers 1 to 6 in Toma_cliente_omision.
    return {QStringLiteral("Select EXENTO_IVA, IVA_EN_PRECIO, DESCUENTO_CLIENTE, RTrim(CODIGO_MONEDA), RTrim(CODIGO_NIVEL_PRECIO),"
                           " PAGA_EN_CHEQUES  From PV_CLIENTE_OMISION Where CODIGO_EMPRESA = $1"),
            {servicios().ID_EMPRESA()}, destino};
}

QString Moneda_cliente_omision()
{
    return QStringLiteral("(Select RTrim(CODIGO_MONEDA) From PV_CLIENTE_OMISION Where CODIGO_EMPRESA = $1)");
}

void Toma_cliente_omision(Resultado& rs)
{
    Omision_cliente_PV& o = Omision();
    // Cleared first, so a failed or empty read doesn't leave another company's defaults in place.
    o = Omision_cliente_PV();
    if (!rs.abierto() || rs.filas() == 0)
        return;
    rs.primero();
    o = {Valor_campo(rs, 1), Valor_campo(rs, 2), Valor_campo(rs, 3), Valor_campo(rs, 4), Valor_campo(rs, 5),
         Valor_campo(rs, 6)};
}

void Lee_Cliente_Omision()
{
    Resultado rs;
    if (!Lectura_cliente_omision(&rs).ejecuta())
        rs = Resultado();
    Toma_cliente_omision(rs);
}
