#pragma once
// The reason a library or the system gives in English (libpq, OpenSSL, the C library behind Qt's
// file errors), said in Spanish first with the original kept after it in brackets, so the user
// reads it and an administrator can still search for the exact words.
#include <QString>

// "<Spanish of each known fragment> (<original>)"; the text unchanged when no fragment is known.
QString Detalle_espanol(const QString& detalle);
