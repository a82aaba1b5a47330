-- The report and inquiry queries replica_lectura.sh runs on the primary and on a read-only standby
-- (the demo company TLE). One statement each, ending in a semicolon, with an order that makes its
-- rows one text.

-- The kardex and the inventory value.
SELECT * FROM in_rpt_kardex('TLE', NULL, NULL, NULL, NULL, NULL, NULL, 0, 0)
 ORDER BY CODIGO_BODEGA, CODIGO_PRODUCTO, ORDEN;
SELECT * FROM in_rpt_kardex('TLE', NULL, NULL, NULL, NULL, date_trunc('month', localtimestamp)::date,
                            localtimestamp::date, 1, 1)
 ORDER BY CODIGO_BODEGA, CODIGO_PRODUCTO, ORDEN;
SELECT * FROM in_rpt_valor_inventario('TLE', NULL, NULL, NULL, NULL, NULL, 1)
 ORDER BY CODIGO_BODEGA, CODIGO_PRODUCTO;

-- The product inquiry: stock per warehouse and location, prices, movements.
SELECT * FROM in_consulta_precios('TLE', 'CEN', 'ARR001', NULL)
 ORDER BY 1, 2, 3;
SELECT CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP, RESERVA_BP, TRANSITO_BP FROM IN_BODEGA_PRODUCTO
 WHERE CODIGO_EMPRESA = 'TLE' ORDER BY 1, 2;
SELECT e.CODIGO_BODEGA, e.CODIGO_TIPO_MOVIMIENTO, e.NUMERO_MOVIMIENTO, e.ESTADO_MOVIMIENTO, d.CODIGO_PRODUCTO,
       d.ENTRADA_ST, d.SALIDA_ST
  FROM IN_MOVIMIENTO_ENC e
  JOIN IN_MOVIMIENTO_DET d USING (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO)
 WHERE e.CODIGO_EMPRESA = 'TLE' ORDER BY 1, 2, 3, 5, 6, 7;

-- The sales statistics' views.
SELECT * FROM FA_RESUMENDIA_PR_V WHERE CODIGO_EMPRESA = 'TLE' ORDER BY 2, 3, 4, 5, 6;
SELECT * FROM FA_VENTA_V WHERE CODIGO_EMPRESA = 'TLE' ORDER BY 2, 3, 4, 5, 6, 9, 10;
