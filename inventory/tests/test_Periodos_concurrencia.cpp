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
#include "Catalogos_producto.h"
#include "ConexionPrueba.h"

namespace prueba_Periodos_concurrencia {

namespace {

// 5 P1 into B1 dated 20 January 2024, made and authorised at once.
const char* ENTRADA_ATRASADA =
    "SELECT in_movimiento_aplica('E1', 'B1', 'ENT', in_movimiento_crea('E1', 'B1', 'ENT', '2024-01-20 08:00', NULL, NULL,"
    " ARRAY[('U1', 'P1', 'UNI', 5)]::in_linea_movimiento[]))";
const char* CIERRE = "SELECT in_cierre_inventario('E1', '2024-03-31')";

class PeriodosConcurrencia : public ::testing::Test {
protected:
    // In B1 of company E1: 10 P1 and 4 P2 in on 5 January 2024, 3 P1 out on 20 March.
    void SetUp() override
    {
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(
            QStringLiteral(
                "%1%2"
                "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, SUGERENCIA_COMPRA, CODIGO_TIPO_PROD,"
                " CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
                " SELECT 'E1', 'P' || i, 'Producto ' || i, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR' FROM generate_series(1, 2) i;"
                "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION)"
                " SELECT 'E1', 'P' || i, 'UNI', 'U', 1 FROM generate_series(1, 2) i;"
                "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('E1', 'B1', 'Uno');"
                "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES ('E1', 'B1', 'U1', 'Uno');"
                "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO,"
                " TIPO_MOVIMIENTO, SUGERENCIA_DE_COMPRA) VALUES ('E1', 'ENT', 'Entrada', 'E', 0), ('E1', 'SAL', 'Salida', 'S', 0);"
                "DO $$BEGIN"
                " PERFORM in_movimiento_aplica('E1', 'B1', 'ENT', in_movimiento_crea('E1', 'B1', 'ENT', '2024-01-05 08:00', NULL,"
                "   NULL, ARRAY[('U1', 'P1', 'UNI', 10), ('U1', 'P2', 'UNI', 4)]::in_linea_movimiento[]));"
                " PERFORM in_movimiento_aplica('E1', 'B1', 'SAL', in_movimiento_crea('E1', 'B1', 'SAL', '2024-03-20 08:00', NULL,"
                "   NULL, ARRAY[('U1', 'P1', 'UNI', 3)]::in_linea_movimiento[]));"
                " END$$;")
                .arg(QLatin1String(Sql_empresa_con_proveedor), QLatin1String(Sql_catalogos_producto))));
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
    EXPECT_EQ(Meses(c), "P1:02:15 P1:03:15 P2:02:4 P2:03:4 / 0");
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
    EXPECT_EQ(Meses(c), "P2:02:4 P2:03:4 / 0");
}

} // namespace

} // namespace prueba_Periodos_concurrencia
