#pragma once
// The line-entry strip of a document form: the location, the product box (looked up when the focus
// leaves it, its quantity decimals read once per product), the unit, the quantity (the numeric
// keypad types into it from the other controls), the F4 pick lists of product and unit, and the
// line put into the grid with its save mark (Linea_Grid). The form places it, says what is its
// own (the hooks) and saves.
//
// The strip hears the form's keys and focus itself (an application filter, like the form's own keys):
// the product is looked up when the focus leaves its box, the quantity box takes only a number of
// the product's decimals, and the numeric keypad types into the quantity from any control of the
// form but the grid, the quantity and those the form keeps for itself (the `tecladoPropio` hook).
//
// Lines without a location (the grid's location column 0) show no location box. Lines with a
// salesperson (a salesperson column) get the salesperson's box with its name and pick list, back
// to the default salesperson at every new line. With the `acumula` hook the strip puts lines by
// the sales register's rules (Acumulacion in Lineas_documento.h) and keeps the last row put.
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <qnamespace.h>

#include <functional>

#include "Lineas_documento.h"

class QLabel;
class QWidget;

// A caption with the object name tests and the window memory find it by.
QLabel* Etiqueta_documento(const QString& texto, const QString& nombre, QWidget* padre);

class QAction;
class QToolBar;

// A tool that opens the form `forma`: disabled, with the tooltip "Disponible próximamente", until
// the program has the form (its property "qev_proximamente" keeps a later state from enabling it).
void Accion_disponible(QAction* accion, const QString& forma);

class Grid;
class QComboBox;
class QEvent;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;
class Ventana_forma;

class Entrada_linea : public QObject {
    Q_OBJECT
public:
    struct Ganchos {
        std::function<QString()> uso;                       // the unit use of the lookup ("INVE")
        std::function<bool()> edita;                        // the form's mode edits
        std::function<void(int fila, int decimales)> nueva; // a row appended: the member's cells
        std::function<void()> limpia;                       // the member's line boxes
        std::function<void()> bloquea;                      // the grid locked again by the mode
        std::function<void()> acepta;                       // a picked product or unit is taken
        std::function<void()> reactiva;                     // the form active again after a pick list
        std::function<bool(QWidget*)> tecladoPropio;        // the form's controls where the keypad types as usual
        // Whether equal lines merge ("Acumula detalles"); set: the register's rules of Linea_Grid.
        std::function<bool()> acumula;
        // The document the lines are entered into (its number as shown), told to the lookup.
        std::function<QString()> documento;
    };

    // Where products are looked up; an empty function takes the central catalogue's
    // (Busca_Producto with the use, Decimales_Producto, lisPRODUCTO and lisUM). A till reads its copies.
    struct Productos {
        // The product of a typed code with its description, its unit and quantity, and its quantity
        // decimals when the lookup read them (else left empty); "" when none.
        std::function<QString(const QString& codigo, QString& descripcion, QString& unidad, QString& cantidad,
                              QString& decimales)>
            busca;
        // Told before each lookup which document it is for (the `documento` hook's number): a lookup
        // that keeps its answers across documents confirms them again at each new one.
        std::function<void(const QString& documento)> documento;
        // A product's quantity ("C") or price decimals.
        std::function<QString(const QString& producto, const QString& tipo)> decimales;
        // The pick lists: a product code, or a unit of the product; True when one was picked.
        std::function<bool(QString& producto)> listaProductos;
        std::function<bool(const QString& producto, QString& unidad)> listaUnidades;
        // The table of the warehouses' locations (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA,
        // DESCRIPCION_UBICA); empty: the central IN_UBICACION.
        QString ubicaciones;
    };

    Entrada_linea(QWidget* padre, Grid* grid, ColumnasLinea columnas, Ganchos ganchos, Productos productos = {});
    ~Entrada_linea() override;

    // A product's quantity decimals from the declared lookup, read once per product for the
    // document shown (reinicia forgets them).
    int decimales_de(const QString& producto) const;

    // Location, product, unit and quantity rows from `fila`, with the labels' captions; from then on
    // the strip hears the keys and focus of the form it stands in.
    void construye(QGridLayout* capa, int& fila, const QString& etiquetaProducto, const QString& etiquetaUnidad);

    QComboBox* ubicacion() const { return UBICACION; }
    QLineEdit* producto() const { return PRODUCTO; }
    QLabel* descripcion() const { return desPRODUCTO; }
    QLineEdit* unidad() const { return UM; }
    QLineEdit* cantidad() const { return CANTIDAD; }
    QLabel* etiquetaCantidad() const { return lblCANTIDAD; }
    const ColumnasLinea& columnas() const { return c_; }

    // The product typed looked up: description, and the unit and quantity when empty.
    void busca();
    // After a code that matched nothing: the focus on the product box, its code selected, so the
    // next code typed or scanned replaces it.
    void enfoca_producto();
    // The current product's quantity decimals, read once per product looked up.
    int decimales();
    // The entry's line into the grid (Linea_Grid::pon); the row, 0 when none took it.
    int pon(bool reemplaza);
    // The pick lists: 0 products, 1 units, 2 salespeople (only fills the box).
    void lista(int indice);
    void limpia();
    // A new document or record shown: no product looked up, the keypad's first key empties the box.
    void reinicia();
    // With the register's rules: the row last put, merged or replaced (0: none); a row removed from
    // the grid moves it with the rows below.
    int ultima() const { return acumulacion_.ultima; }
    void quita(int fila);
    // Shift+Del on the grid (`tecla` and its modifiers): the active row leaves the grid, taken as
    // handled, when `soloGrid` (a line not stored yet) or when `borra` (the question and the
    // stored line's delete) says so; the grid keeps the focus. False when the key is not that.
    bool borra_fila(int* tecla, Qt::KeyboardModifiers modificadores, bool soloGrid, const std::function<bool(int fila)>& borra);
    // The product of the inquiry: the one typed (looked up for any use), else the grid's active
    // line's; empty when neither.
    QString producto_consulta();
    // The inquiry bar over the lines ("CONPROD"): "&1" Producto, opening `formaProducto`, and "&2"
    // Movimiento, opening `formasMovimiento`, each action named by its key and calling `click` with
    // it; an action whose forms the program lacks stays disabled (Accion_disponible).
    QToolBar* barra_consultas(QWidget* padre, const QString& formaProducto, const QStringList& formasMovimiento,
                              const std::function<void(const QString& clave)>& click);
    // The inquiry bar's "Producto": the inquiry `forma` opened on that product, or the message
    // asking for one.
    void consulta_producto(const QString& forma);
    // The inquiry bar's "Movimiento": the movements of a reference (its type and up to five
    // references, empty ones not compared) listed, the chosen one shown.
    void consulta_movimientos(const QString& tipo, QStringList referencias);
    // The salesperson's box, its name and the default it returns to (lines with a salesperson).
    QLineEdit* vendedor() const { return CODIGO_VENDEDOR; }
    QLabel* nombreVendedor() const { return desVENDEDOR; }
    QString vendedorOmision;
    void habilita(bool edita);
    // The locations of a warehouse (every state); a single one is selected.
    void Llena_ubicaciones(const QString& bodega);
    // A typed location is a whole code of the list (codes never match by their beginning).
    bool ubicacion_de_lista();
    QString productoActual;       // the product the last lookup resolved
    LineaActual linea;            // the key of the last line taken
    bool primeraTecla = true;     // the first keypad key after clearing empties the quantity box

protected:
    // The form's keys and focus for the strip; True when taken.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QWidget* padre_;
    Ventana_forma* forma_ = nullptr;   // the form the strip stands in, whose keys it hears
    Grid* grid_;
    ColumnasLinea c_;
    Ganchos g_;
    Productos p_;
    QString decimales_;
    mutable QHash<QString, int> decimalesProductos_;
    QComboBox* UBICACION = nullptr;
    QLineEdit* PRODUCTO = nullptr;
    QLabel* desPRODUCTO = nullptr;
    QLineEdit* UM = nullptr;
    QLabel* lblCANTIDAD = nullptr;
    QLineEdit* CANTIDAD = nullptr;
    QLineEdit* CODIGO_VENDEDOR = nullptr;
    QLabel* desVENDEDOR = nullptr;
    QList<QLabel*> conlis_;
    Acumulacion acumulacion_;
};
