#pragma once
// "Otros tipos de pago" of the till: the shared payment-type form on PV_OTRO_TIPO_PAGO (a short
// description, no state); an "M" type is titled by its currency's description from PV_MONEDA.
#include "Forma_otro_tipo_pago.h"

class selOTRO_TIPO_PAGO_PV : public Forma_otro_tipo_pago {
    Q_OBJECT
public:
    explicit selOTRO_TIPO_PAGO_PV(QWidget* padre = nullptr);
};
