#pragma once
// "Bodegas" of the till: the warehouses, those of the point of sale marked (the sale and the
// return vouchers offer only those), tab "General", and their locations in a grid, tab
// "Ubicaciones". The warehouse and its locations are saved in one transaction; a deleted
// warehouse takes its locations.
#include "Forma_catalogo.h"

class selBODEGA_PV : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selBODEGA_PV(QWidget* padre = nullptr);
};
