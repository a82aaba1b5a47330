/*
 * Translates a grid's edit mask into a Qt input mask and checks finished texts against the same
 * grid mask. Analiza breaks the mask into one entry per character position, and both Mascara_qt
 * and Cumple_mascara work from that list. A new mask character therefore needs its class, its case
 * in Analiza and a case in both switches.
 */
#include "Mascara_grid.h"

#include <QList>

namespace {

enum class Clase { Literal, Digito, Alfanumerico, Letra, Mayuscula, Minuscula, Cualquiera, DigitoSigno };

// The character in literal has meaning only for the Literal class; the other classes leave it
// null.
struct Posicion {
    Clase clase;
    QChar literal;
};

QList<Posicion> Analiza(const QString& mascara)
{
    QList<Posicion> posiciones;
    for (int i = 0; i < mascara.size(); ++i) {
        const QChar c = mascara.at(i);
        // Either slash makes the next character literal and takes no position itself: "99//99" has
        // five positions with "/" in the middle. As the last character of the mask, a slash stands
        // for itself.
        if ((c == QLatin1Char('/') || c == QLatin1Char('\\')) && i + 1 < mascara.size()) {
            posiciones.append({Clase::Literal, mascara.at(++i)});
            continue;
        }
        switch (c.unicode()) {
        case '9': posiciones.append({Clase::Digito, {}}); break;
        case 'A': posiciones.append({Clase::Alfanumerico, {}}); break;
        case '?': posiciones.append({Clase::Letra, {}}); break;
        case 'U': posiciones.append({Clase::Mayuscula, {}}); break;
        case 'L': posiciones.append({Clase::Minuscula, {}}); break;
        case 'X':
        case '&': posiciones.append({Clase::Cualquiera, {}}); break;
        case '#': posiciones.append({Clase::DigitoSigno, {}}); break;
        default: posiciones.append({Clase::Literal, c}); break;
        }
    }
    return posiciones;
}

} // namespace

QString Mascara_qt(const QString& mascaraGrid)
{
    // Characters with a meaning in Qt masks; as literals they need a backslash, so a literal "A"
    // is written "\A" and is not read as a letter position.
    static const QString especiales = QStringLiteral("AaNnXx90Dd#HhBb><!;[]{}\\");
    QString qt;
    for (const Posicion& p : Analiza(mascaraGrid)) {
        switch (p.clase) {
        case Clase::Digito: qt += QLatin1Char('9'); break;
        case Clase::Alfanumerico: qt += QLatin1Char('N'); break;
        case Clase::Letra: qt += QLatin1Char('A'); break;
        // The "!" ends the case conversion, which would otherwise run on into the following
        // positions: "U?" becomes ">A!A".
        case Clase::Mayuscula: qt += QStringLiteral(">A!"); break;
        case Clase::Minuscula: qt += QStringLiteral("<A!"); break;
        case Clase::Cualquiera: qt += QLatin1Char('X'); break;
        case Clase::DigitoSigno: qt += QLatin1Char('#'); break;
        case Clase::Literal:
            if (especiales.contains(p.literal))
                qt += QLatin1Char('\\');
            qt += p.literal;
            break;
        }
    }
    return qt;
}

// An empty text passes with any mask. Otherwise literals must be present and the length must match
// exactly, so a half-filled text fails. On failure normalizado is left untouched.
bool Cumple_mascara(const QString& mascaraGrid, const QString& texto, QString* normalizado)
{
    if (texto.isEmpty()) {
        if (normalizado)
            *normalizado = texto;
        return true;
    }
    const QList<Posicion> posiciones = Analiza(mascaraGrid);
    if (texto.size() != posiciones.size())
        return false;
    QString salida;
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        const Posicion& p = posiciones.at(i);
        bool ok = false;
        QChar escrito = c;
        switch (p.clase) {
        case Clase::Literal: ok = c == p.literal; break;
        case Clase::Digito: ok = c.isDigit(); break;
        case Clase::DigitoSigno: ok = c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-'); break;
        case Clase::Alfanumerico: ok = c.isLetterOrNumber(); break;
        case Clase::Letra: ok = c.isLetter(); break;
        // Either case is accepted and the converted letter goes to the output: "a12" under "U99"
        // gives "A12".
        case Clase::Mayuscula: ok = c.isLetter(); escrito = c.toUpper(); break;
        case Clase::Minuscula: ok = c.isLetter(); escrito = c.toLower(); break;
        case Clase::Cualquiera: ok = !c.isSpace(); break;
        }
        if (!ok)
            return false;
        salida += escrito;
    }
    if (normalizado)
        *normalizado = salida;
    return true;
}
