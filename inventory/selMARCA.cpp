/*
 * Describes brands and their colours to Forma_catalogo and keeps the colour grid in line with the
 * company's active standard colours. Llena_colores_estandar fills the grid's drop-down and the
 * code list estandar_ together; Muestra_propios then drops from the display the lines whose
 * standard colour is not in that list. The list must therefore be filled before a brand is shown,
 * and again when the company changes.
 */
#include "selMARCA.h"

#include "Columnas_IN.h"
#include "Datos_catalogos.h"
#include "Grid.h"
#include "Lineas_grid.h"
#include "Manejo_Grid.h"

namespace {
using Campo = Forma_catalogo::Campo;

// The colour's standard colour, a list of the active ones.
const QString ESTANDAR_MARCA = QStringLiteral("CODIGO_COLOR_STD");

Forma_catalogo::Descripcion Descripcion_MARCA()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Marcas");
    d.tabla = QStringLiteral("IN_MARCA");
    d.entidad = QStringLiteral("MARCA");
    d.anchoEstado = 1000;
    d.campos = {
        {.columna = "CODIGO_MARCA", .etiqueta = "Código :", .largo = 5, .requerido = true, .mayusculas = true,
         .titulo = "Código", .ancho = 705,
         .expresion = "RTrim(CODIGO_MARCA)"},
        Campo_descripcion("DESCRIPCION_MARCA", "Descripción marca"),
        Campo_corta("DESCRIPCION_CORTA_MARCA"),
    };
    // Unlike the state column, this one gets no fixed elements: its choices depend on the company
    // and are put in by Llena_colores_estandar.
    ColumnaGrid estandar = Columna_IN("Color Standard", "13.2", "C", "");
    d.detalles = {{
        .tabla = QStringLiteral("IN_MARCA_COLOR"),
        .columnas = {
            {.grid = Columna_IN("Código", "5", "T", "5"), .columna = "CODIGO_COLOR", .mayusculas = true, .llave = true, .requerida = true,
             .expresion = "RTrim(CODIGO_COLOR)"},
            {.grid = Columna_IN("Descripción", "23.5", "T", "80"), .columna = "DESCRIPCION_COLOR", .requerida = true},
            {.grid = Columna_IN("Descripción corta", "11.4", "T", "20"), .columna = "DESCRIPCION_CORTA_COLOR"},
            {.grid = estandar, .columna = ESTANDAR_MARCA, .requerida = true},
            {.grid = Columna_IN("Estado", "8.6", "C", ""), .columna = "ESTADO_COLOR", .requerida = true,
             .elementos = ESTADOS_MASCULINOS},
        },
        .pregunta = QStringLiteral("Está seguro de eliminar el color: %1?"),
        .titulo = QStringLiteral("Catálogo de colores por marca"),
    }};
    return d;
}

} // namespace

selMARCA::selMARCA(QWidget* padre) : Forma_catalogo(QStringLiteral("selMARCA"), Descripcion_MARCA(), padre) {}

void selMARCA::Llena_colores_estandar()
{
    // Emptied at every change of company, also for one without standard colours.
    Limpia_lista_combo();
    // The drop-down and estandar_ are filled from this one result, so a colour that can be chosen
    // is also one that Muestra_propios keeps.
    const QList<QPair<QString, QString>> colores = Colores_estandar(servicios().ID_EMPRESA());
    estandar_.clear();
    for (const auto& [codigo, descripcion] : colores) {
        Agrega_lista_combo(codigo, descripcion);
        estandar_ << codigo;
    }
    // Comes after the loop because it hands the list just collected to the column, which is found
    // by name.
    Asigna_lista_combo(grid(), detalle(0)->columna(ESTANDAR_MARCA), true, 0, false);
}

void selMARCA::Listas_grid(Detalle_grid&)
{
    Llena_colores_estandar();
}

void selMARCA::Refresca_propios()
{
    Llena_colores_estandar();
}

// Only colours whose standard colour is active are shown; the others stay stored as they are.
void selMARCA::Muestra_propios()
{
    Grid* g = grid();
    for (int fila = g->filas(); fila >= 1; --fila) {
        const QString codigo = Codigo_celda(g, detalle(0)->columna(ESTANDAR_MARCA), fila).trimmed();
        // A line with no standard colour stays on display; only a code that is filled in and not
        // active takes it out.
        if (!codigo.isEmpty() && !estandar_.contains(codigo))
            g->eliminaFila(fila);
    }
    if (g->filas() == 0)
        Limpia_grid(g);
}

bool selMARCA::Valida_propios()
{
    return Valida_codigos_unicos(grid(), TipoLinea::Color);
}
