/*
 * Describes the movement types to Forma_catalogo, which runs the form from that description; the
 * class adds no behaviour of its own.
 */
#include "selTIPOMOVPROD.h"

namespace {
using Campo = Forma_catalogo::Campo;

Forma_catalogo::Descripcion Descripcion_TIPOMOVPROD()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Tipos de movimiento de mercadería");
    d.tabla = QStringLiteral("IN_TIPO_MOVIMIENTO");
    d.entidad = QStringLiteral("TIPO_MOVIMIENTO");
    d.anchoEstado = 1000;
    d.masculino = true;
    // Combo items read "code: text" and the Case expressions build the same strings from the
    // stored codes, so the two must change together. Else takes whatever is not the first value: a
    // SUGERENCIA_DE_COMPRA of 0 gives "0: No", while 1, 2 or a null gives "1: Si".
    d.campos = {
        {.columna = "CODIGO_TIPO_MOVIMIENTO", .etiqueta = "Código :", .largo = 5, .requerido = true,
         .mayusculas = true, .titulo = "Código", .ancho = 705,
         .expresion = "RTrim(CODIGO_TIPO_MOVIMIENTO)"},
        Campo_descripcion("DESCRIPCION_TIPO_MOVIMIENTO", "Descripción tipo movimiento"),
        Campo_corta("DESCRIPCION_CORTA_TIPO_MOVIMIENTO"),
        {.columna = "TIPO_MOVIMIENTO", .etiqueta = "Movimiento en mercadería :", .tipo = Campo::Combo,
         .elementos = {"E: Entrada", "S: Salida"}, .requerido = true, .titulo = "Movimiento", .ancho = 1300,
         .expresion = "Case TIPO_MOVIMIENTO When 'E' Then 'E: Entrada' Else 'S: Salida' End"},
        {.columna = "SUGERENCIA_DE_COMPRA", .etiqueta = "Sugiere compra :", .tipo = Campo::Combo,
         .elementos = {"0: No", "1: Si"}, .requerido = true, .titulo = "Sugiere compra", .ancho = 1500,
         .expresion = "Case SUGERENCIA_DE_COMPRA When 0 Then '0: No' Else '1: Si' End"},
    };
    return d;
}
} // namespace

selTIPOMOVPROD::selTIPOMOVPROD(QWidget* padre)
    : Forma_catalogo(QStringLiteral("selTIPOMOVPROD"), Descripcion_TIPOMOVPROD(), padre)
{
}
