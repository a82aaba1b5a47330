#pragma once
// The product families of the selected company with their sub-families, saved together in one
// transaction. Two sub-families with one code are refused before anything is written.
#include "Forma_catalogo.h"

class selFAMILIA : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selFAMILIA(QWidget* padre = nullptr);

protected:
    bool Valida_propios() override;
};
