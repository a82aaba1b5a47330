// Document saves and authorisations from several real connections, each save sending what the
// document template sends (counter, header, the lock of its lines' ledger rows, then one statement
// per line in the grid's order): no connection ever ends in a deadlock, whatever the order of the
// lines, and the ledger and the averages come out as the same operations run one after another.
#include <QDate>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "BaseDatosPrueba.h"
#include "Catalogos_producto.h"
#include "ConexionPrueba.h"
#include "Distribucion_traslados.h"

namespace prueba_Bloqueos_IN {

namespace {

constexpr int PRODUCTOS = 10;

std::string Producto(int i)
{
    return "P" + std::to_string(i);
}

// One line of a saved document: warehouse, location, product, quantity (and cost for incomes).
struct LineaGuardada {
    std::string bodega, ubica, producto;
    int cantidad = 1, costo = 0;
};

std::string Arreglo(const std::vector<LineaGuardada>& lineas, std::string LineaGuardada::*campo)
{
    std::string s = "ARRAY[";
    for (size_t i = 0; i < lineas.size(); ++i)
        s += (i ? ", '" : "'") + lineas[i].*campo + "'";
    return s + "]::text[]";
}

// One operation: the statements of one transaction. The first of a save takes the number that
// the others carry ($n is replaced by it).
struct Operacion {
    std::vector<std::string> sentencias;
    std::string numero;   // the number the first statement gave
};

// The statements of a movement save, as the template sends them.
Operacion Guarda_movimiento(const std::string& bodega, const std::string& tipo, const std::vector<LineaGuardada>& lineas)
{
    Operacion o;
    o.sentencias.push_back("SELECT numero FROM in_correlativo_es('E1', '" + bodega + "', '" + tipo + "', 'S')");
    o.sentencias.push_back("CALL abc_in_movimiento_enc(1, 'E1', '" + bodega + "', '" + tipo + "', $n, localtimestamp(0), NULL, NULL)");
    o.sentencias.push_back("SELECT in_bloquea_existencias('E1', " + Arreglo(lineas, &LineaGuardada::bodega) + ", "
                           + Arreglo(lineas, &LineaGuardada::ubica) + ", " + Arreglo(lineas, &LineaGuardada::producto) + ")");
    for (const LineaGuardada& l : lineas)
        o.sentencias.push_back("CALL abc_in_movimiento_det('E1', '" + bodega + "', '" + tipo + "', $n, '" + l.ubica + "', '"
                               + l.producto + "', 'UNI', " + std::to_string(l.cantidad) + ")");
    return o;
}

Operacion Guarda_ingreso(const std::vector<LineaGuardada>& lineas)
{
    Operacion o;
    o.sentencias.push_back("SELECT numero FROM in_correlativo_ing('E1', 'S1', 'LOC', 'S')");
    o.sentencias.push_back("CALL abc_in_ingreso_enc(1, 'E1', 'S1', 'LOC', $n, 1, localtimestamp(0), NULL, NULL)");
    o.sentencias.push_back("SELECT in_bloquea_existencias('E1', " + Arreglo(lineas, &LineaGuardada::bodega) + ", "
                           + Arreglo(lineas, &LineaGuardada::ubica) + ", " + Arreglo(lineas, &LineaGuardada::producto) + ")");
    for (const LineaGuardada& l : lineas)
        o.sentencias.push_back("CALL abc_in_ingreso_det('E1', 'S1', 'LOC', $n, '" + l.bodega + "', '" + l.ubica + "', '"
                               + l.producto + "', 'UNI', " + std::to_string(l.cantidad) + ", 0, "
                               + std::to_string(l.costo) + ")");
    return o;
}

std::string Reemplaza_numero(std::string sentencia, const std::string& numero)
{
    for (size_t i = sentencia.find("$n"); i != std::string::npos; i = sentencia.find("$n"))
        sentencia.replace(i, 2, numero);
    return sentencia;
}

// Runs the operation in one transaction; afterwards (before the COMMIT, once every lock is held)
// takes the next value of the order sequence: two operations that share a row get their values
// in the order they committed. False with the failing statement's error.
bool Ejecuta(Conexion& c, Operacion& o, long* orden, std::string& error)
{
    const auto falla = [&](const std::string& sentencia) {
        error = sentencia + ": " + c.error;
        c.ejecuta("ROLLBACK");
        return false;
    };
    if (!c.ejecuta("BEGIN"))
        return falla("BEGIN");
    for (size_t i = 0; i < o.sentencias.size(); ++i) {
        const std::string sentencia = Reemplaza_numero(o.sentencias[i], o.numero);
        if (!c.ejecuta(sentencia))
            return falla(sentencia);
        if (i == 0 && o.numero.empty() && sentencia.rfind("SELECT numero", 0) == 0)
            o.numero = c.valor;
    }
    if (orden) {
        if (!c.ejecuta("SELECT nextval('pru_orden')"))
            return falla("nextval");
        *orden = std::stol(c.valor);
    }
    if (!c.ejecuta("COMMIT"))
        return falla("COMMIT");
    return true;
}

class BloqueosIN : public ::testing::Test {
protected:
    void SetUp() override { Prepara(); }

    // Ten products with stock at both locations of both warehouses, entered and authorised at
    // costs of their own; the connections (the server's superuser) have the rights OPE, AUT and COS.
    static void Prepara()
    {
        ASSERT_TRUE(BaseDatosPrueba::instancia().superusuario(QStringLiteral(
            "CREATE SEQUENCE IF NOT EXISTS pru_orden;"
            "%1%2"
            "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO,"
            " SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
            " SELECT 'E1', 'P' || i, 'Producto ' || i, CASE WHEN i % 2 = 0 THEN 'B' ELSE 'P' END, i, 'E', 'PRO', 'SIN', 'FAM',"
            " 'SUB', 'MAR' FROM generate_series(0, %3) i;"
            "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
            " SELECT 'E1', 'P' || i, 'UNI', 'U', 1, 'A' FROM generate_series(0, %3) i;"
            "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('E1', 'B1', 'Uno'), ('E1', 'B2', 'Dos');"
            "INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL) VALUES ('E1', 'B1', 'S1'), ('E1', 'B2', 'S1');"
            "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)"
            " VALUES ('E1', 'B1', 'U1', 'Uno'), ('E1', 'B1', 'U2', 'Dos'), ('E1', 'B2', 'U1', 'Uno'), ('E1', 'B2', 'U2', 'Dos');"
            "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO,"
            " TIPO_MOVIMIENTO, SUGERENCIA_DE_COMPRA) VALUES ('E1', 'ENT', 'Entrada', 'E', 0), ('E1', 'SAL', 'Salida', 'S', 0),"
            " ('E1', 'ING', 'Ingreso', 'E', 0), ('E1', 'BON', 'Bono', 'E', 0);"
            "INSERT INTO IN_TIPO_INGRESO (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO) VALUES ('E1', 'LOC', 'Local');"
            "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, TMOV_INGRESO,"
            " TMOV_INGRESO_BONO, CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF)"
            " VALUES ('E1', 'P', 'N', 'UNI', 'ING', 'BON', 'N', 'N', 'N', 'I');"
            "DO $$DECLARE b text; n integer; BEGIN"
            " FOREACH b IN ARRAY ARRAY['B1', 'B2'] LOOP"
            "  n := in_movimiento_crea('E1', b, 'ENT', localtimestamp(0), NULL, NULL, ARRAY(SELECT ROW(u, 'P' || i, 'UNI', 500)"
            "       ::in_linea_movimiento FROM generate_series(0, %3) i, unnest(ARRAY['U1', 'U2']) u));"
            "  UPDATE IN_MOVIMIENTO_DET SET COSTO_UNITARIO_ST = 3 + length(CODIGO_PRODUCTO) + ascii(right(rtrim(CODIGO_PRODUCTO), 1)) % 7"
            "   WHERE CODIGO_EMPRESA = 'E1' AND CODIGO_BODEGA = b AND NUMERO_MOVIMIENTO = n;"
            "  PERFORM in_movimiento_aplica('E1', b, 'ENT', n);"
            " END LOOP; END$$;")
                                                                  .arg(QLatin1String(Sql_empresa_con_proveedor), QLatin1String(Sql_catalogos_producto),
                                                                       QString::number(PRODUCTOS - 1))));
    }
    static std::string Valor(const QString& sql) { return BaseDatosPrueba::instancia().valorSuperusuario(sql).toStdString(); }

    // The ledger, the warehouse and company averages and the last costs, as one text.
    static std::string Libro()
    {
        return Valor(QStringLiteral(
            "SELECT (SELECT string_agg(concat_ws(' ', rtrim(CODIGO_BODEGA), rtrim(CODIGO_UBICA), rtrim(CODIGO_PRODUCTO),"
            " DISPONIBLE_UP, RESERVA_UP, TRANSITO_UP), '; ' ORDER BY CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO)"
            " FROM IN_UBICACION_PRODUCTO) || ' | ' ||"
            " (SELECT string_agg(concat_ws(' ', rtrim(CODIGO_BODEGA), rtrim(CODIGO_PRODUCTO), DISPONIBLE_BP, RESERVA_BP,"
            " TRANSITO_BP, COSTO_BP), '; ' ORDER BY CODIGO_BODEGA, CODIGO_PRODUCTO) FROM IN_BODEGA_PRODUCTO) || ' | ' ||"
            " (SELECT string_agg(concat_ws(' ', rtrim(CODIGO_PRODUCTO), COSTO_PROMEDIO, COSTO_ACTIVO), '; '"
            " ORDER BY CODIGO_PRODUCTO) FROM IN_PRODUCTO)"));
    }
    static std::string Diferencias() { return Valor(QStringLiteral("SELECT count(*) FROM in_verifica_existencias('E1')")); }
};

// A connection that loses any lock cycle at once: a deadlock would be its error.
void Pierde_ciclos(Conexion& c)
{
    ASSERT_TRUE(c.lista());
    ASSERT_TRUE(c.ejecuta("SET deadlock_timeout = '20ms'")) << c.error;
}

// Two connections at once, each running m operations (made from its number and the round) and
// stopping at its first error; their errors.
std::vector<std::string> Dos_a_la_vez(int m, const std::function<Operacion(int conexion, int vuelta)>& hacer)
{
    return A_la_vez(2, m, [&](Conexion& c, int i, int j) {
        Operacion o = hacer(i, j);
        std::string error;
        Ejecuta(c, o, nullptr, error);
        return error;
    });
}

// Two connections save documents with lines of the same two products in opposite orders, or one
// saves while the other authorises what it saved: neither is ever the victim of a deadlock, both
// documents come out right and the ledger agrees with them.
TEST_F(BloqueosIN, OrdenesOpuestosSinBloqueoMutuo)
{
    using Hacer = std::function<Operacion(int conexion, int vuelta)>;
    const std::vector<LineaGuardada> ida = {{"B1", "U2", "P2", 2, 7}, {"B1", "U1", "P1", 1, 9}};
    const std::vector<LineaGuardada> vuelta = {{"B1", "U1", "P1", 3, 11}, {"B1", "U2", "P2", 1, 5}};
    const struct {
        const char* que;
        Hacer hacer;
        std::string documentos;   // what the headers hold at the end
    } casos[] = {
        {"movements",
         [&](int c, int) { return Guarda_movimiento("B1", c == 0 ? "ENT" : "SAL", c == 0 ? ida : vuelta); },
         "SELECT count(*) FILTER (WHERE CODIGO_TIPO_MOVIMIENTO IN ('ENT', 'SAL') AND ESTADO_MOVIMIENTO = 'P') FROM IN_MOVIMIENTO_ENC"},
        {"incomes",
         [&](int c, int) { return Guarda_ingreso(c == 0 ? ida : vuelta); },
         "SELECT count(*) FROM IN_INGRESO_ENC WHERE ESTADO_INGRESO = 'P'"},
        {"a save beside an authorisation",
         [&](int c, int v) {
             if (c == 0)
                 return Guarda_movimiento("B1", "SAL", ida);
             // Saves an entry, then authorises it.
             if (v % 2 == 0)
                 return Guarda_movimiento("B1", "ENT", vuelta);
             return Operacion{{"DO $$DECLARE n integer := (SELECT max(NUMERO_MOVIMIENTO) FROM IN_MOVIMIENTO_ENC"
                               " WHERE CODIGO_TIPO_MOVIMIENTO = 'ENT' AND ESTADO_MOVIMIENTO = 'P');"
                               " BEGIN CALL in_autoriza_movimiento('E1', 'B1', 'ENT', n); END$$"},
                              "-"};
         },
         "SELECT count(*) FILTER (WHERE CODIGO_TIPO_MOVIMIENTO = 'SAL' AND ESTADO_MOVIMIENTO = 'P')"
         " + count(*) FILTER (WHERE CODIGO_TIPO_MOVIMIENTO = 'ENT' AND ESTADO_MOVIMIENTO = 'A') FROM IN_MOVIMIENTO_ENC"},
    };
    constexpr int M = 20;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        Prepara();
        const int antes = std::stoi(Valor(QString::fromStdString(caso.documentos)));
        const std::vector<std::string> errores = Dos_a_la_vez(M, caso.hacer);
        EXPECT_EQ(errores[0], "");
        EXPECT_EQ(errores[1], "");
        // Every save of the one and every save or authorisation of the other.
        EXPECT_EQ(std::stoi(Valor(QString::fromStdString(caso.documentos))) - antes,
                  caso.que == std::string("a save beside an authorisation") ? M + M / 2 : 2 * M);
        EXPECT_EQ(Diferencias(), "0");
    }
}

// 16 connections x 40 operations on 10 products, mixed: movement entries and exits, incomes (each
// save with its lines in a random order), and authorisations of what the connection saved. No
// operation fails; then the same operations, run one after another in the order they committed on
// the same starting data, leave the same ledger, averages and last costs.
TEST_F(BloqueosIN, MuchasConexionesComoEnSerie)
{
    constexpr int N = 16, M = 40;
    std::vector<std::string> errores(N);
    std::vector<std::vector<std::pair<long, Operacion>>> hechas(N);
    std::vector<std::thread> hilos;
    for (int i = 0; i < N; ++i)
        hilos.emplace_back([&, i] {
            Conexion c;
            Pierde_ciclos(c);
            std::mt19937 azar(1000 + i);
            const auto uno = [&](int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar); };
            std::vector<std::string> pendientes;   // authorisations of what this connection saved
            for (int j = 0; j < M && errores[i].empty(); ++j) {
                const int clase = uno(0, 3);
                Operacion o;
                if (clase == 3 && !pendientes.empty()) {
                    o.sentencias = {pendientes.front()};
                    o.numero = "-";
                    pendientes.erase(pendientes.begin());
                } else {
                    std::vector<LineaGuardada> lineas;
                    std::vector<int> productos(PRODUCTOS);
                    std::iota(productos.begin(), productos.end(), 0);
                    std::shuffle(productos.begin(), productos.end(), azar);
                    const std::string bodega = uno(0, 1) ? "B1" : "B2";
                    for (int k = uno(1, 4); k > 0; --k)
                        lineas.push_back({bodega, uno(0, 1) ? "U1" : "U2", Producto(productos[k]), uno(1, 5), uno(5, 40)});
                    o = clase == 2 ? Guarda_ingreso(lineas)
                                   : Guarda_movimiento(bodega, clase == 0 ? "ENT" : "SAL", lineas);
                }
                long orden = 0;
                if (!Ejecuta(c, o, &orden, errores[i]))
                    break;
                if (o.sentencias.size() > 1) {
                    const bool ingreso = o.sentencias[0].find("in_correlativo_ing") != std::string::npos;
                    const std::string bodega = o.sentencias[0].substr(o.sentencias[0].find("'E1', '") + 7, 2);
                    const std::string tipo = o.sentencias[0].find("'ENT'") != std::string::npos ? "ENT" : "SAL";
                    pendientes.push_back(ingreso ? "CALL in_autoriza_ingreso('E1', 'S1', 'LOC', " + o.numero + ")"
                                                 : "CALL in_autoriza_movimiento('E1', '" + bodega + "', '" + tipo + "', "
                                                       + o.numero + ")");
                }
                hechas[i].emplace_back(orden, o);
            }
        });
    for (auto& h : hilos)
        h.join();
    for (int i = 0; i < N; ++i)
        EXPECT_EQ(errores[i], "") << "connection " << i;
    EXPECT_EQ(Diferencias(), "0");
    const std::string concurrente = Libro();

    // The same operations on the same starting data, one after another in commit order: each save
    // takes the same number it took then.
    std::map<long, Operacion> serie;
    for (const auto& h : hechas)
        for (const auto& [orden, o] : h)
            serie.emplace(orden, o);
    ASSERT_EQ(static_cast<int>(serie.size()), N * M);
    Prepara();
    Conexion c;
    ASSERT_TRUE(c.lista());
    for (auto& [orden, o] : serie) {
        Operacion otra = o;
        otra.numero = o.numero == "-" ? "-" : std::string();
        std::string error;
        ASSERT_TRUE(Ejecuta(c, otra, nullptr, error)) << error;
        ASSERT_EQ(otra.numero, o.numero) << o.sentencias[0];
    }
    EXPECT_EQ(Diferencias(), "0");
    EXPECT_EQ(Libro(), concurrente);
}

// The distribution of an income into transfers, saved with the statements the form sends, by 16
// connections beside movement saves of the same products, every save with its lines in a random
// order: no connection is ever the victim of a deadlock, every transfer is written and the
// ledger agrees with the documents.
TEST_F(BloqueosIN, DistribucionesJuntoAOtrosGuardados)
{
    constexpr int N = 16, M = 20;
    const int antes = std::stoi(Valor(QStringLiteral("SELECT count(*) FROM IN_TRASLADO_BODEGA_ENC")));
    std::vector<std::string> errores(N);
    std::vector<int> traslados(N, 0);
    std::vector<std::thread> hilos;
    for (int i = 0; i < N; ++i)
        hilos.emplace_back([&, i] {
            Conexion c;
            Pierde_ciclos(c);
            std::mt19937 azar(2000 + i);
            const auto uno = [&](int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar); };
            const auto productos = [&](int cuantos) {
                std::vector<int> p(PRODUCTOS);
                std::iota(p.begin(), p.end(), 0);
                std::shuffle(p.begin(), p.end(), azar);
                p.resize(cuantos);
                return p;
            };
            for (int j = 0; j < M && errores[i].empty(); ++j) {
                if (uno(0, 1) == 0) {
                    std::vector<LineaGuardada> lineas;
                    const std::string bodega = uno(0, 1) ? "B1" : "B2";
                    for (int p : productos(uno(1, 4)))
                        lineas.push_back({bodega, uno(0, 1) ? "U1" : "U2", Producto(p), uno(1, 3)});
                    Operacion o = Guarda_movimiento(bodega, uno(0, 1) ? "ENT" : "SAL", lineas);
                    Ejecuta(c, o, nullptr, errores[i]);
                    continue;
                }
                // One transfer from each warehouse to the other, lines in a random order.
                QList<Distribucion_traslados::Traslado> lista;
                for (const char* origen : {"B2", "B1"}) {
                    Distribucion_traslados::Traslado t{QString::fromLatin1(origen),
                                                       QString::fromLatin1(origen[1] == '1' ? "B2" : "B1"), {}};
                    for (int p : productos(uno(1, 4)))
                        t.lineas.append({QString::fromLatin1(uno(0, 1) ? "U1" : "U2"), QString::fromStdString(Producto(p)),
                                         QStringLiteral("UNI"), uno(1, 3)});
                    lista << t;
                }
                QStringList numeros(lista.size());
                bool ok = c.ejecuta("BEGIN");
                for (const auto& paso : Distribucion_traslados::Guardado(QStringLiteral("E1"), lista, {QStringLiteral("U1"),
                                                                         QStringLiteral("U1")},
                                                                         QDate::currentDate().toString(Qt::ISODate), QVariant())) {
                    const std::string sql = Distribucion_traslados::Con_numeros(paso.sql, numeros).toStdString();
                    if (!ok || !c.ejecuta(sql)) {
                        if (ok)
                            errores[i] = sql + ": " + c.error;
                        ok = false;
                        break;
                    }
                    if (paso.numera >= 0)
                        numeros[paso.numera] = QString::fromStdString(c.valor);
                }
                if (ok && c.ejecuta("COMMIT"))
                    traslados[i] += static_cast<int>(lista.size());
                else {
                    if (errores[i].empty())
                        errores[i] = "COMMIT: " + c.error;
                    c.ejecuta("ROLLBACK");
                }
            }
        });
    for (auto& h : hilos)
        h.join();
    for (int i = 0; i < N; ++i)
        EXPECT_EQ(errores[i], "") << "connection " << i;
    EXPECT_EQ(std::stoi(Valor(QStringLiteral("SELECT count(*) FROM IN_TRASLADO_BODEGA_ENC"))) - antes,
              std::accumulate(traslados.begin(), traslados.end(), 0));
    EXPECT_EQ(Diferencias(), "0");
}

// Two connections apply batches of an entry into each warehouse with the same products (a product
// entering both warehouses: the engine applies such a batch one movement after another), one
// handing over B1's movement first, the other B2's, each with its own movement types (their
// counters apart): the engine takes every stock row and product of the batch first, in key
// order, so neither is ever the victim of a deadlock, every batch is authorised and the ledger
// agrees with the documents.
TEST_F(BloqueosIN, LotesUnoTrasOtroSinBloqueoMutuo)
{
    constexpr int M = 20;
    const auto lote = [](int conexion, int vuelta) {
        const std::string tipo = conexion == 0 ? "ENT" : "ING";
        const std::string lineas = vuelta % 2 == 0 ? "ARRAY[ROW('U1', 'P1', 'UNI', 2), ROW('U2', 'P2', 'UNI', 1)]"
                                                   : "ARRAY[ROW('U2', 'P2', 'UNI', 3), ROW('U1', 'P1', 'UNI', 1)]";
        // a: B1's movement, b: B2's; handed over in the connection's order.
        const std::string ka = "ROW('E1', 'B1', '" + tipo + "', a.numero)", kb = "ROW('E1', 'B2', '" + tipo + "', b.numero)";
        const std::string llaves = conexion == 0 ? ka + ", " + kb : kb + ", " + ka;
        const std::string directas = conexion == 0 ? "a.directas || b.directas" : "b.directas || a.directas";
        return "DO $$DECLARE a record; b record; BEGIN"
               " SELECT * INTO a FROM in_movimiento_prepara('E1', 'B1', '" + tipo + "', localtimestamp(0), NULL, NULL, "
               + lineas + "::in_linea_movimiento[], NULL);"
               " SELECT * INTO b FROM in_movimiento_prepara('E1', 'B2', '" + tipo + "', localtimestamp(0), NULL, NULL, "
               + lineas + "::in_linea_movimiento[], NULL);"
               " PERFORM in_movimiento_aplica(ARRAY[" + llaves + "]::in_llave_movimiento[], " + directas + ", 0, NULL);"
               " END$$";
    };
    const std::string autorizados = "SELECT count(*) FROM IN_MOVIMIENTO_ENC WHERE CODIGO_EMPRESA = 'E1'"
                                    " AND CODIGO_TIPO_MOVIMIENTO IN ('ENT', 'ING') AND ESTADO_MOVIMIENTO = 'A'";
    const int antes = std::stoi(Valor(QString::fromStdString(autorizados)));
    const std::vector<std::string> errores = Dos_a_la_vez(M, [&](int i, int j) { return Operacion{{lote(i, j)}, "-"}; });
    EXPECT_EQ(errores[0], "");
    EXPECT_EQ(errores[1], "");
    EXPECT_EQ(std::stoi(Valor(QString::fromStdString(autorizados))) - antes, 2 * 2 * M);
    EXPECT_EQ(Diferencias(), "0");
}

} // namespace

} // namespace prueba_Bloqueos_IN
