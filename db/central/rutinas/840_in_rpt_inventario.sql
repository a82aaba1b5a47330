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
-- its date's place (the average a line stored is the one of its authorisation). Lines of the same
-- moment go in the order they were authorised. Costs are Null for a login without COS.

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

-- Stock before a moment per warehouse and product of the bounds that had authorised lines by then,
-- and the average in force then (as the header comment tells; in_costo_tipo picks it by cost type).
CREATE OR REPLACE FUNCTION in_rpt_saldos(empresa char, bodega_i text, bodega_f text, producto_i text,
                                         producto_f text, servicios boolean, momento timestamp)
    RETURNS TABLE (codigo_bodega char(5), codigo_producto char(30), saldo numeric, promedio numeric)
    LANGUAGE sql STABLE
AS $funcion$
    WITH lineas AS MATERIALIZED (
        SELECT d.CODIGO_BODEGA, d.CODIGO_PRODUCTO, p.tipo_costo = 'B' AS por_bodega,
               e.FECHA_MOVIMIENTO AS fecha, e.FECHA_AUTORIZO AS autorizo, d.CODIGO_TIPO_MOVIMIENTO AS tipo,
               d.NUMERO_MOVIMIENTO AS numero, d.CODIGO_UBICA AS ubica, d.CODIGO_UM AS um,
               d.ENTRADA_ST, d.SALIDA_ST, d.COSTO_UNITARIO_ST, d.COSTO_PROMEDIO_BP
          FROM in_rpt_productos(empresa, producto_i, producto_f, servicios) p
          JOIN IN_MOVIMIENTO_DET d ON d.CODIGO_EMPRESA = empresa AND d.CODIGO_PRODUCTO = p.codigo_producto
          JOIN IN_MOVIMIENTO_ENC e ON e.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND e.CODIGO_BODEGA = d.CODIGO_BODEGA
                                  AND e.CODIGO_TIPO_MOVIMIENTO = d.CODIGO_TIPO_MOVIMIENTO
                                  AND e.NUMERO_MOVIMIENTO = d.NUMERO_MOVIMIENTO
         WHERE e.ESTADO_MOVIMIENTO = 'A' AND e.FECHA_MOVIMIENTO < momento),
    -- The company average moves with every warehouse's entries: over the product's lines anywhere.
    empresa_prom AS (
        SELECT l.CODIGO_PRODUCTO,
               in_rpt_promedio(l.ENTRADA_ST, l.SALIDA_ST, l.COSTO_UNITARIO_ST
                               ORDER BY l.fecha, l.autorizo, l.tipo, l.numero, l.CODIGO_BODEGA, l.ubica, l.um) AS promedio
          FROM lineas l
         GROUP BY l.CODIGO_PRODUCTO),
    -- The stock per warehouse and product in one hashed pass; the warehouse's own average only for
    -- the products valued at it, whose lines alone are sorted for it.
    bodega_prom AS (
        SELECT l.CODIGO_BODEGA, l.CODIGO_PRODUCTO,
               -- None while the last line has none (authorised before warehouses kept one).
               CASE WHEN (array_agg(l.COSTO_PROMEDIO_BP ORDER BY l.fecha DESC, l.autorizo DESC, l.tipo DESC,
                                    l.numero DESC, l.ubica DESC, l.um DESC))[1] IS NOT NULL
                    THEN in_rpt_promedio(l.ENTRADA_ST, l.SALIDA_ST, l.COSTO_UNITARIO_ST
                                         ORDER BY l.fecha, l.autorizo, l.tipo, l.numero, l.ubica, l.um) END AS promedio
          FROM lineas l
         WHERE l.por_bodega
           AND l.CODIGO_BODEGA IN (SELECT b.codigo_bodega FROM in_rpt_bodegas(empresa, bodega_i, bodega_f) b)
         GROUP BY l.CODIGO_BODEGA, l.CODIGO_PRODUCTO)
    SELECT s.CODIGO_BODEGA, s.CODIGO_PRODUCTO, s.saldo, in_costo_tipo(p.TIPO_COSTO, ep.promedio, bp.promedio, p.COSTO_ACTIVO)
      FROM (SELECT l.CODIGO_BODEGA, l.CODIGO_PRODUCTO, sum(l.ENTRADA_ST - l.SALIDA_ST) AS saldo
              FROM lineas l
             WHERE l.CODIGO_BODEGA IN (SELECT b.codigo_bodega FROM in_rpt_bodegas(empresa, bodega_i, bodega_f) b)
             GROUP BY l.CODIGO_BODEGA, l.CODIGO_PRODUCTO) s
      JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = empresa AND p.CODIGO_PRODUCTO = s.CODIGO_PRODUCTO
      LEFT JOIN empresa_prom ep ON ep.CODIGO_PRODUCTO = s.CODIGO_PRODUCTO
      LEFT JOIN bodega_prom bp ON bp.CODIGO_BODEGA = s.CODIGO_BODEGA AND bp.CODIGO_PRODUCTO = s.CODIGO_PRODUCTO
$funcion$;

REVOKE ALL ON FUNCTION in_rpt_bodegas(char, text, text), in_rpt_productos(char, text, text, boolean),
                       in_rpt_saldos(char, text, text, text, text, boolean, timestamp)
    FROM PUBLIC, qev_usuarios, qev_administradores;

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
    SET jit = off SET hash_mem_multiplier = 8 SET enable_memoize = off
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
    todas AS MATERIALIZED (
        SELECT d.CODIGO_BODEGA, d.CODIGO_PRODUCTO,
               e.FECHA_MOVIMIENTO AS fecha, e.FECHA_AUTORIZO AS autorizo, d.CODIGO_TIPO_MOVIMIENTO AS tipo,
               d.NUMERO_MOVIMIENTO AS numero, d.CODIGO_UBICA, d.CODIGO_UM, d.ENTRADA_ST, d.SALIDA_ST, d.COSTO_UNITARIO_ST,
               d.COSTO_PROMEDIO_BP AS bp_guardado,
               CASE WHEN e.FECHA_MOVIMIENTO >= desde THEN d.COSTO_TOTAL_MOV END AS COSTO_TOTAL_MOV,
               e.FECHA_MOVIMIENTO < desde AS previa,
               d.CODIGO_BODEGA IN (SELECT b.codigo_bodega FROM bodegas b) AS propia,
               coalesce(p.tipo_costo = 'B', false) AS por_bodega
          FROM productos p
          JOIN IN_MOVIMIENTO_DET d ON d.CODIGO_EMPRESA = empresa AND d.CODIGO_PRODUCTO = p.codigo_producto
          JOIN IN_MOVIMIENTO_ENC e ON e.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND e.CODIGO_BODEGA = d.CODIGO_BODEGA
                                  AND e.CODIGO_TIPO_MOVIMIENTO = d.CODIGO_TIPO_MOVIMIENTO
                                  AND e.NUMERO_MOVIMIENTO = d.NUMERO_MOVIMIENTO
         WHERE e.ESTADO_MOVIMIENTO = 'A' AND e.FECHA_MOVIMIENTO < hasta),
    -- The averages in date order after each line: the company's over every warehouse's lines, the
    -- warehouse's over its own, worked out only for the products valued at it (a product is one
    -- or the other, so each part holds all of its products' lines).
    promedios AS MATERIALIZED (
        SELECT t.*,
               in_rpt_promedio(t.ENTRADA_ST, t.SALIDA_ST, t.COSTO_UNITARIO_ST)
                   OVER (PARTITION BY t.CODIGO_PRODUCTO
                         ORDER BY t.fecha, t.autorizo, t.tipo, t.numero, t.CODIGO_BODEGA, t.CODIGO_UBICA, t.CODIGO_UM
                         ROWS UNBOUNDED PRECEDING) AS COSTO_PROMEDIO_ST,
               NULL::numeric AS COSTO_PROMEDIO_BP
          FROM todas t WHERE NOT t.por_bodega
        UNION ALL
        SELECT t.*,
               in_rpt_promedio(t.ENTRADA_ST, t.SALIDA_ST, t.COSTO_UNITARIO_ST)
                   OVER (PARTITION BY t.CODIGO_PRODUCTO
                         ORDER BY t.fecha, t.autorizo, t.tipo, t.numero, t.CODIGO_BODEGA, t.CODIGO_UBICA, t.CODIGO_UM
                         ROWS UNBOUNDED PRECEDING),
               -- None on a line authorised before warehouses kept one.
               CASE WHEN t.bp_guardado IS NOT NULL
                    THEN in_rpt_promedio(t.ENTRADA_ST, t.SALIDA_ST, t.COSTO_UNITARIO_ST)
                             OVER (PARTITION BY t.CODIGO_BODEGA, t.CODIGO_PRODUCTO
                                   ORDER BY t.fecha, t.autorizo, t.tipo, t.numero, t.CODIGO_UBICA, t.CODIGO_UM
                                   ROWS UNBOUNDED PRECEDING) END
          FROM todas t WHERE t.por_bodega),
    -- The company average before the period.
    empresa_prom AS (
        SELECT DISTINCT ON (t.CODIGO_PRODUCTO) t.CODIGO_PRODUCTO, t.COSTO_PROMEDIO_ST AS promedio
          FROM promedios t WHERE t.previa
         ORDER BY t.CODIGO_PRODUCTO, t.fecha DESC, t.autorizo DESC, t.tipo DESC, t.numero DESC, t.CODIGO_BODEGA DESC,
                  t.CODIGO_UBICA DESC, t.CODIGO_UM DESC),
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
         ORDER BY t.CODIGO_BODEGA, t.CODIGO_PRODUCTO, t.fecha DESC, t.autorizo DESC, t.tipo DESC, t.numero DESC,
                  t.CODIGO_UBICA DESC, t.CODIGO_UM DESC),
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
               in_costo_tipo(k.tipo_costo, ep.promedio, bp.promedio, k.costo_activo) AS promedio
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
                   in_costo_tipo(p.tipo_costo, l.COSTO_PROMEDIO_ST, l.COSTO_PROMEDIO_BP, p.costo_activo) AS promedio
              FROM promedios l
              JOIN inicio i ON i.codigo_bodega = l.CODIGO_BODEGA AND i.codigo_producto = l.CODIGO_PRODUCTO
              JOIN productos p ON p.codigo_producto = l.CODIGO_PRODUCTO
             WHERE l.propia AND NOT l.previa
            WINDOW w AS (PARTITION BY l.CODIGO_BODEGA, l.CODIGO_PRODUCTO
                         ORDER BY l.fecha, l.autorizo, l.tipo, l.numero, l.CODIGO_UBICA, l.CODIGO_UM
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
    SELECT empresa::char(5), s.codigo_bodega, s.codigo_producto, s.saldo::numeric(18,5),
           (CASE WHEN costos THEN s.promedio END)::numeric(20,10),
           (CASE WHEN costos THEN round(s.saldo * coalesce(s.promedio, 0), 10) END)::numeric(30,10)
      FROM in_rpt_saldos(empresa, bodega_i, bodega_f, producto_i, producto_f, true, hasta) s
     WHERE s.saldo <> 0 OR todos
    UNION ALL
    SELECT empresa::char(5), b.codigo_bodega, p.codigo_producto, 0::numeric(18,5),
           (CASE WHEN costos AND p.tipo_costo = 'S' THEN p.costo_activo END)::numeric(20,10),
           (CASE WHEN costos THEN 0 END)::numeric(30,10)
      FROM in_rpt_bodegas(empresa, bodega_i, bodega_f) b
     CROSS JOIN in_rpt_productos(empresa, producto_i, producto_f, false) p
     WHERE todos
       AND NOT EXISTS (SELECT FROM IN_MOVIMIENTO_DET d
                         JOIN IN_MOVIMIENTO_ENC e ON e.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND e.CODIGO_BODEGA = d.CODIGO_BODEGA
                                                 AND e.CODIGO_TIPO_MOVIMIENTO = d.CODIGO_TIPO_MOVIMIENTO
                                                 AND e.NUMERO_MOVIMIENTO = d.NUMERO_MOVIMIENTO
                        WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_BODEGA = b.codigo_bodega
                          AND d.CODIGO_PRODUCTO = p.codigo_producto AND e.ESTADO_MOVIMIENTO = 'A'
                          AND e.FECHA_MOVIMIENTO < hasta);
END
$funcion$;
COMMENT ON FUNCTION in_rpt_valor_inventario(char, text, text, text, text, date, integer) IS
    'Stock and value at the end of a date per warehouse and product: the rows the report prints';
