#pragma once
// The lines' part of a document form: the frame "Detalle del movimiento" with the line-entry strip
// (Entrada_linea), the lines' own declared boxes (Campos_linea), the labels of the lines' products
// (Etiquetas_lineas) and the grid; the declared columns as adjusted (the user's rights, then the
// member's Ajusta_columnas), the grid defined from them, locked by the mode and emptied; the entry's
// line checked and put into the grid; Shift+Del on a line. What is the member's own it asks
// through Pasos_lineas; what is the form's (its mode, its acceptance, its settings, the delete of
// a stored line) through its hooks.
#include <QList>
#include <QObject>
#include <QString>
#include <qnamespace.h>

#include <functional>

#include "Campos_linea.h"
#include "Entrada_linea.h"
#include "Etiquetas_lineas.h"
#include "Lineas_documento.h"
#include "Pasos_lineas.h"

class Grid;
class QGridLayout;
class QGroupBox;
class QToolBar;
class QVBoxLayout;
class QWidget;

class Detalle_documento : public QObject {
public:
    using Columna = Columna_documento;
    // The lines' part of the document's declaration (Forma_documento::Descripcion).
    struct Declaracion {
        QList<Columna> lineas;          // the grid's columns by name, the save mark last
        QList<Campo_linea> camposLinea; // the lines' own boxes
        Etiquetas_documento etiquetas;  // the labels; none while it names no button column
        bool conEntrada = true;         // the lines are typed in the entry boxes
        QString etiquetaProducto;
        QString etiquetaUnidad;
        Entrada_linea::Productos productos;   // where the entry looks products up
    };
    struct Ganchos {
        std::function<int()> modo;                          // the form's mode
        std::function<bool(QWidget*)> tecladoPropio;        // the form's header controls where the keypad types as usual
        std::function<void()> acepta;                       // the form's acceptance
        std::function<void()> reactiva;                     // the form active again after a pick list
        std::function<QString()> documento;                 // the number shown
        std::function<QString(const QString&)> lee;         // a setting of the form
        std::function<void(const QString&, const QString&)> guarda;
        std::function<bool(int fila)> borra;                // a stored line deleted at once
    };

    // `forma` is the window: the name the grid's widths are kept under.
    Detalle_documento(Declaracion declaracion, Pasos_lineas& pasos, Ganchos ganchos, QWidget* forma);

    // The frame with the entry strip (the member's line fields where Controles_linea puts them),
    // then `barra` (the form's inquiry bar, made with the entry) and the grid below it.
    QGroupBox* construye(QWidget* padre);
    void pon_barra(QToolBar* barra);
    // The entry strip's layout, whose controls join the form's Tab order where they stand.
    QGridLayout* capaEntrada() const { return capaEntrada_; }

    Grid* grid() const { return grid_; }
    Entrada_linea* entrada() const { return entrada_; }
    Campos_linea* camposLinea() const { return camposLinea_; }
    // None while the declaration's labels have no button column.
    Etiquetas_lineas* etiquetasLineas() const { return etiquetas_; }
    // The declared columns as the last definition of the grid adjusted them (the reads and saves
    // take these).
    const QList<Columna>& columnas() const { return columnas_; }

    // The grid's columns from the declared ones (hidden without their right, then the member's
    // Ajusta_columnas), its saved widths, emptied and locked.
    void define();
    // The grid locked by the mode: every cell in Eliminar and Consultar, the declared columns in
    // Agregar and Modificar; then the member's own cells (Bloquea_propios).
    void Bloquea_lineas();
    // The grid without rows (Limpia_grid of the toolkit leaves one blank row: a document has none).
    void Vacia_lineas();
    // The entry boxes cleared.
    void Limpiar_Det();
    // The entry enabled for a mode that edits; the lines' boxes and the labels' button with it.
    void habilita(bool edita);
    // A row of the grid just made: the product's decimals and the declared texts.
    void Prepara_fila(int fila, int decimales);
    // The entry boxes' line into the grid (see Linea_Grid in Lineas_documento.h).
    void Linea_Grid(bool reemplaza);
    // The line typed in the entry, checked (its place, product, unit, boxes, then Valida_linea) and
    // put into the grid; a quantity alone replaces the last line's. False after the message.
    bool Linea_pendiente();
    // The current product's quantity decimals, read once per product looked up.
    int Decimales_actuales();
    // The typed product looked up, as when the focus leaves its box.
    void PRODUCTO_LostFocus();
    // The grid's keys: Shift+Del takes the line away (adding) or deletes the stored line at once,
    // after the question.
    void Grid_tecla(int* tecla, Qt::KeyboardModifiers modificadores);
    // The unit use of the product lookup: the member's, else "INVE" when the quantity column's
    // caption begins with "E", else "INVS".
    QString uso() const;
    // At the form's unload: the lines' boxes' settings and the grid's widths.
    void descarga();

private:
    bool edita() const;

    const Declaracion d_;
    const ColumnasLinea columnas_linea_;   // the template's own columns, found by name
    const QList<int> bloqueadas_;          // the columns locked in Agregar and Modificar (read once)
    Pasos_lineas& pasos_;
    Ganchos g_;
    QWidget* forma_;
    QList<Columna> columnas_;        // the declared line columns as Ajusta_columnas left them
    QGroupBox* marco_ = nullptr;
    QVBoxLayout* capa_ = nullptr;
    QGridLayout* capaEntrada_ = nullptr;
    Grid* grid_ = nullptr;
    Entrada_linea* entrada_ = nullptr;
    Campos_linea* camposLinea_ = nullptr;
    Etiquetas_lineas* etiquetas_ = nullptr;
};
