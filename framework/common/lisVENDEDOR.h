#pragma once
// Pick list of the company's salespeople. The caller pushes False (the active salespeople), or a
// condition of its own and then True; that condition replaces the active-state test. Returns the
// salesperson code.
#include "Lista_seleccion.h"

class lisVENDEDOR : public Lista_seleccion {
public:
    lisVENDEDOR();

protected:
    void tomaArgumentos() override;
};
