#pragma once
// The till sale's reservation tab (Reserva_documento over the till's copies): stored through
// pv_factura_reserva_graba, which passes the line's unit to the reservation's triggers and moves
// the stock copy; the product's figures (Cifras_linea) and reservations read in the save's round
// trip, for the form to show after the commit.
#include "Reserva_documento.h"

class Reserva_PV : public Reserva_documento {
    Q_OBJECT
public:
    Reserva_PV(std::function<QString()> numero, std::function<bool()> edita, QWidget* padre = nullptr);
};
