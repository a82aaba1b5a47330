-- The demo till's payments: CAJ01 issues on the ticket series B (CAJ02 on A); a third order,
-- reserved and paid in cash and by card, issued as an invoice of series B; a fourth whose cash
-- payment became cash receipt 1, which pays it.

UPDATE PV_PUNTO_VENTA SET CODIGO_SERIE = CASE CODIGO_PUNTO_VENTA WHEN 'CAJ01' THEN 'B' ELSE 'A' END
 WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND CODIGO_PUNTO_VENTA IN ('CAJ01', 'CAJ02');

CALL abc_pv_factura_enc(1, 'TLE', 'CEN', pv_factura_secuencia('TLE', 'CEN'), 'CAJ01', current_date, NULL, 0, 0, 0,
                        'C/F', 1, 'PUB', 'V01', 'GTQ', NULL, NULL, NULL, 20, 'Consumidor Final', 'Ciudad');
CALL abc_pv_factura_det('TLE', 'CEN', 3, NULL, NULL, NULL, NULL, NULL, 'ARR001', 'UNI', 10);
INSERT INTO PV_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA,
                                CODIGO_PRODUCTO, CODIGO_UM, UM_SOLICITADA, RESERVA_UM, RESERVA_ST)
VALUES ('TLE', 'CEN', 3, 'B01', 'A-01', 'ARR001', 'UNI', 'UNI', 10, 0);
UPDATE PV_FACTURA_ENC SET USUARIO_CREACION = 'demo' WHERE CODIGO_EMPRESA = 'TLE' AND SECUENCIA_INGRESO = 3;
SET CONSTRAINTS ALL IMMEDIATE;
INSERT INTO PV_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, NUMERO_TC, VENCIMIENTO_TC, CODIGO_EMISOR,
                           NUMERO_AUTORIZACION, MONTO_TC)
SELECT 'TLE', 'CEN', 3, '4000123412341234', '12/29', 'VIS', 845120, MONTO_TOTAL - 20
  FROM PV_FACTURA_ENC WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND SECUENCIA_INGRESO = 3;
SELECT numero FROM pv_facturacion('TLE', 'CEN', 'CAJ01', 3, 'B', NULL);

CALL abc_pv_factura_enc(1, 'TLE', 'CEN', pv_factura_secuencia('TLE', 'CEN'), 'CAJ01', current_date, NULL, 0, 0, 0,
                        'C/F', 1, 'PUB', 'V01', 'GTQ', NULL, NULL, NULL, 50, 'Consumidor Final', 'Ciudad');
CALL abc_pv_factura_det('TLE', 'CEN', 4, NULL, NULL, NULL, NULL, NULL, 'FRI001', 'UNI', 3);
UPDATE PV_FACTURA_ENC SET USUARIO_CREACION = 'demo' WHERE CODIGO_EMPRESA = 'TLE' AND SECUENCIA_INGRESO = 4;
SELECT pv_genera_recibo('TLE', 'CEN', 4);
SET CONSTRAINTS ALL DEFERRED;
