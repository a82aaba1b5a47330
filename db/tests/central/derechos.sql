-- Checks of the rights rule on a copy of the central template: the demo's company TLE and a copy
-- of it, TLB; logins made here work as users of TLE (SET SESSION AUTHORIZATION). A sweep over
-- every registered table, each routine with the other company's key or without its right, the
-- users' rights matrix, and the findings the rule closes. Run by ./qev test inside a transaction
-- that is rolled back.

\set ON_ERROR_STOP 1

\ir dos_empresas.psql

-- Every table of the schema is registered, with a known mode; 'D' tables name their right.
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM pg_class c
                                      WHERE c.relnamespace = 'public'::regnamespace AND c.relkind IN ('r', 'p')
                                        AND c.relname NOT IN ('qev_version', 'qev_rutina', 'qev_derecho')
                                        AND NOT EXISTS (SELECT FROM qev_derecho d WHERE d.tabla = c.relname)),
                         'every table registered');
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM qev_derecho WHERE modo = 'D' AND derecho IS NULL), 'direct tables name a right');

-- The logins: every right (a), none (sin), one right each, no user row, an administrator without
-- company rows.
CREATE ROLE qev_der_a LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_der_sin LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_der_ope LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_der_aut LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_der_adm LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_der_cos LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_der_imp LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_der_nadie LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_der_admin LOGIN IN ROLE qev_usuarios, qev_administradores;
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM, PERMITE_OPE, PERMITE_AUT, PERMITE_IMP,
                        PERMITE_COS)
VALUES ('qev_der_a', 'A', 'A', 1, 1, 1, 1, 1), ('qev_der_sin', 'S', 'S', 0, 0, 0, 0, 0),
       ('qev_der_ope', 'O', 'O', 0, 1, 0, 0, 0), ('qev_der_aut', 'U', 'U', 0, 0, 1, 0, 0),
       ('qev_der_adm', 'D', 'D', 1, 0, 0, 0, 0), ('qev_der_cos', 'C', 'C', 0, 0, 0, 0, 1),
       ('qev_der_imp', 'I', 'I', 0, 0, 0, 1, 0), ('qev_der_admin', 'M', 'M', 1, 1, 1, 1, 1);
INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA)
SELECT u, 'TLE' FROM unnest(ARRAY['qev_der_a', 'qev_der_sin', 'qev_der_ope', 'qev_der_aut', 'qev_der_adm', 'qev_der_cos',
                                  'qev_der_imp', 'qev_der_nadie']) u
 WHERE u <> 'qev_der_nadie';

-- One row of each table of TLB, for a user's insert of a copy.
CREATE FUNCTION pg_temp.copias() RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    t text;
BEGIN
    FOR t IN SELECT d.tabla FROM qev_derecho d ORDER BY d.tabla LOOP
        EXECUTE format('CREATE TEMPORARY TABLE %I AS SELECT * FROM %I %s LIMIT 1', 'copia_' || t, t,
                       CASE WHEN EXISTS (SELECT FROM pg_attribute a WHERE a.attrelid = t::regclass AND a.attname = 'codigo_empresa')
                            THEN 'WHERE codigo_empresa = ''TLB''' ELSE '' END);
        EXECUTE format('GRANT SELECT ON %I TO PUBLIC', 'copia_' || t);
    END LOOP;
END
$$;
SELECT pg_temp.copias();

-- The sweep, as a user of TLE with every right. Each case's outcome per table: B's rows read,
-- updated and deleted (rows, or the SQLSTATE), a copy of a B row inserted, TRUNCATE; and, as a
-- user of TLE without any right, a statement on the table (the right's text for direct tables).
CREATE TEMPORARY TABLE barrido (tabla text, modo char(1), derecho text, con_empresa boolean, hay_b boolean, columnas text,
                                lee text, cambia text, borra text, copia text, vacia text, sin_derecho text);
INSERT INTO barrido (tabla, modo, derecho, con_empresa, hay_b, columnas)
SELECT d.tabla, d.modo, d.derecho, e.con_empresa,
       pg_temp.numero(format('SELECT count(*) FROM %I', 'copia_' || d.tabla)) > 0,
       (SELECT string_agg(format('%I', a.attname), ', ' ORDER BY a.attnum) FROM pg_attribute a
         WHERE a.attrelid = d.tabla::regclass AND a.attnum > 0 AND NOT a.attisdropped AND a.attgenerated = ''
           AND a.attidentity <> 'a')
  FROM qev_derecho d
 CROSS JOIN LATERAL (SELECT EXISTS (SELECT FROM pg_attribute a WHERE a.attrelid = d.tabla::regclass
                                       AND a.attname = 'codigo_empresa') AS con_empresa) e;
GRANT SELECT, UPDATE ON barrido TO PUBLIC;

-- Rows a statement touched, or its SQLSTATE.
CREATE FUNCTION pg_temp.filas(sentencia text) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
    n bigint;
BEGIN
    EXECUTE sentencia;
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN n::text;
EXCEPTION WHEN OTHERS THEN
    RETURN SQLSTATE;
END
$$;
GRANT EXECUTE ON FUNCTION pg_temp.filas(text) TO PUBLIC;

SET SESSION AUTHORIZATION qev_der_a;
UPDATE barrido b
   -- A table the users do not read at all (the end of day's transfer tables) reads no row of B.
   SET lee = CASE WHEN b.con_empresa THEN CASE WHEN has_table_privilege(b.tabla, 'SELECT')
                  THEN pg_temp.numero(format('SELECT count(*) FROM %I WHERE codigo_empresa = ''TLB''', b.tabla))::text
                  ELSE '0' END END,
       cambia = CASE WHEN b.con_empresa THEN pg_temp.filas(format('UPDATE %I SET codigo_empresa = codigo_empresa WHERE codigo_empresa = ''TLB''', b.tabla)) END,
       borra = CASE WHEN b.con_empresa THEN pg_temp.filas(format('DELETE FROM %I WHERE codigo_empresa = ''TLB''', b.tabla)) END,
       copia = pg_temp.filas(format('INSERT INTO %I (%s) SELECT %2$s FROM %I', b.tabla, b.columnas, 'copia_' || b.tabla)),
       vacia = pg_temp.filas(format('TRUNCATE %I', b.tabla));
RESET SESSION AUTHORIZATION;
-- A direct table its users delete only through its save is probed with an insert of no row, of
-- the columns they insert.
SET SESSION AUTHORIZATION qev_der_sin;
UPDATE barrido b
   SET sin_derecho = pg_temp.error_de(coalesce(
           (SELECT format('INSERT INTO %I (%s) SELECT %2$s FROM %1$I WHERE false', b.tabla,
                          string_agg(format('%I', a.attname), ', ' ORDER BY a.attnum))
              FROM qev_derecho d JOIN pg_attribute a ON a.attrelid = d.tabla::regclass AND a.attnum > 0 AND NOT a.attisdropped
             WHERE d.tabla = b.tabla AND d.modo = 'D' AND NOT d.borrado_directo
               AND has_column_privilege('qev_usuarios', d.tabla, a.attname, 'INSERT')
             GROUP BY d.tabla),
           format('DELETE FROM %I WHERE false', b.tabla)));
RESET SESSION AUTHORIZATION;

-- Expected: no B row is read (but the companies, read whole), touched (an update may be refused
-- already by its column's grant) or copied; TRUNCATE is nobody's; direct tables tell the right missing, the others refuse the statement itself.
SELECT pg_temp.comprueba(count(*) = 0, 'sweep: ' || string_agg(
           format('%s (%s %s): read %s, update %s, delete %s, copy %s, truncate %s, without right %s', b.tabla, b.modo,
                  b.derecho, b.lee, b.cambia, b.borra, b.copia, b.vacia, b.sin_derecho), '; '))
  FROM barrido b
 WHERE NOT ((NOT b.con_empresa OR (b.lee = CASE WHEN b.tabla = 'gn_empresa' THEN '1' ELSE '0' END
                                   AND b.cambia IN ('0', '42501') AND (b.modo = 'D' OR b.cambia = '42501')
                                   -- Deleted through the saves only, but where the programs delete
                                   -- rows themselves (rutinas/990_derechos_tablas.sql).
                                   AND b.borra = CASE WHEN (SELECT d.borrado_directo FROM qev_derecho d WHERE d.tabla = b.tabla)
                                                      THEN '0' ELSE '42501' END))
            -- A copy is refused by the company's policy, or first by a check of the row that does
            -- not see the other company's rows it names.
            AND (NOT b.hay_b OR b.copia IN (CASE WHEN b.tabla = 'gn_empresa' THEN '23505' ELSE '42501' END, 'P0001'))
            AND b.vacia = '42501'
            AND b.sin_derecho = CASE WHEN b.modo = 'D'
                                          -- A header the users neither insert, update nor delete
                                          -- by hand: its saves and routines only.
                                          AND NOT (SELECT d.borrado_directo FROM qev_derecho d WHERE d.tabla = b.tabla)
                                          AND NOT EXISTS (SELECT FROM pg_attribute a
                                                           WHERE a.attrelid = b.tabla::regclass AND a.attnum > 0
                                                             AND NOT a.attisdropped
                                                             AND has_column_privilege('qev_usuarios', b.tabla, a.attname, 'INSERT'))
                                     THEN format('42501 permiso denegado a la tabla %s', b.tabla)
                                     WHEN b.modo = 'D'
                                     THEN format('P0001 El usuario qev_der_sin no tiene el permiso %s para esta operación', b.derecho)
                                     -- Report rows: written by the report routines only.
                                     WHEN b.modo = 'S' AND b.tabla LIKE 'rpt\_%' THEN format('42501 permiso denegado a la tabla %s', b.tabla)
                                     WHEN b.modo = 'S' THEN 'ok'
                                     ELSE format('42501 permiso denegado a la tabla %s', b.tabla) END) IS TRUE;
-- The sweep saw rows of the other company in the tables that matter.
SELECT pg_temp.comprueba(count(*) FILTER (WHERE hay_b) >= 30, 'tables with rows of TLB: ' || count(*) FILTER (WHERE hay_b))
  FROM barrido;

-- Each routine with the other company's key (as the user with every right), and without its right
-- (as a user of TLE with every other right).
SELECT max(NUMERO_INGRESO) AS pendiente FROM IN_INGRESO_ENC WHERE CODIGO_EMPRESA = 'TLE' AND ESTADO_INGRESO = 'P' \gset
SELECT min(CODIGO_PROVEEDOR) AS proveedor FROM GN_PROVEEDOR WHERE CODIGO_EMPRESA = 'TLE' \gset
SELECT min(NUMERO_FACTURA) AS factura FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SERIE = 'FC' \gset
CREATE TEMPORARY TABLE rutina (n integer, sentencia text, derecho text);
GRANT SELECT ON rutina TO PUBLIC;
INSERT INTO rutina VALUES
    (1, $$SELECT in_correlativo_es(%L, 'B01', 'EAJ')$$, 'OPE'),
    (2, $$SELECT in_correlativo_ing(%L, 'CEN', 'LOC')$$, 'OPE'),
    (3, $$SELECT in_correlativo_tras(%L, 'B01')$$, 'OPE'),
    (4, $$SELECT fa_correlativo(%L, 'CEN', 'P')$$, 'OPE'),
    (5, $$SELECT in_fija_correlativo_es(%L, 'B01', 'EAJ', 900, NULL)$$, 'ADM'),
    (6, $$SELECT in_fija_correlativo_ing(%L, 'CEN', 'LOC', 900, NULL)$$, 'ADM'),
    (7, $$SELECT in_fija_correlativo_tras(%L, 'B01', 900, 0)$$, 'ADM'),
    (8, $$CALL in_autoriza_movimiento(%L, 'B02', 'EAJ', 1)$$, 'AUT'),
    (9, $$CALL in_autoriza_ingreso(%L, 'CEN', 'LOC', $$ || :pendiente || ')', 'AUT'),
    (10, $$CALL abc_gn_serie_correlativo(modo_abc => 1, codigo_empresa => %L, codigo_sucursal => 'CEN', codigo_serie => 'A',
                                         secuencia => 90, numero_ini => 900000, numero_fin => 900010,
                                         numero_autorizacion => 'DER-90 del: 01/01/2026')$$, 'ADM'),
    (11, $$CALL gn_elimina_serie_correlativo(%L, 'CEN', 'A', 90)$$, 'ADM'),
    (12, $$CALL gn_elimina_rangos_serie(%L, 'CEN', 'A')$$, 'ADM'),
    (13, $$CALL abc_in_producto(modo_abc => 1, codigo_empresa => %L, codigo_producto => 'DER01', descripcion_producto => 'x',
                                sugerencia_compra => 'P', codigo_tipo_prod => 'ABA', codigo_tipo_subcodigo => 'SIN',
                                codigo_familia => 'ABA', codigo_subfamilia => 'GRA', codigo_marca => 'SOL')$$, 'ADM'),
    (14, $$CALL abc_in_ingreso_det(%L, 'CEN', 'LOC', $$ || :pendiente || $$, 'B01', 'A-01', 'ARR001', 'UNI', 1, 0, NULL)$$,
     'OPE'),
    (15, $$CALL abc_in_movimiento_det(%L, 'B01', 'EAJ', 1, 'A-01', 'ARR001', 'UNI', 1)$$, 'OPE'),
    -- An invoice is added with OPE; another's is changed with AUT.
    (16, $$CALL abc_fa_factura_enc(1, %L, 'CEN', 'FM', 9001, current_date, NULL, 'N', 0, 0, 0, 0, 1, 'CON', 'PUB', 'V01',
                                   'GTQ', NULL, NULL, NULL, 0)$$, 'OPE'),
    (17, $$CALL abc_fa_factura_det(%L, 'CEN', 'FC', $$ || :factura || $$, 1, 'GTQ', current_date, 'N', 'PUB', 0, 'ARR001',
                                   'UNI', 1, NULL)$$, 'AUT'),
    (18, $$CALL fa_factura_det_elimina(%L, 'CEN', 'FC', $$ || :factura || $$, 'ARR001', 'FAR')$$, 'AUT');
CREATE TEMPORARY TABLE rutina_resultado (n integer, caso text, error text);
GRANT INSERT, SELECT ON rutina_resultado TO PUBLIC;
SET SESSION AUTHORIZATION qev_der_a;
INSERT INTO rutina_resultado SELECT r.n, 'B', pg_temp.error_de(format(r.sentencia, 'TLB')) FROM rutina r;
RESET SESSION AUTHORIZATION;
-- A user with every right but the routine's.
CREATE FUNCTION pg_temp.sin_derecho() RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT * FROM rutina ORDER BY n LOOP
        UPDATE GN_USUARIO SET PERMITE_ADM = 1, PERMITE_OPE = 1, PERMITE_AUT = 1, PERMITE_IMP = 1, PERMITE_COS = 1
         WHERE USUARIO = 'qev_der_sin';
        EXECUTE format('UPDATE GN_USUARIO SET PERMITE_%s = 0 WHERE USUARIO = ''qev_der_sin''', r.derecho);
        SET LOCAL SESSION AUTHORIZATION qev_der_sin;
        INSERT INTO rutina_resultado VALUES (r.n, 'derecho', pg_temp.error_de(format(r.sentencia, 'TLE')));
        RESET SESSION AUTHORIZATION;
    END LOOP;
    UPDATE GN_USUARIO SET PERMITE_ADM = 0, PERMITE_OPE = 0, PERMITE_AUT = 0, PERMITE_IMP = 0, PERMITE_COS = 0
     WHERE USUARIO = 'qev_der_sin';
END
$$;
SELECT pg_temp.sin_derecho();
SELECT pg_temp.comprueba_filas(36, x.error = CASE x.caso WHEN 'B' THEN 'P0001 El usuario qev_der_a no tiene acceso a la empresa TLB'
                                         ELSE format('P0001 El usuario qev_der_sin no tiene el permiso %s para esta operación', r.derecho) END,
                               format('routine %s (%s): %s', r.n, x.caso, x.error))
  FROM rutina r JOIN rutina_resultado x ON x.n = r.n;

-- The users' matrix: what each login may do in TLE. A save of a movement (OPE), its authorisation
-- (AUT), a catalogue change (ADM), the print of an authorised income (IMP or AUT), the costs read
-- (COS: the view shows them, Null otherwise), a price rewritten (ADM).
CREATE TEMPORARY TABLE matriz (usuario text, mueve text, autoriza text, cataloga text, imprime text, costo text, precio text);
GRANT SELECT, INSERT ON matriz TO PUBLIC;
CREATE FUNCTION pg_temp.prueba_matriz() RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    u text;
    numero integer;
BEGIN
    FOREACH u IN ARRAY ARRAY['qev_der_sin', 'qev_der_ope', 'qev_der_aut', 'qev_der_adm', 'qev_der_cos', 'qev_der_imp',
                             'qev_der_nadie', 'qev_der_admin'] LOOP
        -- A pending movement for the authorisation, made by the owner.
        numero := in_movimiento_crea('TLE', 'B01', 'EAJ', localtimestamp(0), NULL, 'Matriz',
                                     ARRAY[('A-01', 'ARR001', 'UNI', 1)]::in_linea_movimiento[]);
        EXECUTE format('SET LOCAL SESSION AUTHORIZATION %I', u);
        INSERT INTO matriz VALUES (
            u,
            pg_temp.estado_de($m$DO $d$
                                  DECLARE
                                      n integer := (SELECT numero FROM in_correlativo_es('TLE', 'B01', 'EAJ'));
                                  BEGIN
                                      CALL abc_in_movimiento_enc(1, 'TLE', 'B01', 'EAJ', n, localtimestamp(0), NULL, 'Matriz');
                                  END
                                  $d$ $m$),
            pg_temp.estado_de(format('CALL in_autoriza_movimiento(''TLE'', ''B01'', ''EAJ'', %s)', numero)),
            pg_temp.estado_de($m$UPDATE IN_MARCA SET DESCRIPCION_MARCA = DESCRIPCION_MARCA WHERE CODIGO_EMPRESA = 'TLE'$m$),
            pg_temp.estado_de($m$UPDATE IN_INGRESO_ENC SET CORR_IMPRESION = CORR_IMPRESION + 1
                                  WHERE CODIGO_EMPRESA = 'TLE' AND ESTADO_INGRESO = 'A'$m$),
            CASE WHEN pg_temp.estado_de($m$SELECT COSTO_PROMEDIO FROM IN_PRODUCTO$m$) <> '42501' THEN 'visible'
                 WHEN (SELECT count(COSTO_PROMEDIO) FROM IN_PRODUCTO_COSTO WHERE CODIGO_EMPRESA = 'TLE') > 0 THEN 'vista'
                 WHEN (SELECT count(*) FROM IN_PRODUCTO_COSTO WHERE CODIGO_EMPRESA = 'TLE') > 0 THEN 'nulo'
                 ELSE 'nada' END,
            pg_temp.estado_de($m$UPDATE GN_LISTA_PRECIO_DET SET PRECIO_VENTA = PRECIO_VENTA WHERE CODIGO_EMPRESA = 'TLE'$m$));
        RESET SESSION AUTHORIZATION;
    END LOOP;
END
$$;
SELECT pg_temp.prueba_matriz();
SELECT pg_temp.comprueba_filas(8, (m.mueve, m.autoriza, m.cataloga, m.imprime, m.costo, m.precio)
                               = (e.mueve, e.autoriza, e.cataloga, e.imprime, e.costo, e.precio),
                               format('matrix %s: %s', m.usuario, (m.mueve, m.autoriza, m.cataloga, m.imprime, m.costo, m.precio)))
  FROM matriz m
  JOIN (VALUES ('qev_der_sin',   'P0001', 'P0001', 'P0001', 'P0001', 'nulo',  'P0001'),
               ('qev_der_ope',   'ok',    'P0001', 'P0001', 'P0001', 'nulo',  'P0001'),
               ('qev_der_aut',   'P0001', 'ok',    'P0001', 'ok',    'nulo',  'P0001'),
               ('qev_der_adm',   'P0001', 'P0001', 'ok',    'P0001', 'nulo',  'ok'),
               ('qev_der_cos',   'P0001', 'P0001', 'P0001', 'P0001', 'vista', 'P0001'),
               ('qev_der_imp',   'P0001', 'P0001', 'P0001', 'ok',    'nulo',  'P0001'),
               ('qev_der_nadie', 'P0001', 'P0001', 'P0001', 'ok',    'nada',  'P0001'),
               ('qev_der_admin', 'ok',    'ok',    'ok',    'ok',    'vista', 'ok'))
       AS e(usuario, mueve, autoriza, cataloga, imprime, costo, precio) ON e.usuario = m.usuario;
SELECT pg_temp.comprueba(count(*) = 8, 'the matrix''s users') FROM matriz;

-- The findings the rule closes, as the user with every right but COS where it says so.
UPDATE GN_USUARIO SET PERMITE_COS = 0 WHERE USUARIO = 'qev_der_ope';
UPDATE GN_USUARIO SET PERMITE_ADM = 1 WHERE USUARIO = 'qev_der_ope';
CREATE TEMPORARY TABLE hallazgo (n integer, usuario text, sentencia text, error text);
GRANT SELECT ON hallazgo TO PUBLIC;
INSERT INTO hallazgo VALUES
    -- Costs: read only through the views; the stored product's cost and cost type need COS, a new
    -- product's active cost does not.
    (1, 'qev_der_ope', $$SELECT COSTO_ACTIVO FROM IN_PRODUCTO$$, '42501 permiso denegado a la tabla in_producto'),
    (2, 'qev_der_ope', $$SELECT COSTO_BP FROM IN_BODEGA_PRODUCTO$$, '42501 permiso denegado a la tabla in_bodega_producto'),
    (3, 'qev_der_ope', $$SELECT COSTO_UNITARIO_ST FROM IN_MOVIMIENTO_DET$$, '42501 permiso denegado a la tabla in_movimiento_det'),
    (4, 'qev_der_ope', $$SELECT TOTAL_LINEA_COMPRA FROM IN_INGRESO_DET$$, '42501 permiso denegado a la tabla in_ingreso_det'),
    (5, 'qev_der_ope', $$CALL abc_in_producto(modo_abc => 3, codigo_empresa => 'TLE', codigo_producto => 'ARR001',
                             descripcion_producto => 'x', sugerencia_compra => 'E', codigo_tipo_prod => 'ABA',
                             codigo_tipo_subcodigo => 'SIN', codigo_familia => 'ABA', codigo_subfamilia => 'GRA',
                             codigo_marca => 'SOL', costo_activo => 1)$$,
        'P0001 El usuario qev_der_ope no tiene el permiso COS para esta operación'),
    (6, 'qev_der_ope', $$CALL abc_in_producto(modo_abc => 3, codigo_empresa => 'TLE', codigo_producto => 'ARR001',
                             descripcion_producto => 'x', sugerencia_compra => 'E', codigo_tipo_prod => 'ABA',
                             codigo_tipo_subcodigo => 'SIN', codigo_familia => 'ABA', codigo_subfamilia => 'GRA',
                             codigo_marca => 'SOL', tipo_costo => 'S')$$,
        'P0001 El usuario qev_der_ope no tiene el permiso COS para esta operación'),
    (7, 'qev_der_ope', $$CALL abc_in_producto(modo_abc => 3, codigo_empresa => 'TLE', codigo_producto => 'ARR001',
                             descripcion_producto => 'x', sugerencia_compra => 'E', codigo_tipo_prod => 'ABA',
                             codigo_tipo_subcodigo => 'SIN', codigo_familia => 'ABA', codigo_subfamilia => 'GRA',
                             codigo_marca => 'SOL')$$, 'ok'),
    (8, 'qev_der_ope', $$CALL abc_in_producto(modo_abc => 1, codigo_empresa => 'TLE', codigo_producto => 'DER02',
                             descripcion_producto => 'x', sugerencia_compra => 'E', codigo_tipo_prod => 'ABA',
                             codigo_tipo_subcodigo => 'SIN', codigo_familia => 'ABA', codigo_subfamilia => 'GRA',
                             codigo_marca => 'SOL', costo_activo => 5)$$, 'ok'),
    (9, 'qev_der_a', $$CALL abc_in_producto(modo_abc => 3, codigo_empresa => 'TLE', codigo_producto => 'ARR001',
                             descripcion_producto => 'x', sugerencia_compra => 'E', codigo_tipo_prod => 'ABA',
                             codigo_tipo_subcodigo => 'SIN', codigo_familia => 'ABA', codigo_subfamilia => 'GRA',
                             codigo_marca => 'SOL', costo_activo => 2)$$, 'ok'),
    (10, 'qev_der_ope', $$UPDATE IN_PRODUCTO SET TIPO_COSTO = 'S' WHERE CODIGO_EMPRESA = 'TLE'$$,
         '42501 permiso denegado a la tabla in_producto'),
    (11, 'qev_der_ope', $$CALL abc_in_ingreso_det('TLE', 'CEN', 'LOC', $$ || :pendiente || $$, 'B01', 'A-01', 'ARR001', 'UNI',
                             1, 0, 3)$$,
         'P0001 El usuario qev_der_ope no tiene el permiso COS para esta operación'),
    -- Counters and ranges: set back or forged only through their routines.
    (12, 'qev_der_a', $$UPDATE FA_CORRELATIVO SET ULTIMO_NUMERO = 0$$, '42501 permiso denegado a la tabla fa_correlativo'),
    (13, 'qev_der_a', $$UPDATE IN_CORRELATIVO_MOVIMIENTO SET ULTIMO_NUM_MOVIMIENTO = 0$$,
         '42501 permiso denegado a la tabla in_correlativo_movimiento'),
    (14, 'qev_der_a', $$UPDATE IN_BODEGA SET ULTIMO_TRASLADO = 0$$, '42501 permiso denegado a la tabla in_bodega'),
    (15, 'qev_der_a', $$UPDATE GN_SERIE_CORRELATIVO SET NUMERO_ACT = NUMERO_INI$$,
         '42501 permiso denegado a la tabla gn_serie_correlativo'),
    (16, 'qev_der_a', $$INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI,
                             NUMERO_FIN, NUMERO_AUTORIZACION) VALUES ('TLE', 'CEN', 'A', 99, 1, 2, 'FALSA')$$,
         '42501 permiso denegado a la tabla gn_serie_correlativo'),
    -- Document numbers: drawn from their counter.
    (18, 'qev_der_a', $$CALL abc_in_movimiento_enc(1, 'TLE', 'B01', 'EAJ', 2147483647, localtimestamp(0), NULL, NULL)$$,
         'P0001 El número 2147483647 no fue asignado por el correlativo de bodega B01 y tipo EAJ'),
    (19, 'qev_der_a', $$CALL abc_in_ingreso_enc(1, 'TLE', 'CEN', 'LOC', 2147483647, $$ || :proveedor || $$,
                             localtimestamp(0), NULL, NULL)$$,
         'P0001 El número 2147483647 no fue asignado por el correlativo de sucursal CEN y tipo LOC'),
    -- Another company's document, through its routine.
    (20, 'qev_der_a', $$CALL in_autoriza_movimiento('TLB', 'B02', 'EAJ', 1)$$,
         'P0001 El usuario qev_der_a no tiene acceso a la empresa TLB');
CREATE FUNCTION pg_temp.prueba_hallazgos() RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    h record;
    error text;
BEGIN
    FOR h IN SELECT * FROM hallazgo ORDER BY n LOOP
        EXECUTE format('SET LOCAL SESSION AUTHORIZATION %I', h.usuario);
        error := pg_temp.error_de(h.sentencia);
        RESET SESSION AUTHORIZATION;
        PERFORM pg_temp.comprueba(error = h.error, format('finding %s: %s', h.n, error));
    END LOOP;
END
$$;
SELECT pg_temp.prueba_hallazgos();
SELECT pg_temp.comprueba_fila(COSTO_ACTIVO = 2 AND TIPO_COSTO = 'P', 'the cost changed with COS only')
  FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_PRODUCTO = 'ARR001';

-- A counter at its last number: its own message, not an overflow.
UPDATE IN_CORRELATIVO_MOVIMIENTO SET ULTIMO_NUM_MOVIMIENTO = 2147483647
 WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_BODEGA = 'B01' AND CODIGO_TIPO_MOVIMIENTO = 'EAJ';
UPDATE IN_CORRELATIVO_INGRESO SET ULTIMO_NUM_INGRESO = 2147483647
 WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND CODIGO_TIPO_INGRESO = 'LOC';
SET SESSION AUTHORIZATION qev_der_a;
SELECT pg_temp.comprueba_filas(2, pg_temp.error_de(c.sentencia) = c.error, c.sentencia || ': ' || pg_temp.error_de(c.sentencia))
  FROM (VALUES
    ($$SELECT in_correlativo_es('TLE', 'B01', 'EAJ')$$, 'P0001 Se agotaron los números de movimientos de bodega B01 y tipo EAJ'),
    ($$SELECT in_correlativo_ing('TLE', 'CEN', 'LOC')$$, 'P0001 Se agotaron los números de ingresos de sucursal CEN y tipo LOC')
  ) c(sentencia, error);
RESET SESSION AUTHORIZATION;

-- Creation stamps are the database's: a user's range carries its login, whatever it sent.
SELECT coalesce(max(SECUENCIA), 0) + 1 AS secuencia FROM GN_SERIE_CORRELATIVO
 WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND CODIGO_SERIE = 'A' \gset
SET SESSION AUTHORIZATION qev_der_a;
CALL abc_gn_serie_correlativo(modo_abc => 1, codigo_empresa => 'TLE', codigo_sucursal => 'CEN', codigo_serie => 'A',
                              secuencia => :secuencia, numero_ini => 9000000, numero_fin => 9000010,
                              numero_autorizacion => 'DER-SELLO del: 01/01/2026');
RESET SESSION AUTHORIZATION;
SELECT pg_temp.comprueba_fila(USUARIO_CREACION = 'qev_der_a' AND FECHA_CREACION = localtimestamp(0), 'the range''s stamps')
  FROM GN_SERIE_CORRELATIVO WHERE CODIGO_EMPRESA = 'TLE' AND NUMERO_INI = 9000000;
-- A superuser's session writes the stamps it gives, also under SET ROLE; a login's are its own.
CREATE TABLE pru_sello (id int PRIMARY KEY, usuario_creacion varchar(15), fecha_creacion timestamp(0));
CALL qev_registra_derechos('pru_sello', 'ADM', 'D');
GRANT INSERT, SELECT ON pru_sello TO qev_owner, qev_der_a;
INSERT INTO pru_sello VALUES (1, 'dado', '2001-01-01');
SET ROLE qev_owner;
INSERT INTO pru_sello VALUES (2, 'dado', '2001-01-01');
RESET ROLE;
SET SESSION AUTHORIZATION qev_der_a;
INSERT INTO pru_sello VALUES (3, 'dado', '2001-01-01');
RESET SESSION AUTHORIZATION;
SELECT pg_temp.comprueba(array_agg(format('%s %s %s', id, usuario_creacion, fecha_creacion = '2001-01-01') ORDER BY id)
                         = ARRAY['1 dado t', '2 dado t', '3 qev_der_a f'],
                         'stamps: ' || array_agg(format('%s %s %s', id, usuario_creacion, fecha_creacion) ORDER BY id)::text)
  FROM pru_sello;
-- The write right of a direct statement: a superuser passes, a login without it is refused, also
-- under a SET ROLE, except inside a routine that runs as a superuser.
GRANT INSERT ON pru_sello TO qev_usuarios;
CREATE FUNCTION pg_temp.sello_como_dueno(n int) RETURNS void LANGUAGE sql SECURITY DEFINER
    AS $$INSERT INTO public.pru_sello (id) VALUES (n)$$;
CREATE FUNCTION pg_temp.prueba_derecho_sentencia() RETURNS text[] LANGUAGE plpgsql AS $$
DECLARE
    c record;
    r text[] := '{}';
BEGIN
    FOR c IN SELECT * FROM (VALUES (10, 'sesion', $s$INSERT INTO pru_sello (id) VALUES (10)$s$),
                                   (11, 'rol', $s$INSERT INTO pru_sello (id) VALUES (11)$s$),
                                   (12, 'sesion', $s$SELECT pg_temp.sello_como_dueno(12)$s$),
                                   (13, 'rol', $s$SELECT pg_temp.sello_como_dueno(13)$s$)) x(n, como, sentencia)
              ORDER BY n LOOP
        SET LOCAL SESSION AUTHORIZATION qev_der_sin;
        IF c.como = 'rol' THEN
            SET LOCAL ROLE qev_usuarios;
        END IF;
        r := r || (c.n || ' ' || left(pg_temp.estado_de(c.sentencia), 5));
        RESET ROLE;
        RESET SESSION AUTHORIZATION;
    END LOOP;
    r := r || ('14 ' || pg_temp.estado_de($s$INSERT INTO pru_sello (id) VALUES (14)$s$));
    RETURN r;
END
$$;
SELECT pg_temp.comprueba_fila(r = ARRAY['10 P0001', '11 P0001', '12 ok', '13 ok', '14 ok'], 'the write right: ' || r::text)
  FROM pg_temp.prueba_derecho_sentencia() r;

-- Who the rules count as an administrator and whose statements as the system's: a superuser is
-- both, a member of the administrators an administrator only, a user neither.
CREATE TEMPORARY TABLE quien (usuario text, administrador boolean, sistema boolean);
GRANT SELECT, INSERT ON quien TO PUBLIC;
CREATE FUNCTION pg_temp.prueba_quien() RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    u text;
BEGIN
    INSERT INTO quien VALUES ('superusuario', qev_es_administrador(), qev_sentencia_del_sistema());
    FOREACH u IN ARRAY ARRAY['qev_der_admin', 'qev_der_a'] LOOP
        EXECUTE format('SET LOCAL SESSION AUTHORIZATION %I', u);
        INSERT INTO quien VALUES (u, qev_es_administrador(), qev_sentencia_del_sistema());
        RESET SESSION AUTHORIZATION;
    END LOOP;
END
$$;
SELECT pg_temp.prueba_quien();
SELECT pg_temp.comprueba_filas(3, (q.administrador, q.sistema) IS NOT DISTINCT FROM (e.administrador, e.sistema),
                               format('%s: administrator %s, system %s', e.usuario, q.administrador, q.sistema))
  FROM (VALUES ('superusuario', true, true), ('qev_der_admin', true, false), ('qev_der_a', false, false))
       e(usuario, administrador, sistema)
  LEFT JOIN quien q ON q.usuario = e.usuario;
