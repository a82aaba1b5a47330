#pragma once
// A product inquiry ("Consulta de productos y servicios"): the office's (conPRODUCTO) and the
// till's (conPRODUCTO_PV) are members. The kind builds the window of Piezas_consulta: the search
// row, the general frame (code and description, then the member's rows, folded by GRAL, whose state
// is kept per user), the tab strip with the member's tabs, the toolbar "Consulta&r" / "Cance&lar",
// and their arrangement on every resize, tab change and GRAL click. It keeps the boxes and grids by
// name, runs the search of the box (the member's lookup, then LeeDatos) and its pick list, and moves
// between tabs with Up and Down on the tab strip.
//
//   class conEJEMPLO : public Consulta_producto {
//       void Filas_generales(General_consulta& g) override;   // the folding rows
//       void Pestanas(QTabWidget* p) override;                 // the tabs and their loaders
//       void Define_grids() override;
//       QString Busca_codigo(const QString& texto, QString& descripcion) override;
//       bool Lista_productos(QString& codigo) override;
//   };
#include <QList>
#include <QPair>

#include "Forma_consulta.h"
#include "Piezas_consulta.h"

class Consulta_producto : public Forma_consulta {
    Q_OBJECT
public:
    Consulta_producto(const QString& nombre, int pisoPestanas, QWidget* padre = nullptr);

    // The product on display (the box CODIGO_PRODUCTO), its general data read again.
    QString producto() const;
    virtual void LeeDatos() = 0;
    // The search of the box: nothing for an empty box; a code found is read, the box emptied; one
    // not found empties the code (the lookup said why) and leaves the rest as it was.
    void Busca();
    // The pick list; a product chosen is searched.
    void Lista();

    QLineEdit* busqueda() const { return BUSQUEDA; }
    QLineEdit* campo(const QString& nombre) const;
    Grid* grid(const QString& nombre) const;
    QTabWidget* pestanasProducto() const { return Producto; }
    QCheckBox* general() const { return GRAL; }
    QToolBar* botones() const { return disposicion_.botones; }
    int decimalesCantidad() const { return decCantidad_; }
    QSize sizeHint() const override;

protected:
    // The member's parts.
    virtual void Filas_generales(General_consulta& general) = 0;
    virtual void Pestanas(QTabWidget* pestanas) = 0;
    virtual void Define_grids() = 0;
    // Once the parts are made, before the grids are defined and the window is first laid out: the
    // member's reads of the opening (in one round trip), which its grids may follow.
    virtual void Tras_disenar() {}
    // The product of a typed code ("" when there is none, the lookup having said so), its
    // description in `descripcion`.
    virtual QString Busca_codigo(const QString& texto, QString& descripcion) = 0;
    // The product pick list; False when the user chose none.
    virtual bool Lista_productos(QString& codigo) = 0;
    // The current tab's frames, laid out after the window's parts.
    virtual void Acomoda_pestana() {}
    // The window's design size (twips).
    virtual QSize Tamano_diseno() const = 0;

    void Disena() override;
    void Buscar() override;
    void Al_cerrar() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void Acomoda();

    // A box and a grid known by name.
    void Registra_caja(QLineEdit* caja) { cajas_ << caja; }
    void Registra_grid(const QString& nombre, Grid* grid) { grids_.append({nombre, grid}); }
    const QList<QPair<QString, Grid*>>& grids() const { return grids_; }
    const QList<QLineEdit*>& cajas() const { return cajas_; }

    Disposicion_consulta disposicion_;
    QLineEdit* BUSQUEDA = nullptr;
    QCheckBox* GRAL = nullptr;
    QTabWidget* Producto = nullptr;
    int decCantidad_ = 0;

private:
    QList<QLineEdit*> cajas_;
    QList<QPair<QString, Grid*>> grids_;
    int piso_ = 0;
    bool buscando_ = false;
};
