#pragma once
// The sales statistics windows on the report form: the register discrepancies, the profit margins
// and the salespeople's commissions, printed by their formulas and selection alone.
#include "Forma_reporte.h"

class frmMenu;

// Registers the statistics windows with the main window (their tools become available).
void Registra_estadisticas(frmMenu& menu);

class pcrDESCUADRES : public Forma_reporte {
    Q_OBJECT
public:
    explicit pcrDESCUADRES(QWidget* padre = nullptr);
    // The formula entries and the selection formula of a print.
    QStringList Formulas() const;
    QString Seleccion() const;

protected:
    void Imprime_miembro() override;
};

class pcrMARGEN_UTILIDAD : public Forma_reporte {
    Q_OBJECT
public:
    explicit pcrMARGEN_UTILIDAD(QWidget* padre = nullptr);
    QStringList Formulas() const;
    QString Seleccion() const;

protected:
    void Imprime_miembro() override;
};

class QCheckBox;
class QRadioButton;

// Direct commission per salesperson at a rate on the gross or net sales, as a summary or in detail.
class pcrCOMISION : public Forma_reporte {
    Q_OBJECT
public:
    explicit pcrCOMISION(QWidget* padre = nullptr);
    QStringList Formulas() const;
    // The report of the choice: "FA_Comision_Detalle" or "FA_Comision_Resumen".
    QString Reporte() const;

protected:
    void Imprime_miembro() override;
    void Al_cargar() override;
    void Al_descargar() override;

private:
    void Controles(QGridLayout& capa, int& fila);
    QRadioButton* optDETALLE = nullptr;
    QRadioButton* optRESUMEN = nullptr;
    QComboBox* MONEDA = nullptr;
    QLineEdit* COMISION = nullptr;
    QComboBox* BASE = nullptr;
};

// Sales of branches, families or brands set against each other by month: the volume (mode 1), the
// evolution (mode 2) or the comparison (mode 3), the mode pushed by the main window.
class pcrVENTA_SF : public Forma_reporte {
    Q_OBJECT
public:
    explicit pcrVENTA_SF(QWidget* padre = nullptr);
    int modo() const { return modo_; }
    QString Reporte() const;
    // The routine's bound values, in the routine's order, and the same as the report's formula
    // entries (the report reads the rows the routine returns).
    QList<QVariant> Valores();
    QStringList Formulas_filas();
    QStringList Formulas() const;
    void LlenaFiltros(const QString& tipo);
    void Refresh_data() override;

protected:
    void Imprime_miembro() override;
    void Al_cargar() override;

private:
    pcrVENTA_SF(int modo, QWidget* padre);
    void Controles(QGridLayout& capa, int& fila);
    void Sucursales();
    QString Entidad() const;

    int modo_;
    QRadioButton* optTIENDAS = nullptr;
    QRadioButton* optFAMILIAS = nullptr;
    QRadioButton* optMARCAS = nullptr;
    QLabel* lblCODIGO_TIENDA = nullptr;
    QLabel* lblCODIGO_TIENDA_F = nullptr;
    QLabel* lblFILTRO_INI = nullptr;
    QLabel* lblFILTRO_FIN = nullptr;
    QComboBox* CODIGO_TIENDA = nullptr;
    QComboBox* CODIGO_TIENDA_F = nullptr;
    QComboBox* FILTRO_INI = nullptr;
    QComboBox* FILTRO_FIN = nullptr;
};

// How the sales of the company (and branch) were paid over a period, in a chosen currency, with
// the cards used when asked.
class pcrDESGLOSE : public Forma_reporte {
    Q_OBJECT
public:
    explicit pcrDESGLOSE(QWidget* padre = nullptr);
    // The entries of the breakdown report (1) or of the card report (any other).
    QStringList Param_Reporte(int reporte) const;
    QList<QVariant> Valores() const;
    // A change of company gives the list that company's currencies (the dates stay).
    void Refresh_data() override;

protected:
    void Imprime_miembro() override;
    void Al_cargar() override;

private:
    void Controles(QGridLayout& capa, int& fila);
    // The company's currencies, its base currency chosen.
    void Llena_monedas();
    QComboBox* MONEDA = nullptr;
};

// Sales by product family: per family and gender (mode 1), the best sellers of each family (mode 2)
// or stock and sales per family and gender (mode 3), the mode pushed by the main window.
class pcrVENTA_FP : public Forma_reporte {
    Q_OBJECT
public:
    explicit pcrVENTA_FP(QWidget* padre = nullptr);
    int modo() const { return modo_; }
    QString Reporte() const;
    // The routine's bound values, in the routine's order, and the same as the report's formula
    // entries (the report reads the rows the routine returns).
    QList<QVariant> Valores();
    QStringList Formulas_filas();
    QStringList Formulas();
    void Refresh_data() override;

protected:
    void Imprime_miembro() override;
    void Al_cargar() override;
    void Al_descargar() override;

private:
    pcrVENTA_FP(int modo, QWidget* padre);
    void Controles(QGridLayout& capa, int& fila);

    int modo_;
    QComboBox* CODIGO_TIENDA = nullptr;
    QComboBox* CODIGO_FAMILIA = nullptr;
    QComboBox* CODIGO_FAMILIA_F = nullptr;
    QLabel* lblREGS = nullptr;
    QLineEdit* REGS = nullptr;
    QGroupBox* frmOTRA_OPC = nullptr;
    QCheckBox* EXISTENCIA = nullptr;
    QCheckBox* NO_APLICA = nullptr;
    QCheckBox* MOVS = nullptr;
};
