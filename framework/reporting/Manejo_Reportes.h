#pragma once
// Report printing: every printed document and report goes through Imprime_reporte, after the
// caller filled the report parameter list (Dimensiona_parametros, then entries 1 to n).
#include <QString>

// Resizes the report parameter list, keeping its entries; remembers the largest size of the run.
void Dimensiona_parametros(int tamano);

// Prints <reports folder><reporte>.rpt. `tipo` "V": the entries are formula values
// ("NAME=value"); anything else: the report procedure's parameters by position. `destino`
// "P" preview window, "I" default printer, any other code the previous destination. The report
// runs on the program's own connection: a connect text is not used. Empties the list at the end.
void Imprime_reporte(const QString& reporte, const QString& formulaSeleccion, const QString& titulo,
                     const QString& destino, const QString& conexion, const QString& tipo);
