#pragma once
// What the daily sales register's files share: the key's and the warehouse's columns, the lines'
// grid columns, the breakdown's amounts. Only the form's own files include it.
#include <QString>
#include <QStringList>

#include "Lineas_documento.h"
#include "Pasos_lineas.h"

namespace selREGISTRO_VENTA_comun {

inline const QString FECHA = QStringLiteral("FECHA_VENTA");
inline const QString BODEGA = QStringLiteral("CODIGO_BODEGA");

// The lines' grid, each column declared once by name: the quantity and the salesperson are typed,
// the others only shown; the save mark is hidden.
using Columna_registro = Columna_documento;
inline const QList<Columna_registro> LINEAS{
    {.nombre = Columna_registro::CANTIDAD, .titulo = "Cantidad", .ancho = "6", .tipo = "N", .largo = "10", .bloqueada = false},
    {.nombre = Columna_registro::PRODUCTO, .titulo = "Producto", .ancho = "7.1", .largo = "30"},
    {.nombre = Columna_registro::DESCRIPCION, .titulo = "Descripción", .ancho = "14.4", .largo = "80"},
    {.nombre = Columna_registro::UNIDAD, .titulo = "UM", .ancho = "4", .largo = "5"},
    {.nombre = "PRECIO", .titulo = "Precio", .ancho = "8.25", .tipo = "N", .largo = "10", .decimales = "2"},
    {.nombre = "SUBTOTAL", .titulo = "Sub Total", .ancho = "8.25", .tipo = "N", .largo = "10", .decimales = "2"},
    {.nombre = "VENDEDOR", .titulo = "Vendedor", .ancho = "27.625", .tipo = "C", .largo = "5", .bloqueada = false},
    {.nombre = Columna_registro::GRABA, .titulo = "GRABA", .ancho = "1", .largo = "1", .oculta = true},
};
// Where each sits in the grid, found by its name.
inline const int CANTIDAD = Posicion_columna(LINEAS, Columna_registro::CANTIDAD);
inline const int PRODUCTO = Posicion_columna(LINEAS, Columna_registro::PRODUCTO);
inline const int DESCRIPCION = Posicion_columna(LINEAS, Columna_registro::DESCRIPCION);
inline const int UM = Posicion_columna(LINEAS, Columna_registro::UNIDAD);
inline const int PRECIO = Posicion_columna(LINEAS, QStringLiteral("PRECIO"));
inline const int SUBTOTAL = Posicion_columna(LINEAS, QStringLiteral("SUBTOTAL"));
inline const int VENDEDOR = Posicion_columna(LINEAS, QStringLiteral("VENDEDOR"));
inline const int GRABA = Posicion_columna(LINEAS, Columna_registro::GRABA);
// The template's line columns of the register, and its salesperson's.
inline const ColumnasLinea COLUMNAS = [] {
    ColumnasLinea c = Columnas_linea(LINEAS);
    c.vendedor = VENDEDOR;
    return c;
}();

// The breakdown's amounts: the numeric keypad types into them as usual.
inline const QStringList MONTOS{QStringLiteral("MNT_EFECTIVO"), QStringLiteral("MNT_CHEQUE"), QStringLiteral("MNT_TC"),
                                QStringLiteral("MNT_GASTO"), QStringLiteral("MNT_ANTICIPO"), QStringLiteral("MNT_OTRO")};

} // namespace selREGISTRO_VENTA_comun
