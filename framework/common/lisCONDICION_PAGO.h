#pragma once
// Pick list of the company's active payment conditions. Takes nothing; returns the condition
// code. Accept without a selected row closes it with the OK flag False.
#include "Lista_seleccion.h"

class lisCONDICION_PAGO : public Lista_seleccion {
public:
    lisCONDICION_PAGO();
    void Llena_Condicion() { Llena(); }
};
