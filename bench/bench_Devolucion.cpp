// Authorising a pending return of 20 and of 200 lines into two warehouses, as the return form's
// "Autor&izar" tool does: one call of fa_autoriza_devolucion in its own transaction, at the current
// cost (one entry movement per warehouse made and applied by the engine, with its references) and
// at the original cost (one goods income of the lines at the sale's cost, authorised at once with
// its movements), each with the invoice's returned quantities and amount, the documents of the
// authorisation, the day summary and the state. Against bare statements that leave the same kinds
// of rows, set by set, in copies of the tables with the same keys and no trigger (bench_comun.h).
// The goal: the authorisation takes at most 1.5 times as long.
//
// Run by ./qev bench, on the throwaway server with the central schema it starts (bench_comun.h).
#include <QString>

#include <cstdio>

#include <libpq-fe.h>

#include "bench_comun.h"

namespace {

// DATOS prepares eight returns for each measured case (1 to 8, 11 to 18, 101 to 108, 111 to 118),
// and a round takes the first number of its case plus the round number. More than 8 rounds would
// run out of returns: from a first number of 1, round 8 would ask for return 9, which is not
// there. Raise the ranges in DATOS together with this count.
constexpr int VUELTAS = 7;
// The same limit goes to Informa_ancla for all four cases, and one case over it is enough to make
// the program return 1.
constexpr double META = 1.5;

// Company BDV with branch S1 and its warehouses B1 and B2 (location U1 each), 200 products with
// ample stock in both, the series FM (typed numbers); posted invoices 1 to 8 and 11 to 18 of 20
// lines, 101 to 108 and 111 to 118 of 200; a pending return of each, numbered as its invoice, of
// every line (odd products into B1, even ones into B2), at the current cost for the invoices below
// 10 and 110, at the original cost for the others.
const char* DATOS =
    "SET client_min_messages = warning;"
    "INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT)"
    " VALUES (qev_usuario(), 'S', 'U', 1, 1) ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_OPE = 1, PERMITE_AUT = 1;"
    "INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('BDV', 'Bench devoluciones', '1');"
    "INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('BDV', 'S1', 'Uno');"
    "INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)"
    " VALUES ('BDV', 'GTQ', 'Quetzal', 'Q', 1), ('BDV', 'USD', 'Dólar', '$', 7.75);"
    "INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE, MONEDA_DOLAR) VALUES ('BDV', 'GTQ', 'USD');"
    "INSERT INTO GN_IMPUESTO (CODIGO_EMPRESA, CODIGO_IMPUESTO, DESCRIPCION_IMPUESTO, PORCENTAJE_IMPUESTO)"
    " VALUES ('BDV', 'IVA', 'IVA', 12);"
    "INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,"
    " SUGERENCIA_DE_COMPRA) VALUES ('BDV', 'SFA', 'Salida por factura', 'S', 0), ('BDV', 'ENT', 'Entrada', 'E', 0),"
    " ('BDV', 'EDV', 'Entrada por devolución', 'E', 0), ('BDV', 'EIC', 'Ingreso', 'E', 0);"
    "INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, CANT_BASE_DE_PRECIO,"
    " DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF, TMOV_INGRESO)"
    " VALUES ('BDV', 'P', 'N', 'UNI', 'N', 'N', 'N', 'I', 'EIC');"
    "INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL)"
    " VALUES ('BDV', 'PUB', 'Público', 10);"
    "INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO)"
    " VALUES ('BDV', 'CON', 'Contado', 0);"
    "INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, CODIGO_CONDICION, CODIGO_MONEDA)"
    " VALUES ('BDV', 1, 'Clientes', 'CON', 'GTQ');"
    "INSERT INTO IN_TIPO_INGRESO (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO) VALUES ('BDV', 'DEV', 'D');"
    "INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO) VALUES ('BDV', 'ESTME', 'BUE', 'B');"
    "INSERT INTO FA_PARAMETRO (CODIGO_EMPRESA, IMPUESTO_IVA, DESPACHO_AUTOMATICO, INFORMACION_CONTABLE, TMOV_SAL_FACT,"
    " TMOV_ENT_DEVOL, COSTO_A_DEVOLVER, FACTURA_EN_DEVOLUCION, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL, TIPO_INGRESO_DEVOL,"
    " PROV_INGRESO_DEVOL) VALUES ('BDV', 'IVA', 'A', 'N', 'SFA', 'EDV', 'S', 'R', 100, 'S', 'DEV', 1);"
    "INSERT INTO GN_CLASE_CLIENTE (CODIGO_EMPRESA, CODIGO_CLASE, DESCRIPCION_CLASE) VALUES ('BDV', 'GEN', 'General');"
    "INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE,"
    " EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO,"
    " CODIGO_CONDICION, PAGA_EN_CHEQUES) VALUES ('BDV', 1, 'Cliente', '2020-01-01', 0, 'N', 'S', 'L', 'I', 'GEN', 'GTQ',"
    " 'PUB', 'CON', 'N');"
    "INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('BDV', 'V1', 'Vendedor');"
    "INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('BDV', 'PRO', 'P');"
    "INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)"
    " VALUES ('BDV', 'SIN', 'Sin', 'NO');"
    "INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('BDV', 'FAM', 'F');"
    "INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)"
    " VALUES ('BDV', 'FAM', 'SUB', 'S');"
    "INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('BDV', 'MAR', 'M');"
    "INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, SUGERENCIA_COMPRA, CODIGO_TIPO_PROD,"
    " CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)"
    " SELECT 'BDV', 'P' || i, 'Producto ' || i, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR' FROM generate_series(1, 200) i;"
    "INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)"
    " SELECT 'BDV', 'P' || i, 'UNI', 'Unidad', 1, 'A' FROM generate_series(1, 200) i;"
    "INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO)"
    " VALUES ('BDV', 'L1', 'General', '2024-01-01', 'S');"
    "INSERT INTO GN_LISTA_PRECIO_SUCURSAL (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_SUCURSAL) VALUES ('BDV', 'L1', 'S1');"
    "INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM,"
    " CODIGO_NIVEL_PRECIO, PRECIO_VENTA) SELECT 'BDV', 'L1', 'GTQ', 'P' || i, 'UNI', 'PUB', 10 + i * 0.37"
    " FROM generate_series(1, 200) i;"
        "INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA,"
    " FORMATO_FA, CANTIDAD_DET_FACTURA) VALUES ('BDV', 'S1', 'FM', 'Manual', 'M', 'S', 'Factura_Carta', 0);"
    "INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('BDV', 'B1', 'Uno'), ('BDV', 'B2', 'Dos');"
    "INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL) VALUES ('BDV', 'B1', 'S1'), ('BDV', 'B2', 'S1');"
    "INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)"
    " VALUES ('BDV', 'B1', 'U1', 'Uno'), ('BDV', 'B2', 'U1', 'Uno');"
    "DO $$ DECLARE n integer; b text; numero integer; BEGIN"
    "  FOREACH b IN ARRAY ARRAY['B1', 'B2'] LOOP"
    "    n := in_movimiento_crea('BDV', b, 'ENT', localtimestamp(0), NULL, 'Inicial',"
    "           ARRAY(SELECT ROW('U1', 'P' || i, 'UNI', 10000)::in_linea_movimiento FROM generate_series(1, 200) i));"
    "    UPDATE IN_MOVIMIENTO_DET SET COSTO_UNITARIO_ST = 3 + length(CODIGO_PRODUCTO)"
    "     WHERE CODIGO_EMPRESA = 'BDV' AND CODIGO_BODEGA = b AND CODIGO_TIPO_MOVIMIENTO = 'ENT' AND NUMERO_MOVIMIENTO = n;"
    "    PERFORM in_movimiento_aplica('BDV', b, 'ENT', n);"
    "  END LOOP;"
    "  FOR numero IN SELECT x FROM generate_series(1, 8) x UNION ALL SELECT x FROM generate_series(11, 18) x"
    "                UNION ALL SELECT x FROM generate_series(101, 108) x UNION ALL SELECT x FROM generate_series(111, 118) x LOOP"
    "    CALL abc_fa_factura_enc(1, 'BDV', 'S1', 'FM', numero, current_date, NULL, 'N', 12, 0, 0, 0, 1, 'CON', 'PUB', 'V1',"
    "                            'GTQ', 1, 1, 1, 0);"
    "    FOR i IN 1 .. CASE WHEN numero > 100 THEN 200 ELSE 20 END LOOP"
    "      CALL abc_fa_factura_det('BDV', 'S1', 'FM', numero, 1, 'GTQ', current_date, 'N', 'PUB', 0, 'P' || i, 'UNI',"
    "                              1 + i % 4, NULL);"
    "    END LOOP;"
    "    CALL fa_facturacion('BDV', 'S1', 'FM', numero);"
    "    CALL abc_fa_devolucion_enc(1, 'BDV', 'S1', numero, current_date, NULL,"
    "                               CASE WHEN numero % 100 < 10 THEN 'A' ELSE 'O' END, 'S1', numero, 'FM', 'N', 12, 0, 0, 0,"
    "                               1, 'PUB', 'V1', 'GTQ', 1, 1, 1);"
    "    FOR i IN 1 .. CASE WHEN numero > 100 THEN 200 ELSE 20 END LOOP"
    "      CALL abc_fa_devolucion_det('BDV', 'S1', numero, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
    "                                 'P' || i, 'UNI', CASE WHEN i % 2 = 1 THEN 'B1' ELSE 'B2' END, 'U1', 1, 100, 'BUE');"
    "    END LOOP;"
    "  END LOOP; END $$;"
    "ANALYZE;";

// The same kinds of rows as the authorisation of return n leaves, by bare statements in one
// transaction; at original cost also a goods income with its lines and references.
QString Directo(int n, bool original)
{
    // The movement type follows the parameters that DATOS sets: EDV is its TMOV_ENT_DEVOL, for the
    // entries of a return at current cost, and EIC is its TMOV_INGRESO, for the entries made by a
    // goods income. The type is part of the key of the movement, its lines and its references, so
    // the later pieces of the SQL must use this same value.
    const QString tipo = original ? QStringLiteral("EIC") : QStringLiteral("EDV");
    // The number n stands both for the return and for its invoice, which works because DATOS gives
    // each return its invoice's number. The counter is raised before the inserts that read it by
    // subquery; from the 0 set in main, the first call numbers its movements 1, one in B1 and one
    // in B2, told apart by the warehouse in their key. A 20-line return puts 10 lines in each. The
    // arg calls must keep their order: the first fills every %1 with n, the second every %2 with
    // the type.
    QString sql = QStringLiteral(
        "BEGIN;"
        "UPDATE bench_dv_fdet d SET DEVUELTO_ST = d.DEVUELTO_ST + l.CANTIDAD_ST FROM bench_dv_det l"
        " WHERE l.CODIGO_EMPRESA = 'BDV' AND l.NUMERO_DEVOLUCION = %1 AND d.CODIGO_EMPRESA = l.CODIGO_EMPRESA"
        " AND d.CODIGO_SUCURSAL = 'S1' AND d.CODIGO_SERIE = 'FM' AND d.NUMERO_FACTURA = %1 AND d.CODIGO_PRODUCTO = l.CODIGO_PRODUCTO"
        " AND d.CODIGO_UM = l.CODIGO_UM;"
        "UPDATE bench_dv_fenc f SET MONTO_DEVOLUCION = f.MONTO_DEVOLUCION + (SELECT sum(TOTAL_APLICADO) FROM bench_dv_det"
        " WHERE CODIGO_EMPRESA = 'BDV' AND NUMERO_DEVOLUCION = %1) WHERE f.CODIGO_EMPRESA = 'BDV' AND f.NUMERO_FACTURA = %1;"
        "UPDATE bench_dv_correlativo SET numero = numero + 1;"
        "INSERT INTO bench_dv_menc (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, FECHA_MOVIMIENTO,"
        " OBSERVACION, ESTADO_MOVIMIENTO, FECHA_AUTORIZO, USUARIO_AUTORIZO)"
        " SELECT 'BDV', b, '%2', (SELECT numero FROM bench_dv_correlativo), current_date, 'Devolución %1', 'A',"
        " localtimestamp(0), 'bench' FROM (VALUES ('B1'), ('B2')) v(b);"
        "INSERT INTO bench_dv_mdet (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, CODIGO_UBICA,"
        " CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, ENTRADA_ST, COSTO_UNITARIO_ST, COSTO_TOTAL_MOV, COSTO_PROMEDIO_ST)"
        " SELECT l.CODIGO_EMPRESA, l.CODIGO_BODEGA, '%2', (SELECT numero FROM bench_dv_correlativo), l.CODIGO_UBICA,"
        " l.CODIGO_PRODUCTO, l.CODIGO_UM, l.CANTIDAD_UM, l.CANTIDAD_ST, p.COSTO_PROMEDIO, p.COSTO_PROMEDIO * l.CANTIDAD_ST,"
        " p.COSTO_PROMEDIO FROM bench_dv_det l JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = l.CODIGO_EMPRESA"
        " AND p.CODIGO_PRODUCTO = l.CODIGO_PRODUCTO WHERE l.CODIGO_EMPRESA = 'BDV' AND l.NUMERO_DEVOLUCION = %1;"
        "INSERT INTO bench_dv_mref (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, TIPO_REFERENCIA,"
        " REFERENCIA1, REFERENCIA2) SELECT 'BDV', b, '%2', (SELECT numero FROM bench_dv_correlativo), 'DE', 'S1', '%1'"
        " FROM (VALUES ('B1'), ('B2')) v(b);"
        "INSERT INTO bench_dv_ref (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, MOVIMIENTO_BODEGA, MOVIMIENTO_TIPO,"
        " MOVIMIENTO_NUMERO) SELECT 'BDV', 'S1', %1, b, '%2', (SELECT numero FROM bench_dv_correlativo)"
        " FROM (VALUES ('B1'), ('B2')) v(b);"
        "UPDATE bench_dv_up u SET DISPONIBLE_UP = u.DISPONIBLE_UP + l.CANTIDAD_ST FROM bench_dv_det l"
        " WHERE l.CODIGO_EMPRESA = 'BDV' AND l.NUMERO_DEVOLUCION = %1 AND u.CODIGO_EMPRESA = l.CODIGO_EMPRESA"
        " AND u.CODIGO_BODEGA = l.CODIGO_BODEGA AND u.CODIGO_UBICA = l.CODIGO_UBICA AND u.CODIGO_PRODUCTO = l.CODIGO_PRODUCTO;"
        "UPDATE bench_dv_bp b SET DISPONIBLE_BP = b.DISPONIBLE_BP + l.CANTIDAD_ST FROM bench_dv_det l"
        " WHERE l.CODIGO_EMPRESA = 'BDV' AND l.NUMERO_DEVOLUCION = %1 AND b.CODIGO_EMPRESA = l.CODIGO_EMPRESA"
        " AND b.CODIGO_BODEGA = l.CODIGO_BODEGA AND b.CODIGO_PRODUCTO = l.CODIGO_PRODUCTO;"
        "INSERT INTO bench_dv_resumen AS s (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_RESUMEN, ORIGEN, CODIGO_PRODUCTO,"
        " CODIGO_VENDEDOR, CANTIDAD_DEVUELTA_ST, VALOR_DEVUELTO)"
        " SELECT e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.FECHA_DEVOLUCION, 'FA', d.CODIGO_PRODUCTO, e.CODIGO_VENDEDOR,"
        " sum(d.CANTIDAD_ST), sum(d.NETO_APLICADO * e.TASA_MONEDA_BASE)"
        " FROM bench_dv_enc e JOIN bench_dv_det d ON d.CODIGO_EMPRESA = e.CODIGO_EMPRESA"
        " AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND d.NUMERO_DEVOLUCION = e.NUMERO_DEVOLUCION"
        " WHERE e.CODIGO_EMPRESA = 'BDV' AND e.NUMERO_DEVOLUCION = %1 GROUP BY 1, 2, 3, 4, 5, 6"
        " ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_RESUMEN, ORIGEN, CODIGO_PRODUCTO, CODIGO_VENDEDOR)"
        " DO UPDATE SET CANTIDAD_DEVUELTA_ST = s.CANTIDAD_DEVUELTA_ST + excluded.CANTIDAD_DEVUELTA_ST,"
        " VALOR_DEVUELTO = s.VALOR_DEVUELTO + excluded.VALOR_DEVUELTO;"
        "UPDATE bench_dv_enc SET ESTADO_DEVOLUCION = 'A', USUARIO_AUTORIZACION = 'bench', FECHA_AUTORIZACION = localtimestamp(0)"
        " WHERE CODIGO_EMPRESA = 'BDV' AND NUMERO_DEVOLUCION = %1;").arg(n).arg(tipo);
    // This piece comes after the first text has had its arguments filled, and here %1 is the
    // movement type, not the return number. The condition picks the lines of the movement just
    // inserted in both warehouses, through the current value of the counter, so it has to follow
    // the insert into bench_dv_mdet and run before a later call raises the counter again. It is
    // written for the alias d, which the SQL made by Directo_kardex has to define.
    sql += Directo_kardex("bench_dv_kl", "bench_dv_menc", "bench_dv_mdet", "bench_dv_bp",
                          QStringLiteral("d.CODIGO_EMPRESA = 'BDV' AND d.CODIGO_BODEGA IN ('B1', 'B2') AND d.CODIGO_TIPO_MOVIMIENTO = '%1'"
                                         " AND d.NUMERO_MOVIMIENTO = (SELECT numero FROM bench_dv_correlativo)")
                              .arg(tipo));
    // Only the original cost adds the income. It takes the return's number as its own, and its
    // unit cost is the COSTO_ST of the invoice line with the same product and unit, not the
    // product's average cost. That join names neither branch nor series, which gives one match per
    // line because DATOS makes invoices in S1 and FM only. The two reference rows, one per
    // warehouse, point at the movements numbered above, so the counter must not change in between.
    if (original)
        sql += QStringLiteral(
                   "INSERT INTO bench_dv_ienc (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO, CODIGO_PROVEEDOR,"
                   " FECHA_INGRESO, OBSERVACION, ESTADO_INGRESO) VALUES ('BDV', 'S1', 'DEV', %1, 1, current_date, 'Devolución %1', 'A');"
                   "INSERT INTO bench_dv_idet (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO, CODIGO_BODEGA,"
                   " CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, CANTIDAD_PRODUCTO_UM, COSTO_UNITARIO_COMPRA, CANTIDAD_ST)"
                   " SELECT l.CODIGO_EMPRESA, 'S1', 'DEV', %1, l.CODIGO_BODEGA, l.CODIGO_UBICA, l.CODIGO_PRODUCTO, l.CODIGO_UM,"
                   " l.CANTIDAD_UM, f.COSTO_ST, l.CANTIDAD_ST FROM bench_dv_det l JOIN bench_dv_fdet f"
                   " ON f.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND f.NUMERO_FACTURA = %1 AND f.CODIGO_PRODUCTO = l.CODIGO_PRODUCTO"
                   " AND f.CODIGO_UM = l.CODIGO_UM WHERE l.CODIGO_EMPRESA = 'BDV' AND l.NUMERO_DEVOLUCION = %1;"
                   "INSERT INTO bench_dv_iref SELECT 'BDV', 'S1', 'DEV', %1, b, 'EIC', (SELECT numero FROM bench_dv_correlativo)"
                   " FROM (VALUES ('B1'), ('B2')) v(b);")
                   .arg(n);
    // The commit belongs to the text that is timed, so the bare side also pays for making its
    // changes durable. Without it the BEGIN of the next round would fall inside a transaction that
    // is still open, and the row locks, the counter's among them, would be held on.
    return sql + QStringLiteral("COMMIT;");
}

} // namespace

// Returns 0 when all four cases keep to the goal, 2 when Servidor_bench refuses, and 1 when the
// setup or a round fails or a case is over the goal. The four cases share one connection, one load
// of data and one set of copies, and nothing here puts rows back between them. They stay
// independent because each works on its own range of return numbers.
int main()
{
    // A refusal here ends the run before any data is loaded; the failures that come after it
    // return 1 instead.
    if (!Servidor_bench())
        return 2;
    // The data must be in place before the copies are made. Directo takes the lines of a return
    // from bench_dv_det and the sale's costs from bench_dv_fdet, and no statement of its own fills
    // those two tables, so their rows have to come from the real ones while the returns are still
    // pending.
    PGconn* c = Conecta_con_datos(DATOS);
    // The left side of the condition keeps a null connection from reaching Crea_anclas. Each pair
    // names a real table and its copy, and the copies' names are the ones written in Directo, so a
    // rename has to be made in both places. The extra statements make the counter with exactly one
    // row: with none, the subqueries in Directo would give a null movement number, and with two
    // they would fail for returning more than one row.
    if (!c
        || !Crea_anclas(c,
                        {{"fa_devolucion_enc", "bench_dv_enc"},
                         {"fa_devolucion_det", "bench_dv_det"},
                         {"fa_devolucion_inv_ref", "bench_dv_ref"},
                         {"fa_factura_enc", "bench_dv_fenc"},
                         {"fa_factura_det", "bench_dv_fdet"},
                         {"in_ubicacion_producto", "bench_dv_up"},
                         {"in_bodega_producto", "bench_dv_bp"},
                         {"in_movimiento_enc", "bench_dv_menc"},
                         {"in_movimiento_det", "bench_dv_mdet"},
                         {"in_kardex_linea", "bench_dv_kl"},
                         {"in_movimiento_referencia", "bench_dv_mref"},
                         {"in_ingreso_enc", "bench_dv_ienc"},
                         {"in_ingreso_det", "bench_dv_idet"},
                         {"in_ingreso_referencia", "bench_dv_iref"},
                         {"fa_resumendia_pr", "bench_dv_resumen"}},
                        "CREATE TABLE bench_dv_correlativo (numero integer NOT NULL); INSERT INTO bench_dv_correlativo VALUES (0)"))
        return 1;

    // Starts true and can only go to false, so a case within the goal never covers up an earlier
    // one that missed it.
    bool dentro = true;
    // The cases run in the order 20 lines at current cost, 20 at original, 200 at current and 200
    // at original.
    for (const int lineas : {20, 200})
        for (const bool original : {false, true}) {
            // Gives 1, 11, 101 and 111 for the four cases. The offsets have to agree with DATOS,
            // which makes a return at current cost when its number modulo 100 is below 10: 101
            // leaves 1, so it is at current cost, and 111 leaves 11, so it is at original cost.
            // The line count there depends in the same way on the number being above 100.
            const int primera = (lineas == 20 ? 1 : 101) + (original ? 10 : 0);
            // Declared inside the loops so that each case starts with measures of its own and none
            // carries over from the case before.
            Medidas_ancla m;
            // The first function is the routine being judged and the second the bare statements it
            // is held against. A false here means that a round could not be run or measured, and
            // it ends the program at once; a case that is merely too slow goes on to the report
            // below.
            if (!Mide_con_anclas(
                    c, VUELTAS,
                    [&](int vuelta) {
                        // Each round authorises a return not used before, since authorising ends
                        // its pending state and the same number could not be measured twice. Round
                        // 3 of the 200 lines at original cost, for instance, authorises return 111
                        // + 3 = 114. The call is sent without a BEGIN, so its commit is part of
                        // the time, as it is in Directo.
                        return Ejecuta(c, QStringLiteral("CALL fa_autoriza_devolucion('BDV', 'S1', %1)").arg(primera + vuelta));
                    },
                    [&](int vuelta) { return Ejecuta(c, Directo(primera + vuelta, original)); }, m))
                return 1;
            // The report stands to the left of the && on purpose. Written the other way round, a
            // first case over the goal would make the later ones skip Informa_ancla, and their
            // figures would never be printed.
            dentro = Informa_ancla("bench_Devolucion",
                                   QStringLiteral("%1 lines at %2 cost, authorising")
                                       .arg(lineas)
                                       .arg(original ? QStringLiteral("original") : QStringLiteral("current")),
                                   m, META)
                     && dentro;
        }
    // Runs while the connection is still open, as dropping the copies needs it, and after the last
    // case, since all four use the same tables.
    Borra_anclas(c);
    PQfinish(c);
    return dentro ? 0 : 1;
}
