-- Checks of the inventory's figures kept without a close (IN_SALDO_PERIODO, IN_KARDEX_LINEA): the
-- reports' checks run again with the months kept as the lines are authorised, so each report
-- starts from them; the months a back-dated line leaves, the check against the ledger (holes
-- included), the mend of a missing month, the rights; a day's lines in the order they were
-- authorised; a layer-costed product valued at its layers. On a copy of the central template,
-- inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

-- A change of lines made with the triggers off (the reports' checks do one, as a line authorised
-- before a column existed) has the company's figures made again, as a database that had such lines
-- has them made when it is brought up to date.
CREATE FUNCTION pg_temp.rehace() RETURNS trigger
    LANGUAGE plpgsql AS $$
BEGIN
    IF current_setting('session_replication_role') = 'replica' THEN
        PERFORM in_kardex_rehace('REP');
    END IF;
    RETURN NULL;
END
$$;
CREATE TRIGGER zz_rehace_prueba AFTER UPDATE ON IN_MOVIMIENTO_DET FOR EACH STATEMENT EXECUTE FUNCTION pg_temp.rehace();
ALTER TABLE IN_MOVIMIENTO_DET ENABLE ALWAYS TRIGGER zz_rehace_prueba;

-- The company's stock and average after each authorised line kept in IN_KARDEX_LINEA that differ
-- from those worked out here from every line, and the authorised lines it lacks or has in excess.
CREATE FUNCTION pg_temp.lineas_distintas(empresa char) RETURNS bigint
    LANGUAGE sql AS $$
    SELECT count(*)
      FROM (SELECT d.CODIGO_EMPRESA, d.CODIGO_BODEGA, d.CODIGO_TIPO_MOVIMIENTO, d.NUMERO_MOVIMIENTO, d.CODIGO_UBICA,
                   d.CODIGO_PRODUCTO, d.CODIGO_UM,
                   in_rpt_promedio_estado(d.ENTRADA_ST, d.SALIDA_ST, d.COSTO_UNITARIO_ST, NULL, NULL)
                       OVER (PARTITION BY d.CODIGO_PRODUCTO
                             ORDER BY e.FECHA_MOVIMIENTO::date, e.FECHA_AUTORIZO, e.SECUENCIA_AUTORIZO, e.FECHA_MOVIMIENTO,
                                      d.CODIGO_TIPO_MOVIMIENTO, d.NUMERO_MOVIMIENTO, d.CODIGO_BODEGA, d.CODIGO_UBICA, d.CODIGO_UM
                             ROWS UNBOUNDED PRECEDING) AS estado
              FROM IN_MOVIMIENTO_ENC e
              JOIN IN_MOVIMIENTO_DET d USING (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO)
             WHERE e.CODIGO_EMPRESA = empresa AND e.ESTADO_MOVIMIENTO = 'A') l
      FULL JOIN (SELECT * FROM IN_KARDEX_LINEA k WHERE k.CODIGO_EMPRESA = empresa) k
        USING (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM)
     WHERE l.estado IS NULL OR k.PROMEDIO_EMPRESA IS NULL
        OR k.EXISTENCIA_EMPRESA IS DISTINCT FROM l.estado[1] OR k.PROMEDIO_EMPRESA IS DISTINCT FROM l.estado[2]
$$;

-- A line's step of the moving average, as the reports and the kept figures take it: an entry at
-- its cost (at the average without one; at its own cost from no stock), an exit at the average, a
-- seed instead of the state, the warehouse mark kept beside the figures.
SELECT pg_temp.comprueba(in_rpt_estado_paso('{10,5,NULL}', 10, 0, 8, NULL, 1) = '{20,6.5,1}'
                         AND in_rpt_estado_paso('{20,6.5,1}', 0, 4, 99, NULL, NULL) IS NOT DISTINCT FROM '{16,6.5,NULL}'
                         AND in_rpt_estado_paso('{16,6.5,NULL}', 4, 0, NULL, NULL, 0) = '{20,6.5,0}'
                         AND in_rpt_estado_paso('{-3,7,NULL}', 5, 0, 3, NULL, 1) = '{2,3,1}'
                         AND in_rpt_estado_paso('{16,6.5,NULL}', 4, 0, 1, '{1,2,1}', 0) = '{1,2,1}',
                         'a step of the moving average: ' || in_rpt_estado_paso('{10,5,NULL}', 10, 0, 8, NULL, 1)::text);
SELECT pg_temp.comprueba_fila((e[1], e[2]) = (20, 6.5), 'the kept figures after lines: ' || e::text)
  FROM (SELECT in_kardex_estado(v.e, v.s, v.c, '{10,5}' ORDER BY v.n) AS e
          FROM (VALUES (1, 10, 0, 8), (2, 0, 4, NULL), (3, 4, 0, NULL)) v(n, e, s, c)) x;

\ir reportes.sql

SELECT pg_temp.comprueba(string_agg(DISTINCT FECHA_PERIODO::text, ' ') = '2024-03-01 2024-04-01',
                         'months kept while the reports'' checks ran: ' || string_agg(DISTINCT FECHA_PERIODO::text, ' '))
  FROM IN_SALDO_PERIODO WHERE CODIGO_EMPRESA = 'REP';
SELECT pg_temp.comprueba(count(*) = 0, 'months against the ledger after the reports'' checks: ' || count(*))
  FROM in_verifica_periodos('REP');
SELECT pg_temp.comprueba(pg_temp.lineas_distintas('REP') = 0,
                         'lines'' figures against the ledger after the reports'' checks: ' || pg_temp.lineas_distintas('REP'));
DROP TRIGGER zz_rehace_prueba ON IN_MOVIMIENTO_DET;

-- Products of 2025: PA and PB company average, PC warehouse average, FIF first-in first-out; an
-- entry type whose code sorts before the exit's (a cancellation). Outside the bounds PA..PC: NUE
-- moves only in March, VIE's last month is February (its latest month start is before the
-- company's), CAP is first-in first-out.
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_PROMEDIO, COSTO_ACTIVO,
                         SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA,
                         CODIGO_MARCA)
SELECT 'REP', p, 'Producto ' || p, t, 0, 7, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR'
  FROM (VALUES ('PA', 'P'), ('PB', 'P'), ('PC', 'B'), ('FIF', 'E'), ('ORD', 'P'), ('NUE', 'P'), ('VIE', 'P'), ('CAP', 'E')) v(p, t);
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
SELECT 'REP', p, 'UNI', 'UNI', 1, 'A' FROM unnest(ARRAY['PA', 'PB', 'PC', 'FIF', 'ORD', 'NUE', 'VIE', 'CAP']) p;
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
SELECT pg_temp.mov(b, t, f::timestamp, p, q, c)
  FROM (VALUES (1, 'B1', 'ENT', '2025-03-12 08:00', 'NUE', 6, 4), (2, 'B1', 'ENT', '2025-03-15 08:00', 'NUE', 4, 9),
               (3, 'B1', 'SAL', '2025-03-20 08:00', 'NUE', 3, NULL),
               (4, 'B1', 'ENT', '2025-01-12 08:00', 'VIE', 5, 3), (5, 'B2', 'ENT', '2025-02-05 08:00', 'VIE', 5, 5),
               (6, 'B1', 'SAL', '2025-02-20 08:00', 'VIE', 2, NULL),
               (7, 'B1', 'ENT', '2025-01-20 08:00', 'CAP', 10, 10), (8, 'B2', 'ENT', '2025-02-10 08:00', 'CAP', 10, 20),
               (9, 'B1', 'SAL', '2025-03-05 08:00', 'CAP', 8, NULL)) v(n, b, t, f, p, q, c)
 ORDER BY n;

-- The reports' rows as text, per call; the same calls with and without the months kept.
CREATE TEMP TABLE llamadas (que text, consulta text);
INSERT INTO llamadas VALUES
    ('kardex, March, every warehouse', $c$SELECT * FROM in_rpt_kardex('REP', NULL, NULL, 'PA', 'PC', '2025-03-01', '2025-03-31', 1, 0)$c$),
    ('kardex, one warehouse, mid-February on', $c$SELECT * FROM in_rpt_kardex('REP', 'B2', 'B2', 'PA', 'PC', '2025-02-10', '2025-03-20', 0, 0)$c$),
    ('kardex, no start', $c$SELECT * FROM in_rpt_kardex('REP', NULL, NULL, 'PA', 'PC', NULL, '2025-03-31', 0, 0)$c$),
    ('kardex, one warehouse, January', $c$SELECT * FROM in_rpt_kardex('REP', 'B1', 'B1', 'PA', 'PC', '2025-01-01', '2025-01-31', 0, 0)$c$),
    ('value at the end of February', $c$SELECT * FROM in_rpt_valor_inventario('REP', NULL, NULL, 'PA', 'PC', '2025-02-28', 1)$c$),
    ('value at a month''s middle', $c$SELECT * FROM in_rpt_valor_inventario('REP', 'B1', 'B1', 'PA', 'PC', '2025-03-15', 0)$c$),
    ('value now', $c$SELECT * FROM in_rpt_valor_inventario('REP', NULL, NULL, 'PA', 'PC', NULL, 0)$c$),
    ('value mid-March, every product and warehouse', $c$SELECT * FROM in_rpt_valor_inventario('REP', NULL, NULL, NULL, NULL, '2025-03-16', 1)$c$),
    ('kardex mid-March on, a warehouse range, every product', $c$SELECT * FROM in_rpt_kardex('REP', 'B1', 'B2', NULL, NULL, '2025-03-16', '2025-03-31', 1, 0)$c$),
    ('kardex, March, one warehouse, every product and service', $c$SELECT * FROM in_rpt_kardex('REP', 'B1', 'B1', NULL, NULL, '2025-03-01', '2025-03-31', 0, 1)$c$);
CREATE FUNCTION pg_temp.filas(consulta text) RETURNS text
    LANGUAGE plpgsql AS $$
DECLARE
    t text;
BEGIN
    EXECUTE format('SELECT coalesce(string_agg(k::text, %L ORDER BY k::text), %L) FROM (%s) k', E'\n', '', consulta) INTO t;
    RETURN t;
END
$$;
-- The reports' rows without any month kept, from every line, against those from the months kept.
CREATE FUNCTION pg_temp.compara(cuando text) RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    l record;
    sin text;
BEGIN
    FOR l IN SELECT * FROM llamadas LOOP
        BEGIN
            DELETE FROM IN_SALDO_PERIODO WHERE CODIGO_EMPRESA = 'REP';
            sin := pg_temp.filas(l.consulta);
            RAISE EXCEPTION USING ERRCODE = 'QEV99';
        EXCEPTION WHEN SQLSTATE 'QEV99' THEN
            NULL;
        END;
        PERFORM pg_temp.comprueba(sin IS NOT NULL AND pg_temp.filas(l.consulta) = sin,
                                  format('%s, %s, from the months kept: %s', l.que, cuando, pg_temp.filas(l.consulta)));
    END LOOP;
END
$$;

-- No close was run: the months are there as the lines left them.
SELECT pg_temp.comprueba(string_agg(DISTINCT FECHA_PERIODO::text, ' ') = '2025-02-01 2025-03-01',
                         'months of 2025 kept for PA: ' || string_agg(DISTINCT FECHA_PERIODO::text, ' '))
  FROM IN_SALDO_PERIODO WHERE CODIGO_EMPRESA = 'REP' AND CODIGO_PRODUCTO = 'PA' AND FECHA_PERIODO >= '2025-01-01';
SELECT pg_temp.comprueba_fila((EXISTENCIA_ST, EXISTENCIA_EMPRESA, PROMEDIO_EMPRESA) = (6, 22, 8.0909090909),
                              format('PA in B1 at the start of March: %s', s))
  FROM IN_SALDO_PERIODO s WHERE CODIGO_EMPRESA = 'REP' AND CODIGO_PRODUCTO = 'PA' AND FECHA_PERIODO = '2025-03-01'
   AND CODIGO_BODEGA = 'B1';
SELECT pg_temp.comprueba(count(*) = 0, 'months against the ledger: ' || count(*)) FROM in_verifica_periodos('REP');
SELECT pg_temp.comprueba(pg_temp.lineas_distintas('REP') = 0, 'lines'' figures against the ledger: ' || pg_temp.lineas_distintas('REP'));
SELECT pg_temp.compara('as authorised');
-- Against the ledger: NUE, whose only lines are in March (company average 6 after both entries),
-- from its lines alone; VIE from its February month start, the company's being March's (average
-- 4); CAP at its layers (2 at 10 and 10 at 20 left), as the ledger holds them.
SELECT pg_temp.comprueba(string_agg(format('%s %s %s %s', rtrim(v.CODIGO_PRODUCTO), rtrim(v.CODIGO_BODEGA), trim_scale(v.EXISTENCIA_ST),
                                           trim_scale(v.VALOR)), ', ' ORDER BY v.CODIGO_PRODUCTO, v.CODIGO_BODEGA)
                         = 'CAP B1 2 36.6666666666, CAP B2 10 183.333333333, NUE B1 10 60, VIE B1 3 12, VIE B2 5 20',
                         'the value mid-March of products moved in it only, or last before the company''s month: '
                         || string_agg(format('%s %s %s %s', rtrim(v.CODIGO_PRODUCTO), rtrim(v.CODIGO_BODEGA), trim_scale(v.EXISTENCIA_ST),
                                              trim_scale(v.VALOR)), ', ' ORDER BY v.CODIGO_PRODUCTO, v.CODIGO_BODEGA))
  FROM in_rpt_valor_inventario('REP', NULL, NULL, NULL, NULL, '2025-03-16', 0) v
 WHERE v.CODIGO_PRODUCTO IN ('NUE', 'VIE', 'CAP');
SELECT pg_temp.comprueba_fila(v.COSTO_UNITARIO = p.COSTO_PROMEDIO, format('CAP at its layers mid-March: %s, ledger %s', v, p.COSTO_PROMEDIO))
  FROM in_rpt_valor_inventario('REP', 'B2', 'B2', 'CAP', 'CAP', '2025-03-16', 0) v
  JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = 'REP' AND p.CODIGO_PRODUCTO = 'CAP';
SELECT pg_temp.comprueba(string_agg(format('%s:%s:%s', ORDEN, trim_scale(SALDO_ST), coalesce(trim_scale(SALDO_VALOR)::text, '-')), ' ' ORDER BY ORDEN)
                         = '0:0:0 1:6:24 2:10:60 3:7:42',
                         'NUE''s kardex of March in B1: ' || string_agg(format('%s:%s:%s', ORDEN, trim_scale(SALDO_ST),
                                                                               coalesce(trim_scale(SALDO_VALOR)::text, '-')), ' ' ORDER BY ORDEN))
  FROM in_rpt_kardex('REP', 'B1', 'B1', 'NUE', 'NUE', '2025-03-01', '2025-03-31', 0, 0);
-- The close finds nothing to do.
SELECT pg_temp.comprueba(in_cierre_inventario('REP', '2025-03-31') = 0, 'a close writes nothing');

-- A kept figure that is not the ledger's is found, and the month after it, checked against it.
UPDATE IN_SALDO_PERIODO SET EXISTENCIA_ST = EXISTENCIA_ST + 1
 WHERE CODIGO_EMPRESA = 'REP' AND CODIGO_PRODUCTO = 'PB' AND FECHA_PERIODO = '2025-02-01';
SELECT pg_temp.comprueba(count(*) = 1, 'February alone: ' || count(*)) FROM in_verifica_periodos('REP', '2025-02-01', '2025-02-28');
SELECT pg_temp.comprueba(string_agg(format('%s %s %s', fecha_periodo, rtrim(codigo_producto), rtrim(codigo_bodega)), ',')
                         = '2025-02-01 PB B1,2025-03-01 PB B1',
                         'a wrong month found: ' || coalesce(string_agg(format('%s %s %s', fecha_periodo, rtrim(codigo_producto), rtrim(codigo_bodega)), ','), 'none'))
  FROM in_verifica_periodos('REP');
UPDATE IN_SALDO_PERIODO SET EXISTENCIA_ST = EXISTENCIA_ST - 1
 WHERE CODIGO_EMPRESA = 'REP' AND CODIGO_PRODUCTO = 'PB' AND FECHA_PERIODO = '2025-02-01';

-- A missing month is a hole the check lists (with no kept figures), within the months it is
-- asked for only; the close mends it.
DELETE FROM IN_SALDO_PERIODO WHERE CODIGO_EMPRESA = 'REP' AND CODIGO_PRODUCTO = 'PA' AND FECHA_PERIODO = '2025-02-01';
SELECT pg_temp.comprueba(string_agg(format('%s %s %s %s', fecha_periodo, rtrim(codigo_producto), rtrim(codigo_bodega),
                                           coalesce(existencia::text, '-')), ',' ORDER BY codigo_bodega)
                         = '2025-02-01 PA B1 -,2025-02-01 PA B2 -',
                         'a missing month found: ' || coalesce(string_agg(format('%s %s %s %s', fecha_periodo, rtrim(codigo_producto),
                                                                                 rtrim(codigo_bodega), coalesce(existencia::text, '-')),
                                                                          ',' ORDER BY codigo_bodega), 'none'))
  FROM in_verifica_periodos('REP');
SELECT pg_temp.comprueba(count(*) = 0, 'March alone has no hole: ' || count(*)) FROM in_verifica_periodos('REP', '2025-03-01', '2025-03-31');
-- (February, each warehouse's: March, worked out again, was right and is not written.)
SELECT pg_temp.comprueba(in_cierre_inventario('REP', '2025-03-31') = 2, 'the close mends the missing month');
SELECT pg_temp.comprueba(count(*) = 0, 'months against the ledger after the mend: ' || count(*)) FROM in_verifica_periodos('REP');

-- A line authorised dated before the months kept leaves every later month there, right: the
-- reports stay the ledger's.
SELECT pg_temp.mov('B2', 'ENT', '2025-01-25 08:00', 'PA', 5, 20);
SELECT pg_temp.comprueba(string_agg(x, ' ') = 'PA:2025-02-01,2025-03-01 PB:2025-02-01,2025-03-01 PC:2025-02-01,2025-03-01',
                         'months kept per product after a back-dated entry: ' || string_agg(x, ' '))
  FROM (SELECT rtrim(CODIGO_PRODUCTO) || ':' || string_agg(DISTINCT FECHA_PERIODO::text, ',') AS x FROM IN_SALDO_PERIODO
         WHERE CODIGO_EMPRESA = 'REP' AND CODIGO_PRODUCTO IN ('PA', 'PB', 'PC') AND FECHA_PERIODO >= '2025-01-01'
         GROUP BY CODIGO_PRODUCTO ORDER BY 1) m;
SELECT pg_temp.comprueba_fila((EXISTENCIA_ST, EXISTENCIA_EMPRESA) = (15, 25),
                              format('PA in B2 at the start of February after the back-dated entry: %s', s))
  FROM IN_SALDO_PERIODO s WHERE CODIGO_EMPRESA = 'REP' AND CODIGO_PRODUCTO = 'PA' AND FECHA_PERIODO = '2025-02-01'
   AND CODIGO_BODEGA = 'B2';
SELECT pg_temp.comprueba(count(*) = 0, 'months against the ledger after the changes: ' || count(*)) FROM in_verifica_periodos('REP');
SELECT pg_temp.comprueba(pg_temp.lineas_distintas('REP') = 0,
                         'lines'' figures against the ledger after the changes: ' || pg_temp.lineas_distintas('REP'));
SELECT pg_temp.compara('after a back-dated entry');

-- The kardex of one warehouse for a month reads lines by index, never a table whole (with passes
-- over a table ruled out, so that a missing index path shows), and no more lines than the products'
-- lines of that month in every warehouse: counted in the statistics of this transaction before and
-- after it. (On tables this small the planner may take a line's key through another index sharing
-- its first columns, so the exact count of the warehouse's own lines is measured at a chain's size,
-- on its plans, by the history benchmark.)
ANALYZE IN_MOVIMIENTO_DET, IN_KARDEX_LINEA;
CREATE TEMP TABLE propias AS
SELECT count(*) FILTER (WHERE CODIGO_BODEGA = 'B2') AS n, count(*) AS mes FROM IN_KARDEX_LINEA
 WHERE CODIGO_EMPRESA = 'REP' AND CODIGO_PRODUCTO IN ('PA', 'PB', 'PC')
   AND FECHA_MOVIMIENTO >= '2025-03-01' AND FECHA_MOVIMIENTO < '2025-04-01';
CREATE TEMP TABLE lecturas_antes AS
SELECT relname, seq_scan, idx_tup_fetch FROM pg_stat_xact_user_tables WHERE relname IN ('in_movimiento_det', 'in_kardex_linea');
SET LOCAL enable_seqscan = off;
SELECT count(*) FROM in_rpt_kardex('REP', 'B2', 'B2', 'PA', 'PC', '2025-03-01', '2025-03-31', 0, 0);
RESET enable_seqscan;
SELECT pg_temp.comprueba(b.n > 0 AND count(*) = 2
                         AND bool_and(x.seq_scan = a.seq_scan AND x.idx_tup_fetch - a.idx_tup_fetch BETWEEN b.n AND 2 * b.mes),
                         format('what the kardex of B2 read (table:passes:rows), its %s lines of %s in the month: %s', b.n, b.mes,
                                string_agg(format('%s:%s:%s', x.relname, x.seq_scan - a.seq_scan, x.idx_tup_fetch - a.idx_tup_fetch), ' '
                                           ORDER BY x.relname)))
  FROM pg_stat_xact_user_tables x JOIN lecturas_antes a USING (relname) CROSS JOIN propias b
 GROUP BY b.n, b.mes;

-- An authorised movement's date moved back by hand, its guards set aside (a repair; its lines take
-- the new date with it): the same.
ALTER TABLE IN_MOVIMIENTO_ENC DISABLE TRIGGER tr_guarda_enc_in_movimiento_enc;
ALTER TABLE IN_MOVIMIENTO_DET DISABLE TRIGGER tr_guarda_in_movimiento_det_update;
UPDATE IN_MOVIMIENTO_ENC e SET FECHA_MOVIMIENTO = '2025-01-15 08:00'
 WHERE e.CODIGO_EMPRESA = 'REP' AND e.CODIGO_BODEGA = 'B1' AND e.FECHA_MOVIMIENTO = '2025-03-10 08:00';
ALTER TABLE IN_MOVIMIENTO_ENC ENABLE TRIGGER tr_guarda_enc_in_movimiento_enc;
ALTER TABLE IN_MOVIMIENTO_DET ENABLE TRIGGER tr_guarda_in_movimiento_det_update;
SELECT pg_temp.comprueba(count(*) = 0, 'months against the ledger after the changes by hand: ' || count(*)) FROM in_verifica_periodos('REP');
SELECT pg_temp.comprueba(pg_temp.lineas_distintas('REP') = 0,
                         'lines'' figures against the ledger after the changes by hand: ' || pg_temp.lineas_distintas('REP'));
SELECT pg_temp.compara('after the changes by hand');

-- The figures made again from every line (as after a load) are those the saves kept, row for row.
CREATE TEMP TABLE guardadas AS SELECT * FROM IN_SALDO_PERIODO WHERE CODIGO_EMPRESA = 'REP';
SELECT pg_temp.comprueba(in_kardex_rehace('REP') = (SELECT count(*) FROM guardadas), 'the rebuild writes every month start');
SELECT pg_temp.comprueba(count(*) = 0, 'month starts of the rebuild against those kept: ' || count(*)
                                       || coalesce(' ' || min(x::text), ''))
  FROM ((SELECT * FROM guardadas EXCEPT ALL SELECT * FROM IN_SALDO_PERIODO WHERE CODIGO_EMPRESA = 'REP')
        UNION ALL
        (SELECT * FROM IN_SALDO_PERIODO WHERE CODIGO_EMPRESA = 'REP' EXCEPT ALL SELECT * FROM guardadas)) x;
SELECT pg_temp.comprueba(count(*) = 0, 'months against the ledger after the rebuild: ' || count(*)) FROM in_verifica_periodos('REP');
SELECT pg_temp.comprueba(pg_temp.lineas_distintas('REP') = 0,
                         'lines'' figures against the ledger after the rebuild: ' || pg_temp.lineas_distintas('REP'));

-- Rights: a user reads the reports but neither closes, nor makes the figures again, nor writes them.
DO $$
DECLARE
    cierre text;
    rehace text;
    interno text;
    escribe text;
    lineas text;
    filas bigint;
BEGIN
    SET LOCAL SESSION AUTHORIZATION qev_rep_usuario;
    cierre := pg_temp.estado_de($c$SELECT in_cierre_inventario('REP', '2025-04-30')$c$);
    rehace := pg_temp.estado_de($c$SELECT in_kardex_reconstruye('REP')$c$);
    interno := pg_temp.estado_de($c$SELECT in_periodo_mantiene('REP', ARRAY['PA'], ARRAY[date '2020-01-01'])$c$);
    escribe := pg_temp.estado_de($c$DELETE FROM IN_SALDO_PERIODO WHERE CODIGO_EMPRESA = 'REP'$c$);
    lineas := pg_temp.estado_de($c$UPDATE IN_KARDEX_LINEA SET PROMEDIO_EMPRESA = 0 WHERE CODIGO_EMPRESA = 'REP'$c$);
    SELECT count(*) INTO filas FROM in_rpt_kardex('REP', NULL, NULL, 'PA', 'PA', '2025-03-01', '2025-03-31', 0, 0);
    RESET SESSION AUTHORIZATION;
    PERFORM pg_temp.comprueba(cierre = '42501', 'a user closes the months: ' || cierre);
    PERFORM pg_temp.comprueba(rehace = '42501', 'a user makes the figures again: ' || rehace);
    PERFORM pg_temp.comprueba(interno = '42501', 'a user works months out: ' || interno);
    PERFORM pg_temp.comprueba(escribe = '42501', 'a user removes the months: ' || escribe);
    PERFORM pg_temp.comprueba(lineas = '42501', 'a user writes the lines'' figures: ' || lineas);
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
SELECT pg_temp.producto('FI2', 'E');
SELECT pg_temp.mov('B1', t, f::timestamp, 'FI2', q, c)
  FROM (VALUES (1, 'ENT', '2025-06-10 08:00', 10, 10), (2, 'SAL', '2025-06-12 08:00', 5, NULL),
               (3, 'ENT', '2025-06-05 08:00', 10, 20)) v(n, t, f, q, c)
 ORDER BY n;
-- From the lines, then from the months kept (as they are kept; June's lines are the last, so
-- they are only there once a later line comes).
DO $$
DECLARE
    cerrado boolean;
    v record;
    promedio numeric;
BEGIN
    FOREACH cerrado IN ARRAY ARRAY[false, true] LOOP
        IF cerrado THEN
            PERFORM pg_temp.mov('B1', 'ENT', '2025-07-02 08:00', 'FI2', 1, 10);
            PERFORM in_movimiento_aplica('REP', 'B1', 'SAL', in_movimiento_crea('REP', 'B1', 'SAL', '2025-07-03 08:00', NULL,
                                                                                 NULL, ARRAY[('U1', 'FI2', 'UNI', 1)]::in_linea_movimiento[]));
            PERFORM pg_temp.comprueba(EXISTS (SELECT FROM IN_SALDO_PERIODO WHERE CODIGO_EMPRESA = 'REP' AND CODIGO_PRODUCTO = 'FI2'
                                                 AND FECHA_PERIODO = '2025-07-01'), 'FI2''s July kept');
        END IF;
        SELECT * INTO v FROM in_rpt_valor_inventario('REP', 'B1', 'B1', 'FI2', 'FI2', '2025-06-30', 0);
        -- The ledger's at the end of June (the later lines move it on).
        IF NOT cerrado THEN
            SELECT COSTO_PROMEDIO INTO promedio FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'REP' AND CODIGO_PRODUCTO = 'FI2';
        END IF;
        PERFORM pg_temp.comprueba(round(v.VALOR, 4) = 250 AND v.COSTO_UNITARIO = promedio,
                                  format('a back-dated layer-costed entry (months kept: %s): %s, ledger %s', cerrado, v, promedio));
    END LOOP;
END
$$;

-- The company's figures worked out from the first line that changed, seeded by the line before it:
-- against the ledger after each kind of change of a product with lines on several days, three of
-- them on one day.
-- Products like PA (company average), with no lines yet: POS here, DOS for movements of several
-- lines of it below, NV1 and NV2 for the last saves of this file.
INSERT INTO IN_PRODUCTO
SELECT (jsonb_populate_record(p, jsonb_build_object('codigo_producto', c, 'descripcion_producto', 'Producto ' || c,
                                                    'costo_promedio', 0))).*
  FROM IN_PRODUCTO p CROSS JOIN unnest(ARRAY['POS', 'DOS', 'NV1', 'NV2']) c
 WHERE p.CODIGO_EMPRESA = 'REP' AND p.CODIGO_PRODUCTO = 'PA';
INSERT INTO IN_PRODUCTO_UM
SELECT (jsonb_populate_record(u, jsonb_build_object('codigo_producto', c))).*
  FROM IN_PRODUCTO_UM u CROSS JOIN unnest(ARRAY['POS', 'DOS', 'NV1', 'NV2']) c
 WHERE u.CODIGO_EMPRESA = 'REP' AND u.CODIGO_PRODUCTO = 'PA';
CREATE FUNCTION pg_temp.ante_el_libro(que text) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pg_temp.comprueba(pg_temp.lineas_distintas('REP') = 0,
                              format('lines'' figures against the ledger (%s): %s', que, pg_temp.lineas_distintas('REP')));
    PERFORM pg_temp.comprueba((SELECT count(*) FROM in_verifica_periodos('REP')) = 0,
                              format('months against the ledger (%s): %s', que, (SELECT count(*) FROM in_verifica_periodos('REP'))));
END
$$;
-- A day's entry at 10:00, then two more of the same day dated earlier in it (each sorts after the
-- ones authorised before it), then lines on later days.
SELECT pg_temp.mov(b, t, f::timestamp, 'POS', q, c)
  FROM (VALUES (1, 'B1', 'ENT', '2025-08-04 08:00', 10, 3), (2, 'B1', 'ENT', '2025-08-10 10:00', 4, 8),
               (3, 'B2', 'ENT', '2025-08-10 07:00', 6, 5), (4, 'B1', 'SAL', '2025-08-10 00:00', 5, NULL),
               (5, 'B1', 'ENT', '2025-08-20 09:00', 5, 12), (6, 'B2', 'SAL', '2025-09-02 09:00', 3, NULL)) v(n, b, t, f, q, c)
 ORDER BY n;
SELECT pg_temp.ante_el_libro('a day''s later authorisations dated earlier in it');
-- A back-dated line between two days of lines; a line of a day before every other.
SELECT pg_temp.mov('B2', 'ENT', '2025-08-15 12:00', 'POS', 7, 2);
SELECT pg_temp.ante_el_libro('a line between two days');
SELECT pg_temp.mov('B1', 'ENT', '2025-07-30 12:00', 'POS', 1, 40);
SELECT pg_temp.ante_el_libro('a line before every other');
-- The cost of a line that is not last, nor first of its day, mended by hand (guards set aside):
-- every later line's average moves.
ALTER TABLE IN_MOVIMIENTO_DET DISABLE TRIGGER tr_guarda_in_movimiento_det_update;
UPDATE IN_MOVIMIENTO_DET d SET COSTO_UNITARIO_ST = 15
 WHERE d.CODIGO_EMPRESA = 'REP' AND d.CODIGO_PRODUCTO = 'POS' AND d.CODIGO_BODEGA = 'B2' AND d.CODIGO_TIPO_MOVIMIENTO = 'ENT'
   AND d.NUMERO_MOVIMIENTO = (SELECT e.NUMERO_MOVIMIENTO FROM IN_MOVIMIENTO_ENC e
                               WHERE e.CODIGO_EMPRESA = 'REP' AND e.CODIGO_BODEGA = 'B2' AND e.CODIGO_TIPO_MOVIMIENTO = 'ENT'
                                 AND e.FECHA_MOVIMIENTO = '2025-08-10 07:00');
ALTER TABLE IN_MOVIMIENTO_DET ENABLE TRIGGER tr_guarda_in_movimiento_det_update;
SELECT pg_temp.ante_el_libro('a line in the middle of its day mended');
-- Two movements moved in one statement, one to the other's day and one to a later day, guards set
-- aside (a repair).
ALTER TABLE IN_MOVIMIENTO_ENC DISABLE TRIGGER tr_guarda_enc_in_movimiento_enc;
ALTER TABLE IN_MOVIMIENTO_DET DISABLE TRIGGER tr_guarda_in_movimiento_det_update;
UPDATE IN_MOVIMIENTO_ENC e
   SET FECHA_MOVIMIENTO = CASE WHEN e.FECHA_MOVIMIENTO = '2025-08-20 09:00' THEN '2025-08-10 06:00'::timestamp
                               ELSE '2025-08-21 09:00'::timestamp END
 WHERE e.CODIGO_EMPRESA = 'REP' AND e.CODIGO_BODEGA = 'B1'
   AND e.FECHA_MOVIMIENTO IN ('2025-08-20 09:00', '2025-08-10 10:00');
ALTER TABLE IN_MOVIMIENTO_ENC ENABLE TRIGGER tr_guarda_enc_in_movimiento_enc;
ALTER TABLE IN_MOVIMIENTO_DET ENABLE TRIGGER tr_guarda_in_movimiento_det_update;
SELECT pg_temp.ante_el_libro('two movements moved in one statement');
-- A movement of the middle of a day removed from the ledger (taken back to pending, guards set
-- aside).
ALTER TABLE IN_MOVIMIENTO_ENC DISABLE TRIGGER tr_guarda_enc_in_movimiento_enc;
UPDATE IN_MOVIMIENTO_ENC e SET ESTADO_MOVIMIENTO = 'P'
 WHERE e.CODIGO_EMPRESA = 'REP' AND e.CODIGO_BODEGA = 'B2' AND e.FECHA_MOVIMIENTO = '2025-08-10 07:00';
ALTER TABLE IN_MOVIMIENTO_ENC ENABLE TRIGGER tr_guarda_enc_in_movimiento_enc;
SELECT pg_temp.ante_el_libro('a movement of the middle of a day removed');
-- A new line last of its day reads only its own line: seeded by the keyed read of the line before
-- it, the day's earlier lines are not looked up again. (On these tiny tables the planner would
-- take a line through the product's indexes, reading all its lines; they go for the count, rolled
-- back with the rest, so each line is read by its key as at a chain's size.)
SELECT pg_temp.mov('B1', 'ENT', '2025-09-02 08:00', 'POS', 2, 9);
ANALYZE IN_MOVIMIENTO_DET, IN_KARDEX_LINEA;
CREATE TEMP TABLE ultima AS
SELECT k FROM IN_KARDEX_LINEA k WHERE k.CODIGO_EMPRESA = 'REP' AND k.CODIGO_PRODUCTO = 'POS'
 ORDER BY k.FECHA_MOVIMIENTO::date DESC, k.FECHA_AUTORIZO DESC, k.SECUENCIA_AUTORIZO DESC, k.FECHA_MOVIMIENTO DESC,
          k.CODIGO_TIPO_MOVIMIENTO DESC, k.NUMERO_MOVIMIENTO DESC, k.CODIGO_BODEGA DESC, k.CODIGO_UBICA DESC, k.CODIGO_UM DESC
 LIMIT 1;
UPDATE IN_KARDEX_LINEA k SET PROMEDIO_EMPRESA = -1 FROM ultima u
 WHERE (k.CODIGO_EMPRESA, k.CODIGO_BODEGA, k.CODIGO_TIPO_MOVIMIENTO, k.NUMERO_MOVIMIENTO, k.CODIGO_UBICA, k.CODIGO_PRODUCTO, k.CODIGO_UM)
     = ((u.k).CODIGO_EMPRESA, (u.k).CODIGO_BODEGA, (u.k).CODIGO_TIPO_MOVIMIENTO, (u.k).NUMERO_MOVIMIENTO, (u.k).CODIGO_UBICA,
        (u.k).CODIGO_PRODUCTO, (u.k).CODIGO_UM);
DROP INDEX ix_in_movimiento_det_producto, ix_in_movimiento_det_producto_fecha;
DROP TABLE IF EXISTS lecturas_antes;
CREATE TEMP TABLE lecturas_antes AS
SELECT relname, seq_scan, idx_tup_fetch FROM pg_stat_xact_user_tables WHERE relname = 'in_movimiento_det';
SET LOCAL enable_seqscan = off;
SELECT in_kardex_figuras('REP', ARRAY(SELECT k FROM ultima));
RESET enable_seqscan;
SELECT pg_temp.comprueba(count(*) = 1 AND bool_and(x.seq_scan = a.seq_scan AND x.idx_tup_fetch - a.idx_tup_fetch = 1),
                         'the movement lines read for a new last line (passes:rows): '
                         || string_agg(format('%s:%s', x.seq_scan - a.seq_scan, x.idx_tup_fetch - a.idx_tup_fetch), ' '))
  FROM pg_stat_xact_user_tables x JOIN lecturas_antes a USING (relname);
SELECT pg_temp.ante_el_libro('a new line last of its day');

-- The products a save leaves month starts to work out for: none for a line in the latest month with
-- none kept after it (the upkeep ends there, planning nothing), the product for a line dated
-- before a month start kept; and such a save writes no month start.
SELECT pg_temp.comprueba(count(*) = 2 AND bool_and(coalesce('POS' = ANY (p.lista), false) = v.listado),
                         'products with month starts to work out (day:listed): '
                         || string_agg(format('%s:%s', v.dia, p.lista), ' '))
  FROM (VALUES (date '2025-09-02', false), (date '2025-08-15', true)) v(dia, listado)
 CROSS JOIN LATERAL in_periodo_pendientes('REP', ARRAY['POS']::char(30)[], ARRAY[v.dia]) p;
SELECT pg_temp.comprueba(in_periodo_mantiene('REP', ARRAY['POS'], ARRAY[date '2025-09-02']) = 0,
                         'month starts written for a line in the latest month');

-- Movements of two lines of DOS (two locations of a warehouse), against the ledger after
-- each: those that sort after the product's every line (its first, a later one of the same day, a
-- later day) are written with their figures, no ledger row written twice; those placed before
-- later lines (a later authorisation of an earlier day, a day between two others) have the later
-- lines' figures worked out again.
INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES ('REP', 'B1', 'U2', 'Dos');
DO $$
DECLARE
    v record;
    n integer;
    antes bigint;
    cambiadas bigint;
BEGIN
    FOR v IN SELECT * FROM (VALUES (1, 'ENT', '2025-10-06 10:00', 6, 4, 5, true, 'its first lines'),
                                   (2, 'SAL', '2025-10-06 12:00', 2, 1, NULL, true, 'later lines of the same day'),
                                   (3, 'ENT', '2025-10-09 08:00', 3, 5, 9, true, 'lines of a later day'),
                                   (4, 'ENT', '2025-10-06 08:00', 4, 2, 7, false, 'a later authorisation of an earlier day'),
                                   (5, 'SAL', '2025-10-07 09:00', 1, 3, NULL, false, 'a day between two others'))
                            x(orden, tipo, fecha, q1, q2, costo, ultimas, que)
                    ORDER BY orden LOOP
        SELECT coalesce(sum(n_tup_upd), 0) INTO antes FROM pg_stat_xact_user_tables WHERE relname = 'in_kardex_linea';
        n := in_movimiento_crea('REP', 'B1', v.tipo, v.fecha::timestamp, NULL, NULL,
                                ARRAY[('U1', 'DOS', 'UNI', v.q1), ('U2', 'DOS', 'UNI', v.q2)]::in_linea_movimiento[]);
        UPDATE IN_MOVIMIENTO_DET d SET COSTO_UNITARIO_ST = v.costo
         WHERE d.CODIGO_EMPRESA = 'REP' AND d.CODIGO_BODEGA = 'B1' AND d.CODIGO_TIPO_MOVIMIENTO = v.tipo
           AND d.NUMERO_MOVIMIENTO = n AND v.costo IS NOT NULL;
        PERFORM in_movimiento_aplica('REP', 'B1', v.tipo, n);
        SELECT coalesce(sum(n_tup_upd), 0) - antes INTO cambiadas FROM pg_stat_xact_user_tables WHERE relname = 'in_kardex_linea';
        PERFORM pg_temp.comprueba((cambiadas = 0) = v.ultimas,
                                  format('ledger rows written again for %s: %s', v.que, cambiadas));
        PERFORM pg_temp.comprueba((SELECT count(*) FROM IN_KARDEX_LINEA k
                                    WHERE k.CODIGO_EMPRESA = 'REP' AND k.CODIGO_TIPO_MOVIMIENTO = v.tipo
                                      AND k.NUMERO_MOVIMIENTO = n AND k.CODIGO_PRODUCTO = 'DOS') = 2,
                                  format('ledger rows of %s', v.que));
        PERFORM pg_temp.ante_el_libro(v.que);
    END LOOP;
END
$$;

-- The kardex of one warehouse for a month whose products moved in the other warehouse before it
-- and in it (on the same day too), against a replay of the ledger: every authorised line of the
-- products in the ledger's order, the company's stock and moving average after each and the
-- warehouse's own, the cards of the warehouse's lines of the month printed from them. KA and KB at
-- the company's average (KB first came into B1 within the month), KC at the warehouse's, KD moved in
-- B1 before the month and only in B2 within it (no card).
INSERT INTO IN_PRODUCTO
SELECT (jsonb_populate_record(p, jsonb_build_object('codigo_producto', v.codigo, 'descripcion_producto', 'Producto ' || v.codigo,
                                                    'tipo_costo', v.tipo, 'costo_promedio', 0))).*
  FROM IN_PRODUCTO p CROSS JOIN (VALUES ('KA', 'P'), ('KB', 'P'), ('KC', 'B'), ('KD', 'P')) v(codigo, tipo)
 WHERE p.CODIGO_EMPRESA = 'REP' AND p.CODIGO_PRODUCTO = 'PA';
INSERT INTO IN_PRODUCTO_UM
SELECT (jsonb_populate_record(u, jsonb_build_object('codigo_producto', v.codigo))).*
  FROM IN_PRODUCTO_UM u CROSS JOIN unnest(ARRAY['KA', 'KB', 'KC', 'KD']) v(codigo)
 WHERE u.CODIGO_EMPRESA = 'REP' AND u.CODIGO_PRODUCTO = 'PA';
SELECT pg_temp.mov(b, t, f::timestamp, p, q, c)
  FROM (VALUES (1, 'B2', 'ENT', '2025-09-03 08:00', 'KA', 10, 5), (2, 'B1', 'ENT', '2025-09-10 08:00', 'KA', 5, 8),
               (3, 'B2', 'SAL', '2025-10-02 08:00', 'KA', 4, NULL), (4, 'B1', 'ENT', '2025-10-05 09:00', 'KA', 6, 11),
               (5, 'B2', 'ENT', '2025-10-05 08:00', 'KA', 3, 9), (6, 'B1', 'SAL', '2025-10-20 08:00', 'KA', 7, NULL),
               (7, 'B2', 'ENT', '2025-11-02 08:00', 'KA', 2, 20),
               (8, 'B2', 'ENT', '2025-09-15 08:00', 'KB', 8, 4), (9, 'B1', 'ENT', '2025-10-10 08:00', 'KB', 2, 6),
               (10, 'B2', 'SAL', '2025-10-12 08:00', 'KB', 3, NULL),
               (11, 'B1', 'ENT', '2025-09-05 08:00', 'KC', 4, 10), (12, 'B2', 'ENT', '2025-09-06 08:00', 'KC', 10, 2),
               (13, 'B1', 'SAL', '2025-10-08 08:00', 'KC', 1, NULL), (14, 'B2', 'ENT', '2025-10-09 08:00', 'KC', 5, 3),
               (15, 'B1', 'ENT', '2025-10-15 08:00', 'KC', 2, 7),
               (16, 'B1', 'ENT', '2025-09-20 08:00', 'KD', 3, 6), (17, 'B2', 'ENT', '2025-10-03 08:00', 'KD', 4, 9)
       ) v(n, b, t, f, p, q, c)
 ORDER BY n;
-- The replay: the rows the kardex prints for a warehouse, the products of a list and a month, in
-- the report's columns and types.
CREATE FUNCTION pg_temp.kardex_libro(bodega char, productos text[], desde date, hasta date)
    RETURNS TABLE (codigo_empresa char(5), codigo_bodega char(5), codigo_producto char(30), orden integer,
                   fecha timestamp(0), codigo_tipo_movimiento char(5), numero_movimiento integer, entrada_st numeric(18,5),
                   salida_st numeric(18,5), saldo_st numeric(18,5), costo_unitario numeric(20,10), costo_total numeric(30,10),
                   saldo_valor numeric(30,10))
    LANGUAGE plpgsql AS $$
DECLARE
    l record;
    -- Per product the company's stock and average; per product in the warehouse its stock, its
    -- average and the count of its lines of the month printed.
    e_st jsonb := '{}';
    e_pr jsonb := '{}';
    b_st jsonb := '{}';
    b_pr jsonb := '{}';
    n jsonb := '{}';
    k text;
    promedio numeric;
BEGIN
    FOR l IN SELECT d.*, e.FECHA_MOVIMIENTO AS fecha_enc, p.TIPO_COSTO, p.COSTO_ACTIVO
               FROM IN_MOVIMIENTO_ENC e
               JOIN IN_MOVIMIENTO_DET d USING (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO)
               JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND p.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO
              WHERE e.CODIGO_EMPRESA = 'REP' AND e.ESTADO_MOVIMIENTO = 'A' AND e.FECHA_MOVIMIENTO < hasta + 1
                AND rtrim(d.CODIGO_PRODUCTO) = ANY (productos)
              ORDER BY e.FECHA_MOVIMIENTO::date, e.FECHA_AUTORIZO, e.SECUENCIA_AUTORIZO, e.FECHA_MOVIMIENTO,
                       d.CODIGO_TIPO_MOVIMIENTO, d.NUMERO_MOVIMIENTO, d.CODIGO_BODEGA, d.CODIGO_UBICA, d.CODIGO_UM LOOP
        k := rtrim(l.CODIGO_PRODUCTO);
        -- The warehouse's opening row before its first line of the month.
        IF l.fecha_enc >= desde AND l.CODIGO_BODEGA = bodega AND NOT n ? k THEN
            n := n || jsonb_build_object(k, 0);
            promedio := in_costo_tipo(l.TIPO_COSTO, (e_pr ->> k)::numeric, (b_pr ->> k)::numeric, l.COSTO_ACTIVO);
            codigo_empresa := 'REP'; codigo_bodega := bodega; codigo_producto := l.CODIGO_PRODUCTO; orden := 0;
            fecha := desde; codigo_tipo_movimiento := NULL; numero_movimiento := NULL; entrada_st := 0; salida_st := 0;
            saldo_st := coalesce((b_st ->> k)::numeric, 0); costo_unitario := promedio; costo_total := NULL;
            saldo_valor := round(coalesce((b_st ->> k)::numeric, 0) * coalesce(promedio, 0), 10);
            RETURN NEXT;
        END IF;
        IF l.ENTRADA_ST <> 0 THEN
            e_pr := e_pr || jsonb_build_object(k, in_costo_promedio(coalesce((e_st ->> k)::numeric, 0), (e_pr ->> k)::numeric,
                                                                   l.ENTRADA_ST, coalesce(l.COSTO_UNITARIO_ST, (e_pr ->> k)::numeric)));
        END IF;
        e_st := e_st || jsonb_build_object(k, coalesce((e_st ->> k)::numeric, 0) + l.ENTRADA_ST - l.SALIDA_ST);
        CONTINUE WHEN l.CODIGO_BODEGA <> bodega;
        IF l.ENTRADA_ST <> 0 THEN
            b_pr := b_pr || jsonb_build_object(k, in_costo_promedio(coalesce((b_st ->> k)::numeric, 0), (b_pr ->> k)::numeric,
                                                                   l.ENTRADA_ST, coalesce(l.COSTO_UNITARIO_ST, (b_pr ->> k)::numeric)));
        END IF;
        b_st := b_st || jsonb_build_object(k, coalesce((b_st ->> k)::numeric, 0) + l.ENTRADA_ST - l.SALIDA_ST);
        IF l.fecha_enc >= desde THEN
            n := n || jsonb_build_object(k, (n ->> k)::integer + 1);
            promedio := in_costo_tipo(l.TIPO_COSTO, (e_pr ->> k)::numeric, (b_pr ->> k)::numeric, l.COSTO_ACTIVO);
            codigo_empresa := 'REP'; codigo_bodega := bodega; codigo_producto := l.CODIGO_PRODUCTO;
            orden := (n ->> k)::integer; fecha := l.fecha_enc; codigo_tipo_movimiento := l.CODIGO_TIPO_MOVIMIENTO;
            numero_movimiento := l.NUMERO_MOVIMIENTO; entrada_st := l.ENTRADA_ST; salida_st := l.SALIDA_ST;
            saldo_st := (b_st ->> k)::numeric; costo_unitario := l.COSTO_UNITARIO_ST; costo_total := l.COSTO_TOTAL_MOV;
            saldo_valor := round((b_st ->> k)::numeric * coalesce(promedio, 0), 10);
            RETURN NEXT;
        END IF;
    END LOOP;
END
$$;
-- Each product has its October month start (KB none in B1, where it had no line before it): the
-- kardex reads from it, and with the months gone from every line.
SELECT pg_temp.comprueba(string_agg(DISTINCT rtrim(CODIGO_PRODUCTO), ' ') = 'KA KB KC KD'
                         AND NOT bool_or(CODIGO_PRODUCTO = 'KB' AND CODIGO_BODEGA = 'B1'),
                         'October month starts of KA..KD: ' || string_agg(rtrim(CODIGO_PRODUCTO) || ' ' || rtrim(CODIGO_BODEGA), ', '))
  FROM IN_SALDO_PERIODO WHERE CODIGO_EMPRESA = 'REP' AND CODIGO_PRODUCTO IN ('KA', 'KB', 'KC', 'KD') AND FECHA_PERIODO = '2025-10-01';
DO $$
DECLARE
    -- (In the report's types: a row PL/pgSQL returns keeps none of its columns' lengths and scales.)
    libro text := pg_temp.filas($c$SELECT l.codigo_empresa::char(5), l.codigo_bodega::char(5), l.codigo_producto::char(30), l.orden,
                                          l.fecha, l.codigo_tipo_movimiento::char(5), l.numero_movimiento,
                                          l.entrada_st::numeric(18,5), l.salida_st::numeric(18,5), l.saldo_st::numeric(18,5),
                                          l.costo_unitario::numeric(20,10), l.costo_total::numeric(30,10),
                                          l.saldo_valor::numeric(30,10)
                                     FROM pg_temp.kardex_libro('B1', ARRAY['KA', 'KB', 'KC', 'KD'], '2025-10-01', '2025-10-31') l$c$);
    tarjetas text;
    kardex text;
    sin text;
BEGIN
    -- The replay's cards: KA's 2 lines, KB's 1, KC's 2 (each after its opening row), none of KD.
    SELECT string_agg(rtrim(r.codigo_producto) || ':' || r.n, ' ' ORDER BY r.codigo_producto) INTO tarjetas
      FROM (SELECT codigo_producto, count(*) AS n
              FROM pg_temp.kardex_libro('B1', ARRAY['KA', 'KB', 'KC', 'KD'], '2025-10-01', '2025-10-31') GROUP BY 1) r;
    PERFORM pg_temp.comprueba(tarjetas = 'KA:3 KB:2 KC:3', 'the replay''s cards of B1 in October: ' || coalesce(tarjetas, 'none'));
    kardex := pg_temp.filas($c$SELECT * FROM in_rpt_kardex('REP', 'B1', 'B1', 'KA', 'KD', '2025-10-01', '2025-10-31', 0, 0)$c$);
    PERFORM pg_temp.comprueba(kardex = libro, format(E'the kardex of B1 for October from the months kept:\n%s\nthe ledger''s:\n%s',
                                                     kardex, libro));
    BEGIN
        DELETE FROM IN_SALDO_PERIODO WHERE CODIGO_EMPRESA = 'REP';
        sin := pg_temp.filas($c$SELECT * FROM in_rpt_kardex('REP', 'B1', 'B1', 'KA', 'KD', '2025-10-01', '2025-10-31', 0, 0)$c$);
        RAISE EXCEPTION USING ERRCODE = 'QEV99';
    EXCEPTION WHEN SQLSTATE 'QEV99' THEN
        NULL;
    END;
    PERFORM pg_temp.comprueba(sin = libro, format(E'the kardex of B1 for October from every line:\n%s\nthe ledger''s:\n%s', sin, libro));
END
$$;

-- The products a save leaves month starts to work out for, and the figures that say from where,
-- against the same figures read whole from the ledger and the month starts, for each kind of day:
-- in the latest month (KA, POS: none), between two month starts kept (KA), before every month start
-- kept (POS), before the product's first line (POS), two days of one product (the earliest counts),
-- a product that never moved (NV1: none).
CREATE TEMP TABLE dias_producto (caso integer, p char(30), d date);
INSERT INTO dias_producto
VALUES (1, 'KA', '2025-11-20'), (2, 'KA', '2025-10-05'), (3, 'POS', '2025-09-02'), (4, 'POS', '2025-08-15'),
       (5, 'POS', '2025-07-01'), (6, 'KA', '2025-11-20'), (6, 'KA', '2025-09-04'), (7, 'NV1', '2025-08-05');
SELECT pg_temp.comprueba_filas(7, r.listado = (v.p IS NOT NULL) AND (NOT r.listado OR (
                                      v.d = r.d AND v.base IS NOT DISTINCT FROM r.base AND v.antes IS NOT DISTINCT FROM r.antes
                                      AND v.ultimo IS NOT DISTINCT FROM r.ultimo
                                      AND greatest(v.primero::timestamp, v.base + interval '1 month')
                                          IS NOT DISTINCT FROM greatest(r.primero::timestamp, r.base + interval '1 month'))),
                               format('case %s: %s, from the ledger %s', r.caso, v, r))
  FROM (SELECT c.caso, f.*,
               coalesce(greatest(f.primero::timestamp, f.base + interval '1 month') <= f.ultimo
                        OR f.antes > coalesce(f.base, '-infinity'::date), false) AS listado
          FROM (SELECT caso, p, min(d) AS d FROM dias_producto GROUP BY caso, p) c
         CROSS JOIN LATERAL (
             SELECT c.d,
                    (SELECT max(s.FECHA_PERIODO) FROM IN_SALDO_PERIODO s
                      WHERE s.CODIGO_EMPRESA = 'REP' AND s.CODIGO_PRODUCTO = c.p AND s.FECHA_PERIODO <= c.d) AS base,
                    (SELECT max(s.FECHA_PERIODO) FROM IN_SALDO_PERIODO s
                      WHERE s.CODIGO_EMPRESA = 'REP' AND s.CODIGO_PRODUCTO = c.p) AS antes,
                    (SELECT (date_trunc('month', min(k.FECHA_MOVIMIENTO)) + interval '1 month')::date FROM IN_KARDEX_LINEA k
                      WHERE k.CODIGO_EMPRESA = 'REP' AND k.CODIGO_PRODUCTO = c.p) AS primero,
                    (SELECT date_trunc('month', max(k.FECHA_MOVIMIENTO))::date FROM IN_KARDEX_LINEA k
                      WHERE k.CODIGO_EMPRESA = 'REP' AND k.CODIGO_PRODUCTO = c.p) AS ultimo) f) r
  LEFT JOIN LATERAL (SELECT v.* FROM in_periodo_productos('REP', ARRAY(SELECT x.p FROM dias_producto x WHERE x.caso = r.caso),
                                                          ARRAY(SELECT x.d FROM dias_producto x WHERE x.caso = r.caso)) v) v
    ON true;
-- (Each case lists what it should: the ledger's reading of them is not all alike.)
SELECT pg_temp.comprueba(string_agg(c.caso::text, ' ' ORDER BY c.caso) = '2 4 5 6',
                         'cases with month starts to work out: ' || coalesce(string_agg(c.caso::text, ' ' ORDER BY c.caso), 'none'))
  FROM (SELECT DISTINCT caso FROM dias_producto) c
 WHERE EXISTS (SELECT FROM in_periodo_productos('REP', ARRAY(SELECT x.p FROM dias_producto x WHERE x.caso = c.caso),
                                                ARRAY(SELECT x.d FROM dias_producto x WHERE x.caso = c.caso)));

-- One save dated before the month starts kept of a product, with several lines of it, and lines
-- of products that never moved before (NV1 in a later month too, so it has a month start), against
-- the ledger: every line's figures and every month start.
DO $$
DECLARE
    n integer;
BEGIN
    n := in_movimiento_crea('REP', 'B1', 'ENT', '2025-10-03 10:00', NULL, NULL,
                            ARRAY[('U1', 'NV1', 'UNI', 5), ('U1', 'NV2', 'UNI', 2)]::in_linea_movimiento[]);
    UPDATE IN_MOVIMIENTO_DET d SET COSTO_UNITARIO_ST = 4
     WHERE d.CODIGO_EMPRESA = 'REP' AND d.CODIGO_BODEGA = 'B1' AND d.CODIGO_TIPO_MOVIMIENTO = 'ENT' AND d.NUMERO_MOVIMIENTO = n;
    PERFORM in_movimiento_aplica('REP', 'B1', 'ENT', n);
    PERFORM pg_temp.ante_el_libro('products that never moved before');
    n := in_movimiento_crea('REP', 'B1', 'ENT', '2025-08-05 09:00', NULL, NULL,
                            ARRAY[('U1', 'KA', 'UNI', 3), ('U2', 'KA', 'UNI', 4), ('U1', 'NV1', 'UNI', 1),
                                  ('U2', 'NV1', 'UNI', 2)]::in_linea_movimiento[]);
    UPDATE IN_MOVIMIENTO_DET d SET COSTO_UNITARIO_ST = CASE WHEN d.CODIGO_UBICA = 'U1' THEN 2 ELSE 30 END
     WHERE d.CODIGO_EMPRESA = 'REP' AND d.CODIGO_BODEGA = 'B1' AND d.CODIGO_TIPO_MOVIMIENTO = 'ENT' AND d.NUMERO_MOVIMIENTO = n;
    PERFORM in_movimiento_aplica('REP', 'B1', 'ENT', n);
    PERFORM pg_temp.ante_el_libro('a save dated before the month starts kept, several lines of a product');
    PERFORM pg_temp.comprueba(string_agg(DISTINCT FECHA_PERIODO::text, ' ') = '2025-09-01 2025-10-01',
                              'month starts of NV1: ' || coalesce(string_agg(DISTINCT FECHA_PERIODO::text, ' '), 'none'))
       FROM IN_SALDO_PERIODO WHERE CODIGO_EMPRESA = 'REP' AND CODIGO_PRODUCTO = 'NV1';
END
$$;

-- Saves after a product's last line: one in that line's month leaves its month starts as they are
-- (they already run up to that month), one reaching a later month adds it. QT (new) moves in
-- September, then October (its month start of October kept), then the cases; after each
-- movement, the lines' figures and every month start against the ledger, and QT's month starts
-- per warehouse.
SELECT pg_temp.producto('QT', 'P');
DO $$
DECLARE
    c record;
    meses text;
BEGIN
    FOR c IN SELECT * FROM (VALUES
            (1, 'its first line', 'B1', 'ENT', '2026-09-10 08:00', 10, 4::numeric, ''),
            (2, 'a line in the next month', 'B1', 'ENT', '2026-10-12 08:00', 6, 9, 'B1:2026-10-01'),
            (3, 'a line later in the month of the last', 'B1', 'ENT', '2026-10-20 10:00', 3, 5, 'B1:2026-10-01'),
            (4, 'an exit of the same day, later', 'B1', 'SAL', '2026-10-20 11:00', 2, NULL, 'B1:2026-10-01'),
            (5, 'another warehouse''s first line, in that month', 'B2', 'ENT', '2026-10-25 09:00', 4, 8, 'B1:2026-10-01'),
            (6, 'a line in the next month', 'B2', 'ENT', '2026-11-02 09:00', 1, 6, 'B1:2026-10-01,2026-11-01 B2:2026-11-01'),
            (7, 'again in the month of the last', 'B1', 'SAL', '2026-11-30 23:00', 5, NULL,
             'B1:2026-10-01,2026-11-01 B2:2026-11-01')) v(caso, que, bodega, tipo, fecha, cantidad, costo, esperado)
         ORDER BY caso LOOP
        PERFORM pg_temp.mov(c.bodega, c.tipo, c.fecha::timestamp, 'QT', c.cantidad, c.costo);
        PERFORM pg_temp.ante_el_libro(format('case %s, %s', c.caso, c.que));
        SELECT string_agg(x, ' ' ORDER BY x) INTO meses
          FROM (SELECT rtrim(CODIGO_BODEGA) || ':' || string_agg(FECHA_PERIODO::text, ',' ORDER BY FECHA_PERIODO) AS x
                  FROM IN_SALDO_PERIODO WHERE CODIGO_EMPRESA = 'REP' AND CODIGO_PRODUCTO = 'QT'
                 GROUP BY CODIGO_BODEGA) m;
        PERFORM pg_temp.comprueba(coalesce(meses, '') = c.esperado,
                                  format('case %s, %s: month starts of QT %s', c.caso, c.que, coalesce(meses, 'none')));
    END LOOP;
END
$$;

-- Lines inserted straight into authorised movements (as the end of day writes its movements: the
-- header authorised first, then its lines in one statement), each time against the ledger (every
-- line's figures, every month start) and removing no ledger row: lines added to a movement that
-- has ledger rows already, one of them placed before the movement's own line of its product and
-- before later lines of it; lines of two movements of one product in one insert, one of them
-- back-dated before a month start kept; a line after every other of its product. The movements'
-- lines that were there keep their ledger rows.
SELECT pg_temp.producto(p, 'P') FROM (VALUES ('AG1'), ('AG2')) v(p);
INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES ('REP', 'B1', 'U0', 'Cero');
CREATE FUNCTION pg_temp.agrega(que text, lineas text, cambiadas boolean) RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    quitadas bigint;
    escritas bigint;
    guardas  text;
BEGIN
    -- The guards that refuse a user's line in a movement no longer pending, set aside.
    SELECT string_agg(format('%s TRIGGER %I', '%s', t.tgname), ', ') INTO guardas
      FROM pg_trigger t WHERE t.tgrelid = 'in_movimiento_det'::regclass AND t.tgname LIKE 'tr\_guarda%' AND NOT t.tgisinternal;
    PERFORM pg_temp.comprueba(guardas IS NOT NULL, 'guards of the movements'' lines');
    EXECUTE 'ALTER TABLE IN_MOVIMIENTO_DET ' || replace(guardas, '%s', 'DISABLE');
    SELECT coalesce(sum(n_tup_del), 0), coalesce(sum(n_tup_upd), 0) INTO quitadas, escritas
      FROM pg_stat_xact_user_tables WHERE relname = 'in_kardex_linea';
    EXECUTE format($i$
        INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, CODIGO_UBICA,
                                       CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, SALIDA_UM, ENTRADA_ST, SALIDA_ST, COSTO_UNITARIO_ST)
        SELECT 'REP', 'B1', e.CODIGO_TIPO_MOVIMIENTO, e.NUMERO_MOVIMIENTO, l.ubica, l.producto, 'UNI',
               CASE WHEN e.CODIGO_TIPO_MOVIMIENTO = 'ENT' THEN l.cantidad ELSE 0 END,
               CASE WHEN e.CODIGO_TIPO_MOVIMIENTO = 'ENT' THEN 0 ELSE l.cantidad END,
               CASE WHEN e.CODIGO_TIPO_MOVIMIENTO = 'ENT' THEN l.cantidad ELSE 0 END,
               CASE WHEN e.CODIGO_TIPO_MOVIMIENTO = 'ENT' THEN 0 ELSE l.cantidad END, l.costo::numeric
          FROM (VALUES %s) l(fecha, ubica, producto, cantidad, costo)
          JOIN IN_MOVIMIENTO_ENC e ON e.CODIGO_EMPRESA = 'REP' AND e.CODIGO_BODEGA = 'B1'
                                  AND e.FECHA_MOVIMIENTO = l.fecha::timestamp AND e.ESTADO_MOVIMIENTO = 'A'$i$, lineas);
    EXECUTE 'ALTER TABLE IN_MOVIMIENTO_DET ' || replace(guardas, '%s', 'ENABLE');
    SELECT coalesce(sum(n_tup_del), 0) - quitadas, coalesce(sum(n_tup_upd), 0) - escritas INTO quitadas, escritas
      FROM pg_stat_xact_user_tables WHERE relname = 'in_kardex_linea';
    PERFORM pg_temp.comprueba(quitadas = 0, format('ledger rows removed for %s: %s', que, quitadas));
    PERFORM pg_temp.comprueba((escritas > 0) = cambiadas, format('ledger rows written again for %s: %s', que, escritas));
    PERFORM pg_temp.ante_el_libro(que);
END
$$;
SELECT pg_temp.mov(b, t, f::timestamp, p, q, c)
  FROM (VALUES (1, 'B1', 'ENT', '2027-03-10 10:00', 'AG1', 10, 4), (2, 'B1', 'SAL', '2027-03-20 10:00', 'AG1', 4, NULL),
               (3, 'B1', 'ENT', '2027-05-04 09:00', 'AG1', 6, 9), (4, 'B1', 'SAL', '2027-06-08 09:00', 'AG1', 2, NULL),
               (5, 'B1', 'ENT', '2027-04-02 09:00', 'AG2', 8, 3), (6, 'B1', 'SAL', '2027-05-11 09:00', 'AG2', 3, NULL),
               (7, 'B1', 'ENT', '2027-06-20 09:00', 'AG1', 2, 5))
       v(n, b, t, f, p, q, c)
 ORDER BY n;
SELECT pg_temp.ante_el_libro('the movements lines are added to');
SELECT pg_temp.agrega(v.que, v.lineas, v.cambiadas)
  FROM (VALUES (1, 'lines added to a movement with ledger rows, before the later lines of their products',
                $v$('2027-03-10 10:00', 'U2', 'AG1', 5, 20), ('2027-03-10 10:00', 'U2', 'AG2', 2, 7)$v$, true),
               (2, 'a line added before its movement''s own line of the product and the later lines',
                $v$('2027-05-04 09:00', 'U0', 'AG1', 3, 11)$v$, true),
               (3, 'two movements of one product in one insert, one back-dated before a month start',
                $v$('2027-03-10 10:00', 'U0', 'AG2', 1, 5), ('2027-05-04 09:00', 'U2', 'AG2', 1, 6)$v$, true),
               (4, 'a line after every other of its product',
                $v$('2027-06-20 09:00', 'U2', 'AG1', 1, 8)$v$, false)) v(n, que, lineas, cambiadas)
 ORDER BY v.n;
SELECT pg_temp.comprueba(count(*) = 13, 'ledger rows of the movements lines were added to: ' || count(*))
  FROM IN_KARDEX_LINEA WHERE CODIGO_EMPRESA = 'REP' AND CODIGO_PRODUCTO IN ('AG1', 'AG2');
