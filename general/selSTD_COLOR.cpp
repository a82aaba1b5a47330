/*
 * Defines the catalogue of standard colours purely as data: table, titles and three fields, with
 * its own caption for the description, go to the catalogue form through the constructor, and no
 * behaviour is overridden here.
 */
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
        Campo_codigo("CODIGO_COLOR_STD"),
        Campo_descripcion("DESCRIPCION_COLOR_STD", "Descripción color"),
        Campo_corta("DESCRIPCION_CORTA_COLOR_STD", 1455),
    };
    return d;
}
} // namespace

selSTD_COLOR::selSTD_COLOR(QWidget* padre) : Forma_catalogo(QStringLiteral("selSTD_COLOR"), Descripcion_STD_COLOR(), padre)
{
}
