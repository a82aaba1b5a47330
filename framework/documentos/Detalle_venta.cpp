/*
 * Moves a sale's lines between the entry strip, the stored document and the form's grid, through
 * the functions the form hands over in f_. pendiente puts what is left in the strip into the grid,
 * cambio passes an edited quantity on to Lineas_venta, and lee refills the grid from the stored
 * lines. Once pendiente or lee has filled the grid, the form's lock is applied again for the mode.
 */
#include "Detalle_venta.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTabWidget>

#include <utility>

#include "Asociaciones_venta.h"
#include "Ayudas_forma.h"
#include "Entrada_linea.h"
#include "Grid.h"
#include "Mensajes.h"
#include "Pestanas_venta.h"
#include "Resultado.h"

Lineas_venta Detalle_venta::lineas() const
{
    if (f_.asociados)
        return Lineas_venta(f_.grid(), {.compuesto = nullptr, .asociados = f_.asociados}, f_.columnas);
    return Lineas_venta(f_.grid(), Asociaciones_centrales(), f_.columnas);
}

bool Detalle_venta::pendiente()
{
    // The template's entry strip, with the sales kind's grid rules (associated products, no location).
    Entrada_linea* e = f_.entrada();
    QTabWidget* tabs = f_.pestanas.tabs();
    if (!e->producto()->text().trimmed().isEmpty()) {
        f_.confirma();
        if (e->productoActual.isEmpty()) {
            tabs->setCurrentIndex(Pestanas_venta::MERCADERIA);
            e->enfoca_producto();
            return false;
        }
        if (Valida_requerido(e->unidad(), tabs, Pestanas_venta::MERCADERIA))
            return false;
        // Kept beyond this call: a quantity typed later without a product is applied to this
        // product and unit by the branch below.
        e->linea = {.producto = e->productoActual, .unidad = e->unidad()->text().trimmed()};
        lineas().pon(e->linea.producto, e->linea.unidad, e->descripcion()->text(), e->cantidad()->text(), f_.decimales(), false);
        f_.limpia();
    } else if (!e->cantidad()->text().trimmed().isEmpty()) {
        if (e->linea.producto.isEmpty()) {
            Mensaje_error(QStringLiteral("Indique el producto a trabajar"));
            tabs->setCurrentIndex(Pestanas_venta::MERCADERIA);
            e->producto()->setFocus();
            return false;
        }
        const int d = e->decimales_de(e->linea.producto);
        lineas().pon(e->linea.producto, e->linea.unidad, QString(), e->cantidad()->text(), d, true);
        f_.limpia();
    }
    f_.bloquea();
    return true;
}

void Detalle_venta::cambio(int columna, int fila)
{
    if (cambiando_ || columna != f_.columnas.cantidad || fila < 1 || f_.leyendo())
        return;
    // The associated lines' quantities are written into the same grid, which brings calls back
    // here; the mark turns them away and is restored on return.
    const QScopedValueRollback<bool> marca(cambiando_, true);
    lineas().cambio_cantidad(fila);
}

void Detalle_venta::lee()
{
    f_.vacia();
    Resultado rs;
    if (!f_.leidas(rs))
        return;
    Grid* g = f_.grid();
    const Lineas_venta::Columnas& k = f_.columnas;
    // The save mark's column is not read: the result carries the two decimals from that position
    // on. With graba at 8, texts 1 to 7 fill the grid, 8 is the quantity decimals and 9 the price
    // decimals.
    const int ultima = k.graba - 1;
    // Every line's row at once (a new row starts empty), then filled; the view hears of the cells
    // filled and locked once, at the end, not cell by cell.
    int fila = g->filas();
    g->ponFilas(fila + rs.filas() - rs.fila());
    const ModeloGrid::Llenado llenado(g->modelo());
    for (; !rs.eof(); rs.siguiente()) {
        ++fila;
        const int cantidad = rs.texto(ultima + 1).toInt();
        const int precio = rs.texto(ultima + 2).toInt();
        for (int c : std::as_const(f_.decimalesCantidad))
            g->modelo()->ponDecimales(c, fila, cantidad);
        for (int c : std::as_const(f_.decimalesPrecio))
            g->modelo()->ponDecimales(c, fila, precio);
        for (int c = 1; c <= ultima; ++c)
            g->ponTexto(c, fila, c == k.unidad || c == k.producto || c == k.descripcion ? rs.texto(c).trimmed() : rs.texto(c));
        g->ponTexto(k.graba, fila, QString());
    }
    f_.bloquea();
}
