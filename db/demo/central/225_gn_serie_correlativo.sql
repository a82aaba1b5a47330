-- Authorised ranges of the demo series: the automatic series A of the central shop with a used-up
-- range, the one in use and the next one; the ticket series B with one range in use.
INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN,
                                  NUMERO_ACT, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, FECHA_CREACION,
                                  USUARIO_CREACION, ESTADO_CORRELATIVO)
VALUES ('TLE', 'CEN', 'A', 1,    1, 1000, 1000, 50, '2024-3-118 del: 15/01/2024', '2024-01-16', 'demo', 'C'),
       ('TLE', 'CEN', 'A', 2, 1001, 2000, 1234, 50, '2025-3-042 del: 10/02/2025', '2025-02-11', 'demo', 'A'),
       ('TLE', 'CEN', 'A', 3, 2001, 3000, NULL, 50, '2026-3-007 del: 05/01/2026', '2026-01-06', 'demo', 'P'),
       ('TLE', 'CEN', 'B', 1,    1, 5000,  310, 100, '2025-T-015 del: 20/06/2025', '2025-06-21', 'demo', 'A');
