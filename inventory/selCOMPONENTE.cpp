#include "selCOMPONENTE.h"

#include "Columnas_IN.h"
#include "Datos_catalogos.h"
#include "Grid.h"
#include "Lineas_grid.h"
#include "Literales_SQL.h"
#include "Manejo_Grid.h"

namespace {
using Campo = Forma_catalogo::Campo;

Forma_catalogo::Descripcion Descripcion_COMPONENTE()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Componentes para subcódigo de producto");
    d.tabla = QStringLiteral("IN_TIPO_VALOR");
    d.campos = {
        {.columna = "CODIGO_TIPO_VALOR", .etiqueta = "Código :", .largo = 5, .requerido = true, .mayusculas = true,
         .titulo = "Código", .ancho = 705,
         .expresion = "RTrim(CODIGO_TIPO_VALOR)"},
        {.columna = "DESCRIPCION_TIPO_VALOR", .etiqueta = "Descripción :", .tipo = Campo::Multilinea, .largo = 80,
         .requerido = true, .titulo = "Descripción", .ancho = 3000},
        {.columna = "TITULO_VALOR", .etiqueta = "Título :", .largo = 20, .requerido = true, .titulo = "Título",
         .ancho = 1500},
    };
    d.detalles = {{
        .tabla = QStringLiteral("IN_VALOR_SUBCODIGO"),
        .columnas = {
            {.grid = Columna_IN("Código", "5", "T", "5"), .columna = "VALOR_SUBCODIGO", .llave = true, .requerida = true,
             .expresion = "RTrim(VALOR_SUBCODIGO)"},
            {.grid = Columna_IN("Descripción", "20.5", "T", "80"), .columna = "DESCRIPCION_VALOR", .requerida = true},
            {.grid = Columna_IN("Estado", "8.375", "C", ""), .columna = "ESTADO_VALOR", .requerida = true,
             .elementos = ESTADOS_MASCULINOS},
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
    return Valida_codigos_unicos(grid(), TipoLinea::Valor);
}

bool selCOMPONENTE::Graba_detalle(Detalle& detalle)
{
    if (modo() == MODO_ELIMINAR)
        return true;
    Grid* g = detalle.grid;
    const QString empresa = servicios().ID_EMPRESA();
    const QString componente = texto(QStringLiteral("CODIGO_TIPO_VALOR"));
    for (int fila = 1; fila <= g->filas(); ++fila) {
        if (Fila_vacia(g, fila, true, 0, 0))
            continue;   // not stored, but counted
        if (Valida_fila(g, fila, QStringLiteral("1,2,3,"), true, nullptr, 0, true))
            return false;
        const ParametrosABC columnas{
            {QStringLiteral("SECUENCIA_VALOR"), QString::number(fila)},
            {QStringLiteral("DESCRIPCION_VALOR"), Texto_SQL(g->texto(2, fila))},
            {QStringLiteral("ESTADO_VALOR"), Texto_SQL(Codigo_celda(g, 3, fila).trimmed())},
        };
        if (!Graba_linea(TipoLinea::Valor, empresa, componente, g->texto(1, fila).trimmed(), columnas)) {
            Ubica_celda(g, fila, 1);
            return false;
        }
    }
    return true;
}
