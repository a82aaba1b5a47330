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

Asociados_producto::Asociados_producto(Campos_forma* campos, const QString& pestana, const QString& forma, QObject* padre)
    : QObject(padre)
{
    // Under the composed choice of its tab, at its own height.
    auto* g = new Grid;
    g->setObjectName(QStringLiteral("ASOCIADO"));
    campos->agrega(pestana, g, 0);
    ColumnaDetalle codigo = Columna_detalle("Código", "6.875", "T", "30");
    codigo.columna = QStringLiteral("PRODUCTO_ASOCIADO");
    codigo.llave = codigo.codigo = true;
    detalle_ = new Detalle_grid({.tabla = QStringLiteral("IN_PRODUCTO_ASOCIADO"), .seccion = QStringLiteral("_ASO"),
                                 .columnas = {codigo, Columna_detalle("Descripción", "17.875", "T", "80", "", {}, "", true),
                                              Columna_detalle("Unidad de medida", "11.75", "C", ""),
                                              Columna_detalle("Cantidad/Factor", "12.25", "N", "10", "5")},
                                 .pregunta = QStringLiteral("Está seguro de eliminar el producto asociado: %1?"),
                                 .bloqueadas = QStringLiteral("2,"), .columnaNueva = 1, .encabezadosFila = false, .guarda = false},
                                g, forma, this);
    detalle_->define();
    connect(g, &Grid::cambio, this, [this](int col, int fila) {
        if (col == 1 && !leyendo_)
            busca(fila);
    });
    connect(g, &QAbstractItemView::doubleClicked, this, [this, g](const QModelIndex& indice) {
        if (indice.column() != 0 || modo() == MODO_CONSULTAR || modo() == MODO_ELIMINAR)
            return;
        Apila_valor(false);
        Apila_valor(producto());
        if (Lista_seleccion::muestra<lisPRODUCTO>() && Saca_valor().toBool()) {
            g->ponTexto(1, indice.row() + 1, Saca_valor().toString().trimmed());
            busca(indice.row() + 1);
        }
    });
}

Grid* Asociados_producto::grid() const
{
    return detalle_->grid();
}

void Asociados_producto::busca(int fila)
{
    Grid* g = grid();
    const QString codigo = Parte_codigo(g->texto(1, fila)).trimmed();
    const QString descripcion = codigo.isEmpty() ? QString() : Descripcion_producto(empresa(), codigo);
    g->ponTexto(2, fila, descripcion);
    if (descripcion.isEmpty())
        return;
    g->modelo()->ponElementos(3, fila, Unidades_asociado(empresa(), codigo));
    // The quantity takes the decimals of the associated product's type.
    g->modelo()->ponDecimales(4, fila, Decimales_cantidad(empresa(), codigo));
}

void Asociados_producto::lee()
{
    Grid* g = grid();
    leyendo_ = true;
    g->ponFilas(0);
    for (const LineaAsociado& l : Lee_asociados(empresa(), producto())) {
        Nueva_fila(g, false);
        const int f = g->filas();
        g->ponTexto(1, f, l.codigo);
        busca(f);
        if (!l.um.isEmpty())
            Pon_codigo_celda(g, 3, f, l.um);
        g->ponTexto(4, f, l.cantidad);
    }
    Nueva_fila(g, false);
    leyendo_ = false;
}

QList<LineaAsociado> Asociados_producto::lineas() const
{
    Grid* g = grid();
    QList<LineaAsociado> lineas;
    for (int f = 1; f <= g->filas(); ++f)
        lineas << LineaAsociado{Parte_codigo(g->texto(1, f)), Parte_codigo(g->texto(3, f)), g->texto(4, f)};
    return lineas;
}
