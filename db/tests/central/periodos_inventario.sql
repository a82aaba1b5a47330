-- Checks of the inventory's month-start figures (IN_SALDO_PERIODO): the reports' checks run again
-- with the months closed after every change, so each report starts from them; the close, its
-- check against the ledger, the removal a back-dated line makes, the rights; a day's lines in the
-- order they were authorised; a layer-costed product valued at its layers. On a copy of the
-- central template, inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

-- Every change of the movements closes the months up to the end of 2024 again; a change of lines
-- made with the triggers off (the reports' checks do one) takes the months first, as the
-- authorisation's own trigger would.
CREATE FUNCTION pg_temp.cierra() RETURNS trigger
    LANGUAGE plpgsql AS $$
BEGIN
    IF TG_TABLE_NAME = 'in_movimiento_det' AND current_setting('session_replication_role') = 'replica' THEN
        DELETE FROM IN_SALDO_PERIODO WHERE CODIGO_EMPRESA = 'REP';
    END IF;
    IF EXISTS (SELECT FROM GN_EMPRESA WHERE CODIGO_EMPRESA = 'REP') THEN
        PERFORM in_cierre_inventario('REP', '2024-12-31');
    END IF;
    RETURN NULL;
END
$$;
CREATE TRIGGER zz_cierre_prueba AFTER UPDATE ON IN_MOVIMIENTO_ENC FOR EACH STATEMENT EXECUTE FUNCTION pg_temp.cierra();
CREATE TRIGGER zz_cierre_prueba AFTER UPDATE ON IN_MOVIMIENTO_DET FOR EACH STATEMENT EXECUTE FUNCTION pg_temp.cierra();
ALTER TABLE IN_MOVIMIENTO_DET ENABLE ALWAYS TRIGGER zz_cierre_prueba;

\ir reportes.sql

SELECT pg_temp.comprueba(count(DISTINCT FECHA_PERIODO) = 10, 'months kept while the reports'' checks ran: ' || count(DISTINCT FECHA_PERIODO))
  FROM IN_SALDO_PERIODO WHERE CODIGO_EMPRESA = 'REP';
SELECT pg_temp.comprueba(count(*) = 0, 'months against the ledger after the reports'' checks: ' || count(*))
  FROM in_verifica_periodos('REP');
DROP TRIGGER zz_cierre_prueba ON IN_MOVIMIENTO_ENC;
DROP TRIGGER zz_cierre_prueba ON IN_MOVIMIENTO_DET;
DELETE FROM IN_SALDO_PERIODO WHERE CODIGO_EMPRESA = 'REP';

-- Products of 2025: PA and PB company average, PC warehouse average, FIF first-in first-out; an
-- entry type whose code sorts before the exit's (a cancellation).
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_PROMEDIO, COSTO_ACTIVO,
                         SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA,
                         CODIGO_MARCA)
SELECT 'REP', p, 'Producto ' || p, t, 0, 7, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR'
  FROM (VALUES ('PA', 'P'), ('PB', 'P'), ('PC', 'B'), ('FIF', 'E'), ('ORD', 'P')) v(p, t);
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
SELECT 'REP', p, 'UNI', 'UNI', 1, 'A' FROM unnest(ARRAY['PA', 'PB', 'PC', 'FIF', 'ORD']) p;
INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,
                                SUGERENCIA_DE_COMPRA)
VALUES ('REP', 'ANU', 'Anulación', 'E', 0);

SELECT pg_temp.mov(b, t, f::timestamp, p, q, c)
  FROM (VALUES ('B1', 'ENT', '2025-01-05 08:00', 'PA', 10, 5), ('B2', 'ENT', '2025-01-20 09:00', 'PA', 10, 9),
               ('B1', 'SAL', '2025-02-03 10:00', 'PA', 4, NULL), ('B2', 'ENT', '2025-02-14 00:00', 'PA', 6, 11),
               ('B1', 'ENT', '2025-03-02 12:00', 'PA', 3, 4), ('B2', 'SAL', '2025-03-30 18:00', 'PA', 12, NULL),
               ('B1', 'ENT', '2025-01-10 08:00', 'PB', 8, 3), ('B1', 'SAL', '2025-03-10 08:00', 'PB', 2, NULL),
               ('B1', 'ENT', '2025-01-07 08:00', 'PC', 10, 4), ('B2', 'ENT', '2025-01-08 08:00', 'PC', 10, 8),
               ('B1', 'ENT', '2025-02-07 08:00', 'PC', 10, 6), ('B1', 'SAL', '2025-03-07 08:00', 'PC', 5, NULL)
       ) v(b, t, f, p, q, c);

-- The reports' rows as text, per call; the same calls with and without the months kept.
CREATE TEMP TABLE llamadas (que text, consulta text);
INSERT INTO llamadas VALUES
    ('kardex, March, every warehouse', $c$SELECT * FROM in_rpt_kardex('REP', NULL, NULL, 'PA', 'PC', '2025-03-01', '2025-03-31', 1, 0)$c$),
    ('kardex, one warehouse, mid-February on', $c$SELECT * FROM in_rpt_kardex('REP', 'B2', 'B2', 'PA', 'PC', '2025-02-10', '2025-03-20', 0, 0)$c$),
    ('kardex, no start', $c$SELECT * FROM in_rpt_kardex('REP', NULL, NULL, 'PA', 'PC', NULL, '2025-03-31', 0, 0)$c$),
    ('value at the end of February', $c$SELECT * FROM in_rpt_valor_inventario('REP', NULL, NULL, 'PA', 'PC', '2025-02-28', 1)$c$),
    ('value at a month''s middle', $c$SELECT * FROM in_rpt_valor_inventario('REP', 'B1', 'B1', 'PA', 'PC', '2025-03-15', 0)$c$),
    ('value now', $c$SELECT * FROM in_rpt_valor_inventario('REP', NULL, NULL, 'PA', 'PC', NULL, 0)$c$);
CREATE FUNCTION pg_temp.filas(consulta text) RETURNS text
    LANGUAGE plpgsql AS $$
DECLARE
    t text;
BEGIN
    EXECUTE format('SELECT coalesce(string_agg(k::text, %L ORDER BY k::text), %L) FROM (%s) k', E'\n', '', consulta) INTO t;
    RETURN t;
END
$$;
CREATE TEMP TABLE sin_cierre AS SELECT que, pg_temp.filas(consulta) AS filas FROM llamadas;

SELECT pg_temp.comprueba(in_cierre_inventario('REP', '2025-03-31') > 0, 'the close writes the months');
SELECT pg_temp.comprueba(string_agg(DISTINCT FECHA_PERIODO::text, ' ') = '2025-02-01 2025-03-01',
                         'months of 2025 kept for PA: ' || string_agg(DISTINCT FECHA_PERIODO::text, ' '))
  FROM IN_SALDO_PERIODO WHERE CODIGO_EMPRESA = 'REP' AND CODIGO_PRODUCTO = 'PA' AND FECHA_PERIODO >= '2025-01-01';
SELECT pg_temp.comprueba_fila((EXISTENCIA_ST, EXISTENCIA_EMPRESA, PROMEDIO_EMPRESA) = (6, 22, 8.0909090909),
                              format('PA in B1 at the start of March: %s', s))
  FROM IN_SALDO_PERIODO s WHERE CODIGO_EMPRESA = 'REP' AND CODIGO_PRODUCTO = 'PA' AND FECHA_PERIODO = '2025-03-01'
   AND CODIGO_BODEGA = 'B1';
SELECT pg_temp.comprueba(count(*) = 0, 'months against the ledger: ' || count(*)) FROM in_verifica_periodos('REP');
SELECT pg_temp.comprueba_filas(6, c.filas = s.filas, format('%s, from the months kept: %s', c.que, c.filas))
  FROM llamadas l JOIN sin_cierre s ON s.que = l.que CROSS JOIN LATERAL (SELECT l.que, pg_temp.filas(l.consulta) AS filas) c;
-- A second close adds nothing.
SELECT pg_temp.comprueba(in_cierre_inventario('REP', '2025-03-31') = 0, 'a second close writes nothing');

-- A kept figure that is not the ledger's is found.
UPDATE IN_SALDO_PERIODO SET EXISTENCIA_ST = EXISTENCIA_ST + 1
 WHERE CODIGO_EMPRESA = 'REP' AND CODIGO_PRODUCTO = 'PB' AND FECHA_PERIODO = '2025-02-01';
SELECT pg_temp.comprueba(string_agg(format('%s %s %s', fecha_periodo, rtrim(codigo_producto), rtrim(codigo_bodega)), ',') = '2025-02-01 PB B1',
                         'a wrong month found: ' || coalesce(string_agg(format('%s %s %s', fecha_periodo, rtrim(codigo_producto), rtrim(codigo_bodega)), ','), 'none'))
  FROM in_verifica_periodos('REP');
UPDATE IN_SALDO_PERIODO SET EXISTENCIA_ST = EXISTENCIA_ST - 1
 WHERE CODIGO_EMPRESA = 'REP' AND CODIGO_PRODUCTO = 'PB' AND FECHA_PERIODO = '2025-02-01';

-- A line authorised dated before the months kept takes its product's months after its date, and
-- only those; the reports stay the ledger's.
SELECT pg_temp.mov('B2', 'ENT', '2025-01-25 08:00', 'PA', 5, 20);
SELECT pg_temp.comprueba(string_agg(x, ' ') = 'PB:2025-03-01 PC:2025-03-01',
                         'latest month kept per product after a back-dated entry: ' || string_agg(x, ' '))
  FROM (SELECT rtrim(CODIGO_PRODUCTO) || ':' || max(FECHA_PERIODO) AS x FROM IN_SALDO_PERIODO
         WHERE CODIGO_EMPRESA = 'REP' AND CODIGO_PRODUCTO IN ('PA', 'PB', 'PC') GROUP BY CODIGO_PRODUCTO ORDER BY 1) m;
SELECT pg_temp.comprueba(count(*) = 0, 'months against the ledger after the changes: ' || count(*)) FROM in_verifica_periodos('REP');
CREATE TEMP TABLE con_cierre AS SELECT que, pg_temp.filas(consulta) AS filas FROM llamadas;
DELETE FROM IN_SALDO_PERIODO WHERE CODIGO_EMPRESA = 'REP';
SELECT pg_temp.comprueba_filas(6, c.filas = pg_temp.filas(l.consulta), format('%s, after the changes: %s', c.que, c.filas))
  FROM llamadas l JOIN con_cierre c ON c.que = l.que;

-- Rights: a user reads the reports but neither closes nor writes the months.
SELECT in_cierre_inventario('REP', '2025-03-31');
DO $$
DECLARE
    cierre text;
    escribe text;
    filas bigint;
BEGIN
    SET LOCAL SESSION AUTHORIZATION qev_rep_usuario;
    cierre := pg_temp.estado_de($c$SELECT in_cierre_inventario('REP', '2025-04-30')$c$);
    escribe := pg_temp.estado_de($c$DELETE FROM IN_SALDO_PERIODO WHERE CODIGO_EMPRESA = 'REP'$c$);
    SELECT count(*) INTO filas FROM in_rpt_kardex('REP', NULL, NULL, 'PA', 'PA', '2025-03-01', '2025-03-31', 0, 0);
    RESET SESSION AUTHORIZATION;
    PERFORM pg_temp.comprueba(cierre = '42501', 'a user closes the months: ' || cierre);
    PERFORM pg_temp.comprueba(escribe = '42501', 'a user removes the months: ' || escribe);
    PERFORM pg_temp.comprueba(filas = 4, 'a user''s kardex from the months kept: ' || filas);
END
$$;
SELECT pg_temp.comprueba(count(*) > 0, 'the months stay') FROM IN_SALDO_PERIODO WHERE CODIGO_EMPRESA = 'REP';

-- A day's lines in the order they were authorised: an entry at 10:00, then the day's exit dated at
-- its start; an exit, then its cancellation in the same second (an entry type before the exit's
-- code). The running balance never dips below what was there.
SELECT pg_temp.mov(b, t, f::timestamp, 'ORD', q, c)
  FROM (VALUES (1, 'B1', 'ENT', '2025-04-10 10:00', 5, 2), (2, 'B1', 'SAL', '2025-04-10 00:00', 3, NULL),
               (3, 'B1', 'SAL', '2025-04-11 00:00', 2, NULL), (4, 'B1', 'ANU', '2025-04-11 00:00', 2, 2)) v(n, b, t, f, q, c)
 ORDER BY n;
SELECT pg_temp.comprueba_fila(k = 'ENT:5 SAL:2 SAL:0 ANU:2', 'a day''s lines in authorisation order: ' || k)
  FROM (SELECT string_agg(rtrim(CODIGO_TIPO_MOVIMIENTO) || ':' || trim_scale(SALDO_ST), ' ' ORDER BY ORDEN) AS k
          FROM in_rpt_kardex('REP', 'B1', 'B1', 'ORD', 'ORD', '2025-04-01', '2025-04-30', 0, 0) WHERE ORDEN > 0) x;

-- First in, first out: 10 at 10 and 10 at 20 in, 15 out; the 5 left are the second layer's, 100
-- (the moving average would say 75), in the kardex and the value, as the ledger holds them.
SELECT pg_temp.mov('B1', t, f::timestamp, 'FIF', q, c)
  FROM (VALUES (1, 'ENT', '2025-05-05 08:00', 10, 10), (2, 'ENT', '2025-05-06 08:00', 10, 20),
               (3, 'SAL', '2025-05-07 08:00', 15, NULL)) v(n, t, f, q, c)
 ORDER BY n;
SELECT pg_temp.comprueba_fila((v.EXISTENCIA_ST, v.COSTO_UNITARIO, v.VALOR) = (5, 20, 100)
                              AND v.COSTO_UNITARIO = p.COSTO_PROMEDIO AND k.SALDO_VALOR = 100,
                              format('a first-in first-out product at its layers: %s, kardex %s, ledger %s', v, k.SALDO_VALOR, p.COSTO_PROMEDIO))
  FROM in_rpt_valor_inventario('REP', 'B1', 'B1', 'FIF', 'FIF', '2025-05-31', 0) v
  JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = 'REP' AND p.CODIGO_PRODUCTO = 'FIF'
  CROSS JOIN (SELECT SALDO_VALOR FROM in_rpt_kardex('REP', 'B1', 'B1', 'FIF', 'FIF', '2025-05-01', '2025-05-31', 0, 0)
               ORDER BY ORDEN DESC LIMIT 1) k;

-- A layer-costed entry authorised after a later-dated exit: the layers the last authorisation left
-- (5 at 10 and 10 at 20, 250), not the figure of the line dated last (the exit's 10 a unit).
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_PROMEDIO, COSTO_ACTIVO,
                         SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA,
                         CODIGO_MARCA)
VALUES ('REP', 'FI2', 'Producto FI2', 'E', 0, 7, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR');
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
VALUES ('REP', 'FI2', 'UNI', 'UNI', 1, 'A');
SELECT pg_temp.mov('B1', t, f::timestamp, 'FI2', q, c)
  FROM (VALUES (1, 'ENT', '2025-06-10 08:00', 10, 10), (2, 'SAL', '2025-06-12 08:00', 5, NULL),
               (3, 'ENT', '2025-06-05 08:00', 10, 20)) v(n, t, f, q, c)
 ORDER BY n;
-- From the lines, then from the months kept up to July.
DO $$
DECLARE
    cerrado boolean;
    v record;
    promedio numeric;
BEGIN
    FOREACH cerrado IN ARRAY ARRAY[false, true] LOOP
        IF cerrado THEN
            PERFORM in_cierre_inventario('REP', '2025-07-31');
        END IF;
        SELECT * INTO v FROM in_rpt_valor_inventario('REP', 'B1', 'B1', 'FI2', 'FI2', '2025-06-30', 0);
        SELECT COSTO_PROMEDIO INTO promedio FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'REP' AND CODIGO_PRODUCTO = 'FI2';
        PERFORM pg_temp.comprueba(round(v.VALOR, 4) = 250 AND v.COSTO_UNITARIO = promedio,
                                  format('a back-dated layer-costed entry (months kept: %s): %s, ledger %s', cerrado, v, promedio));
    END LOOP;
END
$$;
