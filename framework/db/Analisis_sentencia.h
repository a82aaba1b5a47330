#pragma once
// What a failed statement says about the fields it touched, read from its text and bound values:
// the error reporter names the field and the table of a refusal the server tells without them (a
// text too long, a number out of range, a bad date, a right missing). It reads the statements the
// programs write:
//     INSERT INTO <table> (<columns>) VALUES (<values>)[, (...)] ...
//     UPDATE <table> SET <column> = <value>, ... [WHERE ...]
//     DELETE FROM <table> ...        SELECT ... FROM <table> ...
//     CALL <routine>(<parameter> => <value>, ...)   (abc_<table> saves <table>, by modo_abc)
// A value is known when it is one literal or one bound value ($n), possibly cast; anything else
// (an expression) is left out. Nothing here is ever sent to the server.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

struct Sentencia_analizada {
    QString comando;  // "insert", "update", "delete", "select", "call", ... (lower case)
    QString tabla;    // the table written or read, lower case, without its schema
    QString rutina;   // the routine a CALL names, lower case
    int modo = 0;     // modo_abc of a CALL abc_<table>: 1 add, 2 delete, 3 modify
    QList<QPair<QString, QString>> valores;  // column (lower case) and the text of a known value
    QStringList literales;                   // every literal and bound text value, in order
};

// The statements of a batch (split at the semicolons outside quotes), in order.
QList<Sentencia_analizada> Analiza_sentencias(const QString& texto, const QList<QVariant>& valores);
