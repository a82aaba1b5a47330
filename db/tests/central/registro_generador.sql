-- What a document kind's registration (qev_registra_documento) makes its tables do, on a kind of
-- this check's own: the header's totals follow its lines and payments; its card payments are
-- masked and numbered; the children the user writes pass the kind's right; the lines, children and
-- payments change only while the header is pending, the header then only in its free columns; its
-- state moves only along its transitions. Run by ./qev test inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

CREATE TABLE prueba_enc (CODIGO_EMPRESA char(5), NUMERO integer, ESTADO char(1) NOT NULL DEFAULT 'P', OBSERVACION text,
                         MONTO_TOTAL numeric NOT NULL DEFAULT 0, MONTO_TC numeric NOT NULL DEFAULT 0,
                         USUARIO_CREACION varchar(15) NOT NULL DEFAULT qev_usuario(),
                         PRIMARY KEY (CODIGO_EMPRESA, NUMERO));
CREATE TABLE prueba_det (CODIGO_EMPRESA char(5), NUMERO integer, LINEA integer, VALOR_TOTAL numeric NOT NULL,
                         DEVUELTO numeric NOT NULL DEFAULT 0,
                         PRIMARY KEY (CODIGO_EMPRESA, NUMERO, LINEA),
                         FOREIGN KEY (CODIGO_EMPRESA, NUMERO) REFERENCES prueba_enc ON DELETE CASCADE);
CREATE TABLE prueba_obs (CODIGO_EMPRESA char(5), NUMERO integer, TEXTO text,
                         PRIMARY KEY (CODIGO_EMPRESA, NUMERO),
                         FOREIGN KEY (CODIGO_EMPRESA, NUMERO) REFERENCES prueba_enc ON DELETE CASCADE);
CREATE TABLE prueba_tc (CODIGO_EMPRESA char(5), NUMERO integer, SECUENCIA_TC integer, NUMERO_TC varchar(30),
                        MONTO_TC numeric NOT NULL,
                        PRIMARY KEY (CODIGO_EMPRESA, NUMERO, SECUENCIA_TC),
                        FOREIGN KEY (CODIGO_EMPRESA, NUMERO) REFERENCES prueba_enc ON DELETE CASCADE);
-- The kind's registration; made again below with the children's guarded events of eventos.
CREATE PROCEDURE pg_temp.registra_prueba(eventos jsonb DEFAULT '{}')
    LANGUAGE plpgsql AS $registra$
BEGIN
    CALL qev_registra_documento(
        encabezado => 'prueba_enc', llave => 'CODIGO_EMPRESA, NUMERO', prefijo => 'prueba', nombre => 'a test document',
        columna_estado => 'ESTADO', pendientes => 'P', transiciones => 'P>F, P>X', libres => 'OBSERVACION',
        lineas => 'prueba_det', sumas_lineas => 'MONTO_TOTAL = VALOR_TOTAL', libres_lineas => 'DEVUELTO',
        hijas => 'prueba_obs', pagos => '{"prueba_tc": "MONTO_TC = MONTO_TC"}', tarjeta => 'prueba_tc',
        derecho => $$IF creador <> qev_usuario() THEN
                    RAISE EXCEPTION 'De otro: %', f.NUMERO USING ERRCODE = 'P0001';
                END IF$$,
        eventos_guarda => registra_prueba.eventos);
END
$registra$;
CALL pg_temp.registra_prueba();

CREATE TEMPORARY TABLE paso (n int, sentencia text, esperado text DEFAULT 'ok', despues text);
CREATE ROLE qev_gen_usr LOGIN IN ROLE qev_usuarios;
GRANT ALL ON prueba_enc, prueba_det, prueba_obs, prueba_tc TO qev_gen_usr;

-- The steps in order; after each, the deferred totals are made.
INSERT INTO paso (n, sentencia, esperado, despues) VALUES
    (1, $$INSERT INTO prueba_enc (CODIGO_EMPRESA, NUMERO, USUARIO_CREACION)
          VALUES ('E1', 1, 'qev_gen_usr'), ('E1', 2, 'otro'), ('E1', 3, 'qev_gen_usr')$$, 'ok', NULL),
    -- The totals follow the lines and the payments.
    (2, $$INSERT INTO prueba_det VALUES ('E1', 1, 1, 10), ('E1', 1, 2, 5), ('E1', 2, 1, 7)$$, 'ok',
        $$(SELECT string_agg(NUMERO || ':' || MONTO_TOTAL, ' ' ORDER BY NUMERO) FROM prueba_enc) = '1:15 2:7 3:0'$$),
    (3, $$UPDATE prueba_det SET VALOR_TOTAL = 20 WHERE NUMERO = 1 AND LINEA = 2$$, 'ok',
        $$(SELECT MONTO_TOTAL FROM prueba_enc WHERE NUMERO = 1) = 30$$),
    (4, $$DELETE FROM prueba_det WHERE NUMERO = 2$$, 'ok', $$(SELECT MONTO_TOTAL FROM prueba_enc WHERE NUMERO = 2) = 0$$),
    -- Card payments: each masked and given the document's next sequence.
    (5, $$INSERT INTO prueba_tc (CODIGO_EMPRESA, NUMERO, NUMERO_TC, MONTO_TC)
          VALUES ('E1', 1, '4111111111111111', 3), ('E1', 1, '5500000000000004', 4)$$, 'ok',
        $$(SELECT string_agg(SECUENCIA_TC || ' ' || NUMERO_TC, ', ' ORDER BY SECUENCIA_TC) FROM prueba_tc)
            = '1 ' || qev_enmascara_tarjeta('4111111111111111') || ', 2 ' || qev_enmascara_tarjeta('5500000000000004')
          AND qev_enmascara_tarjeta('4111111111111111') <> '4111111111111111'
          AND (SELECT MONTO_TC FROM prueba_enc WHERE NUMERO = 1) = 7$$),
    -- The children the user writes pass the kind's right (here: the header's creator only).
    (6, $$SELECT pg_temp.como('qev_gen_usr', 'INSERT INTO prueba_obs VALUES (''E1'', 2, ''Ajena'')')$$, 'ok',
        $$pg_temp.como('qev_gen_usr', 'INSERT INTO prueba_obs VALUES (''E1'', 2, ''Ajena'')') = 'P0001 De otro: 2'
          AND pg_temp.como('qev_gen_usr', 'INSERT INTO prueba_obs VALUES (''E1'', 1, ''Mía'')') = 'ok'$$),
    (7, $$INSERT INTO prueba_obs VALUES ('E1', 1, 'Mía')$$, 'ok', NULL),
    -- Posted: lines, children and payments no longer change, the header only in its free columns.
    (8, $$UPDATE prueba_enc SET ESTADO = 'F' WHERE NUMERO = 1$$, 'ok', NULL),
    (9, $$INSERT INTO prueba_det VALUES ('E1', 1, 3, 1)$$, 'P0001 Se detectó que el documento E1-1 ya no está pendiente, IMPOSIBLE MODIFICARLO', NULL),
    (10, $$UPDATE prueba_det SET VALOR_TOTAL = 1 WHERE NUMERO = 1$$,
         'P0001 Se detectó que el documento E1-1 ya no está pendiente, IMPOSIBLE MODIFICARLO', NULL),
    (11, $$DELETE FROM prueba_obs WHERE NUMERO = 1$$,
         'P0001 Se detectó que el documento E1-1 ya no está pendiente, IMPOSIBLE MODIFICARLO', NULL),
    (12, $$DELETE FROM prueba_tc WHERE NUMERO = 1$$,
         'P0001 Se detectó que el documento E1-1 ya no está pendiente, IMPOSIBLE MODIFICARLO', NULL),
    (13, $$UPDATE prueba_enc SET OBSERVACION = 'libre' WHERE NUMERO = 1$$, 'ok',
         $$(SELECT OBSERVACION FROM prueba_enc WHERE NUMERO = 1) = 'libre'$$),
    (14, $$UPDATE prueba_enc SET MONTO_TOTAL = 0 WHERE NUMERO = 1$$,
         'P0001 Se detectó que el documento E1-1 ya no está pendiente, IMPOSIBLE MODIFICARLO', NULL),
    -- The state moves along its transitions only.
    (15, $$UPDATE prueba_enc SET ESTADO = 'P' WHERE NUMERO = 1$$,
         'P0001 Se detectó que el documento E1-1 no puede pasar del estado F al estado P', NULL),
    (16, $$UPDATE prueba_enc SET ESTADO = 'X' WHERE NUMERO = 3$$, 'ok', NULL),
    (17, $$UPDATE prueba_enc SET ESTADO = 'F' WHERE NUMERO = 3$$,
         'P0001 Se detectó que el documento E1-3 no puede pasar del estado X al estado F', NULL),
    -- A posted document's lines change in their free columns only, whatever else the statement
    -- changes in the lines of a pending one; a line's key is not free.
    (18, $$UPDATE prueba_det SET DEVUELTO = 1 WHERE NUMERO = 1$$, 'ok',
         $$(SELECT sum(DEVUELTO) FROM prueba_det WHERE NUMERO = 1) = 2$$),
    (19, $$UPDATE prueba_det SET DEVUELTO = 2, VALOR_TOTAL = 11 WHERE NUMERO = 1 AND LINEA = 1$$,
         'P0001 Se detectó que el documento E1-1 ya no está pendiente, IMPOSIBLE MODIFICARLO', NULL),
    (20, $$UPDATE prueba_det SET LINEA = LINEA + 10 WHERE NUMERO = 1$$,
         'P0001 Se detectó que el documento E1-1 ya no está pendiente, IMPOSIBLE MODIFICARLO', NULL),
    (21, $$UPDATE prueba_det SET NUMERO = 2, LINEA = 9 WHERE NUMERO = 1 AND LINEA = 1$$,
         'P0001 Se detectó que el documento E1-1 ya no está pendiente, IMPOSIBLE MODIFICARLO', NULL),
    -- Several statements before the totals are made: every one counts.
    (22, $s$DO $d$ BEGIN
             INSERT INTO prueba_det VALUES ('E1', 2, 1, 4), ('E1', 2, 2, 6);
             UPDATE prueba_det SET VALOR_TOTAL = 5 WHERE NUMERO = 2 AND LINEA = 1;
             DELETE FROM prueba_det WHERE NUMERO = 2 AND LINEA = 2;
             INSERT INTO prueba_det VALUES ('E1', 2, 3, 1);
         END $d$$s$, 'ok', $$(SELECT MONTO_TOTAL FROM prueba_enc WHERE NUMERO = 2) = 6$$),
    (23, $$UPDATE prueba_det SET DEVUELTO = DEVUELTO + 1, VALOR_TOTAL = CASE NUMERO WHEN 2 THEN VALOR_TOTAL * 2 ELSE VALOR_TOTAL END
           WHERE NUMERO IN (1, 2)$$, 'ok',
         $$(SELECT string_agg(NUMERO || ':' || MONTO_TOTAL, ' ' ORDER BY NUMERO) FROM prueba_enc WHERE NUMERO IN (1, 2)) = '1:30 2:12'
           AND (SELECT sum(DEVUELTO) FROM prueba_det WHERE NUMERO = 1) = 4
           AND (SELECT string_agg(LINEA || ':' || VALOR_TOTAL, ' ' ORDER BY LINEA) FROM prueba_det WHERE NUMERO = 1) = '1:10 2:20'$$),
    -- Made at once, the totals follow each statement; a statement rolled back leaves the next one
    -- its totals.
    (24, $s$DO $d$ BEGIN
             SET CONSTRAINTS tr_totales_prueba_det, tr_totales_prueba_det_cambio IMMEDIATE;
             INSERT INTO prueba_det VALUES ('E1', 2, 4, 3);
             IF (SELECT MONTO_TOTAL FROM prueba_enc WHERE NUMERO = 2) <> 15 THEN
                 RAISE EXCEPTION 'insert: %', (SELECT MONTO_TOTAL FROM prueba_enc WHERE NUMERO = 2);
             END IF;
             UPDATE prueba_det SET VALOR_TOTAL = 1 WHERE NUMERO = 2 AND LINEA = 4;
             IF (SELECT MONTO_TOTAL FROM prueba_enc WHERE NUMERO = 2) <> 13 THEN
                 RAISE EXCEPTION 'update: %', (SELECT MONTO_TOTAL FROM prueba_enc WHERE NUMERO = 2);
             END IF;
             SET CONSTRAINTS tr_totales_prueba_det, tr_totales_prueba_det_cambio DEFERRED;
         END $d$$s$, 'ok', NULL),
    (25, $s$DO $d$ BEGIN
             BEGIN
                 INSERT INTO prueba_det VALUES ('E1', 2, 5, 100);
                 UPDATE prueba_det SET VALOR_TOTAL = 50 WHERE NUMERO = 2 AND LINEA = 5;
                 RAISE EXCEPTION 'back';
             EXCEPTION WHEN raise_exception THEN
                 NULL;
             END;
             INSERT INTO prueba_det VALUES ('E1', 2, 6, 2);
             UPDATE prueba_det SET VALOR_TOTAL = 3 WHERE NUMERO = 2 AND LINEA = 6;
         END $d$$s$, 'ok', $$(SELECT MONTO_TOTAL FROM prueba_enc WHERE NUMERO = 2) = 16$$),
    -- The totals' lists and queue marks are settings any login may set: a user who writes lines,
    -- then empties the list (or marks the events as queued so none is) leaves the header's totals
    -- behind its lines; moving it out of its pending state (posted, or cancelled) makes them again.
    (26, $s$DO $d$ BEGIN
             INSERT INTO prueba_enc (CODIGO_EMPRESA, NUMERO, USUARIO_CREACION) VALUES ('E1', 4, 'qev_gen_usr'), ('E1', 5, 'qev_gen_usr');
             INSERT INTO prueba_det VALUES ('E1', 4, 1, 2), ('E1', 5, 1, 3);
         END $d$$s$, 'ok',
         $$(SELECT string_agg(NUMERO || ':' || MONTO_TOTAL, ' ' ORDER BY NUMERO) FROM prueba_enc WHERE NUMERO IN (4, 5)) = '4:2 5:3'$$),
    (27, $s$DO $d$ BEGIN
             SET LOCAL SESSION AUTHORIZATION qev_gen_usr;
             INSERT INTO prueba_det VALUES ('E1', 4, 2, 40), ('E1', 4, 3, 400);
             UPDATE prueba_det SET VALOR_TOTAL = 20 WHERE NUMERO = 4 AND LINEA = 1;
             PERFORM set_config('qev.totales_prueba_det', '', true);
             RESET SESSION AUTHORIZATION;
         END $d$$s$, 'ok', NULL),
    (28, $s$DO $d$ BEGIN
             SET LOCAL SESSION AUTHORIZATION qev_gen_usr;
             PERFORM set_config('qev.totales_cola_prueba_det', (~0::bigint # (1::bigint << 63))::text, true),
                     set_config('qev.totales_cola_prueba_tc', (~0::bigint # (1::bigint << 63))::text, true);
             INSERT INTO prueba_det VALUES ('E1', 5, 2, 50);
             INSERT INTO prueba_tc (CODIGO_EMPRESA, NUMERO, NUMERO_TC, MONTO_TC) VALUES ('E1', 5, '4111111111111111', 9);
             PERFORM set_config('qev.totales_cola_prueba_det', '', true), set_config('qev.totales_cola_prueba_tc', '', true);
             RESET SESSION AUTHORIZATION;
         END $d$$s$, 'ok', NULL),
    (29, $$UPDATE prueba_enc SET ESTADO = CASE NUMERO WHEN 4 THEN 'F' ELSE 'X' END WHERE NUMERO IN (4, 5)$$, 'ok',
         $$(SELECT string_agg(e.NUMERO || ':' || e.ESTADO || ':' || e.MONTO_TOTAL || ':' || e.MONTO_TC, ' ' ORDER BY e.NUMERO)
              FROM prueba_enc e WHERE e.NUMERO IN (4, 5)) = '4:F:460:0 5:X:53:9'
           AND NOT EXISTS (SELECT FROM prueba_enc e
                            WHERE e.NUMERO IN (4, 5)
                              AND (e.MONTO_TOTAL <> (SELECT sum(d.VALOR_TOTAL) FROM prueba_det d WHERE d.NUMERO = e.NUMERO)
                                   OR e.MONTO_TC <> (SELECT coalesce(sum(t.MONTO_TC), 0) FROM prueba_tc t WHERE t.NUMERO = e.NUMERO)))$$),
    -- A header leaving its pending state takes its sums and leaves the lists of the tables it
    -- summed; the other headers of the same statements stay on them, and their totals are made at
    -- commit (6 posted, 7 still pending with a line changed after 6's close, 8 cancelled).
    (30, $s$DO $d$ BEGIN
             INSERT INTO prueba_enc (CODIGO_EMPRESA, NUMERO, USUARIO_CREACION)
             VALUES ('E1', 6, 'qev_gen_usr'), ('E1', 7, 'qev_gen_usr'), ('E1', 8, 'qev_gen_usr');
             INSERT INTO prueba_det VALUES ('E1', 6, 1, 6), ('E1', 6, 2, 60), ('E1', 7, 1, 7), ('E1', 8, 1, 8);
             INSERT INTO prueba_tc (CODIGO_EMPRESA, NUMERO, NUMERO_TC, MONTO_TC)
             VALUES ('E1', 6, '4111111111111111', 1), ('E1', 8, '4111111111111111', 2);
             UPDATE prueba_enc SET ESTADO = CASE NUMERO WHEN 6 THEN 'F' ELSE 'X' END WHERE NUMERO IN (6, 8);
             IF current_setting('qev.totales_prueba_det') <> json_build_array('E1'::char(5), 7)::text
                OR current_setting('qev.totales_prueba_tc') <> '' THEN
                 RAISE EXCEPTION 'Listas: % / %', current_setting('qev.totales_prueba_det'), current_setting('qev.totales_prueba_tc');
             END IF;
             UPDATE prueba_det SET VALOR_TOTAL = 70 WHERE NUMERO = 7;
         END $d$$s$, 'ok',
         $$(SELECT string_agg(e.NUMERO || ':' || e.ESTADO || ':' || e.MONTO_TOTAL || ':' || e.MONTO_TC, ' ' ORDER BY e.NUMERO)
              FROM prueba_enc e WHERE e.NUMERO IN (6, 7, 8)) = '6:F:66:1 7:P:70:0 8:X:8:2'$$);
SELECT pg_temp.comprueba(count(*) = 30, 'the steps') FROM paso;
SELECT pg_temp.pasos('registered kind', inmediatas => true);

-- The closing trigger takes a header off a table's list only where that table's totals make the
-- same sums (columns and expressions) by the same key: made again with other sums, it keeps the
-- lists, still making its own sums.
SELECT pg_temp.comprueba(strpos(pg_get_functiondef('qev_totales_cierre_prueba_enc'::regproc), 'qev_totales_hechos(''prueba_det''') > 0
                         AND strpos(pg_get_functiondef('qev_totales_cierre_prueba_enc'::regproc), 'qev_totales_hechos(''prueba_tc''') > 0,
                         'the close leaves the lists of its lines and its payments');
CALL qev_registra_totales_cierre('prueba_enc', 'CODIGO_EMPRESA, NUMERO', 'ESTADO', 'P',
                                 '{"prueba_det": "MONTO_TOTAL = VALOR_TOTAL + 0", "prueba_tc": "MONTO_TC = MONTO_TC; MONTO_TOTAL = 0"}');
SELECT pg_temp.comprueba(strpos(pg_get_functiondef('qev_totales_cierre_prueba_enc'::regproc), 'qev_totales_hechos') = 0
                         AND strpos(pg_get_functiondef('qev_totales_cierre_prueba_enc'::regproc), 'VALOR_TOTAL + 0') > 0,
                         'a close making other sums keeps the lists');

-- A child whose guard covers some statements only (eventos_guarda): registered again with
-- prueba_obs guarded on updates and deletes, its guard of inserts (trigger and function) is dropped,
-- the lines and payments keep all three, and an insert into a cancelled document's prueba_obs
-- passes while its update and delete are refused; registered again without it, the guard of
-- inserts is made again and refuses. An event or a table the generators do not know is refused.
CREATE FUNCTION pg_temp.guardas(tabla text) RETURNS text
    LANGUAGE sql STABLE
    RETURN (SELECT string_agg(g.tgname || '>' || p.proname, ' ' ORDER BY g.tgname)
              FROM pg_trigger g JOIN pg_proc p ON p.oid = g.tgfoid
             WHERE g.tgrelid = tabla::regclass AND g.tgname ~ '^tr_guarda_')
           || ' | ' || coalesce((SELECT string_agg(p.proname, ' ' ORDER BY p.proname) FROM pg_proc p
                                  WHERE p.proname ~ ('^qev_guarda_' || tabla || '_')), '');
-- What guardas gives for a table guarded on the events listed (lower case, in name order).
CREATE FUNCTION pg_temp.guardas_de(tabla text, VARIADIC eventos text[]) RETURNS text
    LANGUAGE sql IMMUTABLE
    RETURN (SELECT string_agg(format('tr_guarda_%1$s_%2$s>qev_guarda_%1$s_%2$s', tabla, e), ' ' ORDER BY e) FROM unnest(eventos) e)
           || ' | ' || (SELECT string_agg(format('qev_guarda_%s_%s', tabla, e), ' ' ORDER BY e) FROM unnest(eventos) e);
INSERT INTO prueba_enc (CODIGO_EMPRESA, NUMERO, USUARIO_CREACION) VALUES ('E1', 21, 'qev_gen_usr'), ('E1', 22, 'qev_gen_usr');
UPDATE prueba_enc SET ESTADO = 'X' WHERE NUMERO IN (21, 22);
SELECT pg_temp.comprueba(pg_temp.guardas('prueba_obs') = pg_temp.guardas_de('prueba_obs', 'delete', 'insert', 'update'),
                         'registered with every event: ' || pg_temp.guardas('prueba_obs'));
CALL pg_temp.registra_prueba('{"PRUEBA_OBS": "update, DELETE"}');
SELECT pg_temp.comprueba(pg_temp.guardas('prueba_obs')
                         = 'tr_guarda_prueba_obs_delete>qev_guarda_prueba_obs_delete'
                           ' tr_guarda_prueba_obs_update>qev_guarda_prueba_obs_update'
                           ' | qev_guarda_prueba_obs_delete qev_guarda_prueba_obs_update',
                         'registered with updates and deletes: ' || pg_temp.guardas('prueba_obs'));
SELECT pg_temp.comprueba_filas(2, pg_temp.guardas(t) = pg_temp.guardas_de(t, 'delete', 'insert', 'update'),
                               'the other tables keep all three: ' || pg_temp.guardas(t))
  FROM unnest(ARRAY['prueba_det', 'prueba_tc']) t;
SELECT pg_temp.comprueba(pg_temp.error_de($$INSERT INTO prueba_obs VALUES ('E1', 21, 'Suelta')$$) = 'ok',
                         'an insert no guard covers passes');
SELECT pg_temp.comprueba_filas(2, pg_temp.error_de(s)
                                  = 'P0001 Se detectó que el documento E1-21 ya no está pendiente, IMPOSIBLE MODIFICARLO',
                               'still guarded: ' || s)
  FROM unnest(ARRAY[$$UPDATE prueba_obs SET TEXTO = 'Otra' WHERE NUMERO = 21$$,
                    $$DELETE FROM prueba_obs WHERE NUMERO = 21$$]) s;
CALL pg_temp.registra_prueba();
SELECT pg_temp.comprueba(pg_temp.guardas('prueba_obs') = pg_temp.guardas_de('prueba_obs', 'delete', 'insert', 'update'),
                         'registered again with every event: ' || pg_temp.guardas('prueba_obs'));
SELECT pg_temp.comprueba(pg_temp.error_de($$INSERT INTO prueba_obs VALUES ('E1', 22, 'Suelta')$$)
                         = 'P0001 Se detectó que el documento E1-22 ya no está pendiente, IMPOSIBLE MODIFICARLO',
                         'the insert guarded again');
SELECT pg_temp.comprueba(pg_temp.error_de($$CALL qev_registra_guarda('prueba_obs', 'prueba_enc', 'CODIGO_EMPRESA, NUMERO',
                                                                     'ESTADO', 'P', eventos => 'UPDATE, TRUNCATE')$$)
                         = 'P0001 Eventos no válidos para la guarda de prueba_obs: UPDATE, TRUNCATE'
                         AND pg_temp.error_de($$CALL qev_registra_guarda('prueba_obs', 'prueba_enc', 'CODIGO_EMPRESA, NUMERO',
                                                                         'ESTADO', 'P', eventos => '')$$)
                             = 'P0001 Eventos no válidos para la guarda de prueba_obs: ',
                         'an unknown or empty list of events refused');
SELECT pg_temp.comprueba(pg_temp.error_de($$CALL qev_registra_documento(
    encabezado => 'prueba_enc', llave => 'CODIGO_EMPRESA, NUMERO', prefijo => 'prueba', nombre => 'a test document',
    columna_estado => 'ESTADO', pendientes => 'P', transiciones => 'P>F, P>X', lineas => 'prueba_det', hijas => 'prueba_obs',
    eventos_guarda => '{"prueba_det": "UPDATE"}')$$)
                         = 'P0001 Eventos de guarda para tablas que no son hijas de prueba_enc: prueba_det',
                         'events of a table not among the children refused');
