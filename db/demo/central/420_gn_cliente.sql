-- Classes GEN (general) and MAY (mayoreo), price levels PUB (público) and MAY, payment
-- conditions CON and 30D.
INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, NOMBRE_CORTO_CLIENTE,
                        TELEFONO_CLIENTE, FAX_CLIENTE, DIRECCION_CLIENTE, EMAIL_CLIENTE, WEBSITE_CLIENTE,
                        FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE, SALDO_CLIENTE, EXENTO_IVA,
                        IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, DESCUENTO_CLIENTE, CODIGO_CLASE,
                        CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, CODIGO_CONDICION, PAGA_EN_CHEQUES, ESTADO_CLIENTE)
VALUES ('TLE', 1, 'Consumidor Final', 'C/F', NULL, NULL, 'Ciudad', NULL, NULL,
        '2020-01-02', 0, 0, 'N', 'S', 'L', 'I', 0, 'GEN', 'GTQ', 'PUB', 'CON', 'N', 'A'),
       ('TLE', 2, 'Restaurante El Fogón Chapín', 'El Fogón', '2251-3344', NULL,
        '4a. Calle 7-21, Zona 9, Guatemala', 'compras@elfogon.com.gt', 'www.elfogon.com.gt',
        '2021-03-15', 15000, 4380.50, 'N', 'S', 'L', 'E', 5.000, 'MAY', 'GTQ', 'MAY', '30D', 'S', 'A'),
       ('TLE', 3, 'María Fernanda Pérez Ruiz', 'Mafer Pérez', '5512-9087', NULL,
        'Colonia Primero de Julio, Zona 5 de Mixco', 'mafer.perez@correo.com.gt', NULL,
        '2022-07-01', 1000, 0, 'N', 'S', 'L', 'I', 0, 'GEN', 'GTQ', 'PUB', 'CON', 'N', 'A'),
       ('TLE', 4, 'Hotel Casa Antigua, S.A.', 'Casa Antigua', '7832-1100', '7832-1101',
        '5a. Avenida Norte 18, Antigua Guatemala', 'proveeduria@casaantigua.com.gt', 'www.casaantigua.com.gt',
        '2021-11-20', 25000, 12100.00, 'N', 'S', 'L', 'E', 7.500, 'MAY', 'GTQ', 'MAY', '30D', 'S', 'A'),
       ('TLE', 5, 'Municipalidad de Mixco', 'Muni Mixco', '2438-0000', NULL,
        '6a. Calle 4-17, Zona 1 de Mixco', NULL, NULL,
        '2023-02-06', 10000, 0, 'S', 'N', 'L', 'G', 0, 'GEN', 'GTQ', 'PUB', '30D', 'S', 'A'),
       ('TLE', 6, 'Pedro Antonio Xicará Coj', 'Pedro Xicará', '4471-2290', NULL,
        'Aldea Lo de Fuentes, Mixco', NULL, NULL,
        '2022-09-12', 0, 0, 'N', 'S', 'L', 'I', 0, 'GEN', 'GTQ', NULL, 'CON', 'N', 'I');

INSERT INTO GN_CLIENTE_NIT (CODIGO_EMPRESA, CODIGO_CLIENTE, NIT_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA)
VALUES ('TLE', 1, 'C/F',       'Consumidor Final',              'Ciudad'),
       ('TLE', 2, '2847561-3', 'Inversiones El Fogón, S.A.',    '4a. Calle 7-21, Zona 9, Guatemala'),
       ('TLE', 3, '6723419-0', 'María Fernanda Pérez Ruiz',     'Colonia Primero de Julio, Zona 5 de Mixco'),
       ('TLE', 4, '1093357-K', 'Hotel Casa Antigua, S.A.',      '5a. Avenida Norte 18, Antigua Guatemala'),
       ('TLE', 4, '8812004-5', 'Servicios Turísticos Antigua',  '5a. Avenida Norte 18, Antigua Guatemala'),
       ('TLE', 5, '567890-1',  'Municipalidad de Mixco',        '6a. Calle 4-17, Zona 1 de Mixco'),
       ('TLE', 6, '3390125-7', 'Pedro Antonio Xicará Coj',      'Aldea Lo de Fuentes, Mixco');

INSERT INTO GN_CLIENTE_VENDEDOR (CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_VENDEDOR)
VALUES ('TLE', 2, 'V02'),
       ('TLE', 4, 'V02'),
       ('TLE', 4, 'V03');
