// Posting one till's end of day at the centre, as the synchroniser's loading mode does: in one
// transaction the transfer tables emptied, the set's files copied into them (COPY FROM STDIN of
// the rows as text: 5 000 invoices of 3 lines, paid cash and card, their goods reserved at the
// till, the till's number range) and the five posting procedures called. Against bare statements
// writing the same final rows, one statement per table, into copies of the tables with the same
// keys and no trigger (bench_comun.h): the invoices, their lines, card payments and dispatch, one
// exit movement per invoice with its lines and reference, the location and warehouse stock and the
// day summary. Each round is rolled back, so every round posts the same set anew. The goal: the
// posting takes at most 1.5 times as long. The time per sale of the whole posting is printed too.
// Then a chain's night at its size: 100 tills' sets of 500 sales posted and kept one after another,
// printing the time per sale, the server's CPU per set and the share of in-place stock updates.
//
// Run by ./qev bench, on the throwaway server with the central schema it starts (bench_comun.h).
#include <QByteArray>
#include <QFile>
#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <iterator>
#include <utility>
#include <vector>

#include <libpq-fe.h>
#include <unistd.h>

#include "bench_comun.h"

namespace {

constexpr int VUELTAS = 5;
constexpr double META = 1.5;
constexpr int FACTURAS = 5000;

// Company BFD, branch S1 with the invoicing warehouse B1 (location U1), 60 products with ample
// stock, the series PV numbered by the point of sale P1 of the machine CAJA1, a cash condition and
// the customers' defaults; the set in plain tables (bench_fd_enc, bench_fd_det), built once.
const char* DATOS =
    "SET client_min_messages = warning;"
    "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT)"
    " VALUES (qev_usuario(), 'S', 'U', 1, 1) ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_OPE = 1, PERMITE_AUT = 1;"
    "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('BFD', 'Bench fin de día', '1');"
    "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('BFD', 'S1', 'Uno');"
    "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
    " VALUES ('BFD', 'GTQ', 'Quetzal', 'Q', 1), ('BFD', 'USD', 'Dólar', '$', 7.75);"
    "INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE, MONEDA_DOLAR) VALUES ('BFD', 'GTQ', 'USD');"
    "INSERT INTO GN_IMPUESTO (CODIGO_EMPRESA, CODIGO_IMPUESTO, DESCRIPCION_IMPUESTO, PORCENTAJE_IMPUESTO)"
    " VALUES ('BFD', 'IVA', 'IVA', 12);"
    "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,"
    " SUGERENCIA_DE_COMPRA) VALUES ('BFD', 'SFA', 'Salida por factura', 'S', 0), ('BFD', 'ENT', 'Entrada', 'E', 0);"
    "INSERT INTO FA_PARAMETRO (CODIGO_EMPRESA, IMPUESTO_IVA, DESPACHO_AUTOMATICO, INFORMACION_CONTABLE, TMOV_SAL_FACT,"
    " COSTO_A_DEVOLVER, FACTURA_EN_DEVOLUCION, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)"
    " VALUES ('BFD', 'IVA', 'A', 'N', 'SFA', 'A', 'O', 100, 'S');"
    "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, CANT_BASE_DE_PRECIO,"
    " DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF) VALUES ('BFD', 'P', 'N', 'UNI', 'N', 'N', 'N', 'I');"
    "INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL)"
    " VALUES ('BFD', 'PUB', 'Público', 10);"
    "INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO)"
    " VALUES ('BFD', 'CON', 'Contado', 0);"
    "INSERT INTO GN_CLASE_CLIENTE (CODIGO_EMPRESA, CODIGO_CLASE, DESCRIPCION_CLASE) VALUES ('BFD', 'GEN', 'General');"
    "INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE,"
    " EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO,"
    " CODIGO_CONDICION, PAGA_EN_CHEQUES) VALUES ('BFD', 1, 'Consumidor final', '2020-01-01', 0, 'N', 'S', 'L', 'I', 'GEN',"
    " 'GTQ', 'PUB', 'CON', 'N');"
    "INSERT INTO GN_CLIENTE_NIT (CODIGO_EMPRESA, CODIGO_CLIENTE, NIT_CLIENTE) VALUES ('BFD', 1, 'CF');"
    "INSERT INTO GN_CLIENTE_OMISION (CODIGO_EMPRESA, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_CONDICION)"
    " VALUES ('BFD', 'GEN', 'GTQ', 'CON');"
    "INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('BFD', 'V1', 'Vendedor');"
    "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('BFD', 'PRO', 'P');"
    "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)"
    " VALUES ('BFD', 'SIN', 'Sin', 'NO');"
    "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('BFD', 'FAM', 'F');"
    "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)"
    " VALUES ('BFD', 'FAM', 'SUB', 'S');"
    "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('BFD', 'MAR', 'M');"
    "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, SUGERENCIA_COMPRA, CODIGO_TIPO_PROD,"
    " CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
    " SELECT 'BFD', 'P' || i, 'Producto ' || i, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR' FROM generate_series(1, 60) i;"
    "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
    " SELECT 'BFD', 'P' || i, 'UNI', 'Unidad', 1, 'A' FROM generate_series(1, 60) i;"
    "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA,"
    " FORMATO_FA, CANTIDAD_DET_FACTURA) VALUES ('BFD', 'S1', 'PV', 'Caja', 'A', 'S', 'Factura_Caja', 0);"
    "INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN,"
    " NUMERO_ACT, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO) VALUES ('BFD', 'S1', 'PV', 1, 1, 100000, 1, 'AUT-BFD', 'A');"
    "INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE,"
    " NOMBRE_PC, RESPONSABLE_PUNTO_VENTA) VALUES ('BFD', 'S1', 'P1', 'F', 'PV', 'CAJA1', 'Cajero');"
    "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('BFD', 'B1', 'Uno');"
    "INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL) VALUES ('BFD', 'B1', 'S1');"
    "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES ('BFD', 'B1', 'U1', 'Uno');"
    "DO $$ DECLARE n integer; BEGIN"
    "  n := in_movimiento_crea('BFD', 'B1', 'ENT', localtimestamp(0), NULL, 'Inicial',"
    "         ARRAY(SELECT ROW('U1', 'P' || i, 'UNI', 1000000)::in_linea_movimiento FROM generate_series(1, 60) i));"
    "  UPDATE IN_MOVIMIENTO_DET SET COSTO_UNITARIO_ST = 3 + length(CODIGO_PRODUCTO)"
    "   WHERE CODIGO_EMPRESA = 'BFD' AND CODIGO_BODEGA = 'B1' AND CODIGO_TIPO_MOVIMIENTO = 'ENT' AND NUMERO_MOVIMIENTO = n;"
    "  PERFORM in_movimiento_aplica('BFD', 'B1', 'ENT', n);"
    "END $$;"
    // The till's set: invoice i (sequence i, number i) of products i % 60 + 1, + 21, + 41 (1 to 3
    // units), half cash and half card, every line reserved in B1/U1.
    "CREATE TABLE bench_fd_enc AS SELECT 'BFD'::char(5) AS e, 'S1'::char(5) AS s, i AS sec, 'P1'::char(5) AS pv,"
    " 'PV'::char(3) AS serie, i AS numero, current_date AS fecha, 'F'::char(1) AS estado, 'cajero'::varchar(15) AS u,"
    " localtimestamp(0) AS f, 12.0 AS iva, 'CF'::varchar(25) AS nit, 0 AS cliente, 'PUB'::char(5) AS nivel,"
    " 'V1'::char(5) AS vendedor, 'GTQ'::char(5) AS moneda, 0.129 AS dolar,"
    " (SELECT sum(11.2 * (1 + (i + k) % 3)) FROM generate_series(0, 2) k) AS total"
    " FROM generate_series(1, 5000) i;"
    "CREATE TABLE bench_fd_det AS SELECT i AS sec, 'P' || ((i + 20 * k) % 60 + 1) AS p, k + 1 AS corr,"
    " (1 + (i + k) % 3)::numeric AS q FROM generate_series(1, 5000) i, generate_series(0, 2) k;"
    "ANALYZE;";

// The files of the set, as the till's extracts write them: per transfer table, the query whose
// rows COPY writes as text (CSV).
const std::vector<std::pair<const char*, const char*>> ARCHIVOS = {
    {"TM_FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO,"
     " CANTIDAD_UM, CANTIDAD_ST, RESERVA_ST, PRECIO_UM, DESCUENTO_PRODUCTO, PRECIO_UM_NETO, PRECIO_UM_IVA, VALOR_BRUTO,"
     " VALOR_DESCUENTO_P, VALOR_DESCUENTO_C, VALOR_NETO, VALOR_IVA, VALOR_TOTAL)",
     "SELECT 'BFD', 'S1', sec, p, 'UNI', corr, q, q, q, 10, 0, 10, 11.2, 10 * q, 0, 0, 10 * q, 1.2 * q, 11.2 * q"
     " FROM bench_fd_det"},
    {"TM_FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, CODIGO_SERIE,"
     " NUMERO_FACTURA, FECHA_FACTURA, ESTADO_FACTURA, USUARIO_CREACION, FECHA_CREACION, USUARIO_AUTORIZACION,"
     " FECHA_AUTORIZACION, PORCENTAJE_IVA, DESCUENTO_CLIENTE, DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION, NIT_CLIENTE,"
     " CODIGO_CLIENTE, CODIGO_NIVEL_PRECIO, CODIGO_VENDEDOR, CODIGO_MONEDA, TASA_CLIENTE, TASA_MONEDA_BASE, TASA_DOLAR,"
     " MONTO_EFECTIVO, MONTO_TC, MONTO_TOTAL, NOMBRE_FACTURA, CORRELATIVO_CUADRE)",
     "SELECT e, s, sec, pv, serie, numero, fecha, estado, u, f, u, f, iva, 0, 0, 0, nit, cliente, nivel, vendedor, moneda,"
     " 1, 1, dolar, total / 2, total / 2, total, 'Consumidor final', 1 FROM bench_fd_enc"},
    {"TM_FA_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA,"
     " CODIGO_PRODUCTO, CODIGO_UM, RESERVA_UM, RESERVA_ST)",
     "SELECT 'BFD', 'S1', sec, 'B1', 'U1', p, 'UNI', q, q FROM bench_fd_det"},
    {"TM_FA_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, NUMERO_TC, VENCIMIENTO_TC, CODIGO_EMISOR,"
     " NUMERO_AUTORIZACION, MONTO_TC)",
     "SELECT e, s, sec, '************4242', '12/29', NULL, sec, total / 2 FROM bench_fd_enc"},
    {"TM_FA_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_ACT,"
     " NUMERO_FIN, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, USUARIO_CREACION, FECHA_CREACION, ESTADO_CORRELATIVO)",
     "SELECT 'BFD', 'S1', 'PV', 1, 1, 5000, 100000, 0, 'AUT-BFD', 'admin', localtimestamp(0), 'A'"},
};

// The five procedures in their order, then the checks deferred to the commit.
const std::pair<const char*, const char*> FASES[] = {
    {"customers", "CALL PV_SincronizaCliente()"},
    {"ranges", "CALL PV_SincronizaCorrelativo()"},
    {"invoices", "CALL PV_SincronizaFactura()"},
    {"posting", "CALL PV_SincronizaFacturacion()"},
    {"returns", "CALL FA_Devolucion_desde_pv()"},
    {"deferred checks", "SET CONSTRAINTS ALL IMMEDIATE"},
};

const char* VACIA =
    "TRUNCATE TM_FA_CLIENTE, TM_FA_FACTURA_CHEQUE, TM_FA_FACTURA_DESCUENTO, TM_FA_FACTURA_DET,"
    " TM_FA_FACTURA_DET_SUBCODIGO, TM_FA_FACTURA_DEVOLUCION, TM_FA_FACTURA_DEVOLUCION_SUBCODIGO, TM_FA_FACTURA_ENC,"
    " TM_FA_FACTURA_OBS, TM_FA_FACTURA_OTROS, TM_FA_FACTURA_RESERVA, TM_FA_FACTURA_RESERVA_SUBCODIGO, TM_FA_FACTURA_TC,"
    " TM_FA_PUNTO_VENTA_CUADRE, TM_FA_PUNTO_VENTA_DEPOSITO, TM_FA_SERIE_CORRELATIVO";

// The text COPY writes of a query (a file of the set).
bool Texto_copia(PGconn* c, const char* consulta, QByteArray& texto)
{
    PGresult* r = PQexec(c, QStringLiteral("COPY (%1) TO STDOUT (FORMAT csv)").arg(QLatin1String(consulta)).toUtf8());
    const bool ok = PQresultStatus(r) == PGRES_COPY_OUT;
    PQclear(r);
    if (!ok) {
        std::fprintf(stderr, "bench: %s", PQerrorMessage(c));
        return false;
    }
    char* linea = nullptr;
    int n;
    while ((n = PQgetCopyData(c, &linea, 0)) > 0) {
        texto.append(linea, n);
        PQfreemem(linea);
    }
    r = PQgetResult(c);
    PQclear(r);
    return n == -1;
}

// Prints the rows of a query, a line each.
void Muestra(PGconn* c, const char* consulta)
{
    PGresult* r = PQexec(c, consulta);
    for (int i = 0; i < PQntuples(r); ++i) {
        for (int j = 0; j < PQnfields(r); ++j)
            std::printf("  %s", PQgetvalue(r, i, j));
        std::printf("\n");
    }
    PQclear(r);
}

// Copies a file's text into its transfer table.
bool Copia(PGconn* c, const char* tabla, const QByteArray& texto)
{
    PGresult* r = PQexec(c, QStringLiteral("COPY %1 FROM STDIN (FORMAT csv)").arg(QLatin1String(tabla)).toUtf8());
    const bool listo = PQresultStatus(r) == PGRES_COPY_IN;
    PQclear(r);
    if (!listo || PQputCopyData(c, texto.constData(), int(texto.size())) != 1 || PQputCopyEnd(c, nullptr) != 1) {
        std::fprintf(stderr, "bench: %s", PQerrorMessage(c));
        return false;
    }
    r = PQgetResult(c);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok)
        std::fprintf(stderr, "bench: %s", PQerrorMessage(c));
    PQclear(r);
    while ((r = PQgetResult(c)))
        PQclear(r);
    return ok;
}

// The same final rows by bare statements, one per table; the movements numbered above the history's.
const char* DIRECTO =
    "BEGIN;"
    "INSERT INTO bench_fd_fenc (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA,"
    " FECHA_CONTABILIDAD, PORCENTAJE_IVA, CODIGO_CLIENTE, CODIGO_CONDICION, CODIGO_NIVEL_PRECIO, CODIGO_VENDEDOR,"
    " CODIGO_MONEDA, TASA_DOLAR, MONTO_EFECTIVO, MONTO_TC, MONTO_TOTAL, ESTADO_FACTURA, USUARIO_AUTORIZACION,"
    " FECHA_AUTORIZACION, CODIGO_PUNTO_VENTA, SECUENCIA_INGRESO, CORRELATIVO_CUADRE)"
    " SELECT e, s, serie, numero, fecha, fecha, iva, 1, 'CON', nivel, vendedor, moneda, dolar, total / 2, total / 2, total,"
    " 'F', u, f, pv, sec, 1 FROM bench_fd_enc;"
    "INSERT INTO bench_fd_fdet (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, CODIGO_UM,"
    " CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, PRECIO_UM, PRECIO_UM_NETO, PRECIO_UM_IVA, VALOR_BRUTO, VALOR_NETO, VALOR_IVA,"
    " VALOR_TOTAL, COSTO_ST, COSTO_TOTAL)"
    " SELECT 'BFD', 'S1', 'PV', d.sec, d.p, 'UNI', d.corr, d.q, d.q, 10, 10, 11.2, 10 * d.q, 10 * d.q, 1.2 * d.q, 11.2 * d.q,"
    " p.COSTO_PROMEDIO, p.COSTO_PROMEDIO * d.q FROM bench_fd_det d JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = 'BFD'"
    " AND p.CODIGO_PRODUCTO = d.p;"
    "INSERT INTO bench_fd_ftc (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, SECUENCIA_TC, NUMERO_TC,"
    " VENCIMIENTO_TC, NUMERO_AUTORIZACION, MONTO_TC) SELECT e, s, serie, numero, 1, '************4242', '12/29', sec,"
    " total / 2 FROM bench_fd_enc;"
    "INSERT INTO bench_fd_reserva SELECT 'BFD', 'S1', 'PV', d.sec, 'B1', 'U1', d.p, 'UNI', d.q, d.q FROM bench_fd_det d;"
    "INSERT INTO bench_fd_menc (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, FECHA_MOVIMIENTO,"
    " OBSERVACION, ESTADO_MOVIMIENTO, FECHA_AUTORIZO, USUARIO_AUTORIZO)"
    " SELECT 'BFD', 'B1', 'SFA', sec + 1000000, fecha, 'Factura PV-' || numero, 'A', f, 'bench' FROM bench_fd_enc;"
    "INSERT INTO bench_fd_mdet (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, CODIGO_UBICA,"
    " CODIGO_PRODUCTO, CODIGO_UM, SALIDA_UM, SALIDA_ST, COSTO_UNITARIO_ST, COSTO_TOTAL_MOV, COSTO_PROMEDIO_ST)"
    " SELECT 'BFD', 'B1', 'SFA', d.sec + 1000000, 'U1', d.p, 'UNI', d.q, d.q, p.COSTO_PROMEDIO, p.COSTO_PROMEDIO * d.q,"
    " p.COSTO_PROMEDIO FROM bench_fd_det d JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = 'BFD' AND p.CODIGO_PRODUCTO = d.p;"
    "INSERT INTO bench_fd_mref (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, TIPO_REFERENCIA,"
    " REFERENCIA1, REFERENCIA2, REFERENCIA3) SELECT 'BFD', 'B1', 'SFA', sec + 1000000, 'FA', 'S1', 'PV', numero::text"
    " FROM bench_fd_enc;"
    "UPDATE bench_fd_up u SET DISPONIBLE_UP = u.DISPONIBLE_UP - x.q FROM (SELECT p, sum(q) AS q FROM bench_fd_det GROUP BY p) x"
    " WHERE u.CODIGO_EMPRESA = 'BFD' AND u.CODIGO_BODEGA = 'B1' AND u.CODIGO_UBICA = 'U1' AND u.CODIGO_PRODUCTO = x.p;"
    "UPDATE bench_fd_bp b SET DISPONIBLE_BP = b.DISPONIBLE_BP - x.q FROM (SELECT p, sum(q) AS q FROM bench_fd_det GROUP BY p) x"
    " WHERE b.CODIGO_EMPRESA = 'BFD' AND b.CODIGO_BODEGA = 'B1' AND b.CODIGO_PRODUCTO = x.p;"
    "INSERT INTO bench_fd_resumen (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_RESUMEN, ORIGEN, CODIGO_PRODUCTO, CODIGO_VENDEDOR,"
    " CANTIDAD_ST, VALOR_BRUTO, VALOR_NETO, VALOR_IVA, VALOR_TOTAL, VALOR_NETO_DOLAR, COSTO_VENTA)"
    " SELECT 'BFD', 'S1', current_date, 'FA', d.CODIGO_PRODUCTO, 'V1', sum(d.CANTIDAD_ST), sum(d.VALOR_BRUTO),"
    " sum(d.VALOR_NETO), sum(d.VALOR_IVA), sum(d.VALOR_TOTAL), sum(round(d.VALOR_NETO * 0.129, 4)), sum(d.COSTO_TOTAL)"
    " FROM bench_fd_fdet d GROUP BY d.CODIGO_PRODUCTO;"
    // The ledger's rows of the movements' lines (Directo_kardex, written out here as a constant).
    "INSERT INTO bench_fd_kl (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, CODIGO_UBICA,"
    " CODIGO_PRODUCTO, CODIGO_UM, FECHA_MOVIMIENTO, FECHA_AUTORIZO, SECUENCIA_AUTORIZO, EXISTENCIA_EMPRESA, PROMEDIO_EMPRESA)"
    " SELECT d.CODIGO_EMPRESA, d.CODIGO_BODEGA, d.CODIGO_TIPO_MOVIMIENTO, d.NUMERO_MOVIMIENTO, d.CODIGO_UBICA,"
    " d.CODIGO_PRODUCTO, d.CODIGO_UM, e.FECHA_MOVIMIENTO, e.FECHA_AUTORIZO, e.SECUENCIA_AUTORIZO,"
    " (SELECT b.DISPONIBLE_BP + b.RESERVA_BP FROM bench_fd_bp b WHERE b.CODIGO_EMPRESA = d.CODIGO_EMPRESA"
    "  AND b.CODIGO_BODEGA = d.CODIGO_BODEGA AND b.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO), d.COSTO_PROMEDIO_ST"
    " FROM bench_fd_mdet d JOIN bench_fd_menc e ON e.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND e.CODIGO_BODEGA = d.CODIGO_BODEGA"
    " AND e.CODIGO_TIPO_MOVIMIENTO = d.CODIGO_TIPO_MOVIMIENTO AND e.NUMERO_MOVIMIENTO = d.NUMERO_MOVIMIENTO"
    " WHERE d.CODIGO_EMPRESA = 'BFD' AND d.CODIGO_BODEGA = 'B1' AND d.CODIGO_TIPO_MOVIMIENTO = 'SFA'"
    " AND d.NUMERO_MOVIMIENTO > 1000000;"
    "ROLLBACK;";

// The centre's history: an earlier day of the till (300 invoices under other numbers) posted and
// committed, the tables analysed, so the posting meets tables that hold invoices, as a central
// database does.
const char* HISTORIA =
    "BEGIN; SELECT set_config('qev.sincroniza_maquina', 'CAJA1', true);"
    "INSERT INTO TM_FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, CODIGO_SERIE,"
    " NUMERO_FACTURA, FECHA_FACTURA, ESTADO_FACTURA, USUARIO_AUTORIZACION, FECHA_AUTORIZACION, PORCENTAJE_IVA,"
    " NIT_CLIENTE, CODIGO_CLIENTE, CODIGO_NIVEL_PRECIO, CODIGO_VENDEDOR, CODIGO_MONEDA, TASA_DOLAR, MONTO_EFECTIVO)"
    " SELECT e, s, sec + 90000, pv, serie, numero + 90000, fecha - 1, estado, u, f, iva, nit, cliente, nivel, vendedor,"
    " moneda, dolar, total FROM bench_fd_enc WHERE sec <= 300;"
    "INSERT INTO TM_FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM,"
    " CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, PRECIO_UM, PRECIO_UM_NETO, PRECIO_UM_IVA, VALOR_BRUTO, VALOR_NETO, VALOR_IVA,"
    " VALOR_TOTAL) SELECT 'BFD', 'S1', sec + 90000, p, 'UNI', corr, q, q, 10, 10, 11.2, 10 * q, 10 * q, 1.2 * q, 11.2 * q"
    " FROM bench_fd_det WHERE sec <= 300;"
    "CALL PV_SincronizaCliente(); CALL PV_SincronizaCorrelativo(); CALL PV_SincronizaFactura();"
    " CALL PV_SincronizaFacturacion(); CALL FA_Devolucion_desde_pv(); COMMIT;"
    "ANALYZE;";

// A chain's night: CAJAS tills of the branch, each numbering a series of its own, send a day of
// VENTAS_CAJA sales each; each set is posted in its own transaction and kept, one after another, as
// the synchroniser's loading mode posts what the tills left. The first half of the tills posts into
// stock tables without free room on their pages, the second half into tables rewritten with the
// room they keep (their fill factor), so the share of in-place (HOT) updates is measured both ways.
// QEV_BENCH_CAJAS=N posts the night of N tills instead (0 leaves it out: the goal's part alone).
constexpr int CAJAS = 100;
constexpr int VENTAS_CAJA = 500;

const char* CADENA_DATOS =
    "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA,"
    " FORMATO_FA, CANTIDAD_DET_FACTURA)"
    " SELECT 'BFD', 'S1', to_char(i, 'FM000'), 'Caja ' || i, 'A', 'S', 'Factura_Caja', 0 FROM generate_series(1, %1) i;"
    "INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN,"
    " NUMERO_ACT, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO)"
    " SELECT 'BFD', 'S1', to_char(i, 'FM000'), 1, 1, 100000, 1, 'AUT-' || i, 'A' FROM generate_series(1, %1) i;"
    "INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE,"
    " NOMBRE_PC, RESPONSABLE_PUNTO_VENTA)"
    " SELECT 'BFD', 'S1', 'C' || to_char(i, 'FM000'), 'F', to_char(i, 'FM000'), 'CAJA' || to_char(i, 'FM000'), 'Cajero'"
    " FROM generate_series(1, %1) i;"
    "ANALYZE;";

// One till's set (its number $1) written into the transfer tables, as its files are copied there.
const char* CADENA_SET =
    "SELECT set_config('qev.sincroniza_maquina', 'CAJA' || to_char($1::integer, 'FM000'), true);"
    "INSERT INTO TM_FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, CODIGO_SERIE,"
    " NUMERO_FACTURA, FECHA_FACTURA, ESTADO_FACTURA, USUARIO_CREACION, FECHA_CREACION, USUARIO_AUTORIZACION,"
    " FECHA_AUTORIZACION, PORCENTAJE_IVA, DESCUENTO_CLIENTE, DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION, NIT_CLIENTE,"
    " CODIGO_CLIENTE, CODIGO_NIVEL_PRECIO, CODIGO_VENDEDOR, CODIGO_MONEDA, TASA_CLIENTE, TASA_MONEDA_BASE, TASA_DOLAR,"
    " MONTO_EFECTIVO, MONTO_TC, MONTO_TOTAL, NOMBRE_FACTURA, CORRELATIVO_CUADRE)"
    " SELECT e, s, $1::integer * 100000 + sec, 'C' || to_char($1::integer, 'FM000'), to_char($1::integer, 'FM000'), numero,"
    " fecha, estado, u, f, u, f, iva, 0, 0, 0, nit, cliente, nivel, vendedor, moneda, 1, 1, dolar, total / 2, total / 2,"
    " total, 'Consumidor final', 1 FROM bench_fd_enc WHERE sec <= %1;"
    "INSERT INTO TM_FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM,"
    " CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, RESERVA_ST, PRECIO_UM, DESCUENTO_PRODUCTO, PRECIO_UM_NETO, PRECIO_UM_IVA,"
    " VALOR_BRUTO, VALOR_DESCUENTO_P, VALOR_DESCUENTO_C, VALOR_NETO, VALOR_IVA, VALOR_TOTAL)"
    " SELECT 'BFD', 'S1', $1::integer * 100000 + sec, p, 'UNI', corr, q, q, q, 10, 0, 10, 11.2, 10 * q, 0, 0, 10 * q,"
    " 1.2 * q, 11.2 * q FROM bench_fd_det WHERE sec <= %1;"
    "INSERT INTO TM_FA_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA,"
    " CODIGO_PRODUCTO, CODIGO_UM, RESERVA_UM, RESERVA_ST)"
    " SELECT 'BFD', 'S1', $1::integer * 100000 + sec, 'B1', 'U1', p, 'UNI', q, q FROM bench_fd_det WHERE sec <= %1;"
    "INSERT INTO TM_FA_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, NUMERO_TC, VENCIMIENTO_TC,"
    " CODIGO_EMISOR, NUMERO_AUTORIZACION, MONTO_TC)"
    " SELECT e, s, $1::integer * 100000 + sec, '************4242', '12/29', NULL, sec, total / 2 FROM bench_fd_enc"
    " WHERE sec <= %1;"
    "INSERT INTO TM_FA_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_ACT,"
    " NUMERO_FIN, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, USUARIO_CREACION, FECHA_CREACION, ESTADO_CORRELATIVO)"
    " VALUES ('BFD', 'S1', to_char($1::integer, 'FM000'), 1, 1, %1, 100000, 0, 'AUT-' || $1, 'admin', localtimestamp(0), 'A');";

// The CPU the server process of a connection has used so far, in ms (it runs on this machine).
double Cpu_servidor(PGconn* c)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(PQbackendPID(c)));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // After the process name (in parentheses, which may hold spaces): utime and stime are the
    // 12th and 13th fields.
    const QByteArray texto = f.readAll();
    const QList<QByteArray> campos = texto.mid(texto.lastIndexOf(')') + 2).split(' ');
    if (campos.size() < 13)
        return 0;
    return (campos.at(11).toDouble() + campos.at(12).toDouble()) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// The updates of the two stock tables so far, and how many of them were HOT.
std::pair<double, double> Actualizaciones_existencia(PGconn* c)
{
    Ejecuta(c, "SELECT pg_stat_force_next_flush()");
    Ejecuta(c, "SELECT pg_stat_clear_snapshot()");
    PGresult* r = PQexec(c, "SELECT sum(n_tup_upd), sum(n_tup_hot_upd) FROM pg_stat_user_tables"
                            " WHERE relname IN ('in_ubicacion_producto', 'in_bodega_producto')");
    std::pair<double, double> x{0, 0};
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1)
        x = {QByteArray(PQgetvalue(r, 0, 0)).toDouble(), QByteArray(PQgetvalue(r, 0, 1)).toDouble()};
    PQclear(r);
    return x;
}

// Posts the sets of tills desde..hasta - 1, each in its own transaction; adds up the time and the
// server's CPU of each set and prints the share of HOT updates of the stock tables meanwhile.
bool Posteo_cadena(PGconn* c, int desde, int hasta, const char* como, std::vector<double>& tiempos,
                   std::vector<double>& cpu)
{
    // Rewritten so every page holds only what its fill factor lets in.
    if (!Ejecuta(c, "VACUUM FULL IN_UBICACION_PRODUCTO, IN_BODEGA_PRODUCTO"))
        return false;
    const auto antes = Actualizaciones_existencia(c);
    const QString set = QString::fromLatin1(CADENA_SET).arg(VENTAS_CAJA);
    for (int caja = desde; caja < hasta; ++caja) {
        const double cpu_antes = Cpu_servidor(c);
        QElapsedTimer reloj;
        reloj.start();
        if (!Ejecuta(c, "BEGIN") || !Ejecuta(c, VACIA)
            || !Ejecuta(c, QString(set).replace(QLatin1String("$1"), QString::number(caja))))
            return false;
        for (const auto& [fase, llamada] : FASES)
            if (!Ejecuta(c, llamada))
                return false;
        if (!Ejecuta(c, "COMMIT"))
            return false;
        tiempos.push_back(reloj.nsecsElapsed() / 1e6);
        cpu.push_back(Cpu_servidor(c) - cpu_antes);
    }
    const auto despues = Actualizaciones_existencia(c);
    const double hechas = despues.first - antes.first;
    std::printf("bench_Fin_dia: chain, %s: %.0f stock row updates, %.1f %% of them HOT\n", como, hechas,
                hechas > 0 ? 100.0 * (despues.second - antes.second) / hechas : 0.0);
    return true;
}

} // namespace

int main()
{
    if (!Servidor_bench())
        return 2;
    PGconn* c = Conecta_con_datos(DATOS);
    if (!c || !Ejecuta(c, HISTORIA)
        || !Crea_anclas(c, {{"fa_factura_enc", "bench_fd_fenc"},
                            {"fa_factura_det", "bench_fd_fdet"},
                            {"fa_factura_tc", "bench_fd_ftc"},
                            {"fa_factura_reserva", "bench_fd_reserva"},
                            {"in_ubicacion_producto", "bench_fd_up"},
                            {"in_bodega_producto", "bench_fd_bp"},
                            {"in_movimiento_enc", "bench_fd_menc"},
                            {"in_movimiento_det", "bench_fd_mdet"},
                            {"in_kardex_linea", "bench_fd_kl"},
                            {"in_movimiento_referencia", "bench_fd_mref"},
                            {"fa_resumendia_pr", "bench_fd_resumen"}}))
        return 1;
    // A new connection, whose plans are made on the tables as they are now.
    PQfinish(c);
    c = Conecta_con_datos("SET client_min_messages = warning");
    if (!c)
        return 1;

    std::vector<QByteArray> textos;
    for (const auto& [tabla, consulta] : ARCHIVOS) {
        textos.emplace_back();
        if (!Texto_copia(c, consulta, textos.back()))
            return 1;
    }

    // The posting, each of its phases timed: the files copied, each procedure, the deferred checks.
    std::vector<std::vector<double>> fases(std::size(FASES) + 1);
    const auto posteo_de = [&](bool cuenta, const char* antes, const char* al_final) {
        QElapsedTimer reloj;
        reloj.start();
        if (!Ejecuta(c, "BEGIN; SELECT set_config('qev.sincroniza_maquina', 'CAJA1', true)") || !Ejecuta(c, VACIA))
            return false;
        for (size_t i = 0; i < ARCHIVOS.size(); ++i)
            if (!Copia(c, ARCHIVOS[i].first, textos[i]))
                return false;
        if (antes && !Ejecuta(c, antes))
            return false;
        for (size_t f = 0; f <= std::size(FASES); ++f) {
            if (cuenta)
                fases[f].push_back(reloj.nsecsElapsed() / 1e6);
            reloj.start();
            if (f < std::size(FASES) && !Ejecuta(c, FASES[f].second))
                return false;
        }
        if (al_final)
            Muestra(c, al_final);
        return Ejecuta(c, "ROLLBACK");
    };
    Medidas_ancla m;
    if (!Mide_con_anclas(
            c, VUELTAS, [&](int vuelta) { return posteo_de(vuelta > 0, nullptr, nullptr); },
            [&](int) { return Ejecuta(c, DIRECTO); }, m)) {
        Ejecuta(c, "ROLLBACK");
        return 1;
    }
    const bool cumple = Informa_ancla("bench_Fin_dia", QStringLiteral("%1 invoices of 3 lines, posting").arg(FACTURAS), m, META);
    std::printf("bench_Fin_dia: the posting's time per sale %.3f ms\n", m.motor / FACTURAS);
    std::printf("bench_Fin_dia: posting by phase (medians, ms): files %.0f", Mediana(fases[0]));
    for (size_t f = 0; f < std::size(FASES); ++f)
        std::printf(", %s %.0f", FASES[f].first, Mediana(fases[f + 1]));
    std::printf("\n");
    // QEV_BENCH_PERFIL=1: one more posting, printing the time of each routine (triggers too), with
    // the duration and plan of each of its statements over 3 ms (nested ones too) in the server's log.
    if (!qEnvironmentVariableIsEmpty("QEV_BENCH_PERFIL")
        && !posteo_de(false,
                      "SET track_functions = 'pl'; LOAD 'auto_explain'; SET auto_explain.log_min_duration = '3ms';"
                      " SET auto_explain.log_analyze = off; SET auto_explain.log_nested_statements = on",
                      "SELECT funcname, calls, round(total_time::numeric, 1) AS total_ms, round(self_time::numeric, 1) AS self_ms"
                      " FROM pg_stat_xact_user_functions ORDER BY self_time DESC LIMIT 25"))
        return 1;
    Borra_anclas(c);

    const int cajas = qEnvironmentVariableIsEmpty("QEV_BENCH_CAJAS") ? CAJAS : qEnvironmentVariableIntValue("QEV_BENCH_CAJAS");
    if (cajas <= 0) {
        Ejecuta(c, "DROP TABLE bench_fd_enc, bench_fd_det");
        PQfinish(c);
        return cumple ? 0 : 1;
    }
    // The chain's night, on the real tables (kept): the time per sale and the server's CPU per set.
    std::vector<double> tiempos, cpu;
    // The schema's fill factor of the stock tables, put back after the first half.
    PGresult* llenado = PQexec(c, "SELECT string_agg(format('ALTER TABLE %s SET (fillfactor = %s)', c.relname,"
                                  " coalesce(o.option_value, '100')), '; ') FROM pg_class c"
                                  " LEFT JOIN pg_options_to_table(c.reloptions) o ON o.option_name = 'fillfactor'"
                                  " WHERE c.relname IN ('in_ubicacion_producto', 'in_bodega_producto')");
    const QByteArray restaura = PQresultStatus(llenado) == PGRES_TUPLES_OK ? QByteArray(PQgetvalue(llenado, 0, 0)) : QByteArray();
    PQclear(llenado);
    if (restaura.isEmpty() || !Ejecuta(c, QString::fromLatin1(CADENA_DATOS).arg(cajas))
        || !Ejecuta(c, "ALTER TABLE IN_UBICACION_PRODUCTO SET (fillfactor = 100);"
                       " ALTER TABLE IN_BODEGA_PRODUCTO SET (fillfactor = 100)")
        || !Posteo_cadena(c, 1, cajas / 2 + 1, "pages full (fill factor 100)", tiempos, cpu)
        || !Ejecuta(c, restaura.constData())
        || !Posteo_cadena(c, cajas / 2 + 1, cajas + 1, "pages with room (the tables' fill factor)", tiempos, cpu)) {
        Ejecuta(c, "ROLLBACK");
        return 1;
    }
    std::printf("bench_Fin_dia: chain of %d tills x %d sales, posted one set after another: %.3f ms per sale"
                " (median set %.0f ms), the posting's server CPU per set %.0f ms (median)\n",
                cajas, VENTAS_CAJA, Mediana(tiempos) / VENTAS_CAJA, Mediana(tiempos), Mediana(cpu));
    Ejecuta(c, "DROP TABLE bench_fd_enc, bench_fd_det");
    PQfinish(c);
    return cumple ? 0 : 1;
}
