-- An order turned into a posted invoice.
--
--   SELECT * FROM fa_pedido_a_factura(codigo_empresa bpchar, codigo_sucursal bpchar,
--            numero_pedido integer, codigo_serie bpchar, numero_factura integer DEFAULT NULL)
--        -> one row, numero: the invoice's number (SECURITY DEFINER, AUT or OPE; refusals P0001).
--
-- Under the order's lock, in one transaction: a pending invoice of the series dated today with the
-- order's header, one-row children and the quantities it invoices (FA_PARAMETRO's
-- DESPACHO_AUTOMATICO 'M': the goods reserved and the services pending; 'A': everything pending,
-- the goods' reservations first and the rest from the branch's invoicing warehouses); its dispatch
-- from the reservations, whose stock is released as the goods leave; posted by the invoice
-- posting; a cash order's payments moved to it. The order then counts what was invoiced, opens its
-- next reservation sequence, and becomes 'F' when nothing is pending, else 'R'.

CREATE OR REPLACE FUNCTION fa_pedido_a_factura(codigo_empresa bpchar, codigo_sucursal bpchar, numero_pedido integer,
                                               codigo_serie bpchar, numero_factura integer DEFAULT NULL)
    RETURNS TABLE (numero integer)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    -- One plan per statement for every call (as the posting it calls), by the tables' keys.
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa  constant char(5) := fa_pedido_a_factura.codigo_empresa;
    sucursal constant char(5) := fa_pedido_a_factura.codigo_sucursal;
    pedido   constant integer := fa_pedido_a_factura.numero_pedido;
    serie    constant char(3) := fa_pedido_a_factura.codigo_serie;
    o        FA_PEDIDO_ENC;
    f        FA_FACTURA_ENC;
    tipo     char(1);
    despacho char(1);
    contado  boolean;
    factura  integer;
    -- The order's lines in their sequence, a column each: product, unit, goods or not, pending,
    -- reserved, what the invoice takes (stock units), the unit's factor and the line's address.
    l_pro    char(30)[];
    l_um     char(5)[];
    l_bien   boolean[];
    l_pend   numeric[];
    l_res    numeric[];
    l_q      numeric[];
    l_f      numeric[];
    l_id     tid[];
    -- The same lines whole, in that sequence (the invoice's lines are made from them).
    l_det    FA_PEDIDO_DET[];
    -- The invoice's lines, and whether the posting writes them (its goods all leave from the
    -- reservations); beside them, a line of goods' unit factor (none for a service), which the
    -- posting takes rather than looking the line up again.
    nuevas   FA_FACTURA_DET[];
    factores numeric[];
    -- Whether a line of goods is reserved in part, whether any is reserved, whether any has
    -- something pending, whether any line has something to invoice; whether the goods all leave
    -- from their reservations (the lines are written after the dispatch, with their cost).
    parcial    boolean;
    reservado  boolean;
    pendiente  boolean;
    a_facturar boolean;
    despues  boolean;
    -- Which children and payments the order has.
    hay_nit  boolean;
    hay_desc boolean;
    hay_obs  boolean;
    hay_cheq boolean;
    hay_tc   boolean;
    hay_otro boolean;
BEGIN
    PERFORM qev_exige_empresa(empresa);
    PERFORM fa_exige_derecho_conversion();
    SELECT * INTO o FROM FA_PEDIDO_ENC p
     WHERE p.CODIGO_EMPRESA = empresa AND p.CODIGO_SUCURSAL = sucursal AND p.NUMERO_PEDIDO = pedido
       FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'No existe el pedido %', coalesce(pedido::text, '') USING ERRCODE = 'P0001';
    END IF;
    IF o.ESTADO_PEDIDO NOT IN ('P', 'R') THEN
        RAISE EXCEPTION 'Se detectó que el pedido % ya no está pendiente de facturar, IMPOSIBLE FACTURARLO', pedido
              USING ERRCODE = 'P0001';
    END IF;

    -- One statement, once the order is held: the company's way of dispatching, whether the order is
    -- paid cash, which children and payments it has (a statement that writes nothing would still
    -- run the tables' statement triggers, so the children are only copied when there), and the lines
    -- to invoice with how much of each and their kind (goods or service), in their sequence: what
    -- each is to invoice (all that is pending with automatic dispatch and of services, what it has
    -- reserved otherwise), and what the checks below ask of them. The company's settings, its
    -- service kinds and the children are read once (the lines use the way of dispatching and the
    -- kinds as values); the lines are read and put in their sequence once, and every array takes
    -- them in that order (an ordered aggregate each would sort them again).
    WITH k (despacho, contado, hay_nit, hay_desc, hay_obs, hay_cheq, hay_tc, hay_otro, servicios) AS MATERIALIZED (
    SELECT (SELECT p.DESPACHO_AUTOMATICO FROM FA_PARAMETRO p WHERE p.CODIGO_EMPRESA = empresa),
           EXISTS (SELECT FROM GN_CONDICION_PAGO c
                    WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_CONDICION = o.CODIGO_CONDICION AND c.DIAS_PLAZO = 0),
           EXISTS (SELECT FROM FA_PEDIDO_NIT x
                    WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_SUCURSAL = sucursal AND x.NUMERO_PEDIDO = pedido),
           EXISTS (SELECT FROM FA_PEDIDO_DESCUENTO x
                    WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_SUCURSAL = sucursal AND x.NUMERO_PEDIDO = pedido),
           EXISTS (SELECT FROM FA_PEDIDO_OBS x
                    WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_SUCURSAL = sucursal AND x.NUMERO_PEDIDO = pedido),
           EXISTS (SELECT FROM FA_PEDIDO_CHEQUE x
                    WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_SUCURSAL = sucursal AND x.NUMERO_PEDIDO = pedido),
           EXISTS (SELECT FROM FA_PEDIDO_TC x
                    WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_SUCURSAL = sucursal AND x.NUMERO_PEDIDO = pedido),
           EXISTS (SELECT FROM FA_PEDIDO_OTROS x
                    WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_SUCURSAL = sucursal AND x.NUMERO_PEDIDO = pedido),
           ARRAY(SELECT t.CODIGO_TIPO_PROD FROM IN_TIPO_PRODUCTO t WHERE t.CODIGO_EMPRESA = empresa AND t.TIPO_PRODUCTO = 'S')
    )
    SELECT k.despacho, k.contado, k.hay_nit, k.hay_desc, k.hay_obs, k.hay_cheq, k.hay_tc, k.hay_otro, a.*
      INTO despacho, contado, hay_nit, hay_desc, hay_obs, hay_cheq, hay_tc, hay_otro,
           l_pro, l_um, l_bien, l_pend, l_res, l_f, l_id, l_det, l_q, parcial, reservado, pendiente, a_facturar, despues
      FROM k
     CROSS JOIN LATERAL (
        SELECT array_agg(d.p) AS l_pro, array_agg(d.um) AS l_um, array_agg(d.bien) AS l_bien, array_agg(d.pend) AS l_pend,
               array_agg(d.res) AS l_res, array_agg(d.factor) AS l_f, array_agg(d.id) AS l_id, array_agg(d.l) AS l_det,
               array_agg(d.q) AS l_q, coalesce(bool_or(d.bien AND d.res <> d.pend), false) AS parcial,
               coalesce(bool_or(d.bien AND d.res > 0), false) AS reservado,
               coalesce(bool_or(d.bien AND d.pend > 0), false) AS pendiente, coalesce(bool_or(d.q > 0), false) AS a_facturar,
               NOT coalesce(bool_or(d.bien AND d.q > d.res), false) AS despues
          FROM (SELECT d.CODIGO_PRODUCTO AS p, d.CODIGO_UM AS um, t.bien, d.CANTIDAD_ST - d.FACTURADO_ST AS pend,
                       d.RESERVA_ST AS res, t.factor, d.ctid AS id, d AS l,
                       CASE WHEN k.despacho = 'A' OR NOT t.bien THEN d.CANTIDAD_ST - d.FACTURADO_ST ELSE d.RESERVA_ST END AS q
                  FROM FA_PEDIDO_DET d
                  -- Each product and its unit's factor looked up by its whole key, once (a join could
                  -- read the company's whole catalogue). A service is a product of one of the
                  -- company's service kinds, read once above: no kind is looked up per line, and no
                  -- product at all when the company has none (anything else is goods).
                  CROSS JOIN LATERAL (SELECT NOT coalesce((SELECT p.CODIGO_TIPO_PROD = ANY (k.servicios) FROM IN_PRODUCTO p
                                                            WHERE cardinality(k.servicios) > 0
                                                              AND p.CODIGO_EMPRESA = d.CODIGO_EMPRESA
                                                              AND p.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO),
                                                           false) AS bien,
                                             (SELECT u.FACTOR_CONVERSION FROM IN_PRODUCTO_UM u
                                               WHERE u.CODIGO_EMPRESA = d.CODIGO_EMPRESA
                                                 AND u.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO AND u.CODIGO_UM = d.CODIGO_UM) AS factor
                                      OFFSET 0) t
                 WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = sucursal AND d.NUMERO_PEDIDO = pedido
                 ORDER BY d.CORR_INGRESO) d) a;
    IF contado AND parcial THEN
        RAISE EXCEPTION 'Para los documentos con PAGO DE CONTADO, no se permite dejar productos reservados parcialmente. POR FAVOR COMPLETE LA RESERVA O CAMBIE LA CANTIDAD PEDIDA PARA PODER GENERAR LA FACTURA'
              USING ERRCODE = 'P0001';
    END IF;
    IF coalesce(despacho, 'M') <> 'A' AND NOT reservado AND pendiente THEN
        RAISE EXCEPTION 'El pedido % no tiene mercadería reservada para facturar', pedido USING ERRCODE = 'P0001';
    END IF;
    IF NOT a_facturar THEN
        RAISE EXCEPTION 'El pedido % no tiene productos pendientes de facturar', pedido USING ERRCODE = 'P0001';
    END IF;

    -- The invoice's header: the series as the invoice save takes it, the order's terms, dated today.
    tipo := fa_serie_facturacion(empresa, sucursal, serie);
    IF tipo = 'M' THEN
        factura := fa_pedido_a_factura.numero_factura;
        IF factura IS NULL OR factura <= 0 THEN
            RAISE EXCEPTION 'El número de la factura debe ser mayor que cero' USING ERRCODE = 'P0001';
        END IF;
        IF EXISTS (SELECT FROM FA_FACTURA_ENC x
                    WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_SUCURSAL = sucursal AND x.CODIGO_SERIE = serie
                      AND x.NUMERO_FACTURA = factura) THEN
            RAISE EXCEPTION 'Ya existe la factura % de la serie %', factura, rtrim(serie) USING ERRCODE = 'P0001';
        END IF;
    ELSE
        factura := gn_serie_numero(empresa, sucursal, serie);
    END IF;
    -- Its lines, in the order's sequence: a whole line as the order has it, a part priced from the
    -- line's own unit price; from the lines read under the lock, not read again. Written after the
    -- header: at once when a rest of goods is left to dispatch over the warehouses (the dispatch
    -- reads them); else by the posting once the goods left, with their cost.
    SELECT array_agg(ROW(empresa, sucursal, serie, factura, x.CODIGO_PRODUCTO, x.CODIGO_UM, x.corr, x.cantidad_um,
                         x.cantidad_st, 0, x.precio_um, x.descuento_producto, x.precio_um_neto, x.precio_um_iva,
                         x.valor_bruto, x.valor_descuento_p, x.valor_descuento_c, x.valor_neto, x.valor_iva, x.valor_total,
                         0, 0)::FA_FACTURA_DET ORDER BY x.corr),
           array_agg(CASE WHEN x.bien THEN x.factor END ORDER BY x.corr)
      INTO nuevas, factores
      FROM (SELECT d.CODIGO_PRODUCTO, d.CODIGO_UM, row_number() OVER (ORDER BY d.ordinality) AS corr, l.bien, l.factor,
                   v.cantidad_um,
                   l.cantidad_st, v.precio_um, v.descuento_producto, v.precio_um_neto, v.precio_um_iva, v.valor_bruto,
                   v.valor_descuento_p, v.valor_descuento_c, v.valor_neto, v.valor_iva, v.valor_total
              FROM unnest(l_det) WITH ORDINALITY d
              CROSS JOIN LATERAL (SELECT l_q[d.ordinality] AS cantidad_st, l_f[d.ordinality] AS factor,
                                         l_bien[d.ordinality] AS bien) l
              CROSS JOIN LATERAL (SELECT round(l.cantidad_st / l.factor, 5) AS q) q
              CROSS JOIN LATERAL (SELECT d.CANTIDAD_UM AS cantidad_um, d.PRECIO_UM AS precio_um,
                                         d.DESCUENTO_PRODUCTO AS descuento_producto, d.PRECIO_UM_NETO AS precio_um_neto,
                                         d.PRECIO_UM_IVA AS precio_um_iva, d.VALOR_BRUTO AS valor_bruto,
                                         d.VALOR_DESCUENTO_P AS valor_descuento_p, d.VALOR_DESCUENTO_C AS valor_descuento_c,
                                         d.VALOR_NETO AS valor_neto, d.VALOR_IVA AS valor_iva, d.VALOR_TOTAL AS valor_total
                                   WHERE l.cantidad_st = d.CANTIDAD_ST
                                  UNION ALL
                                  SELECT q.q, c.precio_um, c.descuento_producto, c.precio_um_neto, c.precio_um_iva, c.valor_bruto,
                                         c.valor_descuento_p, c.valor_descuento_c, c.valor_neto, c.valor_iva, c.valor_total
                                    FROM fa_pedido_linea(o, d.CODIGO_PRODUCTO, d.CODIGO_UM, q.q, d.PRECIO_BASE, d.IVA_EN_PRECIO) c
                                   WHERE l.cantidad_st <> d.CANTIDAD_ST) v
             WHERE l.cantidad_st > 0) x;
    INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA,
                                FECHA_CONTABILIDAD, EXPORTACION, PORCENTAJE_IVA, DESCUENTO_CLIENTE, DESCUENTO_DISPOSITIVO,
                                DESCUENTO_TRANSACCION, CODIGO_CLIENTE, CODIGO_CONDICION, CODIGO_NIVEL_PRECIO,
                                CODIGO_VENDEDOR, CODIGO_MONEDA, TASA_MONEDA_BASE, TASA_CLIENTE, TASA_DOLAR, MONTO_EFECTIVO,
                                CORR_RESERVA, MONTO_BRUTO, MONTO_DESCUENTO_P, MONTO_DESCUENTO_C, MONTO_NETO, MONTO_IVA,
                                MONTO_TOTAL)
    -- With its lines' sums, which the totals made from them then leave as they are.
    SELECT empresa, sucursal, serie, factura, current_date, o.FECHA_CONTABILIDAD, o.EXPORTACION, o.PORCENTAJE_IVA,
           o.DESCUENTO_CLIENTE, o.DESCUENTO_DISPOSITIVO, o.DESCUENTO_TRANSACCION, o.CODIGO_CLIENTE, o.CODIGO_CONDICION,
           o.CODIGO_NIVEL_PRECIO, o.CODIGO_VENDEDOR, o.CODIGO_MONEDA, o.TASA_MONEDA_BASE, o.TASA_CLIENTE, o.TASA_DOLAR,
           o.MONTO_EFECTIVO, o.CORR_RESERVA, coalesce(sum(l.VALOR_BRUTO), 0), coalesce(sum(l.VALOR_DESCUENTO_P), 0),
           coalesce(sum(l.VALOR_DESCUENTO_C), 0), coalesce(sum(l.VALOR_NETO), 0), coalesce(sum(l.VALOR_IVA), 0),
           coalesce(sum(l.VALOR_TOTAL), 0)
      FROM unnest(nuevas) l
    RETURNING * INTO f;
    IF hay_nit THEN
        INSERT INTO FA_FACTURA_NIT (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, NIT_CLIENTE, NOMBRE_FACTURA,
                                    DIRECCION_FACTURA)
        SELECT empresa, sucursal, serie, factura, x.NIT_CLIENTE, x.NOMBRE_FACTURA, x.DIRECCION_FACTURA FROM FA_PEDIDO_NIT x
         WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_SUCURSAL = sucursal AND x.NUMERO_PEDIDO = pedido;
    END IF;
    IF hay_desc THEN
        INSERT INTO FA_FACTURA_DESCUENTO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_DESCUENTO)
        SELECT empresa, sucursal, serie, factura, x.CODIGO_DESCUENTO FROM FA_PEDIDO_DESCUENTO x
         WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_SUCURSAL = sucursal AND x.NUMERO_PEDIDO = pedido;
    END IF;
    IF hay_obs THEN
        INSERT INTO FA_FACTURA_OBS (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, OBSERVACION_FACTURA)
        SELECT empresa, sucursal, serie, factura, x.OBSERVACION_PEDIDO FROM FA_PEDIDO_OBS x
         WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_SUCURSAL = sucursal AND x.NUMERO_PEDIDO = pedido;
    END IF;

    IF NOT despues THEN
        PERFORM fa_factura_det_escribe(nuevas);
    END IF;

    -- The reservations it takes, in each invoice line's unit; the rest is the posting's dispatch.
    -- The order's current rows read once by its key and summed per place and line (grouped in byte
    -- order: the codes are only told apart, not sorted), then matched to their lines in memory (a
    -- look-up per line would walk the order's rows again for each).
    WITH r AS MATERIALIZED (
        SELECT r.CODIGO_BODEGA COLLATE "C" AS b, r.CODIGO_UBICA COLLATE "C" AS u, r.CODIGO_PRODUCTO COLLATE "C" AS p,
               r.UM_SOLICITADA COLLATE "C" AS um, sum(r.RESERVA_ST) AS st
          FROM FA_PEDIDO_RESERVA r
         WHERE r.CODIGO_EMPRESA = empresa AND r.CODIGO_SUCURSAL = sucursal AND r.NUMERO_PEDIDO = pedido
           AND r.CORR_RESERVA = o.CORR_RESERVA AND r.RESERVA_ST > 0
         GROUP BY 1, 2, 3, 4)
    INSERT INTO FA_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_BODEGA,
                                    CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, RESERVA_UM, RESERVA_ST)
    SELECT empresa, sucursal, serie, factura, r.b, r.u, r.p, r.um, round(r.st / l.factor, 5), r.st
      FROM r
      JOIN unnest(l_pro, l_um, l_bien, l_q, l_f) l(CODIGO_PRODUCTO, CODIGO_UM, bien, cantidad_st, factor)
        ON l.CODIGO_PRODUCTO = r.p AND l.CODIGO_UM = r.um AND l.bien AND l.cantidad_st > 0;

    -- A cash order's payments and cash move to the invoice.
    IF hay_cheq THEN
        INSERT INTO FA_FACTURA_CHEQUE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_BANCO, SERIE_CHEQUE,
                                       NUMERO_CHEQUE, FECHA_CHEQUE, MONTO_CHEQUE)
        SELECT empresa, sucursal, serie, factura, x.CODIGO_BANCO, x.SERIE_CHEQUE, x.NUMERO_CHEQUE, x.FECHA_CHEQUE, x.MONTO_CHEQUE
          FROM FA_PEDIDO_CHEQUE x WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_SUCURSAL = sucursal AND x.NUMERO_PEDIDO = pedido;
        DELETE FROM FA_PEDIDO_CHEQUE x WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_SUCURSAL = sucursal AND x.NUMERO_PEDIDO = pedido;
    END IF;
    IF hay_tc THEN
        INSERT INTO FA_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, SECUENCIA_TC, NUMERO_TC,
                                   VENCIMIENTO_TC, CODIGO_EMISOR, NUMERO_AUTORIZACION, MONTO_TC)
        SELECT empresa, sucursal, serie, factura, x.SECUENCIA_TC, x.NUMERO_TC, x.VENCIMIENTO_TC, x.CODIGO_EMISOR,
               x.NUMERO_AUTORIZACION, x.MONTO_TC
          FROM FA_PEDIDO_TC x WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_SUCURSAL = sucursal AND x.NUMERO_PEDIDO = pedido;
        DELETE FROM FA_PEDIDO_TC x WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_SUCURSAL = sucursal AND x.NUMERO_PEDIDO = pedido;
    END IF;
    IF hay_otro THEN
        INSERT INTO FA_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_TIPO_PAGO,
                                      SECUENCIA_OTRO, LLAVE1, LLAVE2, LLAVE3, LLAVE4, MONTO_OTRO)
        SELECT empresa, sucursal, serie, factura, x.CODIGO_TIPO_PAGO, x.SECUENCIA_OTRO, x.LLAVE1, x.LLAVE2, x.LLAVE3, x.LLAVE4,
               x.MONTO_OTRO
          FROM FA_PEDIDO_OTROS x WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_SUCURSAL = sucursal AND x.NUMERO_PEDIDO = pedido;
        DELETE FROM FA_PEDIDO_OTROS x WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_SUCURSAL = sucursal AND x.NUMERO_PEDIDO = pedido;
    END IF;

    -- The sums of the payments moved are not made here: the invoice's close in its posting and
    -- the order's below (to 'F') take every sum of their payments and leave the payments' lists;
    -- an order left 'R' is still pending when the commit makes its sums.

    -- Posted: the goods leave from the reservations (released meanwhile) and the rest's dispatch;
    -- lines it writes come with the factors read above.
    PERFORM fa_factura_postea(f, pedido, false, CASE WHEN despues THEN nuevas END, CASE WHEN despues THEN factores END);

    -- The order: what was invoiced, its next sequence, its state (its lines while it is pending),
    -- the invoice it became.
    -- Each line by the address read at the start: the order's lock holds its lines, and nothing
    -- here wrote them since.
    UPDATE FA_PEDIDO_DET d
       SET FACTURADO_ST = d.FACTURADO_ST + l.cantidad_st, RESERVA_ST = 0
      FROM unnest(l_id, l_q) l(id, cantidad_st)
     WHERE d.ctid = l.id AND (l.cantidad_st > 0 OR d.RESERVA_ST <> 0);
    -- 'R' while a line is still pending: what it had pending under the lock less what this invoice
    -- took. The link to the invoice is written by the same statement.
    WITH vinculo AS (
        INSERT INTO FA_PEDIDO_FACTURA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, NUMERO_PEDIDO)
        VALUES (empresa, sucursal, serie, factura, pedido))
    UPDATE FA_PEDIDO_ENC p
       SET CORR_RESERVA = p.CORR_RESERVA + 1, MONTO_EFECTIVO = 0,
           ESTADO_PEDIDO = CASE WHEN EXISTS (SELECT FROM unnest(l_pend, l_q) x(pendiente, cantidad)
                                              WHERE x.pendiente > x.cantidad) THEN 'R' ELSE 'F' END
     WHERE p.CODIGO_EMPRESA = empresa AND p.CODIGO_SUCURSAL = sucursal AND p.NUMERO_PEDIDO = pedido;
    numero := factura;
    RETURN NEXT;
END
$funcion$;
COMMENT ON FUNCTION fa_pedido_a_factura(bpchar, bpchar, integer, bpchar, integer) IS
    'Turns an order P or R into a posted invoice of a series (AUT or OPE): its number';
