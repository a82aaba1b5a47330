#pragma once
// Return vouchers ("Vales por devolución de mercadería"): goods a customer brings back to the till,
// one line per product, unit, warehouse of the point and location, in a goods state, at the till's
// return percentage. A member of the document template without tabs: every Aceptar adds the entry's
// line and saves the voucher in one transaction, numbered at its first (pv_siguiente_vale); the
// database prices and values the lines and totals the voucher (abc_pv_vale_dev_det), and its
// authorisation (pv_autoriza_vale) enters the goods into the stock copy and makes the value the
// balance the till's sales may spend. The form shows what it read.
#include "Forma_documento.h"

class QComboBox;
class QLineEdit;

class selVALE_DEV_PV : public Forma_documento {
    Q_OBJECT
public:
    explicit selVALE_DEV_PV(QWidget* padre = nullptr);

    // The voucher printed ("I" printer, "P" screen): `numero`, or the one shown when empty.
    void Imprime_Vale(const QString& destino, const QString& numero);

    // Controls, for tests.
    QComboBox* bodega() const;
    QComboBox* estadoMercaderia() const { return VALOR_MOTIVO; }
    QLineEdit* porcentaje() const { return PORCENTAJE_APLICADO; }
    QLineEdit* cliente() const;

protected:
    void Tras_diseno() override;
    void Derechos() override;
    void Define_Grid() override;
    void Tras_leer_lineas() override;
    void Controles_linea(QGridLayout* capa, int& fila, bool antes) override;
    void Linea_nueva(int fila, int decimales) override;
    bool Valida_linea() override;
    void Habilita_propios(int modo) override;
    void Enfoca(int modo) override;
    int Columnas_propias_lista() override;
    bool CORR_Doc() override;
    bool Bloquea_existencias() override { return true; }   // the stock copy moves only at the authorisation
    void Imprime_documento(const QString& destino) override;

private:
    QComboBox* VALOR_MOTIVO = nullptr;
    QLineEdit* PORCENTAJE_APLICADO = nullptr;
};
