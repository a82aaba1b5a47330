#pragma once
// What the return form's files share: the grid's columns by name and a percentage as the boxes
// show it. Only the form's own files include it.
#include <QString>

#include "Lineas_devolucion.h"
#include "Lineas_documento.h"
#include "Numeros.h"

namespace selFAC_DEVOLUCION_comun {

using L = Lineas_devolucion;

inline QString Porcentaje(const QString& valor)
{
    return Formato_numero(Linea_Grid::Numero(valor), QStringLiteral("##0.000"));
}

} // namespace selFAC_DEVOLUCION_comun
