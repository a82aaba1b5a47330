#include "Teclado.h"

#include <QAction>
#include <QApplication>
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
} // namespace

bool Tecla_Enter(int& tecla, Qt::KeyboardModifiers estado)
{
    if ((tecla != Qt::Key_Return && tecla != Qt::Key_Enter) || !Sin_modificador(estado)
        || sesion().modoActual == MODO_CONSULTAR)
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
    return atiende(static_cast<QKeyEvent*>(evento));
}

bool Teclado_forma::atiende(QKeyEvent* evento)
{
    int tecla = evento->key();
    const Qt::KeyboardModifiers estado = evento->modifiers();
    std::function<void()> accion;
    if (acciones_.enter && Tecla_Enter(tecla, estado))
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
