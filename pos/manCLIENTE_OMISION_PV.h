#pragma once
// "Características en nuevos clientes" of the till: the company's one row of defaults from which
// the customers added at the till start. After a save, and on a company change, the program's
// defaults are read again.
#include "Forma_mantenimiento.h"

class manCLIENTE_OMISION_PV : public Forma_mantenimiento {
    Q_OBJECT
public:
    explicit manCLIENTE_OMISION_PV(QWidget* padre = nullptr);
    void Refresh_data() override;

protected:
    void Despues_de_guardar() override;
};
