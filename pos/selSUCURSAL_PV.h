#pragma once
// "Puntos de venta en sucursal": the points of sale of the till's branch of the selected company
// (its PV_PARAMETRO row) in a grid, and the cash drawers of the point of the grid's active row.
// Only Modificar: every row is checked first, then the points and the drawers of the point shown
// are written in one transaction. A stored point is deleted at once with its drawers, after the
// question, and the drawers shown follow.
#include "Forma_catalogo.h"
#include "Puntos_PV.h"

class Grid;
class QGroupBox;
class QLabel;

class selSUCURSAL_PV : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selSUCURSAL_PV(QWidget* padre = nullptr);

    Grid* puntos() const { return PUNTO; }
    Grid* gavetas() const { return GAVETA; }
    QGroupBox* marcoGavetas() const { return frmGAVETA; }
    QString puntoMostrado() const;
    void Lee_Puntos();
    void Info_Gaveta(int fila);

protected:
    bool Permite_abrir() override;
    void Controles_propios(QGridLayout* capa) override;
    void Habilita_propios(int modo) override;
    void Limpia_propios() override;
    void Muestra_propios() override;
    bool Valida_propios() override;
    bool Guarda_registro() override;

private:
    QString Sucursal() const;
    QList<PuntoPV> Puntos() const;
    QList<GavetaPV> Gavetas() const;
    bool Del_Punto();

    Grid* PUNTO = nullptr;
    Grid* GAVETA = nullptr;
    QGroupBox* frmGAVETA = nullptr;
    QLabel* CODIGO_PUNTO_VENTA = nullptr;
    Detalle_grid* puntos_ = nullptr;
    Detalle_grid* gavetas_ = nullptr;
    QList<GavetaPV> gavetasLeidas_;
    QString monedaBase_;
    bool leyendo_ = false;
};
