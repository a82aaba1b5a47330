-- Sales invoices: the invoicing period, pricing, the legal numbering of a series, the header and
-- line saves, the line delete, and the templates that keep the totals, the states and the guard.
--
-- What the programs call (every save SECURITY DEFINER, refusals P0001):
--
--   CALL abc_fa_factura_enc(modo_abc integer, codigo_empresa bpchar, codigo_sucursal bpchar,
--            codigo_serie bpchar, INOUT numero_factura integer, fecha_factura date,
--            fecha_contabilidad date, exportacion bpchar, porcentaje_iva numeric,
--            descuento_cliente numeric, descuento_dispositivo numeric, descuento_transaccion numeric,
--            codigo_cliente integer, codigo_condicion bpchar, codigo_nivel_precio bpchar,
--            codigo_vendedor bpchar, codigo_moneda bpchar, tasa_cliente numeric,
--            tasa_moneda_base numeric, tasa_dolar numeric, monto_efectivo numeric)
--        every parameter after modo_abc DEFAULT NULL; the CALL answers one row, numero_factura:
--        the number the invoice has (for a series 'A' or 'T', the one mode 1 took).
--        1 inserts a pending invoice (OPE), 3 updates a pending one, 2 deletes one (AUT, or OPE
--        as its creator). PORCENTAJE_IVA, the three rates and the three discounts are the
--        database's, whatever is sent (fa_descuentos_documento: the customer's from the customer,
--        the device's from the invoice's device row, FA_FACTURA_DESCUENTO, by its trigger).
--   CALL abc_fa_factura_det(codigo_empresa bpchar, codigo_sucursal bpchar, codigo_serie bpchar,
--            numero_factura integer, codigo_cliente integer, codigo_moneda bpchar, fecha_factura date,
--            exportacion bpchar, codigo_nivel bpchar, descuento_tran numeric, codigo_producto bpchar,
--            codigo_um bpchar, cantidad_um numeric, corr_ingreso integer)
--        adds or replaces the line of the product and unit, priced from the header as stored
--        (customer, currency, date, destination, level and discount sent are not used; neither is
--        corr_ingreso: a line keeps its sequence, a new one takes the next).
--   CALL fa_factura_det_elimina(codigo_empresa bpchar, codigo_sucursal bpchar, codigo_serie bpchar,
--            numero_factura integer, codigo_producto bpchar, codigo_um bpchar)
--   SELECT gn_serie_siguiente(codigo_empresa, codigo_sucursal, codigo_serie) -> integer
--        preview of the number the next invoice of a series 'A'/'T' would take (Null: none left).
--   SELECT fa_periodo_facturacion(codigo_empresa, fecha)   refuses a date outside the period.
--
-- Internal (not the users'): gn_serie_numero, fa_precio, fa_factura_linea; fa_periodo_facturacion_fecha,
-- the period's check of values read already (no data of its own: left to fa_periodo_facturacion's callers).

\set llave_factura 'CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA'
-- What posting, cancelling, printing and returns write in a posted invoice's header.
\set libres_factura 'CORR_IMPRESION, ESTADO_FACTURA, USUARIO_AUTORIZACION, FECHA_AUTORIZACION, USUARIO_CANCELO, FECHA_CANCELO, VALOR_MOTIVO, OBS_CANCELACION, MONTO_DEVOLUCION'

-- The invoicing period: from the first day of the working month (FA_PARAMETRO's MES_TRABAJO and
-- ANIO_TRABAJO, the current ones when Null) less HOLGURA_TRABAJO days (Null: 0) to its last day
-- plus them. fa_periodo_facturacion_fecha takes the three values read already (no statement of its
-- own: a caller that reads the parameters with other rows assigns its result) and gives the date
-- back; fa_periodo_facturacion reads them.
CREATE OR REPLACE FUNCTION fa_periodo_facturacion_fecha(fecha date, mes integer, anio integer, holgura integer)
    RETURNS date
    LANGUAGE plpgsql STABLE
AS $funcion$
DECLARE
    desde date;
    hasta date;
BEGIN
    IF fecha IS NULL THEN
        RETURN NULL;
    END IF;
    desde := make_date(coalesce(anio, extract(year FROM current_date)::integer),
                       coalesce(mes, extract(month FROM current_date)::integer), 1);
    hasta := (desde + interval '1 month')::date - 1 + coalesce(holgura, 0);
    desde := desde - coalesce(holgura, 0);
    IF fecha NOT BETWEEN desde AND hasta THEN
        RAISE EXCEPTION 'La fecha % está fuera del periodo de trabajo de facturación (% a %)',
              to_char(fecha, 'YYYY-MM-DD'), to_char(desde, 'YYYY-MM-DD'), to_char(hasta, 'YYYY-MM-DD') USING ERRCODE = 'P0001';
    END IF;
    RETURN fecha;
END
$funcion$;
COMMENT ON FUNCTION fa_periodo_facturacion_fecha(date, integer, integer, integer) IS
    'The date, refused outside the invoicing working period given by its month, year and slack days (Null: the current ones, 0)';

CREATE OR REPLACE FUNCTION fa_periodo_facturacion(codigo_empresa bpchar, fecha date) RETURNS void
    LANGUAGE plpgsql STABLE
AS $funcion$
#variable_conflict use_column
DECLARE
    mes     integer;
    anio    integer;
    holgura integer;
    dentro  date;
BEGIN
    IF fa_periodo_facturacion.fecha IS NULL THEN
        RETURN;
    END IF;
    SELECT p.MES_TRABAJO, p.ANIO_TRABAJO, p.HOLGURA_TRABAJO INTO mes, anio, holgura
      FROM FA_PARAMETRO p WHERE p.CODIGO_EMPRESA = fa_periodo_facturacion.codigo_empresa;
    -- An assignment of one call: evaluated directly, no statement.
    dentro := fa_periodo_facturacion_fecha(fa_periodo_facturacion.fecha, mes, anio, holgura);
END
$funcion$;
COMMENT ON FUNCTION fa_periodo_facturacion(bpchar, date) IS
    'Refuses a date outside the invoicing working period (FA_PARAMETRO month and year, the current ones when Null, plus or minus its slack days)';

-- The next number a range would give: after its last number, the number before its start and the
-- highest invoice of the series inside it, so a number set back in the series form is never
-- given again. Above NUMERO_FIN: the range has none left. In PL/pgSQL: its statement's plan is kept
-- by the connection (as a SQL-language function, which its subquery keeps from being inlined, its
-- body was planned anew at every invoice's number).
CREATE OR REPLACE FUNCTION gn_serie_candidato(codigo_empresa bpchar, codigo_sucursal bpchar, codigo_serie bpchar,
                                              numero_ini bigint, numero_fin bigint, numero_act bigint) RETURNS bigint
    LANGUAGE plpgsql STABLE
AS $funcion$
BEGIN
    RETURN greatest(gn_serie_candidato.numero_act, gn_serie_candidato.numero_ini - 1,
                    (SELECT max(f.NUMERO_FACTURA) FROM FA_FACTURA_ENC f
                      WHERE f.CODIGO_EMPRESA = gn_serie_candidato.codigo_empresa
                        AND f.CODIGO_SUCURSAL = gn_serie_candidato.codigo_sucursal
                        AND f.CODIGO_SERIE = gn_serie_candidato.codigo_serie
                        AND f.NUMERO_FACTURA BETWEEN gn_serie_candidato.numero_ini AND gn_serie_candidato.numero_fin)) + 1;
END
$funcion$;
COMMENT ON FUNCTION gn_serie_candidato(bpchar, bpchar, bpchar, bigint, bigint, bigint) IS
    'Next number of an authorised range: after its last number and every invoice inside it';

-- The number the next invoice of a series would take, as the invoice form previews it: from the
-- active range, else the pending ones in sequence order; Null when none has a number left.
CREATE OR REPLACE FUNCTION gn_serie_siguiente(codigo_empresa bpchar, codigo_sucursal bpchar, codigo_serie bpchar)
    RETURNS integer
    LANGUAGE sql STABLE
BEGIN ATOMIC
    SELECT x.siguiente::integer
      FROM (SELECT c.SECUENCIA, c.ESTADO_CORRELATIVO, c.NUMERO_FIN,
                   gn_serie_candidato(c.CODIGO_EMPRESA, c.CODIGO_SUCURSAL, c.CODIGO_SERIE, c.NUMERO_INI, c.NUMERO_FIN,
                                      c.NUMERO_ACT) AS siguiente
              FROM GN_SERIE_CORRELATIVO c
             WHERE c.CODIGO_EMPRESA = gn_serie_siguiente.codigo_empresa
               AND c.CODIGO_SUCURSAL = gn_serie_siguiente.codigo_sucursal
               AND c.CODIGO_SERIE = gn_serie_siguiente.codigo_serie
               AND c.ESTADO_CORRELATIVO IN ('A', 'P')) x
     WHERE x.siguiente <= x.NUMERO_FIN
     ORDER BY x.ESTADO_CORRELATIVO, x.SECUENCIA
     LIMIT 1;
END;
COMMENT ON FUNCTION gn_serie_siguiente(bpchar, bpchar, bpchar) IS
    'Preview of the number the next invoice of an automatic series takes; Null when no range has one left';

-- Takes the next legal number of a series, in the caller's transaction: under the series' lock
-- and its ranges' row locks (taken in sequence order, as the series form's save takes them), both
-- held to the end of the transaction (no one else takes the number; a rollback gives it back).
-- The active range gives it, else the first pending one, which becomes active; a range that gives
-- its last number, or has none left, is closed and the next pending one takes over. Fewer numbers
-- left in the range than its alert: the notice "Quedan <n> números autorizados en la serie <s>".
CREATE OR REPLACE FUNCTION gn_serie_numero(codigo_empresa bpchar, codigo_sucursal bpchar, codigo_serie bpchar)
    RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa  constant char(5) := gn_serie_numero.codigo_empresa;
    sucursal constant char(5) := gn_serie_numero.codigo_sucursal;
    serie    constant char(3) := gn_serie_numero.codigo_serie;
    r        record;
    numero   bigint;
    quedan   bigint;
    aviso    bigint;
BEGIN
    PERFORM gn_bloquea_serie(empresa, sucursal, serie);
    PERFORM FROM GN_SERIE_CORRELATIVO c
     WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_SUCURSAL = sucursal AND c.CODIGO_SERIE = serie
     ORDER BY c.SECUENCIA
       FOR UPDATE;
    FOR r IN SELECT c.SECUENCIA, c.NUMERO_INI, c.NUMERO_FIN, c.NUMERO_ACT, c.AVISO_CANT_FALTA, c.ESTADO_CORRELATIVO
               FROM GN_SERIE_CORRELATIVO c
              WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_SUCURSAL = sucursal AND c.CODIGO_SERIE = serie
                AND c.ESTADO_CORRELATIVO IN ('A', 'P')
              ORDER BY c.ESTADO_CORRELATIVO, c.SECUENCIA
    LOOP
        numero := gn_serie_candidato(empresa, sucursal, serie, r.NUMERO_INI, r.NUMERO_FIN, r.NUMERO_ACT);
        IF numero > r.NUMERO_FIN THEN
            UPDATE GN_SERIE_CORRELATIVO c SET ESTADO_CORRELATIVO = 'C'
             WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_SUCURSAL = sucursal AND c.CODIGO_SERIE = serie
               AND c.SECUENCIA = r.SECUENCIA;
            CONTINUE;
        END IF;
        UPDATE GN_SERIE_CORRELATIVO c
           SET NUMERO_ACT = numero,
               ESTADO_CORRELATIVO = CASE WHEN numero = r.NUMERO_FIN THEN 'C' ELSE 'A' END
         WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_SUCURSAL = sucursal AND c.CODIGO_SERIE = serie
           AND c.SECUENCIA = r.SECUENCIA;
        quedan := r.NUMERO_FIN - numero;
        aviso := r.AVISO_CANT_FALTA;
        IF quedan = 0 THEN
            -- The next pending range takes over at once, with its own numbers and alert.
            UPDATE GN_SERIE_CORRELATIVO c SET ESTADO_CORRELATIVO = 'A'
             WHERE (c.CODIGO_EMPRESA, c.CODIGO_SUCURSAL, c.CODIGO_SERIE, c.SECUENCIA)
                   = (SELECT p.CODIGO_EMPRESA, p.CODIGO_SUCURSAL, p.CODIGO_SERIE, p.SECUENCIA
                        FROM GN_SERIE_CORRELATIVO p
                       WHERE p.CODIGO_EMPRESA = empresa AND p.CODIGO_SUCURSAL = sucursal AND p.CODIGO_SERIE = serie
                         AND p.ESTADO_CORRELATIVO = 'P'
                       ORDER BY p.SECUENCIA LIMIT 1)
            RETURNING c.NUMERO_FIN - greatest(coalesce(c.NUMERO_ACT, c.NUMERO_INI - 1), c.NUMERO_INI - 1), c.AVISO_CANT_FALTA
                 INTO quedan, aviso;
            quedan := coalesce(quedan, 0);
            aviso := coalesce(aviso, r.AVISO_CANT_FALTA);
        END IF;
        IF quedan < aviso THEN
            PERFORM qev_aviso(format('Quedan %s números autorizados en la serie %s', quedan, rtrim(serie)));
        END IF;
        RETURN numero;
    END LOOP;
    RAISE EXCEPTION 'Se detectó que la serie % no tiene correlativos autorizados disponibles, IMPOSIBLE GENERAR LA FACTURA',
          rtrim(serie) USING ERRCODE = 'P0001';
END
$funcion$;
COMMENT ON FUNCTION gn_serie_numero(bpchar, bpchar, bpchar) IS
    'Takes the next legal number of a series from its authorised ranges, under their locks until the end of the transaction';
REVOKE ALL ON FUNCTION gn_serie_numero(bpchar, bpchar, bpchar) FROM PUBLIC, qev_usuarios, qev_administradores;

-- A reason (GN_MOTIVO of a type) a sales document names. A user's document needs an active reason of
-- the company, else it is refused with the message given (its %s the value); what a till did already
-- keeps the reason when the company has it in any state, and goes without one otherwise.
CREATE OR REPLACE FUNCTION fa_motivo_documento(codigo_empresa bpchar, tipo_motivo bpchar, valor_motivo bpchar,
                                               desde_pv boolean, refusal text) RETURNS bpchar
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp
AS $funcion$
BEGIN
    IF EXISTS (SELECT FROM GN_MOTIVO m
                WHERE m.CODIGO_EMPRESA = fa_motivo_documento.codigo_empresa
                  AND m.TIPO_MOTIVO = fa_motivo_documento.tipo_motivo
                  AND m.VALOR_MOTIVO = fa_motivo_documento.valor_motivo
                  AND (fa_motivo_documento.desde_pv OR m.ESTADO_MOTIVO = 'A')) THEN
        RETURN fa_motivo_documento.valor_motivo;
    ELSIF fa_motivo_documento.desde_pv THEN
        RETURN NULL;
    END IF;
    RAISE EXCEPTION USING MESSAGE = format(refusal, coalesce(rtrim(fa_motivo_documento.valor_motivo), '')),
                          ERRCODE = 'P0001';
END
$funcion$;
COMMENT ON FUNCTION fa_motivo_documento(bpchar, bpchar, bpchar, boolean, text) IS
    'The reason of a type a sales document names: active, or refused; a till''s kept when known, else none';
REVOKE ALL ON FUNCTION fa_motivo_documento(bpchar, bpchar, bpchar, boolean, text) FROM PUBLIC, qev_usuarios, qev_administradores;

-- The unit prices of products in a branch's price list in force (the active list of the branch
-- with the latest FECHA_INI not after the server's now plus one day) and whether they include VAT,
-- one row per element of the arrays (i, from 1), with the refusal in error instead of a price.
-- Level: with CANT_BASE_DE_PRECIO 'N' the document's (Null: the active level of greatest
-- JERARQUIA_NIVEL); with 'S' the active level whose quantity range holds the stock-unit quantity
-- (several: the lowest hierarchy; none: the document's). Price: the document currency's row, else
-- the base currency's divided by the document currency's rate, else (DEDUCE_PRECIO_UM 'S')
-- another unit's, the stock unit's first, times factor(unit) / factor(other). In a list of
-- margins: the cost (COSTO_ACTIVO for cost type 'S', else COSTO_PROMEDIO) x factor x (1 + margin
-- / 100), in the document currency. Computed prices go to the product type's price decimals (at
-- most 4). The list, parameters and rates are read once for all the lines, and the lines' own
-- rows in one statement.
-- `costos`: the cost a margin row prices each line from, instead of the product's own (a cost per
-- warehouse, say); a Null element keeps the product's.
-- `fecha`: the list in force on that date (a sale recorded later); Null, the one in force now.
DROP FUNCTION IF EXISTS fa_precio(bpchar, bpchar, bpchar, bpchar, bpchar, bpchar, numeric);
DROP FUNCTION IF EXISTS fa_precios(bpchar, bpchar, bpchar, bpchar, bpchar[], bpchar[], numeric[]);
DROP FUNCTION IF EXISTS fa_precio(bpchar, bpchar, bpchar, bpchar, bpchar, bpchar, numeric, numeric);
DROP FUNCTION IF EXISTS fa_precios(bpchar, bpchar, bpchar, bpchar, bpchar[], bpchar[], numeric[], numeric[]);
CREATE OR REPLACE FUNCTION fa_precios(codigo_empresa bpchar, codigo_sucursal bpchar, codigo_moneda bpchar,
                                      codigo_nivel bpchar, productos bpchar[], unidades bpchar[], cantidades_st numeric[],
                                      costos numeric[] DEFAULT NULL, fecha date DEFAULT NULL)
    RETURNS TABLE (i integer, precio numeric, iva_en_precio bpchar, error text)
    LANGUAGE plpgsql STABLE
    -- One plan of the lines' query for every call (it was planned again at each: its arrays make the
    -- generic plan look dearer).
    SET plan_cache_mode = force_generic_plan
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa constant char(5) := fa_precios.codigo_empresa;
    moneda  constant char(5) := fa_precios.codigo_moneda;
    k       record;
    l       record;
    r       record;
    factor  numeric;
    dec     integer;
    costo   numeric;
BEGIN
    -- The list in force, the parameters, the rates and the highest level, once.
    SELECT l.CODIGO_LISTA AS lista, l.IVA_EN_PRECIO AS iva, l.VALOR_O_MARGEN AS tipo, p.CANT_BASE_DE_PRECIO AS base_q,
           p.DEDUCE_PRECIO_UM AS deduce, p.UNIDAD_MEDIDA_ST AS um_st, g.MONEDA_BASE AS base,
           m.TASA_EQUIVALENTE_A_BASE AS tasa, mb.TASA_EQUIVALENTE_A_BASE AS tasa_b,
           (SELECT v.CODIGO_NIVEL_PRECIO
              FROM GN_NIVEL_PRECIO v
             WHERE v.CODIGO_EMPRESA = empresa AND v.ESTADO_NIVEL_PRECIO = 'A'
             ORDER BY v.JERARQUIA_NIVEL DESC, v.CODIGO_NIVEL_PRECIO
             LIMIT 1) AS mayor
      INTO k
      FROM (SELECT 1) x
      LEFT JOIN LATERAL (SELECT e.CODIGO_LISTA, e.IVA_EN_PRECIO, e.VALOR_O_MARGEN
                           FROM GN_LISTA_PRECIO_ENC e
                           JOIN GN_LISTA_PRECIO_SUCURSAL s ON s.CODIGO_EMPRESA = e.CODIGO_EMPRESA
                                                          AND s.CODIGO_LISTA = e.CODIGO_LISTA
                          WHERE e.CODIGO_EMPRESA = empresa AND s.CODIGO_SUCURSAL = fa_precios.codigo_sucursal
                            AND e.ESTADO_LISTA = 'A'
                            AND e.FECHA_INI <= coalesce(fa_precios.fecha, localtimestamp + interval '1 day')
                          ORDER BY e.FECHA_INI DESC, e.CODIGO_LISTA
                          LIMIT 1) l ON true
      LEFT JOIN IN_PARAMETRO p ON p.CODIGO_EMPRESA = empresa
      LEFT JOIN GN_PARAMETRO g ON g.CODIGO_EMPRESA = empresa
      LEFT JOIN GN_MONEDA m ON m.CODIGO_EMPRESA = empresa AND m.CODIGO_MONEDA = moneda
      LEFT JOIN GN_MONEDA mb ON mb.CODIGO_EMPRESA = empresa AND mb.CODIGO_MONEDA = g.MONEDA_BASE;

    -- Each line's level and, most lines having a price of their own, the row of its unit,
    -- currency and level (by the list's key, one row at most).
    FOR l IN
        SELECT x.i::integer AS i, x.producto, x.um, n.nivel,
               (SELECT d.PRECIO_VENTA FROM GN_LISTA_PRECIO_DET d
                 WHERE k.tipo = 'V' AND d.CODIGO_EMPRESA = empresa AND d.CODIGO_LISTA = k.lista
                   AND d.CODIGO_MONEDA = moneda AND d.CODIGO_PRODUCTO = x.producto AND d.CODIGO_UM = x.um
                   AND d.CODIGO_NIVEL_PRECIO = n.nivel) AS PRECIO_VENTA
          FROM unnest(fa_precios.productos, fa_precios.unidades, fa_precios.cantidades_st)
               WITH ORDINALITY x(producto, um, cantidad, i)
         CROSS JOIN LATERAL (SELECT coalesce(CASE WHEN k.base_q = 'S' THEN
                                                      (SELECT v.CODIGO_NIVEL_PRECIO
                                                         FROM GN_NIVEL_PRECIO v
                                                        WHERE v.CODIGO_EMPRESA = empresa AND v.ESTADO_NIVEL_PRECIO = 'A'
                                                          AND (v.CANTIDAD_INICIAL IS NOT NULL OR v.CANTIDAD_FINAL IS NOT NULL)
                                                          AND x.cantidad >= coalesce(v.CANTIDAD_INICIAL, x.cantidad)
                                                          AND x.cantidad <= coalesce(v.CANTIDAD_FINAL, x.cantidad)
                                                        ORDER BY v.JERARQUIA_NIVEL, v.CODIGO_NIVEL_PRECIO
                                                        LIMIT 1) END,
                                             fa_precios.codigo_nivel, k.mayor) AS nivel) n
         ORDER BY x.i
    LOOP
        i := l.i;
        iva_en_precio := k.iva;
        precio := l.PRECIO_VENTA;
        error := NULL;
        IF k.lista IS NULL THEN
            precio := NULL;
            error := format('No existe lista de precios vigente para la sucursal %s', rtrim(fa_precios.codigo_sucursal));
            RETURN NEXT;
            CONTINUE;
        END IF;
        IF precio IS NOT NULL THEN
            RETURN NEXT;
            CONTINUE;
        END IF;

        SELECT u.FACTOR_CONVERSION, least(coalesce(t.DECIMAL_EN_PRECIO, 5), 4),
               coalesce(fa_precios.costos[l.i], CASE WHEN p.TIPO_COSTO = 'S' THEN p.COSTO_ACTIVO ELSE p.COSTO_PROMEDIO END)
          INTO factor, dec, costo
          FROM IN_PRODUCTO p
          LEFT JOIN IN_TIPO_PRODUCTO t ON t.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND t.CODIGO_TIPO_PROD = p.CODIGO_TIPO_PROD
          LEFT JOIN IN_PRODUCTO_UM u ON u.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND u.CODIGO_PRODUCTO = p.CODIGO_PRODUCTO
                                    AND u.CODIGO_UM = l.um
         WHERE p.CODIGO_EMPRESA = empresa AND p.CODIGO_PRODUCTO = l.producto;

        -- The rows that may price the line, best first: this unit before the others (the stock
        -- unit first among them), the document currency before the base one.
        FOR r IN
            SELECT d.PRECIO_VENTA, d.MARGEN_GANANCIA, d.CODIGO_UM = l.um AS misma_um, d.CODIGO_MONEDA = moneda AS misma_moneda,
                   u.FACTOR_CONVERSION AS factor_otra
              FROM GN_LISTA_PRECIO_DET d
              JOIN IN_PRODUCTO_UM u ON u.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND u.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO
                                   AND u.CODIGO_UM = d.CODIGO_UM
             WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_LISTA = k.lista AND d.CODIGO_PRODUCTO = l.producto
               AND d.CODIGO_NIVEL_PRECIO = l.nivel
               AND (d.CODIGO_MONEDA = moneda OR (d.CODIGO_MONEDA = k.base AND k.tasa > 0))
               AND (d.CODIGO_UM = l.um OR (k.deduce = 'S' AND u.FACTOR_CONVERSION > 0 AND u.ESTADO_UM = 'A'))
             ORDER BY d.CODIGO_UM = l.um DESC, d.CODIGO_UM = k.um_st DESC, u.FACTOR_CONVERSION = 1 DESC, d.CODIGO_UM,
                      d.CODIGO_MONEDA = moneda DESC
        LOOP
            IF k.tipo = 'M' THEN
                -- A margin row prices from the cost, which is kept in the base currency, by the
                -- formula of every margin price (rutinas/892_gn_precio_vigente.sql): none without a
                -- cost, a factor or a rate.
                precio := gn_precio_margen(costo, factor, r.MARGEN_GANANCIA, k.tasa_b, k.tasa, dec);
            ELSIF r.misma_um AND r.misma_moneda THEN
                precio := r.PRECIO_VENTA;
            ELSE
                precio := round(r.PRECIO_VENTA * CASE WHEN r.misma_moneda THEN 1 ELSE coalesce(k.tasa_b, 1) / k.tasa END
                                * CASE WHEN r.misma_um THEN 1 ELSE factor / r.factor_otra END, dec);
            END IF;
            EXIT;
        END LOOP;
        IF precio IS NULL THEN
            error := format('No existe precio del producto %s en la unidad %s (nivel %s, moneda %s) en la lista vigente',
                            rtrim(l.producto), rtrim(l.um), coalesce(rtrim(l.nivel), ''), rtrim(moneda));
        END IF;
        RETURN NEXT;
    END LOOP;
END
$funcion$;
COMMENT ON FUNCTION fa_precios(bpchar, bpchar, bpchar, bpchar, bpchar[], bpchar[], numeric[], numeric[], date) IS
    'Unit prices of products in the branch''s price list in force, for a currency, level and quantities, and whether they include VAT; the refusal of a line in error';
REVOKE ALL ON FUNCTION fa_precios(bpchar, bpchar, bpchar, bpchar, bpchar[], bpchar[], numeric[], numeric[], date)
    FROM PUBLIC, qev_usuarios, qev_administradores;

-- The price of one product: fa_precios of one line, its refusal raised.
CREATE OR REPLACE FUNCTION fa_precio(codigo_empresa bpchar, codigo_sucursal bpchar, codigo_producto bpchar,
                                     codigo_um bpchar, codigo_moneda bpchar, codigo_nivel bpchar, cantidad_st numeric,
                                     costo numeric DEFAULT NULL, fecha date DEFAULT NULL, OUT precio numeric,
                                     OUT iva_en_precio bpchar)
    LANGUAGE plpgsql STABLE
AS $funcion$
#variable_conflict use_column
DECLARE
    error text;
BEGIN
    SELECT p.precio, p.iva_en_precio, p.error INTO precio, iva_en_precio, error
      FROM fa_precios(fa_precio.codigo_empresa, fa_precio.codigo_sucursal, fa_precio.codigo_moneda, fa_precio.codigo_nivel,
                      ARRAY[fa_precio.codigo_producto], ARRAY[fa_precio.codigo_um], ARRAY[fa_precio.cantidad_st],
                      ARRAY[fa_precio.costo], fa_precio.fecha) p;
    IF error IS NOT NULL THEN
        RAISE EXCEPTION '%', error USING ERRCODE = 'P0001';
    END IF;
END
$funcion$;
COMMENT ON FUNCTION fa_precio(bpchar, bpchar, bpchar, bpchar, bpchar, bpchar, numeric, numeric, date) IS
    'Unit price of a product in the branch''s price list in force, for a currency, level and quantity; and whether it includes VAT';
REVOKE ALL ON FUNCTION fa_precio(bpchar, bpchar, bpchar, bpchar, bpchar, bpchar, numeric, numeric, date)
    FROM PUBLIC, qev_usuarios, qev_administradores;

-- Lines of an invoice priced from its header, one row per element of the arrays (i, from 1): the
-- product (active), its unit (active), the stock-unit quantity, the price in force and the line's
-- arithmetic at the invoice's IVA, or 0 for an exempt product or customer or an export; a line
-- refused has its message in error (the first of its refusals, in the order a single line
-- meets them) and no values. The products and the prices are read once for all the lines. The
-- list's price and whether it includes VAT come too (precio_base, iva_base: the documents that
-- keep them, a quotation priced with these terms).
DO $quita$
BEGIN
    -- The version without the list's price (its columns are not those of a replacement).
    IF EXISTS (SELECT FROM pg_proc p
                WHERE p.oid = to_regprocedure('fa_factura_lineas(fa_factura_enc, bpchar[], bpchar[], numeric[])')
                  AND NOT ('precio_base' = ANY (p.proargnames))) THEN
        DROP FUNCTION fa_factura_lineas(FA_FACTURA_ENC, bpchar[], bpchar[], numeric[]);
    END IF;
END
$quita$;
CREATE OR REPLACE FUNCTION fa_factura_lineas(encabezado FA_FACTURA_ENC, productos bpchar[], unidades bpchar[],
                                             cantidades numeric[])
    RETURNS TABLE (i integer, cantidad_st numeric, precio_um numeric, descuento_producto numeric, precio_um_neto numeric,
                   precio_um_iva numeric, valor_bruto numeric, valor_descuento_p numeric, valor_descuento_c numeric,
                   valor_neto numeric, valor_iva numeric, valor_total numeric, error text, precio_base numeric,
                   iva_base bpchar)
    LANGUAGE plpgsql STABLE
    -- Every row it reads (and fa_precios, called inside) is looked up by its key, a probe a line:
    -- planned without sequential scans, a small catalogue is not read from its start for each line
    -- (a 200-line invoice of a 200-product catalogue read 40 000 rows of products and units).
    SET enable_seqscan = off
AS $funcion$
#variable_conflict use_column
DECLARE
    e         FA_FACTURA_ENC := fa_factura_lineas.encabezado;
    n         constant integer := coalesce(cardinality(fa_factura_lineas.productos), 0);
    exento_c  char(1);
    errores   text[] := array_fill(NULL::text, ARRAY[n]);
    stock     numeric[] := array_fill(NULL::numeric, ARRAY[n]);
    tasas     numeric[] := array_fill(NULL::numeric, ARRAY[n]);
    descs     numeric[] := array_fill(NULL::numeric, ARRAY[n]);
    decs      integer[] := array_fill(NULL::integer, ARRAY[n]);
    exentos   boolean[] := array_fill(false, ARRAY[n]);
    factor    numeric;
    p         record;
BEGIN
    IF n = 0 THEN
        RETURN;
    END IF;
    IF cardinality(fa_factura_lineas.unidades) IS DISTINCT FROM n OR cardinality(fa_factura_lineas.cantidades) IS DISTINCT FROM n THEN
        RAISE EXCEPTION 'Las listas de productos, unidades y cantidades deben tener el mismo largo' USING ERRCODE = 'P0001';
    END IF;
    SELECT g.EXENTO_IVA INTO exento_c FROM GN_CLIENTE g
     WHERE g.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND g.CODIGO_CLIENTE = e.CODIGO_CLIENTE;
    FOR p IN
        SELECT x.i::integer AS i, x.producto, x.um, x.cantidad, pr.ESTADO_PRODUCTO, pr.EXENTO_IVA, pr.DESCUENTO_PRODUCTO,
               least(coalesce(t.DECIMAL_EN_PRECIO, 5), 4) AS dec, u.FACTOR_CONVERSION, u.ESTADO_UM
          FROM unnest(fa_factura_lineas.productos, fa_factura_lineas.unidades, fa_factura_lineas.cantidades)
               WITH ORDINALITY x(producto, um, cantidad, i)
          -- Each product, its type and its unit looked up by key (LIMIT 1 keeps the plan a look-up per
          -- line, not a read of the company's whole catalogue).
          LEFT JOIN LATERAL (SELECT q.CODIGO_EMPRESA, q.CODIGO_PRODUCTO, q.CODIGO_TIPO_PROD, q.ESTADO_PRODUCTO, q.EXENTO_IVA,
                                    q.DESCUENTO_PRODUCTO
                               FROM IN_PRODUCTO q
                              WHERE q.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND q.CODIGO_PRODUCTO = x.producto LIMIT 1) pr ON true
          LEFT JOIN LATERAL (SELECT q.DECIMAL_EN_PRECIO FROM IN_TIPO_PRODUCTO q
                              WHERE q.CODIGO_EMPRESA = pr.CODIGO_EMPRESA AND q.CODIGO_TIPO_PROD = pr.CODIGO_TIPO_PROD
                              LIMIT 1) t ON true
          LEFT JOIN LATERAL (SELECT q.FACTOR_CONVERSION, q.ESTADO_UM FROM IN_PRODUCTO_UM q
                              WHERE q.CODIGO_EMPRESA = pr.CODIGO_EMPRESA AND q.CODIGO_PRODUCTO = pr.CODIGO_PRODUCTO
                                AND q.CODIGO_UM = x.um LIMIT 1) u ON true
    LOOP
        IF p.cantidad IS NULL OR p.cantidad <= 0 THEN
            errores[p.i] := 'La cantidad debe ser mayor que cero';
        ELSIF p.ESTADO_PRODUCTO IS DISTINCT FROM 'A' THEN
            errores[p.i] := format('El producto %s no está activo', coalesce(rtrim(p.producto), ''));
        ELSIF p.ESTADO_UM IS DISTINCT FROM 'A' THEN
            errores[p.i] := 'La unidad de medida que ha definido no existe';
        ELSE
            factor := p.FACTOR_CONVERSION;
            IF factor = 0 THEN
                -- Refused with the unit's own message.
                BEGIN
                    factor := in_factor(e.CODIGO_EMPRESA, p.producto, p.um);
                EXCEPTION WHEN raise_exception THEN
                    errores[p.i] := SQLERRM;
                END;
            END IF;
            stock[p.i] := round(p.cantidad * factor, 5);
            tasas[p.i] := CASE WHEN p.EXENTO_IVA = 'S' OR exento_c = 'S' OR e.EXPORTACION = 'S' THEN 0 ELSE e.PORCENTAJE_IVA END;
            descs[p.i] := coalesce(p.DESCUENTO_PRODUCTO, 0);
            decs[p.i] := p.dec;
            exentos[p.i] := p.EXENTO_IVA = 'S';
        END IF;
    END LOOP;
    -- The prices and every line's arithmetic in one statement, its rows the function's (a statement
    -- a line paid the arithmetic's executor set-up each time, and each column was assigned apart).
    -- A refused line's figures are not used: it is given a quantity and discounts its arithmetic
    -- cannot refuse, so only the lines that pass are refused there, as before.
    RETURN QUERY
    SELECT f.i, CASE WHEN b.bien THEN stock[f.i] END, CASE WHEN b.bien THEN v.precio_um END,
           CASE WHEN b.bien THEN v.descuento_producto END, CASE WHEN b.bien THEN v.precio_um_neto END,
           CASE WHEN b.bien THEN v.precio_um_iva END, CASE WHEN b.bien THEN v.valor_bruto END,
           CASE WHEN b.bien THEN v.valor_descuento_p END, CASE WHEN b.bien THEN v.valor_descuento_c END,
           CASE WHEN b.bien THEN v.valor_neto END, CASE WHEN b.bien THEN v.valor_iva END,
           CASE WHEN b.bien THEN v.valor_total END, coalesce(errores[f.i], f.error),
           CASE WHEN b.bien THEN f.precio END, CASE WHEN b.bien THEN f.iva_en_precio END
      FROM fa_precios(e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.CODIGO_MONEDA, e.CODIGO_NIVEL_PRECIO,
                      fa_factura_lineas.productos, fa_factura_lineas.unidades, stock) f
     CROSS JOIN LATERAL (SELECT errores[f.i] IS NULL AND f.error IS NULL AS bien) b
     CROSS JOIN LATERAL qev_linea_calcula(CASE WHEN b.bien THEN fa_factura_lineas.cantidades[f.i] ELSE 1 END, f.precio,
                                          f.iva_en_precio, e.PORCENTAJE_IVA, tasas[f.i],
                                          CASE WHEN b.bien THEN descs[f.i] END,
                                          CASE WHEN b.bien THEN e.DESCUENTO_TRANSACCION END, decs[f.i], exentos[f.i]) v
     ORDER BY f.i;
END
$funcion$;
COMMENT ON FUNCTION fa_factura_lineas(FA_FACTURA_ENC, bpchar[], bpchar[], numeric[]) IS
    'Lines of an invoice priced from its header: stock-unit quantity, prices, discounts, net, IVA and total, or the line''s refusal';
REVOKE ALL ON FUNCTION fa_factura_lineas(FA_FACTURA_ENC, bpchar[], bpchar[], numeric[]) FROM PUBLIC, qev_usuarios, qev_administradores;

-- One line of an invoice priced from its header: fa_factura_lineas of one line, its refusal raised.
CREATE OR REPLACE FUNCTION fa_factura_linea(encabezado FA_FACTURA_ENC, codigo_producto bpchar, codigo_um bpchar,
                                            cantidad_um numeric,
                                            OUT cantidad_st numeric, OUT precio_um numeric, OUT descuento_producto numeric,
                                            OUT precio_um_neto numeric, OUT precio_um_iva numeric,
                                            OUT valor_bruto numeric, OUT valor_descuento_p numeric,
                                            OUT valor_descuento_c numeric, OUT valor_neto numeric,
                                            OUT valor_iva numeric, OUT valor_total numeric)
    LANGUAGE plpgsql STABLE
AS $funcion$
#variable_conflict use_column
DECLARE
    l record;
BEGIN
    SELECT * INTO l FROM fa_factura_lineas(fa_factura_linea.encabezado, ARRAY[fa_factura_linea.codigo_producto],
                                           ARRAY[fa_factura_linea.codigo_um], ARRAY[fa_factura_linea.cantidad_um]);
    IF l.error IS NOT NULL THEN
        RAISE EXCEPTION '%', l.error USING ERRCODE = 'P0001';
    END IF;
    cantidad_st := l.cantidad_st; precio_um := l.precio_um; descuento_producto := l.descuento_producto;
    precio_um_neto := l.precio_um_neto; precio_um_iva := l.precio_um_iva; valor_bruto := l.valor_bruto;
    valor_descuento_p := l.valor_descuento_p; valor_descuento_c := l.valor_descuento_c; valor_neto := l.valor_neto;
    valor_iva := l.valor_iva; valor_total := l.valor_total;
END
$funcion$;
COMMENT ON FUNCTION fa_factura_linea(FA_FACTURA_ENC, bpchar, bpchar, numeric) IS
    'A line of an invoice priced from its header: stock-unit quantity, prices, discounts, net, IVA and total';
REVOKE ALL ON FUNCTION fa_factura_linea(FA_FACTURA_ENC, bpchar, bpchar, numeric) FROM PUBLIC, qev_usuarios, qev_administradores;

-- An invoice's right is qev_exige_derecho_creador's; the registration below makes fa_factura_toma,
-- fa_factura_det_elimina and abc_fa_factura_enc.
DROP FUNCTION IF EXISTS fa_exige_derecho_factura(varchar);

-- Prices again every line of an invoice from its header as stored, in one statement.
CALL qev_registra_reprecio(
    funcion => 'fa_factura_reprecia', encabezado => 'FA_FACTURA_ENC', detalle => 'FA_FACTURA_DET',
    llave => 'CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA',
    linea => 'fa_factura_linea($1, l.CODIGO_PRODUCTO, l.CODIGO_UM, l.CANTIDAD_UM)',
    comentario => 'Prices every line of an invoice again from its stored header');

-- The rates of a document's currency: to the base, to the customer's and to the dollar currency
-- (Null where a currency is missing). In PL/pgSQL: its statement's plan is kept by the connection
-- (a SQL-language function's body was planned anew at each use).
CREATE OR REPLACE FUNCTION fa_tasas_documento(codigo_empresa bpchar, codigo_moneda bpchar, codigo_cliente integer,
                                              OUT tasa_base numeric, OUT tasa_cliente numeric, OUT tasa_dolar numeric)
    LANGUAGE plpgsql STABLE
AS $funcion$
#variable_conflict use_column
BEGIN
    SELECT m.TASA_EQUIVALENTE_A_BASE,
           round(m.TASA_EQUIVALENTE_A_BASE / (SELECT mc.TASA_EQUIVALENTE_A_BASE FROM GN_CLIENTE c
                                                JOIN GN_MONEDA mc ON mc.CODIGO_EMPRESA = c.CODIGO_EMPRESA
                                                                 AND mc.CODIGO_MONEDA = c.CODIGO_MONEDA
                                               WHERE c.CODIGO_EMPRESA = fa_tasas_documento.codigo_empresa
                                                 AND c.CODIGO_CLIENTE = fa_tasas_documento.codigo_cliente), 7),
           round(m.TASA_EQUIVALENTE_A_BASE / (SELECT md.TASA_EQUIVALENTE_A_BASE FROM GN_PARAMETRO g
                                                JOIN GN_MONEDA md ON md.CODIGO_EMPRESA = g.CODIGO_EMPRESA
                                                                 AND md.CODIGO_MONEDA = g.MONEDA_DOLAR
                                               WHERE g.CODIGO_EMPRESA = fa_tasas_documento.codigo_empresa), 7)
      INTO tasa_base, tasa_cliente, tasa_dolar
      FROM (SELECT 1) x
      LEFT JOIN GN_MONEDA m ON m.CODIGO_EMPRESA = fa_tasas_documento.codigo_empresa
                           AND m.CODIGO_MONEDA = fa_tasas_documento.codigo_moneda;
END
$funcion$;
COMMENT ON FUNCTION fa_tasas_documento(bpchar, bpchar, integer) IS
    'Rates of a document''s currency to the base, the customer''s and the dollar currency';

-- The invoice header's own columns and guards, for its save (abc_fa_factura_enc, after the terms
-- the database sets): a new invoice's series active for invoicing in the branch and numbered by no
-- point of sale, then the IVA % of the company's parameters, its number typed (series 'M') or
-- taken from the series' ranges ('A', 'T').
CREATE OR REPLACE FUNCTION fa_factura_enc_valores(modo_abc integer, antes FA_FACTURA_ENC, nuevo FA_FACTURA_ENC)
    RETURNS FA_FACTURA_ENC
    LANGUAGE plpgsql
AS $funcion$
DECLARE
    tipo char(1);
BEGIN
    IF modo_abc = 1 THEN
        tipo := fa_serie_facturacion(nuevo.CODIGO_EMPRESA, nuevo.CODIGO_SUCURSAL, nuevo.CODIGO_SERIE);
        nuevo.PORCENTAJE_IVA := fa_iva_parametro(nuevo.CODIGO_EMPRESA);
        IF tipo IS DISTINCT FROM 'M' THEN
            nuevo.NUMERO_FACTURA := gn_serie_numero(nuevo.CODIGO_EMPRESA, nuevo.CODIGO_SUCURSAL, nuevo.CODIGO_SERIE);
        ELSIF nuevo.NUMERO_FACTURA IS NULL OR nuevo.NUMERO_FACTURA <= 0 THEN
            RAISE EXCEPTION 'El número de la factura debe ser mayor que cero' USING ERRCODE = 'P0001';
        END IF;
    END IF;
    RETURN nuevo;
END
$funcion$;
COMMENT ON FUNCTION fa_factura_enc_valores(integer, FA_FACTURA_ENC, FA_FACTURA_ENC) IS
    'An invoice header to save: a new one''s IVA % and its number from its series';
REVOKE ALL ON FUNCTION fa_factura_enc_valores(integer, FA_FACTURA_ENC, FA_FACTURA_ENC) FROM PUBLIC, qev_usuarios, qev_administradores;

-- Writes lines of a pending invoice the caller has taken (fa_factura_toma): each element of the
-- arrays adds or replaces the line of its product and unit, priced from the header as stored, in
-- the arrays' order, as that many single saves would (a product and unit twice: the later one
-- stays); a new line takes the next sequence, within the series' lines per invoice. The first
-- refusal, in that order, is raised with the number of its line (DETAIL "línea <n>"). The lines
-- are read, priced and written with a statement each for all of them.
CREATE OR REPLACE FUNCTION fa_factura_graba_lineas(encabezado FA_FACTURA_ENC, productos bpchar[], unidades bpchar[],
                                                   cantidades numeric[]) RETURNS void
    LANGUAGE plpgsql
AS $funcion$
#variable_conflict use_column
DECLARE
    e         FA_FACTURA_ENC := fa_factura_graba_lineas.encabezado;
    limite    integer;
    lineas    integer;
    siguiente integer;
    llaves    text[] := '{}';
    donde     integer;
    l         record;
    -- The lines to write, a column each (element k of every array is one line).
    nuevas    boolean[] := '{}';
    prod      bpchar[] := '{}';
    um        bpchar[] := '{}';
    corr      integer[] := '{}';
    cant      numeric[] := '{}';
    st        numeric[] := '{}';
    pre       numeric[] := '{}';
    dsc       numeric[] := '{}';
    pneto     numeric[] := '{}';
    piva      numeric[] := '{}';
    bruto     numeric[] := '{}';
    vdp       numeric[] := '{}';
    vdc       numeric[] := '{}';
    neto      numeric[] := '{}';
    iva       numeric[] := '{}';
    total     numeric[] := '{}';
BEGIN
    -- The series' lines per invoice, the invoice's lines (up to that limit) and its next sequence.
    SELECT s.CANTIDAD_DET_FACTURA,
           CASE WHEN s.CANTIDAD_DET_FACTURA > 0 THEN
               (SELECT count(*) FROM (SELECT FROM FA_FACTURA_DET d
                                       WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                                         AND d.CODIGO_SERIE = e.CODIGO_SERIE AND d.NUMERO_FACTURA = e.NUMERO_FACTURA
                                       LIMIT s.CANTIDAD_DET_FACTURA) x) END,
           (SELECT coalesce(max(d.CORR_INGRESO), 0) + 1 FROM FA_FACTURA_DET d
             WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
               AND d.CODIGO_SERIE = e.CODIGO_SERIE AND d.NUMERO_FACTURA = e.NUMERO_FACTURA)
      INTO limite, lineas, siguiente
      FROM GN_SERIE s
     WHERE s.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND s.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND s.CODIGO_SERIE = e.CODIGO_SERIE;

    FOR l IN
        SELECT c.*, x.producto, x.um, x.cantidad, d.CORR_INGRESO AS corr
          FROM unnest(fa_factura_graba_lineas.productos, fa_factura_graba_lineas.unidades,
                      fa_factura_graba_lineas.cantidades) WITH ORDINALITY x(producto, um, cantidad, i)
          JOIN fa_factura_lineas(e, fa_factura_graba_lineas.productos, fa_factura_graba_lineas.unidades,
                                 fa_factura_graba_lineas.cantidades) c ON c.i = x.i
          LEFT JOIN FA_FACTURA_DET d ON d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                                    AND d.CODIGO_SERIE = e.CODIGO_SERIE AND d.NUMERO_FACTURA = e.NUMERO_FACTURA
                                    AND d.CODIGO_PRODUCTO = x.producto AND d.CODIGO_UM = x.um
         ORDER BY x.i
    LOOP
        -- A single save's order: the quantity, the series' limit for a new line, then the line.
        IF l.cantidad IS NULL OR l.cantidad <= 0 THEN
            RAISE EXCEPTION 'La cantidad debe ser mayor que cero' USING ERRCODE = 'P0001', DETAIL = format('línea %s', l.i);
        END IF;
        donde := array_position(llaves, l.producto::text || '/' || l.um::text);
        IF donde IS NULL AND l.corr IS NULL THEN
            IF limite > 0 AND lineas >= limite THEN
                RAISE EXCEPTION 'La serie % admite % líneas por factura; registre los demás productos en otra',
                      rtrim(e.CODIGO_SERIE), limite USING ERRCODE = 'P0001', DETAIL = format('línea %s', l.i);
            END IF;
            lineas := lineas + 1;
        END IF;
        IF l.error IS NOT NULL THEN
            RAISE EXCEPTION '%', l.error USING ERRCODE = 'P0001', DETAIL = format('línea %s', l.i);
        END IF;
        IF donde IS NULL THEN
            llaves := llaves || (l.producto::text || '/' || l.um::text);
            donde := cardinality(llaves);
            nuevas[donde] := l.corr IS NULL;
            prod[donde] := l.producto;
            um[donde] := l.um;
            corr[donde] := coalesce(l.corr, siguiente);
            IF l.corr IS NULL THEN
                siguiente := siguiente + 1;
            END IF;
        END IF;
        cant[donde] := l.cantidad; st[donde] := l.cantidad_st; pre[donde] := l.precio_um;
        dsc[donde] := l.descuento_producto; pneto[donde] := l.precio_um_neto; piva[donde] := l.precio_um_iva;
        bruto[donde] := l.valor_bruto; vdp[donde] := l.valor_descuento_p; vdc[donde] := l.valor_descuento_c;
        neto[donde] := l.valor_neto; iva[donde] := l.valor_iva; total[donde] := l.valor_total;
    END LOOP;

    -- The new lines in one statement, the stored ones in another.
    IF true = ANY (nuevas) THEN
        INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO,
                                    CODIGO_UM, CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, PRECIO_UM, DESCUENTO_PRODUCTO,
                                    PRECIO_UM_NETO, PRECIO_UM_IVA, VALOR_BRUTO, VALOR_DESCUENTO_P, VALOR_DESCUENTO_C,
                                    VALOR_NETO, VALOR_IVA, VALOR_TOTAL)
        SELECT e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.CODIGO_SERIE, e.NUMERO_FACTURA, x.prod, x.um, x.corr, x.cant, x.st,
               x.pre, x.dsc, x.pneto, x.piva, x.bruto, x.vdp, x.vdc, x.neto, x.iva, x.total
          FROM unnest(nuevas, prod, um, corr, cant, st, pre, dsc, pneto, piva, bruto, vdp, vdc, neto, iva, total)
               WITH ORDINALITY x(nueva, prod, um, corr, cant, st, pre, dsc, pneto, piva, bruto, vdp, vdc, neto, iva, total, orden)
         WHERE x.nueva
         ORDER BY x.orden;
    END IF;
    IF false = ANY (nuevas) THEN
        UPDATE FA_FACTURA_DET d
           SET CANTIDAD_UM = x.cant, CANTIDAD_ST = x.st, PRECIO_UM = x.pre, DESCUENTO_PRODUCTO = x.dsc,
               PRECIO_UM_NETO = x.pneto, PRECIO_UM_IVA = x.piva, VALOR_BRUTO = x.bruto, VALOR_DESCUENTO_P = x.vdp,
               VALOR_DESCUENTO_C = x.vdc, VALOR_NETO = x.neto, VALOR_IVA = x.iva, VALOR_TOTAL = x.total
          FROM unnest(nuevas, prod, um, cant, st, pre, dsc, pneto, piva, bruto, vdp, vdc, neto, iva, total)
               x(nueva, prod, um, cant, st, pre, dsc, pneto, piva, bruto, vdp, vdc, neto, iva, total)
         WHERE NOT x.nueva
           AND d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
           AND d.CODIGO_SERIE = e.CODIGO_SERIE AND d.NUMERO_FACTURA = e.NUMERO_FACTURA
           AND d.CODIGO_PRODUCTO = x.prod AND d.CODIGO_UM = x.um;
    END IF;
END
$funcion$;
COMMENT ON FUNCTION fa_factura_graba_lineas(FA_FACTURA_ENC, bpchar[], bpchar[], numeric[]) IS
    'Adds or replaces lines of a taken invoice, priced from its stored header, as that many single line saves in order';
REVOKE ALL ON FUNCTION fa_factura_graba_lineas(FA_FACTURA_ENC, bpchar[], bpchar[], numeric[])
    FROM PUBLIC, qev_usuarios, qev_administradores;

-- The line save: adds or replaces the line of a product and unit of a pending invoice, priced from
-- the header as stored, under the header's lock; a new line takes the next sequence, within the
-- series' lines per invoice.
CREATE OR REPLACE PROCEDURE abc_fa_factura_det(
        codigo_empresa  bpchar,
        codigo_sucursal bpchar,
        codigo_serie    bpchar,
        numero_factura  integer,
        codigo_cliente  integer DEFAULT NULL,
        codigo_moneda   bpchar  DEFAULT NULL,
        fecha_factura   date    DEFAULT NULL,
        exportacion     bpchar  DEFAULT NULL,
        codigo_nivel    bpchar  DEFAULT NULL,
        descuento_tran  numeric DEFAULT NULL,
        codigo_producto bpchar  DEFAULT NULL,
        codigo_um       bpchar  DEFAULT NULL,
        cantidad_um     numeric DEFAULT NULL,
        corr_ingreso    integer DEFAULT NULL)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $procedimiento$
#variable_conflict use_column
BEGIN
    PERFORM fa_factura_graba_lineas(fa_factura_toma(abc_fa_factura_det.codigo_empresa, abc_fa_factura_det.codigo_sucursal,
                                                    abc_fa_factura_det.codigo_serie, abc_fa_factura_det.numero_factura),
                                    ARRAY[abc_fa_factura_det.codigo_producto], ARRAY[abc_fa_factura_det.codigo_um],
                                    ARRAY[abc_fa_factura_det.cantidad_um]);
END
$procedimiento$;
COMMENT ON PROCEDURE abc_fa_factura_det IS
    'Invoice line save: adds or replaces the line of a product and unit, priced from the stored header';

-- The lines a form saves at once: the save of each element of the arrays, in order, as that many
-- calls of abc_fa_factura_det would do (same rights, checks and refusals; the refusal's DETAIL
-- "línea <n>" names the element, from 1), the header taken once and the lines written together.
CREATE OR REPLACE PROCEDURE abc_fa_factura_lineas(codigo_empresa bpchar, codigo_sucursal bpchar, codigo_serie bpchar,
                                                  numero_factura integer, codigo_producto bpchar[], codigo_um bpchar[],
                                                  cantidad_um numeric[])
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $procedimiento$
#variable_conflict use_column
BEGIN
    PERFORM fa_factura_graba_lineas(fa_factura_toma(abc_fa_factura_lineas.codigo_empresa,
                                                    abc_fa_factura_lineas.codigo_sucursal,
                                                    abc_fa_factura_lineas.codigo_serie,
                                                    abc_fa_factura_lineas.numero_factura),
                                    abc_fa_factura_lineas.codigo_producto, abc_fa_factura_lineas.codigo_um,
                                    abc_fa_factura_lineas.cantidad_um);
END
$procedimiento$;
COMMENT ON PROCEDURE abc_fa_factura_lineas(bpchar, bpchar, bpchar, integer, bpchar[], bpchar[], numeric[]) IS
    'Invoice lines saved at once: each element as one abc_fa_factura_det call, in order';

-- The invoice's machinery: its totals from its lines and payments; only a pending invoice changes,
-- with its lines, one-row children and payments, a posted one only in the header's free columns and
-- its lines' returned quantity; its number for life (pending, posted or cancelled, never back); the
-- children the form writes (billing data, device, remarks, payments) with the right of the header's
-- changes (the owner's routines and cascades pass); the card payments numbered and masked; the
-- device's discount, from a device of the invoice's customer only. The payments' own routines are
-- in 870_fa_factura_pagos.sql.
CALL qev_registra_documento(
    encabezado => 'FA_FACTURA_ENC', llave => :'llave_factura', prefijo => 'fa_factura', nombre => 'an invoice',
    columna_estado => 'ESTADO_FACTURA', pendientes => 'P', transiciones => 'P>F, P>X, F>X', libres => :'libres_factura',
    lineas => 'FA_FACTURA_DET', libres_lineas => 'DEVUELTO_ST',
    hijas => 'FA_FACTURA_NIT, FA_FACTURA_DESCUENTO, FA_FACTURA_OBS',
    pagos => '{"FA_FACTURA_CHEQUE": "MONTO_CHEQUE = MONTO_CHEQUE", "FA_FACTURA_TC": "MONTO_TC = MONTO_TC",
               "FA_FACTURA_OTROS": "MONTO_OTROS = MONTO_OTRO"}',
    tarjeta => 'FA_FACTURA_TC',
    derecho => 'PERFORM qev_exige_derecho_creador(creador)', solo_usuarios => true,
    dispositivo => 'FA_FACTURA_DESCUENTO',
    porcentaje_dispositivo => 'fa_descuento_dispositivo(d.CODIGO_EMPRESA, d.CODIGO_DESCUENTO)',
    dueno_dispositivo => 'fa_dueno_dispositivo(d.CODIGO_EMPRESA, d.CODIGO_DESCUENTO)',
    reprecia => 'fa_factura_reprecia(e)',
    -- A delete meets the legal number's rule (fa_factura_exige_eliminable) before the state's; a
    -- line's delete takes the invoice as its save does.
    toma_guarda => $$IF que = 'eliminar' THEN
        PERFORM fa_factura_exige_eliminable(e);
    END IF;$$,
    linea_que => 'modificar',
    parametros => 'codigo_empresa, codigo_sucursal, codigo_serie, INOUT numero_factura, fecha_factura, fecha_contabilidad,
                   exportacion, porcentaje_iva, descuento_cliente, descuento_dispositivo, descuento_transaccion,
                   codigo_cliente, codigo_condicion, codigo_nivel_precio, codigo_vendedor, codigo_moneda, tasa_cliente,
                   tasa_moneda_base, tasa_dolar, monto_efectivo',
    permiso_alta => $$PERFORM gn_exige_permiso('OPE')$$,
    condiciones => $$fa_terminos_encabezado(modo_abc, to_jsonb(antes), to_jsonb(nuevo), 'fecha_factura', false)$$);
COMMENT ON PROCEDURE abc_fa_factura_enc IS
    'Invoice header save: 1 inserts a pending invoice (numbered by its series), 3 updates a pending one and prices its lines again when their terms changed, 2 deletes one';
