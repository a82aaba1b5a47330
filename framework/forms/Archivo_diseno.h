#pragma once
// The toolbar layout file "<program>_AB.chg" of the main windows: the docking and visibility of
// bars and docks (QMainWindow::saveState) plus what Qt does not keep: the captions of bands and
// tools, the colours of the options bar's titles and its background picture.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QMap>
#include <QString>

struct Diseno_barras {
    QByteArray estado;                 // QMainWindow::saveState()
    QMap<QString, QString> titulos;    // band or tool key -> caption
    QColor colorTitulos;               // invalid: the style's own
    QColor colorOpciones;
    QImage fondo;                      // null: no background

    bool operator==(const Diseno_barras&) const = default;
};

// The program's layout file in the user's configuration folder (~/.config/qev/QEV_GN_AB.chg).
QString Archivo_diseno_usuario();
// Writes the whole file anew, making its folder when missing (to a temporary file, then renamed over the old one).
bool Graba_diseno(const QString& archivo, const Diseno_barras& diseno);
// False, leaving the layout untouched, when the file is missing or is not such a file.
bool Lee_diseno(const QString& archivo, Diseno_barras& diseno);
