-- Stock movements: their save, guard, stock-unit quantities, the pending stock of their lines, and
-- the engine that makes and authorises them with their costs (internal: see 805_in_existencia.sql).

CALL qev_registra_abc('IN_MOVIMIENTO_ENC',
    'CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, FECHA_MOVIMIENTO, FECHA_CONTABILIDAD, OBSERVACION');

-- Only a pending movement changes; printing raises CORR_IMPRESION of an authorised one.
CALL qev_registra_guarda('IN_MOVIMIENTO_DET', 'IN_MOVIMIENTO_ENC',
    'CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO', 'ESTADO_MOVIMIENTO', 'P', 'CORR_IMPRESION');

-- Quantities of a line in the stock unit; a service moves no stock.
CREATE OR REPLACE FUNCTION in_movimiento_det_st() RETURNS trigger
    LANGUAGE plpgsql
AS $funcion$
DECLARE
    tipo    char(1);
    hay_um  boolean;
    factor  numeric(15,5);
    sentido char(1);
BEGIN
    -- One look-up per line: the product's kind, the unit's factor and the direction of the
    -- movement's type.
    SELECT t.TIPO_PRODUCTO, u.CODIGO_UM IS NOT NULL, u.FACTOR_CONVERSION,
           (SELECT m.TIPO_MOVIMIENTO FROM IN_TIPO_MOVIMIENTO m
             WHERE m.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND m.CODIGO_TIPO_MOVIMIENTO = NEW.CODIGO_TIPO_MOVIMIENTO)
      INTO tipo, hay_um, factor, sentido
      FROM IN_PRODUCTO p
      LEFT JOIN IN_TIPO_PRODUCTO t ON t.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND t.CODIGO_TIPO_PROD = p.CODIGO_TIPO_PROD
      LEFT JOIN IN_PRODUCTO_UM u ON u.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND u.CODIGO_PRODUCTO = p.CODIGO_PRODUCTO
                                AND u.CODIGO_UM = NEW.CODIGO_UM
     WHERE p.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND p.CODIGO_PRODUCTO = NEW.CODIGO_PRODUCTO;
    -- A line moves stock the way its type says: an entry type takes nothing out, an exit type
    -- enters nothing.
    IF (sentido = 'E' AND NEW.SALIDA_UM <> 0) OR (sentido = 'S' AND NEW.ENTRADA_UM <> 0) THEN
        RAISE EXCEPTION 'El tipo de movimiento % es de %, la línea del producto % no puede tener %',
              rtrim(NEW.CODIGO_TIPO_MOVIMIENTO), CASE sentido WHEN 'E' THEN 'entrada' ELSE 'salida' END,
              rtrim(NEW.CODIGO_PRODUCTO), CASE sentido WHEN 'E' THEN 'salida' ELSE 'entrada' END
              USING ERRCODE = 'P0001';
    END IF;
    IF tipo = 'S' THEN
        RAISE EXCEPTION 'El producto % es un servicio y no mueve inventario', rtrim(NEW.CODIGO_PRODUCTO)
              USING ERRCODE = 'P0001';
    END IF;
    IF hay_um IS NOT TRUE OR factor = 0 THEN
        -- Refuses with the unit's own message.
        factor := in_factor(NEW.CODIGO_EMPRESA, NEW.CODIGO_PRODUCTO, NEW.CODIGO_UM);
    END IF;
    NEW.ENTRADA_ST := round(NEW.ENTRADA_UM * factor, 5);
    NEW.SALIDA_ST := round(NEW.SALIDA_UM * factor, 5);
    RETURN NEW;
END
$funcion$;
COMMENT ON FUNCTION in_movimiento_det_st() IS 'Before a movement line is written: its quantities in the stock unit';

-- A new line: unless it comes with its stock-unit quantities, which only the engine writes (it
-- computes and checks them for all its lines in one statement; users hold no right on those
-- columns). Valuing a line leaves its quantities alone: only a change of them recomputes.
CREATE OR REPLACE TRIGGER TR_IN_MOVIMIENTO_DET_ST
    BEFORE INSERT ON IN_MOVIMIENTO_DET
    FOR EACH ROW WHEN (NEW.ENTRADA_ST = 0 AND NEW.SALIDA_ST = 0) EXECUTE FUNCTION in_movimiento_det_st();
CREATE OR REPLACE TRIGGER TR_IN_MOVIMIENTO_DET_ST_U
    BEFORE UPDATE OF CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, SALIDA_UM, ENTRADA_ST, SALIDA_ST ON IN_MOVIMIENTO_DET
    FOR EACH ROW EXECUTE FUNCTION in_movimiento_det_st();

-- The date of a line's movement on the line (its product's lines of a period are read by it): a
-- line written without it takes its header's. The engine writes its lines with it already, as
-- read from the header it holds locked; users have no right on the column.
CREATE OR REPLACE FUNCTION in_movimiento_det_fecha() RETURNS trigger
    LANGUAGE plpgsql
AS $funcion$
BEGIN
    SELECT e.FECHA_MOVIMIENTO INTO NEW.FECHA_MOVIMIENTO FROM IN_MOVIMIENTO_ENC e
     WHERE e.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND e.CODIGO_BODEGA = NEW.CODIGO_BODEGA
       AND e.CODIGO_TIPO_MOVIMIENTO = NEW.CODIGO_TIPO_MOVIMIENTO AND e.NUMERO_MOVIMIENTO = NEW.NUMERO_MOVIMIENTO;
    RETURN NEW;
END
$funcion$;
COMMENT ON FUNCTION in_movimiento_det_fecha() IS 'Before a movement line is written without its date: its header''s';
CREATE OR REPLACE TRIGGER TR_IN_MOVIMIENTO_DET_FECHA
    BEFORE INSERT ON IN_MOVIMIENTO_DET
    FOR EACH ROW WHEN (NEW.FECHA_MOVIMIENTO IS NULL) EXECUTE FUNCTION in_movimiento_det_fecha();

-- A header's new date goes to its lines, as the owner (the users write the header's date only).
CREATE OR REPLACE FUNCTION in_movimiento_enc_fecha() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
BEGIN
    UPDATE IN_MOVIMIENTO_DET d SET FECHA_MOVIMIENTO = NEW.FECHA_MOVIMIENTO
     WHERE d.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND d.CODIGO_BODEGA = NEW.CODIGO_BODEGA
       AND d.CODIGO_TIPO_MOVIMIENTO = NEW.CODIGO_TIPO_MOVIMIENTO AND d.NUMERO_MOVIMIENTO = NEW.NUMERO_MOVIMIENTO
       AND d.FECHA_MOVIMIENTO IS DISTINCT FROM NEW.FECHA_MOVIMIENTO;
    RETURN NULL;
END
$funcion$;
COMMENT ON FUNCTION in_movimiento_enc_fecha() IS 'After a movement header''s date changes: the same date on its lines';
REVOKE ALL ON FUNCTION in_movimiento_enc_fecha() FROM PUBLIC, qev_usuarios, qev_administradores;
CREATE OR REPLACE TRIGGER TR_IN_MOVIMIENTO_ENC_FECHA
    AFTER UPDATE OF FECHA_MOVIMIENTO ON IN_MOVIMIENTO_ENC
    FOR EACH ROW WHEN (OLD.FECHA_MOVIMIENTO IS DISTINCT FROM NEW.FECHA_MOVIMIENTO) EXECUTE FUNCTION in_movimiento_enc_fecha();

-- An earlier version's helper of the trigger below.
DROP FUNCTION IF EXISTS in_movimiento_det_pendiente(jsonb, jsonb);

-- The pending stock of the lines a statement wrote (new lines count, old lines are undone), one
-- call of the ledger per company. The changes are read straight from the transition tables, each
-- statement naming only the ones its event has: no array of whole lines is built (a row of a
-- transition table is a record, and an array of them made into lines is cast row by row through
-- its text).
CREATE OR REPLACE FUNCTION in_movimiento_det_existencia() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
DECLARE
    empresa  char(5);
    cambios  in_cambio_existencia[];
    negativo constant integer := CASE WHEN TG_NARGS > 0 AND TG_ARGV[0] = '1' THEN 1 ELSE 0 END;
BEGIN
    IF TG_OP = 'INSERT' THEN
        FOR empresa, cambios IN
            SELECT n.CODIGO_EMPRESA,
                   array_agg(ROW(n.CODIGO_BODEGA, n.CODIGO_UBICA, n.CODIGO_PRODUCTO,
                                 CASE WHEN n.ENTRADA_ST <> 0 THEN n.ENTRADA_ST ELSE n.SALIDA_ST END,
                                 0, CASE WHEN n.ENTRADA_ST <> 0 THEN 1 ELSE 2 END)::in_cambio_existencia)
              FROM nuevas n
             WHERE n.ENTRADA_ST <> 0 OR n.SALIDA_ST <> 0
             GROUP BY n.CODIGO_EMPRESA ORDER BY 1
        LOOP
            PERFORM in_existencia_lote(empresa, cambios, negativo);
        END LOOP;
    ELSIF TG_OP = 'DELETE' THEN
        FOR empresa, cambios IN
            SELECT v.CODIGO_EMPRESA,
                   array_agg(ROW(v.CODIGO_BODEGA, v.CODIGO_UBICA, v.CODIGO_PRODUCTO,
                                 -CASE WHEN v.ENTRADA_ST <> 0 THEN v.ENTRADA_ST ELSE v.SALIDA_ST END,
                                 0, CASE WHEN v.ENTRADA_ST <> 0 THEN 1 ELSE 2 END)::in_cambio_existencia)
              FROM viejas v
             WHERE v.ENTRADA_ST <> 0 OR v.SALIDA_ST <> 0
             GROUP BY v.CODIGO_EMPRESA ORDER BY 1
        LOOP
            PERFORM in_existencia_lote(empresa, cambios, negativo);
        END LOOP;
    -- Valuing lines (costs only) leaves their stock as it was: nothing to undo and redo.
    ELSIF EXISTS ((SELECT n.CODIGO_EMPRESA, n.CODIGO_BODEGA, n.CODIGO_UBICA, n.CODIGO_PRODUCTO, n.ENTRADA_ST, n.SALIDA_ST
                     FROM nuevas n
                   EXCEPT ALL
                   SELECT v.CODIGO_EMPRESA, v.CODIGO_BODEGA, v.CODIGO_UBICA, v.CODIGO_PRODUCTO, v.ENTRADA_ST, v.SALIDA_ST
                     FROM viejas v)
                  UNION ALL
                  (SELECT v.CODIGO_EMPRESA, v.CODIGO_BODEGA, v.CODIGO_UBICA, v.CODIGO_PRODUCTO, v.ENTRADA_ST, v.SALIDA_ST
                     FROM viejas v
                   EXCEPT ALL
                   SELECT n.CODIGO_EMPRESA, n.CODIGO_BODEGA, n.CODIGO_UBICA, n.CODIGO_PRODUCTO, n.ENTRADA_ST, n.SALIDA_ST
                     FROM nuevas n)) THEN
        FOR empresa, cambios IN
            SELECT l.CODIGO_EMPRESA,
                   array_agg(ROW(l.CODIGO_BODEGA, l.CODIGO_UBICA, l.CODIGO_PRODUCTO,
                                 l.signo * CASE WHEN l.ENTRADA_ST <> 0 THEN l.ENTRADA_ST ELSE l.SALIDA_ST END,
                                 0, CASE WHEN l.ENTRADA_ST <> 0 THEN 1 ELSE 2 END)::in_cambio_existencia)
              FROM (SELECT n.CODIGO_EMPRESA, n.CODIGO_BODEGA, n.CODIGO_UBICA, n.CODIGO_PRODUCTO, n.ENTRADA_ST, n.SALIDA_ST,
                           1 AS signo
                      FROM nuevas n WHERE n.ENTRADA_ST <> 0 OR n.SALIDA_ST <> 0
                    UNION ALL
                    SELECT v.CODIGO_EMPRESA, v.CODIGO_BODEGA, v.CODIGO_UBICA, v.CODIGO_PRODUCTO, v.ENTRADA_ST, v.SALIDA_ST,
                           -1
                      FROM viejas v WHERE v.ENTRADA_ST <> 0 OR v.SALIDA_ST <> 0) l
             GROUP BY l.CODIGO_EMPRESA ORDER BY 1
        LOOP
            PERFORM in_existencia_lote(empresa, cambios, negativo);
        END LOOP;
    END IF;
    RETURN NULL;
END
$funcion$;
COMMENT ON FUNCTION in_movimiento_det_existencia() IS 'After a statement on movement lines: their pending stock in the ledger';

-- A setting of the engine's as the conditions of the movements' statement triggers read it: its
-- value ('0' when unset) for a statement the owner runs (the engine's routines), '0' for any other,
-- so a value a user set never reaches them. One call in a condition: a trigger's condition is
-- prepared again by every statement that fires it, at a cost that grows with its text (the owner
-- and setting tests written out in it made each condition some 1.3 to 1.8 KB of expression tree,
-- five of them prepared by the engine's insert of lines and update of headers). Without a SET
-- clause, so a statement pays a plain call.
CREATE OR REPLACE FUNCTION in_motor_ajuste(nombre text) RETURNS text
    LANGUAGE plpgsql STABLE
AS $funcion$
BEGIN
    IF current_user <> 'qev_owner' THEN
        RETURN '0';
    END IF;
    RETURN coalesce(current_setting(nombre, true), '0');
END
$funcion$;
COMMENT ON FUNCTION in_motor_ajuste(text) IS
    'An engine setting (qev.permite_negativo, qev.productos_tomados, qev.lineas_pendientes) for the owner''s statements, ''0'' unset or for anyone else';

-- Negative available stock is allowed only to the lines the engine inserts when its caller allows
-- it: the engine says so in a setting, honoured only for a statement the engine runs itself (as the
-- owner), so a user who sets it too gains nothing. The same setting at 'D' marks the lines of a
-- movement the engine makes and authorises in one call (in_movimiento_nuevo): their pending
-- stock is not written here, the authorisation writes it with the authorised one in one pass. The
-- owner's routines that insert lines set it themselves first, so a value a user set never reaches
-- them.
CREATE OR REPLACE TRIGGER TR_IN_MOVIMIENTO_DET_EXISTENCIA_I AFTER INSERT ON IN_MOVIMIENTO_DET
    REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT
    WHEN (in_motor_ajuste('qev.permite_negativo') NOT IN ('1', 'D'))
    EXECUTE FUNCTION in_movimiento_det_existencia('0');
CREATE OR REPLACE TRIGGER TR_IN_MOVIMIENTO_DET_EXISTENCIA_N AFTER INSERT ON IN_MOVIMIENTO_DET
    REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT
    WHEN (in_motor_ajuste('qev.permite_negativo') = '1')
    EXECUTE FUNCTION in_movimiento_det_existencia('1');
-- The engine's statements on lines of pending movements it holds (qev.lineas_pendientes: its
-- insert of a pending movement's lines, whose pending stock the trigger above writes, and its
-- valuation of them, costs only) change no stock by an update.
CREATE OR REPLACE TRIGGER TR_IN_MOVIMIENTO_DET_EXISTENCIA_U AFTER UPDATE ON IN_MOVIMIENTO_DET
    REFERENCING NEW TABLE AS nuevas OLD TABLE AS viejas FOR EACH STATEMENT
    WHEN (in_motor_ajuste('qev.lineas_pendientes') <> '1')
    EXECUTE FUNCTION in_movimiento_det_existencia();
CREATE OR REPLACE TRIGGER TR_IN_MOVIMIENTO_DET_EXISTENCIA_D AFTER DELETE ON IN_MOVIMIENTO_DET
    REFERENCING OLD TABLE AS viejas FOR EACH STATEMENT EXECUTE FUNCTION in_movimiento_det_existencia();

-- Makes the pending movements of one type of some warehouses (bodegas, each once: numbered and
-- written in that order, the caller's key order) and returns their numbers beside them with their
-- lines as rows of the table (its columns in their order), not yet written, by warehouse and key.
-- lineas_bodega, beside lineas: each line's warehouse, one of bodegas. Lines of equal warehouse,
-- location, product and unit are summed and zero lines dropped; the quantity goes to ENTRADA_UM or
-- SALIDA_UM by the type. costos (beside lineas, or Null): the cost per stock unit each entry line
-- carries (Null: the engine values it; summed lines take their weighted cost). A document that
-- moves stock out of several warehouses makes all its movements in one call (the checks, the
-- headers' insert and the lines' statement once, not once per warehouse) and hands all their lines
-- to in_movimiento_aplica at once. factores (beside lineas, or Null): the factor of each line's
-- unit as its caller read it, for a line the caller took from rows of its own that hold its
-- location, product and unit by their keys (a document's dispatch) and whose product it knows to be
-- goods: such a line's product, type, unit and location are not looked up again (a line without
-- one is, as every line of a caller that gives none).
DROP FUNCTION IF EXISTS in_movimientos_prepara(char, char, timestamp, timestamp, varchar, char(5)[], char(5)[], in_linea_movimiento[],
                                               numeric[]);
CREATE OR REPLACE FUNCTION in_movimientos_prepara(codigo_empresa char, codigo_tipo_movimiento char, fecha timestamp,
                                                  fecha_contabilidad timestamp, observacion varchar, bodegas char(5)[],
                                                  lineas_bodega char(5)[], lineas in_linea_movimiento[], costos numeric[],
                                                  factores numeric[] DEFAULT NULL,
                                                  OUT numeros integer[], OUT directas IN_MOVIMIENTO_DET[])
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa  constant char(5) := in_movimientos_prepara.codigo_empresa;
    tipo     constant char(5) := in_movimientos_prepara.codigo_tipo_movimiento;
    sentido  char(1);
    bodega   char(5);
    agotado  boolean;
    ubica    text;
    mala_ubica boolean;
    ajena    boolean;
    mala     bigint;
BEGIN
    -- The type, and the first line (by warehouse, then in its order) whose location its warehouse
    -- lacks or whose warehouse has no movement here, in one statement. Each location the lines name
    -- is looked up once, by its key (an anti-join could read all the warehouse's); not for lines
    -- given with their factor only (their caller's rows hold it).
    SELECT t.TIPO_MOVIMIENTO, m.hay, m.ubica, m.bodega, m.ajena INTO sentido, mala_ubica, ubica, bodega, ajena
      FROM (SELECT) v
      LEFT JOIN IN_TIPO_MOVIMIENTO t ON t.CODIGO_EMPRESA = empresa AND t.CODIGO_TIPO_MOVIMIENTO = tipo
      LEFT JOIN LATERAL (SELECT true AS hay, rtrim(g.codigo_ubica) AS ubica, g.b AS bodega,
                                g.b IS NOT NULL AND NOT coalesce(g.b = ANY (bodegas), false) AS ajena
                           FROM (SELECT lineas_bodega[k.n] AS b, k.codigo_ubica, min(k.n) AS n,
                                        min(k.n) FILTER (WHERE in_movimientos_prepara.factores[k.n] IS NULL) AS n_buscada
                                   FROM unnest(lineas) WITH ORDINALITY k(codigo_ubica, codigo_producto, codigo_um, cantidad_um, n)
                                  GROUP BY 1, 2) g
                           LEFT JOIN LATERAL (SELECT true AS hay FROM IN_UBICACION u
                                               WHERE g.n_buscada IS NOT NULL AND u.CODIGO_EMPRESA = empresa
                                                 AND u.CODIGO_BODEGA = g.b AND u.CODIGO_UBICA = g.codigo_ubica
                                               LIMIT 1) u ON true
                          -- The first wrong line of each warehouse and location: any of them when the
                          -- warehouse has no movement here, else the first looked up when the location
                          -- is missing.
                          CROSS JOIN LATERAL (SELECT CASE WHEN NOT coalesce(g.b = ANY (bodegas), false) THEN g.n
                                                          WHEN u.hay IS NULL THEN g.n_buscada END AS n) x
                          WHERE x.n IS NOT NULL
                          ORDER BY g.b, x.n
                          LIMIT 1) m ON true;
    IF sentido IS NULL THEN
        RAISE EXCEPTION 'El tipo de movimiento % no existe', rtrim(tipo) USING ERRCODE = 'P0001';
    END IF;
    IF ajena THEN
        RAISE EXCEPTION 'La bodega % de una línea no tiene movimiento entre los que se preparan', coalesce(rtrim(bodega), '')
              USING ERRCODE = 'P0001';
    ELSIF mala_ubica AND coalesce(ubica, '') = '' THEN
        RAISE EXCEPTION 'Debe indicar la ubicación' USING ERRCODE = 'P0001';
    ELSIF mala_ubica THEN
        RAISE EXCEPTION 'La ubicación % no existe en la bodega %', ubica, rtrim(bodega) USING ERRCODE = 'P0001';
    END IF;

    -- The warehouses' counters (in_toma_correlativo_es's take, for all of them in one statement):
    -- each locked by its key in the order given, one after another, then each raised past the
    -- highest number its warehouse used, all of them or none (one missing or spent). The update
    -- reaches each by its key, not by the address its lock read: a counter another transaction
    -- raised while this one waited has a new version this statement's snapshot does not see, and
    -- only a row found by its key is followed to it. Missing
    -- counters are made (of the warehouses and type that exist) and the statement runs again; a
    -- warehouse still without one, or a spent counter, is refused, the first in the order given.
    numeros := '{}';
    IF coalesce(cardinality(bodegas), 0) > 0 THEN
        FOR vuelta IN 1 .. 2 LOOP
            WITH tomados AS MATERIALIZED (
                     SELECT k.o, k.b,
                            greatest(c.ultimo, (SELECT coalesce(max(m.NUMERO_MOVIMIENTO), 0) FROM IN_MOVIMIENTO_ENC m
                                                 WHERE m.CODIGO_EMPRESA = empresa AND m.CODIGO_BODEGA = k.b
                                                   AND m.CODIGO_TIPO_MOVIMIENTO = tipo)) AS usado
                       FROM unnest(bodegas) WITH ORDINALITY k(b, o)
                      CROSS JOIN LATERAL (SELECT c.ULTIMO_NUM_MOVIMIENTO AS ultimo FROM IN_CORRELATIVO_MOVIMIENTO c
                                           WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_BODEGA = k.b
                                             AND c.CODIGO_TIPO_MOVIMIENTO = tipo
                                             FOR UPDATE) c),
                 subidos AS (
                     UPDATE IN_CORRELATIVO_MOVIMIENTO c SET ULTIMO_NUM_MOVIMIENTO = t.usado + 1
                       FROM tomados t
                      WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_BODEGA = t.b AND c.CODIGO_TIPO_MOVIMIENTO = tipo
                        AND (SELECT count(*) FROM tomados) = cardinality(bodegas)
                        AND NOT EXISTS (SELECT FROM tomados x WHERE x.usado >= 2147483647)
                     RETURNING t.o, c.ULTIMO_NUM_MOVIMIENTO AS numero)
            SELECT array_agg(u.numero ORDER BY u.o) INTO numeros FROM subidos u;
            EXIT WHEN numeros IS NOT NULL OR vuelta = 2;
            INSERT INTO IN_CORRELATIVO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO)
            SELECT b.CODIGO_EMPRESA, b.CODIGO_BODEGA, t.CODIGO_TIPO_MOVIMIENTO
              FROM IN_BODEGA b JOIN IN_TIPO_MOVIMIENTO t ON t.CODIGO_EMPRESA = b.CODIGO_EMPRESA
             WHERE b.CODIGO_EMPRESA = empresa AND b.CODIGO_BODEGA = ANY (bodegas) AND t.CODIGO_TIPO_MOVIMIENTO = tipo
             ORDER BY b.CODIGO_BODEGA
            ON CONFLICT DO NOTHING;
        END LOOP;
        IF cardinality(numeros) IS DISTINCT FROM cardinality(bodegas) THEN
            SELECT k.b, c.CODIGO_BODEGA IS NOT NULL INTO bodega, agotado
              FROM unnest(bodegas) WITH ORDINALITY k(b, o)
              LEFT JOIN IN_CORRELATIVO_MOVIMIENTO c ON c.CODIGO_EMPRESA = empresa AND c.CODIGO_BODEGA = k.b
                                                   AND c.CODIGO_TIPO_MOVIMIENTO = tipo
             WHERE c.CODIGO_BODEGA IS NULL OR c.ULTIMO_NUM_MOVIMIENTO >= 2147483647
                OR (SELECT max(m.NUMERO_MOVIMIENTO) FROM IN_MOVIMIENTO_ENC m
                     WHERE m.CODIGO_EMPRESA = empresa AND m.CODIGO_BODEGA = k.b AND m.CODIGO_TIPO_MOVIMIENTO = tipo) >= 2147483647
             ORDER BY k.o LIMIT 1;
            IF agotado THEN
                RAISE EXCEPTION 'Se agotaron los números de movimientos de bodega % y tipo %', rtrim(bodega), rtrim(tipo)
                      USING ERRCODE = 'P0001';
            END IF;
            RAISE EXCEPTION 'La bodega % no existe', rtrim(coalesce(bodega, bodegas[1])) USING ERRCODE = 'P0001';
        END IF;
    END IF;
    INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,
                                   FECHA_MOVIMIENTO, FECHA_CONTABILIDAD, OBSERVACION)
    SELECT empresa, k.b, tipo, k.n, in_movimientos_prepara.fecha, in_movimientos_prepara.fecha_contabilidad,
           in_movimientos_prepara.observacion
      FROM unnest(bodegas, numeros) WITH ORDINALITY k(b, n, o)
     ORDER BY k.o;

    -- The lines summed, with their units' factors, in one statement; the first line (in warehouse
    -- and key order) of a service or of a missing unit is refused as the lines' trigger would. Each
    -- product and unit is looked up by its key (LIMIT 1 keeps the plan a lookup per line whatever
    -- the planner believes of the tables: a join could read the company's whole catalogue once per
    -- movement); a line given with its factor takes it, its product known to be goods (a factor
    -- of zero given is looked up, and refused with the unit's own message).
    SELECT min(x.n) FILTER (WHERE x.tipo = 'S' OR x.factor IS NULL OR x.factor = 0),
           array_agg(ROW(empresa, x.b, in_movimientos_prepara.codigo_tipo_movimiento, x.numero, x.codigo_ubica,
                         x.codigo_producto, x.codigo_um,
                         CASE sentido WHEN 'E' THEN x.cantidad ELSE 0 END,
                         CASE sentido WHEN 'S' THEN x.cantidad ELSE 0 END,
                         CASE sentido WHEN 'E' THEN round(x.cantidad * x.factor, 5) ELSE 0 END,
                         CASE sentido WHEN 'S' THEN round(x.cantidad * x.factor, 5) ELSE 0 END,
                         CASE sentido WHEN 'E' THEN x.costo END, NULL, NULL, NULL, in_movimientos_prepara.fecha)::IN_MOVIMIENTO_DET
                     ORDER BY x.n)
      INTO mala, directas
      FROM (SELECT s.*, row_number() OVER (ORDER BY s.o, s.codigo_ubica, s.codigo_producto, s.codigo_um) AS n,
                   p.tipo, coalesce(s.dado, u.factor) AS factor
              FROM (SELECT m.o, m.b, m.numero, l.codigo_ubica, l.codigo_producto, l.codigo_um, sum(l.cantidad_um) AS cantidad,
                           round(sum(l.cantidad_um * l.costo) / nullif(sum(l.cantidad_um), 0), 10) AS costo,
                           nullif(min(l.factor), 0) AS dado
                      FROM unnest(lineas_bodega, lineas, costos, in_movimientos_prepara.factores)
                           l(b, codigo_ubica, codigo_producto, codigo_um, cantidad_um, costo, factor)
                      JOIN unnest(bodegas, numeros) WITH ORDINALITY m(b, numero, o) ON m.b = l.b
                     -- The warehouse's order first, then the line's key: the sort that groups them
                     -- gives the numbering below its order (one sort of the codes, not two).
                     GROUP BY m.o, l.codigo_ubica, l.codigo_producto, l.codigo_um, m.b, m.numero
                    HAVING sum(l.cantidad_um) <> 0) s
              -- A service is told by its product's type among the company's service types, read once
              -- (a handful of rows), not by a look-up of the type per line.
              LEFT JOIN LATERAL (SELECT CASE WHEN p.CODIGO_TIPO_PROD = ANY (ARRAY(SELECT t.CODIGO_TIPO_PROD FROM IN_TIPO_PRODUCTO t
                                                                                   WHERE t.CODIGO_EMPRESA = empresa
                                                                                     AND t.TIPO_PRODUCTO = 'S'))
                                          THEN 'S' END AS tipo
                                   FROM IN_PRODUCTO p
                                  WHERE s.dado IS NULL AND p.CODIGO_EMPRESA = empresa AND p.CODIGO_PRODUCTO = s.codigo_producto
                                  LIMIT 1) p ON true
              LEFT JOIN LATERAL (SELECT u.FACTOR_CONVERSION AS factor FROM IN_PRODUCTO_UM u
                                  WHERE s.dado IS NULL AND u.CODIGO_EMPRESA = empresa AND u.CODIGO_PRODUCTO = s.codigo_producto
                                    AND u.CODIGO_UM = s.codigo_um LIMIT 1) u ON true) x;
    IF mala IS NOT NULL THEN
        IF EXISTS (SELECT FROM IN_PRODUCTO p JOIN IN_TIPO_PRODUCTO t ON t.CODIGO_EMPRESA = p.CODIGO_EMPRESA
                                                                    AND t.CODIGO_TIPO_PROD = p.CODIGO_TIPO_PROD
                    WHERE p.CODIGO_EMPRESA = empresa AND p.CODIGO_PRODUCTO = directas[mala].CODIGO_PRODUCTO
                      AND t.TIPO_PRODUCTO = 'S') THEN
            RAISE EXCEPTION 'El producto % es un servicio y no mueve inventario', rtrim(directas[mala].CODIGO_PRODUCTO)
                  USING ERRCODE = 'P0001';
        END IF;
        -- Refuses with the unit's own message.
        PERFORM in_factor(empresa, directas[mala].CODIGO_PRODUCTO, directas[mala].CODIGO_UM);
    END IF;
    directas := coalesce(directas, '{}');
END
$funcion$;
COMMENT ON FUNCTION in_movimientos_prepara(char, char, timestamp, timestamp, varchar, char(5)[], char(5)[], in_linea_movimiento[],
                                           numeric[], numeric[]) IS
    'Makes the pending stock movements of one type of some warehouses; their numbers and their lines (summed, in stock units, with their costs) not yet written';
REVOKE ALL ON FUNCTION in_movimientos_prepara(char, char, timestamp, timestamp, varchar, char(5)[], char(5)[], in_linea_movimiento[],
                                              numeric[], numeric[])
    FROM PUBLIC, qev_usuarios, qev_administradores;

-- One warehouse's pending movement (in_movimientos_prepara): its number and its lines.
CREATE OR REPLACE FUNCTION in_movimiento_prepara(codigo_empresa char, codigo_bodega char, codigo_tipo_movimiento char,
                                                 fecha timestamp, fecha_contabilidad timestamp, observacion varchar,
                                                 lineas in_linea_movimiento[], costos numeric[],
                                                 OUT numero integer, OUT directas IN_MOVIMIENTO_DET[])
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
BEGIN
    SELECT p.numeros[1], p.directas INTO numero, directas
      FROM in_movimientos_prepara(in_movimiento_prepara.codigo_empresa, in_movimiento_prepara.codigo_tipo_movimiento,
                                  in_movimiento_prepara.fecha, in_movimiento_prepara.fecha_contabilidad,
                                  in_movimiento_prepara.observacion, ARRAY[in_movimiento_prepara.codigo_bodega::char(5)],
                                  array_fill(in_movimiento_prepara.codigo_bodega::char(5),
                                             ARRAY[coalesce(cardinality(in_movimiento_prepara.lineas), 0)]),
                                  in_movimiento_prepara.lineas, in_movimiento_prepara.costos) p;
END
$funcion$;
COMMENT ON FUNCTION in_movimiento_prepara(char, char, char, timestamp, timestamp, varchar, in_linea_movimiento[], numeric[]) IS
    'Makes a pending stock movement''s header; its number and its lines (summed, in stock units, with their costs) not yet written';
REVOKE ALL ON FUNCTION in_movimiento_prepara(char, char, char, timestamp, timestamp, varchar, in_linea_movimiento[], numeric[])
    FROM PUBLIC, qev_usuarios, qev_administradores;

-- Makes a pending movement (in_movimiento_prepara) and returns its number.
-- autoriza: made and authorised at once (the documents that post their stock at once), its lines
-- handed to in_movimiento_aplica, which writes them valued and puts their pending and authorised
-- stock in the ledger in one pass: each line and ledger row written once. costos: as
-- in_movimiento_prepara's. cambios: further ledger changes of the caller's own, written in the
-- same pass as the authorisation's (with autoriza; otherwise on their own after the lines).
-- aplaza (with autoriza): the header is left for the caller's in_movimiento_autoriza, which
-- authorises all of its movements in one statement (see in_movimiento_aplica).
DROP FUNCTION IF EXISTS in_movimiento_nuevo(char, char, char, timestamp, timestamp, varchar, in_linea_movimiento[], integer, boolean,
                                            numeric[], in_cambio_existencia[]);
CREATE OR REPLACE FUNCTION in_movimiento_nuevo(codigo_empresa char, codigo_bodega char, codigo_tipo_movimiento char,
                                               fecha timestamp, fecha_contabilidad timestamp, observacion varchar,
                                               lineas in_linea_movimiento[], permite_negativo integer, autoriza boolean,
                                               costos numeric[], cambios in_cambio_existencia[], aplaza boolean DEFAULT false)
    RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off
AS $funcion$
#variable_conflict use_column
DECLARE
    numero   integer;
    directas IN_MOVIMIENTO_DET[];
BEGIN
    SELECT p.numero, p.directas INTO numero, directas
      FROM in_movimiento_prepara(in_movimiento_nuevo.codigo_empresa, in_movimiento_nuevo.codigo_bodega,
                                 in_movimiento_nuevo.codigo_tipo_movimiento, in_movimiento_nuevo.fecha,
                                 in_movimiento_nuevo.fecha_contabilidad, in_movimiento_nuevo.observacion,
                                 in_movimiento_nuevo.lineas, in_movimiento_nuevo.costos) p;

    IF in_movimiento_nuevo.autoriza THEN
        PERFORM in_movimiento_aplica(ARRAY[ROW(in_movimiento_nuevo.codigo_empresa, in_movimiento_nuevo.codigo_bodega,
                                               in_movimiento_nuevo.codigo_tipo_movimiento, numero)::in_llave_movimiento],
                                     directas, in_movimiento_nuevo.permite_negativo, in_movimiento_nuevo.cambios,
                                     in_movimiento_nuevo.aplaza);
        RETURN numero;
    END IF;
    -- The lines of the pending movement just made: the ledger's insert trigger has nothing to do
    -- (qev.lineas_pendientes); their pending stock goes in through the stock trigger.
    PERFORM set_config('qev.permite_negativo', CASE WHEN coalesce(in_movimiento_nuevo.permite_negativo, 0) = 1 THEN '1' ELSE '0' END, true),
            set_config('qev.lineas_pendientes', '1', true);
    -- In the array's order (a function scan's, kept by the insert: no sort).
    INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,
                                   CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, SALIDA_UM, ENTRADA_ST, SALIDA_ST,
                                   COSTO_UNITARIO_ST, FECHA_MOVIMIENTO)
    SELECT l.CODIGO_EMPRESA, l.CODIGO_BODEGA, l.CODIGO_TIPO_MOVIMIENTO, l.NUMERO_MOVIMIENTO, l.CODIGO_UBICA,
           l.CODIGO_PRODUCTO, l.CODIGO_UM, l.ENTRADA_UM, l.SALIDA_UM, l.ENTRADA_ST, l.SALIDA_ST, l.COSTO_UNITARIO_ST,
           l.FECHA_MOVIMIENTO
      FROM unnest(directas) l;
    PERFORM set_config('qev.permite_negativo', '0', true), set_config('qev.lineas_pendientes', '0', true);
    IF in_movimiento_nuevo.cambios IS NOT NULL THEN
        PERFORM in_existencia_lote(in_movimiento_nuevo.codigo_empresa, in_movimiento_nuevo.cambios, 0);
    END IF;
    RETURN numero;
END
$funcion$;
COMMENT ON FUNCTION in_movimiento_nuevo(char, char, char, timestamp, timestamp, varchar, in_linea_movimiento[], integer, boolean,
                                        numeric[], in_cambio_existencia[], boolean) IS
    'Makes a stock movement with its lines (and their costs), pending or authorised at once with the caller''s own ledger changes; its number';
REVOKE ALL ON FUNCTION in_movimiento_nuevo(char, char, char, timestamp, timestamp, varchar, in_linea_movimiento[], integer, boolean,
                                           numeric[], in_cambio_existencia[], boolean)
    FROM PUBLIC, qev_usuarios, qev_administradores;

-- The same without costs nor changes of the caller's.
CREATE OR REPLACE FUNCTION in_movimiento_nuevo(codigo_empresa char, codigo_bodega char, codigo_tipo_movimiento char,
                                               fecha timestamp, fecha_contabilidad timestamp, observacion varchar,
                                               lineas in_linea_movimiento[], permite_negativo integer, autoriza boolean)
    RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
BEGIN
    RETURN in_movimiento_nuevo(in_movimiento_nuevo.codigo_empresa, in_movimiento_nuevo.codigo_bodega,
                               in_movimiento_nuevo.codigo_tipo_movimiento, in_movimiento_nuevo.fecha,
                               in_movimiento_nuevo.fecha_contabilidad, in_movimiento_nuevo.observacion,
                               in_movimiento_nuevo.lineas, in_movimiento_nuevo.permite_negativo, in_movimiento_nuevo.autoriza,
                               NULL::numeric[], NULL::in_cambio_existencia[]);
END
$funcion$;
COMMENT ON FUNCTION in_movimiento_nuevo(char, char, char, timestamp, timestamp, varchar, in_linea_movimiento[], integer, boolean) IS
    'Makes a stock movement with its lines, pending or authorised at once; its number';
REVOKE ALL ON FUNCTION in_movimiento_nuevo(char, char, char, timestamp, timestamp, varchar, in_linea_movimiento[], integer, boolean)
    FROM PUBLIC, qev_usuarios, qev_administradores;

CREATE OR REPLACE FUNCTION in_movimiento_crea(codigo_empresa char, codigo_bodega char, codigo_tipo_movimiento char,
                                              fecha timestamp, fecha_contabilidad timestamp, observacion varchar,
                                              lineas in_linea_movimiento[], permite_negativo integer DEFAULT 0)
    RETURNS integer
    LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
BEGIN ATOMIC
    SELECT in_movimiento_nuevo(codigo_empresa, codigo_bodega, codigo_tipo_movimiento, fecha, fecha_contabilidad, observacion,
                               lineas, permite_negativo, false);
END;
COMMENT ON FUNCTION in_movimiento_crea(char, char, char, timestamp, timestamp, varchar, in_linea_movimiento[], integer) IS
    'Makes a pending stock movement with its lines and returns its number';
REVOKE ALL ON FUNCTION in_movimiento_crea(char, char, char, timestamp, timestamp, varchar, in_linea_movimiento[], integer)
    FROM PUBLIC, qev_usuarios, qev_administradores;

-- Cost per stock unit a product takes when no cost comes with it, by its cost type.
CREATE OR REPLACE FUNCTION in_costo_tipo(tipo_costo char, costo_promedio numeric, costo_bodega numeric,
                                         costo_activo numeric) RETURNS numeric(20,10)
    LANGUAGE sql IMMUTABLE
    RETURN CASE tipo_costo WHEN 'S' THEN costo_activo
                           WHEN 'B' THEN coalesce(nullif(costo_bodega, 0), costo_promedio)
                           ELSE costo_promedio END;
COMMENT ON FUNCTION in_costo_tipo(char, numeric, numeric, numeric) IS
    'Cost of a costless entry or an exit: B warehouse average (company''s while none), S active cost, else the company average';

-- Average after an entry of q units at cost c over Q units at average C.
CREATE OR REPLACE FUNCTION in_costo_promedio(existencia numeric, promedio numeric, cantidad numeric, costo numeric)
    RETURNS numeric(20,10)
    LANGUAGE sql IMMUTABLE
    RETURN CASE WHEN existencia <= 0 OR existencia + cantidad = 0 THEN round(costo, 10)
                ELSE round((existencia * promedio + cantidad * costo) / (existencia + cantidad), 10) END;
COMMENT ON FUNCTION in_costo_promedio(numeric, numeric, numeric, numeric) IS
    'Weighted average cost after an entry; the entry''s cost when there was no stock';

-- The lines of movements and their row addresses in one statement: each movement's read by its
-- key in the key's order, the movements in the order given. The keyed read is a lateral subquery
-- per movement (OFFSET 0 keeps it from being turned into a join planned for the list's length). No
-- sort either: with one, or with the key read in any order, the lines' narrower index by company
-- and product matches the company alone, and a plan the connection kept from statistics that knew
-- one movement took it and read every line of the company for each movement.
DROP FUNCTION IF EXISTS in_movimiento_lineas(char, char, char, integer);
CREATE OR REPLACE FUNCTION in_movimientos_lineas(movimientos in_llave_movimiento[], OUT lineas IN_MOVIMIENTO_DET[],
                                                 OUT ids tid[])
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off SET enable_bitmapscan = off SET enable_sort = off
AS $funcion$
BEGIN
    SELECT array_agg(x.l), array_agg(x.id) INTO lineas, ids
      FROM unnest(in_movimientos_lineas.movimientos) WITH ORDINALITY m
     CROSS JOIN LATERAL (SELECT d AS l, d.ctid AS id FROM IN_MOVIMIENTO_DET d
                          WHERE d.CODIGO_EMPRESA = m.codigo_empresa AND d.CODIGO_BODEGA = m.codigo_bodega
                            AND d.CODIGO_TIPO_MOVIMIENTO = m.codigo_tipo_movimiento
                            AND d.NUMERO_MOVIMIENTO = m.numero_movimiento
                          ORDER BY d.CODIGO_UBICA, d.CODIGO_PRODUCTO, d.CODIGO_UM OFFSET 0) x;
END
$funcion$;
COMMENT ON FUNCTION in_movimientos_lineas(in_llave_movimiento[]) IS
    'The lines of movements and their row addresses, by movement in the order given, each in key order';
REVOKE ALL ON FUNCTION in_movimientos_lineas(in_llave_movimiento[]) FROM PUBLIC, qev_usuarios, qev_administradores;

-- The last step of authorising movements already applied (in_movimiento_aplica): their headers
-- go to state A in one statement, so that the ledger's statement trigger (in_kardex_linea_cambia)
-- moves all of their lines at once, each product locked and its month starts kept once for all of
-- them; then an entry that cancels an exit of the document it references gives the exit's layers
-- back. capas, beside movimientos: whether the movement has layer-costed products (Null: looked
-- up, for a movement with a reference only). Each header is reached by its key, or by its address
-- when the caller gives the headers' addresses its lock read (ids, each movement once: the caller
-- holds them locked since it found them pending); one that is not pending (or not there) is
-- refused. The update reads the headers by address only (a TID scan, under the planner settings of
-- in_movimiento_aplica, its caller): its condition on the state, which the index of pending headers
-- matches, made a plan kept from a small table walk that whole index, every company's pending
-- movements, for each authorisation.
DROP FUNCTION IF EXISTS in_movimiento_autoriza(in_llave_movimiento[], boolean[]);
CREATE OR REPLACE FUNCTION in_movimiento_autoriza(movimientos in_llave_movimiento[], capas boolean[] DEFAULT NULL,
                                                  ids tid[] DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
DECLARE
    escritos integer;
    pedidos  bigint;
    ajuste   text;
    m        record;
BEGIN
    -- Only in_movimiento_aplica calls this, after taking the products of the movements' lines: the
    -- ledger's trigger takes none of them again. The setting is set inside the statement itself
    -- (the trigger's condition is read at its end) and set back by the next one, so it reaches
    -- this statement only; no statement is spent on either.
    -- A header found by its key is taken while pending only (its state read beside its address,
    -- not as a condition the index of pending headers would answer): one changed since is at
    -- another address, which the update's recheck of its version no longer matches. One given by
    -- address was found pending under the lock its caller holds (and the headers' guard refuses a
    -- change of any other).
    UPDATE IN_MOVIMIENTO_ENC e SET ESTADO_MOVIMIENTO = 'A', FECHA_AUTORIZO = getdate(), USUARIO_AUTORIZO = qev_usuario()
     WHERE e.ctid = ANY (ARRAY(SELECT (SELECT CASE WHEN x.ESTADO_MOVIMIENTO = 'P' THEN x.ctid END FROM IN_MOVIMIENTO_ENC x
                                        WHERE x.CODIGO_EMPRESA = k.codigo_empresa AND x.CODIGO_BODEGA = k.codigo_bodega
                                          AND x.CODIGO_TIPO_MOVIMIENTO = k.codigo_tipo_movimiento
                                          AND x.NUMERO_MOVIMIENTO = k.numero_movimiento
                                        ORDER BY x.CODIGO_EMPRESA, x.CODIGO_BODEGA, x.CODIGO_TIPO_MOVIMIENTO, x.NUMERO_MOVIMIENTO
                                        LIMIT 1)
                                 FROM unnest(movimientos) k
                                WHERE in_movimiento_autoriza.ids IS NULL
                                  AND set_config('qev.productos_tomados', '1', true) IS NOT NULL
                               UNION ALL
                               SELECT i FROM unnest(in_movimiento_autoriza.ids) i
                                WHERE set_config('qev.productos_tomados', '1', true) IS NOT NULL));
    GET DIAGNOSTICS escritos = ROW_COUNT;
    -- Both settings back to their rest: the lines in_movimiento_aplica wrote with their stock
    -- already in the ledger ('D') are written by now.
    SELECT (SELECT count(DISTINCT k) FROM unnest(movimientos) k),
           set_config('qev.productos_tomados', '0', true) || set_config('qev.permite_negativo', '0', true)
      INTO pedidos, ajuste;
    IF escritos <> pedidos THEN
        RAISE EXCEPTION 'Se detectó que un movimiento ya no está pendiente, IMPOSIBLE AUTORIZARLO' USING ERRCODE = 'P0001';
    END IF;

    -- None to look at when every movement is known to have no layer-costed product (a plain
    -- expression: no statement is started for the usual case).
    IF capas IS NOT NULL AND cardinality(capas) >= cardinality(movimientos) AND array_position(capas, true) IS NULL
       AND array_position(capas, NULL) IS NULL THEN
        RETURN;
    END IF;
    FOR m IN SELECT k.*, c.capas FROM unnest(movimientos) WITH ORDINALITY k LEFT JOIN unnest(capas) WITH ORDINALITY c(capas, n)
                                                                                   ON c.n = k.ordinality
              WHERE c.capas IS DISTINCT FROM false
                AND EXISTS (SELECT FROM IN_MOVIMIENTO_REFERENCIA r
                             WHERE r.CODIGO_EMPRESA = k.codigo_empresa AND r.CODIGO_BODEGA = k.codigo_bodega
                               AND r.CODIGO_TIPO_MOVIMIENTO = k.codigo_tipo_movimiento AND r.NUMERO_MOVIMIENTO = k.numero_movimiento)
              ORDER BY k.ordinality LOOP
        IF m.capas OR EXISTS (SELECT FROM IN_MOVIMIENTO_DET d
                                JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND p.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO
                               WHERE d.CODIGO_EMPRESA = m.codigo_empresa AND d.CODIGO_BODEGA = m.codigo_bodega
                                 AND d.CODIGO_TIPO_MOVIMIENTO = m.codigo_tipo_movimiento
                                 AND d.NUMERO_MOVIMIENTO = m.numero_movimiento AND p.TIPO_COSTO IN ('E', 'U')) THEN
            PERFORM in_costo_capa_devuelve(m.codigo_empresa, m.codigo_bodega, m.codigo_tipo_movimiento, m.numero_movimiento);
        END IF;
    END LOOP;
END
$funcion$;
COMMENT ON FUNCTION in_movimiento_autoriza(in_llave_movimiento[], boolean[], tid[]) IS
    'Authorises applied stock movements together: their headers in one statement, then the layers an entry gives back';
REVOKE ALL ON FUNCTION in_movimiento_autoriza(in_llave_movimiento[], boolean[], tid[])
    FROM PUBLIC, qev_usuarios, qev_administradores;

-- Authorises pending movements of one company together: their stock becomes available (entries)
-- or leaves (exits), their lines are valued and the company and warehouse averages follow the
-- entries. The headers are locked first (in key order), then the ledger rows of all their lines
-- (in key order, one pass) and then the products (in key order). The lines are read once into an
-- array; every row is then looked up by its key from the arrays, or written by its row address
-- (ctid) taken while it is locked, so the work grows with the lines whatever the planner believes
-- of the tables. directas: the lines of movements in_movimiento_prepara just made without them
-- (made and authorised at once): they are written here already valued, in one statement, and their
-- pending and authorised stock goes into the ledger in one pass (negative available stock refused
-- unless permite_negativo), instead of lines written, then each ledger row and line written again.
-- otros: further ledger changes of the caller's own, written in the same pass as the movements'.
-- A document that moves stock out of several warehouses pays the stock pass, the lines' insert
-- with its checks and triggers and the valuation once, not once per warehouse. Applied together,
-- each exit line is valued as if its movement were applied alone (an exit leaves the averages as
-- they were); when that cannot hold (a product with an entry in one movement and a line in another,
-- a layer-costed product, movements of different dates), they are applied one after another in
-- the order given, each as alone. The headers are authorised last, in one statement
-- (in_movimiento_autoriza); aplaza: left pending for the caller, which authorises them itself.
-- ubicaciones: addresses of location rows the caller holds locked since it read their stock, each
-- as its lock read it (a dispatch's): the stock pass takes those rows by address, neither locked
-- nor looked up again, when all its location rows are among them and still at those addresses
-- (in_existencia_toma_ubicaciones); else by key, as without them.
DROP FUNCTION IF EXISTS in_movimiento_aplica(char, char, char, integer);
DROP FUNCTION IF EXISTS in_movimiento_aplica(char, char, char, integer, IN_MOVIMIENTO_DET[], integer, in_cambio_existencia[]);
DROP FUNCTION IF EXISTS in_movimiento_aplica(in_llave_movimiento[], IN_MOVIMIENTO_DET[], integer, in_cambio_existencia[], boolean);
CREATE OR REPLACE FUNCTION in_movimiento_aplica(movimientos in_llave_movimiento[], directas IN_MOVIMIENTO_DET[],
                                                permite_negativo integer, otros in_cambio_existencia[],
                                                aplaza boolean DEFAULT false, ubicaciones tid[] DEFAULT NULL) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa      constant char(5) := movimientos[1].codigo_empresa;
    varios       constant boolean := cardinality(movimientos) > 1;
    no_pendiente integer;
    ajena        boolean;
    -- The headers' addresses, as their lock read them (each movement once).
    id_movs      tid[];
    fechas       timestamp[];
    fecha        timestamp;
    lineas       IN_MOVIMIENTO_DET[];
    -- Row addresses of the lines (the headers' locks keep them), of the products and of the
    -- warehouse rows (locked).
    id_lineas    tid[];
    -- The stock rows every line and change moves, in key order (applied one after another).
    x_bod        char(5)[];
    x_ubi        char(10)[];
    m            in_llave_movimiento;
    i            integer;
    cambios      in_cambio_existencia[];
    productos    char(30)[];
    id_productos tid[];
    costos       numeric[];
    promedios    numeric[];
    id_bodegas   tid[];
    promedios_b  numeric[];
    id_promedio  tid[];
    promedios_p  numeric[];
    totales      numeric[];
    -- The products costed by cost layers, and their lines' figures by place in lineas.
    capas        char(30)[];
    capas_tipo   char(1)[];
    capa_costo   numeric[];
    capa_total   numeric[];
    capa_prom    numeric[];
    capa_final   numeric[];
    promedios_bl numeric[];
    orden        bigint[];
    -- Each line's product's place in productos (and id_productos); the warehouse rows' averages
    -- as the stock pass wrote them (in_existencia_lote_promedios).
    rangos       bigint[];
    costos_bod   jsonb;
    -- Whether any line enters stock; then the warehouse rows the stock pass took and left to write
    -- (in_existencia_lote_toma: addresses and summed changes, in key order), and, by place in
    -- lineas, the change of available and reserved stock the caller's own changes bring to the
    -- line's warehouse row and to all its product's rows (the lines' own the valuation sums itself).
    entradas     boolean;
    tomadas      record;
    otros_bod    numeric[];
    otros_emp    numeric[];
BEGIN
    IF empresa IS NULL THEN
        RAISE EXCEPTION 'Los movimientos a autorizar juntos deben ser de una sola empresa' USING ERRCODE = 'P0001';
    END IF;
    -- Each header by its key, in key order; the first (in that order) not pending is refused. A
    -- movement of another company is refused first, from the same statement: only the headers of
    -- the company are looked up (and locked) for it.
    SELECT (array_agg(k.numero_movimiento ORDER BY k.codigo_bodega, k.codigo_tipo_movimiento, k.numero_movimiento)
                FILTER (WHERE e.estado IS DISTINCT FROM 'P'))[1],
           array_agg(DISTINCT e.fecha) FILTER (WHERE k.propia),
           bool_or(NOT k.propia), array_agg(e.id)
      INTO no_pendiente, fechas, ajena, id_movs
      FROM (SELECT DISTINCT k.codigo_bodega, k.codigo_tipo_movimiento, k.numero_movimiento,
                            k.codigo_empresa IS NOT DISTINCT FROM empresa AS propia
              FROM unnest(movimientos) k
             ORDER BY 1, 2, 3) k
      LEFT JOIN LATERAL (SELECT e.ESTADO_MOVIMIENTO AS estado, e.FECHA_MOVIMIENTO AS fecha, e.ctid AS id FROM IN_MOVIMIENTO_ENC e
                          WHERE k.propia AND e.CODIGO_EMPRESA = empresa AND e.CODIGO_BODEGA = k.codigo_bodega
                            AND e.CODIGO_TIPO_MOVIMIENTO = k.codigo_tipo_movimiento
                            AND e.NUMERO_MOVIMIENTO = k.numero_movimiento
                            FOR UPDATE) e ON true;
    IF ajena THEN
        RAISE EXCEPTION 'Los movimientos a autorizar juntos deben ser de una sola empresa' USING ERRCODE = 'P0001';
    END IF;
    IF no_pendiente IS NOT NULL THEN
        RAISE EXCEPTION 'Se detectó que el movimiento % ya no está pendiente, IMPOSIBLE AUTORIZARLO', no_pendiente
              USING ERRCODE = 'P0001';
    END IF;
    fecha := fechas[1];

    IF directas IS NOT NULL THEN
        lineas := directas;
    ELSE
        -- All the movements' lines in one read, by movement in the order given.
        SELECT x.lineas, x.ids INTO lineas, id_lineas FROM in_movimientos_lineas(movimientos) x;
    END IF;

    -- Together only while each line comes out as its movement alone would value it; else one after
    -- another (the headers stay locked; each is authorised with the others below). The lines are
    -- grouped by product (a sort of their codes) only when some of them enter stock (a batch of
    -- exits, the usual one, has none), and their products looked at for cost layers only when the
    -- company has a layer-costed product at all (one probe of IX_IN_PRODUCTO_CAPAS, which holds
    -- those only): most have none. Unlocked reads both: a product made layer-costed since is caught
    -- under its lock below.
    IF varios AND (cardinality(fechas) > 1
                   OR (EXISTS (SELECT FROM unnest(lineas) l WHERE l.ENTRADA_ST <> 0)
                       AND EXISTS (SELECT FROM unnest(lineas) l GROUP BY l.CODIGO_PRODUCTO
                                   HAVING bool_or(l.ENTRADA_ST <> 0)
                                      AND count(DISTINCT (l.CODIGO_BODEGA, l.CODIGO_TIPO_MOVIMIENTO, l.NUMERO_MOVIMIENTO)) > 1))
                   OR (EXISTS (SELECT FROM IN_PRODUCTO p WHERE p.CODIGO_EMPRESA = empresa AND p.TIPO_COSTO IN ('E', 'U'))
                       -- Each product by its key, its type read (not asked of an index: the one of
                       -- layer-costed products would answer it by walking the company's).
                       AND EXISTS (SELECT FROM (SELECT DISTINCT l.CODIGO_PRODUCTO FROM unnest(lineas) l) l
                                    WHERE (SELECT p.TIPO_COSTO FROM IN_PRODUCTO p
                                            WHERE p.CODIGO_EMPRESA = empresa AND p.CODIGO_PRODUCTO = l.CODIGO_PRODUCTO)
                                          IN ('E', 'U')))) THEN
        -- Each movement alone would take its own stock rows and products, after the products of
        -- the one before: the stock rows (locations, then warehouse rows) of every line and change,
        -- then every product, are taken first, each in key order, as every writer takes them.
        SELECT array_agg(k.b ORDER BY k.b, k.u, k.p) FILTER (WHERE k.u IS NOT NULL),
               array_agg(k.u ORDER BY k.b, k.u, k.p) FILTER (WHERE k.u IS NOT NULL),
               array_agg(k.p ORDER BY k.b, k.u, k.p) FILTER (WHERE k.u IS NOT NULL)
          INTO x_bod, x_ubi, productos
          FROM (SELECT l.CODIGO_BODEGA AS b, l.CODIGO_UBICA AS u, l.CODIGO_PRODUCTO AS p FROM unnest(lineas) l
                 WHERE l.ENTRADA_ST <> 0 OR l.SALIDA_ST <> 0
                UNION
                SELECT c.codigo_bodega, c.codigo_ubica, c.codigo_producto FROM unnest(otros) c) k;
        PERFORM in_existencia_toma_ubicaciones(empresa, x_bod, x_ubi, productos);
        SELECT array_agg(k.b ORDER BY k.b, k.p), array_agg(k.p ORDER BY k.b, k.p) INTO x_bod, productos
          FROM (SELECT l.CODIGO_BODEGA AS b, l.CODIGO_PRODUCTO AS p FROM unnest(lineas) l
                 WHERE l.ENTRADA_ST <> 0 OR l.SALIDA_ST <> 0
                UNION
                SELECT c.codigo_bodega, c.codigo_producto FROM unnest(otros) c) k;
        PERFORM in_existencia_toma_bodegas(empresa, x_bod, productos);
        PERFORM FROM (SELECT DISTINCT l.CODIGO_PRODUCTO AS p FROM unnest(lineas) l ORDER BY 1) k
         CROSS JOIN LATERAL (SELECT FROM IN_PRODUCTO p WHERE p.CODIGO_EMPRESA = empresa AND p.CODIGO_PRODUCTO = k.p
                               FOR NO KEY UPDATE) p;
        FOR i IN 1 .. cardinality(movimientos) LOOP
            m := movimientos[i];
            PERFORM in_movimiento_aplica(
                ARRAY[m],
                CASE WHEN directas IS NOT NULL
                     THEN ARRAY(SELECT l FROM unnest(directas) l
                                 WHERE l.CODIGO_BODEGA = m.codigo_bodega AND l.CODIGO_TIPO_MOVIMIENTO = m.codigo_tipo_movimiento
                                   AND l.NUMERO_MOVIMIENTO = m.numero_movimiento) END,
                in_movimiento_aplica.permite_negativo,
                -- The caller's changes go with the first movement of their warehouse (those of no
                -- movement's warehouse with the first).
                ARRAY(SELECT c FROM unnest(otros) c
                       WHERE coalesce((SELECT min(k.ordinality) FROM unnest(movimientos) WITH ORDINALITY k
                                        WHERE k.codigo_bodega = c.codigo_bodega), 1) = i),
                true);
        END LOOP;
        IF NOT aplaza THEN
            PERFORM in_movimiento_autoriza(movimientos, NULL, id_movs);
        END IF;
        RETURN;
    END IF;

    -- The authorised change of each line; of lines not yet written their pending change too (in
    -- the same statement), summed with the authorised one per row; then the caller's. The products
    -- in key order, and each line's place among them (ranked in the one sort that orders them).
    SELECT array_agg(ROW(l.CODIGO_BODEGA, l.CODIGO_UBICA, l.CODIGO_PRODUCTO,
                         CASE WHEN l.ENTRADA_ST <> 0 THEN l.ENTRADA_ST ELSE l.SALIDA_ST END, 1,
                         CASE WHEN l.ENTRADA_ST <> 0 THEN 1 ELSE 2 END)::in_cambio_existencia)
               FILTER (WHERE l.ENTRADA_ST <> 0 OR l.SALIDA_ST <> 0)
           || CASE WHEN directas IS NOT NULL
                   THEN array_agg(ROW(l.CODIGO_BODEGA, l.CODIGO_UBICA, l.CODIGO_PRODUCTO,
                                      CASE WHEN l.ENTRADA_ST <> 0 THEN l.ENTRADA_ST ELSE l.SALIDA_ST END, 0,
                                      CASE WHEN l.ENTRADA_ST <> 0 THEN 1 ELSE 2 END)::in_cambio_existencia)
                          FILTER (WHERE l.ENTRADA_ST <> 0 OR l.SALIDA_ST <> 0) END
           || otros,
           array_agg(l.CODIGO_PRODUCTO ORDER BY l.rango) FILTER (WHERE l.primera),
           array_agg(l.rango ORDER BY l.n), coalesce(bool_or(l.ENTRADA_ST <> 0), false)
      INTO cambios, productos, rangos, entradas
      FROM (SELECT m.*, m.ordinality AS n, dense_rank() OVER w AS rango, rank() OVER w = row_number() OVER w AS primera
              FROM unnest(lineas) WITH ORDINALITY m
            WINDOW w AS (ORDER BY m.CODIGO_PRODUCTO)) l;
    -- Entries move their warehouse rows' averages, which need the products' figures, read under
    -- the products' locks (taken after the warehouse rows'): the pass takes those rows and leaves
    -- them to one write below, stock and average together (a row written twice in a transaction
    -- pays its checks and foreign keys twice). Exits only: written at once, averages read back.
    IF entradas THEN
        SELECT t.b_ids, t.b_bod, t.b_pro, t.b_disp, t.b_res, t.b_tra INTO tomadas
          FROM in_existencia_lote_toma(empresa, cambios,
                                       CASE WHEN directas IS NULL THEN 1
                                            ELSE coalesce(in_movimiento_aplica.permite_negativo, 0) END,
                                       in_movimiento_aplica.ubicaciones) t;
        -- The caller's own changes matched to the lines by their codes, hashed (bytewise: the "C"
        -- collation, whose equality is the codes' own; no collated comparison, no sort). The lines'
        -- changes need no matching: the valuation sums them per product.
        IF otros IS NOT NULL THEN
            WITH o AS MATERIALIZED (
                SELECT x.codigo_bodega COLLATE "C" AS b, x.codigo_producto COLLATE "C" AS p, x.disponible + x.reserva AS c
                  FROM in_existencia_delta(otros) x
            )
            SELECT array_agg(coalesce(w.c, 0) ORDER BY l.ordinality), array_agg(coalesce(e.c, 0) ORDER BY l.ordinality)
              INTO otros_bod, otros_emp
              FROM unnest(lineas) WITH ORDINALITY l
              LEFT JOIN (SELECT o.b, o.p, sum(o.c) AS c FROM o GROUP BY o.b, o.p) w
                ON w.b = l.CODIGO_BODEGA AND w.p = l.CODIGO_PRODUCTO
              LEFT JOIN (SELECT o.p, sum(o.c) AS c FROM o GROUP BY o.p) e ON e.p = l.CODIGO_PRODUCTO;
        END IF;
    ELSIF cambios IS NOT NULL THEN
        costos_bod := in_existencia_lote_promedios(empresa, cambios,
                                                   CASE WHEN directas IS NULL THEN 1
                                                        ELSE coalesce(in_movimiento_aplica.permite_negativo, 0) END,
                                                   true, in_movimiento_aplica.ubicaciones);
    END IF;

    -- Products last, in key order; each figure is read after its lock (NO KEY UPDATE: the averages
    -- are not keys, and rows that merely refer to a product need not wait).
    -- Their lock is also the lock of their cost layers.
    -- Their addresses, beside productos, are where the valuation below reads them (nothing moves
    -- them before it).
    SELECT array_agg(x.id ORDER BY k.n), array_agg(k.p ORDER BY k.n) FILTER (WHERE x.tipo IN ('E', 'U')),
           array_agg(x.tipo ORDER BY k.n) FILTER (WHERE x.tipo IN ('E', 'U'))
      INTO id_productos, capas, capas_tipo
      FROM unnest(productos) WITH ORDINALITY k(p, n)
      LEFT JOIN LATERAL (SELECT p.ctid AS id, p.TIPO_COSTO AS tipo FROM IN_PRODUCTO p
                          WHERE p.CODIGO_EMPRESA = empresa AND p.CODIGO_PRODUCTO = k.p FOR NO KEY UPDATE) x ON true;

    -- First-in / last-in first-out products: their lines' costs and averages come from their layers.
    IF capas IS NOT NULL THEN
        IF varios THEN
            -- Read as none above, made layer-costed since: valued together they would not match.
            RAISE EXCEPTION 'El tipo de costo del producto % cambió mientras se autorizaban sus movimientos; intente de nuevo',
                  rtrim(capas[1]) USING ERRCODE = '40001';
        END IF;
        SELECT c.costos, c.totales, c.promedios, c.finales INTO capa_costo, capa_total, capa_prom, capa_final
          FROM in_costo_capa_aplica(empresa, lineas, capas, capas_tipo, fecha) c;
    END IF;

    -- Valued per line, with the figures of its product as they are after the locks (the ledger
    -- already holds these movements: the stock before an entry is that less q, the product's entries
    -- in this movement). An entry line that carries a cost (COSTO_UNITARIO_ST written while pending,
    -- by the routine that made it) enters at that cost, the others at their product's cost by its
    -- type (the warehouse's average: its line's warehouse's); a product's entries move its averages
    -- at their value over their quantity. An entry line that also carries, while pending, the
    -- averages it gives back (COSTO_PROMEDIO_ST for the company's, COSTO_PROMEDIO_BP for the
    -- warehouse's: an invoice's cancellation, its goods back at the averages they left at) moves
    -- each average at that figure instead. The first line of each product carries the new averages.
    -- Layer-costed lines take their figures from the layers (capa_*), and their product's average
    -- follows exits too. (Applied together, a product with entries is in one movement only.)
    SELECT array_agg(c.n), array_agg(c.id_linea), array_agg(c.costo), array_agg(c.promedio), array_agg(capa_total[c.n]),
           array_agg(c.promedio_bod),
           array_agg(c.id_bodega) FILTER (WHERE c.primera AND c.entrada <> 0 AND c.id_bodega IS NOT NULL),
           array_agg(c.promedio_bod) FILTER (WHERE c.primera AND c.entrada <> 0 AND c.id_bodega IS NOT NULL),
           array_agg(c.id_producto) FILTER (WHERE c.primera AND (c.entrada <> 0 OR capa_final[c.n] IS NOT NULL)),
           array_agg(coalesce(capa_final[c.n], c.promedio)) FILTER (WHERE c.primera AND (c.entrada <> 0 OR capa_final[c.n] IS NOT NULL))
      INTO orden, id_lineas, costos, promedios, totales, promedios_bl, id_bodegas, promedios_b, id_promedio, promedios_p
      FROM (SELECT f.id_linea, f.n, f.primera, f.entrada, f.costo, f.id_bodega, f.id_producto,
                   CASE WHEN capa_prom[f.n] IS NOT NULL THEN capa_prom[f.n]
                        WHEN f.entrada <> 0 THEN in_costo_promedio(f.existencia_emp - f.entrada, f.COSTO_PROMEDIO, f.entrada, f.costo_empresa)
                        ELSE f.COSTO_PROMEDIO END AS promedio,
                   CASE WHEN f.entrada <> 0 THEN in_costo_promedio(f.existencia_bod - f.entrada, coalesce(f.COSTO_BP, 0), f.entrada, f.costo_bodega)
                        ELSE f.COSTO_BP END AS promedio_bod
              FROM (SELECT g.*,
                           CASE WHEN g.entrada <> 0 AND bool_or(g.dado IS NOT NULL OR g.dado_emp IS NOT NULL) OVER w
                                THEN sum(g.cantidad * coalesce(g.dado_emp, g.costo)) OVER w / g.entrada ELSE g.costo END AS costo_empresa,
                           CASE WHEN g.entrada <> 0 AND bool_or(g.dado IS NOT NULL OR g.dado_bod IS NOT NULL) OVER w
                                THEN sum(g.cantidad * coalesce(g.dado_bod, g.costo)) OVER w / g.entrada ELSE g.costo END AS costo_bodega
                      FROM (SELECT l.id_linea, l.n, l.producto, l.primera, l.entrada, l.cantidad, l.dado, l.dado_emp, l.dado_bod,
                                   p.COSTO_PROMEDIO,
                                   p.id_producto, bb.COSTO_BP, bb.id_bodega,
                                   coalesce(capa_costo[l.n], l.dado,
                                            in_costo_tipo(p.TIPO_COSTO, p.COSTO_PROMEDIO, bb.COSTO_BP, p.COSTO_ACTIVO)) AS costo,
                                   coalesce(bb.existencia, 0) AS existencia_bod,
                                   CASE WHEN l.entrada <> 0 THEN coalesce(bb.existencia_emp, 0) END AS existencia_emp
                              FROM (SELECT id_lineas[m.ordinality] AS id_linea, m.ordinality AS n, m.CODIGO_PRODUCTO AS producto,
                                           m.CODIGO_BODEGA AS bodega, m.ENTRADA_ST AS cantidad,
                                           CASE WHEN m.ENTRADA_ST <> 0 THEN m.COSTO_UNITARIO_ST END AS dado,
                                           CASE WHEN m.ENTRADA_ST <> 0 THEN m.COSTO_PROMEDIO_ST END AS dado_emp,
                                           CASE WHEN m.ENTRADA_ST <> 0 THEN m.COSTO_PROMEDIO_BP END AS dado_bod,
                                           sum(m.ENTRADA_ST) OVER w AS entrada, row_number() OVER w = 1 AS primera,
                                           -- The available and reserved stock the product's lines move (an
                                           -- exit's pending change moves neither), all of its one warehouse
                                           -- row when it has entries.
                                           sum(CASE WHEN m.ENTRADA_ST <> 0 THEN m.ENTRADA_ST ELSE -m.SALIDA_ST END) OVER w AS cambio
                                      FROM unnest(lineas) WITH ORDINALITY m
                                    WINDOW w AS (PARTITION BY m.CODIGO_PRODUCTO COLLATE "C")) l
                              -- The product by the address its lock read.
                              CROSS JOIN LATERAL (SELECT p.ctid AS id_producto, p.COSTO_PROMEDIO, p.TIPO_COSTO, p.COSTO_ACTIVO
                                                    FROM IN_PRODUCTO p
                                                   WHERE p.ctid = id_productos[rangos[l.n]]) p
                              -- The line's warehouse row: an exit's average as the stock pass wrote the row (by its
                              -- key when that pass left the row alone: its changes summed to none, or a batch with
                              -- entries, whose rows are written below); for a product with entries, in the same
                              -- pass over the product's warehouse rows, the company's stock too (which moves the
                              -- average of entries only), with the changes not yet written: the product's lines'
                              -- (l.cambio) and the caller's (otros_*). Each branch runs for its lines only. The
                              -- exits' averages are read by path: no copy of a warehouse's part of costos_bod.
                              LEFT JOIN LATERAL ((SELECT NULL::tid AS id_bodega,
                                                         (costos_bod #>> ARRAY[l.bodega::text, l.producto::text])::numeric AS COSTO_BP,
                                                         NULL::numeric AS existencia, NULL::numeric AS existencia_emp
                                                   WHERE l.entrada = 0 AND costos_bod #> ARRAY[l.bodega::text, l.producto::text] IS NOT NULL)
                                                 UNION ALL
                                                 (SELECT b.ctid, b.COSTO_BP, b.DISPONIBLE_BP + b.RESERVA_BP, NULL::numeric
                                                    FROM IN_BODEGA_PRODUCTO b
                                                   WHERE l.entrada = 0 AND costos_bod #> ARRAY[l.bodega::text, l.producto::text] IS NULL
                                                     AND b.CODIGO_EMPRESA = empresa AND b.CODIGO_BODEGA = l.bodega
                                                     AND b.CODIGO_PRODUCTO = l.producto LIMIT 1)
                                                 UNION ALL
                                                 SELECT (array_agg(b.ctid) FILTER (WHERE b.CODIGO_BODEGA = l.bodega))[1],
                                                        (array_agg(b.COSTO_BP) FILTER (WHERE b.CODIGO_BODEGA = l.bodega))[1],
                                                        sum(b.DISPONIBLE_BP + b.RESERVA_BP) FILTER (WHERE b.CODIGO_BODEGA = l.bodega)
                                                            + l.cambio + coalesce(otros_bod[l.n], 0),
                                                        sum(b.DISPONIBLE_BP + b.RESERVA_BP) + l.cambio + coalesce(otros_emp[l.n], 0)
                                                   FROM IN_BODEGA_PRODUCTO b
                                                  WHERE l.entrada <> 0 AND b.CODIGO_EMPRESA = empresa AND b.CODIGO_PRODUCTO = l.producto
                                                  GROUP BY b.CODIGO_PRODUCTO) bb ON true
                            -- OFFSET 0: each figure computed once per line, not once per use.
                            OFFSET 0) g
                    WINDOW w AS (PARTITION BY g.producto COLLATE "C")
                    OFFSET 0) f
            OFFSET 0) c;

    -- The warehouse rows the pass took, with their changes, and entries' rows with their new
    -- averages, in one write (a row whose average stays and which the pass left alone, an entry at
    -- that same cost whose changes summed to none, is not written).
    IF entradas THEN
        UPDATE IN_BODEGA_PRODUCTO b
           SET DISPONIBLE_BP = b.DISPONIBLE_BP + k.d, RESERVA_BP = b.RESERVA_BP + k.r, TRANSITO_BP = b.TRANSITO_BP + k.t,
               COSTO_BP = CASE WHEN k.valorada THEN k.promedio ELSE b.COSTO_BP END
          FROM (SELECT coalesce(w.id, a.id) AS id, coalesce(w.d, 0) AS d, coalesce(w.r, 0) AS r, coalesce(w.t, 0) AS t,
                       w.id IS NOT NULL AS tomada, a.id IS NOT NULL AS valorada, a.promedio
                  FROM unnest(tomadas.b_ids, tomadas.b_disp, tomadas.b_res, tomadas.b_tra) w(id, d, r, t)
                  FULL JOIN unnest(id_bodegas, promedios_b) a(id, promedio) ON a.id = w.id) k
         WHERE b.ctid = k.id AND (k.tomada OR b.COSTO_BP IS DISTINCT FROM k.promedio);
    END IF;

    IF directas IS NULL THEN
        -- Costs only, of lines of movements still pending (locked above): their stock stays and
        -- they are none of the ledger's, so the lines' stock and ledger triggers have nothing to do
        -- (qev.lineas_pendientes at '1', set by the statement itself and read at its end; set back
        -- at once). The headers' guard still runs.
        UPDATE IN_MOVIMIENTO_DET d
           SET COSTO_UNITARIO_ST = k.costo, COSTO_TOTAL_MOV = coalesce(k.total, round(k.costo * (d.ENTRADA_ST + d.SALIDA_ST), 10)),
               COSTO_PROMEDIO_ST = k.promedio, COSTO_PROMEDIO_BP = k.promedio_bod
          FROM (SELECT set_config('qev.lineas_pendientes', '1', true)) s,
               unnest(id_lineas, costos, promedios, totales, promedios_bl) k(id, costo, promedio, total, promedio_bod)
         WHERE d.ctid = k.id;
        PERFORM set_config('qev.lineas_pendientes', '0', true);
    ELSE
        -- Their stock is in the ledger already (above): the lines' own trigger leaves it ('D', set
        -- by the statement itself, the trigger's condition read at its end; in_movimiento_autoriza
        -- sets it back, or below when the caller authorises later). Each line takes the date of
        -- its header as read under its lock (all alike here).
        INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, CODIGO_UBICA,
                                       CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, SALIDA_UM, ENTRADA_ST, SALIDA_ST,
                                       COSTO_UNITARIO_ST, COSTO_TOTAL_MOV, COSTO_PROMEDIO_ST, COSTO_PROMEDIO_BP, FECHA_MOVIMIENTO)
        SELECT l.CODIGO_EMPRESA, l.CODIGO_BODEGA, l.CODIGO_TIPO_MOVIMIENTO, l.NUMERO_MOVIMIENTO, l.CODIGO_UBICA,
               l.CODIGO_PRODUCTO, l.CODIGO_UM, l.ENTRADA_UM, l.SALIDA_UM, l.ENTRADA_ST, l.SALIDA_ST, k.costo,
               coalesce(k.total, round(k.costo * (l.ENTRADA_ST + l.SALIDA_ST), 10)), k.promedio, k.promedio_bod, fecha
          FROM (SELECT set_config('qev.permite_negativo', 'D', true)) s, unnest(lineas) WITH ORDINALITY l
          JOIN unnest(orden, costos, promedios, totales, promedios_bl) k(n, costo, promedio, total, promedio_bod)
            ON k.n = l.ordinality
         ORDER BY l.ordinality;
        IF aplaza THEN
            PERFORM set_config('qev.permite_negativo', '0', true);
        END IF;
    END IF;
    -- Averages move with entries (and layer-costed exits) only. A product whose average stays (an
    -- entry at that same cost: a return at the current cost) is not written again.
    IF id_promedio IS NOT NULL THEN
        UPDATE IN_PRODUCTO p SET COSTO_PROMEDIO = k.promedio
          FROM unnest(id_promedio, promedios_p) k(id, promedio)
         WHERE p.ctid = k.id AND p.COSTO_PROMEDIO IS DISTINCT FROM k.promedio;
    END IF;

    IF NOT aplaza THEN
        PERFORM in_movimiento_autoriza(movimientos, array_fill(capas IS NOT NULL, ARRAY[cardinality(movimientos)]), id_movs);
    END IF;
END
$funcion$;
COMMENT ON FUNCTION in_movimiento_aplica(in_llave_movimiento[], IN_MOVIMIENTO_DET[], integer, in_cambio_existencia[], boolean, tid[]) IS
    'Authorises pending stock movements of one company together: stock (with the caller''s own changes), line costs and averages';
REVOKE ALL ON FUNCTION in_movimiento_aplica(in_llave_movimiento[], IN_MOVIMIENTO_DET[], integer, in_cambio_existencia[], boolean, tid[])
    FROM PUBLIC, qev_usuarios, qev_administradores;

-- One movement, with the caller's changes.
CREATE OR REPLACE FUNCTION in_movimiento_aplica(codigo_empresa char, codigo_bodega char, codigo_tipo_movimiento char,
                                                numero_movimiento integer, directas IN_MOVIMIENTO_DET[],
                                                permite_negativo integer, otros in_cambio_existencia[],
                                                aplaza boolean DEFAULT false) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
BEGIN
    PERFORM in_movimiento_aplica(ARRAY[ROW(in_movimiento_aplica.codigo_empresa, in_movimiento_aplica.codigo_bodega,
                                           in_movimiento_aplica.codigo_tipo_movimiento,
                                           in_movimiento_aplica.numero_movimiento)::in_llave_movimiento],
                                 in_movimiento_aplica.directas, in_movimiento_aplica.permite_negativo, in_movimiento_aplica.otros,
                                 in_movimiento_aplica.aplaza);
END
$funcion$;
COMMENT ON FUNCTION in_movimiento_aplica(char, char, char, integer, IN_MOVIMIENTO_DET[], integer, in_cambio_existencia[], boolean) IS
    'Authorises a pending stock movement: stock (with the caller''s own changes), line costs and averages';
REVOKE ALL ON FUNCTION in_movimiento_aplica(char, char, char, integer, IN_MOVIMIENTO_DET[], integer, in_cambio_existencia[], boolean)
    FROM PUBLIC, qev_usuarios, qev_administradores;

-- One movement, without changes of the caller's.
CREATE OR REPLACE FUNCTION in_movimiento_aplica(codigo_empresa char, codigo_bodega char, codigo_tipo_movimiento char,
                                                numero_movimiento integer, directas IN_MOVIMIENTO_DET[] DEFAULT NULL,
                                                permite_negativo integer DEFAULT 0) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
BEGIN
    PERFORM in_movimiento_aplica(in_movimiento_aplica.codigo_empresa, in_movimiento_aplica.codigo_bodega,
                                 in_movimiento_aplica.codigo_tipo_movimiento, in_movimiento_aplica.numero_movimiento,
                                 in_movimiento_aplica.directas, in_movimiento_aplica.permite_negativo, NULL::in_cambio_existencia[]);
END
$funcion$;
COMMENT ON FUNCTION in_movimiento_aplica(char, char, char, integer, IN_MOVIMIENTO_DET[], integer) IS
    'Authorises a pending stock movement: stock, line costs and averages';
REVOKE ALL ON FUNCTION in_movimiento_aplica(char, char, char, integer, IN_MOVIMIENTO_DET[], integer) FROM PUBLIC, qev_usuarios, qev_administradores;

-- The company average is the engine's: written only by the routines (which run as their owner),
-- never by a user's statement on the product.
CREATE OR REPLACE FUNCTION in_producto_costo_promedio() RETURNS trigger
    LANGUAGE plpgsql
AS $funcion$
BEGIN
    IF current_user <> 'qev_owner' AND NOT (SELECT r.rolsuper FROM pg_catalog.pg_roles r WHERE r.rolname = current_user) THEN
        RAISE EXCEPTION 'El costo promedio del producto % solo lo cambia la autorización de movimientos de inventario',
              rtrim(NEW.CODIGO_PRODUCTO) USING ERRCODE = 'P0001';
    END IF;
    RETURN NEW;
END
$funcion$;
COMMENT ON FUNCTION in_producto_costo_promedio() IS 'Refuses a user''s write of a product''s average cost';

-- The engine's own writes (as the owner, whom the function lets pass) call it for no row.
CREATE OR REPLACE TRIGGER TR_IN_PRODUCTO_COSTO_PROMEDIO_I BEFORE INSERT ON IN_PRODUCTO
    FOR EACH ROW WHEN (NEW.COSTO_PROMEDIO <> 0 AND current_user <> 'qev_owner') EXECUTE FUNCTION in_producto_costo_promedio();
CREATE OR REPLACE TRIGGER TR_IN_PRODUCTO_COSTO_PROMEDIO_U BEFORE UPDATE OF COSTO_PROMEDIO ON IN_PRODUCTO
    FOR EACH ROW WHEN (NEW.COSTO_PROMEDIO IS DISTINCT FROM OLD.COSTO_PROMEDIO AND current_user <> 'qev_owner')
    EXECUTE FUNCTION in_producto_costo_promedio();
