/*
 * Keeps a condition as a list of parts, SQL fragments and values apart, and turns it into text
 * only when a statement asks for it. Comparisons go through compara and combinations through une,
 * which leaves its operands unchanged. A rejected column name raises no error while building: it
 * sets a mark that une passes on and texto acts on at the end.
 */
#include "Condicion_SQL.h"

#include <QRegularExpression>

#include "Manejo_SQL.h"
#include "Sesion.h"
#include "Valores_SQL.h"

namespace {
bool Es_columna(const QString& nombre)
{
    static const QRegularExpression patron(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}(\\.[A-Za-z_][A-Za-z0-9_]{0,62})?$"));
    return patron.match(nombre).hasMatch();
}
} // namespace

Condicion Condicion::compara(const QString& columna, const char* operador, const QVariant& valor)
{
    Condicion c;
    c.invalida_ = !Es_columna(columna);
    c.partes_ << Parte{columna + QLatin1String(operador), {}, false} << Parte{QString(), valor, true};
    return c;
}

Condicion Condicion::igual(const QString& columna, const QVariant& valor)
{
    return compara(columna, " = ", valor);
}

Condicion Condicion::distinto(const QString& columna, const QVariant& valor)
{
    return compara(columna, " <> ", valor);
}

Condicion Condicion::mayor_igual(const QString& columna, const QVariant& valor)
{
    return compara(columna, " >= ", valor);
}

Condicion Condicion::menor_igual(const QString& columna, const QVariant& valor)
{
    return compara(columna, " <= ", valor);
}

Condicion Condicion::terminaEn(const QString& columna, const QString& texto)
{
    QString patron = texto;
    // The backslash must be doubled first; done last, it would double the ones just put before "%"
    // and "_". The text "50%" gives the pattern "%50\%".
    patron.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return compara(columna, " LIKE ", QStringLiteral("%") + patron);
}

Condicion Condicion::en(const QString& columna, const QList<QVariant>& valores)
{
    // PostgreSQL refuses "IN ()" as a syntax error.
    if (valores.isEmpty())
        return sql("FALSE");
    Condicion c;
    c.invalida_ = !Es_columna(columna);
    c.partes_ << Parte{columna + QStringLiteral(" IN ("), {}, false};
    for (qsizetype i = 0; i < valores.size(); ++i) {
        if (i > 0)
            c.partes_ << Parte{QStringLiteral(", "), {}, false};
        c.partes_ << Parte{QString(), valores.at(i), true};
    }
    c.partes_ << Parte{QStringLiteral(")"), {}, false};
    return c;
}

Condicion Condicion::une(const char* enlace, const Condicion& otra) const
{
    // An empty side is left out for OR too: joining with it gives the other condition, not one
    // that matches every row.
    if (otra.vacia())
        return *this;
    if (vacia())
        return otra;
    Condicion c;
    c.invalida_ = invalida_ || otra.invalida_;
    // The link closes one parenthesis and opens the next, so A OR B becomes "(A) OR (B)" and
    // nested conditions keep their grouping.
    c.partes_ << Parte{QStringLiteral("("), {}, false} << partes_ << Parte{QLatin1String(enlace), {}, false}
              << otra.partes_ << Parte{QStringLiteral(")"), {}, false};
    return c;
}

Condicion Condicion::y(const Condicion& otra) const
{
    return une(") AND (", otra);
}

Condicion Condicion::o(const Condicion& otra) const
{
    return une(") OR (", otra);
}

QString Condicion::texto(Sentencia_ligada& sentencia) const
{
    if (invalida_)
        return Literal_rechazado();
    QString salida;
    // Values reach the statement in the order their placeholders appear in the text.
    for (const Parte& p : partes_)
        salida += p.esValor ? sentencia.valor(p.valor) : p.sql;
    return salida;
}

QString Sentencia_ligada::condicion(const Condicion& c)
{
    return c.texto(*this);
}
