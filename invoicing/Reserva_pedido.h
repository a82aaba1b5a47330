#pragma once
// The order's reservation tab (Reserva_documento over the order's tables): the reservations of the
// order's current sequence, stored by the form's save after control rows naming the line's unit.
#include "Reserva_documento.h"

class Reserva_pedido : public Reserva_documento {
    Q_OBJECT
public:
    Reserva_pedido(std::function<QString()> numero, std::function<bool()> edita, QWidget* padre = nullptr);
};
