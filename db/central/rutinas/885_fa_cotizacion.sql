-- Quotations: the header and line saves, the line delete, the cancellation, the conversion into a
-- sales order, and the templates that keep the totals, the states and the guard.
--
-- What the programs call (every save SECURITY DEFINER, refusals P0001):
--
--   CALL abc_fa_cotizacion_enc(modo_abc integer, codigo_empresa bpchar, codigo_sucursal bpchar,
--            numero_cotizacion integer, fecha_cotizacion date, exportacion bpchar, porcentaje_iva numeric,
--            descuento_cliente numeric, descuento_dispositivo numeric, descuento_transaccion numeric,
--            codigo_cliente integer, codigo_condicion bpchar, codigo_nivel_precio bpchar,
--            codigo_vendedor bpchar, codigo_moneda bpchar, tasa_cliente numeric,
--            tasa_moneda_base numeric, tasa_dolar numeric)
--        1 inserts a quotation 'C' (OPE; its number from fa_correlativo(..., 'C')), 3 updates a 'C'
--        one, 2 deletes a 'C' one with its rows (AUT, or OPE as its creator). PORCENTAJE_IVA, the
--        rates and the discounts are the database's, whatever is sent (fa_descuentos_documento; the
--        device's from FA_COTIZACION_DESCUENTO, by its trigger). A change of customer, currency, level,
--        discounts or destination prices the lines again from the list.
--   CALL abc_fa_cotizacion_det(codigo_empresa, codigo_sucursal, numero_cotizacion, codigo_cliente,
--            codigo_moneda, fecha_cotizacion, exportacion, codigo_nivel, descuento_tran,
--            codigo_producto, codigo_um, cantidad_um)
--        adds or replaces the line of the product and unit, priced from the header as stored (the
--        customer, currency, date, destination, level and discount sent are not used).
--   CALL abc_fa_cotizacion_lineas(codigo_empresa, codigo_sucursal, numero_cotizacion, codigo_producto[],
--            codigo_um[], cantidad_um[])
--        the form's lines at once: each element as one line save, in order; a refusal's DETAIL
--        "línea <n>" names its element.
--   CALL fa_cotizacion_det_elimina(codigo_empresa, codigo_sucursal, numero_cotizacion, codigo_producto, codigo_um)
--   SELECT * FROM fa_cotizacion_a_pedido(codigo_empresa, codigo_sucursal, numero_cotizacion)
--        -> one row, numero: the order made from the quotation, with its quoted prices.
--
-- Written directly by the users (guarded: only while the quotation is 'C', with the right of a
-- change of it): FA_COTIZACION_NIT, _DESCUENTO, _OBS; and the cancellation's columns of
-- FA_COTIZACION_ENC (ESTADO_COTIZACION to 'X' with VALOR_MOTIVO and OBS_CANCELACION; the user and
-- date are the database's).

\set llave_cotizacion 'CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_COTIZACION'
-- What the conversion and the cancellation write in a quotation that is no longer quoted.
\set libres_cotizacion 'ESTADO_COTIZACION, NUMERO_PEDIDO, USUARIO_CANCELO, FECHA_CANCELO, VALOR_MOTIVO, OBS_CANCELACION'

-- A quotation's right is qev_exige_derecho_creador's; the registration below makes
-- fa_cotizacion_toma, fa_cotizacion_det_elimina and abc_fa_cotizacion_enc.
DROP FUNCTION IF EXISTS fa_cotizacion_exige_derecho(varchar, integer, text);

-- The terms a line is priced with, as an order header: the quotation's lines are priced by the
-- order lines' pricing.
CREATE OR REPLACE FUNCTION fa_cotizacion_terminos(c FA_COTIZACION_ENC) RETURNS FA_PEDIDO_ENC
    LANGUAGE sql IMMUTABLE
AS $$ SELECT jsonb_populate_record(NULL::FA_PEDIDO_ENC, fa_terminos_precio(to_jsonb(fa_cotizacion_terminos.c))) $$;
COMMENT ON FUNCTION fa_cotizacion_terminos(FA_COTIZACION_ENC) IS
    'The pricing terms of a quotation (customer, currency, level, IVA, destination, discount) as an order header';
REVOKE ALL ON FUNCTION fa_cotizacion_terminos(FA_COTIZACION_ENC) FROM PUBLIC, qev_usuarios, qev_administradores;

-- Prices every line of a quotation again from the list and its header as stored.
CALL qev_registra_reprecio(
    funcion => 'fa_cotizacion_reprecia', encabezado => 'FA_COTIZACION_ENC', detalle => 'FA_COTIZACION_DET',
    llave => 'CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_COTIZACION',
    linea => 'fa_pedido_linea(fa_cotizacion_terminos($1), l.CODIGO_PRODUCTO, l.CODIGO_UM, l.CANTIDAD_UM)',
    asigna => 'PRECIO_BASE = x.base, IVA_EN_PRECIO = x.iva_base',
    comentario => 'Prices every line of a quotation again from the list and its stored header');

-- Writes lines of a quotation the caller has taken (fa_cotizacion_toma): each element of the
-- arrays adds or replaces the line of its product and unit, priced from the list and the header as
-- stored, as that many single saves in the arrays' order would (a product and unit twice: the
-- later one stays); a new line takes the next sequence. The first refusal, in that order, is
-- raised with the number of its line (DETAIL "línea <n>"). The lines are priced together and
-- written by one statement.
CREATE OR REPLACE FUNCTION fa_cotizacion_graba_lineas(encabezado FA_COTIZACION_ENC, productos bpchar[], unidades bpchar[],
                                                      cantidades numeric[]) RETURNS void
    LANGUAGE plpgsql
AS $funcion$
#variable_conflict use_column
DECLARE
    e         FA_COTIZACION_ENC := fa_cotizacion_graba_lineas.encabezado;
    -- The pricing terms as the invoice lines' pricing takes them (the columns of the same names).
    terminos  constant FA_FACTURA_ENC := jsonb_populate_record(NULL::FA_FACTURA_ENC, to_jsonb(fa_cotizacion_terminos(e)));
    lineas    jsonb;
    malo      record;
    mayor     integer;
    guardadas jsonb;
BEGIN
    -- Each element priced, with its product, unit and quantity, in the arrays' order.
    SELECT jsonb_agg(to_jsonb(c) || jsonb_build_object('producto', x.producto, 'um', x.um, 'cantidad', x.cantidad) ORDER BY x.i)
      INTO lineas
      FROM unnest(fa_cotizacion_graba_lineas.productos, fa_cotizacion_graba_lineas.unidades,
                  fa_cotizacion_graba_lineas.cantidades) WITH ORDINALITY x(producto, um, cantidad, i)
      JOIN fa_factura_lineas(terminos, fa_cotizacion_graba_lineas.productos, fa_cotizacion_graba_lineas.unidades,
                             fa_cotizacion_graba_lineas.cantidades) c ON c.i = x.i;
    IF lineas IS NULL THEN
        RETURN;
    END IF;
    SELECT l.i, l.error INTO malo FROM jsonb_to_recordset(lineas) l(i integer, error text)
     WHERE l.error IS NOT NULL ORDER BY l.i LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', malo.error USING ERRCODE = 'P0001', DETAIL = format('línea %s', malo.i);
    END IF;

    IF cardinality(fa_cotizacion_graba_lineas.productos) = 1 THEN
        -- One line: a stored one keeps its sequence (the update of the conflict leaves it), a new
        -- one takes the next after the greatest, read from the end of its own index.
        guardadas := '{}';
        mayor := coalesce((SELECT d.CORR_INGRESO FROM FA_COTIZACION_DET d
                            WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                              AND d.NUMERO_COTIZACION = e.NUMERO_COTIZACION
                            ORDER BY d.CORR_INGRESO DESC LIMIT 1), 0);
    ELSE
        -- The lines stored so far, read by the quotation's key alone (whatever the statistics say
        -- of the other indexes): their sequences by product and unit, and the greatest.
        SELECT coalesce(max(d.CORR_INGRESO), 0),
               coalesce(jsonb_object_agg(jsonb_build_array(rtrim(d.CODIGO_PRODUCTO), rtrim(d.CODIGO_UM))::text,
                                         d.CORR_INGRESO), '{}')
          INTO mayor, guardadas
          FROM FA_COTIZACION_DET d
         WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
           AND d.NUMERO_COTIZACION = e.NUMERO_COTIZACION;
    END IF;

    -- Each product and unit once, with its last element's values: a stored line keeps its
    -- sequence, the new ones take the next, in the order of their first elements.
    INSERT INTO FA_COTIZACION_DET AS x (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_COTIZACION, CODIGO_PRODUCTO, CODIGO_UM,
                                        CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, PRECIO_BASE, IVA_EN_PRECIO, PRECIO_UM,
                                        DESCUENTO_PRODUCTO, PRECIO_UM_NETO, PRECIO_UM_IVA, VALOR_BRUTO, VALOR_DESCUENTO_P,
                                        VALOR_DESCUENTO_C, VALOR_NETO, VALOR_IVA, VALOR_TOTAL)
    SELECT e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.NUMERO_COTIZACION, l.producto, l.um,
           coalesce(l.guardada, mayor + count(*) FILTER (WHERE l.guardada IS NULL) OVER (ORDER BY l.primera)),
           l.cantidad, l.cantidad_st, l.precio_base, l.iva_base, l.precio_um, l.descuento_producto, l.precio_um_neto,
           l.precio_um_iva, l.valor_bruto, l.valor_descuento_p, l.valor_descuento_c, l.valor_neto, l.valor_iva, l.valor_total
      FROM (SELECT l.*, min(l.i) OVER k AS primera, max(l.i) OVER k AS ultima,
                   (guardadas ->> jsonb_build_array(rtrim(l.producto), rtrim(l.um))::text)::integer AS guardada
              FROM jsonb_to_recordset(lineas)
                   l(i integer, producto bpchar, um bpchar, cantidad numeric, cantidad_st numeric, precio_base numeric,
                     iva_base bpchar, precio_um numeric, descuento_producto numeric, precio_um_neto numeric,
                     precio_um_iva numeric, valor_bruto numeric, valor_descuento_p numeric, valor_descuento_c numeric,
                     valor_neto numeric, valor_iva numeric, valor_total numeric)
            WINDOW k AS (PARTITION BY l.producto, l.um)) l
     WHERE l.i = l.ultima
     ORDER BY l.primera
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_COTIZACION, CODIGO_PRODUCTO, CODIGO_UM) DO UPDATE
       SET CANTIDAD_UM = EXCLUDED.CANTIDAD_UM, CANTIDAD_ST = EXCLUDED.CANTIDAD_ST, PRECIO_BASE = EXCLUDED.PRECIO_BASE,
           IVA_EN_PRECIO = EXCLUDED.IVA_EN_PRECIO, PRECIO_UM = EXCLUDED.PRECIO_UM,
           DESCUENTO_PRODUCTO = EXCLUDED.DESCUENTO_PRODUCTO, PRECIO_UM_NETO = EXCLUDED.PRECIO_UM_NETO,
           PRECIO_UM_IVA = EXCLUDED.PRECIO_UM_IVA, VALOR_BRUTO = EXCLUDED.VALOR_BRUTO,
           VALOR_DESCUENTO_P = EXCLUDED.VALOR_DESCUENTO_P, VALOR_DESCUENTO_C = EXCLUDED.VALOR_DESCUENTO_C,
           VALOR_NETO = EXCLUDED.VALOR_NETO, VALOR_IVA = EXCLUDED.VALOR_IVA, VALOR_TOTAL = EXCLUDED.VALOR_TOTAL;
END
$funcion$;
COMMENT ON FUNCTION fa_cotizacion_graba_lineas(FA_COTIZACION_ENC, bpchar[], bpchar[], numeric[]) IS
    'Adds or replaces lines of a taken quotation, priced from the list and its stored header, as that many single line saves in order';
REVOKE ALL ON FUNCTION fa_cotizacion_graba_lineas(FA_COTIZACION_ENC, bpchar[], bpchar[], numeric[])
    FROM PUBLIC, qev_usuarios, qev_administradores;

-- The line save: adds or replaces the line of a product and unit of a quotation 'C', priced from the
-- list and the header as stored, under the header's lock; a new line takes the next sequence.
CREATE OR REPLACE PROCEDURE abc_fa_cotizacion_det(
        codigo_empresa    bpchar,
        codigo_sucursal   bpchar,
        numero_cotizacion integer,
        codigo_cliente    integer DEFAULT NULL,
        codigo_moneda     bpchar  DEFAULT NULL,
        fecha_cotizacion  date    DEFAULT NULL,
        exportacion       bpchar  DEFAULT NULL,
        codigo_nivel      bpchar  DEFAULT NULL,
        descuento_tran    numeric DEFAULT NULL,
        codigo_producto   bpchar  DEFAULT NULL,
        codigo_um         bpchar  DEFAULT NULL,
        cantidad_um       numeric DEFAULT NULL)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    -- One plan per statement for every call, by the tables' keys (as the other documents' routines).
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off
AS $procedimiento$
#variable_conflict use_column
BEGIN
    PERFORM fa_cotizacion_graba_lineas(fa_cotizacion_toma(abc_fa_cotizacion_det.codigo_empresa,
                                                          abc_fa_cotizacion_det.codigo_sucursal,
                                                          abc_fa_cotizacion_det.numero_cotizacion),
                                       ARRAY[abc_fa_cotizacion_det.codigo_producto], ARRAY[abc_fa_cotizacion_det.codigo_um],
                                       ARRAY[abc_fa_cotizacion_det.cantidad_um]);
END
$procedimiento$;
COMMENT ON PROCEDURE abc_fa_cotizacion_det IS
    'Quotation line save: adds or replaces the line of a product and unit, priced from the list and the stored header';

-- The lines a form saves at once: the save of each element of the arrays, in order, as that many
-- calls of abc_fa_cotizacion_det would do (same rights, checks and refusals; the refusal's DETAIL
-- "línea <n>" names the element, from 1), the quotation taken once and the lines written together.
CREATE OR REPLACE PROCEDURE abc_fa_cotizacion_lineas(codigo_empresa bpchar, codigo_sucursal bpchar, numero_cotizacion integer,
                                                     codigo_producto bpchar[], codigo_um bpchar[], cantidad_um numeric[])
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    -- One plan per statement for every call, by the tables' keys (as the other documents' routines).
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off
AS $procedimiento$
#variable_conflict use_column
BEGIN
    PERFORM fa_cotizacion_graba_lineas(fa_cotizacion_toma(abc_fa_cotizacion_lineas.codigo_empresa,
                                                          abc_fa_cotizacion_lineas.codigo_sucursal,
                                                          abc_fa_cotizacion_lineas.numero_cotizacion),
                                       abc_fa_cotizacion_lineas.codigo_producto, abc_fa_cotizacion_lineas.codigo_um,
                                       abc_fa_cotizacion_lineas.cantidad_um);
END
$procedimiento$;
COMMENT ON PROCEDURE abc_fa_cotizacion_lineas(bpchar, bpchar, integer, bpchar[], bpchar[], numeric[]) IS
    'Quotation lines saved at once: each element as one abc_fa_cotizacion_det call, in order';

-- A quotation made into a sales order, at its quoted prices, under the quotation's lock.
CREATE OR REPLACE FUNCTION fa_cotizacion_a_pedido(codigo_empresa bpchar, codigo_sucursal bpchar, numero_cotizacion integer)
    RETURNS TABLE (numero integer)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    -- One plan per statement for every call, by the tables' keys (as the other documents' routines).
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa    constant char(5) := fa_cotizacion_a_pedido.codigo_empresa;
    sucursal   constant char(5) := fa_cotizacion_a_pedido.codigo_sucursal;
    cotizacion constant integer := fa_cotizacion_a_pedido.numero_cotizacion;
    c          FA_COTIZACION_ENC;
    malo       record;
    pedido     integer;
    hoy        constant date := current_date;
BEGIN
    PERFORM qev_exige_empresa(empresa);
    PERFORM fa_exige_derecho_conversion();
    SELECT * INTO c FROM FA_COTIZACION_ENC x
     WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_SUCURSAL = sucursal AND x.NUMERO_COTIZACION = cotizacion
       FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'No existe la cotización %', coalesce(cotizacion::text, '') USING ERRCODE = 'P0001';
    END IF;
    IF c.ESTADO_COTIZACION <> 'C' THEN
        RAISE EXCEPTION 'Se detectó que la cotización % ya no está cotizada, IMPOSIBLE GENERAR EL PEDIDO', cotizacion
              USING ERRCODE = 'P0001';
    END IF;
    IF NOT EXISTS (SELECT FROM FA_COTIZACION_DET d
                    WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = sucursal AND d.NUMERO_COTIZACION = cotizacion) THEN
        RAISE EXCEPTION 'La cotización % no tiene productos, IMPOSIBLE GENERAR EL PEDIDO', cotizacion USING ERRCODE = 'P0001';
    END IF;
    PERFORM fa_periodo_facturacion(empresa, hoy);
    -- Every line's product and unit still active (the order line's texts).
    SELECT d.CODIGO_PRODUCTO, p.ESTADO_PRODUCTO, u.ESTADO_UM INTO malo
      FROM FA_COTIZACION_DET d
      LEFT JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND p.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO
      LEFT JOIN IN_PRODUCTO_UM u ON u.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND u.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO
                                AND u.CODIGO_UM = d.CODIGO_UM
     WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = sucursal AND d.NUMERO_COTIZACION = cotizacion
       AND (p.ESTADO_PRODUCTO IS DISTINCT FROM 'A' OR u.ESTADO_UM IS DISTINCT FROM 'A')
     ORDER BY d.CORR_INGRESO
     LIMIT 1;
    IF FOUND THEN
        IF malo.ESTADO_PRODUCTO IS DISTINCT FROM 'A' THEN
            RAISE EXCEPTION 'El producto % no está activo', rtrim(malo.CODIGO_PRODUCTO) USING ERRCODE = 'P0001';
        END IF;
        RAISE EXCEPTION 'La unidad de medida que ha definido no existe' USING ERRCODE = 'P0001';
    END IF;

    pedido := fa_correlativo_toma(empresa, sucursal, 'P');
    INSERT INTO FA_PEDIDO_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, FECHA_PEDIDO, FECHA_CONTABILIDAD, EXPORTACION,
                               PORCENTAJE_IVA, DESCUENTO_CLIENTE, DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION,
                               CODIGO_CLIENTE, CODIGO_CONDICION, CODIGO_NIVEL_PRECIO, CODIGO_VENDEDOR, CODIGO_MONEDA,
                               TASA_MONEDA_BASE, TASA_CLIENTE, TASA_DOLAR, MONTO_EFECTIVO, CORR_RESERVA, NUMERO_COTIZACION)
    SELECT empresa, sucursal, pedido, hoy,
           CASE WHEN (SELECT p.INFORMACION_CONTABLE FROM FA_PARAMETRO p WHERE p.CODIGO_EMPRESA = empresa) = 'S' THEN hoy END,
           c.EXPORTACION, c.PORCENTAJE_IVA, c.DESCUENTO_CLIENTE, c.DESCUENTO_DISPOSITIVO, c.DESCUENTO_TRANSACCION,
           c.CODIGO_CLIENTE, c.CODIGO_CONDICION, c.CODIGO_NIVEL_PRECIO, c.CODIGO_VENDEDOR, c.CODIGO_MONEDA,
           c.TASA_MONEDA_BASE, c.TASA_CLIENTE, c.TASA_DOLAR, 0, 1, cotizacion;
    INSERT INTO FA_PEDIDO_NIT (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, NIT_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA)
    SELECT empresa, sucursal, pedido, n.NIT_CLIENTE, n.NOMBRE_FACTURA, n.DIRECCION_FACTURA FROM FA_COTIZACION_NIT n
     WHERE n.CODIGO_EMPRESA = empresa AND n.CODIGO_SUCURSAL = sucursal AND n.NUMERO_COTIZACION = cotizacion;
    INSERT INTO FA_PEDIDO_DESCUENTO (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, CODIGO_DESCUENTO)
    SELECT empresa, sucursal, pedido, d.CODIGO_DESCUENTO FROM FA_COTIZACION_DESCUENTO d
     WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = sucursal AND d.NUMERO_COTIZACION = cotizacion;
    INSERT INTO FA_PEDIDO_OBS (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, OBSERVACION_PEDIDO)
    SELECT empresa, sucursal, pedido, o.OBSERVACION_COTIZACION FROM FA_COTIZACION_OBS o
     WHERE o.CODIGO_EMPRESA = empresa AND o.CODIGO_SUCURSAL = sucursal AND o.NUMERO_COTIZACION = cotizacion;
    INSERT INTO FA_PEDIDO_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO,
                               CANTIDAD_UM, CANTIDAD_ST, PRECIO_BASE, IVA_EN_PRECIO, PRECIO_COTIZADO, PRECIO_UM,
                               DESCUENTO_PRODUCTO, PRECIO_UM_NETO, PRECIO_UM_IVA, VALOR_BRUTO, VALOR_DESCUENTO_P,
                               VALOR_DESCUENTO_C, VALOR_NETO, VALOR_IVA, VALOR_TOTAL)
    SELECT empresa, sucursal, pedido, d.CODIGO_PRODUCTO, d.CODIGO_UM, d.CORR_INGRESO, d.CANTIDAD_UM, d.CANTIDAD_ST,
           d.PRECIO_BASE, d.IVA_EN_PRECIO, 'S', d.PRECIO_UM, d.DESCUENTO_PRODUCTO, d.PRECIO_UM_NETO, d.PRECIO_UM_IVA,
           d.VALOR_BRUTO, d.VALOR_DESCUENTO_P, d.VALOR_DESCUENTO_C, d.VALOR_NETO, d.VALOR_IVA, d.VALOR_TOTAL
      FROM FA_COTIZACION_DET d
     WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = sucursal AND d.NUMERO_COTIZACION = cotizacion
     ORDER BY d.CORR_INGRESO;

    -- The quotation's totals of lines saved in this transaction are made now, while it is quoted.
    SET CONSTRAINTS tr_totales_fa_cotizacion_det, tr_totales_fa_cotizacion_det_cambio IMMEDIATE;
    SET CONSTRAINTS tr_totales_fa_cotizacion_det, tr_totales_fa_cotizacion_det_cambio DEFERRED;
    UPDATE FA_COTIZACION_ENC x SET ESTADO_COTIZACION = 'P', NUMERO_PEDIDO = pedido
     WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_SUCURSAL = sucursal AND x.NUMERO_COTIZACION = cotizacion;
    numero := pedido;
    RETURN NEXT;
END
$funcion$;
COMMENT ON FUNCTION fa_cotizacion_a_pedido(bpchar, bpchar, integer) IS
    'Makes a quoted quotation into a sales order dated today with its quoted prices; returns the order''s number';

-- The quotation's machinery: its totals from its lines; only a quotation 'C' changes, with its lines
-- and children, one no longer quoted only in the header's free columns; made into an order, or
-- cancelled; the one-row children the form writes with the right of a change of the quotation; the
-- device's discount, as on an invoice.
CALL qev_registra_documento(
    encabezado => 'FA_COTIZACION_ENC', llave => :'llave_cotizacion', prefijo => 'fa_cotizacion', nombre => 'a quotation',
    columna_estado => 'ESTADO_COTIZACION', pendientes => 'C', transiciones => 'C>P, C>X', libres => :'libres_cotizacion',
    lineas => 'FA_COTIZACION_DET', hijas => 'FA_COTIZACION_NIT, FA_COTIZACION_DESCUENTO, FA_COTIZACION_OBS',
    derecho => $$PERFORM qev_exige_derecho_creador(creador, 'la cotización ' || f.NUMERO_COTIZACION)$$,
    dispositivo => 'FA_COTIZACION_DESCUENTO',
    porcentaje_dispositivo => 'fa_descuento_dispositivo(d.CODIGO_EMPRESA, d.CODIGO_DESCUENTO)',
    dueno_dispositivo => 'fa_dueno_dispositivo(d.CODIGO_EMPRESA, d.CODIGO_DESCUENTO)',
    reprecia => 'fa_cotizacion_reprecia(e)',
    -- A user's update of the header is its cancellation only, from 'C'.
    anulacion => 'SOLVT', documento => 'la cotización', anulada_fija => true,
    parametros => 'codigo_empresa, codigo_sucursal, numero_cotizacion, fecha_cotizacion, exportacion, porcentaje_iva,
                   descuento_cliente, descuento_dispositivo, descuento_transaccion, codigo_cliente, codigo_condicion,
                   codigo_nivel_precio, codigo_vendedor, codigo_moneda, tasa_cliente, tasa_moneda_base, tasa_dolar',
    permiso_alta => $$PERFORM gn_exige_permiso('OPE')$$, numero_positivo => 'El número de la cotización debe ser mayor que cero',
    condiciones => $$fa_terminos_encabezado(modo_abc, to_jsonb(antes), to_jsonb(nuevo), 'fecha_cotizacion')$$, valores => false);
COMMENT ON PROCEDURE abc_fa_cotizacion_enc IS
    'Quotation header save: 1 inserts a quotation C, 3 updates a C one and prices its lines again when their terms changed, 2 deletes a C one';

-- An order made from a quotation stays: the quotation names it. It may be cancelled.
CREATE OR REPLACE FUNCTION fa_pedido_cotizado_elimina() RETURNS trigger
    LANGUAGE plpgsql
AS $funcion$
BEGIN
    RAISE EXCEPTION 'El pedido % proviene de la cotización %, anúlelo en lugar de eliminarlo', OLD.NUMERO_PEDIDO,
          OLD.NUMERO_COTIZACION USING ERRCODE = 'P0001';
END
$funcion$;
COMMENT ON FUNCTION fa_pedido_cotizado_elimina() IS 'Refuses the delete of an order made from a quotation';
CREATE OR REPLACE TRIGGER TR_FA_PEDIDO_ENC_COTIZADO BEFORE DELETE ON FA_PEDIDO_ENC
    FOR EACH ROW WHEN (OLD.NUMERO_COTIZACION IS NOT NULL) EXECUTE FUNCTION fa_pedido_cotizado_elimina();
