#pragma once
// The warehouses of the selected company with the branches that use them, their locations and their
// movement counters, on the tabs General, Sucursales, Ubicaciones and Correlativos; saved in one
// transaction (Graba_pasos_bodega), the counters only when changed and still as read. The two
// label buttons print the warehouses' and the shown warehouse's locations' barcodes.
#include "Datos_bodega.h"
#include "Forma_catalogo.h"
#include "Guardado_pasos.h"

class Grid;
class QTabWidget;

class selBODEGA : public Forma_catalogo {
    Q_OBJECT
public:
    explicit selBODEGA(QWidget* padre = nullptr);

    // Members of the form, named as the system names them.
    void Llena_Grid();
    void Lee_Sucursal();
    void LeeCorr();
    bool Del_Ubicacion();

    QTabWidget* pestanas_bodega() const { return Forma_catalogo::pestanas(); }
    Grid* sucursales() const { return SUCURSAL; }
    Grid* ubicaciones() const { return UBICACION; }
    Grid* correlativos() const { return CORRELATIVO; }

    enum Pestana { TAB_GENERAL = 0, TAB_SUCURSALES = 1, TAB_UBICACIONES = 2, TAB_CORRELATIVOS = 3 };

protected:
    void Controles_propios(QGridLayout* capa) override;
    void Habilita_propios(int modo) override;
    void Limpia_propios() override;
    void Muestra_propios() override;
    bool Valida_propios() override;
    bool Guarda_registro() override;
    bool Guarda() override;
    void Refresca_propios() override;
    void botonPropio(const QString& clave) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Pestana_cambiada(int indice);
    DatosBodega Datos() const;
    QString Empresa() const;
    QString Codigo() const;

    Grid* SUCURSAL = nullptr;
    Grid* UBICACION = nullptr;
    Grid* CORRELATIVO = nullptr;
    Detalle_grid* sucursales_ = nullptr;
    Detalle_grid* ubicaciones_ = nullptr;
    Detalle_grid* contadores_ = nullptr;
    QList<CorrelativoBodega> correlativos_;   // as read, for the counter guard
    QString trasladoLeido_;
    Guardado_pasos<DatosBodega, FalloBodega> guardado_;
};
