#pragma once
// Invoices ("Facturas"): the sales documents of a series of the branch, priced by the database at
// every save; the first member of the sales kind of the document template (Forma_venta).
#include "Forma_venta.h"

class selFAC_FACTURA : public Forma_venta {
    Q_OBJECT
public:
    explicit selFAC_FACTURA(QWidget* padre = nullptr);

    QComboBox* serie() const { return selector(QStringLiteral("SERIE")); }
};
