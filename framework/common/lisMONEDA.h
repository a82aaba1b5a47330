#pragma once
// Pick list of the company's active currencies. Takes nothing; returns the currency code.
// Accept without a selected row closes it with the OK flag False.
#include "Lista_seleccion.h"

class lisMONEDA : public Lista_seleccion {
public:
    lisMONEDA();
    void Llena_Moneda() { Llena(); }
};

// The company's base currency (GN_PARAMETRO.MONEDA_BASE); empty when the company has no parameters.
QString Moneda_base(const QString& empresa);
