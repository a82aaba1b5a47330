-- Document series and their authorised ranges: the plain save of the series, the range save with
-- its guards, the deletion of one range with the renumbering of the later ones, and the
-- uniqueness of the authorisation number.

CALL qev_registra_abc('GN_SERIE',
    'CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA, FORMATO_FA,'
    ' CANTIDAD_DET_FACTURA, MODULO_CC, FORMATO_CC, ESTADO_SERIE');

-- The authorisation number of a stored "<número> del: DD/MM/YYYY": the text before its first
-- " del", or the whole text when it has none. The unique index of GN_SERIE_CORRELATIVO uses the
-- same expression.
CREATE OR REPLACE FUNCTION gn_numero_autorizacion(texto text) RETURNS text
    LANGUAGE sql IMMUTABLE
    RETURN CASE WHEN strpos(gn_numero_autorizacion.texto, ' del') > 0
                THEN left(gn_numero_autorizacion.texto, strpos(gn_numero_autorizacion.texto, ' del') - 1)
                ELSE gn_numero_autorizacion.texto END;

-- Before an authorisation is written: no other range, of any company, branch or series, may hold
-- its number. Writers of authorisations take one lock in turn, so two sessions saving the same
-- number at once get this message rather than a bare duplicate key. It runs as the owner: it sees
-- the ranges of every company, and takes the lock only for a row the login may write.
CREATE OR REPLACE FUNCTION gn_serie_correlativo_autorizacion() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    numero text := gn_numero_autorizacion(NEW.NUMERO_AUTORIZACION);
BEGIN
    IF TG_OP = 'UPDATE' AND numero IS NOT DISTINCT FROM gn_numero_autorizacion(OLD.NUMERO_AUTORIZACION) THEN
        RETURN NEW;
    END IF;
    PERFORM qev_toma_llave('GN_SERIE_CORRELATIVO.NUMERO_AUTORIZACION', '', 'una autorización de rangos de series');
    PERFORM FROM GN_SERIE_CORRELATIVO C
      WHERE gn_numero_autorizacion(C.NUMERO_AUTORIZACION) = numero
        AND (C.CODIGO_EMPRESA, C.CODIGO_SUCURSAL, C.CODIGO_SERIE, C.SECUENCIA)
            IS DISTINCT FROM (NEW.CODIGO_EMPRESA, NEW.CODIGO_SUCURSAL, NEW.CODIGO_SERIE, NEW.SECUENCIA)
        AND (TG_OP = 'INSERT'
             OR (C.CODIGO_EMPRESA, C.CODIGO_SUCURSAL, C.CODIGO_SERIE, C.SECUENCIA)
                IS DISTINCT FROM (OLD.CODIGO_EMPRESA, OLD.CODIGO_SUCURSAL, OLD.CODIGO_SERIE, OLD.SECUENCIA));
    IF FOUND THEN
        RAISE EXCEPTION 'Se detectó que la autorización: %, está regitrada en otra secuencia de correlativos. NO ES POSIBLE REGISTRAR LA INFORMACION.',
                        numero USING ERRCODE = 'P0001';
    END IF;
    RETURN NEW;
END
$$;
COMMENT ON FUNCTION gn_serie_correlativo_autorizacion() IS
    'Before a range''s authorisation is written: refuses a number that another range holds, checked under a lock';

CREATE OR REPLACE TRIGGER TR_GN_SERIE_CORRELATIVO_AUTORIZACION
    BEFORE INSERT OR UPDATE OF NUMERO_AUTORIZACION ON GN_SERIE_CORRELATIVO
    FOR EACH ROW EXECUTE FUNCTION gn_serie_correlativo_autorizacion();

-- The ranges of one series are written one transaction at a time: every writer takes this lock
-- (held to the end of its transaction) before it reads what it checks, so two saves of one series
-- never both pass their checks on what the other has not committed yet.
-- Only for a company the login reaches; a wait for another save is bounded (qev_toma_llave).
CREATE OR REPLACE FUNCTION gn_bloquea_serie(codigo_empresa bpchar, codigo_sucursal bpchar, codigo_serie bpchar)
    RETURNS void
    LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp
AS $$
BEGIN
    PERFORM qev_exige_empresa(gn_bloquea_serie.codigo_empresa);
    PERFORM qev_toma_llave('GN_SERIE_CORRELATIVO',
                           concat_ws('/', rtrim(gn_bloquea_serie.codigo_empresa), rtrim(gn_bloquea_serie.codigo_sucursal),
                                     rtrim(gn_bloquea_serie.codigo_serie)),
                           format('los rangos o números de la serie %s', rtrim(gn_bloquea_serie.codigo_serie)));
END
$$;
COMMENT ON FUNCTION gn_bloquea_serie(bpchar, bpchar, bpchar) IS
    'Takes the lock of a series'' ranges until the end of the transaction, for a company of the login';

-- At commit: a range may not share a number with another range of its series. Checked at the end,
-- so ranges exchanged within one save are no overlap, and under the series' lock, so that a
-- save committing meanwhile is seen.
CREATE OR REPLACE FUNCTION gn_serie_correlativo_traslape() RETURNS trigger
    LANGUAGE plpgsql AS $$
DECLARE
    otra integer;
BEGIN
    PERFORM gn_bloquea_serie(NEW.CODIGO_EMPRESA, NEW.CODIGO_SUCURSAL, NEW.CODIGO_SERIE);
    SELECT C.SECUENCIA INTO otra
      FROM GN_SERIE_CORRELATIVO C
     WHERE C.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND C.CODIGO_SUCURSAL = NEW.CODIGO_SUCURSAL
       AND C.CODIGO_SERIE = NEW.CODIGO_SERIE AND C.SECUENCIA <> NEW.SECUENCIA
       AND C.NUMERO_INI <= NEW.NUMERO_FIN AND NEW.NUMERO_INI <= C.NUMERO_FIN
     ORDER BY C.SECUENCIA
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'El rango de la secuencia % se traslapa con el de la secuencia %.',
                        least(NEW.SECUENCIA, otra), greatest(NEW.SECUENCIA, otra) USING ERRCODE = 'P0001';
    END IF;
    RETURN NULL;
END
$$;
COMMENT ON FUNCTION gn_serie_correlativo_traslape() IS
    'At commit: refuses a range that shares a number with another range of its series';

DROP TRIGGER IF EXISTS TR_GN_SERIE_CORRELATIVO_TRASLAPE ON GN_SERIE_CORRELATIVO;
CREATE CONSTRAINT TRIGGER TR_GN_SERIE_CORRELATIVO_TRASLAPE
    AFTER INSERT OR UPDATE OF NUMERO_INI, NUMERO_FIN ON GN_SERIE_CORRELATIVO
    DEFERRABLE INITIALLY DEFERRED
    FOR EACH ROW EXECUTE FUNCTION gn_serie_correlativo_traslape();

-- The range save: stores the range under its key whether or not it exists, under the series'
-- lock. A caller that says what it read (fila_leida 0: no range at this sequence; 1: the range
-- that began at numero_ini_leido with the authorisation autorizacion_leida) is refused when the
-- range there is another one now, as after a deletion that renumbered the later ones; callers
-- that say nothing are taken by the key alone. A range that exists is written only in the state
-- the caller read it in ('P' pending, 'A' active); an active range takes only the last number
-- used, the alert and the authorisation. The last number used is written only when the caller
-- changed it (numero_act_cambiado = 1), and only while the range still holds the number the
-- caller read (numero_act_leido): numbers handed out meanwhile are never set back.
DROP PROCEDURE IF EXISTS abc_gn_serie_correlativo(integer, bpchar, bpchar, bpchar, integer, bigint, bigint, bigint, bigint,
                                                  varchar, bpchar, bigint, integer);
CREATE OR REPLACE PROCEDURE abc_gn_serie_correlativo(
        modo_abc            integer,
        codigo_empresa      bpchar,
        codigo_sucursal     bpchar,
        codigo_serie        bpchar,
        secuencia           integer,
        numero_ini          bigint  DEFAULT NULL,
        numero_fin          bigint  DEFAULT NULL,
        numero_act          bigint  DEFAULT NULL,
        aviso_cant_falta    bigint  DEFAULT 0,
        numero_autorizacion varchar DEFAULT NULL,
        estado_correlativo  bpchar  DEFAULT 'P',
        numero_act_leido    bigint  DEFAULT NULL,
        numero_act_cambiado integer DEFAULT 1,
        fila_leida          integer DEFAULT NULL,
        numero_ini_leido    bigint  DEFAULT NULL,
        autorizacion_leida  varchar DEFAULT NULL)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    guardado     GN_SERIE_CORRELATIVO%ROWTYPE;
    existe       boolean;
    escribe_act  boolean := abc_gn_serie_correlativo.numero_act_cambiado = 1;
    movido       text := format('El correlativo de la secuencia %s cambió mientras se editaba la serie, vuelva a leerla.',
                                abc_gn_serie_correlativo.secuencia);
    cambiada     text := format('La secuencia %s de la serie %s cambió mientras se editaba, vuelva a leerla.',
                                abc_gn_serie_correlativo.secuencia, rtrim(abc_gn_serie_correlativo.codigo_serie));
BEGIN
    PERFORM qev_exige_empresa(abc_gn_serie_correlativo.codigo_empresa);
    PERFORM gn_exige_permiso('ADM');
    IF abc_gn_serie_correlativo.modo_abc NOT IN (1, 3) THEN
        RAISE EXCEPTION 'Modo de mantenimiento no válido: %', abc_gn_serie_correlativo.modo_abc USING ERRCODE = 'P0001';
    END IF;
    PERFORM gn_bloquea_serie(abc_gn_serie_correlativo.codigo_empresa, abc_gn_serie_correlativo.codigo_sucursal,
                             abc_gn_serie_correlativo.codigo_serie);
    SELECT * INTO guardado
      FROM GN_SERIE_CORRELATIVO C
     WHERE C.CODIGO_EMPRESA = abc_gn_serie_correlativo.codigo_empresa
       AND C.CODIGO_SUCURSAL = abc_gn_serie_correlativo.codigo_sucursal
       AND C.CODIGO_SERIE = abc_gn_serie_correlativo.codigo_serie
       AND C.SECUENCIA = abc_gn_serie_correlativo.secuencia
       FOR UPDATE;
    existe := FOUND;
    IF qev_correlativo_cambiado(existe, abc_gn_serie_correlativo.fila_leida,
                                guardado.NUMERO_INI, abc_gn_serie_correlativo.numero_ini_leido,
                                btrim(gn_numero_autorizacion(guardado.NUMERO_AUTORIZACION)),
                                btrim(abc_gn_serie_correlativo.autorizacion_leida),
                                guardado.ESTADO_CORRELATIVO, abc_gn_serie_correlativo.estado_correlativo) THEN
        RAISE EXCEPTION '%', cambiada USING ERRCODE = 'P0001';
    END IF;
    IF NOT existe THEN
        IF abc_gn_serie_correlativo.estado_correlativo <> 'P' THEN
            RAISE EXCEPTION '%', cambiada USING ERRCODE = 'P0001';
        END IF;
        INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI,
                                          NUMERO_FIN, NUMERO_ACT, AVISO_CANT_FALTA, NUMERO_AUTORIZACION,
                                          ESTADO_CORRELATIVO)
        VALUES (abc_gn_serie_correlativo.codigo_empresa, abc_gn_serie_correlativo.codigo_sucursal,
                abc_gn_serie_correlativo.codigo_serie, abc_gn_serie_correlativo.secuencia,
                abc_gn_serie_correlativo.numero_ini, abc_gn_serie_correlativo.numero_fin,
                abc_gn_serie_correlativo.numero_act, coalesce(abc_gn_serie_correlativo.aviso_cant_falta, 0),
                abc_gn_serie_correlativo.numero_autorizacion, 'P');
        RETURN;
    END IF;
    IF guardado.ESTADO_CORRELATIVO <> abc_gn_serie_correlativo.estado_correlativo THEN
        RAISE EXCEPTION '%', cambiada USING ERRCODE = 'P0001';
    END IF;
    IF escribe_act AND guardado.NUMERO_ACT IS DISTINCT FROM abc_gn_serie_correlativo.numero_act_leido THEN
        RAISE EXCEPTION '%', movido USING ERRCODE = 'P0001';
    END IF;
    UPDATE GN_SERIE_CORRELATIVO C
       SET NUMERO_INI = CASE WHEN guardado.ESTADO_CORRELATIVO = 'P' THEN abc_gn_serie_correlativo.numero_ini ELSE C.NUMERO_INI END,
           NUMERO_FIN = CASE WHEN guardado.ESTADO_CORRELATIVO = 'P' THEN abc_gn_serie_correlativo.numero_fin ELSE C.NUMERO_FIN END,
           NUMERO_ACT = CASE WHEN escribe_act THEN abc_gn_serie_correlativo.numero_act ELSE C.NUMERO_ACT END,
           AVISO_CANT_FALTA = coalesce(abc_gn_serie_correlativo.aviso_cant_falta, 0),
           NUMERO_AUTORIZACION = abc_gn_serie_correlativo.numero_autorizacion
     WHERE C.CODIGO_EMPRESA = abc_gn_serie_correlativo.codigo_empresa
       AND C.CODIGO_SUCURSAL = abc_gn_serie_correlativo.codigo_sucursal
       AND C.CODIGO_SERIE = abc_gn_serie_correlativo.codigo_serie
       AND C.SECUENCIA = abc_gn_serie_correlativo.secuencia;
END
$$;
COMMENT ON PROCEDURE abc_gn_serie_correlativo IS
    'Stores an authorised range under its key and the series'' lock; refuses a range that is no longer the one read';

-- Deletes one range and moves every later range of its series down by one, in one statement's
-- transaction and under the series' lock: either both happen or neither.
CREATE OR REPLACE PROCEDURE gn_elimina_serie_correlativo(
        codigo_empresa bpchar, codigo_sucursal bpchar, codigo_serie bpchar, secuencia integer)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM qev_exige_empresa(gn_elimina_serie_correlativo.codigo_empresa);
    PERFORM gn_exige_permiso('ADM');
    PERFORM gn_bloquea_serie(gn_elimina_serie_correlativo.codigo_empresa, gn_elimina_serie_correlativo.codigo_sucursal,
                             gn_elimina_serie_correlativo.codigo_serie);
    DELETE FROM GN_SERIE_CORRELATIVO C
     WHERE C.CODIGO_EMPRESA = gn_elimina_serie_correlativo.codigo_empresa
       AND C.CODIGO_SUCURSAL = gn_elimina_serie_correlativo.codigo_sucursal
       AND C.CODIGO_SERIE = gn_elimina_serie_correlativo.codigo_serie
       AND C.SECUENCIA = gn_elimina_serie_correlativo.secuencia;
    UPDATE GN_SERIE_CORRELATIVO C
       SET SECUENCIA = C.SECUENCIA - 1
     WHERE C.CODIGO_EMPRESA = gn_elimina_serie_correlativo.codigo_empresa
       AND C.CODIGO_SUCURSAL = gn_elimina_serie_correlativo.codigo_sucursal
       AND C.CODIGO_SERIE = gn_elimina_serie_correlativo.codigo_serie
       AND C.SECUENCIA > gn_elimina_serie_correlativo.secuencia;
END
$$;
COMMENT ON PROCEDURE gn_elimina_serie_correlativo IS
    'Deletes one range of a series and renumbers the later ones, so the sequence keeps no gap';

-- Deletes every range of a series (the series form's delete), under the series' lock.
CREATE OR REPLACE PROCEDURE gn_elimina_rangos_serie(codigo_empresa bpchar, codigo_sucursal bpchar, codigo_serie bpchar)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM qev_exige_empresa(gn_elimina_rangos_serie.codigo_empresa);
    PERFORM gn_exige_permiso('ADM');
    PERFORM gn_bloquea_serie(gn_elimina_rangos_serie.codigo_empresa, gn_elimina_rangos_serie.codigo_sucursal,
                             gn_elimina_rangos_serie.codigo_serie);
    DELETE FROM GN_SERIE_CORRELATIVO C
     WHERE C.CODIGO_EMPRESA = gn_elimina_rangos_serie.codigo_empresa
       AND C.CODIGO_SUCURSAL = gn_elimina_rangos_serie.codigo_sucursal
       AND C.CODIGO_SERIE = gn_elimina_rangos_serie.codigo_serie;
END
$$;
COMMENT ON PROCEDURE gn_elimina_rangos_serie IS 'Deletes every range of a series under the series'' lock';

ALTER PROCEDURE abc_gn_serie_correlativo OWNER TO qev_owner;
ALTER PROCEDURE gn_elimina_serie_correlativo OWNER TO qev_owner;
ALTER PROCEDURE gn_elimina_rangos_serie OWNER TO qev_owner;
REVOKE ALL ON PROCEDURE abc_gn_serie_correlativo, gn_elimina_serie_correlativo, gn_elimina_rangos_serie FROM PUBLIC;
GRANT EXECUTE ON PROCEDURE abc_gn_serie_correlativo, gn_elimina_serie_correlativo, gn_elimina_rangos_serie
    TO qev_usuarios, qev_administradores;
