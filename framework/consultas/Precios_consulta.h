#pragma once
// The price grid of the product inquiry, laid out from the two result sets of the price functions:
// the value columns' captions, then rows of (unit, level, caption, price) whose rows of one unit and
// level come one after the other.
#include <QList>
#include <QString>
#include <QStringList>

struct PrecioLeido {
    QString unidad, nivel, columna, precio;
};

// One grid row: the unit (only on the first row of a run of rows of the same unit), the level, and
// a price per value column ("" where none came).
struct FilaPrecio {
    QString unidad, nivel;
    QStringList precios;
};

// A new row for every change of unit or level from the previous price read; a pair that comes back
// after another starts a new row. A price whose caption matches no column (exactly, case and blanks
// counted) is left out.
QList<FilaPrecio> Pivota_precios(const QStringList& columnas, const QList<PrecioLeido>& precios);
