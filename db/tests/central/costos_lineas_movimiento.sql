-- Checks of the movement lines' cost view, which the product inquiry reads the lines through when
-- its login has the right COS: as real logins (SET SESSION AUTHORIZATION), a user without COS reads
-- the lines' quantities and date through it but never a cost, one with COS reads the costs, neither
-- reads another company's lines, and the right is tested once for the statement, not per line. On a
-- copy of the central template, inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('CL1', 'Una', '1'), ('CL2', 'Otra', '2');
-- Two lines of an authorised entry in each company, with their costs (written past the keys).
SET LOCAL session_replication_role = replica;
INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, FECHA_MOVIMIENTO,
                               ESTADO_MOVIMIENTO)
VALUES ('CL1', 'B1', 'ENT', 1, '2026-03-10 09:00', 'A'), ('CL2', 'B1', 'ENT', 1, '2026-03-10 09:00', 'A');
INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, CODIGO_UBICA,
                               CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, SALIDA_UM, ENTRADA_ST, SALIDA_ST, COSTO_UNITARIO_ST,
                               COSTO_TOTAL_MOV, COSTO_PROMEDIO_ST, FECHA_MOVIMIENTO)
SELECT e, 'B1', 'ENT', 1, u, 'P1', 'UNI', q, 0, q, 0, 2.5, 2.5 * q, 2.5, '2026-03-10 09:00'
  FROM unnest(ARRAY['CL1', 'CL2']) e, (VALUES ('U1', 4), ('U2', 6)) l(u, q);
SET LOCAL session_replication_role = origin;

-- Users of CL1: without any right, and with COS only.
CREATE ROLE qev_cl_sin LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_cl_cos LOGIN IN ROLE qev_usuarios;
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_COS)
VALUES ('qev_cl_sin', 'Sin', 'Costos', 0), ('qev_cl_cos', 'Con', 'Costos', 1);
INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('qev_cl_sin', 'CL1'), ('qev_cl_cos', 'CL1');

-- What each login reads of the lines, through the view as the inquiry reads them and from the
-- table: each line's location, quantity, date and its three costs ('-' for Null), in order.
CREATE TEMP TABLE lectura (usuario text, que text, sentencia text, esperado text);
WITH propias(sentencia) AS (
    VALUES ($$SELECT concat_ws(' ', rtrim(CODIGO_UBICA), trim_scale(ENTRADA_UM), trim_scale(ENTRADA_ST), FECHA_MOVIMIENTO,
                               coalesce(trim_scale(COSTO_UNITARIO_ST)::text, '-'), coalesce(trim_scale(COSTO_TOTAL_MOV)::text, '-'),
                               coalesce(trim_scale(COSTO_PROMEDIO_ST)::text, '-'))
                FROM IN_MOVIMIENTO_DET_COSTO WHERE CODIGO_EMPRESA = 'CL1' AND CODIGO_PRODUCTO = 'P1' ORDER BY CODIGO_UBICA$$))
INSERT INTO lectura
SELECT x.usuario, 'view, own company', p.sentencia, x.esperado
  FROM propias p,
       (VALUES ('qev_cl_sin', 'U1 4 4 2026-03-10 09:00:00 - - - | U2 6 6 2026-03-10 09:00:00 - - -'),
               ('qev_cl_cos', 'U1 4 4 2026-03-10 09:00:00 2.5 10 2.5 | U2 6 6 2026-03-10 09:00:00 2.5 15 2.5')) x(usuario, esperado);
INSERT INTO lectura VALUES
    -- Another company's lines: none, with the right or without it.
    ('qev_cl_sin', 'view, other company', $$SELECT CODIGO_UBICA FROM IN_MOVIMIENTO_DET_COSTO WHERE CODIGO_EMPRESA = 'CL2'$$,
     'no row'),
    ('qev_cl_cos', 'view, other company', $$SELECT CODIGO_UBICA FROM IN_MOVIMIENTO_DET_COSTO WHERE CODIGO_EMPRESA = 'CL2'$$,
     'no row'),
    -- The table's costs stay outside both logins' grants.
    ('qev_cl_sin', 'table''s cost', $$SELECT COSTO_TOTAL_MOV FROM IN_MOVIMIENTO_DET$$,
     '42501 permiso denegado a la tabla in_movimiento_det'),
    ('qev_cl_cos', 'table''s cost', $$SELECT COSTO_TOTAL_MOV FROM IN_MOVIMIENTO_DET$$,
     '42501 permiso denegado a la tabla in_movimiento_det');
SELECT pg_temp.comprueba_filas(6, x.leido = l.esperado, format('%s, %s: %s', l.usuario, l.que, x.leido))
  FROM lectura l CROSS JOIN LATERAL pg_temp.leido(l.usuario, l.sentencia) x(leido);

-- The right and the companies are each tested once for a statement (an InitPlan), not per line.
SELECT pg_temp.comprueba_fila(x.plan ~ 'InitPlan' AND x.plan !~* 'SubPlan', 'the view''s checks once per statement: ' || x.plan)
  FROM pg_temp.plan($$SELECT COSTO_TOTAL_MOV, ENTRADA_UM FROM IN_MOVIMIENTO_DET_COSTO
                      WHERE CODIGO_EMPRESA = 'CL1' AND CODIGO_PRODUCTO = 'P1'$$) x(plan);
