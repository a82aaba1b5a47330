-- The end of day's proofs at the centre: the secret of each till, registered by an administrator
-- under the till's machine name, and the check of a set's signature; the incarnation of the till
-- database whose set is being posted.
--
-- CALL gn_clave_fin_dia_registra(maquina, clave)   the secret (64 hex digits) the till made with
--                                                  pv_clave_fin_dia_nueva(); replaces the one before
-- gn_firma_fin_dia_valida(maquina, texto, firma)   whether `firma` is the HMAC-SHA-256 (hex) of
--                                                  `texto` by the machine's secret; Null when the
--                                                  centre has none for it
-- gn_fin_dia_acuse_firma(maquina, id, estado, fecha)
--                                                  the signature of the centre's answer about a set
--                                                  (REGISTRADO only for a set posted here from that
--                                                  machine, or APARTADO), the HMAC-SHA-256 (hex) by
--                                                  the machine's secret, which its till checks before
--                                                  it marks or deletes anything; Null without one
-- pv_sincroniza_caja()                             the incarnation the loader names in the setting
--                                                  qev.sincroniza_caja (the nil UUID without one)

CREATE OR REPLACE PROCEDURE gn_clave_fin_dia_registra(maquina text, clave text)
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = public, pg_temp
AS $procedimiento$
DECLARE
    nombre constant varchar(63) := upper(btrim(coalesce(maquina, '')));
BEGIN
    IF NOT qev_es_administrador() THEN
        RAISE EXCEPTION 'Solo un administrador puede registrar la clave de fin de día de una caja' USING ERRCODE = 'P0001';
    END IF;
    IF nombre = '' OR nombre !~ '^[A-Z0-9]([A-Z0-9.-]{0,61}[A-Z0-9])?$' THEN
        RAISE EXCEPTION 'El nombre de máquina % no es válido', coalesce(maquina, '') USING ERRCODE = 'P0001';
    END IF;
    IF coalesce(btrim(clave), '') !~ '^[0-9A-Fa-f]{64}$' THEN
        RAISE EXCEPTION 'La clave de fin de día de % debe tener 64 dígitos hexadecimales', nombre USING ERRCODE = 'P0001';
    END IF;
    INSERT INTO GN_SINCRONIZACION_CLAVE AS g (NOMBRE_PC, CLAVE) VALUES (nombre, decode(btrim(clave), 'hex'))
    ON CONFLICT ON CONSTRAINT PK_GN_SINCRONIZACION_CLAVE
    DO UPDATE SET CLAVE = excluded.CLAVE, FECHA_REGISTRO = localtimestamp(0), USUARIO_REGISTRO = session_user;
END
$procedimiento$;
COMMENT ON PROCEDURE gn_clave_fin_dia_registra(text, text) IS
    'Registers (or replaces) the end-of-day secret of a till''s machine';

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

REVOKE ALL ON PROCEDURE gn_clave_fin_dia_registra(text, text) FROM PUBLIC, qev_usuarios;
REVOKE ALL ON FUNCTION gn_firma_fin_dia_valida(text, text, text), pv_sincroniza_caja() FROM PUBLIC, qev_usuarios;
GRANT EXECUTE ON PROCEDURE gn_clave_fin_dia_registra(text, text) TO qev_administradores;
GRANT EXECUTE ON FUNCTION gn_firma_fin_dia_valida(text, text, text), pv_sincroniza_caja() TO qev_administradores;

-- Nobody but the owner reads or writes the secrets: not the program users, not the administrators
-- (who register one through the procedure above).
CALL qev_registra_derechos('GN_SINCRONIZACION_CLAVE', NULL, 'R');
REVOKE ALL ON GN_SINCRONIZACION_CLAVE FROM PUBLIC, qev_usuarios, qev_administradores;
