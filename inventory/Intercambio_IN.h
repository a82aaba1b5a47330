#pragma once
// The off-line exchange of an inventory document, without its window: the export of the master
// data into a new exchange file, and the reading, checking and import of a file's readings. Every
// failure shows its one message; the central database goes through bound values only.
#include <QList>
#include <QString>
#include <QStringList>

#include "Archivo_intercambio.h"

// A document by its type ("TM", "IC", "MI", "TB") and keys as the callers pass them.
struct Documento_intercambio {
    QString tipo, clave1, clave2, clave3;
};

// "toma física", "ingreso con costo", "movimiento de inventario", "traslado entre bodegas".
QString Palabras_exportacion(const QString& tipo);
// "la toma física", "el ingreso", "el movimiento", "el traslado entre bodegas".
QString Palabras_documento(const QString& tipo);
// A document as messages name it: "toma física 15", "ingreso 02/CO/7", "traslado B1/12".
QString Nombre_documento(const QString& tipo, const QString& clave1, const QString& clave2, const QString& clave3);

// Fills this connection's export rows and writes the document's exchange file at `destino`: into a
// temporary file of the same folder, renamed over `destino` only once complete, so an old file is
// replaced only by a whole new one. False after its message; nothing left behind then.
bool Exporta_intercambio(const QString& empresa, const Documento_intercambio& documento, const QString& destino);

// One reading of a file, its codes trimmed.
struct Lectura_intercambio {
    QString bodega, ubicacion, producto, um, cantidad;
};

// A product the off-line program created, with its units in the file and the sum of its readings.
struct Producto_nuevo {
    QString codigo, descripcion, identificador, cantidad;
    QStringList unidades;
};

struct Contenido_intercambio {
    Identidad_intercambio identidad;
    QList<Lectura_intercambio> lecturas;
    QList<Producto_nuevo> nuevos;
};

// Opens the file and reads it for an import into the document of the company: refused (after its
// message) when missing, foreign, damaged, of another company or made for another document.
bool Lee_intercambio(const QString& ruta, const QString& empresa, const Documento_intercambio& documento,
                     Contenido_intercambio& contenido);

// The readings checked against the document in the database (products created off-line taken with
// their units of the file): empty when all may be imported, else the message naming the first that
// may not. `ok` false when the database failed (already reported).
QString Revisa_lecturas(const QString& empresa, const Documento_intercambio& documento,
                        const Contenido_intercambio& contenido, bool& ok);

// Whether the document has lines; the refusal of a file already imported into it (empty when not).
bool Tiene_lineas(const QString& empresa, const Documento_intercambio& documento, bool& ok);
QString Ya_importado(const QString& empresa, const Documento_intercambio& documento, const QString& idArchivo, bool& ok);

// The readings into the document's lines in one statement (one transaction): the document locked
// and pending, every reading checked again, the lines deleted first when `reemplaza`.
bool Importa_lecturas(const QString& empresa, const Documento_intercambio& documento, bool reemplaza,
                      const Contenido_intercambio& contenido);

// Marks a product of the file as registered centrally (NUEVO_PRODUCTO = 0).
bool Marca_producto_registrado(const QString& ruta, const QString& codigo);
