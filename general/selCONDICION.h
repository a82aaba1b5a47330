#pragma once
// The payment conditions of the selected company; 0 days is a cash condition. A member of the catalogue form.
#include "Forma_catalogo.h"

class selCONDICION : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selCONDICION(QWidget* padre = nullptr);

protected:
    void Controles_propios(QGridLayout* capa) override;
    void Parametros_propios(ParametrosABC& parametros) override;
};
