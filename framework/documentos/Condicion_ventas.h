#pragma once
// The list of a sales-document form: the documents of the key's selectors (company, branch,
// series, each qualified by the table), of the states ticked and dated inside the range. The state
// test always holds the blank state, so with no state ticked the list is empty; an empty selector
// compares with Null and lists nothing.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "Condicion_SQL.h"

struct Condicion_ventas {
    QString tabla;                                  // "FA_FACTURA_ENC"
    QString columnaEstado;                          // "ESTADO_FACTURA"
    QString columnaFecha;                           // "FECHA_FACTURA"
    QList<QPair<QString, QString>> llaves;          // ("CODIGO_EMPRESA", "E1"), ("CODIGO_SERIE", "FC"), ...
    QStringList estados;                            // the letters ticked, "P", "F", "X"
    QDate desde;                                    // the range; an invalid end leaves that side open
    QDate hasta;

    Condicion condicion() const;
};
