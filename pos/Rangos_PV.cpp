#include "Rangos_PV.h"

#include <QStringList>

#include "Literales_SQL.h"
#include "Manejo_Reportes.h"
#include "Manejo_SQL.h"
#include "Sesion.h"
#include "Valores_SQL.h"

namespace {
// "a/b/c" with its first two parts swapped.
QString Cambia_orden(const QString& fecha)
{
    QStringList partes = fecha.split(QLatin1Char('/'));
    if (partes.size() == 3)
        partes.swapItemsAt(0, 1);
    return partes.join(QLatin1Char('/'));
}

QString Numero_o_nulo(const QString& texto)
{
    const QString t = texto.trimmed();
    return Numero_ligado(t);
}
} // namespace

QString Revisa_rangos(const QList<RangoPV>& rangos)
{
    for (const RangoPV& r : rangos) {
        if (!r.inicial || !r.final_)
            continue;
        if (*r.inicial > *r.final_)
            return QStringLiteral("La secuencia %1: el número inicial no puede ser mayor que el número final.").arg(r.fila);
        if (r.actual && (*r.actual < *r.inicial || *r.actual > *r.final_))
            return QStringLiteral("La secuencia %1: el último correlativo utilizado (%2) está fuera del rango %3 - %4.")
                .arg(r.fila)
                .arg(*r.actual)
                .arg(*r.inicial)
                .arg(*r.final_);
    }
    for (const RangoPV& r : rangos)
        for (const RangoPV& otro : rangos)
            if (otro.fila < r.fila && r.inicial && r.final_ && otro.inicial && otro.final_
                && *otro.inicial <= *r.final_ && *otro.final_ >= *r.inicial)
                return QStringLiteral("La secuencia %1 se traslapa con la secuencia %2 de la serie.").arg(r.fila).arg(otro.fila);
    return QString();
}

QString Texto_autorizacion(const QString& autorizacion, const QString& fecha, bool diaPrimero)
{
    const QString f = fecha.trimmed();
    return autorizacion.trimmed() + QStringLiteral(" del: ") + (diaPrimero ? f : Cambia_orden(f));
}

void Separa_autorizacion(const QString& texto, bool diaPrimero, QString& autorizacion, QString& fecha)
{
    const qsizetype del = texto.indexOf(QLatin1String(" del"));
    autorizacion = (del < 0 ? texto : texto.left(del)).trimmed();
    fecha.clear();
    if (del < 0)
        return;
    qsizetype desde = texto.indexOf(QLatin1String(" del: "));
    if (desde >= 0)
        desde += 6;
    else if ((desde = texto.indexOf(QLatin1String(" del "))) >= 0)
        desde += 5;
    else
        return;
    fecha = texto.mid(desde).trimmed().replace(QLatin1Char('-'), QLatin1Char('/'));
    if (!diaPrimero)
        fecha = Cambia_orden(fecha);
}

bool Graba_rango_PV(const EscrituraRangoPV& r)
{
    Agrega_SQL(QStringLiteral("CALL abc_pv_serie_correlativo(modo_abc => %1").arg(r.modo));
    Agrega_SQL(QStringLiteral("     , codigo_empresa => ") + Ligado(r.empresa));
    Agrega_SQL(QStringLiteral("     , codigo_sucursal => ") + Ligado(r.sucursal));
    Agrega_SQL(QStringLiteral("     , codigo_serie => ") + Ligado(r.serie.trimmed()));
    Agrega_SQL(QStringLiteral("     , secuencia => ") + Numero_ligado(QString::number(r.secuencia)));
    Agrega_SQL(QStringLiteral("     , numero_ini => ") + Numero_o_nulo(r.inicial));
    Agrega_SQL(QStringLiteral("     , numero_fin => ") + Numero_o_nulo(r.final_));
    Agrega_SQL(QStringLiteral("     , numero_act => ") + Numero_o_nulo(r.actual));
    Agrega_SQL(QStringLiteral("     , aviso_cant_falta => ")
               + (r.aviso.trimmed().isEmpty() ? QStringLiteral("0") : Numero_ligado(r.aviso.trimmed())));
    Agrega_SQL(QStringLiteral("     , numero_autorizacion => ") + Ligado(r.autorizacion));
    Agrega_SQL(QStringLiteral("     , estado_correlativo => ") + Ligado(r.estado.isEmpty() ? QStringLiteral("P") : r.estado));
    Agrega_SQL(QStringLiteral("     , cambia_numero_act => ") + (r.cambiaActual ? QStringLiteral("1") : QStringLiteral("0")));
    Agrega_SQL(QStringLiteral("     , numero_act_leido => ") + Numero_o_nulo(r.actualLeido));
    if (r.leida) {
        Agrega_SQL(QStringLiteral("     , fila_leida => ") + (*r.leida ? QStringLiteral("1") : QStringLiteral("0")));
        Agrega_SQL(QStringLiteral("     , numero_ini_leido => ") + Numero_o_nulo(*r.leida ? r.inicialLeido : QString()));
        // As read, apostrophes and all: it is compared, never stored.
        Agrega_SQL(QStringLiteral("     , autorizacion_leida => ") + Texto_ligado(*r.leida ? r.autorizacionLeida : QString()));
    }
    return Ejecuta_SQL(QStringLiteral(")"));
}

namespace {
// "(company, branch, series" of a routine's call, to be closed by the caller.
QString Llave_serie(const QString& empresa, const QString& sucursal, const QString& serie)
{
    return QLatin1Char('(') + Ligado(empresa) + QStringLiteral(", ") + Ligado(sucursal) + QStringLiteral(", ")
           + Ligado(serie.trimmed());
}
} // namespace

bool Elimina_rango_PV(const QString& empresa, const QString& sucursal, const QString& serie, int secuencia)
{
    // One statement: the delete and the renumbering are one implicit transaction.
    return Ejecuta_SQL(QStringLiteral("CALL pv_elimina_correlativo") + Llave_serie(empresa, sucursal, serie)
                       + QStringLiteral(", ") + Numero_ligado(QString::number(secuencia)) + QLatin1Char(')'));
}

bool Elimina_rangos_serie_PV(const QString& empresa, const QString& sucursal, const QString& serie)
{
    return Ejecuta_SQL(QStringLiteral("CALL pv_elimina_rangos_serie") + Llave_serie(empresa, sucursal, serie)
                       + QLatin1Char(')'));
}

void Imprime_resoluciones_PV(const QString& empresa, const QString& sucursal)
{
    Dimensiona_parametros(2);
    sesion().parametrosReporte[0] = QStringLiteral("_empresa=") + Texto_SQL(empresa);
    sesion().parametrosReporte[1] = QStringLiteral("_sucursal=") + Texto_SQL(sucursal);
    Imprime_reporte(QStringLiteral("PV_SAT_Resolucion"), QString(), QStringLiteral("Resoluciones del punto de venta"),
                    QStringLiteral("P"), QString(), QStringLiteral("V"));
}
