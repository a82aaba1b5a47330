// The sales statistics over a year of a company with 1 000 000 invoice lines (100 000 posted
// invoices of 10 lines, 3 branches, 2 000 products in 40 families, 10 salespeople, two years), set
// up directly and summarised by the day summary's rebuild. Each of the three reads the statistics
// windows make, over one year and all branches, against one bare aggregate query over the invoice
// lines that returns the same figures (compared equal once, before timing):
//   - the sales summary: the rows fa_resumen_venta returns ('L', 10 products);
//   - the sales by family and month: the rows fa_venta_sfm returns;
//   - the profit margins report's query.
// Medians of 5 rounds; the goal: each at most 1.5 times the bare query.
//
// Run by ./qev bench, on the throwaway server with the central schema it starts (bench_comun.h).
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>

#include <libpq-fe.h>

#include "bench_comun.h"

namespace {

// Both sides only read, so the rounds can repeat the same two queries and need no data of their
// own; this count can change without touching DATOS.
constexpr int VUELTAS = 5;
// Compara only reports against this limit; main makes the decision once the three ratios are
// known.
constexpr double META = 1.5;

const char* DATOS =
    "SET client_min_messages = warning;"
    "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM, PERMITE_COS)"
    " VALUES (qev_usuario(), 'S', 'U', 1, 1) ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_ADM = 1, PERMITE_COS = 1;"
    "SET session_replication_role = replica;"
    "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('BES', 'Bench estadísticas', '1');"
    "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL)"
    " SELECT 'BES', 'S' || s, 'Sucursal ' || s FROM generate_series(1, 3) s;"
    "INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR)"
    " SELECT 'BES', 'V' || v, 'Vendedor ' || v FROM generate_series(0, 9) v;"
    "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO, GENERO)"
    " VALUES ('BES', 'M', 'Caballero', 'NO', 'M'), ('BES', 'F', 'Dama', 'NO', 'F'), ('BES', 'U', 'Unisex', 'NO', 'U'),"
    " ('BES', 'N', 'Otros', 'NO', ' ');"
    "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA)"
    " SELECT 'BES', 'F' || lpad(f::text, 2, '0'), 'Familia ' || f FROM generate_series(1, 40) f;"
    "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, SUGERENCIA_COMPRA, CODIGO_TIPO_PROD,"
    " CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
    " SELECT 'BES', 'P' || lpad(p::text, 4, '0'), 'Producto ' || p, 'E', 'PRO', (ARRAY['M', 'F', 'U', 'N'])[1 + p % 4],"
    "        'F' || lpad((1 + p % 40)::text, 2, '0'), 'SUB', 'MAR' FROM generate_series(1, 2000) p;"
    "INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA, CODIGO_CLIENTE,"
    " CODIGO_VENDEDOR, CODIGO_MONEDA, TASA_DOLAR, ESTADO_FACTURA)"
    " SELECT 'BES', 'S' || (1 + n % 3), 'FC', n, DATE '2023-01-01' + n % 730, 1, 'V' || n % 10, 'GTQ', 0.125, 'F'"
    "   FROM generate_series(1, 100000) n;"
    "INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, CODIGO_UM,"
    " CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, VALOR_BRUTO, VALOR_NETO, VALOR_IVA, VALOR_TOTAL, COSTO_TOTAL)"
    " SELECT 'BES', 'S' || (1 + n % 3), 'FC', n, 'P' || lpad((1 + (n * 7 + k * 197) % 2000)::text, 4, '0'), 'UNI', k,"
    "        1 + (n + k) % 5, 1 + (n + k) % 5, x.neto, x.neto, round(x.neto * 0.12, 4), round(x.neto * 1.12, 4),"
    "        round(x.neto * 0.6, 4)"
    "   FROM generate_series(1, 100000) n CROSS JOIN generate_series(1, 10) k"
    "  CROSS JOIN LATERAL (SELECT round((1 + (n + k) % 5) * (10 + (n * 13 + k * 7) % 90) * 1.0, 4) AS neto) x;"
    "SET session_replication_role = origin;"
    // The rebuild's plan needs the new company's rows counted: the database is shared with the
    // benchmarks run before this one, whose statistics know no rows of this company.
    "ANALYZE FA_FACTURA_ENC, FA_FACTURA_DET;"
    "SELECT fa_resumen_dia_reconstruye('BES', DATE '2023-01-01', DATE '2024-12-31');"
    "ANALYZE;";

// The year's posted invoice lines: their tables, and the condition after any other join.
const char* LINEAS =
    "  FROM FA_FACTURA_ENC e"
    "  JOIN FA_FACTURA_DET d ON d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL"
    "   AND d.CODIGO_SERIE = e.CODIGO_SERIE AND d.NUMERO_FACTURA = e.NUMERO_FACTURA";
// Both end dates are included. They must match the dates written in RESUMEN, FAMILIAS_MES and
// Margen, or the comparison of rows fails. Invoice dates repeat every 730 days from 2023-01-01, so
// offsets 365 to 729 fall in this year, about half of the million lines.
const char* PERIODO =
    " WHERE e.CODIGO_EMPRESA = 'BES' AND e.ESTADO_FACTURA = 'F' AND e.FECHA_FACTURA BETWEEN '2024-01-01' AND '2024-12-31'";

// The summary's rows: families by gender, the ten products of most and of least value.
const QString RESUMEN = QStringLiteral(
    "SELECT ORDEN, SECUENCIA, REGISTRO, VALOR1::numeric(19,4), VALOR2::numeric(19,4), VALOR3::numeric(19,4),"
    "       VALOR4::numeric(19,4), VALOR5::numeric(19,4)"
    "  FROM fa_resumen_venta('BES', NULL, '2024-01-01', '2024-12-31', 10, 0, 'L') ORDER BY ORDEN, SECUENCIA");
// Adds up the lines per product once, in v, and builds all three parts from those sums: 40 family
// rows, then the ten products of most value and the ten of least, 60 rows in all.
QString Resumen_directo()
{
    // Each line is rounded to 4 decimals before it is summed; rounding only the total could differ
    // in the last digit and fail the comparison. Equal values are ordered by product code, which
    // keeps both the choice of ten and their order fixed.
    return QStringLiteral(
               "WITH v AS (SELECT d.CODIGO_PRODUCTO, sum(round(d.VALOR_NETO * e.TASA_MONEDA_BASE, 4)) AS valor %1 %2"
               "            GROUP BY d.CODIGO_PRODUCTO),"
               " x AS (SELECT p.CODIGO_PRODUCTO, p.DESCRIPCION_PRODUCTO, p.CODIGO_FAMILIA, t.GENERO, v.valor FROM v"
               "         JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = 'BES' AND p.CODIGO_PRODUCTO = v.CODIGO_PRODUCTO"
               "         JOIN IN_TIPO_SUBCODIGO t ON t.CODIGO_EMPRESA = 'BES'"
               "                                 AND t.CODIGO_TIPO_SUBCODIGO = p.CODIGO_TIPO_SUBCODIGO)"
               "SELECT 1, row_number() OVER (ORDER BY f.CODIGO_FAMILIA), rtrim(f.CODIGO_FAMILIA) || ': ' || f.DESCRIPCION_FAMILIA,"
               "       coalesce(sum(x.valor) FILTER (WHERE x.GENERO = 'M'), 0)::numeric(19,4),"
               "       coalesce(sum(x.valor) FILTER (WHERE x.GENERO = 'F'), 0)::numeric(19,4),"
               "       coalesce(sum(x.valor) FILTER (WHERE x.GENERO = 'U'), 0)::numeric(19,4),"
               "       coalesce(sum(x.valor) FILTER (WHERE x.GENERO NOT IN ('M', 'F', 'U')), 0)::numeric(19,4),"
               "       sum(x.valor)::numeric(19,4)"
               "  FROM x JOIN IN_FAMILIA f ON f.CODIGO_EMPRESA = 'BES' AND f.CODIGO_FAMILIA = x.CODIGO_FAMILIA"
               " GROUP BY f.CODIGO_FAMILIA, f.DESCRIPCION_FAMILIA "
               "UNION ALL (SELECT 2, row_number() OVER (ORDER BY x.valor DESC, x.CODIGO_PRODUCTO),"
               "       rtrim(x.CODIGO_PRODUCTO) || ': ' || x.DESCRIPCION_PRODUCTO, NULL, NULL, NULL, NULL, x.valor::numeric(19,4)"
               "  FROM x ORDER BY x.valor DESC, x.CODIGO_PRODUCTO LIMIT 10) "
               "UNION ALL (SELECT 3, row_number() OVER (ORDER BY x.valor, x.CODIGO_PRODUCTO),"
               "       rtrim(x.CODIGO_PRODUCTO) || ': ' || x.DESCRIPCION_PRODUCTO, NULL, NULL, NULL, NULL, x.valor::numeric(19,4)"
               "  FROM x ORDER BY x.valor, x.CODIGO_PRODUCTO LIMIT 10) "
               "ORDER BY 1, 2")
        .arg(QLatin1String(LINEAS), QLatin1String(PERIODO));
}

// Sales by family and month.
const QString FAMILIAS_MES = QStringLiteral(
    "SELECT ENTIDAD, DESCRIPCION, PERIODO, VALOR::numeric(19,4)"
    "  FROM fa_venta_sfm('BES', 2, NULL, NULL, NULL, NULL, 'L', '2024-01-01', '2024-12-31', 'N') ORDER BY ENTIDAD, PERIODO");
// Gives a row per family and month with sales, 480 for this data (40 families by 12 months),
// ordered by the same two keys as FAMILIAS_MES because Compara matches rows by position.
QString Familias_mes_directo()
{
    return QStringLiteral("SELECT rtrim(p.CODIGO_FAMILIA), f.DESCRIPCION_FAMILIA, to_char(e.FECHA_FACTURA, 'YYYY-MM'),"
                          "       sum(round(d.VALOR_NETO * e.TASA_MONEDA_BASE, 4))::numeric(19,4) %1"
                          "  JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = 'BES' AND p.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO"
                          "  JOIN IN_FAMILIA f ON f.CODIGO_EMPRESA = 'BES' AND f.CODIGO_FAMILIA = p.CODIGO_FAMILIA"
                          " %2 GROUP BY 1, 2, 3 ORDER BY 1, 3")
        .arg(QLatin1String(LINEAS), QLatin1String(PERIODO));
}

// The profit margins report's query, read from its report file, with its selection: the company and
// the year. Empty after printing why when the file cannot be read.
QString Margen()
{
    // QEV_INFORMES_BENCH is joined to the file name as adjacent string literals, so it has to be a
    // literal itself and end with the path separator.
    QFile archivo(QStringLiteral(QEV_INFORMES_BENCH "FA_Venta_Margen.rpt"));
    if (!archivo.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench: %s: %s\n", qPrintable(archivo.fileName()), qPrintable(archivo.errorString()));
        return QString();
    }
    const QString texto = QString::fromUtf8(archivo.readAll());
    // The 9 is the length of the opening mark, which moves the position to the first character of
    // the query. A mark that is not found gives -1 + 9 = 8, so any value below 9 means it is
    // absent, while a mark at the very start gives 9 and is accepted.
    const qsizetype inicio = texto.indexOf(QStringLiteral("<![CDATA[")) + 9;
    const qsizetype fin = texto.indexOf(QStringLiteral("]]>"), inicio);
    // The empty text goes on to Filas, where the server answers it with an empty-query status;
    // that counts as a failure and stops the run.
    if (inicio < 9 || fin < 0)
        return QString();
    // The selection is on the day summary table, not on the invoices, and has to name the same
    // company and dates as PERIODO.
    return texto.mid(inicio, fin - inicio)
        .replace(QStringLiteral("{SELECCION}"),
                 QStringLiteral("FA_RESUMENDIA_PR.CODIGO_EMPRESA = 'BES' AND FA_RESUMENDIA_PR.FECHA_RESUMEN >= '2024-01-01'"
                                " AND FA_RESUMENDIA_PR.FECHA_RESUMEN <= '2024-12-31'"));
}
QString Margen_directo()
{
    // The casts give each figure the same number of decimals as the report, since rows are
    // compared as text. The margin is net less cost, and its percentage is over net: at a rate of
    // 1, a net of 90 with a cost of 54 leaves 36, or 40 %. The nullif turns a net of zero into a
    // null percentage instead of a division error.
    return QStringLiteral(
               "SELECT g.NOMBRE_EMPRESA, rtrim(p.CODIGO_FAMILIA) || ': ' || coalesce(f.DESCRIPCION_FAMILIA, ''),"
               "       rtrim(p.CODIGO_PRODUCTO), p.DESCRIPCION_PRODUCTO, sum(d.CANTIDAD_ST)::numeric(19,3),"
               "       sum(round(d.VALOR_NETO * e.TASA_MONEDA_BASE, 4))::numeric(19,4),"
               "       round(sum(d.COSTO_TOTAL), 4)::numeric(19,4),"
               "       round(sum(round(d.VALOR_NETO * e.TASA_MONEDA_BASE, 4)) - sum(d.COSTO_TOTAL), 4)::numeric(19,4),"
               "       round((sum(round(d.VALOR_NETO * e.TASA_MONEDA_BASE, 4)) - sum(d.COSTO_TOTAL)) * 100"
               "             / nullif(sum(round(d.VALOR_NETO * e.TASA_MONEDA_BASE, 4)), 0), 2) %1"
               "  JOIN GN_EMPRESA g ON g.CODIGO_EMPRESA = e.CODIGO_EMPRESA"
               "  JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = 'BES' AND p.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO"
               "  LEFT JOIN IN_FAMILIA f ON f.CODIGO_EMPRESA = 'BES' AND f.CODIGO_FAMILIA = p.CODIGO_FAMILIA"
               " %2"
               " GROUP BY g.NOMBRE_EMPRESA, p.CODIGO_FAMILIA, f.DESCRIPCION_FAMILIA, p.CODIGO_PRODUCTO, p.DESCRIPCION_PRODUCTO"
               " ORDER BY p.CODIGO_FAMILIA, p.CODIGO_PRODUCTO")
        .arg(QLatin1String(LINEAS), QLatin1String(PERIODO));
}

// The rows of the last result of the statements, a line each; empty after printing why on failure.
QStringList Filas(PGconn* c, const QString& sql, bool& ok)
{
    QStringList filas;
    ok = PQsendQuery(c, sql.toUtf8().constData()) == 1;
    PGresult* ultimo = nullptr;
    // The loop goes on after an error, because libpq accepts no new command on the connection
    // until PQgetResult has returned null. Each result is owned here: the one before is cleared as
    // the next arrives, and the last is kept for its rows.
    while (PGresult* r = PQgetResult(c)) {
        const ExecStatusType estado = PQresultStatus(r);
        if (estado != PGRES_COMMAND_OK && estado != PGRES_TUPLES_OK) {
            std::fprintf(stderr, "bench: %s", PQresultErrorMessage(r));
            ok = false;
        }
        if (ultimo)
            PQclear(ultimo);
        ultimo = r;
    }
    // No result at all also counts as a failure, so a true ok means there was a last result to
    // read.
    if (!ok || !ultimo) {
        if (ultimo)
            PQclear(ultimo);
        ok = false;
        return filas;
    }
    for (int f = 0; f < PQntuples(ultimo); ++f) {
        QStringList celdas;
        for (int k = 0; k < PQnfields(ultimo); ++k)
            celdas << QString::fromUtf8(PQgetvalue(ultimo, f, k));
        // PQgetvalue gives an empty text for a null, so a null and an empty cell look the same in
        // the comparison.
        filas << celdas.join(QLatin1Char('|'));
    }
    PQclear(ultimo);
    return filas;
}

// Checks that both queries return the same rows, then times them in turns. False means an error or
// a difference; a ratio over the goal still returns true, and ratio is set only on success.
bool Compara(PGconn* c, const char* que, const QString& rutina, const QString& directo, double& ratio)
{
    bool ok = false;
    const QStringList a = Filas(c, rutina, ok);
    if (!ok)
        return false;
    const QStringList b = Filas(c, directo, ok);
    if (!ok)
        return false;
    // Two empty results would be equal, yet timing them would prove nothing, so no rows is a
    // failure too.
    if (a != b || a.isEmpty()) {
        std::fprintf(stderr, "bench: %s: %lld rows against %lld bare, or they differ\n", que,
                     static_cast<long long>(a.size()), static_cast<long long>(b.size()));
        // Prints at most the first five pairs. QStringList::value gives an empty text past the
        // end, so lists of different length are no problem.
        for (qsizetype i = 0; i < std::min<qsizetype>(std::max(a.size(), b.size()), 5); ++i)
            std::fprintf(stderr, "  %s\n  %s\n", qPrintable(a.value(i)), qPrintable(b.value(i)));
        return false;
    }
    // Both sides go through Filas, so the time of fetching and converting rows is in each. The
    // call stands before ok in the condition because it is the call that sets it.
    double t_rutina = 0, t_directo = 0;
    if (!Mide_a_turnos(
            VUELTAS, [&](int) { return !Filas(c, rutina, ok).isEmpty() && ok; },
            [&](int) { return !Filas(c, directo, ok).isEmpty() && ok; }, t_rutina, t_directo))
        return false;
    ratio = t_rutina / t_directo;
    Informa_razon("bench_Estadisticas", QString::fromUtf8(que) + QStringLiteral(", 1 000 000 lines"), t_rutina, t_directo, META,
                  true, VUELTAS);
    std::printf("%-34s %9.1f ms  bare %9.1f ms  ratio %.2f (goal <= %.1f)  %lld rows\n", que, t_rutina, t_directo, ratio,
                META, static_cast<long long>(a.size()));
    return true;
}

} // namespace

int main()
{
    if (!Servidor_bench())
        return 2;
    std::printf("bench_Estadisticas: loading 1 000 000 invoice lines and their day summary...\n");
    // Output to a pipe or file is buffered, and without the flush the notice would appear only
    // after the long load it announces.
    std::fflush(stdout);
    PGconn* c = Conecta_con_datos(DATOS);
    if (!c)
        return 1;
    double r1 = 0, r2 = 0, r3 = 0;
    // The first comparison that fails stops the ones after it, and the report file is not even
    // read unless the first two have passed.
    const bool ok = Compara(c, "sales summary ('L', 10)", RESUMEN, Resumen_directo(), r1)
                    && Compara(c, "sales by family and month", FAMILIAS_MES, Familias_mes_directo(), r2)
                    && Compara(c, "profit margins report", Margen(), Margen_directo(), r3);
    PQfinish(c);
    if (!ok)
        return 1;
    // The goal is checked only here, so one slow query does not keep the others from being
    // measured and printed.
    return r1 <= META && r2 <= META && r3 <= META ? 0 : 1;
}
