#pragma once
// The points of sale of the till's branch and their cash drawers: the checks, reads and writes of
// the points-of-sale form. Every row is checked before anything is sent; the points and the
// drawers of the point shown are then written in one transaction.
#include <QList>
#include <QString>
#include <QStringList>

struct PuntoPV {
    QString codigo, tipo, serie, pc, responsable;   // the five grid values, each its code
    bool vacio() const;
};

struct GavetaPV {
    bool marcada = false;
    QString moneda;        // CODIGO_MONEDA
    QString texto;         // "<code>: <description>", as the grid shows it
    QString descripcion;
    QString monto;
};

// The headers of the points grid, in column order.
const QStringList& Encabezados_puntos_PV();
const QStringList& Encabezados_gavetas_PV();

// The first problem of the rows, as its message and where it is (row from 1, column from 1):
// an incomplete non-blank row ("No puede dejar de ingresar valor en: <HEADER>") or a code that
// another row repeats. Empty message when every row passes.
struct ProblemaFila {
    QString mensaje;
    int fila = 0;
    int columna = 0;
};
ProblemaFila Revisa_puntos_PV(const QList<PuntoPV>& puntos);
ProblemaFila Revisa_gavetas_PV(const QList<GavetaPV>& gavetas);

// "<code>: <description>" of the branch's series, in code order.
QStringList Series_sucursal_PV(const QString& empresa, const QString& sucursal);
// MONEDA_BASE of the company's parameters; empty when there is none.
QString Moneda_base_PV(const QString& empresa);
// One row per currency of the company, those with a drawer of the point first (ticked, with their
// description and amount); a point without drawers gets the base currency ticked as a proposal.
QList<GavetaPV> Gavetas_punto_PV(const QString& empresa, const QString& sucursal, const QString& punto,
                                 const QString& monedaBase);

// Writes every non-blank point, then replaces the drawers of the point shown by its ticked ones
// (none when its function keeps no drawers, "P"); all in one transaction, after the checks.
bool Graba_puntos_PV(const QString& empresa, const QString& sucursal, const QList<PuntoPV>& puntos,
                     const QString& puntoMostrado, const QList<GavetaPV>& gavetas);
// The statements alone (after the checks), inside the caller's transaction.
bool Pasos_puntos_PV(const QString& empresa, const QString& sucursal, const QList<PuntoPV>& puntos,
                     const QString& puntoMostrado, const QList<GavetaPV>& gavetas);
// Whether the point shown keeps drawers: it is among the points and its function is "F" or "A".
bool Con_gavetas_PV(const QList<PuntoPV>& puntos, const QString& puntoMostrado);
// Deletes a stored point with its drawers in one transaction.
bool Elimina_punto_PV(const QString& empresa, const QString& sucursal, const QString& codigo);
// Deletes the drawers of a point at once.
bool Elimina_gavetas_PV(const QString& empresa, const QString& sucursal, const QString& codigo);
