/*
 * Configures Lista_seleccion for the price-level table, with the active state as a fixed filter
 * and two text columns; with no override here, the base class does all the work of showing,
 * filling and returning.
 */
#include "lisNIVEL_PRECIO.h"

lisNIVEL_PRECIO::lisNIVEL_PRECIO()
    : Lista_seleccion(QStringLiteral("lisNIVEL_PRECIO"),
                      {.titulo = QStringLiteral("Lista de niveles de precios"),
                       .tablas = QStringLiteral("GN_NIVEL_PRECIO"),
                       .columnaEmpresa = QStringLiteral("CODIGO_EMPRESA"),
                       .condicion = Condicion::sql("ESTADO_NIVEL_PRECIO = 'A'"),
                       .columnas = {{QStringLiteral("CODIGO_NIVEL_PRECIO"), QStringLiteral("Código"), 705, 0, QStringLiteral("C"), 5, 0},
                                    {QStringLiteral("DESCRIPCION_NIVEL_PRECIO"), QStringLiteral("Descripción nivel"), 3360, 0, QStringLiteral("C"), 80, 0}},
                       .aceptarSinFilaCierra = true})
{
}
