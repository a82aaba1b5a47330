// Stock movements and goods incomes from several real connections at once: one authorisation of a
// document, one exit of the last units, a line deleted while its document is authorised, and
// incomes numbered one after another.
#include <QString>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "BaseDatosPrueba.h"
#include "Catalogos_producto.h"
#include "ConexionPrueba.h"

namespace prueba_Documentos_IN {

namespace {

class DocumentosIN : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The connections log in as the server's superuser: its login gets the rights OPE, AUT and COS.
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(
            "%1%2"
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, SUGERENCIA_COMPRA, CODIGO_TIPO_PROD,"
            " CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
            " VALUES ('E1', 'P1', 'Uno', 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR'), ('E1', 'P2', 'Dos', 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR');"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
            " VALUES ('E1', 'P1', 'UNI', 'U', 1, 'A'), ('E1', 'P2', 'UNI', 'U', 1, 'A');"
            "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('E1', 'B1', 'Uno'), ('E1', 'B2', 'Dos');"
            "INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL) VALUES ('E1', 'B1', 'S1'), ('E1', 'B2', 'S1');"
            "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)"
            " VALUES ('E1', 'B1', 'U1', 'Uno'), ('E1', 'B2', 'U1', 'Uno');"
            "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO,"
            " TIPO_MOVIMIENTO, SUGERENCIA_DE_COMPRA)"
            " VALUES ('E1', 'ENT', 'Entrada', 'E', 0), ('E1', 'SAL', 'Salida', 'S', 0), ('E1', 'BON', 'Bono', 'E', 0);"
            "INSERT INTO IN_TIPO_INGRESO (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO) VALUES ('E1', 'LOC', 'Local');"
            "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, TMOV_INGRESO,"
            " TMOV_INGRESO_BONO, CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF)"
            " VALUES ('E1', 'P', 'N', 'UNI', 'ENT', 'BON', 'N', 'N', 'N', 'I');")
                                                                  .arg(QLatin1String(Sql_empresa_con_proveedor), QLatin1String(Sql_catalogos_producto))));
    }
    static std::string Valor(const QString& sql) { return BaseDatosPrueba::instancia().valorSuperusuario(sql).toStdString(); }
    static void Datos(const QString& sql) { ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(sql)); }
    // Movement 1 of the type in B1, pending, with P1 at U1 (no line when the quantity is 0).
    static void Movimiento(const char* tipo, int cantidad)
    {
        Datos(QStringLiteral("SELECT in_movimiento_crea('E1', 'B1', '%1', localtimestamp(0), NULL, NULL,"
                             " ARRAY[('U1', 'P1', 'UNI', %2)]::in_linea_movimiento[])")
                  .arg(QLatin1String(tipo))
                  .arg(cantidad));
    }
    // Income 1, pending: P1 bought 4 and 1 bonus in B1, 2 bought in B2, at 10.
    static void Ingreso()
    {
        Datos(QStringLiteral("CALL abc_in_ingreso_enc(1, 'E1', 'S1', 'LOC', 1, 1, localtimestamp(0), NULL, NULL);"
                             "CALL abc_in_ingreso_det('E1', 'S1', 'LOC', 1, 'B1', 'U1', 'P1', 'UNI', 4, 1, 10);"
                             "CALL abc_in_ingreso_det('E1', 'S1', 'LOC', 1, 'B2', 'U1', 'P1', 'UNI', 2, 0, 10);"));
    }
    static std::string Disponible()
    {
        return Valor(QStringLiteral("SELECT DISPONIBLE_PRODUCTO FROM IN_PRODUCTO_EXISTENCIA WHERE CODIGO_PRODUCTO = 'P1'"));
    }
    static std::string Diferencias() { return Valor(QStringLiteral("SELECT count(*) FROM in_verifica_existencias('E1')")); }

    // A runs the first statement in an open transaction; B sends the second, waits for A, and
    // gets its outcome once A commits. True when B's statement succeeded; its error in error.
    static bool Carrera(const std::string& primero, const std::string& segundo, std::string& error)
    {
        Conexion a, b, vigia;
        EXPECT_TRUE(a.lista() && b.lista() && vigia.lista());
        EXPECT_TRUE(a.ejecuta("BEGIN"));
        EXPECT_TRUE(a.ejecuta(primero)) << a.error;
        EXPECT_TRUE(b.envia(segundo));
        Espera_bloqueo(vigia, b);
        EXPECT_TRUE(a.ejecuta("COMMIT"));
        const bool ok = b.recibe();
        error = b.error;
        return ok;
    }
};

// Two users authorise one movement, or one income, at once: one is refused, the stock moves once.
TEST_F(DocumentosIN, UnaSolaAutorizacion)
{
    Movimiento("ENT", 5);
    Ingreso();
    std::string error;
    EXPECT_FALSE(Carrera("CALL in_autoriza_movimiento('E1', 'B1', 'ENT', 1)", "CALL in_autoriza_movimiento('E1', 'B1', 'ENT', 1)", error));
    EXPECT_NE(error.find("Se detectó que el movimiento 1 ya no está pendiente, IMPOSIBLE AUTORIZARLO"), std::string::npos) << error;
    EXPECT_FALSE(Carrera("CALL in_autoriza_ingreso('E1', 'S1', 'LOC', 1)", "CALL in_autoriza_ingreso('E1', 'S1', 'LOC', 1)", error));
    EXPECT_NE(error.find("Se detectó que el ingreso 1 ya no está pendiente, IMPOSIBLE AUTORIZARLO"), std::string::npos) << error;
    EXPECT_EQ(Disponible(), "12.00000");
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IN_INGRESO_REFERENCIA")), "3");
    EXPECT_EQ(Diferencias(), "0");
}

// Two exit lines for the last units, on two movements: the second waits for the first and is refused.
TEST_F(DocumentosIN, UnaSolaSalidaDeLasUltimasUnidades)
{
    Movimiento("ENT", 5);
    Datos(QStringLiteral("CALL in_autoriza_movimiento('E1', 'B1', 'ENT', 1);"
                         "CALL abc_in_movimiento_enc(1, 'E1', 'B1', 'SAL', 1, localtimestamp(0), NULL, NULL);"
                         "CALL abc_in_movimiento_enc(1, 'E1', 'B1', 'SAL', 2, localtimestamp(0), NULL, NULL);"));
    std::string error;
    EXPECT_FALSE(Carrera("CALL abc_in_movimiento_det('E1', 'B1', 'SAL', 1, 'U1', 'P1', 'UNI', 5)",
                         "CALL abc_in_movimiento_det('E1', 'B1', 'SAL', 2, 'U1', 'P1', 'UNI', 5)", error));
    EXPECT_NE(error.find("No hay existencia disponible del producto P1 en la ubicación U1 de la bodega B1"), std::string::npos)
        << error;
    EXPECT_EQ(Valor(QStringLiteral("SELECT DISPONIBLE_BP || ' ' || RESERVA_BP FROM IN_BODEGA_PRODUCTO")), "0.00000 5.00000");
    EXPECT_EQ(Diferencias(), "0");
}

// Shift+Del of a line racing the authorisation of its document: the line is gone before the
// authorisation, or the deletion is refused after it.
TEST_F(DocumentosIN, BorradoDeLineaContraAutorizacion)
{
    struct Caso {
        std::string autoriza, borra, documento;
    };
    const std::vector<Caso> casos = {
        {"CALL in_autoriza_movimiento('E1', 'B1', 'ENT', 1)",
         "DELETE FROM IN_MOVIMIENTO_DET WHERE CODIGO_EMPRESA = 'E1' AND CODIGO_TIPO_MOVIMIENTO = 'ENT'",
         "SELECT count(*) FROM IN_MOVIMIENTO_DET WHERE CODIGO_TIPO_MOVIMIENTO = 'ENT'"},
        {"CALL in_autoriza_ingreso('E1', 'S1', 'LOC', 1)",
         "DELETE FROM IN_INGRESO_DET WHERE CODIGO_EMPRESA = 'E1' AND CODIGO_BODEGA = 'B1'",
         "SELECT count(*) FROM IN_INGRESO_DET WHERE CODIGO_BODEGA = 'B1'"},
    };
    for (const Caso& caso : casos)
        for (const bool borraPrimero : {true, false}) {
            SetUp();
            Movimiento("ENT", 5);
            Ingreso();
            std::string error;
            if (borraPrimero) {
                EXPECT_TRUE(Carrera(caso.borra, caso.autoriza, error)) << error;
                EXPECT_EQ(Valor(QString::fromStdString(caso.documento)), "0");
            } else {
                EXPECT_FALSE(Carrera(caso.autoriza, caso.borra, error)) << caso.borra;
                EXPECT_NE(error.find("ya no está pendiente, IMPOSIBLE MODIFICARLO"), std::string::npos) << error;
                EXPECT_EQ(Valor(QString::fromStdString(caso.documento)), "1");
            }
            EXPECT_EQ(Diferencias(), "0") << caso.autoriza << borraPrimero;
        }
    // The last case authorised the income with its B1 line: 5 in B1 (4 + 1 bonus) and 2 in B2.
    EXPECT_EQ(Disponible(), "7.00000");
}

// Incomes of one type saved at once from several connections, some rolled back: the committed
// incomes are numbered exactly 1..K.
TEST_F(DocumentosIN, IngresosSimultaneosConNumerosSeguidos)
{
    constexpr int N = 4, M = 6;
    std::vector<std::string> errores(N);
    std::vector<int> guardados(N, 0);
    std::vector<std::thread> hilos;
    for (int i = 0; i < N; ++i)
        hilos.emplace_back([&, i] {
            Conexion c;
            for (int j = 0; j < M && errores[i].empty(); ++j) {
                const bool deshace = (i + j) % 3 == 0;
                const bool ok = c.ejecuta("BEGIN") && c.ejecuta("SELECT numero FROM in_correlativo_ing('E1', 'S1', 'LOC')");
                const std::string numero = c.valor;
                if (!ok
                    || !c.ejecuta("CALL abc_in_ingreso_enc(1, 'E1', 'S1', 'LOC', " + numero + ", 1, localtimestamp(0), NULL, NULL)")
                    || !c.ejecuta("CALL abc_in_ingreso_det('E1', 'S1', 'LOC', " + numero + ", 'B1', 'U1', 'P1', 'UNI', 1, 0, 3)")
                    || !c.ejecuta(deshace ? "ROLLBACK" : "COMMIT"))
                    errores[i] = c.error;
                else if (!deshace)
                    ++guardados[i];
            }
        });
    for (auto& h : hilos)
        h.join();
    int total = 0;
    for (int i = 0; i < N; ++i) {
        EXPECT_EQ(errores[i], "");
        total += guardados[i];
    }
    std::string esperados;
    for (int k = 1; k <= total; ++k)
        esperados += (k > 1 ? "," : "") + std::to_string(k);
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(NUMERO_INGRESO::text, ',' ORDER BY NUMERO_INGRESO) FROM IN_INGRESO_ENC")),
              esperados);
    EXPECT_EQ(Diferencias(), "0");
}

// Incomes over two warehouses saved and authorised at once from two connections while a third
// authorises movements of the same products with their lines in the opposite order: no deadlock,
// every document authorised, the ledger as the documents give it. (Lines saved one statement at a
// time in opposite orders by two open transactions wait for each other: the server refuses one.)
TEST_F(DocumentosIN, IngresosYMovimientosSinBloqueoMutuo)
{
    constexpr int M = 6;
    std::vector<std::string> errores(3);
    std::vector<std::thread> hilos;
    for (int i = 0; i < 2; ++i)
        hilos.emplace_back([&, i] {
            Conexion c;
            const std::string uno = "'B1', 'U1', 'P1', 'UNI', 4, 1, 10", dos = "'B2', 'U1', 'P2', 'UNI', 3, 2, 20";
            for (int j = 0; j < M && errores[i].empty(); ++j) {
                if (!c.ejecuta("BEGIN") || !c.ejecuta("SELECT numero FROM in_correlativo_ing('E1', 'S1', 'LOC')")) {
                    errores[i] = c.error;
                    break;
                }
                const std::string numero = c.valor, ingreso = "'E1', 'S1', 'LOC', " + c.valor;
                if (!c.ejecuta("CALL abc_in_ingreso_enc(1, " + ingreso + ", 1, localtimestamp(0), NULL, NULL)")
                    || !c.ejecuta("CALL abc_in_ingreso_det(" + ingreso + ", " + uno + ")")
                    || !c.ejecuta("CALL abc_in_ingreso_det(" + ingreso + ", " + dos + ")")
                    || !c.ejecuta("COMMIT") || !c.ejecuta("CALL in_autoriza_ingreso(" + ingreso + ")"))
                    errores[i] = c.error;
            }
        });
    hilos.emplace_back([&] {
        Conexion c;
        for (int j = 0; j < M && errores[2].empty(); ++j)
            if (!c.ejecuta("BEGIN")
                || !c.ejecuta("SELECT in_movimiento_crea('E1', 'B1', 'ENT', localtimestamp(0), NULL, NULL,"
                              " ARRAY[('U1', 'P2', 'UNI', 2), ('U1', 'P1', 'UNI', 2)]::in_linea_movimiento[])")
                || !c.ejecuta("CALL in_autoriza_movimiento('E1', 'B1', 'ENT', " + c.valor + ")") || !c.ejecuta("COMMIT"))
                errores[2] = c.error;
    });
    for (auto& h : hilos)
        h.join();
    for (const std::string& error : errores)
        EXPECT_EQ(error, "");
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IN_INGRESO_ENC WHERE ESTADO_INGRESO = 'A'")), std::to_string(2 * M));
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(DISPONIBLE_PRODUCTO::text, ',' ORDER BY CODIGO_PRODUCTO)"
                                   " FROM IN_PRODUCTO_EXISTENCIA WHERE CODIGO_EMPRESA = 'E1'")),
                  std::to_string(2 * M * 5 + 2 * M) + ".00000," + std::to_string(2 * M * 5 + 2 * M) + ".00000");
    EXPECT_EQ(Diferencias(), "0");
}

} // namespace

} // namespace prueba_Documentos_IN
