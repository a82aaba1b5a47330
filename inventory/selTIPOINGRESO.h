#pragma once
// The income types with cost of the selected company: a plain catalogue, saved by abc_IN_TIPO_INGRESO.
#include "Forma_catalogo.h"

class selTIPOINGRESO : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selTIPOINGRESO(QWidget* padre = nullptr);
};
