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
    d.campos = {
        {.columna = "CODIGO_MONEDA", .etiqueta = "Código :", .largo = 5, .requerido = true, .mayusculas = true,
         .titulo = "Código", .ancho = 675},
        {.columna = "DESCRIPCION_MONEDA", .etiqueta = "Descripción :", .tipo = Campo::Multilinea, .largo = 80,
         .requerido = true, .titulo = "Descripción", .ancho = 3000},
        {.columna = "DESCRIPCION_CORTA_MONEDA", .etiqueta = "Descripción corta :", .largo = 20,
         .titulo = "Descripción corta", .ancho = 1455},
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
