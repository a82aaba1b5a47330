#pragma once
// Pick list of the company's active product types. Takes nothing; returns the type code.
#include "Lista_seleccion.h"

class lisTIPPRO : public Lista_seleccion {
public:
    lisTIPPRO();
};
