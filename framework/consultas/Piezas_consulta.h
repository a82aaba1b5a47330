#pragma once
// The pieces a product inquiry is made of, shared by the office's inquiry (conPRODUCTO) and the
// till's (conPRODUCTO_PV): the locked boxes, the mask of the quantities, the stock tab's global
// figures and its two frames with their grids, the rows of a stock grid with the product's
// decimals, and the window's arrangement (Disposicion_consulta): the search row, the general frame
// that folds to its first row ("GRAL"), the tab strip under it, the toolbar under the tab strip on
// the right, and a pair of frames whose right one is hidden when its grid is left without room.
//
// Measures are the design's, in twips (TWIPS_POR_PIXEL to the pixel).
#include <QList>
#include <QString>
#include <functional>

class Grid;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolBar;
class QVBoxLayout;
class QWidget;
class Resultado;

// A locked, borderless box named after its column, its text on the right when asked.
QLineEdit* Caja_consulta(const QString& nombre, QWidget* padre, bool derecha = false);
// A quantity with the mask "#,###,###,##0", followed by "." and as many zeros as the product's
// quantity decimals when they are above 0; an empty text stays empty.
QString Formatea_cantidad(const QString& numero, int decimales);
// The colours of the reservation figures (the tooltip's) and of the transit ones (the shadow's,
// white text).
void Colores_reserva(QWidget* w);
void Colores_transito(QWidget* w);

// The search row: the label "Producto a consultar     " (lblBUSQUEDA) with its list icon, and the box
// BUSQUEDA (30 characters, typed letters in upper case, its text selected on entry). A double click
// on the box, the label or the icon, or F4 in the box, runs `lista`; leaving the box runs `busca`.
struct Busqueda_consulta {
    QLabel* etiqueta = nullptr;
    QLabel* icono = nullptr;
    QLineEdit* caja = nullptr;
};
Busqueda_consulta Crea_busqueda(QWidget* ventana, const std::function<void()>& lista, const std::function<void()>& busca);

// The frame "Información general      " (frmGeneral) with GRAL in its caption line (ticked), its
// first row the code (bold) and the description, each box under its label; the rows GRAL hides go
// into `plegado`'s grid, a label over each box, as the form adds them (Agrega_campo).
struct General_consulta {
    QGroupBox* marco = nullptr;
    QCheckBox* gral = nullptr;
    QWidget* plegado = nullptr;
    QGridLayout* filas = nullptr;
    QList<QLineEdit*> cajas;
    // A box of the folding rows at the row and column of the grid (a row of boxes takes two grid
    // rows: the labels, then the boxes).
    QLineEdit* Agrega_campo(const char* nombre, const char* titulo, int fila, int columna, bool derecha = false,
                            int ancho = 1);
};
General_consulta Crea_general(QWidget* ventana);

// The toolbar Botones: "Consulta&r" (key Buscar) runs `busca`, "Cance&lar" (key Cancelar) `cierra`;
// 24-pixel images.
QToolBar* Crea_botones_consulta(QWidget* ventana, const std::function<void()>& busca, const std::function<void()>& cierra);

// The stock tab's pieces, laid into the page's layout: the frame "Global" across the top with its
// four boxes DISPONIBLE_PRODUCTO, RESERVA_PRODUCTO, TRANSITO_PRODUCTO and TOTAL (available +
// reserved + in transit = total) and the information icon at its right; under it the frame of
// the locations on the left at its design width (4875) and the frame of the warehouses on the
// right, each with its grid.
struct Existencia_consulta {
    QGroupBox* frmGLOBAL = nullptr;
    QList<QLineEdit*> globales;
    QLabel* tip = nullptr;
    QGroupBox* frmUBICACION = nullptr;
    Grid* UBICACION = nullptr;
    QGroupBox* frmBODEGA = nullptr;
    Grid* BODEGA = nullptr;
    QHBoxLayout* fila = nullptr;
};
Existencia_consulta Crea_existencia(QWidget* pagina, QVBoxLayout* capa);
inline constexpr int ANCHO_UBICACION = 4875;
inline constexpr int ANCHO_UM = 5085;

// A matrix whose rows are told by its corner: the row headers shown blank, `caracteres` wide, and
// the corner over them reading `esquina`. An empty text gives the grid its numbered row headers
// and a plain corner back.
void Esquina_matriz(Grid* grid, const QString& esquina, double caracteres);
QString Texto_esquina(const Grid* grid);

// A read frame, its grid inside it.
QGroupBox* Marco_grid(const QString& nombre, const QString& titulo, Grid* grid, QWidget* padre);

// The rows of a stock grid (warehouses or locations): one row per row read, column k from query
// column k for the `columnas` first columns, the number columns (2 to 5) with the product's
// quantity decimals; a Null shows empty.
void Llena_existencias(Grid* grid, Resultado& rs, int columnas, int decimales);

// Two frames side by side in a tab of the given width (pixels): `fijo` on the left at its design
// width, `elastico` on the right taking the rest up to 360 twips from the tab's edge. When the
// right frame's grid (its frame less 60) would be 30 twips or less wide, the right frame is hidden
// and the left one takes the tab's width less its left and 360; otherwise the right frame is shown
// and the left one is back at its design width.
void Acomoda_par(QGroupBox* fijo, int anchoFijo, QGroupBox* elastico, int anchoPestana);

// The window's arrangement, run on every resize, after each tab change and when GRAL changes.
struct Disposicion_consulta {
    QLabel* etiqueta = nullptr;      // lblBUSQUEDA at 60,60, 1755 x 255
    QLabel* icono = nullptr;         // its list icon, at the label's right end
    QLineEdit* busqueda = nullptr;   // BUSQUEDA at 1830,60, as wide as the tab strip reaches
    QGroupBox* general = nullptr;    // frmGeneral at 60,330, as wide as the tab strip
    QCheckBox* gral = nullptr;       // GRAL, in the frame's caption line
    QWidget* plegado = nullptr;      // the rows GRAL hides
    QTabWidget* pestanas = nullptr;  // the tab strip, its top the frame's height + 375
    QToolBar* botones = nullptr;     // the toolbar, 60 under the tab strip, 90 from the right edge
    int pisoPestanas = 0;            // the tab strip's least height (0: none)

    // The layout rule: the tab strip takes the window's height less the frame's and the toolbar's
    // (+ 160), never under its floor (the toolbar then falls below); widths follow the window.
    void Acomoda(QWidget* ventana) const;
    // The GRAL rule: ticked, the frame shows all its rows; cleared, only the code and description
    // (885 high); the tab strip goes to the frame's height + 375; then, when GRAL is shown, the
    // layout rule.
    void Pliega(QWidget* ventana) const;
    // The frame's height for the state of GRAL.
    int Alto_general() const;
    // The window's height that gives the tab strip its floor with every row of the frame shown.
    int Alto_minimo() const;
};
inline constexpr int ALTO_GENERAL_PLEGADO = 885;
