/*
 * Validates what was typed for the till's parameters and turns it into two database writes, an
 * upsert of PV_PARAMETRO and a call that sets the counters. Graba_parametros_PV does the whole
 * job: it checks the counters, then runs Pasos_parametros_PV in a transaction of its own. A caller
 * that already has a transaction calls Revisa_contadores_PV first and then Pasos_parametros_PV,
 * which checks nothing itself.
 */
#include "Parametros_PV.h"

#include <QRegularExpression>
#include <QStringList>

#include "Literales_SQL.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"

namespace {
// The values are joined into the statement as they come, so each must already be a finished SQL
// literal. CODIGO_EMPRESA is inserted but left out of the Set list because it is the conflict key;
// at least one other column is needed, or that list would be empty.
bool Graba_fila(const ColumnasParametro& columnas)
{
    QStringList nombres, valores, asignaciones;
    for (const auto& c : columnas) {
        nombres << c.first;
        valores << c.second;
        if (c.first != QLatin1String("CODIGO_EMPRESA"))
            asignaciones << c.first + QStringLiteral(" = excluded.") + c.first;
    }
    Sentencia_ligada sql;
    sql.agrega(QStringLiteral("Insert Into PV_PARAMETRO (") + nombres.join(QStringLiteral(", ")) + QLatin1Char(')'));
    sql.agrega(QStringLiteral("Values (") + valores.join(QStringLiteral(", ")) + QLatin1Char(')'));
    sql.agrega(QStringLiteral("On Conflict (CODIGO_EMPRESA) Do Update"));
    sql.agrega(QStringLiteral("   Set ") + asignaciones.join(QStringLiteral(", ")));
    return sql.ejecuta();
}

// The counters are the routine's to write: each only while it holds the number read, a new row
// only when none was read (both read empty) and none was made meanwhile.
bool Graba_contadores(const QString& empresa, const ContadoresPV& leidos, const ContadoresPV& nuevos)
{
    Sentencia_ligada sql;
    sql.agrega(QStringLiteral("CALL pv_fija_contadores(") + sql.ligado(empresa) + QStringLiteral(", ")
               + sql.numero_ligado(leidos.vale) + QStringLiteral(", ") + sql.numero_ligado(nuevos.vale) + QStringLiteral(", ")
               + sql.numero_ligado(leidos.recibo) + QStringLiteral(", ") + sql.numero_ligado(nuevos.recibo) + QLatin1Char(')'));
    return sql.ejecuta();
}
} // namespace

QString Revisa_contador_PV(const QString& etiqueta, const QString& valor)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,10}$"));
    const QString v = valor.trimmed();
    // The pattern admits ten digits at most, so toLongLong cannot overflow before the limit is
    // compared: 9999999999 matches but is refused here.
    if (!digitos.match(v).hasMatch() || v.toLongLong() > 2147483647LL)
        return QStringLiteral("Ingrese solo dígitos en ") + etiqueta + QStringLiteral(" (un número de 0 a 2147483647).");
    return QString();
}

QString Revisa_devolucion_PV(const QString& valor)
{
    const QString v = QString(valor).remove(QLatin1Char(',')).trimmed();
    bool ok = false;
    // Empty text skips the conversion and counts as 0, so it gets the message for values not above
    // zero.
    const double numero = v.isEmpty() ? 0.0 : v.toDouble(&ok);
    if (!v.isEmpty() && !ok)
        return QStringLiteral("Ingrese un valor mayor a CERO (0)");
    if (numero > 100.0)
        return QStringLiteral("El máximo valor que puede ingresar es: 100");
    if (numero <= 0.0)
        return QStringLiteral("Ingrese un valor mayor a CERO (0)");
    return QString();
}

bool Revisa_contadores_PV(const ContadoresPV& nuevos)
{
    for (const auto& [etiqueta, valor] : {qMakePair(QStringLiteral("el último número de vale"), nuevos.vale),
                                          qMakePair(QStringLiteral("el último número de recibo"), nuevos.recibo)}) {
        const QString error = Revisa_contador_PV(etiqueta, valor);
        if (!error.isEmpty()) {
            Mensaje_error(error);
            return false;
        }
    }
    return true;
}

bool Pasos_parametros_PV(const ColumnasParametro& columnas, const QString& empresa, const ContadoresPV& leidos,
                         const ContadoresPV& nuevos)
{
    // The counters are tried only after the row was written.
    return Graba_fila(columnas) && Graba_contadores(empresa, leidos, nuevos);
}

bool Graba_parametros_PV(const ColumnasParametro& columnas, const QString& empresa, const ContadoresPV& leidos,
                         const ContadoresPV& nuevos)
{
    return Revisa_contadores_PV(nuevos)
           && En_transaccion([&] { return Pasos_parametros_PV(columnas, empresa, leidos, nuevos); });
}
