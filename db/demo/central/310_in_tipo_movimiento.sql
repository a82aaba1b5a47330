INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO,
                                DESCRIPCION_CORTA_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO, SUGERENCIA_DE_COMPRA,
                                ESTADO_TIPO_MOVIMIENTO)
VALUES ('TLE', 'ECO', 'Entrada por compra',                  'Compra',         'E', 1, 'A'),
       ('TLE', 'EBO', 'Entrada por bonificación de proveedor', 'Bonificación', 'E', 0, 'A'),
       ('TLE', 'SVT', 'Salida por venta',                    'Venta',          'S', 1, 'A'),
       ('TLE', 'EAN', 'Entrada por anulación de factura',    'Anulación',      'E', 0, 'A'),
       ('TLE', 'EDV', 'Entrada por devolución de cliente',   'Devolución',     'E', 0, 'A'),
       ('TLE', 'ETR', 'Entrada por traslado entre bodegas',  'Traslado ent.',  'E', 0, 'A'),
       ('TLE', 'STR', 'Salida por traslado entre bodegas',   'Traslado sal.',  'S', 0, 'A'),
       ('TLE', 'EAJ', 'Entrada por ajuste de inventario',    'Ajuste ent.',    'E', 0, 'A'),
       ('TLE', 'SAJ', 'Salida por ajuste de inventario',     'Ajuste sal.',    'S', 0, 'A'),
       ('TLE', 'SMR', 'Salida por merma o producto vencido', 'Merma',          'S', 0, 'I');
