-- Saving and deleting the number ranges of a till series. The ranges are written by these
-- routines only: they run as the schema's owner and first check the login's till user row and,
-- on a till the start of day has loaded, that the login may change its copies (an administrator).

-- The authorisation part of NUMERO_AUTORIZACION: the text before its first " del", the whole text
-- without one (the expression of UX_PV_SERIE_CORRELATIVO_AUTORIZACION).
CREATE OR REPLACE FUNCTION pv_autorizacion(numero_autorizacion text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN CASE WHEN strpos(pv_autorizacion.numero_autorizacion, ' del') > 0
                THEN left(pv_autorizacion.numero_autorizacion, strpos(pv_autorizacion.numero_autorizacion, ' del') - 1)
                ELSE pv_autorizacion.numero_autorizacion END;

COMMENT ON FUNCTION pv_autorizacion(text) IS 'The authorisation of a range: the text before its first " del", or the whole text';

-- The ranges of one series are written one transaction at a time: every writer takes this lock
-- (held to the end of its transaction) before it reads what it checks, so two saves of one series
-- never both pass their checks on what the other has not committed yet.
CREATE OR REPLACE FUNCTION pv_bloquea_serie(codigo_empresa bpchar, codigo_sucursal bpchar, codigo_serie bpchar)
    RETURNS void
    LANGUAGE sql VOLATILE
    RETURN pg_advisory_xact_lock(hashtext('PV_SERIE_CORRELATIVO'),
                                 hashtext(concat_ws('/', rtrim(pv_bloquea_serie.codigo_empresa),
                                                    rtrim(pv_bloquea_serie.codigo_sucursal),
                                                    rtrim(pv_bloquea_serie.codigo_serie))));

COMMENT ON FUNCTION pv_bloquea_serie(bpchar, bpchar, bpchar) IS
    'Takes the lock of a till series'' ranges until the end of the transaction';

-- Records one range, new or stored, in modes 1 and 3 alike, under the series' lock. A caller that
-- says what it read (fila_leida 0: no range at this sequence; 1: the range in the state
-- estado_correlativo that began at numero_ini_leido with the authorisation autorizacion_leida) is
-- refused when the range there is another one now, as after a deletion that renumbered the later
-- ones; callers that say nothing are taken by the key alone. A stored active or closed range
-- keeps its numbers and state: only its last used number, alert count and authorisation change.
-- The last used number of a stored range is written only when cambia_numero_act is 1, and only
-- while the range still holds numero_act_leido, the number the form read. Every range is checked
-- against its own numbers, the other ranges of its series and, under one lock for the whole
-- table, every authorisation.
DROP PROCEDURE IF EXISTS abc_pv_serie_correlativo(integer, bpchar, bpchar, bpchar, integer, integer, integer, integer,
                                                  integer, text, bpchar, integer, integer);
CREATE OR REPLACE PROCEDURE abc_pv_serie_correlativo(
    modo_abc            integer,
    codigo_empresa      bpchar,
    codigo_sucursal     bpchar,
    codigo_serie        bpchar,
    secuencia           integer,
    numero_ini          integer DEFAULT NULL,
    numero_fin          integer DEFAULT NULL,
    numero_act          integer DEFAULT NULL,
    aviso_cant_falta    integer DEFAULT 0,
    numero_autorizacion text DEFAULT NULL,
    estado_correlativo  bpchar DEFAULT 'P',
    cambia_numero_act   integer DEFAULT 1,
    numero_act_leido    integer DEFAULT NULL,
    fila_leida          integer DEFAULT NULL,
    numero_ini_leido    integer DEFAULT NULL,
    autorizacion_leida  text DEFAULT NULL)
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = public, pg_temp
AS $procedimiento$
DECLARE
    guardado  PV_SERIE_CORRELATIVO%ROWTYPE;
    existe    boolean;
    ini       integer;
    fin       integer;
    actual    integer;
    estado    char(1);
    otra      integer;
    autoriza  text := btrim(pv_autorizacion(abc_pv_serie_correlativo.numero_autorizacion));
BEGIN
    PERFORM pv_exige_usuario();
    PERFORM pv_exige_catalogos('PV_SERIE_CORRELATIVO');
    IF abc_pv_serie_correlativo.modo_abc NOT IN (1, 3) THEN
        RAISE EXCEPTION 'Modo de mantenimiento no válido: %', abc_pv_serie_correlativo.modo_abc;
    END IF;
    PERFORM pv_bloquea_serie(abc_pv_serie_correlativo.codigo_empresa, abc_pv_serie_correlativo.codigo_sucursal,
                             abc_pv_serie_correlativo.codigo_serie);
    SELECT * INTO guardado
      FROM PV_SERIE_CORRELATIVO c
     WHERE c.CODIGO_EMPRESA = abc_pv_serie_correlativo.codigo_empresa
       AND c.CODIGO_SUCURSAL = abc_pv_serie_correlativo.codigo_sucursal
       AND c.CODIGO_SERIE = abc_pv_serie_correlativo.codigo_serie
       AND c.SECUENCIA = abc_pv_serie_correlativo.secuencia
       FOR UPDATE;
    existe := FOUND;
    IF qev_correlativo_cambiado(existe, abc_pv_serie_correlativo.fila_leida,
                                guardado.NUMERO_INI, abc_pv_serie_correlativo.numero_ini_leido,
                                btrim(pv_autorizacion(guardado.NUMERO_AUTORIZACION)),
                                btrim(abc_pv_serie_correlativo.autorizacion_leida),
                                guardado.ESTADO_CORRELATIVO, coalesce(abc_pv_serie_correlativo.estado_correlativo, 'P')) THEN
        RAISE EXCEPTION 'La secuencia % de la serie % cambió mientras se editaba, vuelva a leerla.',
            abc_pv_serie_correlativo.secuencia, rtrim(abc_pv_serie_correlativo.codigo_serie);
    END IF;
    IF existe AND guardado.ESTADO_CORRELATIVO IN ('A', 'C') THEN
        ini := guardado.NUMERO_INI;
        fin := guardado.NUMERO_FIN;
        estado := guardado.ESTADO_CORRELATIVO;
    ELSE
        ini := abc_pv_serie_correlativo.numero_ini;
        fin := abc_pv_serie_correlativo.numero_fin;
        estado := coalesce(abc_pv_serie_correlativo.estado_correlativo, 'P');
    END IF;
    actual := abc_pv_serie_correlativo.numero_act;
    IF existe THEN
        IF abc_pv_serie_correlativo.cambia_numero_act = 1 THEN
            IF guardado.NUMERO_ACT IS DISTINCT FROM abc_pv_serie_correlativo.numero_act_leido THEN
                RAISE EXCEPTION 'El correlativo de la secuencia % cambió mientras se editaba la serie, vuelva a leerla.',
                    abc_pv_serie_correlativo.secuencia;
            END IF;
        ELSE
            actual := guardado.NUMERO_ACT;
        END IF;
    END IF;
    IF ini IS NULL OR fin IS NULL OR ini > fin THEN
        RAISE EXCEPTION 'La secuencia %: el número inicial no puede ser mayor que el número final.',
            abc_pv_serie_correlativo.secuencia;
    END IF;
    IF actual IS NOT NULL AND (actual < ini OR actual > fin) THEN
        RAISE EXCEPTION 'La secuencia %: el último correlativo utilizado (%) está fuera del rango % - %.',
            abc_pv_serie_correlativo.secuencia, actual, ini, fin;
    END IF;
    SELECT c.SECUENCIA INTO otra
      FROM PV_SERIE_CORRELATIVO c
     WHERE c.CODIGO_EMPRESA = abc_pv_serie_correlativo.codigo_empresa
       AND c.CODIGO_SUCURSAL = abc_pv_serie_correlativo.codigo_sucursal
       AND c.CODIGO_SERIE = abc_pv_serie_correlativo.codigo_serie
       AND c.SECUENCIA <> abc_pv_serie_correlativo.secuencia
       AND c.NUMERO_INI <= fin AND c.NUMERO_FIN >= ini
     ORDER BY c.SECUENCIA
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'La secuencia % se traslapa con la secuencia % de la serie.',
            abc_pv_serie_correlativo.secuencia, otra;
    END IF;
    IF autoriza IS NULL OR autoriza = '' THEN
        RAISE EXCEPTION 'La secuencia %: ingrese la autorización.', abc_pv_serie_correlativo.secuencia;
    END IF;
    -- Writers of authorisations take one lock in turn (after their series'), so two sessions
    -- saving the same number at once get this message rather than a bare duplicate key.
    PERFORM pg_advisory_xact_lock(hashtext('PV_SERIE_CORRELATIVO.NUMERO_AUTORIZACION'));
    IF EXISTS (SELECT
                 FROM PV_SERIE_CORRELATIVO c
                WHERE pv_autorizacion(c.NUMERO_AUTORIZACION) = autoriza
                  AND (c.CODIGO_EMPRESA, c.CODIGO_SUCURSAL, c.CODIGO_SERIE, c.SECUENCIA)
                      IS DISTINCT FROM (abc_pv_serie_correlativo.codigo_empresa::char(5),
                                        abc_pv_serie_correlativo.codigo_sucursal::char(5),
                                        abc_pv_serie_correlativo.codigo_serie::char(3),
                                        abc_pv_serie_correlativo.secuencia)) THEN
        RAISE EXCEPTION 'Se detectó que la autorización: %, está regitrada en otra secuencia de correlativos. NO ES POSIBLE REGISTRAR LA INFORMACION.',
            autoriza;
    END IF;
    IF existe THEN
        UPDATE PV_SERIE_CORRELATIVO c
           SET NUMERO_INI = ini,
               NUMERO_FIN = fin,
               NUMERO_ACT = actual,
               AVISO_CANT_FALTA = coalesce(abc_pv_serie_correlativo.aviso_cant_falta, 0),
               NUMERO_AUTORIZACION = abc_pv_serie_correlativo.numero_autorizacion,
               ESTADO_CORRELATIVO = estado
         WHERE c.CODIGO_EMPRESA = abc_pv_serie_correlativo.codigo_empresa
           AND c.CODIGO_SUCURSAL = abc_pv_serie_correlativo.codigo_sucursal
           AND c.CODIGO_SERIE = abc_pv_serie_correlativo.codigo_serie
           AND c.SECUENCIA = abc_pv_serie_correlativo.secuencia;
    ELSE
        -- The creation stamps are the table's trigger's.
        INSERT INTO PV_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI,
                                          NUMERO_FIN, NUMERO_ACT, AVISO_CANT_FALTA, NUMERO_AUTORIZACION,
                                          ESTADO_CORRELATIVO)
        VALUES (abc_pv_serie_correlativo.codigo_empresa, abc_pv_serie_correlativo.codigo_sucursal,
                abc_pv_serie_correlativo.codigo_serie, abc_pv_serie_correlativo.secuencia, ini, fin, actual,
                coalesce(abc_pv_serie_correlativo.aviso_cant_falta, 0), abc_pv_serie_correlativo.numero_autorizacion,
                estado);
    END IF;
END
$procedimiento$;

COMMENT ON PROCEDURE abc_pv_serie_correlativo(integer, bpchar, bpchar, bpchar, integer, integer, integer, integer,
                                              integer, text, bpchar, integer, integer, integer, integer, text) IS
    'Records a range of a till series under the series'' lock; refuses a range that is no longer the one read';

-- Deletes one range and renumbers the later ones of its series, so that no gap remains; one
-- statement each, under the series' lock, in the caller's transaction (or the call's own).
CREATE OR REPLACE PROCEDURE pv_elimina_correlativo(codigo_empresa bpchar, codigo_sucursal bpchar,
                                                   codigo_serie bpchar, secuencia integer)
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = public, pg_temp
AS $procedimiento$
BEGIN
    PERFORM pv_exige_usuario();
    PERFORM pv_exige_catalogos('PV_SERIE_CORRELATIVO');
    PERFORM pv_bloquea_serie(pv_elimina_correlativo.codigo_empresa, pv_elimina_correlativo.codigo_sucursal,
                             pv_elimina_correlativo.codigo_serie);
    DELETE FROM PV_SERIE_CORRELATIVO c
     WHERE c.CODIGO_EMPRESA = pv_elimina_correlativo.codigo_empresa
       AND c.CODIGO_SUCURSAL = pv_elimina_correlativo.codigo_sucursal
       AND c.CODIGO_SERIE = pv_elimina_correlativo.codigo_serie
       AND c.SECUENCIA = pv_elimina_correlativo.secuencia;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'No existe el registro que desea eliminar';
    END IF;
    -- A plain "SECUENCIA - 1" would meet the key of the next range row by row: the later ones
    -- move out of the way first.
    UPDATE PV_SERIE_CORRELATIVO c
       SET SECUENCIA = c.SECUENCIA + 1000000000
     WHERE c.CODIGO_EMPRESA = pv_elimina_correlativo.codigo_empresa
       AND c.CODIGO_SUCURSAL = pv_elimina_correlativo.codigo_sucursal
       AND c.CODIGO_SERIE = pv_elimina_correlativo.codigo_serie
       AND c.SECUENCIA > pv_elimina_correlativo.secuencia;
    UPDATE PV_SERIE_CORRELATIVO c
       SET SECUENCIA = c.SECUENCIA - 1000000001
     WHERE c.CODIGO_EMPRESA = pv_elimina_correlativo.codigo_empresa
       AND c.CODIGO_SUCURSAL = pv_elimina_correlativo.codigo_sucursal
       AND c.CODIGO_SERIE = pv_elimina_correlativo.codigo_serie
       AND c.SECUENCIA > 1000000000;
END
$procedimiento$;

COMMENT ON PROCEDURE pv_elimina_correlativo(bpchar, bpchar, bpchar, integer) IS
    'Deletes a range of a till series and renumbers the later ones';

-- Deletes every range of a series (the series deleted, or made manual), under the series' lock.
CREATE OR REPLACE PROCEDURE pv_elimina_rangos_serie(codigo_empresa bpchar, codigo_sucursal bpchar, codigo_serie bpchar)
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = public, pg_temp
AS $procedimiento$
BEGIN
    PERFORM pv_exige_usuario();
    PERFORM pv_exige_catalogos('PV_SERIE_CORRELATIVO');
    PERFORM pv_bloquea_serie(pv_elimina_rangos_serie.codigo_empresa, pv_elimina_rangos_serie.codigo_sucursal,
                             pv_elimina_rangos_serie.codigo_serie);
    DELETE FROM PV_SERIE_CORRELATIVO c
     WHERE c.CODIGO_EMPRESA = pv_elimina_rangos_serie.codigo_empresa
       AND c.CODIGO_SUCURSAL = pv_elimina_rangos_serie.codigo_sucursal
       AND c.CODIGO_SERIE = pv_elimina_rangos_serie.codigo_serie;
END
$procedimiento$;

COMMENT ON PROCEDURE pv_elimina_rangos_serie(bpchar, bpchar, bpchar) IS 'Deletes every range of a till series';

-- Only the till's users and the administrators run the writers (the owner's default privileges
-- say as much; said again because they run as the owner).
REVOKE ALL ON PROCEDURE abc_pv_serie_correlativo(integer, bpchar, bpchar, bpchar, integer, integer, integer, integer,
                                                 integer, text, bpchar, integer, integer, integer, integer, text),
                        pv_elimina_correlativo(bpchar, bpchar, bpchar, integer),
                        pv_elimina_rangos_serie(bpchar, bpchar, bpchar)
    FROM PUBLIC;
GRANT EXECUTE ON PROCEDURE abc_pv_serie_correlativo(integer, bpchar, bpchar, bpchar, integer, integer, integer, integer,
                                                    integer, text, bpchar, integer, integer, integer, integer, text),
                           pv_elimina_correlativo(bpchar, bpchar, bpchar, integer),
                           pv_elimina_rangos_serie(bpchar, bpchar, bpchar)
    TO qev_pv_usuarios, qev_administradores;
