-- Arithmetic of a sales line, shared by both databases (central invoices, till sales): included by
-- central/rutinas/858_ventas.sql and till/rutinas/300_ventas.sql. Applied again whenever it
-- changes, so every routine is CREATE OR REPLACE.

-- The priced columns of a line from its quantity and unit price. Amounts go to the cent, half
-- away from zero; the product discount applies to the gross value, the transaction discount to
-- what remains, and gross - discounts = net, net + IVA = total exactly.
--
-- A list without VAT in its prices (iva_en_precio 'N'): gross = quantity x price; IVA = net x the
-- line's rate. A list with VAT in its prices at the standard rate t: the total is what the shelf
-- says (quantity x price) less the product discount, then the transaction one, each to the cent;
-- net = total / (1 + t), IVA = total - net, gross = quantity x price / (1 + t) and the transaction
-- discount takes what is left (gross - product discount - net). A line with another rate (0: an
-- exempt customer or an export) keeps that net and takes its own IVA: such a buyer pays the
-- price less the standard tax. An exempt product's list price holds no tax whatever the list
-- says (producto_exento): it is priced as on a list without VAT, at its line's rate (0), and the
-- customer pays the shelf price.
-- Unit prices: the list price as given; net and effective (with IVA) per unit to the decimals
-- asked (at most 4, the columns' scale).
-- One SQL statement, inlined by the planner into the statement that calls it (a set of one row:
-- only functions in FROM that return sets are inlined there), with no plan of its own. Each step
-- below is a subquery kept apart (OFFSET 0) so its figures are computed once, not copied into
-- every expression that uses them. A quantity not above zero or a discount outside 0 to 100 is
-- refused by qev_linea_rechaza, called only then.
DROP FUNCTION IF EXISTS qev_linea_calcula(numeric, numeric, bpchar, numeric, numeric, numeric, numeric, integer);
DO $cambia$
BEGIN
    -- Up to now a PL/pgSQL function returning one record: the same name returning a set is a new function.
    IF EXISTS (SELECT FROM pg_proc
                WHERE oid = to_regprocedure('qev_linea_calcula(numeric, numeric, bpchar, numeric, numeric, numeric, numeric, integer, boolean)')
                  AND NOT proretset) THEN
        DROP FUNCTION qev_linea_calcula(numeric, numeric, bpchar, numeric, numeric, numeric, numeric, integer, boolean);
    END IF;
END
$cambia$;

-- Raises the refusal of a sales line's quantity (not above zero) or, when the quantity is right,
-- of its discounts.
CREATE OR REPLACE FUNCTION qev_linea_rechaza(cantidad numeric) RETURNS boolean
    LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE
AS $funcion$
BEGIN
    IF qev_linea_rechaza.cantidad IS NULL OR qev_linea_rechaza.cantidad <= 0 THEN
        RAISE EXCEPTION 'La cantidad debe ser mayor que cero' USING ERRCODE = 'P0001';
    END IF;
    RAISE EXCEPTION 'Los descuentos deben estar entre 0 y 100 %% y el de la transacción ser la suma del cliente y del dispositivo'
          USING ERRCODE = 'P0001';
END
$funcion$;
COMMENT ON FUNCTION qev_linea_rechaza(numeric) IS
    'Refuses a sales line: its quantity when not above zero, else its discounts (called by qev_linea_calcula when either is wrong)';

CREATE OR REPLACE FUNCTION qev_linea_calcula(cantidad numeric, precio numeric, iva_en_precio bpchar,
                                             tasa_estandar numeric, tasa_linea numeric, desc_producto numeric,
                                             desc_transaccion numeric, decimales integer, producto_exento boolean,
                                             OUT precio_um numeric, OUT descuento_producto numeric,
                                             OUT precio_um_neto numeric, OUT precio_um_iva numeric,
                                             OUT valor_bruto numeric, OUT valor_descuento_p numeric,
                                             OUT valor_descuento_c numeric, OUT valor_neto numeric,
                                             OUT valor_iva numeric, OUT valor_total numeric)
    RETURNS SETOF record
    LANGUAGE sql IMMUTABLE PARALLEL SAFE ROWS 1
AS $funcion$
-- The line's values, then: IVA and the transaction discount from net; the unit prices.
SELECT n.p, n.dp, round(n.neto / n.q, n.dec), round((n.neto + n.iva) / n.q, n.dec),
       n.bruto, n.desc_p, n.desc_c, n.neto, n.iva, n.neto + n.iva
  FROM (SELECT m.q, m.p, m.dp, m.dec, m.bruto, m.desc_p, m.neto,
               CASE WHEN m.con_iva THEN m.bruto - m.desc_p - m.neto ELSE m.desc_c END AS desc_c,
               CASE WHEN m.con_iva AND m.tl = m.t THEN m.total_t - m.neto ELSE round(m.neto * m.tl / 100, 2) END AS iva
          -- Net: from the total on a list with VAT in its prices, else gross less both discounts.
          FROM (SELECT d.*,
                       CASE WHEN d.con_iva THEN round(d.total_t / (1 + d.t / 100), 2)
                            ELSE d.bruto - d.desc_p - d.desc_c END AS neto
                  -- The discounts on gross (the transaction's on what the product's leaves) and
                  -- the shelf total less both.
                  FROM (SELECT b.*, round(b.bruto * b.dp / 100, 2) AS desc_p,
                               round((b.bruto - round(b.bruto * b.dp / 100, 2)) * b.dt / 100, 2) AS desc_c,
                               b.estante_p - round(b.estante_p * b.dt / 100, 2) AS total_t
                          -- Gross, and the shelf total less the product discount.
                          FROM (SELECT e.*,
                                       CASE WHEN e.con_iva THEN round(e.q * e.p / (1 + e.t / 100), 2) ELSE e.estante END AS bruto,
                                       e.estante - round(e.estante * e.dp / 100, 2) AS estante_p
                                  -- The arguments as taken, and the shelf total.
                                  FROM (SELECT a.*, round(a.q * a.p, 2) AS estante
                                          FROM (SELECT qev_linea_calcula.cantidad AS q, coalesce(qev_linea_calcula.precio, 0) AS p,
                                                       coalesce(qev_linea_calcula.desc_producto, 0) AS dp,
                                                       coalesce(qev_linea_calcula.desc_transaccion, 0) AS dt,
                                                       coalesce(qev_linea_calcula.tasa_estandar, 0) AS t,
                                                       coalesce(qev_linea_calcula.tasa_linea, 0) AS tl,
                                                       least(greatest(coalesce(qev_linea_calcula.decimales, 4), 0), 4) AS dec,
                                                       qev_linea_calcula.iva_en_precio = 'S'
                                                       AND NOT coalesce(qev_linea_calcula.producto_exento, false) AS con_iva
                                                 WHERE (qev_linea_calcula.cantidad > 0
                                                        AND coalesce(qev_linea_calcula.desc_producto, 0) BETWEEN 0 AND 100
                                                        AND coalesce(qev_linea_calcula.desc_transaccion, 0) BETWEEN 0 AND 100)
                                                       OR qev_linea_rechaza(qev_linea_calcula.cantidad)) a) e OFFSET 0) b) d OFFSET 0) m) n
$funcion$;

COMMENT ON FUNCTION qev_linea_calcula(numeric, numeric, bpchar, numeric, numeric, numeric, numeric, integer, boolean) IS
    'Priced columns of a sales line: unit prices, gross, discounts, net, IVA and total (cents half away from zero)';

-- The customer's and the device's discount percentages of a sales header: each from 0 to 100,
-- and their sum, the transaction's, not above 100.
CREATE OR REPLACE FUNCTION qev_exige_descuentos(descuento_cliente numeric, descuento_dispositivo numeric) RETURNS void
    LANGUAGE plpgsql IMMUTABLE
AS $funcion$
BEGIN
    IF NOT (coalesce(qev_exige_descuentos.descuento_cliente, 0) BETWEEN 0 AND 100
            AND coalesce(qev_exige_descuentos.descuento_dispositivo, 0) BETWEEN 0 AND 100
            AND coalesce(qev_exige_descuentos.descuento_cliente, 0) + coalesce(qev_exige_descuentos.descuento_dispositivo, 0)
                <= 100) THEN
        RAISE EXCEPTION 'Los descuentos del cliente (% %%) y del dispositivo (% %%) deben estar entre 0 y 100 %% y su suma no pasar de 100 %%',
              trim_scale(coalesce(qev_exige_descuentos.descuento_cliente, 0)),
              trim_scale(coalesce(qev_exige_descuentos.descuento_dispositivo, 0)) USING ERRCODE = 'P0001';
    END IF;
END
$funcion$;
COMMENT ON FUNCTION qev_exige_descuentos(numeric, numeric) IS
    'Refuses a customer or device discount outside 0 to 100 %, or a sum of both above 100 %';

-- The quantity of a sales line, refused unless above zero.
CREATE OR REPLACE FUNCTION qev_exige_cantidad(cantidad numeric) RETURNS void
    LANGUAGE plpgsql IMMUTABLE
AS $funcion$
BEGIN
    IF qev_exige_cantidad.cantidad IS NULL OR qev_exige_cantidad.cantidad <= 0 THEN
        RAISE EXCEPTION 'La cantidad debe ser mayor que cero' USING ERRCODE = 'P0001';
    END IF;
END
$funcion$;
COMMENT ON FUNCTION qev_exige_cantidad(numeric) IS 'Refuses a sales line''s quantity that is not above zero';
REVOKE ALL ON FUNCTION qev_exige_cantidad(numeric) FROM PUBLIC, :"grupo_usuarios", qev_administradores;

-- The mode of a sales document's header save: 1 inserts, 2 deletes, 3 updates; any other refused.
CREATE OR REPLACE FUNCTION qev_exige_modo_abc(modo_abc integer) RETURNS void
    LANGUAGE plpgsql IMMUTABLE
AS $funcion$
BEGIN
    IF qev_exige_modo_abc.modo_abc IS NULL OR qev_exige_modo_abc.modo_abc NOT IN (1, 2, 3) THEN
        RAISE EXCEPTION 'Modo de mantenimiento no válido: %', coalesce(qev_exige_modo_abc.modo_abc::text, 'NULL')
              USING ERRCODE = 'P0001';
    END IF;
END
$funcion$;
COMMENT ON FUNCTION qev_exige_modo_abc(integer) IS 'Refuses a save mode other than 1 (insert), 2 (delete) or 3 (update)';

-- The trigger that keeps a numbered sales document for life: before a header row is deleted,
-- whoever sends the delete (a statement, a cascade), <prefijo>_exige_eliminable(the row), the
-- document kind's own rule, refuses it when it holds a number. Makes <prefijo>_conserva_numero()
-- and its trigger TR_CONSERVA_NUMERO_<table>, fired only WHEN cuando holds (when given); the name
-- fires it before the header guard's own delete trigger (triggers of one event fire in name order).
CREATE OR REPLACE PROCEDURE qev_registra_conserva_numero(tabla text, prefijo text, comentario text,
                                                          cuando text DEFAULT NULL)
    LANGUAGE plpgsql
AS $generador$
DECLARE
    nombre_tabla text := lower(btrim(qev_registra_conserva_numero.tabla));
    funcion      text := lower(btrim(qev_registra_conserva_numero.prefijo)) || '_conserva_numero';
    exige        text := lower(btrim(qev_registra_conserva_numero.prefijo)) || '_exige_eliminable';
BEGIN
    EXECUTE format($cuerpo$
CREATE OR REPLACE FUNCTION public.%1$I() RETURNS trigger
    LANGUAGE plpgsql SET search_path = public, pg_temp
AS $funcion$
BEGIN
    PERFORM public.%2$I(OLD);
    RETURN OLD;
END
$funcion$$cuerpo$, funcion, exige);
    EXECUTE format('COMMENT ON FUNCTION public.%I() IS %L', funcion, qev_registra_conserva_numero.comentario);
    EXECUTE format('REVOKE ALL ON FUNCTION public.%I() FROM PUBLIC, %I, qev_administradores',
                   funcion, qev_grupo_usuarios());
    EXECUTE format('CREATE OR REPLACE TRIGGER %I BEFORE DELETE ON public.%I FOR EACH ROW %s EXECUTE FUNCTION public.%I()',
                   'tr_conserva_numero_' || nombre_tabla, nombre_tabla,
                   coalesce('WHEN (' || qev_registra_conserva_numero.cuando || ')', ''), funcion);
END
$generador$;
COMMENT ON PROCEDURE qev_registra_conserva_numero(text, text, text, text) IS
    'Makes <prefix>_conserva_numero() and the trigger that refuses the delete of a sales document holding a number';
DO $revoca$
BEGIN
    EXECUTE format('REVOKE ALL ON PROCEDURE qev_registra_conserva_numero(text, text, text, text) FROM PUBLIC, %I, qev_administradores',
                   qev_grupo_usuarios());
END
$revoca$;
