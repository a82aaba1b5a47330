#pragma once
// Pick list of the active units of one product. The caller pushes the resolve flag and then the
// product: a code as typed in a document (True, resolved by the product lookup) or a product code
// (False). The product is added to the caption, so each product keeps its own window place.
// Returns the unit code; without a product it says so and returns only the OK flag False.
#include "Lista_seleccion.h"

class lisUM : public Lista_seleccion {
public:
    lisUM();
    QString producto() const { return producto_; }

protected:
    void tomaArgumentos() override;
    QString textoTitulo() const override { return producto_; }
    bool alActivar() override;

private:
    QString producto_;
};
