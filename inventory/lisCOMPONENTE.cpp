/*
 * Configures the common pick list for sub-code components: the base class receives the table, the
 * company column and the columns to show, and no behaviour is added here.
 */
#include "lisCOMPONENTE.h"

// No state condition is given, so components are listed whatever their state. The code is the
// first column and is what the caller receives.
lisCOMPONENTE::lisCOMPONENTE()
    : Lista_seleccion(QStringLiteral("lisCOMPONENTE"),
                      {.titulo = QStringLiteral("Lista de componentes"),
                       .ayudaAceptar = QStringLiteral("Seleccionar el componente"),
                       .tablas = QStringLiteral("IN_TIPO_VALOR"),
                       .columnaEmpresa = QStringLiteral("CODIGO_EMPRESA"),
                       .columnas = {
                                    {QStringLiteral("CODIGO_TIPO_VALOR"),
                                     QStringLiteral("Código"), 800, 0, QStringLiteral("C"), 5, 0},
                                    {QStringLiteral("DESCRIPCION_TIPO_VALOR"),
                                     QStringLiteral("Descripción"), 4275, 0, QStringLiteral("C"), 80, 0},
                                    {QStringLiteral("TITULO_VALOR"),
                                     QStringLiteral("Título"), 1500, 0, QStringLiteral("C"), 20, 0}},
                       .ordenPorApertura = true})
{
}
