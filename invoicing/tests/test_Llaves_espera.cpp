// A save that needs a lock key another session holds (an idle transaction that took it) gives up
// after a bounded time with the database's message, instead of waiting for good: the session's own
// lock_timeout when it is shorter, else the routines' own bound. Central series and count numbers,
// the till's series ranges.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "BaseDatosPrueba.h"
#include "ConexionPrueba.h"

namespace prueba_Llaves_espera {

namespace {

struct Caso {
    const char* base;       // "" central, "pv" the till's
    const char* toma;       // takes the key
    const char* mensaje;    // the message of the session that waits
};

const Caso CASOS[] = {
    {"", "SELECT gn_bloquea_serie('E1', 'S1', 'FC')",
     "Otro usuario está guardando los rangos o números de la serie FC; intente de nuevo en unos momentos"},
    {"", "SELECT in_correlativo_toma('E1')",
     "Otro usuario está guardando una toma física de la empresa E1; intente de nuevo en unos momentos"},
    {"pv", "SELECT pv_bloquea_serie('E1', 'S1', 'B')",
     "Otro usuario está guardando los rangos de la serie B; intente de nuevo en unos momentos"},
};

std::string Base(const Caso& c)
{
    return std::string(c.base) == "pv" ? BaseDatosPrueba::instancia().punto_venta().toStdString() : std::string();
}

} // namespace

TEST(LlavesEspera, OtraSesionConLaLlaveSeRindeConMensaje)
{
    for (const Caso& c : CASOS) {
        Conexion duena(QString::fromStdString(Base(c)));
        Conexion espera(QString::fromStdString(Base(c)));
        ASSERT_TRUE(duena.lista() && espera.lista());
        ASSERT_TRUE(duena.ejecuta("BEGIN")) << duena.error;
        ASSERT_TRUE(duena.ejecuta(c.toma)) << duena.error;
        ASSERT_TRUE(espera.ejecuta("SET lock_timeout = '300ms'")) << espera.error;
        EXPECT_FALSE(espera.ejecuta(c.toma)) << c.toma;
        EXPECT_EQ(espera.estado, "55P03") << c.toma;
        EXPECT_EQ(espera.mensaje, c.mensaje);
        // The session's own setting is as it was.
        ASSERT_TRUE(espera.ejecuta("SHOW lock_timeout"));
        EXPECT_EQ(espera.valor, "300ms");
        // Once the other save ends, the key is taken at once.
        ASSERT_TRUE(duena.ejecuta("ROLLBACK"));
        EXPECT_TRUE(espera.ejecuta(c.toma)) << espera.error;
    }
}

// Without a lock_timeout of its own, the wait ends at the routines' bound (15 s), not never.
TEST(LlavesEspera, SinTiempoPropioLaEsperaTieneLimite)
{
    Conexion duena, espera;
    ASSERT_TRUE(duena.lista() && espera.lista());
    ASSERT_TRUE(duena.ejecuta("BEGIN"));
    ASSERT_TRUE(duena.ejecuta(CASOS[0].toma)) << duena.error;
    ASSERT_TRUE(espera.ejecuta("SET lock_timeout = 0"));
    const auto inicio = std::chrono::steady_clock::now();
    EXPECT_FALSE(espera.ejecuta(CASOS[0].toma));
    const auto segundos = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - inicio).count();
    EXPECT_EQ(espera.mensaje, CASOS[0].mensaje);
    EXPECT_GE(segundos, 14);
    EXPECT_LT(segundos, 120);
    ASSERT_TRUE(duena.ejecuta("ROLLBACK"));
}

} // namespace prueba_Llaves_espera
