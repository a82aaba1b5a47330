#pragma once
// Pick list of the company's salespeople. The caller pushes False (the active salespeople), or a
// Condicion_vendedores and then True; that condition replaces the active-state test. Only program
// code builds a Condicion_vendedores: anything else under True (a text, say) is never SQL, and the
// list shows the active salespeople. Returns the salesperson code.
#include <QMetaType>

#include "Lista_seleccion.h"

struct Condicion_vendedores {
    Condicion condicion;
};
Q_DECLARE_METATYPE(Condicion_vendedores)

class lisVENDEDOR : public Lista_seleccion {
public:
    lisVENDEDOR();

protected:
    void tomaArgumentos() override;
};
