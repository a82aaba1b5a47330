/*
 * Runs the grid of products associated with the current one. Typing a code, or picking one by
 * double click, leads to busca, which fills the cells that depend on it. lee loads the stored rows
 * through that same lookup, with leyendo_ raised to silence the change handler, and lineas hands
 * the rows back as plain values.
 */
#include "Asociados_producto.h"

#include "Campos_forma.h"
#include "Detalle_grid.h"
#include "Grid.h"
#include "Lista_seleccion.h"
#include "Manejo_Grid.h"
#include "Pila_valores.h"
#include "Sesion.h"
#include "Subcodigos.h"
#include "lisPRODUCTO.h"

namespace {
// The grid's columns by name (the code's is its table column).
const QString ASOCIADO_CODIGO = QStringLiteral("PRODUCTO_ASOCIADO");
const QString ASOCIADO_DESCRIPCION = QStringLiteral("ASOCIADO_DESCRIPCION");
const QString ASOCIADO_UNIDAD = QStringLiteral("UM");
const QString ASOCIADO_CANTIDAD = QStringLiteral("ASOCIADO_CANTIDAD");
} // namespace

Asociados_producto::Asociados_producto(Campos_forma* campos, const QString& pestana, const QString& forma, QObject* padre)
    : QObject(padre)
{
    // Under the composed choice of its tab, at its own height.
    auto* g = new Grid;
    g->setObjectName(QStringLiteral("ASOCIADO"));
    campos->agrega(pestana, g, 0);
    ColumnaDetalle codigo = Columna_detalle("Código", "6.875", "T", "30");
    // Built apart from the other columns because it alone carries the key, code and uppercase
    // flags.
    codigo.columna = ASOCIADO_CODIGO;
    codigo.llave = codigo.codigo = codigo.mayusculas = true;
    detalle_ = new Detalle_grid({.tabla = QStringLiteral("IN_PRODUCTO_ASOCIADO"), .seccion = QStringLiteral("_ASO"),
                                 .columnas = {codigo,
                                              Columna_detalle("Descripción", "17.875", "T", "80", "", {}, "", true).llamada(ASOCIADO_DESCRIPCION).fijada(),
                                              Columna_detalle("Unidad de medida", "11.75", "C", "").llamada(ASOCIADO_UNIDAD),
                                              Columna_detalle("Cantidad/Factor", "12.25", "N", "10", "5").llamada(ASOCIADO_CANTIDAD)},
                                 .pregunta = QStringLiteral("Está seguro de eliminar el producto asociado: %1?"),
                                 .encabezadosFila = false, .guarda = false},
                                g, forma, this);
    detalle_->define();
    // The column test keeps the description that busca writes from starting another lookup.
    connect(g, &Grid::cambio, this, [this](int col, int fila) {
        if (col == detalle_->columna(ASOCIADO_CODIGO) && !leyendo_)
            busca(fila);
    });
    connect(g, &QAbstractItemView::doubleClicked, this, [this, g](const QModelIndex& indice) {
        // Model indexes count from 0 and the grid's columns and rows from 1, hence the + 1 here
        // and below.
        if (indice.column() + 1 != detalle_->columna(ASOCIADO_CODIGO) || modo() == MODO_CONSULTAR || modo() == MODO_ELIMINAR)
            return;
        Apila_valor(false);
        Apila_valor(producto());
        // The order of the tests matters: the accepted flag is popped first, and the code is
        // popped only when that flag is true.
        if (Lista_seleccion::muestra<lisPRODUCTO>() && Saca_valor().toBool()) {
            detalle_->ponTexto(ASOCIADO_CODIGO, indice.row() + 1, Saca_valor().toString().trimmed());
            busca(indice.row() + 1);
        }
    });
}

Grid* Asociados_producto::grid() const
{
    return detalle_->grid();
}

// An empty or unknown code blanks the description and stops there, so the row keeps its earlier
// unit list and decimals.
void Asociados_producto::busca(int fila)
{
    Grid* g = grid();
    const QString codigo = Parte_codigo(detalle_->texto(ASOCIADO_CODIGO, fila)).trimmed();
    const QString descripcion = codigo.isEmpty() ? QString() : Descripcion_producto(empresa(), codigo);
    detalle_->ponTexto(ASOCIADO_DESCRIPCION, fila, descripcion);
    if (descripcion.isEmpty())
        return;
    g->modelo()->ponElementos(detalle_->columna(ASOCIADO_UNIDAD), fila, Unidades_asociado(empresa(), codigo));
    // The quantity takes the decimals of the associated product's type.
    g->modelo()->ponDecimales(detalle_->columna(ASOCIADO_CANTIDAD), fila, Decimales_cantidad(empresa(), codigo));
}

void Asociados_producto::lee()
{
    Grid* g = grid();
    leyendo_ = true;
    g->ponFilas(0);
    for (const LineaAsociado& l : Lee_asociados(empresa(), producto())) {
        Nueva_fila(g, false);
        const int f = g->filas();
        detalle_->ponTexto(ASOCIADO_CODIGO, f, l.codigo);
        // Must come before the unit and quantity are set, as it gives those cells their list and
        // decimals.
        busca(f);
        if (!l.um.isEmpty())
            Pon_codigo_celda(g, detalle_->columna(ASOCIADO_UNIDAD), f, l.um);
        detalle_->ponTexto(ASOCIADO_CANTIDAD, f, l.cantidad);
    }
    // Leaves a blank row for typing: three stored associates give 4 rows, none gives 1.
    Nueva_fila(g, false);
    leyendo_ = false;
}

// Every row is returned, blank ones too, so an untouched grid yields a last line with an empty
// code.
QList<LineaAsociado> Asociados_producto::lineas() const
{
    Grid* g = grid();
    QList<LineaAsociado> lineas;
    for (int f = 1; f <= g->filas(); ++f)
        lineas << LineaAsociado{Parte_codigo(detalle_->texto(ASOCIADO_CODIGO, f)), Parte_codigo(detalle_->texto(ASOCIADO_UNIDAD, f)),
                                detalle_->texto(ASOCIADO_CANTIDAD, f)};
    return lineas;
}
