// Invoice saves from several real connections at once, each sending what the invoice form sends
// (the header's save, then its lines' saves, in one transaction): the legal numbers of a series
// come out consecutive whatever is rolled back, across a range's end; the series form never sets
// back a number handed out meanwhile; lines added by two users to one invoice all count; a typed
// number is taken once; and a change of currency racing a line's save leaves every line priced in
// the currency the invoice ends with.
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "BaseDatosPrueba.h"
#include "ConexionPrueba.h"

namespace prueba_Numeracion_factura {

namespace {

constexpr int PRODUCTOS = 40;

// Company E1 with branch S1; quetzales and dollars at 7.75; IVA 12 %; customer 1 with level PUB;
// salesperson V1; products P1 to P40 priced in quetzales in the branch's list (VAT included);
// series FC and FS numbered by the database and FM typed. The superuser, as which the connections
// log in, has OPE, AUT and ADM.
const char* DATOS =
    "TRUNCATE GN_EMPRESA CASCADE;"
    "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, PERMITE_ADM)"
    " VALUES (qev_usuario(), 'S', 'U', 1, 1, 1)"
    " ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_OPE = 1, PERMITE_AUT = 1, PERMITE_ADM = 1;"
    "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E1', 'Una', '1');"
    "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E1', 'S1', 'Uno');"
    "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
    " VALUES ('E1', 'GTQ', 'Quetzal', 'Q', 1), ('E1', 'USD', 'Dólar', '$', 7.75);"
    "INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE, MONEDA_DOLAR) VALUES ('E1', 'GTQ', 'USD');"
    "INSERT INTO GN_IMPUESTO (CODIGO_EMPRESA, CODIGO_IMPUESTO, DESCRIPCION_IMPUESTO, PORCENTAJE_IMPUESTO)"
    " VALUES ('E1', 'IVA', 'IVA', 12);"
    "INSERT INTO FA_PARAMETRO (CODIGO_EMPRESA, IMPUESTO_IVA, DESPACHO_AUTOMATICO, INFORMACION_CONTABLE, COSTO_A_DEVOLVER,"
    " FACTURA_EN_DEVOLUCION, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL) VALUES ('E1', 'IVA', 'A', 'N', 'A', 'R', 100, 'S');"
    "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, CANT_BASE_DE_PRECIO,"
    " DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF) VALUES ('E1', 'P', 'N', 'UNI', 'N', 'N', 'N', 'I');"
    "INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL)"
    " VALUES ('E1', 'PUB', 'Público', 10);"
    "INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO)"
    " VALUES ('E1', 'CON', 'Contado', 0);"
    "INSERT INTO GN_CLASE_CLIENTE (CODIGO_EMPRESA, CODIGO_CLASE, DESCRIPCION_CLASE) VALUES ('E1', 'GEN', 'General');"
    "INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE,"
    " EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO,"
    " CODIGO_CONDICION, PAGA_EN_CHEQUES) VALUES ('E1', 1, 'Cliente', '2020-01-01', 0, 'N', 'S', 'L', 'I', 'GEN', 'GTQ',"
    " 'PUB', 'CON', 'N');"
    "INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('E1', 'V1', 'Vendedor');"
    "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('E1', 'PRO', 'Productos');"
    "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)"
    " VALUES ('E1', 'SIN', 'Sin', 'NO');"
    "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('E1', 'FAM', 'Familia');"
    "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)"
    " VALUES ('E1', 'FAM', 'SUB', 'Sub');"
    "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('E1', 'MAR', 'Marca');"
    "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, SUGERENCIA_COMPRA, CODIGO_TIPO_PROD,"
    " CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
    " SELECT 'E1', 'P' || i, 'Producto ' || i, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR' FROM generate_series(1, 40) i;"
    "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
    " SELECT 'E1', 'P' || i, 'UNI', 'Unidad', 1, 'A' FROM generate_series(1, 40) i;"
    "INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO)"
    " VALUES ('E1', 'L1', 'General', '2024-01-01', 'S');"
    "INSERT INTO GN_LISTA_PRECIO_SUCURSAL (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_SUCURSAL) VALUES ('E1', 'L1', 'S1');"
    "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM,"
    " CODIGO_NIVEL_PRECIO, PRECIO_VENTA) SELECT 'E1', 'L1', 'GTQ', 'P' || i, 'UNI', 'PUB', 10 + i FROM generate_series(1, 40) i;"
    "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA,"
    " CANTIDAD_DET_FACTURA) VALUES ('E1', 'S1', 'FC', 'Oficina', 'A', 'S', 0), ('E1', 'S1', 'FS', 'Otra', 'A', 'S', 0),"
    " ('E1', 'S1', 'FM', 'Manual', 'M', 'S', 0);"
    "INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN,"
    " NUMERO_ACT, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO)"
    " VALUES ('E1', 'S1', 'FC', 1, 1, 10, 4, 0, 'FC-1 del: 01/01/2026', 'A'),"
    "        ('E1', 'S1', 'FC', 2, 11, 1000, NULL, 0, 'FC-2 del: 01/01/2026', 'P'),"
    "        ('E1', 'S1', 'FS', 1, 1, 100, 10, 0, 'FS-1 del: 01/01/2026', 'A');";

// The header's save as the form sends it: mode 1 adds (the number Null for a numbered series),
// 3 saves the header of a stored invoice.
std::string Encabezado(int modo, const std::string& serie, const std::string& numero, const std::string& moneda = "GTQ")
{
    return "CALL abc_fa_factura_enc(" + std::to_string(modo) + ", 'E1', 'S1', '" + serie + "', " + numero
           + ", current_date, NULL, 'N', 12, 0, 0, 0, 1, 'CON', 'PUB', 'V1', '" + moneda + "', 1, 1, 1, 0)";
}

std::string Linea(const std::string& serie, const std::string& numero, int producto, const std::string& moneda = "GTQ")
{
    return "CALL abc_fa_factura_det('E1', 'S1', '" + serie + "', " + numero + ", 1, '" + moneda
           + "', current_date, 'N', 'PUB', 0, 'P" + std::to_string(producto) + "', 'UNI', 2, NULL)";
}

std::string Valor(const QString& sql)
{
    return BaseDatosPrueba::instancia().valorSuperusuario(sql).toStdString();
}

// Lines of the invoice whose prices are not what the invoice as it stands gives, and whether the
// header's totals are the sums of the lines; "0 t" when all is well.
std::string Precios_y_totales(const std::string& serie, const std::string& numero)
{
    return Valor(QString::fromStdString(
        "SELECT (SELECT count(*) FROM FA_FACTURA_DET d"
        "         CROSS JOIN LATERAL fa_factura_linea(e, d.CODIGO_PRODUCTO, d.CODIGO_UM, d.CANTIDAD_UM) x"
        "        WHERE (d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.CODIGO_SERIE, d.NUMERO_FACTURA)"
        "              = (e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.CODIGO_SERIE, e.NUMERO_FACTURA)"
        "          AND (d.PRECIO_UM, d.VALOR_NETO, d.VALOR_TOTAL) IS DISTINCT FROM (x.precio_um, x.valor_neto, x.valor_total))"
        "       || ' ' || ((e.MONTO_NETO, e.MONTO_TOTAL)"
        "                  = (SELECT coalesce(sum(d.VALOR_NETO), 0), coalesce(sum(d.VALOR_TOTAL), 0) FROM FA_FACTURA_DET d"
        "                      WHERE (d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.CODIGO_SERIE, d.NUMERO_FACTURA)"
        "                            = (e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.CODIGO_SERIE, e.NUMERO_FACTURA)))"
        "  FROM FA_FACTURA_ENC e WHERE e.CODIGO_EMPRESA = 'E1' AND e.CODIGO_SERIE = '"
        + serie + "' AND e.NUMERO_FACTURA = " + numero));
}

class NumeracionFactura : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QString::fromLatin1(DATOS))); }
};

// A connection that loses any lock cycle at once: a deadlock would be its error.
void Pierde_ciclos(Conexion& c)
{
    ASSERT_TRUE(c.lista());
    ASSERT_TRUE(c.ejecuta("SET deadlock_timeout = '20ms'")) << c.error;
}

// Eight users save new invoices of series FC at once, each with a line, and roll back one save in
// three: the committed numbers run from the range's last number plus one without a gap or a
// repeat, through the end of the range (which closes) into the next one (which becomes active).
TEST_F(NumeracionFactura, NumerosConsecutivosConRetrocesos)
{
    constexpr int N = 8, M = 5;
    std::vector<std::vector<int>> guardados(N);
    std::vector<std::string> errores(N);
    std::vector<std::thread> hilos;
    for (int i = 0; i < N; ++i)
        hilos.emplace_back([&, i] {
            Conexion c;
            Pierde_ciclos(c);
            for (int j = 0; j < M && errores[i].empty(); ++j) {
                if (!c.ejecuta("BEGIN") || !c.ejecuta(Encabezado(1, "FC", "NULL"))) {
                    errores[i] = c.error;
                    break;
                }
                const std::string numero = c.valor;
                if (!c.ejecuta(Linea("FC", numero, 1 + (i + j) % PRODUCTOS))) {
                    errores[i] = c.error;
                    break;
                }
                const bool confirma = (i + j) % 3 != 0;
                if (!c.ejecuta(confirma ? "COMMIT" : "ROLLBACK")) {
                    errores[i] = c.error;
                    break;
                }
                if (confirma)
                    guardados[i].push_back(std::stoi(numero));
            }
        });
    for (auto& h : hilos)
        h.join();
    std::vector<int> todos;
    for (int i = 0; i < N; ++i) {
        EXPECT_EQ(errores[i], "") << "connection " << i;
        todos.insert(todos.end(), guardados[i].begin(), guardados[i].end());
    }
    std::sort(todos.begin(), todos.end());
    std::vector<int> esperados(todos.size());
    std::iota(esperados.begin(), esperados.end(), 5);
    ASSERT_GT(todos.size(), 6U);   // the first range's six numbers and more
    EXPECT_EQ(todos, esperados);
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) || ' ' || min(NUMERO_FACTURA) || ' ' || max(NUMERO_FACTURA)"
                                   " FROM FA_FACTURA_ENC WHERE CODIGO_SERIE = 'FC'")),
              std::to_string(todos.size()) + " 5 " + std::to_string(todos.back()));
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(SECUENCIA || ':' || coalesce(NUMERO_ACT::text, '') || ESTADO_CORRELATIVO,"
                                   " ' ' ORDER BY SECUENCIA) FROM GN_SERIE_CORRELATIVO WHERE CODIGO_SERIE = 'FC'")),
              "1:10C 2:" + std::to_string(todos.back()) + "A");
    EXPECT_EQ(Valor(QStringLiteral("SELECT gn_serie_siguiente('E1', 'S1', 'FC')")), std::to_string(todos.back() + 1));
}

// The series form saves a last number set back while an invoice save holds the number it took:
// the form's save waits for it and is refused, since the range moved; read again and saved, the
// set-back number is stored, and the next invoices still take numbers never used. The other way
// round, an invoice save waits for the form's save and then takes the next unused number.
TEST_F(NumeracionFactura, SerieCambiadaMientrasSeNumera)
{
    const auto rango = [](int actual, int leido) {
        return "CALL abc_gn_serie_correlativo(modo_abc => 3, codigo_empresa => 'E1', codigo_sucursal => 'S1',"
               " codigo_serie => 'FS', secuencia => 1, numero_ini => 1, numero_fin => 100, numero_act => "
               + std::to_string(actual) + ", aviso_cant_falta => 0, numero_autorizacion => 'FS-1 del: 01/01/2026',"
               " estado_correlativo => 'A', numero_act_leido => " + std::to_string(leido) + ", numero_act_cambiado => 1,"
               " fila_leida => 1, numero_ini_leido => 1, autorizacion_leida => 'FS-1')";
    };
    Conexion a, b, vigia;
    ASSERT_TRUE(a.lista() && b.lista() && vigia.lista());

    auto errores = Mientras_otra_espera(a, b, vigia, Encabezado(1, "FS", "NULL"), rango(5, 10));
    ASSERT_EQ(errores[0], "");
    EXPECT_EQ(Mensaje_al_usuario(b),
              QStringLiteral("El correlativo de la secuencia 1 cambió mientras se editaba la serie, vuelva a leerla."))
        << errores[1];
    ASSERT_TRUE(b.ejecuta(rango(5, 11))) << b.error;
    ASSERT_TRUE(a.ejecuta(Encabezado(1, "FS", "NULL"))) << a.error;
    EXPECT_EQ(a.valor, "12");

    ASSERT_TRUE(b.ejecuta("SELECT NUMERO_ACT FROM GN_SERIE_CORRELATIVO WHERE CODIGO_SERIE = 'FS'"));
    ASSERT_EQ(b.valor, "12");
    errores = Mientras_otra_espera(b, a, vigia, rango(3, 12), Encabezado(1, "FS", "NULL"));
    EXPECT_EQ(errores[0], "");
    EXPECT_EQ(errores[1], "");
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(NUMERO_FACTURA::text, ' ' ORDER BY NUMERO_FACTURA)"
                                   " FROM FA_FACTURA_ENC WHERE CODIGO_SERIE = 'FS'")),
              "11 12 13");
}

// Two users add lines to one invoice at once, each save being the header and one line in one
// transaction: every line is there, with its own sequence, and the totals are their sums.
TEST_F(NumeracionFactura, DosUsuariosAgreganLineas)
{
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QString::fromStdString(Encabezado(1, "FM", "1"))));
    constexpr int M = PRODUCTOS / 2;
    const std::vector<std::string> errores = A_la_vez(2, M, [&](Conexion& c, int i, int j) {
        return c.ejecuta("BEGIN") && c.ejecuta(Encabezado(3, "FM", "1")) && c.ejecuta(Linea("FM", "1", 1 + i * M + j))
                       && c.ejecuta("COMMIT")
                   ? std::string()
                   : c.error;
    });
    EXPECT_EQ(errores[0], "");
    EXPECT_EQ(errores[1], "");
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) || ' ' || count(DISTINCT CORR_INGRESO) || ' ' || min(CORR_INGRESO) || ' '"
                                   " || max(CORR_INGRESO) FROM FA_FACTURA_DET WHERE CODIGO_SERIE = 'FM' AND NUMERO_FACTURA = 1")),
              "40 40 1 40");
    EXPECT_EQ(Precios_y_totales("FM", "1"), "0 true");
}

// One typed number saved by two users at once: the second waits for the first and is told the
// number exists.
TEST_F(NumeracionFactura, NumeroManualDosVeces)
{
    Conexion a, b, vigia;
    ASSERT_TRUE(a.lista() && b.lista() && vigia.lista());
    for (int numero = 500; numero < 510; ++numero) {
        SCOPED_TRACE(numero);
        const std::string sql = Encabezado(1, "FM", std::to_string(numero));
        const auto errores = Mientras_otra_espera(a, b, vigia, sql, sql);
        ASSERT_EQ(errores[0], "");
        EXPECT_EQ(b.estado, "23505") << errores[1];
        EXPECT_EQ(Mensaje_al_usuario(b), QStringLiteral("Ya existe un registro con el identificador que desea agregar"));
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM FA_FACTURA_ENC WHERE CODIGO_SERIE = 'FM'")), "10");
}

// A change of the invoice's currency races a line's save, either one first: every line ends priced
// in the currency the invoice has, and the totals are their sums.
TEST_F(NumeracionFactura, MonedaContraLinea)
{
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(
        QString::fromStdString(Encabezado(1, "FM", "600") + ";" + Linea("FM", "600", 1))));
    Conexion a, b, vigia;
    ASSERT_TRUE(a.lista() && b.lista() && vigia.lista());
    for (int ronda = 0; ronda < 8; ++ronda) {
        SCOPED_TRACE(ronda);
        const std::string moneda = ronda % 2 == 0 ? "USD" : "GTQ";
        const std::string cambio = Encabezado(3, "FM", "600", moneda);
        const std::string linea = Linea("FM", "600", 2 + ronda, ronda % 2 == 0 ? "GTQ" : "USD");
        const auto errores = ronda % 4 < 2 ? Mientras_otra_espera(a, b, vigia, cambio, linea)
                                           : Mientras_otra_espera(a, b, vigia, linea, cambio);
        ASSERT_EQ(errores[0], "");
        ASSERT_EQ(errores[1], "");
        EXPECT_EQ(Valor(QStringLiteral("SELECT rtrim(CODIGO_MONEDA) FROM FA_FACTURA_ENC WHERE CODIGO_SERIE = 'FM' AND NUMERO_FACTURA = 600")),
                  moneda);
        EXPECT_EQ(Precios_y_totales("FM", "600"), "0 true");
        // In dollars, the quetzal price divided by 7.75.
        EXPECT_EQ(Valor(QStringLiteral("SELECT PRECIO_UM FROM FA_FACTURA_DET WHERE CODIGO_SERIE = 'FM' AND NUMERO_FACTURA = 600"
                                       " AND CODIGO_PRODUCTO = 'P1'")),
                  moneda == "USD" ? "1.4200" : "11.0000");
    }
}

} // namespace

} // namespace prueba_Numeracion_factura
