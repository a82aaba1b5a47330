-- The demo company's sale at its till: associated products (water follows sugar two bottles at a
-- time, beans follow rice in the rice's quantity), a discount card and a fingerprint of the demo
-- customer 2, the stock copy of the point's warehouse by location, and two pending orders taken by
-- the demo user.

INSERT INTO PV_PRODUCTO_ASOCIADO (CODIGO_EMPRESA, CODIGO_PRODUCTO, PRODUCTO_ASOCIADO, CANTIDAD_ASOCIADA, CODIGO_UM)
VALUES ('TLE', 'AZU001', 'AGU001', 2, 'UNI'),
       ('TLE', 'ARR001', 'FRI001', NULL, NULL);

INSERT INTO PV_CLIENTE_DESCUENTO (CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_DESCUENTO, TIPO_DISPOSITIVO, MANO_HUELLA,
                                  DEDO_HUELLA, DESCUENTO_CLIENTE)
VALUES ('TLE', 2, '9900000000123', 'B', NULL, NULL, 5.000),
       ('TLE', 2, 'HUELLA-FOGON-01', 'H', 'D', 'I', 3.000);

INSERT INTO PV_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP,
                                   RESERVA_UP, TRANSITO_UP)
VALUES ('TLE', 'B01', 'A-01', 'ARR001', 250, 0, 0),
       ('TLE', 'B01', 'A-01', 'FRI001', 180, 0, 0),
       ('TLE', 'B01', 'A-02', 'AZU001', 400, 0, 100),
       ('TLE', 'B01', 'A-02', 'AGU001', 300, 0, 0),
       ('TLE', 'B01', 'REF-01', 'LEC001', 96, 0, 0);

INSERT INTO PV_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP, RESERVA_BP, TRANSITO_BP)
SELECT CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, sum(DISPONIBLE_UP), sum(RESERVA_UP), sum(TRANSITO_UP)
  FROM PV_UBICACION_PRODUCTO
 GROUP BY CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO;

CALL abc_pv_factura_enc(1, 'TLE', 'CEN', pv_factura_secuencia('TLE', 'CEN'), 'CAJ01', current_date, NULL, 0, 0, 0,
                        'C/F', 1, 'PUB', 'V01', 'GTQ', NULL, NULL, NULL, 0, 'Consumidor Final', 'Ciudad');
CALL abc_pv_factura_det('TLE', 'CEN', 1, NULL, NULL, NULL, NULL, NULL, 'ARR001', 'UNI', 4);
CALL abc_pv_factura_det('TLE', 'CEN', 1, NULL, NULL, NULL, NULL, NULL, 'FRI001', 'UNI', 4);
CALL abc_pv_factura_det('TLE', 'CEN', 1, NULL, NULL, NULL, NULL, NULL, 'LEC001', 'UNI', 6);

CALL abc_pv_factura_enc(1, 'TLE', 'CEN', pv_factura_secuencia('TLE', 'CEN'), 'CAJ01', current_date, NULL, 5, 0, 5,
                        '2847561-3', 2, 'MAY', 'V01', 'GTQ', NULL, NULL, NULL, 0, 'Inversiones El Fogón, S.A.',
                        '4a. Calle 7-21, Zona 9, Guatemala');
CALL abc_pv_factura_det('TLE', 'CEN', 2, NULL, NULL, NULL, NULL, NULL, 'ARR001', 'FAR', 2);
CALL abc_pv_factura_det('TLE', 'CEN', 2, NULL, NULL, NULL, NULL, NULL, 'AZU001', 'LB', 50);
CALL abc_pv_factura_det('TLE', 'CEN', 2, NULL, NULL, NULL, NULL, NULL, 'AGU001', 'UNI', 2);
INSERT INTO PV_FACTURA_OBS (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, OBSERVACION_FACTURA)
VALUES ('TLE', 'CEN', 2, '<p>Entregar en bodega del restaurante, por la tarde.</p>');

UPDATE PV_FACTURA_ENC SET USUARIO_CREACION = 'demo' WHERE CODIGO_EMPRESA = 'TLE';
