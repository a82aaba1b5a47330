-- Inventory reports: the kardex and the inventory value at a date. Each routine returns its rows,
-- which the report reads (SELECT ... FROM in_rpt_kardex(...)): nothing is written, so they run on a
-- read-only standby as on the primary.
--
--   in_rpt_kardex(empresa, bodega_i, bodega_f, producto_i, producto_f, fecha_i, fecha_f,
--                 sin_existencia, prod_servicios)
--   in_rpt_valor_inventario(empresa, bodega_i, bodega_f, producto_i, producto_f, fecha_f,
--                           sin_existencia)
--
-- A Null or blank bound is no bound; codes are compared trimmed. Only authorised movement lines
-- count; a date bound covers its whole day. Stock is valued at the average in force at that point
-- of the dates: the company average (for cost type 'B' the warehouse's, the company's while it has
-- none; for 'S' the active cost) worked out again over the product's lines in date order, each
-- entry weighing in at its unit cost, so that a line dated in the past but authorised later takes
-- its date's place (the average a line stored is the one of its authorisation). A first-in or
-- last-in first-out product is valued at its layers' average, the one its line stored. A day's
-- lines go in the order they were authorised. Costs are Null for a login without COS.
--
-- Both start from the month start kept (IN_SALDO_PERIODO, made by in_cierre_inventario) latest
-- at or before the day they begin at, and read only the lines after it; with none kept, from the
-- first line.

-- The moving average over lines in date order: the state is the stock and the average; an entry
-- averages its unit cost in (in_costo_promedio, as the movement engine does), an exit leaves it.
CREATE OR REPLACE FUNCTION in_rpt_promedio_paso(estado numeric[], entrada numeric, salida numeric, costo numeric)
    RETURNS numeric[]
    LANGUAGE sql IMMUTABLE
    RETURN ARRAY[estado[1] + coalesce(entrada, 0) - coalesce(salida, 0),
                 CASE WHEN coalesce(entrada, 0) <> 0 THEN in_costo_promedio(estado[1], estado[2], entrada, coalesce(costo, estado[2]))
                      ELSE estado[2] END];
CREATE OR REPLACE FUNCTION in_rpt_promedio_final(estado numeric[]) RETURNS numeric
    LANGUAGE sql IMMUTABLE
    RETURN estado[2];
CREATE OR REPLACE AGGREGATE in_rpt_promedio(numeric, numeric, numeric) (
    SFUNC = in_rpt_promedio_paso, STYPE = numeric[], FINALFUNC = in_rpt_promedio_final, INITCOND = '{0,0}');
COMMENT ON AGGREGATE in_rpt_promedio(numeric, numeric, numeric) IS
    'Average cost after lines (entry, exit, unit cost) taken in the order given';

-- Warehouses and products within the bounds (services only when asked). Internal: inlined into
-- the reports, which run as the owner.
CREATE OR REPLACE FUNCTION in_rpt_bodegas(empresa char, bodega_i text, bodega_f text)
    RETURNS TABLE (codigo_bodega char(5))
    LANGUAGE sql STABLE
AS $funcion$
    SELECT b.CODIGO_BODEGA FROM IN_BODEGA b
     WHERE b.CODIGO_EMPRESA = empresa
       AND (nullif(btrim(bodega_i), '') IS NULL OR rtrim(b.CODIGO_BODEGA) >= btrim(bodega_i))
       AND (nullif(btrim(bodega_f), '') IS NULL OR rtrim(b.CODIGO_BODEGA) <= btrim(bodega_f))
$funcion$;

CREATE OR REPLACE FUNCTION in_rpt_productos(empresa char, producto_i text, producto_f text, servicios boolean)
    RETURNS TABLE (codigo_producto char(30), tipo_costo char(1), costo_activo numeric(20,10), servicio boolean)
    LANGUAGE sql STABLE
AS $funcion$
    SELECT p.CODIGO_PRODUCTO, p.TIPO_COSTO, p.COSTO_ACTIVO, t.TIPO_PRODUCTO = 'S'
      FROM IN_PRODUCTO p
      JOIN IN_TIPO_PRODUCTO t ON t.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND t.CODIGO_TIPO_PROD = p.CODIGO_TIPO_PROD
     WHERE p.CODIGO_EMPRESA = empresa
       AND (servicios OR t.TIPO_PRODUCTO <> 'S')
       AND (nullif(btrim(producto_i), '') IS NULL OR rtrim(p.CODIGO_PRODUCTO) >= btrim(producto_i))
       AND (nullif(btrim(producto_f), '') IS NULL OR rtrim(p.CODIGO_PRODUCTO) <= btrim(producto_f))
$funcion$;

-- The same moving average keeping its whole state, started from given figures: the state is the
-- stock, the average and whether the last line kept a warehouse average (1, 0; Null where not
-- followed). A line with a seed (semilla: a month start's state) sets the state to it instead.
-- In PL/pgSQL: an aggregate calls a SQL function through the executor for each line, many times
-- slower.
DROP AGGREGATE IF EXISTS in_rpt_promedio_estado(numeric, numeric, numeric, numeric[], numeric);
DROP FUNCTION IF EXISTS in_rpt_estado_paso(numeric[], numeric, numeric, numeric, numeric[], numeric);
CREATE FUNCTION in_rpt_estado_paso(estado numeric[], entrada numeric, salida numeric, costo numeric,
                                   semilla numeric[], marca numeric)
    RETURNS numeric[]
    LANGUAGE plpgsql IMMUTABLE
AS $funcion$
BEGIN
    IF semilla IS NOT NULL THEN
        RETURN semilla;
    END IF;
    RETURN ARRAY[estado[1] + coalesce(entrada, 0) - coalesce(salida, 0),
                 CASE WHEN coalesce(entrada, 0) <> 0
                      THEN in_costo_promedio(estado[1], estado[2], entrada, coalesce(costo, estado[2]))
                      ELSE estado[2] END,
                 marca];
END
$funcion$;
CREATE AGGREGATE in_rpt_promedio_estado(numeric, numeric, numeric, numeric[], numeric) (
    SFUNC = in_rpt_estado_paso, STYPE = numeric[], INITCOND = '{0,0,NULL}');
COMMENT ON AGGREGATE in_rpt_promedio_estado(numeric, numeric, numeric, numeric[], numeric) IS
    'Stock, average cost and warehouse-average mark after lines (entry, exit, unit cost, seed, mark) in the order given';

-- The order lines happened in: their day, then the order they were authorised in (the second, then
-- the authorisation's sequence), then their time, type, number, warehouse, location and unit. Each
-- routine below sorts by these columns (dia, autorizo, secuencia, fecha, tipo, numero, bodega,
-- ubicación, unidad) of its lines.

-- The figures per product and warehouse before a moment: the warehouse's stock and average (with
-- whether its last line kept one), the company's stock and average, and the average the product's
-- line authorised last stored (with that authorisation's order); per product and warehouse of the
-- bounds that had authorised lines by then.
-- Each product starts from its latest month start at or before the moment (IN_SALDO_PERIODO,
-- unless cortes is false) and reads only its lines after it: those of the products at the
-- company's latest month start (all, without one) by date, the others (taken back, or new) by
-- product. The warehouse average is worked out for the products valued at it, or for all with
-- bodegas_todas. Its sorts are kept in memory at a month of a chain's lines.
CREATE OR REPLACE FUNCTION in_rpt_estado(empresa char, producto_i text, producto_f text, servicios boolean,
                                         momento timestamp, cortes boolean DEFAULT true,
                                         bodegas_todas boolean DEFAULT false)
    RETURNS TABLE (codigo_producto char(30), codigo_bodega char(5), existencia numeric, promedio_bodega numeric,
                   con_promedio_bodega boolean, existencia_empresa numeric, promedio_empresa numeric,
                   promedio_linea numeric, autorizo_linea timestamp, secuencia_linea bigint)
    LANGUAGE plpgsql STABLE ROWS 20000 SET search_path = public, pg_temp
    -- Planned for the month start at hand, each call (a plan for any would read every line).
    SET plan_cache_mode = force_custom_plan
    SET jit = off SET work_mem = '64MB' SET hash_mem_multiplier = 4 SET enable_memoize = off
AS $funcion$
#variable_conflict use_column
DECLARE
    comun date;
BEGIN
    IF cortes THEN
        SELECT max(s.FECHA_PERIODO) INTO comun FROM IN_SALDO_PERIODO s
         WHERE s.CODIGO_EMPRESA = empresa AND s.FECHA_PERIODO <= momento;
    END IF;
    RETURN QUERY
    WITH productos AS MATERIALIZED (
        SELECT p.codigo_producto, p.tipo_costo,
               (SELECT max(s.FECHA_PERIODO) FROM IN_SALDO_PERIODO s
                 WHERE s.CODIGO_EMPRESA = empresa AND s.CODIGO_PRODUCTO = p.codigo_producto
                   AND s.FECHA_PERIODO <= comun) AS corte
          FROM in_rpt_productos(empresa, producto_i, producto_f, servicios) p),
    lineas AS MATERIALIZED (
        -- The month start's figures, as a first line of each warehouse.
        SELECT s.CODIGO_BODEGA, s.CODIGO_PRODUCTO, '-infinity'::date AS dia, s.AUTORIZO_LINEA::timestamp AS autorizo,
               s.SECUENCIA_LINEA AS secuencia, '-infinity'::timestamp AS fecha, NULL::char(5) AS tipo, NULL::integer AS numero,
               NULL::char(10) AS ubica, NULL::char(5) AS um, s.EXISTENCIA_ST AS entrada, 0::numeric AS salida,
               NULL::numeric AS costo, CASE WHEN s.CON_PROMEDIO_BODEGA THEN 1 ELSE 0 END::numeric AS marca,
               s.PROMEDIO_LINEA AS guardado, ARRAY[s.EXISTENCIA_EMPRESA, s.PROMEDIO_EMPRESA] AS semilla_emp,
               ARRAY[s.EXISTENCIA_ST, s.PROMEDIO_BODEGA, CASE WHEN s.CON_PROMEDIO_BODEGA THEN 1 ELSE 0 END] AS semilla_bod
          FROM (SELECT s.* FROM IN_SALDO_PERIODO s JOIN productos p ON p.codigo_producto = s.CODIGO_PRODUCTO
                 WHERE s.CODIGO_EMPRESA = empresa AND s.FECHA_PERIODO = comun AND p.corte = comun
                UNION ALL
                SELECT s.* FROM productos p
                  JOIN IN_SALDO_PERIODO s ON s.CODIGO_EMPRESA = empresa AND s.CODIGO_PRODUCTO = p.codigo_producto
                                         AND s.FECHA_PERIODO = p.corte
                 WHERE p.corte < comun) s
        UNION ALL
        SELECT d.CODIGO_BODEGA, d.CODIGO_PRODUCTO, d.f::date, d.a, d.q, d.f, d.CODIGO_TIPO_MOVIMIENTO, d.NUMERO_MOVIMIENTO,
               d.CODIGO_UBICA, d.CODIGO_UM, d.ENTRADA_ST, d.SALIDA_ST, d.COSTO_UNITARIO_ST,
               CASE WHEN d.COSTO_PROMEDIO_BP IS NOT NULL THEN 1 ELSE 0 END, d.COSTO_PROMEDIO_ST, NULL, NULL
          FROM (SELECT e.FECHA_MOVIMIENTO AS f, e.FECHA_AUTORIZO AS a, e.SECUENCIA_AUTORIZO AS q, d.*
                  FROM IN_MOVIMIENTO_ENC e
                  JOIN IN_MOVIMIENTO_DET d ON d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_BODEGA = e.CODIGO_BODEGA
                                          AND d.CODIGO_TIPO_MOVIMIENTO = e.CODIGO_TIPO_MOVIMIENTO
                                          AND d.NUMERO_MOVIMIENTO = e.NUMERO_MOVIMIENTO
                  -- (Never after the common start: as an inequality, the planner counts the many it is.)
                  JOIN productos p ON p.codigo_producto = d.CODIGO_PRODUCTO AND (comun IS NULL OR p.corte >= comun)
                 WHERE e.CODIGO_EMPRESA = empresa AND e.ESTADO_MOVIMIENTO = 'A'
                   AND e.FECHA_MOVIMIENTO >= coalesce(comun, '-infinity'::date) AND e.FECHA_MOVIMIENTO < momento
                UNION ALL
                SELECT e.FECHA_MOVIMIENTO, e.FECHA_AUTORIZO, e.SECUENCIA_AUTORIZO, d.*
                  FROM productos p
                  JOIN IN_MOVIMIENTO_DET d ON d.CODIGO_EMPRESA = empresa AND d.CODIGO_PRODUCTO = p.codigo_producto
                  JOIN IN_MOVIMIENTO_ENC e USING (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO)
                 WHERE comun IS NOT NULL AND (p.corte IS NULL OR p.corte < comun)
                   AND e.ESTADO_MOVIMIENTO = 'A' AND e.FECHA_MOVIMIENTO < momento
                   AND e.FECHA_MOVIMIENTO >= coalesce(p.corte, '-infinity'::date)) d),
    -- The company's figures move with every warehouse's lines; the stored average is that of the
    -- line authorised last (the layers as it left them), read for the layer-costed products only.
    empresa_prom AS (
        SELECT l.CODIGO_PRODUCTO,
               in_rpt_promedio_estado(l.entrada, l.salida, l.costo, l.semilla_emp, NULL
                                      ORDER BY l.dia, l.autorizo, l.secuencia, l.fecha, l.tipo, l.numero, l.CODIGO_BODEGA,
                                               l.ubica, l.um) AS estado,
               (array_agg(l.guardado ORDER BY l.autorizo DESC NULLS LAST, l.secuencia DESC NULLS LAST, l.dia DESC, l.fecha DESC,
                                              l.tipo DESC, l.numero DESC, l.CODIGO_BODEGA DESC, l.ubica DESC, l.um DESC)
                    FILTER (WHERE p.tipo_costo IN ('E', 'U')))[1] AS guardado,
               (array_agg(l.autorizo ORDER BY l.autorizo DESC NULLS LAST, l.secuencia DESC NULLS LAST, l.dia DESC, l.fecha DESC,
                                              l.tipo DESC, l.numero DESC, l.CODIGO_BODEGA DESC, l.ubica DESC, l.um DESC)
                    FILTER (WHERE p.tipo_costo IN ('E', 'U')))[1] AS guardado_autorizo,
               (array_agg(l.secuencia ORDER BY l.autorizo DESC NULLS LAST, l.secuencia DESC NULLS LAST, l.dia DESC, l.fecha DESC,
                                               l.tipo DESC, l.numero DESC, l.CODIGO_BODEGA DESC, l.ubica DESC, l.um DESC)
                    FILTER (WHERE p.tipo_costo IN ('E', 'U')))[1] AS guardado_secuencia
          FROM lineas l JOIN productos p ON p.codigo_producto = l.CODIGO_PRODUCTO
         GROUP BY l.CODIGO_PRODUCTO),
    -- Per warehouse: the stock in one hashed pass, and the warehouse's average over its own lines
    -- for the products that need it, whose lines alone are sorted for it.
    bodega_prom AS (
        SELECT l.CODIGO_BODEGA, l.CODIGO_PRODUCTO,
               in_rpt_promedio_estado(l.entrada, l.salida, l.costo, l.semilla_bod, l.marca
                                      ORDER BY l.dia, l.autorizo, l.secuencia, l.fecha, l.tipo, l.numero, l.ubica, l.um) AS estado
          FROM lineas l JOIN productos p ON p.codigo_producto = l.CODIGO_PRODUCTO
         WHERE bodegas_todas OR p.tipo_costo = 'B'
         GROUP BY l.CODIGO_BODEGA, l.CODIGO_PRODUCTO)
    SELECT s.CODIGO_PRODUCTO, s.CODIGO_BODEGA, s.saldo, bp.estado[2], bp.estado[3] = 1, ep.estado[1], ep.estado[2],
           ep.guardado, ep.guardado_autorizo, ep.guardado_secuencia
      FROM (SELECT l.CODIGO_BODEGA, l.CODIGO_PRODUCTO, sum(l.entrada - l.salida) AS saldo
              FROM lineas l GROUP BY l.CODIGO_BODEGA, l.CODIGO_PRODUCTO) s
      JOIN empresa_prom ep ON ep.CODIGO_PRODUCTO = s.CODIGO_PRODUCTO
      LEFT JOIN bodega_prom bp ON bp.CODIGO_BODEGA = s.CODIGO_BODEGA AND bp.CODIGO_PRODUCTO = s.CODIGO_PRODUCTO;
END
$funcion$;

-- The average a report values stock at, by cost type: 'B' the warehouse's (Null while its last
-- line kept none: the company's), 'S' the active cost, first-in or last-in first-out products
-- their layers' (the average the line authorised last stored), the others the company's.
CREATE OR REPLACE FUNCTION in_rpt_costo(tipo_costo char, promedio_empresa numeric, promedio_linea numeric,
                                        promedio_bodega numeric, costo_activo numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE
    RETURN in_costo_tipo(tipo_costo, CASE WHEN tipo_costo IN ('E', 'U') THEN promedio_linea ELSE promedio_empresa END,
                         promedio_bodega, costo_activo);

-- Stock before a moment per warehouse and product of the bounds that had authorised lines by then,
-- and the average in force then.
CREATE OR REPLACE FUNCTION in_rpt_saldos(empresa char, bodega_i text, bodega_f text, producto_i text,
                                         producto_f text, servicios boolean, momento timestamp)
    RETURNS TABLE (codigo_bodega char(5), codigo_producto char(30), saldo numeric, promedio numeric)
    LANGUAGE sql STABLE
AS $funcion$
    SELECT s.codigo_bodega, s.codigo_producto, s.existencia,
           in_rpt_costo(p.TIPO_COSTO, s.promedio_empresa, s.promedio_linea,
                        CASE WHEN s.con_promedio_bodega THEN s.promedio_bodega END, p.COSTO_ACTIVO)
      FROM in_rpt_estado(empresa, producto_i, producto_f, servicios, momento) s
      JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = empresa AND p.CODIGO_PRODUCTO = s.codigo_producto
     WHERE s.codigo_bodega IN (SELECT b.codigo_bodega FROM in_rpt_bodegas(empresa, bodega_i, bodega_f) b)
$funcion$;

REVOKE ALL ON FUNCTION in_rpt_bodegas(char, text, text), in_rpt_productos(char, text, text, boolean),
                       in_rpt_estado(char, text, text, boolean, timestamp, boolean, boolean),
                       in_rpt_saldos(char, text, text, text, text, boolean, timestamp)
    FROM PUBLIC, qev_usuarios, qev_administradores;

-- The close of the inventory's months: the figures of every product and warehouse at each month
-- start up to hasta (from the company's latest month start kept; for a company with none, from
-- desde's month, or the month after its first line's), written where the product has none for
-- that month. Each month is worked out from the one before (in_rpt_estado), so a close reads the
-- lines of the months it adds (a first close from desde reads the history before it once).
-- Administrators only. Returns the rows written.
DROP FUNCTION IF EXISTS in_cierre_inventario(char, date);
CREATE OR REPLACE FUNCTION in_cierre_inventario(empresa char, hasta date, desde date DEFAULT NULL) RETURNS bigint
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
DECLARE
    mes    date;
    ultimo constant date := date_trunc('month', hasta)::date;
    filas  bigint := 0;
    n      bigint;
BEGIN
    PERFORM qev_exige_empresa(empresa);
    IF NOT qev_es_administrador() THEN
        RAISE EXCEPTION 'Solo un administrador puede cerrar los períodos del inventario' USING ERRCODE = '42501';
    END IF;
    IF hasta IS NULL THEN
        RAISE EXCEPTION 'Indique la fecha hasta la que se cierra el inventario' USING ERRCODE = 'P0001';
    END IF;
    -- The movements that change lines wait for the close, and it for those under way: it reads
    -- every line they wrote, and they remove what it writes that their lines make wrong.
    LOCK TABLE IN_SALDO_PERIODO IN EXCLUSIVE MODE;
    SELECT max(s.FECHA_PERIODO) INTO mes FROM IN_SALDO_PERIODO s WHERE s.CODIGO_EMPRESA = empresa AND s.FECHA_PERIODO <= ultimo;
    IF mes IS NULL AND desde IS NOT NULL THEN
        mes := date_trunc('month', desde)::date;
    ELSIF mes IS NULL THEN
        SELECT (date_trunc('month', min(e.FECHA_MOVIMIENTO)) + interval '1 month')::date INTO mes
          FROM IN_MOVIMIENTO_ENC e WHERE e.CODIGO_EMPRESA = empresa AND e.ESTADO_MOVIMIENTO = 'A';
    END IF;
    WHILE mes <= ultimo LOOP
        INSERT INTO IN_SALDO_PERIODO (CODIGO_EMPRESA, CODIGO_PRODUCTO, FECHA_PERIODO, CODIGO_BODEGA, EXISTENCIA_ST,
                                      PROMEDIO_BODEGA, CON_PROMEDIO_BODEGA, EXISTENCIA_EMPRESA, PROMEDIO_EMPRESA,
                                      PROMEDIO_LINEA, AUTORIZO_LINEA, SECUENCIA_LINEA)
        SELECT empresa, s.codigo_producto, mes, s.codigo_bodega, s.existencia, s.promedio_bodega,
               coalesce(s.con_promedio_bodega, false), s.existencia_empresa, s.promedio_empresa, s.promedio_linea,
               s.autorizo_linea, s.secuencia_linea
          FROM in_rpt_estado(empresa, NULL, NULL, true, mes::timestamp, true, true) s
         WHERE NOT EXISTS (SELECT FROM IN_SALDO_PERIODO x
                            WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_PRODUCTO = s.codigo_producto
                              AND x.FECHA_PERIODO = mes);
        GET DIAGNOSTICS n = ROW_COUNT;
        filas := filas + n;
        -- The next month reads this one's rows: planned with them counted.
        ANALYZE IN_SALDO_PERIODO;
        mes := (mes + interval '1 month')::date;
    END LOOP;
    RETURN filas;
END
$funcion$;
COMMENT ON FUNCTION in_cierre_inventario(char, date, date) IS
    'Closes the inventory''s months up to a date: each product''s and warehouse''s figures at every month start, the reports'' starting points';
REVOKE ALL ON FUNCTION in_cierre_inventario(char, date, date) FROM PUBLIC, qev_usuarios;
GRANT EXECUTE ON FUNCTION in_cierre_inventario(char, date, date) TO qev_administradores;

-- A line authorised, changed or removed dated before a month start makes that product's figures
-- from then on wrong: they go (the next close makes them again). Per statement, over the lines of
-- authorised movements and the authorised movements whose state or date changed; a removed
-- authorised movement takes its company's months after its date (its lines may be gone already).
CREATE OR REPLACE FUNCTION in_saldo_periodo_invalida() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
DECLARE
    lineas IN_MOVIMIENTO_DET[];
    espera text := current_setting('lock_timeout');
BEGIN
    -- Held to the end: a close waits for this transaction, or this one for the close and then
    -- sees its months (in_cierre_inventario). The save waits for a close a bounded time, as for
    -- another user's save (qev_toma_llave), and then gives up saying why.
    IF espera = '0' OR espera::interval > interval '15 seconds' THEN
        PERFORM set_config('lock_timeout', '15s', true);
    END IF;
    BEGIN
        LOCK TABLE IN_SALDO_PERIODO IN ROW EXCLUSIVE MODE;
    EXCEPTION WHEN lock_not_available THEN
        RAISE EXCEPTION 'Un administrador está cerrando los períodos del inventario; intente de nuevo en unos momentos'
              USING ERRCODE = '55P03';
    END;
    PERFORM set_config('lock_timeout', espera, true);
    IF NOT EXISTS (SELECT FROM IN_SALDO_PERIODO) THEN
        RETURN NULL;
    END IF;
    IF TG_TABLE_NAME = 'in_movimiento_det' THEN
        -- Each transition table only where the statement has it.
        IF TG_OP IN ('INSERT', 'UPDATE') THEN
            SELECT array_agg(n::IN_MOVIMIENTO_DET) INTO lineas FROM nuevas n;
        END IF;
        IF TG_OP IN ('DELETE', 'UPDATE') THEN
            lineas := lineas || ARRAY(SELECT v::IN_MOVIMIENTO_DET FROM viejas v);
        END IF;
        DELETE FROM IN_SALDO_PERIODO s
         USING (SELECT l.CODIGO_EMPRESA, l.CODIGO_PRODUCTO, min(e.FECHA_MOVIMIENTO) AS fecha
                  FROM unnest(lineas) l
                  JOIN IN_MOVIMIENTO_ENC e ON e.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND e.CODIGO_BODEGA = l.CODIGO_BODEGA
                                          AND e.CODIGO_TIPO_MOVIMIENTO = l.CODIGO_TIPO_MOVIMIENTO
                                          AND e.NUMERO_MOVIMIENTO = l.NUMERO_MOVIMIENTO
                 WHERE e.ESTADO_MOVIMIENTO = 'A'
                 GROUP BY l.CODIGO_EMPRESA, l.CODIGO_PRODUCTO) c
         WHERE s.CODIGO_EMPRESA = c.CODIGO_EMPRESA AND s.CODIGO_PRODUCTO = c.CODIGO_PRODUCTO AND s.FECHA_PERIODO > c.fecha;
    ELSIF TG_OP = 'UPDATE' THEN
        DELETE FROM IN_SALDO_PERIODO s
         USING (SELECT d.CODIGO_EMPRESA, d.CODIGO_PRODUCTO, min(least(n.FECHA_MOVIMIENTO, v.FECHA_MOVIMIENTO)) AS fecha
                  FROM nuevas n
                  JOIN viejas v ON v.CODIGO_EMPRESA = n.CODIGO_EMPRESA AND v.CODIGO_BODEGA = n.CODIGO_BODEGA
                               AND v.CODIGO_TIPO_MOVIMIENTO = n.CODIGO_TIPO_MOVIMIENTO AND v.NUMERO_MOVIMIENTO = n.NUMERO_MOVIMIENTO
                  JOIN IN_MOVIMIENTO_DET d ON d.CODIGO_EMPRESA = n.CODIGO_EMPRESA AND d.CODIGO_BODEGA = n.CODIGO_BODEGA
                                          AND d.CODIGO_TIPO_MOVIMIENTO = n.CODIGO_TIPO_MOVIMIENTO
                                          AND d.NUMERO_MOVIMIENTO = n.NUMERO_MOVIMIENTO
                 WHERE (n.ESTADO_MOVIMIENTO = 'A' OR v.ESTADO_MOVIMIENTO = 'A')
                   AND (n.ESTADO_MOVIMIENTO IS DISTINCT FROM v.ESTADO_MOVIMIENTO
                        OR n.FECHA_MOVIMIENTO IS DISTINCT FROM v.FECHA_MOVIMIENTO)
                 GROUP BY d.CODIGO_EMPRESA, d.CODIGO_PRODUCTO) c
         WHERE s.CODIGO_EMPRESA = c.CODIGO_EMPRESA AND s.CODIGO_PRODUCTO = c.CODIGO_PRODUCTO AND s.FECHA_PERIODO > c.fecha;
    ELSE
        DELETE FROM IN_SALDO_PERIODO s
         USING (SELECT v.CODIGO_EMPRESA, min(v.FECHA_MOVIMIENTO) AS fecha FROM viejas v
                 WHERE v.ESTADO_MOVIMIENTO = 'A' GROUP BY v.CODIGO_EMPRESA) c
         WHERE s.CODIGO_EMPRESA = c.CODIGO_EMPRESA AND s.FECHA_PERIODO > c.fecha;
    END IF;
    RETURN NULL;
END
$funcion$;
COMMENT ON FUNCTION in_saldo_periodo_invalida() IS
    'After authorised movement lines change: removes the month-start figures of their products after their date';
REVOKE ALL ON FUNCTION in_saldo_periodo_invalida() FROM PUBLIC, qev_usuarios, qev_administradores;
CREATE OR REPLACE TRIGGER TR_IN_MOVIMIENTO_DET_PERIODO_I AFTER INSERT ON IN_MOVIMIENTO_DET
    REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION in_saldo_periodo_invalida();
CREATE OR REPLACE TRIGGER TR_IN_MOVIMIENTO_DET_PERIODO_U AFTER UPDATE ON IN_MOVIMIENTO_DET
    REFERENCING NEW TABLE AS nuevas OLD TABLE AS viejas FOR EACH STATEMENT EXECUTE FUNCTION in_saldo_periodo_invalida();
CREATE OR REPLACE TRIGGER TR_IN_MOVIMIENTO_DET_PERIODO_D AFTER DELETE ON IN_MOVIMIENTO_DET
    REFERENCING OLD TABLE AS viejas FOR EACH STATEMENT EXECUTE FUNCTION in_saldo_periodo_invalida();
CREATE OR REPLACE TRIGGER TR_IN_MOVIMIENTO_ENC_PERIODO_U AFTER UPDATE ON IN_MOVIMIENTO_ENC
    REFERENCING NEW TABLE AS nuevas OLD TABLE AS viejas FOR EACH STATEMENT EXECUTE FUNCTION in_saldo_periodo_invalida();
CREATE OR REPLACE TRIGGER TR_IN_MOVIMIENTO_ENC_PERIODO_D AFTER DELETE ON IN_MOVIMIENTO_ENC
    REFERENCING OLD TABLE AS viejas FOR EACH STATEMENT EXECUTE FUNCTION in_saldo_periodo_invalida();

-- Each authorisation takes the next number of the authorisations' sequence.
CREATE OR REPLACE FUNCTION in_movimiento_secuencia() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
BEGIN
    NEW.SECUENCIA_AUTORIZO := nextval('in_secuencia_autorizo');
    RETURN NEW;
END
$funcion$;
COMMENT ON FUNCTION in_movimiento_secuencia() IS 'Before a movement is authorised: its place in the order of authorisations';
REVOKE ALL ON FUNCTION in_movimiento_secuencia() FROM PUBLIC, qev_usuarios, qev_administradores;
CREATE OR REPLACE TRIGGER TR_IN_MOVIMIENTO_ENC_SECUENCIA BEFORE INSERT OR UPDATE ON IN_MOVIMIENTO_ENC
    FOR EACH ROW WHEN (NEW.ESTADO_MOVIMIENTO = 'A' AND NEW.SECUENCIA_AUTORIZO IS NULL)
    EXECUTE FUNCTION in_movimiento_secuencia();

-- The month-start figures that differ from the ledger's (worked out again from every line): per
-- month start kept, product and warehouse, the kept figures and the ledger's (costs only with
-- COS). Empty when they all agree.
CREATE OR REPLACE FUNCTION in_verifica_periodos(codigo_empresa char)
    RETURNS TABLE (fecha_periodo date, codigo_producto char(30), codigo_bodega char(5), existencia numeric,
                   existencia_libro numeric, promedio_empresa numeric, promedio_empresa_libro numeric,
                   promedio_bodega numeric, promedio_bodega_libro numeric)
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa constant char(5) := in_verifica_periodos.codigo_empresa;
    costos  constant boolean := gn_tiene_permiso('COS');
    mes     date;
BEGIN
    PERFORM qev_exige_empresa(empresa);
    FOR mes IN SELECT DISTINCT s.FECHA_PERIODO FROM IN_SALDO_PERIODO s WHERE s.CODIGO_EMPRESA = empresa ORDER BY 1 LOOP
        RETURN QUERY
        SELECT mes, coalesce(s.CODIGO_PRODUCTO, l.codigo_producto), coalesce(s.CODIGO_BODEGA, l.codigo_bodega),
               s.EXISTENCIA_ST, l.existencia,
               CASE WHEN costos THEN s.PROMEDIO_EMPRESA END, CASE WHEN costos THEN l.promedio_empresa END,
               CASE WHEN costos THEN s.PROMEDIO_BODEGA END, CASE WHEN costos THEN l.promedio_bodega END
          FROM (SELECT * FROM IN_SALDO_PERIODO x WHERE x.CODIGO_EMPRESA = empresa AND x.FECHA_PERIODO = mes) s
          FULL JOIN (SELECT e.* FROM in_rpt_estado(empresa, NULL, NULL, true, mes::timestamp, false, true) e
                      WHERE EXISTS (SELECT FROM IN_SALDO_PERIODO x WHERE x.CODIGO_EMPRESA = empresa
                                       AND x.FECHA_PERIODO = mes AND x.CODIGO_PRODUCTO = e.codigo_producto)) l
            ON l.codigo_producto = s.CODIGO_PRODUCTO AND l.codigo_bodega = s.CODIGO_BODEGA
         WHERE s.EXISTENCIA_ST IS DISTINCT FROM l.existencia
            OR s.EXISTENCIA_EMPRESA IS DISTINCT FROM l.existencia_empresa
            OR s.PROMEDIO_EMPRESA IS DISTINCT FROM l.promedio_empresa
            OR s.PROMEDIO_BODEGA IS DISTINCT FROM l.promedio_bodega
            OR s.CON_PROMEDIO_BODEGA IS DISTINCT FROM coalesce(l.con_promedio_bodega, false)
            OR s.PROMEDIO_LINEA IS DISTINCT FROM l.promedio_linea;
    END LOOP;
END
$funcion$;
COMMENT ON FUNCTION in_verifica_periodos(char) IS 'Month-start figures of the inventory that differ from the ledger''s';

-- The kardex: per warehouse and product its opening balance (ORDEN 0), then each line of the
-- period (ORDEN 1, 2, ...) with the running balance, its cost and the balance's value.
CREATE OR REPLACE FUNCTION in_rpt_kardex(empresa char, bodega_i text, bodega_f text, producto_i text,
                                         producto_f text, fecha_i date, fecha_f date,
                                         sin_existencia integer DEFAULT 0, prod_servicios integer DEFAULT 0)
    RETURNS TABLE (CODIGO_EMPRESA char(5), CODIGO_BODEGA char(5), CODIGO_PRODUCTO char(30), ORDEN integer,
                   FECHA timestamp(0), CODIGO_TIPO_MOVIMIENTO char(5), NUMERO_MOVIMIENTO integer,
                   ENTRADA_ST numeric(18,5), SALIDA_ST numeric(18,5), SALDO_ST numeric(18,5),
                   COSTO_UNITARIO numeric(20,10), COSTO_TOTAL numeric(30,10), SALDO_VALOR numeric(30,10))
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
    -- One statement over many lines: compiling it costs more than it saves. Its grouping per
    -- warehouse and product is hashed in memory (the planner cannot know how few groups the line
    -- set makes and would sort all of it); no cached nested loop over the lines instead of one pass.
    SET jit = off SET work_mem = '64MB' SET hash_mem_multiplier = 4 SET enable_memoize = off
    SET plan_cache_mode = force_custom_plan
AS $funcion$
#variable_conflict use_column
DECLARE
    costos    constant boolean := gn_tiene_permiso('COS');
    servicios constant boolean := coalesce(prod_servicios, 0) = 1;
    todos     constant boolean := coalesce(sin_existencia, 0) = 1;
    desde     constant timestamp := coalesce(fecha_i::timestamp, '-infinity');
    hasta     constant timestamp := coalesce(fecha_f + 1, 'infinity');
BEGIN
    PERFORM qev_exige_empresa(empresa);

    -- Each figure in its column's type, as the report has always read it.
    RETURN QUERY
    SELECT r.empresa::char(5), r.bodega::char(5), r.producto::char(30), r.orden::integer, r.fecha::timestamp(0),
           r.tipo::char(5), r.numero::integer, r.entrada::numeric(18,5), r.salida::numeric(18,5), r.saldo::numeric(18,5),
           r.costo::numeric(20,10), r.total::numeric(30,10), r.valor::numeric(30,10)
      FROM (
    -- One pass over the lines up to the end: those before the start give the opening balances
    -- and the averages in force then, the others the card's rows. Kept narrow (the rows are many):
    -- the products' cost figures are joined where used, and what only the card's rows print is
    -- left empty on the earlier lines.
    WITH productos AS MATERIALIZED (
        SELECT * FROM in_rpt_productos(empresa, producto_i, producto_f, servicios)),
    bodegas AS MATERIALIZED (
        SELECT * FROM in_rpt_bodegas(empresa, bodega_i, bodega_f)),
    -- The figures at the start (the latest month start kept and the lines after it), then the
    -- period's lines, read by date.
    estado AS MATERIALIZED (
        SELECT * FROM in_rpt_estado(empresa, producto_i, producto_f, servicios, desde)),
    todas AS MATERIALIZED (
        SELECT s.codigo_bodega AS CODIGO_BODEGA, s.codigo_producto AS CODIGO_PRODUCTO, '-infinity'::date AS dia,
               NULL::timestamp AS autorizo, NULL::bigint AS secuencia, '-infinity'::timestamp AS fecha, NULL::char(5) AS tipo,
               NULL::integer AS numero, NULL::char(10) AS CODIGO_UBICA, NULL::char(5) AS CODIGO_UM,
               s.existencia AS ENTRADA_ST, 0::numeric AS SALIDA_ST, NULL::numeric AS COSTO_UNITARIO_ST,
               CASE WHEN s.con_promedio_bodega THEN 0 END::numeric AS bp_guardado, s.promedio_linea AS st_guardado,
               NULL::numeric AS COSTO_TOTAL_MOV, true AS previa, s.propia,
               coalesce(p.tipo_costo = 'B', false) AS por_bodega, p.tipo_costo IN ('E', 'U') AS capas,
               ARRAY[s.existencia_empresa, s.promedio_empresa] AS semilla_emp,
               ARRAY[s.existencia, s.promedio_bodega, NULL] AS semilla_bod
          -- The warehouses of the bounds, and one other where a product has none there: it only
          -- brings the company's figures, the same on each.
          FROM (SELECT x.*, row_number() OVER (PARTITION BY x.codigo_producto ORDER BY x.propia DESC) AS n
                  FROM (SELECT e.*, e.codigo_bodega IN (SELECT b.codigo_bodega FROM bodegas b) AS propia FROM estado e) x) s
          JOIN productos p ON p.codigo_producto = s.codigo_producto
         WHERE s.propia OR s.n = 1
        UNION ALL
        SELECT d.CODIGO_BODEGA, d.CODIGO_PRODUCTO, e.FECHA_MOVIMIENTO::date, e.FECHA_AUTORIZO, e.SECUENCIA_AUTORIZO,
               e.FECHA_MOVIMIENTO, d.CODIGO_TIPO_MOVIMIENTO, d.NUMERO_MOVIMIENTO, d.CODIGO_UBICA, d.CODIGO_UM, d.ENTRADA_ST,
               d.SALIDA_ST, d.COSTO_UNITARIO_ST, d.COSTO_PROMEDIO_BP, d.COSTO_PROMEDIO_ST, d.COSTO_TOTAL_MOV, false,
               d.CODIGO_BODEGA IN (SELECT b.codigo_bodega FROM bodegas b),
               coalesce(p.tipo_costo = 'B', false), p.tipo_costo IN ('E', 'U'), NULL, NULL
          FROM IN_MOVIMIENTO_ENC e
          JOIN IN_MOVIMIENTO_DET d ON d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_BODEGA = e.CODIGO_BODEGA
                                  AND d.CODIGO_TIPO_MOVIMIENTO = e.CODIGO_TIPO_MOVIMIENTO
                                  AND d.NUMERO_MOVIMIENTO = e.NUMERO_MOVIMIENTO
          JOIN productos p ON p.codigo_producto = d.CODIGO_PRODUCTO
         WHERE e.CODIGO_EMPRESA = empresa AND e.ESTADO_MOVIMIENTO = 'A'
           AND e.FECHA_MOVIMIENTO >= desde AND e.FECHA_MOVIMIENTO < hasta),
    -- The averages in date order after each line: the company's over every warehouse's lines
    -- (a layer-costed product's the one its line stored), the warehouse's over its own, worked out
    -- only for the products valued at it (a product is one or the other, so each part holds all
    -- of its products' lines).
    promedios AS MATERIALIZED (
        SELECT t.*,
               CASE WHEN t.capas THEN t.st_guardado
                    ELSE (in_rpt_promedio_estado(t.ENTRADA_ST, t.SALIDA_ST, t.COSTO_UNITARIO_ST, t.semilla_emp, NULL)
                              OVER (PARTITION BY t.CODIGO_PRODUCTO
                                    ORDER BY t.dia, t.autorizo, t.secuencia, t.fecha, t.tipo, t.numero, t.CODIGO_BODEGA,
                                             t.CODIGO_UBICA, t.CODIGO_UM
                                    ROWS UNBOUNDED PRECEDING))[2] END AS COSTO_PROMEDIO_ST,
               NULL::numeric AS COSTO_PROMEDIO_BP
          FROM todas t WHERE NOT t.por_bodega
        UNION ALL
        SELECT t.*,
               (in_rpt_promedio_estado(t.ENTRADA_ST, t.SALIDA_ST, t.COSTO_UNITARIO_ST, t.semilla_emp, NULL)
                    OVER (PARTITION BY t.CODIGO_PRODUCTO
                          ORDER BY t.dia, t.autorizo, t.secuencia, t.fecha, t.tipo, t.numero, t.CODIGO_BODEGA,
                                   t.CODIGO_UBICA, t.CODIGO_UM
                          ROWS UNBOUNDED PRECEDING))[2],
               -- None on a line authorised before warehouses kept one.
               CASE WHEN t.bp_guardado IS NOT NULL
                    THEN (in_rpt_promedio_estado(t.ENTRADA_ST, t.SALIDA_ST, t.COSTO_UNITARIO_ST, t.semilla_bod, NULL)
                              OVER (PARTITION BY t.CODIGO_BODEGA, t.CODIGO_PRODUCTO
                                    ORDER BY t.dia, t.autorizo, t.secuencia, t.fecha, t.tipo, t.numero, t.CODIGO_UBICA,
                                             t.CODIGO_UM
                                    ROWS UNBOUNDED PRECEDING))[2] END
          FROM todas t WHERE t.por_bodega),
    -- The company average before the period.
    empresa_prom AS (
        SELECT DISTINCT ON (t.CODIGO_PRODUCTO) t.CODIGO_PRODUCTO, t.COSTO_PROMEDIO_ST AS promedio
          FROM promedios t WHERE t.previa
         ORDER BY t.CODIGO_PRODUCTO, t.dia DESC, t.autorizo DESC, t.secuencia DESC, t.fecha DESC, t.tipo DESC, t.numero DESC,
                  t.CODIGO_BODEGA DESC, t.CODIGO_UBICA DESC, t.CODIGO_UM DESC),
    -- Per warehouse and product of the bounds, in one pass: the opening stock and whether it
    -- moved in the period.
    cuentas AS MATERIALIZED (
        SELECT t.CODIGO_BODEGA, t.CODIGO_PRODUCTO,
               sum(t.ENTRADA_ST - t.SALIDA_ST) FILTER (WHERE t.previa) AS saldo, bool_or(NOT t.previa) AS movio
          FROM todas t WHERE t.propia
         GROUP BY t.CODIGO_BODEGA, t.CODIGO_PRODUCTO),
    -- The warehouse's average after its last line, for the products valued at it (the lines are
    -- not read again when none is).
    bodega_prom AS (
        SELECT DISTINCT ON (t.CODIGO_BODEGA, t.CODIGO_PRODUCTO) t.CODIGO_BODEGA, t.CODIGO_PRODUCTO,
               t.COSTO_PROMEDIO_BP AS promedio
          FROM promedios t JOIN productos p ON p.codigo_producto = t.CODIGO_PRODUCTO AND p.tipo_costo = 'B'
         WHERE t.propia AND t.previa AND EXISTS (SELECT FROM productos x WHERE x.tipo_costo = 'B')
         ORDER BY t.CODIGO_BODEGA, t.CODIGO_PRODUCTO, t.dia DESC, t.autorizo DESC, t.secuencia DESC, t.fecha DESC,
                  t.tipo DESC, t.numero DESC, t.CODIGO_UBICA DESC, t.CODIGO_UM DESC),
    -- The cards printed: every warehouse and product with lines in the period, and with
    -- sin_existencia the others of the bounds too.
    tarjetas AS MATERIALIZED (
        SELECT b.codigo_bodega, p.codigo_producto, p.tipo_costo, p.costo_activo, a.saldo
          FROM bodegas b CROSS JOIN productos p
          LEFT JOIN cuentas a ON a.CODIGO_BODEGA = b.codigo_bodega AND a.CODIGO_PRODUCTO = p.codigo_producto
         WHERE todos
        UNION ALL
        SELECT a.CODIGO_BODEGA, a.CODIGO_PRODUCTO, p.tipo_costo, p.costo_activo, a.saldo
          FROM cuentas a JOIN productos p ON p.codigo_producto = a.CODIGO_PRODUCTO
         WHERE NOT todos AND a.movio),
    inicio AS (
        SELECT k.codigo_bodega, k.codigo_producto, coalesce(k.saldo, 0) AS saldo,
               in_rpt_costo(k.tipo_costo, ep.promedio, ep.promedio, bp.promedio, k.costo_activo) AS promedio
          FROM tarjetas k
          LEFT JOIN bodega_prom bp ON bp.CODIGO_BODEGA = k.codigo_bodega AND bp.CODIGO_PRODUCTO = k.codigo_producto
          LEFT JOIN empresa_prom ep ON ep.CODIGO_PRODUCTO = k.codigo_producto)
    SELECT empresa AS empresa, i.codigo_bodega AS bodega, i.codigo_producto AS producto, 0::bigint AS orden,
           fecha_i::timestamp AS fecha, NULL::char(5) AS tipo, NULL::integer AS numero, 0::numeric AS entrada,
           0::numeric AS salida, i.saldo AS saldo, CASE WHEN costos THEN i.promedio END AS costo, NULL::numeric AS total,
           CASE WHEN costos THEN round(i.saldo * coalesce(i.promedio, 0), 10) END AS valor
      FROM inicio i
    UNION ALL
    SELECT empresa, m.CODIGO_BODEGA, m.CODIGO_PRODUCTO, m.orden, m.fecha, m.tipo, m.numero, m.ENTRADA_ST,
           m.SALIDA_ST, m.saldo, CASE WHEN costos THEN m.COSTO_UNITARIO_ST END,
           CASE WHEN costos THEN m.COSTO_TOTAL_MOV END,
           CASE WHEN costos THEN round(m.saldo * coalesce(m.promedio, 0), 10) END
      FROM (SELECT l.*, i.saldo + sum(l.ENTRADA_ST - l.SALIDA_ST) OVER w AS saldo, row_number() OVER w AS orden,
                   in_rpt_costo(p.tipo_costo, l.COSTO_PROMEDIO_ST, l.COSTO_PROMEDIO_ST, l.COSTO_PROMEDIO_BP, p.costo_activo)
                       AS promedio
              FROM promedios l
              JOIN inicio i ON i.codigo_bodega = l.CODIGO_BODEGA AND i.codigo_producto = l.CODIGO_PRODUCTO
              JOIN productos p ON p.codigo_producto = l.CODIGO_PRODUCTO
             WHERE l.propia AND NOT l.previa
            WINDOW w AS (PARTITION BY l.CODIGO_BODEGA, l.CODIGO_PRODUCTO
                         ORDER BY l.dia, l.autorizo, l.secuencia, l.fecha, l.tipo, l.numero, l.CODIGO_UBICA, l.CODIGO_UM
                         ROWS UNBOUNDED PRECEDING)) m) r;
END
$funcion$;
COMMENT ON FUNCTION in_rpt_kardex(char, text, text, text, text, date, date, integer, integer) IS
    'Kardex per warehouse and product: the rows the report prints';

-- The stock and value at the end of a date, per warehouse and product.
CREATE OR REPLACE FUNCTION in_rpt_valor_inventario(empresa char, bodega_i text, bodega_f text, producto_i text,
                                                   producto_f text, fecha_f date, sin_existencia integer DEFAULT 0)
    RETURNS TABLE (CODIGO_EMPRESA char(5), CODIGO_BODEGA char(5), CODIGO_PRODUCTO char(30), EXISTENCIA_ST numeric(18,5),
                   COSTO_UNITARIO numeric(20,10), VALOR numeric(30,10))
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
    -- As the kardex: one statement over many lines, where compiling it costs more than it saves.
    SET jit = off
AS $funcion$
#variable_conflict use_column
DECLARE
    costos  constant boolean := gn_tiene_permiso('COS');
    todos   constant boolean := coalesce(sin_existencia, 0) = 1;
    hasta   constant timestamp := coalesce(fecha_f + 1, 'infinity');
BEGIN
    PERFORM qev_exige_empresa(empresa);

    -- Services have no stock of their own: listed only when they somehow hold some.
    RETURN QUERY
    WITH saldos AS MATERIALIZED (
        SELECT * FROM in_rpt_saldos(empresa, bodega_i, bodega_f, producto_i, producto_f, true, hasta))
    SELECT empresa::char(5), s.codigo_bodega, s.codigo_producto, s.saldo::numeric(18,5),
           (CASE WHEN costos THEN s.promedio END)::numeric(20,10),
           (CASE WHEN costos THEN round(s.saldo * coalesce(s.promedio, 0), 10) END)::numeric(30,10)
      FROM saldos s
     WHERE s.saldo <> 0 OR todos
    UNION ALL
    SELECT empresa::char(5), b.codigo_bodega, p.codigo_producto, 0::numeric(18,5),
           (CASE WHEN costos AND p.tipo_costo = 'S' THEN p.costo_activo END)::numeric(20,10),
           (CASE WHEN costos THEN 0 END)::numeric(30,10)
      FROM in_rpt_bodegas(empresa, bodega_i, bodega_f) b
     CROSS JOIN in_rpt_productos(empresa, producto_i, producto_f, false) p
     WHERE todos
       AND NOT EXISTS (SELECT FROM saldos s WHERE s.codigo_bodega = b.codigo_bodega AND s.codigo_producto = p.codigo_producto);
END
$funcion$;
COMMENT ON FUNCTION in_rpt_valor_inventario(char, text, text, text, text, date, integer) IS
    'Stock and value at the end of a date per warehouse and product: the rows the report prints';
