INSERT INTO IN_TIPO_INGRESO (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO,
                             ESTADO_TIPO_INGRESO)
VALUES ('TLE', 'LOC', 'Compras a proveedores locales',       'A'),
       ('TLE', 'IMP', 'Importaciones',                       'A'),
       ('TLE', 'DEV', 'Devoluciones de clientes con costo',  'A');
