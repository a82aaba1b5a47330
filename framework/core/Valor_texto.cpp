/*
 * Reads a number from the start of a text in one left-to-right pass that collects the accepted
 * characters and converts them at the end.
 */
#include "Valor_texto.h"

double Numero_inicial(const QString& texto)
{
    int i = 0;
    const int n = static_cast<int>(texto.size());
    while (i < n && (texto[i] == QLatin1Char(' ') || texto[i] == QLatin1Char('\t')))
        ++i;
    QString numero;
    if (i < n && (texto[i] == QLatin1Char('-') || texto[i] == QLatin1Char('+')))
        numero += texto[i++];
    bool punto = false;
    bool digito = false;
    for (; i < n; ++i) {
        const QChar c = texto[i];
        // isDigit accepts the digits of other scripts too; the limit keeps the ASCII ones.
        if (c.isDigit() && c.unicode() < 128) {
            numero += c;
            digito = true;
        } else if (c == QLatin1Char('.') && !punto) {
            numero += c;
            punto = true;
        } else {
            // A second point also stops here: "1.2.3" gives 1.2.
            break;
        }
    }
    // A sign or point with no digit, as in "-.", gives 0.
    if (!digito)
        return 0.0;
    return numero.toDouble();
}
