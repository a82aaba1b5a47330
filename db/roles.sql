-- Cluster roles of the suite, run by the set-up as the superuser; safe to run again.
--
--   qev_owner            owns both databases and their schema; db/ is applied as this role.
--   qev_usuarios         program users of the central database (qev).
--   qev_pv_usuarios      program users of the till database (qev_pv).
--   qev_administradores  administrators: connect to both, manage logins, write the user tables.
--   qev_gestor_logins    owns the SECURITY DEFINER functions that create, change and drop logins;
--                        it alone has CREATEROLE, which members of a group never inherit.
--   qev_claves_fin_dia   registers the tills' end-of-day secrets at the centre; granted by hand to
--                        the logins that may (never to the unattended login that posts the sets).
--   qev_escritura        owns the plain saves abc_<table> (SECURITY DEFINER): it holds the
--                        table-wide writes of the direct tables that the users' groups do not
--                        (a table-wide UPDATE or DELETE lets its holder LOCK the table for every
--                        company); a member of both users' groups, so row security, the rights'
--                        triggers and the reads of the saves are the session's as before.
--
-- None of them logs in. Logins are members of the groups.

DO $roles$
DECLARE
    rol text;
BEGIN
    FOREACH rol IN ARRAY ARRAY['qev_owner', 'qev_usuarios', 'qev_pv_usuarios',
                               'qev_administradores', 'qev_gestor_logins', 'qev_claves_fin_dia',
                               'qev_escritura']
    LOOP
        IF NOT EXISTS (SELECT FROM pg_catalog.pg_roles WHERE rolname = rol) THEN
            EXECUTE format('CREATE ROLE %I NOLOGIN', rol);
        END IF;
    END LOOP;
END
$roles$;

ALTER ROLE qev_owner NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE;
ALTER ROLE qev_usuarios NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE;
ALTER ROLE qev_pv_usuarios NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE;
ALTER ROLE qev_administradores NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE;
ALTER ROLE qev_gestor_logins NOLOGIN NOSUPERUSER NOCREATEDB CREATEROLE;
ALTER ROLE qev_claves_fin_dia NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE;
ALTER ROLE qev_escritura NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOBYPASSRLS;

-- The owners' role hands the login functions over to qev_gestor_logins (ALTER FUNCTION ... OWNER),
-- which needs membership.
GRANT qev_gestor_logins TO qev_owner;
-- Likewise the plain saves to qev_escritura, which reads and calls what the users' groups do.
GRANT qev_escritura TO qev_owner;
GRANT qev_usuarios, qev_pv_usuarios TO qev_escritura;

-- Nobody but the superusers connects to the server's own databases; the suite's databases grant
-- CONNECT to their groups themselves.
REVOKE CONNECT ON DATABASE postgres FROM PUBLIC;
REVOKE CONNECT ON DATABASE template1 FROM PUBLIC;

-- A session of a program login left idle inside a transaction (a psql forgotten after BEGIN and a
-- SELECT … FOR UPDATE, a program stopped mid-save) is ended after a minute, and its locks go with
-- it. The limit is the users' groups' own setting, which the server does not apply to their
-- members: each login gets it from its group, here for every existing one, in qev_crea_login
-- (rutinas/logins.sql) for a new one, and by the set-up for its demo logins. A program's own waits
-- for another's locks are bounded by its connection (lock_timeout).
ALTER ROLE qev_usuarios SET idle_in_transaction_session_timeout = '1min';
ALTER ROLE qev_pv_usuarios SET idle_in_transaction_session_timeout = '1min';
DO $limite$
DECLARE
    fila record;
BEGIN
    FOR fila IN
        SELECT DISTINCT r.rolname AS login, split_part(c.valor, '=', 2) AS limite
          FROM pg_catalog.pg_auth_members m
          JOIN pg_catalog.pg_roles r ON r.oid = m.member
          JOIN pg_catalog.pg_roles g ON g.oid = m.roleid
          JOIN pg_catalog.pg_db_role_setting s ON s.setrole = g.oid AND s.setdatabase = 0
         CROSS JOIN LATERAL unnest(s.setconfig) AS c(valor)
         WHERE g.rolname IN ('qev_usuarios', 'qev_pv_usuarios') AND r.rolcanlogin AND NOT r.rolsuper
           AND c.valor LIKE 'idle\_in\_transaction\_session\_timeout=%'
    LOOP
        EXECUTE format('ALTER ROLE %I SET idle_in_transaction_session_timeout = %L', fila.login, fila.limite);
    END LOOP;
END
$limite$;
