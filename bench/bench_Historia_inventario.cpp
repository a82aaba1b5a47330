// The inventory reports against the length of the history: a chain of 40 warehouses and 2 000
// products, one movement a day per warehouse of 69 lines (entries and exits by turns, valued as
// the engine leaves them, written directly), first 1 000 000 lines over 2025, then 4 000 000
// more over the four years before (5 000 000), and with QEV_BENCH_20M set 15 000 000 more before
// those (20 000 000). After each fill the months of 2025 are closed (in_cierre_inventario, timed:
// the first reads the history before them once, each month the one before and its lines) and the
// same two reports are timed: the kardex of one warehouse for June 2025 (in_rpt_kardex) and the
// inventory value of every warehouse at 15 June 2025 (in_rpt_valor_inventario). A month's lines
// are the same at every size, so the goal: each report at 5 000 000 lines takes at most 1.3 times
// as long as at 1 000 000. The reports' rows from the months kept are compared once, at 1 000 000,
// with those they give from every line.
//
// Run by ./qev bench, on the throwaway server with the central schema it starts (bench_comun.h).
#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <vector>

#include <libpq-fe.h>

#include "bench_comun.h"

namespace {

constexpr int VUELTAS = 5;
constexpr double META = 1.3;

const char* CATALOGO =
    "SET client_min_messages = warning;"
    "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('HIS', 'Historia', '1');"
    "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('HIS', 'PRO', 'P');"
    "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)"
    " VALUES ('HIS', 'SIN', 'Sin', 'NO');"
    "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('HIS', 'FAM', 'F');"
    "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)"
    " VALUES ('HIS', 'FAM', 'SUB', 'S');"
    "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('HIS', 'MAR', 'M');"
    // One product in ten valued at the warehouse's average.
    "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, SUGERENCIA_COMPRA,"
    " CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
    " SELECT 'HIS', 'P' || lpad(i::text, 4, '0'), 'Producto ' || i, CASE WHEN i % 10 = 0 THEN 'B' ELSE 'P' END, 'E',"
    "        'PRO', 'SIN', 'FAM', 'SUB', 'MAR'"
    " FROM generate_series(0, 1999) i;"
    "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
    " SELECT 'HIS', CODIGO_PRODUCTO, 'UNI', 'Unidad', 1, 'A' FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'HIS';"
    "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA)"
    " SELECT 'HIS', 'B' || lpad(b::text, 2, '0'), 'Bodega ' || b FROM generate_series(1, 40) b;"
    "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)"
    " SELECT 'HIS', CODIGO_BODEGA, 'U1', 'U' FROM IN_BODEGA WHERE CODIGO_EMPRESA = 'HIS';"
    "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO,"
    " TIPO_MOVIMIENTO, SUGERENCIA_DE_COMPRA) VALUES ('HIS', 'ENT', 'Entrada', 'E', 0), ('HIS', 'SAL', 'Salida', 'S', 0);"
    "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_COS)"
    " VALUES (qev_usuario(), 'S', 'U', 1) ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_COS = 1;";

// Authorised movements of the days [desde, hasta) written directly (the engine's triggers off):
// per warehouse and day one movement, numbered by its day, two entries to each exit, its 69 lines
// products spread over the catalogue, the cost columns filled as the engine fills them.
QString Movimientos(const char* desde, const char* hasta)
{
    return QStringLiteral(
               "SET session_replication_role = replica;"
               "CREATE TEMP TABLE dias AS"
               " SELECT f::date - date '2000-01-01' AS n, f::date AS f FROM generate_series(date '%1', date '%2' - 1, interval '1 day') f;"
               "INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,"
               " FECHA_MOVIMIENTO, FECHA_AUTORIZO, ESTADO_MOVIMIENTO)"
               " SELECT 'HIS', 'B' || lpad(b::text, 2, '0'), CASE WHEN d.n % 3 = 2 THEN 'SAL' ELSE 'ENT' END, d.n,"
               "        d.f + interval '8 hours' + b * interval '7 minutes', d.f + interval '20 hours', 'A'"
               " FROM generate_series(1, 40) b, dias d;"
               "INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,"
               " CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, SALIDA_UM, ENTRADA_ST, SALIDA_ST, COSTO_UNITARIO_ST,"
               " COSTO_TOTAL_MOV, COSTO_PROMEDIO_ST, COSTO_PROMEDIO_BP)"
               " SELECT 'HIS', 'B' || lpad(b::text, 2, '0'), x.tipo, d.n, 'U1',"
               "        'P' || lpad(((d.n * 37 + b * 101 + i * 13) % 2000)::text, 4, '0'), 'UNI', x.ent, x.sal, x.ent, x.sal,"
               "        x.costo, round(x.costo * (x.ent + x.sal), 10), x.costo, x.costo"
               " FROM generate_series(1, 40) b, dias d, generate_series(1, 69) i"
               " CROSS JOIN LATERAL (SELECT CASE WHEN d.n % 3 = 2 THEN 'SAL' ELSE 'ENT' END AS tipo,"
               "                            CASE WHEN d.n % 3 = 2 THEN 0 ELSE 5 + i % 7 END AS ent,"
               "                            CASE WHEN d.n % 3 = 2 THEN 9 ELSE 0 END AS sal,"
               "                            round(10 + (d.n % 400) / 37.0 + i / 13.0 + b / 7.0, 10) AS costo) x;"
               "DROP TABLE dias;"
               "SET session_replication_role = origin;"
               "ANALYZE IN_MOVIMIENTO_ENC; ANALYZE IN_MOVIMIENTO_DET;")
        .arg(QLatin1String(desde), QLatin1String(hasta));
}

// The reports as their forms read them.
const char* KARDEX =
    "SELECT CODIGO_BODEGA, CODIGO_PRODUCTO, ORDEN, FECHA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, ENTRADA_ST,"
    " SALIDA_ST, SALDO_ST, COSTO_UNITARIO, COSTO_TOTAL, SALDO_VALOR"
    " FROM in_rpt_kardex('HIS', 'B07', 'B07', NULL, NULL, '2025-06-01', '2025-06-30', 0, 0)"
    " ORDER BY CODIGO_BODEGA, CODIGO_PRODUCTO, ORDEN";
const char* VALOR =
    "SELECT CODIGO_BODEGA, CODIGO_PRODUCTO, EXISTENCIA_ST, COSTO_UNITARIO, VALOR"
    " FROM in_rpt_valor_inventario('HIS', NULL, NULL, NULL, NULL, '2025-06-15', 0) ORDER BY CODIGO_BODEGA, CODIGO_PRODUCTO";

// A report's rows as one text, or an empty text on an error; the milliseconds it took.
QString Filas(PGconn* c, const char* sql, double* ms = nullptr)
{
    QElapsedTimer reloj;
    reloj.start();
    PGresult* r = PQexec(c, sql);
    if (ms)
        *ms = static_cast<double>(reloj.nsecsElapsed()) / 1e6;
    QString filas;
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "bench: %s", PQerrorMessage(c));
    } else {
        for (int i = 0; i < PQntuples(r); ++i) {
            for (int j = 0; j < PQnfields(r); ++j)
                filas += QString::fromUtf8(PQgetvalue(r, i, j)) + QLatin1Char('|');
            filas += QLatin1Char('\n');
        }
    }
    PQclear(r);
    return filas;
}

// One size: the median milliseconds of each report and their rows.
struct Medida {
    long lineas = 0;
    double kardex = -1;
    double valor = -1;
    QString filas_kardex;
    QString filas_valor;
};

bool Mide(PGconn* c, Medida* m)
{
    m->filas_kardex = Filas(c, KARDEX);
    m->filas_valor = Filas(c, VALOR);
    if (m->filas_kardex.isEmpty() || m->filas_valor.isEmpty())
        return false;
    std::vector<double> kardex, valor;
    for (int i = 0; i < VUELTAS; ++i) {
        double a = 0, b = 0;
        if (Filas(c, KARDEX, &a).isEmpty() || Filas(c, VALOR, &b).isEmpty())
            return false;
        kardex.push_back(a);
        valor.push_back(b);
    }
    m->kardex = Mediana(kardex);
    m->valor = Mediana(valor);
    return true;
}

long Lineas(PGconn* c)
{
    PGresult* r = PQexec(c, "SELECT count(*) FROM IN_MOVIMIENTO_DET WHERE CODIGO_EMPRESA = 'HIS'");
    const long n = PQresultStatus(r) == PGRES_TUPLES_OK ? std::atol(PQgetvalue(r, 0, 0)) : -1;
    PQclear(r);
    return n;
}

// Lines written for the days [desde, hasta), the months of 2025 closed again (the lines went in
// with the triggers off, so the months kept are taken first), then both reports timed.
bool Tamano(PGconn* c, const char* desde, const char* hasta, Medida* m)
{
    QElapsedTimer reloj;
    reloj.start();
    if (!Envia(c, Movimientos(desde, hasta)))
        return false;
    m->lineas = Lineas(c);
    const double carga = static_cast<double>(reloj.elapsed()) / 1000.0;
    reloj.restart();
    if (!Ejecuta(c, "DELETE FROM IN_SALDO_PERIODO WHERE CODIGO_EMPRESA = 'HIS'")
        || !Ejecuta(c, "SELECT in_cierre_inventario('HIS', '2025-12-31', '2025-01-01')")
        || !Ejecuta(c, "ANALYZE IN_SALDO_PERIODO"))
        return false;
    const double cierre = static_cast<double>(reloj.elapsed()) / 1000.0;
    if (!Mide(c, m))
        return false;
    std::printf("bench_Historia_inventario: %ld lines (written in %.0f s, closed in %.0f s): kardex of a warehouse for a"
                " month %.1f ms (%lld rows), value at a date %.1f ms (%lld rows)\n",
                m->lineas, carga, cierre, m->kardex, static_cast<long long>(m->filas_kardex.count(QLatin1Char('\n'))),
                m->valor, static_cast<long long>(m->filas_valor.count(QLatin1Char('\n'))));
    std::fflush(stdout);
    return true;
}

// The rows from the months kept against those from every line.
bool Iguales(const Medida& con, const Medida& sin)
{
    const bool iguales = con.filas_kardex == sin.filas_kardex && con.filas_valor == sin.filas_valor;
    if (!iguales)
        std::fprintf(stderr, "bench_Historia_inventario: the reports' rows from the months kept differ from those from every line\n");
    return iguales;
}

} // namespace

int main()
{
    if (!Servidor_bench())
        return 1;
    PGconn* c = Conecta_con_datos(CATALOGO);
    if (!c)
        return 1;
    bool ok = true;
    Medida uno, cinco;
    ok = Tamano(c, "2025-01-01", "2026-01-01", &uno);
    // The same rows without the months kept, from every line.
    if (ok) {
        ok = Ejecuta(c, "BEGIN") && Ejecuta(c, "DELETE FROM IN_SALDO_PERIODO WHERE CODIGO_EMPRESA = 'HIS'");
        Medida sin;
        sin.filas_kardex = Filas(c, KARDEX);
        sin.filas_valor = Filas(c, VALOR);
        ok = ok && Ejecuta(c, "ROLLBACK") && Iguales(uno, sin);
    }
    ok = ok && Tamano(c, "2021-01-01", "2025-01-01", &cinco);
    if (ok) {
        ok = Informa_razon("bench_Historia_inventario",
                           QStringLiteral("kardex of a warehouse for a month, %1 lines / %2 lines").arg(cinco.lineas).arg(uno.lineas),
                           cinco.kardex, uno.kardex, META, true, VUELTAS)
             & Informa_razon("bench_Historia_inventario",
                             QStringLiteral("inventory value at a date, %1 lines / %2 lines").arg(cinco.lineas).arg(uno.lineas),
                             cinco.valor, uno.valor, META, true, VUELTAS);
    }
    if (ok && !qEnvironmentVariableIsEmpty("QEV_BENCH_20M")) {
        Medida veinte;
        ok = Tamano(c, "2005-12-01", "2021-01-01", &veinte);
        if (ok) {
            Informa_razon("bench_Historia_inventario",
                          QStringLiteral("kardex of a warehouse for a month, %1 lines / %2 lines").arg(veinte.lineas).arg(uno.lineas),
                          veinte.kardex, uno.kardex, META, true, VUELTAS);
            Informa_razon("bench_Historia_inventario",
                          QStringLiteral("inventory value at a date, %1 lines / %2 lines").arg(veinte.lineas).arg(uno.lineas),
                          veinte.valor, uno.valor, META, true, VUELTAS);
        }
    }
    PQfinish(c);
    return ok ? 0 : 1;
}
