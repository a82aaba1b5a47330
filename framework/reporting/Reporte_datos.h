#pragma once
// The rows of one print: the report's procedure (when it has one) and its query, run once on the
// program's connection (or on an SQLite file) into the layer's own result, never the shared result set or SQL buffer.
#include <QHash>
#include <QString>
#include <QStringList>

#include "Formula_reporte.h"
#include "Resultado.h"

class Reporte_definicion;

class Reporte_datos {
public:
    Resultado filas;

    // `formulas`: the value of every formula field (upper-case names); `parametros`: the
    // procedure's values by position (an empty text is Null). Database errors have been shown
    // by the error reporter when this returns False with an empty `error`; otherwise `error`
    // says why the layer refused.
    // With `archivoSQLite` the query runs on that SQLite file, opened read-only (a report there
    // has no procedure).
    bool lee(const Reporte_definicion& definicion, const QString& seleccion,
             const QHash<QString, ValorReporte>& formulas, const QStringList& parametros, QString& error,
             const QString& archivoSQLite = QString());
};
