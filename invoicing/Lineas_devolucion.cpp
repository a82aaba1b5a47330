/*
 * Maintains the lines of a return in the grid. Linea_Grid adds a product or merges it into its
 * line, and Cambio_celda reacts to an edited cell; both may call Revisa_Asociados, which brings in
 * the associated products, and theirs in turn. Written rows are marked in the GRABA column, and
 * marcadas returns the marked ones. Rows count from 1, and quantities are handled as decimal text.
 */
#include "Lineas_devolucion.h"

#include "Grid.h"
#include "Lineas_documento.h"
#include "Manejo_Grid.h"
#include "Numeros.h"

namespace {

bool Positivo(const QString& numero)
{
    return Compara_decimal(numero, QStringLiteral("0")) > 0;
}

// The entry with the unit of the line that brings the associations when none is typed (a quantity
// alone, a cell changed).
Lineas_devolucion::Entrada En_unidad(Lineas_devolucion::Entrada entrada, const QString& unidad)
{
    // entrada is a copy, so the caller's entry keeps its blank unit.
    if (entrada.unidad.trimmed().isEmpty())
        entrada.unidad = unidad;
    return entrada;
}

} // namespace

int Lineas_devolucion::col(const QString& nombre) const
{
    return grid_->columna(nombre);
}

// Only the cells are trimmed, so product and unit must arrive trimmed to match. The first match
// wins, and 0 means there is none.
int Lineas_devolucion::Ubica_prod(const QString& producto, const QString& unidad) const
{
    for (int fila = 1; fila <= grid_->filas(); ++fila)
        if (grid_->texto(col(PRODUCTO), fila).trimmed() == producto && grid_->texto(col(UM), fila).trimmed() == unidad)
            return fila;
    return 0;
}

int Lineas_devolucion::Agrega(const QString& producto, const QString& unidad, const QString& cantidad, int decimales,
                              const Entrada& entrada)
{
    Nueva_fila(grid_, false);
    const int fila = grid_->filas();
    grid_->ponTexto(col(PRODUCTO), fila, producto);
    grid_->ponTexto(col(UM), fila, unidad);
    // The decimals are set before the quantity, so the text arrives in a cell that already has
    // them.
    grid_->modelo()->ponDecimales(col(CANTIDAD), fila, decimales);
    grid_->ponTexto(col(CANTIDAD), fila, cantidad);
    // The leading :: is needed because inside this class Linea_Grid names the method, not the
    // global type.
    grid_->ponTexto(col(PORCENTAJE), fila, ::Linea_Grid::Numero(entrada.porcentaje));
    if (!entrada.estado.isEmpty())
        Busca_combo_celda(grid_, entrada.estado, col(ESTADO), fila);
    grid_->ponTexto(col(BODEGA), fila, entrada.bodega);
    grid_->ponTexto(col(UBICA), fila, entrada.ubicacion);
    marca(fila);
    return fila;
}

int Lineas_devolucion::Linea_Grid(bool reemplaza, const QString& producto, const QString& descripcion, const QString& unidad,
                                  const QString& cantidad, int decimales, bool asociados, const Entrada& entrada, bool* nueva)
{
    int fila = Ubica_prod(producto, unidad);
    if (nueva)
        *nueva = fila == 0;
    if (fila > 0) {
        QString valor = ::Linea_Grid::Numero(cantidad);
        // With 5 in the grid and 3 entered, the line becomes 8, or 3 when replacing. Percentage,
        // state, warehouse and location of the existing line stay as they were.
        if (!reemplaza)
            valor = Suma_decimal(valor, ::Linea_Grid::Numero(grid_->texto(col(CANTIDAD), fila)));
        grid_->ponTexto(col(CANTIDAD), fila, valor);
        marca(fila);
        const QString ahora = ::Linea_Grid::Numero(grid_->texto(col(CANTIDAD), fila));
        if (asociados && Positivo(ahora))
            Revisa_Asociados(producto, ahora, En_unidad(entrada, unidad));
        return fila;
    }
    fila = Agrega(producto, unidad, ::Linea_Grid::Numero(cantidad), decimales, entrada);
    grid_->ponTexto(col(DESCRIPCION), fila, descripcion);
    // The "0" tells Revisa_Asociados that the line is new: it appends the associated products
    // without looking for existing lines and takes its base quantity from entrada.cantidad, not
    // from the cantidad argument.
    if (asociados)
        Revisa_Asociados(producto, QStringLiteral("0"), En_unidad(entrada, unidad));
    return fila;
}

// A positive cantidadModif means an existing line changed, and associated lines are then updated
// where found. Without an asociados function, or for a product that compuesto accepts, nothing
// happens.
void Lineas_devolucion::Revisa_Asociados(const QString& producto, const QString& cantidadModif, const Entrada& entrada,
                                         QStringList cadena)
{
    if (!f_.asociados || (f_.compuesto && f_.compuesto(producto)))
        return;
    // cadena is the path from the first product down to this one. A product already on it is
    // skipped, so A bringing B and B bringing A stops there instead of recursing without end.
    if (cadena.isEmpty())
        cadena << producto;
    const bool cambio = Positivo(cantidadModif);
    const QString base = cambio ? ::Linea_Grid::Numero(cantidadModif) : ::Linea_Grid::Numero(entrada.cantidad);
    // Every association first: a nested product's own come after its siblings.
    QList<std::pair<QString, QString>> siguientes;
    for (const Lineas_venta::Asociado& a : f_.asociados(producto)) {
        if (cadena.contains(a.producto) || (f_.admite && !f_.admite(a.producto)))
            continue;
        const QString unidad = a.unidad.trimmed().isEmpty() ? entrada.unidad : a.unidad.trimmed();
        // An association's own quantity is taken as it is, not multiplied: with a base of 4, a
        // blank one gives 4 and a 2 gives 2.
        const QString cantidad = a.cantidad.trimmed().isEmpty() ? base : ::Linea_Grid::Numero(a.cantidad);
        const int fila = cambio ? Ubica_prod(a.producto, unidad) : 0;
        if (fila > 0) {
            grid_->ponTexto(col(CANTIDAD), fila, cantidad);
            marca(fila);
        } else {
            Agrega(a.producto, unidad, cantidad, 5, entrada);
        }
        siguientes.append({a.producto, cantidad});
    }
    // Each branch extends its own copy of the path, so siblings do not block each other. The
    // positive quantity passed on puts the nested levels in change mode, even below a new line.
    for (const auto& [siguiente, cantidad] : std::as_const(siguientes)) {
        QStringList mas = cadena;
        mas << siguiente;
        if (Positivo(cantidad))
            Revisa_Asociados(siguiente, cantidad, entrada, mas);
    }
}

void Lineas_devolucion::Cambio_celda(int columna, int fila, const Entrada& entrada)
{
    // A change in the mark column is ignored, since marking a row is itself a write to that
    // column.
    if (columna == col(GRABA) || fila < 1 || fila > grid_->filas())
        return;
    marca(fila);
    const QString cantidad = ::Linea_Grid::Numero(grid_->texto(col(CANTIDAD), fila));
    // An edit in any other column brings the associations up to date, not only one of the
    // quantity. At zero or below, the row is marked and its associated lines stay untouched.
    if (Positivo(cantidad))
        Revisa_Asociados(grid_->texto(col(PRODUCTO), fila).trimmed(), cantidad,
                         En_unidad(entrada, grid_->texto(col(UM), fila).trimmed()));
}

QList<int> Lineas_devolucion::marcadas() const
{
    return ::Linea_Grid(grid_, ColumnasLinea{.graba = col(GRABA)}).marcadas();
}

void Lineas_devolucion::marca(int fila)
{
    ::Linea_Grid(grid_, ColumnasLinea{.graba = col(GRABA)}).marca(fila);
}
