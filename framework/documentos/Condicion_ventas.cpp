/*
 * Turns the selectors, ticked states and date range into one condition, adding each part to the
 * last with `y`.
 */
#include "Condicion_ventas.h"

Condicion Condicion_ventas::condicion() const
{
    // Without a table the columns go unqualified.
    const QString prefijo = tabla.isEmpty() ? QString() : tabla + QLatin1Char('.');
    Condicion c;
    for (const auto& [columna, codigo] : llaves)
        c = c.y(Condicion::igual(prefijo + columna, codigo.isEmpty() ? QVariant() : QVariant(codigo)));
    // Ticking P and F tests for " ", "P" and "F".
    QList<QVariant> valores{QStringLiteral(" ")};
    for (const QString& e : estados)
        valores << e;
    c = c.y(Condicion::en(prefijo + columnaEstado, valores));
    // Both ends of the range are included.
    if (desde.isValid())
        c = c.y(Condicion::mayor_igual(prefijo + columnaFecha, desde));
    if (hasta.isValid())
        c = c.y(Condicion::menor_igual(prefijo + columnaFecha, hasta));
    return c;
}
