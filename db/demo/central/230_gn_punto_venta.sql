INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA,
                            CODIGO_SERIE, NOMBRE_PC, RESPONSABLE_PUNTO_VENTA, ESTADO_PUNTO_VENTA)
VALUES ('TLE', 'CEN', 'CAJ01', 'F', 'A', 'CAJA1-CENTRAL',   'María José López Ávila',     'A'),
       ('TLE', 'CEN', 'CAJ02', 'A', 'B', 'CAJA2-CENTRAL',   'Carlos Enrique Hernández',   'A'),
       ('TLE', 'CEN', 'PED01', 'P', 'A', 'PEDIDOS-CENTRAL', 'Luis Fernando Chávez',       'A'),
       ('TLE', 'MIX', 'CAJ01', 'A', 'A', 'CAJA1-MIXCO',     'Ana Gabriela Ramírez Soto',  'A');

-- Only points of sale that invoice keep drawers.
INSERT INTO GN_PUNTO_VENTA_GAVETA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA,
                                   DESCRIPCION_CAJA, MONTO_INICIAL)
VALUES ('TLE', 'CEN', 'CAJ01', 'GTQ', 'Gaveta de quetzales', 500.00),
       ('TLE', 'CEN', 'CAJ01', 'USD', 'Sobre de dólares',      0.00),
       ('TLE', 'CEN', 'CAJ02', 'GTQ', 'Gaveta de quetzales', 300.00),
       ('TLE', 'MIX', 'CAJ01', 'GTQ', 'Gaveta de quetzales', 400.00);
