// The daily sales register from several real connections at once: two users saving one day (the
// second read it before the first saved) leave the first's lines and refuse the second; two sheets
// taken at once get different numbers; an authorisation racing a Shift+Del, or an invoice posting
// on the same products, loses nothing and never deadlocks.
#include <QString>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseDatosPrueba.h"
#include "ConexionPrueba.h"

namespace prueba_Registro_ventas_concurrencia {

namespace {

// Company R1 with branch S1 and its invoicing warehouse B1 (locations U1, U2); IVA 12 %; customer 1,
// salesperson V1; products P1 to P3 at 25 (VAT included) with 40 units in U1 and 20 in U2; series
// FM; movement types of posting (SFA), of the register (SVT) and of entries (ENT); the branch's
// sheet counter at 120, level PUB. The superuser has OPE, AUT and ADM.
std::string Datos()
{
    return "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, PERMITE_ADM)"
           " VALUES (qev_usuario(), 'S', 'U', 1, 1, 1)"
           " ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_OPE = 1, PERMITE_AUT = 1, PERMITE_ADM = 1;"
           "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('R1', 'Una', '1');"
           "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('R1', 'S1', 'Uno');"
           "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
           " VALUES ('R1', 'GTQ', 'Quetzal', 'Q', 1), ('R1', 'USD', 'Dólar', '$', 7.75);"
           "INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE, MONEDA_DOLAR) VALUES ('R1', 'GTQ', 'USD');"
           "INSERT INTO GN_IMPUESTO (CODIGO_EMPRESA, CODIGO_IMPUESTO, DESCRIPCION_IMPUESTO, PORCENTAJE_IMPUESTO)"
           " VALUES ('R1', 'IVA', 'IVA', 12);"
           "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,"
           " SUGERENCIA_DE_COMPRA) VALUES ('R1', 'SFA', 'Salida por factura', 'S', 0), ('R1', 'SVT', 'Salida por ventas', 'S', 0),"
           " ('R1', 'ENT', 'Entrada', 'E', 0);"
           "INSERT INTO FA_PARAMETRO (CODIGO_EMPRESA, IMPUESTO_IVA, DESPACHO_AUTOMATICO, INFORMACION_CONTABLE, TMOV_SAL_FACT,"
           " COSTO_A_DEVOLVER, FACTURA_EN_DEVOLUCION, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)"
           " VALUES ('R1', 'IVA', 'A', 'N', 'SFA', 'A', 'R', 100, 'S');"
           "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, CANT_BASE_DE_PRECIO,"
           " DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF) VALUES ('R1', 'P', 'N', 'UNI', 'N', 'N', 'N', 'I');"
           "INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL)"
           " VALUES ('R1', 'PUB', 'Público', 10);"
           "INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO)"
           " VALUES ('R1', 'CON', 'Contado', 0);"
           "INSERT INTO GN_CLASE_CLIENTE (CODIGO_EMPRESA, CODIGO_CLASE, DESCRIPCION_CLASE) VALUES ('R1', 'GEN', 'General');"
           "INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE,"
           " EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO,"
           " CODIGO_CONDICION, PAGA_EN_CHEQUES) VALUES ('R1', 1, 'Cliente', '2020-01-01', 0, 'N', 'S', 'L', 'I', 'GEN', 'GTQ',"
           " 'PUB', 'CON', 'N');"
           "INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('R1', 'V1', 'Uno');"
           "INSERT INTO TMP_PARAMETRO (CODIGO_EMPRESA, SAL_VTA, VENDEDOR_REGISTRO) VALUES ('R1', 'SVT', 'V1');"
           "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('R1', 'PRO', 'Productos');"
           "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)"
           " VALUES ('R1', 'SIN', 'Sin', 'NO');"
           "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('R1', 'FAM', 'Familia');"
           "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)"
           " VALUES ('R1', 'FAM', 'SUB', 'Sub');"
           "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('R1', 'MAR', 'Marca');"
           "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, SUGERENCIA_COMPRA,"
           " CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
           " SELECT 'R1', 'P' || i, 'Producto ' || i, 'P', 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR' FROM generate_series(1, 3) i;"
           "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
           " SELECT 'R1', CODIGO_PRODUCTO, 'UNI', 'Unidad', 1, 'A' FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'R1';"
           "INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO)"
           " VALUES ('R1', 'L1', 'General', '2024-01-01', 'S');"
           "INSERT INTO GN_LISTA_PRECIO_SUCURSAL (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_SUCURSAL) VALUES ('R1', 'L1', 'S1');"
           "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM,"
           " CODIGO_NIVEL_PRECIO, PRECIO_VENTA)"
           " SELECT 'R1', 'L1', 'GTQ', CODIGO_PRODUCTO, 'UNI', 'PUB', 25 FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'R1';"
           "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA,"
           " FORMATO_FA, CANTIDAD_DET_FACTURA) VALUES ('R1', 'S1', 'FM', 'Manual', 'M', 'S', 'Factura_Carta', 0);"
           "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('R1', 'B1', 'Uno');"
           "INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL) VALUES ('R1', 'B1', 'S1');"
           "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)"
           " VALUES ('R1', 'B1', 'U1', 'Uno'), ('R1', 'B1', 'U2', 'Dos');"
           "SELECT in_movimiento_aplica('R1', 'B1', 'ENT', in_movimiento_crea('R1', 'B1', 'ENT', localtimestamp(0), NULL, 'Inicial',"
           " ARRAY(SELECT ROW(u, 'P' || i, 'UNI', q)::in_linea_movimiento FROM generate_series(1, 3) i,"
           " (VALUES ('U1', 40), ('U2', 20)) v(u, q))));"
           "CALL abc_tmp_corr_hoja_vta(1, 'R1', 'S1', 'PUB', 120);";
}

// A day of S1 dated today with its lines ("product quantity" each), saved as the window saves it:
// the header, then the lines in one call that prices the day.
std::string Dia(const std::vector<std::string>& lineas)
{
    std::string secuencias, productos, cantidades;
    int n = 0;
    for (const std::string& l : lineas) {
        const auto blanco = l.find(' ');
        const std::string coma = n == 0 ? "" : ",";
        secuencias += coma + std::to_string(++n);
        productos += coma + "'" + l.substr(0, blanco) + "'";
        cantidades += coma + l.substr(blanco + 1);
    }
    const std::string cuantas = std::to_string(n);
    return "CALL abc_tmp_hoja_ctrl_enc(1, 'R1', 'S1', current_date, 'B1', 'Día', 7.75, 0, 0, 0, 0, 0, 0);"
           "CALL tmp_hoja_ctrl_lineas('R1', 'S1', current_date, ARRAY[" + secuencias + "], ARRAY[" + productos
           + "]::bpchar[], array_fill('UNI'::bpchar, ARRAY[" + cuantas + "]), ARRAY[" + cantidades
           + "]::numeric[], array_fill('V1'::bpchar, ARRAY[" + cuantas + "]), true);";
}

// A save of the day read at version 1: the header, then one line more with the day's pricing.
std::string Guarda(int secuencia, const std::string& producto)
{
    return "CALL abc_tmp_hoja_ctrl_enc(3, 'R1', 'S1', current_date, 'B1', 'Otra', 7.75, 100, 0, 0, 0, 0, 0, 1);"
           "CALL tmp_hoja_ctrl_lineas('R1', 'S1', current_date, ARRAY[" + std::to_string(secuencia) + "], ARRAY['" + producto
           + "']::bpchar[], ARRAY['UNI']::bpchar[], ARRAY[1]::numeric[], ARRAY['V1']::bpchar[], true);";
}

const std::string AUTORIZA = "SELECT * FROM tmp_autoriza_venta('R1', 'S1', current_date)";
const std::string BORRA_P2 = "CALL tmp_hoja_ctrl_det_elimina('R1', 'S1', current_date, 2, 'P2', 'UNI', 1)";

std::string Valor(const std::string& sql)
{
    return BaseDatosPrueba::instancia().valorSuperusuario(QString::fromStdString(sql)).toStdString();
}

bool Super(const std::string& sql)
{
    return BaseDatosPrueba::instancia().superusuario(QString::fromStdString(sql));
}

// The day as "state | its lines' products | the products the last register movement took out".
std::string Dia_es()
{
    return Valor("SELECT e.ESTADO_VENTA || ' | ' || (SELECT string_agg(rtrim(d.CODIGO_PRODUCTO), ' ' ORDER BY d.SECUENCIA)"
                 " FROM TMP_HOJA_CTRL_DET d WHERE d.CODIGO_EMPRESA = 'R1' AND d.FECHA_VENTA = e.FECHA_VENTA)"
                 " || ' | ' || coalesce((SELECT string_agg(DISTINCT rtrim(m.CODIGO_PRODUCTO), ' ' ORDER BY rtrim(m.CODIGO_PRODUCTO))"
                 " FROM IN_MOVIMIENTO_DET m WHERE m.CODIGO_EMPRESA = 'R1' AND m.CODIGO_TIPO_MOVIMIENTO = 'SVT'"
                 " AND m.NUMERO_MOVIMIENTO = (SELECT max(x.NUMERO_MOVIMIENTO) FROM IN_MOVIMIENTO_ENC x"
                 " WHERE x.CODIGO_EMPRESA = 'R1' AND x.CODIGO_TIPO_MOVIMIENTO = 'SVT')), '-')"
                 " FROM TMP_HOJA_CTRL_ENC e WHERE e.CODIGO_EMPRESA = 'R1' AND e.CODIGO_SUCURSAL = 'S1'");
}

std::string Hoy()
{
    return Valor("SELECT to_char(current_date, 'DD/MM/YYYY')");
}

class RegistroConcurrencia : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Super("TRUNCATE GN_EMPRESA CASCADE;" + Datos()));
        ASSERT_TRUE(a.lista() && b.lista() && vigia.lista());
    }
    Conexion a, b, vigia;
};

// Two users read the day at version 1 and save a line each: the second waits for the day, then is
// told to read it again; the day keeps the first's line.
TEST_F(RegistroConcurrencia, DosGuardadosDelMismoDia)
{
    ASSERT_TRUE(Super(Dia({"P1 2"})));
    const auto errores = Mientras_otra_espera(a, b, vigia, Guarda(2, "P2"), Guarda(2, "P3"));
    ASSERT_EQ(errores[0], "");
    EXPECT_EQ(Mensaje_al_usuario(b),
              QStringLiteral("El registro de ventas del día %1 fue modificado por otro usuario, vuelva a leerlo")
                  .arg(QString::fromStdString(Hoy())))
        << errores[1];
    EXPECT_EQ(Dia_es(), "P | P1 P2 | -");
    EXPECT_EQ(Valor("SELECT VERSION_REGISTRO || ' ' || TOTAL_DET FROM TMP_HOJA_CTRL_ENC WHERE CODIGO_EMPRESA = 'R1'"),
              "2 75.0000");
}

// Two sheets of the branch taken at once: the second waits for the counter and takes the next one.
TEST_F(RegistroConcurrencia, HojasALaVezDistintas)
{
    const std::string toma = "SELECT * FROM tmp_toma_hoja('R1', 'S1', current_date)";
    const auto errores = Mientras_otra_espera(a, b, vigia, toma, toma);
    EXPECT_EQ(errores[0], "");
    EXPECT_EQ(errores[1], "");
    EXPECT_EQ(Valor("SELECT string_agg(HOJA_CONTROL::text, ' ' ORDER BY HOJA_CONTROL) FROM TMP_HOJA_CTRL_NUM"
                    " WHERE CODIGO_EMPRESA = 'R1'")
                  + " / " + Valor("SELECT ULTIMA_HOJA_CTRL FROM TMP_CORR_HOJA_VTA WHERE CODIGO_EMPRESA = 'R1'"),
              "121 122 / 122");
}

// An authorisation against a Shift+Del of the same day, each first in turn: an authorised day
// refuses the deletion; a deletion first leaves the authorisation the remaining lines.
TEST_F(RegistroConcurrencia, AutorizacionContraShiftDel)
{
    struct Caso {
        const char* nombre;
        bool autoriza_primero;
        const char* rechazo;   // b's refusal; empty: it passes
        const char* queda;
    };
    const std::vector<Caso> casos{
        {"authorisation first", true, "Las ventas que desea modificar ya estan autorizadas, IMPOSIBLE EFECTUAR LA OPERACION",
         "A | P1 P2 P3 | P1 P2 P3"},
        {"Shift+Del first", false, "", "A | P1 P3 | P1 P3"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        ASSERT_TRUE(Super("TRUNCATE TMP_HOJA_CTRL_ENC CASCADE;" + Dia({"P1 1", "P2 2", "P3 3"})));
        const auto errores = caso.autoriza_primero ? Mientras_otra_espera(a, b, vigia, AUTORIZA, BORRA_P2)
                                                   : Mientras_otra_espera(a, b, vigia, BORRA_P2, AUTORIZA);
        ASSERT_EQ(errores[0], "");
        if (*caso.rechazo)
            EXPECT_EQ(Mensaje_al_usuario(b), QString::fromUtf8(caso.rechazo)) << errores[1];
        else
            EXPECT_EQ(errores[1], "");
        EXPECT_EQ(Dia_es(), caso.queda);
    }
}

// An authorisation and an invoice posting taking the same products in opposite orders, each first
// in turn: both pass, and the ledger matches the movements.
TEST_F(RegistroConcurrencia, AutorizacionContraFacturacion)
{
    const std::string factura = "CALL abc_fa_factura_enc(1, 'R1', 'S1', 'FM', %N, current_date, NULL, 'N', 12, 0, 0, 0, 1, 'CON',"
                                " 'PUB', 'V1', 'GTQ', 1, 1, 1, 0);"
                                "CALL abc_fa_factura_det('R1', 'S1', 'FM', %N, 1, 'GTQ', current_date, 'N', 'PUB', 0, 'P3', 'UNI', 2, NULL);"
                                "CALL abc_fa_factura_det('R1', 'S1', 'FM', %N, 1, 'GTQ', current_date, 'N', 'PUB', 0, 'P1', 'UNI', 2, NULL);";
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n == 1 ? "authorisation first" : "posting first");
        QString f = QString::fromStdString(factura);
        f.replace(QStringLiteral("%N"), QString::number(n));
        ASSERT_TRUE(Super("TRUNCATE TMP_HOJA_CTRL_ENC CASCADE;" + f.toStdString() + Dia({"P1 1", "P3 1"})));
        const std::string posteo = "CALL fa_facturacion('R1', 'S1', 'FM', " + std::to_string(n) + ")";
        const auto errores = n == 1 ? Mientras_otra_espera(a, b, vigia, AUTORIZA, posteo)
                                    : Mientras_otra_espera(a, b, vigia, posteo, AUTORIZA);
        EXPECT_EQ(errores[0], "");
        EXPECT_EQ(errores[1], "");
        EXPECT_EQ(Valor("SELECT ESTADO_VENTA FROM TMP_HOJA_CTRL_ENC WHERE CODIGO_EMPRESA = 'R1'")
                      + Valor("SELECT ESTADO_FACTURA FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'R1' AND NUMERO_FACTURA = "
                              + std::to_string(n)),
                  "AF");
        EXPECT_EQ(Valor("SELECT count(*) FROM in_verifica_existencias('R1')"), "0");
    }
    EXPECT_EQ(Valor("SELECT string_agg(rtrim(CODIGO_PRODUCTO) || ' ' || trim_scale(sum_st), ', ' ORDER BY CODIGO_PRODUCTO)"
                    " FROM (SELECT CODIGO_PRODUCTO, sum(DISPONIBLE_UP) AS sum_st FROM IN_UBICACION_PRODUCTO"
                    " WHERE CODIGO_EMPRESA = 'R1' GROUP BY CODIGO_PRODUCTO) x"),
              "P1 54, P2 60, P3 54");
}

} // namespace

} // namespace prueba_Registro_ventas_concurrencia
