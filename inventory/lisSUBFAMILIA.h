#pragma once
// Pick list of the company's active sub-families with their families (active or not). Takes
// nothing; returns the family code and then the sub-family code, so the caller pops the
// sub-family first.
#include "Lista_seleccion.h"

class lisSUBFAMILIA : public Lista_seleccion {
public:
    lisSUBFAMILIA();
};
