#pragma once
// The branches of the selected company, each with its income counters, its points of sale and
// the cash drawers of the point on display. A member of the catalogue form whose save writes the
// branch with all of them in one transaction (Graba_sucursal).
#include "Datos_sucursal.h"
#include "Forma_catalogo.h"
#include "Guardado_pasos.h"

#include <QHash>

class Grid;
class QGroupBox;
class QLabel;
class QTabWidget;

class selSUCURSAL : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selSUCURSAL(QWidget* padre = nullptr);

    // Members of the form, named as the system names them.
    void Llena_Series();
    void Lee_Puntos(bool alEncabezado);
    bool Del_Punto();
    void LeeCorr();
    void Info_Gaveta(int fila);
    bool Elimina_Gaveta(bool pregunta);
    // Shows the drawers of a row of the points grid: the panel only for a point that invoicing uses.
    void Muestra_gavetas(int fila);

    // The points grid's handlers: a drop-down list opens (remembering its value), its selection
    // changes, it closes (a function turned from F or A to P offers to delete the drawers).
    void Despliega_punto(int col, int fila);
    void Cambia_punto(int col, int fila);
    void Cierra_punto(int col, int fila);

    Grid* correlativos() const { return CORRELATIVO; }
    Grid* puntos() const { return PUNTO; }
    Grid* gavetas() const { return GAVETA; }
    QGroupBox* panelGavetas() const { return frmGAVETA; }
    QString puntoGavetas() const;
    QString monedaBase() const { return monedaBase_; }

protected:
    void Controles_propios(QGridLayout* capa) override;
    void Limpia_propios() override;
    void Muestra_propios() override;
    bool Valida_propios() override;
    bool Guarda_registro() override;
    bool Guarda() override;
    void Refresca_propios() override;

private:
    void Define_Grids();
    void Conecta_puntos();
    void Pestana_cambiada(int indice);
    void Limpia_gavetas();
    // Forgets every drawer held in memory and empties the panel.
    void Olvida_gavetas();
    // The panel's lines as the user left them, kept for its point while another one is shown.
    QList<LineaGaveta> Lineas_panel() const;
    void Guarda_panel();
    // The lines of a point not on display: as left in memory, or as the database holds them.
    QList<LineaGaveta> Lineas_punto(const QString& punto) const;
    // False, after the message on the first incomplete drawer, when a point that invoices and is
    // about to be saved has a ticked drawer without description or amount.
    bool Valida_gavetas(const QList<PuntoVenta>& puntos);
    DatosSucursal Datos() const;
    QString Empresa() const;
    QString Codigo() const;

    QTabWidget* SUCURSAL = nullptr;
    Grid* CORRELATIVO = nullptr;
    Grid* PUNTO = nullptr;
    Grid* GAVETA = nullptr;
    QGroupBox* frmGAVETA = nullptr;
    QLabel* CODIGO_PUNTO_VENTA = nullptr;
    Detalle_grid* contadores_ = nullptr;
    Detalle_grid* puntosVenta_ = nullptr;
    Detalle_grid* gavetas_ = nullptr;
    QList<Correlativo> correlativos_;   // as read, for the counter guard
    Guardado_pasos<DatosSucursal, FalloSucursal> guardado_;
    QString monedaBase_;
    QString recordado_;                 // the code a drop-down cell held when its list opened
    // The drawers edited for points not on display, by point code, until the points are read again.
    QHash<QString, QList<LineaGaveta>> gavetasPuntos_;
    QString sucursalPuntos_;            // the branch whose points the grid was read from
    int filaGavetas_ = 0;               // the points-grid row whose drawers are on display
    bool leyendoPuntos_ = false;
};
