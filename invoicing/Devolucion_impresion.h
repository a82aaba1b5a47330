#pragma once
// Printing of a sales return: the return itself ("FA_Devolucion") and, when the user wants them,
// the stock movements its authorisation made (those of its goods income when it made one).
#include <QString>

// The key of a return: company, branch and number.
struct Llave_devolucion {
    QString empresa, sucursal, numero;
};

// Prints the return to the destination ("P" preview, "I" printer). A return without lines is
// refused with its message and neither counted nor printed; otherwise its print counter rises by
// one (a preview too) and the report prints; then, when the authorisation made movements and the
// user answers Yes, each of them prints. False when nothing was printed.
bool Formato_DEV(const Llave_devolucion& llave, const QString& destino);
