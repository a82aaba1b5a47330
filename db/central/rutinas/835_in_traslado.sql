-- Transfers between warehouses: the header's and lines' saves, their guards, the reservation of a
-- pending transfer's lines, and the routines that post its exit and its receptions or its
-- cancellation through the movement engine. Its counter, in_correlativo_tras, is with the other
-- counters (805_in_existencia.sql), its stock in IN_EXISTENCIA_FUENTE there.
--
-- The guards and the lines' stock trigger let through the changes the transfer's own routines make
-- (state, audit, received quantities): those routines say so in a setting, honoured only for a
-- statement run as the owner, and every save resets it first, so a user who sets it gains nothing.

CREATE OR REPLACE FUNCTION in_traslado_interno() RETURNS boolean
    LANGUAGE sql STABLE
    RETURN current_user = 'qev_owner' AND current_setting('qev.traslado_interno', true) = '1';
COMMENT ON FUNCTION in_traslado_interno() IS 'Whether the statement is one of the transfer routines'' own';

-- The destination of a transfer: another warehouse of the company, active.
CREATE OR REPLACE FUNCTION in_traslado_valida_destino(codigo_empresa char, codigo_bodega char, bodega_destino char)
    RETURNS void
    LANGUAGE plpgsql STABLE
AS $funcion$
BEGIN
    IF in_traslado_valida_destino.bodega_destino = in_traslado_valida_destino.codigo_bodega THEN
        RAISE EXCEPTION 'La bodega destino debe ser distinta de la bodega origen' USING ERRCODE = 'P0001';
    END IF;
    IF NOT EXISTS (SELECT FROM IN_BODEGA b
                    WHERE b.CODIGO_EMPRESA = in_traslado_valida_destino.codigo_empresa
                      AND b.CODIGO_BODEGA = in_traslado_valida_destino.bodega_destino AND b.ESTADO_BODEGA = 'A') THEN
        RAISE EXCEPTION 'La bodega destino % no está activa', coalesce(rtrim(in_traslado_valida_destino.bodega_destino), '')
              USING ERRCODE = 'P0001';
    END IF;
END
$funcion$;
COMMENT ON FUNCTION in_traslado_valida_destino(char, char, char) IS 'Refuses a destination equal to the origin or not active';

-- The header: only a pending transfer changes or is deleted; its routines move it on.
CREATE OR REPLACE FUNCTION in_traslado_enc_guarda() RETURNS trigger
    LANGUAGE plpgsql
AS $funcion$
BEGIN
    IF OLD.ESTADO_TRASLADO <> 'P' AND NOT in_traslado_interno() THEN
        RAISE EXCEPTION 'Se detectó que el documento %-%-% ya no está pendiente, IMPOSIBLE MODIFICARLO',
              rtrim(OLD.CODIGO_EMPRESA), rtrim(OLD.CODIGO_BODEGA), OLD.NUMERO_TRASLADO USING ERRCODE = 'P0001';
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    IF NEW.BODEGA_DESTINO IS DISTINCT FROM OLD.BODEGA_DESTINO THEN
        RAISE EXCEPTION 'No se puede cambiar la bodega destino del traslado %', OLD.NUMERO_TRASLADO USING ERRCODE = 'P0001';
    END IF;
    RETURN NEW;
END
$funcion$;
COMMENT ON FUNCTION in_traslado_enc_guarda() IS 'Before a transfer header is changed or deleted: only while pending';

CREATE OR REPLACE TRIGGER TR_IN_TRASLADO_BODEGA_ENC_GUARDA BEFORE UPDATE OR DELETE ON IN_TRASLADO_BODEGA_ENC
    FOR EACH ROW EXECUTE FUNCTION in_traslado_enc_guarda();

-- A line, its header locked first: while pending any change; once sent only its destination
-- location and its reception quantity, up to what is pending; afterwards nothing. The stock-unit
-- quantity follows the line's unit; a service moves no stock.
CREATE OR REPLACE FUNCTION in_traslado_det_guarda() RETURNS trigger
    LANGUAGE plpgsql
AS $funcion$
DECLARE
    fila    IN_TRASLADO_BODEGA_DET := CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    estado  char(1);
    destino char(5);
BEGIN
    IF in_traslado_interno() THEN
        RETURN fila;
    END IF;
    SELECT e.ESTADO_TRASLADO, e.BODEGA_DESTINO INTO estado, destino FROM IN_TRASLADO_BODEGA_ENC e
     WHERE e.CODIGO_EMPRESA = fila.CODIGO_EMPRESA AND e.CODIGO_BODEGA = fila.CODIGO_BODEGA
       AND e.NUMERO_TRASLADO = fila.NUMERO_TRASLADO
       FOR NO KEY UPDATE;
    -- No header: the cascade of a deleted one (a line without one is refused by its key).
    IF NOT FOUND THEN
        RETURN fila;
    END IF;
    IF NOT (estado = 'P' OR (estado = 'S' AND TG_OP = 'UPDATE'
                             AND (to_jsonb(NEW) - ARRAY['ubica_destino', 'recepcion_activa_um'])
                                 = (to_jsonb(OLD) - ARRAY['ubica_destino', 'recepcion_activa_um']))) THEN
        RAISE EXCEPTION 'Se detectó que el documento %-%-% ya no está pendiente, IMPOSIBLE MODIFICARLO',
              rtrim(fila.CODIGO_EMPRESA), rtrim(fila.CODIGO_BODEGA), fila.NUMERO_TRASLADO USING ERRCODE = 'P0001';
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    IF NEW.CANTIDAD_TRASLADO_UM < 0 OR NEW.RECEPCION_ACTIVA_UM < 0 THEN
        RAISE EXCEPTION 'La cantidad no puede ser negativa' USING ERRCODE = 'P0001';
    END IF;
    IF NEW.UBICA_DESTINO IS NOT NULL
       AND NOT EXISTS (SELECT FROM IN_UBICACION u WHERE u.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND u.CODIGO_BODEGA = destino
                          AND u.CODIGO_UBICA = NEW.UBICA_DESTINO) THEN
        RAISE EXCEPTION 'La ubicación % no existe en la bodega destino %', rtrim(NEW.UBICA_DESTINO), rtrim(destino)
              USING ERRCODE = 'P0001';
    END IF;
    IF estado = 'S' THEN
        IF NEW.RECEPCION_ACTIVA_UM > OLD.CANTIDAD_TRASLADO_UM - OLD.CANTIDAD_RECIBIDA_UM THEN
            RAISE EXCEPTION 'La cantidad a recibir del producto % excede lo pendiente (%)', rtrim(NEW.CODIGO_PRODUCTO),
                  trim_scale(OLD.CANTIDAD_TRASLADO_UM - OLD.CANTIDAD_RECIBIDA_UM) USING ERRCODE = 'P0001';
        END IF;
        RETURN NEW;
    END IF;
    -- Pending: what the routines keep starts from nothing, whatever the statement sent.
    IF EXISTS (SELECT FROM IN_PRODUCTO p
                 JOIN IN_TIPO_PRODUCTO t ON t.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND t.CODIGO_TIPO_PROD = p.CODIGO_TIPO_PROD
                WHERE p.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND p.CODIGO_PRODUCTO = NEW.CODIGO_PRODUCTO
                  AND t.TIPO_PRODUCTO = 'S') THEN
        RAISE EXCEPTION 'El producto % es un servicio y no mueve inventario', rtrim(NEW.CODIGO_PRODUCTO)
              USING ERRCODE = 'P0001';
    END IF;
    NEW.CANTIDAD_TRASLADO_ST := round(NEW.CANTIDAD_TRASLADO_UM * in_factor(NEW.CODIGO_EMPRESA, NEW.CODIGO_PRODUCTO, NEW.CODIGO_UM), 5);
    NEW.CANTIDAD_RECIBIDA_UM := 0;
    NEW.CANTIDAD_RECIBIDA_ST := 0;
    RETURN NEW;
END
$funcion$;
COMMENT ON FUNCTION in_traslado_det_guarda() IS
    'Before a transfer line is written: its header''s state allows it; checks and its stock-unit quantity';

CREATE OR REPLACE TRIGGER TR_IN_TRASLADO_BODEGA_DET_GUARDA BEFORE INSERT OR UPDATE OR DELETE ON IN_TRASLADO_BODEGA_DET
    FOR EACH ROW EXECUTE FUNCTION in_traslado_det_guarda();

-- The lines of a pending transfer reserve their quantity at their origin location, as a pending
-- exit does: the lines a statement wrote count, the old ones are undone (an exit beyond the
-- available stock is refused by the ledger). The routines' own writes leave the ledger to them.
CREATE OR REPLACE FUNCTION in_traslado_det_reserva(nuevas jsonb, viejas jsonb) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
DECLARE
    empresa char(5);
    cambios in_cambio_existencia[];
BEGIN
    FOR empresa, cambios IN
        SELECT x.CODIGO_EMPRESA, array_agg(ROW(x.CODIGO_BODEGA, x.CODIGO_UBICA, x.CODIGO_PRODUCTO, x.q, 0, 2)::in_cambio_existencia)
          FROM (SELECT l.CODIGO_EMPRESA, l.CODIGO_BODEGA, l.CODIGO_UBICA, l.CODIGO_PRODUCTO, sum(l.signo * l.CANTIDAD_TRASLADO_ST) AS q
                  FROM (SELECT r.CODIGO_EMPRESA, r.CODIGO_BODEGA, r.CODIGO_UBICA, r.CODIGO_PRODUCTO, r.CANTIDAD_TRASLADO_ST,
                               1 AS signo
                          FROM jsonb_populate_recordset(NULL::IN_TRASLADO_BODEGA_DET, nuevas) r
                        UNION ALL
                        SELECT r.CODIGO_EMPRESA, r.CODIGO_BODEGA, r.CODIGO_UBICA, r.CODIGO_PRODUCTO, r.CANTIDAD_TRASLADO_ST, -1
                          FROM jsonb_populate_recordset(NULL::IN_TRASLADO_BODEGA_DET, viejas) r) l
                 GROUP BY 1, 2, 3, 4) x
         WHERE x.q <> 0
         GROUP BY x.CODIGO_EMPRESA ORDER BY 1
    LOOP
        PERFORM in_existencia_lote(empresa, cambios, 0);
    END LOOP;
END
$funcion$;
REVOKE ALL ON FUNCTION in_traslado_det_reserva(jsonb, jsonb) FROM PUBLIC, qev_usuarios, qev_administradores;

-- Only the lines of a pending transfer reserve: a sent one's lines change only in columns that
-- move no stock, and the lines deleted with their header are those of a pending one.
CREATE OR REPLACE FUNCTION in_traslado_det_existencia() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
BEGIN
    IF in_traslado_interno() THEN
        RETURN NULL;
    END IF;
    IF TG_OP = 'INSERT' THEN
        PERFORM in_traslado_det_reserva((SELECT coalesce(jsonb_agg(n), '[]') FROM nuevas n), '[]');
    ELSIF TG_OP = 'DELETE' THEN
        PERFORM in_traslado_det_reserva('[]', (SELECT coalesce(jsonb_agg(v), '[]') FROM viejas v));
    ELSE
        PERFORM in_traslado_det_reserva((SELECT coalesce(jsonb_agg(n), '[]') FROM nuevas n),
                                        (SELECT coalesce(jsonb_agg(v), '[]') FROM viejas v));
    END IF;
    RETURN NULL;
END
$funcion$;
COMMENT ON FUNCTION in_traslado_det_existencia() IS 'After a statement on transfer lines: the reservation of the pending ones';

CREATE OR REPLACE TRIGGER TR_IN_TRASLADO_BODEGA_DET_EXISTENCIA_I AFTER INSERT ON IN_TRASLADO_BODEGA_DET
    REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION in_traslado_det_existencia();
CREATE OR REPLACE TRIGGER TR_IN_TRASLADO_BODEGA_DET_EXISTENCIA_U AFTER UPDATE ON IN_TRASLADO_BODEGA_DET
    REFERENCING NEW TABLE AS nuevas OLD TABLE AS viejas FOR EACH STATEMENT EXECUTE FUNCTION in_traslado_det_existencia();
CREATE OR REPLACE TRIGGER TR_IN_TRASLADO_BODEGA_DET_EXISTENCIA_D AFTER DELETE ON IN_TRASLADO_BODEGA_DET
    REFERENCING OLD TABLE AS viejas FOR EACH STATEMENT EXECUTE FUNCTION in_traslado_det_existencia();

-- The header's save. 1 makes a pending transfer (number from in_correlativo_tras), 3 changes its
-- dates and remarks, 2 deletes it with its lines; the guard keeps a transfer that left 'P'. The
-- reason parameters are the cancellation's, which this save never writes.
CREATE OR REPLACE PROCEDURE abc_in_traslado_bodega_enc(modo_abc integer, codigo_empresa char, codigo_bodega char,
                                                       numero_traslado integer, bodega_destino char,
                                                       fecha_traslado timestamp,
                                                       observacion_traslado varchar DEFAULT NULL,
                                                       fecha_contabilidad timestamp DEFAULT NULL,
                                                       valor_motivo char DEFAULT NULL, obs_cancelacion varchar DEFAULT NULL)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $procedimiento$
#variable_conflict use_column
DECLARE
    empresa constant char(5) := abc_in_traslado_bodega_enc.codigo_empresa;
    bodega  constant char(5) := abc_in_traslado_bodega_enc.codigo_bodega;
    numero  constant integer := abc_in_traslado_bodega_enc.numero_traslado;
    destino char(5);
BEGIN
    PERFORM qev_exige_empresa(empresa);
    PERFORM gn_exige_permiso('OPE');
    PERFORM set_config('qev.traslado_interno', '0', true);
    IF abc_in_traslado_bodega_enc.modo_abc IS NULL OR abc_in_traslado_bodega_enc.modo_abc NOT IN (1, 2, 3) THEN
        RAISE EXCEPTION 'Modo de mantenimiento no válido: %', coalesce(abc_in_traslado_bodega_enc.modo_abc::text, 'NULL')
              USING ERRCODE = 'P0001';
    END IF;
    IF abc_in_traslado_bodega_enc.modo_abc = 1 THEN
        PERFORM in_traslado_valida_destino(empresa, bodega, abc_in_traslado_bodega_enc.bodega_destino);
        PERFORM in_periodo_inventario(empresa, abc_in_traslado_bodega_enc.fecha_traslado);
        INSERT INTO IN_TRASLADO_BODEGA_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, NUMERO_TRASLADO, BODEGA_DESTINO, FECHA_TRASLADO,
                                            FECHA_CONTABILIDAD, OBSERVACION_TRASLADO)
        VALUES (empresa, bodega, numero, abc_in_traslado_bodega_enc.bodega_destino, abc_in_traslado_bodega_enc.fecha_traslado,
                abc_in_traslado_bodega_enc.fecha_contabilidad, abc_in_traslado_bodega_enc.observacion_traslado);
        RETURN;
    END IF;

    SELECT e.BODEGA_DESTINO INTO destino FROM IN_TRASLADO_BODEGA_ENC e
     WHERE e.CODIGO_EMPRESA = empresa AND e.CODIGO_BODEGA = bodega AND e.NUMERO_TRASLADO = numero
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'No existe el registro que desea %',
              CASE abc_in_traslado_bodega_enc.modo_abc WHEN 2 THEN 'eliminar' ELSE 'modificar' END USING ERRCODE = 'P0001';
    END IF;
    IF abc_in_traslado_bodega_enc.modo_abc = 2 THEN
        DELETE FROM IN_TRASLADO_BODEGA_ENC e
         WHERE e.CODIGO_EMPRESA = empresa AND e.CODIGO_BODEGA = bodega AND e.NUMERO_TRASLADO = numero;
        RETURN;
    END IF;
    IF abc_in_traslado_bodega_enc.bodega_destino IS DISTINCT FROM destino THEN
        RAISE EXCEPTION 'No se puede cambiar la bodega destino del traslado %', numero USING ERRCODE = 'P0001';
    END IF;
    PERFORM in_periodo_inventario(empresa, abc_in_traslado_bodega_enc.fecha_traslado);
    UPDATE IN_TRASLADO_BODEGA_ENC e
       SET FECHA_TRASLADO = abc_in_traslado_bodega_enc.fecha_traslado,
           FECHA_CONTABILIDAD = abc_in_traslado_bodega_enc.fecha_contabilidad,
           OBSERVACION_TRASLADO = abc_in_traslado_bodega_enc.observacion_traslado
     WHERE e.CODIGO_EMPRESA = empresa AND e.CODIGO_BODEGA = bodega AND e.NUMERO_TRASLADO = numero;
END
$procedimiento$;
COMMENT ON PROCEDURE abc_in_traslado_bodega_enc(integer, char, char, integer, char, timestamp, varchar, timestamp, char, varchar) IS
    'Makes (1), changes (3) or deletes (2) a pending transfer between warehouses';

-- Writes a line of a pending transfer: a line of the same origin location, product and unit is
-- replaced; a Null destination location keeps the stored one.
CREATE OR REPLACE PROCEDURE abc_in_traslado_bodega_det(codigo_empresa char, codigo_bodega char, numero_traslado integer,
                                                       codigo_ubica char, codigo_producto char, codigo_um char,
                                                       cantidad_traslado_um numeric, ubica_destino char DEFAULT NULL)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $procedimiento$
#variable_conflict use_column
DECLARE
    empresa constant char(5) := abc_in_traslado_bodega_det.codigo_empresa;
    bodega  constant char(5) := abc_in_traslado_bodega_det.codigo_bodega;
    numero  constant integer := abc_in_traslado_bodega_det.numero_traslado;
    destino char(5);
BEGIN
    PERFORM qev_exige_empresa(empresa);
    PERFORM gn_exige_permiso('OPE');
    PERFORM set_config('qev.traslado_interno', '0', true);
    IF abc_in_traslado_bodega_det.cantidad_traslado_um IS NULL THEN
        RAISE EXCEPTION 'Debe indicar la cantidad' USING ERRCODE = 'P0001';
    END IF;
    IF abc_in_traslado_bodega_det.cantidad_traslado_um < 0 THEN
        RAISE EXCEPTION 'La cantidad no puede ser negativa' USING ERRCODE = 'P0001';
    END IF;
    -- The header first, as the lines' guard takes it (the guard refuses a transfer no longer pending).
    SELECT e.BODEGA_DESTINO INTO destino FROM IN_TRASLADO_BODEGA_ENC e
     WHERE e.CODIGO_EMPRESA = empresa AND e.CODIGO_BODEGA = bodega AND e.NUMERO_TRASLADO = numero
       FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El traslado % no existe', numero USING ERRCODE = 'P0001';
    END IF;
    IF coalesce(rtrim(abc_in_traslado_bodega_det.codigo_ubica), '') = '' THEN
        RAISE EXCEPTION 'Debe indicar la ubicación' USING ERRCODE = 'P0001';
    END IF;
    IF NOT EXISTS (SELECT FROM IN_UBICACION u WHERE u.CODIGO_EMPRESA = empresa AND u.CODIGO_BODEGA = bodega
                      AND u.CODIGO_UBICA = abc_in_traslado_bodega_det.codigo_ubica) THEN
        RAISE EXCEPTION 'La ubicación % no existe en la bodega %', rtrim(abc_in_traslado_bodega_det.codigo_ubica), rtrim(bodega)
              USING ERRCODE = 'P0001';
    END IF;

    INSERT INTO IN_TRASLADO_BODEGA_DET AS d (CODIGO_EMPRESA, CODIGO_BODEGA, NUMERO_TRASLADO, CODIGO_UBICA, CODIGO_PRODUCTO,
                                             CODIGO_UM, CANTIDAD_TRASLADO_UM, UBICA_DESTINO)
    VALUES (empresa, bodega, numero, abc_in_traslado_bodega_det.codigo_ubica, abc_in_traslado_bodega_det.codigo_producto,
            abc_in_traslado_bodega_det.codigo_um, abc_in_traslado_bodega_det.cantidad_traslado_um,
            nullif(rtrim(abc_in_traslado_bodega_det.ubica_destino), ''))
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, NUMERO_TRASLADO, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM)
    DO UPDATE SET CANTIDAD_TRASLADO_UM = excluded.CANTIDAD_TRASLADO_UM,
                  UBICA_DESTINO = coalesce(excluded.UBICA_DESTINO, d.UBICA_DESTINO);
END
$procedimiento$;
COMMENT ON PROCEDURE abc_in_traslado_bodega_det(char, char, integer, char, char, char, numeric, char) IS
    'Writes (adds or replaces) a line of a pending transfer between warehouses';

-- The lines of a transfer as its routines read them, with their units' factors and the unit cost
-- of their exit line (once sent).
CREATE OR REPLACE FUNCTION in_traslado_lineas(codigo_empresa char, codigo_bodega char, numero_traslado integer)
    RETURNS TABLE (ubica char(10), producto char(30), um char(5), enviada numeric, enviada_st numeric, recibida numeric,
                   recibida_st numeric, activa numeric, ubica_destino char(10), factor numeric, costo numeric)
    LANGUAGE sql STABLE
BEGIN ATOMIC
    SELECT d.CODIGO_UBICA, d.CODIGO_PRODUCTO, d.CODIGO_UM, d.CANTIDAD_TRASLADO_UM, d.CANTIDAD_TRASLADO_ST,
           d.CANTIDAD_RECIBIDA_UM, d.CANTIDAD_RECIBIDA_ST, d.RECEPCION_ACTIVA_UM, d.UBICA_DESTINO,
           in_factor(d.CODIGO_EMPRESA, d.CODIGO_PRODUCTO, d.CODIGO_UM),
           (SELECT md.COSTO_UNITARIO_ST FROM IN_TRASLADO_BODEGA_MOV m
              JOIN IN_MOVIMIENTO_DET md ON md.CODIGO_EMPRESA = m.CODIGO_EMPRESA AND md.CODIGO_BODEGA = m.BODEGA_MOVIMIENTO
               AND md.CODIGO_TIPO_MOVIMIENTO = m.CODIGO_TIPO_MOVIMIENTO AND md.NUMERO_MOVIMIENTO = m.NUMERO_MOVIMIENTO
             WHERE m.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND m.CODIGO_BODEGA = d.CODIGO_BODEGA
               AND m.NUMERO_TRASLADO = d.NUMERO_TRASLADO AND m.ENTRADA_SALIDA = 'S'
               AND md.CODIGO_UBICA = d.CODIGO_UBICA AND md.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO AND md.CODIGO_UM = d.CODIGO_UM)
      FROM IN_TRASLADO_BODEGA_DET d
     WHERE d.CODIGO_EMPRESA = in_traslado_lineas.codigo_empresa AND d.CODIGO_BODEGA = in_traslado_lineas.codigo_bodega
       AND d.NUMERO_TRASLADO = in_traslado_lineas.numero_traslado;
END;
COMMENT ON FUNCTION in_traslado_lineas(char, char, integer) IS 'Lines of a transfer with their units'' factors and exit costs';
REVOKE ALL ON FUNCTION in_traslado_lineas(char, char, integer) FROM PUBLIC, qev_usuarios, qev_administradores;

-- Locks, in the order every writer takes them, what a transfer's posting touches: the counter of
-- the movement to make, the location rows, the warehouse rows (both warehouses), the products.
CREATE OR REPLACE FUNCTION in_traslado_bloquea(codigo_empresa char, bodega_mov char, tipo_mov char,
                                               ubicaciones char(10)[], productos char(30)[], bodegas char(5)[])
    RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa constant char(5) := in_traslado_bloquea.codigo_empresa;
    u_ubi   char(10)[];
    u_pro   char(30)[];
    b_bod   char(5)[];
    b_pro   char(30)[];
BEGIN
    INSERT INTO IN_CORRELATIVO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO)
    VALUES (empresa, bodega_mov, tipo_mov) ON CONFLICT DO NOTHING;
    PERFORM FROM IN_CORRELATIVO_MOVIMIENTO c
     WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_BODEGA = bodega_mov AND c.CODIGO_TIPO_MOVIMIENTO = tipo_mov FOR UPDATE;
    SELECT array_agg(k.u ORDER BY k.u, k.p), array_agg(k.p ORDER BY k.u, k.p) INTO u_ubi, u_pro
      FROM (SELECT DISTINCT x.u, x.p FROM unnest(ubicaciones, productos) x(u, p)) k;
    SELECT array_agg(k.b ORDER BY k.b, k.p), array_agg(k.p ORDER BY k.b, k.p) INTO b_bod, b_pro
      FROM (SELECT DISTINCT b.b, x.p FROM unnest(bodegas) b(b) CROSS JOIN unnest(productos) x(p)) k;
    PERFORM in_existencia_toma_ubicaciones(empresa, array_fill(bodega_mov::char(5), ARRAY[coalesce(cardinality(u_ubi), 0)]),
                                           u_ubi, u_pro);
    PERFORM in_existencia_toma_bodegas(empresa, b_bod, b_pro);
    PERFORM FROM IN_PRODUCTO p
     WHERE p.CODIGO_EMPRESA = empresa AND p.CODIGO_PRODUCTO = ANY (productos)
     ORDER BY p.CODIGO_PRODUCTO FOR NO KEY UPDATE;
END
$funcion$;
REVOKE ALL ON FUNCTION in_traslado_bloquea(char, char, char, char(10)[], char(30)[], char(5)[])
    FROM PUBLIC, qev_usuarios, qev_administradores;

-- Authorises the exit of a pending transfer: its reservations are undone and an exit movement of
-- the origin (TMOV_SAL_TRASLADO) is made and applied; what left is in transit at the destination,
-- with no location, until it is received or the transfer cancelled.
CREATE OR REPLACE PROCEDURE in_traslado_aut_salida(codigo_empresa char, codigo_bodega char, numero_traslado integer)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $procedimiento$
#variable_conflict use_column
DECLARE
    empresa  constant char(5) := in_traslado_aut_salida.codigo_empresa;
    bodega   constant char(5) := in_traslado_aut_salida.codigo_bodega;
    numero   constant integer := in_traslado_aut_salida.numero_traslado;
    enc      record;
    tipo_sal char(5);
    cambios  in_cambio_existencia[];
    mov      integer;
BEGIN
    PERFORM qev_exige_empresa(empresa);
    PERFORM set_config('qev.traslado_interno', '0', true);
    SELECT e.ESTADO_TRASLADO, e.BODEGA_DESTINO, e.FECHA_TRASLADO, e.FECHA_CONTABILIDAD INTO enc
      FROM IN_TRASLADO_BODEGA_ENC e
     WHERE e.CODIGO_EMPRESA = empresa AND e.CODIGO_BODEGA = bodega AND e.NUMERO_TRASLADO = numero
       FOR UPDATE;
    IF NOT FOUND OR enc.ESTADO_TRASLADO <> 'P' THEN
        RAISE EXCEPTION 'Se detectó que el traslado % ya no está pendiente, IMPOSIBLE AUTORIZARLO', numero
              USING ERRCODE = 'P0001';
    END IF;
    PERFORM gn_exige_permiso('AUT');
    PERFORM in_periodo_inventario(empresa, enc.FECHA_TRASLADO);
    PERFORM in_traslado_valida_destino(empresa, bodega, enc.BODEGA_DESTINO);
    IF NOT EXISTS (SELECT FROM in_traslado_lineas(empresa, bodega, numero) l WHERE l.enviada > 0) THEN
        RAISE EXCEPTION 'El traslado % no tiene productos, IMPOSIBLE AUTORIZARLO', numero USING ERRCODE = 'P0001';
    END IF;
    tipo_sal := in_tipo_movimiento_parametro(empresa, 'TMOV_SAL_TRASLADO');
    PERFORM in_tipo_movimiento_parametro(empresa, 'TMOV_ENT_TRASLADO');

    PERFORM in_traslado_bloquea(empresa, bodega, tipo_sal,
                                ARRAY(SELECT l.ubica FROM in_traslado_lineas(empresa, bodega, numero) l),
                                ARRAY(SELECT l.producto FROM in_traslado_lineas(empresa, bodega, numero) l),
                                ARRAY[bodega, enc.BODEGA_DESTINO]::char(5)[]);
    PERFORM set_config('qev.traslado_interno', '1', true);

    -- The reservations give way to the exit movement, which reserves and applies them again.
    SELECT array_agg(ROW(bodega, l.ubica, l.producto, -l.enviada_st, 0, 2)::in_cambio_existencia) INTO cambios
      FROM in_traslado_lineas(empresa, bodega, numero) l WHERE l.enviada_st <> 0;
    IF cambios IS NOT NULL THEN
        PERFORM in_existencia_lote(empresa, cambios, 0);
    END IF;
    mov := in_movimiento_crea(empresa, bodega, tipo_sal, enc.FECHA_TRASLADO, enc.FECHA_CONTABILIDAD,
                              format('Traslado %s-%s a %s', rtrim(bodega), numero, rtrim(enc.BODEGA_DESTINO)),
                              ARRAY(SELECT ROW(l.ubica, l.producto, l.um, l.enviada)::in_linea_movimiento
                                      FROM in_traslado_lineas(empresa, bodega, numero) l
                                     WHERE l.enviada > 0 ORDER BY l.ubica, l.producto, l.um));
    PERFORM in_movimiento_aplica(empresa, bodega, tipo_sal, mov);

    SELECT array_agg(ROW(enc.BODEGA_DESTINO, NULL, l.producto, l.enviada_st, 0, 1)::in_cambio_existencia) INTO cambios
      FROM in_traslado_lineas(empresa, bodega, numero) l WHERE l.enviada_st <> 0;
    IF cambios IS NOT NULL THEN
        PERFORM in_existencia_lote(empresa, cambios, 0);
    END IF;

    INSERT INTO IN_TRASLADO_BODEGA_MOV (CODIGO_EMPRESA, CODIGO_BODEGA, NUMERO_TRASLADO, ENTRADA_SALIDA, BODEGA_MOVIMIENTO,
                                        CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO)
    VALUES (empresa, bodega, numero, 'S', bodega, tipo_sal, mov);
    PERFORM in_referencia_agrega(empresa, bodega, tipo_sal, mov, 'TR', bodega, numero::text);
    UPDATE IN_TRASLADO_BODEGA_ENC e
       SET ESTADO_TRASLADO = 'S', FECHA_SALIDA = getdate(), USUARIO_SALIDA = qev_usuario()
     WHERE e.CODIGO_EMPRESA = empresa AND e.CODIGO_BODEGA = bodega AND e.NUMERO_TRASLADO = numero;
    PERFORM set_config('qev.traslado_interno', '0', true);
END
$procedimiento$;
COMMENT ON PROCEDURE in_traslado_aut_salida(char, char, integer) IS
    'Authorises the exit of a pending transfer (right AUT, working period): exit movement and goods in transit';

-- What each line of a sent transfer enters now, in its unit and in the stock unit: a reception its
-- reception quantity at its destination location (a line's last reception what is left of it), a
-- cancellation what was not received at its origin location.
CREATE OR REPLACE FUNCTION in_traslado_entra(codigo_empresa char, codigo_bodega char, numero_traslado integer, anula boolean)
    RETURNS TABLE (ubica char(10), producto char(30), um char(5), ubica_entra char(10), cantidad numeric,
                   cantidad_st numeric, costo numeric)
    LANGUAGE sql STABLE
BEGIN ATOMIC
    SELECT l.ubica, l.producto, l.um, CASE WHEN anula THEN l.ubica ELSE l.ubica_destino END,
           CASE WHEN anula THEN l.enviada - l.recibida ELSE l.activa END,
           CASE WHEN anula OR l.recibida + l.activa >= l.enviada THEN l.enviada_st - l.recibida_st
                ELSE round(l.activa * l.factor, 5) END,
           l.costo
      FROM in_traslado_lineas(codigo_empresa, codigo_bodega, numero_traslado) l
     WHERE CASE WHEN anula THEN l.enviada > l.recibida ELSE l.activa > 0 END;
END;
COMMENT ON FUNCTION in_traslado_entra(char, char, integer, boolean) IS 'What each line of a sent transfer enters now';
REVOKE ALL ON FUNCTION in_traslado_entra(char, char, integer, boolean) FROM PUBLIC, qev_usuarios, qev_administradores;

-- Receives (cancelacion 0) or cancels (1) a sent transfer. A reception makes an entry movement
-- (TMOV_ENT_TRASLADO) into the destination, dated f_recepcion, of every line's reception
-- quantity at its destination location; a cancellation enters what was not received back into the
-- origin locations. Each line enters at the unit cost of its exit line; the transit is undone (a
-- line's last reception clears exactly what is left of it). Answers the movement made.
CREATE OR REPLACE FUNCTION in_traslado_aut_entrada(codigo_empresa char, codigo_bodega char, numero_traslado integer,
                                                   f_recepcion timestamp, f_contabilidad timestamp, cancelacion integer,
                                                   valor_motivo char, obs_cancelacion varchar)
    RETURNS TABLE (tpo_ent char(5), num_mov integer)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa  constant char(5) := in_traslado_aut_entrada.codigo_empresa;
    bodega   constant char(5) := in_traslado_aut_entrada.codigo_bodega;
    numero   constant integer := in_traslado_aut_entrada.numero_traslado;
    anula    constant boolean := coalesce(in_traslado_aut_entrada.cancelacion, 0) = 1;
    enc      record;
    tipo_ent char(5);
    entra    char(5);
    producto char(30);
    cambios  in_cambio_existencia[];
    mov      integer;
    g        record;
    v        record;
BEGIN
    PERFORM qev_exige_empresa(empresa);
    PERFORM set_config('qev.traslado_interno', '0', true);
    SELECT e.ESTADO_TRASLADO, e.BODEGA_DESTINO INTO enc
      FROM IN_TRASLADO_BODEGA_ENC e
     WHERE e.CODIGO_EMPRESA = empresa AND e.CODIGO_BODEGA = bodega AND e.NUMERO_TRASLADO = numero
       FOR UPDATE;
    IF NOT FOUND OR enc.ESTADO_TRASLADO <> 'S' THEN
        RAISE EXCEPTION 'Se detectó que el traslado % no está pendiente de recepción, IMPOSIBLE PROCESARLO', numero
              USING ERRCODE = 'P0001';
    END IF;
    PERFORM gn_exige_permiso('AUT');
    PERFORM in_periodo_inventario(empresa, in_traslado_aut_entrada.f_recepcion);

    IF anula THEN
        IF NOT EXISTS (SELECT FROM GN_MOTIVO m WHERE m.CODIGO_EMPRESA = empresa AND m.TIPO_MOTIVO = 'TRASB'
                          AND m.VALOR_MOTIVO = in_traslado_aut_entrada.valor_motivo AND m.ESTADO_MOTIVO = 'A') THEN
            RAISE EXCEPTION 'Indique un motivo de anulación válido' USING ERRCODE = 'P0001';
        END IF;
        entra := bodega;
    ELSE
        SELECT l.producto INTO producto FROM in_traslado_lineas(empresa, bodega, numero) l
         WHERE l.activa > 0 AND l.ubica_destino IS NULL ORDER BY l.ubica, l.producto, l.um LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION 'Indique la ubicación que recibe el producto %', rtrim(producto) USING ERRCODE = 'P0001';
        END IF;
        IF NOT EXISTS (SELECT FROM in_traslado_lineas(empresa, bodega, numero) l WHERE l.activa > 0) THEN
            RAISE EXCEPTION 'No hay cantidades por recibir en el traslado %', numero USING ERRCODE = 'P0001';
        END IF;
        entra := enc.BODEGA_DESTINO;
    END IF;
    tipo_ent := in_tipo_movimiento_parametro(empresa, 'TMOV_ENT_TRASLADO');

    PERFORM set_config('qev.traslado_interno', '1', true);
    IF EXISTS (SELECT FROM in_traslado_entra(empresa, bodega, numero, anula)) THEN
        PERFORM in_traslado_bloquea(empresa, entra, tipo_ent, ARRAY(SELECT x.ubica_entra FROM in_traslado_entra(empresa, bodega, numero, anula) x),
                                    ARRAY(SELECT x.producto FROM in_traslado_entra(empresa, bodega, numero, anula) x),
                                    ARRAY[bodega, enc.BODEGA_DESTINO]::char(5)[]);
        mov := in_movimiento_crea(empresa, entra, tipo_ent, in_traslado_aut_entrada.f_recepcion,
                                  in_traslado_aut_entrada.f_contabilidad,
                                  format(CASE WHEN anula THEN 'Anulación del traslado %s-%s a %s' ELSE 'Recepción del traslado %s-%s a %s' END,
                                         rtrim(bodega), numero, rtrim(enc.BODEGA_DESTINO)),
                                  ARRAY(SELECT ROW(x.ubica_entra, x.producto, x.um, x.cantidad)::in_linea_movimiento
                                          FROM in_traslado_entra(empresa, bodega, numero, anula) x ORDER BY x.ubica_entra, x.producto, x.um));
        -- At the cost of the exit: lines of several origin locations entering one location weigh theirs.
        -- What the exit took of a layer-costed product's layers comes back at those layers' costs.
        UPDATE IN_MOVIMIENTO_DET d
           SET COSTO_UNITARIO_ST = c.costo
          FROM (SELECT x.ubica_entra, x.producto, x.um,
                       round(sum(coalesce(v.valor, 0) + (x.cantidad_st - coalesce(v.devuelto, 0)) * coalesce(x.costo, 0))
                             / nullif(sum(x.cantidad_st), 0), 10) AS costo
                  FROM in_traslado_entra(empresa, bodega, numero, anula) x
                  CROSS JOIN LATERAL in_costo_capa_traslado(empresa, bodega, numero, x.ubica, x.producto, x.um,
                                                            x.cantidad_st, false) v
                 GROUP BY 1, 2, 3) c
         WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_BODEGA = entra AND d.CODIGO_TIPO_MOVIMIENTO = tipo_ent
           AND d.NUMERO_MOVIMIENTO = mov AND d.CODIGO_UBICA = c.ubica_entra AND d.CODIGO_PRODUCTO = c.producto
           AND d.CODIGO_UM = c.um AND c.costo IS NOT NULL;
        PERFORM in_movimiento_aplica(empresa, entra, tipo_ent, mov);
        -- Those goods go back into the layers they left, which keep their place; the entry's own
        -- layer keeps only what did not come from one (its value is theirs, the average stays).
        FOR g IN SELECT x.ubica, x.producto, x.um, x.ubica_entra, x.cantidad_st
                   FROM in_traslado_entra(empresa, bodega, numero, anula) x ORDER BY x.producto, x.ubica, x.um LOOP
            v := in_costo_capa_traslado(empresa, bodega, numero, g.ubica, g.producto, g.um, g.cantidad_st, true);
            IF v.devuelto > 0 THEN
                UPDATE IN_COSTO_CAPA c SET SALDO_ST = greatest(c.SALDO_ST - v.devuelto, 0)
                 WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_BODEGA = entra AND c.CODIGO_TIPO_MOVIMIENTO = tipo_ent
                   AND c.NUMERO_MOVIMIENTO = mov AND c.CODIGO_UBICA = g.ubica_entra AND c.CODIGO_PRODUCTO = g.producto
                   AND c.CODIGO_UM = g.um;
            END IF;
        END LOOP;

        SELECT array_agg(ROW(enc.BODEGA_DESTINO, NULL, x.producto, -x.cantidad_st, 0, 1)::in_cambio_existencia) INTO cambios
          FROM in_traslado_entra(empresa, bodega, numero, anula) x WHERE x.cantidad_st <> 0;
        IF cambios IS NOT NULL THEN
            PERFORM in_existencia_lote(empresa, cambios, 0);
        END IF;
        INSERT INTO IN_TRASLADO_BODEGA_MOV (CODIGO_EMPRESA, CODIGO_BODEGA, NUMERO_TRASLADO, ENTRADA_SALIDA, BODEGA_MOVIMIENTO,
                                            CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO)
        VALUES (empresa, bodega, numero, 'E', entra, tipo_ent, mov);
        PERFORM in_referencia_agrega(empresa, entra, tipo_ent, mov, 'TR', bodega, numero::text);
    END IF;

    IF anula THEN
        UPDATE IN_TRASLADO_BODEGA_DET d SET RECEPCION_ACTIVA_UM = 0
         WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_BODEGA = bodega AND d.NUMERO_TRASLADO = numero
           AND d.RECEPCION_ACTIVA_UM <> 0;
        UPDATE IN_TRASLADO_BODEGA_ENC e
           SET ESTADO_TRASLADO = 'X', FECHA_COMPLETADO = getdate(), VALOR_MOTIVO = in_traslado_aut_entrada.valor_motivo,
               OBS_CANCELACION = in_traslado_aut_entrada.obs_cancelacion
         WHERE e.CODIGO_EMPRESA = empresa AND e.CODIGO_BODEGA = bodega AND e.NUMERO_TRASLADO = numero;
    ELSE
        UPDATE IN_TRASLADO_BODEGA_DET d
           SET CANTIDAD_RECIBIDA_UM = d.CANTIDAD_RECIBIDA_UM + x.cantidad,
               CANTIDAD_RECIBIDA_ST = d.CANTIDAD_RECIBIDA_ST + x.cantidad_st, RECEPCION_ACTIVA_UM = 0
          FROM in_traslado_entra(empresa, bodega, numero, anula) x
         WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_BODEGA = bodega AND d.NUMERO_TRASLADO = numero
           AND d.CODIGO_UBICA = x.ubica AND d.CODIGO_PRODUCTO = x.producto AND d.CODIGO_UM = x.um;
        UPDATE IN_TRASLADO_BODEGA_ENC e
           SET ESTADO_TRASLADO = CASE WHEN p.pendiente THEN 'S' ELSE 'C' END,
               FECHA_COMPLETADO = CASE WHEN p.pendiente THEN NULL ELSE getdate() END
          FROM (SELECT EXISTS (SELECT FROM IN_TRASLADO_BODEGA_DET d
                                WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_BODEGA = bodega AND d.NUMERO_TRASLADO = numero
                                  AND d.CANTIDAD_RECIBIDA_UM < d.CANTIDAD_TRASLADO_UM) AS pendiente) p
         WHERE e.CODIGO_EMPRESA = empresa AND e.CODIGO_BODEGA = bodega AND e.NUMERO_TRASLADO = numero;
    END IF;
    PERFORM set_config('qev.traslado_interno', '0', true);
    tpo_ent := CASE WHEN mov IS NOT NULL THEN tipo_ent END;
    num_mov := mov;
    RETURN NEXT;
END
$funcion$;
COMMENT ON FUNCTION in_traslado_aut_entrada(char, char, integer, timestamp, timestamp, integer, char, varchar) IS
    'Receives (0) or cancels (1) a sent transfer (right AUT, working period): its entry movement';
