#pragma once
// Printing of one stock movement of the selected company: refused without lines, counted in the
// movement's CORR_IMPRESION, then the report "IN_Movimiento_ES" with whatever formulas the caller
// put into the report parameter list (the transfers' ORI_DES).
#include <QString>

// `destino` "P" preview window, "I" printer. The count is raised before the report is looked for,
// so a missing report file still counts; a failed count prints nothing.
void Imprime_movimiento(const QString& bodega, const QString& tipo, const QString& numero, const QString& destino);
