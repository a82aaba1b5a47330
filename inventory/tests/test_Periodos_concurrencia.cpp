// The close of the inventory's months and a back-dated authorisation from two real connections: the
// close waits for an authorisation under way and counts its line; an authorisation that comes
// during a close waits for it and then removes the months its line makes wrong. Either way the
// months kept are the ledger's.
#include <QString>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "BaseDatosPrueba.h"
#include "ConexionPrueba.h"
#include "Movimientos_marzo.h"

namespace prueba_Periodos_concurrencia {

namespace {

// 5 P1 into B1 dated 10 March 2024, made and authorised at once.
const char* ENTRADA_ATRASADA =
    "SELECT in_movimiento_aplica('E1', 'B1', 'ENT', in_movimiento_crea('E1', 'B1', 'ENT', '2024-03-10 08:00', NULL, NULL,"
    " ARRAY[('U1', 'P1', 'UNI', 5)]::in_linea_movimiento[]))";
const char* CIERRE = "SELECT in_cierre_inventario('E1', '2024-04-30')";

class PeriodosConcurrencia : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(Sql_movimientos_marzo()));
    }

    // Whether the connection's statement waits for a lock (polled for up to 30 s).
    static bool Espera_bloqueo(Conexion& observador, const Conexion& otra)
    {
        const std::string sql = "SELECT wait_event_type FROM pg_stat_activity WHERE pid = " + std::to_string(otra.pid());
        for (int i = 0; i < 300; ++i) {
            if (observador.ejecuta(sql) && observador.valor == "Lock")
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    // The months kept as "product:month:stock", and how many differ from the ledger.
    static std::string Meses(Conexion& c)
    {
        EXPECT_TRUE(c.ejecuta("SELECT coalesce(string_agg(rtrim(CODIGO_PRODUCTO) || ':' || to_char(FECHA_PERIODO, 'MM') || ':'"
                              " || EXISTENCIA_ST::int, ' ' ORDER BY CODIGO_PRODUCTO, FECHA_PERIODO), '')"
                              " || ' / ' || (SELECT count(*) FROM in_verifica_periodos('E1'))"
                              " FROM IN_SALDO_PERIODO WHERE CODIGO_EMPRESA = 'E1'"))
            << c.error;
        return c.valor;
    }
};

TEST_F(PeriodosConcurrencia, ElCierreEsperaLaAutorizacionYLaCuenta)
{
    Conexion a, b, c;
    ASSERT_TRUE(a.lista() && b.lista() && c.lista());
    ASSERT_TRUE(a.ejecuta("BEGIN"));
    ASSERT_TRUE(a.ejecuta(ENTRADA_ATRASADA)) << a.error;
    ASSERT_TRUE(b.envia(CIERRE));
    EXPECT_TRUE(Espera_bloqueo(c, b));
    ASSERT_TRUE(a.ejecuta("COMMIT")) << a.error;
    ASSERT_TRUE(b.recibe()) << b.error;
    EXPECT_EQ(Meses(c), "P1:04:12 P2:04:4 / 0");
}

TEST_F(PeriodosConcurrencia, LaAutorizacionEsperaElCierreYQuitaSusMeses)
{
    Conexion a, b, c;
    ASSERT_TRUE(a.lista() && b.lista() && c.lista());
    ASSERT_TRUE(b.ejecuta("BEGIN"));
    ASSERT_TRUE(b.ejecuta(CIERRE)) << b.error;
    ASSERT_TRUE(a.envia(ENTRADA_ATRASADA));
    EXPECT_TRUE(Espera_bloqueo(c, a));
    ASSERT_TRUE(b.ejecuta("COMMIT")) << b.error;
    ASSERT_TRUE(a.recibe()) << a.error;
    EXPECT_EQ(Meses(c), "P2:04:4 / 0");
}

// A save does not wait for a close without end: past its bound (the session's shorter one here) it
// gives up saying why, and nothing of it stays.
TEST_F(PeriodosConcurrencia, LaAutorizacionNoEsperaSinFin)
{
    Conexion a, b, c;
    ASSERT_TRUE(a.lista() && b.lista() && c.lista());
    ASSERT_TRUE(b.ejecuta("BEGIN"));
    ASSERT_TRUE(b.ejecuta(CIERRE)) << b.error;
    ASSERT_TRUE(a.ejecuta("SET lock_timeout = '1s'"));
    EXPECT_FALSE(a.ejecuta(ENTRADA_ATRASADA));
    EXPECT_NE(a.error.find("Un administrador está cerrando los períodos del inventario; intente de nuevo en unos momentos"),
              std::string::npos)
        << a.error;
    ASSERT_TRUE(b.ejecuta("COMMIT")) << b.error;
    EXPECT_EQ(Meses(c), "P1:04:7 P2:04:4 / 0");
}

} // namespace

} // namespace prueba_Periodos_concurrencia
