-- Sales returns: what is still returnable of an invoice, the header and line saves, the line
-- delete, the cancellation's trigger, the authorisation into stock and the returns' part of the day
-- summary.
--
-- What the programs call (every save SECURITY DEFINER, refusals P0001):
--
--   SELECT * FROM fa_devolucion_pendiente(codigo_empresa, factura_sucursal, factura_serie,
--            factura_numero, numero_devolucion DEFAULT NULL, codigo_sucursal DEFAULT NULL)
--        per product of goods of the invoice: vendido_st, devuelto_st and pendiente_st (sold less
--        returned less what other pending returns hold; the return given, of codigo_sucursal or
--        else of the invoice's branch, is not counted).
--   CALL abc_fa_devolucion_enc(modo_abc integer, codigo_empresa bpchar, codigo_sucursal bpchar,
--            INOUT numero_devolucion integer, fecha_devolucion date, fecha_contabilidad date,
--            costo_a_devolver bpchar, factura_sucursal bpchar, factura_numero integer,
--            factura_serie bpchar, exportacion bpchar, porcentaje_iva numeric,
--            descuento_cliente numeric, descuento_dispositivo numeric, descuento_transaccion numeric,
--            codigo_cliente integer, codigo_nivel_precio bpchar, codigo_vendedor bpchar,
--            codigo_moneda bpchar, tasa_cliente numeric, tasa_moneda_base numeric, tasa_dolar numeric)
--        1 inserts a pending return (OPE; a Null number takes the branch's next), 3 updates and 2
--        deletes a pending one (AUT, or OPE as its creator). With an invoice, its customer,
--        salesperson, currency, destination, discounts, IVA % and rates are the invoice's.
--   CALL abc_fa_devolucion_det(codigo_empresa, codigo_sucursal, numero_devolucion, codigo_cliente,
--            codigo_moneda, fecha_devolucion, exportacion, codigo_nivel, descuento_tran, porc_iva,
--            costo_a_devolver, factura_sucursal, factura_serie, factura_numero, codigo_producto,
--            codigo_um, codigo_bodega, codigo_ubica, cantidad_um, porcentaje_aplicado, valor_motivo)
--        adds or replaces the line of a product and unit, valued from the stored header (the
--        header values sent are not used).
--   CALL fa_devolucion_det_elimina(codigo_empresa, codigo_sucursal, numero_devolucion,
--            codigo_producto, codigo_um)
--   CALL fa_autoriza_devolucion(codigo_empresa, codigo_sucursal, numero_devolucion)   (AUT)
--   Cancelling is the user's UPDATE of ESTADO_DEVOLUCION to 'X' with VALOR_MOTIVO and
--   OBS_CANCELACION; printing the UPDATE of CORR_IMPRESION alone.
--
-- Locks, in the order every writer takes them: the invoice, the return, then the engine's
-- (movement counters, locations, warehouse rows, products), then the summary rows.

\set llave_devolucion 'CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION'
\set libres_devolucion 'ESTADO_DEVOLUCION, USUARIO_AUTORIZACION, FECHA_AUTORIZACION, USUARIO_CANCELO, FECHA_CANCELO, VALOR_MOTIVO, OBS_CANCELACION, CORR_IMPRESION'

-- What is still returnable of each product of goods of an invoice, in the stock unit.
CREATE OR REPLACE FUNCTION fa_devolucion_pendiente(codigo_empresa bpchar, factura_sucursal bpchar, factura_serie bpchar,
                                                   factura_numero integer, numero_devolucion integer DEFAULT NULL,
                                                   codigo_sucursal bpchar DEFAULT NULL)
    RETURNS TABLE (codigo_producto char(30), vendido_st numeric, devuelto_st numeric, pendiente_st numeric)
    LANGUAGE sql STABLE
BEGIN ATOMIC
    SELECT f.producto, f.vendido, f.devuelto, f.vendido - f.devuelto - coalesce(r.retenido, 0)
      FROM (SELECT d.CODIGO_PRODUCTO AS producto, sum(d.CANTIDAD_ST) AS vendido, sum(d.DEVUELTO_ST) AS devuelto
              FROM FA_FACTURA_DET d
              JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND p.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO
              LEFT JOIN IN_TIPO_PRODUCTO t ON t.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND t.CODIGO_TIPO_PROD = p.CODIGO_TIPO_PROD
             WHERE d.CODIGO_EMPRESA = fa_devolucion_pendiente.codigo_empresa
               AND d.CODIGO_SUCURSAL = fa_devolucion_pendiente.factura_sucursal
               AND d.CODIGO_SERIE = fa_devolucion_pendiente.factura_serie
               AND d.NUMERO_FACTURA = fa_devolucion_pendiente.factura_numero
               AND coalesce(t.TIPO_PRODUCTO, 'P') <> 'S'
             GROUP BY d.CODIGO_PRODUCTO) f
      LEFT JOIN (SELECT l.CODIGO_PRODUCTO AS producto, sum(l.CANTIDAD_ST) AS retenido
                   FROM FA_DEVOLUCION_ENC e
                   JOIN FA_DEVOLUCION_DET l ON l.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND l.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                                           AND l.NUMERO_DEVOLUCION = e.NUMERO_DEVOLUCION
                  WHERE e.CODIGO_EMPRESA = fa_devolucion_pendiente.codigo_empresa
                    AND e.FACTURA_SUCURSAL = fa_devolucion_pendiente.factura_sucursal
                    AND e.FACTURA_SERIE = fa_devolucion_pendiente.factura_serie
                    AND e.FACTURA_NUMERO = fa_devolucion_pendiente.factura_numero
                    AND e.ESTADO_DEVOLUCION = 'P'
                    AND (e.CODIGO_SUCURSAL, e.NUMERO_DEVOLUCION) IS DISTINCT FROM
                        (coalesce(fa_devolucion_pendiente.codigo_sucursal, fa_devolucion_pendiente.factura_sucursal),
                         fa_devolucion_pendiente.numero_devolucion)
                  GROUP BY l.CODIGO_PRODUCTO) r ON r.producto = f.producto
     ORDER BY 1;
END;
COMMENT ON FUNCTION fa_devolucion_pendiente(bpchar, bpchar, bpchar, integer, integer, bpchar) IS
    'Per product of goods of an invoice: sold, returned and still returnable (net of the other pending returns), in the stock unit';

-- The figures of a return line that follow from its gross, discounts and IVA: unit prices, net
-- and total, and the six figures recognised to the customer at its percentage.
CREATE OR REPLACE FUNCTION fa_devolucion_cifras(bruto numeric, dp numeric, dc numeric, iva numeric, cantidad_um numeric,
                                                porcentaje numeric,
                                                OUT precio_um numeric, OUT precio_um_neto numeric, OUT precio_um_iva numeric,
                                                OUT valor_neto numeric, OUT valor_total numeric,
                                                OUT bruto_aplicado numeric, OUT dp_aplicado numeric,
                                                OUT dc_aplicado numeric, OUT neto_aplicado numeric,
                                                OUT iva_aplicado numeric, OUT total_aplicado numeric)
    LANGUAGE plpgsql IMMUTABLE
AS $funcion$
BEGIN
    valor_neto := bruto - dp - dc;
    valor_total := valor_neto + iva;
    precio_um := round(bruto / cantidad_um, 4);
    precio_um_neto := round(valor_neto / cantidad_um, 4);
    precio_um_iva := round(valor_total / cantidad_um, 4);
    bruto_aplicado := round(bruto * porcentaje / 100, 2);
    dp_aplicado := round(dp * porcentaje / 100, 2);
    dc_aplicado := round(dc * porcentaje / 100, 2);
    iva_aplicado := round(iva * porcentaje / 100, 2);
    neto_aplicado := bruto_aplicado - dp_aplicado - dc_aplicado;
    total_aplicado := neto_aplicado + iva_aplicado;
END
$funcion$;
COMMENT ON FUNCTION fa_devolucion_cifras(numeric, numeric, numeric, numeric, numeric, numeric) IS
    'Unit prices, net, total and the applied figures of a return line from its gross, discounts, IVA, quantity and percentage';

-- A return's right is qev_exige_derecho_creador's; the registration below makes fa_devolucion_toma,
-- fa_devolucion_det_elimina and abc_fa_devolucion_enc.
DROP FUNCTION IF EXISTS fa_devolucion_derecho(varchar);

-- A return's invoice, locked before the return (the order every writer of returns takes them in).
CREATE OR REPLACE FUNCTION fa_devolucion_bloquea_factura(codigo_empresa bpchar, codigo_sucursal bpchar,
                                                         numero_devolucion integer) RETURNS void
    LANGUAGE plpgsql
AS $funcion$
#variable_conflict use_column
BEGIN
    PERFORM FROM FA_DEVOLUCION_ENC d
      JOIN FA_FACTURA_ENC f ON f.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND f.CODIGO_SUCURSAL = d.FACTURA_SUCURSAL
                           AND f.CODIGO_SERIE = d.FACTURA_SERIE AND f.NUMERO_FACTURA = d.FACTURA_NUMERO
     WHERE d.CODIGO_EMPRESA = fa_devolucion_bloquea_factura.codigo_empresa
       AND d.CODIGO_SUCURSAL = fa_devolucion_bloquea_factura.codigo_sucursal
       AND d.NUMERO_DEVOLUCION = fa_devolucion_bloquea_factura.numero_devolucion
       FOR NO KEY UPDATE OF f;
END
$funcion$;
COMMENT ON FUNCTION fa_devolucion_bloquea_factura(bpchar, bpchar, integer) IS 'Locks the invoice of a return, if it has one';
REVOKE ALL ON FUNCTION fa_devolucion_bloquea_factura(bpchar, bpchar, integer) FROM PUBLIC, qev_usuarios, qev_administradores;

-- A line of a taken return valued from its stored header: against its invoice, each of gross,
-- discounts and IVA is what the invoice's lines of the product in the line's unit charged per unit
-- (with none in that unit, the product's lines in proportion to the stock quantity); without
-- one, priced as an invoice line of the return's terms. Then written (added or replaced). Goods a
-- till took back (desde_pv, the end of day's) came back already: the line keeps the till's
-- percentage, whatever the company's return policy, and its goods state when the company has it
-- (in any state; none otherwise).
DROP FUNCTION IF EXISTS fa_devolucion_graba_linea(FA_DEVOLUCION_ENC, bpchar, bpchar, numeric, bpchar, bpchar, numeric, bpchar);
CREATE OR REPLACE FUNCTION fa_devolucion_graba_linea(e FA_DEVOLUCION_ENC, producto bpchar, um bpchar, cantidad numeric,
                                                     bodega bpchar, ubica bpchar, porcentaje numeric, estado bpchar,
                                                     desde_pv boolean DEFAULT false)
    RETURNS void
    LANGUAGE plpgsql
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa    constant char(5) := e.CODIGO_EMPRESA;
    factor     numeric;
    st         numeric;
    maximo     numeric;
    opcional   char(1);
    fac        FA_FACTURA_ENC;
    f          record;
    p          record;
    c          record;
    q_producto numeric;
    pendiente  numeric;
    bruto      numeric;
    dp         numeric;
    dc         numeric;
    iva        numeric;
    dsc        numeric;
    cubierta   numeric;
    resto      numeric;
    otras      numeric;
BEGIN
    IF cantidad IS NULL OR cantidad <= 0 THEN
        RAISE EXCEPTION 'La cantidad debe ser mayor que cero' USING ERRCODE = 'P0001';
    END IF;
    factor := in_factor(empresa, producto, um);
    st := round(cantidad * factor, 5);
    IF EXISTS (SELECT FROM IN_PRODUCTO x
                 JOIN IN_TIPO_PRODUCTO t ON t.CODIGO_EMPRESA = x.CODIGO_EMPRESA AND t.CODIGO_TIPO_PROD = x.CODIGO_TIPO_PROD
                WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_PRODUCTO = producto AND t.TIPO_PRODUCTO = 'S') THEN
        RAISE EXCEPTION 'El producto % es un servicio y no mueve inventario', rtrim(producto) USING ERRCODE = 'P0001';
    END IF;
    IF NOT EXISTS (SELECT FROM IN_BODEGA_SUCURSAL b
                    WHERE b.CODIGO_EMPRESA = empresa AND b.CODIGO_BODEGA = bodega AND b.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL) THEN
        RAISE EXCEPTION 'La bodega % no pertenece a la sucursal %', coalesce(rtrim(bodega), ''), rtrim(e.CODIGO_SUCURSAL)
              USING ERRCODE = 'P0001';
    END IF;
    IF NOT EXISTS (SELECT FROM IN_UBICACION u
                    WHERE u.CODIGO_EMPRESA = empresa AND u.CODIGO_BODEGA = bodega AND u.CODIGO_UBICA = ubica) THEN
        RAISE EXCEPTION 'La ubicación % no existe en la bodega %', coalesce(rtrim(ubica), ''), rtrim(bodega)
              USING ERRCODE = 'P0001';
    END IF;
    estado := fa_motivo_documento(empresa, 'ESTME', estado, desde_pv, 'No existe el estado de mercadería %s');
    SELECT x.PORCENTAJE_DEVOLUCION, x.PORCENTAJE_OPCIONAL INTO maximo, opcional
      FROM FA_PARAMETRO x WHERE x.CODIGO_EMPRESA = empresa;
    maximo := coalesce(maximo, 100);
    IF desde_pv THEN
        porcentaje := coalesce(porcentaje, 100);
    ELSIF opcional IS DISTINCT FROM 'S' OR porcentaje IS NULL THEN
        porcentaje := maximo;
    ELSIF porcentaje < 0 OR porcentaje > maximo THEN
        RAISE EXCEPTION 'El porcentaje aplicado debe estar entre 0 y % %%', trim_scale(maximo) USING ERRCODE = 'P0001';
    END IF;

    IF e.FACTURA_NUMERO IS NOT NULL THEN
        -- The product's lines of the invoice, and apart those of the returned unit: a quantity in a
        -- unit is worth what the customer paid for that unit on the invoice.
        SELECT sum(d.CANTIDAD_ST) AS q, sum(d.DEVUELTO_ST) AS devuelto, sum(d.VALOR_BRUTO) AS b, sum(d.VALOR_DESCUENTO_P) AS dp,
               sum(d.VALOR_DESCUENTO_C) AS dc, sum(d.VALOR_IVA) AS iva,
               (array_agg(d.DESCUENTO_PRODUCTO ORDER BY d.CORR_INGRESO))[1] AS dsc,
               sum(d.CANTIDAD_UM) FILTER (WHERE d.CODIGO_UM = um) AS q_um,
               sum(d.CANTIDAD_ST) FILTER (WHERE d.CODIGO_UM = um) AS q_st_um,
               sum(d.VALOR_BRUTO) FILTER (WHERE d.CODIGO_UM = um) AS b_um,
               sum(d.VALOR_DESCUENTO_P) FILTER (WHERE d.CODIGO_UM = um) AS dp_um,
               sum(d.VALOR_DESCUENTO_C) FILTER (WHERE d.CODIGO_UM = um) AS dc_um,
               sum(d.VALOR_IVA) FILTER (WHERE d.CODIGO_UM = um) AS iva_um,
               (array_agg(d.DESCUENTO_PRODUCTO ORDER BY d.CORR_INGRESO) FILTER (WHERE d.CODIGO_UM = um))[1] AS dsc_um
          INTO f
          FROM FA_FACTURA_DET d
         WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = e.FACTURA_SUCURSAL AND d.CODIGO_SERIE = e.FACTURA_SERIE
           AND d.NUMERO_FACTURA = e.FACTURA_NUMERO AND d.CODIGO_PRODUCTO = producto;
        IF f.q IS NULL THEN
            RAISE EXCEPTION 'El producto % no está en la factura %-%', rtrim(producto), rtrim(e.FACTURA_SERIE), e.FACTURA_NUMERO
                  USING ERRCODE = 'P0001';
        END IF;
        -- The product's quantity on this return with this line as sent, within what is pending.
        SELECT st + coalesce(sum(l.CANTIDAD_ST), 0) INTO q_producto
          FROM FA_DEVOLUCION_DET l
         WHERE l.CODIGO_EMPRESA = empresa AND l.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
           AND l.NUMERO_DEVOLUCION = e.NUMERO_DEVOLUCION AND l.CODIGO_PRODUCTO = producto AND l.CODIGO_UM <> um;
        -- What is pending of the product (fa_devolucion_pendiente's figure, for this product alone):
        -- sold less returned less what the other pending returns of the invoice hold.
        SELECT f.q - f.devuelto - coalesce(sum(l.CANTIDAD_ST), 0) INTO pendiente
          FROM FA_DEVOLUCION_ENC x
          JOIN FA_DEVOLUCION_DET l ON l.CODIGO_EMPRESA = x.CODIGO_EMPRESA AND l.CODIGO_SUCURSAL = x.CODIGO_SUCURSAL
                                  AND l.NUMERO_DEVOLUCION = x.NUMERO_DEVOLUCION
         WHERE x.CODIGO_EMPRESA = empresa AND x.FACTURA_SUCURSAL = e.FACTURA_SUCURSAL
           AND x.FACTURA_SERIE = e.FACTURA_SERIE AND x.FACTURA_NUMERO = e.FACTURA_NUMERO AND x.ESTADO_DEVOLUCION = 'P'
           AND (x.CODIGO_SUCURSAL, x.NUMERO_DEVOLUCION) IS DISTINCT FROM (e.CODIGO_SUCURSAL, e.NUMERO_DEVOLUCION)
           AND l.CODIGO_PRODUCTO = producto;
        IF q_producto > coalesce(pendiente, 0) THEN
            RAISE EXCEPTION 'La cantidad a devolver del producto % (%) excede lo pendiente de devolver de la factura %-% (%)',
                  rtrim(producto), trim_scale(q_producto), rtrim(e.FACTURA_SERIE), e.FACTURA_NUMERO,
                  trim_scale(greatest(coalesce(pendiente, 0), 0)) USING ERRCODE = 'P0001';
        END IF;
        IF f.q_um > 0 THEN
            -- Per unit of that unit, net of the same discounts; what goes beyond the invoice's
            -- quantity in that unit, at the product's other lines per stock unit.
            cubierta := least(cantidad, f.q_um);
            resto := st - round(cubierta * factor, 5);
            otras := f.q - f.q_st_um;
            bruto := round(cubierta * f.b_um / f.q_um
                           + CASE WHEN resto > 0 AND otras > 0 THEN resto * (f.b - f.b_um) / otras ELSE 0 END, 2);
            dp := round(cubierta * f.dp_um / f.q_um
                        + CASE WHEN resto > 0 AND otras > 0 THEN resto * (f.dp - f.dp_um) / otras ELSE 0 END, 2);
            dc := round(cubierta * f.dc_um / f.q_um
                        + CASE WHEN resto > 0 AND otras > 0 THEN resto * (f.dc - f.dc_um) / otras ELSE 0 END, 2);
            iva := round(cubierta * f.iva_um / f.q_um
                         + CASE WHEN resto > 0 AND otras > 0 THEN resto * (f.iva - f.iva_um) / otras ELSE 0 END, 2);
            dsc := f.dsc_um;
        ELSE
            -- A unit the invoice did not sell: the product's lines in proportion to the stock quantity.
            bruto := round(st * f.b / f.q, 2);
            dp := round(st * f.dp / f.q, 2);
            dc := round(st * f.dc / f.q, 2);
            iva := round(st * f.iva / f.q, 2);
            dsc := f.dsc;
        END IF;
    ELSE
        fac := jsonb_populate_record(NULL::FA_FACTURA_ENC, fa_terminos_precio(to_jsonb(e)));
        SELECT * INTO p FROM fa_factura_linea(fac, producto, um, cantidad);
        bruto := p.valor_bruto;
        dp := p.valor_descuento_p;
        dc := p.valor_descuento_c;
        iva := p.valor_iva;
        dsc := p.descuento_producto;
    END IF;
    c := fa_devolucion_cifras(bruto, dp, dc, iva, cantidad, porcentaje);

    INSERT INTO FA_DEVOLUCION_DET AS d (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, CODIGO_PRODUCTO, CODIGO_UM,
                                        CANTIDAD_UM, CANTIDAD_ST, CODIGO_BODEGA, CODIGO_UBICA, VALOR_MOTIVO,
                                        PORCENTAJE_APLICADO, PRECIO_UM, DESCUENTO_PRODUCTO, PRECIO_UM_NETO, PRECIO_UM_IVA,
                                        VALOR_BRUTO, VALOR_DESCUENTO_P, VALOR_DESCUENTO_C, VALOR_NETO, VALOR_IVA,
                                        VALOR_TOTAL, BRUTO_APLICADO, DP_APLICADO, DC_APLICADO, NETO_APLICADO, IVA_APLICADO,
                                        TOTAL_APLICADO)
    VALUES (empresa, e.CODIGO_SUCURSAL, e.NUMERO_DEVOLUCION, producto, um, cantidad, st, bodega, ubica, estado, porcentaje,
            c.precio_um, coalesce(dsc, 0), c.precio_um_neto, c.precio_um_iva, bruto, dp, dc, c.valor_neto, iva,
            c.valor_total, c.bruto_aplicado, c.dp_aplicado, c.dc_aplicado, c.neto_aplicado, c.iva_aplicado,
            c.total_aplicado)
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, CODIGO_PRODUCTO, CODIGO_UM)
    DO UPDATE SET CANTIDAD_UM = excluded.CANTIDAD_UM, CANTIDAD_ST = excluded.CANTIDAD_ST,
                  CODIGO_BODEGA = excluded.CODIGO_BODEGA, CODIGO_UBICA = excluded.CODIGO_UBICA,
                  VALOR_MOTIVO = excluded.VALOR_MOTIVO, PORCENTAJE_APLICADO = excluded.PORCENTAJE_APLICADO,
                  PRECIO_UM = excluded.PRECIO_UM, DESCUENTO_PRODUCTO = excluded.DESCUENTO_PRODUCTO,
                  PRECIO_UM_NETO = excluded.PRECIO_UM_NETO, PRECIO_UM_IVA = excluded.PRECIO_UM_IVA,
                  VALOR_BRUTO = excluded.VALOR_BRUTO, VALOR_DESCUENTO_P = excluded.VALOR_DESCUENTO_P,
                  VALOR_DESCUENTO_C = excluded.VALOR_DESCUENTO_C, VALOR_NETO = excluded.VALOR_NETO,
                  VALOR_IVA = excluded.VALOR_IVA, VALOR_TOTAL = excluded.VALOR_TOTAL,
                  BRUTO_APLICADO = excluded.BRUTO_APLICADO, DP_APLICADO = excluded.DP_APLICADO,
                  DC_APLICADO = excluded.DC_APLICADO, NETO_APLICADO = excluded.NETO_APLICADO,
                  IVA_APLICADO = excluded.IVA_APLICADO, TOTAL_APLICADO = excluded.TOTAL_APLICADO;
END
$funcion$;
COMMENT ON FUNCTION fa_devolucion_graba_linea(FA_DEVOLUCION_ENC, bpchar, bpchar, numeric, bpchar, bpchar, numeric, bpchar,
                                               boolean) IS
    'Checks, values and writes (adds or replaces) a line of a taken return from its stored header, the office''s or a till''s';
REVOKE ALL ON FUNCTION fa_devolucion_graba_linea(FA_DEVOLUCION_ENC, bpchar, bpchar, numeric, bpchar, bpchar, numeric, bpchar,
                                                 boolean)
    FROM PUBLIC, qev_usuarios, qev_administradores;

-- The return header's own columns and guards, for its save (abc_fa_devolucion_enc). A new return
-- is against a posted invoice of the company (required when FACTURA_EN_DEVOLUCION is 'R'), whose
-- terms and rates it takes; without one, the terms sent, the IVA % of the parameters and the rates
-- of the currencies; a stored one keeps its invoice and that invoice's terms. The cost kind is the
-- parameters' when they fix it ('A', 'O'), else the one sent; 'O' needs an invoice. The date within
-- the period; a new return without a number takes the branch's next.
CREATE OR REPLACE FUNCTION fa_devolucion_enc_valores(modo_abc integer, antes FA_DEVOLUCION_ENC, nuevo FA_DEVOLUCION_ENC)
    RETURNS FA_DEVOLUCION_ENC
    LANGUAGE plpgsql
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa    constant char(5) := nuevo.CODIGO_EMPRESA;
    fac        FA_FACTURA_ENC;
    con_fac    boolean;
    requerida  char(1);
    costo_par  char(1);
    iva        numeric;
    t          record;
BEGIN
    IF modo_abc = 1 THEN
        con_fac := nuevo.FACTURA_NUMERO IS NOT NULL AND nuevo.FACTURA_SERIE IS NOT NULL AND nuevo.FACTURA_SUCURSAL IS NOT NULL;
    ELSE
        con_fac := antes.FACTURA_NUMERO IS NOT NULL;
    END IF;
    SELECT p.FACTURA_EN_DEVOLUCION, p.COSTO_A_DEVOLVER, i.PORCENTAJE_IMPUESTO INTO requerida, costo_par, iva
      FROM FA_PARAMETRO p
      LEFT JOIN GN_IMPUESTO i ON i.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND i.CODIGO_IMPUESTO = p.IMPUESTO_IVA
     WHERE p.CODIGO_EMPRESA = empresa;
    IF modo_abc = 1 AND NOT con_fac AND requerida IS DISTINCT FROM 'O' THEN
        RAISE EXCEPTION 'La devolución debe indicar la factura de la venta' USING ERRCODE = 'P0001';
    END IF;
    IF con_fac THEN
        SELECT * INTO fac FROM FA_FACTURA_ENC f
         WHERE f.CODIGO_EMPRESA = empresa
           AND f.CODIGO_SUCURSAL = coalesce(antes.FACTURA_SUCURSAL, nuevo.FACTURA_SUCURSAL)
           AND f.CODIGO_SERIE = coalesce(antes.FACTURA_SERIE, nuevo.FACTURA_SERIE)
           AND f.NUMERO_FACTURA = coalesce(antes.FACTURA_NUMERO, nuevo.FACTURA_NUMERO)
           FOR NO KEY UPDATE;
        IF modo_abc = 1 AND fac.ESTADO_FACTURA IS DISTINCT FROM 'F' THEN
            RAISE EXCEPTION 'La factura %-% de la sucursal % no existe o no está facturada',
                  rtrim(nuevo.FACTURA_SERIE), nuevo.FACTURA_NUMERO, rtrim(nuevo.FACTURA_SUCURSAL) USING ERRCODE = 'P0001';
        END IF;
    END IF;
    nuevo.COSTO_A_DEVOLVER := CASE WHEN costo_par IN ('A', 'O') THEN costo_par ELSE nuevo.COSTO_A_DEVOLVER END;
    IF nuevo.COSTO_A_DEVOLVER = 'O' AND NOT con_fac THEN
        RAISE EXCEPTION 'Sin factura de referencia la devolución solo puede registrarse al costo actual (A)'
              USING ERRCODE = 'P0001';
    END IF;
    IF modo_abc = 1 OR nuevo.FECHA_DEVOLUCION IS DISTINCT FROM antes.FECHA_DEVOLUCION THEN
        PERFORM fa_periodo_facturacion(empresa, nuevo.FECHA_DEVOLUCION);
    END IF;

    IF con_fac THEN
        -- The invoice's terms: a new return takes them, a stored one keeps those it took.
        nuevo := jsonb_populate_record(nuevo, (SELECT jsonb_object_agg(x.key, x.value)
                                                 FROM jsonb_each(CASE WHEN modo_abc = 1 THEN to_jsonb(fac) ELSE to_jsonb(antes) END) x
                                                WHERE x.key IN ('codigo_cliente', 'codigo_vendedor', 'codigo_moneda', 'exportacion',
                                                                'porcentaje_iva', 'descuento_cliente', 'descuento_dispositivo',
                                                                'descuento_transaccion', 'tasa_moneda_base', 'tasa_cliente',
                                                                'tasa_dolar')));
        nuevo.FACTURA_SUCURSAL := fac.CODIGO_SUCURSAL;
        nuevo.FACTURA_SERIE := fac.CODIGO_SERIE;
        nuevo.FACTURA_NUMERO := fac.NUMERO_FACTURA;
    ELSE
        IF NOT (coalesce(nuevo.DESCUENTO_CLIENTE, 0) BETWEEN 0 AND 100
                AND coalesce(nuevo.DESCUENTO_DISPOSITIVO, 0) BETWEEN 0 AND 100
                AND coalesce(nuevo.DESCUENTO_TRANSACCION, 0) BETWEEN 0 AND 100) THEN
            RAISE EXCEPTION 'Los descuentos deben estar entre 0 y 100 %%' USING ERRCODE = 'P0001';
        END IF;
        IF iva IS NULL THEN
            RAISE EXCEPTION 'Se detectó que no ha definido el IMPUESTO QUE IDENTIFICA EL IVA por lo que no podrá continuar hasta que lo defina en GENERALES --> PARAMETROS --> FACTURACION'
                  USING ERRCODE = 'P0001';
        END IF;
        SELECT * INTO t FROM fa_tasas_documento(empresa, nuevo.CODIGO_MONEDA, nuevo.CODIGO_CLIENTE) x;
        nuevo.EXPORTACION := coalesce(nuevo.EXPORTACION, 'N');
        nuevo.DESCUENTO_CLIENTE := coalesce(nuevo.DESCUENTO_CLIENTE, 0);
        nuevo.DESCUENTO_DISPOSITIVO := coalesce(nuevo.DESCUENTO_DISPOSITIVO, 0);
        nuevo.DESCUENTO_TRANSACCION := coalesce(nuevo.DESCUENTO_TRANSACCION, 0);
        nuevo.PORCENTAJE_IVA := coalesce(antes.PORCENTAJE_IVA, iva);
        nuevo.TASA_MONEDA_BASE := coalesce(nullif(t.tasa_base, 0), 1);
        nuevo.TASA_CLIENTE := coalesce(nullif(t.tasa_cliente, 0), 1);
        nuevo.TASA_DOLAR := coalesce(nullif(t.tasa_dolar, 0), 1);
        nuevo.FACTURA_SUCURSAL := NULL;
        nuevo.FACTURA_SERIE := NULL;
        nuevo.FACTURA_NUMERO := NULL;
    END IF;
    IF modo_abc = 1 AND nuevo.NUMERO_DEVOLUCION IS NULL THEN
        SELECT c.numero INTO nuevo.NUMERO_DEVOLUCION FROM fa_correlativo(empresa, nuevo.CODIGO_SUCURSAL, 'D') c;
    END IF;
    RETURN nuevo;
END
$funcion$;
COMMENT ON FUNCTION fa_devolucion_enc_valores(integer, FA_DEVOLUCION_ENC, FA_DEVOLUCION_ENC) IS
    'A return header to save: its invoice and that invoice''s terms, or the terms sent; its cost kind, date and number';
REVOKE ALL ON FUNCTION fa_devolucion_enc_valores(integer, FA_DEVOLUCION_ENC, FA_DEVOLUCION_ENC)
    FROM PUBLIC, qev_usuarios, qev_administradores;

-- The lines of a return without an invoice, valued again from its stored header (its terms changed).
CREATE OR REPLACE FUNCTION fa_devolucion_reprecia(encabezado FA_DEVOLUCION_ENC) RETURNS void
    LANGUAGE plpgsql
AS $funcion$
DECLARE
    e FA_DEVOLUCION_ENC := fa_devolucion_reprecia.encabezado;
    l record;
BEGIN
    IF e.FACTURA_NUMERO IS NOT NULL THEN
        RETURN;
    END IF;
    FOR l IN SELECT * FROM FA_DEVOLUCION_DET d
              WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                AND d.NUMERO_DEVOLUCION = e.NUMERO_DEVOLUCION
              ORDER BY d.CODIGO_PRODUCTO, d.CODIGO_UM LOOP
        PERFORM fa_devolucion_graba_linea(e, l.CODIGO_PRODUCTO, l.CODIGO_UM, l.CANTIDAD_UM, l.CODIGO_BODEGA, l.CODIGO_UBICA,
                                          l.PORCENTAJE_APLICADO, l.VALOR_MOTIVO);
    END LOOP;
END
$funcion$;
COMMENT ON FUNCTION fa_devolucion_reprecia(FA_DEVOLUCION_ENC) IS
    'Values again the lines of a return without an invoice from its stored header';
REVOKE ALL ON FUNCTION fa_devolucion_reprecia(FA_DEVOLUCION_ENC) FROM PUBLIC, qev_usuarios, qev_administradores;

-- The line save: adds or replaces the line of a product and unit of a pending return, valued from
-- the header as stored, under the invoice's and the return's locks.
CREATE OR REPLACE PROCEDURE abc_fa_devolucion_det(
        codigo_empresa      bpchar,
        codigo_sucursal     bpchar,
        numero_devolucion   integer,
        codigo_cliente      integer DEFAULT NULL,
        codigo_moneda       bpchar  DEFAULT NULL,
        fecha_devolucion    date    DEFAULT NULL,
        exportacion         bpchar  DEFAULT NULL,
        codigo_nivel        bpchar  DEFAULT NULL,
        descuento_tran      numeric DEFAULT NULL,
        porc_iva            numeric DEFAULT NULL,
        costo_a_devolver    bpchar  DEFAULT NULL,
        factura_sucursal    bpchar  DEFAULT NULL,
        factura_serie       bpchar  DEFAULT NULL,
        factura_numero      integer DEFAULT NULL,
        codigo_producto     bpchar  DEFAULT NULL,
        codigo_um           bpchar  DEFAULT NULL,
        codigo_bodega       bpchar  DEFAULT NULL,
        codigo_ubica        bpchar  DEFAULT NULL,
        cantidad_um         numeric DEFAULT NULL,
        porcentaje_aplicado numeric DEFAULT NULL,
        valor_motivo        bpchar  DEFAULT NULL)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $procedimiento$
BEGIN
    PERFORM fa_devolucion_graba_linea(fa_devolucion_toma(abc_fa_devolucion_det.codigo_empresa,
                                                         abc_fa_devolucion_det.codigo_sucursal,
                                                         abc_fa_devolucion_det.numero_devolucion),
                                      abc_fa_devolucion_det.codigo_producto, abc_fa_devolucion_det.codigo_um,
                                      abc_fa_devolucion_det.cantidad_um, abc_fa_devolucion_det.codigo_bodega,
                                      abc_fa_devolucion_det.codigo_ubica, abc_fa_devolucion_det.porcentaje_aplicado,
                                      abc_fa_devolucion_det.valor_motivo);
END
$procedimiento$;
COMMENT ON PROCEDURE abc_fa_devolucion_det IS
    'Return line save: adds or replaces the line of a product and unit, valued from the stored header, never beyond what the invoice has pending';

-- A user's update of a return header: the cancellation (to 'X', with an active ANDEV reason, by
-- AUT or by OPE as its creator; the database stamps who and when) or the print counter alone (IMP
-- or AUT, one up). The authorisation is the routine's.
CREATE OR REPLACE FUNCTION fa_devolucion_enc_cambio() RETURNS trigger
    LANGUAGE plpgsql
AS $funcion$
BEGIN
    IF NEW.ESTADO_DEVOLUCION = 'X' AND OLD.ESTADO_DEVOLUCION IS DISTINCT FROM 'X' THEN
        PERFORM fa_exige_motivo_anulacion(NEW.CODIGO_EMPRESA, 'ANDEV', NEW.VALOR_MOTIVO);
        IF NOT qev_sentencia_del_sistema() THEN
            PERFORM qev_exige_derecho_creador(OLD.USUARIO_CREACION, 'la devolución ' || OLD.NUMERO_DEVOLUCION, 'anular');
        END IF;
        NEW.USUARIO_CANCELO := qev_usuario();
        NEW.FECHA_CANCELO := getdate();
        RETURN NEW;
    END IF;
    IF qev_sentencia_del_sistema() THEN
        RETURN NEW;
    END IF;
    IF (to_jsonb(NEW) - 'corr_impresion') = (to_jsonb(OLD) - 'corr_impresion')
       AND NEW.CORR_IMPRESION IS DISTINCT FROM OLD.CORR_IMPRESION THEN
        IF NOT (gn_tiene_permiso('IMP') OR gn_tiene_permiso('AUT')) THEN
            PERFORM gn_exige_permiso('IMP');
        END IF;
        NEW.CORR_IMPRESION := coalesce(OLD.CORR_IMPRESION, 0) + 1;
        RETURN NEW;
    END IF;
    IF NEW.ESTADO_DEVOLUCION IS DISTINCT FROM OLD.ESTADO_DEVOLUCION THEN
        RAISE EXCEPTION 'Se detectó que el documento % no puede pasar del estado % al estado %',
              concat_ws('-', rtrim(OLD.CODIGO_EMPRESA), rtrim(OLD.CODIGO_SUCURSAL), OLD.NUMERO_DEVOLUCION),
              OLD.ESTADO_DEVOLUCION, NEW.ESTADO_DEVOLUCION USING ERRCODE = 'P0001';
    END IF;
    IF OLD.ESTADO_DEVOLUCION <> 'P' THEN
        RAISE EXCEPTION 'Se detectó que el documento % ya no está pendiente, IMPOSIBLE MODIFICARLO',
              concat_ws('-', rtrim(OLD.CODIGO_EMPRESA), rtrim(OLD.CODIGO_SUCURSAL), OLD.NUMERO_DEVOLUCION)
              USING ERRCODE = 'P0001';
    END IF;
    PERFORM qev_exige_derecho_creador(OLD.USUARIO_CREACION, 'la devolución ' || OLD.NUMERO_DEVOLUCION);
    RETURN NEW;
END
$funcion$;
COMMENT ON FUNCTION fa_devolucion_enc_cambio() IS
    'Before a return header changes: the cancellation''s reason, right and stamps; a user''s print counter; nothing else of a user';
CREATE OR REPLACE TRIGGER TR_FA_DEVOLUCION_ENC_CAMBIO BEFORE UPDATE ON FA_DEVOLUCION_ENC
    FOR EACH ROW EXECUTE FUNCTION fa_devolucion_enc_cambio();

-- The return's machinery: its totals from its lines; only a pending return changes, with its lines
-- and remarks, an authorised or cancelled one only in the header's free columns; pending, then
-- authorised or cancelled, never back; the remarks the form writes itself, AUT or OPE as the
-- return's creator (the owner's routines and cascades pass).
CALL qev_registra_documento(
    encabezado => 'FA_DEVOLUCION_ENC', llave => :'llave_devolucion', prefijo => 'fa_devolucion', nombre => 'a return',
    columna_estado => 'ESTADO_DEVOLUCION', pendientes => 'P', transiciones => 'P>A, P>X', libres => :'libres_devolucion',
    lineas => 'FA_DEVOLUCION_DET',
    sumas_lineas => 'MONTO_BRUTO = VALOR_BRUTO; MONTO_DESCUENTO_P = VALOR_DESCUENTO_P; MONTO_DESCUENTO_C = VALOR_DESCUENTO_C;'
                    ' MONTO_NETO = VALOR_NETO; MONTO_IVA = VALOR_IVA; MONTO_TOTAL = VALOR_TOTAL;'
                    ' BRUTO_APLICADO = BRUTO_APLICADO; DP_APLICADO = DP_APLICADO; DC_APLICADO = DC_APLICADO;'
                    ' NETO_APLICADO = NETO_APLICADO; IVA_APLICADO = IVA_APLICADO; TOTAL_APLICADO = TOTAL_APLICADO',
    hijas => 'FA_DEVOLUCION_OBS', derecho_funcion => 'fa_devolucion_obs_derecho',
    derecho => $$PERFORM qev_exige_derecho_creador(creador, 'la devolución ' || f.NUMERO_DEVOLUCION)$$,
    -- Its invoice locked first; a line's delete takes the return as its save does.
    toma_bloquea => 'fa_devolucion_bloquea_factura', linea_que => 'modificar',
    parametros => 'codigo_empresa, codigo_sucursal, INOUT numero_devolucion, fecha_devolucion, fecha_contabilidad,
                   costo_a_devolver, factura_sucursal, factura_numero, factura_serie, exportacion, porcentaje_iva,
                   descuento_cliente, descuento_dispositivo, descuento_transaccion, codigo_cliente, codigo_nivel_precio,
                   codigo_vendedor, codigo_moneda, tasa_cliente, tasa_moneda_base, tasa_dolar',
    fijas => 'PORCENTAJE_IVA, FACTURA_SUCURSAL, FACTURA_SERIE, FACTURA_NUMERO',
    permiso_alta => $$PERFORM gn_exige_permiso('OPE')$$, reprecia_cambio => 'fa_devolucion_reprecia(e)');
COMMENT ON PROCEDURE abc_fa_devolucion_enc IS
    'Return header save: 1 inserts a pending return (against a posted invoice, whose terms it takes), 3 updates a pending one, 2 deletes one';

-- An invoice with returns pending or authorised is not cancelled: their goods would come back
-- twice. (The cancellation holds the invoice's lock, as every return save does.)
CREATE OR REPLACE FUNCTION fa_factura_con_devoluciones() RETURNS trigger
    LANGUAGE plpgsql
AS $funcion$
BEGIN
    IF EXISTS (SELECT FROM FA_DEVOLUCION_ENC d
                WHERE d.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND d.FACTURA_SUCURSAL = NEW.CODIGO_SUCURSAL
                  AND d.FACTURA_SERIE = NEW.CODIGO_SERIE AND d.FACTURA_NUMERO = NEW.NUMERO_FACTURA
                  AND d.ESTADO_DEVOLUCION IN ('P', 'A')) THEN
        RAISE EXCEPTION 'La factura % tiene devoluciones, IMPOSIBLE ANULARLA', NEW.NUMERO_FACTURA USING ERRCODE = 'P0001';
    END IF;
    RETURN NEW;
END
$funcion$;
COMMENT ON FUNCTION fa_factura_con_devoluciones() IS 'Refuses cancelling an invoice that has pending or authorised returns';
CREATE OR REPLACE TRIGGER TR_FA_FACTURA_ENC_DEVOLUCIONES BEFORE UPDATE OF ESTADO_FACTURA ON FA_FACTURA_ENC
    FOR EACH ROW WHEN (NEW.ESTADO_FACTURA = 'X' AND OLD.ESTADO_FACTURA = 'F')
    EXECUTE FUNCTION fa_factura_con_devoluciones();

-- What each line of a return adds to the day summary of its date and salesperson: its stock
-- quantity and its net recognised to the customer in the base currency (and in the comparison
-- currency), and the cost of what came back (rutinas/867_fa_estadisticas.sql). The authorisation
-- adds them and the rebuild sums the same figures.
CREATE OR REPLACE VIEW FA_RESUMENDIA_DEVOLUCION AS
SELECT e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.NUMERO_DEVOLUCION, e.ESTADO_DEVOLUCION, e.FECHA_DEVOLUCION AS FECHA_RESUMEN,
       CAST('FA' AS char(2)) AS ORIGEN, d.CODIGO_PRODUCTO, e.CODIGO_VENDEDOR, d.CANTIDAD_ST AS CANTIDAD_DEVUELTA_ST,
       round(d.NETO_APLICADO * e.TASA_MONEDA_BASE, 4) AS VALOR_DEVUELTO,
       round(d.NETO_APLICADO * e.TASA_DOLAR, 4) AS VALOR_DEVUELTO_DOLAR,
       c.COSTO_DEVUELTO
  FROM FA_DEVOLUCION_ENC e
  JOIN FA_DEVOLUCION_DET d ON d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
   AND d.NUMERO_DEVOLUCION = e.NUMERO_DEVOLUCION
  JOIN FA_DEVOLUCION_COSTO c ON c.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND c.CODIGO_SUCURSAL = d.CODIGO_SUCURSAL
   AND c.NUMERO_DEVOLUCION = d.NUMERO_DEVOLUCION AND c.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO AND c.CODIGO_UM = d.CODIGO_UM;
COMMENT ON VIEW FA_RESUMENDIA_DEVOLUCION IS
    'Lo que cada línea de devolución aporta al resumen diario de ventas (cantidad devuelta, neto aplicado en moneda base).';
REVOKE ALL ON FA_RESUMENDIA_DEVOLUCION FROM PUBLIC, qev_usuarios, qev_administradores;

-- Adds the returns of a company in a date range (or the one return given) to the day summary, one
-- row per product in key order.
CREATE OR REPLACE FUNCTION fa_resumen_dia_devoluciones(codigo_empresa bpchar, desde date, hasta date,
                                                       codigo_sucursal bpchar DEFAULT NULL,
                                                       numero_devolucion integer DEFAULT NULL) RETURNS integer
    LANGUAGE plpgsql SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
DECLARE
    filas integer;
BEGIN
    -- A range sums FA_RESUMENDIA_DEVOLUCION. One return (its authorisation) gets the view's figures
    -- from its lines read by the return's key, with the costs of FA_DEVOLUCION_COSTO worked out
    -- once per statement rather than looked up per line: the invoice's cost per stock unit of each
    -- product, else the cost the line's goods entered at (its location, product and unit on the
    -- return's movement of its warehouse), else 0.
    WITH e AS MATERIALIZED (
        SELECT x.* FROM FA_DEVOLUCION_ENC x
         WHERE x.CODIGO_EMPRESA = fa_resumen_dia_devoluciones.codigo_empresa
           AND x.CODIGO_SUCURSAL = fa_resumen_dia_devoluciones.codigo_sucursal
           AND x.NUMERO_DEVOLUCION = fa_resumen_dia_devoluciones.numero_devolucion
           AND x.FECHA_DEVOLUCION BETWEEN fa_resumen_dia_devoluciones.desde AND fa_resumen_dia_devoluciones.hasta
    ), fc AS MATERIALIZED (
        SELECT f.CODIGO_PRODUCTO AS p, sum(f.COSTO_TOTAL) / nullif(sum(f.CANTIDAD_ST), 0) AS costo
          FROM e JOIN FA_FACTURA_DET f ON f.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND f.CODIGO_SUCURSAL = e.FACTURA_SUCURSAL
                                      AND f.CODIGO_SERIE = e.FACTURA_SERIE AND f.NUMERO_FACTURA = e.FACTURA_NUMERO
         GROUP BY f.CODIGO_PRODUCTO
    ), mc AS MATERIALIZED (
        SELECT v.MOVIMIENTO_BODEGA AS b, m.CODIGO_UBICA AS u, m.CODIGO_PRODUCTO AS p, m.CODIGO_UM AS um,
               max(m.COSTO_UNITARIO_ST) AS costo
          FROM e
          JOIN FA_DEVOLUCION_INV_REF v ON v.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND v.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                                      AND v.NUMERO_DEVOLUCION = e.NUMERO_DEVOLUCION
          JOIN IN_MOVIMIENTO_DET m ON m.CODIGO_EMPRESA = v.CODIGO_EMPRESA AND m.CODIGO_BODEGA = v.MOVIMIENTO_BODEGA
                                  AND m.CODIGO_TIPO_MOVIMIENTO = v.MOVIMIENTO_TIPO AND m.NUMERO_MOVIMIENTO = v.MOVIMIENTO_NUMERO
         GROUP BY 1, 2, 3, 4
    ), s AS (
        SELECT e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.FECHA_DEVOLUCION AS FECHA_RESUMEN, CAST('FA' AS char(2)) AS ORIGEN,
               d.CODIGO_PRODUCTO, e.CODIGO_VENDEDOR, d.CANTIDAD_ST AS CANTIDAD_DEVUELTA_ST,
               round(d.NETO_APLICADO * e.TASA_MONEDA_BASE, 4) AS VALOR_DEVUELTO,
               round(d.NETO_APLICADO * e.TASA_DOLAR, 4) AS VALOR_DEVUELTO_DOLAR,
               round(d.CANTIDAD_ST * coalesce(fc.costo, mc.costo, 0), 10) AS COSTO_DEVUELTO
          FROM e
          JOIN FA_DEVOLUCION_DET d ON d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                                  AND d.NUMERO_DEVOLUCION = e.NUMERO_DEVOLUCION
          LEFT JOIN fc ON fc.p = d.CODIGO_PRODUCTO
          LEFT JOIN mc ON (mc.b, mc.u, mc.p, mc.um) = (d.CODIGO_BODEGA, d.CODIGO_UBICA, d.CODIGO_PRODUCTO, d.CODIGO_UM)
        UNION ALL
        SELECT f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.FECHA_RESUMEN, f.ORIGEN, f.CODIGO_PRODUCTO, f.CODIGO_VENDEDOR,
               f.CANTIDAD_DEVUELTA_ST, f.VALOR_DEVUELTO, f.VALOR_DEVUELTO_DOLAR, f.COSTO_DEVUELTO
          FROM FA_RESUMENDIA_DEVOLUCION f
         WHERE fa_resumen_dia_devoluciones.numero_devolucion IS NULL
           AND f.CODIGO_EMPRESA = fa_resumen_dia_devoluciones.codigo_empresa
           AND f.FECHA_RESUMEN BETWEEN fa_resumen_dia_devoluciones.desde AND fa_resumen_dia_devoluciones.hasta
           AND f.ESTADO_DEVOLUCION = 'A'
    )
    INSERT INTO FA_RESUMENDIA_PR AS r (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_RESUMEN, ORIGEN, CODIGO_PRODUCTO,
                                       CODIGO_VENDEDOR, CANTIDAD_DEVUELTA_ST, VALOR_DEVUELTO, VALOR_DEVUELTO_DOLAR,
                                       COSTO_DEVUELTO)
    SELECT s.CODIGO_EMPRESA, s.CODIGO_SUCURSAL, s.FECHA_RESUMEN, s.ORIGEN, s.CODIGO_PRODUCTO, s.CODIGO_VENDEDOR,
           sum(s.CANTIDAD_DEVUELTA_ST), sum(s.VALOR_DEVUELTO), sum(s.VALOR_DEVUELTO_DOLAR), sum(s.COSTO_DEVUELTO)
      FROM s
     GROUP BY s.CODIGO_EMPRESA, s.CODIGO_SUCURSAL, s.FECHA_RESUMEN, s.ORIGEN, s.CODIGO_PRODUCTO, s.CODIGO_VENDEDOR
     ORDER BY s.CODIGO_EMPRESA, s.CODIGO_SUCURSAL, s.FECHA_RESUMEN, s.ORIGEN, s.CODIGO_PRODUCTO, s.CODIGO_VENDEDOR
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_RESUMEN, ORIGEN, CODIGO_PRODUCTO, CODIGO_VENDEDOR)
    DO UPDATE SET CANTIDAD_DEVUELTA_ST = r.CANTIDAD_DEVUELTA_ST + excluded.CANTIDAD_DEVUELTA_ST,
                  VALOR_DEVUELTO = r.VALOR_DEVUELTO + excluded.VALOR_DEVUELTO,
                  VALOR_DEVUELTO_DOLAR = r.VALOR_DEVUELTO_DOLAR + excluded.VALOR_DEVUELTO_DOLAR,
                  COSTO_DEVUELTO = r.COSTO_DEVUELTO + excluded.COSTO_DEVUELTO;
    GET DIAGNOSTICS filas = ROW_COUNT;
    RETURN filas;
END
$funcion$;
COMMENT ON FUNCTION fa_resumen_dia_devoluciones(bpchar, date, date, bpchar, integer) IS
    'Adds the authorised returns of a date range (or one return) to the day summary of sales; the rows written';
REVOKE ALL ON FUNCTION fa_resumen_dia_devoluciones(bpchar, date, date, bpchar, integer)
    FROM PUBLIC, qev_usuarios, qev_administradores;

-- An earlier version's lock of a return's stock rows: the engine takes them.
DROP FUNCTION IF EXISTS fa_devolucion_bloquea(bpchar, bpchar, integer);

-- The authorisation. Under the invoice's and the return's locks: AUT, pending, with lines, within
-- the period, its invoice still posted. Against an invoice, each product again within what the
-- invoice has not had returned; its lines' returned quantity raised (lines of the return's units
-- first, then in their order); a product now returned whole takes the invoice's values less the earlier
-- returns' (so the returns add up to the invoice); the invoice's returned amount grows by what is
-- recognised. The goods enter stock dated as the return: at the current cost ('A') by one entry
-- movement per warehouse, or at the sale's cost ('O') by one goods income authorised at once,
-- which is no purchase. Then the day summary, and the return becomes 'A'.
CREATE OR REPLACE PROCEDURE fa_autoriza_devolucion(codigo_empresa bpchar, codigo_sucursal bpchar, numero_devolucion integer)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    -- One plan per statement for every call (most were planned again at each), by the tables' keys.
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off
AS $procedimiento$
#variable_conflict use_column
DECLARE
    empresa   constant char(5) := fa_autoriza_devolucion.codigo_empresa;
    sucursal  constant char(5) := fa_autoriza_devolucion.codigo_sucursal;
    numero    constant integer := fa_autoriza_devolucion.numero_devolucion;
    e         FA_DEVOLUCION_ENC;
    f         FA_FACTURA_ENC;
    bodegas   char(5)[];
    bodega    char(5);
    tipo      char(5);
    mov       integer;
    -- The entries' keys and their lines, made and not yet written.
    movs      in_llave_movimiento[] := '{}';
    m_lineas  IN_MOVIMIENTO_DET[];
    todas     IN_MOVIMIENTO_DET[] := '{}';
    tipo_ing  char(5);
    proveedor integer;
    num_ing   integer;
    corrs     integer[];
    tomas     numeric[];
    -- The first product beyond what the invoice has pending (its quantity and what is pending), and
    -- the products this return takes whole.
    excede    char(30);
    excede_q  numeric;
    excede_l  numeric;
    enteros   char(30)[];
    -- The adjustments of the products now returned whole: product, unit of the line, amounts.
    aj_pro    char(30)[];
    aj_um     char(5)[];
    aj_b      numeric[];
    aj_dp     numeric[];
    aj_dc     numeric[];
    aj_iva    numeric[];
BEGIN
    PERFORM qev_exige_empresa(empresa);
    PERFORM gn_exige_permiso('AUT');
    SELECT * INTO e FROM FA_DEVOLUCION_ENC d
     WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = sucursal AND d.NUMERO_DEVOLUCION = numero;
    IF FOUND AND e.FACTURA_NUMERO IS NOT NULL THEN
        SELECT * INTO f FROM FA_FACTURA_ENC x
         WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_SUCURSAL = e.FACTURA_SUCURSAL AND x.CODIGO_SERIE = e.FACTURA_SERIE
           AND x.NUMERO_FACTURA = e.FACTURA_NUMERO
           FOR NO KEY UPDATE;
    END IF;
    SELECT * INTO e FROM FA_DEVOLUCION_ENC d
     WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = sucursal AND d.NUMERO_DEVOLUCION = numero
       FOR NO KEY UPDATE;
    IF NOT FOUND OR e.ESTADO_DEVOLUCION <> 'P' THEN
        RAISE EXCEPTION 'Se detectó que la devolución % ya no está pendiente, IMPOSIBLE AUTORIZARLA', numero
              USING ERRCODE = 'P0001';
    END IF;
    SELECT array_agg(DISTINCT l.CODIGO_BODEGA ORDER BY l.CODIGO_BODEGA) INTO bodegas FROM FA_DEVOLUCION_DET l
     WHERE l.CODIGO_EMPRESA = empresa AND l.CODIGO_SUCURSAL = sucursal AND l.NUMERO_DEVOLUCION = numero;
    IF bodegas IS NULL THEN
        RAISE EXCEPTION 'La devolución % no tiene productos, IMPOSIBLE AUTORIZARLA', numero USING ERRCODE = 'P0001';
    END IF;
    PERFORM fa_periodo_facturacion(empresa, e.FECHA_DEVOLUCION);

    IF e.FACTURA_NUMERO IS NOT NULL THEN
        IF f.ESTADO_FACTURA IS DISTINCT FROM 'F' THEN
            RAISE EXCEPTION 'La factura %-% está anulada, IMPOSIBLE AUTORIZAR LA DEVOLUCIÓN', rtrim(e.FACTURA_SERIE),
                  e.FACTURA_NUMERO USING ERRCODE = 'P0001';
        END IF;
        -- Each product within what the invoice has not had returned. A product whose quantity here is
        -- all the invoice has pending of it is returned whole once this return is written: only those
        -- are looked at again for the adjustment below.
        SELECT (array_agg(x.producto ORDER BY x.producto) FILTER (WHERE x.q > coalesce(y.libre, 0)))[1],
               (array_agg(x.q ORDER BY x.producto) FILTER (WHERE x.q > coalesce(y.libre, 0)))[1],
               (array_agg(coalesce(y.libre, 0) ORDER BY x.producto) FILTER (WHERE x.q > coalesce(y.libre, 0)))[1],
               array_agg(x.producto) FILTER (WHERE x.q = y.libre)
          INTO excede, excede_q, excede_l, enteros
          FROM (SELECT l.CODIGO_PRODUCTO AS producto, sum(l.CANTIDAD_ST) AS q FROM FA_DEVOLUCION_DET l
                 WHERE l.CODIGO_EMPRESA = empresa AND l.CODIGO_SUCURSAL = sucursal AND l.NUMERO_DEVOLUCION = numero
                 GROUP BY l.CODIGO_PRODUCTO) x
          LEFT JOIN (SELECT d.CODIGO_PRODUCTO AS producto, sum(d.CANTIDAD_ST - d.DEVUELTO_ST) AS libre FROM FA_FACTURA_DET d
                      WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = e.FACTURA_SUCURSAL
                        AND d.CODIGO_SERIE = e.FACTURA_SERIE AND d.NUMERO_FACTURA = e.FACTURA_NUMERO
                      GROUP BY d.CODIGO_PRODUCTO) y ON y.producto = x.producto;
        IF excede IS NOT NULL THEN
            RAISE EXCEPTION 'La cantidad a devolver del producto % (%) excede lo pendiente de devolver de la factura %-% (%)',
                  rtrim(excede), trim_scale(excede_q), rtrim(e.FACTURA_SERIE), e.FACTURA_NUMERO, trim_scale(greatest(excede_l, 0))
                  USING ERRCODE = 'P0001';
        END IF;

        -- The returned quantity of each product over the invoice's lines of it: those of the
        -- return's units first, then in the lines' order, each up to what it has not had returned.
        -- (Worked out into arrays, then written by key: the invoice's lines are looked up by their
        -- key whatever the planner believes of the tables.)
        SELECT array_agg(x.corr), array_agg(least(x.libre, x.q - (x.hasta - x.libre))) INTO corrs, tomas
          FROM (SELECT d.corr, q.q, d.libre,
                       sum(d.libre) OVER (PARTITION BY q.p ORDER BY d.propia DESC, d.corr) AS hasta
                  FROM (SELECT l.CODIGO_PRODUCTO AS p, sum(l.CANTIDAD_ST) AS q, array_agg(l.CODIGO_UM) AS ums
                          FROM FA_DEVOLUCION_DET l
                         WHERE l.CODIGO_EMPRESA = empresa AND l.CODIGO_SUCURSAL = sucursal AND l.NUMERO_DEVOLUCION = numero
                         GROUP BY l.CODIGO_PRODUCTO) q
                 CROSS JOIN LATERAL (SELECT d.CORR_INGRESO AS corr, d.CANTIDAD_ST - d.DEVUELTO_ST AS libre,
                                            d.CODIGO_UM = ANY (q.ums) AS propia
                                       FROM FA_FACTURA_DET d
                                      WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = e.FACTURA_SUCURSAL
                                        AND d.CODIGO_SERIE = e.FACTURA_SERIE AND d.NUMERO_FACTURA = e.FACTURA_NUMERO
                                        AND d.CODIGO_PRODUCTO = q.p AND d.CANTIDAD_ST > d.DEVUELTO_ST) d
                OFFSET 0) x
         WHERE x.hasta - x.libre < x.q;
        UPDATE FA_FACTURA_DET d SET DEVUELTO_ST = d.DEVUELTO_ST + k.toma
          FROM unnest(corrs, tomas) k(corr, toma)
         WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = e.FACTURA_SUCURSAL AND d.CODIGO_SERIE = e.FACTURA_SERIE
           AND d.NUMERO_FACTURA = e.FACTURA_NUMERO AND d.CORR_INGRESO = k.corr;

        -- A product now returned whole: its last line here takes what the invoice charged less
        -- what this return's other lines and the earlier returns took.
        IF enteros IS NOT NULL THEN
            SELECT array_agg(u.p), array_agg(u.um), array_agg(fa.b - a.b), array_agg(fa.dp - a.dp), array_agg(fa.dc - a.dc),
                   array_agg(fa.iva - a.iva)
              INTO aj_pro, aj_um, aj_b, aj_dp, aj_dc, aj_iva
              FROM (SELECT l.CODIGO_PRODUCTO AS p, max(l.CODIGO_UM) AS um FROM FA_DEVOLUCION_DET l
                     WHERE l.CODIGO_EMPRESA = empresa AND l.CODIGO_SUCURSAL = sucursal AND l.NUMERO_DEVOLUCION = numero
                       AND l.CODIGO_PRODUCTO = ANY (enteros)
                     GROUP BY l.CODIGO_PRODUCTO) u
             CROSS JOIN LATERAL (SELECT sum(d.VALOR_BRUTO) AS b, sum(d.VALOR_DESCUENTO_P) AS dp, sum(d.VALOR_DESCUENTO_C) AS dc,
                                        sum(d.VALOR_IVA) AS iva, sum(d.CANTIDAD_ST) AS q, sum(d.DEVUELTO_ST) AS devuelto
                                   FROM FA_FACTURA_DET d
                                  WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = e.FACTURA_SUCURSAL
                                    AND d.CODIGO_SERIE = e.FACTURA_SERIE AND d.NUMERO_FACTURA = e.FACTURA_NUMERO
                                    AND d.CODIGO_PRODUCTO = u.p) fa
             CROSS JOIN LATERAL (SELECT sum(l.VALOR_BRUTO) AS b, sum(l.VALOR_DESCUENTO_P) AS dp, sum(l.VALOR_DESCUENTO_C) AS dc,
                                        sum(l.VALOR_IVA) AS iva
                                   FROM FA_DEVOLUCION_ENC x
                                   JOIN FA_DEVOLUCION_DET l ON l.CODIGO_EMPRESA = x.CODIGO_EMPRESA
                                                           AND l.CODIGO_SUCURSAL = x.CODIGO_SUCURSAL
                                                           AND l.NUMERO_DEVOLUCION = x.NUMERO_DEVOLUCION
                                  WHERE x.CODIGO_EMPRESA = empresa AND x.FACTURA_SUCURSAL = e.FACTURA_SUCURSAL
                                    AND x.FACTURA_SERIE = e.FACTURA_SERIE AND x.FACTURA_NUMERO = e.FACTURA_NUMERO
                                    AND (x.ESTADO_DEVOLUCION = 'A' OR (x.CODIGO_SUCURSAL, x.NUMERO_DEVOLUCION) = (sucursal, numero))
                                    AND l.CODIGO_PRODUCTO = u.p) a
             WHERE fa.q = fa.devuelto AND (fa.b, fa.dp, fa.dc, fa.iva) <> (a.b, a.dp, a.dc, a.iva);
        END IF;
        IF aj_pro IS NOT NULL THEN
            UPDATE FA_DEVOLUCION_DET d
               SET VALOR_BRUTO = x.b, VALOR_DESCUENTO_P = x.dp, VALOR_DESCUENTO_C = x.dc, VALOR_IVA = x.iva,
                   PRECIO_UM = (x.c).precio_um, PRECIO_UM_NETO = (x.c).precio_um_neto, PRECIO_UM_IVA = (x.c).precio_um_iva,
                   VALOR_NETO = (x.c).valor_neto, VALOR_TOTAL = (x.c).valor_total, BRUTO_APLICADO = (x.c).bruto_aplicado,
                   DP_APLICADO = (x.c).dp_aplicado, DC_APLICADO = (x.c).dc_aplicado, NETO_APLICADO = (x.c).neto_aplicado,
                   IVA_APLICADO = (x.c).iva_aplicado, TOTAL_APLICADO = (x.c).total_aplicado
              FROM (SELECT k.p, k.um, l.b, l.dp, l.dc, l.iva,
                           fa_devolucion_cifras(l.b, l.dp, l.dc, l.iva, l.CANTIDAD_UM, l.PORCENTAJE_APLICADO) AS c
                      FROM unnest(aj_pro, aj_um, aj_b, aj_dp, aj_dc, aj_iva) k(p, um, b, dp, dc, iva)
                     CROSS JOIN LATERAL (SELECT l.VALOR_BRUTO + k.b AS b, l.VALOR_DESCUENTO_P + k.dp AS dp,
                                                l.VALOR_DESCUENTO_C + k.dc AS dc, l.VALOR_IVA + k.iva AS iva, l.CANTIDAD_UM,
                                                l.PORCENTAJE_APLICADO
                                           FROM FA_DEVOLUCION_DET l
                                          WHERE l.CODIGO_EMPRESA = empresa AND l.CODIGO_SUCURSAL = sucursal
                                            AND l.NUMERO_DEVOLUCION = numero AND l.CODIGO_PRODUCTO = k.p
                                            AND l.CODIGO_UM = k.um) l
                    OFFSET 0) x
             WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = sucursal AND d.NUMERO_DEVOLUCION = numero
               AND d.CODIGO_PRODUCTO = x.p AND d.CODIGO_UM = x.um;
        END IF;

        UPDATE FA_FACTURA_ENC x
           SET MONTO_DEVOLUCION = x.MONTO_DEVOLUCION
                                  + (SELECT coalesce(sum(l.TOTAL_APLICADO), 0) FROM FA_DEVOLUCION_DET l
                                      WHERE l.CODIGO_EMPRESA = empresa AND l.CODIGO_SUCURSAL = sucursal
                                        AND l.NUMERO_DEVOLUCION = numero)
         WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_SUCURSAL = e.FACTURA_SUCURSAL AND x.CODIGO_SERIE = e.FACTURA_SERIE
           AND x.NUMERO_FACTURA = e.FACTURA_NUMERO;
    END IF;

    IF e.COSTO_A_DEVOLVER = 'A' THEN
        -- At the current cost: the engine values an entry line without a cost at its product's. One
        -- movement made per warehouse, all applied and authorised by one call (their lines and
        -- stock written once, in one pass). The engine takes the stock rows and products of all of
        -- them in key order, also when it applies the movements one after another (a product
        -- entering two warehouses).
        tipo := in_tipo_movimiento_parametro(empresa, 'TMOV_ENT_DEVOL');
        PERFORM fa_bloquea_correlativos(empresa, bodegas, tipo);
        FOREACH bodega IN ARRAY bodegas LOOP
            SELECT p.numero, p.directas INTO mov, m_lineas
              FROM in_movimiento_prepara(empresa, bodega, tipo, e.FECHA_DEVOLUCION, e.FECHA_CONTABILIDAD,
                                         format('Devolución %s', numero),
                                         ARRAY(SELECT ROW(l.CODIGO_UBICA, l.CODIGO_PRODUCTO, l.CODIGO_UM, l.CANTIDAD_UM)::in_linea_movimiento
                                                 FROM FA_DEVOLUCION_DET l
                                                WHERE l.CODIGO_EMPRESA = empresa AND l.CODIGO_SUCURSAL = sucursal
                                                  AND l.NUMERO_DEVOLUCION = numero AND l.CODIGO_BODEGA = bodega
                                                ORDER BY l.CODIGO_UBICA, l.CODIGO_PRODUCTO, l.CODIGO_UM),
                                         NULL) p;
            todas := todas || m_lineas;
            movs := movs || ROW(empresa, bodega, tipo, mov)::in_llave_movimiento;
        END LOOP;
        IF movs <> '{}' THEN
            PERFORM in_movimiento_aplica(movs, todas, 0, NULL);
        END IF;
        -- Their origin, the return.
        FOR bodega, mov IN SELECT k.codigo_bodega, k.numero_movimiento FROM unnest(movs) WITH ORDINALITY k ORDER BY k.ordinality LOOP
            PERFORM in_referencia_agrega(empresa, bodega, tipo, mov, 'DE', sucursal, numero::text);
            INSERT INTO FA_DEVOLUCION_INV_REF (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, MOVIMIENTO_BODEGA,
                                               MOVIMIENTO_TIPO, MOVIMIENTO_NUMERO)
            VALUES (empresa, sucursal, numero, bodega, tipo, mov);
        END LOOP;
    ELSE
        -- At the sale's cost: one goods income of the return's lines, each at the cost per stock
        -- unit its product left with (weighted over the invoice's lines) times its unit's factor.
        SELECT p.TIPO_INGRESO_DEVOL, p.PROV_INGRESO_DEVOL INTO tipo_ing, proveedor
          FROM FA_PARAMETRO p WHERE p.CODIGO_EMPRESA = empresa;
        IF tipo_ing IS NULL THEN
            RAISE EXCEPTION 'No se ha definido el tipo de ingreso para devoluciones en GENERALES --> PARAMETROS --> FACTURACION'
                  USING ERRCODE = 'P0001';
        END IF;
        IF proveedor IS NULL THEN
            RAISE EXCEPTION 'No se ha definido el proveedor para devoluciones en GENERALES --> PARAMETROS --> FACTURACION'
                  USING ERRCODE = 'P0001';
        END IF;
        -- The counters of the income's movements before its lines' stock rows.
        PERFORM fa_bloquea_correlativos(empresa, bodegas, in_tipo_movimiento_parametro(empresa, 'TMOV_INGRESO'));
        INSERT INTO IN_CORRELATIVO_INGRESO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO)
        VALUES (empresa, sucursal, tipo_ing)
        ON CONFLICT DO NOTHING;
        UPDATE IN_CORRELATIVO_INGRESO c
           SET ULTIMO_NUM_INGRESO = greatest(c.ULTIMO_NUM_INGRESO, in_usado_ing(c.CODIGO_EMPRESA, c.CODIGO_SUCURSAL,
                                                                                 c.CODIGO_TIPO_INGRESO)) + 1
         WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_SUCURSAL = sucursal AND c.CODIGO_TIPO_INGRESO = tipo_ing
        RETURNING c.ULTIMO_NUM_INGRESO INTO num_ing;
        INSERT INTO IN_INGRESO_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO, CODIGO_PROVEEDOR,
                                    FECHA_INGRESO, FECHA_CONTABILIDAD, OBSERVACION)
        VALUES (empresa, sucursal, tipo_ing, num_ing, proveedor, e.FECHA_DEVOLUCION, e.FECHA_CONTABILIDAD,
                format('Devolución %s', numero));
        -- Its lines carry no transit: the income is authorised at once, which then undoes none. Each
        -- comes with its stock quantity, worked out here as the lines' trigger would, once per statement.
        PERFORM set_config('qev.ingreso_directo', '1', true);
        INSERT INTO IN_INGRESO_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO, CODIGO_BODEGA,
                                    CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, CANTIDAD_PRODUCTO_UM, CANTIDAD_BONIFICADA_UM,
                                    CANTIDAD_ST, COSTO_UNITARIO_COMPRA)
        SELECT empresa, sucursal, tipo_ing, num_ing, l.CODIGO_BODEGA, l.CODIGO_UBICA, l.CODIGO_PRODUCTO, l.CODIGO_UM,
               l.CANTIDAD_UM, 0, round(l.CANTIDAD_UM * f.factor, 5), round(coalesce(c.costo, 0) * f.factor, 10)
          FROM FA_DEVOLUCION_DET l
          LEFT JOIN IN_PRODUCTO_UM u ON u.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND u.CODIGO_PRODUCTO = l.CODIGO_PRODUCTO
                                    AND u.CODIGO_UM = l.CODIGO_UM
         CROSS JOIN LATERAL (SELECT coalesce(nullif(u.FACTOR_CONVERSION, 0), in_factor(empresa, l.CODIGO_PRODUCTO, l.CODIGO_UM))
                                    ::numeric(15,5) AS factor) f
         -- The invoice's lines of the line's product alone, by key.
         CROSS JOIN LATERAL (SELECT sum(d.COSTO_TOTAL) / nullif(sum(d.CANTIDAD_ST), 0) AS costo
                               FROM FA_FACTURA_DET d
                              WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = e.FACTURA_SUCURSAL
                                AND d.CODIGO_SERIE = e.FACTURA_SERIE AND d.NUMERO_FACTURA = e.FACTURA_NUMERO
                                AND d.CODIGO_PRODUCTO = l.CODIGO_PRODUCTO) c
         WHERE l.CODIGO_EMPRESA = empresa AND l.CODIGO_SUCURSAL = sucursal AND l.NUMERO_DEVOLUCION = numero
         ORDER BY l.CODIGO_BODEGA, l.CODIGO_UBICA, l.CODIGO_PRODUCTO, l.CODIGO_UM;
        PERFORM set_config('qev.ingreso_directo', '0', true);
        PERFORM in_ingreso_autoriza(empresa, sucursal, tipo_ing, num_ing, false, true);
        INSERT INTO FA_DEVOLUCION_INV_REF (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, MOVIMIENTO_BODEGA,
                                           MOVIMIENTO_TIPO, MOVIMIENTO_NUMERO, INGRESO_TIPO, INGRESO_NUMERO)
        SELECT empresa, sucursal, numero, x.CODIGO_BODEGA, x.CODIGO_TIPO_MOVIMIENTO, x.NUMERO_MOVIMIENTO, tipo_ing, num_ing
          FROM IN_INGRESO_REFERENCIA x
         WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_SUCURSAL = sucursal AND x.CODIGO_TIPO_INGRESO = tipo_ing
           AND x.NUMERO_INGRESO = num_ing
         ORDER BY x.CODIGO_BODEGA, x.CODIGO_TIPO_MOVIMIENTO, x.NUMERO_MOVIMIENTO;
    END IF;

    PERFORM fa_resumen_dia_devoluciones(empresa, e.FECHA_DEVOLUCION, e.FECHA_DEVOLUCION, sucursal, numero);

    -- The totals owed to the lines written in this transaction, while the return is pending.
    SET CONSTRAINTS tr_totales_fa_devolucion_det, tr_totales_fa_devolucion_det_cambio IMMEDIATE;
    SET CONSTRAINTS tr_totales_fa_devolucion_det, tr_totales_fa_devolucion_det_cambio DEFERRED;
    UPDATE FA_DEVOLUCION_ENC d
       SET ESTADO_DEVOLUCION = 'A', USUARIO_AUTORIZACION = qev_usuario(), FECHA_AUTORIZACION = getdate()
     WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = sucursal AND d.NUMERO_DEVOLUCION = numero;
END
$procedimiento$;
COMMENT ON PROCEDURE fa_autoriza_devolucion(bpchar, bpchar, integer) IS
    'Authorises a pending return (AUT): never beyond what the invoice has pending; its goods into stock at current or original cost; the day summary';
