#pragma once
// The plain rules of a sales document's line grid, without a window: an entered product put into
// the grid (a product and unit already there takes the quantity, added or replacing), a quantity
// edited in the grid, and the associated products a line brings along. The sales-document forms
// (invoices, orders, quotations, the till sale) use it through Forma_venta.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Grid;

class Lineas_venta {
public:
    // Where the grid keeps a line's parts (columns from 1); the save mark is the last column.
    struct Columnas {
        int cantidad = 1;
        int unidad = 2;
        int producto = 3;
        int descripcion = 4;
        int graba = 18;
    };

    // A product that goes along with another: its unit and quantity, empty when it takes those of
    // the line that brings it.
    struct Asociado {
        QString producto;
        QString unidad;
        QString cantidad;
    };

    // Where the associations come from (the database's IN_PRODUCTO_ASOCIADO, or a test's table).
    struct Fuente {
        std::function<bool(const QString& producto)> compuesto;          // a composed product brings none
        std::function<QList<Asociado>(const QString& producto)> asociados;
    };

    Lineas_venta(Grid* grid, Fuente fuente, Columnas columnas);
    Lineas_venta(Grid* grid, Fuente fuente) : Lineas_venta(grid, std::move(fuente), Columnas()) {}

    // The first row of the product and unit; 0 when none.
    int busca(const QString& producto, const QString& unidad) const;

    // An entered product into the grid: the row of its product and unit takes the quantity plus,
    // unless `reemplaza`, its own, and its associated lines follow it; else a row is appended with
    // `decimales` in its quantity cell and the associated products are appended after it. Every
    // row touched is marked for saving. Returns the product's row; `nueva` tells whether it was appended.
    int pon(const QString& producto, const QString& unidad, const QString& descripcion, const QString& cantidad,
            int decimales, bool reemplaza, bool* nueva = nullptr);

    // A quantity typed in the grid: the row is marked and, when the quantity is above 0, the lines
    // of its associated products (in the row's unit when they have none) follow it.
    void cambio_cantidad(int fila);

    QList<int> marcadas() const;
    void marca(int fila);

    // The grid's look: the column of the line's total (none when 0) in the colours of the
    // document's total, white on the system's button shadow, for its rows and those to come; the
    // column headers 25 points high.
    static void Aspecto(Grid* grid, int columnaTotal);

private:
    // The associated products of `producto` (on `cadena`, the products that led to it): with
    // `cambio` the lines already there take the new quantity, else they are appended. A product
    // already on the chain brings nothing more (an association that loops stops there).
    void asociados(const QString& producto, const QString& unidad, const QString& cantidad, bool cambio,
                   QStringList cadena);

    Grid* grid_;
    Fuente f_;
    Columnas c_;
};
