/*
 * Turns text typed by the user into QVariant values for SQL statements, and marks the ones that
 * must not be sent. Empty input gives a null QVariant. A bad number shows a message and yields the
 * rejection marker, which callers detect with Es_rechazado, while a date that cannot be read goes
 * on as typed. Dates follow the session's date pattern on the way in and leave as a QDate or ISO
 * text.
 */
#include "Valores_SQL.h"

#include <QStringList>

#include "Mensajes.h"
#include "Numeros.h"
#include "Resultado.h"
#include "Sesion.h"

QVariant Rechazado()
{
    return QVariant::fromValue(Valor_rechazado{});
}

QString Literal_rechazado()
{
    // A control character no statement of the programs holds, and no typed text reaches a literal
    // with (Refusa_caracter_nulo refuses it).
    return QString(QChar(1));
}

bool Es_rechazado(const QVariant& valor)
{
    // Compares the type, not the content, so a null QVariant from an empty field is not taken for
    // a rejection.
    return valor.metaType() == QMetaType::fromType<Valor_rechazado>();
}

QVariant Texto_valor(const QString& texto, Apostrofes apostrofes)
{
    if (texto.isEmpty())
        return QVariant();
    return apostrofes == Apostrofes::Reemplaza ? Sin_apostrofes(texto) : texto;
}

QVariant Numero_valor(const QString& numero)
{
    if (numero.trimmed().isEmpty())
        return QVariant();
    QString limpio = numero;
    // Commas go wherever they stand: "1,234.50" becomes "1234.50". The result stays text, so no
    // digits are lost to a double.
    limpio.remove(QLatin1Char(','));
    limpio = limpio.trimmed();
    if (!Es_numero(limpio)) {
        // Never let such a text reach the statement: the batch being built is abandoned.
        Mensaje_error(QStringLiteral("Se detectó un valor no numérico: ") + numero);
        return Rechazado();
    }
    return limpio;
}

// Returns an invalid QDateTime, without a message, for whatever it cannot read.
QDateTime Fecha_usuario(const QString& texto, bool conHora)
{
    const QString t = texto.trimmed();
    if (t.count(QLatin1Char('/')) != 2)
        return QDateTime();
    const int blanco = t.indexOf(QLatin1Char(' '));
    const QString parteFecha = blanco < 0 ? t : t.left(blanco);
    const QString parteHora = blanco < 0 ? QString() : t.mid(blanco + 1).trimmed();
    const QStringList p = parteFecha.split(QLatin1Char('/'));
    bool okDia = false, okMes = false, okAnio = false;
    const int a = p.value(0).toInt(&okDia), b = p.value(1).toInt(&okMes);
    int anio = p.value(2).toInt(&okAnio);
    if (!okDia || !okMes || !okAnio)
        return QDateTime();
    // One or two digits get a century: 49 gives 2049, 50 gives 1950.
    if (p.value(2).size() <= 2)
        anio += anio < 50 ? 2000 : 1900;
    const bool diaPrimero = Dia_primero(sesion().patronFecha);
    // 03/04/2024 is 3 April with the day first, otherwise 4 March.
    const QDate fecha(anio, diaPrimero ? b : a, diaPrimero ? a : b);
    if (!fecha.isValid())
        return QDateTime();
    QTime hora(0, 0);
    // Without conHora, anything after the first blank is ignored and the time stays midnight.
    if (conHora && !parteHora.isEmpty()) {
        hora = QTime::fromString(parteHora, QStringLiteral("H:mm:ss"));
        if (!hora.isValid())
            hora = QTime::fromString(parteHora, QStringLiteral("H:mm"));
        if (!hora.isValid())
            return QDateTime();
    }
    return QDateTime(fecha, hora);
}

QVariant Fecha_valor(const QString& texto, bool conHora)
{
    if (texto.trimmed().isEmpty())
        return QVariant();
    const QDateTime fecha = Fecha_usuario(texto, conHora);
    if (!fecha.isValid())
        return texto;
    // Written as the server reads it whatever its DateStyle: ISO.
    return conHora ? QVariant(fecha.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant(fecha.date());
}

QString Sin_apostrofes(const QString& texto)
{
    if (!texto.contains(QLatin1Char('\'')))
        return texto;
    Mensaje_error(QStringLiteral("Se detectó que esta utilizando apóstrofe, éste caracter no esta permitido por lo que "
                                 "será reemplazado por un espacio en blanco"));
    // One blank per apostrophe keeps the length: "D'Or" becomes "D Or".
    return QString(texto).replace(QLatin1Char('\''), QLatin1Char(' '));
}

QVariant Val(const QString& texto)
{
    return Texto_valor(texto, Apostrofes::Reemplaza);
}
