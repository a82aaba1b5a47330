/*
 * Describes a stock movement as a Documento_impreso, keyed by company, warehouse, type and number,
 * and leaves the checks, the count and the print to Imprime_con_detalle.
 */
#include "Imprime_movimiento.h"

#include "Impresion_documento.h"
#include "Servicios.h"

void Imprime_movimiento(const QString& bodega, const QString& tipo, const QString& numero, const QString& destino)
{
    // The number stays last because only that entry is treated as numeric. No formulas are given,
    // so the caller's parameter list is left untouched.
    Imprime_con_detalle({.encabezado = QStringLiteral("IN_MOVIMIENTO_ENC"),
                         .detalle = QStringLiteral("IN_MOVIMIENTO_DET"),
                         .llave = {{QStringLiteral("CODIGO_EMPRESA"), servicios().ID_EMPRESA()},
                                   {QStringLiteral("CODIGO_BODEGA"), bodega},
                                   {QStringLiteral("CODIGO_TIPO_MOVIMIENTO"), tipo},
                                   {QStringLiteral("NUMERO_MOVIMIENTO"), numero}},
                         .reporte = QStringLiteral("IN_Movimiento_ES"),
                         .titulo = QStringLiteral("Impresión de movimientos de mercadería"),
                         .palabra = QStringLiteral("movimiento")},
                        destino);
}
