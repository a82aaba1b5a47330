#pragma once
// QEV.ini in the program folder: SQL=, CRD=, ACC=, POS=, lines ended CR LF.
#include <QString>

struct ValoresINI {
    QString sql, crd, acc, pos;
};

// Reads QEV.ini (or creates it with defaults) into the session: data source name, reports folder
// and the till's data source name; then applies Asigna_DSN. False only when the file was missing
// and could not be written (the user was told).
bool Lee_INI();
void Asigna_DSN();
// Parses the text of a QEV.ini; values missing from it keep those of *valores.
void Interpreta_INI(const QByteArray& contenido, ValoresINI& valores);
QByteArray Texto_INI(const ValoresINI& valores);
