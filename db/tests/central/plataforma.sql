-- Checks of the platform on a copy of the central template: the same-named functions, the default
-- rights and the abc_<table> generator. Run by ./qev test inside a transaction that is rolled back.

\set ON_ERROR_STOP 1


-- Same-named functions
SELECT pg_temp.comprueba(pg_typeof(isnull(NULL::integer, 2.5)) = 'numeric'::regtype, 'isnull takes the common type');
SELECT pg_temp.comprueba(isnull(NULL::text, 'x') = 'x' AND isnull('a'::text, 'x') = 'a', 'isnull');
SELECT pg_temp.comprueba(pg_typeof(getdate()) = 'timestamp without time zone'::regtype
                         AND getdate() = date_trunc('second', getdate()), 'getdate in whole seconds');
SELECT pg_temp.comprueba(db_name() = current_database(), 'db_name');
SELECT pg_temp.comprueba(qev_grupo_usuarios() = 'qev_usuarios', 'users'' group of the central database');

CREATE ROLE qev_prueba_usuario LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_prueba_admin LOGIN IN ROLE qev_administradores;
CREATE ROLE qev_prueba_ajeno LOGIN;

SELECT pg_temp.comprueba(is_srvrolemember('sysadmin') = 1, 'a superuser is sysadmin');
SET SESSION AUTHORIZATION qev_prueba_admin;
SELECT pg_temp.comprueba(suser_sname() = 'qev_prueba_admin', 'suser_sname');
SELECT pg_temp.comprueba(is_srvrolemember('SYSADMIN') = 1, 'an administrator is sysadmin');
SELECT pg_temp.comprueba(is_srvrolemember('qev_usuarios') = 0, 'membership of another role');
SET SESSION AUTHORIZATION qev_prueba_usuario;
SELECT pg_temp.comprueba(is_srvrolemember('sysadmin') = 0, 'a user is not sysadmin');
SELECT pg_temp.comprueba(is_srvrolemember('qev_usuarios') = 1, 'a user is in the users'' group');
SELECT pg_temp.comprueba(is_srvrolemember('no_such_role') = 0, 'an unknown role gives 0');
RESET SESSION AUTHORIZATION;

-- The generator, run as the schema files run it
SET ROLE qev_owner;
CREATE TABLE prueba_abc (
    codigo   char(3) NOT NULL,
    sucursal smallint NOT NULL,
    nombre   varchar(40) NOT NULL,
    activo   smallint NOT NULL DEFAULT 1 CHECK (activo IN (0, 1)),
    precio   numeric(19,4),
    fecha    timestamp(0),
    nota     text NOT NULL DEFAULT 'sin nota',
    PRIMARY KEY (codigo, sucursal)
);
CALL qev_registra_abc('PRUEBA_ABC', 'CODIGO, SUCURSAL, Nombre ,ACTIVO, PRECIO, FECHA');

SELECT pg_temp.comprueba_fila(error_de = 'P0001 La lista de columnas de prueba_abc no incluye toda la clave primaria (codigo, sucursal)',
                              'every key column must be listed: ' || error_de)
  FROM pg_temp.error_de($$CALL qev_registra_abc('prueba_abc', 'codigo, nombre')$$);
SELECT pg_temp.comprueba_fila(error_de LIKE 'P0001 La tabla prueba_abc no tiene la columna nada', 'unknown column: ' || error_de)
  FROM pg_temp.error_de($$CALL qev_registra_abc('prueba_abc', 'codigo, sucursal, nada')$$);
SELECT pg_temp.comprueba_fila(error_de LIKE 'P0001 No existe la tabla %', 'unknown table: ' || error_de)
  FROM pg_temp.error_de($$CALL qev_registra_abc('no_existe', 'a')$$);
RESET ROLE;

SELECT pg_temp.comprueba_fila(p.proowner = 'qev_escritura'::regrole AND p.prosecdef
                              AND p.proconfig = '{"search_path=public, pg_temp"}'
                              AND has_function_privilege('qev_usuarios', p.oid, 'EXECUTE')
                              AND has_function_privilege('qev_administradores', p.oid, 'EXECUTE')
                              AND NOT has_function_privilege('qev_prueba_ajeno', p.oid, 'EXECUTE'),
                              'owner and rights of the generated save')
  FROM pg_proc p WHERE p.proname = 'abc_prueba_abc';
SELECT pg_temp.comprueba_fila(p.proargnames = '{modo_abc,codigo,sucursal,nombre,activo,precio,fecha}'
                              AND array_to_string(p.proargtypes::regtype[], ',')
                                  = 'integer,character,integer,character varying,integer,numeric,timestamp without time zone',
                              'parameters of the generated save: ' || pg_get_function_identity_arguments(p.oid))
  FROM pg_proc p WHERE p.proname = 'abc_prueba_abc';

-- The calls the programs send, as a program user
SET SESSION AUTHORIZATION qev_prueba_usuario;
SET DateStyle = ISO, MDY;
CALL abc_prueba_abc(modo_abc => 1, codigo => 'A', sucursal => 1, nombre => 'Uno', activo => 1, precio => 12.50, fecha => '03/05/2011');
CALL abc_prueba_abc(modo_abc => 1, codigo => 'B', sucursal => 1, nombre => 'Dos', activo => 0, precio => Null, fecha => Null);
SELECT pg_temp.comprueba_fila(nota = 'sin nota' AND precio = 12.5 AND fecha = '2011-03-05', 'mode 1 inserts the listed columns')
  FROM prueba_abc WHERE codigo = 'A';
UPDATE prueba_abc SET nota = 'se queda' WHERE codigo = 'A';
CALL abc_prueba_abc(modo_abc => 3, codigo => 'A', sucursal => 1, nombre => 'Uno bis', activo => 0, precio => 1, fecha => Null);
SELECT pg_temp.comprueba_fila(nombre = 'Uno bis' AND activo = 0 AND precio = 1 AND fecha IS NULL AND nota = 'se queda',
                              'mode 3 updates the listed columns only')
  FROM prueba_abc WHERE codigo = 'A';
SELECT pg_temp.comprueba_fila(error_de LIKE '23505 %', 'a duplicate key: ' || error_de)
  FROM pg_temp.error_de($$CALL abc_prueba_abc(modo_abc => 1, codigo => 'A', sucursal => 1, nombre => 'x', activo => 1)$$);
SELECT pg_temp.comprueba_fila(error_de = 'P0001 No existe el registro que desea modificar', 'mode 3 on a missing row: ' || error_de)
  FROM pg_temp.error_de($$CALL abc_prueba_abc(modo_abc => 3, codigo => 'Z', sucursal => 1, nombre => 'x', activo => 1)$$);
SELECT pg_temp.comprueba_fila(error_de = 'P0001 No existe el registro que desea eliminar', 'mode 2 on a missing row: ' || error_de)
  FROM pg_temp.error_de($$CALL abc_prueba_abc(modo_abc => 2, codigo => 'Z', sucursal => 1)$$);
SELECT pg_temp.comprueba_fila(error_de = 'P0001 Modo de mantenimiento no válido: 7', 'an unknown mode: ' || error_de)
  FROM pg_temp.error_de($$CALL abc_prueba_abc(modo_abc => 7, codigo => 'A', sucursal => 1)$$);
CALL abc_prueba_abc(modo_abc => 2, codigo => 'B', sucursal => 1);
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM prueba_abc WHERE codigo = 'B'), 'mode 2 deletes by key');
SELECT pg_temp.comprueba_fila(error_de LIKE '42501 %', 'a program user cannot register tables: ' || error_de)
  FROM pg_temp.error_de($$CALL qev_registra_abc('prueba_abc', 'codigo, sucursal')$$);
RESET SESSION AUTHORIZATION;

-- Registering again replaces the save; a key-only list still checks that the row exists
SET ROLE qev_owner;
CALL qev_registra_abc('prueba_abc', 'codigo, sucursal');
RESET ROLE;
SELECT pg_temp.comprueba(count(*) = 1, 'one save per table') FROM pg_proc WHERE proname = 'abc_prueba_abc';
SELECT pg_temp.comprueba_fila(error_de = 'P0001 No existe el registro que desea modificar', 'key-only mode 3: ' || error_de)
  FROM pg_temp.error_de($$CALL abc_prueba_abc(modo_abc => 3, codigo => 'Z', sucursal => 1)$$);
CALL abc_prueba_abc(modo_abc => 3, codigo => 'A', sucursal => 1);

-- A user without the group reaches neither the table nor its save
SET SESSION AUTHORIZATION qev_prueba_ajeno;
SELECT pg_temp.comprueba_fila(error_de LIKE '42501 %', 'no rights without the group: ' || error_de)
  FROM pg_temp.error_de($$SELECT * FROM prueba_abc$$);
RESET SESSION AUTHORIZATION;

-- PUBLIC connects neither to the server's own databases nor to the suite's, and makes no temporary
-- tables in the suite's (checked on the templates: a copy does not keep the rights).
SELECT pg_temp.comprueba(NOT has_database_privilege('public', 'postgres', 'CONNECT')
                         AND NOT has_database_privilege('public', 'template1', 'CONNECT'),
                         'PUBLIC does not connect to postgres and template1');
SELECT pg_temp.comprueba(count(*) = 2 AND bool_and(NOT has_database_privilege('public', d.oid, 'CONNECT')
                                                   AND NOT has_database_privilege('public', d.oid, 'TEMPORARY')),
                         'PUBLIC neither connects to the suite''s templates nor makes temporary tables there')
  FROM pg_database d
 WHERE d.datistemplate AND d.datname IN ('qev_plantilla', 'qev_pv_plantilla');

-- The records of the applied schema and routine files are read-only for everyone but their owner.
SELECT pg_temp.comprueba(bool_and(has_table_privilege(g, t, 'SELECT')
                                  AND NOT has_table_privilege(g, t, 'INSERT, UPDATE, DELETE, TRUNCATE')),
                         'users read the applied files'' records and write nothing there')
  FROM unnest(ARRAY['qev_usuarios', 'qev_administradores']) g, unnest(ARRAY['qev_version', 'qev_rutina']) t;

-- Header totals made from the lines (qev_registra_totales): at SET CONSTRAINTS ... IMMEDIATE as at
-- commit, once per header and round, written only when a sum changed; left immediate, at the end of
-- each statement, also one a trigger runs and one followed by another statement on the lines.
CREATE TABLE tot_enc (emp char(5), num int, total numeric, lineas int, pagado numeric, PRIMARY KEY (emp, num));
CREATE TABLE tot_det (emp char(5), num int, lin int, cant numeric, precio numeric, nota text,
                      FOREIGN KEY (emp, num) REFERENCES tot_enc ON DELETE CASCADE);
CREATE TABLE tot_pago (emp char(5), num int, monto numeric, FOREIGN KEY (emp, num) REFERENCES tot_enc);
CALL qev_registra_totales('tot_enc', 'tot_det', 'emp, num', 'total = cant * precio; lineas = 1');
CALL qev_registra_totales('tot_enc', 'tot_pago', 'emp, num', 'pagado = monto');
CREATE FUNCTION pg_temp.totales() RETURNS text
    LANGUAGE sql AS $$SELECT string_agg(format('%s:%s/%s/%s', num, total, lineas, pagado), ' ' ORDER BY num) FROM tot_enc$$;
INSERT INTO tot_enc (emp, num) VALUES ('E', 1), ('E', 2), ('E', 3);
INSERT INTO tot_det VALUES ('E', 1, 1, 2, 3), ('E', 1, 2, 1, 4);
INSERT INTO tot_det VALUES ('E', 2, 1, 5, 1);
INSERT INTO tot_pago VALUES ('E', 1, 10), ('E', 1, 2);
SELECT pg_temp.comprueba(pg_temp.totales() = '1:// 2:// 3://', 'nothing made before the round: ' || pg_temp.totales());
SET CONSTRAINTS tr_totales_tot_det, tr_totales_tot_det_cambio, tr_totales_tot_pago, tr_totales_tot_pago_cambio IMMEDIATE;
SET CONSTRAINTS tr_totales_tot_det, tr_totales_tot_det_cambio, tr_totales_tot_pago, tr_totales_tot_pago_cambio DEFERRED;
SELECT pg_temp.comprueba(pg_temp.totales() = '1:10/2/12 2:5/1/ 3://', 'a round of three statements: ' || pg_temp.totales());
-- A statement rolled back to its savepoint counts for nothing; a line moved makes both headers; a
-- change of a column the sums do not read writes no header.
SAVEPOINT linea;
INSERT INTO tot_det VALUES ('E', 3, 1, 100, 1);
ROLLBACK TO SAVEPOINT linea;
UPDATE tot_det SET num = 3 WHERE num = 1 AND lin = 2;
CREATE TEMP TABLE tot_version AS SELECT ctid AS id FROM tot_enc WHERE num = 2;
UPDATE tot_det SET nota = 'sin suma';
SET CONSTRAINTS ALL IMMEDIATE;
SELECT pg_temp.comprueba(pg_temp.totales() = '1:6/1/12 2:5/1/ 3:4/1/', 'a line moved: ' || pg_temp.totales());
SELECT pg_temp.comprueba_fila(ctid = (SELECT id FROM tot_version), 'a header whose sums did not change is not written')
  FROM tot_enc WHERE num = 2;
-- Immediate: each statement's own headers, by the statement itself or run by another table's trigger.
CREATE TABLE tot_origen (emp char(5), num int);
CREATE FUNCTION pg_temp.tot_copia() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
    INSERT INTO tot_det VALUES (NEW.emp, NEW.num, 9, 1, 1);
    RETURN NULL;
END
$f$;
CREATE TRIGGER tr_tot_copia AFTER INSERT ON tot_origen FOR EACH ROW EXECUTE FUNCTION pg_temp.tot_copia();
-- A trigger of the lines that runs another statement on them after the totals' events fired.
CREATE FUNCTION pg_temp.tot_otra() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
    UPDATE tot_det SET nota = nota WHERE false;
    RETURN NULL;
END
$f$;
CREATE TRIGGER tr_z_tot_otra AFTER INSERT ON tot_det FOR EACH ROW EXECUTE FUNCTION pg_temp.tot_otra();
INSERT INTO tot_det VALUES ('E', 2, 2, 1, 1);
SELECT pg_temp.comprueba(pg_temp.totales() = '1:6/1/12 2:6/2/ 3:4/1/', 'immediate insert: ' || pg_temp.totales());
DELETE FROM tot_det WHERE num = 3;
DELETE FROM tot_pago WHERE monto = 2;
INSERT INTO tot_origen VALUES ('E', 1), ('E', 3);
SELECT pg_temp.comprueba(pg_temp.totales() = '1:7/2/10 2:6/2/ 3:1/1/', 'immediate delete and nested insert: ' || pg_temp.totales());
SET CONSTRAINTS ALL DEFERRED;
-- Deferred again: an update that leaves the key and the summed columns as they were queues no
-- event of the totals (their function is not called at the round) and leaves the totals right; a
-- line BEFORE trigger that recomputes a summed column when only another column is set queues it.
SET LOCAL track_functions = 'pl';
CREATE FUNCTION pg_temp.tot_llamadas() RETURNS bigint
    LANGUAGE sql AS $$SELECT coalesce(pg_stat_get_xact_function_calls('qev_totales_tot_det'::regproc), 0)$$;
CREATE TEMP TABLE tot_cuenta AS SELECT pg_temp.tot_llamadas() AS antes;
UPDATE tot_det SET nota = 'solo nota';
UPDATE tot_det SET precio = precio WHERE num = 1;
SET CONSTRAINTS tr_totales_tot_det, tr_totales_tot_det_cambio IMMEDIATE;
SET CONSTRAINTS tr_totales_tot_det, tr_totales_tot_det_cambio DEFERRED;
SELECT pg_temp.comprueba_fila(pg_temp.tot_llamadas() = antes, 'no totals event for a column the sums do not read: '
                              || (pg_temp.tot_llamadas() - antes)) FROM tot_cuenta;
SELECT pg_temp.comprueba(pg_temp.totales() = '1:7/2/10 2:6/2/ 3:1/1/', 'a change of no summed column: ' || pg_temp.totales());
CREATE FUNCTION pg_temp.tot_dobla() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
    IF NEW.nota = 'doble' THEN
        NEW.precio := NEW.precio * 2;
    END IF;
    RETURN NEW;
END
$f$;
CREATE TRIGGER tr_tot_dobla BEFORE UPDATE ON tot_det FOR EACH ROW EXECUTE FUNCTION pg_temp.tot_dobla();
UPDATE tot_det SET nota = 'doble' WHERE num = 2 AND lin = 1;
SET CONSTRAINTS tr_totales_tot_det, tr_totales_tot_det_cambio IMMEDIATE;
SET CONSTRAINTS tr_totales_tot_det, tr_totales_tot_det_cambio DEFERRED;
SELECT pg_temp.comprueba(pg_temp.totales() = '1:7/2/10 2:11/2/ 3:1/1/', 'a summed column set by a BEFORE trigger: ' || pg_temp.totales());
SELECT pg_temp.comprueba_fila(pg_temp.tot_llamadas() > antes, 'the recomputed line queued its event') FROM tot_cuenta;
UPDATE tot_det SET nota = 'doble' WHERE num = 3;
SET CONSTRAINTS ALL IMMEDIATE;
SELECT pg_temp.comprueba(pg_temp.totales() = '1:7/2/10 2:11/2/ 3:2/1/', 'and at the round: ' || pg_temp.totales());
SET CONSTRAINTS ALL DEFERRED;
DROP TRIGGER tr_tot_dobla ON tot_det;

-- Lines inserted one statement each: a header the list ends with is not added again, another one
-- is; once a round took the list, the next line of a header adds it again. Each header is made
-- with all its lines, once per round.
CREATE FUNCTION pg_temp.tot_lista() RETURNS text
    LANGUAGE sql AS $$SELECT coalesce(current_setting('qev.totales_tot_det', true), '')$$;
CREATE FUNCTION pg_temp.tot_clave(num integer) RETURNS text
    LANGUAGE sql AS $$SELECT json_build_array('E'::char(5), num)::text$$;
SET CONSTRAINTS ALL IMMEDIATE;
SET CONSTRAINTS ALL DEFERRED;
INSERT INTO tot_det VALUES ('E', 1, 5, 1, 3);
INSERT INTO tot_det VALUES ('E', 1, 6, 1, 3);
INSERT INTO tot_det VALUES ('E', 2, 5, 1, 3);
INSERT INTO tot_det VALUES ('E', 2, 6, 1, 3);
INSERT INTO tot_det VALUES ('E', 1, 7, 1, 3);
SELECT pg_temp.comprueba(pg_temp.tot_lista() = concat_ws(',', pg_temp.tot_clave(1), pg_temp.tot_clave(2), pg_temp.tot_clave(1)),
                         'each line''s header added once unless the list ends with it: ' || pg_temp.tot_lista());
SET CONSTRAINTS tr_totales_tot_det, tr_totales_tot_det_cambio IMMEDIATE;
SET CONSTRAINTS tr_totales_tot_det, tr_totales_tot_det_cambio DEFERRED;
SELECT pg_temp.comprueba(pg_temp.totales() = '1:16/5/10 2:17/4/ 3:2/1/' AND pg_temp.tot_lista() = '',
                         'the round made both headers and took the list: ' || pg_temp.totales() || ' ' || pg_temp.tot_lista());
INSERT INTO tot_det VALUES ('E', 1, 8, 1, 3);
SELECT pg_temp.comprueba(pg_temp.tot_lista() = pg_temp.tot_clave(1), 'a taken header noted again: ' || pg_temp.tot_lista());
SET CONSTRAINTS ALL IMMEDIATE;
SELECT pg_temp.comprueba(pg_temp.totales() = '1:19/6/10 2:17/4/ 3:2/1/', 'and made again: ' || pg_temp.totales());
SET CONSTRAINTS ALL DEFERRED;
-- An update calls the lines' statement trigger only once a row changed the key or a summed column
-- in the transaction (the mark is taken away here as a new transaction starts without it), and
-- the header of the row that did is made.
CREATE FUNCTION pg_temp.tot_anotaciones() RETURNS bigint
    LANGUAGE sql AS $$SELECT coalesce(pg_stat_get_xact_function_calls('qev_totales_tot_det_anota'::regproc), 0)$$;
SELECT set_config('qev.totales_cambiadas_tot_det', '', true);
UPDATE tot_cuenta SET antes = pg_temp.tot_anotaciones();
UPDATE tot_det SET nota = 'otra nota';
UPDATE tot_det SET precio = precio WHERE num = 2;
SELECT pg_temp.comprueba_fila(pg_temp.tot_anotaciones() = antes, 'no statement trigger for updates of no summed value: '
                              || (pg_temp.tot_anotaciones() - antes)) FROM tot_cuenta;
SELECT pg_temp.comprueba(coalesce(current_setting('qev.totales_cambiadas_tot_det', true), '') = '',
                         'nothing marked by updates of no summed value');
UPDATE tot_det SET cant = cant + 1 WHERE num = 2 AND lin = 6;
SELECT pg_temp.comprueba_fila(pg_temp.tot_anotaciones() = antes + 1, 'the statement trigger for an update of a summed column: '
                              || (pg_temp.tot_anotaciones() - antes)) FROM tot_cuenta;
UPDATE tot_det SET nota = 'y otra' WHERE num = 3;
SELECT pg_temp.comprueba_fila(pg_temp.tot_anotaciones() = antes + 2, 'and for every update after it in the transaction: '
                              || (pg_temp.tot_anotaciones() - antes)) FROM tot_cuenta;
SET CONSTRAINTS ALL IMMEDIATE;
SELECT pg_temp.comprueba(pg_temp.totales() = '1:19/6/10 2:20/4/ 3:2/1/', 'the updated line''s header made: ' || pg_temp.totales());
SET CONSTRAINTS ALL DEFERRED;

-- Lines that take no BEFORE trigger on their updates (columnas): the updates' row trigger names the
-- key and the summed columns, so an update that sets one of them, each in turn, makes its headers'
-- sums again and one that sets another column queues nothing; lines that have such a trigger when
-- the totals are made keep the trigger of every update, and the trigger's change still counts.
CREATE TABLE col_enc (emp char(5), num int, total numeric, lineas int, doble numeric, PRIMARY KEY (emp, num));
CREATE TABLE col_det (emp char(5), num int, lin int, cant numeric, precio numeric, nota text,
                      FOREIGN KEY (emp, num) REFERENCES col_enc ON UPDATE CASCADE);
CALL qev_registra_totales('col_enc', 'col_det', 'emp, num', 'total = cant * precio; lineas = 1', columnas => true);
SELECT pg_temp.comprueba_fila(ARRAY(SELECT a.attname::text FROM pg_attribute a
                                     WHERE a.attrelid = t.tgrelid AND a.attnum = ANY (t.tgattr) ORDER BY a.attnum)
                              = '{emp,num,cant,precio}', 'the updates'' trigger names the key and the summed columns: '
                              || pg_get_triggerdef(t.oid))
  FROM pg_trigger t WHERE t.tgname = 'tr_totales_col_det_cambio';
CREATE FUNCTION pg_temp.col_totales() RETURNS text
    LANGUAGE sql AS $$SELECT string_agg(format('%s%s:%s/%s', rtrim(emp), num, total, lineas), ' ' ORDER BY emp, num) FROM col_enc$$;
CREATE FUNCTION pg_temp.col_llamadas() RETURNS bigint
    LANGUAGE sql AS $$SELECT coalesce(pg_stat_get_xact_function_calls('qev_totales_col_det'::regproc), 0)$$;
INSERT INTO col_enc (emp, num) VALUES ('E', 1), ('E', 2), ('F', 2);
INSERT INTO col_det VALUES ('E', 1, 1, 2, 3), ('E', 1, 2, 1, 4);
SET CONSTRAINTS ALL IMMEDIATE;
SET CONSTRAINTS ALL DEFERRED;
CREATE TEMP TABLE col_caso (n int, sentencia text, totales text, evento boolean);
INSERT INTO col_caso VALUES
    (1, 'UPDATE col_det SET cant = 5 WHERE lin = 1', 'E1:19/2 E2:/ F2:/', true),
    (2, 'UPDATE col_det SET precio = 1 WHERE lin = 2', 'E1:16/2 E2:/ F2:/', true),
    (3, 'UPDATE col_det SET num = 2 WHERE lin = 2', 'E1:15/1 E2:1/1 F2:/', true),
    (4, 'UPDATE col_det SET emp = ''F'' WHERE lin = 2', 'E1:15/1 E2:0/0 F2:1/1', true),
    (5, 'UPDATE col_det SET nota = ''sin suma'', lin = lin + 10', 'E1:15/1 E2:0/0 F2:1/1', false),
    (6, 'UPDATE col_enc SET num = 3 WHERE emp = ''F''', 'E1:15/1 E2:0/0 F3:1/1', true);
CREATE FUNCTION pg_temp.col_prueba(sentencia text) RETURNS text
    LANGUAGE plpgsql AS $$
DECLARE
    antes bigint := pg_temp.col_llamadas();
BEGIN
    EXECUTE sentencia;
    SET CONSTRAINTS tr_totales_col_det, tr_totales_col_det_cambio IMMEDIATE;
    SET CONSTRAINTS tr_totales_col_det, tr_totales_col_det_cambio DEFERRED;
    RETURN pg_temp.col_totales() || ' ' || (pg_temp.col_llamadas() > antes);
END
$$;
SELECT pg_temp.comprueba_filas(6, pg_temp.col_prueba(sentencia) = totales || ' ' || evento,
                               n || ' ' || sentencia || ': ' || pg_temp.col_totales() || ', expected ' || totales)
  FROM (SELECT * FROM col_caso ORDER BY n) c;
CREATE TABLE col_det_antes (emp char(5), num int, cant numeric, precio numeric, nota text,
                            FOREIGN KEY (emp, num) REFERENCES col_enc);
CREATE TRIGGER tr_col_dobla BEFORE UPDATE ON col_det_antes FOR EACH ROW EXECUTE FUNCTION pg_temp.tot_dobla();
CALL qev_registra_totales('col_enc', 'col_det_antes', 'emp, num', 'doble = cant * precio', columnas => true);
SELECT pg_temp.comprueba_fila(t.tgattr::text = '', 'lines with a BEFORE trigger of updates keep the trigger of every update: '
                              || pg_get_triggerdef(t.oid))
  FROM pg_trigger t WHERE t.tgname = 'tr_totales_col_det_antes_cambio';
INSERT INTO col_det_antes VALUES ('E', 2, 1, 2, NULL);
SET CONSTRAINTS ALL IMMEDIATE;
UPDATE col_det_antes SET nota = 'doble';
SELECT pg_temp.comprueba_fila(doble = 4, 'the summed column the BEFORE trigger set: ' || doble) FROM col_enc WHERE emp = 'E' AND num = 2;
SET CONSTRAINTS ALL DEFERRED;

\ir ../cuerpos_sql.psql
