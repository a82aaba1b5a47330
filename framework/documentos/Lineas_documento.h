#pragma once
// The plain rules of an inventory document's line grid and list, without a window: putting the
// entry boxes' line into the grid (Linea_Grid) and the condition of the list of documents
// (Condicion_documentos). The document forms (movements, incomes, later transfers and counts) use
// them through their template, Forma_documento.
#include <QString>

#include "Condicion_SQL.h"

class Grid;

// Where a document grid keeps a line's key, its quantity and its save mark (columns from 1; 0: the
// grid has no such column). The last column, hidden, is the save mark: "*" a line to write at the
// next acceptance, empty a line as read.
struct ColumnasLinea {
    int producto = 1;
    int descripcion = 2;
    int unidad = 3;
    int cantidad = 4;
    int ubicacion = 5;
    int bodega = 0;          // the line's own warehouse (incomes); 0: the document's
    int graba = 6;
    int vendedor = 0;        // the line's salesperson, a "<code>: <name>" list cell (the sales register); 0: none
};

// The key of the line being entered: product, unit, location and, for documents whose lines
// carry it, warehouse. Codes trimmed.
struct LineaActual {
    QString producto;
    QString unidad;
    QString ubicacion;
    QString bodega;
    QString vendedor;
};

// The daily sales register's rules for Linea_Grid::pon: an equal row takes the line only when
// accumulating or replacing; replacing without accumulating sets the quantity of the last row put
// (with none yet nothing changes and pon returns 0). `ultima` follows the row put, merged or replaced.
struct Acumulacion {
    bool acumula = false;
    int ultima = 0;
};

class Linea_Grid {
public:
    Linea_Grid(Grid* grid, ColumnasLinea columnas) : grid_(grid), c_(columnas) {}

    // The first row holding the line's key; 0 when none.
    int busca(const LineaActual& linea) const;

    // Puts the line into the grid. An existing row of the key takes the quantity (thousands commas
    // ignored, empty counts as 0) plus, unless `reemplaza`, its own; a new row is appended with the
    // key, the description and the quantity as typed, its quantity cells with `decimales`. Either
    // way the row is marked for saving. Returns the row; `nueva` tells whether it was appended.
    int pon(const LineaActual& linea, const QString& descripcion, const QString& cantidad, int decimales,
            bool reemplaza, bool* nueva = nullptr, Acumulacion* acumulacion = nullptr);

    // The rows marked for saving, in grid order.
    QList<int> marcadas() const;
    void marca(int fila);

    // A number box's or cell's text as a number ("1,234.50" -> "1234.50", "" -> "0").
    static QString Numero(const QString& texto);

private:
    Grid* grid_;
    ColumnasLinea c_;
};

// The list of documents: the company, the document's own selectors (column and code each), and
// the states the filter boxes let through. The state column's test always holds the blank state,
// so with both boxes unticked the list is empty.
struct Condicion_documentos {
    QString columnaEstado;                          // "ESTADO_MOVIMIENTO"
    QList<QPair<QString, QString>> llaves;          // ("CODIGO_EMPRESA", "E1"), ("CODIGO_BODEGA", "B1"), ...
    bool pendientes = true;
    bool autorizados = false;
    QStringList letras;                             // more states let through, by letter

    Condicion condicion() const;
};
