// Cost layers of a first-in first-out product under several real connections at once: entries and
// exits (beyond the stock too) of one product, each authorised in its own transaction. No layer is
// taken beyond its balance, the exits took exactly their quantities, and every exit costs what a
// serial replay of the movements in the order they held the product's lock gives.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "BaseDatosPrueba.h"
#include "Catalogos_producto.h"
#include "ConexionPrueba.h"
#include "Derechos_prueba.h"

namespace prueba_Costo_capas {

namespace {

class CostoCapas : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(
            "TRUNCATE GN_EMPRESA CASCADE;"
            "TRUNCATE IN_COSTO_CAPA, IN_COSTO_CAPA_CONSUMO;"   // keyed to no company's row
            "DROP TABLE IF EXISTS costo_capas_orden;"
            // The order in which the movements held the product's lock: each writes its row after
            // the engine's call, in the same transaction, while it still holds it.
            "CREATE TABLE costo_capas_orden (n bigint GENERATED ALWAYS AS IDENTITY, tipo char(5), numero integer);"
            "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('E1', 'Una', '1');"
            "%1"
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO,"
            " SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
            " VALUES ('E1', 'PE', 'PE', 'E', 5, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR');"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
            " VALUES ('E1', 'PE', 'UNI', 'U', 1, 'A');"
            "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('E1', 'B1', 'Uno');"
            "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)"
            " VALUES ('E1', 'B1', 'U1', 'Uno');"
            "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO,"
            " TIPO_MOVIMIENTO, SUGERENCIA_DE_COMPRA) VALUES ('E1', 'ENT', 'Entrada', 'E', 0), ('E1', 'SAL', 'Salida', 'S', 0);")
                                                                  .arg(QLatin1String(Sql_catalogos_producto))));
        Superusuario_con_todos_los_derechos();   // the connections log in as the superuser
    }
    void TearDown() override { BaseDatosPrueba::instancia().superusuario(QStringLiteral("DROP TABLE IF EXISTS costo_capas_orden")); }
    static std::string Valor(const QString& sql) { return BaseDatosPrueba::instancia().valorSuperusuario(sql).toStdString(); }
};

// One movement of q units of PE, an entry at the given cost or an exit, made and authorised in one
// transaction, its place in the lock order recorded before the commit. All are dated today at
// midnight: layers of one date leave in the order they were authorised.
std::string Movimiento(bool entrada, int q, int costo)
{
    const std::string tipo = entrada ? "ENT" : "SAL";
    return "BEGIN; DO $$ DECLARE n integer; BEGIN"
           " n := in_movimiento_crea('E1', 'B1', '" + tipo + "', current_date::timestamp, NULL, NULL,"
           " ARRAY[('U1', 'PE', 'UNI', " + std::to_string(q) + ")]::in_linea_movimiento[], 1);"
           + (entrada ? " UPDATE IN_MOVIMIENTO_DET SET COSTO_UNITARIO_ST = " + std::to_string(costo)
                            + " WHERE CODIGO_EMPRESA = 'E1' AND CODIGO_BODEGA = 'B1' AND CODIGO_TIPO_MOVIMIENTO = 'ENT'"
                              " AND NUMERO_MOVIMIENTO = n;"
                      : std::string())
           + " PERFORM in_movimiento_aplica('E1', 'B1', '" + tipo + "', n);"
           " INSERT INTO costo_capas_orden (tipo, numero) VALUES ('" + tipo + "', n); END $$; COMMIT";
}

// 8 connections, each 12 movements alternating entries (3 to 5 units at 10 to 20) and exits (1 to
// 7 units, beyond the stock at times).
TEST_F(CostoCapas, OchoConexionesComoEnSerie)
{
    constexpr int N = 8, M = 12;
    std::vector<std::string> errores(N);
    std::vector<std::thread> hilos;
    for (int i = 0; i < N; ++i)
        hilos.emplace_back([&, i] {
            Conexion c;
            for (int j = 0; j < M && errores[i].empty(); ++j) {
                const bool entrada = (i + j) % 2 == 0;
                const std::string sql = entrada ? Movimiento(true, 3 + (i + j) % 3, 10 + (i * 7 + j * 3) % 11)
                                                : Movimiento(false, 1 + (i * 5 + j) % 7, 0);
                if (!c.ejecuta(sql)) {
                    errores[i] = c.error;
                    c.ejecuta("ROLLBACK");
                }
            }
        });
    for (auto& h : hilos)
        h.join();
    for (const std::string& e : errores)
        EXPECT_EQ(e, "");

    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM in_verifica_existencias('E1')")), "0");
    // No layer gave more than it had: what was taken from each (less what came back) is what it lost.
    EXPECT_EQ(Valor(QStringLiteral(
                  "SELECT count(*) FROM IN_COSTO_CAPA c WHERE c.CODIGO_EMPRESA = 'E1' AND c.CANTIDAD_ST - c.SALDO_ST <>"
                  " (SELECT coalesce(sum(x.CANTIDAD_ST - x.DEVUELTO_ST), 0) FROM IN_COSTO_CAPA_CONSUMO x"
                  "   WHERE x.CODIGO_EMPRESA = c.CODIGO_EMPRESA AND x.CODIGO_PRODUCTO = c.CODIGO_PRODUCTO"
                  "     AND x.SECUENCIA = c.SECUENCIA)")),
              "0");
    // The exits took exactly their quantities.
    EXPECT_EQ(Valor(QStringLiteral(
                  "SELECT (SELECT sum(x.CANTIDAD_ST) FROM IN_COSTO_CAPA_CONSUMO x WHERE x.CODIGO_EMPRESA = 'E1')"
                  " = (SELECT sum(d.SALIDA_ST) FROM IN_MOVIMIENTO_DET d WHERE d.CODIGO_EMPRESA = 'E1')")),
              "t");

    // The movements in lock order: type, quantity, the entry's cost, the exit's total (whole numbers).
    const QStringList filas =
        QString::fromStdString(
            Valor(QStringLiteral(
                "SELECT string_agg(concat_ws(' ', rtrim(o.tipo), (d.ENTRADA_ST + d.SALIDA_ST)::integer,"
                " CASE WHEN o.tipo = 'ENT' THEN d.COSTO_UNITARIO_ST::integer END,"
                " CASE WHEN o.tipo = 'SAL' AND d.COSTO_TOTAL_MOV = round(d.COSTO_TOTAL_MOV) THEN d.COSTO_TOTAL_MOV::bigint END),"
                " ';' ORDER BY o.n)"
                " FROM costo_capas_orden o JOIN IN_MOVIMIENTO_DET d ON d.CODIGO_EMPRESA = 'E1' AND d.CODIGO_BODEGA = 'B1'"
                " AND d.CODIGO_TIPO_MOVIMIENTO = o.tipo AND d.NUMERO_MOVIMIENTO = o.numero")))
            .split(u';');
    ASSERT_EQ(filas.size(), N * M);

    // The serial replay: layers oldest first; an exit beyond them takes the rest at the newest
    // layer's cost (the last purchase cost, 5, before any) and the next entries settle it first.
    struct Capa {
        long long saldo, costo;
    };
    std::deque<Capa> capas;
    long long ultimo = 5, falta = 0;
    for (const QString& fila : filas) {
        const QStringList c = fila.split(u' ');
        ASSERT_EQ(c.size(), 3) << fila.toStdString();
        long long q = c[1].toLongLong();
        if (c[0] == QStringLiteral("ENT")) {
            const long long costo = c[2].toLongLong(), salda = std::min(q, falta);
            falta -= salda;
            capas.push_back({q - salda, costo});
            ultimo = costo;
            continue;
        }
        long long total = 0;
        while (q > 0 && !capas.empty()) {
            const long long t = std::min(q, capas.front().saldo);
            total += t * capas.front().costo;
            capas.front().saldo -= t;
            q -= t;
            if (capas.front().saldo == 0)
                capas.pop_front();
        }
        total += q * ultimo;
        falta += q;
        EXPECT_EQ(c[2].toLongLong(), total) << fila.toStdString();
    }
}

} // namespace

} // namespace prueba_Costo_capas
