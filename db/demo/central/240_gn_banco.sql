-- Banks with accounts in quetzales and dollars.
INSERT INTO GN_BANCO (CODIGO_EMPRESA, CODIGO_BANCO, DESCRIPCION_BANCO, DESCRIPCION_CORTA_BANCO, ESTADO_BANCO)
VALUES ('TLE', 'BI', 'Banco Industrial del Altiplano, S.A.', 'Industrial', 'A'),
       ('TLE', 'BAG', 'Banco Agrícola Mercantil', 'Agrícola', 'A'),
       ('TLE', 'BCO', 'Banco de Comercio de Occidente', 'Comercio', 'I');

INSERT INTO GN_BANCO_CUENTA (CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_CUENTA, NUMERO_CUENTA, NOMBRE_CUENTA,
                             CODIGO_MONEDA, TIPO_CUENTA_BANCO, ESTADO_CUENTA, SALDO_CUENTA_BANCO)
VALUES ('TLE', 'BI',  'M01', '010-012345-6', 'Monetaria quetzales', 'GTQ', 'M', 'A', 84250.30),
       ('TLE', 'BI',  'D01', '010-098765-1', 'Monetaria dólares',   'USD', 'M', 'A', 3120.00),
       ('TLE', 'BAG', 'A01', '300-45678-9',  'Ahorro quetzales',    'GTQ', 'A', 'A', 15000.00),
       ('TLE', 'BAG', 'A02', '300-55555-2',  'Ahorro dólares',      'USD', 'A', 'I', 0);
