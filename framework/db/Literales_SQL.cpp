/*
 * Turns typed texts and numbers into pieces of SQL: a quoted literal, Null for an empty value, or
 * the refused mark. Callers need not test for the mark, because the sending code in Manejo_SQL
 * finds it in the statement and does not send it.
 */
#include "Literales_SQL.h"

#include <QDateTime>
#include <QRegularExpression>

#include "Mensajes.h"
#include "Numeros.h"
#include "Sesion.h"
#include "Valores_SQL.h"

namespace {

QString Entre_apostrofes(const QString& texto)
{
    return QLatin1Char('\'') + texto + QLatin1Char('\'');
}

} // namespace

QString Mensaje_texto_invalido()
{
    return QStringLiteral("El texto contiene caracteres no válidos");
}

bool Refusa_caracter_nulo(const QString& texto)
{
    // libpq takes statements and text values as C strings: a NUL would cut them short silently;
    // the other character marks a refused literal.
    if (!texto.contains(QChar(0)) && !texto.contains(Literal_rechazado()))
        return false;
    Mensaje_error(Mensaje_texto_invalido());
    return true;
}

QString Texto_SQL(QString& texto, bool conHora, bool esFecha)
{
    if (Refusa_caracter_nulo(texto))
        return Literal_rechazado();
    // Emptiness is tested after this cleaning, which also changes the caller's variable.
    texto = Sin_apostrofes(texto);
    if (texto.isEmpty())
        return QStringLiteral("Null");
    if (esFecha) {
        const QDateTime fecha = Fecha_usuario(texto, conHora);
        // With a day-first user order, 31/12/2024 becomes '12/31/2024'. A text that gives no valid
        // date is quoted as it stands.
        if (fecha.isValid())
            return Entre_apostrofes(fecha.toString(conHora ? QStringLiteral("MM/dd/yyyy HH:mm:ss") : QStringLiteral("MM/dd/yyyy")));
    }
    return Entre_apostrofes(texto);
}

QString Texto_SQL(const QString& texto, bool conHora, bool esFecha)
{
    QString copia = texto;
    return Texto_SQL(copia, conHora, esFecha);
}

QString Numero_SQL(const QString& numero)
{
    const QVariant valor = Numero_valor(numero);
    if (Es_rechazado(valor))
        return Literal_rechazado();
    return valor.isNull() ? QStringLiteral("Null") : valor.toString();
}

QString Texto_SQL_rich(const QString& texto)
{
    if (Refusa_caracter_nulo(texto))
        return Literal_rechazado();
    if (texto.isEmpty())
        return QStringLiteral("Null");
    // The text 5' x 3' becomes '5'' x 3''', which the server reads back unchanged.
    QString doblado = texto;
    doblado.replace(QLatin1Char('\''), QStringLiteral("''"));
    return Entre_apostrofes(doblado);
}

bool Es_identificador(const QString& nombre)
{
    // One first character plus up to 62 more makes 63, the longest name PostgreSQL keeps by
    // default.
    static const QRegularExpression patron(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    return patron.match(nombre).hasMatch();
}
