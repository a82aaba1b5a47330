/*
 * Configures the common pick list over the movements recorded for a transfer, joined to their
 * headers for the remarks and the date. Unlike a list without arguments, it takes three values
 * from the value stack and turns them into the caller's condition, which narrows the rows to one
 * transfer and, if asked, one direction.
 */
#include "lisMOVTRAS.h"

#include "Pila_valores.h"

// The join uses the movement's own warehouse, which need not be the transfer's origin. Being an
// inner join, it drops a movement that has no header. The keys 1, 2 and 3 are the positions of
// warehouse, type and number in the column list, so reordering the columns means changing them
// too.
lisMOVTRAS::lisMOVTRAS()
    : Lista_seleccion(QStringLiteral("lisMOVTRAS"),
                      {.titulo = QStringLiteral("Entradas por traslado de mercadería"),
                       .ayudaAceptar = QStringLiteral("Seleccionar movimiento de entrada"),
                       .tablas = QStringLiteral("IN_TRASLADO_BODEGA_MOV Join IN_MOVIMIENTO_ENC"
                                                " On IN_MOVIMIENTO_ENC.CODIGO_EMPRESA = IN_TRASLADO_BODEGA_MOV.CODIGO_EMPRESA"
                                                " And IN_MOVIMIENTO_ENC.CODIGO_BODEGA = IN_TRASLADO_BODEGA_MOV.BODEGA_MOVIMIENTO"
                                                " And IN_MOVIMIENTO_ENC.CODIGO_TIPO_MOVIMIENTO = IN_TRASLADO_BODEGA_MOV.CODIGO_TIPO_MOVIMIENTO"
                                                " And IN_MOVIMIENTO_ENC.NUMERO_MOVIMIENTO = IN_TRASLADO_BODEGA_MOV.NUMERO_MOVIMIENTO"),
                       .columnaEmpresa = QStringLiteral("IN_TRASLADO_BODEGA_MOV.CODIGO_EMPRESA"),
                       .columnas = {{QStringLiteral("IN_TRASLADO_BODEGA_MOV.BODEGA_MOVIMIENTO"), QStringLiteral("Bodega"), 735, 0,
                                     QStringLiteral("C"), 5, 0},
                                    {QStringLiteral("IN_TRASLADO_BODEGA_MOV.CODIGO_TIPO_MOVIMIENTO"), QStringLiteral("Tipo mov."), 885,
                                     0, QStringLiteral("C"), 5, 0},
                                    {QStringLiteral("IN_TRASLADO_BODEGA_MOV.NUMERO_MOVIMIENTO"), QStringLiteral("Número"), 1050, 1,
                                     QStringLiteral("N"), 10, 0},
                                    {QStringLiteral("IN_MOVIMIENTO_ENC.OBSERVACION"), QStringLiteral("Observaciones"), 4230, 0,
                                     QStringLiteral("C"), 80, 0},
                                    {QStringLiteral("IN_MOVIMIENTO_ENC.FECHA_MOVIMIENTO"), QStringLiteral("Fecha transacción"), 1500, 0,
                                     QStringLiteral("C"), 10, 0}},
                       .llaves = QStringLiteral("1;2;3;"),
                       .ordenPorApertura = true})
{
}

void lisMOVTRAS::tomaArgumentos()
{
    // The last value pushed comes out first, so these three statements must keep their order.
    const QString sentido = Saca_valor().toString().trimmed().toUpper();
    const QString bodega = Saca_valor().toString().trimmed();
    const QString numero = Saca_valor().toString().trimmed();
    // Text that is not a number becomes 0 in toInt.
    condicionLlamador = Condicion::igual(QStringLiteral("IN_TRASLADO_BODEGA_MOV.CODIGO_BODEGA"), bodega)
                            .y(Condicion::igual(QStringLiteral("IN_TRASLADO_BODEGA_MOV.NUMERO_TRASLADO"), numero.toInt()));
    // With another flag no direction is added and both directions are listed.
    if (sentido == QLatin1String("E") || sentido == QLatin1String("S"))
        condicionLlamador = condicionLlamador.y(Condicion::igual(QStringLiteral("IN_TRASLADO_BODEGA_MOV.ENTRADA_SALIDA"), sentido));
}
