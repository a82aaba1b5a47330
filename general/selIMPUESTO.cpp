/*
 * Defines the catalogue of taxes as data for the catalogue form. The percentage is both required
 * and not allowed to be zero; as Limpia_propios empties its box, a new tax starts with no value
 * instead of a 0 that nobody typed.
 */
#include "selIMPUESTO.h"

namespace {
using Campo = Forma_catalogo::Campo;

Forma_catalogo::Descripcion Descripcion_IMPUESTO()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Impuestos");
    d.tabla = QStringLiteral("GN_IMPUESTO");
    d.entidad = QStringLiteral("IMPUESTO");
    d.anchoEstado = 1000;
    // "Impuesto" is a masculine noun; the descriptions of feminine ones, such as "moneda", leave
    // this flag unset.
    d.masculino = true;
    d.campos = {
        Campo_codigo("CODIGO_IMPUESTO"),
        Campo_descripcion("DESCRIPCION_IMPUESTO"),
        Campo_corta("DESCRIPCION_CORTA_IMPUESTO"),
        // A tax of 0 is refused with the message, as a currency's rate is.
        {.columna = "PORCENTAJE_IMPUESTO", .etiqueta = "Porcentaje :", .tipo = Campo::Numero, .largo = 3, .decimales = 3,
         .requerido = true, .noCero = true, .mensajeCero = "Ingrese un valor mayor a CERO (0)",
         .titulo = "Porcentaje", .ancho = 1170, .alineacion = 1},
    };
    return d;
}
} // namespace

selIMPUESTO::selIMPUESTO(QWidget* padre) : Forma_catalogo(QStringLiteral("selIMPUESTO"), Descripcion_IMPUESTO(), padre)
{
}
