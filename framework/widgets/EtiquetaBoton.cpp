/*
 * Makes a label act as a button: the hover and focus handlers repaint it through one style sheet,
 * and a left click or Space emits the same signal.
 */
#include "EtiquetaBoton.h"

#include <QKeyEvent>
#include <QMouseEvent>

EtiquetaBoton::EtiquetaBoton(const QString& texto, QWidget* padre)
    : QLabel(texto, padre)
{
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    actualiza();
}

void EtiquetaBoton::actualiza()
{
    // Hover or focus alone is enough, so a focused label stays highlighted when the mouse leaves.
    const QColor color = (encima_ || hasFocus()) ? palette().color(QPalette::Highlight)
                                                 : palette().color(QPalette::WindowText);
    setStyleSheet(QStringLiteral("QLabel { color: %1; border-bottom: 1px solid %1; padding: 2px 6px; }").arg(color.name()));
}

void EtiquetaBoton::enterEvent(QEnterEvent* evento)
{
    // Set before actualiza(), which reads it to pick the colour.
    encima_ = true;
    actualiza();
    QLabel::enterEvent(evento);
}

void EtiquetaBoton::leaveEvent(QEvent* evento)
{
    encima_ = false;
    actualiza();
    QLabel::leaveEvent(evento);
}

void EtiquetaBoton::focusInEvent(QFocusEvent* evento)
{
    actualiza();
    QLabel::focusInEvent(evento);
}

void EtiquetaBoton::focusOutEvent(QFocusEvent* evento)
{
    actualiza();
    QLabel::focusOutEvent(evento);
}

void EtiquetaBoton::mouseReleaseEvent(QMouseEvent* evento)
{
    // Dragging off the label before releasing the button emits nothing.
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()))
        emit pulsada();
    QLabel::mouseReleaseEvent(evento);
}

void EtiquetaBoton::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Space) {
        emit pulsada();
        // Skipping the base handler keeps Space from passing on to the parent.
        return;
    }
    QLabel::keyPressEvent(evento);
}
