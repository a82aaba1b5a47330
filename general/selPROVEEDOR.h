#pragma once
// The suppliers of the selected company, each with its payment condition and currency chosen from
// the company's active ones, and its balance shown only. A member of the catalogue form.
#include "Forma_catalogo.h"

class selPROVEEDOR : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selPROVEEDOR(QWidget* padre = nullptr);

    // The condition and currency lists from the company's active rows.
    void Llenamos_Combos();

protected:
    void Controles_propios(QGridLayout* capa) override;
    void Muestra_propios() override;
    void Refresca_propios() override { Llenamos_Combos(); }
};
