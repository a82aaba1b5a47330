#pragma once
// Pick list of the company's active currencies. Takes nothing; returns the currency code.
// Accept without a selected row closes it with the OK flag False.
#include "Lista_seleccion.h"

class lisMONEDA : public Lista_seleccion {
public:
    lisMONEDA();
    void Llena_Moneda() { Llena(); }
};
