#pragma once
// Printing of a goods income with cost: the income itself ("IN_Ingreso_Costo") and then each
// stock movement its authorisation made.
#include <QString>

// The key of an income: company, branch, income type and number.
struct Llave_ingreso {
    QString empresa, sucursal, tipo, numero;
};

// Prints the income to the destination ("P" preview, "I" printer), its costs shown only when
// muestraCosto. An income without lines is refused with its message and neither counted nor
// printed; otherwise its print counter rises by one (a preview too), the report prints, and each
// movement of IN_INGRESO_REFERENCIA is printed after it. False when nothing was printed.
bool Formato_ING(const Llave_ingreso& llave, const QString& destino, bool muestraCosto);
