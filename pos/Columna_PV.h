#pragma once
// A detail-grid column of the till's forms: caption, width in characters, cell kind, length,
// decimals, combo items and whether it is always locked.
#include "Detalle_grid.h"

inline ColumnaDetalle Columna_PV(const char* titulo, const char* ancho, const char* tipo, const char* largo,
                                 const char* decimales = "0", const QStringList& elementos = {}, bool bloqueada = false)
{
    return {.grid = {QString::fromUtf8(titulo), QLatin1String(ancho), false, QLatin1String(tipo), false, QLatin1String(largo),
                     QLatin1String(decimales), false, bloqueada, QString(), QString(), false, false, QColor(), false},
            .elementos = elementos};
}
