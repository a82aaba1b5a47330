#pragma once
// The grid's picture masks in Qt's terms. In the grid's syntax "9" is a digit, "A" a letter or
// digit, "?" a letter, "U" and "L" a letter turned upper or lower case, "X" and "&" any character,
// "#" a digit or sign; "/" or "\" makes the next character literal ("99//99" is two digits, "/",
// two digits); every other character stands for itself.
#include <QString>

// The same mask for QLineEdit::setInputMask.
QString Mascara_qt(const QString& mascaraGrid);
// Whether a full text fits the mask (an empty text always does); `normalizado` gets the text with
// the case changes the mask asks for.
bool Cumple_mascara(const QString& mascaraGrid, const QString& texto, QString* normalizado = nullptr);
