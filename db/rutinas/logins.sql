-- Logins of the program users: made, given a new password and dropped only through the functions
-- below, never by DDL that the programs write themselves.
--
-- Included by the database's own routine file, which sets the psql variable grupo_usuarios to the
-- database's users' group. Applied as qev_owner, again whenever it changes; the functions are
-- handed over to qev_gestor_logins, the one role with CREATEROLE, and run as it (SECURITY
-- DEFINER). Only the administrators may call them, and each call checks again who the session's
-- login is, which name it names and what that login is on the server:
--   * the caller is a superuser or a member of qev_administradores;
--   * the name is a plain lower-case name of at most 15 characters (GN_USUARIO.USUARIO), and not
--     sa, postgres, public, none, pg_* or a group role of the suite;
--   * an existing login is touched only when it is a plain login whose groups are the suite's
--     users' groups (and the administrators' group, when the caller is a superuser or the login
--     is the caller's own);
--   * a password arrives only as a SCRAM-SHA-256 verifier made by the client; anything else
--     would be taken by the server as a clear-text password, so it is refused.
-- A login leaves this database's users' group when it is deleted here, taking with it what it
-- made for itself in this database, and is dropped when that was its last users' group. Role DDL
-- is transactional: a caller's ROLLBACK undoes it.
--
-- The functions are written CREATE OR REPLACE: a later schema file applies this file again, so
-- that an existing database gets the current bodies.

-- The users' group these functions grant.
CREATE OR REPLACE FUNCTION qev_login_grupo() RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN :'grupo_usuarios';

COMMENT ON FUNCTION qev_login_grupo() IS 'Users'' group that the login functions of this database grant';

-- Refuses a caller that is not an administrator; True for a superuser.
CREATE OR REPLACE FUNCTION qev_login_llamador() RETURNS boolean
    LANGUAGE plpgsql STABLE
    SET search_path = pg_catalog, pg_temp
AS $funcion$
DECLARE
    es_superusuario boolean;
BEGIN
    SELECT r.rolsuper INTO es_superusuario FROM pg_roles r WHERE r.rolname = session_user;
    IF es_superusuario THEN
        RETURN true;
    END IF;
    IF pg_has_role(session_user, 'qev_administradores', 'MEMBER') THEN
        RETURN false;
    END IF;
    RAISE EXCEPTION 'Solo un administrador del sistema puede crear, modificar o eliminar usuarios.'
        USING ERRCODE = '42501';
END
$funcion$;

COMMENT ON FUNCTION qev_login_llamador() IS 'Refuses a session whose login is not an administrator; true for a superuser';

-- The name, when it may name a program user's login.
CREATE OR REPLACE FUNCTION qev_login_nombre(usuario text) RETURNS text
    LANGUAGE plpgsql IMMUTABLE
    SET search_path = pg_catalog, pg_temp
AS $funcion$
BEGIN
    IF qev_login_nombre.usuario = 'sa' THEN
        RAISE EXCEPTION 'No puede agregar el usuario administrador de la base de datos (sa) como usuario del sistema, DEFINA OTRO USUARIO'
            USING ERRCODE = '22023';
    END IF;
    IF qev_login_nombre.usuario IN ('postgres', 'public', 'none', 'qev_owner', 'qev_usuarios',
                                    'qev_pv_usuarios', 'qev_administradores', 'qev_gestor_logins', 'qev_escritura')
       OR qev_login_nombre.usuario LIKE 'pg\_%' THEN
        RAISE EXCEPTION 'El usuario "%" está reservado para el servidor y no puede ser usuario del sistema, DEFINA OTRO USUARIO',
            qev_login_nombre.usuario
            USING ERRCODE = '22023';
    END IF;
    IF qev_login_nombre.usuario IS NULL
       OR qev_login_nombre.usuario !~ '^[a-z_][a-z0-9_]*$'
       OR length(qev_login_nombre.usuario) > 15 THEN
        RAISE EXCEPTION 'El usuario "%" no es válido: utilice solo letras minúsculas sin tilde, números y _, sin espacios, que no empiece con un número y de hasta 15 caracteres.',
            qev_login_nombre.usuario
            USING ERRCODE = '22023';
    END IF;
    RETURN qev_login_nombre.usuario;
END
$funcion$;

COMMENT ON FUNCTION qev_login_nombre(text) IS 'The name, refused unless it is a plain lower-case name that no server or suite role keeps';

-- Refuses anything but a well-formed SCRAM-SHA-256 verifier: an iteration count, a salt and two
-- 32-byte keys, all in whole base64 groups, which the server stores as they are.
CREATE OR REPLACE FUNCTION qev_login_verificador(verificador text) RETURNS text
    LANGUAGE plpgsql IMMUTABLE
    SET search_path = pg_catalog, pg_temp
AS $funcion$
BEGIN
    IF qev_login_verificador.verificador IS NULL
       OR qev_login_verificador.verificador
          !~ ('^SCRAM-SHA-256\$[1-9][0-9]{0,8}'
              || ':([A-Za-z0-9+/]{4}){1,64}([A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?'
              || '\$[A-Za-z0-9+/]{43}=:[A-Za-z0-9+/]{43}=$') THEN
        RAISE EXCEPTION 'La contraseña no llegó cifrada al servidor; no se modificó el usuario.'
            USING ERRCODE = '22023';
    END IF;
    RETURN qev_login_verificador.verificador;
END
$funcion$;

COMMENT ON FUNCTION qev_login_verificador(text) IS 'The verifier, refused unless it is a well-formed SCRAM-SHA-256 verifier';

-- What an existing login is to the suite: 'usuario' (a member of a users' group) or
-- 'administrador' (a member of the administrators' group too). Any other role is refused; so is an
-- administrator, unless the caller is a superuser or it is the caller's own login.
-- NULL when there is no such role.
CREATE OR REPLACE FUNCTION qev_login_clase(usuario text, llamador_superusuario boolean) RETURNS text
    LANGUAGE plpgsql STABLE
    SET search_path = pg_catalog, pg_temp
AS $funcion$
DECLARE
    rol    pg_roles%ROWTYPE;
    grupos text[];
BEGIN
    SELECT * INTO rol FROM pg_roles r WHERE r.rolname = qev_login_clase.usuario;
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    grupos := ARRAY(SELECT g.rolname::text
                      FROM pg_auth_members m
                      JOIN pg_roles g ON g.oid = m.roleid
                     WHERE m.member = rol.oid);
    IF rol.rolsuper OR rol.rolcreaterole OR rol.rolcreatedb OR rol.rolreplication OR rol.rolbypassrls
       OR NOT rol.rolcanlogin
       OR NOT grupos <@ ARRAY['qev_usuarios', 'qev_pv_usuarios', 'qev_administradores']
       OR NOT grupos && ARRAY['qev_usuarios', 'qev_pv_usuarios'] THEN
        RAISE EXCEPTION 'El usuario "%" existe en el servidor pero no es un usuario del sistema; no se puede modificar desde aquí.',
            qev_login_clase.usuario
            USING ERRCODE = '42501';
    END IF;
    IF 'qev_administradores' = ANY (grupos) THEN
        IF NOT qev_login_clase.llamador_superusuario AND qev_login_clase.usuario <> session_user THEN
            RAISE EXCEPTION 'El usuario "%" es administrador del sistema; solo el administrador del servidor puede modificarlo.',
                qev_login_clase.usuario
                USING ERRCODE = '42501';
        END IF;
        RETURN 'administrador';
    END IF;
    RETURN 'usuario';
END
$funcion$;

COMMENT ON FUNCTION qev_login_clase(text, boolean) IS 'usuario or administrador for a login the caller may change, NULL when there is none; refuses any other role';

-- Whether the login is a direct member of the group.
CREATE OR REPLACE FUNCTION qev_login_en_grupo(usuario text, grupo text) RETURNS boolean
    LANGUAGE sql STABLE
    SET search_path = pg_catalog, pg_temp
    RETURN EXISTS (SELECT
                     FROM pg_catalog.pg_auth_members m
                     JOIN pg_catalog.pg_roles r ON r.oid = m.member
                     JOIN pg_catalog.pg_roles g ON g.oid = m.roleid
                    WHERE r.rolname = qev_login_en_grupo.usuario
                      AND g.rolname = qev_login_en_grupo.grupo);

COMMENT ON FUNCTION qev_login_en_grupo(text, text) IS 'True when the login is a direct member of the group';

-- The idle-in-transaction limit of the users' group (db/roles.sql), given to a login of it: the
-- server does not apply a group's settings to its members.
CREATE OR REPLACE FUNCTION qev_login_limita(usuario text, grupo text) RETURNS void
    LANGUAGE plpgsql
    SET search_path = pg_catalog, pg_temp
AS $funcion$
DECLARE
    limite text;
BEGIN
    SELECT split_part(c.valor, '=', 2) INTO limite
      FROM pg_db_role_setting s
     CROSS JOIN LATERAL unnest(s.setconfig) AS c(valor)
     WHERE s.setdatabase = 0 AND s.setrole = (SELECT r.oid FROM pg_roles r WHERE r.rolname = qev_login_limita.grupo)
       AND c.valor LIKE 'idle\_in\_transaction\_session\_timeout=%';
    IF limite IS NOT NULL THEN
        EXECUTE format('ALTER ROLE %I SET idle_in_transaction_session_timeout = %L', qev_login_limita.usuario, limite);
    END IF;
END
$funcion$;

COMMENT ON FUNCTION qev_login_limita(text, text) IS 'Gives a login the idle-in-transaction limit of its users'' group';

-- A new login of this database's users, with the verifier of its password. A login that is
-- already a user of the other database (one person, one login) joins this database's users too
-- and keeps its password, which the other programs go on using; the caller is told so.
CREATE OR REPLACE FUNCTION qev_crea_login(usuario text, verificador text) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $funcion$
DECLARE
    superusuario boolean := public.qev_login_llamador();
    nombre       text := public.qev_login_nombre(qev_crea_login.usuario);
    clave        text := public.qev_login_verificador(qev_crea_login.verificador);
    grupo        text := public.qev_login_grupo();
    clase        text := public.qev_login_clase(nombre, superusuario);
BEGIN
    IF clase IS NULL THEN
        EXECUTE format('CREATE ROLE %I LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE INHERIT NOREPLICATION NOBYPASSRLS PASSWORD %L IN ROLE %I',
                       nombre, clave, grupo);
        PERFORM public.qev_login_limita(nombre, grupo);
        RETURN;
    END IF;
    IF public.qev_login_en_grupo(nombre, grupo) THEN
        RAISE EXCEPTION 'El usuario "%" ya existe.', nombre
            USING ERRCODE = '42710';
    END IF;
    EXECUTE format('GRANT %I TO %I', grupo, nombre);
    PERFORM public.qev_login_limita(nombre, grupo);
    RAISE INFO 'El usuario % ya existe; conserva su contraseña actual.', nombre USING ERRCODE = 'QI000';
END
$funcion$;

COMMENT ON FUNCTION qev_crea_login(text, text) IS 'Creates the login of a program user of this database with a SCRAM verifier made by the client';

-- A new password for a login of this database's users.
CREATE OR REPLACE FUNCTION qev_cambia_clave_login(usuario text, verificador text) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $funcion$
DECLARE
    superusuario boolean := public.qev_login_llamador();
    nombre       text := public.qev_login_nombre(qev_cambia_clave_login.usuario);
    clave        text := public.qev_login_verificador(qev_cambia_clave_login.verificador);
    clase        text := public.qev_login_clase(nombre, superusuario);
BEGIN
    IF clase IS NULL OR NOT public.qev_login_en_grupo(nombre, public.qev_login_grupo()) THEN
        RAISE EXCEPTION 'No existe el usuario "%".', nombre
            USING ERRCODE = '42704';
    END IF;
    EXECUTE format('ALTER ROLE %I PASSWORD %L', nombre, clave);
END
$funcion$;

COMMENT ON FUNCTION qev_cambia_clave_login(text, text) IS 'Gives a program user''s login of this database the password of a SCRAM verifier made by the client';

-- Takes the login out of this database's users and drops it when no users' group is left. A
-- login that does not exist any more is already gone; one that is a user of the other database
-- only is left as it is.
CREATE OR REPLACE FUNCTION qev_elimina_login(usuario text) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $funcion$
DECLARE
    superusuario boolean := public.qev_login_llamador();
    nombre       text := public.qev_login_nombre(qev_elimina_login.usuario);
    grupo        text := public.qev_login_grupo();
    clase        text := public.qev_login_clase(nombre, superusuario);
BEGIN
    IF clase IS NULL OR NOT public.qev_login_en_grupo(nombre, grupo) THEN
        RETURN;
    END IF;
    -- What a user may make for itself here (large objects, its default privileges) goes with it,
    -- as do the rights given to it, so that nothing of this database keeps the login alive. A
    -- table or any other object it was made the owner of is not thrown away: that is refused.
    IF EXISTS (SELECT
                 FROM pg_shdepend d
                WHERE d.dbid = (SELECT b.oid FROM pg_database b WHERE b.datname = current_database())
                  AND d.refclassid = 'pg_authid'::regclass
                  AND d.refobjid = (SELECT r.oid FROM pg_roles r WHERE r.rolname = nombre)
                  AND d.deptype = 'o'
                  AND d.classid NOT IN ('pg_largeobject'::regclass, 'pg_largeobject_metadata'::regclass,
                                        'pg_default_acl'::regclass)) THEN
        RAISE EXCEPTION 'El usuario "%" es dueño de tablas u otros objetos de la base de datos; no se puede eliminar desde aquí.',
            nombre
            USING ERRCODE = '2BP01';
    END IF;
    -- DROP OWNED asks for the rights of the role whose objects it drops: held for this statement.
    EXECUTE format('GRANT %I TO %I', nombre, current_user);
    EXECUTE format('DROP OWNED BY %I', nombre);
    EXECUTE format('REVOKE %I FROM %I', nombre, current_user);
    EXECUTE format('REVOKE %I FROM %I', grupo, nombre);
    IF NOT public.qev_login_en_grupo(nombre, 'qev_usuarios')
       AND NOT public.qev_login_en_grupo(nombre, 'qev_pv_usuarios') THEN
        EXECUTE format('DROP ROLE %I', nombre);
    END IF;
END
$funcion$;

COMMENT ON FUNCTION qev_elimina_login(text) IS 'Takes a program user''s login out of this database''s users with what it made here, and drops it when that was its last users'' group';

-- The parts run only inside the three functions; the three are for the administrators alone.
REVOKE ALL ON FUNCTION qev_login_grupo(), qev_login_llamador(), qev_login_nombre(text),
                       qev_login_verificador(text), qev_login_clase(text, boolean),
                       qev_login_en_grupo(text, text), qev_login_limita(text, text),
                       qev_crea_login(text, text), qev_cambia_clave_login(text, text),
                       qev_elimina_login(text)
    FROM PUBLIC, :"grupo_usuarios", qev_administradores;
GRANT EXECUTE ON FUNCTION qev_crea_login(text, text), qev_cambia_clave_login(text, text),
                          qev_elimina_login(text)
    TO qev_administradores;

-- Handed over to the role with CREATEROLE. The new owner needs CREATE on the schema for the
-- change of owner only.
GRANT CREATE ON SCHEMA public TO qev_gestor_logins;
ALTER FUNCTION qev_login_grupo() OWNER TO qev_gestor_logins;
ALTER FUNCTION qev_login_llamador() OWNER TO qev_gestor_logins;
ALTER FUNCTION qev_login_nombre(text) OWNER TO qev_gestor_logins;
ALTER FUNCTION qev_login_verificador(text) OWNER TO qev_gestor_logins;
ALTER FUNCTION qev_login_clase(text, boolean) OWNER TO qev_gestor_logins;
ALTER FUNCTION qev_login_en_grupo(text, text) OWNER TO qev_gestor_logins;
ALTER FUNCTION qev_login_limita(text, text) OWNER TO qev_gestor_logins;
ALTER FUNCTION qev_crea_login(text, text) OWNER TO qev_gestor_logins;
ALTER FUNCTION qev_cambia_clave_login(text, text) OWNER TO qev_gestor_logins;
ALTER FUNCTION qev_elimina_login(text) OWNER TO qev_gestor_logins;
REVOKE CREATE ON SCHEMA public FROM qev_gestor_logins;
