#pragma once
// The credit-card issuers of the selected company. A member of the catalogue form.
#include "Forma_catalogo.h"

class selEMISOR_TC : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selEMISOR_TC(QWidget* padre = nullptr);
};
