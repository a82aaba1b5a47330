#pragma once
// The banks of the selected company with the company's accounts at each one, saved together in
// one transaction: in Eliminar the accounts go first, a new account starts with balance 0 and a
// saved account keeps its balance. A master-detail member of the catalogue form.
#include "Forma_catalogo.h"

class selBANCO : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selBANCO(QWidget* padre = nullptr);

protected:
    void Listas_grid(Detalle_grid& detalle) override;
    void Refresca_propios() override;

private:
    Detalle_grid* cuentas_ = nullptr;
};
