/*
 * Lists salespeople under a filter settled in tomaArgumentos, since the constructor gives no fixed
 * condition that a caller's one would have to override.
 */
#include "lisVENDEDOR.h"

#include "Pila_valores.h"

lisVENDEDOR::lisVENDEDOR()
    : Lista_seleccion(QStringLiteral("lisVENDEDOR"),
                      {.titulo = QStringLiteral("Lista de vendedores"),
                       .ayudaAceptar = QStringLiteral("Seleccionar el vendedor"),
                       .tablas = QStringLiteral("GN_VENDEDOR"),
                       .columnaEmpresa = QStringLiteral("CODIGO_EMPRESA"),
                       .columnas = {{QStringLiteral("CODIGO_VENDEDOR"), QStringLiteral("Código"), 1000, 0, QStringLiteral("C"), 15, 0},
                                    {QStringLiteral("NOMBRE_VENDEDOR"), QStringLiteral("Nombre"), 3360, 0, QStringLiteral("C"), 80, 0}}})
{
}

void lisVENDEDOR::tomaArgumentos()
{
    condicionLlamador = Condicion::sql("ESTADO_VENDEDOR = 'A'");
    // False ends the reading here and nothing more is popped, so a caller pushing False must not
    // push a second value for this list.
    if (!Saca_valor().toBool())
        return;
    const QVariant argumento = Saca_valor();
    // Any other type keeps the active test set above.
    if (argumento.metaType() == QMetaType::fromType<Condicion_vendedores>())
        condicionLlamador = argumento.value<Condicion_vendedores>().condicion;
}
