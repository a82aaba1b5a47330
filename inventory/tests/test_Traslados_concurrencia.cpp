// Transfers posted from two real connections at once, the second sent while the first still holds
// its transaction: one exit authorised twice, one transfer received twice, a reception against a
// cancellation, an exit and a reception crossing between two warehouses with the same products, and
// two numberings of one origin. The database serialises them: nothing is posted twice, no deadlock,
// and the ledger agrees with the documents.
#include <QString>
#include <gtest/gtest.h>

#include <string>

#include "BaseDatosPrueba.h"
#include "Catalogos_producto.h"
#include "ConexionPrueba.h"

namespace prueba_Traslados_concurrencia {

namespace {

std::string Valor(const QString& sql)
{
    return BaseDatosPrueba::instancia().valorSuperusuario(sql).toStdString();
}

void Datos(const QString& sql)
{
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(sql));
}

std::string Recibe(int numero, const std::string& bodega = "B1")
{
    return "SELECT * FROM in_traslado_aut_entrada('E1', '" + bodega + "', " + std::to_string(numero)
           + ", localtimestamp(0), NULL, 0, NULL, NULL)";
}

std::string Anula(int numero)
{
    return "SELECT * FROM in_traslado_aut_entrada('E1', 'B1', " + std::to_string(numero)
           + ", localtimestamp(0), NULL, 1, 'DAN', 'Anulado')";
}

std::string Sale(int numero, const std::string& bodega = "B1")
{
    return "CALL in_traslado_aut_salida('E1', '" + bodega + "', " + std::to_string(numero) + ")";
}

class TrasladosConcurrencia : public ::testing::Test {
protected:
    // Four products with 100 units at both locations of B1 and B2; transfers use the movement types
    // SAL and ENT; the connections (the server's superuser) have the rights OPE and AUT.
    void SetUp() override
    {
        Datos(QStringLiteral(
                  "%1%2"
                  "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO,"
                  " SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
                  " SELECT 'E1', 'P' || i, 'Producto ' || i, 'P', 1, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR' FROM generate_series(0, 3) i;"
                  "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
                  " SELECT 'E1', 'P' || i, 'UNI', 'U', 1, 'A' FROM generate_series(0, 3) i;"
                  "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('E1', 'B1', 'Uno'), ('E1', 'B2', 'Dos');"
                  "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)"
                  " VALUES ('E1', 'B1', 'U1', 'Uno'), ('E1', 'B1', 'U2', 'Dos'), ('E1', 'B2', 'U1', 'Uno'), ('E1', 'B2', 'U2', 'Dos');"
                  "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO,"
                  " TIPO_MOVIMIENTO, SUGERENCIA_DE_COMPRA) VALUES ('E1', 'ENT', 'Entrada', 'E', 0), ('E1', 'SAL', 'Salida', 'S', 0);"
                  "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST,"
                  " TMOV_SAL_TRASLADO, TMOV_ENT_TRASLADO, CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO,"
                  " EXISTENCIA_TF) VALUES ('E1', 'P', 'N', 'UNI', 'SAL', 'ENT', 'N', 'N', 'N', 'I');"
                  "INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO) VALUES ('E1', 'TRASB', 'DAN', 'Dañado');"
                  "DO $$DECLARE b text; BEGIN"
                  " FOREACH b IN ARRAY ARRAY['B1', 'B2'] LOOP"
                  "  PERFORM in_movimiento_aplica('E1', b, 'ENT', in_movimiento_crea('E1', b, 'ENT', localtimestamp(0), NULL, NULL,"
                  "   ARRAY(SELECT ROW(u, 'P' || i, 'UNI', 100)::in_linea_movimiento FROM generate_series(0, 3) i,"
                  "         unnest(ARRAY['U1', 'U2']) u)));"
                  " END LOOP; END$$;")
                  .arg(QLatin1String(Sql_empresa_con_proveedor), QLatin1String(Sql_catalogos_producto)));
    }

    // A transfer of `origen` to the other warehouse with 8 units of each product given, from U1 to
    // U1; sent when asked, with `activa` units of each line to receive.
    static void Traslado(const QString& origen, int numero, const QString& productos, bool enviado, int activa = 0)
    {
        const QString destino = origen == QLatin1String("B1") ? QStringLiteral("B2") : QStringLiteral("B1");
        Datos(QStringLiteral("CALL abc_in_traslado_bodega_enc(1, 'E1', '%1', %2, '%3', localtimestamp(0));"
                             "DO $$DECLARE p text; BEGIN FOREACH p IN ARRAY ARRAY[%4] LOOP"
                             " CALL abc_in_traslado_bodega_det('E1', '%1', %2, 'U1', p, 'UNI', 8, 'U1'); END LOOP; END$$;")
                  .arg(origen, QString::number(numero), destino, productos));
        if (enviado)
            Datos(QStringLiteral("CALL in_traslado_aut_salida('E1', '%1', %2);"
                                 "UPDATE IN_TRASLADO_BODEGA_DET SET RECEPCION_ACTIVA_UM = %3 WHERE CODIGO_BODEGA = '%1'"
                                 " AND NUMERO_TRASLADO = %2;")
                      .arg(origen, QString::number(numero), QString::number(activa)));
    }

    // Runs a's statement and, while a holds its transaction, b's; what each reported.
    static std::array<std::string, 2> Carrera(const std::string& a, const std::string& b)
    {
        Conexion ca, cb, vigia;
        for (Conexion* c : {&ca, &cb}) {
            EXPECT_TRUE(c->lista());
            // A lock cycle is lost at once: a deadlock would be an error here.
            EXPECT_TRUE(c->ejecuta("SET deadlock_timeout = '20ms'")) << c->error;
        }
        return Mientras_otra_espera(ca, cb, vigia, a, b);
    }

    static std::string Diferencias() { return Valor(QStringLiteral("SELECT count(*) FROM in_verifica_existencias('E1')")); }
};

// The same posting twice at once: the second is refused, the goods move once.
TEST_F(TrasladosConcurrencia, UnaSolaVez)
{
    const struct {
        const char* que;
        int activa;
        std::string sentencia;
        std::string rechazo;
        QString figuras;       // what the transfer and the ledger hold afterwards
        std::string esperado;
    } casos[] = {
        {"exit", 0, Sale(1), "ya no está pendiente, IMPOSIBLE AUTORIZARLO",
         QStringLiteral("SELECT ESTADO_TRASLADO || ' ' || (SELECT DISPONIBLE_BP FROM IN_BODEGA_PRODUCTO WHERE CODIGO_BODEGA = 'B1'"
                        " AND CODIGO_PRODUCTO = 'P0')::int || ' ' || (SELECT TRANSITO_BP FROM IN_BODEGA_PRODUCTO"
                        " WHERE CODIGO_BODEGA = 'B2' AND CODIGO_PRODUCTO = 'P0')::int FROM IN_TRASLADO_BODEGA_ENC"),
         "S 192 8"},
        {"reception", 8, Recibe(1), "no está pendiente de recepción, IMPOSIBLE PROCESARLO",
         QStringLiteral("SELECT ESTADO_TRASLADO || ' ' || (SELECT DISPONIBLE_UP FROM IN_UBICACION_PRODUCTO WHERE CODIGO_BODEGA = 'B2'"
                        " AND CODIGO_UBICA = 'U1' AND CODIGO_PRODUCTO = 'P0')::int || ' ' || (SELECT count(*) FROM IN_TRASLADO_BODEGA_MOV"
                        " WHERE ENTRADA_SALIDA = 'E') FROM IN_TRASLADO_BODEGA_ENC"),
         "C 108 1"},
    };
    for (const auto& c : casos) {
        SetUp();
        Traslado(QStringLiteral("B1"), 1, QStringLiteral("'P0', 'P1'"), c.activa > 0, c.activa);
        const auto errores = Carrera(c.sentencia, c.sentencia);
        EXPECT_EQ(errores[0], "") << c.que;
        EXPECT_NE(errores[1].find(c.rechazo), std::string::npos) << c.que << ": " << errores[1];
        EXPECT_EQ(Valor(c.figuras), c.esperado) << c.que;
        EXPECT_EQ(Diferencias(), "0") << c.que;
    }
}

// A reception and a cancellation of one transfer at once, in either order: whichever runs second
// sees what the first left. Received plus returned is what was sent.
TEST_F(TrasladosConcurrencia, RecepcionContraAnulacion)
{
    const struct {
        const char* que;
        bool recepcionPrimero;
        std::string estado;
    } casos[] = {{"reception first", true, "X 3 5"}, {"cancellation first", false, "X 0 8"}};
    for (const auto& c : casos) {
        SetUp();
        Traslado(QStringLiteral("B1"), 1, QStringLiteral("'P0'"), true, 3);
        const auto errores = c.recepcionPrimero ? Carrera(Recibe(1), Anula(1)) : Carrera(Anula(1), Recibe(1));
        EXPECT_EQ(errores[0], "") << c.que;
        EXPECT_EQ(errores[1].empty(), c.recepcionPrimero) << c.que << ": " << errores[1];
        // State, received, and returned to the origin (its entry movements' quantity).
        EXPECT_EQ(Valor(QStringLiteral(
                      "SELECT e.ESTADO_TRASLADO || ' ' || d.CANTIDAD_RECIBIDA_UM::int || ' ' || coalesce((SELECT sum(md.ENTRADA_UM)::int"
                      " FROM IN_TRASLADO_BODEGA_MOV m JOIN IN_MOVIMIENTO_DET md ON md.CODIGO_EMPRESA = m.CODIGO_EMPRESA"
                      " AND md.CODIGO_BODEGA = m.BODEGA_MOVIMIENTO AND md.CODIGO_TIPO_MOVIMIENTO = m.CODIGO_TIPO_MOVIMIENTO"
                      " AND md.NUMERO_MOVIMIENTO = m.NUMERO_MOVIMIENTO WHERE m.ENTRADA_SALIDA = 'E' AND m.BODEGA_MOVIMIENTO = 'B1'), 0)"
                      " FROM IN_TRASLADO_BODEGA_ENC e JOIN IN_TRASLADO_BODEGA_DET d USING (CODIGO_EMPRESA, CODIGO_BODEGA, NUMERO_TRASLADO)")),
                  c.estado)
            << c.que;
        EXPECT_EQ(Diferencias(), "0") << c.que;
    }
}

// An exit of B1 to B2 and a reception in B1 of a transfer from B2, with the same products in
// opposite orders, at once: no deadlock, and the figures of the two run one after the other.
TEST_F(TrasladosConcurrencia, SalidaYRecepcionCruzadas)
{
    Traslado(QStringLiteral("B1"), 1, QStringLiteral("'P0', 'P1', 'P2'"), false);
    Traslado(QStringLiteral("B2"), 1, QStringLiteral("'P2', 'P1', 'P0'"), true, 8);
    const auto errores = Carrera(Sale(1, "B1"), Recibe(1, "B2"));
    EXPECT_EQ(errores[0], "");
    EXPECT_EQ(errores[1], "");
    EXPECT_EQ(Diferencias(), "0");
    // B1 U1: 100 − 8 sent + 8 received; B2: 100 − 8 sent, 8 in transit.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_BODEGA) || ' ' || DISPONIBLE_UP::int || ' ' || TRANSITO_UP::int, ', '"
                                   " ORDER BY CODIGO_BODEGA) FROM IN_UBICACION_PRODUCTO WHERE CODIGO_UBICA = 'U1' AND CODIGO_PRODUCTO = 'P1'")),
              "B1 100 0, B2 92 0");
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_BODEGA) || ' ' || TRANSITO_BP::int, ', ' ORDER BY CODIGO_BODEGA)"
                                   " FROM IN_BODEGA_PRODUCTO WHERE CODIGO_PRODUCTO = 'P1'")),
              "B1 0, B2 8");
}

// Two distributions of one origin number their transfers at once: consecutive numbers.
TEST_F(TrasladosConcurrencia, NumeracionDeUnOrigen)
{
    const std::string genera = "DO $$DECLARE n integer; BEGIN SELECT numero INTO n FROM in_correlativo_tras('E1', 'B1', 'S');"
                               " CALL abc_in_traslado_bodega_enc(1, 'E1', 'B1', n, 'B2', localtimestamp(0));"
                               " CALL abc_in_traslado_bodega_det('E1', 'B1', n, 'U1', 'P0', 'UNI', 1, 'U1'); END$$";
    const auto errores = Carrera(genera, genera);
    EXPECT_EQ(errores[0], "");
    EXPECT_EQ(errores[1], "");
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(NUMERO_TRASLADO::text, ',' ORDER BY NUMERO_TRASLADO) FROM IN_TRASLADO_BODEGA_ENC")),
              "1,2");
    EXPECT_EQ(Diferencias(), "0");
}

} // namespace

} // namespace prueba_Traslados_concurrencia
