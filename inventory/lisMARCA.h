#pragma once
// Pick list of the company's active brands. Takes nothing; returns the brand code.
#include "Lista_seleccion.h"

class lisMARCA : public Lista_seleccion {
public:
    lisMARCA();
};
