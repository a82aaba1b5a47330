-- Sales orders: the header and line saves, the line delete, the stock reservations of the lines,
-- the payments of a cash order, and the templates that keep the totals, the states and the guard.
--
-- What the programs call (every save SECURITY DEFINER, refusals P0001):
--
--   CALL abc_fa_pedido_enc(modo_abc integer, codigo_empresa bpchar, codigo_sucursal bpchar,
--            numero_pedido integer, fecha_pedido date, fecha_contabilidad date, exportacion bpchar,
--            porcentaje_iva numeric, descuento_cliente numeric, descuento_dispositivo numeric,
--            descuento_transaccion numeric, codigo_cliente integer, codigo_condicion bpchar,
--            codigo_nivel_precio bpchar, codigo_vendedor bpchar, codigo_moneda bpchar,
--            tasa_cliente numeric, tasa_moneda_base numeric, tasa_dolar numeric, monto_efectivo numeric)
--        1 inserts an order 'P' (OPE; its number from fa_correlativo(..., 'P')), 3 updates a 'P' or
--        'R' one, 2 deletes a 'P' one (AUT, or OPE as its creator). PORCENTAJE_IVA, the rates and
--        the discounts are the database's, whatever is sent (fa_descuentos_documento; the device's
--        from FA_PEDIDO_DESCUENTO, by its trigger). A change of customer, currency, level, discounts or
--        destination prices the lines again; an 'R' order refuses it.
--   CALL abc_fa_pedido_det(codigo_empresa, codigo_sucursal, numero_pedido, codigo_cliente,
--            codigo_moneda, fecha_pedido, exportacion, codigo_nivel, descuento_tran, codigo_producto,
--            codigo_um, cantidad_um, corr_ingreso)
--        adds or replaces the line of the product and unit, priced from the header as stored (the
--        customer, currency, date, destination, level and discount sent are not used; neither is
--        corr_ingreso: a line keeps its sequence, a new one takes the next).
--   CALL fa_pedido_det_elimina(codigo_empresa, codigo_sucursal, numero_pedido, codigo_producto, codigo_um)
--   CALL fa_reserva_producto(codigo_empresa, codigo_sucursal, numero_pedido, codigo_producto)
--        the reserved quantity of the product's lines again from their reservations.
--
-- Written directly by the users (guarded: only while the order is 'P' or 'R', with the right of a
-- change of the order): FA_PEDIDO_NIT, _DESCUENTO, _OBS, the payments, FA_PEDIDO_RESERVA; and the
-- cancellation's columns of FA_PEDIDO_ENC (ESTADO_PEDIDO to 'X' with VALOR_MOTIVO and
-- OBS_CANCELACION; the user and date are the database's).
--
-- A reservation row holds stock while its order is 'P' or 'R' and its CORR_RESERVA is the order's:
-- each statement on FA_PEDIDO_RESERVA locks its orders (key order), sets each touched line's
-- RESERVA_ST to the sum of its current rows (never above what the line has pending) and moves the
-- ledger, (2,0): available to reserved, at each row's location.

\set llave_pedido 'CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO'
-- What the conversion, the invoice cancellation and the order cancellation write in an order that
-- is no longer pending.
\set libres_pedido 'ESTADO_PEDIDO, CORR_RESERVA, USUARIO_CANCELO, FECHA_CANCELO, VALOR_MOTIVO, OBS_CANCELACION'

-- An order's right is qev_exige_derecho_creador's; the registration below makes fa_pedido_toma,
-- fa_pedido_det_elimina and abc_fa_pedido_enc.
DROP FUNCTION IF EXISTS fa_pedido_exige_derecho(varchar, integer, text);

-- One order line priced from its header: the stock-unit quantity and the line's arithmetic at the
-- order's IVA (0 for an exempt product or customer or an export) from the unit price given, or from
-- the price list in force when none is given (then that price and whether it includes VAT).
CREATE OR REPLACE FUNCTION fa_pedido_linea(encabezado FA_PEDIDO_ENC, codigo_producto bpchar, codigo_um bpchar,
                                           cantidad_um numeric, precio_base numeric DEFAULT NULL,
                                           iva_en_precio bpchar DEFAULT NULL,
                                           OUT cantidad_st numeric, OUT base numeric, OUT iva_base bpchar,
                                           OUT precio_um numeric, OUT descuento_producto numeric,
                                           OUT precio_um_neto numeric, OUT precio_um_iva numeric,
                                           OUT valor_bruto numeric, OUT valor_descuento_p numeric,
                                           OUT valor_descuento_c numeric, OUT valor_neto numeric,
                                           OUT valor_iva numeric, OUT valor_total numeric)
    LANGUAGE plpgsql STABLE
AS $funcion$
#variable_conflict use_column
DECLARE
    e FA_PEDIDO_ENC := fa_pedido_linea.encabezado;
    p record;
    c record;
BEGIN
    PERFORM qev_exige_cantidad(fa_pedido_linea.cantidad_um);
    SELECT pr.ESTADO_PRODUCTO AS estado, pr.EXENTO_IVA AS exento, pr.DESCUENTO_PRODUCTO AS descuento,
           least(coalesce(t.DECIMAL_EN_PRECIO, 5), 4) AS dec, u.ESTADO_UM AS estado_um,
           (SELECT g.EXENTO_IVA FROM GN_CLIENTE g
             WHERE g.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND g.CODIGO_CLIENTE = e.CODIGO_CLIENTE) AS exento_c
      INTO p
      FROM IN_PRODUCTO pr
      LEFT JOIN IN_TIPO_PRODUCTO t ON t.CODIGO_EMPRESA = pr.CODIGO_EMPRESA AND t.CODIGO_TIPO_PROD = pr.CODIGO_TIPO_PROD
      LEFT JOIN IN_PRODUCTO_UM u ON u.CODIGO_EMPRESA = pr.CODIGO_EMPRESA AND u.CODIGO_PRODUCTO = pr.CODIGO_PRODUCTO
                                AND u.CODIGO_UM = fa_pedido_linea.codigo_um
     WHERE pr.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND pr.CODIGO_PRODUCTO = fa_pedido_linea.codigo_producto;
    IF p.estado IS DISTINCT FROM 'A' THEN
        RAISE EXCEPTION 'El producto % no está activo', coalesce(rtrim(fa_pedido_linea.codigo_producto), '')
              USING ERRCODE = 'P0001';
    END IF;
    IF p.estado_um IS DISTINCT FROM 'A' THEN
        RAISE EXCEPTION 'La unidad de medida que ha definido no existe' USING ERRCODE = 'P0001';
    END IF;
    cantidad_st := round(fa_pedido_linea.cantidad_um * in_factor(e.CODIGO_EMPRESA, fa_pedido_linea.codigo_producto,
                                                                 fa_pedido_linea.codigo_um), 5);
    IF fa_pedido_linea.precio_base IS NULL THEN
        SELECT x.precio, x.iva_en_precio INTO base, iva_base
          FROM fa_precio(e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, fa_pedido_linea.codigo_producto, fa_pedido_linea.codigo_um,
                         e.CODIGO_MONEDA, e.CODIGO_NIVEL_PRECIO, cantidad_st) x;
    ELSE
        base := fa_pedido_linea.precio_base;
        iva_base := coalesce(fa_pedido_linea.iva_en_precio, 'N');
    END IF;
    SELECT * INTO c
      FROM qev_linea_calcula(fa_pedido_linea.cantidad_um, base, iva_base, e.PORCENTAJE_IVA,
                             CASE WHEN p.exento = 'S' OR p.exento_c = 'S' OR e.EXPORTACION = 'S' THEN 0
                                  ELSE e.PORCENTAJE_IVA END,
                             coalesce(p.descuento, 0), e.DESCUENTO_TRANSACCION, p.dec, p.exento = 'S');
    precio_um := c.precio_um; descuento_producto := c.descuento_producto; precio_um_neto := c.precio_um_neto;
    precio_um_iva := c.precio_um_iva; valor_bruto := c.valor_bruto; valor_descuento_p := c.valor_descuento_p;
    valor_descuento_c := c.valor_descuento_c; valor_neto := c.valor_neto; valor_iva := c.valor_iva;
    valor_total := c.valor_total;
END
$funcion$;
COMMENT ON FUNCTION fa_pedido_linea(FA_PEDIDO_ENC, bpchar, bpchar, numeric, numeric, bpchar) IS
    'An order line priced from its header: stock-unit quantity, unit price (given, else the list''s) and the line''s values';
REVOKE ALL ON FUNCTION fa_pedido_linea(FA_PEDIDO_ENC, bpchar, bpchar, numeric, numeric, bpchar)
    FROM PUBLIC, qev_usuarios, qev_administradores;

-- Prices every line of an order again from its header as stored: a quoted line from its own price,
-- unless the currency or the level changed (lista true), when it takes the list's and loses its mark.
CALL qev_registra_reprecio(
    funcion => 'fa_pedido_reprecia', encabezado => 'FA_PEDIDO_ENC', detalle => 'FA_PEDIDO_DET',
    llave => 'CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO', extras => 'lista boolean',
    linea => 'fa_pedido_linea($1, l.CODIGO_PRODUCTO, l.CODIGO_UM, l.CANTIDAD_UM,
                              CASE WHEN l.PRECIO_COTIZADO = ''S'' AND NOT $2 THEN l.PRECIO_BASE END,
                              l.IVA_EN_PRECIO)',
    asigna => 'PRECIO_BASE = x.base, IVA_EN_PRECIO = x.iva_base, PRECIO_COTIZADO = x.cotizado',
    columnas => 'CASE WHEN l.PRECIO_COTIZADO = ''S'' AND NOT $2 THEN ''S'' ELSE ''N'' END AS cotizado',
    comentario => 'Prices every line of an order again from its stored header (quoted lines from their own price unless the list is asked)');

-- An order invoiced in part ('R') keeps its terms, for its header's save (abc_fa_pedido_enc, made by
-- the registration below, after the terms the database sets).
CREATE OR REPLACE FUNCTION fa_pedido_enc_valores(modo_abc integer, antes FA_PEDIDO_ENC, nuevo FA_PEDIDO_ENC)
    RETURNS FA_PEDIDO_ENC
    LANGUAGE plpgsql
AS $funcion$
BEGIN
    IF antes.ESTADO_PEDIDO = 'R'
       AND (nuevo.CODIGO_CLIENTE, nuevo.CODIGO_MONEDA, nuevo.CODIGO_NIVEL_PRECIO, nuevo.DESCUENTO_CLIENTE,
            nuevo.DESCUENTO_DISPOSITIVO, nuevo.DESCUENTO_TRANSACCION, nuevo.EXPORTACION)
           IS DISTINCT FROM (antes.CODIGO_CLIENTE, antes.CODIGO_MONEDA, antes.CODIGO_NIVEL_PRECIO, antes.DESCUENTO_CLIENTE,
                             antes.DESCUENTO_DISPOSITIVO, antes.DESCUENTO_TRANSACCION, antes.EXPORTACION) THEN
        RAISE EXCEPTION 'El pedido % ya se facturó en parte: no se puede cambiar el cliente, la moneda, el nivel, los descuentos ni el destino',
              nuevo.NUMERO_PEDIDO USING ERRCODE = 'P0001';
    END IF;
    RETURN nuevo;
END
$funcion$;
COMMENT ON FUNCTION fa_pedido_enc_valores(integer, FA_PEDIDO_ENC, FA_PEDIDO_ENC) IS
    'An order header to save: an order invoiced in part keeps its terms';
REVOKE ALL ON FUNCTION fa_pedido_enc_valores(integer, FA_PEDIDO_ENC, FA_PEDIDO_ENC) FROM PUBLIC, qev_usuarios, qev_administradores;

-- The line save: adds or replaces the line of a product and unit of an order 'P' or 'R', priced from
-- the header as stored, under the header's lock; a new line takes the next sequence. A line never
-- goes below what it has reserved and invoiced.
CREATE OR REPLACE PROCEDURE abc_fa_pedido_det(
        codigo_empresa  bpchar,
        codigo_sucursal bpchar,
        numero_pedido   integer,
        codigo_cliente  integer DEFAULT NULL,
        codigo_moneda   bpchar  DEFAULT NULL,
        fecha_pedido    date    DEFAULT NULL,
        exportacion     bpchar  DEFAULT NULL,
        codigo_nivel    bpchar  DEFAULT NULL,
        descuento_tran  numeric DEFAULT NULL,
        codigo_producto bpchar  DEFAULT NULL,
        codigo_um       bpchar  DEFAULT NULL,
        cantidad_um     numeric DEFAULT NULL,
        corr_ingreso    integer DEFAULT NULL)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    -- One plan per statement for every call, by the tables' keys (as the other documents' routines).
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off
AS $procedimiento$
#variable_conflict use_column
DECLARE
    e   FA_PEDIDO_ENC;
    d   FA_PEDIDO_DET;
    l   record;
BEGIN
    e := fa_pedido_toma(abc_fa_pedido_det.codigo_empresa, abc_fa_pedido_det.codigo_sucursal, abc_fa_pedido_det.numero_pedido);
    SELECT * INTO d FROM FA_PEDIDO_DET x
     WHERE x.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND x.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
       AND x.NUMERO_PEDIDO = e.NUMERO_PEDIDO AND x.CODIGO_PRODUCTO = abc_fa_pedido_det.codigo_producto
       AND x.CODIGO_UM = abc_fa_pedido_det.codigo_um;
    SELECT * INTO l FROM fa_pedido_linea(e, abc_fa_pedido_det.codigo_producto, abc_fa_pedido_det.codigo_um,
                                         abc_fa_pedido_det.cantidad_um,
                                         CASE WHEN d.PRECIO_COTIZADO = 'S' THEN d.PRECIO_BASE END, d.IVA_EN_PRECIO);
    IF d.CODIGO_PRODUCTO IS NULL THEN
        INSERT INTO FA_PEDIDO_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO,
                                   CANTIDAD_UM, CANTIDAD_ST, PRECIO_BASE, IVA_EN_PRECIO, PRECIO_UM, DESCUENTO_PRODUCTO,
                                   PRECIO_UM_NETO, PRECIO_UM_IVA, VALOR_BRUTO, VALOR_DESCUENTO_P, VALOR_DESCUENTO_C,
                                   VALOR_NETO, VALOR_IVA, VALOR_TOTAL)
        SELECT e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.NUMERO_PEDIDO, abc_fa_pedido_det.codigo_producto,
               abc_fa_pedido_det.codigo_um,
               -- The greatest sequence so far, read from the end of its own index.
               coalesce((SELECT x.CORR_INGRESO FROM FA_PEDIDO_DET x
                          WHERE x.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND x.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                            AND x.NUMERO_PEDIDO = e.NUMERO_PEDIDO
                          ORDER BY x.CORR_INGRESO DESC LIMIT 1), 0) + 1,
               abc_fa_pedido_det.cantidad_um, l.cantidad_st, l.base, l.iva_base, l.precio_um, l.descuento_producto,
               l.precio_um_neto, l.precio_um_iva, l.valor_bruto, l.valor_descuento_p, l.valor_descuento_c, l.valor_neto,
               l.valor_iva, l.valor_total;
        RETURN;
    END IF;
    IF l.cantidad_st < d.RESERVA_ST + d.FACTURADO_ST THEN
        RAISE EXCEPTION 'La cantidad del producto % no puede ser menor que lo reservado y facturado (%)',
              rtrim(d.CODIGO_PRODUCTO), trim_scale(d.RESERVA_ST + d.FACTURADO_ST) USING ERRCODE = 'P0001';
    END IF;
    UPDATE FA_PEDIDO_DET x
       SET CANTIDAD_UM = abc_fa_pedido_det.cantidad_um, CANTIDAD_ST = l.cantidad_st, PRECIO_BASE = l.base,
           IVA_EN_PRECIO = l.iva_base, PRECIO_UM = l.precio_um, DESCUENTO_PRODUCTO = l.descuento_producto,
           PRECIO_UM_NETO = l.precio_um_neto, PRECIO_UM_IVA = l.precio_um_iva, VALOR_BRUTO = l.valor_bruto,
           VALOR_DESCUENTO_P = l.valor_descuento_p, VALOR_DESCUENTO_C = l.valor_descuento_c, VALOR_NETO = l.valor_neto,
           VALOR_IVA = l.valor_iva, VALOR_TOTAL = l.valor_total
     WHERE x.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND x.CODIGO_SUCURSAL = d.CODIGO_SUCURSAL
       AND x.NUMERO_PEDIDO = d.NUMERO_PEDIDO AND x.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO AND x.CODIGO_UM = d.CODIGO_UM;
END
$procedimiento$;
COMMENT ON PROCEDURE abc_fa_pedido_det IS
    'Order line save: adds or replaces the line of a product and unit, priced from the stored header';

-- The reserved quantity of a product's lines, from their rows of the current sequence.
CREATE OR REPLACE PROCEDURE fa_reserva_producto(codigo_empresa bpchar, codigo_sucursal bpchar, numero_pedido integer,
                                                codigo_producto bpchar)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $procedimiento$
#variable_conflict use_column
DECLARE
    e FA_PEDIDO_ENC;
BEGIN
    e := fa_pedido_toma(fa_reserva_producto.codigo_empresa, fa_reserva_producto.codigo_sucursal,
                        fa_reserva_producto.numero_pedido);
    UPDATE FA_PEDIDO_DET d
       SET RESERVA_ST = x.reserva
      FROM (SELECT l.CODIGO_UM,
                   (SELECT coalesce(sum(r.RESERVA_ST), 0) FROM FA_PEDIDO_RESERVA r
                     WHERE r.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND r.CODIGO_SUCURSAL = l.CODIGO_SUCURSAL
                       AND r.NUMERO_PEDIDO = l.NUMERO_PEDIDO AND r.CORR_RESERVA = e.CORR_RESERVA
                       AND r.CODIGO_PRODUCTO = l.CODIGO_PRODUCTO AND r.UM_SOLICITADA = l.CODIGO_UM) AS reserva
              FROM FA_PEDIDO_DET l
             WHERE l.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND l.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
               AND l.NUMERO_PEDIDO = e.NUMERO_PEDIDO AND l.CODIGO_PRODUCTO = fa_reserva_producto.codigo_producto) x
     WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
       AND d.NUMERO_PEDIDO = e.NUMERO_PEDIDO AND d.CODIGO_PRODUCTO = fa_reserva_producto.codigo_producto
       AND d.CODIGO_UM = x.CODIGO_UM AND d.RESERVA_ST IS DISTINCT FROM x.reserva;
END
$procedimiento$;
COMMENT ON PROCEDURE fa_reserva_producto(bpchar, bpchar, integer, bpchar) IS
    'Sets the reserved quantity of an order''s lines of a product from their current reservations';

-- Before a user writes a reservation: its order line (the unit of this connection's control row,
-- else the one sent, else the product's only line), its stock quantity from its unit, the current
-- sequence, the rights of a change, a warehouse of the order's branch, a location of that
-- warehouse, a quantity not negative, goods only.
CREATE OR REPLACE FUNCTION fa_pedido_reserva_antes() RETURNS trigger
    LANGUAGE plpgsql
AS $funcion$
DECLARE
    e       FA_PEDIDO_ENC;
    unidad  char(5);
    lineas  char(5)[];
BEGIN
    SELECT * INTO e FROM FA_PEDIDO_ENC p
     WHERE p.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND p.CODIGO_SUCURSAL = NEW.CODIGO_SUCURSAL
       AND p.NUMERO_PEDIDO = NEW.NUMERO_PEDIDO;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'No existe el pedido %', NEW.NUMERO_PEDIDO USING ERRCODE = 'P0001';
    END IF;
    IF NOT qev_sentencia_del_sistema() THEN
        PERFORM qev_exige_derecho_creador(e.USUARIO_CREACION, 'el pedido ' || e.NUMERO_PEDIDO);
    END IF;
    IF NEW.CORR_RESERVA IS DISTINCT FROM e.CORR_RESERVA THEN
        RAISE EXCEPTION 'La reserva debe ser de la secuencia vigente del pedido % (%)', e.NUMERO_PEDIDO, e.CORR_RESERVA
              USING ERRCODE = 'P0001';
    END IF;
    IF NOT EXISTS (SELECT FROM IN_BODEGA_SUCURSAL s
                    WHERE s.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND s.CODIGO_BODEGA = NEW.CODIGO_BODEGA
                      AND s.CODIGO_SUCURSAL = NEW.CODIGO_SUCURSAL) THEN
        RAISE EXCEPTION 'La bodega % no pertenece a la sucursal %', coalesce(rtrim(NEW.CODIGO_BODEGA), ''),
              rtrim(NEW.CODIGO_SUCURSAL) USING ERRCODE = 'P0001';
    END IF;
    IF NOT EXISTS (SELECT FROM IN_UBICACION u
                    WHERE u.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND u.CODIGO_BODEGA = NEW.CODIGO_BODEGA
                      AND u.CODIGO_UBICA = NEW.CODIGO_UBICA) THEN
        RAISE EXCEPTION 'La ubicación % no existe en la bodega %', coalesce(rtrim(NEW.CODIGO_UBICA), ''),
              rtrim(NEW.CODIGO_BODEGA) USING ERRCODE = 'P0001';
    END IF;
    IF NEW.RESERVA_UM IS NULL OR NEW.RESERVA_UM < 0 THEN
        RAISE EXCEPTION 'La cantidad no puede ser negativa' USING ERRCODE = 'P0001';
    END IF;
    IF EXISTS (SELECT FROM IN_PRODUCTO p
                 JOIN IN_TIPO_PRODUCTO t ON t.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND t.CODIGO_TIPO_PROD = p.CODIGO_TIPO_PROD
                WHERE p.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND p.CODIGO_PRODUCTO = NEW.CODIGO_PRODUCTO
                  AND t.TIPO_PRODUCTO = 'S') THEN
        RAISE EXCEPTION 'El producto % es un servicio y no mueve inventario', rtrim(NEW.CODIGO_PRODUCTO)
              USING ERRCODE = 'P0001';
    END IF;
    IF TG_OP = 'INSERT' THEN
        SELECT array_agg(d.CODIGO_UM ORDER BY d.CODIGO_UM) INTO lineas FROM FA_PEDIDO_DET d
         WHERE d.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = NEW.CODIGO_SUCURSAL
           AND d.NUMERO_PEDIDO = NEW.NUMERO_PEDIDO AND d.CODIGO_PRODUCTO = NEW.CODIGO_PRODUCTO;
        unidad := qev_control_toma();
        NEW.UM_SOLICITADA := CASE WHEN unidad = ANY (lineas) THEN unidad
                                  WHEN NEW.UM_SOLICITADA = ANY (lineas) THEN NEW.UM_SOLICITADA
                                  WHEN cardinality(lineas) = 1 THEN lineas[1] END;
        IF NEW.UM_SOLICITADA IS NULL THEN
            RAISE EXCEPTION 'No se pudo determinar la línea del producto a reservar' USING ERRCODE = 'P0001';
        END IF;
    END IF;
    NEW.RESERVA_ST := round(NEW.RESERVA_UM * in_factor(NEW.CODIGO_EMPRESA, NEW.CODIGO_PRODUCTO, NEW.CODIGO_UM), 5);
    RETURN NEW;
END
$funcion$;
COMMENT ON FUNCTION fa_pedido_reserva_antes() IS
    'Before a reservation is written: its order line, its stock quantity and its checks';
CREATE OR REPLACE TRIGGER TR_FA_PEDIDO_RESERVA_ANTES BEFORE INSERT OR UPDATE ON FA_PEDIDO_RESERVA
    FOR EACH ROW EXECUTE FUNCTION fa_pedido_reserva_antes();

-- A delete of reservations takes the control row the client sent before it (the rows name their
-- line already), so it is not left for a later insert. In the user's own context: the control
-- rows are the connection's.
CREATE OR REPLACE FUNCTION fa_pedido_reserva_control() RETURNS trigger
    LANGUAGE plpgsql
AS $funcion$
BEGIN
    PERFORM qev_control_toma();
    RETURN NULL;
END
$funcion$;
COMMENT ON FUNCTION fa_pedido_reserva_control() IS 'After a delete of reservations: the control row sent for it taken';
CREATE OR REPLACE TRIGGER TR_FA_PEDIDO_RESERVA_CONTROL AFTER DELETE ON FA_PEDIDO_RESERVA
    FOR EACH STATEMENT EXECUTE FUNCTION fa_pedido_reserva_control();

-- After a statement on reservations: the orders locked in key order, then, by statements run after
-- the locks, each touched line's reserved quantity and the ledger.
CREATE OR REPLACE FUNCTION fa_pedido_reserva_despues() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
DECLARE
    nuevos  FA_PEDIDO_RESERVA[] := '{}';
    viejos  FA_PEDIDO_RESERVA[] := '{}';
    empresa char(5);
    r       record;
BEGIN
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        SELECT coalesce(array_agg(n), '{}') INTO nuevos FROM nuevas n;
    END IF;
    IF TG_OP IN ('DELETE', 'UPDATE') THEN
        SELECT coalesce(array_agg(v), '{}') INTO viejos FROM viejas v;
    END IF;

    -- The orders, in key order (a cascade's order is gone: nothing of it to keep).
    PERFORM FROM (SELECT DISTINCT c.CODIGO_EMPRESA, c.CODIGO_SUCURSAL, c.NUMERO_PEDIDO
                    FROM (SELECT * FROM unnest(nuevos) UNION ALL SELECT * FROM unnest(viejos)) c ORDER BY 1, 2, 3) k
      CROSS JOIN LATERAL (SELECT FROM FA_PEDIDO_ENC p
                           WHERE p.CODIGO_EMPRESA = k.CODIGO_EMPRESA AND p.CODIGO_SUCURSAL = k.CODIGO_SUCURSAL
                             AND p.NUMERO_PEDIDO = k.NUMERO_PEDIDO FOR NO KEY UPDATE) x;

    -- Each touched line of an order that holds stock: the sum of its current rows, within its pending.
    FOR r IN
        WITH l AS (
            SELECT DISTINCT c.CODIGO_EMPRESA, c.CODIGO_SUCURSAL, c.NUMERO_PEDIDO, c.CODIGO_PRODUCTO, c.UM_SOLICITADA
              FROM (SELECT * FROM unnest(nuevos) UNION ALL SELECT * FROM unnest(viejos)) c
        )
        SELECT d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.NUMERO_PEDIDO, d.CODIGO_PRODUCTO, d.CODIGO_UM, d.RESERVA_ST,
               d.CANTIDAD_ST - d.FACTURADO_ST AS pendiente, s.reserva, q.pedida
          FROM l
          JOIN FA_PEDIDO_ENC e ON e.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = l.CODIGO_SUCURSAL
                              AND e.NUMERO_PEDIDO = l.NUMERO_PEDIDO AND e.ESTADO_PEDIDO IN ('P', 'R')
          JOIN FA_PEDIDO_DET d ON d.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = l.CODIGO_SUCURSAL
                              AND d.NUMERO_PEDIDO = l.NUMERO_PEDIDO AND d.CODIGO_PRODUCTO = l.CODIGO_PRODUCTO
                              AND d.CODIGO_UM = l.UM_SOLICITADA
          CROSS JOIN LATERAL (SELECT coalesce(sum(x.RESERVA_ST), 0) AS reserva FROM FA_PEDIDO_RESERVA x
                               WHERE x.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND x.CODIGO_SUCURSAL = d.CODIGO_SUCURSAL
                                 AND x.NUMERO_PEDIDO = d.NUMERO_PEDIDO AND x.CORR_RESERVA = e.CORR_RESERVA
                                 AND x.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO AND x.UM_SOLICITADA = d.CODIGO_UM) s
          -- What this statement asked of the line: the rest of its pending is what the others hold.
          CROSS JOIN LATERAL (SELECT coalesce(sum(n.RESERVA_ST), 0) AS pedida FROM unnest(nuevos) n
                               WHERE n.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND n.CODIGO_SUCURSAL = d.CODIGO_SUCURSAL
                                 AND n.NUMERO_PEDIDO = d.NUMERO_PEDIDO AND n.CORR_RESERVA = e.CORR_RESERVA
                                 AND n.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO AND n.UM_SOLICITADA = d.CODIGO_UM) q
         ORDER BY 1, 2, 3, 4, 5
    LOOP
        IF r.reserva > r.pendiente THEN
            RAISE EXCEPTION 'La reserva del producto % excede lo pendiente de reservar del pedido % (pendiente %)',
                  rtrim(r.CODIGO_PRODUCTO), r.NUMERO_PEDIDO, trim_scale(greatest(r.pendiente - (r.reserva - r.pedida), 0))
                  USING ERRCODE = 'P0001';
        END IF;
        IF r.reserva <> r.RESERVA_ST THEN
            UPDATE FA_PEDIDO_DET d SET RESERVA_ST = r.reserva
             WHERE d.CODIGO_EMPRESA = r.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = r.CODIGO_SUCURSAL
               AND d.NUMERO_PEDIDO = r.NUMERO_PEDIDO AND d.CODIGO_PRODUCTO = r.CODIGO_PRODUCTO AND d.CODIGO_UM = r.CODIGO_UM;
        END IF;
    END LOOP;

    -- The ledger: the rows of the current sequence of orders that hold stock, per company.
    FOR empresa IN SELECT DISTINCT c.CODIGO_EMPRESA FROM (SELECT * FROM unnest(nuevos) UNION ALL SELECT * FROM unnest(viejos)) c
                    ORDER BY 1 LOOP
        PERFORM in_existencia_lote(empresa,
                    ARRAY(SELECT ROW(c.CODIGO_BODEGA, c.CODIGO_UBICA, c.CODIGO_PRODUCTO, c.signo * c.RESERVA_ST, 0, 2)::in_cambio_existencia
                            FROM (SELECT n.*, 1 AS signo FROM unnest(nuevos) n
                                  UNION ALL SELECT v.*, -1 FROM unnest(viejos) v) c
                            JOIN FA_PEDIDO_ENC e ON e.CODIGO_EMPRESA = c.CODIGO_EMPRESA
                                                AND e.CODIGO_SUCURSAL = c.CODIGO_SUCURSAL
                                                AND e.NUMERO_PEDIDO = c.NUMERO_PEDIDO
                                                AND e.CORR_RESERVA = c.CORR_RESERVA AND e.ESTADO_PEDIDO IN ('P', 'R')
                           WHERE c.CODIGO_EMPRESA = empresa AND c.RESERVA_ST <> 0));
    END LOOP;
    RETURN NULL;
END
$funcion$;
COMMENT ON FUNCTION fa_pedido_reserva_despues() IS
    'After a statement on reservations: the orders locked, the lines'' reserved quantity within their pending, and the ledger';
CREATE OR REPLACE TRIGGER TR_FA_PEDIDO_RESERVA_DESPUES_INSERT AFTER INSERT ON FA_PEDIDO_RESERVA
    REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION fa_pedido_reserva_despues();
CREATE OR REPLACE TRIGGER TR_FA_PEDIDO_RESERVA_DESPUES_UPDATE AFTER UPDATE ON FA_PEDIDO_RESERVA
    REFERENCING NEW TABLE AS nuevas OLD TABLE AS viejas FOR EACH STATEMENT EXECUTE FUNCTION fa_pedido_reserva_despues();
CREATE OR REPLACE TRIGGER TR_FA_PEDIDO_RESERVA_DESPUES_DELETE AFTER DELETE ON FA_PEDIDO_RESERVA
    REFERENCING OLD TABLE AS viejas FOR EACH STATEMENT EXECUTE FUNCTION fa_pedido_reserva_despues();

-- The stock an order's current reservations hold, released (signo -1) or held again (1) in the
-- ledger: when the order leaves the states that hold it, or its sequence is consumed.
CREATE OR REPLACE FUNCTION fa_pedido_reserva_libera(codigo_empresa bpchar, codigo_sucursal bpchar, numero_pedido integer,
                                                    corr_reserva integer, signo integer) RETURNS void
    LANGUAGE sql SET search_path = public, pg_temp
BEGIN ATOMIC
    SELECT in_existencia_lote(fa_pedido_reserva_libera.codigo_empresa,
               ARRAY(SELECT ROW(r.CODIGO_BODEGA, r.CODIGO_UBICA, r.CODIGO_PRODUCTO,
                                fa_pedido_reserva_libera.signo * r.RESERVA_ST, 0, 2)::in_cambio_existencia
                       FROM FA_PEDIDO_RESERVA r
                      WHERE r.CODIGO_EMPRESA = fa_pedido_reserva_libera.codigo_empresa
                        AND r.CODIGO_SUCURSAL = fa_pedido_reserva_libera.codigo_sucursal
                        AND r.NUMERO_PEDIDO = fa_pedido_reserva_libera.numero_pedido
                        AND r.CORR_RESERVA = fa_pedido_reserva_libera.corr_reserva AND r.RESERVA_ST <> 0));
END;
COMMENT ON FUNCTION fa_pedido_reserva_libera(bpchar, bpchar, integer, integer, integer) IS
    'Releases (or holds again) in the ledger the stock of an order''s reservations of one sequence';
REVOKE ALL ON FUNCTION fa_pedido_reserva_libera(bpchar, bpchar, integer, integer, integer)
    FROM PUBLIC, qev_usuarios, qev_administradores;

-- A cancelled order's reservations stay, without stock.
CREATE OR REPLACE FUNCTION fa_pedido_enc_anulado() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
BEGIN
    PERFORM fa_pedido_reserva_libera(OLD.CODIGO_EMPRESA, OLD.CODIGO_SUCURSAL, OLD.NUMERO_PEDIDO, OLD.CORR_RESERVA, -1);
    RETURN NULL;
END
$funcion$;
COMMENT ON FUNCTION fa_pedido_enc_anulado() IS 'After an order is cancelled: the stock of its reservations released';
CREATE OR REPLACE TRIGGER TR_FA_PEDIDO_ENC_ANULADO AFTER UPDATE OF ESTADO_PEDIDO ON FA_PEDIDO_ENC
    FOR EACH ROW WHEN (NEW.ESTADO_PEDIDO = 'X' AND OLD.ESTADO_PEDIDO IN ('P', 'R')) EXECUTE FUNCTION fa_pedido_enc_anulado();

-- The order's machinery: its totals from its lines and payments; only an order 'P' or 'R' changes,
-- with its lines, children, reservations and payments, one that is no longer pending only in the
-- header's free columns; invoiced in part or whole, cancelled from pending, an invoice cancelled
-- bringing its quantities back; the one-row children and the payments the form writes with the
-- right of a change of the order; the card payments numbered and masked; the device's discount, as
-- on an invoice, which an order invoiced in part keeps.
CALL qev_registra_documento(
    encabezado => 'FA_PEDIDO_ENC', llave => :'llave_pedido', prefijo => 'fa_pedido', nombre => 'an order',
    columna_estado => 'ESTADO_PEDIDO', pendientes => 'P, R', transiciones => 'P>R, P>F, R>F, P>X, F>R, F>P, R>P',
    libres => :'libres_pedido', lineas => 'FA_PEDIDO_DET',
    hijas => 'FA_PEDIDO_NIT, FA_PEDIDO_DESCUENTO, FA_PEDIDO_OBS', otras => 'FA_PEDIDO_RESERVA',
    pagos => '{"FA_PEDIDO_CHEQUE": "MONTO_CHEQUE = MONTO_CHEQUE", "FA_PEDIDO_TC": "MONTO_TC = MONTO_TC",
               "FA_PEDIDO_OTROS": "MONTO_OTROS = MONTO_OTRO"}',
    tarjeta => 'FA_PEDIDO_TC',
    derecho => $$PERFORM qev_exige_derecho_creador(creador, 'el pedido ' || f.NUMERO_PEDIDO)$$,
    dispositivo => 'FA_PEDIDO_DESCUENTO',
    porcentaje_dispositivo => 'fa_descuento_dispositivo(d.CODIGO_EMPRESA, d.CODIGO_DESCUENTO)',
    dueno_dispositivo => 'fa_dueno_dispositivo(d.CODIGO_EMPRESA, d.CODIGO_DESCUENTO)',
    condicion_dispositivo => $$IF e.ESTADO_PEDIDO = 'R' THEN
        RAISE EXCEPTION 'El pedido % ya se facturó en parte: no se puede cambiar el cliente, la moneda, el nivel, los descuentos ni el destino',
              e.NUMERO_PEDIDO USING ERRCODE = 'P0001';
    END IF;$$,
    reprecia => 'fa_pedido_reprecia(e, false)',
    -- Taken in 'P' or 'R', deleted in 'P' only, its reservations first (they release their stock
    -- while their order is there); a line invoiced in part stays, the reservations of one that goes
    -- with it.
    toma_estados => 'PR', eliminables => 'P',
    -- A user's update of the header is its cancellation only (the transitions allow it from 'P').
    anulacion => 'SOLVT', documento => 'el pedido',
    al_eliminar => 'DELETE FROM FA_PEDIDO_RESERVA r
         WHERE r.CODIGO_EMPRESA = antes.CODIGO_EMPRESA AND r.CODIGO_SUCURSAL = antes.CODIGO_SUCURSAL
           AND r.NUMERO_PEDIDO = antes.NUMERO_PEDIDO;',
    linea_elimina => $$IF d.FACTURADO_ST > 0 THEN
        RAISE EXCEPTION 'El producto % ya se facturó en parte, IMPOSIBLE ELIMINARLO', rtrim(d.CODIGO_PRODUCTO)
              USING ERRCODE = 'P0001';
    END IF;
    DELETE FROM FA_PEDIDO_RESERVA r
     WHERE r.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND r.CODIGO_SUCURSAL = d.CODIGO_SUCURSAL
       AND r.NUMERO_PEDIDO = d.NUMERO_PEDIDO AND r.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO AND r.UM_SOLICITADA = d.CODIGO_UM;$$,
    parametros => 'codigo_empresa, codigo_sucursal, numero_pedido, fecha_pedido, fecha_contabilidad, exportacion,
                   porcentaje_iva, descuento_cliente, descuento_dispositivo, descuento_transaccion, codigo_cliente,
                   codigo_condicion, codigo_nivel_precio, codigo_vendedor, codigo_moneda, tasa_cliente, tasa_moneda_base,
                   tasa_dolar, monto_efectivo',
    permiso_alta => $$PERFORM gn_exige_permiso('OPE')$$, numero_positivo => 'El número del pedido debe ser mayor que cero',
    condiciones => $$fa_terminos_encabezado(modo_abc, to_jsonb(antes), to_jsonb(nuevo), 'fecha_pedido')$$,
    -- A quoted line keeps its price unless the currency or the level changed.
    reprecia_cambio => 'fa_pedido_reprecia(e, (e.CODIGO_MONEDA, e.CODIGO_NIVEL_PRECIO)
                                              IS DISTINCT FROM (antes.CODIGO_MONEDA, antes.CODIGO_NIVEL_PRECIO))');
COMMENT ON PROCEDURE abc_fa_pedido_enc IS
    'Order header save: 1 inserts an order P, 3 updates a P or R one and prices its lines again when their terms changed, 2 deletes a P one';
