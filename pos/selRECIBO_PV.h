#pragma once
// "Recibos de Caja": the till's cash receipts (PV_RECIBO_CAJA_ENC) of the company, browsed only.
// The list is filtered by the state boxes above it ("Pend", "Aut", "Anul" of the user's settings);
// the frame shows the chosen row as the list has it, and a tab strip under it the receipt's
// cheques, cards (their numbers masked) and each other payment type but the receipts themselves
// ('R'), one read-only grid per tab, whose widths are kept per kind of tab. "Imp. &Doc." previews
// PV_Recibo_Caja of the receipt shown.
#include "Forma_catalogo.h"

class QCheckBox;
class QTabBar;

class selRECIBO_PV : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selRECIBO_PV(QWidget* padre = nullptr);

    // The state boxes rebuild the condition and refill the list, showing its first receipt.
    void ActualizaLista();
    // The grid of the tab shown, for the receipt shown.
    void Muestra_pagos();

    QCheckBox* casilla(const QString& nombre) const;
    QTabBar* pestanasPago() const { return lblDET_PAGO; }
    Grid* pagos() const { return DET_PAGO; }

protected:
    void Diseno() override;
    void Define_propios() override;
    void Columnas_lista() override;
    Condicion Cond_seleccion() override;
    void Muestra_registro(int fila) override;
    void Limpia_propios() override;
    void Listado() override;
    void Descarga_propia() override;
    // Another company: its own payment types.
    void Refresca_propios() override { Configura_OtrosPagos(); }

private:
    void Configura_OtrosPagos();
    void Grid_Cheque();
    void Grid_Tarjeta();
    void Grid_Otros();
    // The grid-width section of the tab shown.
    QString Seccion_pagos() const;

    QCheckBox* Pendiente = nullptr;
    QCheckBox* Autorizado = nullptr;
    QCheckBox* Anulado = nullptr;
    QTabBar* lblDET_PAGO = nullptr;
    Grid* DET_PAGO = nullptr;
    QString seccionMostrada_;   // the section of the grid's current columns, kept when it changes
};
