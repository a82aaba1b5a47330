#pragma once
// Products and services of the selected company: the product's own fields, its classification,
// sub-codes, units of measure, associated products, stock figures with the supplier conditions,
// and its picture. A member of the catalogue form whose save writes the product and its child
// rows in one transaction (Producto.h).
#include <QHash>
#include <QPoint>
#include <functional>
#include <memory>

#include "Forma_catalogo.h"
#include "Producto.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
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
    void LeeASOCIADOS();
    void LeeProdProv();
    void LeeIMAGEN();
    void Define_SCod();
    bool Del_UM();
    bool Del_ASOCIADO();
    bool Verifica_cambio(const QString& tipo);
    void Cambia_decimales();
    // The supplier grid's labels, and a supplier column added at the right.
    void Etiquetas_proveedor();
    void Columna_proveedor(const QString& codigo, const QString& descripcion);
    // Adds the supplier of the code box as a new line of the supplier grid.
    void NuevaCol();
    // The product's associated line r (from 1) after its code changed: description and units.
    void Busca_asociado(int fila);
    void Importar();
    void Elimina_imagen();
    void Ajusta_imagen();

    Grid* gridUM() const { return UM_; }
    Grid* gridSCOD() const { return SCOD_; }
    Grid* gridASOCIADO() const { return ASOCIADO_; }
    Grid* gridPRODPROV() const { return PRODPROV_; }
    QLabel* existencia(int i) const { return existencias_.value(i); }
    QLabel* imagen() const { return PImagen_; }
    QCheckBox* ajustar() const { return AJUSTAR_; }
    QLineEdit* codigoProveedor() const { return CODIGO_PROVEEDOR_; }
    QString archivoPendiente() const { return pendiente_; }
    bool subcodigosLibres() const { return libre_; }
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
    void Cambia_subfamilia();
    void Regla_costo();
    void Regla_compra();
    void Muestra_existencia(const Existencia& e);
    void Lee_subcodigos_grid();
    QList<Subcodigo> Subcodigos_grid(QString* error, Celda_error* celda) const;
    void Vigila_cambio(const QString& columna, const QString& tipo);
    void Conecta_subcodigos();
    void Cambio_libre(int col, int fila);

    Listas_producto listas_;
    std::shared_ptr<selPRODUCTO*> yo_;   // the pick lists' way back to this window
    QTabWidget* Producto_ = nullptr;
    Grid* UM_ = nullptr;
    Grid* SCOD_ = nullptr;
    Grid* ASOCIADO_ = nullptr;
    Grid* PRODPROV_ = nullptr;
    Detalle_grid* um_ = nullptr;
    Detalle_grid* scod_ = nullptr;
    Detalle_grid* asociado_ = nullptr;
    Detalle_grid* prodprov_ = nullptr;
    QList<QLabel*> existencias_;
    QLineEdit* CODIGO_PROVEEDOR_ = nullptr;
    QPushButton* cmdNewCol_ = nullptr;
    QScrollArea* frmIMAGEN_ = nullptr;
    QLabel* PImagen_ = nullptr;
    QLabel* Archivo_ = nullptr;
    QCheckBox* AJUSTAR_ = nullptr;
    QPushButton* Importar_ = nullptr;
    QPushButton* cmdDel_Imagen_ = nullptr;
    QString pendiente_;                 // a chosen picture not yet stored
    QPoint arrastre_;                   // where the drag of the picture stands
    Producto_a_guardar guardado_;       // what the save in progress writes
    bool conCostos_ = false;
    int decimales_ = 0;                 // quantity decimals of the product's type
    int pestanaAnterior_ = GENERAL;
    bool marcaSubcodigos_ = true;       // brand or sub-code type changed since the grid was built
    bool libre_ = false;                // the sub-code grid is the free grid
    QList<NivelSubcodigo> niveles_;
    QList<QStringList> anteriores_;    // the free grid's level cells as read, per line
    int nivelesTipo_ = 0;
    bool construyendo_ = false;         // the sub-code grid is being built or read
    bool mostrando_ = false;            // a record is being shown: no guard, no marks of the user's
};
