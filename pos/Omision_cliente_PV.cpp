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

void Lee_Cliente_Omision()
{
    Omision_cliente_PV& o = Omision();
    o = Omision_cliente_PV();
    Sentencia_ligada sql;
    sql.agrega(QStringLiteral("Select EXENTO_IVA, IVA_EN_PRECIO, DESCUENTO_CLIENTE, RTrim(CODIGO_MONEDA),"
                              " RTrim(CODIGO_NIVEL_PRECIO), PAGA_EN_CHEQUES"));
    sql.agrega(QStringLiteral("  From PV_CLIENTE_OMISION Where CODIGO_EMPRESA = ") + sql.valor(servicios().ID_EMPRESA()));
    Resultado rs;
    if (sql.lee(rs) != Lectura::Filas)
        return;
    o = {Valor_campo(rs, 1), Valor_campo(rs, 2), Valor_campo(rs, 3), Valor_campo(rs, 4), Valor_campo(rs, 5),
         Valor_campo(rs, 6)};
}
