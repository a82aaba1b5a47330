#pragma once
// Printing of one document by its key: refused without lines ("Se detectó que <articulo>
// <palabra> a imprimir no tiene detalles, ..."), counted in the header's CORR_IMPRESION, then its
// report selected by the key, with its formulas when it has some (else whatever the caller put
// into the report parameter list).
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct Documento_impreso {
    QString encabezado;                         // "IN_MOVIMIENTO_ENC"
    QString detalle;                            // "IN_MOVIMIENTO_DET"
    QList<QPair<QString, QString>> llave;       // the key's columns and values, the number last
    QString reporte;                            // "IN_Movimiento_ES"
    QString titulo;                             // the print's title
    QString palabra;                            // the document in the message, "movimiento"
    QString articulo = QStringLiteral("el");    // its article there, "la" for "devolución"
    QStringList formulas;                       // the report's formulas, "SUPRIME_COSTO=True"
};

// `destino` "P" preview window, "I" printer. The count is raised before the report is looked for,
// so a missing report file still counts; a failed count prints nothing. False when nothing was
// printed (the user was told why).
bool Imprime_con_detalle(const Documento_impreso& documento, const QString& destino);
