#pragma once
// "Bancos" of the till: the company's banks and, in a grid, its accounts at each one with their
// currency (the company's currencies, read again on a company change). The bank and its accounts
// are saved in one transaction; a deleted bank takes its accounts.
#include "Forma_catalogo.h"

class selBANCO_PV : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selBANCO_PV(QWidget* padre = nullptr);

protected:
    void Listas_grid(Detalle_grid& detalle) override;
    void Refresca_propios() override;

private:
    Detalle_grid* cuentas_ = nullptr;
};
