#pragma once
// TSC label printers, driven in their command language TSPL: the settings of a TSC key file
// ("Tsc.txt" or the designer's "Test_TSC.txt") become one label job written to GEN_IMPRESORA.
#include <QByteArray>
#include <QHash>
#include <QString>

// Prints the barcode and the description (one or two lines) in the copies given. The caller's
// description becomes the first line. False, after a message, when the file cannot be read, a
// setting that a command needs is empty, or the printer cannot be reached.
bool Imprime_TSC(const QString& codigoBarras, QString& descripcion, const QString& copias, const QString& ruta);

// A description longer than 27 characters is cut at the last blank among its first 27 (the blank
// belongs to both lines, trimmed away); without one it stays whole on the first line.
void Divide_descripcion(const QString& descripcion, QString& primera, QString& segunda);

// Millimetres to printer dots: the text's leading numeric part times 8 ("12" gives "96", "" "0").
QString Por_ocho(const QString& milimetros);

// The TSPL job, lines ended CR LF.
QByteArray Trama_TSPL(const QHash<QString, QString>& claves, const QString& codigoBarras, const QString& primera,
                      const QString& segunda, const QString& copias);

// The first of the settings that the commands need and that is empty, or an empty text.
QString Clave_TSC_vacia(const QHash<QString, QString>& claves);
