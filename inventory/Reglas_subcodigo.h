#pragma once
// The rules of a sub-code type's levels, run whenever the type or a level's kind is set (by the
// user, by clearing the form or by showing a record): a type other than CO has no levels, and a
// level whose kind is not V has no component. Beyond that the levels are kept as entered.
#include <array>
#include <QString>

#include "Sesion.h"

struct NivelesSubcodigo {
    QString tipo;                          // NO, NS or CO
    std::array<QString, 5> clases;         // C, L, V or empty
    std::array<QString, 5> componentes;    // component codes of the levels of kind V
};

// What the form may edit after the rules.
struct EdicionNiveles {
    std::array<bool, 5> clase{};
    std::array<bool, 5> componente{};
};

// Clears what the rules clear and says what stays editable in the given mode (nothing in
// Eliminar).
EdicionNiveles Aplica_reglas_niveles(NivelesSubcodigo& niveles, int modo);
