-- Checks that a period is read through an index bounded by the date: the statistics' functions
-- planned for their own period at every call, and the plans of a period's reads (the register of
-- every branch, the posted invoices and returns of every branch, the product inquiry's pending
-- movements) on the index that bounds them. On a copy of the central template,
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
