#pragma once
// The rules of a sales return's line grid, without a window: a product taken into the grid (the
// line of its product and unit takes the quantity, added or replacing; else a line is appended with
// the entry row's warehouse, location, goods state and percentage), the lines of the associated
// products it brings (with the entry row's place, state and percentage too), and a cell the user
// changed. selFAC_DEVOLUCION uses it; it finds the grid's columns by their names (Grid::columna),
// the save mark last.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "Lineas_venta.h"

class Grid;

class Lineas_devolucion {
public:
    // The names of the grid's columns it fills and reads: the quantity, unit, product, description,
    // the percentage applied, the goods state (a "<code>: <text>" item), the line's warehouse and
    // location, the save mark; and the applied total.
    static inline const QString CANTIDAD = QStringLiteral("CANTIDAD");
    static inline const QString UM = QStringLiteral("UM");
    static inline const QString PRODUCTO = QStringLiteral("PRODUCTO");
    static inline const QString DESCRIPCION = QStringLiteral("DESCRIPCION");
    static inline const QString PORCENTAJE = QStringLiteral("PORCENTAJE");
    static inline const QString ESTADO = QStringLiteral("ESTADO");
    static inline const QString BODEGA = QStringLiteral("BODEGA");
    static inline const QString UBICA = QStringLiteral("UBICACION");
    static inline const QString GRABA = QStringLiteral("GRABA");
    static inline const QString APLICADO = QStringLiteral("APLICADO");

    // What the entry row holds when a line is taken: the unit and quantity typed (associations
    // without their own take them), the percentage, the goods state's item text ("BUE: Bueno"),
    // the receiving warehouse's and location's codes.
    struct Entrada {
        QString unidad;
        QString cantidad;
        QString porcentaje;
        QString estado;
        QString bodega;
        QString ubicacion;
    };

    // Where the associations come from, and which products may come back (with an invoice, only
    // its goods: an associated product not on it is skipped); an empty `admite` takes every one.
    struct Fuente {
        std::function<bool(const QString& producto)> compuesto;
        std::function<QList<Lineas_venta::Asociado>(const QString& producto)> asociados;
        std::function<bool(const QString& producto)> admite;
    };

    Lineas_devolucion(Grid* grid, Fuente fuente) : grid_(grid), f_(std::move(fuente)) {}

    // The first row of the product and unit (exact texts); 0 when none.
    int Ubica_prod(const QString& producto, const QString& unidad) const;

    // A product into the grid. The row of its product and unit takes the quantity plus, unless
    // `reemplaza`, its own; its other cells stay, and with `asociados` the lines of its associated
    // products take their quantities (replacing) or are appended. Else a row is appended with the
    // entry's percentage, state, warehouse and location, and with `asociados` the associated
    // products' rows after it. Every row touched is marked. Returns the product's row; `nueva`
    // tells whether it was appended.
    int Linea_Grid(bool reemplaza, const QString& producto, const QString& descripcion, const QString& unidad,
                   const QString& cantidad, int decimales, bool asociados, const Entrada& entrada, bool* nueva = nullptr);

    // The associated products of `producto`: `cantidadModif` above 0 is the quantity of its line
    // just changed (the lines of its associations already there take theirs); 0, its line was just
    // appended (their lines are appended). Each association's own associations follow it; a
    // product already on the chain brings nothing more.
    void Revisa_Asociados(const QString& producto, const QString& cantidadModif, const Entrada& entrada,
                          QStringList cadena = {});

    // A cell the user changed: its row marked and, when its quantity is above 0, its associations
    // reviewed with that quantity. The save mark's own column is ignored.
    void Cambio_celda(int columna, int fila, const Entrada& entrada);

    QList<int> marcadas() const;
    void marca(int fila);

private:
    // The grid column (from 1) of the name.
    int col(const QString& nombre) const;
    int Agrega(const QString& producto, const QString& unidad, const QString& cantidad, int decimales, const Entrada& entrada);

    Grid* grid_;
    Fuente f_;
};
