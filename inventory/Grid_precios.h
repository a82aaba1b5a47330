#pragma once
// The grid of one product's prices at one level of a price list: the product's active units
// down, then the deletion row; one column per currency across, its deletion box in the last row.
// Prices take the product's price decimals, margins two.
#include <QString>

#include "Precios_lista.h"

class Grid;

class Grid_precios {
public:
    // Gives the grid its look: no frame, no row headers, Tab and the arrows move between cells, a
    // right click ticks a deletion box.
    explicit Grid_precios(Grid* grid);

    Grid* grid() const { return grid_; }
    bool margenes = false;
    int decimales = 0;   // of the product's prices

    // The unit column with the product's unit rows (none without a product); widths kept per user
    // under the section.
    void define(const QString& empresa, const QString& producto, const QString& seccion);
    // The currency columns gone, then the prices of the grid's list, product and level read.
    void lee(const GridPrecios& llave);
    // A currency's column unless one has it already ("La moneda que desea agregar ya existe...",
    // on that column); False when none was added.
    bool nuevaColumna(const QString& empresa, const QString& moneda);
    // "->": the currency's column, copied from the base currency's through the rate (a margin
    // is copied as it is). A rate that is not above zero is refused first.
    bool copiaColumna(const QString& empresa, const QString& moneda, const QString& base, const QString& tasa);
    // The columns as the save takes them.
    QList<ColumnaPrecio> columnas() const;
    // Prices typed in Agregar and Modificar only; the unit column never.
    void bloquea(bool bloqueado);

private:
    Grid* grid_;
    bool bloqueado_ = true;
};
