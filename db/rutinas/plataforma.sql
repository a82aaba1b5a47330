-- Routines both databases share: the functions the programs' SQL calls by their usual names and
-- the generator of the plain abc_<table> saves. Applied again whenever it changes, so every
-- routine is CREATE OR REPLACE.
--
-- Included by central/rutinas/000_plataforma.sql and till/rutinas/000_plataforma.sql, which set
-- the psql variable grupo_usuarios to the database's users' group. Applied as qev_owner.

-- The database's users' group, for routines that grant or check it.
CREATE OR REPLACE FUNCTION qev_grupo_usuarios() RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN :'grupo_usuarios';

COMMENT ON FUNCTION qev_grupo_usuarios() IS 'Users'' group of this database';

-- Same-named functions, so that the programs' statements keep their familiar form.

-- Polymorphic, so its body is a string; isnull is a keyword and cannot qualify its parameters.
CREATE OR REPLACE FUNCTION isnull(valor anycompatible, sustituto anycompatible) RETURNS anycompatible
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS 'SELECT coalesce($1, $2)';

COMMENT ON FUNCTION isnull(anycompatible, anycompatible) IS 'The first value, or the second when it is null; the result has the common type';

CREATE OR REPLACE FUNCTION getdate() RETURNS timestamp(0) without time zone
    LANGUAGE sql STABLE PARALLEL SAFE
    RETURN localtimestamp(0);

COMMENT ON FUNCTION getdate() IS 'Current date and time in the server''s time zone, whole seconds';

CREATE OR REPLACE FUNCTION suser_sname() RETURNS text
    LANGUAGE sql STABLE PARALLEL SAFE
    RETURN session_user;

COMMENT ON FUNCTION suser_sname() IS 'Login of the session';

CREATE OR REPLACE FUNCTION db_name() RETURNS text
    LANGUAGE sql STABLE PARALLEL SAFE
    RETURN current_database();

COMMENT ON FUNCTION db_name() IS 'Name of the current database';

CREATE OR REPLACE FUNCTION is_srvrolemember(rol text) RETURNS integer
    LANGUAGE plpgsql STABLE PARALLEL SAFE
AS $funcion$
BEGIN
    -- The administrators play the part of the server's sysadmin role.
    IF lower(is_srvrolemember.rol) = 'sysadmin' THEN
        IF EXISTS (SELECT FROM pg_catalog.pg_roles WHERE rolname = session_user AND rolsuper)
           OR pg_catalog.pg_has_role(session_user, 'qev_administradores', 'MEMBER') THEN
            RETURN 1;
        END IF;
        RETURN 0;
    END IF;
    -- pg_has_role fails on an unknown role; the original answered 0.
    IF NOT EXISTS (SELECT FROM pg_catalog.pg_roles WHERE rolname = lower(is_srvrolemember.rol)) THEN
        RETURN 0;
    END IF;
    RETURN CASE WHEN pg_catalog.pg_has_role(session_user, lower(is_srvrolemember.rol), 'MEMBER')
                THEN 1 ELSE 0 END;
END
$funcion$;

COMMENT ON FUNCTION is_srvrolemember(text) IS '1 when the session''s login belongs to the role (''sysadmin'': a superuser or an administrator), else 0';

-- A table's primary key columns, in the key's order; empty when it has none.
CREATE OR REPLACE FUNCTION qev_clave_primaria(tabla regclass) RETURNS text[]
    LANGUAGE sql STABLE
    RETURN ARRAY(SELECT a.attname::text
                   FROM pg_catalog.pg_index i
                  CROSS JOIN LATERAL unnest(i.indkey) WITH ORDINALITY AS k(numero, orden)
                   JOIN pg_catalog.pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.numero
                  WHERE i.indrelid = tabla AND i.indisprimary
                  ORDER BY k.orden);
COMMENT ON FUNCTION qev_clave_primaria(regclass) IS 'A table''s primary key columns, in order';
REVOKE ALL ON FUNCTION qev_clave_primaria(regclass) FROM PUBLIC, :"grupo_usuarios", qev_administradores;

-- ' ORDER BY d.<column>, ...' over a table's primary key columns past a parent's key (claves), when
-- the primary key begins with those columns; else ''. A generated sum over one parent's rows reads
-- them in that order, which only that index gives without a sort (the parent's columns are fixed),
-- so the plan kept for the session reads them by the whole key whatever the statistics were when it
-- was made (an index that matches only the company filters the company's whole history; a
-- sequential scan, which a young table's statistics favour, is left out while it is planned).
CREATE OR REPLACE FUNCTION qev_orden_tras_llave(tabla regclass, claves text[]) RETURNS text
    LANGUAGE sql STABLE
    RETURN (SELECT CASE WHEN (SELECT array_agg(x ORDER BY x) FROM unnest(p.columnas[1:cardinality(claves)]) x)
                             = (SELECT array_agg(x ORDER BY x) FROM unnest(claves) x)
                             AND cardinality(p.columnas) > cardinality(claves)
                        THEN (SELECT ' ORDER BY ' || string_agg(format('d.%I', c), ', ' ORDER BY n)
                                FROM unnest(p.columnas) WITH ORDINALITY AS r(c, n) WHERE n > cardinality(claves))
                        ELSE '' END
              FROM (SELECT qev_clave_primaria(tabla) AS columnas) p);
COMMENT ON FUNCTION qev_orden_tras_llave(regclass, text[]) IS
    'The ORDER BY of a table''s primary key past a parent''s key, for generated sums over one parent''s rows';
REVOKE ALL ON FUNCTION qev_orden_tras_llave(regclass, text[]) FROM PUBLIC, :"grupo_usuarios", qev_administradores;

-- The generator of plain saves.
--
-- CALL qev_registra_abc('GN_EMPRESA', 'CODIGO_EMPRESA, NOMBRE_EMPRESA, ...') makes the procedure
--   abc_gn_empresa(modo_abc integer, codigo_empresa <type> DEFAULT NULL, nombre_empresa ... )
-- which writes only the listed columns: mode 1 inserts them (the others take their defaults), mode 2
-- deletes by primary key, mode 3 updates the listed non-key columns by primary key. Registering a
-- table again replaces its procedure.
CREATE OR REPLACE PROCEDURE qev_registra_abc(tabla text, columnas text)
    LANGUAGE plpgsql
AS $generador$
DECLARE
    nombre_tabla   text := lower(btrim(qev_registra_abc.tabla));
    nombre_proc    text := 'abc_' || lower(btrim(qev_registra_abc.tabla));
    relacion       regclass;
    lista          text[];
    claves         text[];
    columna        text;
    tipo_columna   oid;
    tipo_parametro text;
    parametros     text := '';
    destinos       text[] := '{}';
    valores        text[] := '{}';
    asignaciones   text[] := '{}';
    condicion      text;
    cuerpo         text;
    modificacion   text;
    procedimiento  regprocedure;
BEGIN
    relacion := to_regclass(format('public.%I', nombre_tabla));
    IF relacion IS NULL
       OR (SELECT c.relkind FROM pg_catalog.pg_class c WHERE c.oid = relacion) NOT IN ('r', 'p') THEN
        RAISE EXCEPTION 'No existe la tabla %', nombre_tabla;
    END IF;

    lista := regexp_split_to_array(lower(btrim(qev_registra_abc.columnas)), '\s*,\s*');
    IF '' = ANY (lista) THEN
        RAISE EXCEPTION 'La lista de columnas de % tiene un nombre vacío', nombre_tabla;
    END IF;
    IF cardinality(lista) <> (SELECT count(DISTINCT x) FROM unnest(lista) AS x) THEN
        RAISE EXCEPTION 'La lista de columnas de % repite una columna', nombre_tabla;
    END IF;

    claves := qev_clave_primaria(relacion);
    IF cardinality(claves) = 0 THEN
        RAISE EXCEPTION 'La tabla % no tiene clave primaria', nombre_tabla;
    END IF;
    IF NOT claves <@ lista THEN
        RAISE EXCEPTION 'La lista de columnas de % no incluye toda la clave primaria (%)',
            nombre_tabla, array_to_string(claves, ', ');
    END IF;

    FOREACH columna IN ARRAY lista LOOP
        SELECT a.atttypid INTO tipo_columna
          FROM pg_catalog.pg_attribute a
         WHERE a.attrelid = relacion AND a.attname = columna AND a.attnum > 0 AND NOT a.attisdropped;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'La tabla % no tiene la columna %', nombre_tabla, columna;
        END IF;
        -- A call has no implicit integer -> smallint cast, so 1/0 flags take integer; parameter
        -- types carry no length, so char(n) is plain bpchar.
        tipo_parametro := CASE tipo_columna
                              WHEN 'smallint'::regtype THEN 'integer'
                              WHEN 'bpchar'::regtype THEN 'bpchar'
                              ELSE format_type(tipo_columna, NULL)
                          END;
        parametros := parametros || format(', %I %s DEFAULT NULL', columna, tipo_parametro);
        destinos := destinos || format('%I', columna);
        -- Parameters are named like the columns: always qualified with the procedure's name.
        valores := valores || format('%I.%I', nombre_proc, columna);
        IF NOT columna = ANY (claves) THEN
            asignaciones := asignaciones || format('%I = %I.%I', columna, nombre_proc, columna);
        END IF;
    END LOOP;

    SELECT string_agg(format('%I.%I = %I.%I', nombre_tabla, c, nombre_proc, c), ' AND ')
      INTO condicion
      FROM unnest(claves) AS c;

    IF cardinality(asignaciones) = 0 THEN
        -- Nothing to change but the row must exist.
        modificacion := format('PERFORM FROM public.%I WHERE %s;', nombre_tabla, condicion);
    ELSE
        modificacion := format('UPDATE public.%I SET %s WHERE %s;',
                               nombre_tabla, array_to_string(asignaciones, ', '), condicion);
    END IF;

    cuerpo := format($cuerpo$
BEGIN
    CASE %1$I.modo_abc
    WHEN 1 THEN
        INSERT INTO public.%2$I (%3$s) VALUES (%4$s);
    WHEN 2 THEN
        DELETE FROM public.%2$I WHERE %5$s;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'No existe el registro que desea eliminar';
        END IF;
    WHEN 3 THEN
        %6$s
        IF NOT FOUND THEN
            RAISE EXCEPTION 'No existe el registro que desea modificar';
        END IF;
    ELSE
        RAISE EXCEPTION 'Modo de mantenimiento no válido: %%', %1$I.modo_abc;
    END CASE;
END
$cuerpo$,
        nombre_proc, nombre_tabla, array_to_string(destinos, ', '), array_to_string(valores, ', '),
        condicion, modificacion);

    -- A new column list is a new signature: drop the old procedure so no call becomes ambiguous.
    FOR procedimiento IN
        SELECT p.oid FROM pg_catalog.pg_proc p
         WHERE p.proname = nombre_proc AND p.pronamespace = 'public'::regnamespace
    LOOP
        EXECUTE format('DROP ROUTINE %s', procedimiento);
    END LOOP;

    -- Run as qev_escritura, which holds the table-wide writes the users' groups do not (rutinas/
    -- derechos.sql): the user deletes and rewrites the row through the save, never holding a
    -- grant that would let him LOCK the table. qev_escritura is no owner of the table, so the
    -- row security and the rights' triggers (which read the session's login) bind the save as
    -- they bound the caller.
    EXECUTE format('CREATE PROCEDURE public.%I(modo_abc integer%s) LANGUAGE plpgsql SECURITY DEFINER'
                   ' SET search_path = public, pg_temp AS %L',
                   nombre_proc, parametros, cuerpo);

    -- Same owner and rights whoever registers the table (the set-up as qev_owner, or a superuser).
    -- The new owner needs CREATE on the schema for the change of owner, and only for it.
    SELECT p.oid INTO procedimiento FROM pg_catalog.pg_proc p
     WHERE p.proname = nombre_proc AND p.pronamespace = 'public'::regnamespace;
    GRANT CREATE ON SCHEMA public TO qev_escritura;
    EXECUTE format('ALTER PROCEDURE %s OWNER TO qev_escritura', procedimiento);
    REVOKE CREATE ON SCHEMA public FROM qev_escritura;
    EXECUTE format('REVOKE ALL ON PROCEDURE %s FROM PUBLIC', procedimiento);
    EXECUTE format('GRANT EXECUTE ON PROCEDURE %s TO %I, qev_administradores',
                   procedimiento, qev_grupo_usuarios());
END
$generador$;

COMMENT ON PROCEDURE qev_registra_abc(text, text) IS 'Makes abc_<table>, the plain save of a table, from the list of columns its save passes';

-- Only the schema's own files register tables.
REVOKE ALL ON PROCEDURE qev_registra_abc(text, text) FROM PUBLIC, :"grupo_usuarios", qev_administradores;

CREATE OR REPLACE FUNCTION qev_usuario() RETURNS varchar(15)
    LANGUAGE sql STABLE PARALLEL SAFE
    RETURN CAST(lower(session_user) AS varchar(15));

COMMENT ON FUNCTION qev_usuario() IS 'Login of the session, lower case, as the user tables keep it';

-- Information for the user, not an error: the client shows it and goes on.
CREATE OR REPLACE FUNCTION qev_aviso(texto text) RETURNS void
    LANGUAGE plpgsql
AS $funcion$
BEGIN
    RAISE INFO '%', qev_aviso.texto USING ERRCODE = 'QI000';
END
$funcion$;

COMMENT ON FUNCTION qev_aviso(text) IS 'Sends an information message (QI000) to the client';

-- Whether the owner's statement running now writes documents whole, their headers already in their
-- final state and with their sums (the end of day's posting of a till's sales): its routine says so
-- in qev.documento_entero, and its transaction stands in GN_SINCRONIZACION_EN_CURSO, which only the
-- owner's posting routines write and take away again before they return, so a value a user set
-- never reaches any other routine. Called by the lines' guards and the totals' notes
-- (qev_registra_guarda, qev_registra_totales) only for the owner's statements with the setting on,
-- so it reads that table as the owner; a database without it (the till's) has no such writes.
CREATE OR REPLACE FUNCTION qev_documento_entero() RETURNS boolean
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp
AS $funcion$
DECLARE
    marcada boolean;
BEGIN
    IF coalesce(current_setting('qev.documento_entero', true), '') <> '1'
       OR to_regclass('public.gn_sincronizacion_en_curso') IS NULL THEN
        RETURN false;
    END IF;
    EXECUTE 'SELECT EXISTS (SELECT FROM public.gn_sincronizacion_en_curso s WHERE s.transaccion = pg_current_xact_id())'
       INTO marcada;
    RETURN marcada;
END
$funcion$;
COMMENT ON FUNCTION qev_documento_entero() IS
    'Whether the owner''s end-of-day posting writes documents whole now (its guards and totals'' notes pass)';

-- Whether an insert is one of the owner's whole-document writes (qev_documento_entero), the cheap
-- tests first so that no other statement calls that one. Without a SET clause, so a statement
-- pays a plain call.
CREATE OR REPLACE FUNCTION qev_con_documento_entero() RETURNS boolean
    LANGUAGE plpgsql STABLE
AS $funcion$
BEGIN
    IF current_user <> 'qev_owner' OR coalesce(current_setting('qev.documento_entero', true), '') <> '1' THEN
        RETURN false;
    END IF;
    RETURN public.qev_documento_entero();
END
$funcion$;
COMMENT ON FUNCTION qev_con_documento_entero() IS
    'Whether an insert now is the owner''s whole-document write (the lines'' guards and totals'' notes pass it)';

-- The condition the lines' guards and the totals' notes run under on inserts: not for the owner's
-- whole-document writes. One call: a trigger's condition is prepared again by every statement that
-- fires it, at a cost that grows with its text (the tests written out in it cost a one-line insert
-- twice what the call does).
CREATE OR REPLACE FUNCTION qev_sin_documento_entero() RETURNS text
    LANGUAGE sql IMMUTABLE
AS $funcion$
    SELECT 'NOT public.qev_con_documento_entero()'
$funcion$;

-- The headers whose lines an update changed, from its transition tables nuevas (n) and viejas (v):
-- each new row is paired with the old one of the same primary key, and the keys (the header's
-- columns llave) of both rows of a pair whose compared columns differ (comparadas_n over n,
-- comparadas_v over v, in the same order), and of a row left without a partner (its primary key
-- changed), are listed, a header once. One hash join on the primary key whatever the number of
-- headers, comparing each row once, where comparing the rows as multisets hashes every compared
-- column of both tables. The query's text, its columns named as llave's; Null for a table without
-- a primary key.
CREATE OR REPLACE FUNCTION qev_cambios_por_llave(tabla regclass, llave text[], comparadas_n text, comparadas_v text)
    RETURNS text
    LANGUAGE plpgsql STABLE
AS $funcion$
DECLARE
    primaria text[];
BEGIN
    primaria := qev_clave_primaria(qev_cambios_por_llave.tabla);
    IF cardinality(primaria) = 0 THEN
        RETURN NULL;
    END IF;
    RETURN format('SELECT DISTINCT %s FROM nuevas n FULL JOIN viejas v ON %s'
                  ' CROSS JOIN LATERAL (VALUES (%s), (%s)) c(%s)'
                  ' WHERE (n.%I IS NULL OR v.%I IS NULL OR ROW(%s) IS DISTINCT FROM ROW(%s)) AND c.%I IS NOT NULL',
                  (SELECT string_agg(format('c.%I', c), ', ' ORDER BY n) FROM unnest(llave) WITH ORDINALITY AS x(c, n)),
                  (SELECT string_agg(format('n.%I = v.%I', c, c), ' AND ' ORDER BY n)
                     FROM unnest(primaria) WITH ORDINALITY AS x(c, n)),
                  (SELECT string_agg(format('n.%I', c), ', ' ORDER BY n) FROM unnest(llave) WITH ORDINALITY AS x(c, n)),
                  (SELECT string_agg(format('v.%I', c), ', ' ORDER BY n) FROM unnest(llave) WITH ORDINALITY AS x(c, n)),
                  (SELECT string_agg(format('%I', c), ', ' ORDER BY n) FROM unnest(llave) WITH ORDINALITY AS x(c, n)),
                  primaria[1], primaria[1], comparadas_n, comparadas_v, llave[1]);
END
$funcion$;
COMMENT ON FUNCTION qev_cambios_por_llave(regclass, text[], text, text) IS
    'The query of the headers whose lines an update changed, its rows paired by their primary key';
REVOKE ALL ON FUNCTION qev_cambios_por_llave(regclass, text[], text, text) FROM PUBLIC, :"grupo_usuarios", qev_administradores;

-- Guard of a document that may change only while pending. Makes statement triggers on the lines
-- (tabla) that lock the headers the statement touched, in key order, and refuse when a state is
-- not among estados, and a row trigger on the header that refuses changes and deletes of a header
-- not in those states, except changes of the columns in libres only. A line whose header is gone
-- (a cascade) passes. A statement's lines are checked at once, one look-up per header, whatever
-- their number. An update of lines that changes only the columns in libres_lineas passes whatever
-- the state. llave, estados, libres and libres_lineas are comma lists. The columns that are not
-- free are listed when the generator runs: a column added later is guarded once it runs again.
-- eventos (a comma list of INSERT, UPDATE and DELETE) are the statements of the lines guarded, for a
-- table whose other events are guarded by triggers of its own; the guard of an event left out is
-- dropped, so a database whose guard covered it before ends as a new one. The eventos parameter was
-- added: the earlier signatures go first.
DROP PROCEDURE IF EXISTS qev_registra_guarda(text, text, text, text, text, text);
DROP PROCEDURE IF EXISTS qev_registra_guarda(text, text, text, text, text, text, text);
CREATE OR REPLACE PROCEDURE qev_registra_guarda(tabla text, encabezado text, llave text, columna_estado text,
                                                estados text, libres text DEFAULT '', libres_lineas text DEFAULT '',
                                                eventos text DEFAULT 'INSERT, UPDATE, DELETE')
    LANGUAGE plpgsql
AS $generador$
DECLARE
    lista_eventos text[] := regexp_split_to_array(upper(btrim(coalesce(qev_registra_guarda.eventos, ''))), '\s*,\s*');
    nombre_tabla text := lower(btrim(qev_registra_guarda.tabla));
    nombre_enc   text := lower(btrim(qev_registra_guarda.encabezado));
    claves       text[] := regexp_split_to_array(lower(btrim(qev_registra_guarda.llave)), '\s*,\s*');
    lista_estado text[] := regexp_split_to_array(btrim(qev_registra_guarda.estados), '\s*,\s*');
    lista_libres text[] := CASE WHEN btrim(coalesce(qev_registra_guarda.libres, '')) = '' THEN '{}'::text[]
                                ELSE regexp_split_to_array(lower(btrim(qev_registra_guarda.libres)), '\s*,\s*') END;
    libres_l     text[] := CASE WHEN btrim(coalesce(qev_registra_guarda.libres_lineas, '')) = '' THEN '{}'::text[]
                                ELSE regexp_split_to_array(lower(btrim(qev_registra_guarda.libres_lineas)), '\s*,\s*') END;
    estado       text := lower(btrim(qev_registra_guarda.columna_estado));
    fn_lineas    text := left('qev_guarda_' || nombre_tabla, 63);
    fn_enc       text := left('qev_guarda_enc_' || nombre_enc, 63);
    lista_cols   text;
    cond_k       text;
    doc_e        text;
    doc_enc      text;
    evento       text;
    fuentes      text;
    guardadas_n  text;
    guardadas_v  text;
    enc_viejas   text;
    enc_nuevas   text;
    cambios      text;
BEGIN
    IF to_regclass(format('public.%I', nombre_tabla)) IS NULL OR to_regclass(format('public.%I', nombre_enc)) IS NULL THEN
        RAISE EXCEPTION 'No existe la tabla % o %', nombre_tabla, nombre_enc;
    END IF;
    IF NOT (lista_eventos <@ ARRAY['INSERT', 'UPDATE', 'DELETE']) THEN
        RAISE EXCEPTION 'Eventos no válidos para la guarda de %: %', nombre_tabla, qev_registra_guarda.eventos;
    END IF;
    -- The lines' columns other than the free ones, compared as they are (a type whose equality is
    -- not its text's, or that has none, through its JSON form); a column added later is guarded
    -- once the generator runs again.
    SELECT string_agg(format(CASE WHEN t.typcategory IN ('B', 'D', 'N', 'S') THEN 'n.%I' ELSE 'to_jsonb(n.%I)' END,
                             a.attname), ', ' ORDER BY a.attnum),
           string_agg(format(CASE WHEN t.typcategory IN ('B', 'D', 'N', 'S') THEN 'v.%I' ELSE 'to_jsonb(v.%I)' END,
                             a.attname), ', ' ORDER BY a.attnum)
      INTO guardadas_n, guardadas_v
      FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid
     WHERE a.attrelid = format('public.%I', nombre_tabla)::regclass AND a.attnum > 0 AND NOT a.attisdropped
       AND NOT (a.attname::text = ANY (libres_l));
    -- Likewise the header's columns other than its free ones, for its triggers' conditions.
    SELECT string_agg(format(CASE WHEN t.typcategory IN ('B', 'D', 'N', 'S') THEN 'OLD.%I' ELSE 'to_jsonb(OLD.%I)' END,
                             a.attname), ', ' ORDER BY a.attnum),
           string_agg(format(CASE WHEN t.typcategory IN ('B', 'D', 'N', 'S') THEN 'NEW.%I' ELSE 'to_jsonb(NEW.%I)' END,
                             a.attname), ', ' ORDER BY a.attnum)
      INTO enc_viejas, enc_nuevas
      FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid
     WHERE a.attrelid = format('public.%I', nombre_enc)::regclass AND a.attnum > 0 AND NOT a.attisdropped
       AND NOT (a.attname::text = ANY (lista_libres));
    cambios := qev_cambios_por_llave(format('public.%I', nombre_tabla)::regclass, claves, guardadas_n, guardadas_v);
    SELECT string_agg(format('%I', c), ', '), string_agg(format('e.%I = k.%I', c, c), ' AND '),
           string_agg(format('rtrim(e.%I::text)', c), ' || ''-'' || '),
           string_agg(format('rtrim(OLD.%I::text)', c), ' || ''-'' || ')
      INTO lista_cols, cond_k, doc_e, doc_enc
      FROM unnest(claves) c;

    -- The row trigger of earlier versions.
    EXECUTE format('DROP TRIGGER IF EXISTS %I ON public.%I', left('tr_guarda_' || nombre_tabla, 63), nombre_tabla);
    EXECUTE format('DROP FUNCTION IF EXISTS public.%I()', fn_lineas);
    -- The headers are taken one by one in key order (a nested loop over the sorted keys), each by
    -- its key.
    FOREACH evento IN ARRAY ARRAY['INSERT', 'UPDATE', 'DELETE'] LOOP
        IF NOT (evento = ANY (lista_eventos)) THEN
            EXECUTE format('DROP TRIGGER IF EXISTS %I ON public.%I',
                           left('tr_guarda_' || nombre_tabla || '_' || lower(evento), 63), nombre_tabla);
            EXECUTE format('DROP FUNCTION IF EXISTS public.%I()', fn_lineas || '_' || lower(evento));
            CONTINUE;
        END IF;
        fuentes := CASE evento WHEN 'INSERT' THEN format('SELECT %s FROM nuevas', lista_cols)
                               WHEN 'DELETE' THEN format('SELECT %s FROM viejas', lista_cols)
                               ELSE format('SELECT %s FROM nuevas UNION SELECT %s FROM viejas', lista_cols, lista_cols) END;
        EXECUTE format($f$CREATE OR REPLACE FUNCTION public.%I() RETURNS trigger LANGUAGE plpgsql AS $c$
DECLARE
    documento text;
BEGIN
    SELECT x.documento INTO documento
      FROM (SELECT DISTINCT %s FROM (%s) f ORDER BY %s) k
      CROSS JOIN LATERAL (SELECT e.%I AS estado, %s AS documento FROM public.%I e WHERE %s
                          LIMIT 1 FOR NO KEY UPDATE) x
     WHERE CASE WHEN x.estado = ANY (%L::text[]) THEN false ELSE %s END
     LIMIT 1;
    IF documento IS NOT NULL THEN
        RAISE EXCEPTION 'Se detectó que el documento %% ya no está pendiente, IMPOSIBLE MODIFICARLO', documento
              USING ERRCODE = 'P0001';
    END IF;
    RETURN NULL;
END
$c$$f$, fn_lineas || '_' || lower(evento), lista_cols, fuentes, lista_cols, estado, doc_e, nombre_enc, cond_k,
               lista_estado,
               -- A document no longer pending: with free columns, an update of its lines passes when
               -- nothing but those columns changed. The rows changed are found once for the
               -- statement (a hashed subquery, run only when a header is no longer pending), by
               -- the primary key; without one, each header's rows are compared as multisets.
               CASE WHEN evento = 'UPDATE' AND cardinality(libres_l) > 0 AND cambios IS NOT NULL THEN
                   format('(%s) IN (%s)', (SELECT string_agg(format('k.%I', c), ', ') FROM unnest(claves) c), cambios)
                    WHEN evento = 'UPDATE' AND cardinality(libres_l) > 0 THEN
                   format('EXISTS (SELECT %1$s FROM nuevas n WHERE %3$s EXCEPT SELECT %2$s FROM viejas v WHERE %4$s)'
                          ' OR EXISTS (SELECT %2$s FROM viejas v WHERE %4$s EXCEPT SELECT %1$s FROM nuevas n WHERE %3$s)',
                          guardadas_n, guardadas_v,
                          (SELECT string_agg(format('n.%I = k.%I', c, c), ' AND ') FROM unnest(claves) c),
                          (SELECT string_agg(format('v.%I = k.%I', c, c), ' AND ') FROM unnest(claves) c))
               ELSE 'true' END);
        -- The owner's inserts of documents written whole, their headers already in their final state
        -- (qev_documento_entero): there is no pending document to guard.
        EXECUTE format('CREATE OR REPLACE TRIGGER %I AFTER %s ON public.%I REFERENCING %s FOR EACH STATEMENT%s'
                       ' EXECUTE FUNCTION public.%I()',
                       left('tr_guarda_' || nombre_tabla || '_' || lower(evento), 63), evento, nombre_tabla,
                       CASE evento WHEN 'INSERT' THEN 'NEW TABLE AS nuevas' WHEN 'DELETE' THEN 'OLD TABLE AS viejas'
                                   ELSE 'NEW TABLE AS nuevas OLD TABLE AS viejas' END,
                       CASE evento WHEN 'INSERT' THEN ' WHEN (' || qev_sin_documento_entero() || ')' ELSE '' END,
                       fn_lineas || '_' || lower(evento));
    END LOOP;

    -- The header's function compares the columns that are not free itself: its conditions only
    -- test the state. A trigger's condition is read and planned again by every statement that
    -- fires it, at a cost that grows with its text (a comparison of every column cost a header's
    -- update as much as the update itself), where a function's body is planned once a connection.
    -- A pending header's update (all of a document's saves) calls nothing; an update of a header
    -- no longer pending calls the function, which passes it when only free columns changed.
    EXECUTE format($f$CREATE OR REPLACE FUNCTION public.%I() RETURNS trigger LANGUAGE plpgsql AS $c$
BEGIN
    IF NOT (OLD.%I = ANY (%L::text[])) AND (TG_OP = 'DELETE' OR ROW(%s) IS DISTINCT FROM ROW(%s)) THEN
        RAISE EXCEPTION 'Se detectó que el documento %% ya no está pendiente, IMPOSIBLE MODIFICARLO', %s
              USING ERRCODE = 'P0001';
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    RETURN NEW;
END
$c$$f$, fn_enc, estado, lista_estado, enc_viejas, enc_nuevas, doc_enc);
    EXECUTE format('CREATE OR REPLACE TRIGGER %I BEFORE UPDATE ON public.%I FOR EACH ROW'
                   ' WHEN (NOT (OLD.%I = ANY (%L::text[]))) EXECUTE FUNCTION public.%I()',
                   left('tr_guarda_enc_' || nombre_enc, 63), nombre_enc, estado, lista_estado, fn_enc);
    EXECUTE format('CREATE OR REPLACE TRIGGER %I BEFORE DELETE ON public.%I FOR EACH ROW'
                   ' WHEN (NOT (OLD.%I = ANY (%L::text[]))) EXECUTE FUNCTION public.%I()',
                   left('tr_guarda_enc_' || nombre_enc || '_borra', 63), nombre_enc, estado, lista_estado, fn_enc);
END
$generador$;

COMMENT ON PROCEDURE qev_registra_guarda(text, text, text, text, text, text, text, text) IS
    'Makes the triggers that keep a document and its lines unchanged once its state leaves the given states';

-- The totals' events' condition (qev_registra_totales): whether a row queues an event, no event of
-- its trigger waiting at this trigger depth. cola keeps a bit per depth with an event waiting,
-- which this sets for the row that queues it; ultima the last depth found with its bit set, which
-- the condition compares first, so that the other rows of a statement call nothing. A trigger's
-- condition is prepared again by every statement that fires it, at a cost that grows with its
-- text: these bits written out in it cost a one-line statement as much as the statement's own
-- insert. Its events empty both settings when they fire.
CREATE OR REPLACE FUNCTION qev_totales_espera(cola text, ultima text) RETURNS boolean
    LANGUAGE plpgsql
AS $funcion$
DECLARE
    bits bigint := coalesce(nullif(current_setting(qev_totales_espera.cola, true), ''), '0')::bigint;
    esta bigint := 1::bigint << least(pg_trigger_depth(), 62);
    nada text;
BEGIN
    nada := set_config(qev_totales_espera.ultima, pg_trigger_depth()::text, true);
    IF bits & esta <> 0 THEN
        RETURN false;
    END IF;
    nada := set_config(qev_totales_espera.cola, (bits | esta)::text, true);
    RETURN true;
END
$funcion$;
COMMENT ON FUNCTION qev_totales_espera(text, text) IS
    'Whether a line''s row queues a totals event: none waiting at this trigger depth (then one is noted)';

-- Totals of a header kept from its lines, made once per header and round, at commit. Each statement
-- on the lines adds to a transaction-local list the keys of the headers it touched, from its
-- transition tables (an update only those whose lines changed in the key or a column the sums
-- read), and queues row events of a deferred constraint trigger. The first event that fires takes
-- the whole list and makes its headers in two statements: it locks them in key order (NO KEY
-- UPDATE: the lines' key checks already hold KEY SHARE on them), then sets each column to
-- coalesce(sum(expression), 0) over their lines, computed by a statement run after the locks, so
-- lines added at once from several connections all count; the later events find the list empty. A
-- header is written once however many lines the round saved (rewriting it per line would make every
-- later look-up of it walk the versions the transaction left), and only when a sum changed. A
-- statement after that round adds its headers again; SET CONSTRAINTS ... IMMEDIATE makes the list at
-- once. Left immediate, the events fire at the end of their own statement, before it has added its
-- headers: they note that they fired at that trigger depth, and the statement then makes the list
-- itself. The headers are written as the owner: the commit may come outside the routine that wrote
-- the lines. sumas is a list 'COLUMNA = expresión' separated by ';'. columnas: the lines' table
-- takes no BEFORE trigger on its updates (the lines of the documents), so only an update that sets
-- the key or a summed column can change one and the updates' row trigger names those columns: any
-- other update (a cost, a returned quantity) neither prepares nor evaluates its condition. A table
-- that has such a trigger when its totals are made keeps the trigger of every update (and the
-- statement trigger, with transition tables, takes no column list).
-- propios: a writer makes the header's totals itself around its own insert of a line, setting the
-- transaction-local setting qev.totales_propios_<lines> to '1' for it (the till's line save): that
-- insert then notes nothing and queues no event. Like the list, the setting is one any login may
-- set: it lets a caller leave a pending header's totals behind its lines, as emptying the list
-- does, and the header's closing trigger makes them all again when it leaves its pending states.
-- Other tables' conditions do not test it (a longer condition is prepared by every insert).
-- The earlier signatures go first (a call of four or five would match both).
DROP PROCEDURE IF EXISTS qev_registra_totales(text, text, text, text);
DROP PROCEDURE IF EXISTS qev_registra_totales(text, text, text, text, boolean);
CREATE OR REPLACE PROCEDURE qev_registra_totales(encabezado text, detalle text, llave text, sumas text,
                                                 columnas boolean DEFAULT false, propios boolean DEFAULT false)
    LANGUAGE plpgsql
AS $generador$
DECLARE
    nombre_enc text := lower(btrim(qev_registra_totales.encabezado));
    nombre_det text := lower(btrim(qev_registra_totales.detalle));
    claves     text[] := regexp_split_to_array(lower(btrim(qev_registra_totales.llave)), '\s*,\s*');
    funcion    text := left('qev_totales_' || nombre_det, 63);
    marca      text := 'qev.' || left('totales_' || nombre_det, 60);
    disparados text := 'qev.' || left('totales_disparados_' || nombre_det, 60);
    cola       text := 'qev.' || left('totales_cola_' || nombre_det, 60);
    cola_c     text := 'qev.' || left('totales_cola_cambio_' || nombre_det, 60);
    ultima     text := 'qev.' || left('totales_ultima_' || nombre_det, 60);
    ultima_c   text := 'qev.' || left('totales_ultima_cambio_' || nombre_det, 60);
    cambiadas  text := 'qev.' || left('totales_cambiadas_' || nombre_det, 60);
    -- With propios, the inserts' conditions first: no writer making the totals itself.
    sin_propio text := CASE WHEN qev_registra_totales.propios
                            THEN format('coalesce(current_setting(%L, true), '''') <> ''1'' AND ',
                                        'qev.' || left('totales_propios_' || nombre_det, 60))
                            ELSE '' END;
    evento     text;
    columnas   text;
    sumas_sql  text;
    valores_s  text;
    columnas_e text;
    leidas     text;
    leidas_o   text;
    leidas_n   text;
    -- The updates' triggers' column list (UPDATE OF), or nothing.
    de_leidas  text := '';
    cuantas    integer;
    lista_f    text;
    une_e      text;
    une_d      text;
    orden_e    text;
    llave_n    text;
    llave_o    text;
    une_e_k    text;
    une_d_k    text;
    variables_k text;
    asigna_k   text;
    orden_resto text;
    -- The events' condition over the settings %1$L and %2$L: no event waiting at this depth, and
    -- one noted (qev_totales_espera); the depth last found waiting answers without a call.
    una_por_profundidad text := 'current_setting(%2$L, true) IS DISTINCT FROM pg_trigger_depth()::text'
                                ' AND public.qev_totales_espera(%1$L, %2$L)';
BEGIN
    IF to_regclass(format('public.%I', nombre_det)) IS NULL OR to_regclass(format('public.%I', nombre_enc)) IS NULL THEN
        RAISE EXCEPTION 'No existe la tabla % o %', nombre_det, nombre_enc;
    END IF;
    -- What earlier versions made: immediate statement triggers, the trigger that forgot the headers
    -- made, and the maker of one header.
    FOREACH evento IN ARRAY ARRAY['insert', 'update', 'delete'] LOOP
        EXECUTE format('DROP TRIGGER IF EXISTS %I ON public.%I', left('tr_totales_' || nombre_det || '_' || evento, 63), nombre_det);
        EXECUTE format('DROP FUNCTION IF EXISTS public.%I()', left(funcion || '_' || evento, 63));
    END LOOP;
    EXECUTE format('DROP TRIGGER IF EXISTS %I ON public.%I', left('tr_totales_olvida_' || nombre_det, 63), nombre_det);
    EXECUTE format('DROP FUNCTION IF EXISTS public.%I()', left(funcion || '_olvida', 63));
    EXECUTE format('DROP FUNCTION IF EXISTS public.%I(public.%I)', left(funcion || '_hace', 63), nombre_det);
    -- The expressions are the schema's own text, written by its routine files.
    SELECT string_agg(format('%I', lower(btrim(split_part(s, '=', 1)))), ', ' ORDER BY n),
           string_agg(format('coalesce(sum(%s), 0) AS c%s', substr(s, strpos(s, '=') + 1), n), ', ' ORDER BY n),
           string_agg(format('s.c%s', n), ', ' ORDER BY n), string_agg(format('e.%I', lower(btrim(split_part(s, '=', 1)))), ', ' ORDER BY n)
      INTO columnas, sumas_sql, valores_s, columnas_e
      FROM unnest(regexp_split_to_array(qev_registra_totales.sumas, '\s*;\s*')) WITH ORDINALITY AS x(s, n)
     WHERE btrim(s) <> '';
    -- The key as read from the list (typed as the lines' columns), as joined, in order and as listed.
    SELECT string_agg(format('(x ->> %s)::%s AS %I', n - 1, format_type(a.atttypid, a.atttypmod), c), ', ' ORDER BY n),
           string_agg(format('e.%I = f.%I', c, c), ' AND ' ORDER BY n),
           string_agg(format('d.%I = f.%I', c, c), ' AND ' ORDER BY n),
           string_agg(format('%I', c), ', ' ORDER BY n),
           string_agg(format('n.%I', c), ', ' ORDER BY n), string_agg(format('o.%I', c), ', ' ORDER BY n),
           string_agg(format('e.%I = qev_k%s', c, n), ' AND ' ORDER BY n),
           string_agg(format('d.%I = qev_k%s', c, n), ' AND ' ORDER BY n),
           string_agg(format('qev_k%s %s;', n, format_type(a.atttypid, a.atttypmod)), ' ' ORDER BY n),
           string_agg(format('qev_k%s := (clave ->> %s)::%s;', n, n - 1, format_type(a.atttypid, a.atttypmod)), ' ' ORDER BY n),
           count(*)
      INTO lista_f, une_e, une_d, orden_e, llave_n, llave_o, une_e_k, une_d_k, variables_k, asigna_k, cuantas
      FROM unnest(claves) WITH ORDINALITY AS k(c, n)
      JOIN pg_attribute a ON a.attrelid = format('public.%I', nombre_det)::regclass AND a.attname = k.c
                         AND a.attnum > 0 AND NOT a.attisdropped;
    IF cuantas IS DISTINCT FROM cardinality(claves) THEN
        RAISE EXCEPTION 'La llave % no es de la tabla %', qev_registra_totales.llave, nombre_det;
    END IF;
    -- An update that leaves the key and every column the sums read as they were (costs, returned
    -- quantities) changes no sum. Compared on the rows as written, after the lines' own BEFORE
    -- triggers, which may compute a summed column from others.
    SELECT string_agg(format('%I', a.attname), ', ' ORDER BY a.attnum),
           string_agg(format('OLD.%I', a.attname), ', ' ORDER BY a.attnum),
           string_agg(format('NEW.%I', a.attname), ', ' ORDER BY a.attnum)
      INTO leidas, leidas_o, leidas_n
      FROM pg_attribute a
     WHERE a.attrelid = format('public.%I', nombre_det)::regclass AND a.attnum > 0 AND NOT a.attisdropped
       AND (a.attname::text = ANY (claves)
            OR a.attname::text IN (SELECT lower(m[1])
                                     FROM regexp_matches(qev_registra_totales.sumas, '([A-Za-z_][A-Za-z0-9_$]*)', 'g') m));
    -- A column the server computes from others (GENERATED) counts as set when they are.
    IF qev_registra_totales.columnas
       AND NOT EXISTS (SELECT FROM pg_trigger t
                        WHERE t.tgrelid = format('public.%I', nombre_det)::regclass AND NOT t.tgisinternal
                          AND t.tgtype::integer & 1 = 1 AND t.tgtype::integer & 2 = 2 AND t.tgtype::integer & 16 = 16) THEN
        de_leidas := ' OF ' || leidas;
    END IF;

    -- The one-key sum reads the lines in their primary key's order past the header's key.
    orden_resto := coalesce(qev_orden_tras_llave(format('public.%I', nombre_det)::regclass, claves), '');

    -- Made as the owner, from a list of keys (a JSON array per header, comma separated). A list of
    -- one header (a form's save) takes it by its key. Otherwise each header and its lines are
    -- looked up by the key too, whatever the statistics say of the list (unknown) or of tables that
    -- grew since they were analysed (a join that scans the headers would read them all for a
    -- handful of keys), so the plans are kept for the session: one plan per statement, made once
    -- (the commit that runs it keeps the session's plan_cache_mode, under which a plan for the
    -- values of each call was made again at every call, costing more than the statement itself).
    EXECUTE format($f$CREATE OR REPLACE FUNCTION public.%I(lista text) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp SET plan_cache_mode = force_generic_plan AS $c$
DECLARE
    %s
    clave   jsonb;
    planes  text[];
    nada    text;
BEGIN
    IF strpos($1, '],[') = 0 THEN
        -- The one key read once (a jsonb array is indexed without parsing it again).
        clave := $1::jsonb;
        %s
        -- Planned without sequential scans too: a plan made while the tables were small would
        -- read every line of every document later.
        planes := ARRAY[current_setting('enable_seqscan')];
        nada := set_config('enable_seqscan', 'off', true);
        PERFORM FROM public.%I e WHERE %s FOR NO KEY UPDATE;
        -- A new statement: its snapshot sees every line committed before the lock was granted.
        -- Only a header whose sums changed is written.
        UPDATE public.%I e SET (%s) = ROW(%s) FROM (SELECT %s FROM (SELECT * FROM public.%I d WHERE %s%s) d) s
         WHERE %s AND (%s) IS DISTINCT FROM (%s);
        nada := set_config('enable_seqscan', planes[1], true);
        RETURN;
    END IF;
    planes := ARRAY[current_setting('enable_hashjoin'), current_setting('enable_mergejoin'), current_setting('enable_seqscan')];
    nada := set_config('enable_hashjoin', 'off', true);
    nada := set_config('enable_mergejoin', 'off', true);
    nada := set_config('enable_seqscan', 'off', true);
    PERFORM FROM (SELECT DISTINCT %s FROM json_array_elements(('[' || $1 || ']')::json) x ORDER BY %s) f
      CROSS JOIN LATERAL (SELECT FROM public.%I e WHERE %s FOR NO KEY UPDATE) e;
    WITH f AS MATERIALIZED (SELECT DISTINCT %s FROM json_array_elements(('[' || $1 || ']')::json) x)
    UPDATE public.%I e SET (%s) = ROW(%s)
      FROM f CROSS JOIN LATERAL (SELECT %s FROM public.%I d WHERE %s) s
     WHERE %s AND (%s) IS DISTINCT FROM (%s);
    nada := set_config('enable_hashjoin', planes[1], true);
    nada := set_config('enable_mergejoin', planes[2], true);
    nada := set_config('enable_seqscan', planes[3], true);
END
$c$$f$, funcion || '_hace', variables_k, asigna_k,
        nombre_enc, une_e_k,
        nombre_enc, columnas, valores_s, sumas_sql, nombre_det, une_d_k, orden_resto, une_e_k, columnas_e, valores_s,
        lista_f, orden_e, nombre_enc, une_e,
        lista_f, nombre_enc, columnas, valores_s, sumas_sql, nombre_det, une_d, une_e, columnas_e, valores_s);
    -- Only the triggers below call it: a user who could call it would lock and rewrite any header
    -- it names, of any company.
    EXECUTE format('REVOKE ALL ON FUNCTION public.%I(text) FROM PUBLIC, %I, qev_administradores',
                   funcion || '_hace', qev_grupo_usuarios());
    -- Not as the owner: they only keep the transaction's list and marks. The trigger depths at
    -- which events fired are kept as bits; a statement forgets those at its own depth and deeper.
    EXECUTE format($f$CREATE OR REPLACE FUNCTION public.%I() RETURNS trigger LANGUAGE plpgsql AS $c$
DECLARE
    nada text;
BEGIN
    nada := set_config(%L, (current_setting(%L)::bigint & ((1::bigint << least(pg_trigger_depth(), 62)) - 1))::text, true);
    RETURN NULL;
END
$c$$f$, funcion || '_abre', disparados, disparados);
    -- A statement that touched only the header the list ends with (a form saving a document's lines
    -- one by one) leaves the list as it is. As the owner, like the next one: both may make the
    -- headers, which the users cannot call for themselves.
    EXECUTE format($f$CREATE OR REPLACE FUNCTION public.%I() RETURNS trigger LANGUAGE plpgsql
    SECURITY DEFINER SET search_path = public, pg_temp AS $c$
DECLARE
    nuevas_l text;
    lista    text;
    nada     text;
BEGIN
    -- Each header once, its key told apart as typed before it is written as JSON (the list's order
    -- is not used: the headers are taken in key order).
    IF TG_OP = 'INSERT' THEN
        SELECT string_agg(json_build_array(%s)::text, ',') INTO nuevas_l FROM (SELECT DISTINCT %s FROM nuevas) n;
    ELSIF TG_OP = 'DELETE' THEN
        SELECT string_agg(json_build_array(%s)::text, ',') INTO nuevas_l FROM (SELECT DISTINCT %s FROM viejas) o;
    ELSE
        -- The headers of the rows (key and summed columns) the update left more or fewer times.
        SELECT string_agg(DISTINCT json_build_array(%s)::text COLLATE "C", ',') INTO nuevas_l
          FROM (SELECT %s FROM (SELECT %s, 1 AS lado FROM nuevas UNION ALL SELECT %s, -1 FROM viejas) x
                 GROUP BY %s HAVING sum(lado) <> 0) n;
    END IF;
    IF nuevas_l IS NULL THEN
        RETURN NULL;
    END IF;
    lista := coalesce(current_setting(%L, true), '');
    IF lista = '' THEN
        lista := nuevas_l;
    ELSIF lista <> nuevas_l AND (strpos(nuevas_l, '],[') > 0 OR right(lista, length(nuevas_l) + 1) <> ',' || nuevas_l) THEN
        lista := lista || ',' || nuevas_l;
    END IF;
    -- This statement's events fired already (the trigger is immediate): the list is made now.
    IF coalesce(nullif(current_setting(%L, true), ''), '0')::bigint & (1::bigint << least(pg_trigger_depth(), 62)) <> 0 THEN
        nada := set_config(%L, '', true);
        PERFORM public.%I(lista);
    ELSE
        nada := set_config(%L, lista, true);
    END IF;
    RETURN NULL;
END
$c$$f$, funcion || '_anota', llave_n, orden_e, llave_o, orden_e,
        llave_n, orden_e, leidas, leidas, leidas,
        marca, disparados, marca, funcion || '_hace', marca);
    EXECUTE format($f$CREATE OR REPLACE FUNCTION public.%I() RETURNS trigger LANGUAGE plpgsql
    SECURITY DEFINER SET search_path = public, pg_temp AS $c$
DECLARE
    hechos  bigint := coalesce(nullif(current_setting(%L, true), ''), '0')::bigint;
    esta    bigint := 1::bigint << least(pg_trigger_depth(), 62);
    lista   text;
    nada    text;
BEGIN
    -- This trigger's next rows queue events again.
    IF TG_OP = 'UPDATE' THEN
        nada := set_config(%L, '', true);
        nada := set_config(%L, '', true);
    ELSE
        nada := set_config(%L, '', true);
        nada := set_config(%L, '', true);
    END IF;
    IF hechos & esta = 0 THEN
        lista := set_config(%L, (hechos | esta)::text, true);
    END IF;
    lista := current_setting(%L, true);
    IF lista <> '' THEN
        -- Assignments of one call each: evaluated directly, without a query's executor (PERFORM).
        nada := set_config(%L, '', true);
        nada := public.%I(lista);
    END IF;
    RETURN NULL;
END
$c$$f$, funcion, disparados, cola_c, ultima_c, cola, ultima, disparados, marca, marca, funcion || '_hace');
    -- Called only once an event fired: until then (at commit, in a transaction that saves its
    -- lines and commits), a statement on the lines pays no call before it.
    EXECUTE format('CREATE OR REPLACE TRIGGER %I BEFORE INSERT OR UPDATE OR DELETE ON public.%I'
                   ' FOR EACH STATEMENT WHEN (current_setting(%L, true) > ''0'')'
                   ' EXECUTE FUNCTION public.%I()',
                   left('tr_totales_abre_' || nombre_det, 63), nombre_det, disparados, funcion || '_abre');
    -- After the guard's statement triggers (by name), which refuse a document no longer pending.
    -- The owner's inserts of documents written whole (qev_documento_entero) write each header with
    -- the sums of the lines they insert with it: those inserts note nothing. Nor does the insert of
    -- a writer that makes its header's totals itself (propios, tested first: it costs no call).
    EXECUTE format('CREATE OR REPLACE TRIGGER %I AFTER INSERT ON public.%I REFERENCING NEW TABLE AS nuevas'
                   ' FOR EACH STATEMENT WHEN (%s%s) EXECUTE FUNCTION public.%I()',
                   left('tr_totales_anota_' || nombre_det || '_i', 63), nombre_det, sin_propio, qev_sin_documento_entero(),
                   funcion || '_anota');
    -- An update notes the headers of the rows whose key or summed columns changed: none when no row
    -- did, which the updates' events' condition below marks, for the rest of the transaction, in
    -- the setting cambiadas before any statement's trigger is queued (an update of a reservation or
    -- a cost pays no call).
    EXECUTE format('CREATE OR REPLACE TRIGGER %I AFTER UPDATE ON public.%I REFERENCING OLD TABLE AS viejas NEW TABLE AS nuevas'
                   ' FOR EACH STATEMENT WHEN (coalesce(current_setting(%L, true), '''') = ''1'')'
                   ' EXECUTE FUNCTION public.%I()',
                   left('tr_totales_anota_' || nombre_det || '_u', 63), nombre_det, cambiadas, funcion || '_anota');
    EXECUTE format('CREATE OR REPLACE TRIGGER %I AFTER DELETE ON public.%I REFERENCING OLD TABLE AS viejas'
                   ' FOR EACH STATEMENT EXECUTE FUNCTION public.%I()',
                   left('tr_totales_anota_' || nombre_det || '_d', 63), nombre_det, funcion || '_anota');
    -- The events: of an inserted or deleted line, and of an updated line whose key or a column the
    -- sums read changed (an update of a stamp or a reservation queues none). The condition is
    -- evaluated on the row as written, after the lines' BEFORE triggers, so a summed column they
    -- recompute when another column is set still queues its event (with columnas, a table without
    -- such triggers: only an update that sets one of the compared columns evaluates it; the server
    -- prepares a condition this long again for every statement that may fire its trigger, an
    -- update of a line's cost included); the statement trigger above
    -- notes the headers of the same rows. One event is enough for all the rows a trigger sees
    -- until an event of it fires (the first takes the whole list): each trigger keeps, in a
    -- transaction-local setting, a bit per trigger depth at which it has an event waiting, which
    -- its condition sets (calls of the server's own functions, no event queued) and its events
    -- clear when they fire. Per depth, so a statement left immediate still makes its totals at its
    -- end when it runs inside another statement on the lines. A subtransaction rolled back takes
    -- back its events and its settings together. A routine that makes the totals at once names
    -- both triggers in SET CONSTRAINTS.
    EXECUTE format('DROP TRIGGER IF EXISTS %I ON public.%I', left('tr_totales_' || nombre_det, 63), nombre_det);
    -- A writer's own insert (propios) queues none, as it notes none.
    EXECUTE format('CREATE CONSTRAINT TRIGGER %I AFTER INSERT OR DELETE ON public.%I'
                   ' DEFERRABLE INITIALLY DEFERRED FOR EACH ROW WHEN (%s%s) EXECUTE FUNCTION public.%I()',
                   left('tr_totales_' || nombre_det, 63), nombre_det, sin_propio, format(una_por_profundidad, cola, ultima),
                   funcion);
    EXECUTE format('DROP TRIGGER IF EXISTS %I ON public.%I', left('tr_totales_' || nombre_det || '_cambio', 63), nombre_det);
    EXECUTE format('CREATE CONSTRAINT TRIGGER %I AFTER UPDATE%s ON public.%I'
                   ' DEFERRABLE INITIALLY DEFERRED FOR EACH ROW WHEN (ROW(%s) IS DISTINCT FROM ROW(%s)'
                   ' AND (coalesce(current_setting(%L, true), '''') = ''1'' OR set_config(%L, ''1'', true) <> '''') AND %s)'
                   ' EXECUTE FUNCTION public.%I()',
                   left('tr_totales_' || nombre_det || '_cambio', 63), de_leidas, nombre_det,
                   leidas_o, leidas_n, cambiadas, cambiadas, format(una_por_profundidad, cola_c, ultima_c),
                   funcion);
END
$generador$;

COMMENT ON PROCEDURE qev_registra_totales(text, text, text, text, boolean, boolean) IS
    'Makes the triggers that keep a header''s total columns as sums over its lines';

-- A header whose totals its writer has just made itself: a line save that holds the header's lock,
-- has read the sums of its other lines after taking it and writes them with its own line's, as
-- the totals of qev_registra_totales compute them; the header's closing trigger, which has just
-- made them all from its lines and payments. The header's key (clave, a JSON array of its
-- values in the key's order, typed as the lines' columns) leaves the transaction's list of the
-- lines table detalle, wherever it stands in it; the other headers stay. The events already queued
-- then find nothing more to make for it at commit, and a later statement on its lines notes it
-- again. The list is a transaction-local setting any login may set or empty itself, which is why
-- the header's closing trigger (qev_registra_totales_cierre) makes every total again when it
-- leaves its pending states: this gives a caller nothing the setting did not. A list of that one
-- header (a form's save) is emptied without reading it.
CREATE OR REPLACE FUNCTION qev_totales_hechos(detalle text, clave json) RETURNS void
    LANGUAGE plpgsql
AS $funcion$
DECLARE
    marca text := 'qev.' || left('totales_' || lower(btrim(qev_totales_hechos.detalle)), 60);
    lista text := coalesce(current_setting(marca, true), '');
    resto text;
    nada  text;
BEGIN
    IF lista = '' THEN
        RETURN;
    ELSIF lista = qev_totales_hechos.clave::text THEN
        nada := set_config(marca, '', true);
        RETURN;
    END IF;
    -- The keys compared as values, a text's trailing blanks aside (a key of padded characters
    -- written from another column's type); the others kept as they were written.
    WITH buscada AS (SELECT jsonb_agg(CASE json_typeof(v) WHEN 'string' THEN to_jsonb(rtrim(v #>> '{}')) ELSE v::jsonb END
                                      ORDER BY i) AS k
                       FROM json_array_elements(qev_totales_hechos.clave) WITH ORDINALITY AS c(v, i))
    SELECT string_agg(l.x::text, ',' ORDER BY l.n) INTO resto
      FROM json_array_elements(('[' || lista || ']')::json) WITH ORDINALITY AS l(x, n)
     WHERE (SELECT jsonb_agg(CASE json_typeof(v) WHEN 'string' THEN to_jsonb(rtrim(v #>> '{}')) ELSE v::jsonb END
                             ORDER BY i)
              FROM json_array_elements(l.x) WITH ORDINALITY AS c(v, i)) IS DISTINCT FROM (SELECT k FROM buscada);
    nada := set_config(marca, coalesce(resto, ''), true);
END
$funcion$;
COMMENT ON FUNCTION qev_totales_hechos(text, json) IS
    'Takes a header whose writer made its totals itself out of the transaction''s list of its lines'' totals';
REVOKE ALL ON FUNCTION qev_totales_hechos(text, json) FROM PUBLIC, :"grupo_usuarios", qev_administradores;

-- Totals of a header made again when it leaves its pending states. The lists the totals' triggers
-- keep are transaction-local settings, which any login may set: a session that wrote lines and then
-- emptied its list (or marked its events as queued) would commit a header whose totals are not its
-- lines'. A row trigger on the header therefore sets, on an update that moves the state column from
-- one of estados to another value, each total column from its sum over the header's lines and
-- payments, read by the header's key, as the owner. Other updates pay only the condition. Named to
-- run after the kinds' own checks of a user's write (tr_estados_, tr_fa_...) and before the guard of
-- the header (tr_guarda_enc_), whatever a later one compares. sumas is a JSON object table ->
-- 'COLUMNA = expresión; ...', as qev_registra_totales takes each table's. The header then leaves
-- the transaction's list of each table whose totals make exactly those sums (made before this,
-- as qev_registra_documento does): the commit would find them made. The triggers named after it
-- only refuse a write or stamp it; none skips the row or sets a total.
CREATE OR REPLACE PROCEDURE qev_registra_totales_cierre(encabezado text, llave text, columna_estado text, estados text,
                                                        sumas jsonb)
    LANGUAGE plpgsql
AS $generador$
DECLARE
    nombre_enc   text := lower(btrim(qev_registra_totales_cierre.encabezado));
    claves       text[] := regexp_split_to_array(lower(btrim(qev_registra_totales_cierre.llave)), '\s*,\s*');
    lista_estado text[] := regexp_split_to_array(btrim(qev_registra_totales_cierre.estados), '\s*,\s*');
    estado       text := lower(btrim(qev_registra_totales_cierre.columna_estado));
    funcion      text := left('qev_totales_cierre_' || nombre_enc, 63);
    cuerpo       text := '';
    destinos     text := '';
    fuentes      text := '';
    tabla        text;
    lista        text;
    columnas     text;
    expresiones  text;
    une          text;
    orden        text;
    n_tabla      integer := 0;
    -- Per table: its sums as the totals' maker writes them, and its key as that maker reads it.
    sumas_t      text;
    valores_t    text;
    une_k        text;
    clave_t      text;
    cuantas      integer;
    hechos       text := '';
BEGIN
    IF to_regclass(format('public.%I', nombre_enc)) IS NULL THEN
        RAISE EXCEPTION 'No existe la tabla %', nombre_enc;
    END IF;
    -- One statement for all the tables: each table's sums in a subquery of its own (an aggregate
    -- without grouping, one row even with no rows), its rows read by the header's key; the
    -- subqueries side by side, their columns into NEW's.
    FOR tabla, lista IN SELECT lower(btrim(t.k)), t.v FROM jsonb_each_text(coalesce(qev_registra_totales_cierre.sumas, '{}')) t(k, v)
                         ORDER BY 1 LOOP
        IF to_regclass(format('public.%I', tabla)) IS NULL THEN
            RAISE EXCEPTION 'No existe la tabla %', tabla;
        END IF;
        n_tabla := n_tabla + 1;
        -- With the same sums in the words of the table's totals (qev_registra_totales): its
        -- columns and its values.
        SELECT string_agg(format('NEW.%I', lower(btrim(split_part(s, '=', 1)))), ', ' ORDER BY n),
               string_agg(format('coalesce(sum(%s), 0) AS c%s', substr(s, strpos(s, '=') + 1), n), ', ' ORDER BY n),
               string_agg(format('t%s.c%s', n_tabla, n), ', ' ORDER BY n),
               string_agg(format('%I', lower(btrim(split_part(s, '=', 1)))), ', ' ORDER BY n),
               string_agg(format('s.c%s', n), ', ' ORDER BY n)
          INTO columnas, expresiones, lista, sumas_t, valores_t
          FROM unnest(regexp_split_to_array(lista, '\s*;\s*')) WITH ORDINALITY AS x(s, n)
         WHERE btrim(s) <> '';
        SELECT string_agg(format('d.%I = NEW.%I', c, c), ' AND ') INTO une FROM unnest(claves) c;
        -- And its key as that maker reads it from the list, typed as the table's columns.
        SELECT string_agg(format('d.%I = qev_k%s', k.c, k.n), ' AND ' ORDER BY k.n),
               string_agg(format('NEW.%I::%s', k.c, format_type(a.atttypid, a.atttypmod)), ', ' ORDER BY k.n), count(*)
          INTO une_k, clave_t, cuantas
          FROM unnest(claves) WITH ORDINALITY AS k(c, n)
          JOIN pg_attribute a ON a.attrelid = format('public.%I', tabla)::regclass AND a.attname = k.c
                             AND a.attnum > 0 AND NOT a.attisdropped;
        -- Its rows read in their primary key's order past the header's key, as the totals' maker
        -- reads the lines.
        orden := qev_orden_tras_llave(format('public.%I', tabla)::regclass, claves);
        IF columnas IS NOT NULL THEN
            destinos := destinos || CASE WHEN destinos = '' THEN '' ELSE ', ' END || columnas;
            cuerpo := cuerpo || CASE WHEN cuerpo = '' THEN '' ELSE ', ' END || lista;
            fuentes := fuentes || CASE WHEN fuentes = '' THEN '' ELSE E'\n     CROSS JOIN ' END
                       || format('(SELECT %s FROM (SELECT * FROM public.%I d WHERE %s%s) d) t%s', expresiones, tabla, une,
                                 coalesce(orden, ''), n_tabla);
            -- The header has just taken every sum the table's totals would make for it at commit
            -- (the same columns from the same expressions over the same rows: their maker's text
            -- holds this statement, the sums of the header's lines by its whole key), from every
            -- row earlier statements wrote: it leaves that table's list (qev_totales_hechos). A
            -- later statement on the table notes it again. Tables whose totals make other sums,
            -- or none, keep their lists.
            IF cuantas = cardinality(claves)
               AND strpos((SELECT p.prosrc FROM pg_proc p
                            WHERE p.oid = to_regprocedure(format('public.%I(text)', left('qev_totales_' || tabla, 63) || '_hace'))),
                          format('UPDATE public.%I e SET (%s) = ROW(%s) FROM (SELECT %s FROM (SELECT * FROM public.%I d WHERE %s%s) d) s',
                                 nombre_enc, sumas_t, valores_t, expresiones, tabla, une_k, coalesce(orden, ''))) > 0 THEN
                hechos := hechos || format(E'    IF current_setting(%L, true) <> '''' THEN\n'
                                           || E'        nada := public.qev_totales_hechos(%L, json_build_array(%s));\n'
                                           || E'    END IF;\n',
                                           'qev.' || left('totales_' || tabla, 60), tabla, clave_t);
            END IF;
        END IF;
    END LOOP;
    IF cuerpo <> '' THEN
        cuerpo := format(E'    SELECT %s INTO %s\n      FROM %s;\n', cuerpo, destinos, fuentes) || hechos;
    END IF;
    EXECUTE format('DROP TRIGGER IF EXISTS %I ON public.%I', left('tr_guarda_cierre_' || nombre_enc, 63), nombre_enc);
    IF cuerpo = '' THEN
        EXECUTE format('DROP FUNCTION IF EXISTS public.%I()', funcion);
        RETURN;
    END IF;
    -- Planned without sequential scans, as the totals' own maker: a plan made while the tables were
    -- small would read every line of every document later. One plan, made once for the session by
    -- the header's key (a plan for each header's values was made again at every change of state
    -- whose statement did not ask for one plan itself, a user's cancellation say).
    EXECUTE format($f$CREATE OR REPLACE FUNCTION public.%I() RETURNS trigger LANGUAGE plpgsql
    SECURITY DEFINER SET search_path = public, pg_temp SET enable_seqscan = off SET plan_cache_mode = force_generic_plan
    AS $c$
#variable_conflict use_column
DECLARE
    nada text;
BEGIN
%s    RETURN NEW;
END
$c$$f$, funcion, cuerpo);
    -- Only its trigger calls it.
    EXECUTE format('REVOKE ALL ON FUNCTION public.%I() FROM PUBLIC, %I, qev_administradores', funcion, qev_grupo_usuarios());
    EXECUTE format('CREATE TRIGGER %I BEFORE UPDATE ON public.%I FOR EACH ROW'
                   ' WHEN (OLD.%I::text = ANY (%L::text[]) AND NOT coalesce(NEW.%I::text = ANY (%L::text[]), false))'
                   ' EXECUTE FUNCTION public.%I()',
                   left('tr_guarda_cierre_' || nombre_enc, 63), nombre_enc, estado, lista_estado, estado, lista_estado,
                   funcion);
END
$generador$;

COMMENT ON PROCEDURE qev_registra_totales_cierre(text, text, text, text, jsonb) IS
    'Makes the trigger that sets a header''s total columns from its lines and payments when it leaves its pending states';

-- The states a document may pass through. Makes a row trigger on the table that refuses a change of
-- the state column to a pair not listed; transiciones is a comma list of 'A>B' pairs ('P>F, P>X,
-- F>X'). A row whose state stays as it was passes.
CREATE OR REPLACE PROCEDURE qev_registra_estados(tabla text, llave text, columna_estado text, transiciones text)
    LANGUAGE plpgsql
AS $generador$
DECLARE
    nombre_tabla text := lower(btrim(qev_registra_estados.tabla));
    claves       text[] := regexp_split_to_array(lower(btrim(qev_registra_estados.llave)), '\s*,\s*');
    estado       text := lower(btrim(qev_registra_estados.columna_estado));
    pares        text[] := regexp_split_to_array(regexp_replace(btrim(qev_registra_estados.transiciones), '\s', '', 'g'), ',');
    funcion      text := left('qev_estados_' || nombre_tabla, 63);
    documento    text;
BEGIN
    IF to_regclass(format('public.%I', nombre_tabla)) IS NULL THEN
        RAISE EXCEPTION 'No existe la tabla %', nombre_tabla;
    END IF;
    IF EXISTS (SELECT FROM unnest(pares) p WHERE p !~ '^[^>]+>[^>]+$') THEN
        RAISE EXCEPTION 'Transiciones no válidas para %: %', nombre_tabla, qev_registra_estados.transiciones;
    END IF;
    SELECT string_agg(format('rtrim(NEW.%I::text)', c), ' || ''-'' || ') INTO documento FROM unnest(claves) c;
    EXECUTE format($f$CREATE OR REPLACE FUNCTION public.%I() RETURNS trigger LANGUAGE plpgsql AS $c$
BEGIN
    IF NOT ((rtrim(OLD.%I::text) || '>' || rtrim(NEW.%I::text)) = ANY (%L::text[])) THEN
        RAISE EXCEPTION 'Se detectó que el documento %% no puede pasar del estado %% al estado %%', %s,
              rtrim(OLD.%I::text), rtrim(NEW.%I::text) USING ERRCODE = 'P0001';
    END IF;
    RETURN NEW;
END
$c$$f$, funcion, estado, estado, pares, documento, estado, estado);
    EXECUTE format('CREATE OR REPLACE TRIGGER %I BEFORE UPDATE OF %I ON public.%I FOR EACH ROW'
                   ' WHEN (OLD.%I IS DISTINCT FROM NEW.%I) EXECUTE FUNCTION public.%I()',
                   left('tr_estados_' || nombre_tabla, 63), estado, nombre_tabla, estado, estado, funcion);
END
$generador$;

COMMENT ON PROCEDURE qev_registra_estados(text, text, text, text) IS
    'Makes the trigger that lets a document''s state change only along the listed transitions';

REVOKE ALL ON PROCEDURE qev_registra_guarda(text, text, text, text, text, text, text, text),
                        qev_registra_totales(text, text, text, text, boolean, boolean),
                        qev_registra_totales_cierre(text, text, text, text, jsonb),
                        qev_registra_estados(text, text, text, text) FROM PUBLIC, :"grupo_usuarios", qev_administradores;

-- Control rows: whatever the client sends, a row belongs to this connection.
CREATE OR REPLACE FUNCTION qev_control_sella() RETURNS trigger
    LANGUAGE plpgsql
AS $funcion$
BEGIN
    NEW.PROCESO_ID := pg_backend_pid();
    NEW.INICIO_SESION := (SELECT a.backend_start FROM pg_catalog.pg_stat_activity a WHERE a.pid = pg_backend_pid());
    RETURN NEW;
END
$funcion$;

COMMENT ON FUNCTION qev_control_sella() IS 'Stamps a control row with this connection''s process id and start';

CREATE OR REPLACE TRIGGER TR_TM_PARAMETRO_TRIGGER_SELLA BEFORE INSERT OR UPDATE ON TM_PARAMETRO_TRIGGER
    FOR EACH ROW EXECUTE FUNCTION qev_control_sella();

-- Takes (and deletes) this connection's newest control row; rows an earlier connection with the
-- same process id left behind are purged.
CREATE OR REPLACE FUNCTION qev_control_toma() RETURNS char(5)
    LANGUAGE plpgsql
AS $funcion$
DECLARE
    inicio timestamptz := (SELECT a.backend_start FROM pg_catalog.pg_stat_activity a WHERE a.pid = pg_backend_pid());
    codigo char(5);
BEGIN
    DELETE FROM TM_PARAMETRO_TRIGGER t WHERE t.PROCESO_ID = pg_backend_pid() AND t.INICIO_SESION <> inicio;
    DELETE FROM TM_PARAMETRO_TRIGGER t
     WHERE t.ID_TMP = (SELECT max(m.ID_TMP) FROM TM_PARAMETRO_TRIGGER m
                        WHERE m.PROCESO_ID = pg_backend_pid() AND m.INICIO_SESION = inicio)
    RETURNING t.CODIGO1_TMP INTO codigo;
    RETURN codigo;
END
$funcion$;

COMMENT ON FUNCTION qev_control_toma() IS 'CODIGO1_TMP of this connection''s newest control row, which it deletes; Null when none';

-- Whether the range of invoice numbers a series form read has changed under it: a new range
-- (fila_leida 0) that now exists, or one read (fila_leida 1) that is gone or whose first number,
-- authorisation or state are no longer those read. The authorisations come compared as written.
CREATE OR REPLACE FUNCTION qev_correlativo_cambiado(existe boolean, fila_leida integer,
                                                    numero_ini bigint, numero_ini_leido bigint,
                                                    autorizacion text, autorizacion_leida text,
                                                    estado bpchar, estado_leido bpchar) RETURNS boolean
    LANGUAGE sql IMMUTABLE
RETURN (qev_correlativo_cambiado.fila_leida = 0 AND qev_correlativo_cambiado.existe)
       OR (qev_correlativo_cambiado.fila_leida = 1
           AND (NOT qev_correlativo_cambiado.existe
                OR qev_correlativo_cambiado.numero_ini IS DISTINCT FROM qev_correlativo_cambiado.numero_ini_leido
                OR qev_correlativo_cambiado.autorizacion IS DISTINCT FROM qev_correlativo_cambiado.autorizacion_leida
                OR qev_correlativo_cambiado.estado <> qev_correlativo_cambiado.estado_leido));

COMMENT ON FUNCTION qev_correlativo_cambiado(boolean, integer, bigint, bigint, text, text, bpchar, bpchar) IS
    'Whether a range of a series changed since its form read it (appeared, gone, or another start, authorisation or state)';
