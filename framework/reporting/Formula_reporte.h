#pragma once
// The report's formula language as the forms write it: literal values of formula fields
// ("_FECHA_INI=Date(2024,3,1)") and selection formulas ("{GN_EMPRESA.CODIGO_EMPRESA} = 'EMP01'"),
// the latter turned into an SQL condition with bound values.
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

struct ValorReporte {
    enum class Tipo { Vacio, Nulo, Texto, Numero, Fecha, FechaHora, Logico };
    Tipo tipo = Tipo::Vacio;
    QString texto;        // Texto; Numero as "-1234.5"
    QDateTime momento;    // Fecha (at 00:00:00) and FechaHora
    bool logico = false;

    bool esNulo() const { return tipo == Tipo::Vacio || tipo == Tipo::Nulo; }
    // A Numero with no fraction that any integer column holds (at most 9 digits).
    bool esEntero() const;
    // The value as a statement parameter: ISO dates, "true"/"false"; an invalid QVariant for no value.
    QVariant parametro() const;
};

struct CondicionSQL {
    QString texto;                          // with placeholders $primero, $primero + 1, ...
    QList<QVariant> valores;                // their values, in order
    QList<QPair<QString, QString>> campos;  // every {TABLE.COLUMN} named, upper case
};

class Formula_reporte {
public:
    // A literal: 'text' or "text" (a doubled quote stands for one), a number, Date(y,m,d),
    // DateTime(y,m,d) or DateTime(y,m,d,h,m,s), True, False, Null, or nothing at all (empty).
    static bool leeValor(const QString& texto, ValorReporte& valor, QString& error);

    // "NAME=value" of a formula field entry.
    static bool leeAsignacion(const QString& entrada, QString& nombre, ValorReporte& valor, QString& error);

    // A selection formula ({TABLE.COLUMN}, literals, = <> < <= > >=, In [..], Not, And, Or,
    // parentheses) as an SQL condition. An empty formula gives "TRUE".
    static bool traduceSeleccion(const QString& formula, int primero, CondicionSQL& condicion, QString& error);
};
