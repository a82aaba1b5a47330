// The return's lines: the entry row's product into the grid, by the lines' rules (with an invoice
// only its goods come back).
#include "selFAC_DEVOLUCION.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include "Ayudas_forma.h"
#include "Factura_devolucion.h"
#include "Lineas_devolucion.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Resultado.h"

// --- Lines --------------------------------------------------------------------------------------

Lineas_devolucion selFAC_DEVOLUCION::Lineas()
{
    // The rules are built anew at each call, from the invoice as the boxes hold it now, so a
    // change of invoice counts from the next line on.
    const Factura_referida f = Factura();
    // The three parts are needed together to find the invoice's lines. With one of them empty no
    // filter is given and FA_FACTURA_DET is not asked.
    const bool conFactura = !f.serie.isEmpty() && !f.numero.isEmpty() && !f.sucursal.isEmpty();
    const Lineas_venta::Fuente central = Asociaciones_centrales();
    return Lineas_devolucion(
        lineas()->grid(),
        {.compuesto = central.compuesto,
         .asociados = central.asociados,
         // With an invoice only its goods come back.
         .admite = conFactura ? std::function<bool(const QString&)>([f](const QString& producto) {
             // The lambda keeps its own copy of f, as it runs after this method has returned. A
             // query that fails answers false, like a product the invoice does not have.
             Resultado rs;
             return Sentencia_ligada{QStringLiteral("Select 1 From FA_FACTURA_DET Where CODIGO_EMPRESA = $1 And CODIGO_SUCURSAL = $2"
                                                    " And CODIGO_SERIE = $3 And NUMERO_FACTURA = $4::integer And CODIGO_PRODUCTO = $5"),
                                     {f.empresa, f.sucursal, f.serie, f.numero, producto}, &rs}.ejecuta()
                 && !rs.eof();
         })
                               : std::function<bool(const QString&)>()});
}

void selFAC_DEVOLUCION::Linea_Grid_devolucion(bool reemplaza, const QString& producto, const QString& descripcion,
                                              const QString& unidad, const QString& cantidad, bool asociados)
{
    // The values go in by position, so their order must stay that of Entrada: unit, quantity,
    // percentage, state of the goods, warehouse, location. The last two go as codes, the state as
    // the text shown.
    const Lineas_devolucion::Entrada fila{lineas()->entrada()->unidad()->text().trimmed(), lineas()->entrada()->cantidad()->text(),
                                          PORCENTAJE_APLICADO->text(), VALOR_MOTIVO_DET->currentText(), Codigo(CODIGO_BODEGA),
                                          Codigo(lineas()->entrada()->ubicacion())};
    Lineas().Linea_Grid(reemplaza, producto, descripcion, unidad, cantidad, lineas()->entrada()->decimales_de(producto), asociados, fila);
    // Done after the grid has changed, so the locks also cover a line just added.
    lineas()->Bloquea_lineas();
}

// Brings what is still typed in the entry row into the grid. A product makes a new line; a
// quantity alone changes the line remembered in entrada()->linea; with neither there is nothing to
// do and it answers true. False means something is lacking and the caller should not go on.
bool selFAC_DEVOLUCION::Linea_pendiente_devolucion()
{
    const int mercaderia = indice_devolucion(DEV_MERCADERIA);
    if (!lineas()->entrada()->producto()->text().trimmed().isEmpty()) {
        // The cursor may still be in the product box, so its leaving is run by hand before
        // productoActual is tested below.
        lineas()->PRODUCTO_LostFocus();
        // Valida_requerido answers true when the field is lacking, hence the false returned here.
        if (Valida_requerido(VALOR_MOTIVO_DET, pestanas().tabs(), mercaderia))
            return false;
        if (lineas()->entrada()->productoActual.isEmpty()) {
            pestanas().tabs()->setCurrentIndex(mercaderia);
            lineas()->entrada()->enfoca_producto();
            return false;
        }
        if (Valida_requerido(lineas()->entrada()->unidad(), pestanas().tabs(), mercaderia) || Valida_requerido(CODIGO_BODEGA, pestanas().tabs(), mercaderia))
            return false;
        // Remembered before the row is cleared: the branch for a quantity alone takes its product
        // and unit from here.
        lineas()->entrada()->linea = {.producto = lineas()->entrada()->productoActual, .unidad = lineas()->entrada()->unidad()->text().trimmed()};
        Linea_Grid_devolucion(false, lineas()->entrada()->linea.producto, lineas()->entrada()->descripcion()->text(), lineas()->entrada()->linea.unidad,
                              lineas()->entrada()->cantidad()->text(), true);
        Limpia_entrada();
    } else if (!lineas()->entrada()->cantidad()->text().trimmed().isEmpty()) {
        if (lineas()->entrada()->linea.producto.isEmpty()) {
            Mensaje_error(QStringLiteral("Indique el producto a trabajar"));
            pestanas().tabs()->setCurrentIndex(mercaderia);
            lineas()->entrada()->producto()->setFocus();
            return false;
        }
        // Here reemplaza is true: after a line entered with 5, typing just 8 asks for 8 in that
        // line instead of a second line. Only the quantity box is emptied afterwards.
        Linea_Grid_devolucion(true, lineas()->entrada()->linea.producto, QString(), lineas()->entrada()->linea.unidad, lineas()->entrada()->cantidad()->text(), true);
        lineas()->entrada()->cantidad()->clear();
    }
    return true;
}
