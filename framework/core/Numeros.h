#pragma once
// Exact decimal work on numbers held as text ("." decimals, optional leading "-"), as the
// programs keep them in boxes and read them from the database. Never goes through double.
#include <QString>

// True for an optional "-", digits and at most one "." (at least one digit).
bool Es_numero(const QString& texto);
// Rounds half away from zero to n decimals; the result has exactly n decimals (none for n = 0).
// A text that is not a number is returned unchanged.
QString Redondea_decimal(const QString& numero, int decimales);
// Cuts (without rounding) to n decimals.
QString Trunca_decimal(const QString& numero, int decimales);
// Formats with a numeric mask of "#", "0", "," and "." ("###,###,##0.00", "##0.000"): rounding
// half away from zero to the mask's decimals, thousands separators when the mask has ",".
QString Formato_numero(const QString& numero, const QString& mascara);
// Compares two numbers held as text: -1, 0, 1.
int Compara_decimal(const QString& a, const QString& b);
// Exact sum of two numbers held as text; the result keeps the larger number of decimals.
// A text that is not a number counts as nothing: the other operand is returned.
QString Suma_decimal(const QString& a, const QString& b);
