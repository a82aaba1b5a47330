#pragma once
// The per-company parameters of every module: one row per company in each of GN_PARAMETRO,
// IN_PARAMETRO, TMP_PARAMETRO and FA_PARAMETRO, read and written only by the parameters form.
// The four tables are declared once here, with the control of the form that shows each column.
#include <QHash>
#include <QList>
#include <QString>

struct Columna_parametro {
    QString columna;
    QString control;       // object name of the form's control
    bool numero = false;   // written with Numero_SQL; else a text literal (codes, list codes, 'S'/'N')
};

struct Tabla_parametro {
    QString tabla;
    QList<Columna_parametro> columnas;   // in the order they are read
};

// The four tables, in the order they are read and saved.
const QList<Tabla_parametro>& Tablas_parametros();

// A row as the form shows it: column -> value (codes and numbers trimmed, check boxes "S"/"N").
using Fila_parametro = QHash<QString, QString>;

// The company's row of the table. False after a database error (already shown); True with an
// empty row when the company has none.
bool Lee_parametro(const Tabla_parametro& tabla, const QString& empresa, Fila_parametro& fila);

// Writes the four rows (in the order of Tablas_parametros) in one transaction: each row is
// updated, or inserted when the company has none. On any failure nothing is written.
bool Graba_parametros(const QString& empresa, const QList<Fila_parametro>& filas);

// What is wrong with a working period, as the user is told; empty when it may be saved. Every
// part may be empty. `campo` says which part failed: 0 month, 1 year, 2 slack days.
QString Revisa_periodo(const QString& mes, const QString& anio, const QString& holgura, int* campo = nullptr);

// The working period copied to the inventory and invoicing rows of the company, in one
// transaction; rows that do not exist are not made.
bool Copia_periodo(const QString& empresa, const QString& mes, const QString& anio, const QString& holgura);
