#pragma once
// The cells of a grid: each holds its text (the value it shows, as the program reads and writes
// it), its lock, its colour and, for combo cells, its drop-down items. What the user types passes
// the limits of the cell's kind (a refused text leaves the cell as it was); a text set by
// code is kept as it came, in the cell's own form only where that form means the same value, so
// a stored value outside the typing limits is shown and saved again as stored.
//
// Texts by kind: T as typed; N the number with its decimals, no thousands commas ("1234.50");
// F the date in the user's order ("31/12/2024" or "12/31/2024"); H "HH:mm"; M as the mask shows
// it, literals included ("12/25"); C the chosen item ("A: Activa") or, when set by code, any text;
// K "1" ticked, "2" grey (three states), "" clear; L, B as set by code; P no text.
//
// A cell takes its kind and limits from its column unless it was given its own (ponAjuste), so
// one column may mix kinds, as a grid whose rows are fields and whose columns are records does.
#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QStringList>
#include <memory>
#include <optional>

#include "Definicion_columnas.h"

class ModeloGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TipoCelda { Defecto, Estatico, Texto, Numero, Fecha, Boton, Combo, Casilla, Hora, Mascara, Imagen };

    // A column as the grid applies it.
    struct Columna {
        ColumnaGrid definicion;
        TipoCelda tipo = Defecto;
        QString minimo, maximo;        // N limits
        int decimales = 0;
        bool diaPrimero = true;        // F: the user's order
        QString mascaraQt;             // M: the mask in Qt's syntax
        bool bloqueada = false;        // lock of the cells of new rows
        QStringList elementos;         // C: items of the cells of new rows
        bool tresEstados = false;      // K
    };

private:
    struct Celda {
        QString texto;
        bool bloqueada = false;
        QColor fondo;
        QStringList elementos;
        // The picture set by code (none: no picture). Held apart, so that the many cells without
        // one make, copy and drop no pixmap of their own.
        std::shared_ptr<const QPixmap> imagen;
        std::shared_ptr<const Columna> propia;   // the cell's own kind and limits
    };

public:
    // Every cell's text as it stands, taken without copying a cell: the rows stay shared with the
    // grid until one side changes them. Two takes are equal when the grids had the same size and
    // texts.
    class Textos {
    public:
        bool operator==(const Textos& otros) const;
        bool operator!=(const Textos& otros) const { return !(*this == otros); }
        int filasTomadas() const { return int(filas.size()); }
        int columnasTomadas() const { return columnas; }
        QString texto(int col, int fila) const;   // from 1, as taken

    private:
        friend class ModeloGrid;
        int columnas = 0;
        QList<QList<Celda>> filas;
    };
    Textos textos() const;

    explicit ModeloGrid(QObject* padre = nullptr);

    // While a fill is open the cells code sets (texts, colours, kinds, pictures) are announced once,
    // when the last open fill ends, as one change of the rows and columns it touched: a view lays
    // out and draws a grid filled row by row once, not once per cell. Rows added or removed are
    // announced as they change, as always.
    class Llenado {
    public:
        explicit Llenado(ModeloGrid* modelo);
        ~Llenado();
        Llenado(const Llenado&) = delete;
        Llenado& operator=(const Llenado&) = delete;

    private:
        ModeloGrid* modelo_;
    };

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    // The user's edits come this way (the view's delegates); they keep the column's limits.
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol = Qt::EditRole) override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

    // Columns (from 1).
    void defineColumnas(const QList<Columna>& columnas);
    const Columna& columna(int col) const { return columnas_.at(col - 1); }
    // Open to change: the own kinds already made from the column are not given out again.
    Columna& columna(int col)
    {
        propias_.clear();
        return columnas_[col - 1];
    }
    int columnas() const { return int(columnas_.size()); }
    void ponTitulo(int col, const QString& titulo);
    // A column added at the right, its cells new; and the columns cut back to the first `n`.
    void agregaColumna(const Columna& columna);
    void cortaColumnas(int n);

    // Rows (from 1). Setting the count keeps the rows that stay and adds empty ones.
    int filas() const { return int(filas_.size()); }
    void ponFilas(int n);
    void insertaFila(int fila);   // an empty row before `fila`
    void eliminaFila(int fila);

    QString texto(int col, int fila) const;
    // A value set by code, kept as it came (see above); False only for a cell that does not exist.
    bool ponTexto(int col, int fila, const QString& texto);
    // The check (K) value 0, 1 or 2.
    int valor(int col, int fila) const;
    bool bloqueada(int col, int fila) const;
    void ponBloqueo(int col, int fila, bool bloqueada);
    // Every cell's lock at once: locked when `todas`, or its column's or its row's entry (from 1) is
    // true; each column's own lock (for the rows added later) is `todas` or its entry. Lists shorter
    // than the grid leave the rest unlisted. A row whose cells are already so is only read.
    void ponBloqueos(bool todas, const QList<bool>& columnas, const QList<bool>& filas);
    QColor fondo(int col, int fila) const;
    void ponFondo(int col, int fila, const QColor& color);
    QStringList elementos(int col, int fila) const;
    void ponElementos(int col, int fila, const QStringList& elementos);
    QPixmap imagen(int col, int fila) const;
    void ponImagen(int col, int fila, const QPixmap& imagen);

    // The kind and limits a cell keeps: its own when it has them, else its column's.
    const Columna& ajuste(int col, int fila) const;
    // Gives a cell its own kind and limits; its text is kept, in the new kind's form of it.
    void ponAjuste(int col, int fila, const Columna& ajuste);
    // The cell's own decimals (a number cell), its text shown again with them.
    void ponDecimales(int col, int fila, int decimales);
    // The column's decimals, and the cells that follow their column shown again with them.
    void ponDecimalesColumna(int col, int decimales);

    // The typing limits of a cell: the normalised text, or nothing when the text is refused.
    std::optional<QString> normaliza(int col, int fila, const QString& texto) const;

signals:
    // The user changed a cell (not code).
    void celdaEditada(int col, int fila);

private:
    Celda celdaNueva(int col) const;
    // A cell set by code: announced now, or at the end of the open fill.
    void avisaCambio(int fila, int col, const QList<int>& roles = {});
    bool valida(int col, int fila) const { return col >= 1 && col <= columnas() && fila >= 1 && fila <= filas(); }

    QList<Columna> columnas_;
    QList<QList<Celda>> filas_;
    // The own kinds ponDecimales made from a column, by column and decimals (key: column << 32 |
    // decimals), shared by every cell that takes them; forgotten when a column changes.
    QHash<quint64, std::shared_ptr<const Columna>> propias_;
    // The fills open, and the rows and columns (from 0) their cells touched so far.
    int llenados_ = 0;
    int filaMinima_ = -1, filaMaxima_ = -1, colMinima_ = -1, colMaxima_ = -1;
};
