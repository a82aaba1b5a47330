// The stock ledger, the counters and the movement engine under several real connections at once:
// no duplicate or lost number, no deadlock, averages as if the documents ran one after another.
#include <QString>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "BaseDatosPrueba.h"
#include "Catalogos_producto.h"
#include "Derechos_prueba.h"
#include "ConexionPrueba.h"

namespace prueba_Existencias {

namespace {

// Every test here starts from the same small company. The tests open their own connections,
// because row locks and waits only arise between separate sessions.
class Existencias : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Truncating the company with CASCADE also empties the tables that reference it, so a test
        // does not inherit rows from the one before. The catalogue statements take the place of
        // %1, ahead of the products that name their codes. The products cost 10 and 20 and their
        // only unit has factor 1, which keeps the expected averages and quantities easy to follow.
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(
            "TRUNCATE GN_EMPRESA CASCADE;"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E1', 'Una', '1');"
            "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('E1', 'S1', 'Uno');"
            "INSERT INTO IN_TIPO_INGRESO (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO) VALUES ('E1', 'ING', 'Ingreso');"
            "%1"
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO,"
            " SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
            " SELECT 'E1', p, p, 'S', c, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR' FROM (VALUES ('P1', 10), ('P2', 20)) v(p, c);"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
            " VALUES ('E1', 'P1', 'UNI', 'U', 1, 'A'), ('E1', 'P2', 'UNI', 'U', 1, 'A');"
            "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('E1', 'B1', 'Uno');"
            "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)"
            " VALUES ('E1', 'B1', 'U1', 'Uno'), ('E1', 'B1', 'U2', 'Dos');"
            "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO,"
            " TIPO_MOVIMIENTO, SUGERENCIA_DE_COMPRA) VALUES ('E1', 'ENT', 'Entrada', 'E', 0), ('E1', 'SAL', 'Salida', 'S', 0);")
                                                                  .arg(QLatin1String(Sql_catalogos_producto))));
        Superusuario_con_todos_los_derechos();   // the connections log in as the superuser
    }
    // Results come back as text, so expected values carry the scale of the column, as in 0.00000
    // for a quantity.
    static std::string Valor(const QString& sql) { return BaseDatosPrueba::instancia().valorSuperusuario(sql).toStdString(); }
};

// Every counter, each taking its first number on the fixture's rows.
const std::vector<std::string> CONTADORES = {
    "SELECT numero FROM in_correlativo_es('E1', 'B1', 'ENT', 'S')",
    "SELECT numero FROM in_correlativo_ing('E1', 'S1', 'ING', 'S')",
    "SELECT numero FROM in_correlativo_tras('E1', 'B1', 'S')",
    "SELECT numero FROM fa_correlativo('E1', 'S1', 'P', 'S')",
};

// Each counter: N connections x M transactions, every third rolled back: the committed numbers are
// exactly 1..K.
TEST_F(Existencias, ContadoresSinDuplicadosNiHuecos)
{
    // Of the 15 transactions of a connection 5 are rolled back and 10 committed, so a full run
    // commits 4 x 10 = 40 numbers and expects 1 to 40.
    constexpr int N = 4, M = 15;
    for (const std::string& contador : CONTADORES) {
        // Each thread appends only to its own inner vector, and the outer one is sized before any
        // thread starts, so no mutex is needed. The main thread reads them after the joins.
        std::vector<std::vector<int>> numeros(N);
        std::vector<std::thread> hilos;
        for (int i = 0; i < N; ++i)
            hilos.emplace_back([&, i] {
                Conexion c;
                // A failed ASSERT inside the lambda returns from the lambda only: that thread
                // ends, the test is marked as failed and the joins below still run.
                ASSERT_TRUE(c.lista());
                for (int j = 0; j < M; ++j) {
                    ASSERT_TRUE(c.ejecuta("BEGIN"));
                    ASSERT_TRUE(c.ejecuta(contador)) << c.error;
                    const int numero = std::stoi(c.valor);
                    // Adding i staggers the rollbacks: connection 0 undoes its transactions 0, 3,
                    // 6 and connection 1 its 2, 5, 8, so commits and rollbacks of different
                    // connections mix.
                    const bool deshace = (i + j) % 3 == 0;
                    ASSERT_TRUE(c.ejecuta(deshace ? "ROLLBACK" : "COMMIT"));
                    if (!deshace)
                        numeros[i].push_back(numero);
                }
            });
        for (auto& h : hilos)
            h.join();
        // A multiset keeps repeated numbers, which a set would hide. Numbers 1, 2, 2 are compared
        // with 1, 2, 3 and fail as a duplicate; 1, 3 are compared with 1, 2 and fail as a gap.
        std::multiset<int> todos;
        for (const auto& n : numeros)
            todos.insert(n.begin(), n.end());
        std::multiset<int> esperados;
        for (int k = 1; k <= static_cast<int>(todos.size()); ++k)
            esperados.insert(k);
        EXPECT_EQ(todos, esperados) << contador;
    }
}

// Each counter: A holds a number, B waits for it; A rolls back and B gets that same number.
TEST_F(Existencias, NumeroDevueltoAlDeshacer)
{
    for (const std::string& contador : CONTADORES) {
        // The third connection does the watching, since A sits in its open transaction and B has a
        // statement in flight.
        Conexion a, b, vigia;
        ASSERT_TRUE(a.lista() && b.lista() && vigia.lista());
        ASSERT_TRUE(a.ejecuta("BEGIN"));
        ASSERT_TRUE(a.ejecuta(contador)) << a.error;
        EXPECT_EQ(a.valor, "1") << contador;
        // The statement is sent without waiting for its result. Waiting here would hang the test,
        // because the rollback that frees B is issued by this same thread.
        ASSERT_TRUE(b.envia(contador));
        // B is waiting on A's row lock.
        Espera_bloqueo(vigia, b);
        // The rollback comes only after B is seen waiting; otherwise B could run once A had
        // finished and the test would prove nothing about contention.
        ASSERT_TRUE(a.ejecuta("ROLLBACK"));
        ASSERT_TRUE(b.recibe()) << b.error;
        // B has no open transaction, so its number is committed at once. The next turn still
        // expects 1 because it uses another counter.
        EXPECT_EQ(b.valor, "1") << contador;
    }
}

// Two connections enter and take out both products with their lines in opposite orders, each
// authorising at once: no deadlock, and the averages are those of the entries in any order.
TEST_F(Existencias, OrdenesOpuestosSinBloqueoMutuo)
{
    constexpr int M = 10;
    std::vector<std::string> errores(2);
    std::vector<std::thread> hilos;
    for (int i = 0; i < 2; ++i)
        hilos.emplace_back([&, i] {
            Conexion c;
            // With opposite orders, each connection could lock its first product and then wait for
            // the other's. The test passes only if the engine takes its locks in an order that
            // does not depend on the lines.
            const std::string lineas = i == 0 ? "ARRAY[('U1', 'P1', 'UNI', 3), ('U2', 'P2', 'UNI', 3)]"
                                              : "ARRAY[('U2', 'P2', 'UNI', 3), ('U1', 'P1', 'UNI', 3)]";
            for (int j = 0; j < M && errores[i].empty(); ++j) {
                // Even turns enter 3 units of each product and odd turns take 3 out. Every exit
                // follows a committed entry of the same connection, so there is always enough
                // stock, whatever the other one does.
                const std::string tipo = j % 2 == 0 ? "ENT" : "SAL";
                // The inner call creates the movement and returns its number, which the outer call
                // applies. Without a BEGIN, both happen in one transaction of a single statement.
                if (!c.ejecuta("SELECT in_movimiento_aplica('E1', 'B1', '" + tipo + "', in_movimiento_crea('E1', 'B1', '"
                               + tipo + "', localtimestamp(0), NULL, NULL, " + lineas + "::in_linea_movimiento[]))"))
                    errores[i] = c.error;
            }
        });
    for (auto& h : hilos)
        h.join();
    EXPECT_EQ(errores[0], "");
    EXPECT_EQ(errores[1], "");
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM in_verifica_existencias('E1')")), "0");
    // Each connection makes 5 entries and 5 exits of 3 units, so both products end at zero.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(DISPONIBLE_PRODUCTO::text, ',' ORDER BY CODIGO_PRODUCTO)"
                                   " FROM IN_PRODUCTO_EXISTENCIA WHERE CODIGO_EMPRESA = 'E1'")),
              "0.00000,0.00000");
    // No line is given a cost of its own, so the averages must stay at the 10 and 20 of the
    // fixture.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(COSTO_PROMEDIO::text, ',' ORDER BY CODIGO_PRODUCTO)"
                                   " FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'E1'")),
              "10.0000000000,20.0000000000");
}

// Two connections enter one product into two warehouses at once, each at its own cost: the
// company average weighs every entry (each read the stock of the other warehouse after its
// locks), and each warehouse keeps its own cost.
TEST_F(Existencias, PromedioDeEntradasEnDosBodegas)
{
    // The second warehouse exists only for this test, so that the two connections share the
    // product but not the warehouse.
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(
        "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('E1', 'B2', 'Dos');"
        "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES ('E1', 'B2', 'U1', 'Uno');")));
    constexpr int M = 15;
    std::vector<std::string> errores(2);
    std::vector<std::thread> hilos;
    for (int i = 0; i < 2; ++i)
        hilos.emplace_back([&, i] {
            Conexion c;
            const std::string bodega = i == 0 ? "B1" : "B2", costo = i == 0 ? "10" : "40";
            // The block makes three steps one transaction: create the entry and keep its number in
            // n, write its cost, then apply it. The cost has to be written before applying, or the
            // averages would not be computed from 10 and 40.
            const std::string entrada =
                "DO $$ DECLARE n integer; BEGIN"
                " n := in_movimiento_crea('E1', '" + bodega + "', 'ENT', localtimestamp(0), NULL, NULL,"
                " ARRAY[('U1', 'P1', 'UNI', 1)]::in_linea_movimiento[]);"
                " UPDATE IN_MOVIMIENTO_DET SET COSTO_UNITARIO_ST = " + costo + " WHERE CODIGO_EMPRESA = 'E1'"
                " AND CODIGO_BODEGA = '" + bodega + "' AND CODIGO_TIPO_MOVIMIENTO = 'ENT' AND NUMERO_MOVIMIENTO = n;"
                " PERFORM in_movimiento_aplica('E1', '" + bodega + "', 'ENT', n); END $$";
            for (int j = 0; j < M && errores[i].empty(); ++j)
                if (!c.ejecuta(entrada))
                    errores[i] = c.error;
        });
    for (auto& h : hilos)
        h.join();
    EXPECT_EQ(errores[0], "");
    EXPECT_EQ(errores[1], "");
    // With 15 units at 10 and 15 at 40 the average is (150 + 600) / 30 = 25. It is recomputed at
    // each entry and kept with a limited number of decimals, so small rounding differences can add
    // up and the check allows a tolerance.
    EXPECT_EQ(Valor(QStringLiteral("SELECT abs(COSTO_PROMEDIO - 25) < 0.000001 FROM IN_PRODUCTO"
                                   " WHERE CODIGO_EMPRESA = 'E1' AND CODIGO_PRODUCTO = 'P1'")),
              "t");
    // All entries of a warehouse have the same cost, so these values are compared exactly.
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(COSTO_BP::text, ',' ORDER BY CODIGO_BODEGA) FROM IN_BODEGA_PRODUCTO"
                                   " WHERE CODIGO_EMPRESA = 'E1' AND CODIGO_PRODUCTO = 'P1'")),
              "10.0000000000,40.0000000000");
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM in_verifica_existencias('E1')")), "0");
}

// One movement authorised twice at once, and two exits for the last units: one refusal each.
TEST_F(Existencias, UnaSolaAutorizacionYUnaSolaSalida)
{
    // The first case below names movement 1, so the test stops here if the entry got another
    // number. The entry is created but not applied.
    ASSERT_EQ(Valor(QStringLiteral("SELECT in_movimiento_crea('E1', 'B1', 'ENT', localtimestamp(0), NULL, NULL,"
                                   " ARRAY[('U1', 'P1', 'UNI', 5)]::in_linea_movimiento[])")),
              "1");
    // The order matters: the first case authorises the entry and so supplies the 5 units that the
    // second case competes for. Creating an exit already claims its units, so it needs no further
    // step.
    const std::vector<std::string> casos = {
        "SELECT in_movimiento_aplica('E1', 'B1', 'ENT', 1)",
        "SELECT in_movimiento_crea('E1', 'B1', 'SAL', localtimestamp(0), NULL, NULL,"
        " ARRAY[('U1', 'P1', 'UNI', 5)]::in_linea_movimiento[])",
    };
    for (const std::string& sql : casos) {
        Conexion a, b;
        ASSERT_TRUE(a.ejecuta("BEGIN"));
        ASSERT_TRUE(b.ejecuta("BEGIN"));
        ASSERT_TRUE(a.ejecuta(sql)) << a.error;
        // There is no wait for the lock here. Whether B blocks on A or starts after A commits, it
        // must be refused.
        ASSERT_TRUE(b.envia(sql));
        ASSERT_TRUE(a.ejecuta("COMMIT"));
        EXPECT_FALSE(b.recibe()) << sql;
        EXPECT_TRUE(b.error.find("IMPOSIBLE AUTORIZARLO") != std::string::npos
                    || b.error.find("No hay existencia disponible del producto P1") != std::string::npos)
            << b.error;
        // A failed statement leaves B's transaction aborted, and the rollback closes it before the
        // next case.
        b.ejecuta("ROLLBACK");
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM in_verifica_existencias('E1')")), "0");
}

// Two connections add lines to one header at once: the header's total is the sum of all of them.
TEST_F(Existencias, TotalesConLineasDeDosConexiones)
{
    // Two scratch tables stand for any header and its lines. The registration ties the header's
    // total to the sum of cant, and the header starts at 0.
    ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(
        "DROP TABLE IF EXISTS pru_tot_det, pru_tot_enc;"
        "CREATE TABLE pru_tot_enc (emp char(5), num int, total numeric, PRIMARY KEY (emp, num));"
        "CREATE TABLE pru_tot_det (emp char(5), num int, cant numeric, FOREIGN KEY (emp, num) REFERENCES pru_tot_enc);"
        "CALL qev_registra_totales('pru_tot_enc', 'pru_tot_det', 'emp, num', 'total = cant');"
        "INSERT INTO pru_tot_enc VALUES ('E1', 1, 0);")));
    constexpr int M = 30;
    std::vector<std::thread> hilos;
    for (int i = 0; i < 2; ++i)
        hilos.emplace_back([i] {
            Conexion c;
            // Each insert commits by itself and changes the same header row. If two of them read
            // the same total, say 10, and wrote 11 and 12, one line would be lost from the sum.
            for (int j = 0; j < M; ++j)
                ASSERT_TRUE(c.ejecuta("INSERT INTO pru_tot_det VALUES ('E1', 1, " + std::to_string(i + 1) + ")")) << c.error;
        });
    for (auto& h : hilos)
        h.join();
    // One connection adds 30 lines of 1 and the other 30 lines of 2, so the total is 30 + 60 = 90,
    // which is 3 * M.
    EXPECT_EQ(Valor(QStringLiteral("SELECT total FROM pru_tot_enc")), std::to_string(3 * M));
}

} // namespace

} // namespace prueba_Existencias
