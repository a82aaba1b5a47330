#pragma once
// The sub-codes of a product as its two grids hold them, without a window: the value grid (every
// combination of the values of the key levels down the lines, the values of the last level across,
// three-state cells) and the free grid (one line per sub-code), what each hands to the writer, and
// the statements of the sub-code save.
#include <QList>
#include <QString>
#include <QStringList>

// A value a level offers: its code and its text.
struct ValorNivel {
    QString codigo;
    QString texto;
};

// A level of a sub-code type: kind 'C' (a colour of the brand), 'V' (a value of the component),
// 'L' (free) or empty (not used); its column title and the values it offers, in their order.
struct NivelSubcodigo {
    QString tipo;
    QString componente;
    QString titulo;
    QList<ValorNivel> valores;
};

// One sub-code: the code of each level from level 1 (empty for a level the type does not use)
// and its state, 'A' or 'I'.
struct Subcodigo {
    QStringList niveles;
    QString estado;
    bool operator==(const Subcodigo&) const = default;
};

// The part of a list item before its first ":" (the whole text when it has none).
QString Parte_codigo(const QString& texto);
// The sub-code's own code: the trimmed level codes joined ("M", "RJ" -> "MRJ").
QString Une_subcodigo(const QStringList& niveles);
// The sub-code as the user reads it: the trimmed level codes joined with "." ("M.RJ").
QString Nombre_subcodigo(const QStringList& niveles);
// Two different sub-codes of the list whose joined codes meet (M+RJ and MR+J): the message that
// names both; "" when there are none.
QString Choque_subcodigos(const QList<Subcodigo>& subcodigos);

// The value grid of a type with n levels (n from 1 to 5, levels 1 to n - 1 the key columns).
class RejillaValores {
public:
    explicit RejillaValores(const QList<NivelSubcodigo>& niveles);

    int niveles() const { return niveles_.size(); }
    int columnasLlave() const { return niveles_.size() - 1; }
    // Captions of the key columns (the last one followed by " | ", the last level's title and
    // " -->"), and the corner text of the one-level grid.
    QStringList titulosLlave() const;
    QString esquina() const;
    // The codes of the last level's values, one value column each.
    QStringList columnasValor() const;
    int filas() const { return llaves_.size(); }
    // A key cell (key column from 0): "<code>:<text>" on the first line of its group, else "".
    QString celdaLlave(int columna, int fila) const;
    // The level code that applies to a key cell: its own, else that of the nearest filled cell
    // above it in the column; "" when there is none.
    QString LlaveCol(int columna, int fila) const;
    // A value cell (value column from 0): 0 no sub-code, 1 active, 2 inactive.
    int estado(int columna, int fila) const;
    void ponEstado(int columna, int fila, int estado);

    // Shows the stored sub-codes; those whose combination or last value the grid lacks are not shown.
    void lee(const QList<Subcodigo>& guardados);
    // The sub-code of one cell, with the state of the cell (or 'I' for an empty one, as a delete sends it).
    Subcodigo subcodigo(int columna, int fila) const;
    // What the grid hands to the writer: one sub-code per non-empty cell, line by line.
    QList<Subcodigo> subcodigos() const;

private:
    QList<NivelSubcodigo> niveles_;
    QList<QStringList> llaves_;   // per line, the key cells
    QList<QList<int>> estados_;   // per line, the value cells
};

// The free grid: one column per used level, then the state.
class RejillaLibre {
public:
    struct Columna {
        int nivel = 0;            // level number from 1
        NivelSubcodigo definicion;
        bool esLista() const { return definicion.tipo != QLatin1String("L"); }
    };
    // A line: the level cells (a list cell holds "<code>: <text>", a free cell the typed text) and
    // the state cell ("A: Activo", "I: Inactivo"). A stored sub-code whose colour or value is no
    // longer offered keeps its own line with its bare codes, marked, and is sent again unchanged.
    struct Linea {
        QStringList celdas;
        QString estado;
        bool retenida = false;
    };

    explicit RejillaLibre(const QList<NivelSubcodigo>& niveles);

    const QList<Columna>& columnas() const { return columnas_; }
    QStringList titulos() const;   // the level columns' captions and "Estado"
    int totalNiveles() const { return totalNiveles_; }

    QList<Linea> lineas;

    // The stored sub-codes, ordered level by level (a component's values by their order, colours
    // and free codes by code), one line each, then an empty line for a new sub-code.
    void lee(QList<Subcodigo> guardados);
    // What the grid hands to the writer. A line with every cell blank is skipped; any other must
    // have every cell filled, else the message names the first empty column (fila and columna,
    // from 0, tell the cell). Sub-codes whose joined codes meet are refused naming both.
    QList<Subcodigo> subcodigos(QString* error, int* fila = nullptr, int* columna = nullptr) const;
    // The sub-code of one line as it stands (a previous value may stand in for one column).
    Subcodigo subcodigo(int fila, int columnaAnterior = -1, const QString& valorAnterior = QString()) const;

private:
    QList<Columna> columnas_;
    int totalNiveles_ = 0;
};

// The statement of the sub-code save for one sub-code: mode 1 writes it, 2 deletes it. Only the
// type's levels (niveles) are passed.
QString Sentencia_subcodigo(int modo, const QString& empresa, const QString& producto, const Subcodigo& subcodigo,
                            int niveles, const QString& barras, const QString& barrasSubcodigo);
// Whether the product has that sub-code stored, found by its level codes.
bool Existe_subcodigo(const QString& empresa, const QString& producto, const Subcodigo& subcodigo);
// The product's stored sub-codes, by their level codes.
QList<Subcodigo> Lee_subcodigos(const QString& empresa, const QString& producto);

// The levels of the company's sub-code type, 1 to 5 (an unused one with an empty kind), each with
// its column title and the values it offers: a colour level the brand's active colours by code, a
// component level its active values in their order. A colour level without a brand leaves *error
// with the message and that level without values.
QList<NivelSubcodigo> Lee_niveles(const QString& empresa, const QString& tipo, const QString& marca, QString* error);
// The levels of the value grid: from level 1 up to the first unused one.
QList<NivelSubcodigo> Niveles_valor(const QList<NivelSubcodigo>& niveles);
// Whether a level is free (the free grid then holds the sub-codes).
bool Tiene_nivel_libre(const QList<NivelSubcodigo>& niveles);
