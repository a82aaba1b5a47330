/*
 * Configures the common pick list for product types, adding to code and description how the type
 * behaves: product or service, and whether decimals apply to quantity and price.
 */
#include "lisTIPPRO.h"

// The third column is an SQL expression, not a plain field: 'P' reads "P: Producto", and whatever
// else is stored, null included, reads "S: Servicio". Types whose state is not 'A' are left out by
// the condition.
lisTIPPRO::lisTIPPRO()
    : Lista_seleccion(QStringLiteral("lisTIPPRO"),
                      {.titulo = QStringLiteral("Lista de tipos de producto"),
                       .ayudaAceptar = QStringLiteral("Seleccionar el tipo de producto"),
                       .tablas = QStringLiteral("IN_TIPO_PRODUCTO"),
                       .columnaEmpresa = QStringLiteral("CODIGO_EMPRESA"),
                       .condicion = Condicion::sql("ESTADO_TIPO_PROD = 'A'"),
                       .columnas = {
                                    {QStringLiteral("CODIGO_TIPO_PROD"),
                                     QStringLiteral("Código"), 800, 0, QStringLiteral("C"), 5, 0},
                                    {QStringLiteral("DESCRIPCION_TIPO_PROD"),
                                     QStringLiteral("Descripción"), 4275, 0, QStringLiteral("C"), 80, 0},
                                    {QStringLiteral("Case TIPO_PRODUCTO When 'P' Then 'P: Producto' Else 'S: Servicio' End"),
                                     QStringLiteral("Movimiento"), 1300, 0, QStringLiteral("C"), 20, 0},
                                    {QStringLiteral("DECIMAL_EN_CANTIDAD"),
                                     QStringLiteral("Dec. Cantidad"), 1200, 1, QStringLiteral("C"), 1, 0},
                                    {QStringLiteral("DECIMAL_EN_PRECIO"),
                                     QStringLiteral("Dec. Precio"), 1020, 1, QStringLiteral("C"), 1, 0}},
                       .ordenPorApertura = true})
{
}
