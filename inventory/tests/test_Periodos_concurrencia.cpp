// The upkeep of the inventory's figures (the lines in date order and the month starts, kept as
// movements are authorised) from several real connections: while one company's figures are being
// worked out (a back-dated authorisation, or the close mending a missing month, held open), a save
// of another company, or of another product of the same one, goes through under a 1 s lock bound;
// a save of the same product waits for it and then works its own lines in. Either way the figures
// kept are the ledger's.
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

// Made and authorised at once, in B1 of a company: P1 in on 10 March 2024, out on 25 March, P2 out
// on 12 March, P1 in on 2 April.
std::string Movimiento(const char* empresa, const char* tipo, const char* fecha, const char* producto, int cantidad)
{
    return QStringLiteral("SELECT in_movimiento_aplica('%1', 'B1', '%2', in_movimiento_crea('%1', 'B1', '%2', '%3', NULL, NULL,"
                          " ARRAY[('U1', '%4', 'UNI', %5)]::in_linea_movimiento[]))")
        .arg(QLatin1String(empresa), QLatin1String(tipo), QLatin1String(fecha), QLatin1String(producto))
        .arg(cantidad)
        .toStdString();
}

const std::string ENTRADA_ATRASADA = Movimiento("E1", "ENT", "2024-03-10 08:00", "P1", 5);
const std::string SALIDA_ATRASADA = Movimiento("E1", "SAL", "2024-03-25 08:00", "P1", 2);
const std::string OTRO_PRODUCTO = Movimiento("E1", "SAL", "2024-03-12 08:00", "P2", 2);
const std::string OTRA_EMPRESA = Movimiento("E2", "ENT", "2024-03-10 08:00", "P1", 5);
const char* CIERRE = "SELECT in_cierre_inventario('E1', '2024-04-30')";

class PeriodosConcurrencia : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Company E2 the same as E1.
        QString otra = Sql_movimientos_marzo();
        otra.remove(QStringLiteral("TRUNCATE GN_EMPRESA CASCADE;"));
        otra.replace(QStringLiteral("'E1'"), QStringLiteral("'E2'"));
        otra.replace(QStringLiteral("'Una', '1'"), QStringLiteral("'Dos', '2'"));
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(
            Sql_movimientos_marzo() + otra
            + QString::fromStdString(Movimiento("E1", "ENT", "2024-04-02 08:00", "P1", 1) + ";"
                                     + Movimiento("E2", "ENT", "2024-04-02 08:00", "P1", 1) + ";")));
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

    // A company's months kept as "product:month:stock", and how many differ from the ledger or are
    // missing.
    static std::string Meses(Conexion& c, const char* empresa)
    {
        const std::string e(empresa);
        EXPECT_TRUE(c.ejecuta("SELECT coalesce(string_agg(rtrim(CODIGO_PRODUCTO) || ':' || to_char(FECHA_PERIODO, 'MM') || ':'"
                              " || EXISTENCIA_ST::int, ' ' ORDER BY CODIGO_PRODUCTO, FECHA_PERIODO), '')"
                              " || ' / ' || (SELECT count(*) FROM in_verifica_periodos('"
                              + e + "')) FROM IN_SALDO_PERIODO WHERE CODIGO_EMPRESA = '" + e + "'"))
            << c.error;
        return c.valor;
    }

    // The company's average after each line kept against the one the lines give, in date order.
    static std::string Lineas(Conexion& c, const char* empresa)
    {
        const std::string e(empresa);
        EXPECT_TRUE(c.ejecuta("SELECT string_agg(to_char(FECHA_MOVIMIENTO, 'DD') || ':' || EXISTENCIA_EMPRESA::int, ' '"
                              " ORDER BY FECHA_MOVIMIENTO) FROM IN_KARDEX_LINEA WHERE CODIGO_EMPRESA = '"
                              + e + "' AND CODIGO_PRODUCTO = 'P1'"))
            << c.error;
        return c.valor;
    }
};

TEST_F(PeriodosConcurrencia, OtraEmpresaYOtroProductoNoEsperan)
{
    Conexion a, b, c;
    ASSERT_TRUE(a.lista() && b.lista() && c.lista());
    ASSERT_TRUE(b.ejecuta("BEGIN"));
    ASSERT_TRUE(b.ejecuta(ENTRADA_ATRASADA)) << b.error;
    ASSERT_TRUE(a.ejecuta("SET lock_timeout = '1s'"));
    EXPECT_TRUE(a.ejecuta(OTRA_EMPRESA)) << a.error;
    EXPECT_TRUE(a.ejecuta(OTRO_PRODUCTO)) << a.error;
    ASSERT_TRUE(b.ejecuta("COMMIT")) << b.error;
    EXPECT_EQ(Meses(c, "E1"), "P1:04:12 / 0");
    EXPECT_EQ(Meses(c, "E2"), "P1:04:12 / 0");
    EXPECT_EQ(Lineas(c, "E1"), "05:10 10:15 20:12 02:13");
}

TEST_F(PeriodosConcurrencia, ElMismoProductoEsperaYCuentaLaOtra)
{
    Conexion a, b, c;
    ASSERT_TRUE(a.lista() && b.lista() && c.lista());
    ASSERT_TRUE(b.ejecuta("BEGIN"));
    ASSERT_TRUE(b.ejecuta(ENTRADA_ATRASADA)) << b.error;
    ASSERT_TRUE(a.envia(SALIDA_ATRASADA));
    EXPECT_TRUE(Espera_bloqueo(c, a));
    ASSERT_TRUE(b.ejecuta("COMMIT")) << b.error;
    ASSERT_TRUE(a.recibe()) << a.error;
    EXPECT_EQ(Meses(c, "E1"), "P1:04:10 / 0");
    EXPECT_EQ(Lineas(c, "E1"), "05:10 10:15 20:12 25:10 02:11");
}

// The close mending a company's missing month holds that company's products only.
TEST_F(PeriodosConcurrencia, ElCierreNoDetieneOtraEmpresa)
{
    Conexion a, b, c;
    ASSERT_TRUE(a.lista() && b.lista() && c.lista());
    ASSERT_TRUE(b.ejecuta("BEGIN"));
    ASSERT_TRUE(b.ejecuta("DELETE FROM IN_SALDO_PERIODO WHERE CODIGO_EMPRESA = 'E1'")) << b.error;
    ASSERT_TRUE(b.ejecuta(CIERRE)) << b.error;
    EXPECT_EQ(b.valor, "1");
    ASSERT_TRUE(a.ejecuta("SET lock_timeout = '1s'"));
    EXPECT_TRUE(a.ejecuta(OTRA_EMPRESA)) << a.error;
    ASSERT_TRUE(b.ejecuta("COMMIT")) << b.error;
    EXPECT_EQ(Meses(c, "E1"), "P1:04:7 / 0");
    EXPECT_EQ(Meses(c, "E2"), "P1:04:12 / 0");
}

} // namespace

} // namespace prueba_Periodos_concurrencia
