#pragma once
// Pick list of the company's active price levels, by code. Takes nothing; returns the level
// code. Accept without a selected row closes it with the OK flag False.
#include "Lista_seleccion.h"

class lisNIVEL_PRECIO : public Lista_seleccion {
public:
    lisNIVEL_PRECIO();
    void Llena_Nivel() { Llena(); }
};
