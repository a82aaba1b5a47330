#pragma once
// The per-user settings store of the program (QSettings, organisation "QEV", application = the
// program title). Section names are the system's names with "/" and "\" escaped.
#include <QSettings>
#include <QString>
#include <QVariant>

QString Seccion_config(const QString& seccion);
QVariant Lee_config(const QString& seccion, const QString& clave, const QVariant& omision = QVariant());
void Graba_config(const QString& seccion, const QString& clave, const QVariant& valor);
void Borra_config(const QString& seccion, const QString& clave);
