#pragma once
// Fixture of the stock documents' tests, over a fixture that gives the stand-in main window
// (`ventana`) and Datos: branch S1 of company E1 with its inventory settings, the rights to save,
// authorise and print, a product type of two quantity decimals with the subcode type, family,
// subfamily and brand its products need, warehouse B1 of the branch, and the test's own products,
// units, locations and movement types (Surtido, rows of a VALUES list each).
#include <QString>

#include "Sesion.h"

template <class Base>
class PruebaDocumento : public Base {
protected:
    struct Surtido {
        QString productos;     // (code, description)
        QString unidades;      // IN_PRODUCTO_UM: company, product, unit, description, factor, state
        QString ubicaciones;   // IN_UBICACION: company, warehouse, code, description
        QString tipos;         // IN_TIPO_MOVIMIENTO: company, code, description, kind, purchase suggestion
    };
    virtual Surtido surtido() const = 0;

    void SetUp() override
    {
        Base::SetUp();
        this->ventana.sucursal = QStringLiteral("S1");
        sesion().patronFecha = QStringLiteral("DD/MM/YYYY");
        const Surtido s = surtido();
        Base::Datos(QStringLiteral(
            "UPDATE GN_USUARIO SET PERMITE_OPE = 1, PERMITE_AUT = 1, PERMITE_IMP = 1;"
            "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E1', 'S1', 'Uno');"
            "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST,"
            " CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF)"
            " VALUES ('E1', 'S', 'N', 'UNI', 'N', 'N', 'N', 'I');"
            "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_CANTIDAD)"
            " VALUES ('E1', 'PRO', 'Productos', 2);"
            "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)"
            " VALUES ('E1', 'SIN', 'Sin', 'NO');"
            "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('E1', 'FAM', 'Familia');"
            "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)"
            " VALUES ('E1', 'FAM', 'SUB', 'Sub');"
            "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('E1', 'MAR', 'Marca');"
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO,"
            " SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
            " SELECT 'E1', p, d, 'S', 10, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR' FROM (VALUES %1) v(p, d);"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
            " VALUES %2;"
            "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('E1', 'B1', 'Central');"
            "INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_BODEGA) VALUES ('E1', 'S1', 'B1');"
            "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES %3;"
            "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO,"
            " TIPO_MOVIMIENTO, SUGERENCIA_DE_COMPRA) VALUES %4;")
                        .arg(s.productos, s.unidades, s.ubicaciones, s.tipos));
    }
};
