#pragma once
// The defaults of the customers added at the till, one set for the program: the company's
// PV_CLIENTE_OMISION row as texts ("S"/"N", the discount with its 3 decimals, the codes; empty
// when the company has none). Read by the customers form when it opens and on a company change,
// and by the defaults form after each save and on a company change.
#include <QString>

struct Omision_cliente_PV {
    QString exentoIva;
    QString ivaEnPrecio;
    QString descuento;
    QString moneda;
    QString nivelPrecio;
    QString pagaEnCheques;
};

const Omision_cliente_PV& Omision_cliente();
void Lee_Cliente_Omision();
