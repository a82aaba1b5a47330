#pragma once
// What the inventory forms share about their detail lines (locations, brand colours, sub-families,
// component values): the check of repeated codes made before anything is written, one line's save
// by its code, and the delete of one stored line at once; and the standard colours a brand colour
// is tied to. Plain data in and out, so that the rules are tested without a window.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "Manejo_SQL.h"

// The kinds of detail lines, for the repeated-code message.
enum class TipoLinea { Ubicacion, Color, Subfamilia, Valor };

// The index of the second of two codes that are equal, or -1. Codes match exactly.
int Codigo_repetido(const QStringList& codigos);
// "La ubicación <código> está repetida.", "El color …", "La subfamilia …", "El valor …".
QString Mensaje_repetido(TipoLinea detalle, const QString& codigo);

// Reading.
// The active standard colours of the company, as (code, description), in code order.
QList<QPair<QString, QString>> Colores_estandar(const QString& empresa);

// One line inserted, or updated by its code, inside the caller's transaction: the columns after
// the code, with their literals.
bool Graba_linea(TipoLinea detalle, const QString& empresa, const QString& cabecera, const QString& codigo,
                 const ParametrosABC& columnas);

// One stored line, and its delete at once, outside any save. error (when given) tells a failed
// query from a line that is not stored.
bool Existe_linea(TipoLinea detalle, const QString& empresa, const QString& cabecera, const QString& codigo,
                  bool* error = nullptr);
bool Elimina_linea(TipoLinea detalle, const QString& empresa, const QString& cabecera, const QString& codigo);
