#pragma once
// Combo boxes whose items read "<code><separator> <text>" ("A: Activa"): the stored value is the
// code before the separator.
#include <QString>
#include <QStringList>

#include "Manejo_SQL.h"

class QComboBox;
class Resultado;

// "<code>: <description>", the item of a code.
QString Item_codigo(const QString& codigo, const QString& descripcion);
// The code part of an item: up to its first ":", trimmed (the whole item, trimmed, without one).
QString Codigo_item(const QString& item);
// The index of the first item whose code part is exactly the code; -1 when none is.
int Indice_codigo(const QComboBox* combo, const QString& codigo);
// The items "<code>: <description>" of a two-column result's rows, from its current row on, both
// parts trimmed; untrimmed, a char code keeps its padding as the server gives it.
QStringList Items_codigo(Resultado& rs, bool recorta = true);

// True when exactly one item begins with the box's text (case-sensitive); otherwise tells the user
// that no item or several items match and returns False.
bool Valida_combo(QComboBox* combo);

// The code part of the box's text (its first 255 characters, up to the first separator; the whole
// text without one). An empty separator means ":" and is written back.
QString Codigo_combo(const QComboBox* combo, QString& separador);
QString Codigo_combo(const QComboBox* combo);

// Selects the first item that begins with the text (an empty text matches none). When nothing
// matched, the clear flag leaves no item selected; without it the selection stays.
void Busca_combo(QComboBox* combo, const QString& texto, bool limpia);

// The items "<code><separator> <description>" of the two-column query. Returns False (and no
// items) when the query gave no rows.
bool Lee_combo_consulta(const Sentencia_ligada& consulta, QStringList& items, const QString& separador = QStringLiteral(":"));
// Empties the box and fills it from the query.
bool Llena_combo_consulta(QComboBox* combo, const Sentencia_ligada& consulta, const QString& separador = QStringLiteral(":"));

// Piece n (from 1) of a text cut at a one-character separator; n = 0 or beyond the last piece
// gives an empty text.
QString Parte_texto(const QString& texto, int n, const QString& separador);
