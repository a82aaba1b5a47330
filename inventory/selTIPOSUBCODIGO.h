#pragma once
// The sub-code types of the selected company: none, serial numbers, or compound types of up to five
// levels of brand colours, free codes or the values of a component (picked with lisCOMPONENTE). The
// type and level rules run whenever a combo is set, by the user or by the form itself. A blank
// gender is stored as one blank.
#include "Forma_catalogo.h"

class selTIPOSUBCODIGO : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selTIPOSUBCODIGO(QWidget* padre = nullptr);

    static QString Nivel(int n) { return QStringLiteral("NIVEL%1").arg(n); }
    static QString Clase(int n) { return QStringLiteral("TPO_NIVEL%1").arg(n); }

protected:
    void Controles_propios(QGridLayout* capa) override;

private:
    // The type and level rules for the combos as they are now, run by the fields.
    void Reglas();
};
