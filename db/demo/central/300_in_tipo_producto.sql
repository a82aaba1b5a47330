INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD,
                              DESCRIPCION_CORTA_TIPO_PROD, DECIMAL_EN_CANTIDAD, DECIMAL_EN_PRECIO,
                              TIPO_PRODUCTO, TIPO_VENTA_PRODUCTO, ESTADO_TIPO_PROD)
VALUES ('TLE', 'ABA', 'Abarrotes empacados',           'Abarrotes',  0, 2, 'P', 'N', 'A'),
       ('TLE', 'GRA', 'Productos a granel (por peso)', 'Granel',     3, 2, 'P', 'N', 'A'),
       ('TLE', 'TEM', 'Productos de temporada',        'Temporada',  0, 2, 'P', 'E', 'A'),
       ('TLE', 'SER', 'Servicios',                     'Servicios',  0, 2, 'S', 'N', 'A');
