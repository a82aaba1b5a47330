/*
 * Configures Lista_seleccion for the income-type table, with the active state as its fixed filter
 * and the code and description as columns. It overrides nothing and names no keys, so the base
 * class's defaults decide arguments and result.
 */
#include "lisTIPOINGRESOCOSTO.h"

lisTIPOINGRESOCOSTO::lisTIPOINGRESOCOSTO()
    : Lista_seleccion(QStringLiteral("lisTIPOINGRESOCOSTO"),
                      {.titulo = QStringLiteral("Lista de tipos de ingreso con costo"),
                       .ayudaAceptar = QStringLiteral("Seleccionar el tipo de movimiento"),
                       .tablas = QStringLiteral("IN_TIPO_INGRESO"),
                       .columnaEmpresa = QStringLiteral("CODIGO_EMPRESA"),
                       .condicion = Condicion::sql("ESTADO_TIPO_INGRESO = 'A'"),
                       .columnas = {{QStringLiteral("CODIGO_TIPO_INGRESO"), QStringLiteral("Código"), 800, 0, QStringLiteral("C"), 5, 0},
                                    {QStringLiteral("DESCRIPCION_TIPO_INGRESO"), QStringLiteral("Descripción"), 4275, 0, QStringLiteral("C"), 80, 0}}})
{
}
