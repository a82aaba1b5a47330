#pragma once
// The dialog parameter stack: callers push a dialog's arguments, the dialog pops them on load,
// pushes its results on acceptance and always pushes the accepted flag last.

#include <QVariant>

class QObject;

void Apila_valor(const QVariant& valor);
// Pops the last pushed value; an empty stack gives an invalid (empty) value.
QVariant Saca_valor();
// A pushed control is read as its current value (a text box gives its text).
QString Texto_de(const QVariant& valor);
QVariant Valor_control(QObject* control);
// The text a control holds: a text box's, a combo's current text, a multi-line box's, a label's;
// empty for any other object (check boxes and dates are read by whoever knows their values).
QString Texto_control(const QObject* control);
int Valores_en_pila();
