-- Rights of the central database: the shared rule, the login's companies and option rights.
\set grupo_usuarios qev_usuarios
\ir ../../rutinas/derechos.sql

-- The login's companies (GN_USUARIO_EMPRESA), Null for an administrator (every company). The
-- policies call it through a scalar sub-select, once per statement. It and gn_tiene_permiso only
-- read: parallel restricted (run by the query's leader), so the statements that call them may still
-- scan large tables in parallel.
CREATE OR REPLACE FUNCTION qev_empresas_usuario() RETURNS char[]
    LANGUAGE plpgsql STABLE SECURITY DEFINER PARALLEL RESTRICTED
    SET search_path = public, pg_temp
AS $funcion$
BEGIN
    IF qev_es_administrador() THEN
        RETURN NULL;
    END IF;
    RETURN ARRAY(SELECT e.CODIGO_EMPRESA FROM GN_USUARIO_EMPRESA e WHERE e.USUARIO = qev_usuario());
END
$funcion$;
ALTER FUNCTION qev_empresas_usuario() OWNER TO qev_owner;
REVOKE ALL ON FUNCTION qev_empresas_usuario() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION qev_empresas_usuario() TO qev_usuarios, qev_administradores;
COMMENT ON FUNCTION qev_empresas_usuario() IS 'Companies of the session''s login; Null for an administrator (all)';

-- Refuses a company the login may not reach (the owner's routines, which row security does not
-- bind, call it first).
CREATE OR REPLACE FUNCTION qev_exige_empresa(codigo_empresa char) RETURNS void
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path = public, pg_temp
AS $funcion$
BEGIN
    IF qev_es_administrador() THEN
        RETURN;
    END IF;
    IF qev_exige_empresa.codigo_empresa IS NULL
       OR NOT EXISTS (SELECT FROM GN_USUARIO_EMPRESA e
                       WHERE e.USUARIO = qev_usuario() AND e.CODIGO_EMPRESA = qev_exige_empresa.codigo_empresa) THEN
        RAISE EXCEPTION 'El usuario % no tiene acceso a la empresa %', qev_usuario(),
                        coalesce(rtrim(qev_exige_empresa.codigo_empresa), '')
              USING ERRCODE = 'P0001';
    END IF;
END
$funcion$;
ALTER FUNCTION qev_exige_empresa(char) OWNER TO qev_owner;
REVOKE ALL ON FUNCTION qev_exige_empresa(char) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION qev_exige_empresa(char) TO qev_usuarios, qev_administradores;
COMMENT ON FUNCTION qev_exige_empresa(char) IS 'Refuses when the session''s login has no access to the company';

-- Option rights of the session's user (GN_USUARIO.PERMITE_<permiso>); administrators need them too.
-- The flag a right names in a user's row (Null: no such right); one expression, inlined where used.
CREATE OR REPLACE FUNCTION gn_permiso_usuario(u GN_USUARIO, permiso text) RETURNS smallint
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
    SELECT CASE upper(permiso)
               WHEN 'ADM' THEN u.PERMITE_ADM
               WHEN 'OPE' THEN u.PERMITE_OPE
               WHEN 'AUT' THEN u.PERMITE_AUT
               WHEN 'IMP' THEN u.PERMITE_IMP
               WHEN 'COS' THEN u.PERMITE_COS
           END
$$;
COMMENT ON FUNCTION gn_permiso_usuario(GN_USUARIO, text) IS 'The flag PERMITE_<permiso> of a user''s row';

CREATE OR REPLACE FUNCTION gn_tiene_permiso(permiso text) RETURNS boolean
    LANGUAGE plpgsql STABLE PARALLEL RESTRICTED
AS $funcion$
DECLARE
    valor smallint;
BEGIN
    SELECT gn_permiso_usuario(u, gn_tiene_permiso.permiso) INTO valor FROM GN_USUARIO u WHERE u.USUARIO = qev_usuario();
    RETURN coalesce(valor, 0) = 1;
END
$funcion$;
COMMENT ON FUNCTION gn_tiene_permiso(text) IS 'Whether the session''s user has the right PERMITE_<permiso>';

-- Reads the user's row itself (every save calls it): one function call, not two.
CREATE OR REPLACE FUNCTION gn_exige_permiso(permiso text) RETURNS void
    LANGUAGE plpgsql STABLE
AS $funcion$
DECLARE
    valor smallint;
BEGIN
    SELECT gn_permiso_usuario(u, gn_exige_permiso.permiso) INTO valor FROM GN_USUARIO u WHERE u.USUARIO = qev_usuario();
    IF coalesce(valor, 0) <> 1 THEN
        RAISE EXCEPTION 'El usuario % no tiene el permiso % para esta operación', qev_usuario(), gn_exige_permiso.permiso
              USING ERRCODE = 'P0001';
    END IF;
END
$funcion$;
COMMENT ON FUNCTION gn_exige_permiso(text) IS 'Refuses when the session''s user lacks the right PERMITE_<permiso>';

-- The write right of the rule's statement check.
CREATE OR REPLACE FUNCTION qev_exige_derecho(derecho text) RETURNS void
    LANGUAGE plpgsql STABLE
AS $funcion$
BEGIN
    PERFORM gn_exige_permiso(qev_exige_derecho.derecho);
END
$funcion$;
COMMENT ON FUNCTION qev_exige_derecho(text) IS 'Refuses a write when the session''s user lacks the table''s right';
