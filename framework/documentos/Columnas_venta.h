#pragma once
// What the sales documents' declarations share: the columns their lines all have and the list's
// table. A member builds its lines from them and states only its own columns.
#include <QList>
#include <QString>

#include "Forma_documento.h"

struct Columnas_venta {
    using Columna = Forma_documento::Columna;

    // A number column of the lines: name, caption, width in characters, length, decimals and what
    // the lines' read gives it.
    static Columna Numero(const QString& nombre, const char* titulo, const char* ancho, const char* largo, const char* decimales,
                          const char* lectura);
    // A price column, in the product's price decimals.
    static Columna Precio(const QString& nombre, const char* titulo, const char* ancho, const char* lectura);
    // The prices, discounts, taxes and stock of a line: from "Precio Lista" to "STOCK".
    static QList<Columna> Precios();
    // The save mark, hidden: the lines' last column.
    static Columna Graba();
    // The line's entry number, hidden.
    static Columna Correlativo();
    // The lines of a sales document: the quantity typed (in the product's decimals), unit, product,
    // description, the price and the line's total; then `propias`; the prices (Precios); `finales`;
    // the save mark. Each reads its column of the lines M (the product's description from P).
    static QList<Columna> Lineas(const QList<Columna>& propias = {}, const QList<Columna>& finales = {});
    // The lines of a document whose products are reserved (an order, a till's sale): what is still
    // to reserve (stock units) after the line's total, and at the end the reserved quantity and the
    // entry number, hidden.
    static QList<Columna> Lineas_reserva();
    // The list's table: the header joined with its customer and salesperson (a document without
    // them is not listed).
    static QString Tabla_lista(const QString& encabezado);
};
