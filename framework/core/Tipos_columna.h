#pragma once
// The column types the programs format on their own, and the masks the suite shows numbers with.
#include <QString>

#include <libpq-fe.h>

namespace tipos {
constexpr Oid BOOL = 16;
constexpr Oid BYTEA = 17;
constexpr Oid NUMERIC = 1700;
constexpr Oid DATE = 1082;
constexpr Oid TIMESTAMP = 1114;
constexpr Oid TIMESTAMPTZ = 1184;

inline bool Es_fecha(Oid tipo)
{
    return tipo == DATE || tipo == TIMESTAMP || tipo == TIMESTAMPTZ;
}
} // namespace tipos

inline const QString MASCARA_DINERO = QStringLiteral("###,###,###,###,##0.00");
inline const QString MASCARA_CANTIDAD = QStringLiteral("##0.000");
inline const QString MASCARA_TASA = QStringLiteral("###,##0.0000000");

// The mask of a numeric column by its scale: money (4), quantity (3), rate (7); empty for others.
inline QString Mascara_por_escala(int escala)
{
    switch (escala) {
    case 4: return MASCARA_DINERO;
    case 3: return MASCARA_CANTIDAD;
    case 7: return MASCARA_TASA;
    default: return QString();
    }
}
