#include "selEMISOR_TC.h"

namespace {
using Campo = Forma_catalogo::Campo;

Forma_catalogo::Descripcion Descripcion_EMISOR_TC()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Emisores de tarjetas de crédito");
    d.tabla = QStringLiteral("GN_EMISOR_TC");
    d.entidad = QStringLiteral("EMISOR");
    d.anchoEstado = 1000;
    d.masculino = true;
    d.campos = {
        {.columna = "CODIGO_EMISOR", .etiqueta = "Código :", .largo = 5, .requerido = true, .mayusculas = true,
         .titulo = "Código", .ancho = 705},
        {.columna = "DESCRIPCION_EMISOR", .etiqueta = "Descripción :", .tipo = Campo::Multilinea, .largo = 80,
         .requerido = true, .titulo = "Descripción", .ancho = 3360},
        {.columna = "DESCRIPCION_CORTA_EMISOR", .etiqueta = "Descripción corta :", .largo = 20,
         .titulo = "Descripción corta", .ancho = 1440},
    };
    return d;
}
} // namespace

selEMISOR_TC::selEMISOR_TC(QWidget* padre) : Forma_catalogo(QStringLiteral("selEMISOR_TC"), Descripcion_EMISOR_TC(), padre)
{
}
