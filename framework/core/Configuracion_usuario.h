#pragma once
// The per-user settings store of the program: <program>.conf in the user's own configuration folder
// (~/.config/qev/), with the machine's file of the same name in /etc/qev/ for the keys the user's
// file lacks. Section names are the system's names with "/" and "\" escaped.
#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>

// The user's own configuration folder, ending in "/": the toolbar layouts and settings files
// live there, never in the program folder, which users cannot write.
QString Carpeta_usuario();
// What a program writes in the user's folder names the user's login, printers and FTP host: the
// folder is made (or corrected to) 0700 before a file is written there, and each file written
// there is made 0600. Privado_usuario(archivo) does both for a file just written; a file outside
// the user's folder is left as it is.
bool Prepara_carpeta_usuario();
void Privado_usuario(const QString& archivo);
// The machine's configuration folder (/etc/qev/): QEV.ini, pg_service.conf and the defaults of
// the per-user settings, written by the administrator.
QString Carpeta_sistema();
// The user's file of the program's settings, for reading and writing it whole (tests clear it).
std::unique_ptr<QSettings> Almacen_usuario();
// Another program's store (the synchroniser writes the till program's flags with its names).
std::unique_ptr<QSettings> Almacen_usuario(const QString& programa);
QVariant Lee_config_programa(const QString& programa, const QString& seccion, const QString& clave,
                             const QVariant& omision = QVariant());
void Graba_config_programa(const QString& programa, const QString& seccion, const QString& clave, const QVariant& valor);

QString Seccion_config(const QString& seccion);
QVariant Lee_config(const QString& seccion, const QString& clave, const QVariant& omision = QVariant());
void Graba_config(const QString& seccion, const QString& clave, const QVariant& valor);
void Borra_config(const QString& seccion, const QString& clave);
