-- The till database's schema for a fresh install: the default privileges of what the owners' role creates later.
-- Made by ./qev esquema from db/till/cambios; never edited by hand: a change is a new file
-- in db/till/cambios, then ./qev esquema (docs/ESQUEMA.md).

SET statement_timeout = 0;
SET lock_timeout = 0;
SET idle_in_transaction_session_timeout = 0;
SET client_encoding = 'UTF8';
SET standard_conforming_strings = on;
SELECT pg_catalog.set_config('search_path', '', false);
SET check_function_bodies = false;
SET xmloption = content;
SET client_min_messages = warning;
SET row_security = off;

--
-- Name: DEFAULT PRIVILEGES FOR SEQUENCES; Type: DEFAULT ACL; Schema: public; Owner: -
--

ALTER DEFAULT PRIVILEGES FOR ROLE qev_owner IN SCHEMA public GRANT ALL ON SEQUENCES  TO qev_pv_usuarios;
ALTER DEFAULT PRIVILEGES FOR ROLE qev_owner IN SCHEMA public GRANT ALL ON SEQUENCES  TO qev_administradores;

--
-- Name: DEFAULT PRIVILEGES FOR FUNCTIONS; Type: DEFAULT ACL; Schema: public; Owner: -
--

ALTER DEFAULT PRIVILEGES FOR ROLE qev_owner IN SCHEMA public GRANT ALL ON FUNCTIONS  TO qev_pv_usuarios;
ALTER DEFAULT PRIVILEGES FOR ROLE qev_owner IN SCHEMA public GRANT ALL ON FUNCTIONS  TO qev_administradores;

--
-- Name: DEFAULT PRIVILEGES FOR TABLES; Type: DEFAULT ACL; Schema: public; Owner: -
--

ALTER DEFAULT PRIVILEGES FOR ROLE qev_owner IN SCHEMA public GRANT SELECT,INSERT,DELETE,UPDATE ON TABLES  TO qev_pv_usuarios;
ALTER DEFAULT PRIVILEGES FOR ROLE qev_owner IN SCHEMA public GRANT SELECT,INSERT,DELETE,UPDATE ON TABLES  TO qev_administradores;

--
-- Name: DEFAULT PRIVILEGES FOR FUNCTIONS; Type: DEFAULT ACL; Schema: -; Owner: -
--

ALTER DEFAULT PRIVILEGES FOR ROLE qev_owner REVOKE ALL ON FUNCTIONS  FROM PUBLIC;
