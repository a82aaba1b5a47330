#pragma once
// The code suggestion of a new product: a code typed with a final "*" becomes its prefix followed
// by the next number of that prefix, five digits at least ("ZAP*" -> "ZAP00001").
#include <QString>

// The suggested code for the prefix, given the greatest all-digit suffix that follows it among
// the company's codes ("" when there is none): that number plus one, zero-padded to five digits.
QString Siguiente_codigo(const QString& prefijo, const QString& sufijoMayor);

// The code to save for the typed text. Unchanged unless its last character is "*" (a blank after
// the star leaves it as typed). Otherwise the text is trimmed; the prefix is what stands before
// the star, taken literally ("%" and "_" are plain characters); the highest suffix is the greatest
// all-digit suffix of the company's codes with that prefix, as a number (AB9 and AB00010 give
// AB00011). An empty prefix looks at the company's all-digit codes.
QString ObtieneCorrelativoProducto(const QString& empresa, const QString& codigo);
