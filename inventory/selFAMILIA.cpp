/*
 * Describes families and their sub-families to Forma_catalogo, which gets the whole form from that
 * one description. The header goes to IN_FAMILIA and the grid to IN_SUBFAMILIA; Valida_propios
 * adds the check for doubled codes.
 */
#include "selFAMILIA.h"

#include "Columnas_IN.h"
#include "Lineas_grid.h"

namespace {
using Campo = Forma_catalogo::Campo;

Forma_catalogo::Descripcion Descripcion_FAMILIA()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Familias de producto");
    d.tabla = QStringLiteral("IN_FAMILIA");
    d.entidad = QStringLiteral("FAMILIA");
    d.anchoEstado = 1000;
    d.campos = {
        {.columna = "CODIGO_FAMILIA", .etiqueta = "Código :", .largo = 5, .requerido = true, .mayusculas = true,
         .titulo = "Código", .ancho = 705,
         .expresion = "RTrim(CODIGO_FAMILIA)"},
        Campo_descripcion("DESCRIPCION_FAMILIA", "Descripción familia"),
        Campo_corta("DESCRIPCION_CORTA_FAMILIA"),
    };
    // The code is the line's key and is read through RTrim, so trailing blanks from the database
    // do not reach the grid. Code, description and state are required; the short description is
    // not marked so and may stay empty.
    d.detalles = {{
        .tabla = QStringLiteral("IN_SUBFAMILIA"),
        .columnas = {
            {.grid = Columna_IN("Código", "5", "T", "5"), .columna = "CODIGO_SUBFAMILIA", .llave = true, .requerida = true,
             .expresion = "RTrim(CODIGO_SUBFAMILIA)"},
            {.grid = Columna_IN("Descripción", "23.5", "T", "80"), .columna = "DESCRIPCION_SUBFAMILIA", .requerida = true},
            {.grid = Columna_IN("Descripción corta", "11.4", "T", "20"), .columna = "DESCRIPCION_CORTA_SUBFAMILIA"},
            {.grid = Columna_IN("Estado", "8.6", "C", ""), .columna = "ESTADO_SUBFAMILIA", .requerida = true,
             .elementos = ESTADOS_MASCULINOS},
        },
        .pregunta = QStringLiteral("Está seguro de eliminar la subfamilia: %1?"),
    }};
    return d;
}
} // namespace

selFAMILIA::selFAMILIA(QWidget* padre) : Forma_catalogo(QStringLiteral("selFAMILIA"), Descripcion_FAMILIA(), padre) {}

bool selFAMILIA::Valida_propios()
{
    // The outcome is the form's whole own validation: false here refuses the save.
    return Valida_codigos_unicos(grid(), TipoLinea::Subfamilia);
}
