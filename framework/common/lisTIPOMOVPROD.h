#pragma once
// Pick list of the company's active inventory movement types, entries and exits alike. Takes
// nothing; returns the movement-type code.
#include "Lista_seleccion.h"

class lisTIPOMOVPROD : public Lista_seleccion {
public:
    lisTIPOMOVPROD();
};
