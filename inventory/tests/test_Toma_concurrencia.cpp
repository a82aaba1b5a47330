// Physical counts from two real connections at once, the second sent while the first still holds
// its transaction: a cancellation against an authorisation, two new counts numbered together, and
// a line deleted against an authorisation. The database serialises them: a count is either
// authorised with its movements or cancelled without any, numbers never collide, and a line is
// either gone before the authorisation or its deletion is refused after it.
#include <QString>
#include <gtest/gtest.h>

#include <string>

#include "BaseDatosPrueba.h"
#include "Catalogos_producto.h"
#include "ConexionPrueba.h"

namespace prueba_Toma_concurrencia {

namespace {

std::string Valor(const QString& sql)
{
    return BaseDatosPrueba::instancia().valorSuperusuario(sql).toStdString();
}

void Datos(const QString& sql)
{
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(sql));
}

const std::string AUTORIZA = "CALL in_autoriza_toma_fisica('E1', 1)";
const std::string ANULA = "CALL in_anula_toma_fisica('E1', 1, 'REP', 'Repetir')";
const std::string BORRA = "DELETE FROM IN_TOMA_FISICA_DET WHERE CODIGO_EMPRESA = 'E1' AND NUMERO_TOMA = 1 AND CODIGO_PRODUCTO = 'P1'";

class TomaConcurrencia : public ::testing::Test {
protected:
    // Two products with 10 units at B1 U1 (movement types ENT and SAL, the count's too); count 1 of
    // B1 pending with P0 counted 12 and P1 counted 7. The connections have the rights OPE and AUT.
    void SetUp() override
    {
        Datos(QStringLiteral(
                  "%1%2"
                  "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO,"
                  " SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
                  " SELECT 'E1', 'P' || i, 'Producto ' || i, 'P', 1, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR' FROM generate_series(0, 1) i;"
                  "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
                  " SELECT 'E1', 'P' || i, 'UNI', 'U', 1, 'A' FROM generate_series(0, 1) i;"
                  "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('E1', 'B1', 'Uno');"
                  "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES ('E1', 'B1', 'U1', 'Uno');"
                  "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO,"
                  " TIPO_MOVIMIENTO, SUGERENCIA_DE_COMPRA) VALUES ('E1', 'ENT', 'Entrada', 'E', 0), ('E1', 'SAL', 'Salida', 'S', 0);"
                  "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST,"
                  " TMOV_SAL_TOMA_FISICA, TMOV_ENT_TOMA_FISICA, CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO,"
                  " EXISTENCIA_TF) VALUES ('E1', 'P', 'N', 'UNI', 'SAL', 'ENT', 'N', 'N', 'N', 'F');"
                  "INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO) VALUES ('E1', 'TOMAF', 'REP', 'Repetir');"
                  "SELECT in_movimiento_aplica('E1', 'B1', 'ENT', in_movimiento_crea('E1', 'B1', 'ENT', localtimestamp(0), NULL, NULL,"
                  " ARRAY(SELECT ROW('U1', 'P' || i, 'UNI', 10)::in_linea_movimiento FROM generate_series(0, 1) i)));"
                  "CALL abc_in_toma_fisica_enc(1, 'E1', 1, current_date, 'Ana');"
                  "INSERT INTO IN_TOMA_FISICA_BODEGA VALUES ('E1', 1, 'B1');"
                  "CALL abc_in_toma_fisica_det('E1', 1, 'B1', 'U1', 'P0', 'UNI', 12);"
                  "CALL abc_in_toma_fisica_det('E1', 1, 'B1', 'U1', 'P1', 'UNI', 7);")
                  .arg(QLatin1String(Sql_empresa_con_proveedor), QLatin1String(Sql_catalogos_producto)));
    }

    // Runs a's statement and, while a holds its transaction, b's; what each reported.
    static std::array<std::string, 2> Carrera(const std::string& a, const std::string& b)
    {
        Conexion ca, cb, vigia;
        for (Conexion* c : {&ca, &cb}) {
            EXPECT_TRUE(c->lista());
            EXPECT_TRUE(c->ejecuta("SET deadlock_timeout = '20ms'")) << c->error;
        }
        return Mientras_otra_espera(ca, cb, vigia, a, b);
    }

    // The count's state, its movements, and the stock of P0 and P1 at B1 U1.
    static std::string Situacion()
    {
        return Valor(QStringLiteral(
            "SELECT ESTADO_TOMA || ' ' || (SELECT count(*) FROM IN_MOVIMIENTO_REFERENCIA WHERE TIPO_REFERENCIA = 'TO')"
            " || ' ' || (SELECT string_agg(DISPONIBLE_UP::int::text, '/' ORDER BY CODIGO_PRODUCTO) FROM IN_UBICACION_PRODUCTO)"
            " FROM IN_TOMA_FISICA_ENC WHERE CODIGO_EMPRESA = 'E1' AND NUMERO_TOMA = 1"));
    }

    static std::string Diferencias() { return Valor(QStringLiteral("SELECT count(*) FROM in_verifica_existencias('E1')")); }
};

// A cancellation and an authorisation at once, in either order: the second is refused, and a
// cancelled count never has movements.
TEST_F(TomaConcurrencia, AnulacionContraAutorizacion)
{
    const struct {
        const char* que;
        std::string primero, segundo, rechazo, situacion;
    } casos[] = {
        {"authorisation first", AUTORIZA, ANULA, "IMPOSIBLE ANULARLA", "A 2 12/7"},
        {"cancellation first", ANULA, AUTORIZA, "IMPOSIBLE AUTORIZARLA", "C 0 10/10"},
    };
    for (const auto& c : casos) {
        SetUp();
        const auto errores = Carrera(c.primero, c.segundo);
        EXPECT_EQ(errores[0], "") << c.que;
        EXPECT_NE(errores[1].find(c.rechazo), std::string::npos) << c.que << ": " << errores[1];
        EXPECT_EQ(Situacion(), c.situacion) << c.que;
        EXPECT_EQ(Diferencias(), "0") << c.que;
    }
}

// Two new counts at once take consecutive numbers.
TEST_F(TomaConcurrencia, NumeracionDeDosTomas)
{
    const std::string nueva = "DO $$BEGIN CALL abc_in_toma_fisica_enc(1, 'E1', in_correlativo_toma('E1'), current_date, 'Ana'); END$$";
    const auto errores = Carrera(nueva, nueva);
    EXPECT_EQ(errores[0], "");
    EXPECT_EQ(errores[1], "");
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(NUMERO_TOMA::text, ',' ORDER BY NUMERO_TOMA) FROM IN_TOMA_FISICA_ENC")), "1,2,3");
}

// A line deleted (Shift+Del) and the count authorised at once: deleted first, the authorisation
// does not count it (P1 is then a line short: its stock stays); authorised first, the deletion is
// refused and the line stays with its adjustment.
TEST_F(TomaConcurrencia, BorradoContraAutorizacion)
{
    const struct {
        const char* que;
        std::string primero, segundo;
        bool segundoRechazado;
        std::string lineas, situacion;
    } casos[] = {
        {"deletion first", BORRA, AUTORIZA, false, "1", "A 1 12/10"},
        {"authorisation first", AUTORIZA, BORRA, true, "2", "A 2 12/7"},
    };
    for (const auto& c : casos) {
        SetUp();
        const auto errores = Carrera(c.primero, c.segundo);
        EXPECT_EQ(errores[0], "") << c.que;
        if (c.segundoRechazado)
            EXPECT_NE(errores[1].find("ya no está pendiente, IMPOSIBLE MODIFICARLO"), std::string::npos) << c.que << ": " << errores[1];
        else
            EXPECT_EQ(errores[1], "") << c.que;
        EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IN_TOMA_FISICA_DET")), c.lineas) << c.que;
        EXPECT_EQ(Situacion(), c.situacion) << c.que;
        EXPECT_EQ(Diferencias(), "0") << c.que;
    }
}

} // namespace

// A sale of 3 P0 made while the count is authorised: the authorisation waits for it and compares
// with the stock it left (7), so the locations end with what was counted, not with 12 less the sale.
TEST_F(TomaConcurrencia, VentaContraAutorizacion)
{
    const std::string venta = "SELECT in_movimiento_aplica('E1', 'B1', 'SAL', in_movimiento_crea('E1', 'B1', 'SAL',"
                              " localtimestamp(0), NULL, 'Venta', ARRAY[ROW('U1', 'P0', 'UNI', 3)::in_linea_movimiento]))";
    const auto errores = Carrera(venta, AUTORIZA);
    EXPECT_EQ(errores[0], "");
    EXPECT_EQ(errores[1], "");
    EXPECT_EQ(Situacion(), "A 2 12/7");
    EXPECT_EQ(Diferencias(), "0");
}

} // namespace prueba_Toma_concurrencia
