#pragma once
// The customer classes of the selected company, with the three billing flags each class carries.
// A member of the catalogue form with nothing of its own beyond its declaration.
#include "Forma_catalogo.h"

class selCLASE_CLIENTE : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selCLASE_CLIENTE(QWidget* padre = nullptr);
};
