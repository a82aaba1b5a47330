-- Advisory locks, shared by both databases: included by central/rutinas/000_plataforma.sql and
-- till/rutinas/000_plataforma.sql. The server's advisory-lock functions are not executable by the
-- program logins (the set-up revokes them from PUBLIC and grants them to qev_owner): a lock key
-- is taken only by a routine that runs as the owner after checking the login's company and right,
-- through this function, so no login can hold another company's numbering by hand.

-- Takes the transaction lock of a key (clase, llave), waiting a bounded time for the session that
-- holds it: at most 15 seconds, or the session's lock_timeout when it is shorter. After that the
-- save gives up with a message that names what the other user is saving (que, with its article:
-- 'los rangos de la serie FC'); the caller's transaction is then rolled back whole.
CREATE OR REPLACE FUNCTION qev_toma_llave(clase text, llave text, que text) RETURNS void
    LANGUAGE plpgsql
    SET search_path = pg_catalog, pg_temp
AS $funcion$
DECLARE
    espera text := current_setting('lock_timeout');
    c      integer := hashtext(qev_toma_llave.clase);
    l      integer := hashtext(coalesce(qev_toma_llave.llave, ''));
BEGIN
    IF pg_try_advisory_xact_lock(c, l) THEN
        RETURN;
    END IF;
    BEGIN
        IF espera = '0' OR espera::interval > interval '15 seconds' THEN
            PERFORM set_config('lock_timeout', '15s', true);
        END IF;
        PERFORM pg_advisory_xact_lock(c, l);
    EXCEPTION WHEN lock_not_available THEN
        RAISE EXCEPTION 'Otro usuario está guardando %; intente de nuevo en unos momentos', qev_toma_llave.que
              USING ERRCODE = '55P03';
    END;
    PERFORM set_config('lock_timeout', espera, true);
END
$funcion$;

COMMENT ON FUNCTION qev_toma_llave(text, text, text) IS
    'Takes a key''s transaction lock, waiting a bounded time; the owner''s routines call it after their checks';
REVOKE ALL ON FUNCTION qev_toma_llave(text, text, text) FROM PUBLIC, :"grupo_usuarios", qev_administradores;
