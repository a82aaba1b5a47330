/*
 * Describes a pick list purely as data, with its table, filter and two columns, and leaves the
 * work to Lista_seleccion.
 */
#include "lisCLASE_CLIENTE.h"

// The fields are designated initialisers, so they must stay in the order in which their struct
// declares them.
lisCLASE_CLIENTE::lisCLASE_CLIENTE()
    : Lista_seleccion(QStringLiteral("lisCLASE_CLIENTE"),
                      {.titulo = QStringLiteral("Lista de clases de clientes"),
                       .ayudaAceptar = QStringLiteral("Seleccionar la clase de cliente"),
                       .tablas = QStringLiteral("GN_CLASE_CLIENTE"),
                       .columnaEmpresa = QStringLiteral("CODIGO_EMPRESA"),
                       .condicion = Condicion::sql("ESTADO_CLASE = 'A'"),
                       .columnas = {{QStringLiteral("CODIGO_CLASE"), QStringLiteral("Código"), 705, 0, QStringLiteral("C"), 5, 0},
                                    {QStringLiteral("DESCRIPCION_CLASE"), QStringLiteral("Descripción clase"), 3360, 0,
                                     QStringLiteral("C"), 80, 0}},
                       .aceptarSinFilaCierra = true})
{
}
