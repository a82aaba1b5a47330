#include "Literales_SQL.h"

#include <QDateTime>
#include <QRegularExpression>

#include "Mensajes.h"
#include "Numeros.h"
#include "Sesion.h"

namespace {

QString Entre_apostrofes(const QString& texto)
{
    return QLatin1Char('\'') + texto + QLatin1Char('\'');
}

// A date typed in the user's order, with an optional time, written month first.
QString Fecha_mes_primero(const QString& texto, bool conHora)
{
    const QString t = texto.trimmed();
    const int blanco = t.indexOf(QLatin1Char(' '));
    const QString parteFecha = blanco < 0 ? t : t.left(blanco);
    const QString parteHora = blanco < 0 ? QString() : t.mid(blanco + 1).trimmed();
    const QStringList p = parteFecha.split(QLatin1Char('/'));
    bool okDia = false, okMes = false, okAnio = false;
    const int a = p.value(0).toInt(&okDia), b = p.value(1).toInt(&okMes);
    int anio = p.value(2).toInt(&okAnio);
    if (!okDia || !okMes || !okAnio)
        return QString();
    if (p.value(2).size() <= 2)
        anio += anio < 50 ? 2000 : 1900;
    const bool diaPrimero = Dia_primero(sesion().patronFecha);
    const int dia = diaPrimero ? a : b;
    const int mes = diaPrimero ? b : a;
    const QDate fecha(anio, mes, dia);
    if (!fecha.isValid())
        return QString();
    QString salida = fecha.toString(QStringLiteral("MM/dd/yyyy"));
    if (conHora) {
        QTime hora = parteHora.isEmpty() ? QTime(0, 0) : QTime::fromString(parteHora, QStringLiteral("H:mm:ss"));
        if (!hora.isValid())
            hora = QTime::fromString(parteHora, QStringLiteral("H:mm"));
        if (!hora.isValid())
            return QString();
        salida += QLatin1Char(' ') + hora.toString(QStringLiteral("HH:mm:ss"));
    }
    return salida;
}

} // namespace

QString Mensaje_texto_invalido()
{
    return QStringLiteral("El texto contiene caracteres no válidos");
}

bool Refusa_caracter_nulo(const QString& texto)
{
    // libpq takes statements and text values as C strings: a NUL would cut them short silently.
    if (!texto.contains(QChar(0)))
        return false;
    Mensaje_error(Mensaje_texto_invalido());
    sesion().bufferInvalido = true;
    return true;
}

QString Texto_SQL(QString& texto, bool conHora, bool esFecha)
{
    if (Refusa_caracter_nulo(texto))
        return QStringLiteral("Null");
    if (texto.contains(QLatin1Char('\''))) {
        Mensaje_error(QStringLiteral("Se detectó que esta utilizando apóstrofe, éste caracter no esta permitido por lo que "
                                     "será reemplazado por un espacio en blanco"));
        texto.replace(QLatin1Char('\''), QLatin1Char(' '));
    }
    if (texto.isEmpty())
        return QStringLiteral("Null");
    if (esFecha && texto.count(QLatin1Char('/')) == 2) {
        const QString fecha = Fecha_mes_primero(texto, conHora);
        if (!fecha.isEmpty())
            return Entre_apostrofes(fecha);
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
    if (numero.trimmed().isEmpty())
        return QStringLiteral("Null");
    QString limpio = numero;
    limpio.remove(QLatin1Char(','));
    limpio = limpio.trimmed();
    if (!Es_numero(limpio)) {
        // Never let such a text reach the statement: the batch being built is abandoned.
        Mensaje_error(QStringLiteral("Se detectó un valor no numérico: ") + numero);
        sesion().bufferInvalido = true;
        return QStringLiteral("Null");
    }
    return limpio;
}

QString Texto_SQL_rich(const QString& texto)
{
    if (Refusa_caracter_nulo(texto))
        return QStringLiteral("Null");
    if (texto.isEmpty())
        return QStringLiteral("Null");
    QString doblado = texto;
    doblado.replace(QLatin1Char('\''), QStringLiteral("''"));
    return Entre_apostrofes(doblado);
}

bool Es_identificador(const QString& nombre)
{
    static const QRegularExpression patron(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    return patron.match(nombre).hasMatch();
}
