#pragma once
// Names, addresses and remarks are shown, printed, logged and sent in the end-of-day sets: they
// never hold a character that is not shown as itself. These are the C0 controls, DEL, the C1
// controls and the Unicode format characters (category Cf: the soft hyphen, the zero-width
// characters, the bidirectional marks, embeddings, overrides and isolates that can show a text
// reversed, the word joiner and invisible operators, the byte order mark, the interlinear
// annotation marks, the tag characters...). The databases refuse the same characters
// (qev_sin_control, db/rutinas/derechos.sql); both lists are kept alike.
#include <QString>

// Whether a code point is one of them (NUL included).
bool Es_caracter_control(char32_t caracter);
// Whether the text holds none of them; with `lineas` (a remark) tabs and line ends pass.
bool Sin_caracteres_control(const QString& texto, bool lineas = false);
