/*
 * Walks a text code point by code point against fixed ranges and stops at the first control or
 * format character, so an empty text passes.
 */
#include "Caracteres_control.h"

namespace {
// The format characters (Unicode 15, category Cf), as closed ranges.
struct Rango_control {
    char32_t desde, hasta;
};
constexpr Rango_control FORMATO[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x202A, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};
} // namespace

bool Es_caracter_control(char32_t c)
{
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return true;
    for (const Rango_control& r : FORMATO)
        if (c >= r.desde && c <= r.hasta)
            return true;
    return false;
}

bool Sin_caracteres_control(const QString& texto, bool lineas)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        char32_t c = texto.at(i).unicode();
        // Table entries above U+FFFF match only a joined pair: U+E0001 arrives as DB40 DC01, and
        // neither half is in a range. An unpaired surrogate is tested as it stands and passes.
        if (QChar::isHighSurrogate(c) && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(texto.at(i), texto.at(i + 1));
            ++i;
        }
        // Must come before the general test, which refuses these three for being below 0x20.
        if (lineas && (c == U'\t' || c == U'\n' || c == U'\r'))
            continue;
        if (Es_caracter_control(c))
            return false;
    }
    return true;
}
