-- Arithmetic of a sales line, shared by both databases (central invoices, till sales): included by
-- central/rutinas/860_ventas.sql and till/rutinas/300_ventas.sql. Applied again whenever it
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
-- exempt product or customer, or an export) keeps that net and takes its own IVA.
-- Unit prices: the list price as given; net and effective (with IVA) per unit to the decimals
-- asked (at most 4, the columns' scale).
CREATE OR REPLACE FUNCTION qev_linea_calcula(cantidad numeric, precio numeric, iva_en_precio bpchar,
                                             tasa_estandar numeric, tasa_linea numeric, desc_producto numeric,
                                             desc_transaccion numeric, decimales integer,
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
    IF qev_linea_calcula.iva_en_precio = 'S' THEN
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

COMMENT ON FUNCTION qev_linea_calcula(numeric, numeric, bpchar, numeric, numeric, numeric, numeric, integer) IS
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
