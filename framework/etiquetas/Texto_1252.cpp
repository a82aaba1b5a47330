#include "Texto_1252.h"

#include <QHash>
#include <QStringDecoder>

namespace {
// The encoder of Qt writes an unknown character as SUB; labels want "?". So the table of the
// code page is taken once from the decoder and the encoding is a look-up in it.
const QHash<char16_t, char>& Tabla()
{
    static const QHash<char16_t, char> tabla = [] {
        QHash<char16_t, char> t;
        QByteArray todos;
        for (int b = 1; b < 256; ++b)
            todos.append(static_cast<char>(b));
        const QString texto = Texto_1252(todos);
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
        const auto b = tabla.constFind(c.unicode());
        bytes.append(b != tabla.cend() ? *b : '?');
    }
    return bytes;
}
