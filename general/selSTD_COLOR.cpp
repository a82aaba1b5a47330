#include "selSTD_COLOR.h"

namespace {
using Campo = Forma_catalogo::Campo;

Forma_catalogo::Descripcion Descripcion_STD_COLOR()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Colores standard");
    d.tabla = QStringLiteral("GN_COLOR");
    d.entidad = QStringLiteral("COLOR_STD");
    d.anchoEstado = 1000;
    d.masculino = true;
    d.campos = {
        {.columna = "CODIGO_COLOR_STD", .etiqueta = "Código :", .largo = 5, .requerido = true, .mayusculas = true,
         .titulo = "Código", .ancho = 705},
        {.columna = "DESCRIPCION_COLOR_STD", .etiqueta = "Descripción :", .tipo = Campo::Multilinea, .largo = 80,
         .requerido = true, .titulo = "Descripción color", .ancho = 3360},
        {.columna = "DESCRIPCION_CORTA_COLOR_STD", .etiqueta = "Descripción corta :", .largo = 20,
         .titulo = "Descripción corta", .ancho = 1455},
    };
    return d;
}
} // namespace

selSTD_COLOR::selSTD_COLOR(QWidget* padre) : Forma_catalogo(QStringLiteral("selSTD_COLOR"), Descripcion_STD_COLOR(), padre)
{
}
