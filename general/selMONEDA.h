#pragma once
// The currencies of the selected company with their exchange rate to the base currency: a value in
// the currency times the rate is its value in the base currency. A member of the catalogue form,
// with the printed list "GN_Moneda".
#include "Forma_catalogo.h"

class selMONEDA : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selMONEDA(QWidget* padre = nullptr);
};
