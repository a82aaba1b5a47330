/*
 * Prints an income with its lines, then reads which stock movements belong to it and prints them
 * one by one to the same destination. The income goes first, and if it is not printed the
 * movements are not even looked up. The result speaks only for the income: once it has printed,
 * the function returns True, also when there are no movements.
 */
#include "Impresion_ingreso.h"

#include <QList>

#include "Impresion_documento.h"
#include "Imprime_movimiento.h"
#include "Manejo_Reportes.h"
#include "Manejo_SQL.h"
#include "Resultado.h"

bool Formato_ING(const Llave_ingreso& l, const QString& destino, bool muestraCosto)
{
    // The income and its movements are one print for the user.
    const Lote_impresion lote;
    // The report's formula is the opposite of the argument: muestraCosto true sends
    // SUPRIME_COSTO=False.
    const Documento_impreso ingreso{.encabezado = QStringLiteral("IN_INGRESO_ENC"),
                                    .detalle = QStringLiteral("IN_INGRESO_DET"),
                                    .llave = {{QStringLiteral("CODIGO_EMPRESA"), l.empresa},
                                              {QStringLiteral("CODIGO_SUCURSAL"), l.sucursal},
                                              {QStringLiteral("CODIGO_TIPO_INGRESO"), l.tipo},
                                              {QStringLiteral("NUMERO_INGRESO"), l.numero}},
                                    .reporte = QStringLiteral("IN_Ingreso_Costo"),
                                    .titulo = QStringLiteral("Impresión de ingresos con costo"),
                                    .palabra = QStringLiteral("ingreso con costo"),
                                    .formulas = {QStringLiteral("SUPRIME_COSTO=")
                                                 + (muestraCosto ? QStringLiteral("False") : QStringLiteral("True"))}};
    if (!Imprime_con_detalle(ingreso, destino))
        return false;
    // Every movement is read before the first prints: each print runs statements of its own.
    Sentencia_ligada s;
    // The key values are bound as parameters rather than written into the text; the number is
    // bound as a number, the others as text.
    s.agrega(QStringLiteral("Select CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO From IN_INGRESO_REFERENCIA"
                            " Where CODIGO_EMPRESA = ") + s.texto_ligado(l.empresa) + QStringLiteral(" And CODIGO_SUCURSAL = ")
             + s.texto_ligado(l.sucursal) + QStringLiteral(" And CODIGO_TIPO_INGRESO = ") + s.texto_ligado(l.tipo)
             + QStringLiteral(" And NUMERO_INGRESO = ") + s.numero_ligado(l.numero));
    Resultado rs;
    QList<QStringList> movimientos;
    // Columns count from 1 in the order of the Select: warehouse, movement type, number.
    for (s.lee(rs); !rs.eof(); rs.siguiente())
        movimientos << QStringList{rs.texto(1).trimmed(), rs.texto(2).trimmed(), rs.texto(3).trimmed()};
    for (const QStringList& m : std::as_const(movimientos))
        Imprime_movimiento(m.at(0), m.at(1), m.at(2), destino);
    return true;
}
