#pragma once
// "Clientes" of the till: customers keyed by their tax number. A new customer takes the till's
// defaults (Omision_cliente_PV), which the user cannot change; the save refuses to run without
// them. A customer is read by its tax number and its code (a till customer carries code 0).
#include "Forma_catalogo.h"

class selCLIENTE_PV : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selCLIENTE_PV(QWidget* padre = nullptr);

protected:
    void Define_propios() override;
    void Limpia_propios() override;
    bool Valida_propios() override;
    void Parametros_propios(ParametrosABC& parametros) override;
    void Llave_propia(QList<QPair<QString, QVariant>>& llave) override;
    void Refresca_propios() override;
};
