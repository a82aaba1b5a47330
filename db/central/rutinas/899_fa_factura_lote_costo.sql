-- What a set of a till's invoices costs (the end of day at the centre): the working tables of the
-- set's posting (898_fa_factura_lote.sql) and the valuation of its exits and of its lines' cost of
-- sale, shared by the posting and by the load, which writes the new lines with the cost the posting
-- will give them (the posting then rewrites only a line whose cost has changed since).
--
-- Internal (not the users'):
--   fa_lote_tablas()           makes (once per transaction) and empties the working tables:
--        pv_lote_factura  (n, CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, ...) the set's
--                          invoices, n each one's number in the set;
--        pv_lote_det      (n, id, CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, CANTIDAD_ST, COSTO_ST, COSTO_TOTAL)
--                          their lines, id the line's address (Null for lines not written yet);
--        pv_lote_reserva  (n, CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, RESERVA_UM,
--                          RESERVA_ST) their dispatch rows;
--        pv_lote_producto, pv_lote_um, pv_lote_linea, pv_lote_costo_bodega, pv_lote_costo_linea (below; a
--                          line's cost of sale, with the line's id and whether it changes its cost).
--   fa_lote_reservas()         the dispatch rows of the set's invoices, each invoice's read by its key.
--   fa_lote_productos()        the products of the lines and dispatch rows, each once (whether it is
--        there, a service, its cost type), and the units of the dispatch rows with their factors.
--   fa_lote_salidas()          the exits: a line per dispatch row not of zero, in the stock unit.
--   fa_lote_valora()           the exits valued as the engine values an exit (the product's cost by its
--        type, the warehouse's average for type B while it has one), per warehouse and product, and
--        each line's cost of sale: goods at what their exits cost, services by their cost type.
--   fa_lote_carga_pv()         the new invoices of the set being loaded (pv_factura_nueva of
--        PV_SincronizaFactura) that came invoiced, into the working tables, numbered in key order:
--        their lines as the load writes them and the dispatch rows it will write
--        (pv_factura_despacho); whether they are postable at once (898_fa_factura_lote.sql).
--   fa_factura_costo_pv(valorada)  the cost of sale of those lines (valued here unless the
--        load's posting valued them): pv_factura_costo (CODIGO_EMPRESA, CODIGO_SUCURSAL,
--        SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM, COSTO_ST, COSTO_TOTAL).

-- Made once per transaction and emptied at each call: the load and the posting both call it, and
-- the second call's "already exists" notices would reach the loader's log as warnings.
CREATE OR REPLACE FUNCTION fa_lote_tablas() RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp SET jit = off SET client_min_messages = warning
AS $funcion$
BEGIN
    CREATE TEMP TABLE IF NOT EXISTS pv_lote_factura (n bigint, CODIGO_EMPRESA char(5), CODIGO_SUCURSAL char(5),
        CODIGO_SERIE char(3), NUMERO_FACTURA integer, FECHA_FACTURA timestamp, FECHA_CONTABILIDAD timestamp,
        lineas bigint, bienes boolean, tipo char(5)) ON COMMIT DROP;
    CREATE TEMP TABLE IF NOT EXISTS pv_lote_det (n bigint, id tid, CODIGO_EMPRESA char(5), CODIGO_PRODUCTO char(30),
        CODIGO_UM char(5), CANTIDAD_ST numeric, COSTO_ST numeric, COSTO_TOTAL numeric) ON COMMIT DROP;
    CREATE TEMP TABLE IF NOT EXISTS pv_lote_reserva (n bigint, CODIGO_EMPRESA char(5), CODIGO_BODEGA char(5),
        CODIGO_UBICA char(10), CODIGO_PRODUCTO char(30), CODIGO_UM char(5), RESERVA_UM numeric, RESERVA_ST numeric)
        ON COMMIT DROP;
    CREATE TEMP TABLE IF NOT EXISTS pv_lote_producto (CODIGO_EMPRESA char(5), CODIGO_PRODUCTO char(30), existe boolean,
        servicio boolean, TIPO_COSTO char(1)) ON COMMIT DROP;
    CREATE TEMP TABLE IF NOT EXISTS pv_lote_um (CODIGO_EMPRESA char(5), CODIGO_PRODUCTO char(30), CODIGO_UM char(5),
        factor numeric) ON COMMIT DROP;
    CREATE TEMP TABLE IF NOT EXISTS pv_lote_linea (n bigint, CODIGO_EMPRESA char(5), CODIGO_BODEGA char(5),
        CODIGO_UBICA char(10), CODIGO_PRODUCTO char(30), CODIGO_UM char(5), cantidad numeric, salida_st numeric)
        ON COMMIT DROP;
    CREATE TEMP TABLE IF NOT EXISTS pv_lote_costo_bodega (CODIGO_EMPRESA char(5), CODIGO_BODEGA char(5),
        CODIGO_PRODUCTO char(30), costo numeric, promedio numeric, promedio_bod numeric) ON COMMIT DROP;
    CREATE TEMP TABLE IF NOT EXISTS pv_lote_costo_linea (n bigint, CODIGO_PRODUCTO char(30), CODIGO_UM char(5),
        costo_st numeric, costo_total numeric, id tid, cambia boolean) ON COMMIT DROP;
    TRUNCATE pv_lote_factura, pv_lote_det, pv_lote_reserva, pv_lote_producto, pv_lote_um, pv_lote_linea,
             pv_lote_costo_bodega, pv_lote_costo_linea;
END
$funcion$;

CREATE OR REPLACE FUNCTION fa_lote_reservas() RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp SET jit = off
AS $funcion$
BEGIN
    INSERT INTO pv_lote_reserva
    SELECT k.n, r.CODIGO_EMPRESA, r.CODIGO_BODEGA, r.CODIGO_UBICA, r.CODIGO_PRODUCTO, r.CODIGO_UM, r.RESERVA_UM, r.RESERVA_ST
      FROM pv_lote_factura k
      JOIN FA_FACTURA_RESERVA r ON r.CODIGO_EMPRESA = k.CODIGO_EMPRESA AND r.CODIGO_SUCURSAL = k.CODIGO_SUCURSAL
                               AND r.CODIGO_SERIE = k.CODIGO_SERIE AND r.NUMERO_FACTURA = k.NUMERO_FACTURA;
END
$funcion$;

CREATE OR REPLACE FUNCTION fa_lote_productos() RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp SET jit = off
AS $funcion$
BEGIN
    INSERT INTO pv_lote_producto
    SELECT x.CODIGO_EMPRESA, x.CODIGO_PRODUCTO, p.CODIGO_PRODUCTO IS NOT NULL, coalesce(t.TIPO_PRODUCTO, 'P') = 'S',
           p.TIPO_COSTO
      FROM (SELECT d.CODIGO_EMPRESA, d.CODIGO_PRODUCTO FROM pv_lote_det d
            UNION
            SELECT r.CODIGO_EMPRESA, r.CODIGO_PRODUCTO FROM pv_lote_reserva r) x
      LEFT JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = x.CODIGO_EMPRESA AND p.CODIGO_PRODUCTO = x.CODIGO_PRODUCTO
      LEFT JOIN IN_TIPO_PRODUCTO t ON t.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND t.CODIGO_TIPO_PROD = p.CODIGO_TIPO_PROD;
    ANALYZE pv_lote_producto;
    INSERT INTO pv_lote_um
    SELECT x.CODIGO_EMPRESA, x.CODIGO_PRODUCTO, x.CODIGO_UM, u.FACTOR_CONVERSION
      FROM (SELECT DISTINCT r.CODIGO_EMPRESA, r.CODIGO_PRODUCTO, r.CODIGO_UM FROM pv_lote_reserva r) x
      LEFT JOIN IN_PRODUCTO_UM u ON u.CODIGO_EMPRESA = x.CODIGO_EMPRESA AND u.CODIGO_PRODUCTO = x.CODIGO_PRODUCTO
                                AND u.CODIGO_UM = x.CODIGO_UM;
    ANALYZE pv_lote_um;
END
$funcion$;

CREATE OR REPLACE FUNCTION fa_lote_salidas() RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp SET jit = off
AS $funcion$
BEGIN
    -- A dispatch row is one per invoice, location, product and unit already.
    INSERT INTO pv_lote_linea
    SELECT r.n, r.CODIGO_EMPRESA, r.CODIGO_BODEGA, r.CODIGO_UBICA, r.CODIGO_PRODUCTO, r.CODIGO_UM, r.RESERVA_UM,
           round(r.RESERVA_UM * u.factor, 5)
      FROM pv_lote_reserva r
      JOIN pv_lote_um u ON u.CODIGO_EMPRESA = r.CODIGO_EMPRESA AND u.CODIGO_PRODUCTO = r.CODIGO_PRODUCTO
                       AND u.CODIGO_UM = r.CODIGO_UM
     WHERE r.RESERVA_UM <> 0;
END
$funcion$;

-- Its groups hashed: sorting the set's text keys costs more than hashing them.
CREATE OR REPLACE FUNCTION fa_lote_valora() RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp SET jit = off SET enable_sort = off
AS $funcion$
BEGIN
    -- Each warehouse's product read once, the averages as they stand.
    INSERT INTO pv_lote_costo_bodega
    SELECT x.CODIGO_EMPRESA, x.CODIGO_BODEGA, x.CODIGO_PRODUCTO,
           in_costo_tipo(p.TIPO_COSTO, p.COSTO_PROMEDIO, b.COSTO_BP, p.COSTO_ACTIVO), p.COSTO_PROMEDIO, b.COSTO_BP
      FROM (SELECT DISTINCT l.CODIGO_EMPRESA, l.CODIGO_BODEGA, l.CODIGO_PRODUCTO FROM pv_lote_linea l) x
      JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = x.CODIGO_EMPRESA AND p.CODIGO_PRODUCTO = x.CODIGO_PRODUCTO
      LEFT JOIN IN_BODEGA_PRODUCTO b ON b.CODIGO_EMPRESA = x.CODIGO_EMPRESA AND b.CODIGO_BODEGA = x.CODIGO_BODEGA
                                    AND b.CODIGO_PRODUCTO = x.CODIGO_PRODUCTO;
    ANALYZE pv_lote_costo_bodega;
    -- The lines and exits as they are now, for the planner: unknown to it, a set of a few hundred
    -- invoices was estimated at a row or two per join, and each line then walked every invoice's
    -- exits (a set of 500 sales compared 1 500 lines with 750 groups of exits, over a million
    -- times, in most of its posting's time). Only the columns joined and grouped on.
    ANALYZE pv_lote_det (n, CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM);
    ANALYZE pv_lote_linea (n, CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, CODIGO_UM);
    -- Each line: goods at what its invoice's exits of its product and unit cost together, services
    -- by their cost type; with its address, and whether that changes the cost it has.
    INSERT INTO pv_lote_costo_linea
    SELECT x.n, x.CODIGO_PRODUCTO, x.CODIGO_UM, x.costo_st, x.costo_total, x.id,
           (x.COSTO_ST_ANTES, x.COSTO_TOTAL_ANTES) IS DISTINCT FROM (x.costo_st, x.costo_total)
      FROM (
    SELECT d.n, d.CODIGO_PRODUCTO, d.CODIGO_UM, d.id, d.COSTO_ST AS COSTO_ST_ANTES, d.COSTO_TOTAL AS COSTO_TOTAL_ANTES,
           CASE WHEN p.servicio THEN coalesce(in_costo_tipo(s.TIPO_COSTO, s.COSTO_PROMEDIO, NULL, s.COSTO_ACTIVO), 0)
                WHEN m.cantidad > 0 THEN round(m.total / m.cantidad, 10) ELSE 0 END AS costo_st,
           CASE WHEN p.servicio
                THEN round(coalesce(in_costo_tipo(s.TIPO_COSTO, s.COSTO_PROMEDIO, NULL, s.COSTO_ACTIVO), 0) * d.CANTIDAD_ST, 10)
                ELSE coalesce(m.total, 0) END AS costo_total
      FROM pv_lote_det d
      JOIN pv_lote_producto p ON p.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND p.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO
      LEFT JOIN (SELECT l.n, l.CODIGO_PRODUCTO, l.CODIGO_UM, sum(round(c.costo * l.salida_st, 10)) AS total,
                        sum(l.salida_st) AS cantidad
                   FROM pv_lote_linea l
                   JOIN pv_lote_costo_bodega c ON c.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND c.CODIGO_BODEGA = l.CODIGO_BODEGA
                                              AND c.CODIGO_PRODUCTO = l.CODIGO_PRODUCTO
                  GROUP BY 1, 2, 3) m ON m.n = d.n AND m.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO AND m.CODIGO_UM = d.CODIGO_UM
      -- A service's cost as it stands (read once per product).
      LEFT JOIN (SELECT s.CODIGO_EMPRESA, s.CODIGO_PRODUCTO, s.TIPO_COSTO, s.COSTO_PROMEDIO, s.COSTO_ACTIVO
                   FROM pv_lote_producto x
                   JOIN IN_PRODUCTO s ON s.CODIGO_EMPRESA = x.CODIGO_EMPRESA AND s.CODIGO_PRODUCTO = x.CODIGO_PRODUCTO
                  WHERE x.servicio) s ON s.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND s.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO
           ) x;
END
$funcion$;

-- An earlier version prepared and valued the load's set in one call.
DROP FUNCTION IF EXISTS fa_factura_costo_pv_previo();

CREATE OR REPLACE FUNCTION fa_lote_carga_pv() RETURNS boolean
    LANGUAGE plpgsql SET search_path = public, pg_temp SET work_mem = '64MB' SET jit = off
AS $funcion$
BEGIN
    PERFORM fa_lote_tablas();
    -- Numbered in key order, as the posting numbers its set (its movements follow that order).
    INSERT INTO pv_lote_factura (n, CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA,
                                 FECHA_CONTABILIDAD)
    SELECT row_number() OVER (ORDER BY n.CODIGO_EMPRESA, n.CODIGO_SUCURSAL, n.CODIGO_SERIE, n.NUMERO_FACTURA),
           n.CODIGO_EMPRESA, n.CODIGO_SUCURSAL, n.CODIGO_SERIE, n.NUMERO_FACTURA, t.FECHA_FACTURA, t.FECHA_FACTURA
      FROM pv_factura_nueva n
      JOIN TM_FA_FACTURA_ENC t ON t.CODIGO_EMPRESA = n.CODIGO_EMPRESA AND t.CODIGO_SUCURSAL = n.CODIGO_SUCURSAL
                              AND t.CODIGO_SERIE = n.CODIGO_SERIE AND t.NUMERO_FACTURA = n.NUMERO_FACTURA
     WHERE t.ESTADO_FACTURA = 'F';
    IF NOT FOUND THEN
        RETURN false;
    END IF;
    ANALYZE pv_lote_factura;

    -- The lines as the load writes them; the dispatch rows it will write.
    INSERT INTO pv_lote_det
    SELECT k.n, NULL, d.CODIGO_EMPRESA, d.CODIGO_PRODUCTO, d.CODIGO_UM, coalesce(d.CANTIDAD_ST, 0), 0, 0
      FROM pv_lote_factura k
      JOIN pv_factura_nueva n ON n.CODIGO_EMPRESA = k.CODIGO_EMPRESA AND n.CODIGO_SUCURSAL = k.CODIGO_SUCURSAL
                             AND n.CODIGO_SERIE = k.CODIGO_SERIE AND n.NUMERO_FACTURA = k.NUMERO_FACTURA
      JOIN TM_FA_FACTURA_DET d ON d.CODIGO_EMPRESA = n.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = n.CODIGO_SUCURSAL
                              AND d.SECUENCIA_INGRESO = n.SECUENCIA_INGRESO;
    -- (One per invoice, location, product and unit already.)
    INSERT INTO pv_lote_reserva
    SELECT k.n, r.CODIGO_EMPRESA, r.CODIGO_BODEGA, r.CODIGO_UBICA, r.CODIGO_PRODUCTO, r.CODIGO_UM, r.RESERVA_UM, r.RESERVA_ST
      FROM pv_lote_factura k
      JOIN pv_factura_despacho r ON r.CODIGO_EMPRESA = k.CODIGO_EMPRESA AND r.CODIGO_SUCURSAL = k.CODIGO_SUCURSAL
                                AND r.CODIGO_SERIE = k.CODIGO_SERIE AND r.NUMERO_FACTURA = k.NUMERO_FACTURA;
    PERFORM fa_lote_productos();
    RETURN fa_lote_de_una_vez();
END
$funcion$;

CREATE OR REPLACE FUNCTION fa_factura_costo_pv(valorada boolean) RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp SET work_mem = '64MB' SET jit = off
AS $funcion$
BEGIN
    CREATE TEMP TABLE IF NOT EXISTS pv_factura_costo (CODIGO_EMPRESA char(5), CODIGO_SUCURSAL char(5),
        SECUENCIA_INGRESO integer, CODIGO_PRODUCTO char(30), CODIGO_UM char(5), COSTO_ST numeric, COSTO_TOTAL numeric)
        ON COMMIT DROP;
    TRUNCATE pv_factura_costo;
    IF NOT EXISTS (SELECT FROM pv_lote_factura) THEN
        RETURN;
    END IF;
    IF NOT valorada THEN
        PERFORM fa_lote_salidas();
        PERFORM fa_lote_valora();
    END IF;

    INSERT INTO pv_factura_costo
    SELECT n.CODIGO_EMPRESA, n.CODIGO_SUCURSAL, n.SECUENCIA_INGRESO, c.CODIGO_PRODUCTO, c.CODIGO_UM, c.costo_st,
           c.costo_total
      FROM pv_lote_costo_linea c
      JOIN pv_lote_factura k ON k.n = c.n
      JOIN pv_factura_nueva n ON n.CODIGO_EMPRESA = k.CODIGO_EMPRESA AND n.CODIGO_SUCURSAL = k.CODIGO_SUCURSAL
                             AND n.CODIGO_SERIE = k.CODIGO_SERIE AND n.NUMERO_FACTURA = k.NUMERO_FACTURA;
    -- Its size for the planner, and how many invoices it holds: statistics of the text columns
    -- would cost more than the join they help plan.
    ANALYZE pv_factura_costo (SECUENCIA_INGRESO);
END
$funcion$;

COMMENT ON FUNCTION fa_lote_tablas() IS 'Makes and empties the working tables of a till set''s posting';
COMMENT ON FUNCTION fa_lote_reservas() IS 'A till set''s dispatch rows into its working tables';
COMMENT ON FUNCTION fa_lote_productos() IS 'A till set''s products and dispatch units, each once, into its working tables';
COMMENT ON FUNCTION fa_lote_salidas() IS 'A till set''s exits in the stock unit, from its dispatch rows';
COMMENT ON FUNCTION fa_lote_valora() IS
    'A till set''s exits valued as the engine values an exit, and its lines'' cost of sale';
COMMENT ON FUNCTION fa_lote_carga_pv() IS
    'The new invoiced invoices of the till set being loaded into the working tables; whether postable at once';
COMMENT ON FUNCTION fa_factura_costo_pv(boolean) IS
    'The cost of sale the posting gives the new lines of the till set being loaded (pv_factura_costo)';
REVOKE ALL ON FUNCTION fa_lote_tablas(), fa_lote_reservas(), fa_lote_productos(), fa_lote_salidas(), fa_lote_valora(),
                       fa_lote_carga_pv(), fa_factura_costo_pv(boolean)
    FROM PUBLIC, qev_usuarios, qev_administradores;
