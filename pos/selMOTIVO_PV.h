#pragma once
// "Clasificación de sucesos" of the till: the shared reasons form on PV_MOTIVO (no state) with the
// till's two types, "ANFAC" invoice cancellations and "ESTME" the state of goods handed back.
#include "Forma_motivo.h"

class selMOTIVO_PV : public Forma_motivo {
    Q_OBJECT
public:
    explicit selMOTIVO_PV(QWidget* padre = nullptr);
};
