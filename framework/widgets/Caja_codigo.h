#pragma once
// The text boxes of maintenance forms that hold codes and numbers: their keystroke rules, the
// whole text selected on entering, and the pick list that a code box opens. Each call attaches a
// small filter owned by the box, so a form states its boxes' rules once, where it builds them.
#include <QList>
#include <QString>
#include <functional>

#include "Manejo_Texto.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QWidget;

// Typed letters become upper case.
void Caja_mayusculas(QLineEdit* caja);
// Typed characters go through the numeric key filter (Valida_numero) with the rule; with
// decimals, leaving the box brings its text to them (an empty box becomes zero).
void Caja_numero(QLineEdit* caja, const ReglaNumero& regla);
// One key typed in a numeric box, through the numeric key filter with the rule: True when the key
// was taken here (refused after a beep, or typed changed, as a comma typed as the decimal point);
// False lets the box type it. For boxes whose rule changes from key to key (the decimals of the
// current product).
bool Tecla_numero(QLineEdit* caja, const QKeyEvent& tecla, const ReglaNumero& regla);
// Sets a box's maximum length keeping its selection and cursor, which QLineEdit would drop (a key
// typed over the selected text must replace it); nothing when the length is already that.
void Largo_maximo(QLineEdit* caja, int largo);
// Entering the box selects its whole text.
void Caja_selecciona(QLineEdit* caja);

// A double click on the box or on any of the other widgets (its caption, its description, its
// list icon), or F4 without Shift, Ctrl or Alt in the box, runs the action.
void Caja_lista(QLineEdit* caja, const QList<QWidget*>& otros, std::function<void()> abre);

// The icon that marks a field with a pick list ("CONLIS"), with the tooltip
// "Lista de valores con DblClick o F4".
QLabel* Icono_lista(QWidget* padre = nullptr);
// The help icon of a field ("Tip"), its help text as tooltip.
QLabel* Icono_ayuda(const QString& ayuda, QWidget* padre = nullptr);
