-- Every routine a program user may execute, found in the catalogue (so a new one is walked too),
-- called by a user of TLE with every right and the keys of the other company, TLB. A routine that
-- runs as its owner and takes a company must refuse TLB with the company's message; one that runs
-- as the caller, or as the plain saves' role qev_escritura (row security binds both), may answer,
-- but must leave every row of TLB as it was,
-- neither written nor locked. A routine that runs as its owner without taking a company reads
-- nothing of a company and is named below with what it does. Run by ./qev test inside a
-- transaction that is rolled back.

\set ON_ERROR_STOP 1

\ir dos_empresas.psql

CREATE ROLE qev_otra_a LOGIN IN ROLE qev_usuarios;
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM, PERMITE_OPE, PERMITE_AUT, PERMITE_IMP,
                        PERMITE_COS)
VALUES ('qev_otra_a', 'A', 'A', 1, 1, 1, 1, 1);
INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('qev_otra_a', 'TLE');

-- Routines that run as their owner without a company among their parameters: what each one does.
CREATE TEMPORARY TABLE sin_empresa (rutina text PRIMARY KEY, que text NOT NULL);
INSERT INTO sin_empresa VALUES
    ('qev_empresas_usuario()', 'the caller''s own companies');

-- The keys of TLB a routine's parameters are given, by name: each column of a table of TLB with its
-- value in the first line of a movement (a warehouse, location and product that go together), of an
-- invoice, then in the first row of the other tables. A list is named by its singular.
CREATE TEMPORARY TABLE clave_b (nombre text PRIMARY KEY, valor text);
CREATE FUNCTION pg_temp.claves_b() RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    t text;
    c text;
    v text;
BEGIN
    FOR t IN SELECT d.tabla FROM qev_derecho d
              WHERE EXISTS (SELECT FROM pg_attribute a WHERE a.attrelid = d.tabla::regclass AND a.attname = 'codigo_empresa')
              ORDER BY array_position(ARRAY['in_movimiento_det', 'in_movimiento_enc', 'fa_factura_enc', 'fa_factura_det'],
                                      d.tabla::text),
                       d.tabla LIKE '%\_det', d.tabla LOOP
        FOR c IN SELECT a.attname FROM pg_attribute a
                  WHERE a.attrelid = t::regclass AND a.attnum > 0 AND NOT a.attisdropped AND a.attname <> 'codigo_empresa'
                    AND NOT EXISTS (SELECT FROM clave_b k WHERE k.nombre = a.attname) LOOP
            EXECUTE format('SELECT %I::text FROM %I WHERE codigo_empresa = ''TLB'' AND %1$I IS NOT NULL LIMIT 1', c, t) INTO v;
            IF v IS NOT NULL THEN
                INSERT INTO clave_b VALUES (c, v);
            END IF;
        END LOOP;
    END LOOP;
END
$$;
SELECT pg_temp.claves_b();

-- A parameter's value: the company TLB, the key of TLB its name says, or a plain value of its type.
CREATE FUNCTION pg_temp.argumento(nombre text, tipo oid) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
    n text := lower(regexp_replace(coalesce(nombre, ''), '^(p_|_)', ''));
    elemento oid := (SELECT t.typelem FROM pg_type t WHERE t.oid = tipo AND t.typcategory = 'A');
    singular text;
    v text;
    nombre_tipo text := CASE WHEN tipo = 'bpchar'::regtype THEN 'bpchar' ELSE format_type(tipo, NULL) END;
BEGIN
    IF elemento IS NOT NULL AND elemento <> 0 THEN
        singular := CASE WHEN n ~ 'ones$' THEN regexp_replace(n, 'es$', '') ELSE regexp_replace(n, 's$', '') END;
        v := pg_temp.argumento(singular, elemento);
        RETURN format('ARRAY[%s]::%s', v, CASE WHEN elemento = 'bpchar'::regtype THEN 'bpchar[]' ELSE format_type(tipo, NULL) END);
    END IF;
    IF n IN ('codigo_empresa', 'empresa') THEN
        RETURN format('%L::%s', 'TLB', nombre_tipo);
    END IF;
    SELECT k.valor INTO v FROM clave_b k
     WHERE k.nombre IN (n, 'codigo_' || n, 'numero_' || n, n || '_' || 'producto')
        OR (length(n) >= 5 AND k.nombre LIKE 'codigo\_' || left(n, 5) || '%')
     ORDER BY k.nombre = n DESC, k.nombre = 'codigo_' || n DESC, k.nombre = 'numero_' || n DESC, k.nombre
     LIMIT 1;
    IF v IS NOT NULL THEN
        BEGIN
            EXECUTE format('SELECT %L::%s', v, nombre_tipo);
            RETURN format('%L::%s', v, nombre_tipo);
        EXCEPTION WHEN OTHERS THEN
            NULL;
        END;
    END IF;
    RETURN CASE (SELECT t.typcategory FROM pg_type t WHERE t.oid = tipo)
               WHEN 'N' THEN format('1::%s', nombre_tipo)
               WHEN 'S' THEN format('%L::%s', '1', nombre_tipo)
               WHEN 'D' THEN format('localtimestamp(0)::%s', nombre_tipo)
               WHEN 'B' THEN 'false'
               ELSE format('NULL::%s', nombre_tipo) END;
END
$$;

-- The routines, each with its call.
CREATE TEMPORARY TABLE rutina_b (firma text PRIMARY KEY, propietario boolean, con_empresa boolean, llamada text,
                                 resultado text, cambia text);
INSERT INTO rutina_b (firma, propietario, con_empresa, llamada)
SELECT p.oid::regprocedure::text, p.prosecdef AND p.proowner = 'qev_owner'::regrole,
       EXISTS (SELECT FROM unnest(p.proargnames) n WHERE lower(n) IN ('codigo_empresa', 'empresa')),
       format('%s %s(%s)', CASE p.prokind WHEN 'p' THEN 'CALL' ELSE 'SELECT' END, p.oid::regproc,
              (SELECT string_agg(CASE WHEN m.modo = 'o' THEN 'NULL'
                                      ELSE CASE WHEN m.modo = 'v' THEN 'VARIADIC ' ELSE '' END
                                           || pg_temp.argumento(p.proargnames[a.n], a.tipo) END, ', ' ORDER BY a.n)
                 FROM unnest(coalesce(p.proallargtypes, p.proargtypes::oid[])) WITH ORDINALITY AS a(tipo, n)
                 LEFT JOIN LATERAL (SELECT coalesce(p.proargmodes[a.n], 'i') AS modo) m ON true
                WHERE m.modo <> 't' AND (p.prokind = 'p' OR m.modo <> 'o')))
  FROM pg_proc p
 WHERE p.pronamespace = 'public'::regnamespace AND p.prokind IN ('f', 'p')
   AND p.prorettype NOT IN ('trigger'::regtype, 'event_trigger'::regtype)
   AND has_function_privilege('qev_usuarios', p.oid, 'EXECUTE')
   AND NOT EXISTS (SELECT FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass AND d.objid = p.oid AND d.deptype = 'e');

-- Every row of TLB with where it lies and its locker: a write or a lock changes it.
CREATE FUNCTION pg_temp.huella_b() RETURNS text LANGUAGE plpgsql AS $$
DECLARE
    consulta text;
    huella text;
BEGIN
    SELECT string_agg(format('SELECT %L AS t, x.ctid::text AS c, x.xmax::text AS m, md5(x::text) AS h FROM %I x'
                             ' WHERE x.codigo_empresa = ''TLB''', d.tabla, d.tabla), ' UNION ALL ')
      INTO consulta
      FROM qev_derecho d
     WHERE EXISTS (SELECT FROM pg_attribute a WHERE a.attrelid = d.tabla::regclass AND a.attname = 'codigo_empresa');
    EXECUTE format('SELECT md5(string_agg(t || c || m || h, '','' ORDER BY t, c)) FROM (%s) f', consulta) INTO huella;
    RETURN huella;
END
$$;

-- Each call as the user of TLE, in a subtransaction undone afterwards.
CREATE FUNCTION pg_temp.recorre_b() RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    r record;
    antes text;
    despues text;
    obtenido text;
BEGIN
    SET LOCAL lock_timeout = '2s';
    FOR r IN SELECT * FROM rutina_b ORDER BY firma LOOP
        antes := pg_temp.huella_b();
        despues := NULL;
        BEGIN
            SET LOCAL SESSION AUTHORIZATION qev_otra_a;
            EXECUTE r.llamada;
            RESET SESSION AUTHORIZATION;
            despues := pg_temp.huella_b();
            RAISE EXCEPTION USING ERRCODE = 'QEV99';
        EXCEPTION WHEN SQLSTATE 'QEV99' THEN
            obtenido := 'ok';
        WHEN OTHERS THEN
            obtenido := SQLSTATE || ' ' || SQLERRM;
        END;
        RESET SESSION AUTHORIZATION;
        UPDATE rutina_b SET resultado = obtenido, cambia = CASE WHEN despues IS DISTINCT FROM antes AND despues IS NOT NULL
                                                                     THEN 'TLB cambió' END
         WHERE firma = r.firma;
    END LOOP;
END
$$;
SELECT pg_temp.recorre_b();

SELECT pg_temp.comprueba(count(*) >= 50, 'routines walked: ' || count(*)) FROM rutina_b;
SELECT pg_temp.comprueba(count(*) >= 30, 'routines that run as their owner with a company: ' || count(*))
  FROM rutina_b WHERE propietario AND con_empresa;
SELECT pg_temp.comprueba(count(*) = 0, 'routines: ' || string_agg(format('%s [%s] -> %s %s', r.firma, r.llamada, r.resultado,
                                                                        coalesce(r.cambia, '')), E';\n'))
  FROM rutina_b r
 WHERE r.cambia IS NOT NULL
    -- Refused for the company, or already for a value that does not fit its parameter (before any work).
    OR (r.propietario AND r.con_empresa AND r.resultado <> 'P0001 El usuario qev_otra_a no tiene acceso a la empresa TLB'
        AND r.resultado NOT LIKE '22%')
    OR (r.propietario AND NOT r.con_empresa AND NOT EXISTS (SELECT FROM sin_empresa s WHERE s.rutina = r.firma));
