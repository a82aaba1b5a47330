/*
 * Configures Lista_seleccion for a single table, with the active state as its fixed filter and the
 * code and description as columns; it overrides nothing, so taking arguments, filling and
 * returning are left to the base class.
 */
#include "lisCONDICION_PAGO.h"

lisCONDICION_PAGO::lisCONDICION_PAGO()
    : Lista_seleccion(QStringLiteral("lisCONDICION_PAGO"),
                      {.titulo = QStringLiteral("Lista de condiciones de pago"),
                       .tablas = QStringLiteral("GN_CONDICION_PAGO"),
                       .columnaEmpresa = QStringLiteral("CODIGO_EMPRESA"),
                       .condicion = Condicion::sql("ESTADO_CONDICION = 'A'"),
                       .columnas = {{QStringLiteral("CODIGO_CONDICION"), QStringLiteral("Código"), 705, 0, QStringLiteral("C"), 5, 0},
                                    {QStringLiteral("DESCRIPCION_CONDICION"), QStringLiteral("Descripción condición"), 3360, 0, QStringLiteral("C"), 80, 0}},
                       .aceptarSinFilaCierra = true})
{
}
