/*
 * Accepts a list only if each name matches the pattern; an empty list passes, an empty name fails.
 */
#include "Nombres_validos.h"

#include <QRegularExpression>

bool Nombres_validos(const QStringList& nombres)
{
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    for (const QString& n : nombres)
        if (!identificador.match(n).hasMatch())
            return false;
    return true;
}
