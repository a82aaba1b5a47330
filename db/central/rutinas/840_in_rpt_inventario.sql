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
-- Both start from the figures kept at the day they begin at (in_rpt_inicio_bodegas,
-- in_rpt_inicio_empresa): each product's latest month start at or before it (IN_SALDO_PERIODO) and
-- only the lines after it of the warehouses asked, and the company's average kept with the
-- product's last line before it (IN_KARDEX_LINEA); with no month start kept, from the first line.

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
-- The stock and the moving average after one more line (entry, exit, unit cost), from the stock
-- and average before it. A single expression in SQL: the steps below written in PL/pgSQL take it
-- into their own expression (a call of a PL/pgSQL function from each step would cost about as much
-- as the step itself).
CREATE OR REPLACE FUNCTION in_estado_siguiente(estado numeric[], entrada numeric, salida numeric, costo numeric)
    RETURNS numeric[]
    LANGUAGE sql IMMUTABLE
    RETURN ARRAY[estado[1] + coalesce(entrada, 0) - coalesce(salida, 0),
                 CASE WHEN coalesce(entrada, 0) <> 0
                      THEN in_costo_promedio(estado[1], estado[2], entrada, coalesce(costo, estado[2]))
                      ELSE estado[2] END];
COMMENT ON FUNCTION in_estado_siguiente(numeric[], numeric, numeric, numeric) IS
    'Stock and moving average cost after one more line (entry, exit, unit cost), from those before it';
CREATE FUNCTION in_rpt_estado_paso(estado numeric[], entrada numeric, salida numeric, costo numeric,
                                   semilla numeric[], marca numeric)
    RETURNS numeric[]
    LANGUAGE plpgsql IMMUTABLE
AS $funcion$
BEGIN
    IF semilla IS NOT NULL THEN
        RETURN semilla;
    END IF;
    RETURN in_estado_siguiente(estado, entrada, salida, costo) || marca;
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

-- The figures per product and warehouse before a moment, worked out from the lines (for the
-- month starts' upkeep and their check; the reports read the figures kept, below): the
-- warehouse's stock and average (with whether its last line kept one), the company's stock and
-- average, and the average the product's line authorised last stored (with that authorisation's
-- order); per product and warehouse of the bounds that had authorised lines by then.
-- Each product starts from its latest month start at or before the moment (IN_SALDO_PERIODO,
-- unless cortes is false; strictly before it with previos) and reads only its lines after it
-- (found through IN_KARDEX_LINEA): those of the products at the company's latest month start
-- (all, without one) by date, the others (taken back, or new) by product; with a list of products
-- (lista) only those, each by product. The warehouse average is worked out for the products
-- valued at it, or for all with bodegas_todas. Its sorts are kept in memory at a month of a
-- chain's lines.
DROP FUNCTION IF EXISTS in_rpt_estado(char, text, text, boolean, timestamp, boolean, boolean);
CREATE OR REPLACE FUNCTION in_rpt_estado(empresa char, producto_i text, producto_f text, servicios boolean,
                                         momento timestamp, cortes boolean DEFAULT true,
                                         bodegas_todas boolean DEFAULT false, lista char(30)[] DEFAULT NULL,
                                         previos boolean DEFAULT false)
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
    comun        date;
    por_producto constant boolean := lista IS NOT NULL;
BEGIN
    IF cortes AND previos THEN
        SELECT max(s.FECHA_PERIODO) INTO comun FROM IN_SALDO_PERIODO s
         WHERE s.CODIGO_EMPRESA = empresa AND s.FECHA_PERIODO < momento;
    ELSIF cortes THEN
        SELECT max(s.FECHA_PERIODO) INTO comun FROM IN_SALDO_PERIODO s
         WHERE s.CODIGO_EMPRESA = empresa AND s.FECHA_PERIODO <= momento;
    END IF;
    RETURN QUERY
    WITH productos AS MATERIALIZED (
        SELECT p.codigo_producto, p.tipo_costo,
               (SELECT max(s.FECHA_PERIODO) FROM IN_SALDO_PERIODO s
                 WHERE s.CODIGO_EMPRESA = empresa AND s.CODIGO_PRODUCTO = p.codigo_producto
                   AND s.FECHA_PERIODO <= comun) AS corte
          FROM in_rpt_productos(empresa, producto_i, producto_f, servicios) p
         WHERE lista IS NULL OR p.codigo_producto = ANY (lista)),
    lineas AS MATERIALIZED (
        -- The month start's figures, as a first line of each warehouse.
        SELECT s.CODIGO_BODEGA, s.CODIGO_PRODUCTO, '-infinity'::date AS dia, s.AUTORIZO_LINEA::timestamp AS autorizo,
               s.SECUENCIA_LINEA AS secuencia, '-infinity'::timestamp AS fecha, NULL::char(5) AS tipo, NULL::integer AS numero,
               NULL::char(10) AS ubica, NULL::char(5) AS um, s.EXISTENCIA_ST AS entrada, 0::numeric AS salida,
               NULL::numeric AS costo, CASE WHEN s.CON_PROMEDIO_BODEGA THEN 1 ELSE 0 END::numeric AS marca,
               s.PROMEDIO_LINEA AS guardado, ARRAY[s.EXISTENCIA_EMPRESA, s.PROMEDIO_EMPRESA] AS semilla_emp,
               ARRAY[s.EXISTENCIA_ST, s.PROMEDIO_BODEGA, CASE WHEN s.CON_PROMEDIO_BODEGA THEN 1 ELSE 0 END] AS semilla_bod
          FROM (SELECT s.* FROM IN_SALDO_PERIODO s JOIN productos p ON p.codigo_producto = s.CODIGO_PRODUCTO
                 WHERE NOT por_producto AND s.CODIGO_EMPRESA = empresa AND s.FECHA_PERIODO = comun AND p.corte = comun
                UNION ALL
                SELECT s.* FROM productos p
                  JOIN IN_SALDO_PERIODO s ON s.CODIGO_EMPRESA = empresa AND s.CODIGO_PRODUCTO = p.codigo_producto
                                         AND s.FECHA_PERIODO = p.corte
                 WHERE por_producto OR p.corte < comun) s
        UNION ALL
        SELECT d.CODIGO_BODEGA, d.CODIGO_PRODUCTO, k.FECHA_MOVIMIENTO::date, k.FECHA_AUTORIZO, k.SECUENCIA_AUTORIZO,
               k.FECHA_MOVIMIENTO, d.CODIGO_TIPO_MOVIMIENTO, d.NUMERO_MOVIMIENTO, d.CODIGO_UBICA, d.CODIGO_UM, d.ENTRADA_ST,
               d.SALIDA_ST, d.COSTO_UNITARIO_ST, CASE WHEN d.COSTO_PROMEDIO_BP IS NOT NULL THEN 1 ELSE 0 END,
               d.COSTO_PROMEDIO_ST, NULL, NULL
          FROM (SELECT k.* FROM IN_KARDEX_LINEA k
                  -- (Never after the common start: as an inequality, the planner counts the many it is.)
                  JOIN productos p ON p.codigo_producto = k.CODIGO_PRODUCTO AND (comun IS NULL OR p.corte >= comun)
                 WHERE NOT por_producto AND k.CODIGO_EMPRESA = empresa
                   AND k.FECHA_MOVIMIENTO >= coalesce(comun, '-infinity'::date) AND k.FECHA_MOVIMIENTO < momento
                UNION ALL
                SELECT k.* FROM productos p
                  JOIN IN_KARDEX_LINEA k ON k.CODIGO_EMPRESA = empresa AND k.CODIGO_PRODUCTO = p.codigo_producto
                                        AND k.FECHA_MOVIMIENTO >= coalesce(p.corte, '-infinity'::date)
                                        AND k.FECHA_MOVIMIENTO < momento
                 WHERE por_producto OR (comun IS NOT NULL AND (p.corte IS NULL OR p.corte < comun))) k
          -- Each line by its key (never a pass over every line of the table).
          CROSS JOIN LATERAL (SELECT d.* FROM IN_MOVIMIENTO_DET d
                               WHERE d.CODIGO_EMPRESA = k.CODIGO_EMPRESA AND d.CODIGO_BODEGA = k.CODIGO_BODEGA
                                 AND d.CODIGO_TIPO_MOVIMIENTO = k.CODIGO_TIPO_MOVIMIENTO
                                 AND d.NUMERO_MOVIMIENTO = k.NUMERO_MOVIMIENTO AND d.CODIGO_UBICA = k.CODIGO_UBICA
                                 AND d.CODIGO_PRODUCTO = k.CODIGO_PRODUCTO AND d.CODIGO_UM = k.CODIGO_UM
                               LIMIT 1) d),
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

-- A line of IN_KARDEX_LINEA in IN_MOVIMIENTO_DET, by its key (never a pass over the table).
-- Inlined into the reads.
CREATE OR REPLACE FUNCTION in_rpt_linea(empresa char, bodega char, tipo char, numero integer, ubica char, producto char,
                                        um char)
    RETURNS SETOF IN_MOVIMIENTO_DET
    LANGUAGE sql STABLE
AS $funcion$
    SELECT d.* FROM IN_MOVIMIENTO_DET d
     WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_BODEGA = bodega AND d.CODIGO_TIPO_MOVIMIENTO = tipo
       AND d.NUMERO_MOVIMIENTO = numero AND d.CODIGO_UBICA = ubica AND d.CODIGO_PRODUCTO = producto AND d.CODIGO_UM = um
     LIMIT 1
$funcion$;

-- The figures the reports start from at the start of a day (dia), for a list of products: what
-- in_rpt_estado gives at that moment, read from the figures kept instead of worked out again over
-- every warehouse's lines. Internal: the reports run as the owner.
--
-- Per product with lines before the day: the company's stock and moving average after its last
-- line dated before it in date order. Those of its latest month start at or before the day (kept
-- on each warehouse's row) when it has no line between the two (a month start at the day itself
-- has none, and no line is looked for: a month's kardex reads no line of another warehouse, not
-- even the heap page an index-only probe visits while its page is not all-visible; before a
-- later day found by index alone), else those kept with that line in IN_KARDEX_LINEA (that day's
-- lines of the product by index, the last in date order). For a first-in or last-in first-out
-- product, the average its line authorised last before the day stored: the month start's, or one
-- of the product's lines after it. Products of the list (every one when Null).
CREATE OR REPLACE FUNCTION in_rpt_inicio_empresa(empresa char, productos char(30)[], dia date)
    RETURNS TABLE (codigo_producto char(30), existencia_empresa numeric, promedio_empresa numeric, promedio_linea numeric)
    LANGUAGE sql STABLE
AS $funcion$
    SELECT p.CODIGO_PRODUCTO,
           CASE WHEN c.despues THEN u.EXISTENCIA_EMPRESA ELSE m.EXISTENCIA_EMPRESA END,
           CASE WHEN c.despues THEN u.PROMEDIO_EMPRESA ELSE m.PROMEDIO_EMPRESA END,
           CASE WHEN p.TIPO_COSTO IN ('E', 'U') THEN
               (SELECT g.guardado
                  FROM (SELECT m.AUTORIZO_LINEA::timestamp AS autorizo, m.SECUENCIA_LINEA AS secuencia, '-infinity'::date AS dia,
                               '-infinity'::timestamp AS fecha, NULL::char(5) AS tipo, NULL::integer AS numero,
                               NULL::char(5) AS bodega, NULL::char(10) AS ubica, NULL::char(5) AS um, m.PROMEDIO_LINEA AS guardado
                         WHERE c.corte IS NOT NULL
                        UNION ALL
                        SELECT k.FECHA_AUTORIZO, k.SECUENCIA_AUTORIZO, k.FECHA_MOVIMIENTO::date, k.FECHA_MOVIMIENTO,
                               k.CODIGO_TIPO_MOVIMIENTO, k.NUMERO_MOVIMIENTO, k.CODIGO_BODEGA, k.CODIGO_UBICA, k.CODIGO_UM,
                               (SELECT d.COSTO_PROMEDIO_ST
                                  FROM in_rpt_linea(k.CODIGO_EMPRESA, k.CODIGO_BODEGA, k.CODIGO_TIPO_MOVIMIENTO, k.NUMERO_MOVIMIENTO,
                                                    k.CODIGO_UBICA, k.CODIGO_PRODUCTO, k.CODIGO_UM) d)
                          FROM IN_KARDEX_LINEA k
                         WHERE c.despues AND k.CODIGO_EMPRESA = empresa AND k.CODIGO_PRODUCTO = p.CODIGO_PRODUCTO
                           AND k.FECHA_MOVIMIENTO >= coalesce(c.corte, '-infinity'::date) AND k.FECHA_MOVIMIENTO < dia) g
                 ORDER BY g.autorizo DESC NULLS LAST, g.secuencia DESC NULLS LAST, g.dia DESC, g.fecha DESC, g.tipo DESC,
                          g.numero DESC, g.bodega DESC, g.ubica DESC, g.um DESC
                 LIMIT 1)
           END
      FROM IN_PRODUCTO p
     CROSS JOIN LATERAL (SELECT x.corte, x.ultima, x.ultima >= coalesce(x.corte, '-infinity'::date) AS despues
                           FROM (SELECT y.corte,
                                        -- A month start kept at the day itself says the product had
                                        -- lines before the day, none between: none is looked for.
                                        CASE WHEN y.corte = dia THEN '-infinity'::timestamp
                                             ELSE (SELECT max(z.FECHA_MOVIMIENTO) FROM IN_KARDEX_LINEA z
                                                    WHERE z.CODIGO_EMPRESA = empresa AND z.CODIGO_PRODUCTO = p.CODIGO_PRODUCTO
                                                      AND z.FECHA_MOVIMIENTO < dia) END AS ultima
                                   FROM (SELECT (SELECT max(s.FECHA_PERIODO) FROM IN_SALDO_PERIODO s
                                                  WHERE s.CODIGO_EMPRESA = empresa AND s.CODIGO_PRODUCTO = p.CODIGO_PRODUCTO
                                                    AND s.FECHA_PERIODO <= dia) AS corte
                                         -- (Each probe once, not at each use.)
                                         OFFSET 0) y
                                 OFFSET 0) x) c
      LEFT JOIN LATERAL (SELECT s.EXISTENCIA_EMPRESA, s.PROMEDIO_EMPRESA, s.PROMEDIO_LINEA, s.AUTORIZO_LINEA, s.SECUENCIA_LINEA
                           FROM IN_SALDO_PERIODO s
                          WHERE s.CODIGO_EMPRESA = empresa AND s.CODIGO_PRODUCTO = p.CODIGO_PRODUCTO AND s.FECHA_PERIODO = c.corte
                          LIMIT 1) m ON true
      LEFT JOIN LATERAL (SELECT z.EXISTENCIA_EMPRESA, z.PROMEDIO_EMPRESA FROM IN_KARDEX_LINEA z
                          WHERE c.despues AND z.CODIGO_EMPRESA = empresa AND z.CODIGO_PRODUCTO = p.CODIGO_PRODUCTO
                            AND z.FECHA_MOVIMIENTO < dia AND z.FECHA_MOVIMIENTO >= c.ultima::date
                          ORDER BY z.FECHA_MOVIMIENTO::date DESC, z.FECHA_AUTORIZO DESC, z.SECUENCIA_AUTORIZO DESC,
                                   z.FECHA_MOVIMIENTO DESC, z.CODIGO_TIPO_MOVIMIENTO DESC, z.NUMERO_MOVIMIENTO DESC,
                                   z.CODIGO_BODEGA DESC, z.CODIGO_UBICA DESC, z.CODIGO_UM DESC
                          LIMIT 1) u ON true
     WHERE p.CODIGO_EMPRESA = empresa AND (productos IS NULL OR p.CODIGO_PRODUCTO = ANY (productos)) AND c.ultima IS NOT NULL
$funcion$;

-- Per product of the list and warehouse (of the list; every one when Null) that had authorised
-- lines before the day: the warehouse's stock, and for the products valued at the warehouse's
-- average that average (with whether its last line kept one). Each product starts from its latest
-- month start at or before the day and reads only the lines after it of the warehouses asked.
-- Every warehouse: the products at the company's latest month start (all, without one) read that
-- month start's rows and their lines after it by date, each line's quantities from the lines of
-- those products and days (IX_IN_MOVIMIENTO_DET_PRODUCTO_FECHA) in one hashed join; the others (a
-- product whose last line came before that month) by product. Some warehouses: each product's
-- rows of them by key, their lines by warehouse and date, each line by its key.
CREATE OR REPLACE FUNCTION in_rpt_inicio_bodegas(empresa char, productos char(30)[], bodegas char(5)[], dia date)
    RETURNS TABLE (codigo_producto char(30), codigo_bodega char(5), existencia numeric, promedio_bodega numeric,
                   con_promedio_bodega boolean)
    LANGUAGE plpgsql STABLE ROWS 20000 SET search_path = public, pg_temp
    -- Planned for the day and the lists at hand, each call.
    SET plan_cache_mode = force_custom_plan
    SET jit = off SET work_mem = '64MB' SET hash_mem_multiplier = 4 SET enable_memoize = off
    -- (Set aside below for every warehouse's lines; back as it was on leaving.)
    SET enable_indexscan = on
AS $funcion$
#variable_conflict use_column
DECLARE
    todas    constant boolean := bodegas IS NULL;
    comun    date;
    desde    date;
    al_dia   char(30)[];
    otros    char(30)[];
    cortes   date[];
    valuados char(30)[];
    -- Every product of the company at the company's latest month start: no list to check on the
    -- month start's rows and the lines in date order (those of IN_MOVIMIENTO_DET are found by
    -- product: always by the list).
    cada     boolean;
BEGIN
    SELECT max(s.FECHA_PERIODO) INTO comun FROM IN_SALDO_PERIODO s
     WHERE s.CODIGO_EMPRESA = empresa AND s.FECHA_PERIODO <= dia;
    desde := coalesce(comun, '-infinity'::date);
    -- Each product's latest month start (at or before the company's).
    SELECT coalesce(array_agg(x.producto) FILTER (WHERE x.corte IS NOT DISTINCT FROM comun), '{}'),
           coalesce(array_agg(x.producto) FILTER (WHERE x.corte IS DISTINCT FROM comun), '{}'),
           coalesce(array_agg(x.corte) FILTER (WHERE x.corte IS DISTINCT FROM comun), '{}'),
           coalesce(array_agg(x.producto) FILTER (WHERE x.por_bodega), '{}')
      INTO al_dia, otros, cortes, valuados
      FROM (SELECT p.CODIGO_PRODUCTO AS producto, p.TIPO_COSTO = 'B' AS por_bodega,
                   (SELECT max(s.FECHA_PERIODO) FROM IN_SALDO_PERIODO s
                     WHERE s.CODIGO_EMPRESA = empresa AND s.CODIGO_PRODUCTO = p.CODIGO_PRODUCTO
                       AND s.FECHA_PERIODO <= comun) AS corte
              FROM IN_PRODUCTO p
             WHERE p.CODIGO_EMPRESA = empresa AND (productos IS NULL OR p.CODIGO_PRODUCTO = ANY (productos))
             -- (Each probe once, not at each use.)
            OFFSET 0) x;
    cada := productos IS NULL AND cardinality(otros) = 0;
    -- Every warehouse's month start and lines of a period are many rows, read through bitmaps in
    -- the order of their pages: by the date index one at a time they jump from page to page (the
    -- lines in date order lie apart as much as the history is long).
    IF todas THEN
        PERFORM set_config('enable_indexscan', 'off', true);
    END IF;
    RETURN QUERY
    WITH semillas AS MATERIALIZED (
        SELECT s.CODIGO_BODEGA AS bodega, s.CODIGO_PRODUCTO AS producto, s.EXISTENCIA_ST AS existencia,
               s.PROMEDIO_BODEGA AS promedio, s.CON_PROMEDIO_BODEGA AS con
          FROM IN_SALDO_PERIODO s
         WHERE todas AND s.CODIGO_EMPRESA = empresa AND s.FECHA_PERIODO = comun
           AND (CASE WHEN cada THEN NOT s.CODIGO_PRODUCTO = ANY (otros) ELSE s.CODIGO_PRODUCTO = ANY (al_dia) END)
        UNION ALL
        SELECT s.CODIGO_BODEGA, s.CODIGO_PRODUCTO, s.EXISTENCIA_ST, s.PROMEDIO_BODEGA, s.CON_PROMEDIO_BODEGA
          FROM unnest(CASE WHEN todas THEN otros ELSE al_dia || otros END,
                      CASE WHEN todas THEN cortes ELSE array_fill(comun, ARRAY[cardinality(al_dia)]) || cortes END) x(producto, corte)
          JOIN IN_SALDO_PERIODO s ON s.CODIGO_EMPRESA = empresa AND s.CODIGO_PRODUCTO = x.producto AND s.FECHA_PERIODO = x.corte
         WHERE todas OR s.CODIGO_BODEGA = ANY (bodegas)),
    movimientos AS MATERIALIZED (
        SELECT k.CODIGO_BODEGA AS bodega, k.CODIGO_PRODUCTO AS producto, k.FECHA_MOVIMIENTO::date AS dia,
               k.FECHA_AUTORIZO AS autorizo, k.SECUENCIA_AUTORIZO AS secuencia, k.FECHA_MOVIMIENTO AS fecha,
               k.CODIGO_TIPO_MOVIMIENTO AS tipo, k.NUMERO_MOVIMIENTO AS numero, k.CODIGO_UBICA AS ubica, k.CODIGO_UM AS um,
               d.ENTRADA_ST AS entrada, d.SALIDA_ST AS salida, d.COSTO_UNITARIO_ST AS costo,
               CASE WHEN d.COSTO_PROMEDIO_BP IS NOT NULL THEN 1 ELSE 0 END::numeric AS marca
          FROM IN_KARDEX_LINEA k
          JOIN IN_MOVIMIENTO_DET d ON d.CODIGO_EMPRESA = k.CODIGO_EMPRESA AND d.CODIGO_BODEGA = k.CODIGO_BODEGA
                                  AND d.CODIGO_TIPO_MOVIMIENTO = k.CODIGO_TIPO_MOVIMIENTO
                                  AND d.NUMERO_MOVIMIENTO = k.NUMERO_MOVIMIENTO AND d.CODIGO_UBICA = k.CODIGO_UBICA
                                  AND d.CODIGO_PRODUCTO = k.CODIGO_PRODUCTO AND d.CODIGO_UM = k.CODIGO_UM
                                  AND d.CODIGO_PRODUCTO = ANY (al_dia)
                                  AND d.FECHA_MOVIMIENTO >= desde AND d.FECHA_MOVIMIENTO < dia
         WHERE todas AND k.CODIGO_EMPRESA = empresa
           AND (CASE WHEN cada THEN NOT k.CODIGO_PRODUCTO = ANY (otros) ELSE k.CODIGO_PRODUCTO = ANY (al_dia) END)
           AND k.FECHA_MOVIMIENTO >= desde AND k.FECHA_MOVIMIENTO < dia
        UNION ALL
        SELECT k.CODIGO_BODEGA, k.CODIGO_PRODUCTO, k.FECHA_MOVIMIENTO::date, k.FECHA_AUTORIZO, k.SECUENCIA_AUTORIZO,
               k.FECHA_MOVIMIENTO, k.CODIGO_TIPO_MOVIMIENTO, k.NUMERO_MOVIMIENTO, k.CODIGO_UBICA, k.CODIGO_UM, d.ENTRADA_ST,
               d.SALIDA_ST, d.COSTO_UNITARIO_ST, CASE WHEN d.COSTO_PROMEDIO_BP IS NOT NULL THEN 1 ELSE 0 END
          FROM (SELECT k.* FROM IN_KARDEX_LINEA k
                 WHERE NOT todas AND k.CODIGO_EMPRESA = empresa AND k.CODIGO_BODEGA = ANY (bodegas)
                   AND k.FECHA_MOVIMIENTO >= desde AND k.FECHA_MOVIMIENTO < dia
                   AND (CASE WHEN cada THEN NOT k.CODIGO_PRODUCTO = ANY (otros) ELSE k.CODIGO_PRODUCTO = ANY (al_dia) END)
                UNION ALL
                SELECT k.* FROM unnest(otros, cortes) x(producto, corte)
                  JOIN IN_KARDEX_LINEA k ON k.CODIGO_EMPRESA = empresa AND k.CODIGO_PRODUCTO = x.producto
                                        AND k.FECHA_MOVIMIENTO >= coalesce(x.corte, '-infinity'::date)
                                        AND k.FECHA_MOVIMIENTO < dia
                 WHERE todas OR k.CODIGO_BODEGA = ANY (bodegas)) k
          CROSS JOIN LATERAL in_rpt_linea(k.CODIGO_EMPRESA, k.CODIGO_BODEGA, k.CODIGO_TIPO_MOVIMIENTO, k.NUMERO_MOVIMIENTO,
                                          k.CODIGO_UBICA, k.CODIGO_PRODUCTO, k.CODIGO_UM) d),
    -- The stock: the month start's and the lines' after it, each summed in one hashed pass (the
    -- month start's figure and the lines' sum added keep the scale a sum over both has).
    sumas AS (
        SELECT m.bodega, m.producto, sum(m.entrada - m.salida) AS suma FROM movimientos m GROUP BY m.bodega, m.producto),
    -- The warehouse's average over its own lines from the month start's, for the products valued
    -- at it, whose lines alone are sorted for it.
    bodega_prom AS (
        SELECT l.bodega, l.producto,
               in_rpt_promedio_estado(l.entrada, l.salida, l.costo, l.semilla, l.marca
                                      ORDER BY l.dia, l.autorizo, l.secuencia, l.fecha, l.tipo, l.numero, l.ubica, l.um)
                   AS estado
          FROM (SELECT s.bodega, s.producto, '-infinity'::date AS dia, NULL::timestamp AS autorizo, NULL::bigint AS secuencia,
                       '-infinity'::timestamp AS fecha, NULL::char(5) AS tipo, NULL::integer AS numero, NULL::char(10) AS ubica,
                       NULL::char(5) AS um, s.existencia AS entrada, 0::numeric AS salida, NULL::numeric AS costo,
                       NULL::numeric AS marca, ARRAY[s.existencia, s.promedio, CASE WHEN s.con THEN 1 ELSE 0 END] AS semilla
                  FROM semillas s WHERE s.producto = ANY (valuados)
                UNION ALL
                SELECT m.bodega, m.producto, m.dia, m.autorizo, m.secuencia, m.fecha, m.tipo, m.numero, m.ubica, m.um, m.entrada,
                       m.salida, m.costo, m.marca, NULL
                  FROM movimientos m WHERE m.producto = ANY (valuados)) l
         GROUP BY l.bodega, l.producto)
    SELECT coalesce(s.producto, m.producto), coalesce(s.bodega, m.bodega),
           (coalesce(s.existencia - 0, 0) + coalesce(m.suma, 0)), bp.estado[2], bp.estado[3] = 1
      FROM semillas s
      FULL JOIN sumas m ON m.bodega = s.bodega AND m.producto = s.producto
      LEFT JOIN bodega_prom bp ON bp.bodega = coalesce(s.bodega, m.bodega) AND bp.producto = coalesce(s.producto, m.producto);
END
$funcion$;

-- The products and warehouses of a report's bounds as the lists the figures above take (Null for
-- every one when the bounds leave none out).
CREATE OR REPLACE FUNCTION in_rpt_lista_productos(empresa char, producto_i text, producto_f text, servicios boolean)
    RETURNS char(30)[]
    LANGUAGE sql STABLE
    RETURN CASE WHEN NOT servicios OR nullif(btrim(producto_i), '') IS NOT NULL OR nullif(btrim(producto_f), '') IS NOT NULL
                THEN ARRAY(SELECT p.codigo_producto FROM in_rpt_productos(empresa, producto_i, producto_f, servicios) p) END;
CREATE OR REPLACE FUNCTION in_rpt_lista_bodegas(empresa char, bodega_i text, bodega_f text)
    RETURNS char(5)[]
    LANGUAGE sql STABLE
    RETURN CASE WHEN nullif(btrim(bodega_i), '') IS NOT NULL OR nullif(btrim(bodega_f), '') IS NOT NULL
                THEN ARRAY(SELECT b.codigo_bodega FROM in_rpt_bodegas(empresa, bodega_i, bodega_f) b) END;

-- Stock at the start of a day (momento: its first moment) per warehouse and product of the bounds
-- that had authorised lines by then, and the average in force then.
CREATE OR REPLACE FUNCTION in_rpt_saldos(empresa char, bodega_i text, bodega_f text, producto_i text,
                                         producto_f text, servicios boolean, momento timestamp)
    RETURNS TABLE (codigo_bodega char(5), codigo_producto char(30), saldo numeric, promedio numeric)
    LANGUAGE plpgsql STABLE ROWS 20000 SET search_path = public, pg_temp
    -- (Its rows, every warehouse's and product's, kept in memory.)
    SET plan_cache_mode = force_custom_plan SET jit = off SET work_mem = '64MB'
AS $funcion$
#variable_conflict use_column
DECLARE
    productos constant char(30)[] := in_rpt_lista_productos(empresa, producto_i, producto_f, servicios);
    bodegas   constant char(5)[] := in_rpt_lista_bodegas(empresa, bodega_i, bodega_f);
    dia       constant date := momento::date;
BEGIN
    -- The figures kept are those after whole days.
    IF momento IS DISTINCT FROM dia::timestamp THEN
        RAISE EXCEPTION 'Las existencias se leen al inicio de un día, no a las %', momento USING ERRCODE = '22023';
    END IF;
    RETURN QUERY
    -- (Its figures taken once per product, as plain values: in_rpt_costo is inlined over them.)
    WITH empresa_inicio AS MATERIALIZED (
        SELECT * FROM in_rpt_inicio_empresa(empresa, productos, dia))
    SELECT s.codigo_bodega, s.codigo_producto, s.existencia,
           in_rpt_costo(p.TIPO_COSTO, e.promedio_empresa, e.promedio_linea,
                        CASE WHEN s.con_promedio_bodega THEN s.promedio_bodega END, p.COSTO_ACTIVO)
      FROM in_rpt_inicio_bodegas(empresa, productos, bodegas, dia) s
      JOIN empresa_inicio e ON e.codigo_producto = s.codigo_producto
      JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = empresa AND p.CODIGO_PRODUCTO = s.codigo_producto;
END
$funcion$;

REVOKE ALL ON FUNCTION in_rpt_bodegas(char, text, text), in_rpt_productos(char, text, text, boolean),
                       in_rpt_estado(char, text, text, boolean, timestamp, boolean, boolean, char[], boolean),
                       in_rpt_linea(char, char, char, integer, char, char, char),
                       in_rpt_inicio_empresa(char, char[], date), in_rpt_inicio_bodegas(char, char[], char[], date),
                       in_rpt_lista_productos(char, text, text, boolean), in_rpt_lista_bodegas(char, text, text),
                       in_rpt_saldos(char, text, text, text, text, boolean, timestamp)
    FROM PUBLIC, qev_usuarios, qev_administradores;

-- The figures kept without a close. IN_KARDEX_LINEA holds every authorised line with the
-- company's stock and moving average after it in date order; IN_SALDO_PERIODO, per product, its
-- figures at every month start after its first line up to the month of its last one. Both are
-- kept by the movements' triggers: the lines of the movements a statement authorised, changed or
-- removed go into (or out of) IN_KARDEX_LINEA, and for each product touched, from the earliest day
-- touched on, the company's figures after each of its lines and its month starts are worked out
-- again (a back-dated line: every later month of its products, from the month before it). The
-- work of a product holds that product's row (IN_PRODUCTO, FOR NO KEY UPDATE, as the
-- authorisation already does): saves of other products and of other companies never wait for it.

-- The company's stock and average after a product's last line before a moment (none before its
-- first). Inlined where called: the latest day's lines before it, by index, the last in order.
CREATE OR REPLACE FUNCTION in_kardex_anterior(empresa char, producto char, antes timestamp)
    RETURNS TABLE (existencia numeric, promedio numeric)
    LANGUAGE sql STABLE
AS $funcion$
    SELECT z.EXISTENCIA_EMPRESA, z.PROMEDIO_EMPRESA FROM IN_KARDEX_LINEA z
     WHERE z.CODIGO_EMPRESA = empresa AND z.CODIGO_PRODUCTO = producto AND z.FECHA_MOVIMIENTO < antes
       AND z.FECHA_MOVIMIENTO >= (SELECT max(y.FECHA_MOVIMIENTO) FROM IN_KARDEX_LINEA y
                                   WHERE y.CODIGO_EMPRESA = empresa AND y.CODIGO_PRODUCTO = producto
                                     AND y.FECHA_MOVIMIENTO < antes)::date
     ORDER BY z.FECHA_MOVIMIENTO::date DESC, z.FECHA_AUTORIZO DESC, z.SECUENCIA_AUTORIZO DESC, z.FECHA_MOVIMIENTO DESC,
              z.CODIGO_TIPO_MOVIMIENTO DESC, z.NUMERO_MOVIMIENTO DESC, z.CODIGO_BODEGA DESC, z.CODIGO_UBICA DESC,
              z.CODIGO_UM DESC
     LIMIT 1
$funcion$;

-- Whether a line sorts before another in the ledger's order (an authorisation without its second
-- or sequence after those with them, as the sorts put it). Inlined where called: a row comparison
-- of the columns of IX_IN_KARDEX_LINEA_ORDEN after the company and product, which that index
-- serves as a range.
CREATE OR REPLACE FUNCTION in_kardex_antes(l in_kardex_linea, p in_kardex_linea) RETURNS boolean
    LANGUAGE sql IMMUTABLE
AS $funcion$
    SELECT (l.FECHA_MOVIMIENTO::date, coalesce(l.FECHA_AUTORIZO, 'infinity'), coalesce(l.SECUENCIA_AUTORIZO, 9223372036854775807),
            l.FECHA_MOVIMIENTO, l.CODIGO_TIPO_MOVIMIENTO, l.NUMERO_MOVIMIENTO, l.CODIGO_BODEGA, l.CODIGO_UBICA, l.CODIGO_UM)
         < (p.FECHA_MOVIMIENTO::date, coalesce(p.FECHA_AUTORIZO, 'infinity'), coalesce(p.SECUENCIA_AUTORIZO, 9223372036854775807),
            p.FECHA_MOVIMIENTO, p.CODIGO_TIPO_MOVIMIENTO, p.NUMERO_MOVIMIENTO, p.CODIGO_BODEGA, p.CODIGO_UBICA, p.CODIGO_UM)
$funcion$;

-- The company's stock and average after its product's last line before a line's place (posicion:
-- a line of IN_KARDEX_LINEA, its figures unread; none before the product's first). One probe of
-- IX_IN_KARDEX_LINEA_ORDEN, the only index in the ledger's order (in_kardex_antes, inlined, is a
-- row comparison of its columns): the last of the keys below the place's.
CREATE OR REPLACE FUNCTION in_kardex_previa(empresa char, posicion in_kardex_linea)
    RETURNS TABLE (existencia numeric, promedio numeric)
    LANGUAGE sql STABLE
AS $funcion$
    SELECT z.EXISTENCIA_EMPRESA, z.PROMEDIO_EMPRESA FROM IN_KARDEX_LINEA z
     WHERE z.CODIGO_EMPRESA = empresa AND z.CODIGO_PRODUCTO = posicion.CODIGO_PRODUCTO
       AND in_kardex_antes(z, posicion)
     ORDER BY z.FECHA_MOVIMIENTO::date DESC, coalesce(z.FECHA_AUTORIZO, 'infinity') DESC,
              coalesce(z.SECUENCIA_AUTORIZO, 9223372036854775807) DESC, z.FECHA_MOVIMIENTO DESC, z.CODIGO_TIPO_MOVIMIENTO DESC,
              z.NUMERO_MOVIMIENTO DESC, z.CODIGO_BODEGA DESC, z.CODIGO_UBICA DESC, z.CODIGO_UM DESC
     LIMIT 1
$funcion$;

-- The company's stock and average after each line of the products given from the first line of
-- each that changed on (desdes: per product, the place of its earliest line written or removed, a
-- line of IN_KARDEX_LINEA whose figures are not read), started from the figures of its last line
-- before that place. Only the lines at or after it are read (one range of IX_IN_KARDEX_LINEA_ORDEN
-- per product) and only those are looked up in IN_MOVIMIENTO_DET; only rows whose figures change
-- are written. A new authorisation's lines sort last and are written with their figures
-- (in_kardex_mueve): this is for lines placed before others, and for lines removed. Every read is by
-- key from the places given, whatever the planner believes of the ledger's size (a young ledger's
-- statistics made it read the company's every line twice, to hash them, for a save of a few).
DROP FUNCTION IF EXISTS in_kardex_figuras(char, char[], date[]);
CREATE OR REPLACE FUNCTION in_kardex_figuras(empresa char, desdes in_kardex_linea[]) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET jit = off SET work_mem = '64MB'
    SET enable_seqscan = off SET enable_bitmapscan = off SET enable_hashjoin = off SET enable_mergejoin = off
AS $funcion$
#variable_conflict use_column
BEGIN
    UPDATE IN_KARDEX_LINEA k SET EXISTENCIA_EMPRESA = r.estado[1], PROMEDIO_EMPRESA = r.estado[2]
      FROM (SELECT l.*,
                   in_rpt_promedio_estado(l.entrada, l.salida, l.costo, l.semilla, NULL)
                       OVER (PARTITION BY l.producto
                             ORDER BY l.dia, l.autorizo, l.secuencia, l.fecha, l.tipo, l.numero, l.bodega, l.ubica, l.um
                             ROWS UNBOUNDED PRECEDING) AS estado
              FROM (SELECT x.CODIGO_PRODUCTO AS producto, '-infinity'::date AS dia, NULL::timestamp AS autorizo,
                           NULL::bigint AS secuencia, NULL::timestamp AS fecha, NULL::char(5) AS tipo, NULL::integer AS numero,
                           NULL::char(5) AS bodega, NULL::char(10) AS ubica, NULL::char(5) AS um, 0::numeric AS entrada,
                           0::numeric AS salida, NULL::numeric AS costo,
                           coalesce((SELECT ARRAY[a.existencia, a.promedio] FROM in_kardex_previa(empresa, x) a),
                                    '{0,0}') AS semilla, NULL::tid AS id
                      FROM unnest(desdes) x
                    UNION ALL
                    SELECT k.CODIGO_PRODUCTO, k.FECHA_MOVIMIENTO::date, k.FECHA_AUTORIZO, k.SECUENCIA_AUTORIZO, k.FECHA_MOVIMIENTO,
                           k.CODIGO_TIPO_MOVIMIENTO, k.NUMERO_MOVIMIENTO, k.CODIGO_BODEGA, k.CODIGO_UBICA, k.CODIGO_UM,
                           d.ENTRADA_ST, d.SALIDA_ST, d.COSTO_UNITARIO_ST, NULL, k.ctid
                      -- The lines at or after the place, found before any of them is looked up
                      -- (each written back by its row address: the product's lock keeps it).
                      -- One range scan of IX_IN_KARDEX_LINEA_ORDEN per product: the keys of
                      -- in_kardex_antes at or above the place's.
                      FROM (SELECT k.ctid, k.* FROM unnest(desdes) x
                              JOIN IN_KARDEX_LINEA k
                                ON k.CODIGO_EMPRESA = empresa AND k.CODIGO_PRODUCTO = x.CODIGO_PRODUCTO
                               AND (k.FECHA_MOVIMIENTO::date, coalesce(k.FECHA_AUTORIZO, 'infinity'),
                                    coalesce(k.SECUENCIA_AUTORIZO, 9223372036854775807), k.FECHA_MOVIMIENTO,
                                    k.CODIGO_TIPO_MOVIMIENTO, k.NUMERO_MOVIMIENTO, k.CODIGO_BODEGA, k.CODIGO_UBICA, k.CODIGO_UM)
                                >= (x.FECHA_MOVIMIENTO::date, coalesce(x.FECHA_AUTORIZO, 'infinity'),
                                    coalesce(x.SECUENCIA_AUTORIZO, 9223372036854775807), x.FECHA_MOVIMIENTO,
                                    x.CODIGO_TIPO_MOVIMIENTO, x.NUMERO_MOVIMIENTO, x.CODIGO_BODEGA, x.CODIGO_UBICA, x.CODIGO_UM)
                            OFFSET 0) k
                     CROSS JOIN LATERAL (SELECT d.ENTRADA_ST, d.SALIDA_ST, d.COSTO_UNITARIO_ST FROM IN_MOVIMIENTO_DET d
                                          WHERE d.CODIGO_EMPRESA = k.CODIGO_EMPRESA AND d.CODIGO_BODEGA = k.CODIGO_BODEGA
                                            AND d.CODIGO_TIPO_MOVIMIENTO = k.CODIGO_TIPO_MOVIMIENTO
                                            AND d.NUMERO_MOVIMIENTO = k.NUMERO_MOVIMIENTO AND d.CODIGO_UBICA = k.CODIGO_UBICA
                                            AND d.CODIGO_PRODUCTO = k.CODIGO_PRODUCTO AND d.CODIGO_UM = k.CODIGO_UM
                                          LIMIT 1) d) l) r
     WHERE r.dia > '-infinity' AND k.ctid = r.id
       AND (k.EXISTENCIA_EMPRESA IS DISTINCT FROM r.estado[1] OR k.PROMEDIO_EMPRESA IS DISTINCT FROM r.estado[2]);
END
$funcion$;
COMMENT ON FUNCTION in_kardex_figuras(char, in_kardex_linea[]) IS
    'The company''s stock and average after each line of products, from the first line that changed on';

-- The products of a save (productos, each with its day in desdes; the earliest day of each, d)
-- with a month start after their base to work out, or kept after it, with their figures: whether
-- costed by layers (capas), its latest month start at or before the day (base), its latest one
-- (antes), the month after its first line (primero) and the month of its last (ultimo). One SQL
-- statement, inlined where it is called: in_periodo_pendientes plans it once per connection,
-- in_periodo_mantiene inside its own statement, for the products at hand.
-- Each figure is read once per product (a lateral subquery each, never a subquery the planner
-- copies into both the condition and the row), and only where it tells: antes first, which is the
-- base too when at or before the day (the usual save); primero only without a base (a base is a
-- month start kept after a line, before the day, that the save left where it was: the first line
-- is before it, and greatest() below takes the base's month after). Every probe is one descent of
-- the key it asks for, whatever the statistics say: a month start's of PK_IN_SALDO_PERIODO (its
-- order, to the warehouse, is no other index's), a line's of IX_IN_KARDEX_LINEA_PRODUCTO (read
-- from the index alone); the product's cost type by its key, for those listed only.
CREATE OR REPLACE FUNCTION in_periodo_productos(empresa char, productos char(30)[], desdes date[])
    RETURNS TABLE (p char(30), d date, capas boolean, base date, antes date, primero date, ultimo date)
    LANGUAGE sql STABLE
AS $funcion$
    SELECT v.p, v.d,
           -- Each product listed by its key, after the list (never the list read again for each
           -- product); not read where the column is not asked for.
           (SELECT p.TIPO_COSTO IN ('E', 'U') FROM IN_PRODUCTO p
             WHERE p.CODIGO_EMPRESA = empresa AND p.CODIGO_PRODUCTO = v.p LIMIT 1) AS capas,
           v.base, v.antes, v.primero, v.ultimo
      FROM (
        SELECT u.p, u.d, b.base, a.antes, f.primero, l.ultimo
          FROM (SELECT t.p, min(t.d) AS d FROM unnest(productos, desdes) t(p, d) GROUP BY t.p) u
          LEFT JOIN LATERAL (SELECT s.FECHA_PERIODO AS antes FROM IN_SALDO_PERIODO s
                              WHERE s.CODIGO_EMPRESA = empresa AND s.CODIGO_PRODUCTO = u.p
                              ORDER BY s.CODIGO_EMPRESA DESC, s.CODIGO_PRODUCTO DESC, s.FECHA_PERIODO DESC, s.CODIGO_BODEGA DESC
                              LIMIT 1) a ON true
          CROSS JOIN LATERAL (SELECT CASE WHEN a.antes IS NULL OR a.antes <= u.d THEN a.antes
                                          ELSE (SELECT s.FECHA_PERIODO FROM IN_SALDO_PERIODO s
                                                 WHERE s.CODIGO_EMPRESA = empresa AND s.CODIGO_PRODUCTO = u.p
                                                   AND s.FECHA_PERIODO <= u.d
                                                 ORDER BY s.CODIGO_EMPRESA DESC, s.CODIGO_PRODUCTO DESC, s.FECHA_PERIODO DESC,
                                                          s.CODIGO_BODEGA DESC
                                                 LIMIT 1) END AS base
                              OFFSET 0) b
          -- The product's first and last lines' months, each one descent of
          -- IX_IN_KARDEX_LINEA_PRODUCTO read from the index alone (the company's index by date
          -- would have to pass over the lines of other products to find one).
          CROSS JOIN LATERAL (SELECT CASE WHEN b.base IS NULL
                                          THEN (SELECT (date_trunc('month', min(k.FECHA_MOVIMIENTO)) + interval '1 month')::date
                                                  FROM IN_KARDEX_LINEA k
                                                 WHERE k.CODIGO_EMPRESA = empresa AND k.CODIGO_PRODUCTO = u.p)
                                          END AS primero
                              OFFSET 0) f
          CROSS JOIN LATERAL (SELECT date_trunc('month', max(k.FECHA_MOVIMIENTO))::date AS ultimo FROM IN_KARDEX_LINEA k
                               WHERE k.CODIGO_EMPRESA = empresa AND k.CODIGO_PRODUCTO = u.p) l
         WHERE a.antes > coalesce(b.base, '-infinity'::date)
            OR greatest(f.primero::timestamp, b.base + interval '1 month') <= l.ultimo) v
$funcion$;
COMMENT ON FUNCTION in_periodo_productos(char, char[], date[]) IS
    'The products of a save whose month starts have to be worked out again, with the figures that say from where';

-- The products of a save whose month starts need work (in_periodo_productos), for
-- in_periodo_mantiene: planned once per connection, at its first call (the caller plans its own
-- statements for the products at hand), so a save with none, a line in the latest month of each of
-- its products and none kept after it, costs a few reads.
DROP FUNCTION IF EXISTS in_periodo_pendientes(char, char[], date[]);
CREATE OR REPLACE FUNCTION in_periodo_pendientes(empresa char, productos char(30)[], desdes date[], OUT lista char(30)[])
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp SET plan_cache_mode = force_generic_plan
    -- Its probes need no sort and no pass over a table: a plan made while the tables were young
    -- (kept for the connection) took the company's lines by date and sorted them, for each product.
    SET enable_seqscan = off SET enable_bitmapscan = off SET enable_sort = off
AS $funcion$
#variable_conflict use_column
BEGIN
    SELECT array_agg(v.p) INTO lista FROM in_periodo_productos(empresa, productos, desdes) v;
END
$funcion$;
COMMENT ON FUNCTION in_periodo_pendientes(char, char[], date[]) IS
    'The products of a save whose month starts in_periodo_mantiene has to work out again';

-- The month starts of the products given worked out again after each one's day (desdes), up to the
-- month of each one's last line, in one statement over every product at once: each product from
-- its latest month start kept at or before its day (its base; its first line without one) and its
-- lines after it. The warehouses whose lines changed (bodegas, beside productos; every warehouse
-- where Null, and every one of a layer-costed product) have their own figures worked out again
-- from the base; the others keep theirs in the months already kept and carry them on, from their
-- latest month start kept, into new months. Every warehouse's row takes the company's figures at
-- that month start: those after the product's last line before it (IN_KARDEX_LINEA). Only rows
-- whose figures change are written; the months a product no longer reaches, and a warehouse's
-- month with no line of it before, go. Returns the rows written.
DROP FUNCTION IF EXISTS in_periodo_escribe(char, date, char[]);
DROP FUNCTION IF EXISTS in_periodo_mantiene(char, char[], date[]);
CREATE OR REPLACE FUNCTION in_periodo_mantiene(empresa char, productos char(30)[], desdes date[],
                                               bodegas char(5)[] DEFAULT NULL) RETURNS bigint
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    -- One statement over many lines, planned for the products at hand.
    SET jit = off SET work_mem = '256MB' SET plan_cache_mode = force_custom_plan
AS $funcion$
#variable_conflict use_column
DECLARE
    todas constant boolean := bodegas IS NULL;
    filas bigint;
    x_p       char(30)[];
BEGIN
    -- The products with a month start after their base to work out, or kept after it (a line in
    -- the latest month, the usual save, leaves the others as they were); none: nothing planned.
    x_p := in_periodo_pendientes(empresa, productos, desdes);
    IF x_p IS NULL THEN
        RETURN 0;
    END IF;
    -- (Worked out again here, inside the statement, from the same keyed reads: planned over the
    -- lists above, a back-dated entry of a thousand products ran for minutes instead of seconds.)
    WITH x AS MATERIALIZED (SELECT * FROM in_periodo_productos(empresa, productos, desdes)),
    tocadas AS MATERIALIZED (
        SELECT DISTINCT t.p, t.b FROM unnest(productos, bodegas) t(p, b) WHERE NOT todas),
    -- Per warehouse and product: the month start it starts from (the base where worked out again,
    -- else its latest one), as a first line, then its lines after it.
    lineas AS MATERIALIZED (
        SELECT s.CODIGO_PRODUCTO AS p, s.CODIGO_BODEGA AS b, s.FECHA_PERIODO AS mes, s.FECHA_PERIODO AS desde,
               '-infinity'::date AS dia, s.AUTORIZO_LINEA::timestamp AS autorizo, s.SECUENCIA_LINEA AS secuencia,
               '-infinity'::timestamp AS fecha, NULL::char(5) AS tipo, NULL::integer AS numero, NULL::char(10) AS ubica,
               NULL::char(5) AS um, s.EXISTENCIA_ST AS entrada, 0::numeric AS salida, NULL::numeric AS costo,
               CASE WHEN s.CON_PROMEDIO_BODEGA THEN 1 ELSE 0 END::numeric AS marca, s.PROMEDIO_LINEA AS guardado,
               ARRAY[s.EXISTENCIA_ST, s.PROMEDIO_BODEGA, CASE WHEN s.CON_PROMEDIO_BODEGA THEN 1 ELSE 0 END] AS semilla
          FROM x JOIN IN_SALDO_PERIODO s ON s.CODIGO_EMPRESA = empresa AND s.CODIGO_PRODUCTO = x.p
                                        AND s.FECHA_PERIODO IN (x.base, x.antes)
         WHERE s.FECHA_PERIODO = CASE WHEN todas OR x.capas OR EXISTS (SELECT FROM tocadas t WHERE t.p = x.p AND t.b = s.CODIGO_BODEGA)
                                      THEN x.base ELSE x.antes END
        UNION ALL
        SELECT k.CODIGO_PRODUCTO, k.CODIGO_BODEGA, (date_trunc('month', k.FECHA_MOVIMIENTO) + interval '1 month')::date,
               k.desde, k.FECHA_MOVIMIENTO::date, k.FECHA_AUTORIZO, k.SECUENCIA_AUTORIZO, k.FECHA_MOVIMIENTO,
               k.CODIGO_TIPO_MOVIMIENTO, k.NUMERO_MOVIMIENTO, k.CODIGO_UBICA, k.CODIGO_UM, d.ENTRADA_ST, d.SALIDA_ST,
               d.COSTO_UNITARIO_ST, CASE WHEN d.COSTO_PROMEDIO_BP IS NOT NULL THEN 1 ELSE 0 END, d.COSTO_PROMEDIO_ST, NULL
          FROM (SELECT k.*, CASE WHEN todas OR x.capas
                                      OR EXISTS (SELECT FROM tocadas t WHERE t.p = x.p AND t.b = k.CODIGO_BODEGA)
                                 THEN x.base ELSE x.antes END AS desde
                  FROM x JOIN IN_KARDEX_LINEA k ON k.CODIGO_EMPRESA = empresa AND k.CODIGO_PRODUCTO = x.p
                                               AND k.FECHA_MOVIMIENTO >= coalesce(x.base, '-infinity'::date)) k
          -- Each line by its key.
          CROSS JOIN LATERAL (SELECT d.* FROM IN_MOVIMIENTO_DET d
                               WHERE d.CODIGO_EMPRESA = k.CODIGO_EMPRESA AND d.CODIGO_BODEGA = k.CODIGO_BODEGA
                                 AND d.CODIGO_TIPO_MOVIMIENTO = k.CODIGO_TIPO_MOVIMIENTO
                                 AND d.NUMERO_MOVIMIENTO = k.NUMERO_MOVIMIENTO AND d.CODIGO_UBICA = k.CODIGO_UBICA
                                 AND d.CODIGO_PRODUCTO = k.CODIGO_PRODUCTO AND d.CODIGO_UM = k.CODIGO_UM
                               LIMIT 1) d
         WHERE k.FECHA_MOVIMIENTO >= coalesce(k.desde, '-infinity'::date)),
    -- The warehouse's stock and average after each line, kept at the last line of each month (mes:
    -- the month start from which it counts).
    estados AS (
        SELECT l.p, l.b, l.mes, l.desde, sum(l.entrada - l.salida) OVER w AS existencia,
               in_rpt_promedio_estado(l.entrada, l.salida, l.costo, l.semilla, l.marca) OVER w AS estado,
               lead(l.mes) OVER w AS siguiente
          FROM lineas l
        WINDOW w AS (PARTITION BY l.p, l.b ORDER BY l.dia, l.autorizo, l.secuencia, l.fecha, l.tipo, l.numero, l.ubica, l.um
                     ROWS UNBOUNDED PRECEDING)),
    grupos AS (
        SELECT e.*, lead(e.mes) OVER (PARTITION BY e.p, e.b ORDER BY e.mes) AS hasta
          FROM estados e WHERE e.siguiente IS DISTINCT FROM e.mes),
    -- Each month start after the warehouse's start, up to the product's last month.
    bodega_mes AS (
        SELECT g.p, g.b, m::date AS mes, g.existencia, g.estado[2] AS promedio_bodega,
               coalesce(g.estado[3] = 1, false) AS con_promedio_bodega
          FROM grupos g JOIN x ON x.p = g.p
         CROSS JOIN LATERAL generate_series(CASE WHEN g.mes > coalesce(g.desde, '-infinity'::date) THEN g.mes::timestamp
                                                 ELSE g.mes + interval '1 month' END,
                                            least(g.hasta - interval '1 month', x.ultimo::timestamp), interval '1 month') m),
    -- The product's month starts after its base.
    meses AS MATERIALIZED (
        SELECT x.p, x.capas, m::date AS mes FROM x
         CROSS JOIN LATERAL generate_series(greatest(x.primero::timestamp, x.base + interval '1 month'), x.ultimo::timestamp,
                                            interval '1 month') m),
    -- The company's figures at each: those after the product's last line before it.
    empresa_mes AS MATERIALIZED (
        SELECT m.p, m.mes, z.EXISTENCIA_EMPRESA, z.PROMEDIO_EMPRESA
          FROM meses m
         CROSS JOIN LATERAL in_kardex_anterior(empresa, m.p, m.mes) z(EXISTENCIA_EMPRESA, PROMEDIO_EMPRESA)),
    -- A layer-costed product's: the average its line authorised last before the month start
    -- stored, with that authorisation's order. Its lines ranked by authorisation, latest first;
    -- the best rank up to each month.
    capas AS MATERIALIZED (
        SELECT l.p, l.mes, l.guardado, l.autorizo, l.secuencia,
               row_number() OVER (PARTITION BY l.p ORDER BY l.autorizo DESC NULLS LAST, l.secuencia DESC NULLS LAST, l.dia DESC,
                                                        l.fecha DESC, l.tipo DESC, l.numero DESC, l.b DESC, l.ubica DESC,
                                                        l.um DESC) AS orden
          FROM lineas l JOIN x ON x.p = l.p AND x.capas),
    capas_grupo AS (
        SELECT c.p, c.mes, min(min(c.orden)) OVER (PARTITION BY c.p ORDER BY c.mes) AS mejor,
               lead(c.mes) OVER (PARTITION BY c.p ORDER BY c.mes) AS hasta
          FROM capas c GROUP BY c.p, c.mes),
    capas_mes AS MATERIALIZED (
        SELECT m.p, m.mes, c.guardado, c.autorizo, c.secuencia
          FROM meses m
          JOIN capas_grupo g ON g.p = m.p AND g.mes <= m.mes AND (g.hasta IS NULL OR g.hasta > m.mes)
          JOIN capas c ON c.p = g.p AND c.orden = g.mejor
         WHERE m.capas),
    nuevas AS MATERIALIZED (
        SELECT b.p, b.b, b.mes, b.existencia, b.promedio_bodega, b.con_promedio_bodega, e.EXISTENCIA_EMPRESA,
               e.PROMEDIO_EMPRESA, c.guardado, c.autorizo, c.secuencia
          FROM bodega_mes b
          JOIN empresa_mes e ON e.p = b.p AND e.mes = b.mes
          LEFT JOIN capas_mes c ON c.p = b.p AND c.mes = b.mes),
    quitadas AS (
        DELETE FROM IN_SALDO_PERIODO s USING x
         WHERE s.CODIGO_EMPRESA = empresa AND s.CODIGO_PRODUCTO = x.p AND s.FECHA_PERIODO > coalesce(x.base, '-infinity'::date)
           AND (x.ultimo IS NULL OR s.FECHA_PERIODO > x.ultimo
                OR ((todas OR x.capas OR EXISTS (SELECT FROM tocadas t WHERE t.p = x.p AND t.b = s.CODIGO_BODEGA))
                    AND NOT EXISTS (SELECT FROM nuevas n WHERE n.p = x.p AND n.b = s.CODIGO_BODEGA AND n.mes = s.FECHA_PERIODO)))),
    puestas AS (
        INSERT INTO IN_SALDO_PERIODO AS s (CODIGO_EMPRESA, CODIGO_PRODUCTO, FECHA_PERIODO, CODIGO_BODEGA, EXISTENCIA_ST,
                                           PROMEDIO_BODEGA, CON_PROMEDIO_BODEGA, EXISTENCIA_EMPRESA, PROMEDIO_EMPRESA,
                                           PROMEDIO_LINEA, AUTORIZO_LINEA, SECUENCIA_LINEA)
        SELECT empresa, n.p, n.mes, n.b, n.existencia, n.promedio_bodega, n.con_promedio_bodega, n.EXISTENCIA_EMPRESA,
               n.PROMEDIO_EMPRESA, n.guardado, n.autorizo, n.secuencia
          FROM nuevas n
        ON CONFLICT ON CONSTRAINT PK_IN_SALDO_PERIODO DO UPDATE
           SET EXISTENCIA_ST = EXCLUDED.EXISTENCIA_ST, PROMEDIO_BODEGA = EXCLUDED.PROMEDIO_BODEGA,
               CON_PROMEDIO_BODEGA = EXCLUDED.CON_PROMEDIO_BODEGA, EXISTENCIA_EMPRESA = EXCLUDED.EXISTENCIA_EMPRESA,
               PROMEDIO_EMPRESA = EXCLUDED.PROMEDIO_EMPRESA, PROMEDIO_LINEA = EXCLUDED.PROMEDIO_LINEA,
               AUTORIZO_LINEA = EXCLUDED.AUTORIZO_LINEA, SECUENCIA_LINEA = EXCLUDED.SECUENCIA_LINEA
         WHERE (s.EXISTENCIA_ST, s.PROMEDIO_BODEGA, s.CON_PROMEDIO_BODEGA, s.EXISTENCIA_EMPRESA, s.PROMEDIO_EMPRESA,
                s.PROMEDIO_LINEA, s.AUTORIZO_LINEA, s.SECUENCIA_LINEA)
               IS DISTINCT FROM (EXCLUDED.EXISTENCIA_ST, EXCLUDED.PROMEDIO_BODEGA, EXCLUDED.CON_PROMEDIO_BODEGA,
                                 EXCLUDED.EXISTENCIA_EMPRESA, EXCLUDED.PROMEDIO_EMPRESA, EXCLUDED.PROMEDIO_LINEA,
                                 EXCLUDED.AUTORIZO_LINEA, EXCLUDED.SECUENCIA_LINEA)
        RETURNING 1),
    -- The warehouses kept as they were: the company's figures only.
    empresa_puesta AS (
        UPDATE IN_SALDO_PERIODO s
           SET EXISTENCIA_EMPRESA = e.EXISTENCIA_EMPRESA, PROMEDIO_EMPRESA = e.PROMEDIO_EMPRESA, PROMEDIO_LINEA = NULL,
               AUTORIZO_LINEA = NULL, SECUENCIA_LINEA = NULL
          FROM empresa_mes e JOIN x ON x.p = e.p
         WHERE NOT todas AND NOT x.capas AND s.CODIGO_EMPRESA = empresa AND s.CODIGO_PRODUCTO = e.p AND s.FECHA_PERIODO = e.mes
           AND NOT EXISTS (SELECT FROM tocadas t WHERE t.p = s.CODIGO_PRODUCTO AND t.b = s.CODIGO_BODEGA)
           AND NOT EXISTS (SELECT FROM nuevas n WHERE n.p = s.CODIGO_PRODUCTO AND n.b = s.CODIGO_BODEGA AND n.mes = s.FECHA_PERIODO)
           AND (s.EXISTENCIA_EMPRESA, s.PROMEDIO_EMPRESA, s.PROMEDIO_LINEA, s.AUTORIZO_LINEA, s.SECUENCIA_LINEA)
               IS DISTINCT FROM (e.EXISTENCIA_EMPRESA, e.PROMEDIO_EMPRESA, NULL::numeric, NULL::timestamp, NULL::bigint)
        RETURNING 1)
    SELECT (SELECT count(*) FROM puestas) + (SELECT count(*) FROM empresa_puesta) INTO filas;
    RETURN filas;
END
$funcion$;
COMMENT ON FUNCTION in_periodo_mantiene(char, char[], date[], char[]) IS
    'Works out again the month starts of products after a day, up to the month of each one''s last line';

-- A movement's ledger lines (their row addresses and products), read by its key in the key's
-- order. No sort: with one, or with the key read in any order, the ledger's narrower index by
-- company and warehouse matches the warehouse alone, and a plan kept from a young database's
-- statistics read every line of the warehouse for each movement.
CREATE OR REPLACE FUNCTION in_kardex_movimiento_lineas(empresa char, bodega char, tipo char, numero integer,
                                                       OUT ids tid[], OUT productos char(30)[])
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off SET enable_bitmapscan = off SET enable_sort = off
AS $funcion$
BEGIN
    SELECT array_agg(x.id), array_agg(x.p) INTO ids, productos
      FROM (SELECT k.ctid AS id, k.CODIGO_PRODUCTO AS p FROM IN_KARDEX_LINEA k
             WHERE k.CODIGO_EMPRESA = empresa AND k.CODIGO_BODEGA = bodega AND k.CODIGO_TIPO_MOVIMIENTO = tipo
               AND k.NUMERO_MOVIMIENTO = numero
             ORDER BY k.CODIGO_UBICA, k.CODIGO_PRODUCTO, k.CODIGO_UM OFFSET 0) x;
END
$funcion$;
COMMENT ON FUNCTION in_kardex_movimiento_lineas(char, char, char, integer) IS
    'A movement''s ledger lines: their row addresses and products, in key order';

-- Which of the movements given have ledger lines, in one statement: each movement probed by its
-- key for its first ledger line, in the key's order (as in_kardex_movimiento_lineas reads them).
CREATE OR REPLACE FUNCTION in_kardex_movimientos_con_lineas(movimientos in_llave_movimiento[])
    RETURNS in_llave_movimiento[]
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off SET enable_bitmapscan = off SET enable_sort = off
AS $funcion$
BEGIN
    RETURN ARRAY(SELECT m FROM unnest(in_kardex_movimientos_con_lineas.movimientos) m
                  WHERE (SELECT true FROM IN_KARDEX_LINEA k
                          WHERE k.CODIGO_EMPRESA = m.codigo_empresa AND k.CODIGO_BODEGA = m.codigo_bodega
                            AND k.CODIGO_TIPO_MOVIMIENTO = m.codigo_tipo_movimiento
                            AND k.NUMERO_MOVIMIENTO = m.numero_movimiento
                          ORDER BY k.CODIGO_UBICA, k.CODIGO_PRODUCTO, k.CODIGO_UM LIMIT 1));
END
$funcion$;
COMMENT ON FUNCTION in_kardex_movimientos_con_lineas(in_llave_movimiento[]) IS
    'Which of the movements given have ledger lines';

-- The movements given, as they are now: their lines out of IN_KARDEX_LINEA, those of the ones
-- authorised back in, then their products' figures worked out again: the company's after each line
-- from the product's earliest line removed or written (by its old or new place), the month starts
-- from the earliest day touched. The products of every movement given (their lines and their
-- ledger lines) are locked first, each company's in key order: a movement's lines of a product
-- that sort after the product's every line (the usual save: nothing of it later) are written with
-- their figures, worked out from that last line's, and only the others (and the lines removed)
-- leave in_kardex_figuras work to do. agregadas: lines just inserted into the movements (all
-- authorised), the only ones that move: only their products are locked and only they go in.
-- nuevos: the movements were pending before this statement, so they have no ledger line.
-- The company's stock and average after lines in the ledger's order, from the figures given
-- (semilla, the same on every line: those before the first).
DROP AGGREGATE IF EXISTS in_kardex_estado(numeric, numeric, numeric, numeric[]);
CREATE OR REPLACE FUNCTION in_kardex_estado_paso(estado numeric[], entrada numeric, salida numeric, costo numeric,
                                                 semilla numeric[]) RETURNS numeric[]
    LANGUAGE plpgsql IMMUTABLE
AS $funcion$
BEGIN
    -- The moving average's own step, from the seed before the first line.
    RETURN in_estado_siguiente(coalesce(estado, semilla), entrada, salida, costo);
END
$funcion$;
COMMENT ON FUNCTION in_kardex_estado_paso(numeric[], numeric, numeric, numeric, numeric[]) IS
    'A step of in_kardex_estado: the figures after one more line';
CREATE AGGREGATE in_kardex_estado(numeric, numeric, numeric, numeric[]) (SFUNC = in_kardex_estado_paso, STYPE = numeric[]);
COMMENT ON AGGREGATE in_kardex_estado(numeric, numeric, numeric, numeric[]) IS
    'Stock and average cost after lines (entry, exit, unit cost) in the order given, from the figures before them';

DROP FUNCTION IF EXISTS in_kardex_mueve(in_llave_movimiento[]);
DROP FUNCTION IF EXISTS in_kardex_mueve(in_llave_movimiento[], boolean);
DROP FUNCTION IF EXISTS in_kardex_mueve(in_llave_movimiento[], boolean, IN_MOVIMIENTO_DET[]);
CREATE OR REPLACE FUNCTION in_kardex_mueve(movimientos in_llave_movimiento[], tomados boolean DEFAULT false,
                                           agregadas IN_MOVIMIENTO_DET[] DEFAULT NULL, nuevos boolean DEFAULT false)
    RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
DECLARE
    empresas  char(5)[];
    productos char(30)[];
    bodegas   char(5)[];
    dias      date[];
    lineas    in_kardex_linea[];
    c         record;
BEGIN
    movimientos := ARRAY(SELECT DISTINCT x FROM unnest(movimientos) x);
    -- Every product the movements touch, by their keys (lines and ledger lines, each movement's
    -- read by its key in the key's order: in_movimientos_lineas for all of them at once,
    -- in_kardex_movimiento_lineas),
    -- locked in key order before any figure is read. tomados: the engine that authorises the
    -- movements holds their lines' products already; those of their ledger lines only (none, for
    -- a movement that was pending).
    IF agregadas IS NOT NULL THEN
        -- Lines just inserted into authorised movements (agregadas, the movements' lines that are
        -- new; movimientos, those movements): only their products change, each locked once.
        PERFORM FROM (SELECT DISTINCT x.CODIGO_EMPRESA AS e, x.CODIGO_PRODUCTO AS p FROM unnest(agregadas) x
                       ORDER BY 1, 2) l
         CROSS JOIN LATERAL (SELECT FROM IN_PRODUCTO p WHERE p.CODIGO_EMPRESA = l.e AND p.CODIGO_PRODUCTO = l.p
                               FOR NO KEY UPDATE) p;
    ELSIF tomados AND nuevos THEN
        -- Authorised by the engine, pending until now: nothing to take.
        NULL;
    ELSIF tomados THEN
        PERFORM FROM (SELECT DISTINCT m.codigo_empresa AS e, x.p
                        FROM unnest(movimientos) m
                       CROSS JOIN LATERAL in_kardex_movimiento_lineas(m.codigo_empresa, m.codigo_bodega, m.codigo_tipo_movimiento,
                                                                      m.numero_movimiento) k
                       CROSS JOIN LATERAL unnest(k.productos) x(p)
                       ORDER BY 1, 2) l
         CROSS JOIN LATERAL (SELECT FROM IN_PRODUCTO p WHERE p.CODIGO_EMPRESA = l.e AND p.CODIGO_PRODUCTO = l.p
                               FOR NO KEY UPDATE) p;
    ELSE
        PERFORM FROM (SELECT DISTINCT l.e, l.p
                        FROM (SELECT x.CODIGO_EMPRESA AS e, x.CODIGO_PRODUCTO AS p
                                FROM unnest((SELECT d.lineas FROM in_movimientos_lineas(movimientos) d)) x
                              UNION ALL
                              SELECT m.codigo_empresa, x.p
                                FROM unnest(movimientos) m
                               CROSS JOIN LATERAL (SELECT k.productos
                                                     FROM in_kardex_movimiento_lineas(m.codigo_empresa, m.codigo_bodega,
                                                                                      m.codigo_tipo_movimiento,
                                                                                      m.numero_movimiento) k
                                                    WHERE NOT nuevos) k
                               CROSS JOIN LATERAL unnest(k.productos) x(p)) l
                       ORDER BY l.e, l.p) l
         CROSS JOIN LATERAL (SELECT FROM IN_PRODUCTO p WHERE p.CODIGO_EMPRESA = l.e AND p.CODIGO_PRODUCTO = l.p
                               FOR NO KEY UPDATE) p;
    END IF;
    -- All the movements in two statements, each movement's rows reached by its key (every subquery
    -- below takes the key of one movement or product and stays a keyed probe, OFFSET 0 keeping it
    -- from being turned into a join planned for the list's length, which may read a whole
    -- warehouse's lines or every authorised header; a movement's lines and ledger lines through
    -- the readers above, whose plans hold to the key whatever the statistics): their ledger lines
    -- out, then the lines of those authorised back in. Lines just inserted have no ledger line,
    -- and the movement's other lines keep theirs and their place: nothing is removed, and only the
    -- new lines go in (placed before a line of their product, in_kardex_figuras below works that
    -- product out again from the earliest of them on). nuevos: the movements were pending until
    -- this statement (its authorisation), so none has a ledger line to remove or a product of one
    -- to lock (a row left there by a write with the triggers off would stop the insert below, by
    -- the ledger's key, never be counted twice).
    IF agregadas IS NULL AND NOT nuevos THEN
    WITH quitadas AS (
        DELETE FROM IN_KARDEX_LINEA k
         WHERE k.ctid = ANY (ARRAY(SELECT x.id FROM unnest(movimientos) m
                                    CROSS JOIN LATERAL in_kardex_movimiento_lineas(m.codigo_empresa, m.codigo_bodega,
                                                                                   m.codigo_tipo_movimiento,
                                                                                   m.numero_movimiento) z
                                    CROSS JOIN LATERAL unnest(z.ids) x(id)))
        RETURNING k.*)
    SELECT array_agg(q.CODIGO_EMPRESA), array_agg(q.CODIGO_PRODUCTO), array_agg(q.CODIGO_BODEGA),
           array_agg(q.FECHA_MOVIMIENTO::date), array_agg(q::in_kardex_linea)
      INTO empresas, productos, bodegas, dias, lineas FROM quitadas q;
    END IF;
    WITH nuevas AS MATERIALIZED (
        SELECT d.CODIGO_EMPRESA, d.CODIGO_BODEGA, d.CODIGO_TIPO_MOVIMIENTO, d.NUMERO_MOVIMIENTO, d.CODIGO_UBICA,
               d.CODIGO_PRODUCTO, d.CODIGO_UM, e.FECHA_MOVIMIENTO, e.FECHA_AUTORIZO, e.SECUENCIA_AUTORIZO,
               d.ENTRADA_ST, d.SALIDA_ST, d.COSTO_UNITARIO_ST
          -- Every line of each movement given (read by its key), or only the new ones given, by
          -- movement (agregadas); no branch but the one asked for is run.
          FROM (SELECT m.codigo_empresa, m.codigo_bodega, m.codigo_tipo_movimiento, m.numero_movimiento,
                       NULL::IN_MOVIMIENTO_DET[] AS lineas
                  FROM unnest(movimientos) m
                 WHERE agregadas IS NULL
                UNION ALL
                SELECT a.CODIGO_EMPRESA, a.CODIGO_BODEGA, a.CODIGO_TIPO_MOVIMIENTO, a.NUMERO_MOVIMIENTO, array_agg(a)
                  FROM unnest(agregadas) a
                 WHERE agregadas IS NOT NULL
                 GROUP BY 1, 2, 3, 4) m
         CROSS JOIN LATERAL (SELECT e.CODIGO_EMPRESA, e.CODIGO_BODEGA, e.CODIGO_TIPO_MOVIMIENTO, e.NUMERO_MOVIMIENTO,
                                    e.FECHA_MOVIMIENTO, e.FECHA_AUTORIZO, e.SECUENCIA_AUTORIZO
                               FROM IN_MOVIMIENTO_ENC e
                              WHERE e.CODIGO_EMPRESA = m.codigo_empresa AND e.CODIGO_BODEGA = m.codigo_bodega
                                AND e.CODIGO_TIPO_MOVIMIENTO = m.codigo_tipo_movimiento
                                AND e.NUMERO_MOVIMIENTO = m.numero_movimiento AND e.ESTADO_MOVIMIENTO = 'A'
                             OFFSET 0) e
         -- The lines of all the movements given are read once, in one statement (a subquery of
         -- nothing outer, run at its first use; never with agregadas), and each authorised
         -- movement takes its own from them.
         CROSS JOIN LATERAL (SELECT coalesce(m.lineas,
                                             ARRAY(SELECT t FROM unnest((SELECT x.lineas FROM in_movimientos_lineas(movimientos) x)) t
                                                    WHERE t.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND t.CODIGO_BODEGA = e.CODIGO_BODEGA
                                                      AND t.CODIGO_TIPO_MOVIMIENTO = e.CODIGO_TIPO_MOVIMIENTO
                                                      AND t.NUMERO_MOVIMIENTO = e.NUMERO_MOVIMIENTO))
                                     AS lineas) x
         CROSS JOIN LATERAL unnest(x.lineas) d),
    -- Each line with its product's last line in the ledger (lines of other movements: these are
    -- out), one probe of IX_IN_KARDEX_LINEA_ORDEN each: its figures, its date and whether the line
    -- can follow it (it sorts before the line with its figures, or there is none).
    sondeadas AS (
        SELECT n.*, z.estado, z.fecha,
               z.antes IS NULL OR (z.antes AND z.estado[1] IS NOT NULL AND z.estado[2] IS NOT NULL) AS tras
          FROM nuevas n
          LEFT JOIN LATERAL (
              SELECT ARRAY[z.EXISTENCIA_EMPRESA, z.PROMEDIO_EMPRESA] AS estado, z.FECHA_MOVIMIENTO AS fecha,
                     (z.FECHA_MOVIMIENTO::date, coalesce(z.FECHA_AUTORIZO, 'infinity'),
                      coalesce(z.SECUENCIA_AUTORIZO, 9223372036854775807), z.FECHA_MOVIMIENTO, z.CODIGO_TIPO_MOVIMIENTO,
                      z.NUMERO_MOVIMIENTO, z.CODIGO_BODEGA, z.CODIGO_UBICA, z.CODIGO_UM)
                     < (n.FECHA_MOVIMIENTO::date, coalesce(n.FECHA_AUTORIZO, 'infinity'),
                        coalesce(n.SECUENCIA_AUTORIZO, 9223372036854775807), n.FECHA_MOVIMIENTO, n.CODIGO_TIPO_MOVIMIENTO,
                        n.NUMERO_MOVIMIENTO, n.CODIGO_BODEGA, n.CODIGO_UBICA, n.CODIGO_UM) AS antes
                FROM IN_KARDEX_LINEA z
               WHERE z.CODIGO_EMPRESA = n.CODIGO_EMPRESA AND z.CODIGO_PRODUCTO = n.CODIGO_PRODUCTO
               ORDER BY z.FECHA_MOVIMIENTO::date DESC, coalesce(z.FECHA_AUTORIZO, 'infinity') DESC,
                        coalesce(z.SECUENCIA_AUTORIZO, 9223372036854775807) DESC, z.FECHA_MOVIMIENTO DESC,
                        z.CODIGO_TIPO_MOVIMIENTO DESC, z.NUMERO_MOVIMIENTO DESC, z.CODIGO_BODEGA DESC,
                        z.CODIGO_UBICA DESC, z.CODIGO_UM DESC
               LIMIT 1) z ON true),
    -- The lines of a product in the ledger's order. When all of them can follow the product's last
    -- line in the ledger (sigue: the usual save), their figures carry on from that line's (from
    -- nothing without one), each worked out after the one before. Quiet: that last line is in the
    -- month of all of the product's lines here, so its month starts stay as they are (those kept
    -- run up to the month of its last line and each holds the figures before its month's lines:
    -- these lines, after every other in that last month, change none, and add no month).
    ordenadas AS MATERIALIZED (
        SELECT s.*, bool_and(s.tras) OVER p AS sigue,
               coalesce(bool_and(s.tras) OVER p
                        AND date_trunc('month', s.fecha) = date_trunc('month', max(s.FECHA_MOVIMIENTO) OVER p), false) AS quieta_p,
               in_kardex_estado(s.ENTRADA_ST, s.SALIDA_ST, s.COSTO_UNITARIO_ST, coalesce(s.estado, '{0,0}'))
                   OVER (p ORDER BY s.FECHA_MOVIMIENTO::date, s.FECHA_AUTORIZO, s.SECUENCIA_AUTORIZO, s.FECHA_MOVIMIENTO,
                         s.CODIGO_TIPO_MOVIMIENTO, s.NUMERO_MOVIMIENTO, s.CODIGO_BODEGA, s.CODIGO_UBICA, s.CODIGO_UM
                         ROWS UNBOUNDED PRECEDING) AS figuras
          FROM sondeadas s
        -- Partitioned bytewise (the "C" collation, whose equality is the codes' own): which lines
        -- share a product needs no collated comparison; within it, the ledger's order as ever.
        WINDOW p AS (PARTITION BY s.CODIGO_EMPRESA COLLATE "C", s.CODIGO_PRODUCTO COLLATE "C")),
    puestas AS (
        INSERT INTO IN_KARDEX_LINEA (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, CODIGO_UBICA,
                                     CODIGO_PRODUCTO, CODIGO_UM, FECHA_MOVIMIENTO, FECHA_AUTORIZO, SECUENCIA_AUTORIZO,
                                     EXISTENCIA_EMPRESA, PROMEDIO_EMPRESA)
        SELECT l.CODIGO_EMPRESA, l.CODIGO_BODEGA, l.CODIGO_TIPO_MOVIMIENTO, l.NUMERO_MOVIMIENTO, l.CODIGO_UBICA,
               l.CODIGO_PRODUCTO, l.CODIGO_UM, l.FECHA_MOVIMIENTO, l.FECHA_AUTORIZO, l.SECUENCIA_AUTORIZO,
               CASE WHEN l.sigue THEN l.figuras[1] END, CASE WHEN l.sigue THEN l.figuras[2] END
          FROM ordenadas l
        RETURNING *)
    -- The month starts of a quiet product's are left alone.
    SELECT empresas || (SELECT array_agg(l.CODIGO_EMPRESA) FILTER (WHERE l.quieta_p IS NOT TRUE) FROM ordenadas l),
           productos || (SELECT array_agg(l.CODIGO_PRODUCTO) FILTER (WHERE l.quieta_p IS NOT TRUE) FROM ordenadas l),
           bodegas || (SELECT array_agg(l.CODIGO_BODEGA) FILTER (WHERE l.quieta_p IS NOT TRUE) FROM ordenadas l),
           dias || (SELECT array_agg(l.FECHA_MOVIMIENTO::date) FILTER (WHERE l.quieta_p IS NOT TRUE) FROM ordenadas l),
           -- Only the lines written without their figures are worked out from their place on.
           lineas || array_agg(p::in_kardex_linea) FILTER (WHERE p.EXISTENCIA_EMPRESA IS NULL)
      INTO empresas, productos, bodegas, dias, lineas FROM puestas p;
    -- Per company: its products with the earliest day touched, and each warehouse touched of them;
    -- per product, its earliest line removed or written without figures in the ledger's order
    -- (where its figures change from).
    FOR c IN SELECT t.e AS empresa, array_agg(t.p ORDER BY t.p, t.b) AS productos, array_agg(t.b ORDER BY t.p, t.b) AS bodegas,
                    array_agg(t.d ORDER BY t.p, t.b) AS desdes,
                    (SELECT array_agg(f.l ORDER BY (f.l).CODIGO_PRODUCTO)
                       FROM (SELECT DISTINCT ON (l.CODIGO_PRODUCTO) l
                               FROM unnest(lineas) l
                              WHERE l.CODIGO_EMPRESA = t.e
                              ORDER BY l.CODIGO_PRODUCTO, l.FECHA_MOVIMIENTO::date, l.FECHA_AUTORIZO, l.SECUENCIA_AUTORIZO,
                                       l.FECHA_MOVIMIENTO, l.CODIGO_TIPO_MOVIMIENTO, l.NUMERO_MOVIMIENTO, l.CODIGO_BODEGA,
                                       l.CODIGO_UBICA, l.CODIGO_UM) f) AS primeras
               FROM (SELECT x.e, x.p, x.b, min(x.d) AS d
                       FROM unnest(empresas, productos, bodegas, dias) x(e, p, b, d)
                      WHERE x.e IS NOT NULL GROUP BY x.e, x.p, x.b) t
              GROUP BY t.e ORDER BY t.e LOOP
        IF c.primeras IS NOT NULL THEN
            PERFORM in_kardex_figuras(c.empresa, c.primeras);
        END IF;
        PERFORM in_periodo_mantiene(c.empresa, c.productos, c.desdes, c.bodegas);
    END LOOP;
END
$funcion$;
COMMENT ON FUNCTION in_kardex_mueve(in_llave_movimiento[], boolean, IN_MOVIMIENTO_DET[], boolean) IS
    'After movements change: their authorised lines in date order and their products'' figures worked out again';

-- Per statement: the movements whose lines were written, changed or removed (authorised, or with
-- lines kept), and the authorised movements whose state, date or authorisation changed or that
-- were removed.
DROP TRIGGER IF EXISTS TR_IN_MOVIMIENTO_DET_PERIODO_I ON IN_MOVIMIENTO_DET;
DROP TRIGGER IF EXISTS TR_IN_MOVIMIENTO_DET_PERIODO_U ON IN_MOVIMIENTO_DET;
DROP TRIGGER IF EXISTS TR_IN_MOVIMIENTO_DET_PERIODO_D ON IN_MOVIMIENTO_DET;
DROP TRIGGER IF EXISTS TR_IN_MOVIMIENTO_ENC_PERIODO_U ON IN_MOVIMIENTO_ENC;
DROP TRIGGER IF EXISTS TR_IN_MOVIMIENTO_ENC_PERIODO_D ON IN_MOVIMIENTO_ENC;
DROP FUNCTION IF EXISTS in_saldo_periodo_invalida();
CREATE OR REPLACE FUNCTION in_kardex_linea_cambia() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
DECLARE
    movimientos in_llave_movimiento[];
    autorizados boolean;
    nuevos      boolean := false;
BEGIN
    IF TG_TABLE_NAME = 'in_movimiento_det' AND TG_OP = 'INSERT' THEN
        -- Lines inserted only: when every movement of the statement is authorised (each header
        -- probed by its key), the new lines go into the ledger as they are, from the transition
        -- table; nothing of the movements is read again or removed (their other lines keep their
        -- ledger lines). Otherwise as any other change of lines, below.
        SELECT array_agg(m.m), coalesce(bool_and(m.a), false) INTO movimientos, autorizados
          FROM (SELECT m.m, coalesce((SELECT true FROM IN_MOVIMIENTO_ENC e
                                       WHERE e.CODIGO_EMPRESA = (m.m).codigo_empresa AND e.CODIGO_BODEGA = (m.m).codigo_bodega
                                         AND e.CODIGO_TIPO_MOVIMIENTO = (m.m).codigo_tipo_movimiento
                                         AND e.NUMERO_MOVIMIENTO = (m.m).numero_movimiento AND e.ESTADO_MOVIMIENTO = 'A'),
                                     false) AS a
                  FROM (SELECT DISTINCT ROW(n.CODIGO_EMPRESA, n.CODIGO_BODEGA, n.CODIGO_TIPO_MOVIMIENTO,
                                            n.NUMERO_MOVIMIENTO)::in_llave_movimiento AS m FROM nuevas n) m) m;
        IF autorizados THEN
            PERFORM in_kardex_mueve(movimientos, false, ARRAY(SELECT n::IN_MOVIMIENTO_DET FROM nuevas n));
            RETURN NULL;
        END IF;
    END IF;
    IF TG_TABLE_NAME = 'in_movimiento_det' THEN
        -- Each transition table only where the statement has it.
        IF TG_OP IN ('INSERT', 'UPDATE') THEN
            movimientos := ARRAY(SELECT DISTINCT ROW(n.CODIGO_EMPRESA, n.CODIGO_BODEGA, n.CODIGO_TIPO_MOVIMIENTO,
                                                     n.NUMERO_MOVIMIENTO)::in_llave_movimiento FROM nuevas n);
        END IF;
        IF TG_OP IN ('DELETE', 'UPDATE') THEN
            movimientos := movimientos || ARRAY(SELECT DISTINCT ROW(v.CODIGO_EMPRESA, v.CODIGO_BODEGA, v.CODIGO_TIPO_MOVIMIENTO,
                                                                    v.NUMERO_MOVIMIENTO)::in_llave_movimiento FROM viejas v);
        END IF;
        -- A pending movement's lines are none of the ledger's.
        -- Each movement probed by its key (scalar subqueries: an EXISTS here may be run hashed,
        -- reading every authorised header or a whole warehouse's ledger lines to build its table;
        -- the ledger's through its reader by movement key: a probe here, planned on a young
        -- ledger's statistics, read and sorted the warehouse's every ledger line for each line
        -- added to a pending movement). The ledger is probed once for all the movements, at the
        -- first one not authorised (a subquery of nothing outer, run at its first use only).
        movimientos := ARRAY(SELECT DISTINCT m FROM unnest(movimientos) m
                              WHERE coalesce((SELECT true FROM IN_MOVIMIENTO_ENC e
                                               WHERE e.CODIGO_EMPRESA = m.codigo_empresa AND e.CODIGO_BODEGA = m.codigo_bodega
                                                 AND e.CODIGO_TIPO_MOVIMIENTO = m.codigo_tipo_movimiento
                                                 AND e.NUMERO_MOVIMIENTO = m.numero_movimiento AND e.ESTADO_MOVIMIENTO = 'A'),
                                             m = ANY ((SELECT in_kardex_movimientos_con_lineas(movimientos))::in_llave_movimiento[]),
                                             false));
    ELSIF TG_OP = 'UPDATE' THEN
        -- Movements that were all pending until now (their authorisation) have no ledger line.
        SELECT array_agg(ROW(n.CODIGO_EMPRESA, n.CODIGO_BODEGA, n.CODIGO_TIPO_MOVIMIENTO, n.NUMERO_MOVIMIENTO)::in_llave_movimiento),
               coalesce(bool_and(v.ESTADO_MOVIMIENTO <> 'A'), false)
          INTO movimientos, nuevos
          FROM nuevas n
          JOIN viejas v ON v.CODIGO_EMPRESA = n.CODIGO_EMPRESA AND v.CODIGO_BODEGA = n.CODIGO_BODEGA
                       AND v.CODIGO_TIPO_MOVIMIENTO = n.CODIGO_TIPO_MOVIMIENTO AND v.NUMERO_MOVIMIENTO = n.NUMERO_MOVIMIENTO
         WHERE (n.ESTADO_MOVIMIENTO = 'A' OR v.ESTADO_MOVIMIENTO = 'A')
           AND (n.ESTADO_MOVIMIENTO, n.FECHA_MOVIMIENTO, n.FECHA_AUTORIZO, n.SECUENCIA_AUTORIZO)
               IS DISTINCT FROM (v.ESTADO_MOVIMIENTO, v.FECHA_MOVIMIENTO, v.FECHA_AUTORIZO, v.SECUENCIA_AUTORIZO);
    ELSE
        movimientos := ARRAY(SELECT ROW(v.CODIGO_EMPRESA, v.CODIGO_BODEGA, v.CODIGO_TIPO_MOVIMIENTO, v.NUMERO_MOVIMIENTO)::in_llave_movimiento
                               FROM viejas v WHERE v.ESTADO_MOVIMIENTO = 'A');
    END IF;
    IF cardinality(movimientos) > 0 THEN
        PERFORM in_kardex_mueve(movimientos, TG_NARGS > 0 AND TG_ARGV[0] = '1', NULL, nuevos);
    END IF;
    RETURN NULL;
END
$funcion$;
COMMENT ON FUNCTION in_kardex_linea_cambia() IS
    'After movements or their lines change: the authorised lines in date order and their products'' figures kept';
REVOKE ALL ON FUNCTION in_kardex_anterior(char, char, timestamp), in_kardex_antes(in_kardex_linea, in_kardex_linea),
                       in_kardex_previa(char, in_kardex_linea), in_kardex_figuras(char, in_kardex_linea[]),
                       in_periodo_productos(char, char[], date[]), in_periodo_pendientes(char, char[], date[]),
                       in_periodo_mantiene(char, char[], date[], char[]),
                       in_kardex_movimiento_lineas(char, char, char, integer),
                       in_kardex_movimientos_con_lineas(in_llave_movimiento[]),
                       in_kardex_mueve(in_llave_movimiento[], boolean, IN_MOVIMIENTO_DET[], boolean), in_kardex_linea_cambia(),
                       in_kardex_estado_paso(numeric[], numeric, numeric, numeric, numeric[]),
                       in_kardex_estado(numeric, numeric, numeric, numeric[])
    FROM PUBLIC, qev_usuarios, qev_administradores;
-- The lines the engine writes for the movements it has just made, still pending (the setting at
-- 'D', set by that statement itself: see TR_IN_MOVIMIENTO_DET_EXISTENCIA_I; or
-- qev.lineas_pendientes at '1', by in_movimiento_nuevo around its insert) are none of the
-- ledger's: their authorisation's update of the headers puts them there.
CREATE OR REPLACE TRIGGER TR_IN_MOVIMIENTO_DET_KARDEX_I AFTER INSERT ON IN_MOVIMIENTO_DET
    REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT
    WHEN (in_motor_ajuste('qev.permite_negativo') <> 'D' AND in_motor_ajuste('qev.lineas_pendientes') <> '1')
    EXECUTE FUNCTION in_kardex_linea_cambia();
-- Nor does the engine's valuation of the lines of pending movements (qev.lineas_pendientes at
-- '1', set by that statement itself: see in_movimiento_aplica).
CREATE OR REPLACE TRIGGER TR_IN_MOVIMIENTO_DET_KARDEX_U AFTER UPDATE ON IN_MOVIMIENTO_DET
    REFERENCING NEW TABLE AS nuevas OLD TABLE AS viejas FOR EACH STATEMENT
    WHEN (in_motor_ajuste('qev.lineas_pendientes') <> '1')
    EXECUTE FUNCTION in_kardex_linea_cambia();
CREATE OR REPLACE TRIGGER TR_IN_MOVIMIENTO_DET_KARDEX_D AFTER DELETE ON IN_MOVIMIENTO_DET
    REFERENCING OLD TABLE AS viejas FOR EACH STATEMENT EXECUTE FUNCTION in_kardex_linea_cambia();
-- The engine's authorisation of headers (in_movimiento_autoriza, as the owner) holds the products
-- of their lines already and says so in a setting it sets itself before its statement; no other
-- statement of the owner's changes headers, so a value a user set never reaches the ledger.
CREATE OR REPLACE TRIGGER TR_IN_MOVIMIENTO_ENC_KARDEX_U AFTER UPDATE ON IN_MOVIMIENTO_ENC
    REFERENCING NEW TABLE AS nuevas OLD TABLE AS viejas FOR EACH STATEMENT
    WHEN (in_motor_ajuste('qev.productos_tomados') <> '1')
    EXECUTE FUNCTION in_kardex_linea_cambia();
CREATE OR REPLACE TRIGGER TR_IN_MOVIMIENTO_ENC_KARDEX_T AFTER UPDATE ON IN_MOVIMIENTO_ENC
    REFERENCING NEW TABLE AS nuevas OLD TABLE AS viejas FOR EACH STATEMENT
    WHEN (in_motor_ajuste('qev.productos_tomados') = '1')
    EXECUTE FUNCTION in_kardex_linea_cambia('1');
CREATE OR REPLACE TRIGGER TR_IN_MOVIMIENTO_ENC_KARDEX_D AFTER DELETE ON IN_MOVIMIENTO_ENC
    REFERENCING OLD TABLE AS viejas FOR EACH STATEMENT EXECUTE FUNCTION in_kardex_linea_cambia();

-- A company's figures made again from its lines: IN_KARDEX_LINEA from the authorised lines (the
-- company's figures in one pass over them in date order), then every month start of every product
-- in one more pass (in_periodo_mantiene from the first line). For lines written with the triggers
-- off (a restore, a load) and for a database that had none of it. Holds the company's products
-- while it runs (the company's saves wait; other companies' do not). Administrators only.
-- Returns the month-start rows written.
CREATE OR REPLACE FUNCTION in_kardex_rehace(empresa char) RETURNS bigint
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    -- Every line read once: no cache of the lines of a movement, that none reads twice.
    SET jit = off SET work_mem = '256MB' SET enable_memoize = off
AS $funcion$
#variable_conflict use_column
DECLARE
    filas   bigint;
BEGIN
    PERFORM FROM IN_PRODUCTO p WHERE p.CODIGO_EMPRESA = empresa ORDER BY p.CODIGO_PRODUCTO FOR NO KEY UPDATE;
    DELETE FROM IN_KARDEX_LINEA k WHERE k.CODIGO_EMPRESA = empresa;
    DELETE FROM IN_SALDO_PERIODO s WHERE s.CODIGO_EMPRESA = empresa;
    INSERT INTO IN_KARDEX_LINEA (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, CODIGO_UBICA,
                                 CODIGO_PRODUCTO, CODIGO_UM, FECHA_MOVIMIENTO, FECHA_AUTORIZO, SECUENCIA_AUTORIZO,
                                 EXISTENCIA_EMPRESA, PROMEDIO_EMPRESA)
    SELECT l.CODIGO_EMPRESA, l.CODIGO_BODEGA, l.CODIGO_TIPO_MOVIMIENTO, l.NUMERO_MOVIMIENTO, l.CODIGO_UBICA, l.CODIGO_PRODUCTO,
           l.CODIGO_UM, l.FECHA_MOVIMIENTO, l.FECHA_AUTORIZO, l.SECUENCIA_AUTORIZO, l.estado[1], l.estado[2]
      FROM (SELECT d.CODIGO_EMPRESA, d.CODIGO_BODEGA, d.CODIGO_TIPO_MOVIMIENTO, d.NUMERO_MOVIMIENTO, d.CODIGO_UBICA,
                   d.CODIGO_PRODUCTO, d.CODIGO_UM, e.FECHA_MOVIMIENTO, e.FECHA_AUTORIZO, e.SECUENCIA_AUTORIZO,
                   in_rpt_promedio_estado(d.ENTRADA_ST, d.SALIDA_ST, d.COSTO_UNITARIO_ST, NULL, NULL)
                       OVER (PARTITION BY d.CODIGO_PRODUCTO
                             ORDER BY e.FECHA_MOVIMIENTO::date, e.FECHA_AUTORIZO, e.SECUENCIA_AUTORIZO, e.FECHA_MOVIMIENTO,
                                      d.CODIGO_TIPO_MOVIMIENTO, d.NUMERO_MOVIMIENTO, d.CODIGO_BODEGA, d.CODIGO_UBICA, d.CODIGO_UM
                             ROWS UNBOUNDED PRECEDING) AS estado
              FROM IN_MOVIMIENTO_ENC e
              JOIN IN_MOVIMIENTO_DET d ON d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_BODEGA = e.CODIGO_BODEGA
                                      AND d.CODIGO_TIPO_MOVIMIENTO = e.CODIGO_TIPO_MOVIMIENTO
                                      AND d.NUMERO_MOVIMIENTO = e.NUMERO_MOVIMIENTO
             WHERE e.CODIGO_EMPRESA = empresa AND e.ESTADO_MOVIMIENTO = 'A') l;
    ANALYZE IN_KARDEX_LINEA;
    filas := in_periodo_mantiene(empresa, ARRAY(SELECT p.CODIGO_PRODUCTO FROM IN_PRODUCTO p WHERE p.CODIGO_EMPRESA = empresa),
                                 ARRAY(SELECT '-infinity'::date FROM IN_PRODUCTO p WHERE p.CODIGO_EMPRESA = empresa));
    ANALYZE IN_SALDO_PERIODO;
    RETURN filas;
END
$funcion$;
COMMENT ON FUNCTION in_kardex_rehace(char) IS
    'Makes a company''s inventory figures again from its lines, unchecked (in_kardex_reconstruye checks)';
REVOKE ALL ON FUNCTION in_kardex_rehace(char) FROM PUBLIC, qev_usuarios, qev_administradores;

-- The same for an administrator of the company.
CREATE OR REPLACE FUNCTION in_kardex_reconstruye(empresa char) RETURNS bigint
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
BEGIN
    PERFORM qev_exige_empresa(empresa);
    IF NOT qev_es_administrador() THEN
        RAISE EXCEPTION 'Solo un administrador puede rehacer las cifras del inventario' USING ERRCODE = '42501';
    END IF;
    RETURN in_kardex_rehace(empresa);
END
$funcion$;
COMMENT ON FUNCTION in_kardex_reconstruye(char) IS
    'Makes a company''s inventory figures (lines in date order, month starts) again from its lines';
REVOKE ALL ON FUNCTION in_kardex_reconstruye(char) FROM PUBLIC, qev_usuarios;
GRANT EXECUTE ON FUNCTION in_kardex_reconstruye(char) TO qev_administradores;

-- The month starts missing up to hasta (a product's month after its first line's up to its last
-- line's with no row: rows removed by hand, or a month kept before they were all kept) worked out
-- again, each product from its first missing month on; nothing where none is missing. The months
-- are kept without it: it mends. desde is no longer needed (kept for its callers). Administrators
-- only. Returns the rows written.
DROP FUNCTION IF EXISTS in_cierre_inventario(char, date);
CREATE OR REPLACE FUNCTION in_cierre_inventario(empresa char, hasta date, desde date DEFAULT NULL) RETURNS bigint
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
DECLARE
    prods  char(30)[];
    faltas date[];
BEGIN
    PERFORM qev_exige_empresa(empresa);
    IF NOT qev_es_administrador() THEN
        RAISE EXCEPTION 'Solo un administrador puede cerrar los períodos del inventario' USING ERRCODE = '42501';
    END IF;
    IF hasta IS NULL THEN
        RAISE EXCEPTION 'Indique la fecha hasta la que se cierra el inventario' USING ERRCODE = 'P0001';
    END IF;
    SELECT array_agg(f.p ORDER BY f.p), array_agg(f.m ORDER BY f.p) INTO prods, faltas
      FROM (SELECT x.p, min(m)::date AS m
              FROM (SELECT k.CODIGO_PRODUCTO AS p, date_trunc('month', min(k.FECHA_MOVIMIENTO)) + interval '1 month' AS a,
                           least(date_trunc('month', max(k.FECHA_MOVIMIENTO)), date_trunc('month', hasta)) AS b
                      FROM IN_KARDEX_LINEA k WHERE k.CODIGO_EMPRESA = empresa GROUP BY k.CODIGO_PRODUCTO) x
             CROSS JOIN LATERAL generate_series(x.a, x.b, interval '1 month') m
             WHERE NOT EXISTS (SELECT FROM IN_SALDO_PERIODO s WHERE s.CODIGO_EMPRESA = empresa AND s.CODIGO_PRODUCTO = x.p
                                  AND s.FECHA_PERIODO = m::date)
             GROUP BY x.p) f;
    IF prods IS NULL THEN
        RETURN 0;
    END IF;
    PERFORM FROM IN_PRODUCTO p WHERE p.CODIGO_EMPRESA = empresa AND p.CODIGO_PRODUCTO = ANY (prods)
      ORDER BY p.CODIGO_PRODUCTO FOR NO KEY UPDATE;
    RETURN in_periodo_mantiene(empresa, prods, ARRAY(SELECT f - 1 FROM unnest(faltas) f));
END
$funcion$;
COMMENT ON FUNCTION in_cierre_inventario(char, date, date) IS
    'Works out the inventory''s missing month starts up to a date again (they are kept as lines are authorised)';
REVOKE ALL ON FUNCTION in_cierre_inventario(char, date, date) FROM PUBLIC, qev_usuarios;
GRANT EXECUTE ON FUNCTION in_cierre_inventario(char, date, date) TO qev_administradores;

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

-- The month-start figures that differ from the ledger's, for the month starts from desde to hasta
-- (every one by default): each month start against the one kept before it and the lines between,
-- so a check costs the months it covers, and a check from the first month covers the whole
-- history. A product with lines before a month start and on or after it must have that month
-- start: one missing is listed with no kept figures (a hole). Per month start, product and
-- warehouse: the kept figures and the ledger's (costs only with COS). Empty when they all agree.
DROP FUNCTION IF EXISTS in_verifica_periodos(char);
CREATE OR REPLACE FUNCTION in_verifica_periodos(codigo_empresa char, desde date DEFAULT NULL, hasta date DEFAULT NULL)
    RETURNS TABLE (fecha_periodo date, codigo_producto char(30), codigo_bodega char(5), existencia numeric,
                   existencia_libro numeric, promedio_empresa numeric, promedio_empresa_libro numeric,
                   promedio_bodega numeric, promedio_bodega_libro numeric)
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa constant char(5) := in_verifica_periodos.codigo_empresa;
    costos  constant boolean := gn_tiene_permiso('COS');
    primero date;
    ultimo  date;
    mes     date;
BEGIN
    PERFORM qev_exige_empresa(empresa);
    SELECT least((SELECT min(s.FECHA_PERIODO) FROM IN_SALDO_PERIODO s WHERE s.CODIGO_EMPRESA = empresa),
                 (SELECT date_trunc('month', min(k.FECHA_MOVIMIENTO)) + interval '1 month' FROM IN_KARDEX_LINEA k
                   WHERE k.CODIGO_EMPRESA = empresa)),
           greatest((SELECT max(s.FECHA_PERIODO) FROM IN_SALDO_PERIODO s WHERE s.CODIGO_EMPRESA = empresa),
                    (SELECT date_trunc('month', max(k.FECHA_MOVIMIENTO)) FROM IN_KARDEX_LINEA k WHERE k.CODIGO_EMPRESA = empresa))
      INTO primero, ultimo;
    primero := greatest(primero, (date_trunc('month', desde - 1) + interval '1 month')::date);
    ultimo := least(ultimo, hasta);
    FOR mes IN SELECT m::date FROM generate_series(primero, ultimo, interval '1 month') m LOOP
        RETURN QUERY
        SELECT mes, coalesce(s.CODIGO_PRODUCTO, l.codigo_producto), coalesce(s.CODIGO_BODEGA, l.codigo_bodega),
               s.EXISTENCIA_ST, l.existencia,
               CASE WHEN costos THEN s.PROMEDIO_EMPRESA END, CASE WHEN costos THEN l.promedio_empresa END,
               CASE WHEN costos THEN s.PROMEDIO_BODEGA END, CASE WHEN costos THEN l.promedio_bodega END
          FROM (SELECT * FROM IN_SALDO_PERIODO x WHERE x.CODIGO_EMPRESA = empresa AND x.FECHA_PERIODO = mes) s
          FULL JOIN (SELECT e.* FROM in_rpt_estado(empresa, NULL, NULL, true, mes::timestamp, true, true, NULL, true) e
                      WHERE EXISTS (SELECT FROM IN_SALDO_PERIODO x WHERE x.CODIGO_EMPRESA = empresa
                                       AND x.FECHA_PERIODO = mes AND x.CODIGO_PRODUCTO = e.codigo_producto)
                         OR EXISTS (SELECT FROM IN_KARDEX_LINEA k WHERE k.CODIGO_EMPRESA = empresa
                                       AND k.CODIGO_PRODUCTO = e.codigo_producto AND k.FECHA_MOVIMIENTO >= mes)) l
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
COMMENT ON FUNCTION in_verifica_periodos(char, date, date) IS 'Month-start figures of the inventory that differ from the ledger''s, or missing';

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
    dia       constant date := coalesce(fecha_i, '-infinity'::date);
    desde     constant timestamp := coalesce(fecha_i::timestamp, '-infinity');
    hasta     constant timestamp := coalesce(fecha_f + 1, 'infinity');
    lista     char(30)[];
    bods      char(5)[];
BEGIN
    PERFORM qev_exige_empresa(empresa);
    lista := in_rpt_lista_productos(empresa, producto_i, producto_f, servicios);
    bods := in_rpt_lista_bodegas(empresa, bodega_i, bodega_f);

    -- Each figure in its column's type, as the report has always read it.
    RETURN QUERY
    SELECT r.empresa::char(5), r.bodega::char(5), r.producto::char(30), r.orden::integer, r.fecha::timestamp(0),
           r.tipo::char(5), r.numero::integer, r.entrada::numeric(18,5), r.salida::numeric(18,5), r.saldo::numeric(18,5),
           r.costo::numeric(20,10), r.total::numeric(30,10), r.valor::numeric(30,10)
      FROM (
    -- The figures at the start of the warehouses of the bounds (in_rpt_inicio_bodegas: the latest
    -- month start kept and those warehouses' lines after it), as a first line of each, then the
    -- period's lines of those warehouses only, read by warehouse and date: the company's average
    -- after each is the one kept with it (IN_KARDEX_LINEA), and before the period the one kept with
    -- the product's last line before it (in_rpt_inicio_empresa). Kept narrow (the rows are many):
    -- the products' cost figures are joined where used.
    WITH productos AS MATERIALIZED (
        SELECT * FROM in_rpt_productos(empresa, producto_i, producto_f, servicios)),
    bodegas AS MATERIALIZED (
        SELECT * FROM in_rpt_bodegas(empresa, bodega_i, bodega_f)),
    empresa_inicio AS MATERIALIZED (
        SELECT * FROM in_rpt_inicio_empresa(empresa, lista, dia)),
    todas AS MATERIALIZED (
        SELECT s.codigo_bodega AS CODIGO_BODEGA, s.codigo_producto AS CODIGO_PRODUCTO, '-infinity'::date AS dia,
               NULL::timestamp AS autorizo, NULL::bigint AS secuencia, '-infinity'::timestamp AS fecha, NULL::char(5) AS tipo,
               NULL::integer AS numero, NULL::char(10) AS CODIGO_UBICA, NULL::char(5) AS CODIGO_UM,
               s.existencia AS ENTRADA_ST, 0::numeric AS SALIDA_ST, NULL::numeric AS COSTO_UNITARIO_ST,
               CASE WHEN s.con_promedio_bodega THEN 0 END::numeric AS bp_guardado, NULL::numeric AS st_guardado,
               NULL::numeric AS COSTO_TOTAL_MOV, true AS previa, true AS propia,
               coalesce(p.tipo_costo = 'B', false) AS por_bodega, p.tipo_costo IN ('E', 'U') AS capas,
               NULL::numeric AS promedio_kardex, ARRAY[s.existencia, s.promedio_bodega, NULL] AS semilla_bod
          FROM in_rpt_inicio_bodegas(empresa, lista, bods, dia) s
          JOIN productos p ON p.codigo_producto = s.codigo_producto
        UNION ALL
        SELECT d.CODIGO_BODEGA, d.CODIGO_PRODUCTO, k.FECHA_MOVIMIENTO::date, k.FECHA_AUTORIZO, k.SECUENCIA_AUTORIZO,
               k.FECHA_MOVIMIENTO, d.CODIGO_TIPO_MOVIMIENTO, d.NUMERO_MOVIMIENTO, d.CODIGO_UBICA, d.CODIGO_UM, d.ENTRADA_ST,
               d.SALIDA_ST, d.COSTO_UNITARIO_ST, d.COSTO_PROMEDIO_BP, d.COSTO_PROMEDIO_ST, d.COSTO_TOTAL_MOV, false, true,
               coalesce(p.tipo_costo = 'B', false), p.tipo_costo IN ('E', 'U'), k.PROMEDIO_EMPRESA, NULL
          FROM bodegas b
          JOIN IN_KARDEX_LINEA k ON k.CODIGO_EMPRESA = empresa AND k.CODIGO_BODEGA = b.codigo_bodega
                                AND k.FECHA_MOVIMIENTO >= desde AND k.FECHA_MOVIMIENTO < hasta
          JOIN productos p ON p.codigo_producto = k.CODIGO_PRODUCTO
          CROSS JOIN LATERAL in_rpt_linea(k.CODIGO_EMPRESA, k.CODIGO_BODEGA, k.CODIGO_TIPO_MOVIMIENTO, k.NUMERO_MOVIMIENTO,
                                          k.CODIGO_UBICA, k.CODIGO_PRODUCTO, k.CODIGO_UM) d),
    -- The averages after each line: the company's kept with it (a layer-costed product's the one
    -- its line stored), and the warehouse's over its own lines for the products valued at it.
    promedios AS MATERIALIZED (
        SELECT t.*, CASE WHEN t.capas THEN t.st_guardado ELSE t.promedio_kardex END AS COSTO_PROMEDIO_ST,
               -- None on a line authorised before warehouses kept one.
               CASE WHEN t.por_bodega AND t.bp_guardado IS NOT NULL
                    THEN (in_rpt_promedio_estado(t.ENTRADA_ST, t.SALIDA_ST, t.COSTO_UNITARIO_ST, t.semilla_bod, NULL)
                              OVER (PARTITION BY t.CODIGO_BODEGA, t.CODIGO_PRODUCTO
                                    ORDER BY t.dia, t.autorizo, t.secuencia, t.fecha, t.tipo, t.numero, t.CODIGO_UBICA,
                                             t.CODIGO_UM
                                    ROWS UNBOUNDED PRECEDING))[2] END AS COSTO_PROMEDIO_BP
          FROM todas t),
    -- The company average before the period.
    empresa_prom AS (
        SELECT s.codigo_producto AS CODIGO_PRODUCTO,
               CASE WHEN p.tipo_costo IN ('E', 'U') THEN s.promedio_linea ELSE s.promedio_empresa END AS promedio
          FROM empresa_inicio s JOIN productos p ON p.codigo_producto = s.codigo_producto),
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
    -- As the kardex: one statement over many lines, where compiling it costs more than it saves;
    -- its rows, every warehouse's and product's, kept in memory.
    SET jit = off SET work_mem = '64MB'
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

-- A database whose authorised lines came before IN_KARDEX_LINEA: each company's figures made once
-- from them.
DO $$
DECLARE
    e char(5);
BEGIN
    FOR e IN SELECT g.CODIGO_EMPRESA FROM GN_EMPRESA g
              WHERE EXISTS (SELECT FROM IN_MOVIMIENTO_ENC m WHERE m.CODIGO_EMPRESA = g.CODIGO_EMPRESA AND m.ESTADO_MOVIMIENTO = 'A')
                AND NOT EXISTS (SELECT FROM IN_KARDEX_LINEA k WHERE k.CODIGO_EMPRESA = g.CODIGO_EMPRESA)
              ORDER BY 1 LOOP
        PERFORM in_kardex_rehace(e);
    END LOOP;
END
$$;
