-- Checks that a period is read through an index bounded by the date: the statistics' functions
-- planned for their own period at every call, and the plans of a period's reads (the register of
-- every branch, the posted invoices and returns of every branch, the product inquiry's pending
-- movements) on the index that bounds them, and the statistics that sum the day summary over three
-- years of five read through an index, never in a pass. On a copy of the central template,
-- inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

SELECT pg_temp.comprueba_filas(4, 'plan_cache_mode=force_custom_plan' = ANY (coalesce(p.proconfig, '{}')),
                               p.proname || ' planned per call')
  FROM pg_proc p
 WHERE p.proname IN ('fa_resumen_venta', 'fa_venta_sfm', 'fa_venta_familia_producto', 'fa_venta_desglose');

-- Two years of 4 branches (written past the keys and counted), a few movements pending: a month
-- of every branch is planned on the index by company and date, the pending movements on theirs.
SET LOCAL session_replication_role = replica;
INSERT INTO TMP_HOJA_CTRL_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_VENTA, CODIGO_BODEGA, TASA_DOLAR, ESTADO_VENTA)
SELECT 'E1', 'S' || s, d::date, 'B1', 1, 'A' FROM generate_series(1, 4) s, generate_series(date '2024-01-01', date '2025-12-31', '1 day') d;
INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA, CODIGO_CLIENTE,
                            CODIGO_VENDEDOR, CODIGO_MONEDA, ESTADO_FACTURA)
SELECT 'E1', 'S' || s, 'FC', n, date '2024-01-01' + n / 4, 1, 'V1', 'GTQ', 'F'
  FROM generate_series(1, 4) s, generate_series(1, 2920) n;
INSERT INTO FA_DEVOLUCION_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, FECHA_DEVOLUCION, CODIGO_CLIENTE,
                               CODIGO_VENDEDOR, CODIGO_MONEDA, COSTO_A_DEVOLVER, ESTADO_DEVOLUCION)
SELECT 'E1', 'S' || s, n, date '2024-01-01' + n / 4, 1, 'V1', 'GTQ', 'A', 'A'
  FROM generate_series(1, 4) s, generate_series(1, 2920) n;
INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, FECHA_MOVIMIENTO,
                               ESTADO_MOVIMIENTO)
SELECT 'E1', 'B' || s, 'ENT', n, timestamp '2024-01-01' + n * interval '6 hours', CASE WHEN n % 500 = 0 THEN 'P' ELSE 'A' END
  FROM generate_series(1, 4) s, generate_series(1, 2920) n;
SET LOCAL session_replication_role = origin;
ANALYZE TMP_HOJA_CTRL_ENC, FA_FACTURA_ENC, FA_DEVOLUCION_ENC, IN_MOVIMIENTO_ENC;
SELECT pg_temp.comprueba_filas(4, pg_temp.plan(x.sentencia) ILIKE '%' || x.indice || '%', x.indice || ': ' || pg_temp.plan(x.sentencia))
  FROM (VALUES
    ('ix_tmp_hoja_ctrl_enc_fecha',
     $$SELECT * FROM TMP_HOJA_CTRL_ENC WHERE CODIGO_EMPRESA = 'E1' AND FECHA_VENTA BETWEEN '2025-06-01' AND '2025-06-30'$$),
    ('ix_fa_factura_enc_empresa_fecha',
     $$SELECT * FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'E1' AND ESTADO_FACTURA = 'F'
        AND FECHA_FACTURA BETWEEN '2025-06-01' AND '2025-06-30'$$),
    ('ix_fa_devolucion_enc_empresa_fecha',
     $$SELECT * FROM FA_DEVOLUCION_ENC WHERE CODIGO_EMPRESA = 'E1' AND ESTADO_DEVOLUCION = 'A'
        AND FECHA_DEVOLUCION BETWEEN '2025-06-01' AND '2025-06-30'$$),
    ('ix_in_movimiento_enc_pendiente',
     $$SELECT * FROM IN_MOVIMIENTO_ENC WHERE CODIGO_EMPRESA = 'E1' AND ESTADO_MOVIMIENTO = 'P'$$)) x(indice, sentencia);

-- The statistics that sum the day summary by product over a long period (three years of five, by
-- family and month, and the best sold of each family) read it through an index bounded by the
-- period, never in a pass over all its history: counted in the statistics of this transaction.
-- Products of two families, their day rows (2 branches) written past the keys.
SET LOCAL session_replication_role = replica;
INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('E1', 'F1', 'Una'), ('E1', 'F2', 'Otra');
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, SUGERENCIA_COMPRA,
                         CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)
SELECT 'E1', 'P' || p, 'Producto ' || p, 'P', 'E', 'PRO', 'SIN', 'F' || (1 + p % 2), 'SUB', 'MAR' FROM generate_series(1, 8) p;
INSERT INTO FA_RESUMENDIA_PR (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_RESUMEN, ORIGEN, CODIGO_PRODUCTO, CODIGO_VENDEDOR,
                              CANTIDAD_ST, VALOR_NETO)
SELECT 'E1', 'S' || s, d::date, 'FA', 'P' || p, 'V1', 1, p
  FROM generate_series(1, 2) s, generate_series(date '2021-01-01', date '2025-12-31', '1 day') d, generate_series(1, 8) p;
SET LOCAL session_replication_role = origin;
ANALYZE FA_RESUMENDIA_PR, IN_PRODUCTO, IN_FAMILIA;
CREATE TEMP TABLE resumen_antes AS
SELECT seq_scan, coalesce(idx_scan, 0) AS idx_scan FROM pg_stat_xact_user_tables WHERE relname = 'fa_resumendia_pr';
CREATE TEMP TABLE resumen_lecturas (estadistica text, filas bigint, valor numeric, pasadas bigint, por_indice bigint);
INSERT INTO resumen_lecturas
SELECT 'fa_venta_sfm', count(*), sum(VALOR), NULL, NULL
  FROM fa_venta_sfm('E1', 2, NULL, NULL, NULL, NULL, 'L', '2023-01-01', '2025-12-31', 'N');
UPDATE resumen_lecturas SET pasadas = x.seq_scan - a.seq_scan, por_indice = coalesce(x.idx_scan, 0) - a.idx_scan
  FROM pg_stat_xact_user_tables x CROSS JOIN resumen_antes a WHERE x.relname = 'fa_resumendia_pr' AND pasadas IS NULL;
UPDATE resumen_antes SET seq_scan = x.seq_scan, idx_scan = coalesce(x.idx_scan, 0)
  FROM pg_stat_xact_user_tables x WHERE x.relname = 'fa_resumendia_pr';
INSERT INTO resumen_lecturas
SELECT 'fa_venta_familia_producto', count(*), sum(VALOR), NULL, NULL
  FROM fa_venta_familia_producto('E1', NULL, '2023-01-01', '2025-12-31', 'L', NULL, NULL);
UPDATE resumen_lecturas SET pasadas = x.seq_scan - a.seq_scan, por_indice = coalesce(x.idx_scan, 0) - a.idx_scan
  FROM pg_stat_xact_user_tables x CROSS JOIN resumen_antes a WHERE x.relname = 'fa_resumendia_pr' AND pasadas IS NULL;
-- 2 families x 36 months, 8 products; each product p sold p a day in each branch over 1096 days.
SELECT pg_temp.comprueba_filas(2, r.filas = e.filas AND r.valor = 2 * 1096 * 36 AND r.pasadas = 0 AND r.por_indice > 0,
                               format('%s over three years of five: %s rows, %s, %s passes over the day summary, %s by index',
                                      r.estadistica, r.filas, r.valor, r.pasadas, r.por_indice))
  FROM resumen_lecturas r
  JOIN (VALUES ('fa_venta_sfm', 72), ('fa_venta_familia_producto', 8)) e(estadistica, filas) USING (estadistica);
