#pragma once
// Label definition files and printer streams are single-byte Windows-1252 text. The decoder keeps
// every byte 1 to 255 (the five codes the code page leaves undefined become U+0081 and the like),
// so a text read and written back is the same bytes.
#include <QByteArray>
#include <QString>

QString Texto_1252(const QByteArray& bytes);
// A character the code page cannot hold is written "?".
QByteArray Bytes_1252(const QString& texto);

// Text helpers of the DPL and TSPL streams.
QString Sin_controles(QString texto);
// "0000": a number written with at least four digits (rounded to a whole number); a text that is
// not a number is returned unchanged.
QString Formato_0000(const QString& valor);
// The leading numeric part of a text (blanks before it skipped), "0" when there is none.
QString Parte_numerica(const QString& texto);
