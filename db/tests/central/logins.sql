-- Checks of the login functions on a copy of the central template: who owns and may run them,
-- what they refuse and what they do to the roles. Run by ./qev test inside a transaction that is
-- rolled back, so the roles made here go with it.

\set ON_ERROR_STOP 1


-- A well-formed verifier (its keys are no real password's).
CREATE FUNCTION pg_temp.verificador(letra text) RETURNS text
    LANGUAGE sql IMMUTABLE
    RETURN 'SCRAM-SHA-256$4096:c2FsZGVwcnVlYmExMjM0NQ==$' || repeat(letra, 43) || '=:' || repeat('B', 43) || '=';

CREATE FUNCTION pg_temp.grupos(usuario text) RETURNS text
    LANGUAGE sql STABLE
    RETURN (SELECT string_agg(g.rolname, ',' ORDER BY g.rolname)
              FROM pg_auth_members m
              JOIN pg_roles r ON r.oid = m.member
              JOIN pg_roles g ON g.oid = m.roleid
             WHERE r.rolname = usuario);
GRANT EXECUTE ON FUNCTION pg_temp.comprueba(boolean, text), pg_temp.estado_de(text),
                          pg_temp.verificador(text), pg_temp.grupos(text) TO PUBLIC;

-- Owner, definer rights, search path and who may run them
SELECT pg_temp.comprueba(count(*) = 9, 'nine login functions, all owned by qev_gestor_logins')
  FROM pg_proc p
 WHERE p.pronamespace = 'public'::regnamespace
   AND p.proname IN ('qev_login_grupo', 'qev_login_llamador', 'qev_login_nombre', 'qev_login_verificador',
                     'qev_login_clase', 'qev_login_en_grupo', 'qev_crea_login', 'qev_cambia_clave_login',
                     'qev_elimina_login')
   AND p.proowner = 'qev_gestor_logins'::regrole;
SELECT pg_temp.comprueba_filas(3, p.prosecdef AND p.proconfig = '{"search_path=pg_catalog, pg_temp"}'
                               AND NOT has_function_privilege('public', p.oid, 'EXECUTE')
                               AND NOT has_function_privilege('qev_usuarios', p.oid, 'EXECUTE')
                               AND has_function_privilege('qev_administradores', p.oid, 'EXECUTE'),
                               p.proname || ': definer rights, fixed search path, administrators only')
  FROM pg_proc p
 WHERE p.pronamespace = 'public'::regnamespace
   AND p.proname IN ('qev_crea_login', 'qev_cambia_clave_login', 'qev_elimina_login');
SELECT pg_temp.comprueba_filas(6, NOT p.prosecdef AND NOT has_function_privilege('qev_administradores', p.oid, 'EXECUTE'),
                               p.proname || ': a part the administrators cannot call')
  FROM pg_proc p
 WHERE p.pronamespace = 'public'::regnamespace
   AND p.proname IN ('qev_login_grupo', 'qev_login_llamador', 'qev_login_nombre', 'qev_login_verificador',
                     'qev_login_clase', 'qev_login_en_grupo');
SELECT pg_temp.comprueba(NOT has_schema_privilege('qev_gestor_logins', 'public', 'CREATE'),
                         'qev_gestor_logins creates nothing in the schema');

CREATE ROLE qev_lg_adm LOGIN IN ROLE qev_administradores, qev_usuarios;
CREATE ROLE qev_lg_adm2 LOGIN IN ROLE qev_administradores, qev_usuarios;
CREATE ROLE qev_lg_usr LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_lg_ajeno LOGIN;
CREATE ROLE qev_lg_dueno LOGIN IN ROLE qev_usuarios, qev_owner;
CREATE ROLE qev_lg_super LOGIN SUPERUSER IN ROLE qev_usuarios;

-- A plain user cannot run them, not even when given the right to
SET SESSION AUTHORIZATION qev_lg_usr;
SELECT pg_temp.comprueba(pg_temp.estado_de($$SELECT qev_crea_login('qev_lg_x', pg_temp.verificador('A'))$$) = '42501',
                         'a user may not run qev_crea_login');
RESET SESSION AUTHORIZATION;
GRANT EXECUTE ON FUNCTION qev_crea_login(text, text), qev_elimina_login(text) TO qev_lg_usr;
SET SESSION AUTHORIZATION qev_lg_usr;
SELECT pg_temp.comprueba(pg_temp.estado_de($$SELECT qev_crea_login('qev_lg_x', pg_temp.verificador('A'))$$) = '42501',
                         'a user given the right is still refused by the function');
SELECT pg_temp.comprueba(pg_temp.estado_de($$SELECT qev_elimina_login('qev_lg_adm2')$$) = '42501',
                         'nor may a user drop a login');
RESET SESSION AUTHORIZATION;
REVOKE EXECUTE ON FUNCTION qev_crea_login(text, text), qev_elimina_login(text) FROM qev_lg_usr;
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'qev_lg_x'), 'no login was made');

-- Names and verifiers an administrator cannot use
SET SESSION AUTHORIZATION qev_lg_adm;
SELECT pg_temp.comprueba_filas(22, pg_temp.estado_de(format('SELECT qev_crea_login(%L, %L)', nombre, pg_temp.verificador('A'))) = '22023',
                               'refused name: ' || coalesce(nombre, 'Null'))
  FROM unnest(ARRAY['Juan', 'ju an', 'ju''an', 'ju"an', 'ju;an', '1juan', 'juan-x', 'josé', '',
                    'usuario_de_16_ch', 'sa', 'postgres', 'public', 'none', 'pg_x', 'pg_monitor',
                    'qev_owner', 'qev_usuarios', 'qev_pv_usuarios', 'qev_administradores',
                    'qev_gestor_logins', NULL]) AS nombre;
SELECT pg_temp.comprueba_filas(8, pg_temp.estado_de(format('SELECT qev_crea_login(''qev_lg_x'', %L)', v)) = '22023',
                               'refused verifier: ' || coalesce(v, 'Null'))
  FROM unnest(ARRAY['secreto', 'md5' || md5('secretoqev_lg_x'), '',
                    'SCRAM-SHA-256$4096:c2Fs$' || repeat('A', 42) || '=:' || repeat('B', 43) || '=',
                    'SCRAM-SHA-256$0:c2Fs$' || repeat('A', 43) || '=:' || repeat('B', 43) || '=',
                    'SCRAM-SHA-256$4096:c2Fs$' || repeat('A', 43) || '=:' || repeat('B', 43) || '= ',
                    'SCRAM-SHA-256$4096:c2F s$' || repeat('A', 43) || '=:' || repeat('B', 43) || '=',
                    NULL]) AS v;
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'qev_lg_x'), 'no login was made');

-- Roles that are not plain users of the suite
SELECT pg_temp.comprueba_filas(12, pg_temp.estado_de(format('SELECT %s(%L%s)', f, r, CASE WHEN f = 'qev_elimina_login' THEN '' ELSE ', pg_temp.verificador(''A'')' END)) = '42501',
                               f || ' refuses ' || r)
  FROM unnest(ARRAY['qev_crea_login', 'qev_cambia_clave_login', 'qev_elimina_login']) AS f
 CROSS JOIN unnest(ARRAY['qev_lg_ajeno', 'qev_lg_dueno', 'qev_lg_super', 'qev_lg_adm2']) AS r;
RESET SESSION AUTHORIZATION;

-- Create, change, drop
SET SESSION AUTHORIZATION qev_lg_adm;
SELECT qev_crea_login('qev_lg_nuevo', pg_temp.verificador('A'));
RESET SESSION AUTHORIZATION;
SELECT pg_temp.comprueba_fila(r.rolcanlogin AND NOT r.rolsuper AND NOT r.rolcreaterole AND NOT r.rolcreatedb AND r.rolinherit
                              AND a.rolpassword = pg_temp.verificador('A')
                              AND pg_temp.grupos('qev_lg_nuevo') = 'qev_usuarios',
                              'a new login with its verifier, in the users'' group only')
  FROM pg_roles r JOIN pg_authid a ON a.oid = r.oid WHERE r.rolname = 'qev_lg_nuevo';

SET SESSION AUTHORIZATION qev_lg_adm;
SELECT pg_temp.comprueba(pg_temp.estado_de($$SELECT qev_crea_login('qev_lg_nuevo', pg_temp.verificador('C'))$$) = '42710',
                         'an existing user is not made again');
SELECT qev_cambia_clave_login('qev_lg_nuevo', pg_temp.verificador('D'));
SELECT pg_temp.comprueba(pg_temp.estado_de($$SELECT qev_cambia_clave_login('qev_lg_nada', pg_temp.verificador('D'))$$) = '42704',
                         'no password for a login that does not exist');
SELECT qev_cambia_clave_login('qev_lg_adm', pg_temp.verificador('E'));
RESET SESSION AUTHORIZATION;
SELECT pg_temp.comprueba_fila(a.rolpassword = pg_temp.verificador('D'), 'the new password')
  FROM pg_authid a WHERE a.rolname = 'qev_lg_nuevo';
SELECT pg_temp.comprueba_fila(a.rolpassword = pg_temp.verificador('E'), 'an administrator changes its own password')
  FROM pg_authid a WHERE a.rolname = 'qev_lg_adm';

-- A user of both databases leaves this one only; the last group takes the login with it
GRANT qev_pv_usuarios TO qev_lg_nuevo;
SET SESSION AUTHORIZATION qev_lg_adm;
SELECT qev_elimina_login('qev_lg_nuevo');
RESET SESSION AUTHORIZATION;
SELECT pg_temp.comprueba(pg_temp.grupos('qev_lg_nuevo') = 'qev_pv_usuarios', 'still a user of the till');
SET SESSION AUTHORIZATION qev_lg_adm;
SELECT qev_elimina_login('qev_lg_nuevo');
SELECT pg_temp.comprueba(pg_temp.grupos('qev_lg_nuevo') = 'qev_pv_usuarios', 'a login outside this database is left alone');
SELECT qev_crea_login('qev_lg_nuevo', pg_temp.verificador('F'));
RESET SESSION AUTHORIZATION;
SELECT pg_temp.comprueba_fila(pg_temp.grupos('qev_lg_nuevo') = 'qev_pv_usuarios,qev_usuarios'
                              AND a.rolpassword = pg_temp.verificador('D'),
                              'a till user joins this database''s users and keeps its password')
  FROM pg_authid a WHERE a.rolname = 'qev_lg_nuevo';
REVOKE qev_pv_usuarios FROM qev_lg_nuevo;
SET SESSION AUTHORIZATION qev_lg_adm;
SELECT qev_elimina_login('qev_lg_nuevo');
SELECT qev_elimina_login('qev_lg_nuevo');
RESET SESSION AUTHORIZATION;
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'qev_lg_nuevo'),
                         'dropped with its last group; dropping it again does nothing');

-- Another administrator, only by a superuser; the superuser still cannot touch foreign roles
SELECT qev_cambia_clave_login('qev_lg_adm2', pg_temp.verificador('G'));
SELECT qev_elimina_login('qev_lg_adm2');
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'qev_lg_adm2'),
                         'a superuser drops an administrator');
SELECT pg_temp.comprueba(pg_temp.estado_de($$SELECT qev_elimina_login('qev_lg_super')$$) = '42501'
                         AND pg_temp.estado_de($$SELECT qev_elimina_login('qev_lg_dueno')$$) = '42501',
                         'not even a superuser drops a superuser or a foreign role here');
