#pragma once
// "Lista de recibos de caja disponibles": the cash receipts of the till's company and branch that
// can pay a sale, authorised ('A') with a balance left and made without a sale (origin 0). The
// caller pushes nothing; on Aceptar with a row the list pushes its number and then its balance as
// shown, and always the OK flag last. Aceptar with no row closes it with the flag False.
#include "Lista_seleccion.h"

class lisRECIBO_PV : public Lista_seleccion {
public:
    lisRECIBO_PV();

protected:
    void tomaArgumentos() override;
};

// The sale's pick of a receipt: shows the list and gives the number (without separators) and the
// balance as the list shows it; False when none was picked.
bool Elige_recibo_PV(QString& numero, QString& saldo);
