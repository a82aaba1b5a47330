/*
 * Describes the product types to Forma_catalogo and adds two things to the plain catalogue. A
 * signal from the sale kind's combo leads to a notice when the kind turns seasonal, with the last
 * kind kept in ventaAnterior_ to tell a real change from a repeat. Before a save, the two decimal
 * counts are turned from combo texts into numbers.
 */
#include "selTIPOPRODUCTO.h"

#include <QComboBox>

#include "Valores_SQL.h"
#include "Manejo_combo.h"
#include "Mensajes.h"

namespace {
using Campo = Forma_catalogo::Campo;

// Shared by the quantity and the price combos, so a change here widens or narrows both.
const QStringList DECIMALES{"0", "1", "2", "3", "4", "5"};

Forma_catalogo::Descripcion Descripcion_TIPOPRODUCTO()
{
    Forma_catalogo::Descripcion d;
    d.titulo = QStringLiteral("Tipos de producto");
    d.tabla = QStringLiteral("IN_TIPO_PRODUCTO");
    d.entidad = QStringLiteral("TIPO_PROD");
    d.anchoEstado = 1000;
    d.masculino = true;
    d.campos = {
        {.columna = "CODIGO_TIPO_PROD", .etiqueta = "Código :", .largo = 5, .requerido = true, .mayusculas = true,
         .titulo = "Código", .ancho = 705,
         .expresion = "RTrim(CODIGO_TIPO_PROD)"},
        Campo_descripcion("DESCRIPCION_TIPO_PROD", "Descripción tipo producto"),
        Campo_corta("DESCRIPCION_CORTA_TIPO_PROD"),
        {.columna = "DECIMAL_EN_CANTIDAD", .etiqueta = "No. Decimales cantidad :", .tipo = Campo::Combo,
         .elementos = DECIMALES, .requerido = true, .titulo = "Dec. Cantidad", .ancho = 1200, .alineacion = 1,
         .inicial = "0"},
        {.columna = "DECIMAL_EN_PRECIO", .etiqueta = "No. Decimales precio :", .tipo = Campo::Combo,
         .elementos = DECIMALES, .requerido = true, .titulo = "Dec. Precio", .ancho = 1020, .alineacion = 1,
         .inicial = "2"},
        {.columna = "TIPO_PRODUCTO", .etiqueta = "Naturaleza del tipo :", .tipo = Campo::Combo,
         .elementos = {"P: Producto", "S: Servicio"}, .requerido = true, .titulo = "Naturaleza", .ancho = 1300,
         .expresion = "Case TIPO_PRODUCTO When 'P' Then 'P: Producto' Else 'S: Servicio' End", .inicial = "P"},
        {.columna = "TIPO_VENTA_PRODUCTO", .etiqueta = "Tipo de venta :", .tipo = Campo::Combo,
         .elementos = {"N: Normal", "E: Estacional"}, .requerido = true, .titulo = "Tipo venta", .ancho = 1300,
         .expresion = "Case TIPO_VENTA_PRODUCTO When 'N' Then 'N: Normal' Else 'E: Estacional' End", .inicial = "N"},
    };
    return d;
}
} // namespace

selTIPOPRODUCTO::selTIPOPRODUCTO(QWidget* padre)
    : Forma_catalogo(QStringLiteral("selTIPOPRODUCTO"), Descripcion_TIPOPRODUCTO(), padre)
{
}

QString selTIPOPRODUCTO::Aviso_estacional()
{
    return QStringLiteral("Los productos que tienen tipo de venta ESTACIONAL no participan en la sugerencia de compra.");
}

void selTIPOPRODUCTO::Controles_propios(QGridLayout*)
{
    // The base form hands out a plain widget; the cast gives null if the field stops being a
    // combo, and then no notice is connected.
    auto* venta = qobject_cast<QComboBox*>(control(QStringLiteral("TIPO_VENTA_PRODUCTO")));
    if (venta)
        connect(venta, &QComboBox::currentIndexChanged, this, &selTIPOPRODUCTO::Tipo_venta_cambiado);
}

// Every change of the selection, by the user or by the form, that makes the sale kind seasonal.
void selTIPOPRODUCTO::Tipo_venta_cambiado()
{
    const QString codigo = Codigo_combo(qobject_cast<QComboBox*>(control(QStringLiteral("TIPO_VENTA_PRODUCTO"))));
    if (codigo.isEmpty())
        return;   // cleared on the way to another item: not a change of kind
    // The kind is recorded before the notice opens, so a change arriving meanwhile compares with
    // the current one. Going N, E, blank, E warns once, because the blank returned above and left
    // "E" remembered; N, E, N, E warns twice. The first E of the form also warns, as
    // ventaAnterior_ starts empty.
    const QString anterior = ventaAnterior_;
    ventaAnterior_ = codigo;
    if (codigo == QLatin1String("E") && anterior != codigo)
        Mensaje_aviso(Aviso_estacional());
}

// The pairs are taken by reference, so assigning the value changes the list the caller passed; the
// other columns stay as they came.
void selTIPOPRODUCTO::Parametros_propios(ParametrosABC& parametros)
{
    // The decimals are numbers.
    for (auto& [columna, valor] : parametros)
        if (columna == QLatin1String("DECIMAL_EN_CANTIDAD") || columna == QLatin1String("DECIMAL_EN_PRECIO"))
            valor = Numero_valor(texto(columna));
}
