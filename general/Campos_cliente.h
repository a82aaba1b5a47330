#pragma once
// Fields the customer form and the new-customer defaults editor declare alike: the items of the
// customer's drop-down lists and the four code boxes with their lookups and pick lists.
#include <QStringList>

#include "Campos_forma.h"

namespace Items_cliente {
QStringList SiNo();
QStringList Ubicacion();
QStringList Tipo();
QStringList Genero();
QStringList Estado_civil();
}

// The code boxes of class, currency, price level and payment condition, in that order, with the
// given table, tab, group and side; the price level is the only optional one.
QList<Campo_forma> Cajas_codigo_cliente(const QString& tabla, const QString& pestana, const QString& grupo, int lado);
