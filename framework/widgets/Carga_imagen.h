#pragma once
// Pictures of records (company logo, product picture) kept in image tables: the owner's key
// columns, TIPO_ARCHIVO (three upper-case letters) and IMAGEN (the file's bytes).
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

#include "Manejo_imagen.h"

class QLabel;
class QWidget;

// Key column and its value, compared with "=" (the value is bound, never pasted into the SQL).
using LlavesImagen = QList<QPair<QString, QString>>;

// Reads the owner's picture, piece by piece, into "DOD.<type>" of the private temporary folder
// (one file per type, replaced by every load) and, with mode "D", shows it in the label, whose
// tag then holds the file's path. A missing row, an empty value or bytes that are no picture show
// no picture (an empty label of size 0, empty tag). Returns True when a picture is shown.
bool Carga_imagen(const QString& tabla, const LlavesImagen& llaves, QLabel* control, const QString& modo = QStringLiteral("D"));

// A picture file read by its content, whatever its name says; a null image when it is none.
QImage Lee_imagen_archivo(const QString& ruta);

// The file chooser's filter (WMF cannot be read here and is not offered).
QString Filtro_imagenes();
// A file is taken by its content: a JPEG, GIF or BMP picture, whatever its name ends in.
bool Imagen_aceptable(const QString& ruta);
QString Mensaje_imagen_no_valida();

// The temporary file a label shows (its tag), or an empty text.
QString Archivo_imagen(const QLabel* control);
// Opens the label's picture file with the system's default program, only when the file is a
// picture by its content.
bool Abre_imagen(QWidget* forma, const QLabel* control);
