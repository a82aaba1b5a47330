/*
 * Derives the three rights from the state's first letter, trimmed and upper-cased, so "p " counts
 * as P and an empty state grants nothing.
 */
#include "Derechos_venta.h"

Derechos_venta Derechos_venta::de(const QString& estado, bool aut, bool ope, bool creador)
{
    const QString s = estado.trimmed().left(1).toUpper();
    // With OPE alone, another login's pending document can be posted but not modified or
    // cancelled.
    const bool propio = aut || (ope && creador);
    return {.modificar = s == QLatin1String("P") && propio,
            .factura = s == QLatin1String("P") && (aut || ope),
            .anular = !s.isEmpty() && s != QLatin1String("X") && propio};
}
