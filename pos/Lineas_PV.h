#pragma once
// The till sale's plain line rules, without a window: the associated products a line brings
// (PV_PRODUCTO_ASOCIADO of the main window's company, for the sales line grid of Lineas_venta),
// and the figures of a line on the reservation tab in its own unit and in stock units.
#include <QString>

#include "Lineas_venta.h"

// The till's source of associated products: every association of the product, in the order of
// the associated product's code; a row without unit or quantity takes the line's.
Lineas_venta::Fuente Asociados_PV();

// A line's ordered, reserved and pending quantities in its unit (_um) and in stock units (_st).
struct Cifras_linea_PV {
    QString pedido_um, pedido_st;
    QString reservado_um, reservado_st;
    QString pendiente_um, pendiente_st;
};

// The figures of a line from its quantities as the grid shows them (thousands commas ignored):
// the unit's factor is the stock quantity over the line's, to 5 decimals; the reserved and pending
// stock units over it to at most 5 decimals, without trailing zeros. A line of quantity 0 (or a
// figure that is no number) gives empty figures.
Cifras_linea_PV Cifras_linea(const QString& cantidad_um, const QString& cantidad_st, const QString& reservado_st,
                             const QString& pendiente_st);
