/*
 * Settles small catalogue rules from the texts passed in and two fixed lists; no state changes
 * between calls, so they need no order.
 */
#include "Reglas_comerciales.h"

#include "Manejo_Texto.h"
#include "Numeros.h"

Columnas_especiales Regla_tipo_especial(const QString& especial, const QString& moneda)
{
    const QString numerico = QStringLiteral("N: Numérico");
    const QString codigo = especial.trimmed();
    // The cut comes after the joining: "Monto " takes 6 of the 15 characters, which leaves 9 for
    // the currency.
    if (codigo == QLatin1String("M"))
        return {numerico, (QStringLiteral("Monto ") + moneda.toUpper()).left(LARGO_TITULO_COLUMNA), true};
    if (codigo == QLatin1String("V"))
        return {numerico, QStringLiteral("No. Vale"), true};
    if (codigo == QLatin1String("R"))
        return {numerico, QStringLiteral("No. Recibo"), true};
    return {};
}

Falta_par Revisa_pares(const QStringList& tipos, const QStringList& titulos)
{
    auto lleno = [](const QStringList& l, int n) { return n < l.size() && !l.at(n).trimmed().isEmpty(); };
    // Two passes, so a title missing in column 4 is reported before a kind missing in column 2.
    // Index n stands for column n + 1, and a list too short to reach it counts as empty.
    for (int n = 1; n < 4; ++n)
        if (lleno(tipos, n) && !lleno(titulos, n))
            return {n + 1, true};
    for (int n = 1; n < 4; ++n)
        if (lleno(titulos, n) && !lleno(tipos, n))
            return {n + 1, false};
    return {};
}

QString Regla_cantidad(const QString& texto)
{
    // "1,250." becomes "1250" before the number test.
    QString numero = texto.trimmed();
    numero.remove(QLatin1Char(','));
    if (numero.endsWith(QLatin1Char('.')))
        numero.chop(1);
    if (!Es_numero(numero) || Compara_decimal(numero, QStringLiteral("0")) <= 0)
        return QString();
    return Redondea_numero_texto(numero, DECIMALES_CANTIDAD_NIVEL);
}

const QStringList& Tipos_motivo()
{
    static const QStringList tipos = {
        QStringLiteral("TRASB: Cancelación en traslado entre bodegas"),
        QStringLiteral("TOMAF: Cancelación en toma física de inventario"),
        QStringLiteral("SOLVT: Cancelación en solicitud de venta"),
        QStringLiteral("ANFAC: Anulación de facturas"),
        QStringLiteral("ANDEV: Anulación de devoluciones"),
        QStringLiteral("ESTME: Estado de mercadería en devoluciones"),
    };
    return tipos;
}

const QStringList& Tipos_motivo_PV()
{
    // Picked by position (ANFAC and ESTME), so these indices must follow any change of order in
    // the full list.
    static const QStringList tipos = {Tipos_motivo().at(3), Tipos_motivo().at(5)};
    return tipos;
}

int Indice_tipo_motivo(const QString& recordado, const QStringList& tipos)
{
    const QString codigo = recordado.trimmed();
    // The index belongs to the list passed in: ESTME is 5 in the full list but 1 in the till's.
    for (int i = 0; i < tipos.size(); ++i)
        if (!codigo.isEmpty() && tipos.at(i).section(QLatin1Char(':'), 0, 0) == codigo)
            return i;
    return 0;
}
