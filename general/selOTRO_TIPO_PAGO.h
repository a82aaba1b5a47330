#pragma once
// The other payment types of the selected company, with their description, short description and
// state: the shared payment-type form on GN_OTRO_TIPO_PAGO.
#include "Forma_otro_tipo_pago.h"

class selOTRO_TIPO_PAGO : public Forma_otro_tipo_pago {
    Q_OBJECT
public:
    explicit selOTRO_TIPO_PAGO(QWidget* padre = nullptr);
};
