-- The till's last voucher and receipt numbers per company, written by this routine only: the
-- parameters form sets them, each only while it still holds the number the form read.

-- vale_leido and recibo_leido are what the form read; both Null: the form read no row and makes
-- it, unless another station made it meanwhile. A counter whose new value is the one read is
-- left alone.
CREATE OR REPLACE PROCEDURE pv_fija_contadores(codigo_empresa bpchar, vale_leido integer, vale integer,
                                               recibo_leido integer, recibo integer)
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = public, pg_temp
AS $procedimiento$
DECLARE
    guardado  PV_PARAMETRO_LOCAL%ROWTYPE;
BEGIN
    PERFORM pv_exige_usuario();
    -- The company's counters are written one transaction at a time, the row made or not.
    PERFORM qev_toma_llave('PV_PARAMETRO_LOCAL', rtrim(pv_fija_contadores.codigo_empresa),
                           'los últimos números de vales y recibos');
    SELECT * INTO guardado
      FROM PV_PARAMETRO_LOCAL l
     WHERE l.CODIGO_EMPRESA = pv_fija_contadores.codigo_empresa
       FOR UPDATE;
    IF pv_fija_contadores.vale_leido IS NULL AND pv_fija_contadores.recibo_leido IS NULL THEN
        IF FOUND THEN
            RAISE EXCEPTION 'El último número de vales cambió mientras se editaban los parámetros, vuelva a abrirlos.';
        END IF;
        INSERT INTO PV_PARAMETRO_LOCAL (CODIGO_EMPRESA, ULTIMO_VALE, ULTIMO_RECIBO)
        VALUES (pv_fija_contadores.codigo_empresa, pv_fija_contadores.vale, pv_fija_contadores.recibo);
        RETURN;
    END IF;
    IF pv_fija_contadores.vale IS DISTINCT FROM pv_fija_contadores.vale_leido
       AND guardado.ULTIMO_VALE IS DISTINCT FROM pv_fija_contadores.vale_leido THEN
        RAISE EXCEPTION 'El último número de vales cambió mientras se editaban los parámetros, vuelva a abrirlos.';
    END IF;
    IF pv_fija_contadores.recibo IS DISTINCT FROM pv_fija_contadores.recibo_leido
       AND guardado.ULTIMO_RECIBO IS DISTINCT FROM pv_fija_contadores.recibo_leido THEN
        RAISE EXCEPTION 'El último número de recibos cambió mientras se editaban los parámetros, vuelva a abrirlos.';
    END IF;
    UPDATE PV_PARAMETRO_LOCAL l
       SET ULTIMO_VALE = CASE WHEN pv_fija_contadores.vale IS DISTINCT FROM pv_fija_contadores.vale_leido
                              THEN pv_fija_contadores.vale ELSE l.ULTIMO_VALE END,
           ULTIMO_RECIBO = CASE WHEN pv_fija_contadores.recibo IS DISTINCT FROM pv_fija_contadores.recibo_leido
                                THEN pv_fija_contadores.recibo ELSE l.ULTIMO_RECIBO END
     WHERE l.CODIGO_EMPRESA = pv_fija_contadores.codigo_empresa;
END
$procedimiento$;

COMMENT ON PROCEDURE pv_fija_contadores(bpchar, integer, integer, integer, integer) IS
    'Sets a company''s last voucher and receipt numbers, each only while it holds the number read';

REVOKE ALL ON PROCEDURE pv_fija_contadores(bpchar, integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON PROCEDURE pv_fija_contadores(bpchar, integer, integer, integer, integer)
    TO qev_pv_usuarios, qev_administradores;
