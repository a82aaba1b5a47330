#pragma once
// The other payment types of the selected company, for the office programs and the till: the
// four data columns a payment of the type asks for, an optional special kind (another currency,
// cash receipts, vouchers) that fixes column 1 (titled by the currency's description under "M"),
// and an optional currency. A catalogue form; each program's member declares its table, its
// fields before the columns (Campos_tipo_pago appends the columns, the kind and the currency).
#include <functional>

#include "Forma_catalogo.h"

class QComboBox;
class QLabel;
class QLineEdit;

class Forma_otro_tipo_pago : public Forma_catalogo {
    Q_OBJECT
public:
    // The four columns' kinds and titles, the special kind and the currency box (its description
    // by `consultaMoneda`, its pick list by `listaMoneda`), after the member's own fields.
    static void Campos_tipo_pago(Descripcion& d, const QString& consultaMoneda, std::function<int()> listaMoneda);

    Forma_otro_tipo_pago(const QString& nombre, Descripcion descripcion, QWidget* padre = nullptr);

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
    // The list column of a field (from 1).
    int Columna_lista(const QString& columna) const;
    void Regla_especial();
    void Bloquea_columnas(int modo);

    bool soloLectura_ = false;
    QString monedaMostrada_;
};
