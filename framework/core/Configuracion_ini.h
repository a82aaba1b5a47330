#pragma once
// QEV.ini: SQL=, CRD=, ACC=, POS=, lines ended CR LF; in the program folder (a build tree, the
// test's QEV_HOME), else the machine's in /etc/qev/.
#include <QString>

struct ValoresINI {
    QString sql, crd, acc, pos;
};

// The reports folder (CRD=), ending in "/"; forgotten with the session.
QString& Ruta_reportes();

// Reads QEV.ini (or creates it with defaults): the data source name and the till's into the
// session, the reports folder into Ruta_reportes; then applies Asigna_DSN. False when the file is there but cannot
// be read or is no configuration file: the user was told once, naming the file, and nothing of it
// was taken (the login stops there). A missing file that cannot be written is told too
// (Mensaje_INI_sin_escribir), and the defaults are used.
bool Lee_INI();
void Asigna_DSN();
// Parses the text of a QEV.ini; values missing from it keep those of *valores.
void Interpreta_INI(const QByteArray& contenido, ValoresINI& valores);
QByteArray Texto_INI(const ValoresINI& valores);

// What a missing QEV.ini that cannot be made at `ruta` is told: with QEV_HOME, that its folder
// must let it be written; else (an installed program) that the machine's file is missing and how
// the administrator restores it.
QString Mensaje_INI_sin_escribir(const QString& ruta);

// Where the program reads a machine file (QEV.ini, pg_service.conf): in QEV_HOME when it is set;
// else in the program folder when the file is there or not in the machine's folder (/etc/qev/),
// where an installed program finds it.
QString Archivo_configuracion(const QString& nombre);
