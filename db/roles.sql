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
--
-- None of them logs in. Logins are members of the groups.

DO $roles$
DECLARE
    rol text;
BEGIN
    FOREACH rol IN ARRAY ARRAY['qev_owner', 'qev_usuarios', 'qev_pv_usuarios',
                               'qev_administradores', 'qev_gestor_logins', 'qev_claves_fin_dia']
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

-- The owners' role hands the login functions over to qev_gestor_logins (ALTER FUNCTION ... OWNER),
-- which needs membership.
GRANT qev_gestor_logins TO qev_owner;

-- Nobody but the superusers connects to the server's own databases; the suite's databases grant
-- CONNECT to their groups themselves.
REVOKE CONNECT ON DATABASE postgres FROM PUBLIC;
REVOKE CONNECT ON DATABASE template1 FROM PUBLIC;
