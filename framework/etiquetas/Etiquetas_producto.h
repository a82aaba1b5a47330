#pragma once
// The label job of one product (a document line's, say).
#include <QString>

// Prints the labels of one product with "Datamax.txt": the barcode text is the product's column
// that the company types (IN_PARAMETRO.CODIGO_UTILIZA: "S" the product code, "B" the barcode,
// "P" the supplier's code), trimmed. A product that does not exist prints nothing and says
// nothing. False when nothing was printed.
bool Imprime_etiquetas_producto(const QString& empresa, const QString& producto, int copias);
