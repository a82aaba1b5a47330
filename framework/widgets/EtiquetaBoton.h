#pragma once
// A caption used as a button: it takes the highlight colour while the mouse is over it or while
// it has the keyboard focus (reached with Tab), and is pressed by a click, Space or Enter.
#include <QLabel>

class EtiquetaBoton : public QLabel {
    Q_OBJECT
public:
    explicit EtiquetaBoton(const QString& texto, QWidget* padre = nullptr);

signals:
    void pulsada();

protected:
    void enterEvent(QEnterEvent* evento) override;
    void leaveEvent(QEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void actualiza();
    bool encima_ = false;
};
