#pragma once
// "Productos" of the till: codes, decimals, tax exemption, discount and nature of each product,
// with its units of measure and their factors in a grid (a factor of 0 is refused). The product
// and its units are saved in one transaction; a deleted product takes its units.
#include "Forma_catalogo.h"

class selPRODUCTO_PV : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selPRODUCTO_PV(QWidget* padre = nullptr);

protected:
    bool Valida_propios() override;
    void Parametros_propios(ParametrosABC& parametros) override;
};
