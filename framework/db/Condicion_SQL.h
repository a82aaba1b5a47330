#pragma once
// A caller's restriction of a query, as a value that only these helpers build: a column compared
// with a bound value, an IN list of bound values, AND / OR of conditions, and fragments of SQL that
// are program text (string literals only: a runtime text cannot become one). When it is written
// into the buffer (Condicion::texto) its values go beside the buffer as bound values, so what a
// user typed is never SQL.
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <cstddef>

class Condicion {
public:
    Condicion() = default;   // no restriction

    // A fragment written in the program, e.g. Condicion::sql("ESTADO_PRODUCTO = 'A'").
    template <std::size_t N>
    static Condicion sql(const char (&constante)[N]) { return Condicion(Parte{QString::fromUtf8(constante, N - 1), {}, false}); }
    // column = value, column <> value; the column is a plain or qualified name ("P.CODIGO").
    static Condicion igual(const QString& columna, const QVariant& valor);
    static Condicion distinto(const QString& columna, const QVariant& valor);
    // column >= value, column <= value (a range's ends).
    static Condicion mayor_igual(const QString& columna, const QVariant& valor);
    static Condicion menor_igual(const QString& columna, const QVariant& valor);
    // column ends with the text, every character of it taken literally ("%", "_" and "\\" too).
    static Condicion terminaEn(const QString& columna, const QString& texto);
    // column IN (values); an empty list matches nothing.
    static Condicion en(const QString& columna, const QList<QVariant>& valores);

    Condicion y(const Condicion& otra) const;
    Condicion o(const Condicion& otra) const;

    bool vacia() const { return partes_.isEmpty(); }
    // Its SQL with placeholders, its values bound to the statement it goes into. A condition built
    // from a name that is not a column name writes Literal_rechazado() (Valores_SQL.h), so that
    // statement is not sent.
    QString texto(struct Sentencia_ligada& sentencia) const;

private:
    struct Parte {
        QString sql;
        QVariant valor;
        bool esValor = false;
    };
    explicit Condicion(Parte parte) { partes_ << parte; }
    static Condicion compara(const QString& columna, const char* operador, const QVariant& valor);
    Condicion une(const char* enlace, const Condicion& otra) const;
    QList<Parte> partes_;
    bool invalida_ = false;
};
Q_DECLARE_METATYPE(Condicion)
