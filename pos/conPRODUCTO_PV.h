#pragma once
// The till's product inquiry, a product inquiry (Consulta_producto) on the till's own copies, a new
// non-modal window at every opening; its opener pushes the product code. The general frame adds
// the tax exemption, discount, barcode, supplier's code, the two decimals and the kind; two tabs,
// each read the first time it is shown for the product: the stock (global figures, by warehouse,
// by location of the warehouse chosen) and the reference data (units, associated products). Its
// search takes a code as the till reads one (Busca_Producto_PV); its list is lisPRODUCTO_PV.
#include "Consulta_producto.h"

class conPRODUCTO_PV : public Consulta_producto {
    Q_OBJECT
public:
    explicit conPRODUCTO_PV(QWidget* padre = nullptr);

    void LeeDatos() override;
    void Lee_Tab0();
    void Lee_Tab1();
    void Tab0_Existencia_global();
    void LeeUM();
    void LeeASOCIADOS();
    QGroupBox* marco(const QString& nombre) const;

protected:
    void Filas_generales(General_consulta& general) override;
    void Pestanas(QTabWidget* pestanas) override;
    void Define_grids() override;
    QString Busca_codigo(const QString& texto, QString& descripcion) override;
    bool Lista_productos(QString& codigo) override;
    void Acomoda_pestana() override;
    QSize Tamano_diseno() const override { return {8505, 6780}; }
    void Toma_llave() override;
    void Limpia_empresa() override;

private:
    QWidget* Pestana_existencia();
    QWidget* Pestana_referencia();
    void Ubicaciones(int fila);

    QGroupBox* frmBODEGA = nullptr;
    QGroupBox* frmUBICACION = nullptr;
    QGroupBox* frmUM = nullptr;
    QGroupBox* frmASOCIADO = nullptr;
};
