#pragma once
// What the product inquiry's files share: the name its grids' widths are kept under, a grid column
// as the inquiry defines it, the reading of rows and of a cell. Only the inquiry's own files
// include it.
#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

#include "Manejo_Grid.h"
#include "Manejo_SQL.h"
#include "Resultado.h"

namespace conPRODUCTO_comun {

inline const QString NOMBRE = QStringLiteral("conPRODUCTO");

// One column definition, locked unless said otherwise.
inline void Columna(const QString& titulo, const QString& ancho, const QString& tipo, const QString& largo = QString(),
                    const QString& decimales = QString(), bool oculta = false, bool bloqueada = true)
{
    Define_columna_grid(titulo, ancho, false, tipo, false, largo, decimales, oculta, bloqueada, QString(), QString(), false,
                        false, QColor(), false);
}

// Reads rows with the company and the product bound as $1 and $2 (and the rest after them).
inline bool Lee(Resultado& rs, const QString& sql, const QList<QVariant>& valores)
{
    return Sentencia_ligada{sql, valores, &rs}.ejecuta();
}

// A Null reads "" (Resultado::texto).
inline QString Texto_celda(const Resultado& rs, int columna)
{
    return rs.texto(columna);
}

} // namespace conPRODUCTO_comun
