#pragma once
// Where a label stream goes. A destination is the text of a setting:
// - "archivo:<path>": the stream is appended to that file, bytes unchanged (print to file);
// - a path beginning with "/": a device, written raw (the serial port of COM1 goes through the
//   main window's Comm_Ctrl with the port's own line settings);
// - any other text: a CUPS queue, printed raw by "lp" (started without a shell).
// A destination that cannot be opened or written shows
// "No se pudo imprimir la etiqueta en <destino>: <causa>." and gives False.
#include <QByteArray>
#include <QString>

// Settings section and keys of the label ports, with their defaults.
inline const QString SECCION_ETIQUETAS = QStringLiteral("Etiquetas");
inline const QString CLAVE_COM1 = QStringLiteral("COM1");
inline const QString CLAVE_LPT1 = QStringLiteral("LPT1");
inline const QString OMISION_COM1 = QStringLiteral("/dev/ttyS0");
inline const QString OMISION_LPT1 = QStringLiteral("/dev/usb/lp0");

QString Destino_COM1();
QString Destino_LPT1();

// COM1: a device is the serial port.
bool Envia_serie(const QString& destino, const QByteArray& datos);
// LPT1 and TSC printers: a device written as a file.
bool Envia_crudo(const QString& destino, const QByteArray& datos);
