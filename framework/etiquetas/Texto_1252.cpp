/*
 * Converts between Unicode text and Windows-1252 bytes, and brings the texts of label settings
 * into the numeric forms the printer commands need. Bytes_1252 looks characters up in a table that
 * is built on first use by decoding the byte values with Texto_1252, so both directions follow the
 * same code page. The numeric helpers work on decimal text throughout.
 */
#include "Texto_1252.h"

#include <QHash>
#include <QStringDecoder>

#include "Numeros.h"

namespace {
// The encoder of Qt writes an unknown character as SUB; labels want "?". So the table of the
// code page is taken once from the decoder and the encoding is a look-up in it.
const QHash<char16_t, char>& Tabla()
{
    static const QHash<char16_t, char> tabla = [] {
        QHash<char16_t, char> t;
        QByteArray todos;
        // Byte 0 is left out here; Bytes_1252 handles it apart.
        for (int b = 1; b < 256; ++b)
            todos.append(static_cast<char>(b));
        const QString texto = Texto_1252(todos);
        // Characters and bytes are paired by position, which holds only if each byte decoded to
        // one character. Otherwise the table stays empty.
        if (texto.size() == todos.size())
            for (int i = 0; i < texto.size(); ++i)
                t.insert(texto.at(i).unicode(), todos.at(i));
        return t;
    }();
    return tabla;
}
} // namespace

QString Texto_1252(const QByteArray& bytes)
{
    QStringDecoder decodificador("windows-1252");
    // Without a Windows-1252 decoder in Qt, the bytes are read as Latin-1.
    if (!decodificador.isValid())
        return QString::fromLatin1(bytes);
    return decodificador.decode(bytes);
}

QByteArray Bytes_1252(const QString& texto)
{
    const QHash<char16_t, char>& tabla = Tabla();
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c.unicode() == 0) {
            bytes.append('\0');
            continue;
        }
        // One "?" for a character written with two code units.
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate())
            ++i;
        // For a surrogate pair the index has moved past the second half, and the first half is not
        // in the table, so the pair yields a single "?".
        const auto b = tabla.constFind(c.unicode());
        bytes.append(b != tabla.cend() ? *b : '?');
    }
    return bytes;
}

QString Sin_controles(QString texto)
{
    texto.removeIf([](QChar c) { return c.unicode() < 32; });
    return texto;
}

QString Parte_numerica(const QString& texto)
{
    // Reads the longest numeric start and ignores the rest: " -12.5mm" gives "-12.5", "+7" gives
    // "7", ".5" gives "0.5" and "12." gives "12".
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i) == QLatin1Char(' '))
        ++i;
    QString numero;
    if (i < texto.size() && (texto.at(i) == QLatin1Char('-') || texto.at(i) == QLatin1Char('+'))) {
        if (texto.at(i) == QLatin1Char('-'))
            numero += QLatin1Char('-');
        ++i;
    }
    QString cifras;
    bool punto = false;
    for (; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            cifras += c;
        else if (c == QLatin1Char('.') && !punto)
            punto = true, cifras += c;
        else
            break;
    }
    if (cifras.endsWith(QLatin1Char('.')))
        cifras.chop(1);
    // Without digits the result is a plain "0" and a sign already read is dropped, so callers can
    // add to it directly.
    if (cifras.isEmpty() || cifras == QLatin1String("."))
        return QStringLiteral("0");
    if (cifras.startsWith(QLatin1Char('.')))
        cifras.prepend(QLatin1Char('0'));
    return numero + cifras;
}

QString Formato_0000(const QString& valor)
{
    const QString numero = valor.trimmed();
    // A text that is not a number comes back unchanged, blanks included.
    if (!Es_numero(numero))
        return valor;
    QString entero = Redondea_decimal(numero, 0);
    const bool negativo = entero.startsWith(QLatin1Char('-'));
    if (negativo)
        entero.remove(0, 1);
    // Old zeros go before padding, so "00012" gives "0012" and not five digits. Longer numbers are
    // kept whole: "12345" stays.
    while (entero.size() > 1 && entero.startsWith(QLatin1Char('0')))
        entero.remove(0, 1);
    entero = entero.rightJustified(4, QLatin1Char('0'));
    // The sign stands outside the four digits, as in "-0007", and is dropped when rounding leaves
    // zero.
    return negativo && entero != QLatin1String("0000") ? QLatin1Char('-') + entero : entero;
}
