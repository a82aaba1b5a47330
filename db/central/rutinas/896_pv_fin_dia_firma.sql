-- The end of day's proofs at the centre: the secret of each till, registered under the till's
-- machine name by a member of qev_claves_fin_dia (a role of its own: the unattended mode-4 login,
-- an administrator, is not one), and the check of a set's signature; the incarnation of the till
-- database whose set is being posted.
--
-- SET qev.clave_fin_dia = '<secret>'              the secret (64 hex digits) the till made with
-- CALL gn_clave_fin_dia_registra(maquina)          pv_clave_fin_dia_nueva(), registered for the
--                                                  machine of a point of sale; replaces the one
--                                                  before; each registration kept in
--                                                  GN_SINCRONIZACION_CLAVE_HISTORIA
-- gn_firma_fin_dia_valida(maquina, texto, firma)   whether `firma` is the HMAC-SHA-256 (hex) of
--                                                  `texto` by the machine's secret; Null when the
--                                                  centre has none for it
-- gn_fin_dia_acuse_firma(maquina, id, estado, fecha)
--                                                  the signature of the centre's answer about a set
--                                                  (REGISTRADO only for a set posted here from that
--                                                  machine, or APARTADO), the HMAC-SHA-256 (hex) by
--                                                  the machine's secret, which its till checks before
--                                                  it marks or deletes anything; Null without one
-- gn_clave_fin_dia_cambios()                       the registrations mode 4 has not yet said in its
--                                                  log, marked said (administrators)
-- pv_sincroniza_caja()                             the incarnation the loader names in the setting
--                                                  qev.sincroniza_caja (the nil UUID without one)
--
-- The secret never travels inside a statement that can be refused: a refused statement is written
-- with its text into the server's log (log_min_error_statement). It comes in a SET of the session's
-- setting qev.clave_fin_dia, which the server takes for any text, and the registration, which
-- checks who calls it and what it got, carries only the machine's name; it empties the setting.

DROP PROCEDURE IF EXISTS gn_clave_fin_dia_registra(text, text);
CREATE OR REPLACE PROCEDURE gn_clave_fin_dia_registra(maquina text)
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = public, pg_temp
AS $procedimiento$
DECLARE
    nombre constant varchar(63) := upper(btrim(coalesce(maquina, '')));
    clave  text := btrim(coalesce(current_setting('qev.clave_fin_dia', true), ''));
BEGIN
    PERFORM set_config('qev.clave_fin_dia', '', false);
    IF NOT pg_catalog.pg_has_role(session_user, 'qev_claves_fin_dia', 'MEMBER') THEN
        RAISE EXCEPTION 'El usuario % no puede registrar la clave de fin de día de una caja: le falta el rol qev_claves_fin_dia',
              session_user USING ERRCODE = '42501';
    END IF;
    IF nombre = '' OR nombre !~ '^[A-Z0-9]([A-Z0-9.-]{0,61}[A-Z0-9])?$' THEN
        RAISE EXCEPTION 'El nombre de máquina % no es válido', coalesce(maquina, '') USING ERRCODE = 'P0001';
    END IF;
    IF NOT EXISTS (SELECT FROM GN_PUNTO_VENTA p WHERE upper(btrim(p.NOMBRE_PC)) = nombre) THEN
        RAISE EXCEPTION 'Ningún punto de venta tiene la máquina %; la clave no se registra', nombre USING ERRCODE = 'P0001';
    END IF;
    IF clave = '' THEN
        RAISE EXCEPTION 'Escriba antes la clave de fin de día de % con SET qev.clave_fin_dia', nombre USING ERRCODE = 'P0001';
    END IF;
    IF clave !~ '^[0-9A-Fa-f]{64}$' THEN
        RAISE EXCEPTION 'La clave de fin de día de % debe tener 64 dígitos hexadecimales', nombre USING ERRCODE = 'P0001';
    END IF;
    INSERT INTO GN_SINCRONIZACION_CLAVE AS g (NOMBRE_PC, CLAVE) VALUES (nombre, decode(clave, 'hex'))
    ON CONFLICT ON CONSTRAINT PK_GN_SINCRONIZACION_CLAVE
    DO UPDATE SET CLAVE = excluded.CLAVE, FECHA_REGISTRO = localtimestamp(0), USUARIO_REGISTRO = session_user;
    INSERT INTO GN_SINCRONIZACION_CLAVE_HISTORIA (NOMBRE_PC, FECHA_REGISTRO, USUARIO_REGISTRO)
    VALUES (nombre, localtimestamp(0), session_user);
END
$procedimiento$;
COMMENT ON PROCEDURE gn_clave_fin_dia_registra(text) IS
    'Registers (or replaces) the end-of-day secret of a till''s machine, given in the setting qev.clave_fin_dia';

-- The end of day's watch is the administrators': the caller refused otherwise, saying what he
-- could not do.
CREATE OR REPLACE FUNCTION gn_fin_dia_exige_administrador(que text) RETURNS void
    LANGUAGE plpgsql STABLE
AS $funcion$
BEGIN
    IF NOT qev_es_administrador() THEN
        RAISE EXCEPTION 'El usuario % no puede %: solo un administrador', qev_usuario(), que USING ERRCODE = 'P0001';
    END IF;
END
$funcion$;
REVOKE ALL ON FUNCTION gn_fin_dia_exige_administrador(text) FROM PUBLIC, qev_usuarios, qev_administradores;

-- The registrations not yet said, oldest first, each said once: `nueva` when it was the machine's
-- first. Mode 4 calls it under the end of day's turn, so two runs never say one twice.
CREATE OR REPLACE FUNCTION gn_clave_fin_dia_cambios()
    RETURNS TABLE (maquina varchar(63), fecha timestamp(0), usuario varchar(63), nueva boolean)
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = public, pg_temp
AS $funcion$
BEGIN
    PERFORM gn_fin_dia_exige_administrador('leer los registros de claves de fin de día');
    RETURN QUERY
    WITH avisados AS (
        UPDATE GN_SINCRONIZACION_CLAVE_HISTORIA h SET AVISADO = localtimestamp(0)
         WHERE h.AVISADO IS NULL
        RETURNING h.ID_REGISTRO, h.NOMBRE_PC, h.FECHA_REGISTRO, h.USUARIO_REGISTRO
    )
    SELECT a.NOMBRE_PC, a.FECHA_REGISTRO, a.USUARIO_REGISTRO,
           NOT EXISTS (SELECT FROM GN_SINCRONIZACION_CLAVE_HISTORIA o
                        WHERE o.NOMBRE_PC = a.NOMBRE_PC AND o.ID_REGISTRO < a.ID_REGISTRO)
      FROM avisados a
     ORDER BY a.ID_REGISTRO;
END
$funcion$;
COMMENT ON FUNCTION gn_clave_fin_dia_cambios() IS
    'The registrations of tills'' end-of-day secrets mode 4 has not said yet, marked said';

CREATE OR REPLACE FUNCTION gn_firma_fin_dia_valida(maquina text, texto text, firma text) RETURNS boolean
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path = public, pg_temp
    RETURN (SELECT encode(hmac(convert_to(texto, 'UTF8'), c.CLAVE, 'sha256'), 'hex') = lower(coalesce(firma, ''))
              FROM GN_SINCRONIZACION_CLAVE c
             WHERE c.NOMBRE_PC = upper(btrim(maquina)));
COMMENT ON FUNCTION gn_firma_fin_dia_valida(text, text, text) IS
    'Whether an end-of-day manifest''s signature is the machine''s; Null when the centre has no secret for it';

-- The text the answer's signature covers; the till's database makes the same
-- (pv_fin_dia_texto_acuse there).
CREATE OR REPLACE FUNCTION gn_fin_dia_acuse_firma(maquina text, id text, estado text, fecha text) RETURNS text
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path = public, pg_temp
    RETURN (SELECT encode(hmac(convert_to('QEV_FIN_DIA_ACUSE' || chr(10) || estado || chr(10) || lower(coalesce(id, ''))
                                          || chr(10) || upper(btrim(maquina)) || chr(10) || coalesce(fecha, '') || chr(10),
                                          'UTF8'), c.CLAVE, 'sha256'), 'hex')
              FROM GN_SINCRONIZACION_CLAVE c
             WHERE c.NOMBRE_PC = upper(btrim(maquina))
               AND (estado = 'APARTADO'
                    OR (estado = 'REGISTRADO'
                        AND EXISTS (SELECT FROM GN_SINCRONIZACION_LOTE l
                                     WHERE l.ID_LOTE = CASE WHEN id ~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$'
                                                            THEN CAST(id AS uuid) END
                                       AND upper(btrim(l.NOMBRE_PC)) = upper(btrim(maquina))))));
COMMENT ON FUNCTION gn_fin_dia_acuse_firma(text, text, text, text) IS
    'The signature of the centre''s answer about an end-of-day set, by the machine''s secret; Null without one';
REVOKE ALL ON FUNCTION gn_fin_dia_acuse_firma(text, text, text, text) FROM PUBLIC, qev_usuarios;
GRANT EXECUTE ON FUNCTION gn_fin_dia_acuse_firma(text, text, text, text) TO qev_administradores;

CREATE OR REPLACE FUNCTION pv_sincroniza_caja() RETURNS uuid
    LANGUAGE sql STABLE
    RETURN CAST(coalesce(nullif(btrim(current_setting('qev.sincroniza_caja', true)), ''),
                         '00000000-0000-0000-0000-000000000000') AS uuid);
COMMENT ON FUNCTION pv_sincroniza_caja() IS 'The incarnation of the till database whose end-of-day set is being posted';

REVOKE ALL ON PROCEDURE gn_clave_fin_dia_registra(text) FROM PUBLIC, qev_usuarios, qev_administradores;
REVOKE ALL ON FUNCTION gn_firma_fin_dia_valida(text, text, text), pv_sincroniza_caja(), gn_clave_fin_dia_cambios()
    FROM PUBLIC, qev_usuarios;
GRANT EXECUTE ON PROCEDURE gn_clave_fin_dia_registra(text) TO qev_claves_fin_dia;
GRANT EXECUTE ON FUNCTION gn_firma_fin_dia_valida(text, text, text), pv_sincroniza_caja(), gn_clave_fin_dia_cambios()
    TO qev_administradores;

-- Nobody but the owner reads or writes the secrets: not the program users, not the administrators
-- (the members of qev_claves_fin_dia register one through the procedure above). The history of
-- the registrations is the administrators' to read; the routines above write it.
CALL qev_registra_derechos('GN_SINCRONIZACION_CLAVE', NULL, 'R');
REVOKE ALL ON GN_SINCRONIZACION_CLAVE FROM PUBLIC, qev_usuarios, qev_administradores;
CALL qev_registra_derechos('GN_SINCRONIZACION_CLAVE_HISTORIA', NULL, 'R');
REVOKE ALL ON GN_SINCRONIZACION_CLAVE_HISTORIA FROM PUBLIC, qev_usuarios, qev_administradores;
GRANT SELECT ON GN_SINCRONIZACION_CLAVE_HISTORIA TO qev_administradores;
