#pragma once
// Products and services of the selected company: the product's own fields, its classification,
// sub-codes, units of measure, associated products, stock figures with the supplier conditions,
// and its picture. A member of the catalogue form whose save writes the product and its child
// rows in one transaction (Producto.h).
#include <QHash>
#include <functional>
#include <memory>

#include "Asociados_producto.h"
#include "Forma_catalogo.h"
#include "Grid_subcodigos.h"
#include "Imagen_registro.h"
#include "Producto.h"
#include "Proveedores_producto.h"

class QLabel;
class QTabWidget;

// The pick lists of the classification codes (they belong to the inventory catalogues).
// The family and sub-family list returns both codes (the family first).
struct Listas_producto {
    std::function<int()> tipoProducto, tipoSubcodigo, subfamilia, marca;
    std::function<int()> familia;   // set by the form from subfamilia
};

class selPRODUCTO : public Forma_catalogo {
    Q_OBJECT
public:
    enum Pestana { GENERAL = 0, CLASIFICACION, SUBCODIGOS, UM, ASOCIADOS, EXISTENCIA, IMAGEN };

    explicit selPRODUCTO(Listas_producto listas = {}, QWidget* padre = nullptr);
    ~selPRODUCTO() override;

    // Members of the form, named as the system names them.
    void LeeUM();
    void Define_SCod();
    bool Del_UM() { return um_->borraActiva(); }
    bool Del_ASOCIADO() { return asociados_->detalle()->borraActiva(); }
    bool Verifica_cambio(const QString& tipo);
    void Cambia_decimales();
    // Adds the supplier of the code box as a new column of the supplier grid.
    void NuevaCol() { proveedores_->nuevaColumna(); }
    // The product's associated line r (from 1) after its code changed: description and units.
    void Busca_asociado(int fila) { asociados_->busca(fila); }
    void Importar() { imagen_->importa(); }
    void Elimina_imagen() { imagen_->elimina(); }

    Grid* gridUM() const { return UM_; }
    Grid* gridSCOD() const { return subcodigos_->grid(); }
    Grid* gridASOCIADO() const { return asociados_->grid(); }
    Grid* gridPRODPROV() const { return proveedores_->grid(); }
    QLabel* existencia(int i) const { return existencias_.value(i); }
    QLabel* imagen() const { return imagen_->imagen(); }
    QCheckBox* ajustar() const { return imagen_->ajustar(); }
    QLineEdit* codigoProveedor() const { return proveedores_->codigo(); }
    QString archivoPendiente() const { return imagen_->pendiente(); }
    bool subcodigosLibres() const { return subcodigos_->libre(); }
    int decimalesCantidad() const { return decimales_; }

protected:
    void Controles_propios(QGridLayout* capa) override;
    void Habilita_propios(int modo) override;
    void Limpia_propios() override;
    void Muestra_propios() override;
    bool Valida_propios() override;
    bool Guarda_registro() override;
    bool Guarda_propios() override;
    void Refresca_propios() override;

private:
    selPRODUCTO(std::shared_ptr<selPRODUCTO*> yo, Listas_producto listas, QWidget* padre);
    QString Empresa() const;
    QString Codigo() const;
    Producto_a_guardar Datos() const;
    void Pestana_cambiada(int indice);
    void Cambia_tipo_producto();
    void Cambia_tipo_subcodigo();
    void Regla_costo();
    void Regla_compra();
    void Muestra_existencia(const Existencia& e);

    Listas_producto listas_;
    std::shared_ptr<selPRODUCTO*> yo_;   // the pick lists' way back to this window
    QTabWidget* Producto_ = nullptr;
    Grid* UM_ = nullptr;
    Detalle_grid* um_ = nullptr;
    QList<QLabel*> existencias_;
    Grid_subcodigos* subcodigos_ = nullptr;
    Asociados_producto* asociados_ = nullptr;
    Proveedores_producto* proveedores_ = nullptr;
    Imagen_registro* imagen_ = nullptr;
    Producto_a_guardar guardado_;       // what the save in progress writes
    bool conCostos_ = false;
    int decimales_ = 0;                 // quantity decimals of the product's type
    int pestanaAnterior_ = GENERAL;
    bool mostrando_ = false;            // a record is being shown: no guard, no marks of the user's
};
