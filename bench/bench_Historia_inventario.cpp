// The reports of a chain against the length of its history, with no month ever closed by hand. A
// company of 100 warehouses, 10 branches and 1 000 products in 40 families; each size writes, for
// its days, directly (the engine's triggers off):
// - nine authorised movements a day per warehouse of 3 lines each (entries and exits by turns,
//   valued as the engine leaves them), and 100 pending movements of 3 lines that stay at every size;
// - 25 invoices a day per branch of 11 lines, one in 25 cancelled, the day summary of the posted ones
//   made by its rebuild (fa_resumen_dia_reconstruye).
// First 2025 (about 1 000 000 movement lines and as many invoice lines), then the four years before
// (about 5 000 000 of each). The direct writes bypass the figures the movements' triggers keep (the
// lines in date order with the company's average after each, every month start): after each fill
// they are made from the lines as an upgraded database has them made (in_kardex_rehace), the month
// starts the reads start from (May to July 2025) are checked against the ledger
// (in_verifica_periodos), and each read is timed, all over 2025:
// - the kardex of one warehouse for June (in_rpt_kardex) and the inventory value of every warehouse
//   at 15 June (in_rpt_valor_inventario);
// - the sales summary of June, every branch (fa_resumen_venta) and the sales by family and month of
//   the year (fa_venta_sfm);
// - the product inquiry's movements of one product: the pending ones and June's authorised ones,
//   as the inquiry reads them (conPRODUCTO's own statements); June's alone, and a bare read of the
//   same rows;
// - the invoice list of one branch and series for June, as the invoice form reads it.
// Then a back-dated entry of every product (dated in March 2025, made and authorised through the
// engine, its figures worked out again by its triggers) and every read timed again. Meanwhile, from
// two other connections, a movement of another company is saved and authorised under a 1 s lock
// bound (on a connection that has saved once before), and the month starts after the entry are
// checked against the ledger.
// Goals: each read at 5 000 000 lines takes at most 1.3 times as long as at 1 000 000 (medians of 5
// rounds, of 21 for a read under 100 ms), before and after the back-dated entry; the inquiry's month
// at most 1.5 times the bare read of its rows; the kardex of one warehouse reads that warehouse's
// lines of the month only, before and after the back-dated entry (counted in the server's
// statistics of the statement's transaction); the other company's save answers within 1 s; the
// month starts checked equal the ledger's. The rows
// of the sales and the inquiry are compared between the sizes; the inventory reports' rows from the
// months kept are compared once, at 1 000 000, with those they give from every line. With
// QEV_BENCH_PLANES set the plans of each read are printed; with QEV_BENCH_BODEGAS the company has
// that many warehouses (and as many times fewer lines) for a quicker run.
//
// Run by ./qev bench, on the throwaway server with the central schema it starts (bench_comun.h).
#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include <libpq-fe.h>

#include "bench_comun.h"
#include "conPRODUCTO.h"

namespace {

// The rounds of a read, and of one under 100 ms (whose time a busy machine moves more).
constexpr int VUELTAS = 5;
constexpr int VUELTAS_BREVES = 21;
constexpr double META = 1.3;
const char* const BENCH = "bench_Historia_inventario";
// The measures from the sales summary on (the first two are the inventory reports).
constexpr size_t VENTAS = 2;
// The inquiry's month and the bare read of its rows.
constexpr size_t CONSULTA_MES = 6;
constexpr size_t LECTURA_DESNUDA = 7;
constexpr double META_DESNUDA = 1.5;
// The other company's save during the upkeep of the figures, in milliseconds.
constexpr double META_OTRA_EMPRESA = 1000;

// The warehouses: 100, or QEV_BENCH_BODEGAS (at least 7) for a quicker, smaller run while the
// figures' upkeep is worked on (the lines are as many times fewer).
int Bodegas()
{
    const int n = qEnvironmentVariableIntValue("QEV_BENCH_BODEGAS");
    return n >= 7 ? n : 100;
}

// Each statement with the number of warehouses in.
QByteArray Con_bodegas(QString sql)
{
    return sql.replace(QStringLiteral("@BODEGAS@"), QString::number(Bodegas())).toUtf8();
}

const char* CATALOGO =
    "SET client_min_messages = warning;"
    "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('HIS', 'Historia', '1');"
    "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('HIS', 'PRO', 'P');"
    "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)"
    " VALUES ('HIS', 'SIN', 'Sin', 'NO');"
    "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA)"
    " SELECT 'HIS', 'F' || lpad(f::text, 2, '0'), 'Familia ' || f FROM generate_series(0, 39) f;"
    "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)"
    " SELECT 'HIS', CODIGO_FAMILIA, 'SUB', 'S' FROM IN_FAMILIA WHERE CODIGO_EMPRESA = 'HIS';"
    "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('HIS', 'MAR', 'M');"
    // One product in ten valued at the warehouse's average.
    "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, SUGERENCIA_COMPRA,"
    " CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
    " SELECT 'HIS', 'P' || lpad(i::text, 4, '0'), 'Producto ' || i, CASE WHEN i % 10 = 0 THEN 'B' ELSE 'P' END, 'E',"
    "        'PRO', 'SIN', 'F' || lpad((i % 40)::text, 2, '0'), 'SUB', 'MAR'"
    " FROM generate_series(0, 999) i;"
    "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
    " SELECT 'HIS', CODIGO_PRODUCTO, 'UNI', 'Unidad', 1, 'A' FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'HIS';"
    "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA)"
    " SELECT 'HIS', 'B' || lpad(b::text, 3, '0'), 'Bodega ' || b FROM generate_series(1, @BODEGAS@) b;"
    "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)"
    " SELECT 'HIS', CODIGO_BODEGA, 'U1', 'U' FROM IN_BODEGA WHERE CODIGO_EMPRESA = 'HIS';"
    "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO,"
    " DESCRIPCION_CORTA_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO, SUGERENCIA_DE_COMPRA)"
    " VALUES ('HIS', 'ENT', 'Entrada', 'Ent', 'E', 0), ('HIS', 'SAL', 'Salida', 'Sal', 'S', 0);"
    // The rebuild of the day summary is an administrator's.
    "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM, PERMITE_COS)"
    " VALUES (qev_usuario(), 'S', 'U', 1, 1) ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_ADM = 1, PERMITE_COS = 1;"
    // The sales' catalogues, past their keys as the documents are.
    "SET session_replication_role = replica;"
    "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL)"
    " SELECT 'HIS', 'S' || lpad(s::text, 2, '0'), 'Sucursal ' || s FROM generate_series(1, 10) s;"
    "INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR)"
    " SELECT 'HIS', 'V' || v, 'Vendedor ' || v FROM generate_series(0, 9) v;"
    "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
    " VALUES ('HIS', 'GTQ', 'Quetzal', 'Q', 1);"
    "INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE,"
    " EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO,"
    " CODIGO_CONDICION, PAGA_EN_CHEQUES) VALUES ('HIS', 1, 'Cliente', '2000-01-01', 0, 'N', 'S', 'L', 'I', 'GEN', 'GTQ',"
    " 'PUB', 'CRE', 'N');"
    // The pending movements, one per warehouse, dated at the end of 2025.
    "INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,"
    " FECHA_MOVIMIENTO, ESTADO_MOVIMIENTO)"
    " SELECT 'HIS', 'B' || lpad(b::text, 3, '0'), 'ENT', 900000 + b, timestamp '2025-12-30 10:00', 'P'"
    " FROM generate_series(1, @BODEGAS@) b;"
    "INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,"
    " CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, ENTRADA_ST, FECHA_MOVIMIENTO)"
    " SELECT 'HIS', 'B' || lpad(b::text, 3, '0'), 'ENT', 900000 + b, 'U1',"
    "        'P' || lpad(((b * 101 + i * 29) % 1000)::text, 4, '0'), 'UNI', 4, 4, timestamp '2025-12-30 10:00'"
    " FROM generate_series(1, @BODEGAS@) b, generate_series(1, 3) i;"
    "SET session_replication_role = origin;"
    // Another company, whose saves go on while HIS's figures are worked out.
    "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('OTR', 'Otra', '2');"
    "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('OTR', 'PRO', 'P');"
    "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)"
    " VALUES ('OTR', 'SIN', 'Sin', 'NO');"
    "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('OTR', 'F00', 'F');"
    "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)"
    " VALUES ('OTR', 'F00', 'SUB', 'S');"
    "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('OTR', 'MAR', 'M');"
    "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, SUGERENCIA_COMPRA,"
    " CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
    " VALUES ('OTR', 'P0001', 'Producto', 'P', 'E', 'PRO', 'SIN', 'F00', 'SUB', 'MAR');"
    "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
    " VALUES ('OTR', 'P0001', 'UNI', 'Unidad', 1, 'A');"
    "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('OTR', 'B001', 'Bodega');"
    "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES ('OTR', 'B001', 'U1', 'U');"
    "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO,"
    " DESCRIPCION_CORTA_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO, SUGERENCIA_DE_COMPRA) VALUES ('OTR', 'ENT', 'Entrada', 'Ent', 'E', 0);"
    "ANALYZE;";

// Authorised movements of the days [desde, hasta) written directly (the engine's triggers off,
// each line with its movement's date as the database keeps it): per warehouse and day nine movements, numbered by their day, two entries to each exit, their 3
// lines' products spread over the catalogue, the cost columns filled as the engine fills them.
QString Movimientos(const char* desde, const char* hasta)
{
    return QStringLiteral(
               "SET session_replication_role = replica;"
               "CREATE TEMP TABLE dias AS"
               " SELECT f::date - date '2000-01-01' AS n, f::date AS f FROM generate_series(date '%1', date '%2' - 1, interval '1 day') f;"
               "INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,"
               " FECHA_MOVIMIENTO, FECHA_AUTORIZO, ESTADO_MOVIMIENTO)"
               " SELECT 'HIS', 'B' || lpad(b::text, 3, '0'), CASE WHEN k % 3 = 2 THEN 'SAL' ELSE 'ENT' END, d.n * 10 + k,"
               "        d.f + interval '8 hours' + k * interval '1 hour' + b * interval '30 seconds', d.f + interval '20 hours', 'A'"
               " FROM generate_series(1, @BODEGAS@) b, dias d, generate_series(0, 8) k;"
               "INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,"
               " CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, SALIDA_UM, ENTRADA_ST, SALIDA_ST, COSTO_UNITARIO_ST,"
               " COSTO_TOTAL_MOV, COSTO_PROMEDIO_ST, COSTO_PROMEDIO_BP, FECHA_MOVIMIENTO)"
               " SELECT 'HIS', 'B' || lpad(b::text, 3, '0'), x.tipo, d.n * 10 + k, 'U1',"
               "        'P' || lpad(((d.n * 37 + b * 101 + k * 7 + i * 13) % 1000)::text, 4, '0'), 'UNI', x.ent, x.sal, x.ent, x.sal,"
               "        x.costo, round(x.costo * (x.ent + x.sal), 10), x.costo, x.costo,"
               "        d.f + interval '8 hours' + k * interval '1 hour' + b * interval '30 seconds'"
               " FROM generate_series(1, @BODEGAS@) b, dias d, generate_series(0, 8) k, generate_series(1, 3) i"
               " CROSS JOIN LATERAL (SELECT CASE WHEN k % 3 = 2 THEN 'SAL' ELSE 'ENT' END AS tipo,"
               "                            CASE WHEN k % 3 = 2 THEN 0 ELSE 5 + (i + k) % 7 END AS ent,"
               "                            CASE WHEN k % 3 = 2 THEN 9 ELSE 0 END AS sal,"
               "                            round(10 + (d.n % 400) / 37.0 + i / 13.0 + b / 7.0, 10) AS costo) x;"
               "DROP TABLE dias;"
               "SET session_replication_role = origin;"
               "ANALYZE IN_MOVIMIENTO_ENC; ANALYZE IN_MOVIMIENTO_DET;")
        .arg(QLatin1String(desde), QLatin1String(hasta));
}

// Invoices of the days [desde, hasta) written directly: per branch and day 25 of series FC,
// numbered by their day, of 11 lines each (products spread over the catalogue), one in 25
// cancelled, the others posted; then the day summary of the days made again by its rebuild (its
// rows past their keys too).
QString Ventas(const char* desde, const char* hasta)
{
    return QStringLiteral(
               "SET session_replication_role = replica;"
               "CREATE TEMP TABLE dias AS"
               " SELECT f::date - date '2000-01-01' AS n, f::date AS f FROM generate_series(date '%1', date '%2' - 1, interval '1 day') f;"
               "INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA,"
               " CODIGO_CLIENTE, CODIGO_VENDEDOR, CODIGO_MONEDA, TASA_DOLAR, ESTADO_FACTURA, MONTO_TOTAL)"
               " SELECT 'HIS', 'S' || lpad(s::text, 2, '0'), 'FC', d.n * 25 + k, d.f, 1, 'V' || (d.n + k) % 10, 'GTQ', 0.125,"
               "        CASE WHEN (d.n + k + s) % 25 = 0 THEN 'X' ELSE 'F' END, 100 + k"
               " FROM generate_series(1, 10) s, dias d, generate_series(0, 24) k;"
               "INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, CODIGO_UM,"
               " CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, VALOR_BRUTO, VALOR_NETO, VALOR_IVA, VALOR_TOTAL, COSTO_TOTAL)"
               " SELECT 'HIS', 'S' || lpad(s::text, 2, '0'), 'FC', d.n * 25 + k,"
               "        'P' || lpad(((d.n * 31 + s * 211 + k * 53 + i * 17) % 2000)::text, 4, '0'), 'UNI', i, x.cantidad, x.cantidad,"
               "        x.neto, x.neto, round(x.neto * 0.12, 4), round(x.neto * 1.12, 4), round(x.neto * 0.6, 4)"
               " FROM generate_series(1, 10) s, dias d, generate_series(0, 24) k, generate_series(1, 11) i"
               " CROSS JOIN LATERAL (SELECT 1 + (k + i) % 5 AS cantidad,"
               "                            round((1 + (k + i) % 5) * (10 + (d.n * 13 + i * 7) % 90) * 1.0, 4) AS neto) x;"
               "DROP TABLE dias;"
               "ANALYZE FA_FACTURA_ENC; ANALYZE FA_FACTURA_DET;"
               "SELECT fa_resumen_dia_reconstruye('HIS', date '%1', date '%2' - 1);"
               "SET session_replication_role = origin;"
               "ANALYZE FA_RESUMENDIA_PR;")
        .arg(QLatin1String(desde), QLatin1String(hasta));
}

// The reads timed, as their forms make them.
const char* KARDEX =
    "SELECT CODIGO_BODEGA, CODIGO_PRODUCTO, ORDEN, FECHA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, ENTRADA_ST,"
    " SALIDA_ST, SALDO_ST, COSTO_UNITARIO, COSTO_TOTAL, SALDO_VALOR"
    " FROM in_rpt_kardex('HIS', 'B007', 'B007', NULL, NULL, '2025-06-01', '2025-06-30', 0, 0)"
    " ORDER BY CODIGO_BODEGA, CODIGO_PRODUCTO, ORDEN";
const char* VALOR =
    "SELECT CODIGO_BODEGA, CODIGO_PRODUCTO, EXISTENCIA_ST, COSTO_UNITARIO, VALOR"
    " FROM in_rpt_valor_inventario('HIS', NULL, NULL, NULL, NULL, '2025-06-15', 0) ORDER BY CODIGO_BODEGA, CODIGO_PRODUCTO";
const char* RESUMEN =
    "SELECT ORDEN, SECUENCIA, REGISTRO, VALOR1, VALOR2, VALOR3, VALOR4, VALOR5"
    " FROM fa_resumen_venta('HIS', NULL, '2025-06-01', '2025-06-30', 10, 0, 'L') ORDER BY ORDEN, SECUENCIA";
const char* FAMILIAS_MES =
    "SELECT ENTIDAD, DESCRIPCION, PERIODO, VALOR"
    " FROM fa_venta_sfm('HIS', 2, NULL, NULL, NULL, NULL, 'L', '2025-01-01', '2025-12-31', 'N') ORDER BY ENTIDAD, PERIODO";
// The invoice form's list: its columns, its joins and its condition (the branch, the series, the
// states ticked and the date range).
const char* LISTA =
    "Select FA_FACTURA_ENC.NUMERO_FACTURA, FA_FACTURA_ENC.FECHA_FACTURA,"
    " GN_CLIENTE.CODIGO_CLIENTE || ': ' || GN_CLIENTE.NOMBRE_CLIENTE,"
    " rtrim(GN_VENDEDOR.CODIGO_VENDEDOR) || ': ' || GN_VENDEDOR.NOMBRE_VENDEDOR,"
    " Case FA_FACTURA_ENC.ESTADO_FACTURA When 'P' Then 'P: Pendiente' When 'F' Then 'F: Facturada' Else 'X: Anulada' End,"
    " FA_FACTURA_ENC.FECHA_CREACION, FA_FACTURA_ENC.USUARIO_CREACION, FA_FACTURA_ENC.CODIGO_MONEDA, FA_FACTURA_ENC.MONTO_TOTAL"
    " From FA_FACTURA_ENC Join GN_CLIENTE On GN_CLIENTE.CODIGO_EMPRESA = FA_FACTURA_ENC.CODIGO_EMPRESA"
    " And GN_CLIENTE.CODIGO_CLIENTE = FA_FACTURA_ENC.CODIGO_CLIENTE Join GN_VENDEDOR On GN_VENDEDOR.CODIGO_EMPRESA ="
    " FA_FACTURA_ENC.CODIGO_EMPRESA And GN_VENDEDOR.CODIGO_VENDEDOR = FA_FACTURA_ENC.CODIGO_VENDEDOR"
    " Where FA_FACTURA_ENC.CODIGO_EMPRESA = $1 And FA_FACTURA_ENC.CODIGO_SUCURSAL = $2 And FA_FACTURA_ENC.CODIGO_SERIE = $3"
    " And FA_FACTURA_ENC.ESTADO_FACTURA In (' ', 'P', 'F', 'X')"
    " And FA_FACTURA_ENC.FECHA_FACTURA >= $4::date And FA_FACTURA_ENC.FECHA_FACTURA <= $5::date";

// The same rows as the inquiry's month, read bare: the product's authorised lines of June found by
// product and date, each by its key, with their movement's date.
const char* DESNUDA =
    "SELECT k.CODIGO_BODEGA, k.FECHA_MOVIMIENTO, k.CODIGO_TIPO_MOVIMIENTO, k.NUMERO_MOVIMIENTO, d.CODIGO_UBICA, d.CODIGO_UM,"
    " d.ENTRADA_UM, d.SALIDA_UM, d.COSTO_UNITARIO_ST, d.COSTO_TOTAL_MOV"
    " FROM IN_KARDEX_LINEA k JOIN IN_MOVIMIENTO_DET d USING (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO,"
    " NUMERO_MOVIMIENTO, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM)"
    " WHERE k.CODIGO_EMPRESA = $1 AND k.CODIGO_PRODUCTO = $2 AND k.FECHA_MOVIMIENTO >= $3::date"
    " AND k.FECHA_MOVIMIENTO < $4::date + 1 ORDER BY k.FECHA_MOVIMIENTO, k.CODIGO_BODEGA";

// One read: a statement and its values.
struct Lectura {
    QString sql;
    QList<QByteArray> valores;
};

// A read's rows as one text, or an empty text on an error; the milliseconds it took.
QString Filas(PGconn* c, const Lectura& l, double* ms = nullptr)
{
    std::vector<const char*> valores;
    for (const QByteArray& v : l.valores)
        valores.push_back(v.constData());
    const QByteArray sql = l.sql.toUtf8();
    QElapsedTimer reloj;
    reloj.start();
    PGresult* r = PQexecParams(c, sql.constData(), static_cast<int>(valores.size()), nullptr, valores.data(), nullptr, nullptr, 0);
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
        // A read without rows is told apart from an error.
        filas += QLatin1Char('.');
    }
    PQclear(r);
    return filas;
}

// What is timed: each entry is one or more reads, timed together.
struct Medicion {
    const char* que;
    std::vector<Lectura> lecturas;
};

std::vector<Medicion> Mediciones()
{
    const QList<QByteArray> producto{"HIS", "P0130"};
    return {
        {"kardex of a warehouse for a month", {{QString::fromLatin1(KARDEX), {}}}},
        {"inventory value at a date", {{QString::fromLatin1(VALOR), {}}}},
        {"sales summary of a month, every branch (fa_resumen_venta)", {{QString::fromLatin1(RESUMEN), {}}}},
        {"sales by family and month of a year (fa_venta_sfm)", {{QString::fromLatin1(FAMILIAS_MES), {}}}},
        {"product inquiry: pending and a month's movements",
         {{conPRODUCTO::Sql_movimientos_pendientes(true), producto + QList<QByteArray>{"true"}},
          {conPRODUCTO::Sql_movimientos_autorizados(true), producto + QList<QByteArray>{"2025-06-01", "2025-06-30"}}}},
        {"invoice list of a branch for a month", {{QString::fromLatin1(LISTA), {"HIS", "S03", "FC", "2025-06-01", "2025-06-30"}}}},
        {"product inquiry: a month's movements",
         {{conPRODUCTO::Sql_movimientos_autorizados(true), producto + QList<QByteArray>{"2025-06-01", "2025-06-30"}}}},
        {"bare read of the inquiry's month rows", {{QString::fromLatin1(DESNUDA), producto + QList<QByteArray>{"2025-06-01", "2025-06-30"}}}},
    };
}

// One size: the lines, the median milliseconds of each measure and its rows.
struct Medida {
    long lineas = 0;
    long ventas = 0;
    // The figures made from the lines: their seconds, and the month starts the reads start from
    // (May to July 2025) against the ledger (those that differ, or are missing) and the seconds of
    // that check.
    double cifras = 0;
    long distintos = -1;
    double verifica = 0;
    std::vector<double> ms;
    std::vector<int> vueltas;
    std::vector<QString> filas;
};

bool Mide(PGconn* c, Medida* m)
{
    const std::vector<Medicion> mediciones = Mediciones();
    m->ms.clear();
    m->vueltas.clear();
    m->filas.clear();
    for (const Medicion& x : mediciones) {
        QString filas;
        double primera = 0;
        for (const Lectura& l : x.lecturas) {
            double ms = 0;
            const QString f = Filas(c, l, &ms);
            if (f.isEmpty())
                return false;
            filas += f;
            primera += ms;
        }
        const int vueltas = primera < 100 ? VUELTAS_BREVES : VUELTAS;
        std::vector<double> tiempos;
        for (int i = 0; i < vueltas; ++i) {
            double total = 0;
            for (const Lectura& l : x.lecturas) {
                double ms = 0;
                if (Filas(c, l, &ms).isEmpty())
                    return false;
                total += ms;
            }
            tiempos.push_back(total);
        }
        m->ms.push_back(Mediana(tiempos));
        m->vueltas.push_back(vueltas);
        m->filas.push_back(filas);
        // With QEV_BENCH_PLANES set, the plans each read was made with.
        if (!qEnvironmentVariableIsEmpty("QEV_BENCH_PLANES"))
            for (const Lectura& l : x.lecturas)
                std::printf("%s", qPrintable(Filas(c, {QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) ") + l.sql, l.valores})));
    }
    return true;
}

long Cuenta(PGconn* c, const char* sql)
{
    PGresult* r = PQexec(c, sql);
    const long n = PQresultStatus(r) == PGRES_TUPLES_OK ? std::atol(PQgetvalue(r, 0, 0)) : -1;
    PQclear(r);
    return n;
}

// The vacuum and statistics of the tables read, and their pages written, before a timing: the
// server's own vacuum of millions of new rows, or their writing, would run during the rounds.
bool Asienta(PGconn* c)
{
    return Ejecuta(c, "VACUUM (ANALYZE) IN_MOVIMIENTO_ENC, IN_MOVIMIENTO_DET, IN_KARDEX_LINEA, IN_SALDO_PERIODO, FA_FACTURA_ENC,"
                      " FA_FACTURA_DET, FA_RESUMENDIA_PR")
           && Ejecuta(c, "CHECKPOINT");
}

void Imprime(const char* que, const Medida& m)
{
    std::printf("%s: %s:\n", BENCH, que);
    const std::vector<Medicion> mediciones = Mediciones();
    for (size_t i = 0; i < mediciones.size(); ++i)
        std::printf("  %s: %.1f ms (%lld rows)\n", mediciones.at(i).que, m.ms.at(i),
                    static_cast<long long>(m.filas.at(i).count(QLatin1Char('\n'))));
    std::fflush(stdout);
}

// Lines written for the days [desde, hasta), the figures the triggers keep made from every line
// (the direct writes bypassed them), then every read timed.
bool Tamano(PGconn* c, const char* desde, const char* hasta, Medida* m)
{
    QElapsedTimer reloj;
    reloj.start();
    if (!Envia(c, QString::fromUtf8(Con_bodegas(Movimientos(desde, hasta)))))
        return false;
    const double carga = static_cast<double>(reloj.elapsed()) / 1000.0;
    reloj.restart();
    if (!Envia(c, Ventas(desde, hasta)))
        return false;
    const double carga_ventas = static_cast<double>(reloj.elapsed()) / 1000.0;
    m->lineas = Cuenta(c, "SELECT count(*) FROM IN_MOVIMIENTO_DET WHERE CODIGO_EMPRESA = 'HIS' AND NUMERO_MOVIMIENTO < 900000");
    m->ventas = Cuenta(c, "SELECT count(*) FROM FA_FACTURA_DET WHERE CODIGO_EMPRESA = 'HIS'");
    reloj.restart();
    if (!Ejecuta(c, "SELECT in_kardex_rehace('HIS')"))
        return false;
    m->cifras = static_cast<double>(reloj.elapsed()) / 1000.0;
    if (!Asienta(c))
        return false;
    reloj.restart();
    m->distintos = Cuenta(c, "SELECT count(*) FROM in_verifica_periodos('HIS', '2025-05-01', '2025-07-01')");
    m->verifica = static_cast<double>(reloj.elapsed()) / 1000.0;
    if (!Mide(c, m))
        return false;
    std::printf("%s: %ld movement lines (written in %.0f s, their figures made in %.0f s: %ld month-start rows; those of May to July 2025"
                " against the ledger in %.0f s: %ld differ), %ld invoice lines (written and summarised in %.0f s)\n",
                BENCH, m->lineas, carga, m->cifras,
                Cuenta(c, "SELECT count(*) FROM IN_SALDO_PERIODO WHERE CODIGO_EMPRESA = 'HIS'"), m->verifica, m->distintos,
                m->ventas, carga_ventas);
    Imprime(QStringLiteral("%1 lines, no month ever closed").arg(m->lineas).toUtf8().constData(), *m);
    return true;
}

// What the kardex of one warehouse for a month read: the lines and the lines in date order it
// fetched, and the passes over either table, against that warehouse's lines of the month.
struct Lectura_kardex {
    long propias = 0;
    long lineas = 0;
    long libro = 0;
    long pasadas = 0;
};

// The counters of the two tables in this transaction's statistics: lines, lines in date order,
// passes.
bool Contadores_kardex(PGconn* c, long* lineas, long* libro, long* pasadas)
{
    PGresult* r = PQexec(c, "SELECT coalesce(sum(idx_tup_fetch) FILTER (WHERE relname = 'in_movimiento_det'), 0),"
                            " coalesce(sum(idx_tup_fetch) FILTER (WHERE relname = 'in_kardex_linea'), 0),"
                            " coalesce(sum(seq_scan), 0)"
                            " FROM pg_stat_xact_user_tables WHERE relname IN ('in_movimiento_det', 'in_kardex_linea')");
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
    if (ok) {
        *lineas = std::atol(PQgetvalue(r, 0, 0));
        *libro = std::atol(PQgetvalue(r, 0, 1));
        *pasadas = std::atol(PQgetvalue(r, 0, 2));
    }
    PQclear(r);
    return ok;
}

// The counters are read before and after the kardex in one transaction, and the difference taken:
// a backend hands its counters to the server's statistics at most once a second, when idle, and
// until then the transaction's view holds those of the statements before it too (the inquiry's
// reads of a product's month, just timed, read as the kardex's). Within the transaction nothing is
// handed over, so the difference is the kardex's alone, its planning included.
bool Lee_kardex(PGconn* c, Lectura_kardex* k)
{
    k->propias = Cuenta(c, "SELECT count(*) FROM IN_KARDEX_LINEA WHERE CODIGO_EMPRESA = 'HIS' AND CODIGO_BODEGA = 'B007'"
                           " AND FECHA_MOVIMIENTO >= '2025-06-01' AND FECHA_MOVIMIENTO < '2025-07-01'");
    Lectura_kardex antes;
    const bool ok = Ejecuta(c, "BEGIN") && Contadores_kardex(c, &antes.lineas, &antes.libro, &antes.pasadas)
                    && !Filas(c, {QString::fromLatin1(KARDEX), {}}).isEmpty()
                    && Contadores_kardex(c, &k->lineas, &k->libro, &k->pasadas);
    k->lineas -= antes.lineas;
    k->libro -= antes.libro;
    k->pasadas -= antes.pasadas;
    return Ejecuta(c, "ROLLBACK") && ok;
}

// The back-dated entry: one of every product into B001 dated 10 March 2025, made and authorised
// through the engine from its own connection; while it runs, and again while its transaction is
// still open, another company's movement is saved and authorised from a third one under a 1 s
// lock bound. Then the month starts after it are checked against the ledger.
struct Atrasada {
    double segundos = 0;
    double otra_ms = 0;
    long distintos = -1;
    double verifica = 0;
};

bool Entrada_atrasada(PGconn* c, Atrasada* a)
{
    PGconn* mantiene = Conecta_bench();
    PGconn* otra = Conecta_bench();
    bool ok = mantiene && otra;
    const char* entrada =
        "SELECT in_movimiento_nuevo('HIS', 'B001', 'ENT', '2025-03-10 09:00', NULL, NULL,"
        " ARRAY(SELECT ('U1', CODIGO_PRODUCTO, 'UNI', 2)::in_linea_movimiento FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'HIS'"
        " ORDER BY 1), 0, true)";
    const char* guarda_otra =
        "SELECT in_movimiento_aplica('OTR', 'B001', 'ENT', in_movimiento_crea('OTR', 'B001', 'ENT', localtimestamp(0), NULL, NULL,"
        " ARRAY[('U1', 'P0001', 'UNI', 1)]::in_linea_movimiento[]))";
    // The other company's connection has saved once before, as a till's or a form's long-lived one
    // has: what is timed is the wait, not its first use's set-up (the same with no upkeep running).
    ok = ok && Ejecuta(otra, "SET lock_timeout = '1s'") && Ejecuta(otra, guarda_otra) && Ejecuta(mantiene, "BEGIN");
    QElapsedTimer reloj;
    reloj.start();
    ok = ok && PQsendQuery(mantiene, entrada) == 1;
    // The other company's save once the entry is under way, and again when it is done but open.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    for (int vez = 0; ok && vez < 2; ++vez) {
        QElapsedTimer guarda;
        guarda.start();
        ok = Ejecuta(otra, guarda_otra);
        a->otra_ms = std::max(a->otra_ms, static_cast<double>(guarda.nsecsElapsed()) / 1e6);
        if (ok && vez == 0) {
            while (PGresult* r = PQgetResult(mantiene)) {
                ok = ok && PQresultStatus(r) == PGRES_TUPLES_OK;
                if (PQresultStatus(r) != PGRES_TUPLES_OK)
                    std::fprintf(stderr, "bench: %s", PQerrorMessage(mantiene));
                PQclear(r);
            }
            a->segundos = static_cast<double>(reloj.elapsed()) / 1000.0;
        }
    }
    ok = ok && Ejecuta(mantiene, "COMMIT");
    if (mantiene)
        PQfinish(mantiene);
    if (otra)
        PQfinish(otra);
    reloj.restart();
    a->distintos = ok ? Cuenta(c, "SELECT count(*) FROM in_verifica_periodos('HIS', '2025-03-01', '2025-12-31')") : -1;
    a->verifica = static_cast<double>(reloj.elapsed()) / 1000.0;
    std::printf("%s: a back-dated entry of every product authorised in %.1f s; another company's save meanwhile %.1f ms;"
                " the month starts after it against the ledger in %.1f s: %ld differ\n",
                BENCH, a->segundos, a->otra_ms, a->verifica, a->distintos);
    std::fflush(stdout);
    return ok && a->distintos == 0;
}

// The rows of two sizes from the measure `desde` on (the inventory reports' balances take the years
// before in: theirs differ).
bool Iguales(const Medida& una, const Medida& otra, const char* que, size_t desde = 0)
{
    const bool iguales = una.filas.size() == otra.filas.size()
                         && std::equal(una.filas.begin() + desde, una.filas.end(), otra.filas.begin() + desde);
    if (!iguales)
        std::fprintf(stderr, "%s: %s\n", BENCH, que);
    return iguales;
}

// The goal of each measure, a size against the first.
bool Informa(const Medida& grande, const Medida& uno, const QString& estado)
{
    const std::vector<Medicion> mediciones = Mediciones();
    bool cumple = true;
    for (size_t i = 0; i < mediciones.size(); ++i)
        cumple = Informa_razon(BENCH,
                               QStringLiteral("%1, %2 lines / %3 lines, %4")
                                   .arg(QString::fromLatin1(mediciones.at(i).que))
                                   .arg(grande.lineas)
                                   .arg(uno.lineas)
                                   .arg(estado),
                               grande.ms.at(i), uno.ms.at(i), META, true, grande.vueltas.at(i))
                 && cumple;
    return cumple;
}

// The inquiry's month against the bare read of its rows.
bool Informa_desnuda(const Medida& m, const QString& estado)
{
    return Informa_razon(BENCH, QStringLiteral("product inquiry's month / a bare read of its rows, %1 lines, %2").arg(m.lineas).arg(estado),
                         m.ms.at(CONSULTA_MES), m.ms.at(LECTURA_DESNUDA), META_DESNUDA, true, m.vueltas.at(CONSULTA_MES));
}

bool Informa_kardex(const Lectura_kardex& k, long lineas, const QString& estado)
{
    const bool cumple = k.pasadas == 0 && k.lineas <= k.propias && k.libro <= k.propias;
    std::printf("%s: the kardex of one warehouse for a month at %ld lines, %s, read %ld lines and %ld lines in date order by key,"
                " %ld passes over a table; the warehouse has %ld lines that month\n",
                BENCH, lineas, qPrintable(estado), k.lineas, k.libro, k.pasadas, k.propias);
    Anota_resumen(BENCH, QStringLiteral("kardex of one warehouse for a month reads its lines only, %1 lines, %2").arg(lineas).arg(estado),
                  QStringLiteral("%1 líneas, %2 en orden de fecha, %3 pasadas; la bodega tiene %4")
                      .arg(k.lineas)
                      .arg(k.libro)
                      .arg(k.pasadas)
                      .arg(k.propias),
                  QStringLiteral("<= %1, sin pasadas").arg(k.propias), cumple);
    return cumple;
}

// The month starts against the ledger: after the figures were made from every line, and after the
// back-dated entry's upkeep.
bool Informa_libro(const Medida& m, const Atrasada& a)
{
    const bool hechas = m.distintos == 0;
    Anota_resumen(BENCH, QStringLiteral("month starts of May-July 2025 equal to the ledger once made from every line, %1 lines").arg(m.lineas),
                  QStringLiteral("%1 distintos (hechas en %2 s, comprobadas en %3 s)")
                      .arg(m.distintos)
                      .arg(m.cifras, 0, 'f', 0)
                      .arg(m.verifica, 0, 'f', 0),
                  QStringLiteral("0"), hechas);
    const bool atrasada = a.distintos == 0;
    Anota_resumen(BENCH, QStringLiteral("month starts equal to the ledger after a back-dated entry, %1 lines").arg(m.lineas),
                  QStringLiteral("%1 distintos (comprobadas en %2 s)").arg(a.distintos).arg(a.verifica, 0, 'f', 0),
                  QStringLiteral("0"), atrasada);
    return hechas && atrasada;
}

bool Informa_otra(const Atrasada& a, long lineas)
{
    const bool cumple = a.otra_ms <= META_OTRA_EMPRESA;
    Anota_resumen(BENCH, QStringLiteral("another company's save during a back-dated entry's upkeep, %1 lines").arg(lineas),
                  QStringLiteral("%1 ms (la entrada: %2 s)").arg(a.otra_ms, 0, 'f', 1).arg(a.segundos, 0, 'f', 1),
                  QStringLiteral("<= %1 ms").arg(META_OTRA_EMPRESA, 0, 'f', 0), cumple);
    return cumple;
}

} // namespace

int main()
{
    if (!Servidor_bench())
        return 1;
    PGconn* c = Conecta_con_datos(Con_bodegas(QString::fromLatin1(CATALOGO)).constData());
    if (!c)
        return 1;
    bool ok = true;
    Medida uno, uno_atrasada, cinco, cinco_atrasada;
    Lectura_kardex kardex_uno, kardex_cinco, kardex_uno_atrasada, kardex_cinco_atrasada;
    Atrasada atrasada_uno, atrasada_cinco;
    ok = Tamano(c, "2025-01-01", "2026-01-01", &uno) && Lee_kardex(c, &kardex_uno);
    // The inventory reports' rows without the months kept, from every line.
    if (ok) {
        ok = Ejecuta(c, "BEGIN") && Ejecuta(c, "DELETE FROM IN_SALDO_PERIODO WHERE CODIGO_EMPRESA = 'HIS'");
        Medida sin = uno;
        sin.filas.at(0) = Filas(c, {QString::fromLatin1(KARDEX), {}});
        sin.filas.at(1) = Filas(c, {QString::fromLatin1(VALOR), {}});
        ok = ok && Ejecuta(c, "ROLLBACK")
             && Iguales(uno, sin, "the inventory reports' rows from the months kept differ from those from every line");
    }
    ok = ok && Entrada_atrasada(c, &atrasada_uno) && Asienta(c) && Mide(c, &uno_atrasada) && Lee_kardex(c, &kardex_uno_atrasada);
    if (ok)
        Imprime(QStringLiteral("%1 lines, after a back-dated entry").arg(uno.lineas).toUtf8().constData(), uno_atrasada);
    uno_atrasada.lineas = uno.lineas;
    ok = ok && Tamano(c, "2021-01-01", "2025-01-01", &cinco) && Lee_kardex(c, &kardex_cinco)
         && Iguales(cinco, uno, "the sales and the inquiry's rows of 2025 differ after the years before it were written", VENTAS);
    ok = ok && Entrada_atrasada(c, &atrasada_cinco) && Asienta(c) && Mide(c, &cinco_atrasada)
         && Lee_kardex(c, &kardex_cinco_atrasada);
    if (ok)
        Imprime(QStringLiteral("%1 lines, after a back-dated entry").arg(cinco.lineas).toUtf8().constData(), cinco_atrasada);
    cinco_atrasada.lineas = cinco.lineas;
    if (ok) {
        Informa(cinco, uno, QStringLiteral("no month ever closed"));
        Informa(cinco_atrasada, uno_atrasada, QStringLiteral("after a back-dated entry of 1000 products"));
        Informa_desnuda(uno, QStringLiteral("no month ever closed"));
        Informa_desnuda(cinco, QStringLiteral("no month ever closed"));
        Informa_desnuda(cinco_atrasada, QStringLiteral("after a back-dated entry"));
        Informa_kardex(kardex_uno, uno.lineas, QStringLiteral("no month ever closed"));
        Informa_kardex(kardex_cinco, cinco.lineas, QStringLiteral("no month ever closed"));
        Informa_kardex(kardex_uno_atrasada, uno.lineas, QStringLiteral("after a back-dated entry"));
        Informa_kardex(kardex_cinco_atrasada, cinco.lineas, QStringLiteral("after a back-dated entry"));
        Informa_otra(atrasada_uno, uno.lineas);
        Informa_otra(atrasada_cinco, cinco.lineas);
        Informa_libro(uno, atrasada_uno);
        Informa_libro(cinco, atrasada_cinco);
    }
    PQfinish(c);
    return ok ? 0 : 1;
}
