/*
 * Supplies the table, the two fields and their list columns for a catalogue form, and leaves
 * reading, editing and saving to Forma_catalogo, which receives the description once through the
 * constructor.
 */
#include "selTIPOINGRESO.h"

namespace {
using Campo = Forma_catalogo::Campo;

Forma_catalogo::Descripcion Descripcion_TIPOINGRESO()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Tipos de ingreso con costo");
    d.tabla = QStringLiteral("IN_TIPO_INGRESO");
    d.entidad = QStringLiteral("TIPO_INGRESO");
    d.anchoEstado = 1000;
    d.masculino = true;
    // The expression right-trims the code, so blanks padding the stored column do not reach the
    // list.
    d.campos = {
        {.columna = "CODIGO_TIPO_INGRESO", .etiqueta = "Código :", .largo = 5, .requerido = true, .mayusculas = true,
         .titulo = "Código", .ancho = 705,
         .expresion = "RTrim(CODIGO_TIPO_INGRESO)"},
        Campo_descripcion("DESCRIPCION_TIPO_INGRESO", "Descripción tipo compra"),
    };
    return d;
}
} // namespace

selTIPOINGRESO::selTIPOINGRESO(QWidget* padre)
    : Forma_catalogo(QStringLiteral("selTIPOINGRESO"), Descripcion_TIPOINGRESO(), padre)
{
}
