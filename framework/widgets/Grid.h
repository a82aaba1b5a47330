#pragma once
// An editable grid of typed cells (the cell kinds of ModeloGrid, one item delegate each). Rows
// and columns are counted from 1, as the forms count them. The grid tells its form what the user
// does through the signals below; a form handles the ones it needs.
#include <QHash>
#include <functional>
#include <QTableView>

#include "ModeloGrid.h"

class Grid : public QTableView {
    Q_OBJECT
public:
    explicit Grid(QWidget* padre = nullptr);
    ~Grid() override;
    // The grids with a cell editor open (the only ones terminaEdicion has work for), in the order
    // their editors opened.
    static const QList<Grid*>& enEdicion();

    using QTableView::edit;
    // A cell with its own kind is drawn and edited by that kind's delegate, not its column's.
    QAbstractItemDelegate* itemDelegateForIndex(const QModelIndex& indice) const override;
    ModeloGrid* modelo() const { return modelo_; }
    int filas() const { return modelo_->filas(); }
    void ponFilas(int n) { modelo_->ponFilas(n); }
    int columnas() const { return modelo_->columnas(); }
    // The column (from 1) its definition names `nombre`; 0 when none does.
    int columna(const QString& nombre) const;
    QString texto(int col, int fila) const { return modelo_->texto(col, fila); }
    bool ponTexto(int col, int fila, const QString& texto) { return modelo_->ponTexto(col, fila, texto); }
    int valor(int col, int fila) const { return modelo_->valor(col, fila); }

    // A column added at the right with its kind's delegate; the columns cut back to the first `n`.
    void agregaColumna(const ModeloGrid::Columna& columna);
    void cortaColumnas(int n);
    // The grid's one delegate of a cell kind (made by delegadoPara the first time, then shared by
    // every column and cell of that kind; Null without delegadoPara). A column given it again
    // keeps it without the view connecting it anew.
    QAbstractItemDelegate* delegado(ModeloGrid::TipoCelda tipo) const;
    void ponDelegadoColumna(int col, ModeloGrid::TipoCelda tipo);

    // The active cell; column 0 is the row-header column (no cell active).
    int filaActiva() const;
    int columnaActiva() const;
    void ponCeldaActiva(int col, int fila);
    void ponCeldaEnEncabezado(int fila);

    // Widths in average characters of the grid's font.
    double anchoColumna(int col) const;
    void ponAnchoColumna(int col, double caracteres);
    // A row's height in points (the grid's height unit), for the grid's font (Pixeles_alto).
    void ponAltoFila(int fila, double puntos);

    // Column 1 stays in place while the grid scrolls sideways (a label column); it shows the
    // cells of column 1 as they are, and takes no focus or editing of its own.
    void fijaPrimeraColumna(bool fija);
    QTableView* columnaFija() const { return fija_; }

    // The open cell editor (a drop-down too) gives its value to its cell and closes, as when the
    // user leaves the cell: an Accept pressed meanwhile saves what was chosen. False when the cell
    // refused the value (it keeps what it had); the active cell is then the refusing one.
    bool terminaEdicion();

    // The grid's actions: an empty row before `fila`, and the removal of a row.
    void insertaFila(int fila);
    void eliminaFila(int fila);

    // Behaviour flags that the toolkit sets (Configura_grid).
    bool reemplazaAlEditar = true;
    bool flechasSalenDeEdicion = false;
    // A right click on a check-box cell the user may tick ticks it, never unticks (a deletion mark).
    bool marcaConClicDerecho = false;
    int estiloFondo = 0;
    QString etiqueta;   // the grid's tag; "-1" while no saved widths were found
    // Makes the delegate of a cell kind, for cells whose kind is not their column's.
    std::function<QAbstractItemDelegate*(ModeloGrid::TipoCelda)> delegadoPara;

    // Used by the delegates.
    void avisaTecla(int* tecla, Qt::KeyboardModifiers modificadores);
    void avisaCaracter(QChar* caracter);
    void avisaBoton(int col, int fila) { emit botonPresionado(col, fila); }
    void avisaDespliegue(int col, int fila) { emit despliegaCombo(col, fila); }
    void avisaCierre(int col, int fila, int elegido) { emit cierraCombo(col, fila, elegido); }
    void avisaCambioCombo(int col, int fila) { emit cambiaCombo(col, fila); }
    void avisaRechazo() { rechazado_ = true; }

signals:
    // A cell enters (modo 1) or leaves (0) edit mode; `cambiado` tells whether its text changed.
    void modoEdicion(int col, int fila, int modo, bool cambiado);
    // The active cell is about to move; a handler may cancel the move.
    void dejaCelda(int col, int fila, int nuevaCol, int nuevaFila, bool* cancelar);
    void despliegaCombo(int col, int fila);
    void cierraCombo(int col, int fila, int elegido);
    void cambiaCombo(int col, int fila);
    void botonPresionado(int col, int fila);
    // A key went down in the grid or its editor; a handler sets *tecla to 0 to swallow it.
    void teclaAbajo(int* tecla, Qt::KeyboardModifiers modificadores);
    // A character was typed; a handler may change it, or null it to drop it.
    void teclaCaracter(QChar* caracter);
    // The user changed a cell's value.
    void cambio(int col, int fila);
    // Enter or Tab went past the last cell.
    void avanza(bool siguiente);
    void filaInsertada(int fila);
    void filaEliminada(int fila);

protected:
    bool edit(const QModelIndex& indice, EditTrigger disparador, QEvent* evento) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint pista) override;
    void currentChanged(const QModelIndex& actual, const QModelIndex& anterior) override;
    QModelIndex moveCursor(CursorAction accion, Qt::KeyboardModifiers modificadores) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void updateGeometries() override;

private:
    bool enUltimaCelda() const;
    void ubicaColumnaFija();
    QTableView* fija_ = nullptr;
    ModeloGrid* modelo_;
    QPersistentModelIndex editando_;
    QString textoAlEditar_;
    bool restaurando_ = false;
    bool rechazado_ = false;     // the last value an editor gave was refused
    int etiquetaFila_ = 0;   // row of the row-header column while no cell is active
    mutable QHash<int, QAbstractItemDelegate*> delegados_;   // by kind (delegado)
};
