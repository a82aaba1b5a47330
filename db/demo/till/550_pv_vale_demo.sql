-- The demo till's return vouchers of customer 2: voucher 1, pending, of three products brought
-- back; voucher 2, authorised, partly spent by an issued sale (its goods entered the stock copy).

CALL abc_pv_vale_dev_enc(modo_abc => 1, codigo_empresa => 'TLE', codigo_sucursal => 'CEN',
                         numero_vale => pv_siguiente_vale('TLE'), fecha_vale => current_date, codigo_cliente => 2,
                         observacion_vale => 'Devolución por pedido duplicado');
CALL abc_pv_vale_dev_det('TLE', 'CEN', 1, 'ARR001', 'UNI', 'B01', 'A-01', 2, 'BUE', 100);
CALL abc_pv_vale_dev_det('TLE', 'CEN', 1, 'FRI001', 'UNI', 'B01', 'A-01', 3, 'BUE', 100);
CALL abc_pv_vale_dev_det('TLE', 'CEN', 1, 'LEC001', 'UNI', 'B01', 'REF-01', 1, 'DAN', 50);

CALL abc_pv_vale_dev_enc(modo_abc => 1, codigo_empresa => 'TLE', codigo_sucursal => 'CEN',
                         numero_vale => pv_siguiente_vale('TLE'), fecha_vale => current_date, codigo_cliente => 2,
                         observacion_vale => 'Azúcar en mal estado');
CALL abc_pv_vale_dev_det('TLE', 'CEN', 2, 'AZU001', 'LB', 'B01', 'A-02', 10, 'VEN', 100);
UPDATE PV_VALE_DEV_ENC SET USUARIO_CREACION = 'demo' WHERE CODIGO_EMPRESA = 'TLE';
CALL pv_autoriza_vale('TLE', 'CEN', 2);

-- The sale it pays 20.00 of; a card pays the rest.
SELECT pv_factura_secuencia('TLE', 'CEN') AS venta \gset
CALL abc_pv_factura_enc(1, 'TLE', 'CEN', :venta, 'CAJ01', current_date, NULL, 5, 0, 5,
                        '2847561-3', 2, 'MAY', 'V01', 'GTQ', NULL, NULL, NULL, 0, 'Inversiones El Fogón, S.A.',
                        '4a. Calle 7-21, Zona 9, Guatemala');
CALL abc_pv_factura_det('TLE', 'CEN', :venta, NULL, NULL, NULL, NULL, NULL, 'LEC001', 'UNI', 4);
INSERT INTO PV_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA,
                                CODIGO_PRODUCTO, CODIGO_UM, UM_SOLICITADA, RESERVA_UM, RESERVA_ST)
VALUES ('TLE', 'CEN', :venta, 'B01', 'REF-01', 'LEC001', 'UNI', 'UNI', 4, 0);
UPDATE PV_FACTURA_ENC SET USUARIO_CREACION = 'demo' WHERE CODIGO_EMPRESA = 'TLE' AND SECUENCIA_INGRESO = :venta;
SET CONSTRAINTS ALL IMMEDIATE;
INSERT INTO PV_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_TIPO_PAGO, SECUENCIA_OTRO, LLAVE1,
                              MONTO_OTRO)
VALUES ('TLE', 'CEN', :venta, 'VAL', 1, '2', 20);
INSERT INTO PV_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, NUMERO_TC, VENCIMIENTO_TC, CODIGO_EMISOR,
                           NUMERO_AUTORIZACION, MONTO_TC)
SELECT 'TLE', 'CEN', :venta, '5100432143214321', '06/28', 'MAS', 551210, MONTO_TOTAL - 20
  FROM PV_FACTURA_ENC WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND SECUENCIA_INGRESO = :venta;
SELECT numero FROM pv_facturacion('TLE', 'CEN', 'CAJ01', :venta, 'B', NULL);
SET CONSTRAINTS ALL DEFERRED;
