// The till's sale saved from several connections at once: two orders saved together take distinct
// sequences, and a line deleted while the order is being invoiced is either gone before the
// invoice or refused after it.
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "ConexionPrueba.h"

namespace prueba_Venta_PV_conexiones {

namespace {
// The sequence is worked out inside the call by pv_factura_secuencia, so both connections can send
// this same text and the database alone decides which number each one gets.
const std::string NUEVA = "CALL abc_pv_factura_enc(1, 'E1', 'S1', pv_factura_secuencia('E1', 'S1'), 'CAJ01', current_date,"
                          " NULL, 0, 0, 0, 'C/F', 0, 'PUB', 'V1', 'GTQ')";
// Sequence 1 is fixed here and in BORRA, so both statements fit only the order that Pedido()
// creates right after the tables are emptied.
const std::string FACTURA = "UPDATE PV_FACTURA_ENC SET ESTADO_FACTURA = 'F', CODIGO_SERIE = 'A', NUMERO_FACTURA = 1"
                            " WHERE CODIGO_EMPRESA = 'E1' AND CODIGO_SUCURSAL = 'S1' AND SECUENCIA_INGRESO = 1";
// Names the line by product and unit: P2 in UNI, the second one Pedido() adds. P1 is never
// touched, so it must be there whichever statement wins.
const std::string BORRA = "CALL pv_factura_det_elimina('E1', 'S1', 1, 'P2', 'UNI')";

class VentaPVConexiones : public ::testing::Test {
protected:
    // Must be repeatable: gtest runs it before each test, and the delete/invoice test calls it
    // again at the start of each round.
    void SetUp() override
    {
        BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
        // CASCADE also empties the tables whose foreign keys lead to these, so no order is left
        // from an earlier test. The later queries have no WHERE clause and the sequences are
        // expected to start at 1, and both depend on that.
        ASSERT_TRUE(bd.superusuario(QStringLiteral(R"SQL(
TRUNCATE PV_PARAMETRO, PV_PARAMETRO_LOCAL, PV_MONEDA, PV_NIVEL_PRECIO, PV_PRODUCTO, PV_PRODUCTO_UM, PV_LISTA_PRECIO,
         PV_FACTURA_ENC CASCADE;
INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL,
                          PORCENTAJE_IMPUESTO, IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM,
                          UNIDAD_MEDIDA_ST, MONEDA_BASE, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)
VALUES ('E1', 'Empresa', '1', 'S1', 'Central', 12, 'S', 'S', 'N', 'S', 'UNI', 'GTQ', 100, 'N');
INSERT INTO PV_PARAMETRO_LOCAL VALUES ('E1', 0, 0);
INSERT INTO PV_MONEDA VALUES ('E1', 'GTQ', 'Quetzal', 'Q', 1);
INSERT INTO PV_NIVEL_PRECIO VALUES ('E1', 'PUB', 'Público', 10, NULL, NULL);
INSERT INTO PV_PRODUCTO VALUES ('E1', 'P1', 'Uno', NULL, NULL, 0, 2, 'N', 0, 'P'), ('E1', 'P2', 'Dos', NULL, NULL, 0, 2, 'N', 0, 'P');
INSERT INTO PV_PRODUCTO_UM VALUES ('E1', 'P1', 'UNI', 'Unidad', 1), ('E1', 'P2', 'UNI', 'Unidad', 1);
INSERT INTO PV_LISTA_PRECIO VALUES ('E1', 'P1', 'UNI', 'GTQ', 'PUB', 10), ('E1', 'P2', 'UNI', 'GTQ', 'PUB', 5);
)SQL"),
                                    bd.punto_venta()));
    }

    static QString Valor(const QString& sql)
    {
        return BaseDatosPrueba::instancia().valorSuperusuario(sql, BaseDatosPrueba::instancia().punto_venta());
    }

    // An order with two lines, as the first of the branch.
    static void Pedido()
    {
        // Local to the helper, so it is destroyed before the test opens the connections that race
        // each other.
        Conexion c(BaseDatosPrueba::instancia().punto_venta());
        ASSERT_TRUE(c.ejecuta(NUEVA)) << c.error;
        ASSERT_TRUE(c.ejecuta("CALL abc_pv_factura_det('E1', 'S1', 1, NULL, NULL, NULL, NULL, NULL, 'P1', 'UNI', 2)")) << c.error;
        ASSERT_TRUE(c.ejecuta("CALL abc_pv_factura_det('E1', 'S1', 1, NULL, NULL, NULL, NULL, NULL, 'P2', 'UNI', 1)")) << c.error;
    }
};
} // namespace

TEST_F(VentaPVConexiones, DosPedidosALaVezTomanSecuenciasDistintas)
{
    const QString base = BaseDatosPrueba::instancia().punto_venta();
    Conexion a(base), b(base), vigia(base);
    ASSERT_TRUE(a.lista() && b.lista() && vigia.lista());
    // The results keep the order of the statements: errores[0] belongs to the one run on a,
    // errores[1] to the one run on b. An empty text means it went through.
    const auto errores = Mientras_otra_espera(a, b, vigia, NUEVA, NUEVA);
    EXPECT_EQ(errores[0], "");
    EXPECT_EQ(errores[1], "");
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(SECUENCIA_INGRESO::text, ',' ORDER BY 1) FROM PV_FACTURA_ENC")),
              QStringLiteral("1,2"));
}

// Shift+Del of a line racing the order's invoicing: whichever comes first wins whole.
TEST_F(VentaPVConexiones, LineaBorradaMientrasSeFactura)
{
    const QString base = BaseDatosPrueba::instancia().punto_venta();
    for (const bool borraPrimero : {true, false}) {
        SCOPED_TRACE(borraPrimero ? "the delete first" : "the invoice first");
        // Without this reset the second round's order would not be number 1, the sequence written
        // into FACTURA and BORRA. In the first round it only repeats what gtest has already done.
        SetUp();
        Pedido();
        Conexion a(base), b(base), vigia(base);
        const auto errores = borraPrimero ? Mientras_otra_espera(a, b, vigia, BORRA, FACTURA)
                                          : Mientras_otra_espera(a, b, vigia, FACTURA, BORRA);
        const Conexion& borra = borraPrimero ? a : b;
        // The invoice has to succeed in both rounds. It is the second statement (index 1) when the
        // delete goes first, and the first one (index 0) otherwise.
        EXPECT_EQ(errores[borraPrimero ? 1 : 0], "");
        if (borraPrimero) {
            EXPECT_EQ(errores[0], "");
            EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PRODUCTO), ',') FROM PV_FACTURA_DET")),
                      QStringLiteral("P1"));
        } else {
            // P0001 is the SQLSTATE of a PL/pgSQL RAISE EXCEPTION, so the delete was refused by a
            // check in the database routine and not ended by a deadlock (40P01) or a serialization
            // failure (40001).
            EXPECT_EQ(borra.estado, "P0001");
            EXPECT_EQ(borra.mensaje, "Se detectó que el documento E1-S1-1 ya no está pendiente, IMPOSIBLE MODIFICARLO");
            EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(rtrim(CODIGO_PRODUCTO), ',' ORDER BY 1) FROM PV_FACTURA_DET")),
                      QStringLiteral("P1,P2"));
        }
        // The invoiced order's totals are its remaining lines'.
        EXPECT_EQ(Valor(QStringLiteral("SELECT ESTADO_FACTURA || '/' || (MONTO_TOTAL = (SELECT sum(VALOR_TOTAL) FROM PV_FACTURA_DET))"
                                       " FROM PV_FACTURA_ENC")),
                  QStringLiteral("F/true"));
    }
}

} // namespace prueba_Venta_PV_conexiones
