/*
 * Supplies the base catalogue form with a description of PV_EMISOR_TC, a code and a description
 * column; no hook is overridden, so reading and saving stay with the base.
 */
#include "selEMISOR_TC_PV.h"

namespace {
Forma_catalogo::Descripcion Descripcion_EMISOR_TC_PV()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Emisores de tarjetas de crédito");
    d.tabla = QStringLiteral("PV_EMISOR_TC");
    d.proporcion = true;
    d.sinPermisos = true;
    d.campos = {Campo_codigo("CODIGO_EMISOR"), Campo_descripcion("DESCRIPCION_EMISOR")};
    return d;
}
} // namespace

selEMISOR_TC_PV::selEMISOR_TC_PV(QWidget* padre)
    : Forma_catalogo(QStringLiteral("selEMISOR_TC_PV"), Descripcion_EMISOR_TC_PV(), padre)
{
}
