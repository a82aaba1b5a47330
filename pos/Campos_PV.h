#pragma once
// Fields the till's forms share: the currency and price-level code boxes (description from the
// till's tables, the till's pick list) and the "S: Si" / "N: No" items.
#include "Campos_forma.h"

// `lista`: the box opens the till's pick list (a box that is never edited opens none).
Campo_forma Caja_moneda_PV(const QString& tabla, bool requerido, bool lista);
Campo_forma Caja_nivel_PV(const QString& tabla, bool requerido, bool lista);
QStringList SiNo_PV();
