-- Sales statistics. A sale means one thing everywhere: posted invoices and authorised register
-- days, less authorised returns, each on its own date. Units are stock units; amounts are the net
-- (after discounts, without VAT) in the base currency ('L') or in the comparison currency ('C').
--
-- Views the users read (costs Null without COS; the right is read once per query):
--   FA_RESUMENDIA_PR_V  the day summary with its costs
--   FA_VENTA_V          a row per sold line and per authorised return line (negated)
--
-- Report functions (SECURITY DEFINER): each returns its rows, which the report reads
-- (SELECT ... FROM fa_resumen_venta(...)); nothing is written, so they run on a read-only standby
-- as on the primary. Between steps they send the notice QP000 "n/m" (never shown as a message).
--   fa_resumen_venta(codigo_empresa, codigo_sucursal, fecha_inicial, fecha_final, registros,
--                    incluye_sinm, unidades_montos, fam_i, fam_f, existencia)
--   fa_venta_sfm(codigo_empresa, tipo_reporte, codigo_tienda, codigo_tienda_f, filtro_ini,
--                filtro_fin, expresado, fecha_inicial, fecha_final, completa_meses)
--   fa_venta_familia_producto(codigo_empresa, codigo_sucursal, fecha_inicial, fecha_final,
--                             unidades_montos, fam_i, fam_f, top_n)
--   fa_venta_desglose(codigo_empresa, codigo_sucursal, codigo_moneda, fecha_ini, fecha_fin)
-- A Null bound is no bound; codes are compared trimmed; an inverted range finds nothing.
-- Each is planned for its own period at every call (plan_cache_mode = force_custom_plan): a plan
-- kept for any period reads a long history whole, when the period's rows are a month's. Those that
-- sum the day summary by product over any period (fa_venta_sfm, fa_venta_familia_producto) read it
-- by an index bounded by the period (enable_seqscan off): a year of five is a fifth of the table,
-- where a pass over all of it costs the planner within a few per cent of the bitmap over the
-- year's pages, so the plan went either way with the table's statistics and a year's read grew
-- with the history.

\set filtro_empresa '((SELECT qev_empresas_usuario()) IS NULL OR CODIGO_EMPRESA = ANY ((SELECT qev_empresas_usuario())::bpchar[]))'

-- The cost of what each return line brought back: at the cost per stock unit its product left the
-- invoice with (weighted over the invoice's lines) or, without an invoice, the cost its entry
-- movement gave it. The day summary (FA_RESUMENDIA_DEVOLUCION) and the sales view read it; users
-- do not (a view, so that it reads the costs as its owner).
CREATE OR REPLACE VIEW FA_DEVOLUCION_COSTO AS
SELECT d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.NUMERO_DEVOLUCION, d.CODIGO_PRODUCTO, d.CODIGO_UM,
       round(d.CANTIDAD_ST * coalesce(
           (SELECT sum(f.COSTO_TOTAL) / nullif(sum(f.CANTIDAD_ST), 0) FROM FA_FACTURA_DET f
             WHERE f.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND f.CODIGO_SUCURSAL = e.FACTURA_SUCURSAL
               AND f.CODIGO_SERIE = e.FACTURA_SERIE AND f.NUMERO_FACTURA = e.FACTURA_NUMERO
               AND f.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO),
           (SELECT max(m.COSTO_UNITARIO_ST) FROM FA_DEVOLUCION_INV_REF r
              JOIN IN_MOVIMIENTO_DET m ON m.CODIGO_EMPRESA = r.CODIGO_EMPRESA AND m.CODIGO_BODEGA = r.MOVIMIENTO_BODEGA
                                      AND m.CODIGO_TIPO_MOVIMIENTO = r.MOVIMIENTO_TIPO
                                      AND m.NUMERO_MOVIMIENTO = r.MOVIMIENTO_NUMERO
             WHERE r.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND r.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
               AND r.NUMERO_DEVOLUCION = e.NUMERO_DEVOLUCION AND r.MOVIMIENTO_BODEGA = d.CODIGO_BODEGA
               AND m.CODIGO_UBICA = d.CODIGO_UBICA AND m.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO
               AND m.CODIGO_UM = d.CODIGO_UM),
           0), 10) AS COSTO_DEVUELTO
  FROM FA_DEVOLUCION_ENC e
  JOIN FA_DEVOLUCION_DET d ON d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
   AND d.NUMERO_DEVOLUCION = e.NUMERO_DEVOLUCION;
COMMENT ON VIEW FA_DEVOLUCION_COSTO IS 'Costo de lo que regresa cada línea de devolución, en moneda base.';
REVOKE ALL ON FA_DEVOLUCION_COSTO FROM PUBLIC, qev_usuarios, qev_administradores;

CREATE OR REPLACE VIEW FA_RESUMENDIA_PR_V AS
SELECT r.CODIGO_EMPRESA, r.CODIGO_SUCURSAL, r.FECHA_RESUMEN, r.ORIGEN, r.CODIGO_PRODUCTO, r.CODIGO_VENDEDOR,
       r.CANTIDAD_ST, r.VALOR_BRUTO, r.VALOR_DESCUENTO, r.VALOR_NETO, r.VALOR_IVA, r.VALOR_TOTAL, r.VALOR_NETO_DOLAR,
       CASE WHEN (SELECT gn_tiene_permiso('COS')) THEN r.COSTO_VENTA END AS COSTO_VENTA,
       r.CANTIDAD_DEVUELTA_ST, r.VALOR_DEVUELTO, r.VALOR_DEVUELTO_DOLAR,
       CASE WHEN (SELECT gn_tiene_permiso('COS')) THEN r.COSTO_DEVUELTO END AS COSTO_DEVUELTO
  FROM FA_RESUMENDIA_PR r
 WHERE :filtro_empresa;
COMMENT ON VIEW FA_RESUMENDIA_PR_V IS
    'Resumen diario de ventas con sus costos (nulos sin el derecho COS), de las empresas del usuario.';
REVOKE ALL ON FA_RESUMENDIA_PR_V FROM PUBLIC;
GRANT SELECT ON FA_RESUMENDIA_PR_V TO qev_usuarios, qev_administradores;

-- The figures of invoice lines are those the day summary adds (FA_RESUMENDIA_FUENTE), and those of
-- return lines those it subtracts (FA_RESUMENDIA_DEVOLUCION), so the view grouped equals it.
CREATE OR REPLACE VIEW FA_VENTA_V AS
SELECT v.CODIGO_EMPRESA, v.CODIGO_SUCURSAL, v.ORIGEN, v.TIPO, v.DOCUMENTO, v.FECHA, v.CODIGO_CLIENTE, v.CODIGO_VENDEDOR,
       v.CODIGO_PRODUCTO, p.CODIGO_FAMILIA, p.CODIGO_MARCA, v.CANTIDAD_ST, v.VALOR_BRUTO, v.VALOR_DESCUENTO,
       v.VALOR_NETO, v.VALOR_IVA, v.VALOR_TOTAL, v.VALOR_NETO_DOLAR, v.VALOR_TOTAL_DOLAR,
       CASE WHEN (SELECT gn_tiene_permiso('COS')) THEN v.COSTO END AS COSTO
  FROM (SELECT e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, CAST('FA' AS char(2)) AS ORIGEN, CAST('F' AS char(1)) AS TIPO,
               CAST(rtrim(e.CODIGO_SERIE) || '-' || e.NUMERO_FACTURA AS varchar(40)) AS DOCUMENTO,
               e.FECHA_FACTURA AS FECHA, CAST(e.CODIGO_CLIENTE AS varchar(20)) AS CODIGO_CLIENTE, e.CODIGO_VENDEDOR,
               d.CODIGO_PRODUCTO, d.CANTIDAD_ST,
               round(d.VALOR_BRUTO * e.TASA_MONEDA_BASE, 4) AS VALOR_BRUTO,
               round((d.VALOR_DESCUENTO_P + d.VALOR_DESCUENTO_C) * e.TASA_MONEDA_BASE, 4) AS VALOR_DESCUENTO,
               round(d.VALOR_NETO * e.TASA_MONEDA_BASE, 4) AS VALOR_NETO,
               round(d.VALOR_IVA * e.TASA_MONEDA_BASE, 4) AS VALOR_IVA,
               round(d.VALOR_TOTAL * e.TASA_MONEDA_BASE, 4) AS VALOR_TOTAL,
               round(d.VALOR_NETO * e.TASA_DOLAR, 4) AS VALOR_NETO_DOLAR,
               round(d.VALOR_TOTAL * e.TASA_DOLAR, 4) AS VALOR_TOTAL_DOLAR,
               d.COSTO_TOTAL AS COSTO
          FROM FA_FACTURA_ENC e
          JOIN FA_FACTURA_DET d ON d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
           AND d.CODIGO_SERIE = e.CODIGO_SERIE AND d.NUMERO_FACTURA = e.NUMERO_FACTURA
         WHERE e.ESTADO_FACTURA = 'F'
        UNION ALL
        -- Authorised register days, as their share of the summary (TMP_RESUMENDIA_FUENTE), sold to
        -- the register's customer.
        SELECT e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, 'RV', 'A',
               CAST('Registro ' || to_char(e.FECHA_VENTA, 'DD/MM/YYYY') AS varchar(40)), e.FECHA_VENTA,
               CAST(t.CLIENTE_REGISTRO AS varchar(20)), d.CODIGO_VENDEDOR, d.CODIGO_PRODUCTO, d.CANTIDAD_ST, d.VALOR_BRUTO,
               d.VALOR_DESCUENTO, d.VALOR_NETO, d.VALOR_IVA, d.TOTAL_LINEA, round(d.VALOR_NETO / e.TASA_DOLAR, 4),
               round(d.TOTAL_LINEA / e.TASA_DOLAR, 4), round(d.COSTO_ST * d.CANTIDAD_ST, 10)
          FROM TMP_HOJA_CTRL_ENC e
          JOIN TMP_HOJA_CTRL_DET d ON d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
           AND d.FECHA_VENTA = e.FECHA_VENTA
          LEFT JOIN TMP_PARAMETRO t ON t.CODIGO_EMPRESA = e.CODIGO_EMPRESA
         WHERE e.ESTADO_VENTA = 'A'
        UNION ALL
        SELECT e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, 'FA', 'D', CAST('Devolución ' || e.NUMERO_DEVOLUCION AS varchar(40)),
               e.FECHA_DEVOLUCION, CAST(e.CODIGO_CLIENTE AS varchar(20)), e.CODIGO_VENDEDOR, d.CODIGO_PRODUCTO,
               -d.CANTIDAD_ST,
               -round(d.BRUTO_APLICADO * e.TASA_MONEDA_BASE, 4),
               -round((d.DP_APLICADO + d.DC_APLICADO) * e.TASA_MONEDA_BASE, 4),
               -round(d.NETO_APLICADO * e.TASA_MONEDA_BASE, 4),
               -round(d.IVA_APLICADO * e.TASA_MONEDA_BASE, 4),
               -round(d.TOTAL_APLICADO * e.TASA_MONEDA_BASE, 4),
               -round(d.NETO_APLICADO * e.TASA_DOLAR, 4),
               -round(d.TOTAL_APLICADO * e.TASA_DOLAR, 4),
               -c.COSTO_DEVUELTO
          FROM FA_DEVOLUCION_ENC e
          JOIN FA_DEVOLUCION_DET d ON d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
           AND d.NUMERO_DEVOLUCION = e.NUMERO_DEVOLUCION
          JOIN FA_DEVOLUCION_COSTO c ON c.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND c.CODIGO_SUCURSAL = d.CODIGO_SUCURSAL
           AND c.NUMERO_DEVOLUCION = d.NUMERO_DEVOLUCION AND c.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO AND c.CODIGO_UM = d.CODIGO_UM
         WHERE e.ESTADO_DEVOLUCION = 'A') v
  JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = v.CODIGO_EMPRESA AND p.CODIGO_PRODUCTO = v.CODIGO_PRODUCTO
 WHERE (SELECT qev_empresas_usuario()) IS NULL OR v.CODIGO_EMPRESA = ANY ((SELECT qev_empresas_usuario())::bpchar[]);
COMMENT ON VIEW FA_VENTA_V IS
    'Ventas por línea: facturas contabilizadas y días del registro autorizados, menos devoluciones autorizadas; costo nulo sin COS.';
REVOKE ALL ON FA_VENTA_V FROM PUBLIC;
GRANT SELECT ON FA_VENTA_V TO qev_usuarios, qev_administradores;

-- Internal (inlined into the report functions, which run as the owner) --------------------------

-- One step of a report function, for the dialog of a long run.
CREATE OR REPLACE FUNCTION fa_rpt_paso(paso integer, pasos integer) RETURNS void
    LANGUAGE plpgsql
AS $funcion$
BEGIN
    RAISE NOTICE '%/%', paso, pasos USING ERRCODE = 'QP000';
END
$funcion$;

-- The sold figure of a summary row: units, net in the base currency or in the comparison currency,
-- less what came back.
CREATE OR REPLACE FUNCTION fa_rpt_valor(letra text, cantidad numeric, neto numeric, neto_dolar numeric,
                                        cantidad_dev numeric, devuelto numeric, devuelto_dolar numeric) RETURNS numeric
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $funcion$
    SELECT CASE upper(btrim(letra)) WHEN 'U' THEN cantidad - cantidad_dev
                                    WHEN 'C' THEN neto_dolar - devuelto_dolar
                                    ELSE neto - devuelto END
$funcion$;

-- Whether a trimmed code lies within bounds (a Null or blank bound is none).
CREATE OR REPLACE FUNCTION fa_rpt_en_rango(codigo text, inicial text, final text) RETURNS boolean
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $funcion$
    SELECT (nullif(btrim(inicial), '') IS NULL OR rtrim(codigo) >= btrim(inicial))
       AND (nullif(btrim(final), '') IS NULL OR rtrim(codigo) <= btrim(final))
$funcion$;

-- The sold figure of each summary row of a period and a branch range, as the figure asked (a row
-- per origin and salesperson too: each caller sums them as it groups, once, which keeps a large
-- period to one aggregation, in parallel where the server can).
CREATE OR REPLACE FUNCTION fa_rpt_ventas(empresa char, sucursal_i text, sucursal_f text, desde date, hasta date,
                                         letra text)
    RETURNS TABLE (codigo_sucursal char(5), fecha date, codigo_producto char(30), valor numeric)
    LANGUAGE sql STABLE
AS $funcion$
    SELECT r.CODIGO_SUCURSAL, r.FECHA_RESUMEN, r.CODIGO_PRODUCTO,
           fa_rpt_valor(letra, r.CANTIDAD_ST, r.VALOR_NETO, r.VALOR_NETO_DOLAR, r.CANTIDAD_DEVUELTA_ST,
                        r.VALOR_DEVUELTO, r.VALOR_DEVUELTO_DOLAR)
      FROM FA_RESUMENDIA_PR r
     WHERE r.CODIGO_EMPRESA = empresa AND r.FECHA_RESUMEN BETWEEN desde AND hasta
       AND fa_rpt_en_rango(r.CODIGO_SUCURSAL, sucursal_i, sucursal_f)
$funcion$;

-- The gender column of a sub-code type: 1 'M', 2 'F', 3 'U', 4 any other (N/Aplica).
CREATE OR REPLACE FUNCTION fa_rpt_genero(genero text) RETURNS integer
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $funcion$
    SELECT CASE genero WHEN 'M' THEN 1 WHEN 'F' THEN 2 WHEN 'U' THEN 3 ELSE 4 END
$funcion$;

REVOKE ALL ON FUNCTION fa_rpt_paso(integer, integer),
                       fa_rpt_ventas(char, text, text, date, date, text)
    FROM PUBLIC, qev_usuarios, qev_administradores;

-- Sales summary -----------------------------------------------------------------------------------
-- Section 1: per family of the range "<code>: <description>" in code order, VALOR1..4 by gender
-- and VALOR5 the total; families without sales (zeros) only with incluye_sinm 1. Sections 2 and 3:
-- the `registros` products of most and of least value, ties by code; with incluye_sinm 1 the
-- active products without sales count as 0. Section 4, when existencia ('U', 'L' or 'C') is given:
-- stock at the end of fecha_final in the branch's warehouses (all for Null) per family and gender,
-- in units or valued as the inventory value report does (Null amounts without COS).
CREATE OR REPLACE FUNCTION fa_resumen_venta(codigo_empresa bpchar, codigo_sucursal bpchar, fecha_inicial date,
                                            fecha_final date, registros integer, incluye_sinm integer,
                                            unidades_montos bpchar, fam_i bpchar DEFAULT NULL,
                                            fam_f bpchar DEFAULT NULL, existencia bpchar DEFAULT NULL)
    RETURNS TABLE (ORDEN integer, SECUENCIA integer, REGISTRO varchar(120), VALOR1 numeric(30,4),
                   VALOR2 numeric(30,4), VALOR3 numeric(30,4), VALOR4 numeric(30,4), VALOR5 numeric(30,4))
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp SET jit = off
    SET plan_cache_mode = force_custom_plan
AS $funcion$
#variable_conflict use_variable
DECLARE
    empresa   constant char(5) := codigo_empresa;
    sucursal  constant text := nullif(btrim(codigo_sucursal), '');
    todos     constant boolean := coalesce(incluye_sinm, 0) = 1;
    n         constant integer := greatest(coalesce(registros, 0), 0);
    letra     constant text := coalesce(nullif(upper(btrim(unidades_montos)), ''), 'L');
    costos    constant boolean := gn_tiene_permiso('COS');
    x0        numeric;
BEGIN
    PERFORM qev_exige_empresa(empresa);
    PERFORM fa_rpt_paso(1, 3);

    -- Each figure in its column's type, as the report has always read it.
    RETURN QUERY
    WITH ventas AS (
        SELECT v.codigo_producto, sum(v.valor) AS valor
          FROM fa_rpt_ventas(empresa, sucursal, sucursal, fecha_inicial, fecha_final, letra) v
         GROUP BY v.codigo_producto),
    productos AS (
        SELECT p.CODIGO_PRODUCTO, p.DESCRIPCION_PRODUCTO, p.CODIGO_FAMILIA, fa_rpt_genero(t.GENERO) AS genero,
               v.valor, v.codigo_producto IS NOT NULL AS vendido
          FROM IN_PRODUCTO p
          JOIN IN_TIPO_SUBCODIGO t ON t.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND t.CODIGO_TIPO_SUBCODIGO = p.CODIGO_TIPO_SUBCODIGO
          LEFT JOIN ventas v ON v.codigo_producto = p.CODIGO_PRODUCTO
         WHERE p.CODIGO_EMPRESA = empresa AND fa_rpt_en_rango(p.CODIGO_FAMILIA, fam_i, fam_f)
           AND (v.codigo_producto IS NOT NULL OR (todos AND p.ESTADO_PRODUCTO = 'A'))),
    familias AS (
        SELECT f.CODIGO_FAMILIA, f.DESCRIPCION_FAMILIA,
               coalesce(sum(x.valor) FILTER (WHERE x.genero = 1), 0) AS v1,
               coalesce(sum(x.valor) FILTER (WHERE x.genero = 2), 0) AS v2,
               coalesce(sum(x.valor) FILTER (WHERE x.genero = 3), 0) AS v3,
               coalesce(sum(x.valor) FILTER (WHERE x.genero = 4), 0) AS v4,
               coalesce(sum(x.valor), 0) AS v5, bool_or(x.vendido) AS vendida
          FROM IN_FAMILIA f
          LEFT JOIN productos x ON x.CODIGO_FAMILIA = f.CODIGO_FAMILIA AND x.vendido
         WHERE f.CODIGO_EMPRESA = empresa AND fa_rpt_en_rango(f.CODIGO_FAMILIA, fam_i, fam_f)
         GROUP BY f.CODIGO_FAMILIA, f.DESCRIPCION_FAMILIA)
    SELECT r.orden::integer, r.secuencia::integer, r.registro::varchar(120), r.v1::numeric(30,4), r.v2::numeric(30,4),
           r.v3::numeric(30,4), r.v4::numeric(30,4), r.v5::numeric(30,4)
      FROM (
    SELECT 1 AS orden, row_number() OVER (ORDER BY f.CODIGO_FAMILIA) AS secuencia,
           rtrim(f.CODIGO_FAMILIA) || ': ' || f.DESCRIPCION_FAMILIA AS registro, f.v1, f.v2, f.v3, f.v4, f.v5
      FROM familias f WHERE f.vendida OR todos
    UNION ALL
    SELECT 2, s.secuencia, s.registro, NULL, NULL, NULL, NULL, s.valor
      FROM (SELECT row_number() OVER (ORDER BY coalesce(x.valor, 0) DESC, x.CODIGO_PRODUCTO) AS secuencia,
                   rtrim(x.CODIGO_PRODUCTO) || ': ' || x.DESCRIPCION_PRODUCTO AS registro, coalesce(x.valor, 0) AS valor
              FROM productos x) s
     WHERE s.secuencia <= n
    UNION ALL
    SELECT 3, s.secuencia, s.registro, NULL, NULL, NULL, NULL, s.valor
      FROM (SELECT row_number() OVER (ORDER BY coalesce(x.valor, 0), x.CODIGO_PRODUCTO) AS secuencia,
                   rtrim(x.CODIGO_PRODUCTO) || ': ' || x.DESCRIPCION_PRODUCTO AS registro, coalesce(x.valor, 0) AS valor
              FROM productos x) s
     WHERE s.secuencia <= n) r;

    PERFORM fa_rpt_paso(2, 3);
    IF nullif(btrim(existencia), '') IS NOT NULL THEN
        -- A gender without stock reads 0; amounts withheld read Null.
        x0 := CASE WHEN upper(btrim(existencia)) = 'U' OR costos THEN 0 END;
        RETURN QUERY
        SELECT 4, (row_number() OVER (ORDER BY f.CODIGO_FAMILIA))::integer,
               (rtrim(f.CODIGO_FAMILIA) || ': ' || f.DESCRIPCION_FAMILIA)::varchar(120),
               coalesce(sum(x.valor) FILTER (WHERE x.genero = 1), x0)::numeric(30,4),
               coalesce(sum(x.valor) FILTER (WHERE x.genero = 2), x0)::numeric(30,4),
               coalesce(sum(x.valor) FILTER (WHERE x.genero = 3), x0)::numeric(30,4),
               coalesce(sum(x.valor) FILTER (WHERE x.genero = 4), x0)::numeric(30,4),
               coalesce(sum(x.valor), x0)::numeric(30,4)
          FROM (SELECT p.CODIGO_FAMILIA, fa_rpt_genero(t.GENERO) AS genero,
                       CASE upper(btrim(existencia))
                           WHEN 'U' THEN s.saldo
                           ELSE CASE WHEN costos
                                     THEN round(s.saldo * coalesce(s.promedio, 0), 10)
                                          / CASE upper(btrim(existencia)) WHEN 'C' THEN coalesce(
                                                (SELECT nullif(m.TASA_EQUIVALENTE_A_BASE, 0) FROM GN_PARAMETRO g
                                                   JOIN GN_MONEDA m ON m.CODIGO_EMPRESA = g.CODIGO_EMPRESA
                                                                   AND m.CODIGO_MONEDA = g.MONEDA_DOLAR
                                                  WHERE g.CODIGO_EMPRESA = empresa), 1) ELSE 1 END END
                       END AS valor
                  FROM in_rpt_saldos(empresa, NULL, NULL, NULL, NULL, false, fecha_final + 1) s
                  JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = empresa AND p.CODIGO_PRODUCTO = s.codigo_producto
                  JOIN IN_TIPO_SUBCODIGO t ON t.CODIGO_EMPRESA = p.CODIGO_EMPRESA
                                          AND t.CODIGO_TIPO_SUBCODIGO = p.CODIGO_TIPO_SUBCODIGO
                 WHERE fa_rpt_en_rango(p.CODIGO_FAMILIA, fam_i, fam_f)
                   AND (sucursal IS NULL
                        OR s.codigo_bodega IN (SELECT b.CODIGO_BODEGA FROM IN_BODEGA_SUCURSAL b
                                                WHERE b.CODIGO_EMPRESA = empresa AND b.CODIGO_SUCURSAL = sucursal))) x
          JOIN IN_FAMILIA f ON f.CODIGO_EMPRESA = empresa AND f.CODIGO_FAMILIA = x.CODIGO_FAMILIA
         GROUP BY f.CODIGO_FAMILIA, f.DESCRIPCION_FAMILIA;
    END IF;
    PERFORM fa_rpt_paso(3, 3);
END
$funcion$;
COMMENT ON FUNCTION fa_resumen_venta(bpchar, bpchar, date, date, integer, integer, bpchar, bpchar, bpchar, bpchar) IS
    'Sales per family and gender, best and least sold products and stock per family: the rows the reports print';

-- Sales by branch (tipo_reporte 1), family (2) or brand (3) and month: a row per entity of the range
-- and month with sales; completa_meses 'S' adds every entity of the range with zero rows for the
-- period's months without sales. Branches of the range codigo_tienda..codigo_tienda_f; families and
-- brands of filtro_ini..filtro_fin.
CREATE OR REPLACE FUNCTION fa_venta_sfm(codigo_empresa bpchar, tipo_reporte integer, codigo_tienda bpchar,
                                        codigo_tienda_f bpchar, filtro_ini bpchar, filtro_fin bpchar,
                                        expresado bpchar, fecha_inicial date, fecha_final date,
                                        completa_meses bpchar DEFAULT 'S')
    RETURNS TABLE (ENTIDAD varchar(30), DESCRIPCION varchar(120), ANIO integer, MES integer, PERIODO char(7),
                   VALOR numeric(30,4))
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp SET jit = off
    SET plan_cache_mode = force_custom_plan SET enable_seqscan = off
AS $funcion$
#variable_conflict use_variable
DECLARE
    empresa  constant char(5) := codigo_empresa;
    letra    constant text := coalesce(nullif(upper(btrim(expresado)), ''), 'L');
    completa constant boolean := upper(btrim(coalesce(completa_meses, 'S'))) = 'S';
    tipo     constant integer := coalesce(tipo_reporte, 1);
BEGIN
    PERFORM qev_exige_empresa(empresa);
    PERFORM fa_rpt_paso(1, 2);
    RETURN QUERY
    WITH entidades AS (
        SELECT s.CODIGO_SUCURSAL::text AS codigo, s.NOMBRE_SUCURSAL::text AS descripcion FROM GN_SUCURSAL s
         WHERE tipo = 1 AND s.CODIGO_EMPRESA = empresa AND fa_rpt_en_rango(s.CODIGO_SUCURSAL, codigo_tienda, codigo_tienda_f)
        UNION ALL
        SELECT f.CODIGO_FAMILIA, f.DESCRIPCION_FAMILIA FROM IN_FAMILIA f
         WHERE tipo = 2 AND f.CODIGO_EMPRESA = empresa AND fa_rpt_en_rango(f.CODIGO_FAMILIA, filtro_ini, filtro_fin)
        UNION ALL
        SELECT m.CODIGO_MARCA, m.DESCRIPCION_MARCA FROM IN_MARCA m
         WHERE tipo = 3 AND m.CODIGO_EMPRESA = empresa AND fa_rpt_en_rango(m.CODIGO_MARCA, filtro_ini, filtro_fin)),
    ventas AS (
        SELECT CASE tipo WHEN 1 THEN v.codigo_sucursal::text WHEN 2 THEN p.CODIGO_FAMILIA::text
                         ELSE p.CODIGO_MARCA::text END AS codigo,
               date_trunc('month', v.fecha)::date AS mes, sum(v.valor) AS valor
          FROM fa_rpt_ventas(empresa, codigo_tienda, codigo_tienda_f, fecha_inicial, fecha_final, letra) v
          JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = empresa AND p.CODIGO_PRODUCTO = v.codigo_producto
         GROUP BY 1, 2),
    meses AS (
        SELECT generate_series(date_trunc('month', fecha_inicial), date_trunc('month', fecha_final),
                               interval '1 month')::date AS mes
         WHERE completa),
    filas AS (
        SELECT v.codigo, v.mes, v.valor FROM ventas v
        UNION ALL
        SELECT e.codigo, m.mes, 0 FROM entidades e CROSS JOIN meses m
         WHERE NOT EXISTS (SELECT FROM ventas v WHERE v.codigo = e.codigo AND v.mes = m.mes))
    SELECT rtrim(e.codigo)::varchar(30), e.descripcion::varchar(120), extract(year FROM f.mes)::integer,
           extract(month FROM f.mes)::integer, to_char(f.mes, 'YYYY-MM')::char(7), f.valor::numeric(30,4)
      FROM filas f JOIN entidades e ON e.codigo = f.codigo;
    PERFORM fa_rpt_paso(2, 2);
END
$funcion$;
COMMENT ON FUNCTION fa_venta_sfm(bpchar, integer, bpchar, bpchar, bpchar, bpchar, bpchar, date, date, bpchar) IS
    'Sales by branch, family or brand and month: the rows the reports print';

-- Per family of the range, the products whose value ranks within the first top_n distinct values
-- (dense rank; Null is all).
CREATE OR REPLACE FUNCTION fa_venta_familia_producto(codigo_empresa bpchar, codigo_sucursal bpchar, fecha_inicial date,
                                                     fecha_final date, unidades_montos bpchar, fam_i bpchar,
                                                     fam_f bpchar, top_n integer DEFAULT NULL)
    RETURNS TABLE (CODIGO_FAMILIA char(5), DESCRIPCION_FAMILIA varchar(80), RANGO integer, CODIGO_PRODUCTO char(30),
                   DESCRIPCION varchar(80), VALOR numeric(30,4))
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp SET jit = off
    SET plan_cache_mode = force_custom_plan SET enable_seqscan = off
AS $funcion$
#variable_conflict use_variable
DECLARE
    empresa  constant char(5) := codigo_empresa;
    sucursal constant text := nullif(btrim(codigo_sucursal), '');
    letra    constant text := coalesce(nullif(upper(btrim(unidades_montos)), ''), 'L');
BEGIN
    PERFORM qev_exige_empresa(empresa);
    PERFORM fa_rpt_paso(1, 2);
    RETURN QUERY
    SELECT x.CODIGO_FAMILIA::char(5), x.DESCRIPCION_FAMILIA::varchar(80), x.rango::integer, x.CODIGO_PRODUCTO::char(30),
           x.DESCRIPCION_PRODUCTO::varchar(80), x.valor::numeric(30,4)
      FROM (SELECT f.CODIGO_FAMILIA, f.DESCRIPCION_FAMILIA, p.CODIGO_PRODUCTO, p.DESCRIPCION_PRODUCTO, v.valor,
                   dense_rank() OVER (PARTITION BY f.CODIGO_FAMILIA ORDER BY v.valor DESC) AS rango
              FROM (SELECT s.codigo_producto, sum(s.valor) AS valor
                      FROM fa_rpt_ventas(empresa, sucursal, sucursal, fecha_inicial, fecha_final, letra) s
                     GROUP BY s.codigo_producto) v
              JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = empresa AND p.CODIGO_PRODUCTO = v.codigo_producto
              JOIN IN_FAMILIA f ON f.CODIGO_EMPRESA = empresa AND f.CODIGO_FAMILIA = p.CODIGO_FAMILIA
             WHERE fa_rpt_en_rango(p.CODIGO_FAMILIA, fam_i, fam_f)) x
     WHERE top_n IS NULL OR x.rango <= top_n;
    PERFORM fa_rpt_paso(2, 2);
END
$funcion$;
COMMENT ON FUNCTION fa_venta_familia_producto(bpchar, bpchar, date, date, bpchar, bpchar, bpchar, integer) IS
    'Best-selling products of each family by dense rank of value: the rows the report prints';

-- How the sales of a branch (all for Null) were paid, in a currency: per class the invoices' cash
-- less change, cheques per bank, cards per issuer, each other payment type, the unpaid rest as
-- credit; authorised returns (negative); authorised register days by their six amounts. Amounts in the base currency are divided by the
-- currency's rate; a document in that currency keeps its amounts.
CREATE OR REPLACE FUNCTION fa_venta_desglose(codigo_empresa bpchar, codigo_sucursal bpchar, codigo_moneda bpchar,
                                             fecha_ini date, fecha_fin date)
    RETURNS TABLE (USUARIO varchar(63), ORDEN integer, CLASE varchar(30), CODIGO varchar(30), DESCRIPCION varchar(120),
                   MONTO numeric(30,4))
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp SET jit = off
    SET plan_cache_mode = force_custom_plan
AS $funcion$
#variable_conflict use_variable
DECLARE
    empresa  constant char(5) := codigo_empresa;
    sucursal constant text := nullif(btrim(codigo_sucursal), '');
    moneda   constant text := nullif(btrim(codigo_moneda), '');
    tasa     numeric;
BEGIN
    PERFORM qev_exige_empresa(empresa);
    SELECT m.TASA_EQUIVALENTE_A_BASE INTO tasa FROM GN_MONEDA m
     WHERE m.CODIGO_EMPRESA = empresa AND m.CODIGO_MONEDA = moneda;
    tasa := coalesce(nullif(tasa, 0), 1);
    PERFORM fa_rpt_paso(1, 2);
    RETURN QUERY
    -- Document amount x factor = amount in the currency asked.
    WITH fa_rpt_documento AS MATERIALIZED (
        SELECT e.CODIGO_SERIE::char(3) AS serie, e.NUMERO_FACTURA::integer AS numero, e.CODIGO_SUCURSAL::char(5) AS sucursal,
               (CASE WHEN rtrim(e.CODIGO_MONEDA) = moneda THEN 1 ELSE e.TASA_MONEDA_BASE / tasa END)::numeric AS factor,
               e.MONTO_EFECTIVO::numeric AS efectivo, e.MONTO_CHEQUE::numeric AS cheque, e.MONTO_TC::numeric AS tc,
               e.MONTO_OTROS::numeric AS otros, e.MONTO_TOTAL::numeric AS total
          FROM FA_FACTURA_ENC e
         WHERE e.CODIGO_EMPRESA = empresa AND e.ESTADO_FACTURA = 'F' AND e.FECHA_FACTURA BETWEEN fecha_ini AND fecha_fin
           AND (sucursal IS NULL OR e.CODIGO_SUCURSAL = sucursal))
    SELECT qev_usuario()::varchar(63), x.orden::integer, x.clase::varchar(30), x.codigo::varchar(30),
           x.descripcion::varchar(120), round(x.monto, 4)::numeric(30,4)
      FROM (
        -- Cash less change: what was handed over beyond the total went back.
        SELECT 1 AS orden, 'Efectivo' AS clase, '' AS codigo, 'Efectivo' AS descripcion,
               sum(greatest(d.efectivo - greatest(d.efectivo + d.cheque + d.tc + d.otros - d.total, 0), 0) * d.factor) AS monto
          FROM fa_rpt_documento d
        HAVING count(*) > 0
        UNION ALL
        SELECT 2, 'Cheques', rtrim(c.CODIGO_BANCO), b.DESCRIPCION_BANCO, sum(c.MONTO_CHEQUE * d.factor)
          FROM fa_rpt_documento d
          JOIN FA_FACTURA_CHEQUE c ON c.CODIGO_EMPRESA = empresa AND c.CODIGO_SUCURSAL = d.sucursal
                                  AND c.CODIGO_SERIE = d.serie AND c.NUMERO_FACTURA = d.numero
          JOIN GN_BANCO b ON b.CODIGO_EMPRESA = c.CODIGO_EMPRESA AND b.CODIGO_BANCO = c.CODIGO_BANCO
         GROUP BY c.CODIGO_BANCO, b.DESCRIPCION_BANCO
        UNION ALL
        SELECT 3, 'Tarjetas', coalesce(rtrim(t.CODIGO_EMISOR), ''), coalesce(m.DESCRIPCION_EMISOR, ''),
               sum(t.MONTO_TC * d.factor)
          FROM fa_rpt_documento d
          JOIN FA_FACTURA_TC t ON t.CODIGO_EMPRESA = empresa AND t.CODIGO_SUCURSAL = d.sucursal
                              AND t.CODIGO_SERIE = d.serie AND t.NUMERO_FACTURA = d.numero
          LEFT JOIN GN_EMISOR_TC m ON m.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND m.CODIGO_EMISOR = t.CODIGO_EMISOR
         GROUP BY t.CODIGO_EMISOR, m.DESCRIPCION_EMISOR
        UNION ALL
        SELECT 4, 'Otros', rtrim(o.CODIGO_TIPO_PAGO), g.DESCRIPCION_TIPO_PAGO, sum(o.MONTO_OTRO * d.factor)
          FROM fa_rpt_documento d
          JOIN FA_FACTURA_OTROS o ON o.CODIGO_EMPRESA = empresa AND o.CODIGO_SUCURSAL = d.sucursal
                                 AND o.CODIGO_SERIE = d.serie AND o.NUMERO_FACTURA = d.numero
          JOIN GN_OTRO_TIPO_PAGO g ON g.CODIGO_EMPRESA = o.CODIGO_EMPRESA AND g.CODIGO_TIPO_PAGO = o.CODIGO_TIPO_PAGO
         GROUP BY o.CODIGO_TIPO_PAGO, g.DESCRIPCION_TIPO_PAGO
        UNION ALL
        SELECT 5, 'Crédito', '', 'Crédito',
               sum(greatest(d.total - (d.efectivo + d.cheque + d.tc + d.otros), 0) * d.factor)
          FROM fa_rpt_documento d
        HAVING sum(greatest(d.total - (d.efectivo + d.cheque + d.tc + d.otros), 0)) <> 0
        UNION ALL
        -- Authorised register days by the six amounts of their cash breakdown (base currency).
        SELECT 7, 'Registro de ventas', m.codigo, m.descripcion, sum(m.monto) / tasa
          FROM TMP_HOJA_CTRL_ENC r
          CROSS JOIN LATERAL (VALUES ('EFE', 'Efectivo', r.MNT_EFECTIVO), ('CHE', 'Cheques', r.MNT_CHEQUE),
                                     ('TC', 'Tarjetas', r.MNT_TC), ('GAS', 'Gastos', r.MNT_GASTO),
                                     ('ANT', 'Anticipos', r.MNT_ANTICIPO), ('OTR', 'Otros', r.MNT_OTRO)) m(codigo, descripcion, monto)
         WHERE r.CODIGO_EMPRESA = empresa AND r.ESTADO_VENTA = 'A' AND r.FECHA_VENTA BETWEEN fecha_ini AND fecha_fin
           AND (sucursal IS NULL OR r.CODIGO_SUCURSAL = sucursal)
         GROUP BY m.codigo, m.descripcion
        HAVING sum(m.monto) <> 0
        UNION ALL
        SELECT 6, 'Devoluciones', '', 'Devoluciones',
               -sum(e.MONTO_TOTAL_APLICADO * CASE WHEN rtrim(e.CODIGO_MONEDA) = moneda THEN 1
                                                   ELSE e.TASA_MONEDA_BASE / tasa END)
          FROM (SELECT r.CODIGO_MONEDA, r.TASA_MONEDA_BASE, r.TOTAL_APLICADO AS MONTO_TOTAL_APLICADO
                  FROM FA_DEVOLUCION_ENC r
                 WHERE r.CODIGO_EMPRESA = empresa AND r.ESTADO_DEVOLUCION = 'A'
                   AND r.FECHA_DEVOLUCION BETWEEN fecha_ini AND fecha_fin
                   AND (sucursal IS NULL OR r.CODIGO_SUCURSAL = sucursal)) e
        HAVING count(*) > 0) x;
    PERFORM fa_rpt_paso(2, 2);
END
$funcion$;
COMMENT ON FUNCTION fa_venta_desglose(bpchar, bpchar, bpchar, date, date) IS
    'Payment-form breakdown of a period''s sales in a currency: the rows the report prints';

REVOKE ALL ON FUNCTION fa_resumen_venta(bpchar, bpchar, date, date, integer, integer, bpchar, bpchar, bpchar, bpchar),
                        fa_venta_sfm(bpchar, integer, bpchar, bpchar, bpchar, bpchar, bpchar, date, date, bpchar),
                        fa_venta_familia_producto(bpchar, bpchar, date, date, bpchar, bpchar, bpchar, integer),
                        fa_venta_desglose(bpchar, bpchar, bpchar, date, date)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION fa_resumen_venta(bpchar, bpchar, date, date, integer, integer, bpchar, bpchar, bpchar, bpchar),
                           fa_venta_sfm(bpchar, integer, bpchar, bpchar, bpchar, bpchar, bpchar, date, date, bpchar),
                           fa_venta_familia_producto(bpchar, bpchar, date, date, bpchar, bpchar, bpchar, integer),
                           fa_venta_desglose(bpchar, bpchar, bpchar, date, date)
    TO qev_usuarios, qev_administradores;
