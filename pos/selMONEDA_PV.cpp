/*
 * Describes the currency catalogue on PV_MONEDA as data and hands it to the base form; no hook is
 * overridden.
 */
#include "selMONEDA_PV.h"

namespace {
using Campo = Forma_catalogo::Campo;

// Symbol and rate are required like any price needs them, and a rate of 0 is refused with its own
// message: noCero catches a typed 0, which requerido alone does not promise to do.
Forma_catalogo::Descripcion Descripcion_MONEDA_PV()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Monedas");
    d.tabla = QStringLiteral("PV_MONEDA");
    d.proporcion = true;
    d.sinPermisos = true;
    // The rate is read and listed as stored, with its 7 decimals.
    d.campos = {
        Campo_codigo("CODIGO_MONEDA", 5, 675),
        Campo_descripcion("DESCRIPCION_MONEDA", "Descripción", 3000),
        {.columna = "SIMBOLO", .etiqueta = "Símbolo :", .largo = 3, .requerido = true, .titulo = "Símbolo", .ancho = 780},
        {.columna = "TASA_EQUIVALENTE_A_BASE", .etiqueta = "Tasa de cambio :", .tipo = Campo::Numero, .largo = 6,
         .decimales = 7, .requerido = true, .noCero = true, .mensajeCero = "Debe ingresar tasa de cambio",
         .titulo = "Tasa a base", .ancho = 1095, .alineacion = 1},
    };
    return d;
}
} // namespace

selMONEDA_PV::selMONEDA_PV(QWidget* padre) : Forma_catalogo(QStringLiteral("selMONEDA_PV"), Descripcion_MONEDA_PV(), padre)
{
}
