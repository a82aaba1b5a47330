#include "Teclado.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

#include "Sesion.h"

namespace {
// The keypad flag tells keys apart, it is not a shift state.
bool Sin_modificador(Qt::KeyboardModifiers estado)
{
    return (estado & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// An edit in progress inside the form that Esc cancels by itself: a cell editor of a grid or list
// (the key aims inside the view), or a drop-down whose list is open.
bool Edicion_abierta(QWidget* destino, const QWidget* forma)
{
    for (QWidget* w = destino; w; w = w->parentWidget()) {
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->view() && combo->view()->isVisible())
            return true;
        if (auto* vista = qobject_cast<QAbstractItemView*>(w);
            vista && destino != vista->viewport() && vista->viewport()->isAncestorOf(destino))
            return true;   // only editors live inside a view's viewport
        if (w == forma)
            break;
    }
    return false;
}
} // namespace

bool Tecla_Enter(int& tecla, Qt::KeyboardModifiers estado, int modo)
{
    if ((tecla != Qt::Key_Return && tecla != Qt::Key_Enter) || !Sin_modificador(estado) || modo == MODO_CONSULTAR)
        return false;
    tecla = 0;
    return true;
}

bool Tecla_Escape(int tecla, Qt::KeyboardModifiers estado)
{
    return tecla == Qt::Key_Escape && Sin_modificador(estado);
}

bool Tecla_Menu(int tecla, Qt::KeyboardModifiers estado)
{
    return tecla == Qt::Key_Menu && Sin_modificador(estado);
}

bool Tecla_F3(int tecla, Qt::KeyboardModifiers estado)
{
    return tecla == Qt::Key_F3 && Sin_modificador(estado);
}

void Mnemonicos(QWidget* contenedor)
{
    if (!contenedor)
        return;
    const QList<QAction*> acciones = contenedor->findChildren<QAction*>();
    for (QAction* accion : acciones) {
        if (!accion->shortcut().isEmpty() || accion->isSeparator())
            continue;
        const QKeySequence atajo = QKeySequence::mnemonic(accion->text());
        if (!atajo.isEmpty())
            accion->setShortcut(atajo);
    }
}

Teclado_forma::Teclado_forma(QWidget* forma, AccionesTeclado acciones)
    : QObject(forma), forma_(forma), acciones_(std::move(acciones))
{
    qApp->installEventFilter(this);
}

Teclado_forma::~Teclado_forma()
{
    qApp->removeEventFilter(this);
}

bool Teclado_forma::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress || !objeto->isWidgetType())
        return false;
    auto* destino = static_cast<QWidget*>(objeto);
    // Only keys aimed at the form itself: a message box or a pop-up is a window of its own.
    if (destino != forma_ && !forma_->isAncestorOf(destino))
        return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    // Esc first cancels the edit that is open; only the next one is the form's.
    if (Tecla_Escape(tecla->key(), tecla->modifiers()) && Edicion_abierta(destino, forma_))
        return false;
    return atiende(tecla);
}

bool Teclado_forma::atiende(QKeyEvent* evento)
{
    int tecla = evento->key();
    const Qt::KeyboardModifiers estado = evento->modifiers();
    std::function<void()> accion;
    if (acciones_.enter && Tecla_Enter(tecla, estado, acciones_.modo ? acciones_.modo() : MODO_MODIFICAR))
        accion = acciones_.enter;
    else if (acciones_.escape && Tecla_Escape(tecla, estado))
        accion = acciones_.escape;
    else if (acciones_.menu && Tecla_Menu(tecla, estado))
        accion = acciones_.menu;
    else if (acciones_.f3 && Tecla_F3(tecla, estado))
        accion = acciones_.f3;
    if (!accion)
        return false;
    accion();
    return true;
}

Teclado_forma* Instala_teclado(QWidget* forma, AccionesTeclado acciones)
{
    return new Teclado_forma(forma, std::move(acciones));
}
