#pragma once
// Checks of a detail grid made before a save writes anything.
#include "Datos_catalogos.h"

class Grid;

// The first code (column 1, trimmed) that a later non-blank line repeats: the message, and the cursor
// on the second line's code. False when a code is repeated.
bool Valida_codigos_unicos(Grid* grid, TipoLinea detalle);
