#pragma once
// Rows read as texts: the one reader of small lists (a product's units, a list's branches) that
// its caller turns into its own structures.
#include <QList>
#include <QString>
#include <QStringList>

class Resultado;
enum class Lectura;
struct Sentencia_ligada;

// How a column becomes text: as the server wrote it, trimmed; or as the programs show it
// (Valor_campo: dates in the session's pattern, numbers by their kind).
enum class Texto_fila { Servidor, Pantalla };

// The rows of the statement, each as its columns' texts; empty when there are none or after a
// failure (reported). The statement's own first value and existence: Sentencia_ligada::valor_unico
// and ::existe.
QList<QStringList> Lee_filas(const Sentencia_ligada& sentencia, Texto_fila texto = Texto_fila::Servidor);
// The first column of each row.
QStringList Primeras(const QList<QStringList>& filas);
