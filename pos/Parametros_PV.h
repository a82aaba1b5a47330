#pragma once
// The till's parameter row and its local counters, saved together in one transaction.
#include <QList>
#include <QPair>
#include <QString>

// The columns of PV_PARAMETRO with their SQL literals, CODIGO_EMPRESA first: the row is saved
// under that code (insert or update).
using ColumnasParametro = QList<QPair<QString, QString>>;

// The two counters as read from PV_PARAMETRO_LOCAL (empty when the company had no row) and as
// typed now.
struct ContadoresPV {
    QString vale;
    QString recibo;
};

// ULTIMO_VALE and ULTIMO_RECIBO take digits only, up to 2147483647; the message when not, else empty.
QString Revisa_contador_PV(const QString& etiqueta, const QString& valor);

// PORCENTAJE_DEVOLUCION as a till return reads it: above zero and at most 100 (empty counts as
// zero); the message when not, else empty. For the returns form, which is not built yet: the
// parameters form keeps these limits through its field's own checks.
QString Revisa_devolucion_PV(const QString& valor);

// Saves the parameter row and the counters of the company `empresa` in one transaction. A counter
// is written only when it changed, and only while the database still holds the value read;
// otherwise nothing of the save is kept and the user is told to open the parameters again.
bool Graba_parametros_PV(const ColumnasParametro& columnas, const QString& empresa, const ContadoresPV& leidos,
                         const ContadoresPV& nuevos);
// The checks of the counters (False after the message) and the statements alone, inside the
// caller's transaction: the parameters form runs them in its template's one transaction.
bool Revisa_contadores_PV(const ContadoresPV& nuevos);
bool Pasos_parametros_PV(const ColumnasParametro& columnas, const QString& empresa, const ContadoresPV& leidos,
                         const ContadoresPV& nuevos);
