#pragma once
// Pick list of the company's active customer classes; takes no arguments and returns the class
// code. Aceptar with no row closes it as Cancelar does.
#include "Lista_seleccion.h"

class lisCLASE_CLIENTE : public Lista_seleccion {
public:
    lisCLASE_CLIENTE();
};
