#pragma once
// SQL literals: every value that reaches an SQL text goes through one of these.
#include <QString>

// Quoted text, or Null for an empty text. Apostrophes are refused with a message and replaced by
// blanks (in the caller's variable too). With the date flag, a text holding exactly two "/" is
// read in the user's date order and written month first ('MM/DD/YYYY', with time 'MM/DD/YYYY HH:MM:SS').
QString Texto_SQL(QString& texto, bool conHora = false, bool esFecha = false);
QString Texto_SQL(const QString& texto, bool conHora = false, bool esFecha = false);
// A number with its commas removed, or Null when blank. Anything but an optional "-", digits and
// at most one "." shows "Se detectó un valor no numérico: <text>" and gives Literal_rechazado()
// (Valores_SQL.h), so the statement it goes into is not sent.
QString Numero_SQL(const QString& numero);
// Text that keeps its apostrophes (doubled inside the literal), or Null when empty.
QString Texto_SQL_rich(const QString& texto);
// A text holding a NUL character (or the refused-literal mark) cannot be sent: Texto_SQL and
// Texto_SQL_rich show "El texto contiene caracteres no válidos" and give Literal_rechazado(), as
// Numero_SQL does.
bool Refusa_caracter_nulo(const QString& texto);
QString Mensaje_texto_invalido();
// A quoted identifier check for names that program code passes (tables, columns).
bool Es_identificador(const QString& nombre);
