#pragma once
// "Lista de vales disponibles para pago por cliente": the authorised return vouchers of one customer
// of the till's company and branch that still have a balance. The caller (the sale's payments)
// pushes the customer code, shows it modally and pops the OK flag; only when it is True does it pop
// the balance as shown and then the voucher number. An empty list, or Aceptar without a row, closes
// it with the flag False.
#include "Lista_seleccion.h"

class lisVALE_DEV_PV : public Lista_seleccion {
public:
    lisVALE_DEV_PV();

    // The customer popped at the last opening.
    QString cliente() const { return cliente_; }

protected:
    void tomaArgumentos() override;

private:
    QString cliente_;
};

// Shows the list of the customer's vouchers: the number and the balance as shown when one was
// chosen.
bool Elige_vale_PV(const QString& cliente, QString& numero, QString& saldo);
