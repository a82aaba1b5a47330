/*
 * Fills and reads a price grid whose rows are units and whose columns are currencies. define
 * builds the unit column and its rows, lee then adds a column per currency found in the stored
 * prices, and columnas turns the result back into data for saving. nuevaColumna is the single way
 * a currency column comes in, used by lee, by copiaColumna and from outside. Rows and columns
 * count from 1 through the grid but from 0 in the model's indexes and headers, and the last row is
 * always the deletion row, so loops over units stop before it.
 */
#include "Grid_precios.h"

#include <QColor>
#include <QHeaderView>
#include <QMouseEvent>

#include "Grid.h"
#include "Manejo_Grid.h"
#include "Mensajes.h"

namespace {
constexpr double ALTO_FILA_UNIDAD = 12;   // points

// A right click on a deletion box the user may tick ticks it, never unticks it.
class Filtro_marca : public QObject {
public:
    // The grid is the parent, so Qt deletes the filter together with it.
    explicit Filtro_marca(Grid* grid) : QObject(grid), grid_(grid) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Only presses of the right button are handled; other events go on to the grid as usual.
        if (e->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent*>(e)->button() != Qt::RightButton)
            return false;
        // The position is relative to the viewport, which is what indexAt expects. A click outside
        // the cells gives an invalid index.
        const QModelIndex i = grid_->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        if (i.isValid() && grid_->modelo()->flags(i).testFlag(Qt::ItemIsUserCheckable))
            grid_->ponTexto(i.column() + 1, i.row() + 1, QStringLiteral("1"));
        // The press is swallowed even when no box was hit, so a right click never reaches the
        // grid's own handling.
        return true;
    }

private:
    Grid* grid_;
};

// A currency title reads "code: description", so the part before the first colon is the code:
// "USD: Dolar" gives "USD".
QString Codigo_titulo(const Grid* g, int col)
{
    return g->modelo()->headerData(col - 1, Qt::Horizontal).toString().section(QLatin1Char(':'), 0, 0).trimmed();
}
} // namespace

Grid_precios::Grid_precios(Grid* grid) : grid_(grid)
{
    // A null grid is kept but not set up; of the methods, only grid() can then be called, since
    // the others use grid_ without testing it.
    if (!grid)
        return;
    grid->setFrameShape(QFrame::NoFrame);
    grid->verticalHeader()->setVisible(false);
    grid->flechasSalenDeEdicion = true;
    grid->setTabKeyNavigation(true);
    // Mouse events of a scroll area arrive at its viewport, so a filter on the grid itself would
    // not see them.
    grid->viewport()->installEventFilter(new Filtro_marca(grid));
}

void Grid_precios::define(const QString& empresa, const QString& producto, const QString& seccion)
{
    ModeloGrid::Columna um;
    um.tipo = ModeloGrid::Estatico;
    um.bloqueada = true;
    grid_->modelo()->defineColumnas({um});
    grid_->modelo()->ponTitulo(1, QStringLiteral("UM"));
    Lee_anchos(grid_, seccion);
    if (grid_->etiqueta == QLatin1String("-1"))
        grid_->ponAnchoColumna(1, 11);
    // The deletion row is added only when there are units: two units give three rows, no units
    // give none.
    QStringList filas = producto.isEmpty() ? QStringList() : Unidades_precio(empresa, producto);
    if (!filas.isEmpty())
        filas << QStringLiteral("** Eliminar **");
    grid_->ponFilas(int(filas.size()));
    // An empty grid takes no focus, as it has no cell to stand on.
    grid_->setFocusPolicy(filas.isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
    for (int i = 0; i < filas.size(); ++i) {
        grid_->ponTexto(1, i + 1, filas.at(i));
        if (i + 1 < filas.size())
            grid_->ponAltoFila(i + 1, ALTO_FILA_UNIDAD);
    }
    grid_->fijaPrimeraColumna(true);
}

void Grid_precios::lee(const GridPrecios& llave)
{
    // Keeps only the unit column, so define must have run before for the prices to find their
    // rows.
    grid_->cortaColumnas(1);
    if (llave.producto.isEmpty() || llave.nivel.isEmpty())
        return;
    QString anterior;
    // Each entry holds currency, unit and price. Entries of one currency must come together: a new
    // column opens when the currency changes, and coming back to an earlier one would be refused
    // as a duplicate.
    for (const QStringList& precio : Lee_precios(llave)) {
        if (precio.at(0) != anterior && !nuevaColumna(llave.empresa, precio.at(0)))
            continue;
        anterior = precio.at(0);
        for (int f = 1; f < grid_->filas(); ++f)
            if (grid_->texto(1, f).section(QLatin1Char(':'), 0, 0) == precio.at(1)) {
                // The current currency's column is always the last one, because nuevaColumna
                // appends.
                grid_->ponTexto(grid_->columnas(), f, precio.at(2));
                break;
            }
    }
}

bool Grid_precios::nuevaColumna(const QString& empresa, const QString& moneda)
{
    QStringList titulos;
    for (int c = 1; c <= grid_->columnas(); ++c)
        titulos << grid_->modelo()->headerData(c - 1, Qt::Horizontal).toString();
    // Columna_moneda gives a position from 0, or -1 when absent, so adding 1 gives the grid column
    // or 0. An empty currency is refused in the same way, pointing at column 1.
    const int existente = moneda.isEmpty() ? 1 : Columna_moneda(titulos, moneda) + 1;
    if (existente > 0) {
        Mensaje_error(QStringLiteral("La moneda que desea agregar ya existe, cambie los valores relacionados o eliminelo"));
        if (grid_->filas() > 0) {
            grid_->ponCeldaActiva(existente, 1);
            grid_->setFocus();
        }
        return false;
    }
    ModeloGrid::Columna col;
    col.tipo = ModeloGrid::Numero;
    col.minimo = QStringLiteral("0");
    col.maximo = margenes ? QStringLiteral("999") : QStringLiteral("9999999999");
    col.decimales = margenes ? 2 : decimales;
    grid_->agregaColumna(col);
    const int c = grid_->columnas();
    grid_->modelo()->ponTitulo(c, moneda + QStringLiteral(": ") + Descripcion_moneda(empresa, moneda));
    if (const int f = grid_->filas(); f > 0) {
        ModeloGrid::Columna casilla;
        casilla.tipo = ModeloGrid::Casilla;
        // The column is numeric, so its last cell is overridden to be a check box; without this
        // the deletion row would take a number.
        grid_->modelo()->ponAjuste(c, f, casilla);
        grid_->modelo()->ponFondo(c, f, QColor(192, 192, 192));
    }
    grid_->ponAnchoColumna(c, 13);
    // Applies the current lock again so that it covers the column just added.
    bloquea(bloqueado_);
    return true;
}

bool Grid_precios::copiaColumna(const QString& empresa, const QString& moneda, const QString& base, const QString& tasa)
{
    int columnaBase = 0;
    for (int c = 2; c <= grid_->columnas() && !columnaBase; ++c)
        if (Codigo_titulo(grid_, c) == base)
            columnaBase = c;
    // A rate of 0 would divide by zero: refused before anything is added.
    if (columnaBase && !moneda.isEmpty() && moneda != base && !margenes && !Copia_por_tasa({}, tasa, 0)) {
        // The check above runs Copia_por_tasa with no values, only to learn whether it accepts the
        // rate. Margins skip it because they are copied with rate 1.
        Mensaje_error(QStringLiteral("Ingrese un valor mayor a CERO (0)"));
        return false;
    }
    // Still True here, since the user has already been told; False is kept for a refused rate.
    if (!nuevaColumna(empresa, moneda))
        return true;
    const int c = grid_->columnas();
    // Without a column for the base currency the new one simply stays empty.
    if (columnaBase) {
        QStringList valores;
        for (int f = 1; f < grid_->filas(); ++f)
            valores << grid_->texto(columnaBase, f);
        if (const auto copia = Copia_por_tasa(valores, margenes ? QStringLiteral("1") : tasa, margenes ? 2 : decimales))
            for (int f = 1; f < grid_->filas(); ++f)
                grid_->ponTexto(c, f, copia->at(f - 1));
    }
    if (grid_->filas() > 0) {
        grid_->ponCeldaActiva(c, 1);
        grid_->setFocus();
    }
    return true;
}

QList<ColumnaPrecio> Grid_precios::columnas() const
{
    QList<ColumnaPrecio> columnas;
    // With no rows this is 0, so no column is marked for deletion and none has cells.
    const int eliminar = grid_->filas();
    for (int c = 2; c <= grid_->columnas(); ++c) {
        ColumnaPrecio col{.moneda = Codigo_titulo(grid_, c), .elimina = eliminar > 0 && grid_->valor(c, eliminar) == 1};
        for (int f = 1; f < eliminar; ++f)
            col.celdas << CeldaPrecio{grid_->texto(1, f).section(QLatin1Char(':'), 0, 0), grid_->texto(c, f)};
        columnas << col;
    }
    return columnas;
}

void Grid_precios::bloquea(bool bloqueado)
{
    bloqueado_ = bloqueado;
    Bloquea_grid(grid_, bloqueado, QStringLiteral("1,"), QString());
}
