/*
 * Builds the catalogue of components and their values as a description handed to Forma_catalogo,
 * and adds one validation step of its own. The description ties the header table IN_TIPO_VALOR to
 * a grid over IN_VALOR_SUBCODIGO that carries a hidden sequence column. Valida_propios first
 * refuses doubled codes and then writes the sequences into the grid, so they are up to date only
 * once it has passed.
 */
#include "selCOMPONENTE.h"

#include "Columnas_IN.h"
#include "Datos_catalogos.h"
#include "Grid.h"
#include "Lineas_grid.h"
#include "Manejo_Grid.h"

namespace {
using Campo = Forma_catalogo::Campo;

// The line number a value is saved with: a hidden column, set at each save.
// The value's line number, written by the form at the save.
const QString VALOR_SECUENCIA = QStringLiteral("SECUENCIA_VALOR");
ColumnaGrid Secuencia()
{
    ColumnaGrid c = Columna_IN("Sec.", "5", "N", "9");
    c.oculta = true;
    return c;
}

Forma_catalogo::Descripcion Descripcion_COMPONENTE()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Componentes para subcódigo de producto");
    d.tabla = QStringLiteral("IN_TIPO_VALOR");
    d.campos = {
        {.columna = "CODIGO_TIPO_VALOR", .etiqueta = "Código :", .largo = 5, .requerido = true, .mayusculas = true,
         .titulo = "Código", .ancho = 705,
         .expresion = "RTrim(CODIGO_TIPO_VALOR)"},
        Campo_descripcion("DESCRIPCION_TIPO_VALOR", "Descripción", 3000),
        {.columna = "TITULO_VALOR", .etiqueta = "Título :", .largo = 20, .requerido = true, .titulo = "Título",
         .ancho = 1500},
    };
    // The sequence has to stay the last column, because Valida_propios takes the columns before it
    // as those the user fills. Reading sorts by sequence and then by code, so values with equal
    // sequences still come in a fixed order.
    d.detalles = {{
        .tabla = QStringLiteral("IN_VALOR_SUBCODIGO"),
        .columnas = {
            {.grid = Columna_IN("Código", "5", "T", "5"), .columna = "VALOR_SUBCODIGO", .llave = true, .requerida = true,
             .expresion = "RTrim(VALOR_SUBCODIGO)"},
            {.grid = Columna_IN("Descripción", "20.5", "T", "80"), .columna = "DESCRIPCION_VALOR", .requerida = true},
            {.grid = Columna_IN("Estado", "8.375", "C", ""), .columna = "ESTADO_VALOR", .requerida = true,
             .elementos = ESTADOS_MASCULINOS},
            {.grid = Secuencia(), .columna = VALOR_SECUENCIA},
        },
        .pregunta = QStringLiteral("Está seguro de eliminar el valor: %1?"),
        .orden = QStringLiteral("SECUENCIA_VALOR, VALOR_SUBCODIGO"),
    }};
    return d;
}
} // namespace

selCOMPONENTE::selCOMPONENTE(QWidget* padre)
    : Forma_catalogo(QStringLiteral("selCOMPONENTE"), Descripcion_COMPONENTE(), padre)
{
}

bool selCOMPONENTE::Valida_propios()
{
    if (!Valida_codigos_unicos(grid(), TipoLinea::Valor))
        return false;
    // Each value's sequence is its line, blank lines counted; a blank line keeps none.
    Grid* g = grid();
    const int secuencia = detalle(0)->columna(VALOR_SECUENCIA);
    for (int fila = 1; fila <= g->filas(); ++fila) {
        bool vacia = true;
        for (int col = 1; col < secuencia && vacia; ++col)
            vacia = g->texto(col, fila).trimmed().isEmpty();
        g->ponTexto(secuencia, fila, vacia ? QString() : QString::number(fila));
    }
    return true;
}
