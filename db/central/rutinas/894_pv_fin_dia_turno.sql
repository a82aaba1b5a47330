-- The end of day's turn: one loader at a time fills the TM_FA_ tables and posts them. The lock is
-- taken here, as the owner, for an administrator only (the loaders are; a program user that held
-- it would stop every till's end of day). transaccion: held to the end of the caller's transaction
-- (a set's posting), else to the end of its session (a run). espera: false answers at once whether
-- the turn was taken; true waits for it (up to the session's lock_timeout, when it has one).
CREATE OR REPLACE FUNCTION pv_fin_dia_turno(espera boolean, transaccion boolean) RETURNS boolean
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
DECLARE
    llave constant bigint := 4700470047;
BEGIN
    IF NOT qev_es_administrador() THEN
        RAISE EXCEPTION 'El usuario % no puede registrar los lotes de fin de día: solo un administrador', qev_usuario()
              USING ERRCODE = 'P0001';
    END IF;
    IF pv_fin_dia_turno.transaccion THEN
        IF pg_try_advisory_xact_lock(llave) THEN
            RETURN true;
        END IF;
        IF pv_fin_dia_turno.espera THEN
            PERFORM pg_advisory_xact_lock(llave);
            RETURN true;
        END IF;
        RETURN false;
    END IF;
    IF pg_try_advisory_lock(llave) THEN
        RETURN true;
    END IF;
    IF pv_fin_dia_turno.espera THEN
        PERFORM pg_advisory_lock(llave);
        RETURN true;
    END IF;
    RETURN false;
END
$funcion$;
COMMENT ON FUNCTION pv_fin_dia_turno(boolean, boolean) IS
    'Takes the end of day''s turn (an administrator''s), for the transaction or the session, at once or waiting';
REVOKE ALL ON FUNCTION pv_fin_dia_turno(boolean, boolean) FROM PUBLIC, qev_usuarios;
GRANT EXECUTE ON FUNCTION pv_fin_dia_turno(boolean, boolean) TO qev_administradores;
