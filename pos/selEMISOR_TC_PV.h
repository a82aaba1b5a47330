#pragma once
// "Emisores de tarjetas de crédito" of the till.
#include "Forma_catalogo.h"

class selEMISOR_TC_PV : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selEMISOR_TC_PV(QWidget* padre = nullptr);
};
