/*
 * Prints a sales return and, if the user agrees, the stock movements linked to it. Formato_DEV
 * prints the return first and gives up with false only if that fails; from then on each way out
 * returns true, because the return itself is already out. The movement keys come from the return's
 * own references or, when these name a goods income, from the references of that income.
 */
#include "Devolucion_impresion.h"

#include <QList>

#include "Impresion_documento.h"
#include "Imprime_movimiento.h"
#include "Literales_SQL.h"
#include "Manejo_Reportes.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Resultado.h"

namespace {

// Warehouse, type and number of each movement a query gives, read whole before any prints (each
// print runs statements of its own).
QList<QStringList> Movimientos(Resultado& rs)
{
    // Takes columns 1 to 3 by position, so a query handed to it must select warehouse, type and
    // number first. It leaves the result at its end.
    QList<QStringList> movimientos;
    for (; !rs.eof(); rs.siguiente())
        movimientos << QStringList{rs.texto(1).trimmed(), rs.texto(2).trimmed(), rs.texto(3).trimmed()};
    return movimientos;
}

} // namespace

bool Formato_DEV(const Llave_devolucion& l, const QString& destino)
{
    // The return and its movements are one print for the user.
    const Lote_impresion lote;
    // The three key values go in twice: as the key of the header and detail tables, and as report
    // formulas, where company and branch are text literals and the number is a numeric one.
    const Documento_impreso devolucion{.encabezado = QStringLiteral("FA_DEVOLUCION_ENC"),
                                       .detalle = QStringLiteral("FA_DEVOLUCION_DET"),
                                       .llave = {{QStringLiteral("CODIGO_EMPRESA"), l.empresa},
                                                 {QStringLiteral("CODIGO_SUCURSAL"), l.sucursal},
                                                 {QStringLiteral("NUMERO_DEVOLUCION"), l.numero}},
                                       .reporte = QStringLiteral("FA_Devolucion"),
                                       .titulo = QStringLiteral("Impresión de devoluciones"),
                                       .palabra = QStringLiteral("devolución"),
                                       .articulo = QStringLiteral("la"),
                                       .formulas = {QStringLiteral("_empresa=") + Texto_SQL(l.empresa),
                                                    QStringLiteral("_sucursal=") + Texto_SQL(l.sucursal),
                                                    QStringLiteral("_num_docto=") + Numero_SQL(l.numero)}};
    if (!Imprime_con_detalle(devolucion, destino))
        return false;

    Sentencia_ligada s;
    s.agrega(QStringLiteral("Select MOVIMIENTO_BODEGA, MOVIMIENTO_TIPO, MOVIMIENTO_NUMERO, INGRESO_TIPO, INGRESO_NUMERO"
                            " From FA_DEVOLUCION_INV_REF Where CODIGO_EMPRESA = ")
             + s.texto_ligado(l.empresa) + QStringLiteral(" And CODIGO_SUCURSAL = ") + s.texto_ligado(l.sucursal)
             + QStringLiteral(" And NUMERO_DEVOLUCION = ") + s.numero_ligado(l.numero)
             + QStringLiteral(" Order By MOVIMIENTO_BODEGA, MOVIMIENTO_TIPO, MOVIMIENTO_NUMERO"));
    Resultado rs;
    // Without reference rows there is nothing to offer, so the user is not asked.
    if (s.lee(rs) != Lectura::Filas)
        return true;
    // Read before Movimientos moves the result past its last row. The first row's income stands
    // for the whole return.
    const QString tipoIngreso = rs.texto(4).trimmed();
    const QString numeroIngreso = rs.texto(5).trimmed();
    QList<QStringList> movimientos = Movimientos(rs);
    // Asked once the rows are read and before any movement prints. An answer other than Yes ends
    // here, still with true.
    if (Mensaje_confirmacion(QStringLiteral("Desea imprimir los movimientos de inventario generados por la autorización de la "
                                            "devolución?"))
        != RESPUESTA_SI)
        return true;
    // A goods income's movements are the income's own.
    if (!tipoIngreso.isEmpty()) {
        // The income's movements replace the list read above; they are not added to it. With a
        // blank income type that list prints as it is.
        Sentencia_ligada referencias;
        referencias.agrega(QStringLiteral("Select CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO From IN_INGRESO_REFERENCIA"
                                          " Where CODIGO_EMPRESA = ")
                           + referencias.texto_ligado(l.empresa)
                           + QStringLiteral(" And CODIGO_SUCURSAL = ") + referencias.texto_ligado(l.sucursal)
                           + QStringLiteral(" And CODIGO_TIPO_INGRESO = ") + referencias.texto_ligado(tipoIngreso)
                           + QStringLiteral(" And NUMERO_INGRESO = ") + referencias.numero_ligado(numeroIngreso)
                           + QStringLiteral(" Order By CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO"));
        Resultado ingreso;
        // An income without rows prints no movements; it does not fall back on the first list.
        if (referencias.lee(ingreso) != Lectura::Filas)
            return true;
        movimientos = Movimientos(ingreso);
    }
    // The outcome of one movement is not looked at, so the loop goes on to the next. std::as_const
    // keeps the loop from detaching the Qt list.
    for (const QStringList& m : std::as_const(movimientos))
        Imprime_movimiento(m.at(0), m.at(1), m.at(2), destino);
    return true;
}
