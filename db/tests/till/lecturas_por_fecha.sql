-- Checks that the till's sales by date range ("Ventas por rango de fechas", the company and the
-- dates) are planned on the index by company and date. On a copy of the till's
-- template, inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

-- Two years of sales of the till's branch (written past the keys and counted).
SET LOCAL session_replication_role = replica;
INSERT INTO PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, FECHA_FACTURA, NIT_CLIENTE, CODIGO_VENDEDOR,
                            CODIGO_MONEDA, ESTADO_FACTURA)
SELECT 'E1', 'S1', n, date '2024-01-01' + n / 20, 'CF', 'V1', 'GTQ', 'F' FROM generate_series(1, 14600) n;
SET LOCAL session_replication_role = origin;
ANALYZE PV_FACTURA_ENC;
SELECT pg_temp.comprueba_fila(p ILIKE '%ix_pv_factura_enc_empresa_fecha%', 'the sales by date range: ' || p)
  FROM pg_temp.plan($$SELECT * FROM PV_FACTURA_ENC WHERE CODIGO_EMPRESA = 'E1' AND FECHA_FACTURA >= '2025-06-01'
                       AND FECHA_FACTURA <= '2025-06-30 23:59:59' AND ESTADO_FACTURA = 'F'$$) p;
