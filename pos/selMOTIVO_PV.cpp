/*
 * Describes PV_MOTIVO by code and description and passes it to the shared reasons form, together
 * with the list from Tipos_motivo_PV, which is what ties that form to the till.
 */
#include "selMOTIVO_PV.h"

#include "Reglas_comerciales.h"

namespace {
Forma_catalogo::Descripcion Descripcion_MOTIVO_PV()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Clasificación de sucesos");
    d.tabla = QStringLiteral("PV_MOTIVO");
    d.proporcion = true;
    d.sinPermisos = true;
    d.campos = {Campo_codigo("VALOR_MOTIVO"), Campo_descripcion("DESCRIPCION_MOTIVO", "Descripción motivo", 3930)};
    return d;
}
} // namespace

selMOTIVO_PV::selMOTIVO_PV(QWidget* padre)
    : Forma_motivo(QStringLiteral("selMOTIVO_PV"), Descripcion_MOTIVO_PV(), Tipos_motivo_PV(), padre)
{
}
