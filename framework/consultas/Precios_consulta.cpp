/*
 * Turns the flat list of prices into grid rows in one pass, relying on the order read: each price
 * either joins the last row or opens a new one.
 */
#include "Precios_consulta.h"

QList<FilaPrecio> Pivota_precios(const QStringList& columnas, const QList<PrecioLeido>& precios)
{
    QList<FilaPrecio> filas;
    QString unidad, nivel;
    for (const PrecioLeido& p : precios) {
        if (filas.isEmpty() || p.unidad != unidad || p.nivel != nivel)
            filas.append({QString(), QString(), QStringList(columnas.size(), QString())});
        if (p.unidad != unidad) {
            filas.last().unidad = p.unidad;
            unidad = p.unidad;
            // Forgetting the level makes the new unit's first row show its level even when the
            // previous unit ended on the same one.
            nivel.clear();
        }
        if (p.nivel != nivel) {
            filas.last().nivel = p.nivel;
            nivel = p.nivel;
        }
        const qsizetype c = columnas.indexOf(p.columna);
        if (c >= 0)
            filas.last().precios[c] = p.precio;
    }
    return filas;
}
