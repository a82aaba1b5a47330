/*
 * Defines the catalogue of price levels and sends its numeric fields as numbers. Hierarchy and
 * quantities are typed under the rules given in the description; when the statement is prepared,
 * Parametros_propios reads those boxes again and replaces their values. JERARQUIA and CANTIDADES
 * tie the two steps together, so a column renamed there changes in both.
 */
#include "selNIVELPRECIO.h"

#include "Valores_SQL.h"
#include "Reglas_comerciales.h"

namespace {
using Campo = Forma_catalogo::Campo;

const QString JERARQUIA = QStringLiteral("JERARQUIA_NIVEL");
// The order counts: the description takes the start of the range from position 0 and its end from
// position 1.
const QStringList CANTIDADES = {QStringLiteral("CANTIDAD_INICIAL"), QStringLiteral("CANTIDAD_FINAL")};

// A quantity is listed with the 5-decimal mask, thousands included; none is an empty cell.
QString Lista_cantidad(const QString& columna)
{
    // FM drops the padding blanks: 1234.5 is listed as "1,234.50000" and 0.5 as "0.50000". The
    // mask has room for ten digits before the point.
    return QStringLiteral("to_char(%1, 'FM9,999,999,990.00000')").arg(columna);
}

Forma_catalogo::Descripcion Descripcion_NIVELPRECIO()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Niveles de precio");
    d.tabla = QStringLiteral("GN_NIVEL_PRECIO");
    d.entidad = QStringLiteral("NIVEL_PRECIO");
    d.anchoEstado = 1000;
    d.masculino = true;
    // A position in the list, not a name: the hierarchy is the fourth field below. Putting a field
    // before it would sort the list by another column.
    d.orden = QStringLiteral("4");
    // Hierarchy and quantities are typed by their own rules (a quantity left or saved as 0 is Null)
    // and sent as numbers (Parametros_propios); the hierarchy is listed as stored.
    d.campos = {
        Campo_codigo("CODIGO_NIVEL_PRECIO"), Campo_descripcion("DESCRIPCION_NIVEL_PRECIO"), Campo_corta("DESCRIPCION_CORTA_NIVEL"),
        {.columna = JERARQUIA, .etiqueta = "Jerarquía :", .largo = 3, .requerido = true, .titulo = "Jerarquía",
         .ancho = 1000, .alineacion = 1, .ayuda = "Indica cuales niveles son mejores que otros (Menor = Mejor)",
         .regla = ReglaNumero{.esByte = true}},
        {.columna = CANTIDADES.at(0), .etiqueta = "Cantidad inicial :", .largo = 16, .titulo = "Cantidad Inicial",
         .ancho = 1575, .alineacion = 1, .expresion = Lista_cantidad(CANTIDADES.at(0)),
         .ayuda = "Si define inicio de rango, la deducción de precios será por cantidad vendida",
         .regla = ReglaNumero{.decimales = DECIMALES_CANTIDAD_NIVEL}, .alSalir = Regla_cantidad},
        {.columna = CANTIDADES.at(1), .etiqueta = "Cantidad final :", .largo = 16, .titulo = "Cantidad Final",
         .ancho = 1575, .alineacion = 1, .expresion = Lista_cantidad(CANTIDADES.at(1)),
         .ayuda = "Si define final de rango, la deducción de precios será por cantidad vendida",
         .regla = ReglaNumero{.decimales = DECIMALES_CANTIDAD_NIVEL}, .alSalir = Regla_cantidad},
    };
    return d;
}
} // namespace

selNIVELPRECIO::selNIVELPRECIO(QWidget* padre)
    : Forma_catalogo(QStringLiteral("selNIVELPRECIO"), Descripcion_NIVELPRECIO(), padre)
{
}

void selNIVELPRECIO::Parametros_propios(ParametrosABC& parametros)
{
    // Values are replaced in place for the hierarchy and the two quantities; the other columns
    // keep what the form prepared.
    for (auto& [columna, valor] : parametros)
        if (columna == JERARQUIA || CANTIDADES.contains(columna))
            valor = Numero_valor(texto(columna));
}
