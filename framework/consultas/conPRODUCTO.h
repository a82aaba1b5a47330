#pragma once
// "Consulta de productos y servicios": one product of the main window's company, read-only, a
// product inquiry (Consulta_producto). A header with the product's general data and five tabs, each read the first time it is shown for
// the product: stock (global, by warehouse, by location) and prices by level; pending documents and
// authorised movements; reference data (family, brand, units, associated products, sub-codes); the
// suppliers; the picture. Its opener pushes the product code ("" for none).
#include <QStringList>

#include "Consulta_producto.h"
#include "Manejo_SQL.h"

class Grid;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QTabBar;
class QTabWidget;
class QTemporaryDir;
class QToolBar;
class QAction;
class QVBoxLayout;

class conPRODUCTO : public Consulta_producto {
    Q_OBJECT
public:
    explicit conPRODUCTO(QWidget* padre = nullptr);
    ~conPRODUCTO() override;

    // The pending kinds of the tab "Movimiento", in the order of their tabs.
    enum Pendiente { Movimientos, Ingresos, Salidas, Entradas, Pedidos };

    // The product read into the window (LeeDatos), and the search of the box (Busca).
    void LeeDatos() override;
    void Tab0_Existencia_global();
    void Pendientes(Pendiente tipo);
    void Consulta_precios();
    void Movimientos_autorizados();
    // What the tab "Movimiento" reads of the product's movements, $1 the company and $2 the product:
    // the pending ones ($3 whether the costs are read), and the authorised ones from the date $3 to
    // the date $4.
    static QString Sql_movimientos_pendientes(bool costos);
    static QString Sql_movimientos_autorizados(bool costos);
    // The branches and warehouses of the price frame, and (`precios`) the prices read again for them.
    void Llena_combo(bool precios = true);

    QTabBar* movs() const { return MOVS; }
    QComboBox* sucursal() const { return SUCURSAL; }
    QComboBox* bodegaPrecio() const { return BODEGA_PRECIO; }
    QDateEdit* fechaInicial() const { return FECHAI; }
    QDateEdit* fechaFinal() const { return FECHAF; }
    QAction* buscarMovimientos() const { return buscarMov_; }
    QCheckBox* ajustar() const { return AJUSTAR; }
    QScrollArea* marcoImagen() const { return frmIMAGEN; }
    QLabel* imagen() const { return PImagen; }
    QGroupBox* marcoBodega() const { return frmBODEGA; }
    QString archivoImagen() const { return archivoImagen_; }
    QGroupBox* marcoUbicacion() const { return frmUBICACION; }
    QGroupBox* marcoAsociado() const { return frmASOCIADO; }
    QGroupBox* marcoUM() const { return frmUM; }

protected:
    void Filas_generales(General_consulta& general) override;
    void Pestanas(QTabWidget* pestanas) override;
    void Define_grids() override;
    void Tras_disenar() override;
    QString Busca_codigo(const QString& texto, QString& descripcion) override;
    bool Lista_productos(QString& codigo) override;
    void Acomoda_pestana() override;
    QSize Tamano_diseno() const override { return {10000, 8000}; }
    void Toma_llave() override;
    void Limpia_empresa() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    Grid* Grid_nuevo(const QString& nombre, QWidget* padre);
    QWidget* Pestana_existencia();
    QWidget* Pestana_movimiento();
    QWidget* Pestana_referencia();
    QWidget* Pestana_proveedor();
    QWidget* Pestana_imagen();
    // What the tab "Existencia - Precio" and the tab "Movimiento" read, each tab's statements sent
    // together: the global stock, the warehouses and the prices; the pending movements and the
    // authorised ones. Each fill takes its statement's rows (nothing when it did not run).
    Sentencia_ligada Lectura_existencia_global(Resultado* rs) const;
    void Llena_existencia_global(const Resultado& rs);
    Sentencia_ligada Lectura_bodegas(Resultado* rs) const;
    // The locations of the warehouse `bodega`, or (`primera`) of the first one Lectura_bodegas lists.
    Sentencia_ligada Lectura_ubicaciones(bool primera, const QString& bodega, Resultado* rs) const;
    // The branches and warehouses of the price frame.
    QList<Sentencia_ligada> Lectura_combos(Resultado* sucursales, Resultado* bodegas) const;
    void Llena_combos(Resultado& sucursales, Resultado& bodegas);
    QList<Sentencia_ligada> Lectura_precios(Resultado* columnas, Resultado* precios) const;
    void Llena_precios(Resultado& columnas, Resultado& precios);
    Sentencia_ligada Lectura_autorizados(Resultado* rs) const;
    void Llena_autorizados(Resultado& rs);
    QString Sql_pendientes(Pendiente tipo) const;
    void Llena_pendientes(Pendiente tipo, Resultado* rs);
    // The grids of the tabs the window does not open on (reference, suppliers): made and laid out
    // the first time their tab is shown, before it is read.
    void Grids_referencia();
    void Grids_proveedor();
    void Configura_grids_referencia();
    void Configura_grid_proveedor();
    void Lee_Tab0();
    void Lee_Tab1();
    void Lee_Tab2();
    void Lee_Tab3();
    void Lee_Tab4();
    void Ubicaciones(int fila);
    void Abre_movimiento(Grid* grid, int fila);
    void LeeUM();
    void LeeASOCIADOS();
    void Define_SCod();
    void LeeProdProv();
    void LeeIMAGEN();
    void Ajusta_imagen();
    bool Teclas_imagen(int tecla);
    void Limpia_encabezado();
    void Decimales_movimientos();
    QLineEdit* Caja(const QString& nombre);

    QLineEdit* DESCRIPCION_PRODUCTO = nullptr;
    QCheckBox* PRODUCTO_COMPUESTO = nullptr;
    bool compuesto_ = false;
    QGroupBox* frmBODEGA = nullptr;
    QGroupBox* frmUBICACION = nullptr;
    QGroupBox* frmASOCIADO = nullptr;
    QGroupBox* frmUM = nullptr;
    QVBoxLayout* capaUM_ = nullptr;
    QVBoxLayout* capaASOCIADO_ = nullptr;
    QGridLayout* capaSUBCODIGO_ = nullptr;
    QVBoxLayout* capaPROVEEDOR_ = nullptr;
    QComboBox* SUCURSAL = nullptr;
    QComboBox* BODEGA_PRECIO = nullptr;
    QLabel* lblBODEGA_PRECIO = nullptr;
    bool llenandoCombos_ = false;
    QTabBar* MOVS = nullptr;
    QDateEdit* FECHAI = nullptr;
    QDateEdit* FECHAF = nullptr;
    QAction* buscarMov_ = nullptr;
    QLabel* desCODIGO_TIPO_SUBCODIGO = nullptr;
    QString tipoSubcodigo_;
    QList<QLabel*> descripciones_;
    QCheckBox* AJUSTAR = nullptr;
    QScrollArea* frmIMAGEN = nullptr;
    QLabel* PImagen = nullptr;
    QImage* original_ = nullptr;
    QPoint ancla_;
    QTemporaryDir* carpeta_ = nullptr;
    QString archivoImagen_;
    bool costos_ = false;
    int decPrecio_ = 0;
};
