// The kardex read from two real connections at once: its rows are returned, not kept anywhere, so
// neither connection waits for the other, and a movement one of them has not committed is in its
// own rows only, until it commits.
#include <QString>
#include <gtest/gtest.h>

#include <string>

#include "BaseDatosPrueba.h"
#include "Catalogos_producto.h"
#include "ConexionPrueba.h"

namespace prueba_Kardex_concurrencia {

namespace {

// A product's kardex of March 2024 in B1 as "product:row:balance" pairs.
std::string Kardex(const char* producto)
{
    return std::string("SELECT coalesce(string_agg(rtrim(CODIGO_PRODUCTO) || ':' || ORDEN || ':' || SALDO_ST::int, ' '"
                       " ORDER BY CODIGO_BODEGA, CODIGO_PRODUCTO, ORDEN), '')"
                       " FROM in_rpt_kardex('E1', NULL, NULL, '") + producto + "', '" + producto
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

    static std::string Filas(Conexion& c, const char* producto)
    {
        EXPECT_TRUE(c.ejecuta(Kardex(producto))) << c.error;
        return c.valor;
    }
};

TEST_F(KardexConcurrencia, DosConexionesALaVez)
{
    Conexion a, b;
    ASSERT_TRUE(a.lista());
    ASSERT_TRUE(b.lista());
    // A bound on b's wait: a read that waited for a's open transaction fails instead of hanging.
    ASSERT_TRUE(b.ejecuta("SET statement_timeout = '60s'"));
    const std::string p1 = "P1:0:0 P1:1:10 P1:2:7", p2 = "P2:0:0 P2:1:4", p2_despues = "P2:0:0 P2:1:4 P2:2:3";

    ASSERT_TRUE(a.ejecuta("BEGIN"));
    EXPECT_EQ(Filas(a, "P1"), p1);
    // a takes one P2 out and keeps its transaction open; b reads meanwhile.
    ASSERT_TRUE(a.ejecuta("SELECT in_movimiento_aplica('E1', 'B1', 'SAL', in_movimiento_crea('E1', 'B1', 'SAL',"
                          " '2024-03-25 08:00', NULL, NULL, ARRAY[('U1', 'P2', 'UNI', 1)]::in_linea_movimiento[]))"))
        << a.error;
    EXPECT_EQ(Filas(b, "P2"), p2);
    EXPECT_EQ(Filas(b, "P1"), p1);
    EXPECT_EQ(Filas(a, "P2"), p2_despues);
    ASSERT_TRUE(a.ejecuta("COMMIT"));
    EXPECT_EQ(Filas(b, "P2"), p2_despues);
}

} // namespace

} // namespace prueba_Kardex_concurrencia
