#pragma once
// The SQL command buffer, the four executors, transactions, the stored-procedure save and the
// column reader. Every executor empties the buffer, whatever the outcome, and reports the
// database's errors through Reporta_errores.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

void Agrega_SQL(const QString& texto);
bool Ejecuta_SQL(const QString& texto = QString());
bool Existe_registro(const QString& texto);
bool Abre_consulta(QString& texto);
bool Abre_consulta(const QString& texto);
QString Consulta_valor(QString& texto, bool reporta);
QString Consulta_valor(const QString& texto, bool reporta);

bool Inicia_transaccion();
bool Confirma_transaccion();
bool Revierte_transaccion();

// Column/literal pairs of a save; each value is an SQL literal of Texto_SQL or Numero_SQL.
using ParametrosABC = QList<QPair<QString, QString>>;
// CALL abc_<table>(modo_abc => <current mode>, col => literal, ...)
bool Ejecuta_ABC(const QString& tabla, const ParametrosABC& parametros);

bool Es_administrador();

// Column n (from 1) of the shared result set's current row, as the programs show it.
QString Valor_campo(int columna, bool nuloEsHoy = false);

// The second path, for pictures and other binary values: the statement with $1.. placeholders
// and its values bound (QByteArray goes as binary bytea, anything else as text; an invalid
// QVariant is Null). Rows go to the shared result set as with Abre_consulta; returns False on error.
bool Ejecuta_parametros(const QString& sentencia, const QList<QVariant>& valores);

// Runs a batch on the connection without touching the buffer or the shared result set
// (the report layer uses it). Errors are reported; returns an unopened Resultado on failure.
bool Consulta_propia(const QString& sentencia, const QList<QVariant>& valores, class Resultado& destino,
                     bool reporta = true);
