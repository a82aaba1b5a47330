// The till's invoicing and receipts from several connections at once: automatic invoices of one
// series, some rolled back, take consecutive numbers without gaps and close their range at its
// end; one receipt paying two orders at once pays only one.
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "ConexionPrueba.h"

namespace prueba_Facturacion_PV_conexiones {

namespace {
std::string Factura(int secuencia)
{
    return "SELECT numero FROM pv_facturacion('E1', 'S1', 'CAJ01', " + std::to_string(secuencia) + ", 'B', NULL)";
}

class FacturacionPVConexiones : public ::testing::Test {
protected:
    void SetUp() override
    {
        BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
        ASSERT_TRUE(bd.superusuario(QStringLiteral(R"SQL(
TRUNCATE PV_PARAMETRO, PV_PARAMETRO_LOCAL, PV_MONEDA, PV_NIVEL_PRECIO, PV_PRODUCTO, PV_PRODUCTO_UM, PV_LISTA_PRECIO, PV_BODEGA,
         PV_UBICACION, PV_SERIE, PV_SERIE_CORRELATIVO, PV_PUNTO_VENTA, PV_OTRO_TIPO_PAGO, PV_BODEGA_PRODUCTO,
         PV_UBICACION_PRODUCTO, PV_RECIBO_CAJA_ENC, PV_FACTURA_ENC CASCADE;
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
INSERT INTO PV_SERIE VALUES ('E1', 'S1', 'B', 'Ticket', 'T', 'Factura_Ticket');
INSERT INTO PV_PUNTO_VENTA VALUES ('E1', 'S1', 'CAJ01', 'A', 'B', 'pc', 'Uno');
INSERT INTO PV_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN,
                                  NUMERO_AUTORIZACION)
VALUES ('E1', 'S1', 'B', 1, 1, 3, 'R1'), ('E1', 'S1', 'B', 2, 10, 12, 'R2');
INSERT INTO PV_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_CORTA_TIPO_PAGO, TIPO_COL1, TITULO_COL1,
                               TIPO_PAGO_ESPECIAL)
VALUES ('E1', 'REC', 'Recibo', 'N', 'Recibo', 'R');
INSERT INTO PV_RECIBO_CAJA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO, MONTO_EFECTIVO, MONTO_TOTAL, SALDO_RECIBO,
                                ESTADO_RECIBO)
VALUES ('E1', 'S1', 50, 100, 100, 100, 'A');
DO $$
BEGIN
    FOR n IN 1 .. 7 LOOP
        CALL abc_pv_factura_enc(1, 'E1', 'S1', n, 'CAJ01', current_date, NULL, 0, 0, 0, 'C/F', 0, 'PUB', 'V1', 'GTQ', 1, 1, 1, 10);
        CALL abc_pv_factura_det('E1', 'S1', n, NULL, NULL, NULL, NULL, NULL, 'P1', 'UNI', 1);
        INSERT INTO PV_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA,
                                        CODIGO_PRODUCTO, CODIGO_UM, UM_SOLICITADA, RESERVA_UM, RESERVA_ST)
        VALUES ('E1', 'S1', n, 'B1', 'U1', 'P1', 'UNI', 'UNI', 1, 0);
    END LOOP;
END
$$;
)SQL"),
                                    bd.punto_venta()));
    }

    static QString Valor(const QString& sql)
    {
        return BaseDatosPrueba::instancia().valorSuperusuario(sql, BaseDatosPrueba::instancia().punto_venta());
    }
};
} // namespace

// Pairs of tills issue at once; in some pairs the first rolls back after the second queued behind
// it. Whatever the order, the numbers issued are consecutive, the ranges' NUMERO_ACT is the
// greatest and each range closed at its end.
TEST_F(FacturacionPVConexiones, FacturasALaVezSinHuecos)
{
    const QString base = BaseDatosPrueba::instancia().punto_venta();
    struct Par {
        int a, b;
        bool revierteA;
    } pares[] = {{1, 2, false}, {3, 4, true}, {3, 5, false}, {6, 7, true}};
    for (const Par& p : pares) {
        SCOPED_TRACE("sales " + std::to_string(p.a) + " and " + std::to_string(p.b));
        Conexion a(base), b(base), vigia(base);
        ASSERT_TRUE(a.lista() && b.lista() && vigia.lista());
        ASSERT_TRUE(a.ejecuta("BEGIN")) << a.error;
        ASSERT_TRUE(a.ejecuta(Factura(p.a))) << a.error;
        ASSERT_TRUE(b.ejecuta("BEGIN")) << b.error;
        ASSERT_TRUE(b.envia(Factura(p.b)));
        Espera_bloqueo(vigia, b);
        ASSERT_TRUE(a.ejecuta(p.revierteA ? "ROLLBACK" : "COMMIT")) << a.error;
        if (!b.recibe())
            b.ejecuta("ROLLBACK");
        else
            ASSERT_TRUE(b.ejecuta("COMMIT")) << b.error;
        EXPECT_EQ(b.error, "");
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(NUMERO_FACTURA::text, ',' ORDER BY NUMERO_FACTURA) FROM PV_FACTURA_ENC")),
              QStringLiteral("1,2,3,10,11,12"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(SECUENCIA || ':' || ESTADO_CORRELATIVO || ':' || NUMERO_ACT, ' '"
                                   " ORDER BY SECUENCIA) FROM PV_SERIE_CORRELATIVO")),
              QStringLiteral("1:C:3 2:C:12"));
    // Nothing left: the order rolled back last is refused with its message.
    Conexion c(base);
    EXPECT_FALSE(c.ejecuta(Factura(6)));
    EXPECT_EQ(c.mensaje, "Se detectó que la serie B no tiene correlativos autorizados disponibles, IMPOSIBLE GENERAR LA FACTURA");
}

// Two orders paid with one receipt at once: the second waits for the first's lock on the receipt
// and is refused once the balance is gone.
TEST_F(FacturacionPVConexiones, UnReciboPagaUnaSolaVez)
{
    const QString base = BaseDatosPrueba::instancia().punto_venta();
    const auto paga = [](int secuencia) {
        return "INSERT INTO PV_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_TIPO_PAGO, SECUENCIA_OTRO,"
               " LLAVE1, MONTO_OTRO) VALUES ('E1', 'S1', "
               + std::to_string(secuencia) + ", 'REC', 1, '50', 60)";
    };
    Conexion a(base), b(base), vigia(base);
    const auto errores = Mientras_otra_espera(a, b, vigia, paga(1), paga(2));
    EXPECT_EQ(errores[0], "");
    EXPECT_EQ(b.estado, "P0001");
    EXPECT_EQ(b.mensaje, "El recibo 50 no está disponible o su saldo no cubre 60.00");
    EXPECT_EQ(Valor(QStringLiteral("SELECT SALDO_RECIBO::numeric(10,2)::text FROM PV_RECIBO_CAJA_ENC")), QStringLiteral("40.00"));
}

} // namespace prueba_Facturacion_PV_conexiones
