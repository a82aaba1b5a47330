#pragma once
// The main window of QEV_INF, the counting station: the main-window template without company or
// branch selectors, with the serial port of label printing. At load it checks the machine's
// QEV.ini (never writing it) and the exchange files' data source; it opens the capture window,
// the count report, the settings window and the three label designers, one window of each kind.
#include "frmMenu.h"

TablaHerramientas Tabla_QEV_INF();

class frmMenu_INF : public frmMenu {
    Q_OBJECT
public:
    explicit frmMenu_INF(QWidget* padre = nullptr);

    // The default quantity decimals of the capture line: "5" whatever the product.
    static QString DProd(const QString& producto);
    // The count report of the configured count file, previewed.
    void Imprime_reporte_acc();
    // Reads QEV.ini (reports folder) and tests the exchange files' data source. A missing QEV.ini
    // ends the program after its message; a data source that does not open marks the window "*",
    // which closes it at its first activation. False in both cases.
    bool Lee_config_INF();
    // The data source name that ACC= gave; empty when it did not open.
    QString Nombre_ACC() const { return acc_; }

protected:
    bool Accion_programa(const QString& clave) override;
    void Primera_activacion() override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    QString acc_;
    bool leido_ = false;
};
