// The till count confirmed from several connections at once: two counts of one till (one stored,
// the other refused at once), and an invoice issued or cancelled while a count confirms (taken
// whole by this count or left whole for the next, never both, never neither).
#include <gtest/gtest.h>

#include "BaseDatosPrueba.h"
#include "ConexionPrueba.h"

namespace prueba_Cuadre_PV_conexiones {

namespace {
const std::string CUADRE = "SELECT pv_confirma_cuadre('E1', 'S1', 'C1', '[{\"moneda\": \"GTQ\"}]')";

class CuadrePVConexiones : public ::testing::Test {
protected:
    void SetUp() override
    {
        BaseDatosPrueba& bd = BaseDatosPrueba::instancia();
        ASSERT_TRUE(bd.superusuario(QStringLiteral(R"SQL(
TRUNCATE PV_MONEDA, PV_PUNTO_VENTA_GAVETA, PV_OTRO_TIPO_PAGO, PV_FACTURA_ENC, PV_RECIBO_CAJA_ENC, PV_PUNTO_VENTA_CUADRE CASCADE;
INSERT INTO PV_MONEDA VALUES ('E1', 'GTQ', 'Quetzal', 'Q', 1);
INSERT INTO PV_PUNTO_VENTA_GAVETA VALUES ('E1', 'S1', 'C1', 'GTQ', 'Quetzales', 0);
INSERT INTO PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, FECHA_FACTURA,
                            ESTADO_FACTURA, CODIGO_SERIE, NUMERO_FACTURA, NIT_CLIENTE, CODIGO_VENDEDOR, CODIGO_MONEDA,
                            MONTO_TOTAL, MONTO_EFECTIVO)
VALUES ('E1', 'S1', 1, 'C1', current_date, 'F', 'A', 1, 'CF', 'V1', 'GTQ', 10, 10),
       ('E1', 'S1', 2, 'C1', current_date, 'P', NULL, NULL, 'CF', 'V1', 'GTQ', 7, 7);
-- Order 2's line, written past the triggers, carries the total it is invoiced with.
SET session_replication_role = replica;
INSERT INTO PV_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO,
                            CANTIDAD_UM, VALOR_TOTAL)
VALUES ('E1', 'S1', 2, 'P1', 'UNI', 1, 1, 7);
RESET session_replication_role;
)SQL"),
                                    bd.punto_venta()));
    }

    static QString Valor(const QString& sql)
    {
        return BaseDatosPrueba::instancia().valorSuperusuario(sql, BaseDatosPrueba::instancia().punto_venta());
    }
    // Each invoice with its count stamps; and each count with the cash it reported.
    static QString Sellos()
    {
        return Valor(QStringLiteral("SELECT string_agg(SECUENCIA_INGRESO || ESTADO_FACTURA || ':' || coalesce(CORRELATIVO_CUADRE::text, '-')"
                                    " || '/' || coalesce(CORRELATIVO_CUADRE_ANUL::text, '-'), ' ' ORDER BY SECUENCIA_INGRESO)"
                                    " FROM PV_FACTURA_ENC"));
    }
    static QString Cuadres()
    {
        return Valor(QStringLiteral("SELECT string_agg(CORRELATIVO_CUADRE || '=' || trim_scale(EFECTIVO_REPORTADO), ' '"
                                    " ORDER BY CORRELATIVO_CUADRE) FROM PV_PUNTO_VENTA_CUADRE"));
    }
};
} // namespace

TEST_F(CuadrePVConexiones, DosCuadresDeUnaCajaALaVez)
{
    const QString base = BaseDatosPrueba::instancia().punto_venta();
    Conexion a(base), b(base), vigia(base);
    ASSERT_TRUE(a.lista() && b.lista() && vigia.lista());
    const auto errores = Mientras_otra_espera(a, b, vigia, CUADRE, CUADRE);
    EXPECT_EQ(errores[0], "");
    EXPECT_EQ(b.mensaje, "Se está confirmando otro cuadre de la caja C1; espere a que termine e intente de nuevo");
    EXPECT_EQ(Cuadres(), QStringLiteral("1=10"));
}

// The invoice of order 2 (P -> F) or the cancellation of invoice 1 (F -> X) racing the count, in
// both orders: the count and the next one together take each document once.
TEST_F(CuadrePVConexiones, UnDocumentoMientrasSeConfirma)
{
    const QString base = BaseDatosPrueba::instancia().punto_venta();
    const std::string factura = "UPDATE PV_FACTURA_ENC SET ESTADO_FACTURA = 'F', CODIGO_SERIE = 'A', NUMERO_FACTURA = 2"
                                " WHERE SECUENCIA_INGRESO = 2";
    const std::string anula = "UPDATE PV_FACTURA_ENC SET ESTADO_FACTURA = 'X' WHERE SECUENCIA_INGRESO = 1";
    struct Caso {
        const char* que;
        std::string documento;
        bool documentoPrimero;
        const char* sellos;
        const char* cuadres;
    };
    const Caso casos[] = {
        // The count does not see an invoice not committed yet, nor waits for it: the next one takes it.
        {"invoiced, not yet committed, when the count starts", factura, true, "1F:1/- 2F:2/-", "1=10 2=7"},
        {"invoiced while the count confirms", factura, false, "1F:1/- 2F:2/-", "1=10 2=7"},
        // The count waits for the cancellation and takes it with the invoice, reporting neither.
        {"cancelled before the count", anula, true, "1X:1/1 2P:-/-", "1=0"},
        {"cancelled while the count confirms", anula, false, "1X:1/2 2P:-/-", "1=10 2=-10"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        SetUp();
        Conexion a(base), b(base), vigia(base);
        ASSERT_TRUE(a.lista() && b.lista() && vigia.lista());
        const auto errores = c.documentoPrimero ? Mientras_otra_espera(a, b, vigia, c.documento, CUADRE)
                                                : Mientras_otra_espera(a, b, vigia, CUADRE, c.documento);
        EXPECT_EQ(errores[0], "");
        EXPECT_EQ(errores[1], "");
        // What the first count left goes to the next one, which finds something only then.
        Conexion siguiente(base);
        const bool otro = siguiente.ejecuta(CUADRE);
        EXPECT_EQ(otro, QString::fromLatin1(c.cuadres).contains(QLatin1Char(' '))) << siguiente.error;
        EXPECT_EQ(Sellos(), QString::fromLatin1(c.sellos));
        EXPECT_EQ(Cuadres(), QString::fromLatin1(c.cuadres));
    }
}

} // namespace prueba_Cuadre_PV_conexiones
