/*
 * Defines the catalogue of currencies as data for the catalogue form, including the report that
 * prints it. The constructor hands the description over, and no behaviour of the form is
 * overridden here.
 */
#include "selMONEDA.h"

namespace {
using Campo = Forma_catalogo::Campo;

const QString TASA = QStringLiteral("TASA_EQUIVALENTE_A_BASE");

Forma_catalogo::Descripcion Descripcion_MONEDA()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Monedas");
    d.tabla = QStringLiteral("GN_MONEDA");
    d.entidad = QStringLiteral("MONEDA");
    d.anchoEstado = 1000;
    d.reporte = QStringLiteral("GN_Moneda");
    d.tituloReporte = QStringLiteral("Catálogo de monedas por empresa");
    // With a rate of 7.90, an amount of 100 in this currency is 100 * 7.90 = 790 in the base
    // currency. A rate of 0 would turn every amount into 0, which is why the field refuses it.
    d.campos = {
        Campo_codigo("CODIGO_MONEDA", 5, 675),
        Campo_descripcion("DESCRIPCION_MONEDA", "Descripción", 3000),
        Campo_corta("DESCRIPCION_CORTA_MONEDA", 1455),
        {.columna = "SIMBOLO", .etiqueta = "Símbolo :", .largo = 3, .requerido = true, .titulo = "Símbolo", .ancho = 780},
        {.columna = TASA, .etiqueta = "Tasa de cambio :", .tipo = Campo::Numero, .largo = 6, .decimales = 7,
         .requerido = true, .noCero = true, .mensajeCero = "Ingrese un valor mayor a CERO (0)",
         .titulo = "Tasa a base", .ancho = 1095, .alineacion = 1,
         .ayuda = "Ej. \" 7.90 Q/$ \" el uso de la tasa es: Valor en esta moneda * Tasa de cambio = Valor en moneda base"},
    };
    return d;
}
} // namespace

selMONEDA::selMONEDA(QWidget* padre) : Forma_catalogo(QStringLiteral("selMONEDA"), Descripcion_MONEDA(), padre)
{
}
