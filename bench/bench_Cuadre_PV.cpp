// Confirming a till count over 5 000 invoices of the day (two currencies; cash with change, cheques,
// cards, other types) and 200 cash receipts, as the count window's Aceptar does: one call of
// pv_confirma_cuadre in its own transaction (right, lock, checks, number, stamps, sums per
// currency, the count, other-type and deposit rows). Against bare statements that make the same
// stamps, sums and inserts in copies of the tables with the same keys and no trigger
// (bench_comun.h). Each round counts a till of its own.
// The goal: the confirmation takes at most 1.5 times as long.
//
// Run by ./qev bench, on the till database it makes (QEV_BENCH_PV_DB).
#include <QString>

#include <cstdio>

#include <libpq-fe.h>

#include "bench_comun.h"

namespace {

constexpr int VUELTAS = 7;
constexpr double META = 1.5;
constexpr int FACTURAS = 5000;

// Company BCU, branch S1, tills T0 to T7 with a GTQ and a USD drawer, two other types; per till
// 5 000 invoices (every tenth cancelled, every fourth in USD), an other-type row for every fifth,
// 200 orders with an authorised receipt each.
const char* DATOS =
    "SET client_min_messages = warning;"
    "INSERT INTO PV_MONEDA VALUES ('BCU', 'GTQ', 'Quetzal', 'Q', 1), ('BCU', 'USD', 'Dólar', '$', 7.75);"
    // A company of this till: its parameters, the demo company's under its code.
    "INSERT INTO PV_PARAMETRO SELECT (jsonb_populate_record(p, jsonb_build_object('codigo_empresa', 'BCU'))).*"
    " FROM PV_PARAMETRO p WHERE p.CODIGO_EMPRESA = 'TLE';"
    "INSERT INTO PV_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_CORTA_TIPO_PAGO, TIPO_COL1, TITULO_COL1)"
    " VALUES ('BCU', 'O1', 'Uno', 'C', 'N'), ('BCU', 'O2', 'Dos', 'C', 'N');"
    "INSERT INTO PV_PUNTO_VENTA_GAVETA SELECT 'BCU', 'S1', 'T' || t, m, m, CASE m WHEN 'GTQ' THEN 500 ELSE 0 END"
    " FROM generate_series(0, 7) t CROSS JOIN (VALUES ('GTQ'), ('USD')) x(m);"
    "INSERT INTO PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, FECHA_FACTURA,"
    " ESTADO_FACTURA, CODIGO_SERIE, NUMERO_FACTURA, NIT_CLIENTE, CODIGO_VENDEDOR, CODIGO_MONEDA, MONTO_TOTAL, MONTO_EFECTIVO,"
    " MONTO_CHEQUE, MONTO_TC, MONTO_OTROS)"
    " SELECT 'BCU', 'S1', t * 10000 + i, 'T' || t, current_date, CASE WHEN i % 10 = 0 THEN 'X' ELSE 'F' END, 'A',"
    " t * 10000 + i, 'CF', 'V1', CASE WHEN i % 4 = 0 THEN 'USD' ELSE 'GTQ' END, 100 + i % 7, 60 + i % 50,"
    " CASE WHEN i % 3 = 0 THEN 20 ELSE 0 END, CASE WHEN i % 3 = 1 THEN 30.25 ELSE 0 END, CASE WHEN i % 5 = 0 THEN 10 ELSE 0 END"
    " FROM generate_series(0, 7) t CROSS JOIN generate_series(1, 5000) i;"
    "INSERT INTO PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, FECHA_FACTURA,"
    " ESTADO_FACTURA, NIT_CLIENTE, CODIGO_VENDEDOR, CODIGO_MONEDA)"
    " SELECT 'BCU', 'S1', t * 10000 + 5000 + i, 'T' || t, current_date, 'P', 'CF', 'V1', 'GTQ'"
    " FROM generate_series(0, 7) t CROSS JOIN generate_series(1, 200) i;"
    "ALTER TABLE PV_FACTURA_OTROS DISABLE TRIGGER USER;"
    "INSERT INTO PV_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_TIPO_PAGO, SECUENCIA_OTRO, MONTO_OTRO)"
    " SELECT 'BCU', 'S1', t * 10000 + i, CASE WHEN i % 2 = 0 THEN 'O1' ELSE 'O2' END, 1, 10"
    " FROM generate_series(0, 7) t CROSS JOIN generate_series(5, 5000, 5) i;"
    "ALTER TABLE PV_FACTURA_OTROS ENABLE TRIGGER USER;"
    "INSERT INTO PV_RECIBO_CAJA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO, SECUENCIA_INGRESO_ORIGEN, MONTO_EFECTIVO,"
    " MONTO_CHEQUE, MONTO_TOTAL, SALDO_RECIBO, ESTADO_RECIBO)"
    " SELECT 'BCU', 'S1', t * 10000 + i, t * 10000 + 5000 + i, 50, 30, 80, 80, 'A'"
    " FROM generate_series(0, 7) t CROSS JOIN generate_series(1, 200) i;"
    "ANALYZE;";

// What the window sends: both drawers counted, with their deposits.
const char* COLUMNAS =
    "[{\"moneda\": \"GTQ\", \"efectivo\": \"250000.50\", \"cheques\": \"30000\", \"tarjetas\": \"40000\","
    " \"otros\": {\"O1\": \"3000\", \"O2\": \"3000\"}, \"otros_total\": \"6000\", \"gastos\": \"12.25\", \"observacion\": \"Fin del día\","
    " \"banco\": \"B1\", \"cuenta\": \"C1\", \"boleta\": \"123\", \"deposito_efectivo\": \"249500.50\","
    " \"cheques_propios\": \"1000\", \"cheques_ajenos\": \"29000\", \"total_deposito\": \"279500.50\"},"
    " {\"moneda\": \"USD\", \"efectivo\": \"80000\", \"otros\": {\"O1\": \"0\", \"O2\": \"0\"}, \"banco\": \"B1\", \"cuenta\": \"C2\","
    " \"boleta\": \"124\", \"deposito_efectivo\": \"80000\", \"total_deposito\": \"80000\"}]";

// The same stamps, sums and inserts for till t, by bare statements in one transaction.
QString Directo(int t)
{
    return QStringLiteral(
               "BEGIN;"
               "UPDATE bench_cu_enc SET CORRELATIVO_CUADRE = 1, CORRELATIVO_CUADRE_ANUL = CASE WHEN ESTADO_FACTURA = 'X' THEN 1 END"
               " WHERE CODIGO_EMPRESA = 'BCU' AND CODIGO_SUCURSAL = 'S1' AND CODIGO_PUNTO_VENTA = 'T%1'"
               " AND ESTADO_FACTURA IN ('F', 'X') AND CORRELATIVO_CUADRE IS NULL;"
               "UPDATE bench_cu_recibo r SET CORRELATIVO_CUADRE_REG = 1 FROM bench_cu_enc e"
               " WHERE r.CODIGO_EMPRESA = 'BCU' AND r.CODIGO_SUCURSAL = 'S1' AND e.CODIGO_EMPRESA = r.CODIGO_EMPRESA"
               " AND e.CODIGO_SUCURSAL = r.CODIGO_SUCURSAL AND e.SECUENCIA_INGRESO = r.SECUENCIA_INGRESO_ORIGEN"
               " AND e.CODIGO_PUNTO_VENTA = 'T%1' AND r.ESTADO_RECIBO = 'A' AND r.CORRELATIVO_CUADRE_REG IS NULL;"
               "INSERT INTO bench_cu_cuadre (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, CORRELATIVO_CUADRE,"
               " EFECTIVO_REPORTADO, CHEQUE_REPORTADO, TC_REPORTADO, OTROS_REPORTADO, EFECTIVO_FISICO, DESCUADRE,"
               " USUARIO_LIQUIDACION, FECHA_LIQUIDACION, FACTURA_INICIAL, FACTURA_FINAL)"
               " SELECT 'BCU', 'S1', 'T%1', m.m, 1, f.ef + coalesce(r.ef, 0), f.ch + coalesce(r.ch, 0), f.tc, f.ot, 100,"
               " 100 - (f.ef + f.ch + f.tc + f.ot), 'bench', localtimestamp(0), f.ini, f.fin"
               " FROM (VALUES ('GTQ'), ('USD')) m(m)"
               " CROSS JOIN LATERAL (SELECT coalesce(sum(e.MONTO_EFECTIVO - greatest(0, e.MONTO_EFECTIVO + e.MONTO_CHEQUE + e.MONTO_TC"
               "   + e.MONTO_OTROS + e.MONTO_DEVOLUCION - e.MONTO_TOTAL)) FILTER (WHERE e.ESTADO_FACTURA = 'F'), 0) ef,"
               "   coalesce(sum(e.MONTO_CHEQUE) FILTER (WHERE e.ESTADO_FACTURA = 'F'), 0) ch,"
               "   coalesce(sum(e.MONTO_TC) FILTER (WHERE e.ESTADO_FACTURA = 'F'), 0) tc,"
               "   coalesce(sum(e.MONTO_OTROS) FILTER (WHERE e.ESTADO_FACTURA = 'F'), 0) ot,"
               "   min(e.NUMERO_FACTURA) ini, max(e.NUMERO_FACTURA) fin"
               "   FROM bench_cu_enc e WHERE e.CODIGO_EMPRESA = 'BCU' AND e.CODIGO_SUCURSAL = 'S1' AND e.CODIGO_PUNTO_VENTA = 'T%1'"
               "   AND e.CODIGO_MONEDA = m.m AND e.CORRELATIVO_CUADRE = 1) f"
               " CROSS JOIN LATERAL (SELECT sum(r.MONTO_EFECTIVO) ef, sum(r.MONTO_CHEQUE) ch FROM bench_cu_recibo r"
               "   JOIN bench_cu_enc e ON e.CODIGO_EMPRESA = r.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = r.CODIGO_SUCURSAL"
               "   AND e.SECUENCIA_INGRESO = r.SECUENCIA_INGRESO_ORIGEN"
               "   WHERE r.CODIGO_EMPRESA = 'BCU' AND r.CODIGO_SUCURSAL = 'S1' AND e.CODIGO_PUNTO_VENTA = 'T%1'"
               "   AND e.CODIGO_MONEDA = m.m AND r.CORRELATIVO_CUADRE_REG = 1) r;"
               "INSERT INTO bench_cu_cuadre_otros SELECT 'BCU', 'S1', 'T%1', m.m, 1, t.t,"
               " coalesce((SELECT sum(o.MONTO_OTRO) FROM bench_cu_otros o JOIN bench_cu_enc e ON e.CODIGO_EMPRESA = o.CODIGO_EMPRESA"
               "   AND e.CODIGO_SUCURSAL = o.CODIGO_SUCURSAL AND e.SECUENCIA_INGRESO = o.SECUENCIA_INGRESO"
               "   WHERE o.CODIGO_EMPRESA = 'BCU' AND o.CODIGO_SUCURSAL = 'S1' AND o.CODIGO_TIPO_PAGO = t.t"
               "   AND e.CODIGO_PUNTO_VENTA = 'T%1' AND e.CODIGO_MONEDA = m.m AND e.CORRELATIVO_CUADRE = 1"
               "   AND e.ESTADO_FACTURA = 'F'), 0), 0"
               " FROM (VALUES ('GTQ'), ('USD')) m(m) CROSS JOIN (VALUES ('O1'), ('O2')) t(t);"
               "INSERT INTO bench_cu_deposito (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, CORRELATIVO_CUADRE,"
               " CODIGO_BANCO, CODIGO_CUENTA, NUMERO_BOLETA, MONTO_EFECTIVO, TOTAL_DEPOSITO)"
               " VALUES ('BCU', 'S1', 'T%1', 'GTQ', 1, 'B1', 'C1', '123', 100, 100), ('BCU', 'S1', 'T%1', 'USD', 1, 'B1', 'C2', '124', 100, 100);"
               "COMMIT;")
        .arg(t);
}

} // namespace

int main()
{
    if (!Servidor_bench())
        return 2;
    if (qEnvironmentVariableIsEmpty("QEV_BENCH_PV_DB")) {
        std::fprintf(stderr, "bench: run it with ./qev bench\n");
        return 2;
    }
    qputenv("QEV_BENCH_DB", qgetenv("QEV_BENCH_PV_DB"));
    PGconn* c = Conecta_con_datos(DATOS);
    if (!c
        || !Crea_anclas(c, {{"pv_factura_enc", "bench_cu_enc"},
                            {"pv_factura_otros", "bench_cu_otros"},
                            {"pv_recibo_caja_enc", "bench_cu_recibo"},
                            {"pv_punto_venta_cuadre", "bench_cu_cuadre"},
                            {"pv_punto_venta_cuadre_otros", "bench_cu_cuadre_otros"},
                            {"pv_punto_venta_deposito", "bench_cu_deposito"}}))
        return 1;
    Medidas_ancla m;
    if (!Mide_con_anclas(
            c, VUELTAS,
            [&](int vuelta) {
                return Ejecuta(c, QStringLiteral("SELECT pv_confirma_cuadre('BCU', 'S1', 'T%1', '%2')")
                                      .arg(vuelta)
                                      .arg(QString::fromUtf8(COLUMNAS)));
            },
            [&](int vuelta) { return Ejecuta(c, Directo(vuelta)); }, m))
        return 1;
    const bool cumple = Informa_ancla("bench_Cuadre_PV", QStringLiteral("count of %1 invoices").arg(FACTURAS), m, META);
    Borra_anclas(c);
    PQfinish(c);
    return cumple ? 0 : 1;
}
