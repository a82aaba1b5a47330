#pragma once
// Pick list of the company's active customers, one row per tax number. The caller pushes a
// customer code ("" for every customer); the list returns the customer code and the tax number
// (popped tax number first).
#include "Lista_seleccion.h"

class lisCLIENTE : public Lista_seleccion {
public:
    lisCLIENTE();

protected:
    void tomaArgumentos() override;
};
