#pragma once
// A detail grid of a maintenance form: the rows that belong to the record on display (the
// accounts of a bank, the points of sale of a branch, later the lines of a document). It defines
// its columns once, locks itself by the maintenance mode, keeps its column widths per user, shows
// the note "Shift+Del = Elimina línea", checks its rows, and handles Shift+Del and the change of a
// stored line's key: a line never stored just goes; a stored one goes only after the question,
// deleted at once. Bound to a table, it also reads the record's rows and writes them (a blank line
// is not stored; the others are inserted or updated on their key); unbound, its form reads and
// writes them and may say whether a line may go (puedeBorrar).
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

#include "Definicion_columnas.h"
#include "Condicion_SQL.h"
#include "Manejo_SQL.h"
#include "Sesion.h"

class Grid;
class QLabel;
class QTabWidget;
class QWidget;

// One column of a detail grid and of its table, declared once: what the form's code calls it and
// how it behaves. Code reaches a cell by the column's name (Detalle_grid::columna), never by place.
struct ColumnaDetalle {
    ColumnaGrid grid;               // the fifteen fields of the grid column
    QString columna;                // the detail table's column; empty: neither read nor saved
    QString nombre;                 // its name in the form's code; the table's column when empty
    bool fija = false;              // locked in every mode (a figure the grid only shows)
    bool mayusculas = false;        // letters typed into it become upper case
    bool llave = false;             // part of the row's key (with the header's key)
    bool codigo = false;            // a text cell holding "<code>: <text>": its code is saved
    bool requerida = false;         // a row that is not blank must have it
    QStringList elementos;          // combo items "<code>: <text>"
    QString consulta;               // or the two-column query (code, description) of its items
    QString expresion;              // how it is read; the column name when empty

    // The name code uses for it.
    QString clave() const { return nombre.isEmpty() ? columna : nombre; }
    // The same column named, always locked, or typed in capitals: marks for one made by Columna_detalle.
    ColumnaDetalle llamada(const QString& n) const { ColumnaDetalle c = *this; c.nombre = n; return c; }
    ColumnaDetalle fijada() const { ColumnaDetalle c = *this; c.fija = true; return c; }
    ColumnaDetalle enMayusculas() const { ColumnaDetalle c = *this; c.mayusculas = true; return c; }
};

// The grid column (from 1) of the column named `nombre`; 0 when there is none.
int Posicion_detalle(const QList<ColumnaDetalle>& columnas, const QString& nombre);

// A column from its commonest parts: title, width in characters, kind (L T N F B C K H M P),
// length, decimals, combo items, the drop-down's width and a lock in every mode.
ColumnaDetalle Columna_detalle(const QString& titulo, const QString& ancho, const QString& tipo, const QString& largo = QString(),
                               const QString& decimales = QString(), const QStringList& elementos = {},
                               const QString& anchoCombo = QString(), bool bloqueada = false);
// Gives a whole drop-down column of a grid its items (none: the column's list is emptied).
void Lista_columna(Grid* grid, int col, const QStringList& elementos);

class Detalle_grid : public QObject {
    Q_OBJECT
public:
    struct Descripcion {
        QString tabla;                  // the detail table; empty: the form reads and writes the rows
        QString seccion;                // suffix of the width section after the form name ("-CTA")
        QList<ColumnaDetalle> columnas;
        ParametrosABC fijos;            // values every saved row also takes
        QString pregunta;               // "Está seguro de eliminar la cuenta: %1?" (%1 the row's key)
        QString orden;                  // Order By of the reading; the key columns when empty
        QString repetida;               // "La cuenta %1 está repetida.": two lines with one key are refused
        Grid* grid = nullptr;           // the grid, once made
        QString filasBloqueadas;        // rows locked in every mode ("1,8,"): a fixed set of rows' own
        bool tabMueve = true;           // Tab moves between cells
        bool encabezadosFila = true;    // row headers shown
        bool alFrente = false;          // the grid's own typing rules come first
        bool lineas = true;             // lines are added and deleted (Shift+Del, a changed key, a new last line);
                                        // false: a fixed set of rows that are only edited
        bool sigueFoco = true;          // entering the grid starts at its first cell, leaving it parks the
                                        // active cell in the row header
        // Where its form puts it: a tab (empty: below the fields), the grid's object name (the
        // table's when empty), a caption above it, beside the grid declared before it.
        QString pestana, nombre, titulo;
        bool alLado = false;
        bool guarda = true;             // false: the form writes the rows (the grid reads them and
                                        // deletes a stored one at once)
        QStringList tambien;            // tables whose rows of a deleted line's key go before it
    };

    // Takes the grid (made by its form, parent of its widgets); `forma` names the width section.
    Detalle_grid(Descripcion descripcion, Grid* grid, const QString& forma, QObject* padre = nullptr);

    Grid* grid() const { return grid_; }
    // The grid column (from 1) of the declared column `nombre`; a name not declared is a fault of
    // the form's code (asserted), 0 in a release build.
    int columna(const QString& nombre) const;
    // A cell of the declared column `nombre`.
    QString texto(const QString& nombre, int fila) const;
    void ponTexto(const QString& nombre, int fila, const QString& valor) const;
    // The grid columns of the named ones as the grid helpers take them ("1,2,5,").
    QString lista(const QStringList& nombres) const;
    // The declared columns' names, in the grid's order.
    QStringList nombres() const;
    const Descripcion& descripcion() const { return d_; }
    QString seccion() const { return forma_ + d_.seccion; }

    // Columns, configuration (restoring the saved widths) and the combo lists; run again to
    // redefine the grid. Without columns: the grid is configured empty, until it has something to show.
    void define(bool sinColumnas = false);
    // Every cell locked while consulting or deleting, the declared columns always. The form's mode
    // applied is the one the grid's own keys follow (adding a line, deleting one, a changed key).
    void bloquea(int modo);
    // Empty, with the active cell in the row-header column.
    void limpia();
    // The columns' widths, at the form's unload.
    void guardaAnchos();
    // The rows that are not blank have their required cells: False after the message, on the row.
    bool validaFilas(QTabWidget* pestanas = nullptr, int pestana = 0);
    // With a message for repeated keys: False, after it, at the second line of a key already used.
    bool revisaRepetidas();
    // The key of a row as the question shows it ("C1", "C1, 2").
    QString llaveFila(int fila) const;

    // The header's key (company and record key) as column and value, set by the form.
    std::function<ParametrosABC()> encabezado;
    // An unbound grid's own answer to "may the active line go?" (asks and deletes as it needs).
    std::function<bool()> puedeBorrar;
    // Runs just before a line the user deleted leaves the grid (its row, counted from 1).
    std::function<void(int)> antesDeQuitar;

    // Bound to a table: the record's rows, their deletion (when the form's save deletes) and their
    // save (when it does not).
    void lee();
    bool elimina(int modo);
    bool graba(int modo);
    // Shift+Del or a changed key on a stored line: True when the active line may go.
    bool borraActiva();

    // Stops following the focus: the form calls it when it is destroyed, since the focus leaves
    // the grid while its widgets go, after the form's own parts are gone.
    void suelta();

    // The note shown under a form's detail grids.
    static QLabel* Nota(QWidget* padre);

signals:
    // Enter or Tab went past the last cell (after the new line was added).
    void avanzo();
    // A line the user deleted left the grid.
    void lineaQuitada();
    // A stored line whose key the user began to change was kept: the typing goes into the new
    // line in front of it, at that row.
    void lineaConservada(int fila);

private:
    void conecta();
    void eliminaFila(bool* tragada);
    QVariant valorCelda(int col, int fila) const;
    Condicion condicion() const;

    Descripcion d_;
    Grid* grid_;
    QMetaObject::Connection foco_;
    QString forma_;
    int modo_ = MODO_CONSULTAR;
};
