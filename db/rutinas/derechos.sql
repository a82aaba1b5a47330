-- The rule every table follows, shared by both databases: each table but the set-up's own is
-- registered with qev_registra_derechos(tabla, derecho, modo) in its database's last routine file,
-- which records it in qev_derecho, sets its grants, its row security and the check of its write
-- right. Included by each database's rutinas/050_derechos.sql, which sets grupo_usuarios and then
-- defines what differs per database:
--
--   qev_empresas_usuario() RETURNS char[]   the login's companies, Null for an administrator (all);
--                                           read by the policies once per statement
--   qev_exige_derecho(derecho text)         refuses (P0001, the Spanish text) a login without the right
--
-- Modes:
--   'D'  direct statements: users write the table, with the right derecho (checked once per statement)
--   'R'  routines only: users keep SELECT; the routines that own the table write it as its owner
--   'A'  administrators only (writes, TRUNCATE, COPY), without row security
--   'S'  per connection: each connection sees and writes only its rows (PROCESO_ID = pg_backend_pid())
-- A table with CODIGO_EMPRESA in modes 'D' and 'R' gets row security: a login reads and writes
-- only the rows of its companies. The owner's routines are not bound by it: they check the company
-- and the right themselves first.

CREATE TABLE IF NOT EXISTS qev_derecho (
    tabla    text    PRIMARY KEY,
    derecho  text,
    modo     char(1) NOT NULL CHECK (modo IN ('D', 'R', 'A', 'S'))
);
COMMENT ON TABLE qev_derecho IS 'Every table of the database with the right its writes need and its mode (D, R, A, S)';
-- A direct table's users update it column by column and delete only where the programs delete
-- its rows themselves (qev_registra_borrado_directo): a table-wide UPDATE, DELETE or TRUNCATE
-- would let any login LOCK the table, and every company's reads and saves would wait on him.
-- actualiza_columnas: the users update every column (a column a later file adds too).
ALTER TABLE qev_derecho ADD COLUMN IF NOT EXISTS actualiza_columnas boolean NOT NULL DEFAULT false;
ALTER TABLE qev_derecho ADD COLUMN IF NOT EXISTS borrado_directo boolean NOT NULL DEFAULT false;
COMMENT ON COLUMN qev_derecho.actualiza_columnas IS 'A direct table whose users update every column, granted column by column';
COMMENT ON COLUMN qev_derecho.borrado_directo IS 'A direct table the programs delete rows of themselves (its users keep DELETE)';
REVOKE ALL ON qev_derecho FROM PUBLIC, :"grupo_usuarios", qev_administradores;
GRANT SELECT ON qev_derecho TO :"grupo_usuarios", qev_administradores;

-- Administrators: superusers and members of qev_administradores. The server counts a superuser a
-- member of every role, so one membership test answers both, from the server's role cache: no
-- catalog view is read, and the function, one expression, is inlined into its callers (every
-- save's company check calls it).
CREATE OR REPLACE FUNCTION qev_es_administrador() RETURNS boolean
    LANGUAGE sql STABLE PARALLEL SAFE
    RETURN pg_catalog.pg_has_role(session_user, 'qev_administradores', 'MEMBER');

COMMENT ON FUNCTION qev_es_administrador() IS 'Whether the session''s login is a superuser or an administrator';

-- Creation stamps are the database's: set on insert, kept on update, whatever the client sends.
-- A superuser's session (the set-up's loads, a restore) writes them as given. Without a SET ROLE
-- the server's is_superuser is the session user's own, read without a catalog query (a login
-- made or unmade a superuser while connected counts as it was when it connected); under one it is
-- the role's, and the session user is looked up.
CREATE OR REPLACE FUNCTION qev_sella_creacion() RETURNS trigger
    LANGUAGE plpgsql
AS $funcion$
BEGIN
    IF current_setting('role') = 'none' THEN
        IF current_setting('is_superuser') = 'on' THEN
            RETURN NEW;
        END IF;
    ELSIF coalesce((SELECT r.rolsuper FROM pg_catalog.pg_roles r WHERE r.rolname = session_user), false) THEN
        RETURN NEW;
    END IF;
    IF TG_OP = 'INSERT' THEN
        NEW.USUARIO_CREACION := qev_usuario();
        NEW.FECHA_CREACION := localtimestamp(0);
    ELSE
        NEW.USUARIO_CREACION := OLD.USUARIO_CREACION;
        NEW.FECHA_CREACION := OLD.FECHA_CREACION;
    END IF;
    RETURN NEW;
END
$funcion$;

COMMENT ON FUNCTION qev_sella_creacion() IS 'Stamps USUARIO_CREACION and FECHA_CREACION on insert and keeps them on update';

-- The write right of a direct statement, once per statement. The owner's routines (and the
-- set-up) and superusers pass: the routines check the right they need themselves. Whether the
-- current user is a superuser is the server's is_superuser when that user is the session's (or
-- its SET ROLE's), read without a catalog query as the creation stamps do; inside a routine run
-- as another owner the user is looked up.
CREATE OR REPLACE FUNCTION qev_derecho_sentencia() RETURNS trigger
    LANGUAGE plpgsql
AS $funcion$
DECLARE
    rol text := current_setting('role');
BEGIN
    IF current_user = 'qev_owner' THEN
        RETURN NULL;
    END IF;
    IF current_user = (CASE WHEN rol = 'none' THEN session_user ELSE rol END) THEN
        IF current_setting('is_superuser') = 'on' THEN
            RETURN NULL;
        END IF;
    ELSIF current_user = 'qev_escritura' THEN
        -- A plain save: the session's login decides, as it did calling the statement itself.
        IF current_setting('is_superuser') = 'on' THEN
            RETURN NULL;
        END IF;
    ELSIF coalesce((SELECT r.rolsuper FROM pg_catalog.pg_roles r WHERE r.rolname = current_user), false) THEN
        RETURN NULL;
    END IF;
    PERFORM qev_exige_derecho(TG_ARGV[0]);
    RETURN NULL;
END
$funcion$;

COMMENT ON FUNCTION qev_derecho_sentencia() IS 'Statement trigger: the login needs the right named by its argument to write the table';

-- The policies' company filter: the companies are read once per statement (a scalar sub-select
-- becomes an init plan), and CODIGO_EMPRESA is compared with an indexable = ANY.
CREATE OR REPLACE FUNCTION qev_filtro_empresa() RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN '((SELECT qev_empresas_usuario()) IS NULL OR codigo_empresa = ANY ((SELECT qev_empresas_usuario())::bpchar[]))';

COMMENT ON FUNCTION qev_filtro_empresa() IS 'Text of the row security condition of a table keyed by CODIGO_EMPRESA';

-- A column's name in words, as the programs' error reporter writes a field (Nombre_campo): lower
-- case, words apart, the accents and abbreviations of its list. Used by the messages made here.
CREATE OR REPLACE FUNCTION qev_nombre_campo(columna text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN (SELECT string_agg(coalesce(p.palabra, w.palabra), ' ' ORDER BY w.n)
              FROM unnest(string_to_array(lower(columna), '_')) WITH ORDINALITY AS w(palabra, n)
              LEFT JOIN (VALUES ('codigo', 'código'), ('descripcion', 'descripción'), ('numero', 'número'),
                                ('dias', 'días'), ('dia', 'día'), ('condicion', 'condición'), ('informacion', 'información'),
                                ('conversion', 'conversión'), ('devolucion', 'devolución'), ('jerarquia', 'jerarquía'),
                                ('minimo', 'mínimo'), ('maximo', 'máximo'), ('multiplo', 'múltiplo'),
                                ('transito', 'tránsito'), ('ultimo', 'último'), ('ubicacion', 'ubicación'),
                                ('relacion', 'relación'), ('genero', 'género'), ('automatico', 'automático'),
                                ('telefono', 'teléfono'), ('direccion', 'dirección'), ('razon', 'razón'),
                                ('categoria', 'categoría'), ('credito', 'crédito'), ('limite', 'límite'),
                                ('autorizacion', 'autorización'), ('observacion', 'observación'),
                                ('electronico', 'electrónico'), ('pais', 'país'), ('iva', 'IVA'), ('nit', 'NIT'),
                                ('um', 'UM'), ('tc', 'TC'), ('ini', 'inicial'), ('fin', 'final'), ('act', 'actual'),
                                ('min', 'mínimo'), ('max', 'máximo'), ('cant', 'cantidad'), ('tpo', 'tipo'),
                                ('prod', 'producto'), ('std', 'estándar')) AS p(clave, palabra)
                ON p.clave = w.palabra
             WHERE w.palabra <> '');

COMMENT ON FUNCTION qev_nombre_campo(text) IS 'A column''s name in words, as the error reporter names a field';

-- Checks of a table's columns, one per column, each with its message, which names the field: the
-- check <prefijo><column> (expresiones: each column's condition) where it is missing, all of the
-- table's in one statement (one pass over its rows); rows an earlier version let in keep the checks
-- from being validated: they are then added NOT VALID (every new or changed row is still checked)
-- and a warning (aviso: %s the table, %s its columns) names them. The messages (mensaje: %s the
-- field in words) also for the checks made earlier (the messages' routine file empties its table).
CREATE OR REPLACE PROCEDURE qev_agrega_comprobaciones(relacion regclass, prefijo text, columnas text[],
                                                     expresiones text[], mensaje text, aviso text)
    LANGUAGE plpgsql
AS $funcion$
DECLARE
    faltan  text[];
    nombres text[];
    nombre  text := (SELECT c.relname FROM pg_catalog.pg_class c WHERE c.oid = relacion);
BEGIN
    SELECT array_agg(format('ADD CONSTRAINT %I CHECK (%s)', left(prefijo || x.columna, 63), x.expresion) ORDER BY x.n),
           array_agg(x.columna ORDER BY x.n)
      INTO faltan, nombres
      FROM unnest(columnas, expresiones) WITH ORDINALITY AS x(columna, expresion, n)
     WHERE NOT EXISTS (SELECT FROM pg_catalog.pg_constraint k
                        WHERE k.conrelid = relacion AND k.contype = 'c' AND k.conname = left(prefijo || x.columna, 63));
    IF faltan IS NOT NULL THEN
        BEGIN
            EXECUTE format('ALTER TABLE %s %s', relacion, array_to_string(faltan, ', '));
        EXCEPTION WHEN check_violation THEN
            EXECUTE format('ALTER TABLE %s %s', relacion, array_to_string(faltan, ' NOT VALID, ') || ' NOT VALID');
            RAISE WARNING '%', format(aviso, nombre, array_to_string(nombres, ', '));
        END;
    END IF;
    INSERT INTO QEV_MENSAJE_RESTRICCION (TABLA, RESTRICCION, MENSAJE)
    SELECT upper(nombre), upper(k.conname), format(mensaje, qev_nombre_campo(a.attname))
      FROM pg_catalog.pg_constraint k
      JOIN pg_catalog.pg_attribute a ON a.attrelid = k.conrelid AND a.attnum = k.conkey[1]
     WHERE k.conrelid = relacion AND k.contype = 'c' AND k.conname = left(prefijo || a.attname, 63)
    ON CONFLICT ON CONSTRAINT PK_QEV_MENSAJE_RESTRICCION DO UPDATE SET MENSAJE = excluded.MENSAJE
     WHERE QEV_MENSAJE_RESTRICCION.MENSAJE IS DISTINCT FROM excluded.MENSAJE;
END
$funcion$;

COMMENT ON PROCEDURE qev_agrega_comprobaciones(regclass, text, text[], text[], text, text) IS
    'Adds to a table a check per column where missing (NOT VALID over old rows), with their messages';

-- numeric and float columns take NaN and the infinities, which pass every comparison a check makes
-- of a quantity or price ('NaN' >= 0 is true). Every such column of a registered table refuses them:
-- a check cf_<column> per column. The checks are named so that they sort before the ck_ checks of
-- the schema (the server applies a table's checks in name order), so a NaN reads as what it is.
-- The condition is one comparison in the column's own type: abs(x) < 'Infinity' is false for both
-- infinities and for NaN, which numeric and the float types both sort above Infinity, and Null for
-- Null (which passes); a later change of the column's type (to an integer, say) keeps it valid.
-- The server reads and plans every check of a table again for each statement that writes it, so
-- the shortest condition is the cheapest: the column cast to numeric of the last version (a
-- relabelling of every numeric(p, s) column, a conversion of every float one) made a one-row update
-- of a table of eight numeric(14, 5) and two float columns cost 7 % more, and the list
-- NOT IN ('NaN', 'Infinity', '-Infinity') before it cost twice as much as one comparison. A check
-- of a column that is not in the present form is made again here (its name, and with it its
-- message, kept; NOT VALID, with the warning, where an older row holds such a value), so a
-- database an earlier version set up gets the present form at its next set-up, and none is made
-- again after that.
CREATE OR REPLACE PROCEDURE qev_numeros_finitos(relacion regclass)
    LANGUAGE plpgsql
AS $funcion$
DECLARE
    columnas    text[];
    expresiones text[];
    otras       text[];
BEGIN
    SELECT array_agg(a.attname::text ORDER BY a.attnum),
           array_agg(format('abs(%I) < %L::%s', a.attname, 'Infinity', pg_catalog.format_type(a.atttypid, NULL))
                     ORDER BY a.attnum)
      INTO columnas, expresiones
      FROM pg_catalog.pg_attribute a
     WHERE a.attrelid = relacion AND a.attnum > 0 AND NOT a.attisdropped
       AND a.atttypid IN ('numeric'::regtype, 'float4'::regtype, 'float8'::regtype);
    -- The server writes a check back as CHECK ((condition)), NOT VALID after it when it is.
    SELECT array_agg(format('DROP CONSTRAINT %I', k.conname) ORDER BY k.conname)
      INTO otras
      FROM unnest(columnas, expresiones) AS x(columna, expresion)
      JOIN pg_catalog.pg_constraint k ON k.conrelid = relacion AND k.contype = 'c'
                                     AND k.conname = left('cf_' || x.columna, 63)
     WHERE regexp_replace(pg_catalog.pg_get_constraintdef(k.oid), ' NOT VALID$', '')
           IS DISTINCT FROM format('CHECK ((%s))', x.expresion);
    IF otras IS NOT NULL THEN
        EXECUTE format('ALTER TABLE %s %s', relacion, array_to_string(otras, ', '));
    END IF;
    CALL qev_agrega_comprobaciones(relacion, 'cf_', coalesce(columnas, '{}'), coalesce(expresiones, '{}'),
                                   'El valor de %s no es un número válido',
                                   'La tabla %s guarda NaN o infinito en alguna de estas columnas: %s; corríjalas');
END
$funcion$;

COMMENT ON PROCEDURE qev_numeros_finitos(regclass) IS
    'Adds to a table the checks that refuse NaN and the infinities in its numeric columns, with their messages';

-- Names, addresses and remarks are shown on screens, printed, logged and sent in the end-of-day
-- sets: they never carry control characters (an escape sequence, a bell...; NUL cannot be stored)
-- nor Unicode format characters (category Cf: the right-to-left override that shows a text
-- reversed, the zero-width characters, the soft hyphen, the byte order mark, the tag characters...).
-- A remark (lineas) may hold tabs and line ends; a name or an address is one line. DEL and the C1
-- controls count too. The programs refuse the same characters (Caracteres_control.cpp).
-- PL/pgSQL, not an SQL function: every check that calls it is read and planned again by each
-- statement that writes its table, and an SQL function's body would be inlined into each (its
-- pattern put together again) every time; a PL/pgSQL function is compiled once a connection and
-- its two patterns are constants of its body.
CREATE OR REPLACE FUNCTION qev_sin_control(texto text, lineas boolean) RETURNS boolean
    LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE
AS $funcion$
BEGIN
    IF lineas THEN
        RETURN texto !~ '[\x01-\x08\x0b\x0c\x0e-\x1f\x7f-\x9f'
                        '\u00ad\u0600-\u0605\u061c\u06dd\u070f\u0890\u0891\u08e2\u180e\u200b-\u200f\u202a-\u202e'
                        '\u2060-\u2064\u2066-\u206f\ufeff\ufff9-\ufffb\U000110bd\U000110cd\U00013430-\U0001343f'
                        '\U0001bca0-\U0001bca3\U0001d173-\U0001d17a\U000e0001\U000e0020-\U000e007f]';
    END IF;
    RETURN texto !~ '[\x01-\x1f\x7f-\x9f'
                    '\u00ad\u0600-\u0605\u061c\u06dd\u070f\u0890\u0891\u08e2\u180e\u200b-\u200f\u202a-\u202e'
                    '\u2060-\u2064\u2066-\u206f\ufeff\ufff9-\ufffb\U000110bd\U000110cd\U00013430-\U0001343f'
                    '\U0001bca0-\U0001bca3\U0001d173-\U0001d17a\U000e0001\U000e0020-\U000e007f]';
END
$funcion$;

COMMENT ON FUNCTION qev_sin_control(text, boolean) IS
    'Whether a text is free of control and format characters (tabs and line ends allowed in lines of remarks)';

-- Every name, address and remark column (NOMBRE..., NOMBRES..., APELLIDOS..., DIRECCION...,
-- OBSERVACION..., OBS_...) of a table the users write (not the administrators' reloads and
-- transfer tables, filled from rows already checked where they were written) refuses control
-- characters: a check ct_<column> per column.
CREATE OR REPLACE PROCEDURE qev_textos_sin_control(relacion regclass)
    LANGUAGE plpgsql
AS $funcion$
DECLARE
    columnas    text[];
    expresiones text[];
BEGIN
    IF EXISTS (SELECT FROM qev_derecho d WHERE d.tabla = (SELECT c.relname FROM pg_catalog.pg_class c WHERE c.oid = relacion)
                                          AND d.modo = 'A') THEN
        RETURN;
    END IF;
    SELECT array_agg(a.attname::text ORDER BY a.attnum),
           array_agg(format('qev_sin_control(%I::text, %s)', a.attname,
                            CASE WHEN a.attname ~ '^(observacion|obs)(_|$)' THEN 'true' ELSE 'false' END) ORDER BY a.attnum)
      INTO columnas, expresiones
      FROM pg_catalog.pg_attribute a
     WHERE a.attrelid = relacion AND a.attnum > 0 AND NOT a.attisdropped
       AND a.atttypid IN ('text'::regtype, 'varchar'::regtype, 'bpchar'::regtype)
       AND a.attname ~ '^(nombre|nombres|apellidos|direccion|observacion|obs)(_|$)';
    CALL qev_agrega_comprobaciones(relacion, 'ct_', coalesce(columnas, '{}'), coalesce(expresiones, '{}'),
                                   'El valor de %s no puede llevar caracteres de control',
                                   'La tabla %s guarda caracteres de control en alguna de estas columnas: %s; corríjalas');
END
$funcion$;

COMMENT ON PROCEDURE qev_textos_sin_control(regclass) IS
    'Adds to a table the checks that refuse control characters in its names, addresses and remarks, with their messages';

-- The users' UPDATE of a direct table that they update whole, as a grant of each of its columns:
-- the same statements pass, but a column grant lets no one LOCK the table (the server asks a
-- table-wide UPDATE, DELETE or TRUNCATE for any mode above ROW EXCLUSIVE, which an INSERT grant
-- allows and which holds back no read or row write). Safe to call again: a column a later
-- numbered file added gets its grant (qev_exige_derechos_registrados calls it at every set-up).
CREATE OR REPLACE PROCEDURE qev_actualiza_por_columnas(relacion regclass)
    LANGUAGE plpgsql
AS $funcion$
DECLARE
    grupo    text := qev_grupo_usuarios();
    columnas text;
BEGIN
    IF NOT coalesce((SELECT d.actualiza_columnas FROM qev_derecho d
                      WHERE d.tabla = (SELECT c.relname FROM pg_catalog.pg_class c WHERE c.oid = relacion)), false) THEN
        RETURN;
    END IF;
    SELECT string_agg(format('%I', a.attname), ', ' ORDER BY a.attnum) INTO columnas
      FROM pg_catalog.pg_attribute a
     WHERE a.attrelid = relacion AND a.attnum > 0 AND NOT a.attisdropped;
    IF has_table_privilege(grupo, relacion, 'UPDATE') THEN
        -- Revoking the table's UPDATE revokes its columns' too: granted again just below.
        EXECUTE format('REVOKE UPDATE ON %s FROM %I', relacion, grupo);
    END IF;
    EXECUTE format('GRANT UPDATE (%s) ON %s TO %I', columnas, relacion, grupo);
END
$funcion$;

COMMENT ON PROCEDURE qev_actualiza_por_columnas(regclass) IS
    'Grants the users'' UPDATE of a direct table they update whole column by column, so that it lets no one lock the table';

-- A direct table whose rows the programs delete with their own statements (a form's lines, a
-- customer's child rows): its users keep DELETE, and with it the server lets them LOCK the table.
-- Called after the table's registration, in the same routine file; the reason is the caller's
-- comment.
CREATE OR REPLACE PROCEDURE qev_registra_borrado_directo(tabla text)
    LANGUAGE plpgsql
AS $funcion$
DECLARE
    nombre text := lower(btrim(qev_registra_borrado_directo.tabla));
BEGIN
    UPDATE qev_derecho d SET borrado_directo = true WHERE d.tabla = nombre AND d.modo = 'D';
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La tabla % no está registrada como de escritura directa', nombre;
    END IF;
    EXECUTE format('GRANT DELETE ON %I TO %I', nombre, qev_grupo_usuarios());
END
$funcion$;

COMMENT ON PROCEDURE qev_registra_borrado_directo(text) IS
    'Gives the users DELETE on a direct table whose rows the programs delete themselves';

CREATE OR REPLACE PROCEDURE qev_registra_derechos(tabla text, derecho text, modo char)
    LANGUAGE plpgsql
AS $generador$
DECLARE
    nombre     text := lower(btrim(qev_registra_derechos.tabla));
    relacion   regclass;
    grupo      text := qev_grupo_usuarios();
    tiene_empresa boolean;
    secuencia  regclass;
    politica   text;
    actualiza_todo boolean;
BEGIN
    relacion := to_regclass(format('public.%I', nombre));
    IF relacion IS NULL
       OR (SELECT c.relkind FROM pg_catalog.pg_class c WHERE c.oid = relacion) NOT IN ('r', 'p') THEN
        RAISE EXCEPTION 'No existe la tabla %', nombre;
    END IF;
    IF qev_registra_derechos.modo IS NULL OR qev_registra_derechos.modo NOT IN ('D', 'R', 'A', 'S') THEN
        RAISE EXCEPTION 'Modo de derechos no válido para %: %', nombre, coalesce(qev_registra_derechos.modo, 'NULL');
    END IF;
    IF qev_registra_derechos.derecho IS NOT NULL
       AND qev_registra_derechos.derecho NOT IN ('ADM', 'OPE', 'AUT', 'COS', 'IMP', 'PV') THEN
        RAISE EXCEPTION 'Derecho no válido para %: %', nombre, qev_registra_derechos.derecho;
    END IF;
    IF qev_registra_derechos.modo = 'D' AND qev_registra_derechos.derecho IS NULL THEN
        RAISE EXCEPTION 'La tabla % de escritura directa necesita un derecho', nombre;
    END IF;

    -- A direct table whose users update it whole (the owner's default privileges, or a column
    -- grant this registration made of them before) keeps that, column by column.
    actualiza_todo := qev_registra_derechos.modo = 'D'
                      AND (has_table_privilege(grupo, relacion, 'UPDATE')
                           OR coalesce((SELECT d.actualiza_columnas FROM qev_derecho d WHERE d.tabla = nombre), false));
    INSERT INTO qev_derecho (tabla, derecho, modo, actualiza_columnas, borrado_directo)
    VALUES (nombre, qev_registra_derechos.derecho, qev_registra_derechos.modo, actualiza_todo, false)
    ON CONFLICT ON CONSTRAINT qev_derecho_pkey
    DO UPDATE SET derecho = excluded.derecho, modo = excluded.modo, actualiza_columnas = excluded.actualiza_columnas,
                  borrado_directo = false;

    tiene_empresa := EXISTS (SELECT FROM pg_catalog.pg_attribute a
                              WHERE a.attrelid = relacion AND a.attname = 'codigo_empresa'
                                AND a.attnum > 0 AND NOT a.attisdropped);

    -- Grants. Nobody but the owner truncates, references or adds triggers; PUBLIC has nothing.
    EXECUTE format('REVOKE ALL ON %s FROM PUBLIC', relacion);
    EXECUTE format('REVOKE TRUNCATE, REFERENCES, TRIGGER ON %s FROM %I, qev_administradores', relacion, grupo);
    -- SELECT and the writes of direct and per-connection tables stay as the schema's files made
    -- them (the owner's default privileges, narrowed to columns where the database keeps some).
    IF qev_registra_derechos.modo IN ('R', 'A') THEN
        EXECUTE format('REVOKE INSERT, UPDATE, DELETE ON %s FROM %I, qev_administradores', relacion, grupo);
    END IF;
    IF qev_registra_derechos.modo = 'A' THEN
        EXECUTE format('GRANT INSERT, UPDATE, DELETE, TRUNCATE ON %s TO qev_administradores', relacion);
    END IF;
    -- A direct table: its users insert, update column by column and delete through the plain
    -- saves, which run as qev_escritura; qev_registra_borrado_directo gives DELETE back where the
    -- programs delete rows themselves. qev_escritura inherits the users' inserts and updates (it
    -- is a member of their group) and holds their DELETE itself (kept from an earlier
    -- registration, when the group's was already taken).
    IF qev_registra_derechos.modo = 'D' THEN
        IF has_table_privilege(grupo, relacion, 'DELETE') THEN
            EXECUTE format('GRANT DELETE ON %s TO qev_escritura', relacion);
        END IF;
        EXECUTE format('REVOKE DELETE ON %s FROM %I', relacion, grupo);
        CALL qev_actualiza_por_columnas(relacion);
    ELSE
        EXECUTE format('REVOKE ALL ON %s FROM qev_escritura', relacion);
    END IF;
    -- Identity sequences: taking a number, never setting one.
    FOR secuencia IN
        SELECT d.objid::regclass FROM pg_catalog.pg_depend d
          JOIN pg_catalog.pg_class s ON s.oid = d.objid AND s.relkind = 'S'
         WHERE d.refobjid = relacion AND d.classid = 'pg_catalog.pg_class'::regclass
    LOOP
        EXECUTE format('REVOKE UPDATE ON SEQUENCE %s FROM PUBLIC, %I, qev_administradores', secuencia, grupo);
    END LOOP;

    -- Row security: the generator's own policies are made again; a database's routine files may
    -- add others after the registration.
    FOR politica IN SELECT p.polname FROM pg_catalog.pg_policy p
                     WHERE p.polrelid = relacion AND p.polname IN ('qev_empresa', 'qev_conexion') LOOP
        EXECUTE format('DROP POLICY %I ON %s', politica, relacion);
    END LOOP;
    IF qev_registra_derechos.modo = 'S' THEN
        IF NOT EXISTS (SELECT FROM pg_catalog.pg_attribute a
                        WHERE a.attrelid = relacion AND a.attname = 'proceso_id' AND NOT a.attisdropped) THEN
            RAISE EXCEPTION 'La tabla % por conexión no tiene la columna PROCESO_ID', nombre;
        END IF;
        EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', relacion);
        EXECUTE format('CREATE POLICY qev_conexion ON %s USING (proceso_id = pg_backend_pid())'
                       ' WITH CHECK (proceso_id = pg_backend_pid())', relacion);
    ELSIF qev_registra_derechos.modo IN ('D', 'R') AND tiene_empresa THEN
        EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', relacion);
        EXECUTE format('CREATE POLICY qev_empresa ON %s USING %s WITH CHECK %s',
                       relacion, qev_filtro_empresa(), qev_filtro_empresa());
    ELSIF NOT EXISTS (SELECT FROM pg_catalog.pg_policy p WHERE p.polrelid = relacion) THEN
        EXECUTE format('ALTER TABLE %s DISABLE ROW LEVEL SECURITY', relacion);
    END IF;

    -- The write right, once per statement, on direct statements (the owner's routines, which the
    -- function lets pass, do not call it).
    IF qev_registra_derechos.modo = 'D' THEN
        EXECUTE format('CREATE OR REPLACE TRIGGER tr_qev_derecho BEFORE INSERT OR UPDATE OR DELETE ON %s'
                       ' FOR EACH STATEMENT WHEN (current_user <> ''qev_owner'')'
                       ' EXECUTE FUNCTION qev_derecho_sentencia(%L)',
                       relacion, qev_registra_derechos.derecho);
    ELSE
        EXECUTE format('DROP TRIGGER IF EXISTS tr_qev_derecho ON %s', relacion);
    END IF;

    CALL qev_numeros_finitos(relacion);
    CALL qev_textos_sin_control(relacion);

    -- Creation stamps, where the table keeps them (not on reloaded administrators' tables).
    IF qev_registra_derechos.modo IN ('D', 'R')
       AND 2 = (SELECT count(*) FROM pg_catalog.pg_attribute a
                 WHERE a.attrelid = relacion AND a.attname IN ('usuario_creacion', 'fecha_creacion')
                   AND NOT a.attisdropped) THEN
        -- A superuser's own session (no SET ROLE) writes the stamps as given: its rows call nothing.
        EXECUTE format('CREATE OR REPLACE TRIGGER tr_qev_sella_creacion BEFORE INSERT ON %s FOR EACH ROW'
                       ' WHEN (current_setting(''role'') <> ''none'' OR current_setting(''is_superuser'') <> ''on'')'
                       ' EXECUTE FUNCTION qev_sella_creacion()', relacion);
        -- An update that leaves both stamps as they were has nothing to restore: only one that
        -- changes them calls the function (a statement over thousands of rows pays no call).
        EXECUTE format('CREATE OR REPLACE TRIGGER tr_qev_sella_creacion_cambio BEFORE UPDATE ON %s FOR EACH ROW'
                       ' WHEN (OLD.usuario_creacion IS DISTINCT FROM NEW.usuario_creacion'
                       ' OR OLD.fecha_creacion IS DISTINCT FROM NEW.fecha_creacion)'
                       ' EXECUTE FUNCTION qev_sella_creacion()', relacion);
    ELSE
        EXECUTE format('DROP TRIGGER IF EXISTS tr_qev_sella_creacion ON %s', relacion);
        EXECUTE format('DROP TRIGGER IF EXISTS tr_qev_sella_creacion_cambio ON %s', relacion);
    END IF;
END
$generador$;

COMMENT ON PROCEDURE qev_registra_derechos(text, text, char) IS
    'Registers a table with its write right and mode: grants, row security, the right''s statement check, creation stamps';

-- The check at the end of the registrations: a table of the schema that is not registered stops
-- the set-up; registrations of tables that are gone are forgotten.
CREATE OR REPLACE PROCEDURE qev_exige_derechos_registrados()
    LANGUAGE plpgsql
AS $funcion$
DECLARE
    faltan   text;
    relacion regclass;
BEGIN
    DELETE FROM qev_derecho d WHERE to_regclass(format('public.%I', d.tabla)) IS NULL;
    SELECT string_agg(c.relname, ', ' ORDER BY c.relname) INTO faltan
      FROM pg_catalog.pg_class c
     WHERE c.relnamespace = 'public'::regnamespace AND c.relkind IN ('r', 'p') AND NOT c.relispartition
       AND c.relname NOT IN ('qev_version', 'qev_rutina', 'qev_derecho')
       AND NOT EXISTS (SELECT FROM qev_derecho d WHERE d.tabla = c.relname);
    IF faltan IS NOT NULL THEN
        RAISE EXCEPTION 'Tablas sin derechos registrados: %', faltan;
    END IF;
    -- A numeric or text column a numbered file added to a registered table gets its check here, as
    -- the set-up runs this check after the routine files whether or not they changed.
    FOR relacion IN SELECT to_regclass(format('public.%I', d.tabla)) FROM qev_derecho d ORDER BY d.tabla LOOP
        CALL qev_numeros_finitos(relacion);
        CALL qev_textos_sin_control(relacion);
        CALL qev_actualiza_por_columnas(relacion);
    END LOOP;
END
$funcion$;

COMMENT ON PROCEDURE qev_exige_derechos_registrados() IS 'Stops the set-up when a table of the schema is not registered';

REVOKE ALL ON PROCEDURE qev_registra_derechos(text, text, char), qev_exige_derechos_registrados(),
                        qev_actualiza_por_columnas(regclass), qev_registra_borrado_directo(text),
                        qev_numeros_finitos(regclass), qev_textos_sin_control(regclass),
                        qev_agrega_comprobaciones(regclass, text, text[], text[], text, text)
    FROM PUBLIC, :"grupo_usuarios", qev_administradores;
REVOKE ALL ON FUNCTION qev_filtro_empresa(), qev_sella_creacion(), qev_derecho_sentencia()
    FROM PUBLIC, :"grupo_usuarios", qev_administradores;
