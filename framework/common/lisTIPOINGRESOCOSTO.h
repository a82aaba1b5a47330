#pragma once
// Pick list of the company's active income types with cost. Takes nothing; returns the
// income-type code.
#include "Lista_seleccion.h"

class lisTIPOINGRESOCOSTO : public Lista_seleccion {
public:
    lisTIPOINGRESOCOSTO();
};
