// Converting an order of 20 and of 200 lines, each line reserved in two warehouses, into a posted
// invoice, as the order form's "Factura" tool does: one call of fa_pedido_a_factura in its own
// transaction (rights, the order's lock and checks, the invoice's header and lines priced from the
// order, its dispatch from the reservations, the posting with its two exit movements made and
// authorised by the engine, the reservations released, the order's invoiced quantities, sequence,
// state and link). Against bare statements that leave the same kinds of rows, set by set, in copies
// of the tables with the same keys and no trigger (bench_comun.h): the invoice, its lines and
// dispatch, two movement headers with their lines and references, the location and warehouse stock,
// the day summary, the order's lines and header and the link. The goal: the conversion takes at
// most 1.5 times as long.
//
// Run by ./qev bench, on the throwaway server with the central schema it starts (bench_comun.h).
#include <QString>

#include <cstdio>

#include <libpq-fe.h>

#include "bench_comun.h"

namespace {

// Round r of a size takes the order with the size's first number plus r, so rounds 0 to 15 use up
// orders 1 to 16 and 101 to 116. Raising this constant means raising both generate_series ranges
// in DATOS as well, or the later rounds ask for orders that were never loaded. The small orders
// must also stay below 101: with 100 rounds after the warm-up, the last small order would be 1 +
// 100 = 101, which is the first large one.
constexpr int VUELTAS = 15; // one document of each size per round, the warm-up included: 16 in the data
// Upper limit for the conversion's time divided by the time of the bare statements, the same for
// both sizes. If the bare statements take 40 ms, the conversion may take up to 60 ms. A ratio
// above it changes the exit code of the program.
constexpr double META = 1.5;

// Company BPF with branch S1 and its invoicing warehouses B1 and B2 (location U1 each), 200
// products with ample stock in both, the series FM (typed numbers), goods taken as reserved ('M')
// and, made by the forms' saves, the orders 1 to 8 of 20 lines and 101 to 108 of 200 on credit,
// each line reserved one unit in B1 and the rest in B2.
const char* DATOS =
    "SET client_min_messages = warning;"
    "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT)"
    " VALUES (qev_usuario(), 'S', 'U', 1, 1) ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_OPE = 1, PERMITE_AUT = 1;"
    "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('BPF', 'Bench pedidos', '1');"
    "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('BPF', 'S1', 'Uno');"
    "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
    " VALUES ('BPF', 'GTQ', 'Quetzal', 'Q', 1), ('BPF', 'USD', 'Dólar', '$', 7.75);"
    "INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE, MONEDA_DOLAR) VALUES ('BPF', 'GTQ', 'USD');"
    "INSERT INTO GN_IMPUESTO (CODIGO_EMPRESA, CODIGO_IMPUESTO, DESCRIPCION_IMPUESTO, PORCENTAJE_IMPUESTO)"
    " VALUES ('BPF', 'IVA', 'IVA', 12);"
    "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,"
    " SUGERENCIA_DE_COMPRA) VALUES ('BPF', 'SFA', 'Salida por factura', 'S', 0), ('BPF', 'ENT', 'Entrada', 'E', 0);"
    "INSERT INTO FA_PARAMETRO (CODIGO_EMPRESA, IMPUESTO_IVA, DESPACHO_AUTOMATICO, INFORMACION_CONTABLE, TMOV_SAL_FACT,"
    " COSTO_A_DEVOLVER, FACTURA_EN_DEVOLUCION, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)"
    " VALUES ('BPF', 'IVA', 'M', 'N', 'SFA', 'A', 'R', 100, 'S');"
    "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, CANT_BASE_DE_PRECIO,"
    " DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF) VALUES ('BPF', 'P', 'N', 'UNI', 'N', 'N', 'N', 'I');"
    "INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL)"
    " VALUES ('BPF', 'PUB', 'Público', 10);"
    "INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO)"
    " VALUES ('BPF', 'CRE', 'Crédito', 30);"
    "INSERT INTO GN_CLASE_CLIENTE (CODIGO_EMPRESA, CODIGO_CLASE, DESCRIPCION_CLASE) VALUES ('BPF', 'GEN', 'General');"
    "INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE,"
    " EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO,"
    " CODIGO_CONDICION, PAGA_EN_CHEQUES) VALUES ('BPF', 1, 'Cliente', '2020-01-01', 0, 'N', 'S', 'L', 'I', 'GEN', 'GTQ',"
    " 'PUB', 'CRE', 'N');"
    "INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('BPF', 'V1', 'Vendedor');"
    "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('BPF', 'PRO', 'P');"
    "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)"
    " VALUES ('BPF', 'SIN', 'Sin', 'NO');"
    "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('BPF', 'FAM', 'F');"
    "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)"
    " VALUES ('BPF', 'FAM', 'SUB', 'S');"
    "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('BPF', 'MAR', 'M');"
    "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, SUGERENCIA_COMPRA, CODIGO_TIPO_PROD,"
    " CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
    " SELECT 'BPF', 'P' || i, 'Producto ' || i, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR' FROM generate_series(1, 200) i;"
    "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
    " SELECT 'BPF', 'P' || i, 'UNI', 'Unidad', 1, 'A' FROM generate_series(1, 200) i;"
    "INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO)"
    " VALUES ('BPF', 'L1', 'General', '2024-01-01', 'S');"
    "INSERT INTO GN_LISTA_PRECIO_SUCURSAL (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_SUCURSAL) VALUES ('BPF', 'L1', 'S1');"
    "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM,"
    " CODIGO_NIVEL_PRECIO, PRECIO_VENTA) SELECT 'BPF', 'L1', 'GTQ', 'P' || i, 'UNI', 'PUB', 10 + i * 0.37"
    " FROM generate_series(1, 200) i;"
    "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA,"
    " FORMATO_FA, CANTIDAD_DET_FACTURA) VALUES ('BPF', 'S1', 'FM', 'Manual', 'M', 'S', 'Factura_Carta', 0);"
    "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('BPF', 'B1', 'Uno'), ('BPF', 'B2', 'Dos');"
    "INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL) VALUES ('BPF', 'B1', 'S1'), ('BPF', 'B2', 'S1');"
    "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)"
    " VALUES ('BPF', 'B1', 'U1', 'Uno'), ('BPF', 'B2', 'U1', 'Uno');"
    "DO $$ DECLARE n integer; b text; numero integer; BEGIN"
    "  FOREACH b IN ARRAY ARRAY['B1', 'B2'] LOOP"
    "    n := in_movimiento_crea('BPF', b, 'ENT', localtimestamp(0), NULL, 'Inicial',"
    "           ARRAY(SELECT ROW('U1', 'P' || i, 'UNI', 10000 + CASE WHEN (i % 2 = 1) = (b = 'B1') THEN 500 ELSE 0 END)::in_linea_movimiento"
    "                   FROM generate_series(1, 200) i));"
    "    UPDATE IN_MOVIMIENTO_DET SET COSTO_UNITARIO_ST = 3 + length(CODIGO_PRODUCTO)"
    "     WHERE CODIGO_EMPRESA = 'BPF' AND CODIGO_BODEGA = b AND CODIGO_TIPO_MOVIMIENTO = 'ENT' AND NUMERO_MOVIMIENTO = n;"
    "    PERFORM in_movimiento_aplica('BPF', b, 'ENT', n);"
    "  END LOOP;"
    "  FOR numero IN SELECT x FROM generate_series(1, 16) x UNION ALL SELECT x FROM generate_series(101, 116) x LOOP"
    "    CALL abc_fa_pedido_enc(1, 'BPF', 'S1', numero, current_date, NULL, 'N', 12, 0, 0, 0, 1, 'CRE', 'PUB', 'V1',"
    "                           'GTQ', 1, 1, 1, 0);"
    "    FOR i IN 1 .. CASE WHEN numero > 100 THEN 200 ELSE 20 END LOOP"
    "      CALL abc_fa_pedido_det('BPF', 'S1', numero, 1, 'GTQ', current_date, 'N', 'PUB', 0, 'P' || i, 'UNI', 2 + i % 4, NULL);"
    "    END LOOP;"
    "  END LOOP; END $$;"
    "INSERT INTO FA_PEDIDO_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, CORR_RESERVA, CODIGO_BODEGA, CODIGO_UBICA,"
    " CODIGO_PRODUCTO, CODIGO_UM, RESERVA_UM)"
    " SELECT d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.NUMERO_PEDIDO, 1, b.b, 'U1', d.CODIGO_PRODUCTO, 'UNI',"
    " CASE b.b WHEN 'B1' THEN 1 ELSE d.CANTIDAD_UM - 1 END"
    " FROM FA_PEDIDO_DET d CROSS JOIN (VALUES ('B1'), ('B2')) b(b) WHERE d.CODIGO_EMPRESA = 'BPF';"
    "ANALYZE;";

// The same kinds of rows as the conversion of order n, by bare statements in one transaction.
QString Directo(int n)
{
    // The single arg(n) fills every %1, so n is at once the order read, the invoice written and
    // the reference text; a percent sign followed by a digit would be taken as a marker too. The
    // order of the statements matters: movement lines and stock updates read the invoice's
    // reservation rows, and the day summary joins the new header and lines. Both movements share
    // one counter value, told apart by warehouse. Product P5 has quantity 2 + 5 % 4 = 3, reserved
    // 1 in B1 and 2 in B2, so it gives one invoice line but two movement lines. Directo_kardex is
    // appended after arg and before COMMIT, inside the same transaction.
    return QStringLiteral(
               "BEGIN;"
               "INSERT INTO bench_pf_enc (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA,"
               " PORCENTAJE_IVA, CODIGO_CLIENTE, CODIGO_CONDICION, CODIGO_NIVEL_PRECIO, CODIGO_VENDEDOR, CODIGO_MONEDA,"
               " ESTADO_FACTURA, MONTO_BRUTO, MONTO_NETO, MONTO_IVA, MONTO_TOTAL, CORR_RESERVA, USUARIO_AUTORIZACION,"
               " FECHA_AUTORIZACION)"
               " SELECT e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, 'FM', e.NUMERO_PEDIDO, current_date, e.PORCENTAJE_IVA,"
               " e.CODIGO_CLIENTE, e.CODIGO_CONDICION, e.CODIGO_NIVEL_PRECIO, e.CODIGO_VENDEDOR, e.CODIGO_MONEDA, 'F',"
               " e.MONTO_BRUTO, e.MONTO_NETO, e.MONTO_IVA, e.MONTO_TOTAL, e.CORR_RESERVA, 'bench', localtimestamp(0)"
               " FROM bench_pf_penc e WHERE e.CODIGO_EMPRESA = 'BPF' AND e.CODIGO_SUCURSAL = 'S1' AND e.NUMERO_PEDIDO = %1;"
               "INSERT INTO bench_pf_det (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, CODIGO_UM,"
               " CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, PRECIO_UM, PRECIO_UM_NETO, PRECIO_UM_IVA, VALOR_BRUTO, VALOR_NETO,"
               " VALOR_IVA, VALOR_TOTAL, COSTO_ST, COSTO_TOTAL)"
               " SELECT d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, 'FM', d.NUMERO_PEDIDO, d.CODIGO_PRODUCTO, d.CODIGO_UM,"
               " d.CORR_INGRESO, d.CANTIDAD_UM, d.CANTIDAD_ST, d.PRECIO_UM, d.PRECIO_UM_NETO, d.PRECIO_UM_IVA, d.VALOR_BRUTO,"
               " d.VALOR_NETO, d.VALOR_IVA, d.VALOR_TOTAL, p.COSTO_PROMEDIO, p.COSTO_PROMEDIO * d.CANTIDAD_ST"
               " FROM bench_pf_pdet d JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = d.CODIGO_EMPRESA"
               " AND p.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO"
               " WHERE d.CODIGO_EMPRESA = 'BPF' AND d.CODIGO_SUCURSAL = 'S1' AND d.NUMERO_PEDIDO = %1;"
               "INSERT INTO bench_pf_reserva SELECT r.CODIGO_EMPRESA, r.CODIGO_SUCURSAL, 'FM', r.NUMERO_PEDIDO, r.CODIGO_BODEGA,"
               " r.CODIGO_UBICA, r.CODIGO_PRODUCTO, r.UM_SOLICITADA, r.RESERVA_UM, r.RESERVA_ST FROM bench_pf_preserva r"
               " WHERE r.CODIGO_EMPRESA = 'BPF' AND r.CODIGO_SUCURSAL = 'S1' AND r.NUMERO_PEDIDO = %1 AND r.CORR_RESERVA = 1;"
               "WITH n AS (UPDATE bench_pf_correlativo SET numero = numero + 1 RETURNING numero)"
               " INSERT INTO bench_pf_menc (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, FECHA_MOVIMIENTO,"
               " OBSERVACION, ESTADO_MOVIMIENTO, FECHA_AUTORIZO, USUARIO_AUTORIZO)"
               " SELECT 'BPF', b, 'SFA', n.numero, current_date, 'Factura FM-%1', 'A', localtimestamp(0), 'bench'"
               " FROM n, (VALUES ('B1'), ('B2')) v(b);"
               "INSERT INTO bench_pf_mdet (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, CODIGO_UBICA,"
               " CODIGO_PRODUCTO, CODIGO_UM, SALIDA_UM, SALIDA_ST, COSTO_UNITARIO_ST, COSTO_TOTAL_MOV, COSTO_PROMEDIO_ST)"
               " SELECT r.CODIGO_EMPRESA, r.CODIGO_BODEGA, 'SFA', (SELECT numero FROM bench_pf_correlativo), r.CODIGO_UBICA,"
               " r.CODIGO_PRODUCTO, r.CODIGO_UM, r.RESERVA_UM, r.RESERVA_ST, p.COSTO_PROMEDIO, p.COSTO_PROMEDIO * r.RESERVA_ST,"
               " p.COSTO_PROMEDIO FROM bench_pf_reserva r JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = r.CODIGO_EMPRESA"
               " AND p.CODIGO_PRODUCTO = r.CODIGO_PRODUCTO WHERE r.CODIGO_EMPRESA = 'BPF' AND r.NUMERO_FACTURA = %1;"
               "INSERT INTO bench_pf_mref (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, TIPO_REFERENCIA,"
               " REFERENCIA1, REFERENCIA2, REFERENCIA3) SELECT 'BPF', b, 'SFA', (SELECT numero FROM bench_pf_correlativo), 'FA',"
               " 'S1', 'FM', '%1' FROM (VALUES ('B1'), ('B2')) v(b);"
               // The reservation released and the goods gone: reserved stock down at each location and warehouse.
               "UPDATE bench_pf_up u SET RESERVA_UP = u.RESERVA_UP - r.RESERVA_ST FROM bench_pf_reserva r"
               " WHERE r.CODIGO_EMPRESA = 'BPF' AND r.NUMERO_FACTURA = %1 AND u.CODIGO_EMPRESA = r.CODIGO_EMPRESA"
               " AND u.CODIGO_BODEGA = r.CODIGO_BODEGA AND u.CODIGO_UBICA = r.CODIGO_UBICA AND u.CODIGO_PRODUCTO = r.CODIGO_PRODUCTO;"
               "UPDATE bench_pf_bp b SET RESERVA_BP = b.RESERVA_BP - r.RESERVA_ST FROM bench_pf_reserva r"
               " WHERE r.CODIGO_EMPRESA = 'BPF' AND r.NUMERO_FACTURA = %1 AND b.CODIGO_EMPRESA = r.CODIGO_EMPRESA"
               " AND b.CODIGO_BODEGA = r.CODIGO_BODEGA AND b.CODIGO_PRODUCTO = r.CODIGO_PRODUCTO;"
               // The invoice in the day summary, as its posting adds it.
               "INSERT INTO bench_pf_resumen AS s (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_RESUMEN, ORIGEN, CODIGO_PRODUCTO,"
               " CODIGO_VENDEDOR, CANTIDAD_ST, VALOR_BRUTO, VALOR_DESCUENTO, VALOR_NETO, VALOR_IVA, VALOR_TOTAL, VALOR_NETO_DOLAR,"
               " COSTO_VENTA)"
               " SELECT e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.FECHA_FACTURA, 'FA', d.CODIGO_PRODUCTO, e.CODIGO_VENDEDOR,"
               " sum(d.CANTIDAD_ST), sum(d.VALOR_BRUTO), sum(d.VALOR_DESCUENTO_P + d.VALOR_DESCUENTO_C), sum(d.VALOR_NETO),"
               " sum(d.VALOR_IVA), sum(d.VALOR_TOTAL), sum(d.VALOR_NETO * e.TASA_DOLAR), sum(d.COSTO_TOTAL)"
               " FROM bench_pf_enc e JOIN bench_pf_det d ON d.CODIGO_EMPRESA = e.CODIGO_EMPRESA"
               " AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND d.CODIGO_SERIE = e.CODIGO_SERIE AND d.NUMERO_FACTURA = e.NUMERO_FACTURA"
               " WHERE e.CODIGO_EMPRESA = 'BPF' AND e.CODIGO_SUCURSAL = 'S1' AND e.CODIGO_SERIE = 'FM' AND e.NUMERO_FACTURA = %1"
               " GROUP BY 1, 2, 3, 4, 5, 6"
               " ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_RESUMEN, ORIGEN, CODIGO_PRODUCTO, CODIGO_VENDEDOR)"
               " DO UPDATE SET CANTIDAD_ST = s.CANTIDAD_ST + excluded.CANTIDAD_ST, VALOR_NETO = s.VALOR_NETO + excluded.VALOR_NETO,"
               " VALOR_TOTAL = s.VALOR_TOTAL + excluded.VALOR_TOTAL, COSTO_VENTA = s.COSTO_VENTA + excluded.COSTO_VENTA;"
               "UPDATE bench_pf_pdet d SET FACTURADO_ST = d.FACTURADO_ST + d.RESERVA_ST, RESERVA_ST = 0"
               " WHERE d.CODIGO_EMPRESA = 'BPF' AND d.CODIGO_SUCURSAL = 'S1' AND d.NUMERO_PEDIDO = %1;"
               "UPDATE bench_pf_penc e SET CORR_RESERVA = e.CORR_RESERVA + 1, ESTADO_PEDIDO = 'F'"
               " WHERE e.CODIGO_EMPRESA = 'BPF' AND e.CODIGO_SUCURSAL = 'S1' AND e.NUMERO_PEDIDO = %1;"
               "INSERT INTO bench_pf_vinculo VALUES ('BPF', 'S1', 'FM', %1, %1);")
               .arg(n)
           + Directo_kardex("bench_pf_kl", "bench_pf_menc", "bench_pf_mdet", "bench_pf_bp",
                            QStringLiteral("d.CODIGO_EMPRESA = 'BPF' AND d.CODIGO_BODEGA IN ('B1', 'B2') AND d.CODIGO_TIPO_MOVIMIENTO = 'SFA'"
                                           " AND d.NUMERO_MOVIMIENTO = (SELECT numero FROM bench_pf_correlativo)"))
           + QStringLiteral("COMMIT;");
}

} // namespace

// Loads the data, copies the tables, then times both sides for each size and reports the ratio.
// The real tables serve the conversion and the bench_pf_ copies serve Directo, so one order number
// can be billed once on each side in the same round. Everything runs on a single connection, one
// statement batch after another, so neither side waits for locks held by the other.
int main()
{
    // This has to succeed before any connection is tried. Its own exit code, 2, keeps a server
    // that did not start apart from the failures further down, which give 1.
    if (!Servidor_bench())
        return 2;
    // The loaded stock has to outlast all the rounds, since every conversion takes goods out of
    // both warehouses. Each one starts with at least 10000 units of every product, while a line
    // asks for 5 at most. P3, for example, is in all 32 orders with quantity 2 + 3 % 4 = 5, of
    // which 4 come from B2: 128 units in total. The smallest quantity is 2, so the part reserved
    // in B2 is never zero.
    PGconn* c = Conecta_con_datos(DATOS);
    // The copies are made after the load and before the first conversion, because Directo reads
    // the orders and their reservations from them and needs them still unbilled. An INSERT fed by
    // a SELECT that finds no order adds nothing and raises no error, so a copy without the orders
    // would just make the bare side look fast. The names on the right must match the ones written
    // in Directo. IN_PRODUCTO has no copy, as Directo only reads its average cost. The counter
    // table must hold exactly one row: Directo increments it without a WHERE and reads it back as
    // a scalar subquery.
    if (!c
        || !Crea_anclas(c,
                        {{"fa_factura_enc", "bench_pf_enc"},
                         {"fa_factura_det", "bench_pf_det"},
                         {"fa_factura_reserva", "bench_pf_reserva"},
                         {"in_movimiento_enc", "bench_pf_menc"},
                         {"in_movimiento_det", "bench_pf_mdet"},
                         {"in_kardex_linea", "bench_pf_kl"},
                         {"in_movimiento_referencia", "bench_pf_mref"},
                         {"in_ubicacion_producto", "bench_pf_up"},
                         {"in_bodega_producto", "bench_pf_bp"},
                         {"fa_pedido_enc", "bench_pf_penc"},
                         {"fa_pedido_det", "bench_pf_pdet"},
                         {"fa_pedido_reserva", "bench_pf_preserva"},
                         {"fa_pedido_factura", "bench_pf_vinculo"},
                         {"fa_resumendia_pr", "bench_pf_resumen"}},
                        "CREATE TABLE bench_pf_correlativo (numero integer NOT NULL); INSERT INTO bench_pf_correlativo VALUES (0)"))
        return 1;

    // Gathers the verdict of both sizes: it starts true, and a single missed goal leaves it false
    // to the end.
    bool dentro = true;
    // Both sizes work on the same tables and copies, with nothing reset in between. The movement
    // counter of the copies goes on from where the small orders left it, and the day summary
    // already has rows for P1 to P20, so the large orders update those and insert the rest.
    for (const int lineas : {20, 200}) {
        // Must agree with DATOS, where an order numbered above 100 gets 200 lines and the others
        // get 20. Round 5 therefore converts order 6 in the small size and order 106 in the large
        // one. Any size other than 20 would start at 101 here, so a third size needs a number
        // range of its own in both places.
        const int primera = lineas == 20 ? 1 : 101;
        // Declared inside the loop so that the times of the 20-line orders do not enter the
        // medians of the 200-line ones.
        Medidas_ancla m;
        // The first action is the conversion and the second its bare counterpart, and both receive
        // the round number. They need it because billing uses up an order: a repeated number would
        // find its reservations already released, and on the bare side would insert the same
        // invoice again. A failure of either action ends the program, since a round without both
        // times cannot be compared.
        if (!Mide_con_anclas(
                c, VUELTAS,
                [&](int vuelta) {
                    // The one arg fills both places, so the order number is also the typed invoice
                    // number in series FM: order 101 becomes invoice FM-101, just as in Directo.
                    // The two sizes use separate ranges, so no invoice number comes up twice.
                    // There is no BEGIN because PostgreSQL commits a lone statement by itself; the
                    // measured time thus includes the commit, as it does for Directo with its
                    // explicit COMMIT.
                    return Ejecuta(c, QStringLiteral("SELECT * FROM fa_pedido_a_factura('BPF', 'S1', %1, 'FM', %1)")
                                          .arg(primera + vuelta));
                },
                [&](int vuelta) { return Ejecuta(c, Directo(primera + vuelta)); }, m))
            return 1;
        // The call stands to the left of && on purpose: with dentro first, a miss at 20 lines
        // would skip the call and the 200-line result would not be reported.
        dentro = Informa_ancla("bench_Pedido_Factura", QStringLiteral("%1 lines, conversion").arg(lineas), m, META) && dentro;
    }
    // Needs the connection still open, so it comes before PQfinish. Company BPF, its orders and
    // the invoices made from them are not deleted here; they stay on the throwaway server.
    Borra_anclas(c);
    PQfinish(c);
    // A missed goal gives 1, the same code as a failed load or round, so a caller that must tell
    // them apart has to look at the printed output. Zero means both sizes kept within META.
    return dentro ? 0 : 1;
}
