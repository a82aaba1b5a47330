// Quotations converted, cancelled and changed from several real connections at once: a quotation
// converted by two users makes one order; a conversion racing a cancellation, a line save or a
// Shift+Del sees it before or refuses after; two quotations of a branch numbered at once take
// consecutive numbers.
#include <QString>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseDatosPrueba.h"
#include "ConexionPrueba.h"

namespace prueba_Cotizacion_concurrencia {

namespace {

// Company E1 with branch S1; IVA 12 %; customer 1 on credit; products P1 to P3 at 25 (VAT
// included); the reason SOLVT DUP. The superuser has OPE and AUT.
std::string Datos()
{
    return "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT)"
           " VALUES (qev_usuario(), 'S', 'U', 1, 1) ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_OPE = 1, PERMITE_AUT = 1;"
           "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E1', 'Una', '1');"
           "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E1', 'S1', 'Uno');"
           "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
           " VALUES ('E1', 'GTQ', 'Quetzal', 'Q', 1), ('E1', 'USD', 'Dólar', '$', 7.75);"
           "INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE, MONEDA_DOLAR) VALUES ('E1', 'GTQ', 'USD');"
           "INSERT INTO GN_IMPUESTO (CODIGO_EMPRESA, CODIGO_IMPUESTO, DESCRIPCION_IMPUESTO, PORCENTAJE_IMPUESTO)"
           " VALUES ('E1', 'IVA', 'IVA', 12);"
           "INSERT INTO FA_PARAMETRO (CODIGO_EMPRESA, IMPUESTO_IVA, DESPACHO_AUTOMATICO, INFORMACION_CONTABLE, COSTO_A_DEVOLVER,"
           " FACTURA_EN_DEVOLUCION, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL) VALUES ('E1', 'IVA', 'M', 'N', 'A', 'R', 100, 'S');"
           "INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO)"
           " VALUES ('E1', 'SOLVT', 'DUP', 'Duplicado');"
           "INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL)"
           " VALUES ('E1', 'PUB', 'Público', 10);"
           "INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO)"
           " VALUES ('E1', 'CRE', 'Crédito', 30);"
           "INSERT INTO GN_CLASE_CLIENTE (CODIGO_EMPRESA, CODIGO_CLASE, DESCRIPCION_CLASE) VALUES ('E1', 'GEN', 'General');"
           "INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE,"
           " EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO,"
           " CODIGO_CONDICION, PAGA_EN_CHEQUES) VALUES ('E1', 1, 'Cliente', '2020-01-01', 0, 'N', 'S', 'L', 'I', 'GEN', 'GTQ',"
           " 'PUB', 'CRE', 'N');"
           "INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('E1', 'V1', 'Uno');"
           "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('E1', 'PRO', 'Productos');"
           "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)"
           " VALUES ('E1', 'SIN', 'Sin', 'NO');"
           "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('E1', 'FAM', 'Familia');"
           "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)"
           " VALUES ('E1', 'FAM', 'SUB', 'Sub');"
           "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('E1', 'MAR', 'Marca');"
           "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, SUGERENCIA_COMPRA,"
           " CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
           " SELECT 'E1', 'P' || i, 'Producto ' || i, 'P', 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR' FROM generate_series(1, 3) i;"
           "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
           " SELECT 'E1', CODIGO_PRODUCTO, 'UNI', 'Unidad', 1, 'A' FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'E1';"
           "INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO)"
           " VALUES ('E1', 'L1', 'General', '2024-01-01', 'S');"
           "INSERT INTO GN_LISTA_PRECIO_SUCURSAL (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_SUCURSAL) VALUES ('E1', 'L1', 'S1');"
           "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM,"
           " CODIGO_NIVEL_PRECIO, PRECIO_VENTA)"
           " SELECT 'E1', 'L1', 'GTQ', CODIGO_PRODUCTO, 'UNI', 'PUB', 25 FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'E1';";
}

std::string Encabezado(const std::string& numero)
{
    return "CALL abc_fa_cotizacion_enc(1, 'E1', 'S1', " + numero
           + ", current_date, 'N', 12, 0, 0, 0, 1, 'CRE', 'PUB', 'V1', 'GTQ', 1, 1, 1);";
}

std::string Linea(int numero, const std::string& producto, int cantidad)
{
    return "CALL abc_fa_cotizacion_det('E1', 'S1', " + std::to_string(numero) + ", 1, 'GTQ', current_date, 'N', 'PUB', 0, '"
           + producto + "', 'UNI', " + std::to_string(cantidad) + ");";
}

std::string Convierte(int n)
{
    return "SELECT * FROM fa_cotizacion_a_pedido('E1', 'S1', " + std::to_string(n) + ")";
}

// The cancellation as the form sends it.
std::string Anula(int n)
{
    return "UPDATE FA_COTIZACION_ENC SET ESTADO_COTIZACION = 'X', VALOR_MOTIVO = 'DUP', OBS_CANCELACION = 'x'"
           " WHERE CODIGO_EMPRESA = 'E1' AND CODIGO_SUCURSAL = 'S1' AND NUMERO_COTIZACION = " + std::to_string(n);
}

std::string Agrega(int n)
{
    return Linea(n, "P3", 1);
}

std::string Elimina(int n)
{
    return "CALL fa_cotizacion_det_elimina('E1', 'S1', " + std::to_string(n) + ", 'P2', 'UNI')";
}

std::string Valor(const std::string& sql)
{
    return BaseDatosPrueba::instancia().valorSuperusuario(QString::fromStdString(sql)).toStdString();
}

bool Super(const std::string& sql)
{
    return BaseDatosPrueba::instancia().superusuario(QString::fromStdString(sql));
}

// A quotation as "state | its lines | its order's lines | orders naming it".
std::string Cotizacion_es(int numero)
{
    const std::string n = std::to_string(numero);
    return Valor("SELECT c.ESTADO_COTIZACION || ' | ' || (SELECT string_agg(rtrim(d.CODIGO_PRODUCTO), ' ' ORDER BY d.CORR_INGRESO)"
                 " FROM FA_COTIZACION_DET d WHERE d.CODIGO_EMPRESA = 'E1' AND d.NUMERO_COTIZACION = c.NUMERO_COTIZACION)"
                 " || ' | ' || coalesce((SELECT string_agg(rtrim(d.CODIGO_PRODUCTO), ' ' ORDER BY d.CORR_INGRESO)"
                 " FROM FA_PEDIDO_DET d WHERE d.CODIGO_EMPRESA = 'E1' AND d.NUMERO_PEDIDO = c.NUMERO_PEDIDO), '-')"
                 " || ' | ' || (SELECT count(*) FROM FA_PEDIDO_ENC p WHERE p.CODIGO_EMPRESA = 'E1'"
                 " AND p.NUMERO_COTIZACION = c.NUMERO_COTIZACION)"
                 " FROM FA_COTIZACION_ENC c WHERE c.CODIGO_EMPRESA = 'E1' AND c.NUMERO_COTIZACION = " + n);
}

class CotizacionConcurrencia : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Super("TRUNCATE GN_EMPRESA CASCADE;" + Datos()));
        ASSERT_TRUE(a.lista() && b.lista() && vigia.lista());
    }
    Conexion a, b, vigia;
};

// A conversion against another conversion, a cancellation, a line save or a Shift+Del of the same
// quotation, each side first in turn: the first wins; the second waits, then is refused or (a line
// change before the conversion) passes and the order takes it. Each case on a quotation of its own,
// n, with lines P1 and P2.
TEST_F(CotizacionConcurrencia, ConversionContraOtros)
{
    struct Caso {
        const char* nombre;
        bool conversion_primero;
        std::string (*otro)(int n);
        const char* rechazo;   // b's refusal (%1 the quotation); empty: it passes
        const char* queda;     // the quotation afterwards
    };
    const char* no_cotizada = "Se detectó que la cotización %1 ya no está cotizada, IMPOSIBLE GENERAR EL PEDIDO";
    const char* no_pendiente = "Se detectó que el documento E1-S1-%1 ya no está pendiente, IMPOSIBLE MODIFICARLO";
    const std::vector<Caso> casos{
        {"two users convert", true, Convierte, no_cotizada, "P | P1 P2 | P1 P2 | 1"},
        {"conversion before the cancellation", true, Anula,
         "Se detectó que el documento E1-S1-%1 no puede pasar del estado P al estado X", "P | P1 P2 | P1 P2 | 1"},
        {"cancellation before the conversion", false, Anula, no_cotizada, "X | P1 P2 | - | 0"},
        {"conversion before a line save", true, Agrega, no_pendiente, "P | P1 P2 | P1 P2 | 1"},
        {"line save before the conversion", false, Agrega, "", "P | P1 P2 P3 | P1 P2 P3 | 1"},
        {"conversion before Shift+Del", true, Elimina, no_pendiente, "P | P1 P2 | P1 P2 | 1"},
        {"Shift+Del before the conversion", false, Elimina, "", "P | P1 | P1 | 1"},
    };
    int n = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ++n;
        ASSERT_TRUE(Super(Encabezado(std::to_string(n)) + Linea(n, "P1", 2) + Linea(n, "P2", 3)));
        const auto errores = caso.conversion_primero ? Mientras_otra_espera(a, b, vigia, Convierte(n), caso.otro(n))
                                                     : Mientras_otra_espera(a, b, vigia, caso.otro(n), Convierte(n));
        ASSERT_EQ(errores[0], "");
        if (*caso.rechazo)
            EXPECT_EQ(Mensaje_al_usuario(b), QString::fromUtf8(caso.rechazo).arg(n)) << errores[1];
        else
            EXPECT_EQ(errores[1], "");
        EXPECT_EQ(Cotizacion_es(n), caso.queda);
        // The order's totals are its lines'; the quotation's too.
        EXPECT_EQ(Valor("SELECT count(*) FROM FA_PEDIDO_ENC p WHERE CODIGO_EMPRESA = 'E1' AND MONTO_TOTAL <>"
                        " (SELECT coalesce(sum(VALOR_TOTAL), 0) FROM FA_PEDIDO_DET d WHERE d.CODIGO_EMPRESA = 'E1'"
                        " AND d.NUMERO_PEDIDO = p.NUMERO_PEDIDO)")
                      + Valor("SELECT count(*) FROM FA_COTIZACION_ENC c WHERE CODIGO_EMPRESA = 'E1' AND MONTO_TOTAL <>"
                              " (SELECT coalesce(sum(VALOR_TOTAL), 0) FROM FA_COTIZACION_DET d WHERE d.CODIGO_EMPRESA = 'E1'"
                              " AND d.NUMERO_COTIZACION = c.NUMERO_COTIZACION)"),
                  "00");
    }
}

// Two quotations of the branch saved at once as the form saves them (the number from the branch's
// counter, the header, a line): the second waits for the counter and takes the next number.
TEST_F(CotizacionConcurrencia, DosCotizacionesALaVezNumerosSeguidos)
{
    const std::string guarda = "DO $$ DECLARE n integer := (SELECT f.numero FROM fa_correlativo('E1', 'S1', 'C', 'S') f);"
                               " BEGIN " + Encabezado("n") +
                               " CALL abc_fa_cotizacion_det('E1', 'S1', n, 1, 'GTQ', current_date, 'N', 'PUB', 0, 'P1', 'UNI', 1);"
                               " END $$";
    const auto errores = Mientras_otra_espera(a, b, vigia, guarda, guarda);
    EXPECT_EQ(errores[0], "");
    EXPECT_EQ(errores[1], "");
    EXPECT_EQ(Valor("SELECT string_agg(NUMERO_COTIZACION || ' ' || MONTO_TOTAL, ', ' ORDER BY NUMERO_COTIZACION)"
                    " FROM FA_COTIZACION_ENC WHERE CODIGO_EMPRESA = 'E1'"),
              "1 25.0000, 2 25.0000");
}

} // namespace

} // namespace prueba_Cotizacion_concurrencia
