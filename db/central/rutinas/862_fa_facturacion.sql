-- Posting and cancelling invoices, their dispatch and the day summary of sales.
--
-- What the programs call (SECURITY DEFINER, refusals P0001):
--
--   CALL fa_facturacion(codigo_empresa bpchar, codigo_sucursal bpchar, codigo_serie bpchar,
--                       numero_factura integer)
--        posts a pending invoice (AUT or OPE): its goods leave the branch's invoicing warehouses
--        by one exit movement per warehouse, each line gets its cost of sale, the invoice becomes
--        'F' and its lines are added to the day summary.
--   CALL fa_anula_factura(codigo_empresa bpchar, codigo_sucursal bpchar, codigo_serie bpchar,
--                         numero_factura integer, valor_motivo bpchar, obs_cancelacion varchar)
--        cancels a pending or posted invoice (AUT, or OPE as its creator) with an ANFAC reason: a
--        posted one's goods come back where they left from, at the cost they left with, by one
--        entry movement per warehouse dated today, and its lines leave the day summary.
--   SELECT fa_resumen_dia_reconstruye(codigo_empresa bpchar, desde date, hasta date) -> integer
--        makes the day summary of the posted invoices dated in the range again (ADM); the rows
--        written.
--
-- Internal (not the users'): fa_factura_contabiliza and fa_factura_postea (the posting, also of
-- the invoices made from orders, whose lines it may write: fa_factura_det_escribe), fa_factura_anula
-- (the cancelling, also of a till's cancellation), fa_despacho,
-- fa_bloquea_correlativos, fa_bloquea_despacho, fa_movimiento_despacho, fa_resumen_dia_agrega.
--
-- An invoice made from an order (FA_PEDIDO_FACTURA): the order is locked before the invoice, by the
-- conversion and by the cancellation, which gives the order its quantities back.
--
-- Locks, in the order every writer of stock takes them: the invoice's header, the movement
-- counters of the warehouses it may use, the location rows, the warehouse rows, the products,
-- then the summary rows. Each figure is read by a statement run after its lock.

-- What each line of an invoice adds to the day summary: its values in the base currency (the net
-- also in dollars) and its cost of sale. Posting adds, cancelling subtracts and the rebuild sums
-- the same figures, so the summary always equals its rebuild.
CREATE OR REPLACE VIEW FA_RESUMENDIA_FUENTE AS
SELECT e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.CODIGO_SERIE, e.NUMERO_FACTURA, e.ESTADO_FACTURA,
       e.FECHA_FACTURA AS FECHA_RESUMEN, CAST('FA' AS char(2)) AS ORIGEN, d.CODIGO_PRODUCTO, e.CODIGO_VENDEDOR,
       d.CANTIDAD_ST,
       round(d.VALOR_BRUTO * e.TASA_MONEDA_BASE, 4) AS VALOR_BRUTO,
       round((d.VALOR_DESCUENTO_P + d.VALOR_DESCUENTO_C) * e.TASA_MONEDA_BASE, 4) AS VALOR_DESCUENTO,
       round(d.VALOR_NETO * e.TASA_MONEDA_BASE, 4) AS VALOR_NETO,
       round(d.VALOR_IVA * e.TASA_MONEDA_BASE, 4) AS VALOR_IVA,
       round(d.VALOR_TOTAL * e.TASA_MONEDA_BASE, 4) AS VALOR_TOTAL,
       round(d.VALOR_NETO * e.TASA_DOLAR, 4) AS VALOR_NETO_DOLAR,
       d.COSTO_TOTAL AS COSTO_VENTA
  FROM FA_FACTURA_ENC e
  JOIN FA_FACTURA_DET d ON d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
   AND d.CODIGO_SERIE = e.CODIGO_SERIE AND d.NUMERO_FACTURA = e.NUMERO_FACTURA;
COMMENT ON VIEW FA_RESUMENDIA_FUENTE IS
    'Lo que cada línea de factura aporta al resumen diario de ventas (moneda base, neto en dólares, costo de venta).';
REVOKE ALL ON FA_RESUMENDIA_FUENTE FROM PUBLIC, qev_usuarios, qev_administradores;

-- Adds (signo 1) or subtracts (-1) an invoice's lines in the day summary, one row per product,
-- taken in key order; a row left at nothing is removed, as its rebuild would not make it.
CREATE OR REPLACE FUNCTION fa_resumen_dia_agrega(codigo_empresa bpchar, codigo_sucursal bpchar, codigo_serie bpchar,
                                                 numero_factura integer, signo integer) RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
BEGIN
    INSERT INTO FA_RESUMENDIA_PR AS r (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_RESUMEN, ORIGEN, CODIGO_PRODUCTO,
                                       CODIGO_VENDEDOR, CANTIDAD_ST, VALOR_BRUTO, VALOR_DESCUENTO, VALOR_NETO, VALOR_IVA,
                                       VALOR_TOTAL, VALOR_NETO_DOLAR, COSTO_VENTA)
    SELECT f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.FECHA_RESUMEN, f.ORIGEN, f.CODIGO_PRODUCTO, f.CODIGO_VENDEDOR,
           signo * sum(f.CANTIDAD_ST), signo * sum(f.VALOR_BRUTO), signo * sum(f.VALOR_DESCUENTO),
           signo * sum(f.VALOR_NETO), signo * sum(f.VALOR_IVA), signo * sum(f.VALOR_TOTAL),
           signo * sum(f.VALOR_NETO_DOLAR), signo * sum(f.COSTO_VENTA)
      FROM FA_RESUMENDIA_FUENTE f
     WHERE f.CODIGO_EMPRESA = fa_resumen_dia_agrega.codigo_empresa AND f.CODIGO_SUCURSAL = fa_resumen_dia_agrega.codigo_sucursal
       AND f.CODIGO_SERIE = fa_resumen_dia_agrega.codigo_serie AND f.NUMERO_FACTURA = fa_resumen_dia_agrega.numero_factura
     GROUP BY f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.FECHA_RESUMEN, f.ORIGEN, f.CODIGO_PRODUCTO, f.CODIGO_VENDEDOR
     ORDER BY f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.FECHA_RESUMEN, f.ORIGEN, f.CODIGO_PRODUCTO, f.CODIGO_VENDEDOR
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_RESUMEN, ORIGEN, CODIGO_PRODUCTO, CODIGO_VENDEDOR)
    DO UPDATE SET CANTIDAD_ST = r.CANTIDAD_ST + excluded.CANTIDAD_ST, VALOR_BRUTO = r.VALOR_BRUTO + excluded.VALOR_BRUTO,
                  VALOR_DESCUENTO = r.VALOR_DESCUENTO + excluded.VALOR_DESCUENTO,
                  VALOR_NETO = r.VALOR_NETO + excluded.VALOR_NETO, VALOR_IVA = r.VALOR_IVA + excluded.VALOR_IVA,
                  VALOR_TOTAL = r.VALOR_TOTAL + excluded.VALOR_TOTAL,
                  VALOR_NETO_DOLAR = r.VALOR_NETO_DOLAR + excluded.VALOR_NETO_DOLAR,
                  COSTO_VENTA = r.COSTO_VENTA + excluded.COSTO_VENTA;
    IF signo < 0 THEN
        DELETE FROM FA_RESUMENDIA_PR r
         USING FA_RESUMENDIA_FUENTE f
         WHERE f.CODIGO_EMPRESA = fa_resumen_dia_agrega.codigo_empresa
           AND f.CODIGO_SUCURSAL = fa_resumen_dia_agrega.codigo_sucursal
           AND f.CODIGO_SERIE = fa_resumen_dia_agrega.codigo_serie AND f.NUMERO_FACTURA = fa_resumen_dia_agrega.numero_factura
           AND r.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND r.CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
           AND r.FECHA_RESUMEN = f.FECHA_RESUMEN AND r.ORIGEN = f.ORIGEN AND r.CODIGO_PRODUCTO = f.CODIGO_PRODUCTO
           AND r.CODIGO_VENDEDOR = f.CODIGO_VENDEDOR
           AND (r.CANTIDAD_ST, r.VALOR_BRUTO, r.VALOR_DESCUENTO, r.VALOR_NETO, r.VALOR_IVA, r.VALOR_TOTAL,
                r.VALOR_NETO_DOLAR, r.COSTO_VENTA, r.CANTIDAD_DEVUELTA_ST, r.VALOR_DEVUELTO, r.VALOR_DEVUELTO_DOLAR,
                r.COSTO_DEVUELTO) = (0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    END IF;
END
$funcion$;
COMMENT ON FUNCTION fa_resumen_dia_agrega(bpchar, bpchar, bpchar, integer, integer) IS
    'Adds or subtracts an invoice''s lines in the day summary of sales';
REVOKE ALL ON FUNCTION fa_resumen_dia_agrega(bpchar, bpchar, bpchar, integer, integer)
    FROM PUBLIC, qev_usuarios, qev_administradores;

-- One origin's rows of the day summary of a company in a date range, made again from its source:
-- the posted invoices ('FA', FA_RESUMENDIA_FUENTE) or the sales register's authorised days ('RV',
-- TMP_RESUMENDIA_FUENTE, rutinas/864_tmp_autoriza_venta.sql); the rows written. The caller holds
-- the summary table.
CREATE OR REPLACE FUNCTION fa_resumen_dia_escribe(codigo_empresa bpchar, origen bpchar, desde date, hasta date)
    RETURNS integer
    LANGUAGE plpgsql SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
DECLARE
    filas integer;
BEGIN
    DELETE FROM FA_RESUMENDIA_PR r
     WHERE r.CODIGO_EMPRESA = fa_resumen_dia_escribe.codigo_empresa AND r.ORIGEN = fa_resumen_dia_escribe.origen
       AND r.FECHA_RESUMEN BETWEEN fa_resumen_dia_escribe.desde AND fa_resumen_dia_escribe.hasta;
    INSERT INTO FA_RESUMENDIA_PR (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_RESUMEN, ORIGEN, CODIGO_PRODUCTO, CODIGO_VENDEDOR,
                                  CANTIDAD_ST, VALOR_BRUTO, VALOR_DESCUENTO, VALOR_NETO, VALOR_IVA, VALOR_TOTAL,
                                  VALOR_NETO_DOLAR, COSTO_VENTA)
    SELECT f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.FECHA_RESUMEN, f.ORIGEN, f.CODIGO_PRODUCTO, f.CODIGO_VENDEDOR,
           sum(f.CANTIDAD_ST), sum(f.VALOR_BRUTO), sum(f.VALOR_DESCUENTO), sum(f.VALOR_NETO), sum(f.VALOR_IVA),
           sum(f.VALOR_TOTAL), sum(f.VALOR_NETO_DOLAR), sum(f.COSTO_VENTA)
      FROM (SELECT x.CODIGO_EMPRESA, x.CODIGO_SUCURSAL, x.FECHA_RESUMEN, x.ORIGEN, x.CODIGO_PRODUCTO, x.CODIGO_VENDEDOR,
                   x.CANTIDAD_ST, x.VALOR_BRUTO, x.VALOR_DESCUENTO, x.VALOR_NETO, x.VALOR_IVA, x.VALOR_TOTAL,
                   x.VALOR_NETO_DOLAR, x.COSTO_VENTA
              FROM FA_RESUMENDIA_FUENTE x
             WHERE fa_resumen_dia_escribe.origen = 'FA' AND x.ESTADO_FACTURA = 'F'
            UNION ALL
            SELECT x.CODIGO_EMPRESA, x.CODIGO_SUCURSAL, x.FECHA_RESUMEN, x.ORIGEN, x.CODIGO_PRODUCTO, x.CODIGO_VENDEDOR,
                   x.CANTIDAD_ST, x.VALOR_BRUTO, x.VALOR_DESCUENTO, x.VALOR_NETO, x.VALOR_IVA, x.VALOR_TOTAL,
                   x.VALOR_NETO_DOLAR, x.COSTO_VENTA
              FROM TMP_RESUMENDIA_FUENTE x
             WHERE fa_resumen_dia_escribe.origen = 'RV' AND x.ESTADO_VENTA = 'A') f
     WHERE f.CODIGO_EMPRESA = fa_resumen_dia_escribe.codigo_empresa
       AND f.FECHA_RESUMEN BETWEEN fa_resumen_dia_escribe.desde AND fa_resumen_dia_escribe.hasta
     GROUP BY f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.FECHA_RESUMEN, f.ORIGEN, f.CODIGO_PRODUCTO, f.CODIGO_VENDEDOR;
    GET DIAGNOSTICS filas = ROW_COUNT;
    RETURN filas;
END
$funcion$;
COMMENT ON FUNCTION fa_resumen_dia_escribe(bpchar, bpchar, date, date) IS
    'Makes one origin''s rows (FA invoices, RV sales register) of the day summary of sales in a date range again';
REVOKE ALL ON FUNCTION fa_resumen_dia_escribe(bpchar, bpchar, date, date) FROM PUBLIC, qev_usuarios, qev_administradores;

-- The day summary of a company's posted invoices dated in a range, made again. The table is held
-- against postings and cancellations meanwhile (they wait for it; those already running have
-- committed before it is granted), and the invoices are read after that.
CREATE OR REPLACE FUNCTION fa_resumen_dia_reconstruye(codigo_empresa bpchar, desde date, hasta date) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
DECLARE
    filas integer;
BEGIN
    PERFORM qev_exige_empresa(fa_resumen_dia_reconstruye.codigo_empresa);
    PERFORM gn_exige_permiso('ADM');
    IF fa_resumen_dia_reconstruye.desde IS NULL OR fa_resumen_dia_reconstruye.hasta IS NULL THEN
        RAISE EXCEPTION 'Debe indicar las fechas inicial y final' USING ERRCODE = 'P0001';
    END IF;
    LOCK TABLE FA_RESUMENDIA_PR IN SHARE ROW EXCLUSIVE MODE;
    filas := fa_resumen_dia_escribe(fa_resumen_dia_reconstruye.codigo_empresa, 'FA', fa_resumen_dia_reconstruye.desde,
                                    fa_resumen_dia_reconstruye.hasta);
    -- The authorised returns of the range (rutinas/880_fa_devolucion.sql).
    filas := filas + fa_resumen_dia_devoluciones(fa_resumen_dia_reconstruye.codigo_empresa, fa_resumen_dia_reconstruye.desde,
                                                 fa_resumen_dia_reconstruye.hasta);
    -- The authorised days of the sales register (rutinas/864_tmp_autoriza_venta.sql).
    filas := filas + tmp_resumen_dia_reconstruye(fa_resumen_dia_reconstruye.codigo_empresa, fa_resumen_dia_reconstruye.desde,
                                                 fa_resumen_dia_reconstruye.hasta);
    RETURN filas;
END
$funcion$;
COMMENT ON FUNCTION fa_resumen_dia_reconstruye(bpchar, date, date) IS
    'Makes the day summary of sales of a company''s posted invoices in a date range again (ADM); the rows written';

-- The movement counters of a company's warehouses for one movement type, made when missing and
-- locked in key order: taken before any stock row, as every document that numbers movements does.
-- One statement: each counter in key order is inserted or, when it exists (also one another
-- transaction made meanwhile, once that one committed), locked by the conflict's update, which
-- writes nothing (its condition is false) and, naming a key column, takes the lock FOR UPDATE does.
CREATE OR REPLACE FUNCTION fa_bloquea_correlativos(codigo_empresa bpchar, bodegas char(5)[], tipo char(5)) RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
BEGIN
    INSERT INTO IN_CORRELATIVO_MOVIMIENTO AS c (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO)
    SELECT DISTINCT fa_bloquea_correlativos.codigo_empresa, b, fa_bloquea_correlativos.tipo
      FROM unnest(bodegas) b ORDER BY 2
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO)
    DO UPDATE SET CODIGO_EMPRESA = c.CODIGO_EMPRESA WHERE false;
END
$funcion$;
COMMENT ON FUNCTION fa_bloquea_correlativos(bpchar, char(5)[], char(5)) IS
    'Locks (making the missing ones) the movement counters of some warehouses for one type, in key order';
REVOKE ALL ON FUNCTION fa_bloquea_correlativos(bpchar, char(5)[], char(5)) FROM PUBLIC, qev_usuarios, qev_administradores;

-- The lines of goods of a pending invoice with something left to dispatch beyond what its dispatch
-- rows already take (an order's reservations), that rest in the line's unit and in stock units,
-- with the unit's factor. A plain query (no settings of its own), so that it becomes part of the
-- statement that reads it, planned as that statement is.
CREATE OR REPLACE FUNCTION fa_despacho_resto(codigo_empresa bpchar, codigo_sucursal bpchar, codigo_serie bpchar,
                                             numero_factura integer)
    RETURNS TABLE (codigo_producto char(30), codigo_um char(5), cantidad_um numeric, cantidad_st numeric,
                   corr_ingreso integer, factor numeric)
    LANGUAGE sql STABLE
BEGIN ATOMIC
    SELECT x.p, x.um, x.q_um, x.q_st, x.corr, x.factor
      FROM (SELECT d.p, d.um, d.q_um, d.q_st, d.corr, m.factor, m.tipo
              -- Each line less what its dispatch rows already take (an order's reservations): the
              -- rest is dispatched. Lines and dispatch rows summed together per product and unit,
              -- each read once by the invoice's key (the rows' key leads with the place, not the
              -- product).
              FROM (SELECT k.p, k.um, sum(k.q_um) AS q_um, sum(k.q_st) AS q_st, max(k.corr) AS corr
                      FROM (SELECT l.CODIGO_PRODUCTO AS p, l.CODIGO_UM AS um, l.CANTIDAD_UM AS q_um, l.CANTIDAD_ST AS q_st,
                                   l.CORR_INGRESO AS corr
                              FROM public.FA_FACTURA_DET l
                             WHERE l.CODIGO_EMPRESA = fa_despacho_resto.codigo_empresa
                               AND l.CODIGO_SUCURSAL = fa_despacho_resto.codigo_sucursal
                               AND l.CODIGO_SERIE = fa_despacho_resto.codigo_serie
                               AND l.NUMERO_FACTURA = fa_despacho_resto.numero_factura
                            UNION ALL
                            SELECT r.CODIGO_PRODUCTO, r.CODIGO_UM, -r.RESERVA_UM, -r.RESERVA_ST, NULL
                              FROM public.FA_FACTURA_RESERVA r
                             WHERE r.CODIGO_EMPRESA = fa_despacho_resto.codigo_empresa
                               AND r.CODIGO_SUCURSAL = fa_despacho_resto.codigo_sucursal
                               AND r.CODIGO_SERIE = fa_despacho_resto.codigo_serie
                               AND r.NUMERO_FACTURA = fa_despacho_resto.numero_factura) k
                     GROUP BY k.p, k.um) d
              CROSS JOIN LATERAL (SELECT u.FACTOR_CONVERSION AS factor,
                                         (SELECT t.TIPO_PRODUCTO FROM public.IN_PRODUCTO p
                                            JOIN public.IN_TIPO_PRODUCTO t ON t.CODIGO_EMPRESA = p.CODIGO_EMPRESA
                                                                          AND t.CODIGO_TIPO_PROD = p.CODIGO_TIPO_PROD
                                           WHERE p.CODIGO_EMPRESA = fa_despacho_resto.codigo_empresa
                                             AND p.CODIGO_PRODUCTO = d.p) AS tipo
                                    FROM public.IN_PRODUCTO_UM u
                                   WHERE u.CODIGO_EMPRESA = fa_despacho_resto.codigo_empresa AND u.CODIGO_PRODUCTO = d.p
                                     AND u.CODIGO_UM = d.um
                                  -- A lookup per line, never a join over the catalogue.
                                  OFFSET 0) m
             -- Dispatch rows of no line of the invoice take nothing.
             WHERE d.corr IS NOT NULL AND d.q_st > 0
             OFFSET 0) x
     WHERE coalesce(x.tipo, 'P') <> 'S' AND x.q_st > 0;
END;
COMMENT ON FUNCTION fa_despacho_resto(bpchar, bpchar, bpchar, integer) IS
    'Lines of goods of a pending invoice with a rest to dispatch beyond its dispatch rows';
REVOKE ALL ON FUNCTION fa_despacho_resto(bpchar, bpchar, bpchar, integer) FROM PUBLIC, qev_usuarios, qev_administradores;

-- Where some lines of goods leave from (product, unit, quantity in it and in stock units, factor;
-- side by side, in the order they take stock): the active warehouses of the branch kept for
-- invoicing (facturar, when the caller read them already; codes in order), their locations by largest available first (ties by warehouse and location code),
-- each line taking in its order what the earlier ones left. The location rows are locked in key
-- order by the statement that reads their stock. A product short of stock is refused. A line
-- split over locations takes each part in its unit (five decimals), the last part the remainder;
-- each part with its line's unit factor (factor), as the caller gave it, and the address its
-- location row was locked at (id_ubica: the version the lock read, for the engine's stock pass to
-- take the row by, in_movimiento_aplica). The factor and the address came later: an older result
-- goes.
DROP FUNCTION IF EXISTS fa_despacho_lineas(bpchar, bpchar, char(30)[], char(5)[], numeric[], numeric[], numeric[]);
DO $cambio$
BEGIN
    IF pg_get_function_result(to_regprocedure('fa_despacho_lineas(bpchar, bpchar, char(30)[], char(5)[], numeric[], numeric[],'
                                              ' numeric[], char(5)[])')) NOT LIKE '%id_ubica tid%' THEN
        DROP FUNCTION fa_despacho_lineas(bpchar, bpchar, char(30)[], char(5)[], numeric[], numeric[], numeric[], char(5)[]);
    END IF;
END
$cambio$;
CREATE OR REPLACE FUNCTION fa_despacho_lineas(codigo_empresa bpchar, codigo_sucursal bpchar, l_pro char(30)[],
                                              l_um char(5)[], l_q_um numeric[], l_q_st numeric[], l_f numeric[],
                                              facturar char(5)[] DEFAULT NULL)
    RETURNS TABLE (codigo_bodega char(5), codigo_ubica char(10), codigo_producto char(30), codigo_um char(5),
                   reserva_um numeric, reserva_st numeric, factor numeric, id_ubica tid)
    LANGUAGE plpgsql SET search_path = public, pg_temp
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa constant char(5) := fa_despacho_lineas.codigo_empresa;
    bodegas char(5)[] := fa_despacho_lineas.facturar;
    -- The locations, with their stock.
    u_bod   char(5)[];
    u_ubi   char(10)[];
    u_pro   char(30)[];
    u_disp  numeric[];
    u_ids   tid[];
    falta_p char(30);
    falta_n numeric;
    -- Whether every line leaves whole from one location: each product in one line, the largest
    -- of its locations holding all of it.
    entera  boolean;
BEGIN
    IF l_pro IS NULL THEN
        RETURN;
    END IF;
    IF bodegas IS NULL THEN
        SELECT array_agg(b.CODIGO_BODEGA ORDER BY b.CODIGO_BODEGA) INTO bodegas
          FROM IN_BODEGA_SUCURSAL s
          JOIN IN_BODEGA b ON b.CODIGO_EMPRESA = s.CODIGO_EMPRESA AND b.CODIGO_BODEGA = s.CODIGO_BODEGA
         WHERE s.CODIGO_EMPRESA = empresa AND s.CODIGO_SUCURSAL = fa_despacho_lineas.codigo_sucursal
           AND b.ESTADO_BODEGA = 'A' AND b.BODEGA_PARA_FACTURAR = 'S';
    END IF;

    -- The locations of those products in the invoicing warehouses, each found by its product's key,
    -- in key order; then, in the same statement, each locked in that order (the lateral lock runs
    -- once per location, as the sorted list gives them), its stock read as it is locked. A location
    -- is locked at the address it was found at (the lock follows the row to its latest version, no
    -- second search of the key); by its key when that gave nothing (a row changed meanwhile that the
    -- address no longer matches). Each row's address as its lock read it comes back with it.
    -- The rows are sorted once, by the subquery, and the arrays take them in that order (an
    -- ordered aggregate each would sort them again, sorts of codes by the collation). With
    -- them, the first product whose demand exceeds the stock there is, and whether each line
    -- leaves whole from its product's largest location (entera).
    WITH u AS MATERIALIZED (
        SELECT k.b, k.u, k.p, coalesce(a.disp, c.disp) AS disp, coalesce(a.id, c.id) AS id
          FROM (SELECT x.CODIGO_BODEGA AS b, x.CODIGO_UBICA AS u, x.CODIGO_PRODUCTO AS p, x.ctid AS id
                  FROM (SELECT DISTINCT p FROM unnest(l_pro) p) k
                  CROSS JOIN LATERAL (SELECT u.CODIGO_BODEGA, u.CODIGO_UBICA, u.CODIGO_PRODUCTO, u.ctid
                                        FROM IN_UBICACION_PRODUCTO u
                                       WHERE u.CODIGO_EMPRESA = empresa AND u.CODIGO_PRODUCTO = k.p
                                         AND u.CODIGO_BODEGA = ANY (bodegas)
                                      -- A lookup per product, never a join over the warehouses' catalogue.
                                      OFFSET 0) x
                 ORDER BY x.CODIGO_BODEGA, x.CODIGO_UBICA, x.CODIGO_PRODUCTO) k
          LEFT JOIN LATERAL (SELECT u.DISPONIBLE_UP AS disp, u.ctid AS id FROM IN_UBICACION_PRODUCTO u
                              WHERE u.ctid = k.id FOR UPDATE) a ON true
          LEFT JOIN LATERAL (SELECT u.DISPONIBLE_UP AS disp, u.ctid AS id FROM IN_UBICACION_PRODUCTO u
                              WHERE a.id IS NULL AND u.CODIGO_EMPRESA = empresa AND u.CODIGO_BODEGA = k.b
                                AND u.CODIGO_UBICA = k.u AND u.CODIGO_PRODUCTO = k.p
                                FOR UPDATE) c ON true),
    -- Demand (with its lines) and stock (with the largest location's) summed per product in byte
    -- order (they only group: no codes compared in the collation).
    s AS MATERIALIZED (
        SELECT d.p, d.lineas, d.total, coalesce(e.total, 0) AS hay, e.mayor
          FROM (SELECT k.p COLLATE "C" AS p, count(*) AS lineas, sum(k.q) AS total FROM unnest(l_pro, l_q_st) k(p, q)
                 GROUP BY 1) d
          LEFT JOIN (SELECT u.p COLLATE "C" AS p, sum(u.disp) AS total, max(u.disp) AS mayor FROM u WHERE u.disp > 0
                      GROUP BY 1) e ON e.p = d.p)
    SELECT a.b, a.u, a.p, a.disp, a.id, f.p, f.total, g.entera
      INTO u_bod, u_ubi, u_pro, u_disp, u_ids, falta_p, falta_n, entera
      FROM (SELECT array_agg(u.b) AS b, array_agg(u.u) AS u, array_agg(u.p) AS p, array_agg(u.disp) AS disp,
                   array_agg(u.id) AS id FROM u) a
      -- The first short product in key order, sorted among the short ones only.
      LEFT JOIN LATERAL (SELECT s.p, s.hay AS total FROM s WHERE s.total > s.hay ORDER BY s.p COLLATE "default" LIMIT 1) f
        ON true
      CROSS JOIN (SELECT coalesce(bool_and(s.lineas = 1 AND s.total > 0 AND s.total <= s.mayor), false) AS entera FROM s) g;
    IF falta_p IS NOT NULL THEN
        RAISE EXCEPTION 'No hay existencia disponible del producto % en las bodegas de facturación de la sucursal % (disponible %)',
              rtrim(falta_p), rtrim(fa_despacho_lineas.codigo_sucursal), trim_scale(falta_n) USING ERRCODE = 'P0001';
    END IF;

    -- Each line whole from its product's largest location (ties by the locations' order): the
    -- parts the intervals below would give, found by one pass over the locations (byte order
    -- only groups them), no windows.
    IF entera THEN
        RETURN QUERY
        SELECT t.b, t.u, l.p, l.um, l.q_um, round(l.q_um * l.f, 5), l.f, u_ids[t.o]
          FROM unnest(l_pro, l_um, l_q_um, l_f) l(p, um, q_um, f)
          JOIN (SELECT DISTINCT ON (k.p COLLATE "C") k.p COLLATE "C" AS p, k.b, k.u, k.o
                  FROM unnest(u_bod, u_ubi, u_pro, u_disp) WITH ORDINALITY k(b, u, p, disp, o)
                 WHERE k.disp > 0
                 ORDER BY k.p COLLATE "C", k.disp DESC, k.o) t ON t.p = l.p COLLATE "C"
         WHERE l.q_um > 0
         ORDER BY t.o, l.um;
        RETURN;
    END IF;

    -- Demand and stock as intervals on one axis per product, each line and each location one
    -- after another in its order; a part is where a line's interval meets a location's. The
    -- partitions only group (byte order); the locations' order is by the codes' own, their place
    -- in the arrays (key order: no codes compared again).
    RETURN QUERY
    SELECT pa.b, pa.u, pa.p, pa.um, pa.cantidad, round(pa.cantidad * pa.f, 5), pa.f, u_ids[pa.lugar]
      FROM (SELECT pa.b, pa.u, pa.p, pa.um, pa.f, pa.lugar,
                   CASE WHEN lead(pa.orden) OVER w IS NULL
                        THEN pa.q_um - coalesce(sum(pa.parte) OVER (w ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0)
                        ELSE pa.parte END AS cantidad
              FROM (SELECT s.b, s.u, l.p, l.um, l.q_um, l.f, s.hasta AS orden, s.o AS lugar,
                           round((least(l.hasta, s.hasta) - greatest(l.hasta - l.q_st, s.hasta - s.disp)) / l.f, 5) AS parte
                      FROM (SELECT k.p, k.um, k.q_um, k.q_st, k.f,
                                   sum(k.q_st) OVER (PARTITION BY k.p COLLATE "C" ORDER BY k.n
                                                     ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS hasta
                              FROM unnest(l_pro, l_um, l_q_um, l_q_st, l_f) WITH ORDINALITY k(p, um, q_um, q_st, f, n)) l
                      JOIN (SELECT k.b, k.u, k.p, k.disp, k.o,
                                   sum(k.disp) OVER (PARTITION BY k.p COLLATE "C" ORDER BY k.disp DESC, k.o
                                                     ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS hasta
                              FROM unnest(u_bod, u_ubi, u_pro, u_disp) WITH ORDINALITY k(b, u, p, disp, o)
                             WHERE k.disp > 0) s ON s.p = l.p
                     WHERE least(l.hasta, s.hasta) > greatest(l.hasta - l.q_st, s.hasta - s.disp)) pa
            WINDOW w AS (PARTITION BY pa.p COLLATE "C", pa.um COLLATE "C" ORDER BY pa.orden)) pa
     WHERE pa.cantidad > 0
     ORDER BY pa.lugar, pa.um;
END
$funcion$;
COMMENT ON FUNCTION fa_despacho_lineas(bpchar, bpchar, char(30)[], char(5)[], numeric[], numeric[], numeric[], char(5)[]) IS
    'Where some lines of goods leave from: invoicing warehouses of the branch, largest available location first';
REVOKE ALL ON FUNCTION fa_despacho_lineas(bpchar, bpchar, char(30)[], char(5)[], numeric[], numeric[], numeric[], char(5)[])
    FROM PUBLIC, qev_usuarios, qev_administradores;

-- Where the goods of a pending invoice leave from, beyond what its dispatch rows already take
-- (fa_despacho_lineas of its rest, each line looked up by its key: the work follows the invoice,
-- not the catalogue).
CREATE OR REPLACE FUNCTION fa_despacho(codigo_empresa bpchar, codigo_sucursal bpchar, codigo_serie bpchar,
                                       numero_factura integer)
    RETURNS TABLE (codigo_bodega char(5), codigo_ubica char(10), codigo_producto char(30), codigo_um char(5),
                   reserva_um numeric, reserva_st numeric)
    LANGUAGE plpgsql SET search_path = public, pg_temp
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off
AS $funcion$
#variable_conflict use_column
DECLARE
    l_pro   char(30)[];
    l_um    char(5)[];
    l_q_um  numeric[];
    l_q_st  numeric[];
    l_f     numeric[];
BEGIN
    SELECT array_agg(x.codigo_producto ORDER BY x.corr_ingreso), array_agg(x.codigo_um ORDER BY x.corr_ingreso),
           array_agg(x.cantidad_um ORDER BY x.corr_ingreso), array_agg(x.cantidad_st ORDER BY x.corr_ingreso),
           array_agg(x.factor ORDER BY x.corr_ingreso)
      INTO l_pro, l_um, l_q_um, l_q_st, l_f
      FROM fa_despacho_resto(fa_despacho.codigo_empresa, fa_despacho.codigo_sucursal, fa_despacho.codigo_serie,
                             fa_despacho.numero_factura) x;
    RETURN QUERY SELECT x.codigo_bodega, x.codigo_ubica, x.codigo_producto, x.codigo_um, x.reserva_um, x.reserva_st
                   FROM fa_despacho_lineas(fa_despacho.codigo_empresa, fa_despacho.codigo_sucursal, l_pro, l_um, l_q_um,
                                           l_q_st, l_f) x;
END
$funcion$;
COMMENT ON FUNCTION fa_despacho(bpchar, bpchar, bpchar, integer) IS
    'Where the goods of a pending invoice leave from: invoicing warehouses of its branch, largest available location first';
REVOKE ALL ON FUNCTION fa_despacho(bpchar, bpchar, bpchar, integer) FROM PUBLIC, qev_usuarios, qev_administradores;

-- The stock rows of an invoice's dispatch, locked in the order every writer takes them: locations,
-- warehouse rows, then products, each in key order. ubicaciones false: the caller holds the
-- locations already (those a dispatch over the warehouses locked, all of its products').
DROP FUNCTION IF EXISTS fa_bloquea_despacho(bpchar, bpchar, bpchar, integer);
CREATE OR REPLACE FUNCTION fa_bloquea_despacho(codigo_empresa bpchar, codigo_sucursal bpchar, codigo_serie bpchar,
                                               numero_factura integer, ubicaciones boolean DEFAULT true) RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa constant char(5) := fa_bloquea_despacho.codigo_empresa;
    bod     char(5)[];
    ubi     char(10)[];
    pro     char(30)[];
BEGIN
    -- In key order, as the dispatch rows' key reads them (no sort); the three arrays take the rows
    -- in the subquery's order (an ordered aggregate each would sort them again).
    SELECT array_agg(r.CODIGO_BODEGA), array_agg(r.CODIGO_UBICA), array_agg(r.CODIGO_PRODUCTO)
      INTO bod, ubi, pro
      FROM (SELECT DISTINCT r.CODIGO_BODEGA, r.CODIGO_UBICA, r.CODIGO_PRODUCTO FROM FA_FACTURA_RESERVA r
             WHERE r.CODIGO_EMPRESA = empresa AND r.CODIGO_SUCURSAL = fa_bloquea_despacho.codigo_sucursal
               AND r.CODIGO_SERIE = fa_bloquea_despacho.codigo_serie
               AND r.NUMERO_FACTURA = fa_bloquea_despacho.numero_factura
             ORDER BY r.CODIGO_BODEGA, r.CODIGO_UBICA, r.CODIGO_PRODUCTO) r;
    -- Each row looked up by its key, in the arrays' order.
    IF fa_bloquea_despacho.ubicaciones THEN
        PERFORM FROM unnest(bod, ubi, pro) WITH ORDINALITY k(b, u, p, n)
          CROSS JOIN LATERAL (SELECT FROM IN_UBICACION_PRODUCTO x
                               WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_BODEGA = k.b AND x.CODIGO_UBICA = k.u
                                 AND x.CODIGO_PRODUCTO = k.p FOR UPDATE) x;
    END IF;
    PERFORM FROM (SELECT DISTINCT k.b, k.p FROM unnest(bod, pro) k(b, p) ORDER BY k.b, k.p) k
      CROSS JOIN LATERAL (SELECT FROM IN_BODEGA_PRODUCTO x
                           WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_BODEGA = k.b AND x.CODIGO_PRODUCTO = k.p
                             FOR UPDATE) x;
    PERFORM FROM (SELECT DISTINCT k.p FROM unnest(pro) k(p) ORDER BY k.p) k
      CROSS JOIN LATERAL (SELECT FROM IN_PRODUCTO x WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_PRODUCTO = k.p
                             FOR NO KEY UPDATE) x;
END
$funcion$;
COMMENT ON FUNCTION fa_bloquea_despacho(bpchar, bpchar, bpchar, integer, boolean) IS
    'Locks the locations (unless held), warehouse rows and products of an invoice''s dispatch, in key order';
REVOKE ALL ON FUNCTION fa_bloquea_despacho(bpchar, bpchar, bpchar, integer, boolean)
    FROM PUBLIC, qev_usuarios, qev_administradores;

-- A movement of one warehouse of an invoice's dispatch, its dispatch rows there as lines: pending,
-- or made and authorised at once (autoriza).
DROP FUNCTION IF EXISTS fa_movimiento_despacho(bpchar, bpchar, bpchar, integer, bpchar, bpchar, timestamp, timestamp, varchar);
CREATE OR REPLACE FUNCTION fa_movimiento_despacho(codigo_empresa bpchar, codigo_sucursal bpchar, codigo_serie bpchar,
                                                  numero_factura integer, codigo_bodega bpchar, tipo bpchar,
                                                  fecha timestamp, fecha_contabilidad timestamp, observacion varchar,
                                                  autoriza boolean DEFAULT false)
    RETURNS integer
    LANGUAGE sql SET search_path = public, pg_temp
BEGIN ATOMIC
    SELECT in_movimiento_nuevo(fa_movimiento_despacho.codigo_empresa, fa_movimiento_despacho.codigo_bodega,
               fa_movimiento_despacho.tipo, fa_movimiento_despacho.fecha, fa_movimiento_despacho.fecha_contabilidad,
               fa_movimiento_despacho.observacion,
               ARRAY(SELECT ROW(r.CODIGO_UBICA, r.CODIGO_PRODUCTO, r.CODIGO_UM, r.RESERVA_UM)::in_linea_movimiento
                       FROM FA_FACTURA_RESERVA r
                      WHERE r.CODIGO_EMPRESA = fa_movimiento_despacho.codigo_empresa
                        AND r.CODIGO_SUCURSAL = fa_movimiento_despacho.codigo_sucursal
                        AND r.CODIGO_SERIE = fa_movimiento_despacho.codigo_serie
                        AND r.NUMERO_FACTURA = fa_movimiento_despacho.numero_factura
                        AND r.CODIGO_BODEGA = fa_movimiento_despacho.codigo_bodega
                      ORDER BY r.CODIGO_UBICA, r.CODIGO_PRODUCTO, r.CODIGO_UM),
               0, fa_movimiento_despacho.autoriza);
END;
COMMENT ON FUNCTION fa_movimiento_despacho(bpchar, bpchar, bpchar, integer, bpchar, bpchar, timestamp, timestamp, varchar, boolean) IS
    'Makes the movement of one warehouse of an invoice''s dispatch, pending or authorised at once; its number';
REVOKE ALL ON FUNCTION fa_movimiento_despacho(bpchar, bpchar, bpchar, integer, bpchar, bpchar, timestamp, timestamp, varchar, boolean)
    FROM PUBLIC, qev_usuarios, qev_administradores;

-- The exit lines of some movements of one type (warehouses and numbers side by side), their cost
-- and stock quantity summed per product and unit. Each movement's lines are read by its key in the
-- key's order, which no other index gives (a plan kept from a small table could otherwise read every
-- line of the company, or of the product, for each movement). No sort either: with one, the lines'
-- index by company and product, narrower, matched the company alone and won the plan the connection
-- kept when the statistics knew few movements, and every posting read all the company's lines.
CREATE OR REPLACE FUNCTION fa_costo_movimientos(codigo_empresa bpchar, tipo bpchar, bodegas char(5)[], numeros integer[])
    RETURNS TABLE (codigo_producto char(30), codigo_um char(5), total numeric, cantidad numeric)
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off SET enable_bitmapscan = off SET enable_sort = off
AS $funcion$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    SELECT md.CODIGO_PRODUCTO, md.CODIGO_UM, sum(md.COSTO_TOTAL_MOV), sum(md.SALIDA_ST)
      FROM unnest(fa_costo_movimientos.bodegas, fa_costo_movimientos.numeros) k(b, n)
      CROSS JOIN LATERAL (SELECT md.CODIGO_PRODUCTO, md.CODIGO_UM, md.COSTO_TOTAL_MOV, md.SALIDA_ST
                            FROM IN_MOVIMIENTO_DET md
                           WHERE md.CODIGO_EMPRESA = fa_costo_movimientos.codigo_empresa AND md.CODIGO_BODEGA = k.b
                             AND md.CODIGO_TIPO_MOVIMIENTO = fa_costo_movimientos.tipo AND md.NUMERO_MOVIMIENTO = k.n
                           ORDER BY md.CODIGO_UBICA, md.CODIGO_PRODUCTO, md.CODIGO_UM OFFSET 0) md
     GROUP BY md.CODIGO_PRODUCTO, md.CODIGO_UM;
END
$funcion$;
COMMENT ON FUNCTION fa_costo_movimientos(bpchar, bpchar, char(5)[], integer[]) IS
    'Cost and stock quantity of the exit lines of some movements, per product and unit';
REVOKE ALL ON FUNCTION fa_costo_movimientos(bpchar, bpchar, char(5)[], integer[]) FROM PUBLIC, qev_usuarios, qev_administradores;

-- The header totals still owed to lines written earlier in the transaction (the totals are made at
-- commit), made now while the invoice is pending: once its state has left 'P' the guard would
-- refuse them. Later line statements are deferred to the commit again.
CREATE OR REPLACE FUNCTION fa_totales_ahora() RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp
AS $funcion$
BEGIN
    SET CONSTRAINTS public.tr_totales_fa_factura_det, public.tr_totales_fa_factura_det_cambio IMMEDIATE;
    SET CONSTRAINTS public.tr_totales_fa_factura_det, public.tr_totales_fa_factura_det_cambio DEFERRED;
END
$funcion$;
COMMENT ON FUNCTION fa_totales_ahora() IS
    'Makes the invoice totals owed to earlier line statements of the transaction now, before a change of state';
REVOKE ALL ON FUNCTION fa_totales_ahora() FROM PUBLIC, qev_usuarios, qev_administradores;

-- An invoice's lines given side by side as rows of the table (the caller's, not yet written),
-- written in their sequence; with costo_st and costo_total (beside them) their cost of sale.
CREATE OR REPLACE FUNCTION fa_factura_det_escribe(lineas FA_FACTURA_DET[], costo_st numeric[] DEFAULT NULL,
                                                  costo_total numeric[] DEFAULT NULL) RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
BEGIN
    INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, CODIGO_UM,
                                CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, DEVUELTO_ST, PRECIO_UM, DESCUENTO_PRODUCTO,
                                PRECIO_UM_NETO, PRECIO_UM_IVA, VALOR_BRUTO, VALOR_DESCUENTO_P, VALOR_DESCUENTO_C, VALOR_NETO,
                                VALOR_IVA, VALOR_TOTAL, COSTO_ST, COSTO_TOTAL)
    SELECT l.CODIGO_EMPRESA, l.CODIGO_SUCURSAL, l.CODIGO_SERIE, l.NUMERO_FACTURA, l.CODIGO_PRODUCTO, l.CODIGO_UM,
           l.CORR_INGRESO, l.CANTIDAD_UM, l.CANTIDAD_ST, l.DEVUELTO_ST, l.PRECIO_UM, l.DESCUENTO_PRODUCTO, l.PRECIO_UM_NETO,
           l.PRECIO_UM_IVA, l.VALOR_BRUTO, l.VALOR_DESCUENTO_P, l.VALOR_DESCUENTO_C, l.VALOR_NETO, l.VALOR_IVA, l.VALOR_TOTAL,
           coalesce(fa_factura_det_escribe.costo_st[l.n], l.COSTO_ST),
           coalesce(fa_factura_det_escribe.costo_total[l.n], l.COSTO_TOTAL)
      FROM unnest(lineas) WITH ORDINALITY l(CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO,
                                           CODIGO_UM, CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, DEVUELTO_ST, PRECIO_UM,
                                           DESCUENTO_PRODUCTO, PRECIO_UM_NETO, PRECIO_UM_IVA, VALOR_BRUTO, VALOR_DESCUENTO_P,
                                           VALOR_DESCUENTO_C, VALOR_NETO, VALOR_IVA, VALOR_TOTAL, COSTO_ST, COSTO_TOTAL, n)
     ORDER BY l.CORR_INGRESO;
END
$funcion$;
COMMENT ON FUNCTION fa_factura_det_escribe(FA_FACTURA_DET[], numeric[], numeric[]) IS
    'Writes an invoice''s lines given as rows, in their sequence, with their cost of sale when given';
REVOKE ALL ON FUNCTION fa_factura_det_escribe(FA_FACTURA_DET[], numeric[], numeric[]) FROM PUBLIC, qev_usuarios, qev_administradores;

-- A service's cost by its product's cost type (nothing when not set); no row for goods (a product
-- of no type, or of a type that is not one of servicios, the company's service types). A plain
-- query, made part of the statement that reads it: the product looked up by its key, and not at all
-- when the company has no service types.
CREATE OR REPLACE FUNCTION fa_costo_servicio(codigo_empresa bpchar, codigo_producto bpchar, servicios char(5)[])
    RETURNS TABLE (costo numeric)
    LANGUAGE sql STABLE
BEGIN ATOMIC
    SELECT coalesce(public.in_costo_tipo(p.TIPO_COSTO, p.COSTO_PROMEDIO, NULL, p.COSTO_ACTIVO), 0)
      FROM public.IN_PRODUCTO p
     WHERE cardinality(fa_costo_servicio.servicios) > 0
       AND p.CODIGO_EMPRESA = fa_costo_servicio.codigo_empresa AND p.CODIGO_PRODUCTO = fa_costo_servicio.codigo_producto
       AND p.CODIGO_TIPO_PROD = ANY (fa_costo_servicio.servicios)
    -- A lookup per product, never a join over the catalogue.
    OFFSET 0;
END;
COMMENT ON FUNCTION fa_costo_servicio(bpchar, bpchar, char(5)[]) IS
    'A service''s cost by its product''s cost type, given the company''s service types; no row for goods';
REVOKE ALL ON FUNCTION fa_costo_servicio(bpchar, bpchar, char(5)[]) FROM PUBLIC, qev_usuarios, qev_administradores;

-- Posting a pending invoice the caller holds (its header locked, its state checked): the series'
-- checks, the dispatch (the rows it already has, the rest over the branch's invoicing warehouses),
-- one exit movement per warehouse, the cost of sale, state F and the day summary. An invoice made
-- from an order names it (pedido): its reservations of the sequence the invoice consumed
-- (CORR_RESERVA) are released once the dispatch is taken, before the goods leave. A till's sale
-- (desde_pv) happened already: no period, series or range refusal, stock may go negative, and it
-- keeps the till's authorisation login and date. nuevas: the invoice's lines when the caller has
-- not written them (an order whose goods all leave from the dispatch rows it made): written once
-- the goods left, with their cost of sale, rather than written first and their cost set after;
-- factores, beside them: a line of goods' unit factor, as the caller read it (a line given one is
-- taken as goods: neither its product nor its unit is looked up again, here or by the engine); a
-- line without one (a service, or one the caller did not read) is looked up as a written line is.
DROP FUNCTION IF EXISTS fa_factura_postea(FA_FACTURA_ENC, integer, boolean, FA_FACTURA_DET[]);
CREATE OR REPLACE FUNCTION fa_factura_postea(e FA_FACTURA_ENC, pedido integer, desde_pv boolean,
                                             nuevas FA_FACTURA_DET[], factores numeric[]) RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa  constant char(5) := e.CODIGO_EMPRESA;
    sucursal constant char(5) := e.CODIGO_SUCURSAL;
    serie    constant char(3) := e.CODIGO_SERIE;
    numero   constant integer := e.NUMERO_FACTURA;
    -- The company's period and exit type, the series' state, use, format and lines allowed, and
    -- a till numbering it.
    p_mes     integer;
    p_anio    integer;
    p_holgura integer;
    en_periodo date;
    tipo_activo boolean;
    s_estado  char(1);
    s_modulo  char(1);
    s_formato varchar;
    s_lineas  integer;
    lineas   integer;
    bienes   boolean;
    punto    char(5);
    tipo     char(5);
    bodegas  char(5)[];
    servicios char(5)[];
    movs     integer[] := '{}';
    movs_b   char(5)[] := '{}';
    -- The lines side by side: product, unit, stock quantity, a service's cost by its product's
    -- cost type (none for goods) and (written ones) their address; then each one's cost of sale,
    -- per stock unit and in total.
    l_pro    char(30)[];
    l_um     char(5)[];
    l_q      numeric[];
    l_serv   numeric[];
    l_id     tid[];
    c_st     numeric[];
    c_total  numeric[];
    -- Its lines of goods in their sequence: product, unit, quantity in it and in stock units, factor.
    g_pro    char(30)[];
    g_um     char(5)[];
    g_q_um   numeric[];
    g_q_st   numeric[];
    g_f      numeric[];
    -- The same lines' factors by product and unit (an object keyed by the JSON array of both codes,
    -- trimmed, one line each), for dispatch rows made beforehand or lines given: each dispatch row
    -- takes its own by one look-up, not a walk of the lines. A dispatch made here gives each row
    -- its line's factor itself: then there is no object to make.
    g_mapa   jsonb;
    -- The dispatch rows as movement lines, their warehouses and their units' factors (as read with
    -- the lines of goods); all the exits' lines, made and not yet written.
    d_bodegas char(5)[];
    d_lineas in_linea_movimiento[];
    d_factores numeric[];
    -- The addresses of the location rows a dispatch made here locked (as its lock read them), for
    -- the engine's stock pass to take them by.
    d_ubicas tid[];
    todas    IN_MOVIMIENTO_DET[] := '{}';
    -- An order's reservations released: those its dispatch takes (released in the exits' pass over
    -- the ledger) and any other.
    libera   in_cambio_existencia[];
    libera_o in_cambio_existencia[];
    -- Dispatch rows made beforehand (an order's reservations); a rest of goods beyond them.
    reservada boolean;
    resto     boolean;
BEGIN
    -- What the checks and the dispatch read of the company's settings, in one statement: the
    -- invoicing period, the exit type of invoices (whether it names an active exit type), the
    -- series, a till numbering it, every warehouse the dispatch may use, its own rows' and the
    -- branch's invoicing ones, with whether it has dispatch rows (the header's lock holds them), and
    -- the company's service types (for the lines' read: no product looked up when there are none).
    SELECT p.MES_TRABAJO, p.ANIO_TRABAJO, p.HOLGURA_TRABAJO, p.TMOV_SAL_FACT, t.activo, g.ESTADO_SERIE, g.MODULO_FA,
           g.FORMATO_FA, g.CANTIDAD_DET_FACTURA, v.CODIGO_PUNTO_VENTA, b.bodegas, b.reservada,
           ARRAY(SELECT t.CODIGO_TIPO_PROD FROM IN_TIPO_PRODUCTO t WHERE t.CODIGO_EMPRESA = empresa AND t.TIPO_PRODUCTO = 'S')
      INTO p_mes, p_anio, p_holgura, tipo, tipo_activo, s_estado, s_modulo, s_formato, s_lineas, punto, bodegas, reservada,
           servicios
      FROM (SELECT) k
      LEFT JOIN FA_PARAMETRO p ON p.CODIGO_EMPRESA = empresa
      LEFT JOIN LATERAL (SELECT true AS activo FROM IN_TIPO_MOVIMIENTO t
                          WHERE t.CODIGO_EMPRESA = empresa AND t.CODIGO_TIPO_MOVIMIENTO = p.TMOV_SAL_FACT
                            AND t.ESTADO_TIPO_MOVIMIENTO = 'A' AND t.TIPO_MOVIMIENTO = 'S') t ON true
      LEFT JOIN GN_SERIE g ON g.CODIGO_EMPRESA = empresa AND g.CODIGO_SUCURSAL = sucursal AND g.CODIGO_SERIE = serie
      LEFT JOIN LATERAL (SELECT v.CODIGO_PUNTO_VENTA FROM GN_PUNTO_VENTA v
                          WHERE v.CODIGO_EMPRESA = empresa AND v.CODIGO_SUCURSAL = sucursal AND v.CODIGO_SERIE = serie
                            AND v.ESTADO_PUNTO_VENTA = 'A' AND v.TIPO_PUNTO_VENTA IN ('F', 'A')
                          ORDER BY v.CODIGO_PUNTO_VENTA LIMIT 1) v ON true
      CROSS JOIN LATERAL (SELECT array_agg(DISTINCT x.b ORDER BY x.b) AS bodegas,
                                 coalesce(bool_or(x.reserva), false) AS reservada
                            FROM (SELECT b.CODIGO_BODEGA AS b, false AS reserva
                                    FROM IN_BODEGA b
                                    JOIN IN_BODEGA_SUCURSAL x ON x.CODIGO_EMPRESA = b.CODIGO_EMPRESA
                                                             AND x.CODIGO_BODEGA = b.CODIGO_BODEGA
                                   WHERE b.CODIGO_EMPRESA = empresa AND x.CODIGO_SUCURSAL = sucursal
                                     AND b.ESTADO_BODEGA = 'A' AND b.BODEGA_PARA_FACTURAR = 'S'
                                  UNION ALL
                                  SELECT r.CODIGO_BODEGA, true FROM FA_FACTURA_RESERVA r
                                   WHERE r.CODIGO_EMPRESA = empresa AND r.CODIGO_SUCURSAL = sucursal
                                     AND r.CODIGO_SERIE = serie AND r.NUMERO_FACTURA = numero) x) b;
    -- The lines as they stand once the header is held (a line save that was running has committed),
    -- or those given.
    IF nuevas IS NULL THEN
        -- With the lines of goods in their sequence, as a dispatch over the warehouses takes them
        -- when the invoice has no dispatch rows of its own.
        -- All of them in their sequence, sorted once by the subquery: every array takes the rows in
        -- that order (an ordered aggregate each would sort them again).
        SELECT count(*), coalesce(bool_or(d.servicio IS NULL), false), array_agg(d.p), array_agg(d.um), array_agg(d.q_st),
               array_agg(d.servicio), array_agg(d.id), array_agg(d.p) FILTER (WHERE d.bien),
               array_agg(d.um) FILTER (WHERE d.bien), array_agg(d.q_um) FILTER (WHERE d.bien),
               array_agg(d.q_st) FILTER (WHERE d.bien), array_agg(d.factor) FILTER (WHERE d.bien),
               jsonb_object_agg(jsonb_build_array(d.p::text, d.um::text)::text, d.factor) FILTER (WHERE d.bien AND reservada)
          INTO lineas, bienes, l_pro, l_um, l_q, l_serv, l_id, g_pro, g_um, g_q_um, g_q_st, g_f, g_mapa
          FROM (SELECT d.CODIGO_PRODUCTO AS p, d.CODIGO_UM AS um, d.CANTIDAD_UM AS q_um, d.CANTIDAD_ST AS q_st, d.ctid AS id,
                       x.servicio, x.factor, x.servicio IS NULL AND d.CANTIDAD_ST > 0 AND x.factor IS NOT NULL AS bien
                  FROM FA_FACTURA_DET d
                  LEFT JOIN LATERAL fa_costo_servicio(empresa, d.CODIGO_PRODUCTO, servicios) s ON true
                  CROSS JOIN LATERAL (SELECT s.costo AS servicio,
                                             (SELECT m.FACTOR_CONVERSION FROM IN_PRODUCTO_UM m
                                               WHERE m.CODIGO_EMPRESA = d.CODIGO_EMPRESA
                                                 AND m.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO
                                                 AND m.CODIGO_UM = d.CODIGO_UM) AS factor
                                      -- Each looked up once.
                                      OFFSET 0) x
                 WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = sucursal AND d.CODIGO_SERIE = serie
                   AND d.NUMERO_FACTURA = numero
                 ORDER BY d.CORR_INGRESO) d;
    ELSE
        -- A line given with its factor is goods: no product looked up for its kind (no service
        -- kinds passed for it), and the dispatch rows' factors are taken from its own.
        SELECT count(*), coalesce(bool_or(d.servicio IS NULL), false), array_agg(d.CODIGO_PRODUCTO), array_agg(d.CODIGO_UM),
               array_agg(d.CANTIDAD_ST), array_agg(d.servicio),
               jsonb_object_agg(jsonb_build_array(d.CODIGO_PRODUCTO::text, d.CODIGO_UM::text)::text, d.factor)
                   FILTER (WHERE d.factor IS NOT NULL)
          INTO lineas, bienes, l_pro, l_um, l_q, l_serv, g_mapa
          FROM (SELECT d.CODIGO_PRODUCTO, d.CODIGO_UM, d.CANTIDAD_ST, s.costo AS servicio, f.factor
                  FROM unnest(nuevas) WITH ORDINALITY d(CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA,
                                                       CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST,
                                                       DEVUELTO_ST, PRECIO_UM, DESCUENTO_PRODUCTO, PRECIO_UM_NETO,
                                                       PRECIO_UM_IVA, VALOR_BRUTO, VALOR_DESCUENTO_P, VALOR_DESCUENTO_C,
                                                       VALOR_NETO, VALOR_IVA, VALOR_TOTAL, COSTO_ST, COSTO_TOTAL, n)
                  CROSS JOIN LATERAL (SELECT fa_factura_postea.factores[d.n] AS factor) f
                  LEFT JOIN LATERAL fa_costo_servicio(empresa, d.CODIGO_PRODUCTO,
                                                      CASE WHEN f.factor IS NULL THEN servicios END) s ON true
                 ORDER BY d.n) d;
    END IF;
    IF lineas = 0 THEN
        RAISE EXCEPTION 'La factura % no tiene productos, IMPOSIBLE FACTURARLA', numero USING ERRCODE = 'P0001';
    END IF;
    IF NOT desde_pv THEN
        -- An assignment of one call: evaluated directly, no statement.
        en_periodo := fa_periodo_facturacion_fecha(e.FECHA_FACTURA, p_mes, p_anio, p_holgura);
        IF s_estado IS DISTINCT FROM 'A' OR s_modulo IS DISTINCT FROM 'S' THEN
            RAISE EXCEPTION 'La serie % no está activa para facturación en la sucursal %', rtrim(serie), rtrim(sucursal)
                  USING ERRCODE = 'P0001';
        END IF;
        IF coalesce(btrim(s_formato), '') = '' THEN
            RAISE EXCEPTION 'Se detectó que la serie que está utilizando NO TIENE formato de facturación, UTILICE una serie que tenga formato para impresión del documento. DEFINALO O UTILICE OTRA SERIE'
                  USING ERRCODE = 'P0001';
        END IF;
        IF s_lineas > 0 AND lineas > s_lineas THEN
            RAISE EXCEPTION 'La serie % admite % líneas por factura y la factura % tiene %, IMPOSIBLE FACTURARLA',
                  rtrim(serie), s_lineas, numero, lineas USING ERRCODE = 'P0001';
        END IF;
        IF punto IS NOT NULL THEN
            RAISE EXCEPTION 'La serie % la numera el punto de venta %, IMPOSIBLE FACTURAR EN ELLA', rtrim(serie), rtrim(punto)
                  USING ERRCODE = 'P0001';
        END IF;
    END IF;

    IF bienes THEN
        -- A type not set or not an active exit: refused with the parameter's own message.
        IF tipo IS NULL OR tipo_activo IS NULL THEN
            tipo := in_tipo_movimiento_parametro(empresa, 'TMOV_SAL_FACT');
        END IF;
        PERFORM fa_bloquea_correlativos(empresa, bodegas, tipo);
        -- Dispatched in part beforehand (an order's reservations): when a rest is left to dispatch,
        -- its locations and those the rest may take, all in key order, before the dispatch of the
        -- rest locks the latter; with none, the dispatch is what the rows hold.
        -- (The rest is looked for only then: a statement of its own, not started for every posting.)
        resto := nuevas IS NULL;
        IF resto AND reservada THEN
            resto := EXISTS (SELECT FROM fa_despacho_resto(empresa, sucursal, serie, numero));
        END IF;
        IF reservada AND resto THEN
            PERFORM FROM (SELECT r.CODIGO_BODEGA AS b, r.CODIGO_UBICA AS u, r.CODIGO_PRODUCTO AS p FROM FA_FACTURA_RESERVA r
                           WHERE r.CODIGO_EMPRESA = empresa AND r.CODIGO_SUCURSAL = sucursal AND r.CODIGO_SERIE = serie
                             AND r.NUMERO_FACTURA = numero
                          UNION
                          SELECT x.CODIGO_BODEGA, x.CODIGO_UBICA, x.CODIGO_PRODUCTO
                            FROM FA_FACTURA_DET d
                            JOIN IN_UBICACION_PRODUCTO x ON x.CODIGO_EMPRESA = d.CODIGO_EMPRESA
                                                        AND x.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO
                                                        AND x.CODIGO_BODEGA = ANY (bodegas)
                           WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = sucursal AND d.CODIGO_SERIE = serie
                             AND d.NUMERO_FACTURA = numero
                          ORDER BY 1, 2, 3) k
              CROSS JOIN LATERAL (SELECT FROM IN_UBICACION_PRODUCTO x
                                   WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_BODEGA = k.b AND x.CODIGO_UBICA = k.u
                                     AND x.CODIGO_PRODUCTO = k.p FOR UPDATE) x;
        END IF;
        IF resto AND reservada THEN
            INSERT INTO FA_FACTURA_RESERVA AS f (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_BODEGA,
                                                 CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, RESERVA_UM, RESERVA_ST)
            SELECT empresa, sucursal, serie, numero, x.codigo_bodega, x.codigo_ubica, x.codigo_producto, x.codigo_um,
                   x.reserva_um, x.reserva_st
              FROM fa_despacho(empresa, sucursal, serie, numero) x
            ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_BODEGA, CODIGO_UBICA,
                         CODIGO_PRODUCTO, CODIGO_UM)
            DO UPDATE SET RESERVA_UM = f.RESERVA_UM + excluded.RESERVA_UM, RESERVA_ST = f.RESERVA_ST + excluded.RESERVA_ST;
        ELSIF resto THEN
            -- No dispatch rows yet: all its lines of goods go, each place once, over the branch's
            -- invoicing warehouses (those read above: it has no rows of its own). The rows the
            -- dispatch gives are written as the dispatch and read as the movement lines (below),
            -- each with its line's factor and its location row's address, by the same statement.
            WITH x AS MATERIALIZED (
                SELECT x.* FROM fa_despacho_lineas(empresa, sucursal, g_pro, g_um, g_q_um, g_q_st, g_f, bodegas) x),
            r AS (
                INSERT INTO FA_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_BODEGA,
                                                CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, RESERVA_UM, RESERVA_ST)
                SELECT empresa, sucursal, serie, numero, x.codigo_bodega, x.codigo_ubica, x.codigo_producto, x.codigo_um,
                       x.reserva_um, x.reserva_st
                  FROM x)
            -- The rows as the dispatch gave them, in place order: no sort again; each warehouse once
            -- where its rows start.
            SELECT array_agg(x.codigo_bodega) FILTER (WHERE x.primera), array_agg(x.codigo_bodega),
                   array_agg(ROW(x.codigo_ubica, x.codigo_producto, x.codigo_um, x.reserva_um)::in_linea_movimiento),
                   array_agg(x.factor), array_agg(x.id_ubica)
              INTO movs_b, d_bodegas, d_lineas, d_factores, d_ubicas
              FROM (SELECT x.*, x.codigo_bodega IS DISTINCT FROM lag(x.codigo_bodega) OVER () AS primera FROM x) x;
        END IF;
        IF fa_factura_postea.pedido IS NOT NULL THEN
            SELECT array_agg(x.c) FILTER (WHERE x.despacho), array_agg(x.c) FILTER (WHERE NOT x.despacho)
              INTO libera, libera_o
              FROM (SELECT ROW(r.CODIGO_BODEGA, r.CODIGO_UBICA, r.CODIGO_PRODUCTO, -r.RESERVA_ST, 0, 2)::in_cambio_existencia AS c,
                           f.CODIGO_PRODUCTO IS NOT NULL AS despacho
                      FROM FA_PEDIDO_RESERVA r
                      -- The invoice's dispatch places, read once by its key (a lookup per reservation
                      -- could take the index of a place, which every invoice using it shares).
                      LEFT JOIN (SELECT DISTINCT f.CODIGO_BODEGA, f.CODIGO_UBICA, f.CODIGO_PRODUCTO FROM FA_FACTURA_RESERVA f
                                  WHERE f.CODIGO_EMPRESA = empresa AND f.CODIGO_SUCURSAL = sucursal
                                    AND f.CODIGO_SERIE = serie AND f.NUMERO_FACTURA = numero) f
                        ON f.CODIGO_BODEGA = r.CODIGO_BODEGA AND f.CODIGO_UBICA = r.CODIGO_UBICA
                       AND f.CODIGO_PRODUCTO = r.CODIGO_PRODUCTO
                     WHERE r.CODIGO_EMPRESA = empresa AND r.CODIGO_SUCURSAL = sucursal
                       AND r.NUMERO_PEDIDO = fa_factura_postea.pedido AND r.CORR_RESERVA = e.CORR_RESERVA
                       AND r.RESERVA_ST <> 0) x;
        END IF;
        -- The engine locks the dispatch's locations, warehouse rows and products, in that order, as
        -- it applies the exits, and nothing here touches stock before it: they are locked first only
        -- when an order's other reservations are released before the exits (the locations a rest
        -- was dispatched over are held already, all of its products').
        IF libera_o IS NOT NULL THEN
            PERFORM fa_bloquea_despacho(empresa, sucursal, serie, numero, NOT resto);
            PERFORM in_existencia_lote(empresa, libera_o, 0);
        END IF;

        -- The dispatch rows read once (unless written just now), as the movement lines of their
        -- warehouses by place (in their key's order, no sort; each warehouse once where its rows
        -- start). The exits, one per warehouse, are made in one call (with the units' factors the
        -- lines of goods were read or given with: the engine looks up no product, type, unit nor location of
        -- a dispatch row, which holds them by their keys) and applied and authorised together: the
        -- checks, the headers, the stock pass, the lines' insert, their valuation and the ledger's
        -- upkeep (lines, products' locks, month starts) run once for the invoice.
        IF reservada OR NOT resto THEN
            SELECT array_agg(r.CODIGO_BODEGA) FILTER (WHERE r.primera), array_agg(r.CODIGO_BODEGA),
                   array_agg(ROW(r.CODIGO_UBICA, r.CODIGO_PRODUCTO, r.CODIGO_UM, r.RESERVA_UM)::in_linea_movimiento),
                   array_agg((g_mapa ->> jsonb_build_array(r.CODIGO_PRODUCTO::text, r.CODIGO_UM::text)::text)::numeric)
              INTO movs_b, d_bodegas, d_lineas, d_factores
              FROM (SELECT r.CODIGO_BODEGA, r.CODIGO_UBICA, r.CODIGO_PRODUCTO, r.CODIGO_UM, r.RESERVA_UM,
                           r.CODIGO_BODEGA IS DISTINCT FROM lag(r.CODIGO_BODEGA)
                                                          OVER (ORDER BY r.CODIGO_BODEGA, r.CODIGO_UBICA, r.CODIGO_PRODUCTO,
                                                                         r.CODIGO_UM) AS primera
                      FROM FA_FACTURA_RESERVA r
                     WHERE r.CODIGO_EMPRESA = empresa AND r.CODIGO_SUCURSAL = sucursal AND r.CODIGO_SERIE = serie
                       AND r.NUMERO_FACTURA = numero) r;
        END IF;
        IF movs_b IS NOT NULL THEN
            SELECT p.numeros, p.directas INTO movs, todas
              FROM in_movimientos_prepara(empresa, tipo, e.FECHA_FACTURA, e.FECHA_CONTABILIDAD,
                                          format('Factura %s-%s', rtrim(serie), numero), movs_b, d_bodegas, d_lineas, NULL,
                                          d_factores) p;
            -- The locations a dispatch made here holds are taken by the addresses its locks read
            -- (any written since, the engine takes by key again).
            PERFORM in_movimiento_aplica(ARRAY(SELECT ROW(empresa, k.b, tipo, k.n)::in_llave_movimiento
                                                 FROM unnest(movs_b, movs) WITH ORDINALITY k(b, n, o) ORDER BY k.o),
                                         todas, CASE WHEN desde_pv THEN 1 ELSE 0 END, libera, false, d_ubicas);
        ELSE
            movs_b := '{}';
        END IF;
    END IF;

    -- Cost of sale: goods at what their movement lines were valued (summed per product and unit,
    -- read by the movements' keys), services by their cost type. Written lines are held by the
    -- header's lock: their addresses stay; given ones are written now, with it. The same statement
    -- writes the exits' origin, the invoice (the references kept trimmed; none without exits).
    WITH referencias AS (
        INSERT INTO IN_MOVIMIENTO_REFERENCIA (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,
                                              TIPO_REFERENCIA, REFERENCIA1, REFERENCIA2, REFERENCIA3)
        SELECT empresa, k.b, tipo, k.n, 'FA', btrim(sucursal), btrim(serie), numero::text
          FROM unnest(movs_b, movs) k(b, n))
    -- (A service's cost was read with the lines: nothing here reads the products again.)
    SELECT array_agg(x.costo_st ORDER BY k.n), array_agg(x.costo_total ORDER BY k.n) INTO c_st, c_total
      FROM unnest(l_pro, l_um, l_q, l_serv) WITH ORDINALITY k(p, um, q, servicio, n)
      LEFT JOIN fa_costo_movimientos(empresa, tipo, movs_b, movs) m ON m.codigo_producto = k.p AND m.codigo_um = k.um
      CROSS JOIN LATERAL (SELECT CASE WHEN k.servicio IS NOT NULL THEN k.servicio
                                      WHEN m.cantidad > 0 THEN round(m.total / m.cantidad, 10) ELSE 0 END AS costo_st,
                                 CASE WHEN k.servicio IS NOT NULL THEN round(k.servicio * k.q, 10)
                                      ELSE coalesce(m.total, 0) END AS costo_total) x;
    IF nuevas IS NULL THEN
        UPDATE FA_FACTURA_DET d
           SET COSTO_ST = k.costo_st, COSTO_TOTAL = k.costo_total
          FROM unnest(l_id, c_st, c_total) k(id, costo_st, costo_total)
         WHERE d.ctid = k.id AND (d.COSTO_ST, d.COSTO_TOTAL) IS DISTINCT FROM (k.costo_st, k.costo_total);
    ELSE
        PERFORM fa_factura_det_escribe(nuevas, c_st, c_total);
    END IF;

    -- The totals are not made first: leaving 'P', the header takes every sum of its lines and
    -- payments as they stand (its closing trigger, a statement run under the header's lock, which
    -- sees lines any earlier statement of the transaction wrote) and leaves the lists of totals
    -- still owed to those statements, so the commit neither locks nor sums it again.
    UPDATE FA_FACTURA_ENC f
       SET ESTADO_FACTURA = 'F',
           USUARIO_AUTORIZACION = CASE WHEN desde_pv THEN e.USUARIO_AUTORIZACION ELSE qev_usuario() END,
           FECHA_AUTORIZACION = CASE WHEN desde_pv THEN e.FECHA_AUTORIZACION ELSE getdate() END
     WHERE f.CODIGO_EMPRESA = empresa AND f.CODIGO_SUCURSAL = sucursal AND f.CODIGO_SERIE = serie
       AND f.NUMERO_FACTURA = numero;
    PERFORM fa_resumen_dia_agrega(empresa, sucursal, serie, numero, 1);
END
$funcion$;
COMMENT ON FUNCTION fa_factura_postea(FA_FACTURA_ENC, integer, boolean, FA_FACTURA_DET[], numeric[]) IS
    'Posts a pending invoice held by the caller (its lines written, or given with their goods'' factors): dispatch, exit movements, cost of sale, state F and the day summary';
REVOKE ALL ON FUNCTION fa_factura_postea(FA_FACTURA_ENC, integer, boolean, FA_FACTURA_DET[], numeric[])
    FROM PUBLIC, qev_usuarios, qev_administradores;

-- The same, of an invoice whose lines are written.
DROP FUNCTION IF EXISTS fa_factura_contabiliza(FA_FACTURA_ENC, integer);
CREATE OR REPLACE FUNCTION fa_factura_contabiliza(e FA_FACTURA_ENC, pedido integer DEFAULT NULL,
                                                  desde_pv boolean DEFAULT false) RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp
AS $funcion$
BEGIN
    PERFORM fa_factura_postea(e, fa_factura_contabiliza.pedido, fa_factura_contabiliza.desde_pv, NULL, NULL);
END
$funcion$;
COMMENT ON FUNCTION fa_factura_contabiliza(FA_FACTURA_ENC, integer, boolean) IS
    'Posts a pending invoice held by the caller: dispatch, exit movements, cost of sale, state F and the day summary';
REVOKE ALL ON FUNCTION fa_factura_contabiliza(FA_FACTURA_ENC, integer, boolean) FROM PUBLIC, qev_usuarios, qev_administradores;

-- Posting.
CREATE OR REPLACE PROCEDURE fa_facturacion(codigo_empresa bpchar, codigo_sucursal bpchar, codigo_serie bpchar,
                                           numero_factura integer)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET plan_cache_mode = force_generic_plan
AS $procedimiento$
#variable_conflict use_column
DECLARE
    e FA_FACTURA_ENC;
BEGIN
    PERFORM qev_exige_empresa(fa_facturacion.codigo_empresa);
    IF NOT (gn_tiene_permiso('AUT') OR gn_tiene_permiso('OPE')) THEN
        PERFORM gn_exige_permiso('OPE');
    END IF;
    SELECT * INTO e FROM FA_FACTURA_ENC f
     WHERE f.CODIGO_EMPRESA = fa_facturacion.codigo_empresa AND f.CODIGO_SUCURSAL = fa_facturacion.codigo_sucursal
       AND f.CODIGO_SERIE = fa_facturacion.codigo_serie AND f.NUMERO_FACTURA = fa_facturacion.numero_factura
       FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'No existe la factura % de la serie %', coalesce(fa_facturacion.numero_factura::text, ''),
              coalesce(rtrim(fa_facturacion.codigo_serie), '') USING ERRCODE = 'P0001';
    END IF;
    IF e.ESTADO_FACTURA <> 'P' THEN
        RAISE EXCEPTION 'Se detectó que la factura % ya no está pendiente, IMPOSIBLE FACTURARLA', e.NUMERO_FACTURA
              USING ERRCODE = 'P0001';
    END IF;
    PERFORM fa_factura_postea(e, NULL, false, NULL, NULL);
END
$procedimiento$;
COMMENT ON PROCEDURE fa_facturacion(bpchar, bpchar, bpchar, integer) IS
    'Posts a pending invoice (AUT or OPE): dispatch, exit movements, cost of sale, state F and the day summary';


-- Cancelling: the body. A till's cancellation (desde_pv, the end of day's) happened already: its
-- reason stays when the company has it (in any state) and is left out otherwise, and the invoice
-- keeps the till's login, date and remarks of the cancellation (the centre's login and time when
-- the till sent none); the goods, movements and summary come back as for any cancellation.
CREATE OR REPLACE PROCEDURE fa_factura_anula(codigo_empresa bpchar, codigo_sucursal bpchar, codigo_serie bpchar,
                                             numero_factura integer, valor_motivo bpchar, obs_cancelacion varchar,
                                             desde_pv boolean, usuario_cancelo varchar, fecha_cancelo timestamp)
    LANGUAGE plpgsql SET search_path = public, pg_temp
AS $procedimiento$
#variable_conflict use_column
DECLARE
    empresa  constant char(5) := fa_factura_anula.codigo_empresa;
    sucursal constant char(5) := fa_factura_anula.codigo_sucursal;
    serie    constant char(3) := fa_factura_anula.codigo_serie;
    numero   constant integer := fa_factura_anula.numero_factura;
    motivo   bpchar := fa_factura_anula.valor_motivo;
    e        FA_FACTURA_ENC;
    tipo     char(5);
    bodegas  char(5)[];
    bodega   char(5);
    mov      integer;
    pedido   integer;
    estado_pedido char(1);
    facturado numeric;
BEGIN
    PERFORM qev_exige_empresa(empresa);
    -- Neither right: refused before the invoice is looked at; the creator's right once it is read.
    IF NOT (gn_tiene_permiso('AUT') OR gn_tiene_permiso('OPE')) THEN
        RAISE EXCEPTION 'El usuario % no puede anular la factura %', qev_usuario(), numero USING ERRCODE = 'P0001';
    END IF;
    -- The order it came from, first.
    SELECT p.NUMERO_PEDIDO, p.ESTADO_PEDIDO INTO pedido, estado_pedido
      FROM FA_PEDIDO_FACTURA l
      JOIN FA_PEDIDO_ENC p ON p.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND p.CODIGO_SUCURSAL = l.CODIGO_SUCURSAL
                          AND p.NUMERO_PEDIDO = l.NUMERO_PEDIDO
     WHERE l.CODIGO_EMPRESA = empresa AND l.CODIGO_SUCURSAL = sucursal AND l.CODIGO_SERIE = serie
       AND l.NUMERO_FACTURA = numero
       FOR NO KEY UPDATE OF p;
    SELECT * INTO e FROM FA_FACTURA_ENC f
     WHERE f.CODIGO_EMPRESA = empresa AND f.CODIGO_SUCURSAL = sucursal AND f.CODIGO_SERIE = serie
       AND f.NUMERO_FACTURA = numero
       FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'No existe la factura % de la serie %', coalesce(numero::text, ''), coalesce(rtrim(serie), '')
              USING ERRCODE = 'P0001';
    END IF;
    PERFORM qev_exige_derecho_creador(e.USUARIO_CREACION, 'la factura ' || numero, 'anular');
    IF e.ESTADO_FACTURA = 'X' THEN
        RAISE EXCEPTION 'Se detectó que la factura % ya está anulada, IMPOSIBLE ANULARLA', numero USING ERRCODE = 'P0001';
    END IF;
    motivo := fa_motivo_documento(empresa, 'ANFAC', motivo, desde_pv, 'No existe el motivo de anulación %s');
    IF NOT desde_pv AND char_length(fa_factura_anula.obs_cancelacion) > 80 THEN
        RAISE EXCEPTION 'La observación de la anulación admite 80 caracteres como máximo' USING ERRCODE = 'P0001';
    END IF;

    IF e.ESTADO_FACTURA = 'F' THEN
        SELECT array_agg(DISTINCT r.CODIGO_BODEGA) INTO bodegas FROM FA_FACTURA_RESERVA r
         WHERE r.CODIGO_EMPRESA = empresa AND r.CODIGO_SUCURSAL = sucursal AND r.CODIGO_SERIE = serie
           AND r.NUMERO_FACTURA = numero;
        IF bodegas IS NOT NULL THEN
            tipo := in_tipo_movimiento_parametro(empresa, 'TMOV_ENT_ANUL_FACT');
            PERFORM fa_bloquea_correlativos(empresa, bodegas, tipo);
            PERFORM fa_bloquea_despacho(empresa, sucursal, serie, numero);

            FOREACH bodega IN ARRAY bodegas LOOP
                mov := fa_movimiento_despacho(empresa, sucursal, serie, numero, bodega, tipo, current_date, NULL,
                                              format('Anulación de la factura %s-%s', rtrim(serie), numero));
                -- Each part comes back at the cost it left with (the exit lines of the invoice's
                -- movements in that warehouse), and enters the company's and the warehouse's
                -- averages at the ones it left them at, so that whatever the cost type every
                -- average returns to where it was (an exit at the company's average leaves the
                -- warehouse's, and one at the warehouse's or the active cost the company's).
                UPDATE IN_MOVIMIENTO_DET d
                   SET COSTO_UNITARIO_ST = x.costo, COSTO_PROMEDIO_ST = x.promedio, COSTO_PROMEDIO_BP = x.promedio_bod
                  FROM (SELECT s.CODIGO_UBICA, s.CODIGO_PRODUCTO, s.CODIGO_UM, s.COSTO_UNITARIO_ST AS costo,
                               s.COSTO_PROMEDIO_ST AS promedio, s.COSTO_PROMEDIO_BP AS promedio_bod
                          FROM IN_MOVIMIENTO_REFERENCIA f
                          JOIN IN_MOVIMIENTO_DET s ON s.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND s.CODIGO_BODEGA = f.CODIGO_BODEGA
                                                  AND s.CODIGO_TIPO_MOVIMIENTO = f.CODIGO_TIPO_MOVIMIENTO
                                                  AND s.NUMERO_MOVIMIENTO = f.NUMERO_MOVIMIENTO
                         WHERE f.CODIGO_EMPRESA = empresa AND f.TIPO_REFERENCIA = 'FA' AND f.REFERENCIA1 = rtrim(sucursal)
                           AND f.REFERENCIA2 = rtrim(serie) AND f.REFERENCIA3 = numero::text AND f.CODIGO_BODEGA = bodega
                           AND s.SALIDA_ST <> 0) x
                 WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_BODEGA = bodega AND d.CODIGO_TIPO_MOVIMIENTO = tipo
                   AND d.NUMERO_MOVIMIENTO = mov AND d.CODIGO_UBICA = x.CODIGO_UBICA
                   AND d.CODIGO_PRODUCTO = x.CODIGO_PRODUCTO AND d.CODIGO_UM = x.CODIGO_UM;
                PERFORM in_movimiento_aplica(empresa, bodega, tipo, mov);
                PERFORM in_referencia_agrega(empresa, bodega, tipo, mov, 'FA', sucursal, serie, numero::text);
            END LOOP;
        END IF;
        PERFORM fa_resumen_dia_agrega(empresa, sucursal, serie, numero, -1);
    END IF;

    PERFORM fa_totales_ahora();
    UPDATE FA_FACTURA_ENC f
       SET ESTADO_FACTURA = 'X',
           USUARIO_CANCELO = CASE WHEN desde_pv THEN coalesce(fa_factura_anula.usuario_cancelo, qev_usuario())
                                  ELSE qev_usuario() END,
           FECHA_CANCELO = CASE WHEN desde_pv THEN coalesce(fa_factura_anula.fecha_cancelo, getdate()) ELSE getdate() END,
           VALOR_MOTIVO = motivo, OBS_CANCELACION = nullif(fa_factura_anula.obs_cancelacion, '')
     WHERE f.CODIGO_EMPRESA = empresa AND f.CODIGO_SUCURSAL = sucursal AND f.CODIGO_SERIE = serie
       AND f.NUMERO_FACTURA = numero;

    -- The order gets its quantities back: pending again when nothing of it stays invoiced (its
    -- state first, so its lines may change; a cancelled one stays so).
    IF pedido IS NOT NULL AND estado_pedido <> 'X' THEN
        SELECT coalesce(sum(d.FACTURADO_ST), 0) - coalesce(sum(f.CANTIDAD_ST), 0) INTO facturado
          FROM FA_PEDIDO_DET d
          LEFT JOIN FA_FACTURA_DET f ON f.CODIGO_EMPRESA = empresa AND f.CODIGO_SUCURSAL = sucursal
                                    AND f.CODIGO_SERIE = serie AND f.NUMERO_FACTURA = numero
                                    AND f.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO AND f.CODIGO_UM = d.CODIGO_UM
         WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = sucursal AND d.NUMERO_PEDIDO = pedido;
        UPDATE FA_PEDIDO_ENC p SET ESTADO_PEDIDO = CASE WHEN facturado > 0 THEN 'R' ELSE 'P' END
         WHERE p.CODIGO_EMPRESA = empresa AND p.CODIGO_SUCURSAL = sucursal AND p.NUMERO_PEDIDO = pedido;
        UPDATE FA_PEDIDO_DET d SET FACTURADO_ST = d.FACTURADO_ST - f.CANTIDAD_ST
          FROM FA_FACTURA_DET f
         WHERE f.CODIGO_EMPRESA = empresa AND f.CODIGO_SUCURSAL = sucursal AND f.CODIGO_SERIE = serie
           AND f.NUMERO_FACTURA = numero
           AND d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = sucursal AND d.NUMERO_PEDIDO = pedido
           AND d.CODIGO_PRODUCTO = f.CODIGO_PRODUCTO AND d.CODIGO_UM = f.CODIGO_UM;
    END IF;
END
$procedimiento$;
COMMENT ON PROCEDURE fa_factura_anula(bpchar, bpchar, bpchar, integer, bpchar, varchar, boolean, varchar, timestamp) IS
    'Cancels a pending or posted invoice (AUT, or OPE as its creator), the office''s or a till''s; a posted one''s goods and summary come back';
REVOKE ALL ON PROCEDURE fa_factura_anula(bpchar, bpchar, bpchar, integer, bpchar, varchar, boolean, varchar, timestamp)
    FROM PUBLIC, qev_usuarios, qev_administradores;

-- Cancelling, as the users do it: with an active ANFAC reason, under their own login and time.
CREATE OR REPLACE PROCEDURE fa_anula_factura(codigo_empresa bpchar, codigo_sucursal bpchar, codigo_serie bpchar,
                                             numero_factura integer, valor_motivo bpchar, obs_cancelacion varchar)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $procedimiento$
BEGIN
    CALL fa_factura_anula(codigo_empresa, codigo_sucursal, codigo_serie, numero_factura, valor_motivo, obs_cancelacion,
                          false, NULL, NULL);
END
$procedimiento$;
COMMENT ON PROCEDURE fa_anula_factura(bpchar, bpchar, bpchar, integer, bpchar, varchar) IS
    'Cancels a pending or posted invoice (AUT, or OPE as its creator) with an ANFAC reason; a posted one''s goods and summary come back';
