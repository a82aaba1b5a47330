-- Rights of the till database: the rule every table follows (rutinas/derechos.sql) and what the
-- till puts in it. A till login writes the till's tables when it has a PV_USUARIO row; the till
-- keeps no companies per login, so every login reaches every company of the till.
\set grupo_usuarios qev_pv_usuarios
\ir ../../rutinas/derechos.sql

-- Every company of the till, for any login: the policies' Null.
CREATE OR REPLACE FUNCTION qev_empresas_usuario() RETURNS char(5)[]
    LANGUAGE sql STABLE PARALLEL SAFE
    RETURN CAST(NULL AS char(5)[]);

COMMENT ON FUNCTION qev_empresas_usuario() IS 'The login''s companies: on the till, Null (all of them)';

-- The till program's own check: an administrator, or a login with a till user row.
CREATE OR REPLACE FUNCTION pv_exige_usuario() RETURNS void
    LANGUAGE plpgsql STABLE
    SET search_path = public, pg_temp
AS $funcion$
BEGIN
    IF NOT qev_es_administrador()
       AND NOT EXISTS (SELECT FROM PV_USUARIO u WHERE u.USUARIO = qev_usuario()) THEN
        RAISE EXCEPTION 'No se encontró la información del usuario: %, IMPOSIBLE UTILIZAR EL SISTEMA.', qev_usuario();
    END IF;
END
$funcion$;

COMMENT ON FUNCTION pv_exige_usuario() IS 'Refuses a login that is neither an administrator nor a till user';

-- The write right of the till's tables: 'PV', a till user row.
CREATE OR REPLACE FUNCTION qev_exige_derecho(derecho text) RETURNS void
    LANGUAGE plpgsql STABLE
    SET search_path = public, pg_temp
AS $funcion$
BEGIN
    IF qev_exige_derecho.derecho = 'PV' THEN
        PERFORM pv_exige_usuario();
    ELSE
        RAISE EXCEPTION 'Derecho no válido en el punto de venta: %', qev_exige_derecho.derecho;
    END IF;
END
$funcion$;

COMMENT ON FUNCTION qev_exige_derecho(text) IS 'Refuses a write without the right: on the till, PV (a till user row)';

-- The copies the start of day loads (pv_inicio_dia_tablas()) are the centre's: on a till it has
-- loaded once, the synchroniser (an administrator) alone changes them, and a cashier only reads
-- them. A till no start of day has loaded keeps its catalogues with its own forms, which ask a
-- right of their own (PERMITE_CAT: pricing what one sells is not selling it); the copies no till
-- form keeps (devices, associations, sub-codes, stock) are the administrators' there too.
CREATE OR REPLACE FUNCTION pv_caja_sincronizada() RETURNS boolean
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path = public, pg_temp
    RETURN EXISTS (SELECT FROM PV_SINCRONIZACION s WHERE s.DIRECCION = 'INICIO_DIA');

COMMENT ON FUNCTION pv_caja_sincronizada() IS 'Whether a start of day has loaded the till''s catalogue copies';

-- Whether the login holds the right to keep the till's own catalogues.
CREATE OR REPLACE FUNCTION pv_permite_catalogos() RETURNS boolean
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path = public, pg_temp
    RETURN EXISTS (SELECT FROM PV_USUARIO u WHERE u.USUARIO = qev_usuario() AND u.PERMITE_CAT = 1);

COMMENT ON FUNCTION pv_permite_catalogos() IS 'Whether the login''s till user row holds the catalogues right (PERMITE_CAT)';

-- Whether the login changes a copy: formas, whether a till form keeps it.
CREATE OR REPLACE FUNCTION pv_escribe_catalogos(formas boolean DEFAULT true) RETURNS boolean
    LANGUAGE sql STABLE
    SET search_path = public, pg_temp
    RETURN qev_es_administrador()
           OR (pv_escribe_catalogos.formas AND NOT pv_caja_sincronizada() AND pv_permite_catalogos());

COMMENT ON FUNCTION pv_escribe_catalogos(boolean) IS
    'Whether the login changes the till''s catalogue copies: an administrator, or on a till no start of day has loaded a till user with the catalogues right, where a till form keeps the copy';

-- The refusal, naming the table as the messages do.
CREATE OR REPLACE FUNCTION pv_exige_catalogos(tabla text, formas boolean DEFAULT true) RETURNS void
    LANGUAGE plpgsql STABLE
    SET search_path = public, pg_temp
AS $funcion$
DECLARE
    nombre text;
BEGIN
    IF pv_escribe_catalogos(pv_exige_catalogos.formas) THEN
        RETURN;
    END IF;
    nombre := coalesce((SELECT n.NOMBRE FROM QEV_NOMBRE_TABLA n WHERE n.TABLA = upper(pv_exige_catalogos.tabla)),
                       lower(pv_exige_catalogos.tabla));
    IF pv_exige_catalogos.formas AND NOT pv_caja_sincronizada() THEN
        RAISE EXCEPTION 'No puede modificar % en esta caja: solo un usuario con derecho a los catálogos de la caja o un administrador puede cambiar esa información.',
              nombre;
    END IF;
    RAISE EXCEPTION 'No puede modificar % en esta caja: vienen del inicio de día y solo el sincronizador o un administrador puede cambiar esa información.',
          nombre;
END
$funcion$;

COMMENT ON FUNCTION pv_exige_catalogos(text, boolean) IS
    'Refuses a change of a catalogue copy the start of day loads to a login that may not make it';

-- The row check of a copy's writes (tr_pv_copia, made for each copy by rutinas/990; the argument
-- 'sin_forma' for a copy no till form keeps). A login that may not change the copy may still
-- rewrite a row with the values it holds: the parameters form saves the whole row with its
-- counters, an upsert that reaches the update of the row it names.
CREATE OR REPLACE FUNCTION pv_copia_cargada() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = public, pg_temp
AS $funcion$
DECLARE
    formas constant boolean := TG_NARGS = 0 OR TG_ARGV[0] <> 'sin_forma';
    llave  text;
    existe boolean;
BEGIN
    IF pv_escribe_catalogos(formas) THEN
        RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_OP = 'UPDATE' AND NEW IS NOT DISTINCT FROM OLD THEN
        RETURN NEW;
    END IF;
    IF TG_OP = 'INSERT' THEN
        SELECT string_agg(format('t.%I = ($1).%I', a.attname, a.attname), ' AND ') INTO llave
          FROM pg_catalog.pg_index i
          JOIN pg_catalog.pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY (i.indkey)
         WHERE i.indrelid = TG_RELID AND i.indisprimary;
        IF llave IS NOT NULL THEN
            EXECUTE format('SELECT EXISTS (SELECT FROM %s t WHERE %s)', TG_RELID::regclass, llave) INTO existe USING NEW;
            IF existe THEN
                RETURN NEW;
            END IF;
        END IF;
    END IF;
    PERFORM pv_exige_catalogos(TG_TABLE_NAME, formas);
    RETURN NULL;
END
$funcion$;

COMMENT ON FUNCTION pv_copia_cargada() IS
    'Row trigger of the start of day''s copies: only a login that may change them does, but for a rewrite of the values held';
REVOKE ALL ON FUNCTION pv_copia_cargada() FROM PUBLIC, qev_pv_usuarios, qev_administradores;
