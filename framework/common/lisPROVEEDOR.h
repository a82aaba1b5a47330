#pragma once
// Pick list of the company's active suppliers. Takes nothing; returns the supplier code.
#include "Lista_seleccion.h"

class lisPROVEEDOR : public Lista_seleccion {
public:
    lisPROVEEDOR();
};
