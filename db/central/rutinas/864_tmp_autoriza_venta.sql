-- Authorising a day of the sales register into stock, and its share of the day summary of sales.
--
-- What the programs call (SECURITY DEFINER, refusals P0001):
--
--   SELECT * FROM tmp_autoriza_venta(codigo_empresa, codigo_sucursal, fecha_venta)
--        -> one row (codigo_tipo_movimiento, numero_movimiento)                           AUT
--        prices the pending day again; its goods leave the day's warehouse by one exit movement
--        of type SAL_VTA dated the sale date (referenced 'RV', branch, 'MM/DD/YYYY'); each line
--        gets its cost; the day becomes 'A' and its lines enter the day summary under origin 'RV'.
--        Services only: no movement (Null type and number).
--
-- Internal: tmp_resumen_dia_reconstruye, called by fa_resumen_dia_reconstruye.
--
-- Locks, in the order every writer of stock takes them: the day, the movement counter, the
-- location rows, the warehouse rows, the products (these two by the stock engine, in its one
-- movement), then the summary rows.
--
-- As the stock engine, the routines keep one plan per statement and connection and go by key
-- (plan_cache_mode force_generic_plan, enable_seqscan off; the register's routine file says why).
-- A day's lines are read by its key in the key's order: the lines' narrower indexes match the
-- company alone, and a plan the connection kept from its first days would read every line of the
-- company for each day.

-- What each line of an authorised day adds to the day summary, in the base currency; the net also
-- in the comparison currency at the day's rate. Authorising adds and the rebuild sums the same
-- figures, so the summary equals its rebuild. Each day's lines are read by its key in the key's
-- order (the file's head says why).
CREATE OR REPLACE VIEW TMP_RESUMENDIA_FUENTE AS
SELECT e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.FECHA_VENTA AS FECHA_RESUMEN, e.ESTADO_VENTA, CAST('RV' AS char(2)) AS ORIGEN,
       d.CODIGO_PRODUCTO, d.CODIGO_VENDEDOR, d.CANTIDAD_ST, d.VALOR_BRUTO, d.VALOR_DESCUENTO, d.VALOR_NETO, d.VALOR_IVA,
       d.TOTAL_LINEA AS VALOR_TOTAL, round(d.VALOR_NETO / e.TASA_DOLAR, 4) AS VALOR_NETO_DOLAR,
       round(d.COSTO_ST * d.CANTIDAD_ST, 10) AS COSTO_VENTA
  FROM TMP_HOJA_CTRL_ENC e
  CROSS JOIN LATERAL (SELECT d.CODIGO_PRODUCTO, d.CODIGO_VENDEDOR, d.CANTIDAD_ST, d.VALOR_BRUTO, d.VALOR_DESCUENTO, d.VALOR_NETO,
                             d.VALOR_IVA, d.TOTAL_LINEA, d.COSTO_ST
                        FROM TMP_HOJA_CTRL_DET d
                       WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                         AND d.FECHA_VENTA = e.FECHA_VENTA
                       ORDER BY d.SECUENCIA OFFSET 0) d;
COMMENT ON VIEW TMP_RESUMENDIA_FUENTE IS
    'Lo que cada línea del registro de ventas aporta al resumen diario de ventas (moneda base, neto en moneda de comparación, costo).';
REVOKE ALL ON TMP_RESUMENDIA_FUENTE FROM PUBLIC, qev_usuarios, qev_administradores;

-- The register's rows of the day summary of a company in a date range, made again from its
-- authorised days; the rows written. The caller holds the summary table.
CREATE OR REPLACE FUNCTION tmp_resumen_dia_reconstruye(codigo_empresa bpchar, desde date, hasta date) RETURNS integer
    LANGUAGE plpgsql SET search_path = public, pg_temp
AS $funcion$
BEGIN
    RETURN fa_resumen_dia_escribe(tmp_resumen_dia_reconstruye.codigo_empresa, 'RV', tmp_resumen_dia_reconstruye.desde,
                                  tmp_resumen_dia_reconstruye.hasta);
END
$funcion$;
COMMENT ON FUNCTION tmp_resumen_dia_reconstruye(bpchar, date, date) IS
    'Makes the sales register''s rows of the day summary of sales of a company in a date range again';
REVOKE ALL ON FUNCTION tmp_resumen_dia_reconstruye(bpchar, date, date) FROM PUBLIC, qev_usuarios, qev_administradores;

-- Where a day's goods leave from: the locations of its warehouse by largest available first (ties
-- by code), each line of goods (per product and unit, in that order: productos, unidades, with
-- their quantities in the unit and in stock units, as tmp_precia_dia hands them out) taking what the
-- earlier ones left; what no location covers leaves the first of them (or the warehouse's first
-- location), below zero. The location rows are locked in key order and read after the locks. A line
-- split over locations takes each part in its unit (five decimals), the last part the remainder.
-- faltan: the products that go below zero. ubicaciones: the addresses of the location rows locked
-- (as their locks read them), for the stock engine to take them by (in_movimiento_aplica).
-- factores: when every line leaves whole from its product's first location (no split), each
-- line's unit factor, read by its key (Null where not above zero), for the engine to look up no
-- product, type, unit nor location of these lines, which the day's lines and the locked rows hold
-- by their keys; Null otherwise. The day's goods came as arguments later (read with its pricing):
-- the older signature, which read them itself, goes, and so does the older result.
DROP FUNCTION IF EXISTS tmp_salidas_dia(bpchar, bpchar, date, bpchar);
DO $cambio$
BEGIN
    IF pg_get_function_arguments(to_regprocedure('tmp_salidas_dia(bpchar, bpchar, char(30)[], char(5)[], numeric[], numeric[])'))
       NOT LIKE '%factores%' THEN
        DROP FUNCTION tmp_salidas_dia(bpchar, bpchar, char(30)[], char(5)[], numeric[], numeric[]);
    END IF;
END
$cambio$;
CREATE OR REPLACE FUNCTION tmp_salidas_dia(codigo_empresa bpchar, bodega bpchar, productos char(30)[], unidades char(5)[],
                                           cantidades_um numeric[], cantidades_st numeric[],
                                           OUT lineas in_linea_movimiento[], OUT faltan char(30)[], OUT ubicaciones tid[],
                                           OUT factores numeric[])
    LANGUAGE plpgsql SET search_path = public, pg_temp
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa constant char(5) := tmp_salidas_dia.codigo_empresa;
    -- Typed as the lines' columns (an argument's array keeps no length).
    l_pro   char(30)[] := tmp_salidas_dia.productos;
    l_um    char(5)[] := tmp_salidas_dia.unidades;
    l_q_um  numeric[] := tmp_salidas_dia.cantidades_um;
    l_q_st  numeric[] := tmp_salidas_dia.cantidades_st;
    l_f     numeric[];
    u_ubi   char(10)[];
    u_pro   char(30)[];
    u_disp  numeric[];
    primera char(10);
BEGIN
    IF l_pro IS NULL THEN
        RETURN;
    END IF;

    -- The products' locations in the warehouse, locked in key order (as the sort hands the rows
    -- out), their stock and addresses read by the statement that locks them (a row changed
    -- meanwhile is read again once locked).
    SELECT array_agg(y.CODIGO_UBICA ORDER BY y.n), array_agg(y.CODIGO_PRODUCTO ORDER BY y.n), array_agg(y.disp ORDER BY y.n),
           array_agg(y.id ORDER BY y.n)
      INTO u_ubi, u_pro, u_disp, ubicaciones
      FROM (SELECT x.CODIGO_UBICA, x.CODIGO_PRODUCTO, x.DISPONIBLE_UP AS disp, x.id,
                   row_number() OVER (ORDER BY x.CODIGO_UBICA, x.CODIGO_PRODUCTO) AS n
              FROM (SELECT x.CODIGO_UBICA, x.CODIGO_PRODUCTO, x.DISPONIBLE_UP, x.id
                      FROM (SELECT DISTINCT p FROM unnest(l_pro) p) k
                      CROSS JOIN LATERAL (SELECT u.CODIGO_UBICA, u.CODIGO_PRODUCTO, u.DISPONIBLE_UP, u.ctid AS id
                                            FROM IN_UBICACION_PRODUCTO u
                                           WHERE u.CODIGO_EMPRESA = empresa AND u.CODIGO_PRODUCTO = k.p
                                             AND u.CODIGO_BODEGA = tmp_salidas_dia.bodega) x
                     ORDER BY x.CODIGO_UBICA, x.CODIGO_PRODUCTO
                       FOR UPDATE OF x) x) y;

    -- Most days every product's demand fits its first location (the largest available, ties by
    -- code): each line then leaves it whole and nothing goes below zero, which is what the
    -- intervals below give too, made here without them; with each line's unit factor.
    WITH f AS (
        SELECT DISTINCT ON (k.p) k.p, k.u, coalesce(k.disp, 0) AS disp
          FROM unnest(u_ubi, u_pro, u_disp) k(u, p, disp)
         ORDER BY k.p, coalesce(k.disp, 0) DESC, k.u
    ), l AS (
        SELECT k.p, k.um, k.q_um, f.u, f.disp, sum(k.q_st) OVER (PARTITION BY k.p) AS demanda
          FROM unnest(l_pro, l_um, l_q_um, l_q_st) k(p, um, q_um, q_st)
          LEFT JOIN f ON f.p = k.p
    )
    SELECT CASE WHEN bool_and(coalesce(l.disp >= l.demanda, false)) THEN array_agg(ROW(l.u, l.p, l.um, l.q_um)::in_linea_movimiento
                                                                 ORDER BY l.u, l.p, l.um) END,
           array_agg((SELECT u.FACTOR_CONVERSION FROM IN_PRODUCTO_UM u
                       WHERE u.CODIGO_EMPRESA = empresa AND u.CODIGO_PRODUCTO = l.p AND u.CODIGO_UM = l.um
                         AND u.FACTOR_CONVERSION > 0
                       LIMIT 1)
                     ORDER BY l.u, l.p, l.um)
      INTO lineas, factores
      FROM l;
    IF lineas IS NOT NULL THEN
        RETURN;
    END IF;
    factores := NULL;

    -- Each line's unit factor, to split it in its unit.
    SELECT array_agg(u.FACTOR_CONVERSION ORDER BY k.n) INTO l_f
      FROM unnest(l_pro, l_um) WITH ORDINALITY k(p, um, n)
      LEFT JOIN LATERAL (SELECT u.FACTOR_CONVERSION FROM IN_PRODUCTO_UM u
                          WHERE u.CODIGO_EMPRESA = empresa AND u.CODIGO_PRODUCTO = k.p AND u.CODIGO_UM = k.um
                          LIMIT 1) u ON true;
    SELECT u.CODIGO_UBICA INTO primera FROM IN_UBICACION u
     WHERE u.CODIGO_EMPRESA = empresa AND u.CODIGO_BODEGA = tmp_salidas_dia.bodega
     ORDER BY u.ESTADO_UBICA = 'A' DESC, u.CODIGO_UBICA LIMIT 1;

    -- Demand and stock as intervals on one axis per product; the last stretch of stock, at the
    -- product's first location, is as long as the demand, so every line is covered.
    WITH l AS (
        SELECT k.p, k.um, k.q_um, k.q_st, k.f,
               sum(k.q_st) OVER (PARTITION BY k.p ORDER BY k.n ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS hasta
          FROM unnest(l_pro, l_um, l_q_um, l_q_st, l_f) WITH ORDINALITY k(p, um, q_um, q_st, f, n)
    ), u AS (
        SELECT k.u, k.p, coalesce(k.disp, 0) AS disp,
               row_number() OVER (PARTITION BY k.p ORDER BY coalesce(k.disp, 0) DESC, k.u) AS orden
          FROM unnest(u_ubi, u_pro, u_disp) k(u, p, disp)
    ), d AS (
        SELECT l.p, l.demanda, coalesce(e.existencia, 0) AS existencia, coalesce(e.primera, primera) AS primera
          FROM (SELECT l.p, sum(l.q_st) AS demanda FROM l GROUP BY l.p) l
          LEFT JOIN (SELECT u.p, sum(u.disp) FILTER (WHERE u.disp > 0) AS existencia,
                            min(u.u) FILTER (WHERE u.orden = 1) AS primera
                       FROM u GROUP BY u.p) e ON e.p = l.p
    ), s AS (
        SELECT y.u, y.p, y.disp, y.orden,
               sum(y.disp) OVER (PARTITION BY y.p ORDER BY y.orden ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS hasta
          FROM (SELECT u.u, u.p, u.disp, u.orden FROM u WHERE u.disp > 0
                UNION ALL
                SELECT d.primera, d.p, d.demanda, 1000000000 FROM d) y
    ), pieza AS (
        SELECT s.u, l.p, l.um, l.q_um, l.f, s.orden,
               least(l.hasta, s.hasta) - greatest(l.hasta - l.q_st, s.hasta - s.disp) AS st
          FROM l JOIN s ON s.p = l.p
         WHERE least(l.hasta, s.hasta) > greatest(l.hasta - l.q_st, s.hasta - s.disp)
    ), partes AS (
        SELECT p.*, round(p.st / p.f, 5) AS parte,
               row_number() OVER w = count(*) OVER w AS ultima,
               sum(round(p.st / p.f, 5)) OVER w AS suma
          FROM pieza p
        WINDOW w AS (PARTITION BY p.p, p.um ORDER BY p.orden ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING)
    )
    SELECT array_agg(ROW(pa.u, pa.p, pa.um, pa.cantidad)::in_linea_movimiento ORDER BY pa.u, pa.p, pa.um),
           (SELECT array_agg(d.p ORDER BY d.p) FROM d WHERE d.demanda > d.existencia)
      INTO lineas, faltan
      FROM (SELECT pa.u, pa.p, pa.um, pa.parte + CASE WHEN pa.ultima THEN pa.q_um - pa.suma ELSE 0 END AS cantidad
              FROM partes pa) pa
     WHERE pa.cantidad > 0;
END
$funcion$;
COMMENT ON FUNCTION tmp_salidas_dia(bpchar, bpchar, char(30)[], char(5)[], numeric[], numeric[]) IS
    'Where the goods of a day of the sales register leave its warehouse from, largest available location first';
REVOKE ALL ON FUNCTION tmp_salidas_dia(bpchar, bpchar, char(30)[], char(5)[], numeric[], numeric[]) FROM PUBLIC, qev_usuarios, qev_administradores;

CREATE OR REPLACE FUNCTION tmp_autoriza_venta(codigo_empresa bpchar, codigo_sucursal bpchar, fecha_venta date)
    RETURNS TABLE (codigo_tipo_movimiento char(5), numero_movimiento integer)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa  constant char(5) := tmp_autoriza_venta.codigo_empresa;
    sucursal constant char(5) := tmp_autoriza_venta.codigo_sucursal;
    fecha    constant date := tmp_autoriza_venta.fecha_venta;
    e        TMP_HOJA_CTRL_ENC;
    g        record;
    s        record;
    tipo     char(5);
    mov      integer;
    p        char(30);
    directas IN_MOVIMIENTO_DET[];
BEGIN
    PERFORM qev_exige_empresa(empresa);
    PERFORM gn_exige_permiso('AUT');
    SELECT * INTO e FROM TMP_HOJA_CTRL_ENC h
     WHERE h.CODIGO_EMPRESA = empresa AND h.CODIGO_SUCURSAL = sucursal AND h.FECHA_VENTA = fecha
       FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'No existe el registro que desea autorizar' USING ERRCODE = 'P0001';
    END IF;
    IF e.ESTADO_VENTA <> 'P' THEN
        RAISE EXCEPTION 'Las ventas del día % ya están autorizadas, IMPOSIBLE AUTORIZARLAS', to_char(fecha, 'DD/MM/YYYY')
              USING ERRCODE = 'P0001';
    END IF;
    -- The day priced again: its lines and their products, read for that, tell an empty day and the
    -- goods that leave the warehouse too.
    SELECT * INTO g FROM tmp_precia_dia(empresa, sucursal, fecha);
    IF g.lineas = 0 THEN
        RAISE EXCEPTION 'El registro del día % no tiene productos, IMPOSIBLE AUTORIZARLO', to_char(fecha, 'DD/MM/YYYY')
              USING ERRCODE = 'P0001';
    END IF;

    IF g.con_bienes THEN
        tipo := in_tipo_movimiento_parametro(empresa, 'SAL_VTA');
        PERFORM fa_bloquea_correlativos(empresa, ARRAY[e.CODIGO_BODEGA]::char(5)[], tipo);
        SELECT * INTO s FROM tmp_salidas_dia(empresa, e.CODIGO_BODEGA, g.bienes_pro, g.bienes_um, g.bienes_q_um, g.bienes_q_st);
        -- The movement made and applied as the engine's own one-movement call does, but handed
        -- the locations held since the split, by their addresses (not looked up and locked
        -- again), and, for lines that leave whole, their factors (their product, type, unit and
        -- location not looked up again); the engine takes the warehouse rows and then the
        -- products, in key order, after the locations.
        SELECT m.numeros[1], m.directas INTO mov, directas
          FROM in_movimientos_prepara(empresa, tipo, fecha::timestamp, fecha::timestamp,
                                      format('Registro de ventas %s %s', rtrim(sucursal), to_char(fecha, 'DD/MM/YYYY')),
                                      ARRAY[e.CODIGO_BODEGA]::char(5)[],
                                      array_fill(e.CODIGO_BODEGA, ARRAY[coalesce(cardinality(s.lineas), 0)])::char(5)[], s.lineas,
                                      NULL, s.factores) m;
        PERFORM in_movimiento_aplica(ARRAY[ROW(empresa, e.CODIGO_BODEGA, tipo, mov)::in_llave_movimiento], directas, 1, NULL,
                                     false, s.ubicaciones);
        PERFORM in_referencia_agrega(empresa, e.CODIGO_BODEGA, tipo, mov, 'RV', sucursal, to_char(fecha, 'MM/DD/YYYY'));
        FOREACH p IN ARRAY coalesce(s.faltan, '{}') LOOP
            PERFORM qev_aviso(format('El producto %s quedó con existencia negativa en la bodega %s', rtrim(p),
                                     rtrim(e.CODIGO_BODEGA)));
        END LOOP;
    END IF;

    -- Cost per stock unit: goods at what the movement valued them, services by their cost type (to
    -- the column's ten decimals, as stored). A line the movement carries is goods (it moves no
    -- service); only the others have their product looked up, by its key. The lines read for the
    -- costs make the day's share of the summary too, in the same statement, with the figures
    -- TMP_RESUMENDIA_FUENTE gives the rebuild (the costs as written here, the net at the day's
    -- rate); the summary rows are locked in key order, after the stock's. Each line whose cost
    -- changes is found again by its row address, read by this statement under the day's lock, so
    -- the day's lines are read once.
    WITH m AS (
        SELECT md.CODIGO_PRODUCTO, md.CODIGO_UM, sum(md.COSTO_TOTAL_MOV) AS total, sum(md.SALIDA_ST) AS cantidad
          FROM IN_MOVIMIENTO_DET md
         WHERE mov IS NOT NULL AND md.CODIGO_EMPRESA = empresa AND md.CODIGO_BODEGA = e.CODIGO_BODEGA
           AND md.CODIGO_TIPO_MOVIMIENTO = tipo AND md.NUMERO_MOVIMIENTO = mov
         GROUP BY md.CODIGO_PRODUCTO, md.CODIGO_UM
    ), x AS (
        SELECT l.ctid AS fila, l.CODIGO_PRODUCTO, l.CODIGO_VENDEDOR, l.CANTIDAD_ST, l.VALOR_BRUTO, l.VALOR_DESCUENTO,
               l.VALOR_NETO, l.VALOR_IVA, l.TOTAL_LINEA, l.COSTO_ST,
               CASE WHEN m.cantidad > 0 THEN round(m.total / m.cantidad, 10)
                    WHEN m.cantidad IS NOT NULL THEN 0
                    ELSE coalesce((SELECT CASE WHEN t.TIPO_PRODUCTO = 'S'
                                               THEN round(in_costo_tipo(pr.TIPO_COSTO, pr.COSTO_PROMEDIO, NULL,
                                                                        pr.COSTO_ACTIVO), 10) END
                                     FROM IN_PRODUCTO pr
                                     JOIN IN_TIPO_PRODUCTO t ON t.CODIGO_EMPRESA = pr.CODIGO_EMPRESA
                                                            AND t.CODIGO_TIPO_PROD = pr.CODIGO_TIPO_PROD
                                    WHERE pr.CODIGO_EMPRESA = empresa AND pr.CODIGO_PRODUCTO = l.CODIGO_PRODUCTO
                                    LIMIT 1), 0) END AS costo_st_nuevo
          FROM (SELECT l.ctid, l.CODIGO_PRODUCTO, l.CODIGO_UM, l.CODIGO_VENDEDOR, l.CANTIDAD_ST, l.VALOR_BRUTO,
                       l.VALOR_DESCUENTO, l.VALOR_NETO, l.VALOR_IVA, l.TOTAL_LINEA, l.COSTO_ST
                  FROM TMP_HOJA_CTRL_DET l
                 WHERE l.CODIGO_EMPRESA = empresa AND l.CODIGO_SUCURSAL = sucursal AND l.FECHA_VENTA = fecha
                 ORDER BY l.SECUENCIA OFFSET 0) l
          LEFT JOIN m ON m.CODIGO_PRODUCTO = l.CODIGO_PRODUCTO AND m.CODIGO_UM = l.CODIGO_UM
    ), costos AS (
        UPDATE TMP_HOJA_CTRL_DET d SET COSTO_ST = x.costo_st_nuevo
          FROM x
         WHERE d.ctid = x.fila AND x.COSTO_ST IS DISTINCT FROM x.costo_st_nuevo
    )
    INSERT INTO FA_RESUMENDIA_PR AS r (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_RESUMEN, ORIGEN, CODIGO_PRODUCTO,
                                       CODIGO_VENDEDOR, CANTIDAD_ST, VALOR_BRUTO, VALOR_DESCUENTO, VALOR_NETO, VALOR_IVA,
                                       VALOR_TOTAL, VALOR_NETO_DOLAR, COSTO_VENTA)
    SELECT empresa, sucursal, fecha, 'RV', x.CODIGO_PRODUCTO, x.CODIGO_VENDEDOR, sum(x.CANTIDAD_ST), sum(x.VALOR_BRUTO),
           sum(x.VALOR_DESCUENTO), sum(x.VALOR_NETO), sum(x.VALOR_IVA), sum(x.TOTAL_LINEA),
           sum(round(x.VALOR_NETO / e.TASA_DOLAR, 4)), sum(round(x.costo_st_nuevo * x.CANTIDAD_ST, 10))
      FROM x
     GROUP BY x.CODIGO_PRODUCTO, x.CODIGO_VENDEDOR
     ORDER BY x.CODIGO_PRODUCTO, x.CODIGO_VENDEDOR
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_RESUMEN, ORIGEN, CODIGO_PRODUCTO, CODIGO_VENDEDOR)
    DO UPDATE SET CANTIDAD_ST = r.CANTIDAD_ST + excluded.CANTIDAD_ST, VALOR_BRUTO = r.VALOR_BRUTO + excluded.VALOR_BRUTO,
                  VALOR_DESCUENTO = r.VALOR_DESCUENTO + excluded.VALOR_DESCUENTO,
                  VALOR_NETO = r.VALOR_NETO + excluded.VALOR_NETO, VALOR_IVA = r.VALOR_IVA + excluded.VALOR_IVA,
                  VALOR_TOTAL = r.VALOR_TOTAL + excluded.VALOR_TOTAL,
                  VALOR_NETO_DOLAR = r.VALOR_NETO_DOLAR + excluded.VALOR_NETO_DOLAR,
                  COSTO_VENTA = r.COSTO_VENTA + excluded.COSTO_VENTA;

    -- The state; its trigger makes the day's total again from its lines as it leaves P (any total
    -- still owed to the lines is made there, and at commit finds nothing to change).
    UPDATE TMP_HOJA_CTRL_ENC h
       SET ESTADO_VENTA = 'A', USUARIO_AUTORIZACION = qev_usuario(), FECHA_AUTORIZACION = getdate()
     WHERE h.CODIGO_EMPRESA = empresa AND h.CODIGO_SUCURSAL = sucursal AND h.FECHA_VENTA = fecha;

    codigo_tipo_movimiento := tipo;
    numero_movimiento := mov;
    RETURN NEXT;
END
$funcion$;
COMMENT ON FUNCTION tmp_autoriza_venta(bpchar, bpchar, date) IS
    'Authorises a pending day of the sales register: its exit movement, costs, state A and the day summary; the movement';
