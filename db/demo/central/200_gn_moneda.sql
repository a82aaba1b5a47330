INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, DESCRIPCION_CORTA_MONEDA,
                       SIMBOLO, TASA_EQUIVALENTE_A_BASE, ESTADO_MONEDA)
VALUES ('TLE', 'GTQ', 'Quetzal', 'Quetzales', 'Q', 1, 'A'),
       ('TLE', 'USD', 'Dólar de los Estados Unidos', 'Dólares', '$', 7.7500000, 'A');
