#pragma once
// "Contraseña": the till's authorisation box. The caller pushes the password type (1 a customer
// discount, 2 a cancellation, 3 a product discount) and shows it modally; the code typed must be
// the login's own discount code, or for type 2 any till user's cancellation code (pv_codigo_valido,
// hashed codes); type 3 asks the percentage first. On closing it pushes, after a right code, the
// percentage (type 3) or the code (type 2), and then always the OK flag, which the caller pops
// first. Enter accepts (the box has no Consultar mode).
#include <QDialog>

class QAction;
class QLineEdit;

class parPWD_PV : public QDialog {
    Q_OBJECT
public:
    explicit parPWD_PV(QWidget* padre = nullptr);

    QLineEdit* clave() const { return PWD; }
    QLineEdit* descuento() const { return DESCUENTO; }
    QAction* botonAceptar() const { return Aceptar_; }
    QAction* botonCancelar() const { return Cancelar_; }

    void Aceptar();
    void done(int resultado) override;

private:
    QLineEdit* PWD;
    QLineEdit* DESCUENTO = nullptr;
    QAction* Aceptar_;
    QAction* Cancelar_;
    int tipo_ = 0;
    bool ok_ = false;
    bool descargada_ = false;
};
