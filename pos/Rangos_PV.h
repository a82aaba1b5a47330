#pragma once
// The number ranges of a till series: their checks, the authorisation text and the writes the
// series form makes. The database makes the same checks (abc_pv_serie_correlativo), so a range
// written by any other way is held to them too.
#include <QList>
#include <QString>
#include <optional>

struct RangoPV {
    int fila = 0;                    // grid row, the range's SECUENCIA
    std::optional<qint64> inicial;
    std::optional<qint64> final_;
    std::optional<qint64> actual;    // last used number; none when none was used
};

// The first range that cannot be stored, as a message naming its row: a first number above its
// last, a last used number outside it, or an overlap with another range of the series. Empty
// when every range passes.
QString Revisa_rangos(const QList<RangoPV>& rangos);

// "<authorisation> del: DD/MM/YYYY": the date typed in the user's order (day first or month
// first) is stored day first.
QString Texto_autorizacion(const QString& autorizacion, const QString& fecha, bool diaPrimero);
// The stored text split: the authorisation (before its first " del", the whole text without
// one) and the date after " del: " (or " del "), "-" read as "/", in the user's order.
void Separa_autorizacion(const QString& texto, bool diaPrimero, QString& autorizacion, QString& fecha);

// A range as the form sends it.
struct EscrituraRangoPV {
    int modo = 1;                    // 1 Agregar, 3 Modificar
    QString empresa, sucursal, serie;
    int secuencia = 0;
    QString inicial, final_, actual, aviso, autorizacion;
    QString estado = QStringLiteral("P");   // as read: P (and new), A or C
    bool cambiaActual = true;        // the user changed "Ult. Corr" (always so for a new range)
    QString actualLeido;             // "Ult. Corr" as it was read
    // What the form read at this sequence: nothing (a new range) or the range that began at
    // inicialLeido with autorizacionLeida, in the state estado. Unset: the key alone counts.
    std::optional<bool> leida;
    QString inicialLeido, autorizacionLeida;
};
// Records the range (new or stored); the database refuses a stale last used number and a range
// that is no longer the one read.
bool Graba_rango_PV(const EscrituraRangoPV& r);
// Deletes a range and renumbers the later ones of its series, in one transaction.
bool Elimina_rango_PV(const QString& empresa, const QString& sucursal, const QString& serie, int secuencia);
// Deletes every range of the series (the series deleted, or made manual).
bool Elimina_rangos_serie_PV(const QString& empresa, const QString& sucursal, const QString& serie);

// The report "PV_SAT_Resolucion" of the company's and branch's ranges, in a preview window.
void Imprime_resoluciones_PV(const QString& empresa, const QString& sucursal);
