/*
 * Sets up the general reservation tab for till invoices; the class adds no behaviour beyond this
 * configuration. The constructor hands the base the tables, queries and routine names to use, plus
 * two functions for a product's decimals and a line's figures. The two queries take the company as
 * $1.
 */
#include "Reserva_PV.h"

#include "FUN_PV_PRODUCTO.h"
#include "Lineas_PV.h"

Reserva_PV::Reserva_PV(std::function<QString()> numero, std::function<bool()> edita, QWidget* padre)
    : Reserva_documento(
          {.documento = QStringLiteral("factura"),
           .configuracion = QStringLiteral("selPV_FACTURA-Reserva"),
           .lineas = QStringLiteral("PV_FACTURA_DET"),
           .reservas = QStringLiteral("PV_FACTURA_RESERVA"),
           .numero = QStringLiteral("SECUENCIA_INGRESO"),
           .productos = QStringLiteral("PV_PRODUCTO"),
           .nombresBodega = QStringLiteral("PV_BODEGA"),
           .ubicaciones = QStringLiteral("PV_UBICACION"),
           // The point's own warehouses.
           .bodegas = QStringLiteral("Select rtrim(CODIGO_BODEGA), DESCRIPCION_BODEGA From PV_BODEGA Where CODIGO_EMPRESA = $1"
                                     " And BODEGA_DEL_PUNTO = 1 Order By CODIGO_BODEGA"),
           .unidadStock = QStringLiteral("Select rtrim(UNIDAD_MEDIDA_ST) From PV_PARAMETRO Where CODIGO_EMPRESA = $1"),
           .caja = true,
           .graba = QStringLiteral("pv_factura_reserva_graba"),
           .lectura = QStringLiteral("pv_factura_reserva_lee"),
           .decimales = [](const QString& producto) { return Decimales_Producto_PV(producto, QStringLiteral("C")); },
           .cifras =
               [](const QString& pedido_um, const QString& pedido_st, const QString& reservado_st, const QString& pendiente_st) {
                   // The returned list carries no names, so its order is its meaning: ordered,
                   // reserved and pending in the um figures, then the same three in the st
                   // figures. Changing the order would mix up the figures without any compile
                   // error.
                   const Cifras_linea_PV c = Cifras_linea(pedido_um, pedido_st, reservado_st, pendiente_st);
                   return QStringList{c.pedido_um, c.reservado_um, c.pendiente_um, c.pedido_st, c.reservado_st, c.pendiente_st};
               }},
          std::move(numero), std::move(edita), padre)
{
}
