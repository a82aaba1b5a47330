#pragma once
// The price levels of the selected company, listed by hierarchy (lower is better), each with an
// optional range of quantities. A member of the catalogue form.
#include "Forma_catalogo.h"

class selNIVELPRECIO : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selNIVELPRECIO(QWidget* padre = nullptr);

protected:
    void Parametros_propios(ParametrosABC& parametros) override;
};
