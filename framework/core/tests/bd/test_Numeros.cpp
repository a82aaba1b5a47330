// The programs' decimal arithmetic on numbers held as text: rounding half away from zero (never to
// even, never half down), negatives, carries through every digit, and sums and comparisons that
// never go through double.
#include <gtest/gtest.h>

#include "Numeros.h"

namespace prueba_Numeros {

QString T(const char* texto)
{
    return QString::fromUtf8(texto);
}

TEST(Numeros, EsNumero)
{
    const struct { const char* texto; bool numero; } casos[] = {
        {"0", true},    {"-0", true},  {"12.50", true}, {".5", true},   {"5.", true},   {" 7 ", true},
        {"", false},    {"-", false},  {".", false},    {"1.2.3", false}, {"1e3", false}, {"+1", false},
        {"1,5", false}, {"--1", false}, {"١٢", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Es_numero(T(c.texto)), c.numero) << c.texto;
}

TEST(Numeros, RedondeaMitadLejosDelCero)
{
    const struct { const char* numero; int decimales; const char* esperado; } casos[] = {
        // The half goes away from zero on both sides, whatever the digit before it (not to even).
        {"2.345", 2, "2.35"},     {"2.355", 2, "2.36"},     {"-2.345", 2, "-2.35"},   {"-2.355", 2, "-2.36"},
        {"0.5", 0, "1"},          {"1.5", 0, "2"},          {"2.5", 0, "3"},          {"-0.5", 0, "-1"},
        {"-2.5", 0, "-3"},        {"2.3449", 2, "2.34"},    {"-2.3449", 2, "-2.34"},  {"2.34500001", 2, "2.35"},
        // Carries through every digit, into a new leading digit.
        {"9.995", 2, "10.00"},    {"99.95", 1, "100.0"},    {"-999.5", 0, "-1000"},   {"0.9999", 3, "1.000"},
        // A negative that rounds to zero is zero, unsigned.
        {"-0.004", 2, "0.00"},    {"-0.4", 0, "0"},
        // Padding to the decimals asked, leading zeros dropped, digits beyond double's reach kept.
        {"3", 2, "3.00"},         {"007.1", 3, "7.100"},    {".5", 1, "0.5"},         {"-.25", 1, "-0.3"},
        {"12345678901234567.125", 2, "12345678901234567.13"},
        // Not a number: unchanged.
        {"abc", 2, "abc"},        {"", 2, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Redondea_decimal(T(c.numero), c.decimales), T(c.esperado)) << c.numero << " to " << c.decimales;
}

TEST(Numeros, TruncaSinRedondear)
{
    const struct { const char* numero; int decimales; const char* esperado; } casos[] = {
        {"2.349", 2, "2.34"}, {"-2.349", 2, "-2.34"}, {"9.999", 0, "9"}, {"1.5", 3, "1.500"}, {"-0.001", 2, "0.00"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Trunca_decimal(T(c.numero), c.decimales), T(c.esperado)) << c.numero << " to " << c.decimales;
}

TEST(Numeros, FormatoConMascara)
{
    const struct { const char* numero; const char* mascara; const char* esperado; } casos[] = {
        {"1234567.125", "###,###,##0.00", "1,234,567.13"}, {"-1234567.125", "###,###,##0.00", "-1,234,567.13"},
        {"999999.995", "###,###,##0.00", "1,000,000.00"},  {"-0.004", "##0.00", "0.00"},
        {"0.5", "##0", "1"},                                {"-2.5", "##0", "-3"},
        {"0.25", "#.0", ".3"},                              {"12", "##0.000", "12.000"},
        {"1000", "####", "1000"},                           {"x", "##0.00", "x"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Formato_numero(T(c.numero), T(c.mascara)), T(c.esperado)) << c.numero << " with " << c.mascara;
}

TEST(Numeros, Compara)
{
    const struct { const char* a; const char* b; int esperado; } casos[] = {
        {"1", "1.000", 0},   {"-0", "0", 0},        {"0.1", "0.10", 0},    {"2", "10", -1},
        {"-2", "-10", 1},    {"-1", "1", -1},       {"1.05", "1.5", -1},   {"-1.05", "-1.5", 1},
        {"100", "99.999", 1}, {"0.0001", "0", 1},   {"-0.0001", "0", -1},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Compara_decimal(T(c.a), T(c.b)), c.esperado) << c.a << " vs " << c.b;
        EXPECT_EQ(Compara_decimal(T(c.b), T(c.a)), -c.esperado) << c.b << " vs " << c.a;
    }
}

TEST(Numeros, SumaExacta)
{
    const struct { const char* a; const char* b; const char* esperado; } casos[] = {
        {"0.1", "0.2", "0.3"},         {"9.99", "0.01", "10.00"},    {"999.9", "0.1", "1000.0"},
        {"-5", "3", "-2"},             {"5", "-3", "2"},             {"-0.5", "0.5", "0.0"},
        {"-1.25", "-2.5", "-3.75"},    {"1.005", "-1.006", "-0.001"}, {"12345678901234567.89", "0.11", "12345678901234568.00"},
        {"x", "2.5", "2.5"},           {"2.5", "", "2.5"},           {"", "x", "0"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Suma_decimal(T(c.a), T(c.b)), T(c.esperado)) << c.a << " + " << c.b;
        EXPECT_EQ(Suma_decimal(T(c.b), T(c.a)), T(c.esperado)) << c.b << " + " << c.a;
    }
}

} // namespace prueba_Numeros
