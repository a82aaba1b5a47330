#pragma once
// "Monedas" of the till: the company's currencies with their symbol and rate to the base currency.
#include "Forma_catalogo.h"

class selMONEDA_PV : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selMONEDA_PV(QWidget* padre = nullptr);
};
