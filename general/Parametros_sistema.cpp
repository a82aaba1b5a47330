/*
 * Checks a working period and writes it to the parameter rows of two modules. Copia_periodo tests
 * no ranges itself, so the values should pass Revisa_periodo first.
 */
#include "Parametros_sistema.h"

#include <QRegularExpression>

#include "Guarda_forma.h"
#include "Literales_SQL.h"
#include "Manejo_SQL.h"
#include "Sesion.h"

QString Revisa_periodo(const QString& mes, const QString& anio, const QString& holgura, int* campo)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,4}$"));
    auto fuera = [](const QString& texto, int minimo, int maximo) {
        // The pattern comes before the range: "-5", "1.5" and "12345" fail on it, while month "13"
        // passes it and fails the range. "08" is read as 8, and an empty part is accepted.
        return !texto.isEmpty() && (!digitos.match(texto).hasMatch() || texto.toInt() < minimo || texto.toInt() > maximo);
    };
    auto falla = [campo](int n, const QString& mensaje) {
        // campo may be null, and it is left untouched when every part passes.
        if (campo)
            *campo = n;
        return mensaje;
    };
    if (fuera(mes.trimmed(), 1, 12))
        return falla(0, QStringLiteral("El mes de trabajo debe ser un número del 1 al 12."));
    if (fuera(anio.trimmed(), 2000, 2099))
        return falla(1, QStringLiteral("El año de trabajo debe ser un número del 2000 al 2099."));
    if (fuera(holgura.trimmed(), 0, 9999))
        return falla(2, QStringLiteral("Los días de holgura deben ser un número entero, sin signo ni decimales."));
    return QString();
}

bool Copia_periodo(const QString& empresa, const QString& mes, const QString& anio, const QString& holgura)
{
    return En_transaccion([&] {
        for (const QString& tabla : {QStringLiteral("IN_PARAMETRO"), QStringLiteral("FA_PARAMETRO")}) {
            Sentencia_ligada s;
            s.agrega(QStringLiteral("Update ") + tabla);
            s.agrega(QStringLiteral("   Set MES_TRABAJO     = ") + Numero_SQL(mes.trimmed()));
            s.agrega(QStringLiteral("     , ANIO_TRABAJO    = ") + Numero_SQL(anio.trimmed()));
            s.agrega(QStringLiteral("     , HOLGURA_TRABAJO = ") + Numero_SQL(holgura.trimmed()));
            s.agrega(QStringLiteral(" Where CODIGO_EMPRESA  = ") + Texto_SQL(empresa));
            // Stops at the first failure, so FA_PARAMETRO is not tried once IN_PARAMETRO has
            // failed.
            if (!s.ejecuta())
                return false;
        }
        return true;
    });
}
