/*
 * Defines the catalogue of credit-card issuers purely as data: table, titles and three fields go
 * to the catalogue form through the constructor, and no behaviour of the form is overridden here.
 */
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
        Campo_codigo("CODIGO_EMISOR"),
        Campo_descripcion("DESCRIPCION_EMISOR"),
        Campo_corta("DESCRIPCION_CORTA_EMISOR"),
    };
    return d;
}
} // namespace

selEMISOR_TC::selEMISOR_TC(QWidget* padre) : Forma_catalogo(QStringLiteral("selEMISOR_TC"), Descripcion_EMISOR_TC(), padre)
{
}
