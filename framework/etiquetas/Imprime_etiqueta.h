#pragma once
// Label printing: one entry for every label of the programs. The file named by the caller (normally
// "Datamax.txt"), else "Otra_Impresora_CB.txt", else "Tsc.txt" in the program folder says which
// printer prints: a name holding "OTRA" the template printer, "TSC" a TSC printer (TSPL), any other
// a Datamax printer (DPL). Each returns whether the label went out; a failure has been shown.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// Prints one label request. The caller's file name becomes the one actually used.
bool Imprime_etiqueta(const QString& identificador, const QString& codigoBarras, const QString& descripcion, int copias,
                      QString& archivo);

// The template printer: every template line, its placeholders filled, to LPT1 ended CR LF.
bool Imprime_etiqueta_otra(const QString& codigoBarras, const QString& descripcion, int copias, const QString& ruta);

// The streams, as bytes for the printer. Control characters (codes 0 to 31) of the label's texts
// never reach a stream.
QByteArray Trama_DPL(const QHash<QString, QString>& claves, const QString& identificador, const QString& codigoBarras,
                     const QString& descripcion, int copias);
QByteArray Texto_plantilla(const QList<QByteArray>& lineas, const QString& codigoBarras, const QString& descripcion,
                           int copias);
// The price of the template: the run of digits and points that ends the barcode text, with
// thousands separators and two decimals; empty when the text does not end in one.
QString Precio_plantilla(const QString& codigoBarras);

