#pragma once
// Product entry shared by the forms that take products: what the user typed or scanned turned
// into a product code, the decimals of a product's quantities and prices, and the numeric keypad
// typing into a document's quantity box whatever control has the focus.
//
// The company is the main window's ID_EMPRESA, which the caller passes.
#include <QString>

class QKeyEvent;
class QLineEdit;

// The product for the typed code, by the code the company uses (IN_PARAMETRO.CODIGO_UTILIZA:
// "S" the product code, "B" the barcode, also a supplier's or a variant's, else the supplier's
// code). Found: returns the product code trimmed, with its description, its default unit for
// the use ("FACT", "INVC", "INVT", "INVE", "INVS"; an inventory use falls back to "INVT", then a
// product's only unit; may be empty) and the quantity "1". Not found: "" after the message, and
// the out values untouched. An apostrophe in the code is replaced by a blank after the warning,
// in the caller's variable too.
QString Busca_Producto(const QString& empresa, QString& codigo, const QString& uso, QString& descripcion,
                       QString& unidad, QString& cantidad);

// The decimals of the product's type for quantities (tipo "C") or prices (any other), as stored;
// "5" when the product or its type is not found.
QString Decimales_Producto(const QString& empresa, const QString& producto, const QString& tipo);

// Called from the form's key preview for every key press. A keypad digit or decimal point is
// typed at the end of the quantity box, through the numeric key filter with the product's
// quantity decimals (read once into decimales when it is empty); the first keypad key after the
// caller set primeraTecla replaces the text. manejada tells whether the key was typed into the
// box, so the caller drops it for the focused control. A key with Shift, Ctrl, Alt or Meta held
// changes nothing. Always returns 0.
int Teclado_Numerico(const QKeyEvent& evento, QLineEdit* caja, bool& primeraTecla, bool& manejada,
                     const QString& empresa, const QString& producto, QString& decimales);
