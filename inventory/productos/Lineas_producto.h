#pragma once
// The units, supplier conditions and associated products of a product as its grids hand them to
// the save, their checks and the statements that write them. List cells arrive as their codes;
// text cells as typed (a description "Caja: 12 u." is kept whole).
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "Carga_imagen.h"

// Where a check found the fault: the line (from 0) and the column (from 0) of its grid.
struct Celda_error {
    int fila = -1;
    int columna = -1;
};

// --- Units of measure ---------------------------------------------------------------------------

// A unit line: code, description, short description, conversion factor, state code ('A'/'I') and
// use code (five characters, "     " for none).
struct LineaUM {
    QString codigo, descripcion, corta, factor, estado, uso;
    bool vacia() const;
};

// The uses a unit may be the default unit for, code (five characters) and text, in grid order.
QList<QPair<QString, QString>> Usos_UM();
// The first line of a new product: the company's stock unit, factor 1, active, no use.
LineaUM Unidad_stock(const QString& empresa);
QList<LineaUM> Lee_unidades(const QString& empresa, const QString& producto);
// "" when the lines may be written; otherwise the message, and the cell. Blank lines are skipped;
// code, description, factor and state are required; a factor of 0 is refused; one use on two
// lines is refused, naming the use.
QString Valida_unidades(const QList<LineaUM>& lineas, Celda_error* celda = nullptr);
// The product's use rows go first; then each unit is written and its use row added.
QString Sentencia_elimina_usos(const QString& empresa, const QString& producto);
QStringList Sentencias_unidades(const QString& empresa, const QString& producto, const QList<LineaUM>& lineas);

// --- Suppliers ----------------------------------------------------------------------------------

// A supplier column: the supplier code and its rows (list rows as their codes); fecha is shown only.
struct ColumnaProveedor {
    QString codigo, descripcion, minimo, multiplo, barras, codigoProveedor, tipoTiempo, tiempo, fecha, relacion;
    bool eliminar = false;
};

// Two supplier codes name the same supplier when they are the same number ("007" is 7).
bool Mismo_proveedor(const QString& a, const QString& b);
// The check before a supplier column is added: "" and the short description (perhaps empty) when
// the supplier exists for the company and has no column yet; else the message (and, for a repeated
// one, the index of its column in *repetida).
QString Verifica_proveedor(const QString& empresa, const QString& codigo, const QStringList& columnas,
                           QString* descripcion, int* repetida = nullptr);
QList<ColumnaProveedor> Lee_proveedores(const QString& empresa, const QString& producto);
// Lead-time unit, lead time and state of relation are required in every column not marked for
// deletion; the message names the supplier code. celda->columna is the supplier column, ->fila the grid row (from 1).
QString Valida_proveedores(const QList<ColumnaProveedor>& columnas, Celda_error* celda = nullptr);
// Mode 2: every supplier row of the product; other modes: the columns marked for deletion.
QStringList Sentencias_elimina_proveedores(int modo, const QString& empresa, const QString& producto,
                                           const QList<ColumnaProveedor>& columnas);
QStringList Sentencias_proveedores(const QString& empresa, const QString& producto, const QList<ColumnaProveedor>& columnas);

// --- Associated products ------------------------------------------------------------------------

// An associated line: the product's code, the unit code ("" or blanks: the unit billed) and the quantity.
struct LineaAsociado {
    QString codigo, um, cantidad;
    bool vacia() const;
};

// The items of a line's unit list: "<code>: <description>" of every unit of the product, then
// "     : Sin UM asociada".
QStringList Unidades_asociado(const QString& empresa, const QString& producto);
// A product's description ("" when the company has no such product).
QString Descripcion_producto(const QString& empresa, const QString& producto);
// The quantity decimals of a product's type (0 when it has none).
int Decimales_cantidad(const QString& empresa, const QString& producto);
// The links of the product to active products.
QList<LineaAsociado> Lee_asociados(const QString& empresa, const QString& producto);
// "" when the lines may be written: each code names another product of the company, once, in
// one of that product's units; otherwise the message naming the line, and the cell.
QString Valida_asociados(const QString& empresa, const QString& producto, const QList<LineaAsociado>& lineas,
                         Celda_error* celda = nullptr);
QString Sentencia_elimina_asociados(const QString& empresa, const QString& producto);
QStringList Sentencias_asociados(const QString& empresa, const QString& producto, const QList<LineaAsociado>& lineas);

// The picture file's filter, acceptance and message are the framework's (Carga_imagen.h).
