#pragma once
// The formats and values the sales document's files share (the header's percentages and money, the
// rates, a box's value or Null for a call).
#include <QString>
#include <QVariant>

#include "Lineas_documento.h"
#include "Numeros.h"

class QWidget;

namespace Forma_venta_interno {

inline const QString SIN_IVA = QStringLiteral("___");

// A percentage as the header shows it, "##0.000".
inline QString Porcentaje(const QString& valor)
{
    return Formato_numero(Linea_Grid::Numero(valor), QStringLiteral("##0.000"));
}

// The IVA % as its label shows it: "12", "12.5"; 0 shows nothing.
inline QString Porcentaje_iva(const QString& valor)
{
    QString t = Formato_numero(Linea_Grid::Numero(valor), QStringLiteral("###.###"));
    if (t.contains(QLatin1Char('.')))
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t == QLatin1String("0") ? QString() : t;
}

inline QString Dinero(const QString& valor)
{
    return Formato_numero(Linea_Grid::Numero(valor), QStringLiteral("###,###,###,###,##0.00"));
}

inline QString Tasa(const QString& valor)
{
    return Formato_numero(Linea_Grid::Numero(valor), QStringLiteral("###,##0.0000000"));
}

inline QVariant Numero_o_nulo(const QString& texto)
{
    QString n = texto.trimmed();
    n.remove(QLatin1Char(','));
    return n.isEmpty() ? QVariant() : QVariant(n);
}

inline QVariant Texto_o_nulo(const QString& texto)
{
    return texto.trimmed().isEmpty() ? QVariant() : QVariant(texto);
}

// The content of a tab whose job comes with a later piece: a notice.
QWidget* Proximamente();

} // namespace Forma_venta_interno
