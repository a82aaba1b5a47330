/*
 * Collects the codes of the non-blank lines and, when one repeats, shows the message and moves the
 * cursor to it.
 */
#include "Lineas_grid.h"

#include "Grid.h"
#include "Manejo_Grid.h"
#include "Mensajes.h"

bool Valida_codigos_unicos(Grid* grid, TipoLinea detalle)
{
    QStringList codigos;
    QList<int> filas;
    for (int fila = 1; fila <= grid->filas(); ++fila) {
        if (Fila_vacia(grid, fila, true, 0, 0))
            continue;
        codigos << grid->texto(1, fila).trimmed();
        // Blank lines are skipped, so a position in `codigos` is not a grid line; this list maps
        // it back.
        filas << fila;
    }
    const int repetido = Codigo_repetido(codigos);
    if (repetido < 0)
        return true;
    Mensaje_error(Mensaje_repetido(detalle, codigos.at(repetido)));
    Ubica_celda(grid, filas.at(repetido), 1);
    return false;
}
