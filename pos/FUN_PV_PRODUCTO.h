#pragma once
// The till's product lookup, on its own tables (PV_PARAMETRO, PV_PRODUCTO, PV_PRODUCTO_UM) and
// for the main window's company: what the cashier typed or scanned turned into a product code,
// and the decimals of a product's quantities or prices.
#include <QList>
#include <QString>
#include <QStringList>

#include "Entrada_linea.h"

class QKeyEvent;
class QLineEdit;

// The product for the typed code, by the code the till uses (PV_PARAMETRO.CODIGO_UTILIZA: "S" the
// product code, "B" the barcode, anything else or no row the supplier's code); several products
// with that code: the last in code order. Found: the product code trimmed, with its description,
// its unit when it has exactly one (else empty) and the quantity "1". Not found: "" after the
// message, the out values untouched. Codes are matched exactly. `decimales`, when given, takes the
// product's quantity decimals as Decimales_Producto_PV gives them. Always asks the database (the
// line entry's lookup of Productos_PV may answer a code found before: see there).
QString Busca_Producto_PV(const QString& codigo, QString& descripcion, QString& unidad, QString& cantidad,
                          QString* decimales = nullptr);

// The associated products (code, unit, quantity each; empty texts for Null) the last lookup found
// for `producto` in the main window's company, handed over once: False when the last lookup was of
// another product or they were taken already.
bool Toma_asociados_PV(const QString& producto, QList<QStringList>& asociados);

// The product's quantity decimals (tipo "C") or price decimals (any other), as stored; "5" when
// the product has no row.
QString Decimales_Producto_PV(const QString& producto, const QString& tipo);

// The framework's numeric keypad routine (Teclado_Numerico) with the till's quantity decimals of
// the product, read when `decimales` is empty.
int Teclado_Numerico_PV(const QKeyEvent& evento, QLineEdit* caja, bool& primeraTecla, bool& manejada,
                        const QString& producto, QString& decimales);

// The document forms' line entry on the till's copies: the lookup above, its decimals, the
// till's product and unit pick lists and its locations (PV_UBICACION). The catalogue copies change
// only with a start of day, so its lookup keeps what it found: a code found before is answered
// again without asking the database, once a lookup for the same document read the catalogue
// again under the start of day still loaded (the first lookup for each document does).
Entrada_linea::Productos Productos_PV();
