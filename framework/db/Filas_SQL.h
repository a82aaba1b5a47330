#pragma once
// Rows read as texts: the one reader of small lists (a product's units, a list's branches) that
// its caller turns into its own structures. It reads into its own result (Lee_consulta), never the
// shared result set.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Resultado;
enum class Lectura;
struct Sentencia_ligada;

// The buffer followed by `sentencia`, with `valores` bound after the buffer's own, read into the
// caller's result (Lee_consulta).
Lectura Lee_sentencia(Resultado& destino, const QString& sentencia, const QList<QVariant>& valores);

// How a column becomes text: as the server wrote it, trimmed; or as the programs show it
// (Valor_campo: dates in the session's pattern, numbers by their kind).
enum class Texto_fila { Servidor, Pantalla };

// The rows of the buffer followed by `sentencia`, with the buffer's bound values or, when the
// buffer holds none, `valores` for the statement's own $1, $2, ...; each row as its columns' texts.
// Empty when there are none or after a failure (reported).
QList<QStringList> Lee_filas(const QString& sentencia = QString(), const QList<QVariant>& valores = {},
                             Texto_fila texto = Texto_fila::Servidor);
// The rows of the statement, each as its columns' texts; empty when there are none or after a
// failure (reported). The statement's own first value and existence: Sentencia_ligada::valor_unico
// and ::existe.
QList<QStringList> Lee_filas(const Sentencia_ligada& sentencia, Texto_fila texto = Texto_fila::Servidor);
// The first column of each row.
QStringList Primeras(const QList<QStringList>& filas);
// The first column of the last row, as the programs show it; empty without rows (or after a failure,
// reported).
QString Lee_valor(const QString& sentencia = QString(), const QList<QVariant>& valores = {});
// Whether the buffer followed by `sentencia` (values as for Lee_filas) gives a row; False after a
// failure too (reported).
bool Existe_fila(const QString& sentencia = QString(), const QList<QVariant>& valores = {});
