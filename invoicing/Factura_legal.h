#pragma once
// The legal invoice of the branch's series: the report the series names (FORMATO_FA) and its print
// with the invoice's key as formulas, which the invoices and the orders' conversion share.
#include <QString>

// The series' legal invoice report, or "" after the message that the series has none.
QString Formato_factura(const QString& serie);
// The invoice printed through the report: "I" to the printer, "P" to the report window. The print
// is counted (CORR_IMPRESION) when it goes out, so the first one out is the original and every
// later one says "COPIA"; a print that reaches no printer counts nothing.
void Imprime_factura_legal(const QString& formato, const QString& serie, const QString& numero, const QString& destino);
