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
DROP FUNCTION IF EXISTS qev_linea_calcula(numeric, numeric, bpchar, numeric, numeric, numeric, numeric, integer);
CREATE OR REPLACE FUNCTION qev_linea_calcula(cantidad numeric, precio numeric, iva_en_precio bpchar,
                                             tasa_estandar numeric, tasa_linea numeric, desc_producto numeric,
                                             desc_transaccion numeric, decimales integer, producto_exento boolean,
                                             OUT precio_um numeric, OUT descuento_producto numeric,
                                             OUT precio_um_neto numeric, OUT precio_um_iva numeric,
                                             OUT valor_bruto numeric, OUT valor_descuento_p numeric,
                                             OUT valor_descuento_c numeric, OUT valor_neto numeric,
                                             OUT valor_iva numeric, OUT valor_total numeric)
    LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE
AS $funcion$
DECLARE
    q       constant numeric := qev_linea_calcula.cantidad;
    p       constant numeric := coalesce(qev_linea_calcula.precio, 0);
    dp      constant numeric := coalesce(qev_linea_calcula.desc_producto, 0);
    dt      constant numeric := coalesce(qev_linea_calcula.desc_transaccion, 0);
    t       constant numeric := coalesce(qev_linea_calcula.tasa_estandar, 0);
    tl      constant numeric := coalesce(qev_linea_calcula.tasa_linea, 0);
    dec     constant integer := least(greatest(coalesce(qev_linea_calcula.decimales, 4), 0), 4);
    estante numeric;
    total_t numeric;
BEGIN
    IF q IS NULL OR q <= 0 THEN
        RAISE EXCEPTION 'La cantidad debe ser mayor que cero' USING ERRCODE = 'P0001';
    END IF;
    IF dp NOT BETWEEN 0 AND 100 OR dt NOT BETWEEN 0 AND 100 THEN
        RAISE EXCEPTION 'Los descuentos deben estar entre 0 y 100 %% y el de la transacción ser la suma del cliente y del dispositivo'
              USING ERRCODE = 'P0001';
    END IF;
    precio_um := p;
    descuento_producto := dp;
    IF qev_linea_calcula.iva_en_precio = 'S' AND NOT coalesce(qev_linea_calcula.producto_exento, false) THEN
        estante := round(q * p, 2);
        total_t := estante - round(estante * dp / 100, 2);
        total_t := total_t - round(total_t * dt / 100, 2);
        valor_neto := round(total_t / (1 + t / 100), 2);
        valor_bruto := round(q * p / (1 + t / 100), 2);
        valor_descuento_p := round(valor_bruto * dp / 100, 2);
        valor_descuento_c := valor_bruto - valor_descuento_p - valor_neto;
        IF tl = t THEN
            valor_iva := total_t - valor_neto;
        ELSE
            valor_iva := round(valor_neto * tl / 100, 2);
        END IF;
    ELSE
        valor_bruto := round(q * p, 2);
        valor_descuento_p := round(valor_bruto * dp / 100, 2);
        valor_descuento_c := round((valor_bruto - valor_descuento_p) * dt / 100, 2);
        valor_neto := valor_bruto - valor_descuento_p - valor_descuento_c;
        valor_iva := round(valor_neto * tl / 100, 2);
    END IF;
    valor_total := valor_neto + valor_iva;
    precio_um_neto := round(valor_neto / q, dec);
    precio_um_iva := round(valor_total / q, dec);
END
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
