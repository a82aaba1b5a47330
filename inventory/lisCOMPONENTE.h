#pragma once
// Pick list of every sub-code component of the company. Takes nothing; returns the component code.
#include "Lista_seleccion.h"

class lisCOMPONENTE : public Lista_seleccion {
public:
    lisCOMPONENTE();
};
