#pragma once
// The plain rules of the price grid of a price list: which column a currency already has, the
// copy of the base-currency column through a rate, and the writing of one product's prices at
// one level (one statement per cell, one delete per currency whose deletion box is ticked).
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The index of the column whose caption's code (the text before ":") is the currency's code; the
// unit column (index 0) never matches. -1 when none has it.
int Columna_moneda(const QStringList& titulos, const QString& moneda);

// Each base value divided by the rate, rounded half-up to `decimales`; an empty value stays
// empty. No value when the rate is not a number above zero.
std::optional<QStringList> Copia_por_tasa(const QStringList& base, const QString& tasa, int decimales);

struct CeldaPrecio {
    QString um;      // unit code of the row
    QString valor;   // the cell's text, "" for an empty cell
};
struct ColumnaPrecio {
    QString moneda;
    bool elimina = false;   // the deletion box ticked
    QList<CeldaPrecio> celdas;
};
struct GridPrecios {
    QString empresa, lista, producto, nivel;
    bool margenes = false;        // the list holds margins (VALOR_O_MARGEN 'M')
    bool conservaCeros = false;   // CANT_BASE_DE_PRECIO 'S': a 0 or empty cell writes nothing
    QList<ColumnaPrecio> columnas;
};

// Writes the grid; on a failed statement answers the index of its column, else -1. Runs inside
// the caller's transaction.
int Graba_precios(const GridPrecios& grid);

// A price-list header as the form saves it; the date is a text in the user's short-date pattern.
struct ListaPrecio {
    QString empresa, codigo, descripcion, fechaIni, ivaEnPrecio, valorOMargen, estado;
    QStringList sucursales;   // the ticked branches, in list order
};

// The whole save of a list in the form's mode (`modo`), in one transaction: its branch rows deleted (and every price in
// Eliminar), the header saved, then, except in Eliminar, one branch row per ticked
// branch and the grid. Any failure takes it all back; False then. A failed branch insert also
// shows "No se puede agregar la sucursal para esta lista de precios"; `columnaFallida` gets the
// grid column whose statement failed (-1 when none).
bool Guarda_lista_precio(const ListaPrecio& lista, int modo, const GridPrecios* grid, int* columnaFallida = nullptr);

// What the form reads for a list, with bound values: the company's active branches (code, name),
// the branches a list is used by, the active units of a product as the grid's rows
// ("<code>: <short description> (<factor with the product's quantity decimals>)"), the prices of
// the grid's list, product and level (currency, unit, value) and a currency's short description.
QList<QStringList> Sucursales_activas(const QString& empresa);
QStringList Sucursales_lista(const QString& empresa, const QString& lista);
QStringList Unidades_precio(const QString& empresa, const QString& producto);
QList<QStringList> Lee_precios(const GridPrecios& grid);
QString Descripcion_moneda(const QString& empresa, const QString& moneda);
// A currency's rate to the base currency, and whether its prices
// keep a zero as no price (CANT_BASE_DE_PRECIO 'S').
QString Tasa_moneda(const QString& empresa, const QString& moneda);
bool Conserva_ceros(const QString& empresa);
// Whether the list holds any price.
bool Tiene_precios(const QString& empresa, const QString& lista);
