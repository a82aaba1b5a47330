#pragma once
// "Características en nuevos clientes": the one row of defaults from which every new customer of
// the selected company starts. A member of the one-screen maintenance template; its own are the
// type rule (gender and civil status only for a person), the check that each code names a row of
// its catalogue, and reloading the program's record of defaults after a save or a company change.
#include "Forma_mantenimiento.h"

class manCLIENTE_OMISION : public Forma_mantenimiento {
    Q_OBJECT
public:
    explicit manCLIENTE_OMISION(QWidget* padre = nullptr);
    void Refresh_data() override;

protected:
    void Controles_propios() override;
    bool Valida_propios() override;
    void Despues_de_guardar() override;

private:
    void Tipo_cambiado();
};
