/*
 * Points the shared reservation tab at the order's line, reservation and header tables and its
 * number column, and hands the caller's two callbacks and the parent on to the base unchanged.
 */
#include "Reserva_pedido.h"

Reserva_pedido::Reserva_pedido(std::function<QString()> numero, std::function<bool()> edita, QWidget* padre)
    : Reserva_documento({.documento = QStringLiteral("pedido"),
                         .configuracion = QStringLiteral("selFAC_PEDIDO-Reserva"),
                         .lineas = QStringLiteral("FA_PEDIDO_DET"),
                         .reservas = QStringLiteral("FA_PEDIDO_RESERVA"),
                         .numero = QStringLiteral("NUMERO_PEDIDO"),
                         .encabezado = QStringLiteral("FA_PEDIDO_ENC")},
                        std::move(numero), std::move(edita), padre)
{
}
