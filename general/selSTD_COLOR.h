#pragma once
// The standard colours of the selected company, to which the brands' colours refer. A member of the catalogue form.
#include "Forma_catalogo.h"

class selSTD_COLOR : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selSTD_COLOR(QWidget* padre = nullptr);
};
