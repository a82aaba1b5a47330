/*
 * Configures the common pick list over families and sub-families together, one row per active
 * sub-family, through the description passed to the base class.
 */
#include "lisSUBFAMILIA.h"

// The two tables are joined in the condition by company and family code; without that part each
// family would be paired with every sub-family. The keys "1;3;" are column positions, here the
// family code and the sub-family code, so they must follow a change in the column order.
lisSUBFAMILIA::lisSUBFAMILIA()
    : Lista_seleccion(QStringLiteral("lisSUBFAMILIA"),
                      {.titulo = QStringLiteral("Lista de familias y subfamilias"),
                       .ayudaAceptar = QStringLiteral("Seleccionar la familia y subfamilia"),
                       .tablas = QStringLiteral("IN_FAMILIA F, IN_SUBFAMILIA S"),
                       .columnaEmpresa = QStringLiteral("F.CODIGO_EMPRESA"),
                       .condicion = Condicion::sql("F.CODIGO_EMPRESA = S.CODIGO_EMPRESA And F.CODIGO_FAMILIA = S.CODIGO_FAMILIA And S.ESTADO_SUBFAMILIA = 'A'"),
                       .columnas = {
                                    {QStringLiteral("F.CODIGO_FAMILIA"),
                                     QStringLiteral("Familia"), 705, 0, QStringLiteral("C"), 5, 0},
                                    {QStringLiteral("F.DESCRIPCION_FAMILIA"),
                                     QStringLiteral("Descripción familia"), 3360, 0, QStringLiteral("C"), 80, 0},
                                    {QStringLiteral("S.CODIGO_SUBFAMILIA"),
                                     QStringLiteral("Sub familia"), 705, 0, QStringLiteral("C"), 5, 0},
                                    {QStringLiteral("S.DESCRIPCION_SUBFAMILIA"),
                                     QStringLiteral("Descripción sub familia"), 3360, 0, QStringLiteral("C"), 80, 0}},
                       .llaves = QStringLiteral("1;3;"),
                       .ordenPorApertura = true})
{
}
