// Which way round the user's short-date pattern writes a date.
#include <gtest/gtest.h>

#include "Resultado.h"

namespace prueba_Patron_fecha {

TEST(PatronFecha, DiaPrimeroYFormato)
{
    // Letter case and leading blanks in the pattern do not matter, and an empty or blank one means
    // month first. The expected formats use "MM" because Qt reads "mm" as minutes.
    const struct { const char* patron; bool diaPrimero; const char* formato; } casos[] = {
        {"DD/MM/YYYY", true, "dd/MM/yyyy"},  {"dd/mm/yyyy", true, "dd/MM/yyyy"}, {" DD/MM/YYYY", true, "dd/MM/yyyy"},
        {"MM/DD/YYYY", false, "MM/dd/yyyy"}, {"", false, "MM/dd/yyyy"},          {"  ", false, "MM/dd/yyyy"},
    };
    // Each pattern goes through both functions, so the order and the format cannot disagree.
    for (const auto& c : casos) {
        EXPECT_EQ(Dia_primero(QString::fromUtf8(c.patron)), c.diaPrimero) << c.patron;
        EXPECT_EQ(Formato_fecha(QString::fromUtf8(c.patron)), QString::fromUtf8(c.formato)) << c.patron;
    }
}

} // namespace prueba_Patron_fecha
