/*
 * Builds one SQL script in dependency order: the company and product catalogue rows, then the
 * products, their unit, the warehouse, its location and the movement types, and last a DO block
 * that creates and applies both movements through the database's routines.
 */
#pragma once
// The rows of the concurrency tests of the inventory reports: in B1 of company E1, in March 2024,
// 10 P1 and 4 P2 in (on the 5th) and 3 P1 out (on the 20th), authorised.
#include <QString>

#include "Catalogos_producto.h"

// Returns text and runs nothing itself. The entry is applied before the exit, so the 3 P1 going
// out find the 10 that came in: location U1 ends with 7 P1 and 4 P2.
inline QString Sql_movimientos_marzo()
{
    // The two-argument arg fills %1 and %2 in one pass, so a percent sign inside the first
    // inserted script is not taken for a marker.
    return QStringLiteral(
               "%1%2"
               "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, SUGERENCIA_COMPRA, CODIGO_TIPO_PROD,"
               " CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
               " SELECT 'E1', 'P' || i, 'Producto ' || i, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR' FROM generate_series(1, 2) i;"
               "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION)"
               " SELECT 'E1', 'P' || i, 'UNI', 'U', 1 FROM generate_series(1, 2) i;"
               "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('E1', 'B1', 'Uno');"
               "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES ('E1', 'B1', 'U1', 'Uno');"
               "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO,"
               " TIPO_MOVIMIENTO, SUGERENCIA_DE_COMPRA) VALUES ('E1', 'ENT', 'Entrada', 'E', 0), ('E1', 'SAL', 'Salida', 'S', 0);"
               "DO $$BEGIN"
               " PERFORM in_movimiento_aplica('E1', 'B1', 'ENT', in_movimiento_crea('E1', 'B1', 'ENT', '2024-03-05 08:00', NULL,"
               "   NULL, ARRAY[('U1', 'P1', 'UNI', 10), ('U1', 'P2', 'UNI', 4)]::in_linea_movimiento[]));"
               " PERFORM in_movimiento_aplica('E1', 'B1', 'SAL', in_movimiento_crea('E1', 'B1', 'SAL', '2024-03-20 08:00', NULL,"
               "   NULL, ARRAY[('U1', 'P1', 'UNI', 3)]::in_linea_movimiento[]));"
               " END$$;")
        .arg(QLatin1String(Sql_empresa_con_proveedor), QLatin1String(Sql_catalogos_producto));
}
