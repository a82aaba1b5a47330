// The type and level rules of a sub-code type.
#include <gtest/gtest.h>

#include "Reglas_subcodigo.h"

namespace prueba_Reglas_subcodigo {

// Each case gives the levels before, the mode, the levels expected after and the boxes left
// editable. Aplica_reglas_niveles() changes the levels in place and returns the editable boxes, so
// both results are compared.
TEST(ReglasSubcodigo, TipoYNiveles)
{
    struct Caso {
        const char* nombre;
        NivelesSubcodigo antes;
        int modo;
        NivelesSubcodigo despues;
        std::array<bool, 5> clase, componente;
    };
    const QString V = QStringLiteral("V"), C = QStringLiteral("C"), L = QStringLiteral("L"), T = QStringLiteral("TAL");
    const std::array<bool, 5> nada{}, todas{true, true, true, true, true};
    // In the first case the third level alone is V, so TAL stays there and X, Y and Z are blanked;
    // its component is also the one left editable. NO and NS blank both arrays, while deleting
    // keeps the values and locks every box.
    const QList<Caso> casos = {
        {"compuesto con un nivel de valores", {"CO", {"", "C", V, L, ""}, {"X", "Y", T, "Z", ""}}, MODO_MODIFICAR,
         {"CO", {"", "C", V, L, ""}, {"", "", T, "", ""}}, todas, {false, false, true, false, false}},
        {"no utiliza borra todo", {"NO", {V, C, "", "", ""}, {T, "", "", "", ""}}, MODO_MODIFICAR,
         {"NO", {"", "", "", "", ""}, {"", "", "", "", ""}}, nada, nada},
        {"numero de serie", {"NS", {V, "", "", "", V}, {T, "", "", "", T}}, MODO_AGREGAR,
         {"NS", {"", "", "", "", ""}, {"", "", "", "", ""}}, nada, nada},
        {"eliminar no deja editar", {"CO", {V, "", "", "", ""}, {T, "", "", "", ""}}, MODO_ELIMINAR,
         {"CO", {V, "", "", "", ""}, {T, "", "", "", ""}}, nada, nada},
        {"niveles salteados se guardan asi", {"CO", {"", C, "", "", V}, {"", "", "", "", ""}}, MODO_AGREGAR,
         {"CO", {"", C, "", "", V}, {"", "", "", "", ""}}, todas, {false, false, false, false, true}},
    };
    // Copied by value because the list is const and the call writes into c.antes.
    for (Caso c : casos) {
        const EdicionNiveles e = Aplica_reglas_niveles(c.antes, c.modo);
        EXPECT_EQ(c.antes.clases, c.despues.clases) << c.nombre;
        EXPECT_EQ(c.antes.componentes, c.despues.componentes) << c.nombre;
        EXPECT_EQ(e.clase, c.clase) << c.nombre;
        EXPECT_EQ(e.componente, c.componente) << c.nombre;
    }
}

} // namespace prueba_Reglas_subcodigo
