#pragma once
// What the daily sales register's files share: the key's and the warehouse's columns, the lines'
// grid columns, the breakdown's amounts. Only the form's own files include it.
#include <QString>
#include <QStringList>

#include "Lineas_documento.h"

namespace selREGISTRO_VENTA_comun {

inline const QString FECHA = QStringLiteral("FECHA_VENTA");
inline const QString BODEGA = QStringLiteral("CODIGO_BODEGA");

// The lines' grid: quantity, product, description, unit, price, subtotal, salesperson, save mark.
enum Columna_registro { CANTIDAD = 1, PRODUCTO, DESCRIPCION, UM, PRECIO, SUBTOTAL, VENDEDOR, GRABA };
inline constexpr ColumnasLinea COLUMNAS{.producto = PRODUCTO, .descripcion = DESCRIPCION, .unidad = UM, .cantidad = CANTIDAD,
                                        .ubicacion = 0, .graba = GRABA, .vendedor = VENDEDOR};

// The breakdown's amounts: the numeric keypad types into them as usual.
inline const QStringList MONTOS{QStringLiteral("MNT_EFECTIVO"), QStringLiteral("MNT_CHEQUE"), QStringLiteral("MNT_TC"),
                                QStringLiteral("MNT_GASTO"), QStringLiteral("MNT_ANTICIPO"), QStringLiteral("MNT_OTRO")};

} // namespace selREGISTRO_VENTA_comun
