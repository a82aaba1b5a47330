/*
 * Configures the common pick list for brands; the constructor's description is all there is, and
 * the base class does the querying and choosing.
 */
#include "lisMARCA.h"

// The condition leaves out brands in a state other than 'A', and also those whose state is null.
lisMARCA::lisMARCA()
    : Lista_seleccion(QStringLiteral("lisMARCA"),
                      {.titulo = QStringLiteral("Lista de marcas"),
                       .ayudaAceptar = QStringLiteral("Seleccionar la marca"),
                       .tablas = QStringLiteral("IN_MARCA"),
                       .columnaEmpresa = QStringLiteral("CODIGO_EMPRESA"),
                       .condicion = Condicion::sql("ESTADO_MARCA = 'A'"),
                       .columnas = {
                                    {QStringLiteral("CODIGO_MARCA"),
                                     QStringLiteral("Código"), 705, 0, QStringLiteral("C"), 5, 0},
                                    {QStringLiteral("DESCRIPCION_MARCA"),
                                     QStringLiteral("Descripción marca"), 3360, 0, QStringLiteral("C"), 80, 0}},
                       .ordenPorApertura = true})
{
}
