#pragma once
// "Niveles de precio" of the till: the hierarchy (lower = better) and an optional quantity range,
// listed by the start quantity with the levels without one first.
#include "Forma_catalogo.h"

class selNIVELPRECIO_PV : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selNIVELPRECIO_PV(QWidget* padre = nullptr);

protected:
    void Parametros_propios(ParametrosABC& parametros) override;
};
