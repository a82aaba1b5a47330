#pragma once
// The leading number of a text, as the programs read sizes and checks from boxes and settings:
// blanks skipped, an optional sign, digits and one "." with decimals; anything after is ignored
// and a text that does not begin with a number reads as 0 ("12abc" 12, "1500,5" 1500, "x" 0).
#include <QString>

double Numero_inicial(const QString& texto);
