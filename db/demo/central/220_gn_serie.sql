INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO,
                      MODULO_FA, FORMATO_FA, CANTIDAD_DET_FACTURA, MODULO_CC, FORMATO_CC, ESTADO_SERIE)
VALUES ('TLE', 'CEN', 'A',  'Facturas Tienda Central',    'A', 'S', 'Factura_Carta',  20,   'N', NULL, 'A'),
       ('TLE', 'CEN', 'B',  'Facturas caja rápida',       'T', 'S', 'Factura_Ticket', NULL, 'N', NULL, 'A'),
       ('TLE', 'CEN', 'RC', 'Recibos de caja',            'M', 'N', NULL,             NULL, 'S', 'Documento_CC_Recibo', 'A'),
       ('TLE', 'MIX', 'A',  'Facturas Tienda Mixco',      'A', 'S', 'Factura_Carta',  20,   'N', NULL, 'A');
