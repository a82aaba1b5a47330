// The characters names, addresses and remarks never hold: the C0 and C1 controls, DEL and the
// Unicode format characters, as the databases' qev_sin_control refuses them.
#include <gtest/gtest.h>

#include "Caracteres_control.h"

namespace prueba_Caracteres_control {

// Code point by code point (QString::fromUcs4 would take a leading U+FEFF for a byte order mark).
QString Texto(std::u32string_view s)
{
    QString texto;
    for (const char32_t c : s) {
        if (QChar::requiresSurrogates(c))
            texto += QChar(QChar::highSurrogate(c)), texto += QChar(QChar::lowSurrogate(c));
        else
            texto += QChar(char16_t(c));
    }
    return texto;
}

TEST(CaracteresControl, TablaDeCasos)
{
    const struct { const char* nombre; std::u32string_view texto; bool lineas; bool limpio; } casos[] = {
        {"nombre común", U"José Ñandú, 4.ª avenida", false, true},
        {"vacío", U"", false, true},
        {"letras de otras escrituras", U"Ελληνικά עברית العربية 中文 😀", false, true},
        {"escape ANSI", U"Uno\x1b[2J", false, false},
        {"NUL", std::u32string_view(U"a\0b", 3), true, false},
        {"DEL", U"a\x7f", false, false},
        {"C1", U"a\x9b" U"31m", false, false},
        {"tabulador en un nombre", U"a\tb", false, false},
        {"tabulador y saltos en una observación", U"a\tb\r\nc", true, true},
        {"tabulación vertical en una observación", U"a\vb", true, false},
        {"avance de página en una observación", U"a\fb", true, false},
        {"anulación de derecha a izquierda", U"factura\u202Efdp.exe", false, false},
        {"anulación en una observación", U"nota \u202E", true, false},
        {"guion suave", U"pro\u00ADducto", false, false},
        {"espacio de ancho cero", U"a\u200Bb", false, false},
        {"unión de ancho cero", U"a\u200Db", false, false},
        {"marca de izquierda a derecha", U"a\u200Eb", false, false},
        {"marca de derecha a izquierda", U"a\u200Fb", false, false},
        {"incrustación", U"\u202Aa", false, false},
        {"aislamiento", U"\u2066a\u2069", false, false},
        {"unión de palabras", U"a\u2060b", false, false},
        {"operador invisible", U"a\u2064b", false, false},
        {"marca de orden de bytes", U"\uFEFFa", false, false},
        {"anotación interlineal", U"a\uFFF9b\uFFFBc", false, false},
        {"marca de letra árabe", U"a\u061Cb", false, false},
        {"separador de vocales mongol", U"a\u180Eb", false, false},
        {"signo numérico árabe", U"\u0600" U"1", false, false},
        {"etiqueta de idioma", U"a\U000E0001", false, false},
        {"caracteres de etiqueta", U"a\U000E0041\U000E007F", false, false},
        {"formato fuera del plano básico", U"a\U0001D173", false, false},
        {"no formato justo antes y después", U"\u200A\u2010\u2065\u2070\uFFFC", false, true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Sin_caracteres_control(Texto(c.texto), c.lineas), c.limpio) << c.nombre;
}

// The list holds every format character Qt's Unicode tables know, and nothing that is a letter,
// a mark, a number, a sign or a blank.
TEST(CaracteresControl, ComoLasCategoriasDeUnicode)
{
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const QChar::Category categoria = QChar::category(c);
        if (categoria == QChar::Other_Control || categoria == QChar::Other_Format)
            EXPECT_TRUE(Es_caracter_control(c)) << std::hex << unsigned(c);
        else if (Es_caracter_control(c))
            EXPECT_EQ(categoria, QChar::Other_NotAssigned) << std::hex << unsigned(c);
    }
}

} // namespace prueba_Caracteres_control
