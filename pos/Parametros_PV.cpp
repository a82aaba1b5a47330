#include "Parametros_PV.h"

#include <QRegularExpression>
#include <QStringList>

#include "Literales_SQL.h"
#include "Manejo_SQL.h"
#include "Mensajes.h"
#include "Manejo_SQL.h"

namespace {
const QString SIN_CAMBIO = QStringLiteral("El último número de %1 cambió mientras se editaban los parámetros, vuelva a abrirlos.");

bool Graba_fila(const ColumnasParametro& columnas)
{
    QStringList nombres, valores, asignaciones;
    for (const auto& c : columnas) {
        nombres << c.first;
        valores << c.second;
        if (c.first != QLatin1String("CODIGO_EMPRESA"))
            asignaciones << c.first + QStringLiteral(" = excluded.") + c.first;
    }
    Agrega_SQL(QStringLiteral("Insert Into PV_PARAMETRO (") + nombres.join(QStringLiteral(", ")) + QLatin1Char(')'));
    Agrega_SQL(QStringLiteral("Values (") + valores.join(QStringLiteral(", ")) + QLatin1Char(')'));
    Agrega_SQL(QStringLiteral("On Conflict (CODIGO_EMPRESA) Do Update"));
    return Ejecuta_SQL(QStringLiteral("   Set ") + asignaciones.join(QStringLiteral(", ")));
}

// One counter, written only while it holds the value read.
bool Graba_contador(const QString& empresa, const QString& columna, const QString& leido, const QString& nuevo,
                    const QString& nombre)
{
    if (leido.trimmed() == nuevo.trimmed())
        return true;
    Agrega_SQL(QStringLiteral("With u As (Update PV_PARAMETRO_LOCAL"));
    Agrega_SQL(QStringLiteral("              Set %1 = %2").arg(columna, Numero_SQL(nuevo.trimmed())));
    Agrega_SQL(QStringLiteral("            Where CODIGO_EMPRESA = ") + Texto_SQL(empresa));
    Agrega_SQL(QStringLiteral("              And %1 = %2 Returning 1)").arg(columna, Numero_SQL(leido.trimmed())));
    const QString filas = Consulta_valor(QStringLiteral("Select count(*) From u"), true);
    if (filas == QLatin1String("1"))
        return true;
    if (filas == QLatin1String("0"))
        Mensaje_error(SIN_CAMBIO.arg(nombre));
    return false;
}

bool Graba_contadores(const QString& empresa, const ContadoresPV& leidos, const ContadoresPV& nuevos)
{
    if (leidos.vale.isEmpty() && leidos.recibo.isEmpty()) {
        // No row was read: a new one, unless another station made it meanwhile.
        Agrega_SQL(QStringLiteral("With i As (Insert Into PV_PARAMETRO_LOCAL (CODIGO_EMPRESA, ULTIMO_VALE, ULTIMO_RECIBO)"));
        Agrega_SQL(QStringLiteral("           Values (") + Texto_SQL(empresa) + QStringLiteral(", ")
                   + Numero_SQL(nuevos.vale.trimmed()) + QStringLiteral(", ") + Numero_SQL(nuevos.recibo.trimmed())
                   + QLatin1Char(')'));
        Agrega_SQL(QStringLiteral("           On Conflict (CODIGO_EMPRESA) Do Nothing Returning 1)"));
        const QString filas = Consulta_valor(QStringLiteral("Select count(*) From i"), true);
        if (filas == QLatin1String("1"))
            return true;
        if (filas == QLatin1String("0"))
            Mensaje_error(SIN_CAMBIO.arg(QStringLiteral("vales")));
        return false;
    }
    return Graba_contador(empresa, QStringLiteral("ULTIMO_VALE"), leidos.vale, nuevos.vale, QStringLiteral("vales"))
           && Graba_contador(empresa, QStringLiteral("ULTIMO_RECIBO"), leidos.recibo, nuevos.recibo, QStringLiteral("recibos"));
}
} // namespace

QString Revisa_contador_PV(const QString& etiqueta, const QString& valor)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,10}$"));
    const QString v = valor.trimmed();
    if (!digitos.match(v).hasMatch() || v.toLongLong() > 2147483647LL)
        return QStringLiteral("Ingrese solo dígitos en ") + etiqueta + QStringLiteral(" (un número de 0 a 2147483647).");
    return QString();
}

QString Revisa_devolucion_PV(const QString& valor)
{
    const QString v = QString(valor).remove(QLatin1Char(',')).trimmed();
    bool ok = false;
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
    return Graba_fila(columnas) && Graba_contadores(empresa, leidos, nuevos);
}

bool Graba_parametros_PV(const ColumnasParametro& columnas, const QString& empresa, const ContadoresPV& leidos,
                         const ContadoresPV& nuevos)
{
    return Revisa_contadores_PV(nuevos)
           && En_transaccion([&] { return Pasos_parametros_PV(columnas, empresa, leidos, nuevos); });
}
