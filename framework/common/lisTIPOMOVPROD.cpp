/*
 * Configures Lista_seleccion for the inventory movement types and overrides nothing.
 */
#include "lisTIPOMOVPROD.h"

// A column may be an SQL expression as well as a name. Here the stored 'E' is shown as "E:
// Entrada", and whatever else the field holds, a null included, falls to the Else and is shown as
// "S: Salida".
lisTIPOMOVPROD::lisTIPOMOVPROD()
    : Lista_seleccion(QStringLiteral("lisTIPOMOVPROD"),
                      {.titulo = QStringLiteral("Lista de tipos de movimiento de inventario"),
                       .ayudaAceptar = QStringLiteral("Seleccionar el tipo de movimiento"),
                       .tablas = QStringLiteral("IN_TIPO_MOVIMIENTO"),
                       .columnaEmpresa = QStringLiteral("CODIGO_EMPRESA"),
                       .condicion = Condicion::sql("ESTADO_TIPO_MOVIMIENTO = 'A'"),
                       .columnas = {{QStringLiteral("CODIGO_TIPO_MOVIMIENTO"), QStringLiteral("Código"), 800, 0, QStringLiteral("C"), 5, 0},
                                    {QStringLiteral("DESCRIPCION_TIPO_MOVIMIENTO"), QStringLiteral("Descripción"), 4275, 0, QStringLiteral("C"), 80, 0},
                                    {QStringLiteral("Case TIPO_MOVIMIENTO When 'E' Then 'E: Entrada' Else 'S: Salida' End"),
                                     QStringLiteral("Movimiento"), 1300, 0, QStringLiteral("C"), 20, 0}},
                       .ordenPorApertura = true})
{
}
