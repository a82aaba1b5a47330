#pragma once
// Pick list of the company's active sub-code types. Takes nothing; returns the type code.
#include "Lista_seleccion.h"

class lisTIPSUBCOD : public Lista_seleccion {
public:
    lisTIPSUBCOD();
};
