/*
 * Configures Lista_seleccion to join users with their companies, so a user without a row in
 * GN_USUARIO_EMPRESA is not listed. USUARIO exists in both tables and must keep its table prefix,
 * in the join as in the column that gives the login.
 */
#include "lisUSUARIO.h"

lisUSUARIO::lisUSUARIO()
    : Lista_seleccion(QStringLiteral("lisUSUARIO"),
                      {.titulo = QStringLiteral("Lista de usuarios"),
                       .ayudaAceptar = QStringLiteral("Seleccionar el usuario"),
                       .tablas = QStringLiteral("GN_USUARIO, GN_USUARIO_EMPRESA"),
                       .columnaEmpresa = QStringLiteral("CODIGO_EMPRESA"),
                       .condicion = Condicion::sql("GN_USUARIO.USUARIO = GN_USUARIO_EMPRESA.USUARIO"),
                       .columnas = {{QStringLiteral("GN_USUARIO.USUARIO"), QStringLiteral("Código"), 1000, 0, QStringLiteral("C"), 15, 0},
                                    {QStringLiteral("APELLIDOS_USUARIO"), QStringLiteral("Apellidos"), 3360, 0, QStringLiteral("C"), 80, 0},
                                    {QStringLiteral("NOMBRES_USUARIO"), QStringLiteral("Nombres"), 3360, 0, QStringLiteral("C"), 80, 0}}})
{
}
