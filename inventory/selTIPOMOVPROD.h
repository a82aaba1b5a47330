#pragma once
// The movement types of the selected company: entries (E) and exits (S), whether they count in the
// purchase suggestion, and their state. A plain catalogue, saved by abc_IN_TIPO_MOVIMIENTO; the
// direction goes to the database quoted, as a text.
#include "Forma_catalogo.h"

class selTIPOMOVPROD : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selTIPOMOVPROD(QWidget* padre = nullptr);
};
