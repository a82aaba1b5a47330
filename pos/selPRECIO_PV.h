#pragma once
// "Precios" of the till: the sale price of a product's unit in a currency at a price level, the
// four codes chosen from the till's pick lists (the unit's list for the product in its box).
#include "Forma_catalogo.h"

class selPRECIO_PV : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selPRECIO_PV(QWidget* padre = nullptr);

protected:
    void Controles_propios(QGridLayout* capa) override;
    void Llave_propia(QList<QPair<QString, QVariant>>& llave) override;

private:
    void Describe_unidad();
    int Lista_unidades();
};
