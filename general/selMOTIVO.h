#pragma once
// The reasons of the selected company, one event type at a time: the type chosen above the list
// decides which reasons are listed and under which type a new one is saved. The last type chosen
// is remembered per user ("ULT_CLASE"). A member of the catalogue form.
#include "Forma_catalogo.h"

class QComboBox;

class selMOTIVO : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selMOTIVO(QWidget* padre = nullptr);

    Condicion Cond_seleccion() override;
    QComboBox* tipo() const { return TIPO_MOTIVO; }

protected:
    void Parametros_propios(ParametrosABC& parametros) override;
    void Llave_propia(QList<QPair<QString, QVariant>>& llave) override;
    void Al_descargar() override;

private:
    QComboBox* TIPO_MOTIVO;
};
