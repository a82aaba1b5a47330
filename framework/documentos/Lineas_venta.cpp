/*
 * Puts sales lines into a grid and makes the products associated with them follow. An entry and an
 * edited quantity both settle and mark their own row first, then hand its quantity to one
 * recursive routine that updates or appends the associated rows. The grid holds the lines and
 * their save marks; number cleaning and marking are borrowed from Linea_Grid, so both kinds of
 * document share one rule.
 */
#include "Lineas_venta.h"

#include "Grid.h"
#include "Lineas_documento.h"
#include "Manejo_Grid.h"
#include "Medidas.h"
#include "Numeros.h"

#include <QHeaderView>

Lineas_venta::Lineas_venta(Grid* grid, Fuente fuente, Columnas columnas) : grid_(grid), f_(std::move(fuente)), c_(columnas)
{
}

int Lineas_venta::busca(const QString& producto, const QString& unidad) const
{
    for (int fila = 1; fila <= grid_->filas(); ++fila)
        if (grid_->texto(c_.producto, fila).trimmed() == producto && grid_->texto(c_.unidad, fila).trimmed() == unidad)
            return fila;
    return 0;
}

int Lineas_venta::pon(const QString& producto, const QString& unidad, const QString& descripcion, const QString& cantidad,
                      int decimales, bool reemplaza, bool* nueva)
{
    int fila = busca(producto, unidad);
    if (nueva)
        *nueva = fila == 0;
    if (fila > 0) {
        QString valor = Linea_Grid::Numero(cantidad);
        if (!reemplaza)
            valor = Suma_decimal(valor, Linea_Grid::Numero(grid_->texto(c_.cantidad, fila)));
        grid_->ponTexto(c_.cantidad, fila, valor);
        marca(fila);
        // The associated lines get the row's new total, not the amount entered: 3 in the row plus
        // 2 sends 5. At 0 or below they keep what they have.
        if (Compara_decimal(valor, QStringLiteral("0")) > 0)
            asociados(producto, unidad, grid_->texto(c_.cantidad, fila), true, {producto});
        return fila;
    }
    Nueva_fila(grid_, false);
    fila = grid_->filas();
    grid_->ponTexto(c_.producto, fila, producto);
    grid_->ponTexto(c_.descripcion, fila, descripcion);
    grid_->ponTexto(c_.unidad, fila, unidad);
    grid_->modelo()->ponDecimales(c_.cantidad, fila, decimales);
    grid_->ponTexto(c_.cantidad, fila, Linea_Grid::Numero(cantidad));
    marca(fila);
    // With `cambio` false the first level is appended even where an equal row exists, and a
    // quantity of 0 brings its associated products too.
    asociados(producto, unidad, Linea_Grid::Numero(cantidad), false, {producto});
    return fila;
}

void Lineas_venta::cambio_cantidad(int fila)
{
    if (fila < 1 || fila > grid_->filas())
        return;
    marca(fila);
    const QString cantidad = Linea_Grid::Numero(grid_->texto(c_.cantidad, fila));
    const QString producto = grid_->texto(c_.producto, fila).trimmed();
    if (Compara_decimal(cantidad, QStringLiteral("0")) > 0)
        asociados(producto, grid_->texto(c_.unidad, fila).trimmed(), cantidad, true, {producto});
}

void Lineas_venta::asociados(const QString& producto, const QString& unidad, const QString& cantidad, bool cambio,
                             QStringList cadena)
{
    if (!f_.asociados || (f_.compuesto && f_.compuesto(producto)))
        return;
    // The whole list first: a nested product's own associations come after its siblings.
    QList<std::pair<QString, QString>> siguientes;
    for (const Asociado& a : f_.asociados(producto)) {
        // The chain starts with the entered product, so A bringing B bringing A stops at the
        // second A.
        if (cadena.contains(a.producto))
            continue;
        const QString unidadA = a.unidad.isEmpty() ? unidad : a.unidad;
        // An association's own quantity is fixed, not multiplied: a line of 10 whose association
        // says "2" gives 2.
        const QString cantidadA = a.cantidad.isEmpty() ? cantidad : Linea_Grid::Numero(a.cantidad);
        // On a change the row found is overwritten, not added to; one that is not there is
        // appended.
        int fila = cambio ? busca(a.producto, unidadA) : 0;
        if (fila == 0) {
            Nueva_fila(grid_, false);
            fila = grid_->filas();
            grid_->ponTexto(c_.producto, fila, a.producto);
            grid_->ponTexto(c_.unidad, fila, unidadA);
            grid_->modelo()->ponDecimales(c_.cantidad, fila, 5);
        }
        grid_->ponTexto(c_.cantidad, fila, cantidadA);
        marca(fila);
        siguientes.append({a.producto, cantidadA});
    }
    for (const auto& [siguiente, cantidadS] : std::as_const(siguientes)) {
        // Each branch extends its own copy, so a product met under one sibling may still come
        // under another.
        QStringList mas = cadena;
        mas << siguiente;
        // A nested association is told its quantity: its lines already in the grid follow it.
        asociados(siguiente, unidad, cantidadS, true, mas);
    }
}

QList<int> Lineas_venta::marcadas() const
{
    // Just the mark column is set; the others keep their defaults, which marcadas does not read.
    return Linea_Grid(grid_, ColumnasLinea{.graba = c_.graba}).marcadas();
}

void Lineas_venta::Aspecto(Grid* grid, int columnaTotal)
{
    // A column out of range skips the colours, but the header height is still set.
    if (columnaTotal >= 1 && columnaTotal <= grid->columnas()) {
        ColumnaGrid& d = grid->modelo()->columna(columnaTotal).definicion;
        d.fondo = grid->palette().color(QPalette::Dark);
        d.letra = QColor(Qt::white);
        for (int fila = 1; fila <= grid->filas(); ++fila)
            grid->modelo()->ponFondo(columnaTotal, fila, d.fondo);
    }
    grid->horizontalHeader()->setFixedHeight(
        Pixeles_alto(25 * TWIPS_POR_PUNTO, grid->horizontalHeader()->fontMetrics()));
}

void Lineas_venta::marca(int fila)
{
    Linea_Grid(grid_, ColumnasLinea{.graba = c_.graba}).marca(fila);
}
