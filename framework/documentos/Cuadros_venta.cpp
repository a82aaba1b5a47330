/*
 * Looks up the form's widgets by name: registered ones come from a hash, and other line edits are
 * searched under the form and remembered.
 */
#include "Cuadros_venta.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

void Cuadros_venta::pon(QWidget* cuadro)
{
    pon(cuadro->objectName(), cuadro);
}

void Cuadros_venta::pon(const QString& nombre, QWidget* cuadro)
{
    cuadros_.insert(nombre, cuadro);
}

QLineEdit* Cuadros_venta::campo(const QString& nombre) const
{
    // A registered name is never searched under the form: if its widget is not a line edit, the
    // result is null.
    if (QWidget* w = cuadros_.value(nombre))
        return qobject_cast<QLineEdit*>(w);
    // A member's own box is found by its name, once (a save reads some for every line).
    QPointer<QLineEdit>& propio = propios_[nombre];
    // The QPointer turns null when its box is destroyed, so the box is then searched again; a name
    // not found is searched at every call.
    if (!propio)
        propio = forma_->findChild<QLineEdit*>(nombre);
    return propio;
}

QComboBox* Cuadros_venta::lista(const QString& nombre) const
{
    return qobject_cast<QComboBox*>(cuadros_.value(nombre));
}

QLabel* Cuadros_venta::etiqueta(const QString& nombre) const
{
    return qobject_cast<QLabel*>(cuadros_.value(nombre));
}

QString Cuadros_venta::codigo(const QString& nombre, int largo) const
{
    // The name must be that of a registered list. With `largo` 5, "A1   Casa" gives "A1".
    return lista(nombre)->currentText().left(largo).trimmed();
}
