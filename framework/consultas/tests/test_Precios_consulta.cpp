// The price grid's rows made from the two result sets: consecutive (unit, level) pairs share a row,
// a pair that comes back starts another, the unit stands on a group's first row only, a caption
// that names no column is left out.
#include <gtest/gtest.h>

#include "Precios_consulta.h"

namespace prueba_Precios_consulta {

namespace {

// The rows as "unit|level|price;price".
QStringList Filas(const QStringList& columnas, const QList<PrecioLeido>& precios)
{
    QStringList filas;
    for (const FilaPrecio& f : Pivota_precios(columnas, precios))
        filas << f.unidad + QLatin1Char('|') + f.nivel + QLatin1Char('|') + f.precios.join(QLatin1Char(';'));
    return filas;
}

} // namespace

TEST(ConsultaPrecios, PivotaPorUnidadYNivel)
{
    const QStringList columnas = {"GTQ: Quetzal", "USD: Dólar"};
    const struct {
        const char* caso;
        QList<PrecioLeido> precios;
        QStringList esperado;
    } casos[] = {
        {"no prices: no rows", {}, {}},
        {"one pair in both currencies: one row",
         {{"UNI", "PUB", "GTQ: Quetzal", "10.0000"}, {"UNI", "PUB", "USD: Dólar", "1.5000"}},
         {"UNI|PUB|10.0000;1.5000"}},
        {"two levels of one unit: the unit on the first row only",
         {{"UNI", "MAY", "GTQ: Quetzal", "9.0000"}, {"UNI", "PUB", "GTQ: Quetzal", "10.0000"}, {"CAJ", "MAY", "USD: Dólar", "13.5000"}},
         {"UNI|MAY|9.0000;", "|PUB|10.0000;", "CAJ|MAY|;13.5000"}},
        {"a pair that comes back starts a new row",
         {{"UNI", "PUB", "GTQ: Quetzal", "10.0000"}, {"UNI", "MAY", "GTQ: Quetzal", "9.0000"}, {"UNI", "PUB", "USD: Dólar", "1.5000"}},
         {"UNI|PUB|10.0000;", "|MAY|9.0000;", "|PUB|;1.5000"}},
        {"a caption matching no column is skipped (exactly, case counted)",
         {{"UNI", "PUB", "EUR: Euro", "1.0000"}, {"UNI", "PUB", "gtq: quetzal", "2.0000"}, {"UNI", "PUB", "GTQ: Quetzal", "3.0000"}},
         {"UNI|PUB|3.0000;"}},
        {"the same level under another unit is a new row with its level",
         {{"UNI", "PUB", "GTQ: Quetzal", "10.0000"}, {"CAJ", "PUB", "GTQ: Quetzal", "120.0000"}},
         {"UNI|PUB|10.0000;", "CAJ|PUB|120.0000;"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Filas(columnas, c.precios), c.esperado) << c.caso;
}

} // namespace prueba_Precios_consulta
