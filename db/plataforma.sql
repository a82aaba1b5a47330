-- What both databases share: the schema's owner and the rights on what the owners' role creates
-- later. The routines both databases share are in rutinas/plataforma.sql.
--
-- Included by central/000_plataforma.sql and till/000_plataforma.sql, which set the psql variable
-- grupo_usuarios to the database's users' group. Applied as qev_owner.

-- The schema belongs to the owners' role itself, not to whoever owns a database copied from a
-- template (a test database, say), so the owners' role keeps creating in it.
ALTER SCHEMA public OWNER TO qev_owner;

-- Rights on objects qev_owner creates from here on. Routines are not executable by PUBLIC: only
-- the database's users and the administrators run them.
GRANT USAGE ON SCHEMA public TO :"grupo_usuarios", qev_administradores;

ALTER DEFAULT PRIVILEGES FOR ROLE qev_owner IN SCHEMA public
    GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO :"grupo_usuarios", qev_administradores;
ALTER DEFAULT PRIVILEGES FOR ROLE qev_owner IN SCHEMA public
    GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO :"grupo_usuarios", qev_administradores;
ALTER DEFAULT PRIVILEGES FOR ROLE qev_owner
    REVOKE EXECUTE ON ROUTINES FROM PUBLIC;
ALTER DEFAULT PRIVILEGES FOR ROLE qev_owner IN SCHEMA public
    GRANT EXECUTE ON ROUTINES TO :"grupo_usuarios", qev_administradores;
