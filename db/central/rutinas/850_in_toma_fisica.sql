-- Physical counts: the header's save and counter, the guard of a pending count, the line save, the
-- comparison with the stock (results), the completion with the uncounted stock, and the
-- authorisation into adjustment movements or the cancellation. A count moves no stock until it
-- is authorised: its lines are not in the ledger.

CALL qev_registra_abc('IN_TOMA_FISICA_ENC',
    'CODIGO_EMPRESA, NUMERO_TOMA, FECHA_TOMA, RESPONSABLE_TOMA, CODIGO_FAMILIA_I, CODIGO_FAMILIA_F, CODIGO_PRODUCTO_I, CODIGO_PRODUCTO_F');

-- Only a pending count changes; printing raises CORR_IMPRESION of any.
CALL qev_registra_guarda('IN_TOMA_FISICA_DET', 'IN_TOMA_FISICA_ENC', 'CODIGO_EMPRESA, NUMERO_TOMA', 'ESTADO_TOMA', 'P',
                         'CORR_IMPRESION');
CALL qev_registra_guarda('IN_TOMA_FISICA_BODEGA', 'IN_TOMA_FISICA_ENC', 'CODIGO_EMPRESA, NUMERO_TOMA', 'ESTADO_TOMA', 'P',
                         'CORR_IMPRESION');

-- The next count number of a company: the highest + 1, taken under a lock per company held to the
-- end of the caller's transaction, so two counts created at once get consecutive numbers. Nothing
-- is reserved: a deleted highest count gives its number again.
CREATE OR REPLACE FUNCTION in_correlativo_toma(codigo_empresa char) RETURNS integer
    LANGUAGE plpgsql
AS $funcion$
BEGIN
    PERFORM qev_exige_empresa(in_correlativo_toma.codigo_empresa);
    PERFORM pg_advisory_xact_lock(hashtext('IN_TOMA_FISICA_ENC'), hashtext(rtrim(in_correlativo_toma.codigo_empresa)));
    RETURN (SELECT coalesce(max(e.NUMERO_TOMA), 0) + 1 FROM IN_TOMA_FISICA_ENC e
             WHERE e.CODIGO_EMPRESA = in_correlativo_toma.codigo_empresa);
END
$funcion$;
COMMENT ON FUNCTION in_correlativo_toma(char) IS
    'Next physical count number of a company (highest + 1), under a lock per company to the end of the transaction';

-- A counted line: not negative, in a warehouse of the count, at a location of it, in a unit of its
-- product, of a product that moves stock. The line's save and the readings' import both pass here.
CREATE OR REPLACE FUNCTION in_toma_fisica_det_valida() RETURNS trigger
    LANGUAGE plpgsql
AS $funcion$
BEGIN
    IF NEW.CANTIDAD_FISCA_UM < 0 THEN
        RAISE EXCEPTION 'La cantidad no puede ser negativa' USING ERRCODE = 'P0001';
    END IF;
    IF NOT EXISTS (SELECT FROM IN_TOMA_FISICA_BODEGA b
                    WHERE b.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND b.NUMERO_TOMA = NEW.NUMERO_TOMA
                      AND b.CODIGO_BODEGA = NEW.CODIGO_BODEGA) THEN
        RAISE EXCEPTION 'La bodega % no forma parte de la toma física %', coalesce(rtrim(NEW.CODIGO_BODEGA), ''),
              NEW.NUMERO_TOMA USING ERRCODE = 'P0001';
    END IF;
    IF coalesce(rtrim(NEW.CODIGO_UBICA), '') = '' THEN
        RAISE EXCEPTION 'Debe indicar la ubicación' USING ERRCODE = 'P0001';
    END IF;
    IF NOT EXISTS (SELECT FROM IN_UBICACION u WHERE u.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA
                      AND u.CODIGO_BODEGA = NEW.CODIGO_BODEGA AND u.CODIGO_UBICA = NEW.CODIGO_UBICA) THEN
        RAISE EXCEPTION 'La ubicación % no existe en la bodega %', rtrim(NEW.CODIGO_UBICA), rtrim(NEW.CODIGO_BODEGA)
              USING ERRCODE = 'P0001';
    END IF;
    IF EXISTS (SELECT FROM IN_PRODUCTO p
                 JOIN IN_TIPO_PRODUCTO t ON t.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND t.CODIGO_TIPO_PROD = p.CODIGO_TIPO_PROD
                WHERE p.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND p.CODIGO_PRODUCTO = NEW.CODIGO_PRODUCTO
                  AND t.TIPO_PRODUCTO = 'S') THEN
        RAISE EXCEPTION 'El producto % es un servicio y no mueve inventario', rtrim(NEW.CODIGO_PRODUCTO)
              USING ERRCODE = 'P0001';
    END IF;
    PERFORM in_factor(NEW.CODIGO_EMPRESA, NEW.CODIGO_PRODUCTO, NEW.CODIGO_UM);
    RETURN NEW;
END
$funcion$;
COMMENT ON FUNCTION in_toma_fisica_det_valida() IS 'Before a physical count line is written: its quantity, warehouse, location, unit and product';

CREATE OR REPLACE TRIGGER TR_IN_TOMA_FISICA_DET_VALIDA BEFORE INSERT OR UPDATE ON IN_TOMA_FISICA_DET
    FOR EACH ROW EXECUTE FUNCTION in_toma_fisica_det_valida();

-- A count's header, locked (FOR NO KEY UPDATE, as the lines' guard takes it, or FOR UPDATE before
-- its state changes), and its state; Null when there is no such count, which `exige` refuses.
CREATE OR REPLACE FUNCTION in_toma_fisica_bloquea(codigo_empresa char, numero_toma integer, exclusivo boolean,
                                                  exige boolean DEFAULT true)
    RETURNS char(1)
    LANGUAGE plpgsql
AS $funcion$
DECLARE
    estado char(1);
BEGIN
    IF exclusivo THEN
        SELECT e.ESTADO_TOMA INTO estado FROM IN_TOMA_FISICA_ENC e
         WHERE e.CODIGO_EMPRESA = in_toma_fisica_bloquea.codigo_empresa AND e.NUMERO_TOMA = in_toma_fisica_bloquea.numero_toma
           FOR UPDATE;
    ELSE
        SELECT e.ESTADO_TOMA INTO estado FROM IN_TOMA_FISICA_ENC e
         WHERE e.CODIGO_EMPRESA = in_toma_fisica_bloquea.codigo_empresa AND e.NUMERO_TOMA = in_toma_fisica_bloquea.numero_toma
           FOR NO KEY UPDATE;
    END IF;
    IF estado IS NULL AND exige THEN
        RAISE EXCEPTION 'La toma física % no existe', coalesce(in_toma_fisica_bloquea.numero_toma::text, '')
              USING ERRCODE = 'P0001';
    END IF;
    RETURN estado;
END
$funcion$;
REVOKE ALL ON FUNCTION in_toma_fisica_bloquea(char, integer, boolean, boolean) FROM PUBLIC, qev_usuarios, qev_administradores;

-- Writes a line of a pending count: afterwards the line of that warehouse, location, product and
-- unit holds exactly the quantity given. No stock effect.
CREATE OR REPLACE PROCEDURE abc_in_toma_fisica_det(codigo_empresa char, numero_toma integer, codigo_bodega char,
                                                   codigo_ubica char, codigo_producto char, codigo_um char,
                                                   cantidad_fisca_um numeric)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $procedimiento$
#variable_conflict use_column
DECLARE
    empresa constant char(5) := abc_in_toma_fisica_det.codigo_empresa;
    numero  constant integer := abc_in_toma_fisica_det.numero_toma;
BEGIN
    PERFORM qev_exige_empresa(empresa);
    PERFORM gn_exige_permiso('OPE');
    IF abc_in_toma_fisica_det.cantidad_fisca_um IS NULL THEN
        RAISE EXCEPTION 'Debe indicar la cantidad' USING ERRCODE = 'P0001';
    END IF;
    IF abc_in_toma_fisica_det.cantidad_fisca_um < 0 THEN
        RAISE EXCEPTION 'La cantidad no puede ser negativa' USING ERRCODE = 'P0001';
    END IF;
    -- The header first, as the lines' guard takes it.
    PERFORM in_toma_fisica_bloquea(empresa, numero, false);
    INSERT INTO IN_TOMA_FISICA_DET AS d (CODIGO_EMPRESA, NUMERO_TOMA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM,
                                         CANTIDAD_FISCA_UM)
    VALUES (empresa, numero, abc_in_toma_fisica_det.codigo_bodega, abc_in_toma_fisica_det.codigo_ubica,
            abc_in_toma_fisica_det.codigo_producto, abc_in_toma_fisica_det.codigo_um, abc_in_toma_fisica_det.cantidad_fisca_um)
    ON CONFLICT (CODIGO_EMPRESA, NUMERO_TOMA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM)
    DO UPDATE SET CANTIDAD_FISCA_UM = excluded.CANTIDAD_FISCA_UM;
END
$procedimiento$;
COMMENT ON PROCEDURE abc_in_toma_fisica_det(char, integer, char, char, char, char, numeric) IS
    'Writes a line of a pending physical count with exactly the quantity given';

-- The stock unit of a product: its unit of factor 1, the company's UNIDAD_MEDIDA_ST first.
CREATE OR REPLACE FUNCTION in_um_inventario(codigo_empresa char, codigo_producto char) RETURNS char(5)
    LANGUAGE plpgsql STABLE
AS $funcion$
DECLARE
    um char(5);
BEGIN
    SELECT u.CODIGO_UM INTO um FROM IN_PRODUCTO_UM u
      LEFT JOIN IN_PARAMETRO p ON p.CODIGO_EMPRESA = u.CODIGO_EMPRESA
     WHERE u.CODIGO_EMPRESA = in_um_inventario.codigo_empresa AND u.CODIGO_PRODUCTO = in_um_inventario.codigo_producto
       AND u.FACTOR_CONVERSION = 1
     ORDER BY (u.CODIGO_UM = p.UNIDAD_MEDIDA_ST) IS NOT TRUE, u.CODIGO_UM
     LIMIT 1;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El producto % no tiene una unidad de medida con factor de conversión 1',
              rtrim(in_um_inventario.codigo_producto) USING ERRCODE = 'P0001';
    END IF;
    RETURN um;
END
$funcion$;
COMMENT ON FUNCTION in_um_inventario(char, char) IS 'Stock unit of a product: its unit of factor 1, UNIDAD_MEDIDA_ST first';

-- Physical stock (available plus reserved) per location and product of a count's warehouses, as
-- the ledger holds it when the count is calculated: what the shelves hold now, so that the
-- adjustment of an authorisation leaves each counted location with what was counted.
CREATE OR REPLACE FUNCTION in_toma_fisica_sistema(codigo_empresa char, numero_toma integer)
    RETURNS TABLE (bodega char(5), ubica char(10), producto char(30), cantidad numeric)
    LANGUAGE sql STABLE
BEGIN ATOMIC
    SELECT u.CODIGO_BODEGA, u.CODIGO_UBICA, u.CODIGO_PRODUCTO, u.DISPONIBLE_UP + u.RESERVA_UP
      FROM IN_TOMA_FISICA_BODEGA b
      JOIN IN_UBICACION_PRODUCTO u ON u.CODIGO_EMPRESA = b.CODIGO_EMPRESA AND u.CODIGO_BODEGA = b.CODIGO_BODEGA
     WHERE b.CODIGO_EMPRESA = in_toma_fisica_sistema.codigo_empresa AND b.NUMERO_TOMA = in_toma_fisica_sistema.numero_toma;
END;
COMMENT ON FUNCTION in_toma_fisica_sistema(char, integer) IS
    'Physical stock per location and product of a count''s warehouses, as the ledger holds it now';
REVOKE ALL ON FUNCTION in_toma_fisica_sistema(char, integer) FROM PUBLIC, qev_usuarios, qev_administradores;

-- Replaces the results of a count: per warehouse, location and product of its lines, the counted
-- quantity in the stock unit, the system's, their difference, the product's unit cost now by its
-- cost type and the value of the difference. Internal: its callers lock and check the count.
CREATE OR REPLACE FUNCTION in_toma_fisica_resultados(codigo_empresa char, numero_toma integer) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa constant char(5) := in_toma_fisica_resultados.codigo_empresa;
    numero  constant integer := in_toma_fisica_resultados.numero_toma;
BEGIN
    DELETE FROM IN_TOMA_FISICA_RESULTADO r WHERE r.CODIGO_EMPRESA = empresa AND r.NUMERO_TOMA = numero;
    INSERT INTO IN_TOMA_FISICA_RESULTADO (CODIGO_EMPRESA, NUMERO_TOMA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO,
                                          CANTIDAD_CONTADA, CANTIDAD_SISTEMA, DIFERENCIA, COSTO_UNITARIO, VALOR_DIFERENCIA)
    SELECT empresa, numero, c.bodega, c.ubica, c.producto, c.contada, s.sistema, c.contada - s.sistema, k.costo,
           round((c.contada - s.sistema) * k.costo, 10)
      FROM (SELECT d.CODIGO_BODEGA AS bodega, d.CODIGO_UBICA AS ubica, d.CODIGO_PRODUCTO AS producto,
                   sum(round(d.CANTIDAD_FISCA_UM * u.FACTOR_CONVERSION, 5)) AS contada
              FROM IN_TOMA_FISICA_DET d
              JOIN IN_PRODUCTO_UM u ON u.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND u.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO
                                   AND u.CODIGO_UM = d.CODIGO_UM
             WHERE d.CODIGO_EMPRESA = empresa AND d.NUMERO_TOMA = numero
             GROUP BY 1, 2, 3) c
      CROSS JOIN LATERAL (SELECT coalesce(sum(x.cantidad), 0) AS sistema
                            FROM in_toma_fisica_sistema(empresa, numero) x
                           WHERE x.bodega = c.bodega AND x.ubica = c.ubica AND x.producto = c.producto) s
      CROSS JOIN LATERAL (SELECT coalesce(in_costo_tipo(p.TIPO_COSTO, p.COSTO_PROMEDIO, b.COSTO_BP, p.COSTO_ACTIVO), 0) AS costo
                            FROM IN_PRODUCTO p
                            LEFT JOIN IN_BODEGA_PRODUCTO b ON b.CODIGO_EMPRESA = p.CODIGO_EMPRESA
                                                          AND b.CODIGO_BODEGA = c.bodega AND b.CODIGO_PRODUCTO = p.CODIGO_PRODUCTO
                           WHERE p.CODIGO_EMPRESA = empresa AND p.CODIGO_PRODUCTO = c.producto) k;
END
$funcion$;
COMMENT ON FUNCTION in_toma_fisica_resultados(char, integer) IS 'Replaces the results of a physical count (internal)';
REVOKE ALL ON FUNCTION in_toma_fisica_resultados(char, integer) FROM PUBLIC, qev_usuarios, qev_administradores;

-- Calculates the results of a pending count; a count no longer pending keeps its stored results.
CREATE OR REPLACE PROCEDURE in_calcula_toma_fisica(codigo_empresa char, numero_toma integer)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $procedimiento$
BEGIN
    PERFORM qev_exige_empresa(in_calcula_toma_fisica.codigo_empresa);
    IF in_toma_fisica_bloquea(in_calcula_toma_fisica.codigo_empresa, in_calcula_toma_fisica.numero_toma, false) = 'P' THEN
        PERFORM in_toma_fisica_resultados(in_calcula_toma_fisica.codigo_empresa, in_calcula_toma_fisica.numero_toma);
    END IF;
END
$procedimiento$;
COMMENT ON PROCEDURE in_calcula_toma_fisica(char, integer) IS 'Calculates the results of a pending physical count';

-- Completes a pending count with the stock it did not count: a line of 0, in the product's stock
-- unit, for every product of a counted location (one that has a line of the count), within the
-- count's family and product ranges, that has physical stock there and no line in any unit. A
-- location nobody counted is left alone. Running it again adds nothing.
CREATE OR REPLACE PROCEDURE in_comp_toma_fisica(codigo_empresa char, numero_toma integer)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $procedimiento$
#variable_conflict use_column
DECLARE
    empresa constant char(5) := in_comp_toma_fisica.codigo_empresa;
    numero  constant integer := in_comp_toma_fisica.numero_toma;
BEGIN
    PERFORM qev_exige_empresa(empresa);
    PERFORM gn_exige_permiso('OPE');
    IF in_toma_fisica_bloquea(empresa, numero, false) <> 'P' THEN
        RAISE EXCEPTION 'Se detectó que el documento %-% ya no está pendiente, IMPOSIBLE MODIFICARLO', rtrim(empresa), numero
              USING ERRCODE = 'P0001';
    END IF;
    INSERT INTO IN_TOMA_FISICA_DET (CODIGO_EMPRESA, NUMERO_TOMA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM,
                                    CANTIDAD_FISCA_UM)
    SELECT empresa, numero, s.bodega, s.ubica, s.producto, in_um_inventario(empresa, s.producto), 0
      FROM in_toma_fisica_sistema(empresa, numero) s
      JOIN IN_TOMA_FISICA_ENC t ON t.CODIGO_EMPRESA = empresa AND t.NUMERO_TOMA = numero
      JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = empresa AND p.CODIGO_PRODUCTO = s.producto
     WHERE s.cantidad <> 0
       AND EXISTS (SELECT FROM IN_TOMA_FISICA_DET c
                    WHERE c.CODIGO_EMPRESA = empresa AND c.NUMERO_TOMA = numero AND c.CODIGO_BODEGA = s.bodega
                      AND c.CODIGO_UBICA = s.ubica)
       AND (t.CODIGO_FAMILIA_I IS NULL OR p.CODIGO_FAMILIA >= t.CODIGO_FAMILIA_I)
       AND (t.CODIGO_FAMILIA_F IS NULL OR p.CODIGO_FAMILIA <= t.CODIGO_FAMILIA_F)
       AND (coalesce(t.CODIGO_PRODUCTO_I, '') = '' OR p.CODIGO_PRODUCTO >= t.CODIGO_PRODUCTO_I::char(30))
       AND (coalesce(t.CODIGO_PRODUCTO_F, '') = '' OR p.CODIGO_PRODUCTO <= t.CODIGO_PRODUCTO_F::char(30))
       AND NOT EXISTS (SELECT FROM IN_TOMA_FISICA_DET d
                        WHERE d.CODIGO_EMPRESA = empresa AND d.NUMERO_TOMA = numero AND d.CODIGO_BODEGA = s.bodega
                          AND d.CODIGO_UBICA = s.ubica AND d.CODIGO_PRODUCTO = s.producto)
     ORDER BY s.bodega, s.ubica, s.producto;
END
$procedimiento$;
COMMENT ON PROCEDURE in_comp_toma_fisica(char, integer) IS
    'Adds a line of 0 for the stock a pending physical count did not count at its counted locations, within its ranges';

-- The adjustment movements a count's results call for: per warehouse, an entry of the surpluses
-- and an exit of the shortages, with the movement type of each.
CREATE OR REPLACE FUNCTION in_toma_fisica_ajustes(codigo_empresa char, numero_toma integer, tipo_ent char, tipo_sal char)
    RETURNS TABLE (bodega char(5), tipo char(5), entrada boolean)
    LANGUAGE sql STABLE
BEGIN ATOMIC
    SELECT DISTINCT x.CODIGO_BODEGA, CASE WHEN x.DIFERENCIA > 0 THEN tipo_ent ELSE tipo_sal END, x.DIFERENCIA > 0
      FROM IN_TOMA_FISICA_RESULTADO x
     WHERE x.CODIGO_EMPRESA = in_toma_fisica_ajustes.codigo_empresa AND x.NUMERO_TOMA = in_toma_fisica_ajustes.numero_toma
       AND x.DIFERENCIA <> 0;
END;
REVOKE ALL ON FUNCTION in_toma_fisica_ajustes(char, integer, char, char) FROM PUBLIC, qev_usuarios, qev_administradores;

-- Authorises a pending count (right AUT, working period on its date): its results are calculated
-- and, per warehouse, the surpluses enter with one movement (TMOV_ENT_TOMA_FISICA, at the current
-- average) and the shortages leave with another (TMOV_SAL_TOMA_FISICA), in the stock unit, dated
-- the count's day; a shortage may take the available stock below 0 (the goods are gone), with the
-- ledger's notice. Locks: the count, the movement counters, the ledger rows, then the products.
CREATE OR REPLACE PROCEDURE in_autoriza_toma_fisica(codigo_empresa char, numero_toma integer)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $procedimiento$
#variable_conflict use_column
DECLARE
    empresa  constant char(5) := in_autoriza_toma_fisica.codigo_empresa;
    numero   constant integer := in_autoriza_toma_fisica.numero_toma;
    fecha    date;
    tipo_ent char(5);
    tipo_sal char(5);
    r        record;
    mov      integer;
BEGIN
    PERFORM qev_exige_empresa(empresa);
    IF in_toma_fisica_bloquea(empresa, numero, true, false) IS DISTINCT FROM 'P' THEN
        RAISE EXCEPTION 'Se detectó que la toma física % ya no está pendiente, IMPOSIBLE AUTORIZARLA', numero
              USING ERRCODE = 'P0001';
    END IF;
    PERFORM gn_exige_permiso('AUT');
    SELECT e.FECHA_TOMA INTO fecha FROM IN_TOMA_FISICA_ENC e WHERE e.CODIGO_EMPRESA = empresa AND e.NUMERO_TOMA = numero;
    PERFORM in_periodo_inventario(empresa, fecha);
    PERFORM in_toma_fisica_resultados(empresa, numero);
    -- The results compare with the stock as it is: once the ledger rows of every counted location
    -- and product are locked it no longer moves, and the results are taken again, so that the
    -- adjustments leave exactly what was counted. A movement type or counter that only the second
    -- figures call for is taken then.
    FOR vuelta IN 1..2 LOOP
        IF vuelta = 2 THEN
            PERFORM in_toma_fisica_resultados(empresa, numero);
        END IF;
        IF tipo_ent IS NULL AND EXISTS (SELECT FROM IN_TOMA_FISICA_RESULTADO x
                                         WHERE x.CODIGO_EMPRESA = empresa AND x.NUMERO_TOMA = numero AND x.DIFERENCIA > 0) THEN
            tipo_ent := in_tipo_movimiento_parametro(empresa, 'TMOV_ENT_TOMA_FISICA');
        END IF;
        IF tipo_sal IS NULL AND EXISTS (SELECT FROM IN_TOMA_FISICA_RESULTADO x
                                         WHERE x.CODIGO_EMPRESA = empresa AND x.NUMERO_TOMA = numero AND x.DIFERENCIA < 0) THEN
            tipo_sal := in_tipo_movimiento_parametro(empresa, 'TMOV_SAL_TOMA_FISICA');
        END IF;

        INSERT INTO IN_CORRELATIVO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO)
        SELECT DISTINCT empresa, a.bodega, a.tipo FROM in_toma_fisica_ajustes(empresa, numero, tipo_ent, tipo_sal) a ORDER BY 2, 3
        ON CONFLICT DO NOTHING;
        PERFORM FROM IN_CORRELATIVO_MOVIMIENTO c
         WHERE c.CODIGO_EMPRESA = empresa
           AND (c.CODIGO_BODEGA, c.CODIGO_TIPO_MOVIMIENTO) IN (SELECT a.bodega, a.tipo FROM in_toma_fisica_ajustes(empresa, numero, tipo_ent, tipo_sal) a)
         ORDER BY c.CODIGO_BODEGA, c.CODIGO_TIPO_MOVIMIENTO FOR UPDATE;
        IF vuelta = 1 THEN
            PERFORM in_bloquea_existencias(empresa, ARRAY(SELECT x.CODIGO_BODEGA::text FROM IN_TOMA_FISICA_RESULTADO x
                                                           WHERE x.CODIGO_EMPRESA = empresa AND x.NUMERO_TOMA = numero
                                                           ORDER BY x.CODIGO_BODEGA, x.CODIGO_UBICA, x.CODIGO_PRODUCTO),
                                           ARRAY(SELECT x.CODIGO_UBICA::text FROM IN_TOMA_FISICA_RESULTADO x
                                                  WHERE x.CODIGO_EMPRESA = empresa AND x.NUMERO_TOMA = numero
                                                  ORDER BY x.CODIGO_BODEGA, x.CODIGO_UBICA, x.CODIGO_PRODUCTO),
                                           ARRAY(SELECT x.CODIGO_PRODUCTO::text FROM IN_TOMA_FISICA_RESULTADO x
                                                  WHERE x.CODIGO_EMPRESA = empresa AND x.NUMERO_TOMA = numero
                                                  ORDER BY x.CODIGO_BODEGA, x.CODIGO_UBICA, x.CODIGO_PRODUCTO));
        END IF;
    END LOOP;
    PERFORM FROM IN_PRODUCTO p
     WHERE p.CODIGO_EMPRESA = empresa
       AND p.CODIGO_PRODUCTO IN (SELECT x.CODIGO_PRODUCTO FROM IN_TOMA_FISICA_RESULTADO x
                                  WHERE x.CODIGO_EMPRESA = empresa AND x.NUMERO_TOMA = numero AND x.DIFERENCIA <> 0)
     ORDER BY p.CODIGO_PRODUCTO FOR NO KEY UPDATE;

    -- Per warehouse, the surpluses and then the shortages.
    FOR r IN SELECT a.bodega, a.tipo, a.entrada FROM in_toma_fisica_ajustes(empresa, numero, tipo_ent, tipo_sal) a
              ORDER BY a.bodega, a.entrada DESC LOOP
        mov := in_movimiento_crea(empresa, r.bodega, r.tipo, fecha::timestamp, NULL, format('Toma física %s', numero),
                                  ARRAY(SELECT ROW(x.CODIGO_UBICA, x.CODIGO_PRODUCTO, in_um_inventario(empresa, x.CODIGO_PRODUCTO),
                                                   abs(x.DIFERENCIA))::in_linea_movimiento
                                          FROM IN_TOMA_FISICA_RESULTADO x
                                         WHERE x.CODIGO_EMPRESA = empresa AND x.NUMERO_TOMA = numero
                                           AND x.CODIGO_BODEGA = r.bodega AND (x.DIFERENCIA > 0) = r.entrada
                                           AND x.DIFERENCIA <> 0
                                         ORDER BY x.CODIGO_UBICA, x.CODIGO_PRODUCTO),
                                  CASE WHEN r.entrada THEN 0 ELSE 1 END);
        PERFORM in_movimiento_aplica(empresa, r.bodega, r.tipo, mov);
        PERFORM in_referencia_agrega(empresa, r.bodega, r.tipo, mov, 'TO', numero::text);
    END LOOP;

    UPDATE IN_TOMA_FISICA_ENC e SET ESTADO_TOMA = 'A', FECHA_AUTORIZO = getdate(), USUARIO_AUTORIZO = qev_usuario()
     WHERE e.CODIGO_EMPRESA = empresa AND e.NUMERO_TOMA = numero;
END
$procedimiento$;
COMMENT ON PROCEDURE in_autoriza_toma_fisica(char, integer) IS
    'Authorises a pending physical count (right AUT, working period): its results and adjustment movements';

-- Cancels a pending count (right AUT) with an active reason of type TOMAF: its results are
-- calculated and kept; it moves no stock.
CREATE OR REPLACE PROCEDURE in_anula_toma_fisica(codigo_empresa char, numero_toma integer, valor_motivo char,
                                                 obs_cancelacion varchar)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $procedimiento$
#variable_conflict use_column
DECLARE
    empresa constant char(5) := in_anula_toma_fisica.codigo_empresa;
    numero  constant integer := in_anula_toma_fisica.numero_toma;
BEGIN
    PERFORM qev_exige_empresa(empresa);
    IF in_toma_fisica_bloquea(empresa, numero, true, false) IS DISTINCT FROM 'P' THEN
        RAISE EXCEPTION 'Se detectó que la toma física % ya no está pendiente, IMPOSIBLE ANULARLA', numero
              USING ERRCODE = 'P0001';
    END IF;
    PERFORM gn_exige_permiso('AUT');
    IF NOT EXISTS (SELECT FROM GN_MOTIVO m WHERE m.CODIGO_EMPRESA = empresa AND m.TIPO_MOTIVO = 'TOMAF'
                      AND m.VALOR_MOTIVO = in_anula_toma_fisica.valor_motivo AND m.ESTADO_MOTIVO = 'A') THEN
        RAISE EXCEPTION 'Indique un motivo de anulación válido' USING ERRCODE = 'P0001';
    END IF;
    PERFORM in_toma_fisica_resultados(empresa, numero);
    UPDATE IN_TOMA_FISICA_ENC e
       SET ESTADO_TOMA = 'C', VALOR_MOTIVO = in_anula_toma_fisica.valor_motivo,
           OBS_CANCELACION = in_anula_toma_fisica.obs_cancelacion, FECHA_ANULACION = getdate(),
           USUARIO_ANULACION = qev_usuario()
     WHERE e.CODIGO_EMPRESA = empresa AND e.NUMERO_TOMA = numero;
END
$procedimiento$;
COMMENT ON PROCEDURE in_anula_toma_fisica(char, integer, char, varchar) IS
    'Cancels a pending physical count (right AUT) with a reason of type TOMAF';

-- The results as users read them: their companies only, the costs Null without COS.
CREATE OR REPLACE VIEW IN_TOMA_FISICA_RESULTADO_V AS
SELECT r.CODIGO_EMPRESA, r.NUMERO_TOMA, r.CODIGO_BODEGA, r.CODIGO_UBICA, r.CODIGO_PRODUCTO,
       r.CANTIDAD_CONTADA, r.CANTIDAD_SISTEMA, r.DIFERENCIA,
       CASE WHEN (SELECT gn_tiene_permiso('COS')) THEN r.COSTO_UNITARIO END AS COSTO_UNITARIO,
       CASE WHEN (SELECT gn_tiene_permiso('COS')) THEN r.VALOR_DIFERENCIA END AS VALOR_DIFERENCIA
  FROM IN_TOMA_FISICA_RESULTADO r
 WHERE (SELECT qev_empresas_usuario()) IS NULL OR r.CODIGO_EMPRESA = ANY ((SELECT qev_empresas_usuario())::bpchar[]);
COMMENT ON VIEW IN_TOMA_FISICA_RESULTADO_V IS 'Resultado de las tomas físicas; costo y valor nulos sin el permiso COS.';
REVOKE ALL ON IN_TOMA_FISICA_RESULTADO_V FROM PUBLIC, qev_usuarios, qev_administradores;
GRANT SELECT ON IN_TOMA_FISICA_RESULTADO_V TO qev_usuarios, qev_administradores;
