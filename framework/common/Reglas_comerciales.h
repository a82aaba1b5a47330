#pragma once
// Rules of the commercial catalogues that need no window, shared by the office programs and the
// till: the special kinds of the other payment types, the price levels' quantities and the reason
// types.
#include <QString>
#include <QStringList>

// What a special kind of payment type ("M", "R", "V"; anything else: none) puts into data column 1.
// Under a special kind column 1 is numeric with a fixed title, columns 2 to 4 are empty and all eight
// kind and title boxes are read-only; without one they are empty and editable.
struct Columnas_especiales {
    QString tipo1;          // item of TIPO_COL1, "N: Numérico", or empty
    QString titulo1;        // TITULO_COL1
    bool soloLectura = false;
};
// `moneda`: the short description of the type's currency. The "Monto ..." title is cut to the
// title's 15 characters.
Columnas_especiales Regla_tipo_especial(const QString& especial, const QString& moneda);
constexpr int LARGO_TITULO_COLUMNA = 15;

// Columns 2 to 4 of a payment type have kind and title together or not at all. Gives the first
// box to fill, first a kind without title (its title), then a title without kind (its kind);
// columna 0 when every pair is complete. `tipos` and `titulos` hold columns 1 to 4.
struct Falta_par {
    int columna = 0;
    bool titulo = false;    // True: the title is missing; False: the kind
};
Falta_par Revisa_pares(const QStringList& tipos, const QStringList& titulos);

// The text of a price level's quantity box after the rule: empty unless it holds a number greater
// than 0 (thousands commas allowed), otherwise that number with 5 decimals.
QString Regla_cantidad(const QString& texto);
constexpr int DECIMALES_CANTIDAD_NIVEL = 5;

// The reason types, as the reasons form lists them ("TRASB: Cancelación en traslado entre bodegas", ...).
const QStringList& Tipos_motivo();
// The two the till keeps: invoice cancellations and the state of goods handed back.
const QStringList& Tipos_motivo_PV();
// The item of the remembered type among the types: the one whose code is the value; the first
// when the value is missing, empty or names no type, so that no reason is ever saved without a type.
int Indice_tipo_motivo(const QString& recordado, const QStringList& tipos = Tipos_motivo());
