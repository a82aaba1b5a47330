// The till's return vouchers from several connections at once: one voucher authorised twice
// together enters its goods once; two sales spending one voucher's last balance together leave
// one refused; two vouchers saved together take distinct numbers.
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "ConexionPrueba.h"

namespace prueba_Vale_PV_conexiones {

namespace {
// The number is drawn inside the call itself, so two of these sent together compete for the same
// counter. SetUp leaves the local counters at 0, which makes the first voucher number 1, the
// number the other statements rely on.
const std::string NUEVO = "CALL abc_pv_vale_dev_enc(modo_abc => 1, codigo_empresa => 'E1', codigo_sucursal => 'S1',"
                          " numero_vale => pv_siguiente_vale('E1'), fecha_vale => current_date, codigo_cliente => 7,"
                          " observacion_vale => NULL)";
const std::string AUTORIZA = "CALL pv_autoriza_vale('E1', 'S1', 1)";

// Each test commits its starting data, opens two competing connections and a third, vigia, and
// hands them to Mientras_otra_espera with one statement for each competitor. The outcome is then
// read from both errors and from the tables.
class ValePVConexiones : public ::testing::Test {
protected:
    void SetUp() override
    {
        BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
        // CASCADE also empties the tables that refer to these by foreign key. The tests need that,
        // since they read vouchers, stock and payments without a WHERE and expect only their own
        // rows. The price of 10 per unit is what the voucher amounts are worked out from.
        ASSERT_TRUE(bd.superusuario(QStringLiteral(R"SQL(
TRUNCATE PV_PARAMETRO, PV_PARAMETRO_LOCAL, PV_MONEDA, PV_NIVEL_PRECIO, PV_PRODUCTO, PV_PRODUCTO_UM, PV_LISTA_PRECIO,
         PV_BODEGA, PV_UBICACION, PV_MOTIVO, PV_CLIENTE, PV_OTRO_TIPO_PAGO, PV_UBICACION_PRODUCTO, PV_BODEGA_PRODUCTO,
         PV_VALE_DEV_ENC, PV_FACTURA_ENC CASCADE;
INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL,
                          PORCENTAJE_IMPUESTO, IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM,
                          UNIDAD_MEDIDA_ST, MONEDA_BASE, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)
VALUES ('E1', 'Empresa', '1', 'S1', 'Central', 12, 'S', 'S', 'N', 'S', 'UNI', 'GTQ', 100, 'N');
INSERT INTO PV_PARAMETRO_LOCAL VALUES ('E1', 0, 0);
INSERT INTO PV_MONEDA VALUES ('E1', 'GTQ', 'Quetzal', 'Q', 1);
INSERT INTO PV_NIVEL_PRECIO VALUES ('E1', 'PUB', 'Público', 10, NULL, NULL);
INSERT INTO PV_PRODUCTO VALUES ('E1', 'P1', 'Uno', NULL, NULL, 0, 2, 'N', 0, 'P');
INSERT INTO PV_PRODUCTO_UM VALUES ('E1', 'P1', 'UNI', 'Unidad', 1);
INSERT INTO PV_LISTA_PRECIO VALUES ('E1', 'P1', 'UNI', 'GTQ', 'PUB', 10);
INSERT INTO PV_BODEGA VALUES ('E1', 'B1', 'Del punto', NULL, NULL, 1);
INSERT INTO PV_UBICACION VALUES ('E1', 'B1', 'U1', 'Uno', NULL);
INSERT INTO PV_MOTIVO VALUES ('E1', 'ESTME', 'BUE', 'Bueno');
INSERT INTO PV_CLIENTE (CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, EXENTO_IVA, CODIGO_MONEDA)
VALUES ('E1', '777', 7, 'Cliente', 'N', 'GTQ');
INSERT INTO PV_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_CORTA_TIPO_PAGO, TIPO_COL1, TITULO_COL1,
                               TIPO_PAGO_ESPECIAL)
VALUES ('E1', 'VAL', 'Vale', 'N', 'Vale', 'V');
)SQL"),
                                    bd.punto_venta()));
    }

    // Reads as the superuser, so the checks do not depend on the rights of a till login.
    static QString Valor(const QString& sql)
    {
        return BaseDatosPrueba::instancia().valorSuperusuario(sql, BaseDatosPrueba::instancia().punto_venta());
    }

    // Voucher 1 of customer 7: three units of P1 at 100 % (30.00); authorised when asked.
    static void Vale(bool autorizado)
    {
        // No transaction is opened, so each statement commits by itself and the voucher is visible
        // to the connections that compete for it later. A failed ASSERT leaves only this helper;
        // the calling test goes on.
        Conexion c(BaseDatosPrueba::instancia().punto_venta());
        ASSERT_TRUE(c.ejecuta(NUEVO)) << c.error;
        ASSERT_TRUE(c.ejecuta("CALL abc_pv_vale_dev_det('E1', 'S1', 1, 'P1', 'UNI', 'B1', 'U1', 3, 'BUE', 100)")) << c.error;
        if (autorizado)
            ASSERT_TRUE(c.ejecuta(AUTORIZA)) << c.error;
    }
};
} // namespace

TEST_F(ValePVConexiones, AutorizadoDosVecesALaVezEntraUnaVez)
{
    Vale(false);
    const QString base = BaseDatosPrueba::instancia().punto_venta();
    Conexion a(base), b(base), vigia(base);
    ASSERT_TRUE(a.lista() && b.lista() && vigia.lista());
    const auto errores = Mientras_otra_espera(a, b, vigia, AUTORIZA, AUTORIZA);
    EXPECT_EQ(errores[0], "");
    // The second authorisation has to look at the state as the first one left it; judging by an
    // earlier reading, it would still find the voucher pending.
    EXPECT_EQ(b.mensaje, "Se detectó que el vale 1 ya no está pendiente, IMPOSIBLE AUTORIZARLO");
    // State A, balance 3 x 10 = 30 and 3 units in stock; goods entered twice would show 6.
    // trim_scale drops the trailing zeros, so the comparison does not depend on the column's
    // decimals.
    EXPECT_EQ(Valor(QStringLiteral("SELECT ESTADO_VALE || '/' || trim_scale(SALDO_VALE) || '/' || (SELECT trim_scale(DISPONIBLE_UP)"
                                   " FROM PV_UBICACION_PRODUCTO) FROM PV_VALE_DEV_ENC")),
              QStringLiteral("A/30/3"));
}

TEST_F(ValePVConexiones, DosVentasGastanElUltimoSaldo)
{
    Vale(true);
    const QString base = BaseDatosPrueba::instancia().punto_venta();
    {
        // Both sales are stored for customer 7, the voucher's own, before the race starts; only
        // the payments compete.
        Conexion c(base);
        for (const char* n : {"1", "2"})
            ASSERT_TRUE(c.ejecuta(std::string("CALL abc_pv_factura_enc(1, 'E1', 'S1', ") + n
                                  + ", 'CAJ01', current_date, 12, 0, 0, 0, '777', 7, 'PUB', 'V1', 'GTQ')"))
                << c.error;
    }
    // A payment of 30 with voucher 1, named in LLAVE1. It is a plain INSERT with no routine
    // called, so checking and lowering the balance must happen on the insert itself.
    const auto paga = [](const char* venta) {
        return std::string("INSERT INTO PV_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_TIPO_PAGO,"
                           " SECUENCIA_OTRO, LLAVE1, MONTO_OTRO) VALUES ('E1', 'S1', ")
            + venta + ", 'VAL', 1, '1', 30)";
    };
    Conexion a(base), b(base), vigia(base);
    ASSERT_TRUE(a.lista() && b.lista() && vigia.lista());
    const auto errores = Mientras_otra_espera(a, b, vigia, paga("1"), paga("2"));
    EXPECT_EQ(errores[0], "");
    // The message covers two causes. The customer is the right one here, so it is the balance: 30
    // - 30 = 0 no longer covers the second 30.
    EXPECT_EQ(b.mensaje, "El vale 1 no está disponible para el cliente 7 o su saldo no cubre 30.00");
    EXPECT_EQ(Valor(QStringLiteral("SELECT trim_scale(SALDO_VALE) || '/' || (SELECT count(*) FROM PV_FACTURA_OTROS)"
                                   " FROM PV_VALE_DEV_ENC")),
              QStringLiteral("0/1"));
}

TEST_F(ValePVConexiones, DosValesALaVezTomanNumerosDistintos)
{
    const QString base = BaseDatosPrueba::instancia().punto_venta();
    Conexion a(base), b(base), vigia(base);
    ASSERT_TRUE(a.lista() && b.lista() && vigia.lista());
    const auto errores = Mientras_otra_espera(a, b, vigia, NUEVO, NUEVO);
    EXPECT_EQ(errores[0], "");
    // Unlike in the other two tests, neither writer may be refused: the second has to go on with
    // the next number.
    EXPECT_EQ(errores[1], "");
    // Two vouchers and a counter at 2: no number was given twice and none was skipped.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(NUMERO_VALE::text, ',' ORDER BY 1) || '/' || (SELECT ULTIMO_VALE"
                                   " FROM PV_PARAMETRO_LOCAL) FROM PV_VALE_DEV_ENC")),
              QStringLiteral("1,2/2"));
}

} // namespace prueba_Vale_PV_conexiones
