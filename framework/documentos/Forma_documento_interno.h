#pragma once
// What the document template's files share and its members do not see.
#include <QString>
#include <QVariant>

#include "Grid.h"
#include "Lineas_documento.h"
#include "Manejo_Grid.h"

namespace Forma_documento_interno {

// A code of the grid's cell as the line's statements take it; an empty number is Null.
inline QVariant Valor_celda(Grid* g, const QString& tipo, int columna, int fila)
{
    if (tipo != QLatin1String("N"))
        return Codigo_celda(g, columna, fila).trimmed();
    const QString texto = g->texto(columna, fila);
    return texto.trimmed().isEmpty() ? QVariant() : QVariant(Linea_Grid::Numero(texto));
}

} // namespace Forma_documento_interno
