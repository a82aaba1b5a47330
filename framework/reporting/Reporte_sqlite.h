#pragma once
// The report layer's second data source: an off-line exchange file (Archivo_intercambio), named by
// the connect text "sqlite:<path>" of Imprime_reporte. The file is opened read-only for the print
// and closed; its rows come back as a Resultado, so a report reads them as it reads the database's.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "Resultado.h"

// The path of a connect text "sqlite:<path>"; empty for any other text.
QString Archivo_sqlite_reporte(const QString& conexion);

// Runs the query on the file, its values bound to ?1, ?2, ... (an invalid value is Null). A column
// whose first value is an integer or a real is a number, any other text. False with the reason in
// `error` when the file cannot be opened or refuses the query.
bool Consulta_sqlite(const QString& archivo, const QString& consulta, const QList<QVariant>& valores,
                     Resultado& filas, QString& error);

// The columns of the tables, as "TABLE.COLUMN" in upper case.
bool Columnas_sqlite(const QString& archivo, const QStringList& tablas, QSet<QString>& columnas, QString& error);
