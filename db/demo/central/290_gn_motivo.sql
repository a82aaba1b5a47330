-- Reasons of each event type.
INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO, ESTADO_MOTIVO)
VALUES ('TLE', 'TRASB', 'ERR', 'Traslado ingresado por error', 'A'),
       ('TLE', 'TRASB', 'DAN', 'Mercadería dañada en el camino', 'A'),
       ('TLE', 'TOMAF', 'REP', 'Conteo por repetir', 'A'),
       ('TLE', 'TOMAF', 'ERR', 'Toma física iniciada por error', 'A'),
       ('TLE', 'SOLVT', 'CLI', 'El cliente desistió de la compra', 'A'),
       ('TLE', 'SOLVT', 'PRE', 'Precio no aceptado', 'A'),
       ('TLE', 'SOLVT', 'EXI', 'Sin existencia', 'I'),
       ('TLE', 'ANFAC', 'ERR', 'Error en datos de la factura', 'A'),
       ('TLE', 'ANFAC', 'DEV', 'Devolución total', 'A'),
       ('TLE', 'ANDEV', 'ERR', 'Devolución ingresada por error', 'A'),
       ('TLE', 'ESTME', 'BUE', 'Mercadería en buen estado', 'A'),
       ('TLE', 'ESTME', 'DAN', 'Mercadería dañada', 'A'),
       ('TLE', 'ESTME', 'VEN', 'Mercadería vencida', 'A');
