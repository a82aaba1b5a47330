/*
 * Configures the common pick list for sub-code types, with two coded fields spelled out for the
 * user by SQL expressions in the column list.
 */
#include "lisTIPSUBCOD.h"

// 'NO' and 'CO' have their own texts and any other kind, null included, reads "NS: Número de
// serie". A gender other than 'M', 'F' or 'U' reads "N/D". A new code in the table therefore needs
// its own When here to be told apart.
lisTIPSUBCOD::lisTIPSUBCOD()
    : Lista_seleccion(QStringLiteral("lisTIPSUBCOD"),
                      {.titulo = QStringLiteral("Lista de tipos de subcódigo"),
                       .ayudaAceptar = QStringLiteral("Seleccionar el tipo de subcódigo"),
                       .tablas = QStringLiteral("IN_TIPO_SUBCODIGO"),
                       .columnaEmpresa = QStringLiteral("CODIGO_EMPRESA"),
                       .condicion = Condicion::sql("ESTADO_TIPO_SUBCODIGO = 'A'"),
                       .columnas = {
                                    {QStringLiteral("CODIGO_TIPO_SUBCODIGO"),
                                     QStringLiteral("Código"), 705, 0, QStringLiteral("C"), 5, 0},
                                    {QStringLiteral("DESCRIPCION_TIPO_SUBCODIGO"),
                                     QStringLiteral("Descripción tipo subcódigo"), 3000, 0, QStringLiteral("C"), 80, 0},
                                    {QStringLiteral("Case TIPO_SUBCODIGO When 'NO' Then 'NO: No utiliza' When 'CO' Then 'CO: Compuestos' Else 'NS: Número de serie' End"),
                                     QStringLiteral("Tipo subcódigos"), 1665, 0, QStringLiteral("C"), 20, 0},
                                    {QStringLiteral("Case GENERO When 'M' Then 'M: Masculino' When 'F' Then 'F: Femenino' When 'U' Then 'U: Unisex' Else 'N/D' End"),
                                     QStringLiteral("Género"), 1155, 0, QStringLiteral("C"), 20, 0}},
                       .ordenPorApertura = true})
{
}
