#pragma once
// The sales document's boxes by their names: the header's and the tabs' (registered as they are
// made), and a member's own boxes, found once under the form by name. What the document's
// collaborators see of the form's widgets.
#include <QHash>
#include <QPointer>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

class Cuadros_venta {
public:
    explicit Cuadros_venta(QWidget* forma) : forma_(forma) {}

    void pon(QWidget* cuadro);   // under its object name
    void pon(const QString& nombre, QWidget* cuadro);
    QWidget* cuadro(const QString& nombre) const { return cuadros_.value(nombre); }
    QLineEdit* campo(const QString& nombre) const;
    QComboBox* lista(const QString& nombre) const;
    QLabel* etiqueta(const QString& nombre) const;
    // The code a list shows in front of its item's text: its first `largo` characters, trimmed.
    QString codigo(const QString& nombre, int largo = 5) const;

private:
    QWidget* forma_;
    QHash<QString, QWidget*> cuadros_;
    mutable QHash<QString, QPointer<QLineEdit>> propios_;
};
