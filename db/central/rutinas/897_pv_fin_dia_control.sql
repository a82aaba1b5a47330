-- What mode 4 keeps an eye on after posting (administrators; refusals P0001):
--
-- SELECT * FROM gn_fin_dia_huecos(maquina)
--      the legal numbers the machine's points of sale used that the centre does not hold, compared
--      again with what it holds now: each gap of GN_SINCRONIZACION_HUECO that opened (estado N),
--      that was partly filled (R, the rest) or that the centre now fills (C); the table brought up
--      to date.
-- SELECT gn_fin_dia_apartado_anota(carpeta, id_lote, maquina, fecha, motivo) -> char(1)
--      a set set aside in PATH_REF/rechazados/<carpeta>/, recorded: 'N' new (mode 4 says it), 'E'
--      known and kept, 'D' cleared by an administrator (mode 4 removes its folder).
-- CALL gn_fin_dia_apartados_vigentes(carpetas)   (a JSON array of the folders there now)
--      the records of the sets set aside whose folder is gone (posted since, or removed) dropped.
-- CALL gn_fin_dia_apartado_descarta(carpeta)
--      an administrator clears a set set aside (one its till never made: a forged one waits for
--      ever); the next run of mode 4 removes its folder and says so.

-- A point's numbers are those of the automatic series (a hand-numbered one, 'M', has no order to
-- keep) within each range of the series, between the lowest and the highest number the centre
-- holds from that point there; a number the centre holds from any origin is no gap.
CREATE OR REPLACE FUNCTION gn_fin_dia_huecos(maquina text)
    RETURNS TABLE (estado char(1), codigo_empresa char(5), codigo_sucursal char(5), codigo_punto_venta char(5),
                   codigo_serie char(3), numero_ini bigint, numero_fin bigint)
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
DECLARE
    nombre constant varchar(63) := upper(btrim(coalesce(gn_fin_dia_huecos.maquina, '')));
BEGIN
    PERFORM gn_fin_dia_exige_administrador('revisar la numeración de las cajas');
    CREATE TEMP TABLE IF NOT EXISTS gn_hueco_ahora (CODIGO_EMPRESA char(5), CODIGO_SUCURSAL char(5),
        CODIGO_PUNTO_VENTA char(5), CODIGO_SERIE char(3), NUMERO_INI bigint, NUMERO_FIN bigint) ON COMMIT DROP;
    TRUNCATE gn_hueco_ahora;
    INSERT INTO gn_hueco_ahora
    WITH rango AS (
        SELECT p.CODIGO_EMPRESA, p.CODIGO_SUCURSAL, p.CODIGO_PUNTO_VENTA, c.CODIGO_SERIE, c.SECUENCIA,
               (SELECT min(f.NUMERO_FACTURA) FROM FA_FACTURA_ENC f
                 WHERE f.CODIGO_EMPRESA = c.CODIGO_EMPRESA AND f.CODIGO_SUCURSAL = c.CODIGO_SUCURSAL
                   AND f.CODIGO_SERIE = c.CODIGO_SERIE AND f.NUMERO_FACTURA BETWEEN c.NUMERO_INI AND c.NUMERO_FIN
                   AND f.CODIGO_PUNTO_VENTA = p.CODIGO_PUNTO_VENTA) AS desde,
               (SELECT max(f.NUMERO_FACTURA) FROM FA_FACTURA_ENC f
                 WHERE f.CODIGO_EMPRESA = c.CODIGO_EMPRESA AND f.CODIGO_SUCURSAL = c.CODIGO_SUCURSAL
                   AND f.CODIGO_SERIE = c.CODIGO_SERIE AND f.NUMERO_FACTURA BETWEEN c.NUMERO_INI AND c.NUMERO_FIN
                   AND f.CODIGO_PUNTO_VENTA = p.CODIGO_PUNTO_VENTA) AS hasta
          FROM GN_PUNTO_VENTA p
          JOIN GN_SERIE s ON s.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND s.CODIGO_SUCURSAL = p.CODIGO_SUCURSAL
                         AND s.TIPO_CORRELATIVO <> 'M'
          JOIN GN_SERIE_CORRELATIVO c ON c.CODIGO_EMPRESA = s.CODIGO_EMPRESA AND c.CODIGO_SUCURSAL = s.CODIGO_SUCURSAL
                                     AND c.CODIGO_SERIE = s.CODIGO_SERIE
         WHERE upper(btrim(p.NOMBRE_PC)) = nombre
    ),
    tenidos AS (
        SELECT r.CODIGO_EMPRESA, r.CODIGO_SUCURSAL, r.CODIGO_PUNTO_VENTA, r.CODIGO_SERIE, f.NUMERO_FACTURA::bigint AS numero,
               lag(f.NUMERO_FACTURA::bigint) OVER (PARTITION BY r.CODIGO_EMPRESA, r.CODIGO_SUCURSAL, r.CODIGO_PUNTO_VENTA,
                                                                r.CODIGO_SERIE, r.SECUENCIA
                                                   ORDER BY f.NUMERO_FACTURA) AS anterior
          FROM rango r
          JOIN FA_FACTURA_ENC f ON f.CODIGO_EMPRESA = r.CODIGO_EMPRESA AND f.CODIGO_SUCURSAL = r.CODIGO_SUCURSAL
                               AND f.CODIGO_SERIE = r.CODIGO_SERIE AND f.NUMERO_FACTURA BETWEEN r.desde AND r.hasta
         WHERE r.desde IS NOT NULL
    )
    SELECT t.CODIGO_EMPRESA, t.CODIGO_SUCURSAL, t.CODIGO_PUNTO_VENTA, t.CODIGO_SERIE, t.anterior + 1, t.numero - 1
      FROM tenidos t
     WHERE t.numero - t.anterior > 1;

    -- The machine's gaps recorded before that are no more as they were: filled (C), or partly
    -- filled (the rest, R); a gap that overlaps none recorded is new (N).
    CREATE TEMP TABLE IF NOT EXISTS gn_hueco_antes (LIKE gn_hueco_ahora) ON COMMIT DROP;
    TRUNCATE gn_hueco_antes;
    WITH ido AS (
        DELETE FROM GN_SINCRONIZACION_HUECO h
         USING GN_PUNTO_VENTA p
         WHERE p.CODIGO_EMPRESA = h.CODIGO_EMPRESA AND p.CODIGO_SUCURSAL = h.CODIGO_SUCURSAL
           AND p.CODIGO_PUNTO_VENTA = h.CODIGO_PUNTO_VENTA AND upper(btrim(p.NOMBRE_PC)) = nombre
           AND NOT EXISTS (SELECT FROM gn_hueco_ahora a
                            WHERE a.CODIGO_EMPRESA = h.CODIGO_EMPRESA AND a.CODIGO_SUCURSAL = h.CODIGO_SUCURSAL
                              AND a.CODIGO_PUNTO_VENTA = h.CODIGO_PUNTO_VENTA AND a.CODIGO_SERIE = h.CODIGO_SERIE
                              AND a.NUMERO_INI = h.NUMERO_INI AND a.NUMERO_FIN = h.NUMERO_FIN)
        RETURNING h.CODIGO_EMPRESA, h.CODIGO_SUCURSAL, h.CODIGO_PUNTO_VENTA, h.CODIGO_SERIE, h.NUMERO_INI, h.NUMERO_FIN
    )
    INSERT INTO gn_hueco_antes SELECT * FROM ido;
    RETURN QUERY
    SELECT x.estado, x.CODIGO_EMPRESA, x.CODIGO_SUCURSAL, x.CODIGO_PUNTO_VENTA, x.CODIGO_SERIE, x.NUMERO_INI, x.NUMERO_FIN
      FROM (SELECT CAST(CASE WHEN EXISTS (SELECT FROM gn_hueco_antes b
                                           WHERE b.CODIGO_EMPRESA = a.CODIGO_EMPRESA AND b.CODIGO_SUCURSAL = a.CODIGO_SUCURSAL
                                             AND b.CODIGO_PUNTO_VENTA = a.CODIGO_PUNTO_VENTA
                                             AND b.CODIGO_SERIE = a.CODIGO_SERIE
                                             AND b.NUMERO_INI <= a.NUMERO_FIN AND a.NUMERO_INI <= b.NUMERO_FIN)
                             THEN 'R' ELSE 'N' END AS char(1)) AS estado, a.*
              FROM gn_hueco_ahora a
             WHERE NOT EXISTS (SELECT FROM GN_SINCRONIZACION_HUECO o
                                WHERE o.CODIGO_EMPRESA = a.CODIGO_EMPRESA AND o.CODIGO_SUCURSAL = a.CODIGO_SUCURSAL
                                  AND o.CODIGO_PUNTO_VENTA = a.CODIGO_PUNTO_VENTA AND o.CODIGO_SERIE = a.CODIGO_SERIE
                                  AND o.NUMERO_INI = a.NUMERO_INI AND o.NUMERO_FIN = a.NUMERO_FIN)
            UNION ALL
            SELECT 'C', b.*
              FROM gn_hueco_antes b
             WHERE NOT EXISTS (SELECT FROM gn_hueco_ahora a
                                WHERE a.CODIGO_EMPRESA = b.CODIGO_EMPRESA AND a.CODIGO_SUCURSAL = b.CODIGO_SUCURSAL
                                  AND a.CODIGO_PUNTO_VENTA = b.CODIGO_PUNTO_VENTA AND a.CODIGO_SERIE = b.CODIGO_SERIE
                                  AND b.NUMERO_INI <= a.NUMERO_FIN AND a.NUMERO_INI <= b.NUMERO_FIN)) x
     ORDER BY 2, 3, 4, 5, 6;
    INSERT INTO GN_SINCRONIZACION_HUECO AS h (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_SERIE,
                                              NUMERO_INI, NUMERO_FIN, NOMBRE_PC)
    SELECT a.CODIGO_EMPRESA, a.CODIGO_SUCURSAL, a.CODIGO_PUNTO_VENTA, a.CODIGO_SERIE, a.NUMERO_INI, a.NUMERO_FIN, nombre
      FROM gn_hueco_ahora a
    ON CONFLICT ON CONSTRAINT PK_GN_SINCRONIZACION_HUECO DO NOTHING;
END
$funcion$;
COMMENT ON FUNCTION gn_fin_dia_huecos(text) IS
    'The legal numbers of a machine''s points of sale the centre does not hold: the gaps opened and filled since';

CREATE OR REPLACE FUNCTION gn_fin_dia_apartado_anota(carpeta text, id_lote text, maquina text, fecha timestamp,
                                                     motivo text) RETURNS char(1)
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = public, pg_temp
AS $funcion$
DECLARE
    a GN_SINCRONIZACION_APARTADO;
BEGIN
    PERFORM gn_fin_dia_exige_administrador('anotar los lotes apartados');
    SELECT * INTO a FROM GN_SINCRONIZACION_APARTADO x WHERE x.CARPETA = gn_fin_dia_apartado_anota.carpeta FOR UPDATE;
    IF NOT FOUND THEN
        INSERT INTO GN_SINCRONIZACION_APARTADO (CARPETA, ID_LOTE, NOMBRE_PC, FECHA_APARTADO, MOTIVO)
        VALUES (gn_fin_dia_apartado_anota.carpeta, left(coalesce(gn_fin_dia_apartado_anota.id_lote, ''), 80),
                left(coalesce(gn_fin_dia_apartado_anota.maquina, ''), 63),
                coalesce(gn_fin_dia_apartado_anota.fecha, localtimestamp(0)), coalesce(gn_fin_dia_apartado_anota.motivo, ''));
        RETURN 'N';
    END IF;
    -- Set aside again after it was cleared (its till sent it once more): kept, and said again.
    IF a.ESTADO_APARTADO = 'D' AND gn_fin_dia_apartado_anota.fecha > a.FECHA_DESCARTE THEN
        UPDATE GN_SINCRONIZACION_APARTADO x
           SET ESTADO_APARTADO = 'E', USUARIO_DESCARTE = NULL, FECHA_DESCARTE = NULL,
               FECHA_APARTADO = gn_fin_dia_apartado_anota.fecha, MOTIVO = coalesce(gn_fin_dia_apartado_anota.motivo, '')
         WHERE x.CARPETA = a.CARPETA;
        RETURN 'N';
    END IF;
    RETURN a.ESTADO_APARTADO;
END
$funcion$;
COMMENT ON FUNCTION gn_fin_dia_apartado_anota(text, text, text, timestamp, text) IS
    'Records a set mode 4 set aside: N new, E known, D cleared by an administrator';

CREATE OR REPLACE PROCEDURE gn_fin_dia_apartados_vigentes(carpetas jsonb)
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = public, pg_temp
AS $procedimiento$
BEGIN
    PERFORM gn_fin_dia_exige_administrador('anotar los lotes apartados');
    DELETE FROM GN_SINCRONIZACION_APARTADO a
     WHERE a.CARPETA NOT IN (SELECT c FROM jsonb_array_elements_text(coalesce(gn_fin_dia_apartados_vigentes.carpetas, '[]')) c);
END
$procedimiento$;
COMMENT ON PROCEDURE gn_fin_dia_apartados_vigentes(jsonb) IS
    'Drops the records of the sets set aside whose folder is gone';

CREATE OR REPLACE PROCEDURE gn_fin_dia_apartado_descarta(carpeta text)
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = public, pg_temp
AS $procedimiento$
BEGIN
    PERFORM gn_fin_dia_exige_administrador('descartar lotes apartados');
    UPDATE GN_SINCRONIZACION_APARTADO a
       SET ESTADO_APARTADO = 'D', USUARIO_DESCARTE = session_user, FECHA_DESCARTE = localtimestamp(0)
     WHERE a.CARPETA = btrim(coalesce(gn_fin_dia_apartado_descarta.carpeta, '')) AND a.ESTADO_APARTADO = 'E';
    IF NOT FOUND THEN
        RAISE EXCEPTION 'No hay un lote apartado en espera en la carpeta %', coalesce(gn_fin_dia_apartado_descarta.carpeta, '')
              USING ERRCODE = 'P0001';
    END IF;
END
$procedimiento$;
COMMENT ON PROCEDURE gn_fin_dia_apartado_descarta(text) IS
    'An administrator clears a set set aside; the next run of mode 4 removes its folder';

REVOKE ALL ON FUNCTION gn_fin_dia_huecos(text), gn_fin_dia_apartado_anota(text, text, text, timestamp, text)
    FROM PUBLIC, qev_usuarios;
REVOKE ALL ON PROCEDURE gn_fin_dia_apartados_vigentes(jsonb), gn_fin_dia_apartado_descarta(text) FROM PUBLIC, qev_usuarios;
GRANT EXECUTE ON FUNCTION gn_fin_dia_huecos(text), gn_fin_dia_apartado_anota(text, text, text, timestamp, text)
    TO qev_administradores;
GRANT EXECUTE ON PROCEDURE gn_fin_dia_apartados_vigentes(jsonb), gn_fin_dia_apartado_descarta(text) TO qev_administradores;

-- Written by the routines above only; read by the administrators.
CALL qev_registra_derechos('GN_SINCRONIZACION_HUECO', NULL, 'R');
REVOKE ALL ON GN_SINCRONIZACION_HUECO FROM PUBLIC, qev_usuarios, qev_administradores;
GRANT SELECT ON GN_SINCRONIZACION_HUECO TO qev_administradores;
CALL qev_registra_derechos('GN_SINCRONIZACION_APARTADO', NULL, 'R');
REVOKE ALL ON GN_SINCRONIZACION_APARTADO FROM PUBLIC, qev_usuarios, qev_administradores;
GRANT SELECT ON GN_SINCRONIZACION_APARTADO TO qev_administradores;
