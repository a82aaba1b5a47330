#pragma once
// "Vendedores" of the till: each salesperson with the login of the till user who sells under its
// code (lower case, as the sale finds it by session_user), chosen from the till's users; the
// user's names show beside the login.
#include "Forma_catalogo.h"

class QLabel;
class QLineEdit;

class selVENDEDOR_PV : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selVENDEDOR_PV(QWidget* padre = nullptr);
    QLabel* descripcionUsuario() const { return desUSUARIO; }

protected:
    void Controles_propios(QGridLayout* capa) override;

private:
    void Describe_usuario();
    void Elige_usuario();

    QLineEdit* USUARIO = nullptr;
    QLabel* desUSUARIO = nullptr;
};
