// The kardex of one year for every warehouse and product over 1 000 000 authorised movement lines
// (200 products in 5 warehouses over three years, valued as the engine leaves them, written
// directly, their kept figures made from them): the rows the report routine returns (in_rpt_kardex), against the bare aggregate (one SELECT with window functions giving the same rows, the
// averages worked out again in date order by the same aggregate the report uses). The
// rows are compared once. Likewise the inventory value at the end of that year
// (in_rpt_valor_inventario). The goal: each routine takes at most 1.5 times as long.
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
constexpr double META = 1.5;

const char* DATOS =
    "SET client_min_messages = warning;"
    "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('KAR', 'Kardex', '1');"
    "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('KAR', 'PRO', 'P');"
    "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)"
    " VALUES ('KAR', 'SIN', 'Sin', 'NO');"
    "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('KAR', 'FAM', 'F');"
    "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)"
    " VALUES ('KAR', 'FAM', 'SUB', 'S');"
    "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('KAR', 'MAR', 'M');"
    "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, SUGERENCIA_COMPRA,"
    " CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
    " SELECT 'KAR', 'P' || lpad(i::text, 3, '0'), 'Producto ' || i, 'P', 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR'"
    " FROM generate_series(1, 200) i;"
    "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
    " SELECT 'KAR', CODIGO_PRODUCTO, 'UNI', 'Unidad', 1, 'A' FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'KAR';"
    "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA)"
    " SELECT 'KAR', 'B' || b, 'Bodega ' || b FROM generate_series(1, 5) b;"
    "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)"
    " SELECT 'KAR', 'B' || b, 'U1', 'U' FROM generate_series(1, 5) b;"
    "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO,"
    " TIPO_MOVIMIENTO, SUGERENCIA_DE_COMPRA) VALUES ('KAR', 'ENT', 'Entrada', 'E', 0), ('KAR', 'SAL', 'Salida', 'S', 0);"
    "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_COS)"
    " VALUES (qev_usuario(), 'S', 'U', 1) ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_COS = 1;"
    // Authorised movements written directly (the engine's triggers off): per warehouse 1 000
    // movements over three years, entries and exits by turns, each with a line per product, the
    // cost columns filled as the engine fills them.
    "SET session_replication_role = replica;"
    "INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,"
    " FECHA_MOVIMIENTO, ESTADO_MOVIMIENTO)"
    " SELECT 'KAR', 'B' || b, CASE WHEN d % 2 = 0 THEN 'ENT' ELSE 'SAL' END, d,"
    "        timestamp '2022-01-01 08:00' + d * interval '1 day 2 hours 17 minutes', 'A'"
    " FROM generate_series(1, 5) b, generate_series(1, 1000) d;"
    "INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,"
    " CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, SALIDA_UM, ENTRADA_ST, SALIDA_ST, COSTO_UNITARIO_ST,"
    " COSTO_TOTAL_MOV, COSTO_PROMEDIO_ST, COSTO_PROMEDIO_BP)"
    " SELECT e.CODIGO_EMPRESA, e.CODIGO_BODEGA, e.CODIGO_TIPO_MOVIMIENTO, e.NUMERO_MOVIMIENTO, 'U1', p.CODIGO_PRODUCTO,"
    "        'UNI', x.ent, x.sal, x.ent, x.sal, x.costo, round(x.costo * (x.ent + x.sal), 10), x.costo, x.costo"
    " FROM IN_MOVIMIENTO_ENC e CROSS JOIN IN_PRODUCTO p"
    " CROSS JOIN LATERAL (SELECT CASE WHEN e.CODIGO_TIPO_MOVIMIENTO = 'ENT' THEN 10 + length(p.CODIGO_PRODUCTO) ELSE 0 END AS ent,"
    "                            CASE WHEN e.CODIGO_TIPO_MOVIMIENTO = 'SAL' THEN 7 ELSE 0 END AS sal,"
    "                            round(10 + e.NUMERO_MOVIMIENTO / 97.0 + right(p.CODIGO_PRODUCTO, 2)::int / 13.0, 10) AS costo) x"
    " WHERE e.CODIGO_EMPRESA = 'KAR' AND p.CODIGO_EMPRESA = 'KAR';"
    "SET session_replication_role = origin;"
    // The direct writes bypass the figures the movements' triggers keep (the lines in date order
    // with the company's average after each, the month starts): made from the lines, as an
    // upgraded database has them made.
    "SELECT in_kardex_rehace('KAR');"
    "ANALYZE;";

// The report's read of the routine's rows.
const char* LECTURA =
    "SELECT CODIGO_BODEGA, CODIGO_PRODUCTO, ORDEN, FECHA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, ENTRADA_ST,"
    " SALIDA_ST, SALDO_ST, COSTO_UNITARIO, COSTO_TOTAL, SALDO_VALOR"
    " FROM in_rpt_kardex('KAR', NULL, NULL, NULL, NULL, '2023-01-01', '2023-12-31', 0, 0)"
    " ORDER BY CODIGO_BODEGA, CODIGO_PRODUCTO, ORDEN";

// The same rows in one statement: the averages in date order after each line (the company's, over
// every warehouse's lines of the product, by the report's own moving-average aggregate), the
// opening per warehouse and product (stock before the year at the average after the product's
// last line before it), then the year's lines with the running balance.
const char* DIRECTA =
    "WITH l AS MATERIALIZED (SELECT d.CODIGO_BODEGA, d.CODIGO_PRODUCTO, e.FECHA_MOVIMIENTO AS f, e.FECHA_AUTORIZO AS a,"
    "        d.CODIGO_TIPO_MOVIMIENTO AS t, d.NUMERO_MOVIMIENTO AS n, d.CODIGO_UBICA AS u, d.CODIGO_UM AS um, d.ENTRADA_ST,"
    "        d.SALIDA_ST, d.COSTO_UNITARIO_ST, d.COSTO_TOTAL_MOV"
    "   FROM IN_MOVIMIENTO_ENC e JOIN IN_MOVIMIENTO_DET d ON d.CODIGO_EMPRESA = e.CODIGO_EMPRESA"
    "    AND d.CODIGO_BODEGA = e.CODIGO_BODEGA AND d.CODIGO_TIPO_MOVIMIENTO = e.CODIGO_TIPO_MOVIMIENTO"
    "    AND d.NUMERO_MOVIMIENTO = e.NUMERO_MOVIMIENTO"
    "  WHERE e.CODIGO_EMPRESA = 'KAR' AND e.ESTADO_MOVIMIENTO = 'A' AND e.FECHA_MOVIMIENTO < '2024-01-01'),"
    " pm AS MATERIALIZED (SELECT l.*, in_rpt_promedio(l.ENTRADA_ST, l.SALIDA_ST, l.COSTO_UNITARIO_ST)"
    "        OVER (PARTITION BY l.CODIGO_PRODUCTO ORDER BY l.f, l.a, l.t, l.n, l.CODIGO_BODEGA, l.u, l.um"
    "              ROWS UNBOUNDED PRECEDING) AS pr FROM l),"
    " prom AS (SELECT DISTINCT ON (CODIGO_PRODUCTO) CODIGO_PRODUCTO, pr AS p FROM pm WHERE f < '2023-01-01'"
    "           ORDER BY CODIGO_PRODUCTO, f DESC, a DESC, t DESC, n DESC, CODIGO_BODEGA DESC, u DESC, um DESC),"
    " ap AS (SELECT a.CODIGO_BODEGA, a.CODIGO_PRODUCTO, a.s, prom.p FROM (SELECT CODIGO_BODEGA, CODIGO_PRODUCTO,"
    "        sum(ENTRADA_ST - SALIDA_ST) FILTER (WHERE f < '2023-01-01') AS s FROM l GROUP BY 1, 2"
    "        HAVING count(*) FILTER (WHERE f >= '2023-01-01') > 0) a LEFT JOIN prom USING (CODIGO_PRODUCTO))"
    " SELECT CODIGO_BODEGA, CODIGO_PRODUCTO, 0 AS o, timestamp '2023-01-01', NULL::char(5), NULL::integer, 0::numeric(18,5),"
    "        0::numeric(18,5), coalesce(s, 0)::numeric(18,5), p::numeric(20,10), NULL::numeric(30,10),"
    "        round(coalesce(s, 0) * coalesce(p, 0), 10)::numeric(30,10) FROM ap"
    " UNION ALL"
    " SELECT l.CODIGO_BODEGA, l.CODIGO_PRODUCTO, row_number() OVER w, l.f, l.t, l.n, l.ENTRADA_ST, l.SALIDA_ST,"
    "        (coalesce(ap.s, 0) + sum(l.ENTRADA_ST - l.SALIDA_ST) OVER w)::numeric(18,5), l.COSTO_UNITARIO_ST, l.COSTO_TOTAL_MOV,"
    "        round((coalesce(ap.s, 0) + sum(l.ENTRADA_ST - l.SALIDA_ST) OVER w) * coalesce(l.pr, 0), 10)::numeric(30,10)"
    "   FROM pm l JOIN ap ON ap.CODIGO_BODEGA = l.CODIGO_BODEGA AND ap.CODIGO_PRODUCTO = l.CODIGO_PRODUCTO"
    "  WHERE l.f >= '2023-01-01'"
    " WINDOW w AS (PARTITION BY l.CODIGO_BODEGA, l.CODIGO_PRODUCTO ORDER BY l.f, l.a, l.t, l.n, l.u, l.um ROWS UNBOUNDED PRECEDING)"
    " ORDER BY 1, 2, 3";

// The inventory value at the end of the kardex's year: the routine's rows, and the same rows in one statement (stock per warehouse and product at the company
// average after the product's last line, the lines taken in date order).
const char* LECTURA_VALOR =
    "SELECT CODIGO_BODEGA, CODIGO_PRODUCTO, EXISTENCIA_ST, COSTO_UNITARIO, VALOR"
    " FROM in_rpt_valor_inventario('KAR', NULL, NULL, NULL, NULL, '2023-12-31', 0) ORDER BY CODIGO_BODEGA, CODIGO_PRODUCTO";

const char* DIRECTA_VALOR =
    "WITH l AS MATERIALIZED (SELECT d.CODIGO_BODEGA, d.CODIGO_PRODUCTO, e.FECHA_MOVIMIENTO AS f, e.FECHA_AUTORIZO AS a,"
    "        d.CODIGO_TIPO_MOVIMIENTO AS t, d.NUMERO_MOVIMIENTO AS n, d.CODIGO_UBICA AS u, d.CODIGO_UM AS um, d.ENTRADA_ST,"
    "        d.SALIDA_ST, d.COSTO_UNITARIO_ST"
    "   FROM IN_MOVIMIENTO_ENC e JOIN IN_MOVIMIENTO_DET d ON d.CODIGO_EMPRESA = e.CODIGO_EMPRESA"
    "    AND d.CODIGO_BODEGA = e.CODIGO_BODEGA AND d.CODIGO_TIPO_MOVIMIENTO = e.CODIGO_TIPO_MOVIMIENTO"
    "    AND d.NUMERO_MOVIMIENTO = e.NUMERO_MOVIMIENTO"
    "  WHERE e.CODIGO_EMPRESA = 'KAR' AND e.ESTADO_MOVIMIENTO = 'A' AND e.FECHA_MOVIMIENTO < '2024-01-01'),"
    " ep AS (SELECT CODIGO_PRODUCTO, in_rpt_promedio(ENTRADA_ST, SALIDA_ST, COSTO_UNITARIO_ST"
    "                                 ORDER BY f, a, t, n, CODIGO_BODEGA, u, um) AS p FROM l GROUP BY 1)"
    " SELECT s.CODIGO_BODEGA, s.CODIGO_PRODUCTO, s.s::numeric(18,5), ep.p::numeric(20,10),"
    "        round(s.s * coalesce(ep.p, 0), 10)::numeric(30,10)"
    "   FROM (SELECT CODIGO_BODEGA, CODIGO_PRODUCTO, sum(ENTRADA_ST - SALIDA_ST) AS s FROM l GROUP BY 1, 2) s"
    "   JOIN ep USING (CODIGO_PRODUCTO) WHERE s.s <> 0"
    "  ORDER BY 1, 2";

// One report: the read of the routine's rows, and the bare statement giving the same rows.
struct Reporte {
    const char* lectura;
    const char* directa;
};

const Reporte KARDEX{LECTURA, DIRECTA};
const Reporte VALOR{LECTURA_VALOR, DIRECTA_VALOR};

// The rows of a query as text, or an empty list on an error.
std::vector<QString> Filas(PGconn* c, const char* sql)
{
    std::vector<QString> filas;
    PGresult* r = PQexec(c, sql);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "bench: %s", PQerrorMessage(c));
    } else {
        filas.reserve(PQntuples(r));
        for (int i = 0; i < PQntuples(r); ++i) {
            QString fila;
            for (int j = 0; j < PQnfields(r); ++j)
                fila += QString::fromUtf8(PQgetvalue(r, i, j)) + QLatin1Char('|');
            filas.push_back(fila);
        }
    }
    PQclear(r);
    return filas;
}

// Milliseconds of a round: the routine's read, or the bare statement; -1 on an error.
double Ronda(PGconn* c, const Reporte& reporte, bool rutina, std::vector<QString>* filas = nullptr)
{
    QElapsedTimer reloj;
    reloj.start();
    const char* sql = rutina ? reporte.lectura : reporte.directa;
    PGresult* r = PQexec(c, sql);
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok)
        std::fprintf(stderr, "bench: %s", PQerrorMessage(c));
    const double ms = static_cast<double>(reloj.nsecsElapsed()) / 1e6;
    PQclear(r);
    if (ok && filas)
        *filas = Filas(c, sql);
    return ok ? ms : -1;
}

// The routine's rows compared once with the bare statement's, then alternated rounds of both; the
// summary's line. False when it could not be measured or misses the goal.
bool Mide(PGconn* c, const char* nombre, const Reporte& reporte, const QString& que)
{
    std::vector<QString> deRutina, directas;
    if (Ronda(c, reporte, true, &deRutina) < 0 || Ronda(c, reporte, false, &directas) < 0)
        return false;
    if (deRutina.empty() || deRutina != directas) {
        std::fprintf(stderr, "%s: the routine's %zu rows differ from the bare statement's %zu\n", nombre, deRutina.size(),
                     directas.size());
        for (size_t i = 0; i < deRutina.size() && i < directas.size(); ++i)
            if (deRutina[i] != directas[i]) {
                std::fprintf(stderr, "  %s\n  %s\n", qPrintable(deRutina[i]), qPrintable(directas[i]));
                break;
            }
        return false;
    }
    std::vector<double> rutina, directa;
    for (int i = 0; i < VUELTAS; ++i) {
        const double a = Ronda(c, reporte, true);
        const double b = Ronda(c, reporte, false);
        if (a < 0 || b < 0)
            return false;
        rutina.push_back(a);
        directa.push_back(b);
    }
    const double r = Mediana(rutina), d = Mediana(directa);
    const double razon = r / d;
    std::printf("%s: %zu rows, routine %.1f ms, bare statement %.1f ms, ratio %.2f (goal <= %.1f)%s\n", nombre,
                deRutina.size(), r, d, razon, META, razon <= META ? "" : "  OVER GOAL");
    return Informa_razon("bench_Kardex", que.arg(deRutina.size()), r, d, META, true, VUELTAS);
}

} // namespace

int main()
{
    if (!Servidor_bench())
        return 1;
    PGconn* c = Conecta_con_datos(DATOS);
    if (!c)
        return 1;
    const bool kardex = Mide(c, "bench_Kardex", KARDEX, QStringLiteral("kardex, %1 rows, routine / bare aggregate"));
    const bool valor = Mide(c, "bench_Kardex (value)", VALOR,
                            QStringLiteral("inventory value, %1 rows, routine / bare aggregate"));
    PQfinish(c);
    return kardex && valor ? 0 : 1;
}
