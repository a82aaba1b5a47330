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
    const Factura_referida f = Factura();
    const bool conFactura = !f.serie.isEmpty() && !f.numero.isEmpty() && !f.sucursal.isEmpty();
    const Lineas_venta::Fuente central = Asociaciones_centrales();
    return Lineas_devolucion(
        grid(),
        {.compuesto = central.compuesto,
         .asociados = central.asociados,
         // With an invoice only its goods come back.
         .admite = conFactura ? std::function<bool(const QString&)>([f](const QString& producto) {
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
    const Lineas_devolucion::Entrada fila{entrada()->unidad()->text().trimmed(), entrada()->cantidad()->text(),
                                          PORCENTAJE_APLICADO->text(), VALOR_MOTIVO_DET->currentText(), Codigo(CODIGO_BODEGA),
                                          Codigo(entrada()->ubicacion())};
    Lineas().Linea_Grid(reemplaza, producto, descripcion, unidad, cantidad, entrada()->decimales_de(producto), asociados, fila);
    Bloquea_lineas();
}

bool selFAC_DEVOLUCION::Linea_pendiente_devolucion()
{
    const int mercaderia = indice_devolucion(DEV_MERCADERIA);
    if (!entrada()->producto()->text().trimmed().isEmpty()) {
        PRODUCTO_LostFocus();
        if (Valida_requerido(VALOR_MOTIVO_DET, pestanas().tabs(), mercaderia))
            return false;
        if (entrada()->productoActual.isEmpty()) {
            pestanas().tabs()->setCurrentIndex(mercaderia);
            entrada()->enfoca_producto();
            return false;
        }
        if (Valida_requerido(entrada()->unidad(), pestanas().tabs(), mercaderia) || Valida_requerido(CODIGO_BODEGA, pestanas().tabs(), mercaderia))
            return false;
        entrada()->linea = {.producto = entrada()->productoActual, .unidad = entrada()->unidad()->text().trimmed()};
        Linea_Grid_devolucion(false, entrada()->linea.producto, entrada()->descripcion()->text(), entrada()->linea.unidad,
                              entrada()->cantidad()->text(), true);
        Limpia_entrada();
    } else if (!entrada()->cantidad()->text().trimmed().isEmpty()) {
        if (entrada()->linea.producto.isEmpty()) {
            Mensaje_error(QStringLiteral("Indique el producto a trabajar"));
            pestanas().tabs()->setCurrentIndex(mercaderia);
            entrada()->producto()->setFocus();
            return false;
        }
        Linea_Grid_devolucion(true, entrada()->linea.producto, QString(), entrada()->linea.unidad, entrada()->cantidad()->text(), true);
        entrada()->cantidad()->clear();
    }
    return true;
}
