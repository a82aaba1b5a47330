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
