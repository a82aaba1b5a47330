#pragma once
// What the outgoing transfer and the reception share: the cancellation frame and its contents and
// the report formula naming the other warehouse.
#include <QString>
#include <QStringList>

class QGroupBox;
class QLineEdit;
class QWidget;

// The frame "Información de cancelación" with its two display-only boxes, hidden.
QGroupBox* Marco_cancelacion(QWidget* padre, QLineEdit*& motivo, QLineEdit*& observacion);
// A transfer's reason, "<value>: <description>" (empty without one), and its remarks.
void Lee_cancelacion(const QString& origen, const QString& numero, QLineEdit* motivo, QLineEdit* observacion);
// The report parameter list as the movement report takes it: ORI_DES with the warehouse as shown
// ("<code>: <description>"), a literal of the formula language (its quotes doubled).
void Pon_ORI_DES(const QString& bodega);
