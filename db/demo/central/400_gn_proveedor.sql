-- Payment conditions CON (contado) and 30D (crédito 30 días).
INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR,
                          DESCRIPCION_CORTA_PROVEEDOR, SALDO_PROVEEDOR, CODIGO_CONDICION,
                          CODIGO_MONEDA, ESTADO_PROVEEDOR)
VALUES ('TLE', 1, 'Distribuidora El Sol, S.A.',          'Dist. El Sol',     12450.75, '30D', 'GTQ', 'A'),
       ('TLE', 2, 'Lácteos del Valle de Palencia',       'Lácteos Palencia',  3280.00, 'CON', 'GTQ', 'A'),
       ('TLE', 3, 'Importadora Centroamericana, S.A.',   'Importadora C.A.',  1520.40, '30D', 'USD', 'A'),
       ('TLE', 4, 'Granos Básicos San Juan',             'Granos San Juan',      0.00, 'CON', 'GTQ', 'I');
