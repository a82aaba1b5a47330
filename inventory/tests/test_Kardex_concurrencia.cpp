// The kardex run from two real connections at once: each writes its rows under its own process id
// and reads back only those, while the other's run is still open, after both commit, and after one
// runs again with other bounds.
#include <QString>
#include <gtest/gtest.h>

#include <string>

#include "BaseDatosPrueba.h"
#include "Catalogos_producto.h"
#include "ConexionPrueba.h"

namespace prueba_Kardex_concurrencia {

namespace {

// The rows of the connection's last kardex: product, place and balance.
const std::string FILAS = "SELECT coalesce(string_agg(rtrim(CODIGO_PRODUCTO) || ':' || ORDEN || ':' || SALDO_ST::int, ' '"
                          " ORDER BY CODIGO_BODEGA, CODIGO_PRODUCTO, ORDEN), '') FROM RPT_IN_KARDEX"
                          " WHERE PROCESO_ID = pg_backend_pid()";

std::string Kardex(const char* producto)
{
    return std::string("CALL in_rpt_kardex('E1', NULL, NULL, '") + producto + "', '" + producto
           + "', '2024-03-01', '2024-03-31', 0, 0)";
}

class KardexConcurrencia : public ::testing::Test {
protected:
    // In B1 of company E1, in March 2024: 10 P1 in and 3 out; 4 P2 in.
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
                " PERFORM in_movimiento_aplica('E1', 'B1', 'ENT', in_movimiento_crea('E1', 'B1', 'ENT', '2024-03-05 08:00', NULL,"
                "   NULL, ARRAY[('U1', 'P1', 'UNI', 10), ('U1', 'P2', 'UNI', 4)]::in_linea_movimiento[]));"
                " PERFORM in_movimiento_aplica('E1', 'B1', 'SAL', in_movimiento_crea('E1', 'B1', 'SAL', '2024-03-20 08:00', NULL,"
                "   NULL, ARRAY[('U1', 'P1', 'UNI', 3)]::in_linea_movimiento[]));"
                " END$$;")
                .arg(QLatin1String(Sql_empresa_con_proveedor), QLatin1String(Sql_catalogos_producto))));
    }

    static std::string Filas(Conexion& c)
    {
        EXPECT_TRUE(c.ejecuta(FILAS)) << c.error;
        return c.valor;
    }
};

TEST_F(KardexConcurrencia, CadaConexionLeeSusFilas)
{
    Conexion a, b, vigia;
    ASSERT_TRUE(a.lista());
    ASSERT_TRUE(b.lista());
    ASSERT_NE(a.pid(), b.pid());
    const std::string p1 = "P1:0:0 P1:1:10 P1:2:7", p2 = "P2:0:0 P2:1:4";

    // b's run goes through while a's is written but not committed, and neither sees the other's rows.
    ASSERT_TRUE(a.ejecuta("BEGIN"));
    ASSERT_TRUE(a.ejecuta(Kardex("P1"))) << a.error;
    ASSERT_TRUE(b.envia(Kardex("P2")));
    Espera_bloqueo(vigia, b);
    const bool espero = b.ocupada();
    EXPECT_FALSE(espero) << "b waited for a's run";
    if (espero)
        ASSERT_TRUE(a.ejecuta("COMMIT"));
    ASSERT_TRUE(b.recibe()) << b.error;
    if (espero)
        return;
    EXPECT_EQ(Filas(b), p2);
    EXPECT_EQ(Filas(a), p1);
    ASSERT_TRUE(a.ejecuta("COMMIT"));
    EXPECT_EQ(Filas(a), p1);
    EXPECT_EQ(Filas(b), p2);

    // a runs again with b's bounds: a's earlier rows are gone, b's stay.
    ASSERT_TRUE(a.ejecuta(Kardex("P2"))) << a.error;
    EXPECT_EQ(Filas(a), p2);
    EXPECT_EQ(Filas(b), p2);
    EXPECT_TRUE(a.ejecuta("SELECT count(*) FROM RPT_IN_KARDEX"));
    EXPECT_EQ(a.valor, "4") << "two rows each";
}

} // namespace

} // namespace prueba_Kardex_concurrencia
