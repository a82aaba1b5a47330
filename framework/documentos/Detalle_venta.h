#pragma once
// The sales document's lines on the form's grid, by the sales kind's rules (Lineas_venta: the
// associated products, the central catalogue's unless the member gives its own): the product left
// in the entry strip put into the grid before a save, a quantity edited in the grid, and the
// stored lines read into it, each row with its product's quantity and price decimals. It sees of
// the form only the tabs, the entry strip and what the Forma below gives.
#include <QList>
#include <QString>

#include <functional>

#include "Lineas_venta.h"

class Entrada_linea;
class Grid;
class Pestanas_venta;
class Resultado;

class Detalle_venta {
public:
    struct Forma {
        Pestanas_venta& pestanas;
        Lineas_venta::Columnas columnas;   // where the grid keeps a line's parts
        // The grid's columns in the product's quantity and price decimals (the lines' read gives
        // both decimals after the grid's columns).
        QList<int> decimalesCantidad, decimalesPrecio;
        // The member's associated products; empty: the central catalogue's.
        std::function<QList<Lineas_venta::Asociado>(const QString& producto)> asociados;
        std::function<Grid*()> grid;               // both made at the design
        std::function<Entrada_linea*()> entrada;
        std::function<void()> confirma;            // the product typed looked up, as when its box is left
        std::function<int()> decimales;            // the looked-up product's quantity decimals
        std::function<void()> limpia;              // the entry strip cleared
        std::function<void()> vacia;               // the grid without rows
        std::function<void()> bloquea;             // the grid locked by the mode
        std::function<bool(Resultado&)> leidas;    // the stored lines, False without any
        std::function<bool()> leyendo;             // a stored document is being read into the form
    };

    explicit Detalle_venta(Forma forma) : f_(std::move(forma)) {}

    Lineas_venta lineas() const;
    // The line left in the entry strip into the grid, before the header is saved; False (the
    // focus on what is missing) when it cannot be.
    bool pendiente();
    // A cell edited in the grid: a quantity brings its associated products along.
    void cambio(int columna, int fila);
    // The stored lines read into the emptied grid.
    void lee();

private:
    Forma f_;
    bool cambiando_ = false;   // the associated lines' own changes are not taken again
};
