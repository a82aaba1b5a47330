#pragma once
// The other payment types of the selected company: the four data columns a payment of the type
// asks for, an optional special kind (another currency, cash receipts, vouchers) that fixes
// column 1, and an optional currency. A member of the catalogue form.
#include "Forma_catalogo.h"

class QComboBox;
class QLabel;
class QLineEdit;

class selOTRO_TIPO_PAGO : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selOTRO_TIPO_PAGO(QWidget* padre = nullptr);

    QComboBox* tipo(int n) const;
    QLineEdit* titulo(int n) const;
    QComboBox* especial() const;
    QLineEdit* moneda() const;
    QLabel* descripcionMoneda() const;

protected:
    void Controles_propios(QGridLayout* capa) override;
    void Habilita_propios(int modo) override;
    void Limpia_propios() override;
    void Muestra_propios() override;
    bool Valida_propios() override;
    void Parametros_propios(ParametrosABC& parametros) override;

private:
    void Regla_especial();
    void Bloquea_columnas(int modo);

    bool soloLectura_ = false;
    QString monedaMostrada_;
};
