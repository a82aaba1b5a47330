-- Payment in dollars (special kind M), cash receipts (R), vouchers (V) and a plain transfer.
INSERT INTO GN_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_TIPO_PAGO,
                               DESCRIPCION_CORTA_TIPO_PAGO, ESTADO_TIPO_PAGO,
                               TIPO_COL1, TITULO_COL1, TIPO_COL2, TITULO_COL2, TIPO_COL3, TITULO_COL3,
                               TIPO_COL4, TITULO_COL4, TIPO_PAGO_ESPECIAL, CODIGO_MONEDA)
VALUES ('TLE', 'DOL', 'Pago en dólares', 'Dólares', 'A', 'N', 'Monto DÓLARES', NULL, NULL, NULL, NULL,
        NULL, NULL, 'M', 'USD'),
       ('TLE', 'REC', 'Recibo de caja', 'Recibo', 'A', 'N', 'No. Recibo', NULL, NULL, NULL, NULL,
        NULL, NULL, 'R', NULL),
       ('TLE', 'VAL', 'Vales de consumo', 'Vales', 'A', 'N', 'No. Vale', NULL, NULL, NULL, NULL,
        NULL, NULL, 'V', NULL),
       ('TLE', 'TRF', 'Transferencia bancaria', 'Transferencia', 'A', 'C', 'Banco', 'C', 'No. referencia',
        'F', 'Fecha', 'N', 'Monto', NULL, 'GTQ');
