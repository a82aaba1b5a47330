#pragma once
// The sub-code components of the selected company with their values, saved together in one
// transaction. A value is stored by its code; its sequence is its line in the grid at each save,
// blank lines counted, so inserting or deleting a line never renames or doubles a value.
#include "Forma_catalogo.h"

class selCOMPONENTE : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selCOMPONENTE(QWidget* padre = nullptr);

protected:
    bool Valida_propios() override;
};
