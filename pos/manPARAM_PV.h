#pragma once
// "Parámetros generales" of the till: the parameter row of the selected company (company, branch,
// commercial parameters) and its local counters of vouchers and receipts, saved together in one
// transaction under the company code typed; the main window's selectors are filled again after a
// save. On a till fed by the synchroniser ("SNC") only the counters can be edited.
#include "Forma_mantenimiento.h"
#include "Parametros_PV.h"

class manPARAM_PV : public Forma_mantenimiento {
    Q_OBJECT
public:
    explicit manPARAM_PV(QWidget* padre = nullptr);

    // The tabs "Empresa", "Sucursal" and "Sistema" follow the flag "SNC" of the main window.
    void Aplica_sincronizacion();

protected:
    void Controles_propios() override;
    void Llena_listas() override;
    bool Valida_propios() override;
    bool Guarda_propios() override;
    void Despues_de_guardar() override;

private:
    bool Sincronizada() const;
    ContadoresPV leidos_;
};
