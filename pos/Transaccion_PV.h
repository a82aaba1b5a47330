#pragma once
// Runs the steps of one save in one transaction; the first failure (or a refused commit) undoes
// them all.
#include <functional>

#include "Manejo_SQL.h"

inline bool En_transaccion_PV(const std::function<bool()>& pasos)
{
    if (!Inicia_transaccion())
        return false;
    if (pasos() && Confirma_transaccion())
        return true;
    Revierte_transaccion();
    return false;
}
