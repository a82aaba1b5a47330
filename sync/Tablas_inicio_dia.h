#pragma once
// The start of day's table set: the 25 till tables, their columns in the file's order, and the
// central query of each. The queries read the company and branch being served from the settings
// qev_sync.empresa and qev_sync.sucursal of the transaction (set with bound values), never from
// pasted text; quantities and prices are numeric, rounded to the product type's decimals.
#include <QList>
#include <QString>

#include "Archivo_sync.h"

struct Extracto_inicio {
    Tabla_set tabla;
    QString consulta;
};

// In the order mode 1 writes them.
const QList<Extracto_inicio>& Extractos_inicio_dia();
// The tables only, for checking and loading a set.
QList<Tabla_set> Tablas_inicio_dia();
