-- The end of day's signature and the till's incarnation.
--
-- pv_clave_fin_dia_nueva()          an administrator makes the till's secret (32 random bytes),
--                                   replacing the one before; it is returned once, in hex, to be
--                                   registered at the centre (gn_clave_fin_dia_registra there) and is
--                                   never read again
-- pv_fin_dia_extrae(maquina)        the set of the rows still to send, made here in the caller's
--                                   REPEATABLE READ snapshot: one row a file (its table and its text)
--                                   and last the manifest ('FIN_DIA'), signed by the till's secret;
--                                   the manifest and the keys of the rows it carries are recorded
--                                   (PV_SINCRONIZACION_LOTE) and stay when the caller commits
-- pv_fin_dia_manifiesto(id)         the manifest recorded for the set `id`, signed now by the till's
--                                   secret (a secret replaced since signs it too); Null when this
--                                   database made no such set or it was posted already
-- pv_fin_dia_acuse(id, estado, maquina, fecha, firma)
--                                   the centre's answer about a set checked against its signature (an
--                                   HMAC-SHA-256 by the till's secret, which the centre also holds):
--                                   Null when it does not verify (nothing changes); 'APARTADO'; or,
--                                   for a set posted, its recorded rows marked sent and 'REGISTRADO'
--                                   ('AJENO' when this database did not make that set: nothing marked)
-- pv_instancia_caja()               this till database's incarnation: a database made again (a new
--                                   machine, a restore) has another, so the centre tells its documents
--                                   from those of the database before, whose numbers it starts again
--
-- No routine signs a text its caller hands it: the synchroniser's login is a till administrator.

CREATE OR REPLACE FUNCTION pv_clave_fin_dia_nueva() RETURNS text
    LANGUAGE plpgsql VOLATILE SECURITY DEFINER
    SET search_path = public, pg_temp
AS $funcion$
DECLARE
    clave constant bytea := gen_random_bytes(32);
BEGIN
    IF NOT qev_es_administrador() THEN
        RAISE EXCEPTION 'Solo un administrador puede crear la clave de fin de día de la caja' USING ERRCODE = 'P0001';
    END IF;
    INSERT INTO PV_SINCRONIZACION_CLAVE AS c (UNICA, CLAVE) VALUES (true, clave)
    ON CONFLICT ON CONSTRAINT PK_PV_SINCRONIZACION_CLAVE
    DO UPDATE SET CLAVE = excluded.CLAVE, FECHA_CLAVE = localtimestamp(0);
    RETURN encode(clave, 'hex');
END
$funcion$;
COMMENT ON FUNCTION pv_clave_fin_dia_nueva() IS
    'Makes (or replaces) the till''s end-of-day secret and returns it once, in hex, for the centre';

-- The signature of free text is gone: a set is signed by its id, from the text recorded here.
DROP FUNCTION IF EXISTS pv_firma_fin_dia(text);

-- The cluster's identifier (a new one for every server made) and the database's own object id (a
-- new one for every database made, restores included), as one UUID.
CREATE OR REPLACE FUNCTION pv_instancia_caja() RETURNS uuid
    LANGUAGE sql STABLE
    SET search_path = public, pg_temp
    RETURN CAST(md5((SELECT s.system_identifier::text FROM pg_catalog.pg_control_system() s) || '/'
                    || (SELECT d.oid::text FROM pg_catalog.pg_database d WHERE d.datname = current_database())) AS uuid);
COMMENT ON FUNCTION pv_instancia_caja() IS
    'The incarnation of this till database: another for a database made again (new machine, restore)';

REVOKE ALL ON FUNCTION pv_clave_fin_dia_nueva() FROM PUBLIC, qev_pv_usuarios;
GRANT EXECUTE ON FUNCTION pv_clave_fin_dia_nueva() TO qev_administradores;
REVOKE ALL ON FUNCTION pv_instancia_caja() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pv_instancia_caja() TO qev_pv_usuarios, qev_administradores;

-- Nobody but the owner reads or writes the secret: not the cashiers, not the administrators.
CALL qev_registra_derechos('PV_SINCRONIZACION_CLAVE', NULL, 'R');
REVOKE ALL ON PV_SINCRONIZACION_CLAVE FROM PUBLIC, qev_pv_usuarios, qev_administradores;

-- The rows a till sends to the centre belong to a company of the till, one it has parameters for
-- (once it has any: a till not yet set up has no company to tell): a row of another company would
-- only be refused there, set after set.
CREATE OR REPLACE FUNCTION pv_exige_empresa_caja() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = public, pg_temp
AS $funcion$
BEGIN
    IF NOT EXISTS (SELECT FROM PV_PARAMETRO p WHERE p.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA)
       AND EXISTS (SELECT FROM PV_PARAMETRO) THEN
        RAISE EXCEPTION 'La empresa % no es de esta caja; no se puede guardar en ella', coalesce(rtrim(NEW.CODIGO_EMPRESA), '')
              USING ERRCODE = 'P0001';
    END IF;
    RETURN NEW;
END
$funcion$;
COMMENT ON FUNCTION pv_exige_empresa_caja() IS 'Refuses a row to send to the centre of a company the till has no parameters for';
CREATE OR REPLACE TRIGGER TR_PV_CLIENTE_EMPRESA BEFORE INSERT OR UPDATE ON PV_CLIENTE
    FOR EACH ROW WHEN (NEW.ACTUALIZAR_REGISTRO = 1) EXECUTE FUNCTION pv_exige_empresa_caja();
CREATE OR REPLACE TRIGGER TR_PV_FACTURA_ENC_EMPRESA BEFORE INSERT ON PV_FACTURA_ENC
    FOR EACH ROW EXECUTE FUNCTION pv_exige_empresa_caja();
CREATE OR REPLACE TRIGGER TR_PV_VALE_DEV_ENC_EMPRESA BEFORE INSERT ON PV_VALE_DEV_ENC
    FOR EACH ROW EXECUTE FUNCTION pv_exige_empresa_caja();
CREATE OR REPLACE TRIGGER TR_PV_PUNTO_VENTA_CUADRE_EMPRESA BEFORE INSERT ON PV_PUNTO_VENTA_CUADRE
    FOR EACH ROW EXECUTE FUNCTION pv_exige_empresa_caja();
