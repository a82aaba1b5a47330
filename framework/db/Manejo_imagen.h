#pragma once
// Stores a picture file as the image row of a record (company logo, product picture): the
// record's key columns, TIPO_ARCHIVO and IMAGEN, the writer of the rows that Carga_imagen reads.
#include <QList>
#include <QMap>
#include <QString>

class Condicion;

// The pieces a picture's bytes are written and read in.
inline constexpr int PIEZA_IMAGEN = 204800;

// Replaces the record's image row with the file. The condition selects the record's current row
// (values as SQL literals); the key column list gives column positions of the table counted from 1,
// each followed by a comma ("1," or "1,2,"), and the values are indexed by those positions.
// TIPO_ARCHIVO takes the last three characters of the path in upper case and IMAGEN the file's
// bytes, appended in pieces of PIEZA_IMAGEN; an empty file leaves IMAGEN Null. Opens no
// transaction of its own: the delete stays done when a later step fails, unless the caller rolls
// back. Database errors are shown; a file that cannot be read is not, but *archivoIlegible then
// holds the message that says why ("No se puede leer el archivo <f>: permiso denegado"); it is
// emptied otherwise.
bool Guarda_imagen(const QString& tabla, const QString& condicion, const QString& archivo,
                   const QString& columnasLlave, const QMap<int, QString>& valores, QString* archivoIlegible = nullptr);
// The same with the record's condition as a Condicion, its values bound (an empty one selects nothing).
bool Guarda_imagen(const QString& tabla, const Condicion& condicion, const QString& archivo,
                   const QString& columnasLlave, const QMap<int, QString>& valores, QString* archivoIlegible = nullptr);

// The sizes of the pieces in which a file of that length is appended.
QList<qint64> Piezas_imagen(qint64 largo);
