#pragma once
// The keyboard rules of every window that sees keys before its controls:
// - Enter (main or keypad) without Shift, Ctrl or Alt accepts, except in mode Consultar, and goes no
//   further; Esc cancels or closes (while a cell editor or a drop-down list is open inside the
//   form, Esc is left to it and cancels that edit only); the context-menu key opens the list's
//   search menu; F3 finds the next match.
// - Alt with a letter or digit presses the button or tool whose caption underlines it. There is one
//   mechanism for that, Qt's mnemonics: a button's "&" in its caption, and for toolbar actions the
//   Alt shortcut that Mnemonicos() derives from their text. Forms never compare Alt keys themselves,
//   so a key presses once. A disabled button or action does nothing; Alt with the keypad digits
//   works as with the main digits; mnemonics of a child form act only while it is the active one.
#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

// Enter with no Shift, Ctrl or Alt while the form's mode is not Consultar: True, and the key becomes 0.
bool Tecla_Enter(int& tecla, Qt::KeyboardModifiers estado, int modo);
bool Tecla_Escape(int tecla, Qt::KeyboardModifiers estado);
bool Tecla_Menu(int tecla, Qt::KeyboardModifiers estado);
bool Tecla_F3(int tecla, Qt::KeyboardModifiers estado);

// Gives every action inside the container (toolbars, menus) whose text underlines a letter the
// Alt shortcut of that letter, unless it has a shortcut of its own.
void Mnemonicos(QWidget* contenedor);

struct AccionesTeclado {
    std::function<void()> enter;    // accept
    std::function<void()> escape;   // cancel or close
    std::function<void()> menu;     // the list's search menu
    std::function<void()> f3;       // next match
    std::function<int()> modo;      // the form's mode when a key comes; none: never Consultar
};

// Makes the form see its keys before its controls: an application event filter, owned by the
// form, that runs the given actions for keys aimed at the form's own controls (never for message
// boxes or pop-ups above it). A key with no action goes on to the control.
class Teclado_forma : public QObject {
    Q_OBJECT
public:
    Teclado_forma(QWidget* forma, AccionesTeclado acciones);
    ~Teclado_forma() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool atiende(QKeyEvent* tecla);
    QWidget* forma_;
    AccionesTeclado acciones_;
};

Teclado_forma* Instala_teclado(QWidget* forma, AccionesTeclado acciones);
