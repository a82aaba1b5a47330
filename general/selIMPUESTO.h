#pragma once
// The taxes of the selected company; the parameters name one of them as the value-added tax. A member of the catalogue form.
#include "Forma_catalogo.h"

class selIMPUESTO : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selIMPUESTO(QWidget* padre = nullptr);

protected:
    // A cleared record has no percentage yet: an empty box, not 0.
    void Limpia_propios() override { ponTexto(QStringLiteral("PORCENTAJE_IMPUESTO"), QString()); }
};
