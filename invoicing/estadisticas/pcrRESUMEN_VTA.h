#pragma once
// The sales summary inquiry: for a period and one branch or all, the sales of each product family by
// gender, the best and the least sold products, shown in three grids ("Consultar") or printed
// ("Imprimir"); each click runs the summary routine again. A product's button opens the product
// inquiry. The window is sizeable and keeps its grids' column widths.
#include "Forma_reporte.h"

class Grid;

class pcrRESUMEN_VTA : public Forma_reporte {
    Q_OBJECT
public:
    explicit pcrRESUMEN_VTA(QWidget* padre = nullptr);

    // Readies the parameters: an empty count is taken as 10, and shown.
    void Calcula_valores();
    // "BUSCAR" fills the grids from the rows the summary routine returns, "LISTADO" prints them.
    void Procesa_datos(const QString& modalidad);
    // Reloads the branches (keeping the choice), the currency suffix and the empty grids.
    void Refresh_data() override;

    // The summary routine's bound values, in the routine's order.
    QList<QVariant> Valores();
    // The suffix of the figure columns: empty in units, " (<symbol>)" in amounts.
    QString sufijo() const { return sufijo_; }
    Grid* grid(const QString& nombre) const;
    // The product button of a row of TOPN or BOTTOM.
    void Boton_producto(Grid* grid, int fila);

protected:
    void Imprime_miembro() override;
    void Al_cargar() override;
    void Al_descargar() override;

private:
    void Controles(QGridLayout& capa, int& fila);
    void Grids(QGridLayout& capa, int& fila);
    void Define_grids();

    QComboBox* CODIGO_TIENDA = nullptr;
    QLineEdit* REGS = nullptr;
    QCheckBox* MOVS = nullptr;
    Grid* FAMILIA = nullptr;
    Grid* TOPN = nullptr;
    Grid* BOTTOM = nullptr;
    QString sufijo_;
};
