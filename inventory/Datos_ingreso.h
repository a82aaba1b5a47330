#pragma once
// The database side of the goods-income form, without a window: numbers, lines and authorisation
// (the header goes through the document template's abc_IN_INGRESO_ENC). Codes travel as bound
// values, never as dates.
#include <QList>
#include <QString>

// The key of an income: company, branch, income type and number.
struct Llave_ingreso {
    QString empresa, sucursal, tipo, numero;
};
// Appends the key lines " Where <alias>CODIGO_EMPRESA = …" of an income's statements.
void Agrega_llave_ingreso(const Llave_ingreso& llave, const QString& alias = QString());

// One line of an income as the grid holds it. Without the right to see costs, `costo` and `total`
// stay empty: they are neither read nor sent, so the stored cost is kept.
struct Linea_ingreso {
    QString producto, descripcion, um, cantidad, bono, costo, total, bodega, ubica;
    QString decimales;   // the product type's quantity decimals
};

// The number the next income of the type would take (past the counter and every number used), ""
// without a counter.
QString Siguiente_ingreso(const QString& empresa, const QString& sucursal, const QString& tipo);
// The number of a new income, taken inside the caller's transaction; "" when none came (the
// error, if any, has been shown).
QString Numero_ingreso(const QString& empresa, const QString& sucursal, const QString& tipo);

// One line through abc_in_ingreso_det; without conCosto its cost goes as Null.
bool Graba_linea_ingreso(const Llave_ingreso& llave, const Linea_ingreso& l, bool conCosto);
// Every line of the income (deleting it), or the one of a line key.
bool Elimina_lineas_ingreso(const Llave_ingreso& llave);
bool Elimina_linea_ingreso(const Llave_ingreso& llave, const Linea_ingreso& l);
// The income's lines with their product's description and quantity decimals; cost and total only
// with conCosto.
QList<Linea_ingreso> Lee_lineas_ingreso(const Llave_ingreso& llave, bool conCosto);
// Posts a pending income (outside any transaction of the form).
bool Autoriza_ingreso(const Llave_ingreso& llave);
