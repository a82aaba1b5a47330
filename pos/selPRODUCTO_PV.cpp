/*
 * Maintains products together with their units of measure, which are a detail grid on
 * PV_PRODUCTO_UM. The description declares the product's fields and the grid's columns; the base
 * form works from it and the two hooks add what it cannot express. Valida_propios checks the
 * factors in the grid, and Parametros_propios converts the two decimals fields, which are typed
 * under a rule and not as numeric fields.
 */
#include "selPRODUCTO_PV.h"

#include "Columna_PV.h"
#include "Grid.h"
#include "Mensajes.h"
#include "Valores_SQL.h"

namespace {
using Campo = Forma_catalogo::Campo;

// Valida_propios finds the grid's columns by these names, so they must match the ones given to the
// columns in detalles.
const QString UM_CODIGO_PV = QStringLiteral("CODIGO_UM");
const QString UM_FACTOR_PV = QStringLiteral("FACTOR_CONVERSION");

// A required number of decimals limited by the byte rule. The field has no numeric type, so its
// text is converted in Parametros_propios.
Campo Decimales(const char* columna, const char* etiqueta, const char* titulo)
{
    return {.columna = QLatin1String(columna), .etiqueta = QString::fromUtf8(etiqueta), .largo = 3, .requerido = true,
            .titulo = QString::fromUtf8(titulo), .ancho = 1000, .alineacion = 1, .regla = ReglaNumero{.esByte = true}};
}

Forma_catalogo::Descripcion Descripcion_PRODUCTO_PV()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Productos");
    d.tabla = QStringLiteral("PV_PRODUCTO");
    d.proporcion = true;
    d.sinPermisos = true;
    // Starts from the common code field, then trims it in the list and makes it a key field.
    Campo codigo = Campo_codigo("CODIGO_PRODUCTO", 30, 705);
    codigo.expresion = QStringLiteral("Rtrim(CODIGO_PRODUCTO)");
    codigo.edicion = Edicion::Llave;
    d.campos = {
        codigo,
        Campo_descripcion("DESCRIPCION_PRODUCTO"),
        {.columna = "CODIGO_BARRAS", .etiqueta = "Código de barras :", .largo = 30, .titulo = "Código barras", .ancho = 1455,
         .expresion = "Rtrim(CODIGO_BARRAS)"},
        {.columna = "COD_PRODUCTO_PROVEEDOR", .etiqueta = "Código del proveedor :", .largo = 30, .titulo = "Código proveedor",
         .ancho = 1455, .expresion = "Rtrim(COD_PRODUCTO_PROVEEDOR)", .lado = 1},
        Decimales("DECIMALES_CANTIDAD", "Decimales en cantidad :", "Dec. cantidad"),
        Decimales("DECIMALES_PRECIO", "Decimales en precio :", "Dec. precio"),
        {.columna = "EXENTO_IVA", .etiqueta = "Exento de I.V.A. :", .tipo = Campo::Combo,
         .elementos = {"S: Si es exento", "N: No es exento"}, .requerido = true, .titulo = "Exento", .ancho = 705,
         .expresion = "Case EXENTO_IVA When 'S' Then 'Si' Else 'No' End", .inicial = "N"},
        {.columna = "DESCUENTO_PRODUCTO", .etiqueta = "% Descuento :", .tipo = Campo::Numero, .largo = 2, .decimales = 2,
         .requerido = true, .titulo = "% Descuento", .ancho = 1000, .alineacion = 1, .lado = 1, .porcentaje = true},
        {.columna = "TIPO_PRODUCTO", .etiqueta = "Naturaleza :", .tipo = Campo::Combo, .elementos = {"P: Producto", "S: Servicio"},
         .requerido = true, .titulo = "Naturaleza", .ancho = 800,
         .expresion = "case TIPO_PRODUCTO When 'P' then 'Producto' else 'Servicio' end"},
    };
    // Ties a grid column to its table column and makes it required; only the unit's code passes
    // llave as true, so it alone identifies a row.
    auto columna = [](ColumnaDetalle c, const char* nombre, bool llave = false) {
        c.columna = QLatin1String(nombre);
        c.llave = llave;
        c.requerida = true;
        return c;
    };
    d.detalles = {{
        .tabla = QStringLiteral("PV_PRODUCTO_UM"),
        .columnas = {columna(Columna_PV("Código", "5", "T", "5"), "CODIGO_UM", true).enMayusculas(),
                     columna(Columna_PV("Descripción", "12", "T", "80"), "DESCRIPCION_UM"),
                     columna(Columna_PV("Factor", "5", "N", "10", "5"), "FACTOR_CONVERSION")},
        .pregunta = QStringLiteral("Está seguro de eliminar la unidad de medida: %1?"),
        .repetida = QStringLiteral("La unidad de medida %1 está repetida."),
    }};
    return d;
}
} // namespace

selPRODUCTO_PV::selPRODUCTO_PV(QWidget* padre)
    : Forma_catalogo(QStringLiteral("selPRODUCTO_PV"), Descripcion_PRODUCTO_PV(), padre)
{
}

bool selPRODUCTO_PV::Valida_propios()
{
    // A deletion stores no factors, so a bad one in the grid must not block it.
    if (modo() == MODO_ELIMINAR)
        return true;
    // A unit is some quantity of the stock unit: a factor of 0 is refused, as the central twin does.
    Grid* g = grid();
    // Rows count from 1, and the test of g in the condition skips the loop when there is no grid.
    for (int f = 1; g && f <= g->filas(); ++f) {
        const QString factor = g->texto(detalle(0)->columna(UM_FACTOR_PV), f).remove(QLatin1Char(',')).trimmed();
        // Rows without a code or a factor are passed over here, since both columns are declared
        // required. A row with a code and "0.00" goes on to the error.
        if (g->texto(detalle(0)->columna(UM_CODIGO_PV), f).trimmed().isEmpty() || factor.isEmpty() || factor.toDouble() != 0)
            continue;
        Mensaje_error(QStringLiteral("Ingrese un valor mayor a CERO (0)"));
        // Puts the cursor on the offending factor; the first one found ends the check, so several
        // are reported one save at a time.
        g->ponCeldaActiva(detalle(0)->columna(UM_FACTOR_PV), f);
        g->setFocus();
        return false;
    }
    return true;
}

void selPRODUCTO_PV::Parametros_propios(ParametrosABC& parametros)
{
    // Matches by prefix, which covers DECIMALES_CANTIDAD and DECIMALES_PRECIO; a later column
    // starting the same way would be converted too. The reference writes the value back into the
    // parameters.
    for (auto& [columna, valor] : parametros)
        if (columna.startsWith(QLatin1String("DECIMALES_")))
            valor = Numero_valor(texto(columna));
}
