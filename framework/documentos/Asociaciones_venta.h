#pragma once
// The central catalogue's associated products of a sales line: a composed product brings none,
// another its associated products with their units and quantities.
#include "Lineas_venta.h"

Lineas_venta::Fuente Asociaciones_centrales();
