#pragma once
// Readable failures: texts and bytes shown as text, not as their storage.
#include <QByteArray>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& texto, std::ostream* salida)
{
    *salida << '"' << texto.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* salida)
{
    *salida << '"';
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 32 && b < 127 && b != '\\')
            *salida << c;
        else
            *salida << "\\x" << "0123456789abcdef"[b >> 4] << "0123456789abcdef"[b & 15];
    }
    *salida << '"';
}
