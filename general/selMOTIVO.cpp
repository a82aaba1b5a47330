/*
 * Sets up the shared reasons form for GN_MOTIVO. The description holds just the code and the text
 * of a reason; the event types come from Tipos_motivo() and reach the form as a separate argument.
 */
#include "selMOTIVO.h"

#include "Reglas_comerciales.h"

namespace {
Forma_catalogo::Descripcion Descripcion_MOTIVO()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Clasificación de sucesos");
    d.tabla = QStringLiteral("GN_MOTIVO");
    d.entidad = QStringLiteral("MOTIVO");
    d.anchoEstado = 885;
    d.masculino = true;
    d.campos = {
        Campo_codigo("VALOR_MOTIVO"),
        Campo_descripcion("DESCRIPCION_MOTIVO", "Descripción motivo", 3930),
    };
    return d;
}
} // namespace

selMOTIVO::selMOTIVO(QWidget* padre) : Forma_motivo(QStringLiteral("selMOTIVO"), Descripcion_MOTIVO(), Tipos_motivo(), padre)
{
}
