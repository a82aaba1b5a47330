/*
 * Checks the number ranges of a till series, joins and splits the text that holds an authorisation
 * and its date, and sends range changes to database routines. Revisa_rangos works only on the
 * ranges it is given and touches no database, so it can run before anything is written.
 * Graba_rango_PV does not call it: the caller checks first. Each write is a single CALL. The
 * report function passes its filters through the shared report parameters.
 */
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
    // Text that does not split into exactly three parts comes back unchanged. The swap is its own
    // inverse, so the same function serves for storing and for showing.
    QStringList partes = fecha.split(QLatin1Char('/'));
    if (partes.size() == 3)
        partes.swapItemsAt(0, 1);
    return partes.join(QLatin1Char('/'));
}

QString Numero_o_nulo(Sentencia_ligada& s, const QString& texto)
{
    return s.numero_ligado(texto.trimmed());
}
} // namespace

// Every range is checked by itself before any two are compared, so a reversed range is reported as
// such and not as an overlap. A range lacking either end is skipped by both passes.
QString Revisa_rangos(const QList<RangoPV>& rangos)
{
    for (const RangoPV& r : rangos) {
        if (!r.inicial || !r.final_)
            continue;
        if (*r.inicial > *r.final_)
            return QStringLiteral("La secuencia %1: el número inicial no puede ser mayor que el número final.").arg(r.fila);
        // Both ends are allowed: in 1 - 100 a last used number of 100 passes and 101 is refused.
        if (r.actual && (*r.actual < *r.inicial || *r.actual > *r.final_))
            return QStringLiteral("La secuencia %1: el último correlativo utilizado (%2) está fuera del rango %3 - %4.")
                .arg(r.fila)
                .arg(*r.actual)
                .arg(*r.inicial)
                .arg(*r.final_);
    }
    // Asking for a lower fila tests each pair once and keeps a range from being compared with
    // itself, so the rows need distinct numbers. The ends are inclusive: 1 - 100 and 100 - 200
    // overlap, because 1 <= 200 and 100 >= 100, while 101 - 200 would pass.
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

// With "123 del: D-M-Y" the cut falls at position 3, giving "123"; the date starts at 3 + 6 = 9
// and becomes "D/M/Y", or "M/D/Y" when the user writes the month first. If " del" is followed by
// neither ": " nor a space, the text is still cut there but the date stays empty.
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
    // The dashes must be replaced before the swap, because Cambia_orden splits on "/" only.
    fecha = texto.mid(desde).trimmed().replace(QLatin1Char('-'), QLatin1Char('/'));
    if (!diaPrimero)
        fecha = Cambia_orden(fecha);
}

bool Graba_rango_PV(const EscrituraRangoPV& r)
{
    Sentencia_ligada s;
    s.agrega(QStringLiteral("CALL abc_pv_serie_correlativo(modo_abc => %1").arg(r.modo));
    s.agrega(QStringLiteral("     , codigo_empresa => ") + s.ligado(r.empresa));
    s.agrega(QStringLiteral("     , codigo_sucursal => ") + s.ligado(r.sucursal));
    s.agrega(QStringLiteral("     , codigo_serie => ") + s.ligado(r.serie.trimmed()));
    s.agrega(QStringLiteral("     , secuencia => ") + s.numero_ligado(QString::number(r.secuencia)));
    s.agrega(QStringLiteral("     , numero_ini => ") + Numero_o_nulo(s, r.inicial));
    s.agrega(QStringLiteral("     , numero_fin => ") + Numero_o_nulo(s, r.final_));
    s.agrega(QStringLiteral("     , numero_act => ") + Numero_o_nulo(s, r.actual));
    // A blank warning quantity is sent as 0.
    s.agrega(QStringLiteral("     , aviso_cant_falta => ")
               + (r.aviso.trimmed().isEmpty() ? QStringLiteral("0") : s.numero_ligado(r.aviso.trimmed())));
    s.agrega(QStringLiteral("     , numero_autorizacion => ") + s.ligado(r.autorizacion));
    s.agrega(QStringLiteral("     , estado_correlativo => ") + s.ligado(r.estado.isEmpty() ? QStringLiteral("P") : r.estado));
    s.agrega(QStringLiteral("     , cambia_numero_act => ") + (r.cambiaActual ? QStringLiteral("1") : QStringLiteral("0")));
    s.agrega(QStringLiteral("     , numero_act_leido => ") + Numero_o_nulo(s, r.actualLeido));
    // Three cases: unset leaves these arguments out of the call, false sends 0 with empty values
    // to say that nothing was read, and true sends 1 with the first number and authorisation that
    // were read.
    if (r.leida) {
        s.agrega(QStringLiteral("     , fila_leida => ") + (*r.leida ? QStringLiteral("1") : QStringLiteral("0")));
        s.agrega(QStringLiteral("     , numero_ini_leido => ") + Numero_o_nulo(s, *r.leida ? r.inicialLeido : QString()));
        // As read, apostrophes and all: it is compared, never stored.
        s.agrega(QStringLiteral("     , autorizacion_leida => ") + s.texto_ligado(*r.leida ? r.autorizacionLeida : QString()));
    }
    s.agrega(QStringLiteral(")"));
    return s.ejecuta();
}

namespace {
// CALL <rutina>(company, branch, series, <resto>).
bool Llama_serie(const QString& rutina, const QString& empresa, const QString& sucursal, const QString& serie,
                 const QString& resto = QString())
{
    // resto is appended as it comes, so it must bring its own leading comma, as Elimina_rango_PV
    // does.
    Sentencia_ligada s;
    s.agrega(QStringLiteral("CALL ") + rutina + QLatin1Char('(') + s.ligado(empresa) + QStringLiteral(", ")
             + s.ligado(sucursal) + QStringLiteral(", ") + s.ligado(serie.trimmed()) + resto + QLatin1Char(')'));
    return s.ejecuta();
}
} // namespace

bool Elimina_rango_PV(const QString& empresa, const QString& sucursal, const QString& serie, int secuencia)
{
    // One statement: the delete and the renumbering are one implicit transaction.
    return Llama_serie(QStringLiteral("pv_elimina_correlativo"), empresa, sucursal, serie,
                       QStringLiteral(", ") + QString::number(secuencia));
}

bool Elimina_rangos_serie_PV(const QString& empresa, const QString& sucursal, const QString& serie)
{
    return Llama_serie(QStringLiteral("pv_elimina_rangos_serie"), empresa, sucursal, serie);
}

void Imprime_resoluciones_PV(const QString& empresa, const QString& sucursal)
{
    // The list is sized before its two places are filled, and both must be set before
    // Imprime_reporte, which is not handed them as arguments.
    Dimensiona_parametros(2);
    Parametros_reporte().lista[0] = QStringLiteral("_empresa=") + Texto_SQL(empresa);
    Parametros_reporte().lista[1] = QStringLiteral("_sucursal=") + Texto_SQL(sucursal);
    Imprime_reporte(QStringLiteral("PV_SAT_Resolucion"), QString(), QStringLiteral("Resoluciones del punto de venta"),
                    QStringLiteral("P"), QString(), QStringLiteral("V"));
}
