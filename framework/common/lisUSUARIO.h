#pragma once
// Pick list of the users that may work in the current company. Takes nothing; returns the login.
#include "Lista_seleccion.h"

class lisUSUARIO : public Lista_seleccion {
public:
    lisUSUARIO();
};
