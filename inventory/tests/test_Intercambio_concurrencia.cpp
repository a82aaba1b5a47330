// The exchange from two real connections at once: an import and the authorisation of its movement,
// in either order (the import is refused once the movement is authorised, or lands before it), and
// two exports whose work rows stay each connection's own.
#include <QString>
#include <gtest/gtest.h>

#include <string>

#include "BaseDatosPrueba.h"
#include "Catalogos_producto.h"
#include "ConexionPrueba.h"

namespace prueba_Intercambio_concurrencia {

namespace {

// Reads through the shared BaseDatosPrueba instance rather than through either racing Conexion, so
// what it returns is the state seen from outside both of them.
std::string Valor(const QString& sql)
{
    return BaseDatosPrueba::instancia().valorSuperusuario(sql).toStdString();
}

// Both statements aim at the same movement, B1/ENT/1. The import brings 3 P0 at U1 where SetUp
// leaves 2, so the final quantity tells what happened: 2 when the import was refused, 5 when it
// was added.
const std::string AUTORIZA = "CALL in_autoriza_movimiento('E1', 'B1', 'ENT', 1)";
const std::string IMPORTA = "CALL in_intercambio_importa('E1', 'MI', 'B1', 'ENT', '1', 0, 'archivo',"
                            " '[{\"b\":\"B1\",\"u\":\"U1\",\"p\":\"P0\",\"m\":\"UNI\",\"c\":\"3\"}]')";

class IntercambioConcurrencia : public ::testing::Test {
protected:
    // Movement ENT 1 of B1 pending with 2 P0 at U1.
    void SetUp() override
    {
        // The two shared scripts go in front through %1 and %2, because the rows below refer to
        // their company, family, brand and product type. The batch uses fixed keys and is run
        // again between the cases of one test, so it has to stay repeatable.
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(
            QStringLiteral(
                "%1%2"
                "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO,"
                " SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
                " SELECT 'E1', 'P' || i, 'Producto ' || i, 'P', 1, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR' FROM generate_series(0, 1) i;"
                "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
                " SELECT 'E1', 'P' || i, 'UNI', 'U', 1, 'A' FROM generate_series(0, 1) i;"
                "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('E1', 'B1', 'Uno');"
                "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES ('E1', 'B1', 'U1', 'Uno');"
                "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO,"
                " TIPO_MOVIMIENTO, SUGERENCIA_DE_COMPRA) VALUES ('E1', 'ENT', 'Entrada', 'E', 0);"
                "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST,"
                " CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF)"
                " VALUES ('E1', 'P', 'N', 'UNI', 'N', 'N', 'N', 'F');"
                "CALL abc_in_movimiento_enc(1, 'E1', 'B1', 'ENT', 1, localtimestamp(0), NULL, 'Uno');"
                "CALL abc_in_movimiento_det('E1', 'B1', 'ENT', 1, 'U1', 'P0', 'UNI', 2);")
                .arg(QLatin1String(Sql_empresa_con_proveedor), QLatin1String(Sql_catalogos_producto))));
    }

    // The result follows the order of the arguments: index 0 holds the error text of a, index 1
    // that of b, and an empty text means success. The three connections live only for this call,
    // so no session setting passes from one case to the next.
    static std::array<std::string, 2> Carrera(const std::string& a, const std::string& b)
    {
        Conexion ca, cb, vigia;
        for (Conexion* c : {&ca, &cb}) {
            EXPECT_TRUE(c->lista());
            // PostgreSQL looks for a deadlock only after a lock wait has lasted this long. The
            // short value makes a deadlock between the two calls show up quickly as an error.
            EXPECT_TRUE(c->ejecuta("SET deadlock_timeout = '20ms'")) << c->error;
        }
        return Mientras_otra_espera(ca, cb, vigia, a, b);
    }

    // The movement's state, its line and its stock at B1 U1.
    static std::string Situacion()
    {
        // Gives one text such as "A 2 2". trim_scale drops trailing zeros so that the quantities
        // compare as plain text, and coalesce keeps a missing stock row from turning the whole
        // concatenation into NULL. The join expects a single line in the movement, so an import
        // that added a second line instead of raising the first would not fit it.
        return Valor(QStringLiteral(
            "SELECT e.ESTADO_MOVIMIENTO || ' ' || trim_scale(d.ENTRADA_UM) || ' '"
            " || coalesce((SELECT trim_scale(DISPONIBLE_UP) FROM IN_UBICACION_PRODUCTO WHERE CODIGO_PRODUCTO = 'P0'), '0')"
            " FROM IN_MOVIMIENTO_ENC e JOIN IN_MOVIMIENTO_DET d USING (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO,"
            " NUMERO_MOVIMIENTO)"));
    }
};

} // namespace

TEST_F(IntercambioConcurrencia, ImportacionContraAutorizacion)
{
    // With the authorisation first, the line stays at 2 and 2 go into stock: "A 2 2". With the
    // import first, the line becomes 2 + 3 = 5 and the authorisation then posts those 5: "A 5 5".
    const struct {
        const char* que;
        std::string primero, segundo;
        const char* rechazo;   // of the second, or empty
        std::string situacion;
    } casos[] = {
        {"authorisation first", AUTORIZA, IMPORTA,
         "Se detectó que el documento movimiento B1/ENT/1 ya no está pendiente, IMPOSIBLE IMPORTAR LA INFORMACION", "A 2 2"},
        {"import first", IMPORTA, AUTORIZA, "", "A 5 5"},
    };
    for (const auto& c : casos) {
        // The previous case leaves the movement authorised, so each case rebuilds the pending one,
        // even though the framework has already run SetUp once before the body.
        SetUp();
        const auto errores = Carrera(c.primero, c.segundo);
        EXPECT_EQ(errores[0], "") << c.que;
        // An empty rechazo means the second call must succeed too. The pointer is read directly,
        // so it must not be null in any case. The message is searched for inside the error, which
        // lets the server put other text around it.
        if (*c.rechazo)
            EXPECT_NE(errores[1].find(c.rechazo), std::string::npos) << c.que << ": " << errores[1];
        else
            EXPECT_EQ(errores[1], "") << c.que;
        // Checked after a refusal as well: the refused import must leave both line and stock
        // untouched.
        EXPECT_EQ(Situacion(), c.situacion) << c.que;
    }
}

TEST_F(IntercambioConcurrencia, CadaConexionLeeSusProductos)
{
    Conexion a, b;
    ASSERT_TRUE(a.lista() && b.lista());
    // The order a, b, a matters. The second export of a has to replace its own earlier rows, or a
    // would read P0,P0,P1,P1, and it has to leave those of b in place.
    ASSERT_TRUE(a.ejecuta("CALL in_fisico_exporta('E1')")) << a.error;
    ASSERT_TRUE(b.ejecuta("CALL in_fisico_exporta('E1')")) << b.error;
    ASSERT_TRUE(a.ejecuta("CALL in_fisico_exporta('E1')")) << a.error;
    for (Conexion* c : {&a, &b}) {
        // pg_backend_pid() is the server process of the connection that asks, so this must run on
        // c itself to find the rows of c.
        ASSERT_TRUE(c->ejecuta("SELECT string_agg(CODIGO_IDENTIFICADOR, ',' ORDER BY CODIGO_IDENTIFICADOR) FROM TM_IN_TOMA_FISICA"
                                " WHERE PROCESO_ID = pg_backend_pid()"))
            << c->error;
        EXPECT_EQ(c->valor, "P0,P1");
    }
    // Two connections with two products each give 4 rows. The count has no process filter, so
    // leftovers stored under another process would show here.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM TM_IN_TOMA_FISICA")), "4");
}

} // namespace prueba_Intercambio_concurrencia
