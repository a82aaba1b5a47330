#pragma once
// The reasons of the selected company by event type, with their state: the shared reasons form
// on GN_MOTIVO with the six types.
#include "Forma_motivo.h"

class selMOTIVO : public Forma_motivo {
    Q_OBJECT
public:
    explicit selMOTIVO(QWidget* padre = nullptr);
};
