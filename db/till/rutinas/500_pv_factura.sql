-- The till's sales: pricing on the till's copies, the order's sequence, the header and line saves,
-- the line delete, the reservations and the stock copy, and the templates that keep the totals,
-- the states and the guard.
--
-- What the program calls (refusals P0001):
--
--   SELECT pv_factura_secuencia(codigo_empresa, codigo_sucursal) -> integer
--        the next SECUENCIA_INGRESO of the branch, under the company's PV_PARAMETRO_LOCAL lock
--        until the end of the caller's transaction (call it inside the save's transaction).
--   CALL abc_pv_factura_enc(modo_abc, codigo_empresa, codigo_sucursal, secuencia_ingreso,
--            codigo_punto_venta, fecha_factura, porcentaje_iva, descuento_cliente,
--            descuento_dispositivo, descuento_transaccion, nit_cliente, codigo_cliente,
--            codigo_nivel_precio, codigo_vendedor, codigo_moneda, tasa_cliente, tasa_moneda_base,
--            tasa_dolar, monto_efectivo, nombre_factura, direccion_factura)
--        1 inserts a pending order, 3 updates a pending one (a change of customer, currency,
--        level or discounts prices every line again), 2 deletes a pending one with its rows.
--        PORCENTAJE_IVA and the three rates are the database's, whatever is sent; so are the
--        discounts, the customer's from PV_CLIENTE (but what a login holding a discount code
--        grants) and the device's from PV_CLIENTE_DESCUENTO by the sale's PV_FACTURA_DESCUENTO.
--   CALL abc_pv_factura_det(codigo_empresa, codigo_sucursal, secuencia_ingreso, nit_cliente,
--            codigo_cliente, codigo_moneda, codigo_nivel, descuento_tran, codigo_producto,
--            codigo_um, cantidad_um, corr_ingreso, descuento_producto)
--        adds or replaces the line of the product and unit, priced from the header as stored (the
--        customer, currency, level and discount sent are not used; a line keeps its CORR_INGRESO,
--        a new one takes the next); a discount sent replaces the product's: one other than the
--        product's own or the line's as stored only from a login that may grant discounts.
--   CALL pv_factura_det_elimina(codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_producto,
--            codigo_um)   the line, with the reservations that serve it.
--   CALL pv_reserva(codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_producto)
--        each line of the product takes the sum of its reservations again.
--   Reservations: PV_FACTURA_RESERVA rows are deleted and inserted as they are (the program
--        deletes them itself), the line's unit left in a control row (TM_PARAMETRO_TRIGGER) before
--        the insert; the triggers below check them and move the stock copy.
--   CALL pv_factura_reserva_graba(codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_bodega,
--            codigo_ubica, codigo_producto, codigo_um, um_solicitada, reserva_um)
--        the reservation of that warehouse, location, product and unit stored again: the earlier
--        row deleted, the new row inserted with the line's unit handed to its trigger, in the caller's transaction.
--   SELECT * FROM pv_factura_reserva_lee(codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_producto, todas)
--        the reservation tab's read: the lines (the product's, or all) with their reserved and
--        pending figures, then the stored reservations (codes as stored, padded).
--   SELECT pv_factura_por_reservar(codigo_empresa, codigo_sucursal, secuencia_ingreso)
--        whether a line is not wholly reserved.
--
-- Both saves need PERMITE_PED (pv_exige_permiso). Internal: pv_precio_int, pv_factura_linea,
-- pv_factura_det_escribe, pv_factura_toma, pv_existencia.
--
-- The sequence, the line save, the reservation's save, read and triggers and the lines' reserved sums go
-- by key (enable_seqscan off, for them and what they call): a routine keeps its statements' plans
-- for the connection, and a plan made while the sales' tables were small reads them whole as they
-- grow.

\set llave_pv_factura 'CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO'
-- What invoicing, cancelling, printing, the till count and the day-end write in an invoiced header.
\set libres_pv_factura 'ESTADO_FACTURA, CODIGO_SERIE, NUMERO_FACTURA, CORR_IMPRESION, USUARIO_AUTORIZACION, FECHA_AUTORIZACION, USUARIO_CANCELO, FECHA_CANCELO, VALOR_MOTIVO, OBS_CANCELACION, MONTO_EFECTIVO, MONTO_CHEQUE, MONTO_TC, MONTO_OTROS, MONTO_DEVOLUCION, CORRELATIVO_CUADRE, CORRELATIVO_CUADRE_ANUL, ACTUALIZADO_A_CENTRAL, CODIGO_CLIENTE'

-- A till right of the login: PERMITE_<tipo> of its PV_USUARIO row ('PED', 'FAC', 'CUA');
-- administrators pass.
CREATE OR REPLACE FUNCTION pv_exige_permiso(tipo text) RETURNS void
    LANGUAGE plpgsql STABLE
    SET search_path = public, pg_temp
AS $funcion$
DECLARE
    valor smallint;
BEGIN
    IF qev_es_administrador() THEN
        RETURN;
    END IF;
    SELECT CASE upper(pv_exige_permiso.tipo) WHEN 'PED' THEN u.PERMITE_PED WHEN 'FAC' THEN u.PERMITE_FAC
                                              WHEN 'CUA' THEN u.PERMITE_CUA END
      INTO valor
      FROM PV_USUARIO u WHERE u.USUARIO = qev_usuario();
    IF valor IS DISTINCT FROM 1 THEN
        RAISE EXCEPTION 'El usuario % no tiene el permiso % para esta operación', qev_usuario(),
              'PERMITE_' || upper(pv_exige_permiso.tipo) USING ERRCODE = 'P0001';
    END IF;
END
$funcion$;
COMMENT ON FUNCTION pv_exige_permiso(text) IS 'Refuses a login whose till user row lacks PERMITE_<tipo> (administrators pass)';

-- The unit price of a product in the till's list and whether it includes VAT (PV_PARAMETRO).
-- Level: with CANT_BASE_DE_PRECIO 'N' the document's (Null: the level of greatest JERARQUIA_NIVEL);
-- with 'S' the level whose quantity range holds the stock-unit quantity (several: the lowest
-- hierarchy; none: the document's). Price: the document currency's row, else the base currency's
-- divided by the document currency's rate, else (DEDUCE_PRECIO_UM 'S') another unit's, the stock
-- unit's first, times factor(unit) / factor(other). Computed prices go to the product's price
-- decimals (at most 4). A caller that has read the company's PV_PARAMETRO row in its own statement
-- hands it in (parametro), and it is not read again; the currency's rate is read only when the
-- list's row of this unit and currency does not price the line.
-- It gained the parameters' row: made again.
DROP FUNCTION IF EXISTS pv_precio_int(bpchar, bpchar, bpchar, bpchar, bpchar, numeric);
CREATE OR REPLACE FUNCTION pv_precio_int(codigo_empresa bpchar, codigo_producto bpchar, codigo_um bpchar,
                                         codigo_moneda bpchar, codigo_nivel bpchar, cantidad_st numeric,
                                         parametro PV_PARAMETRO DEFAULT NULL,
                                         OUT precio numeric, OUT iva_en_precio bpchar)
    LANGUAGE plpgsql STABLE
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa  constant char(5) := pv_precio_int.codigo_empresa;
    producto constant char(30) := pv_precio_int.codigo_producto;
    um       constant char(5) := pv_precio_int.codigo_um;
    moneda   constant char(5) := pv_precio_int.codigo_moneda;
    nivel    char(5) := pv_precio_int.codigo_nivel;
    base_q   char(1);
    deduce   char(1);
    um_st    char(5);
    base     char(5);
    tasa     numeric;
    factor   numeric;
    dec      integer;
    a        PV_PARAMETRO := pv_precio_int.parametro;
    r        record;
BEGIN
    IF a.CODIGO_EMPRESA IS NULL THEN
        SELECT * INTO a FROM PV_PARAMETRO p WHERE p.CODIGO_EMPRESA = empresa;
    END IF;
    iva_en_precio := a.IVA_EN_PRECIO;
    base_q := a.CANT_BASE_DE_PRECIO;
    deduce := a.DEDUCE_PRECIO_UM;
    um_st := a.UNIDAD_MEDIDA_ST;
    base := a.MONEDA_BASE;

    IF base_q = 'S' THEN
        SELECT n.CODIGO_NIVEL_PRECIO INTO nivel
          FROM PV_NIVEL_PRECIO n
         WHERE n.CODIGO_EMPRESA = empresa
           AND (n.CANTIDAD_INICIAL IS NOT NULL OR n.CANTIDAD_FINAL IS NOT NULL)
           AND pv_precio_int.cantidad_st >= coalesce(n.CANTIDAD_INICIAL, pv_precio_int.cantidad_st)
           AND pv_precio_int.cantidad_st <= coalesce(n.CANTIDAD_FINAL, pv_precio_int.cantidad_st)
         ORDER BY n.JERARQUIA_NIVEL, n.CODIGO_NIVEL_PRECIO
         LIMIT 1;
        IF NOT FOUND THEN
            nivel := pv_precio_int.codigo_nivel;
        END IF;
    END IF;
    IF nivel IS NULL THEN
        SELECT n.CODIGO_NIVEL_PRECIO INTO nivel
          FROM PV_NIVEL_PRECIO n
         WHERE n.CODIGO_EMPRESA = empresa
         ORDER BY n.JERARQUIA_NIVEL DESC, n.CODIGO_NIVEL_PRECIO
         LIMIT 1;
    END IF;

    -- The row of this unit in the document currency comes first in the order below whenever it
    -- exists (the list's key holds one at most): it is read alone, without the others' sort.
    SELECT d.PRECIO_VENTA INTO precio
      FROM PV_LISTA_PRECIO d
     WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_PRODUCTO = producto AND d.CODIGO_UM = um
       AND d.CODIGO_MONEDA = moneda AND d.CODIGO_NIVEL_PRECIO = nivel;
    IF FOUND THEN
        RETURN;
    END IF;

    -- The rate exists only for a company with parameters, as when both were read together.
    IF a.CODIGO_EMPRESA IS NOT NULL THEN
        SELECT m.TASA_EQUIVALENTE_A_BASE INTO tasa FROM PV_MONEDA m WHERE m.CODIGO_EMPRESA = empresa AND m.CODIGO_MONEDA = moneda;
    END IF;
    SELECT least(greatest(p.DECIMALES_PRECIO, 0), 4), u.FACTOR_CONVERSION INTO dec, factor
      FROM PV_PRODUCTO p
      LEFT JOIN PV_PRODUCTO_UM u ON u.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND u.CODIGO_PRODUCTO = p.CODIGO_PRODUCTO
                                AND u.CODIGO_UM = um
     WHERE p.CODIGO_EMPRESA = empresa AND p.CODIGO_PRODUCTO = producto;

    -- The rows that may price the line, best first: this unit before the others (the stock unit
    -- first among them), the document currency before the base one.
    FOR r IN
        SELECT d.PRECIO_VENTA, d.CODIGO_UM = um AS misma_um, d.CODIGO_MONEDA = moneda AS misma_moneda,
               u.FACTOR_CONVERSION AS factor_otra
          FROM PV_LISTA_PRECIO d
          LEFT JOIN PV_PRODUCTO_UM u ON u.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND u.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO
                                    AND u.CODIGO_UM = d.CODIGO_UM
         WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_PRODUCTO = producto AND d.CODIGO_NIVEL_PRECIO = nivel
           AND (d.CODIGO_MONEDA = moneda OR (d.CODIGO_MONEDA = base AND tasa > 0))
           AND (d.CODIGO_UM = um OR (deduce = 'S' AND u.FACTOR_CONVERSION > 0 AND factor > 0))
         ORDER BY d.CODIGO_UM = um DESC, d.CODIGO_UM = um_st DESC, u.FACTOR_CONVERSION = 1 DESC, d.CODIGO_UM,
                  d.CODIGO_MONEDA = moneda DESC
    LOOP
        IF r.misma_um AND r.misma_moneda THEN
            precio := r.PRECIO_VENTA;
        ELSE
            precio := round(r.PRECIO_VENTA * CASE WHEN r.misma_moneda THEN 1 ELSE 1 / tasa END
                            * CASE WHEN r.misma_um THEN 1 ELSE factor / r.factor_otra END, coalesce(dec, 4));
        END IF;
        RETURN;
    END LOOP;
    RAISE EXCEPTION 'No existe precio del producto % en la unidad % (nivel %, moneda %) en la lista vigente',
          rtrim(producto), rtrim(um), coalesce(rtrim(nivel), ''), rtrim(moneda) USING ERRCODE = 'P0001';
END
$funcion$;
COMMENT ON FUNCTION pv_precio_int(bpchar, bpchar, bpchar, bpchar, bpchar, numeric, PV_PARAMETRO) IS
    'Unit price of a product in the till''s price list for a unit, currency, level and stock-unit quantity; and whether it includes VAT';

-- A line of a sale priced from its header: the stock-unit quantity, the price and the line's
-- arithmetic at the header's IVA, or 0 for an exempt product or customer. A discount given
-- replaces the product's. The product, its unit, the customer's exemption, the till's parameters
-- and the list's row of this unit in the header's currency and level are read in one statement:
-- that row is the price whenever pv_precio_int would take it (the header names its level and the
-- level does not go by quantity); otherwise pv_precio_int prices it, the currency's rate read there.
-- The product's description and quantity and price decimals come with it, from the same read, for
-- a save that shows the line.
-- Its result gained the product's columns: made again.
DROP FUNCTION IF EXISTS pv_factura_linea(PV_FACTURA_ENC, bpchar, bpchar, numeric, numeric);
CREATE OR REPLACE FUNCTION pv_factura_linea(encabezado PV_FACTURA_ENC, codigo_producto bpchar, codigo_um bpchar,
                                            cantidad_um numeric, descuento numeric,
                                            OUT cantidad_st numeric, OUT precio_um numeric, OUT descuento_producto numeric,
                                            OUT precio_um_neto numeric, OUT precio_um_iva numeric,
                                            OUT valor_bruto numeric, OUT valor_descuento_p numeric,
                                            OUT valor_descuento_c numeric, OUT valor_neto numeric,
                                            OUT valor_iva numeric, OUT valor_total numeric,
                                            OUT producto_descripcion varchar, OUT producto_decimales_cantidad integer,
                                            OUT producto_decimales_precio integer)
    LANGUAGE plpgsql STABLE
AS $funcion$
#variable_conflict use_column
DECLARE
    e         PV_FACTURA_ENC := pv_factura_linea.encabezado;
    exento    char(1);
    exento_c  char(1);
    desc_prod numeric;
    dec       integer;
    factor    numeric;
    tasa      numeric;
    base_q    char(1);
    directo   boolean;
    precio    numeric;
    iva_en_p  char(1);
    f         record;
    nada      text;
BEGIN
    -- Calls whose result is not used are assignments: evaluated directly, without a query's
    -- executor (PERFORM), as every line's save runs them.
    nada := qev_exige_cantidad(pv_factura_linea.cantidad_um);
    SELECT pr.EXENTO_IVA, pr.DESCUENTO_PRODUCTO, least(greatest(pr.DECIMALES_PRECIO, 0), 4), u.FACTOR_CONVERSION,
           c.EXENTO_IVA, a.CANT_BASE_DE_PRECIO, l.CODIGO_PRODUCTO IS NOT NULL, l.PRECIO_VENTA,
           a.IVA_EN_PRECIO, pr.DESCRIPCION_PRODUCTO, pr.DECIMALES_CANTIDAD, pr.DECIMALES_PRECIO
      INTO exento, desc_prod, dec, factor, exento_c, base_q, directo, precio, iva_en_p, producto_descripcion,
           producto_decimales_cantidad, producto_decimales_precio
      FROM PV_PRODUCTO pr
      LEFT JOIN PV_PRODUCTO_UM u ON u.CODIGO_EMPRESA = pr.CODIGO_EMPRESA AND u.CODIGO_PRODUCTO = pr.CODIGO_PRODUCTO
                                AND u.CODIGO_UM = pv_factura_linea.codigo_um
      LEFT JOIN PV_CLIENTE c ON c.CODIGO_EMPRESA = pr.CODIGO_EMPRESA AND c.NIT_CLIENTE = e.NIT_CLIENTE
                            AND c.CODIGO_CLIENTE = e.CODIGO_CLIENTE
      LEFT JOIN PV_PARAMETRO a ON a.CODIGO_EMPRESA = pr.CODIGO_EMPRESA
      LEFT JOIN PV_LISTA_PRECIO l ON l.CODIGO_EMPRESA = pr.CODIGO_EMPRESA AND l.CODIGO_PRODUCTO = pr.CODIGO_PRODUCTO
                                 AND l.CODIGO_UM = pv_factura_linea.codigo_um AND l.CODIGO_MONEDA = e.CODIGO_MONEDA
                                 AND l.CODIGO_NIVEL_PRECIO = e.CODIGO_NIVEL_PRECIO
     WHERE pr.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND pr.CODIGO_PRODUCTO = pv_factura_linea.codigo_producto;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'No existe el producto: %', coalesce(rtrim(pv_factura_linea.codigo_producto), '')
              USING ERRCODE = 'P0001';
    END IF;
    IF factor IS NULL OR factor <= 0 THEN
        RAISE EXCEPTION 'La unidad de medida que ha definido no existe' USING ERRCODE = 'P0001';
    END IF;
    cantidad_st := round(pv_factura_linea.cantidad_um * factor, 5);
    tasa := CASE WHEN exento = 'S' OR exento_c = 'S' THEN 0 ELSE e.PORCENTAJE_IVA END;
    IF NOT directo OR base_q = 'S' OR e.CODIGO_NIVEL_PRECIO IS NULL THEN
        f := pv_precio_int(e.CODIGO_EMPRESA, pv_factura_linea.codigo_producto, pv_factura_linea.codigo_um, e.CODIGO_MONEDA,
                           e.CODIGO_NIVEL_PRECIO, cantidad_st);
        precio := f.precio;
        iva_en_p := f.iva_en_precio;
    END IF;
    SELECT c.precio_um, c.descuento_producto, c.precio_um_neto, c.precio_um_iva, c.valor_bruto, c.valor_descuento_p,
           c.valor_descuento_c, c.valor_neto, c.valor_iva, c.valor_total
      INTO precio_um, descuento_producto, precio_um_neto, precio_um_iva, valor_bruto, valor_descuento_p,
           valor_descuento_c, valor_neto, valor_iva, valor_total
      FROM qev_linea_calcula(pv_factura_linea.cantidad_um, precio, iva_en_p, e.PORCENTAJE_IVA, tasa,
                             coalesce(pv_factura_linea.descuento, desc_prod, 0), e.DESCUENTO_TRANSACCION, dec,
                             exento = 'S') c;
END
$funcion$;
COMMENT ON FUNCTION pv_factura_linea(PV_FACTURA_ENC, bpchar, bpchar, numeric, numeric) IS
    'A line of a till sale priced from its header: stock-unit quantity, prices, discounts, net, IVA and total; the product''s description and decimals';
REVOKE ALL ON FUNCTION pv_factura_linea(PV_FACTURA_ENC, bpchar, bpchar, numeric, numeric) FROM PUBLIC, qev_pv_usuarios, qev_administradores;

-- The next sequence of a branch's sales, under the company's PV_PARAMETRO_LOCAL row lock (held to
-- the end of the caller's transaction, so two saves never take one number). The highest by key
-- (enable_seqscan off): its plan is kept for the connection, the sales grow through the day.
CREATE OR REPLACE FUNCTION pv_factura_secuencia(codigo_empresa bpchar, codigo_sucursal bpchar) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp SET enable_seqscan = off
AS $funcion$
#variable_conflict use_column
BEGIN
    PERFORM pv_exige_permiso('PED');
    INSERT INTO PV_PARAMETRO_LOCAL (CODIGO_EMPRESA, ULTIMO_VALE, ULTIMO_RECIBO)
    VALUES (pv_factura_secuencia.codigo_empresa, 0, 0) ON CONFLICT DO NOTHING;
    PERFORM FROM PV_PARAMETRO_LOCAL l WHERE l.CODIGO_EMPRESA = pv_factura_secuencia.codigo_empresa FOR UPDATE;
    RETURN (SELECT coalesce(max(f.SECUENCIA_INGRESO), 0) + 1 FROM PV_FACTURA_ENC f
             WHERE f.CODIGO_EMPRESA = pv_factura_secuencia.codigo_empresa
               AND f.CODIGO_SUCURSAL = pv_factura_secuencia.codigo_sucursal);
END
$funcion$;
COMMENT ON FUNCTION pv_factura_secuencia(bpchar, bpchar) IS
    'Next SECUENCIA_INGRESO of a branch''s till sales, under the company''s local counter lock';

-- Every line of a sale priced again from its stored header, as new lines are.
CALL qev_registra_reprecio(
    funcion => 'pv_factura_reprecia', encabezado => 'PV_FACTURA_ENC', detalle => 'PV_FACTURA_DET',
    llave => 'CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO',
    linea => 'pv_factura_linea($1, l.CODIGO_PRODUCTO, l.CODIGO_UM, l.CANTIDAD_UM, NULL)',
    comentario => 'Prices every line of a till sale again from its stored header');

-- Whether the login may grant a customer discount at the till: an administrator, or a till user
-- with a discount code of its own (the code the sale form asks before it lets the cashier type
-- one).
CREATE OR REPLACE FUNCTION pv_otorga_descuentos() RETURNS boolean
    LANGUAGE sql STABLE
    SET search_path = public, pg_temp
BEGIN ATOMIC
    SELECT qev_es_administrador()
           OR EXISTS (SELECT FROM PV_USUARIO u
                       WHERE u.USUARIO = qev_usuario() AND coalesce(u.CODIGO_DESCUENTO, '') <> '');
END;
COMMENT ON FUNCTION pv_otorga_descuentos() IS
    'Whether the login may grant a customer discount at the till: an administrator, or a user holding a discount code';
REVOKE ALL ON FUNCTION pv_otorga_descuentos() FROM PUBLIC, qev_pv_usuarios, qev_administradores;

-- The till sale header's own columns, for its save (abc_pv_factura_enc, made by the registration
-- below). The discounts are the database's: the customer's from the till's copy of the customer when
-- the sale takes it (a new sale, or another customer), else the one stored with it, unless the
-- login may grant one (it holds a discount code): then the one it gives. The device's as stored,
-- set from the sale's device by its trigger (pv_factura_aplica_dispositivo). The IVA % is the
-- company's PORCENTAJE_IMPUESTO; the rates of the document currency to the base one, to the
-- customer's currency and to the dollar currency come from PV_MONEDA.
CREATE OR REPLACE FUNCTION pv_factura_enc_valores(modo_abc integer, antes PV_FACTURA_ENC, nuevo PV_FACTURA_ENC)
    RETURNS PV_FACTURA_ENC
    LANGUAGE plpgsql
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa constant char(5) := nuevo.CODIGO_EMPRESA;
    d_cli   numeric;
BEGIN
    nuevo.CODIGO_CLIENTE := coalesce(nuevo.CODIGO_CLIENTE, 0);
    nuevo.MONTO_EFECTIVO := coalesce(nuevo.MONTO_EFECTIVO, 0);
    IF pv_otorga_descuentos() THEN
        d_cli := nuevo.DESCUENTO_CLIENTE;
    ELSIF modo_abc = 3 AND (antes.NIT_CLIENTE, antes.CODIGO_CLIENTE) = (nuevo.NIT_CLIENTE, nuevo.CODIGO_CLIENTE) THEN
        d_cli := antes.DESCUENTO_CLIENTE;
    ELSE
        SELECT c.DESCUENTO_CLIENTE INTO d_cli FROM PV_CLIENTE c
         WHERE c.CODIGO_EMPRESA = empresa AND c.NIT_CLIENTE = nuevo.NIT_CLIENTE AND c.CODIGO_CLIENTE = nuevo.CODIGO_CLIENTE;
    END IF;
    nuevo.DESCUENTO_CLIENTE := coalesce(d_cli, 0);
    nuevo.DESCUENTO_DISPOSITIVO := coalesce(antes.DESCUENTO_DISPOSITIVO, 0);
    nuevo.DESCUENTO_TRANSACCION := coalesce(d_cli, 0) + nuevo.DESCUENTO_DISPOSITIVO;
    PERFORM qev_exige_descuentos(coalesce(d_cli, 0), nuevo.DESCUENTO_DISPOSITIVO);

    SELECT p.PORCENTAJE_IMPUESTO, coalesce(m.TASA_EQUIVALENTE_A_BASE, 1),
           coalesce(round(m.TASA_EQUIVALENTE_A_BASE / (SELECT mc.TASA_EQUIVALENTE_A_BASE FROM PV_CLIENTE c
                                                         JOIN PV_MONEDA mc ON mc.CODIGO_EMPRESA = c.CODIGO_EMPRESA
                                                                          AND mc.CODIGO_MONEDA = c.CODIGO_MONEDA
                                                        WHERE c.CODIGO_EMPRESA = empresa AND c.NIT_CLIENTE = nuevo.NIT_CLIENTE
                                                          AND c.CODIGO_CLIENTE = nuevo.CODIGO_CLIENTE), 7), 1),
           coalesce(round(m.TASA_EQUIVALENTE_A_BASE / (SELECT md.TASA_EQUIVALENTE_A_BASE FROM PV_MONEDA md
                                                        WHERE md.CODIGO_EMPRESA = empresa AND md.CODIGO_MONEDA = p.MONEDA_DOLAR), 7), 1)
      INTO nuevo.PORCENTAJE_IVA, nuevo.TASA_MONEDA_BASE, nuevo.TASA_CLIENTE, nuevo.TASA_DOLAR
      FROM PV_PARAMETRO p
      LEFT JOIN PV_MONEDA m ON m.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND m.CODIGO_MONEDA = nuevo.CODIGO_MONEDA
     WHERE p.CODIGO_EMPRESA = empresa;
    IF nuevo.PORCENTAJE_IVA IS NULL THEN
        RAISE EXCEPTION 'Se detectó que no ha definido el IMPUESTO QUE IDENTIFICA EL IVA por lo que no podrá continuar hasta que lo defina en GENERALES --> PARAMETROS --> FACTURACION'
              USING ERRCODE = 'P0001';
    END IF;
    RETURN nuevo;
END
$funcion$;
COMMENT ON FUNCTION pv_factura_enc_valores(integer, PV_FACTURA_ENC, PV_FACTURA_ENC) IS
    'A till sale header to save: the database''s discounts, IVA % and rates, the customer (0 when none) and the cash amount';
REVOKE ALL ON FUNCTION pv_factura_enc_valores(integer, PV_FACTURA_ENC, PV_FACTURA_ENC) FROM PUBLIC, qev_pv_usuarios, qev_administradores;

-- The line save (PERMITE_PED): adds or replaces the line of a product and unit of a pending sale,
-- under the header's lock, and hands back the line as written (linea) and the sums of the sale's
-- other lines (otras: gross, product discount, customer discount, net, IVA, total), which the lock
-- keeps as they are until the commit, with the product's description and quantity and price
-- decimals (decimales) as the pricing read them. It writes the header's six totals itself, from
-- those sums and the line's: a new line's insert notes nothing for the sale's totals at commit,
-- and a header noted by an earlier statement or by the update of a line leaves their list
-- (qev_totales_hechos), so the header is written once by the save, not locked and summed again by
-- the commit. Internal: abc_pv_factura_det and
-- pv_factura_det_graba (both as the owner, with the search path and enable_seqscan off they set)
-- call it; a login cannot.
-- Its result gained the product's columns: made again.
DROP FUNCTION IF EXISTS pv_factura_det_escribe(bpchar, bpchar, integer, bpchar, bpchar, numeric, numeric);
CREATE OR REPLACE FUNCTION pv_factura_det_escribe(codigo_empresa bpchar, codigo_sucursal bpchar, secuencia_ingreso integer,
                                                  codigo_producto bpchar, codigo_um bpchar, cantidad_um numeric,
                                                  descuento_producto numeric, OUT linea PV_FACTURA_DET,
                                                  OUT otras numeric[], OUT descripcion varchar, OUT decimales integer[])
    LANGUAGE plpgsql
AS $funcion$
#variable_conflict use_column
DECLARE
    e        PV_FACTURA_ENC;
    existe   boolean;
    corr     integer;
    l        record;
    propio   numeric;
    guardado numeric;
    totales  numeric[];
    nada     text;
BEGIN
    -- The right and the line's pricing as assignments (see pv_factura_linea): the pricing's row is
    -- taken as it is returned, not through a query over the function's result.
    nada := pv_exige_permiso('PED');
    e := pv_factura_toma(pv_factura_det_escribe.codigo_empresa, pv_factura_det_escribe.codigo_sucursal,
                         pv_factura_det_escribe.secuencia_ingreso);
    -- The sale's lines read once: whether the product and unit have one (with the discount it is
    -- stored with), the number a new one takes (the highest is found reading them all anyway) and
    -- the others' sums.
    SELECT coalesce(bool_or(x.esta), false), max(x.DESCUENTO_PRODUCTO) FILTER (WHERE x.esta),
           coalesce(max(x.CORR_INGRESO), 0) + 1,
           ARRAY[coalesce(sum(x.VALOR_BRUTO) FILTER (WHERE NOT x.esta), 0),
                 coalesce(sum(x.VALOR_DESCUENTO_P) FILTER (WHERE NOT x.esta), 0),
                 coalesce(sum(x.VALOR_DESCUENTO_C) FILTER (WHERE NOT x.esta), 0),
                 coalesce(sum(x.VALOR_NETO) FILTER (WHERE NOT x.esta), 0),
                 coalesce(sum(x.VALOR_IVA) FILTER (WHERE NOT x.esta), 0),
                 coalesce(sum(x.VALOR_TOTAL) FILTER (WHERE NOT x.esta), 0)]
      INTO existe, guardado, corr, otras
      FROM (SELECT d.CODIGO_PRODUCTO = pv_factura_det_escribe.codigo_producto
                   AND d.CODIGO_UM = pv_factura_det_escribe.codigo_um AS esta,
                   d.DESCUENTO_PRODUCTO, d.CORR_INGRESO, d.VALOR_BRUTO, d.VALOR_DESCUENTO_P, d.VALOR_DESCUENTO_C,
                   d.VALOR_NETO, d.VALOR_IVA, d.VALOR_TOTAL
              FROM PV_FACTURA_DET d
             WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
               AND d.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO) x;
    -- A discount other than the product's own, as the header's: given only by a login that may
    -- grant one; another login sends the one the line is stored with (the form sends it back).
    IF pv_factura_det_escribe.descuento_producto IS NOT NULL AND NOT pv_otorga_descuentos() THEN
        SELECT coalesce(pr.DESCUENTO_PRODUCTO, 0) INTO propio FROM PV_PRODUCTO pr
         WHERE pr.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND pr.CODIGO_PRODUCTO = pv_factura_det_escribe.codigo_producto;
        IF pv_factura_det_escribe.descuento_producto IS DISTINCT FROM coalesce(propio, 0)
           AND pv_factura_det_escribe.descuento_producto IS DISTINCT FROM guardado THEN
            RAISE EXCEPTION 'Solo un usuario con código de descuento puede dar al producto % un descuento distinto al suyo (% %%)',
                  rtrim(pv_factura_det_escribe.codigo_producto), trim_scale(coalesce(propio, 0))
                  USING ERRCODE = 'P0001';
        END IF;
    END IF;
    l := pv_factura_linea(e, pv_factura_det_escribe.codigo_producto, pv_factura_det_escribe.codigo_um,
                          pv_factura_det_escribe.cantidad_um, pv_factura_det_escribe.descuento_producto);
    descripcion := l.producto_descripcion;
    decimales := ARRAY[l.producto_decimales_cantidad, l.producto_decimales_precio];
    IF existe THEN
        UPDATE PV_FACTURA_DET d
           SET CANTIDAD_UM = pv_factura_det_escribe.cantidad_um, CANTIDAD_ST = l.cantidad_st, PRECIO_UM = l.precio_um,
               DESCUENTO_PRODUCTO = l.descuento_producto, PRECIO_UM_NETO = l.precio_um_neto,
               PRECIO_UM_IVA = l.precio_um_iva, VALOR_BRUTO = l.valor_bruto, VALOR_DESCUENTO_P = l.valor_descuento_p,
               VALOR_DESCUENTO_C = l.valor_descuento_c, VALOR_NETO = l.valor_neto, VALOR_IVA = l.valor_iva,
               VALOR_TOTAL = l.valor_total
         WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
           AND d.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO
           AND d.CODIGO_PRODUCTO = pv_factura_det_escribe.codigo_producto AND d.CODIGO_UM = pv_factura_det_escribe.codigo_um
        RETURNING d.* INTO linea;
    ELSE
        -- The new line's insert notes its header for no totals at commit and queues no event for
        -- them (the totals' propios setting): the header's totals are written below.
        nada := set_config('qev.totales_propios_pv_factura_det', '1', true);
        INSERT INTO PV_FACTURA_DET AS d (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM,
                                         CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, PRECIO_UM, DESCUENTO_PRODUCTO,
                                         PRECIO_UM_NETO, PRECIO_UM_IVA, VALOR_BRUTO, VALOR_DESCUENTO_P, VALOR_DESCUENTO_C,
                                         VALOR_NETO, VALOR_IVA, VALOR_TOTAL)
        VALUES (e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.SECUENCIA_INGRESO, pv_factura_det_escribe.codigo_producto,
                pv_factura_det_escribe.codigo_um, corr, pv_factura_det_escribe.cantidad_um, l.cantidad_st, l.precio_um,
                l.descuento_producto, l.precio_um_neto, l.precio_um_iva, l.valor_bruto, l.valor_descuento_p,
                l.valor_descuento_c, l.valor_neto, l.valor_iva, l.valor_total)
        RETURNING d.* INTO linea;
        nada := set_config('qev.totales_propios_pv_factura_det', '', true);
    END IF;
    -- The header's six totals, as the sale's totals make them (each the sum of its lines' column):
    -- the other lines' sums, read after the header's lock, and this line's. Written now (only when
    -- one changed), the totals owed at commit have nothing left to make for this header; a later
    -- statement on its lines notes it again.
    totales := ARRAY[otras[1] + coalesce(linea.VALOR_BRUTO, 0), otras[2] + coalesce(linea.VALOR_DESCUENTO_P, 0),
                     otras[3] + coalesce(linea.VALOR_DESCUENTO_C, 0), otras[4] + coalesce(linea.VALOR_NETO, 0),
                     otras[5] + coalesce(linea.VALOR_IVA, 0), otras[6] + coalesce(linea.VALOR_TOTAL, 0)];
    UPDATE PV_FACTURA_ENC x
       SET (MONTO_BRUTO, MONTO_DESCUENTO_P, MONTO_DESCUENTO_C, MONTO_NETO, MONTO_IVA, MONTO_TOTAL)
         = (totales[1], totales[2], totales[3], totales[4], totales[5], totales[6])
     WHERE x.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND x.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
       AND x.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO
       AND (x.MONTO_BRUTO, x.MONTO_DESCUENTO_P, x.MONTO_DESCUENTO_C, x.MONTO_NETO, x.MONTO_IVA, x.MONTO_TOTAL)
           IS DISTINCT FROM (totales[1], totales[2], totales[3], totales[4], totales[5], totales[6]);
    -- An earlier statement of the transaction on the sale's lines (or this update of its line)
    -- noted it: it leaves the list.
    IF current_setting('qev.totales_pv_factura_det', true) <> '' THEN
        nada := qev_totales_hechos('PV_FACTURA_DET',
                                   json_build_array(linea.CODIGO_EMPRESA, linea.CODIGO_SUCURSAL, linea.SECUENCIA_INGRESO));
    END IF;
END
$funcion$;
COMMENT ON FUNCTION pv_factura_det_escribe(bpchar, bpchar, integer, bpchar, bpchar, numeric, numeric) IS
    'Till sale line save (internal): adds or replaces the line of a product and unit, priced from the stored header; the line as written, the other lines'' sums and the product''s description and decimals';
REVOKE ALL ON FUNCTION pv_factura_det_escribe(bpchar, bpchar, integer, bpchar, bpchar, numeric, numeric)
    FROM PUBLIC, qev_pv_usuarios, qev_administradores;

CREATE OR REPLACE PROCEDURE abc_pv_factura_det(
        codigo_empresa     bpchar,
        codigo_sucursal    bpchar,
        secuencia_ingreso  integer,
        nit_cliente        varchar DEFAULT NULL,
        codigo_cliente     integer DEFAULT NULL,
        codigo_moneda      bpchar  DEFAULT NULL,
        codigo_nivel       bpchar  DEFAULT NULL,
        descuento_tran     numeric DEFAULT NULL,
        codigo_producto    bpchar  DEFAULT NULL,
        codigo_um          bpchar  DEFAULT NULL,
        cantidad_um        numeric DEFAULT NULL,
        corr_ingreso       integer DEFAULT NULL,
        descuento_producto numeric DEFAULT NULL)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp SET enable_seqscan = off
AS $procedimiento$
#variable_conflict use_column
BEGIN
    PERFORM pv_factura_det_escribe(abc_pv_factura_det.codigo_empresa, abc_pv_factura_det.codigo_sucursal,
                                   abc_pv_factura_det.secuencia_ingreso, abc_pv_factura_det.codigo_producto,
                                   abc_pv_factura_det.codigo_um, abc_pv_factura_det.cantidad_um,
                                   abc_pv_factura_det.descuento_producto);
END
$procedimiento$;
COMMENT ON PROCEDURE abc_pv_factura_det IS
    'Till sale line save: adds or replaces the line of a product and unit, priced from the stored header';

-- A stock change on the till's copy, the central ledger's four events: (entsal, pen_aut)
-- (1,0) pending entry: transit +q; (1,1) authorised entry: available +q, transit -q;
-- (2,0) pending exit: available -q, reserved +q; (2,1) authorised exit: reserved -q. A negative q
-- undoes. Rows are made on first use; figures may go below zero (the counter sells what it has).
-- Internal (no login may call it): it runs in its caller's context, the owner's routines that set
-- the search path and plan by key (enable_seqscan off), its plans kept for the connection; no
-- settings of its own, which would be set and restored around every call (one per reservation).
CREATE OR REPLACE FUNCTION pv_existencia(codigo_empresa bpchar, codigo_bodega bpchar, codigo_ubica bpchar,
                                         codigo_producto bpchar, cantidad_stock numeric, pen_aut integer,
                                         entsal integer) RETURNS void
    LANGUAGE plpgsql
AS $funcion$
#variable_conflict use_column
DECLARE
    q   constant numeric := coalesce(pv_existencia.cantidad_stock, 0);
    d   numeric;
    r   numeric;
    t   numeric;
BEGIN
    IF (pv_existencia.entsal, pv_existencia.pen_aut) NOT IN ((1, 0), (1, 1), (2, 0), (2, 1)) OR pv_existencia.entsal IS NULL
       OR pv_existencia.pen_aut IS NULL THEN
        RAISE EXCEPTION 'Cambio de existencia no válido' USING ERRCODE = 'P0001';
    END IF;
    d := CASE WHEN (pv_existencia.entsal, pv_existencia.pen_aut) = (1, 1) THEN q
              WHEN (pv_existencia.entsal, pv_existencia.pen_aut) = (2, 0) THEN -q ELSE 0 END;
    r := CASE WHEN pv_existencia.entsal = 2 THEN CASE pv_existencia.pen_aut WHEN 0 THEN q ELSE -q END ELSE 0 END;
    t := CASE WHEN pv_existencia.entsal = 1 THEN CASE pv_existencia.pen_aut WHEN 0 THEN q ELSE -q END ELSE 0 END;
    IF q = 0 THEN
        RETURN;
    END IF;
    -- The rows are there but for a product's first move: each is updated, and inserted only when
    -- missing (an upsert of an existing row locks it before it updates it, a write more).
    IF pv_existencia.codigo_ubica IS NOT NULL THEN
        UPDATE PV_UBICACION_PRODUCTO u
           SET DISPONIBLE_UP = u.DISPONIBLE_UP + d, RESERVA_UP = u.RESERVA_UP + r, TRANSITO_UP = u.TRANSITO_UP + t
         WHERE u.CODIGO_EMPRESA = pv_existencia.codigo_empresa AND u.CODIGO_BODEGA = pv_existencia.codigo_bodega
           AND u.CODIGO_UBICA = pv_existencia.codigo_ubica AND u.CODIGO_PRODUCTO = pv_existencia.codigo_producto;
        IF NOT FOUND THEN
            INSERT INTO PV_UBICACION_PRODUCTO AS u (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP,
                                                    RESERVA_UP, TRANSITO_UP)
            VALUES (pv_existencia.codigo_empresa, pv_existencia.codigo_bodega, pv_existencia.codigo_ubica,
                    pv_existencia.codigo_producto, d, r, t)
            ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO)
            DO UPDATE SET DISPONIBLE_UP = u.DISPONIBLE_UP + d, RESERVA_UP = u.RESERVA_UP + r, TRANSITO_UP = u.TRANSITO_UP + t;
        END IF;
    END IF;
    UPDATE PV_BODEGA_PRODUCTO b
       SET DISPONIBLE_BP = b.DISPONIBLE_BP + d, RESERVA_BP = b.RESERVA_BP + r, TRANSITO_BP = b.TRANSITO_BP + t
     WHERE b.CODIGO_EMPRESA = pv_existencia.codigo_empresa AND b.CODIGO_BODEGA = pv_existencia.codigo_bodega
       AND b.CODIGO_PRODUCTO = pv_existencia.codigo_producto;
    IF NOT FOUND THEN
        INSERT INTO PV_BODEGA_PRODUCTO AS b (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP, RESERVA_BP, TRANSITO_BP)
        VALUES (pv_existencia.codigo_empresa, pv_existencia.codigo_bodega, pv_existencia.codigo_producto, d, r, t)
        ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO)
        DO UPDATE SET DISPONIBLE_BP = b.DISPONIBLE_BP + d, RESERVA_BP = b.RESERVA_BP + r, TRANSITO_BP = b.TRANSITO_BP + t;
    END IF;
END
$funcion$;
COMMENT ON FUNCTION pv_existencia(bpchar, bpchar, bpchar, bpchar, numeric, integer, integer) IS
    'A stock change on the till''s copy of the warehouse and location stock (the central ledger''s four events)';
REVOKE ALL ON FUNCTION pv_existencia(bpchar, bpchar, bpchar, bpchar, numeric, integer, integer) FROM PUBLIC, qev_pv_usuarios, qev_administradores;

-- Each line of a product (of one unit, when one is given) takes the sum of the reservations that
-- serve it (no right checked: the reservations' trigger and pv_reserva call it). Internal, in its
-- callers' context as pv_existencia: both set the search path and plan by key.
DROP FUNCTION IF EXISTS pv_reserva_lineas(bpchar, bpchar, integer, bpchar);
CREATE OR REPLACE FUNCTION pv_reserva_lineas(codigo_empresa bpchar, codigo_sucursal bpchar, secuencia_ingreso integer,
                                             codigo_producto bpchar, codigo_um bpchar) RETURNS void
    LANGUAGE plpgsql
AS $funcion$
BEGIN
    -- PL/pgSQL keeps the statement's plan for the connection (a SQL function plans it at each call).
    UPDATE PV_FACTURA_DET d
       SET RESERVA_ST = coalesce((SELECT sum(x.RESERVA_ST) FROM PV_FACTURA_RESERVA x
                                   WHERE x.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND x.CODIGO_SUCURSAL = d.CODIGO_SUCURSAL
                                     AND x.SECUENCIA_INGRESO = d.SECUENCIA_INGRESO
                                     AND x.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO AND x.UM_SOLICITADA = d.CODIGO_UM), 0)
     WHERE d.CODIGO_EMPRESA = pv_reserva_lineas.codigo_empresa AND d.CODIGO_SUCURSAL = pv_reserva_lineas.codigo_sucursal
       AND d.SECUENCIA_INGRESO = pv_reserva_lineas.secuencia_ingreso AND d.CODIGO_PRODUCTO = pv_reserva_lineas.codigo_producto
       AND (pv_reserva_lineas.codigo_um IS NULL OR d.CODIGO_UM = pv_reserva_lineas.codigo_um);
END
$funcion$;
COMMENT ON FUNCTION pv_reserva_lineas(bpchar, bpchar, integer, bpchar, bpchar) IS
    'Each line of a product of a till sale (of one unit, or all when Null) takes the sum of the reservations that serve it';
REVOKE ALL ON FUNCTION pv_reserva_lineas(bpchar, bpchar, integer, bpchar, bpchar) FROM PUBLIC, qev_pv_usuarios, qev_administradores;

-- The same for the program (PERMITE_PED), after it deleted a line.
CREATE OR REPLACE PROCEDURE pv_reserva(codigo_empresa bpchar, codigo_sucursal bpchar, secuencia_ingreso integer,
                                       codigo_producto bpchar)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp SET enable_seqscan = off
AS $procedimiento$
BEGIN
    PERFORM pv_exige_permiso('PED');
    PERFORM pv_reserva_lineas(pv_reserva.codigo_empresa, pv_reserva.codigo_sucursal, pv_reserva.secuencia_ingreso,
                              pv_reserva.codigo_producto, NULL);
END
$procedimiento$;
COMMENT ON PROCEDURE pv_reserva(bpchar, bpchar, integer, bpchar) IS
    'Each line of a product of a till sale takes the sum of the reservations that serve it';

-- A new reservation: the line it serves (the unit pv_factura_reserva_graba passes, else the one of
-- the connection's newest control row; none: the product's only line), its stock-unit quantity, and
-- its checks, read in one statement and refused in this order.
-- The user's own rights: the control rows are read by the connection's login. The reservation's
-- three routines (this one, the trigger after it and pv_factura_reserva_graba) and what they call
-- keep one plan of each statement for the connection, by key: a plan made for each call's values
-- (the plan cache keeps making them for a condition such as codigo_um IS NULL OR ..., whose generic
-- plan it costs higher) took about 4 % of a reservation's work.
CREATE OR REPLACE FUNCTION pv_factura_reserva_antes() RETURNS trigger
    LANGUAGE plpgsql SET search_path = public, pg_temp SET enable_seqscan = off
    SET plan_cache_mode = force_generic_plan
AS $funcion$
DECLARE
    pasada    text := current_setting('qev.pv_reserva_unidad', true);
    unidad    char(5);
    lineas    integer;
    factor    numeric;
    factor_l  numeric;
    pedido    numeric;
    reservado numeric;
    bodega    boolean;
    ubica     boolean;
BEGIN
    IF TG_OP = 'UPDATE' THEN
        RAISE EXCEPTION 'Una reserva no se modifica: elimínela y regístrela de nuevo' USING ERRCODE = 'P0001';
    END IF;
    IF pasada LIKE '=%' THEN
        unidad := nullif(substr(pasada, 2), '');
    ELSE
        unidad := qev_control_toma();
    END IF;
    IF unidad IS NULL THEN
        SELECT min(d.CODIGO_UM), count(*) INTO unidad, lineas FROM PV_FACTURA_DET d
         WHERE d.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = NEW.CODIGO_SUCURSAL
           AND d.SECUENCIA_INGRESO = NEW.SECUENCIA_INGRESO AND d.CODIGO_PRODUCTO = NEW.CODIGO_PRODUCTO;
        IF lineas <> 1 THEN
            unidad := NULL;
        END IF;
    END IF;
    -- The reservation's unit is the line's as a rule: its factor is then the line's, read once.
    SELECT d.CANTIDAD_ST, ul.FACTOR_CONVERSION,
           CASE WHEN NEW.CODIGO_UM = d.CODIGO_UM THEN ul.FACTOR_CONVERSION
                ELSE (SELECT u.FACTOR_CONVERSION FROM PV_PRODUCTO_UM u
                       WHERE u.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND u.CODIGO_PRODUCTO = NEW.CODIGO_PRODUCTO
                         AND u.CODIGO_UM = NEW.CODIGO_UM) END,
           EXISTS (SELECT FROM PV_BODEGA b WHERE b.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA
                                              AND b.CODIGO_BODEGA = NEW.CODIGO_BODEGA AND b.BODEGA_DEL_PUNTO = 1),
           EXISTS (SELECT FROM PV_UBICACION u WHERE u.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA
                                                AND u.CODIGO_BODEGA = NEW.CODIGO_BODEGA AND u.CODIGO_UBICA = NEW.CODIGO_UBICA),
           (SELECT coalesce(sum(x.RESERVA_ST), 0) FROM PV_FACTURA_RESERVA x
             WHERE x.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND x.CODIGO_SUCURSAL = NEW.CODIGO_SUCURSAL
               AND x.SECUENCIA_INGRESO = NEW.SECUENCIA_INGRESO AND x.CODIGO_PRODUCTO = NEW.CODIGO_PRODUCTO
               AND x.UM_SOLICITADA = d.CODIGO_UM)
      INTO pedido, factor_l, factor, bodega, ubica, reservado
      FROM PV_FACTURA_DET d
      LEFT JOIN PV_PRODUCTO_UM ul ON ul.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND ul.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO
                                 AND ul.CODIGO_UM = d.CODIGO_UM
     WHERE d.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = NEW.CODIGO_SUCURSAL
       AND d.SECUENCIA_INGRESO = NEW.SECUENCIA_INGRESO AND d.CODIGO_PRODUCTO = NEW.CODIGO_PRODUCTO
       AND d.CODIGO_UM = unidad;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'No se pudo determinar la línea del producto a reservar' USING ERRCODE = 'P0001';
    END IF;
    NEW.UM_SOLICITADA := unidad;
    IF factor IS NULL OR factor <= 0 THEN
        RAISE EXCEPTION 'La unidad de medida que ha definido no existe' USING ERRCODE = 'P0001';
    END IF;
    IF NOT bodega THEN
        RAISE EXCEPTION 'La bodega % no es una bodega del punto de venta', rtrim(NEW.CODIGO_BODEGA) USING ERRCODE = 'P0001';
    END IF;
    IF NOT ubica THEN
        RAISE EXCEPTION 'La ubicación % no pertenece a la bodega %', rtrim(NEW.CODIGO_UBICA), rtrim(NEW.CODIGO_BODEGA)
              USING ERRCODE = 'P0001';
    END IF;
    IF NEW.RESERVA_UM IS NULL OR NEW.RESERVA_UM < 0 THEN
        RAISE EXCEPTION 'La cantidad a reservar no puede ser negativa' USING ERRCODE = 'P0001';
    END IF;
    NEW.RESERVA_ST := round(NEW.RESERVA_UM * factor, 5);
    IF NEW.RESERVA_ST > pedido - reservado THEN
        RAISE EXCEPTION 'La reserva excede lo pendiente de reservar de % en %: %', rtrim(NEW.CODIGO_PRODUCTO), rtrim(unidad),
              trim_scale(round((pedido - reservado) / coalesce(nullif(factor_l, 0), 1), 5)) USING ERRCODE = 'P0001';
    END IF;
    RETURN NEW;
END
$funcion$;
COMMENT ON FUNCTION pv_factura_reserva_antes() IS
    'Before a reservation: the line it serves, its stock-unit quantity, and its warehouse, location, unit and quantity checks';

-- After a reservation comes or goes: the reserved quantity of the line it serves (the product's
-- other lines keep their sums), and the stock copy moved between available and reserved. By key,
-- for the two routines it calls too.
CREATE OR REPLACE FUNCTION pv_factura_reserva_despues() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp SET enable_seqscan = off
    SET plan_cache_mode = force_generic_plan
AS $funcion$
DECLARE
    f    PV_FACTURA_RESERVA := CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
    nada text;
BEGIN
    -- Assignments of one call each (see pv_factura_linea).
    nada := pv_reserva_lineas(f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.SECUENCIA_INGRESO, f.CODIGO_PRODUCTO, f.UM_SOLICITADA);
    nada := pv_existencia(f.CODIGO_EMPRESA, f.CODIGO_BODEGA, f.CODIGO_UBICA, f.CODIGO_PRODUCTO,
                          CASE TG_OP WHEN 'DELETE' THEN -f.RESERVA_ST ELSE f.RESERVA_ST END, 0, 2);
    RETURN NULL;
END
$funcion$;
COMMENT ON FUNCTION pv_factura_reserva_despues() IS
    'After a reservation is added or deleted: the product''s lines'' RESERVA_ST and the stock copy (available to reserved)';

-- No control row outlives the statement it was left for. A reservation stored by
-- pv_factura_reserva_graba hands its line's unit over in qev.pv_reserva_unidad ('=' and the unit,
-- for that insert alone) and neither leaves nor takes a control row: its insert skips the delete
-- (a statement, a probe of the control rows and a call, on every reserved line).
CREATE OR REPLACE FUNCTION pv_factura_reserva_control() RETURNS trigger
    LANGUAGE plpgsql SET search_path = public, pg_temp
AS $funcion$
BEGIN
    DELETE FROM TM_PARAMETRO_TRIGGER t WHERE t.PROCESO_ID = pg_backend_pid();
    RETURN NULL;
END
$funcion$;
COMMENT ON FUNCTION pv_factura_reserva_control() IS 'Consumes the connection''s leftover control rows after a reservation statement';

CREATE OR REPLACE TRIGGER TR_PV_FACTURA_RESERVA_ANTES BEFORE INSERT OR UPDATE ON PV_FACTURA_RESERVA
    FOR EACH ROW EXECUTE FUNCTION pv_factura_reserva_antes();
CREATE OR REPLACE TRIGGER TR_PV_FACTURA_RESERVA_DESPUES AFTER INSERT OR DELETE ON PV_FACTURA_RESERVA
    FOR EACH ROW EXECUTE FUNCTION pv_factura_reserva_despues();
CREATE OR REPLACE TRIGGER TR_PV_FACTURA_RESERVA_CONTROL AFTER INSERT OR DELETE ON PV_FACTURA_RESERVA
    FOR EACH STATEMENT WHEN (coalesce(current_setting('qev.pv_reserva_unidad', true), '') NOT LIKE '=%')
    EXECUTE FUNCTION pv_factura_reserva_control();

-- A reservation stored again in one call: the same steps as by hand, with the user's own rights.
CREATE OR REPLACE PROCEDURE pv_factura_reserva_graba(codigo_empresa bpchar, codigo_sucursal bpchar, secuencia_ingreso integer,
                                                     codigo_bodega bpchar, codigo_ubica bpchar, codigo_producto bpchar,
                                                     codigo_um bpchar, um_solicitada bpchar, reserva_um numeric)
    LANGUAGE plpgsql SET search_path = public, pg_temp SET enable_seqscan = off
    SET plan_cache_mode = force_generic_plan
AS $procedimiento$
#variable_conflict use_column
DECLARE
    nada text;
BEGIN
    -- The sale first, as the reservations' guard takes it (its lines are locked after it); the
    -- earlier row, when there is one, deleted with its triggers.
    PERFORM FROM PV_FACTURA_ENC e
     WHERE e.CODIGO_EMPRESA = pv_factura_reserva_graba.codigo_empresa
       AND e.CODIGO_SUCURSAL = pv_factura_reserva_graba.codigo_sucursal
       AND e.SECUENCIA_INGRESO = pv_factura_reserva_graba.secuencia_ingreso
       FOR NO KEY UPDATE;
    IF EXISTS (SELECT FROM PV_FACTURA_RESERVA x
                WHERE x.CODIGO_EMPRESA = pv_factura_reserva_graba.codigo_empresa
                  AND x.CODIGO_SUCURSAL = pv_factura_reserva_graba.codigo_sucursal
                  AND x.SECUENCIA_INGRESO = pv_factura_reserva_graba.secuencia_ingreso
                  AND x.CODIGO_BODEGA = pv_factura_reserva_graba.codigo_bodega
                  AND x.CODIGO_UBICA = pv_factura_reserva_graba.codigo_ubica
                  AND x.CODIGO_PRODUCTO = pv_factura_reserva_graba.codigo_producto
                  AND x.CODIGO_UM = pv_factura_reserva_graba.codigo_um) THEN
        DELETE FROM PV_FACTURA_RESERVA x
         WHERE x.CODIGO_EMPRESA = pv_factura_reserva_graba.codigo_empresa
           AND x.CODIGO_SUCURSAL = pv_factura_reserva_graba.codigo_sucursal
           AND x.SECUENCIA_INGRESO = pv_factura_reserva_graba.secuencia_ingreso
           AND x.CODIGO_BODEGA = pv_factura_reserva_graba.codigo_bodega AND x.CODIGO_UBICA = pv_factura_reserva_graba.codigo_ubica
           AND x.CODIGO_PRODUCTO = pv_factura_reserva_graba.codigo_producto AND x.CODIGO_UM = pv_factura_reserva_graba.codigo_um;
    END IF;
    -- The line's unit handed to the row's trigger for this insert alone (a control row costs a write, a
    -- read of the connection's start and two deletes; with none left, the insert's statement trigger
    -- that deletes them is not run). The settings are assignments of one call each, evaluated
    -- directly, without a query's executor (PERFORM).
    nada := set_config('qev.pv_reserva_unidad', '=' || coalesce(pv_factura_reserva_graba.um_solicitada, ''), true);
    INSERT INTO PV_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA,
                                    CODIGO_PRODUCTO, CODIGO_UM, UM_SOLICITADA, RESERVA_UM, RESERVA_ST)
    VALUES (pv_factura_reserva_graba.codigo_empresa, pv_factura_reserva_graba.codigo_sucursal,
            pv_factura_reserva_graba.secuencia_ingreso, pv_factura_reserva_graba.codigo_bodega,
            pv_factura_reserva_graba.codigo_ubica, pv_factura_reserva_graba.codigo_producto, pv_factura_reserva_graba.codigo_um,
            pv_factura_reserva_graba.codigo_um, pv_factura_reserva_graba.reserva_um, 0);
    nada := set_config('qev.pv_reserva_unidad', '', true);
END
$procedimiento$;
COMMENT ON PROCEDURE pv_factura_reserva_graba(bpchar, bpchar, integer, bpchar, bpchar, bpchar, bpchar, bpchar, numeric) IS
    'Stores a reservation of a till sale again: the earlier row of its warehouse, location, product and unit replaced';

-- What the sale form's reservation tab shows, in one read: the sale's lines (the product's, or every
-- one when todas) in their order, each unit's ordered, reserved and pending stock figures and the
-- product's quantity decimals; then the stored reservations (the product's, or every product's).
-- Each row names its product last. The caller's own rights. Planned by key, one plan kept for the
-- connection (a plan made for each call's values cost a twentieth of the read again at every
-- reservation): one made while the day's lines and reservations were few would otherwise read them
-- all at every reservation as the day's sales grow. The codes are returned as stored, padded: the
-- reader trims them (made text here, each lost its padding through a trim that measures every
-- character, a twentieth of a reservation's work). The lines and the reservations are two queries,
-- each sorted alone and returned in turn: one sort of both, through the rows of every column, cost
-- another thirtieth.
-- The codes were text: the earlier result goes first.
DROP FUNCTION IF EXISTS pv_factura_reserva_lee(bpchar, bpchar, integer, bpchar, boolean);
CREATE OR REPLACE FUNCTION pv_factura_reserva_lee(codigo_empresa bpchar, codigo_sucursal bpchar, secuencia_ingreso integer,
                                                  codigo_producto bpchar, todas boolean)
    RETURNS TABLE (k integer, c integer, del_producto boolean, um bpchar, cum numeric, cst numeric, rst numeric, pst numeric,
                   decimales PV_PRODUCTO.DECIMALES_CANTIDAD%TYPE, hay boolean, bodega text, ubica bpchar, r_um bpchar,
                   r_rum numeric, r_rst numeric, o_bodega bpchar, o_ubica bpchar, o_um bpchar, producto bpchar)
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp SET enable_seqscan = off
    SET plan_cache_mode = force_generic_plan
AS $funcion$
BEGIN
    RETURN QUERY
    SELECT 1, d.CORR_INGRESO, d.CODIGO_PRODUCTO = pv_factura_reserva_lee.codigo_producto, d.CODIGO_UM,
           d.CANTIDAD_UM, d.CANTIDAD_ST, d.RESERVA_ST, d.CANTIDAD_ST - d.RESERVA_ST, d.decimales,
           d.decimales IS NOT NULL, NULL::text, NULL::bpchar, NULL::bpchar, NULL::numeric, NULL::numeric, NULL::bpchar,
           NULL::bpchar, NULL::bpchar, d.CODIGO_PRODUCTO
      -- Each line's product looked up by its key, its decimals (never null) telling whether it is
      -- known: a join of the catalogue cached every line's product on the way, all of them misses.
      FROM (SELECT d.*, (SELECT p.DECIMALES_CANTIDAD FROM PV_PRODUCTO p
                          WHERE p.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND p.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO) AS decimales
              FROM PV_FACTURA_DET d
             WHERE d.CODIGO_EMPRESA = pv_factura_reserva_lee.codigo_empresa
               AND d.CODIGO_SUCURSAL = pv_factura_reserva_lee.codigo_sucursal
               AND d.SECUENCIA_INGRESO = pv_factura_reserva_lee.secuencia_ingreso
               AND (pv_factura_reserva_lee.todas OR d.CODIGO_PRODUCTO = pv_factura_reserva_lee.codigo_producto)
            OFFSET 0) d
     ORDER BY d.CORR_INGRESO;
    -- The warehouse's name joined (the same warehouse mostly: the join's cache serves it again),
    -- not looked up row by row by a subquery.
    RETURN QUERY
    SELECT 2, NULL::integer, NULL::boolean, NULL::bpchar, NULL::numeric, NULL::numeric, NULL::numeric, NULL::numeric,
           NULL::smallint, NULL::boolean, r.CODIGO_BODEGA::text || ': ' || coalesce(b.DESCRIPCION_BODEGA, ''),
           r.CODIGO_UBICA, r.CODIGO_UM, r.RESERVA_UM, r.RESERVA_ST, r.CODIGO_BODEGA, r.CODIGO_UBICA,
           r.CODIGO_UM, r.CODIGO_PRODUCTO
      FROM PV_FACTURA_RESERVA r
      LEFT JOIN PV_BODEGA b ON b.CODIGO_EMPRESA = r.CODIGO_EMPRESA AND b.CODIGO_BODEGA = r.CODIGO_BODEGA
     WHERE r.CODIGO_EMPRESA = pv_factura_reserva_lee.codigo_empresa AND r.CODIGO_SUCURSAL = pv_factura_reserva_lee.codigo_sucursal
       AND r.SECUENCIA_INGRESO = pv_factura_reserva_lee.secuencia_ingreso
       AND (pv_factura_reserva_lee.todas OR r.CODIGO_PRODUCTO = pv_factura_reserva_lee.codigo_producto)
     ORDER BY r.CODIGO_BODEGA, r.CODIGO_UBICA, r.CODIGO_UM;
END
$funcion$;
COMMENT ON FUNCTION pv_factura_reserva_lee(bpchar, bpchar, integer, bpchar, boolean) IS
    'The lines of a till sale (a product''s or every one) with their reservation figures, then its stored reservations';

-- Whether a line of the sale is not wholly reserved (the payments tab's gate and the issue's
-- question ask it), by key as the reads above.
CREATE OR REPLACE FUNCTION pv_factura_por_reservar(codigo_empresa bpchar, codigo_sucursal bpchar, secuencia_ingreso integer)
    RETURNS boolean
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp SET enable_seqscan = off
AS $funcion$
BEGIN
    RETURN EXISTS (SELECT FROM PV_FACTURA_DET d
                    WHERE d.CODIGO_EMPRESA = pv_factura_por_reservar.codigo_empresa
                      AND d.CODIGO_SUCURSAL = pv_factura_por_reservar.codigo_sucursal
                      AND d.SECUENCIA_INGRESO = pv_factura_por_reservar.secuencia_ingreso AND d.RESERVA_ST <> d.CANTIDAD_ST);
END
$funcion$;
COMMENT ON FUNCTION pv_factura_por_reservar(bpchar, bpchar, integer) IS 'Whether a line of a till sale is not wholly reserved';

-- The sale's machinery: its totals from its lines and payments; only a pending sale changes, with
-- its lines, discount, remarks, reservations and payments; invoicing and cancelling only (a pending
-- sale becomes an invoice, an invoice a cancelled one); the payment rows need the order right (PED), like the sale's other children; the
-- card payments numbered and masked; the device's discount: that of the device in the till's copy
-- (0 without a device or for one the copy has not), the lines priced again when it changed; a
-- device of another customer than the sale's is refused.
CALL qev_registra_documento(
    encabezado => 'PV_FACTURA_ENC', llave => :'llave_pv_factura', prefijo => 'pv_factura', nombre => 'a till sale',
    columna_estado => 'ESTADO_FACTURA', pendientes => 'P', transiciones => 'P>F, F>X', libres => :'libres_pv_factura',
    lineas => 'PV_FACTURA_DET', otras => 'PV_FACTURA_DESCUENTO, PV_FACTURA_OBS, PV_FACTURA_RESERVA',
    pagos => '{"PV_FACTURA_CHEQUE": "MONTO_CHEQUE = MONTO_CHEQUE", "PV_FACTURA_TC": "MONTO_TC = MONTO_TC",
               "PV_FACTURA_OTROS": "MONTO_OTROS = MONTO_OTRO", "PV_FACTURA_DEVOLUCION": "MONTO_DEVOLUCION = TOTAL_APLICADO"}',
    tarjeta => 'PV_FACTURA_TC', derecho_pagos => $$PERFORM pv_exige_permiso('PED')$$,
    dispositivo => 'PV_FACTURA_DESCUENTO',
    porcentaje_dispositivo => '(SELECT c.DESCUENTO_CLIENTE FROM PV_CLIENTE_DESCUENTO c
                                 WHERE c.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND c.CODIGO_DESCUENTO = d.CODIGO_DESCUENTO LIMIT 1)',
    dueno_dispositivo => '(SELECT c.CODIGO_CLIENTE FROM PV_CLIENTE_DESCUENTO c
                            WHERE c.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND c.CODIGO_DESCUENTO = d.CODIGO_DESCUENTO LIMIT 1)',
    reprecia => 'pv_factura_reprecia(e)',
    -- The till's right (PERMITE_PED) for every routine, no company to reach. A sale with an invoice
    -- number is cancelled, never deleted: said before its state. A line goes with the reservations
    -- that serve it, in any unit; the product's other lines keep theirs.
    empresa => false, permiso => $$PERFORM pv_exige_permiso('PED')$$,
    antes_eliminar => 'PERFORM pv_factura_exige_eliminable(f) FROM PV_FACTURA_ENC f
         WHERE f.CODIGO_EMPRESA = nuevo.CODIGO_EMPRESA AND f.CODIGO_SUCURSAL = nuevo.CODIGO_SUCURSAL
           AND f.SECUENCIA_INGRESO = nuevo.SECUENCIA_INGRESO;',
    linea_elimina => 'DELETE FROM PV_FACTURA_RESERVA x
     WHERE x.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND x.CODIGO_SUCURSAL = d.CODIGO_SUCURSAL
       AND x.SECUENCIA_INGRESO = d.SECUENCIA_INGRESO AND x.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO AND x.UM_SOLICITADA = d.CODIGO_UM;',
    linea_despues => 'CALL pv_reserva(e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.SECUENCIA_INGRESO, d.CODIGO_PRODUCTO);',
    parametros => 'codigo_empresa, codigo_sucursal, secuencia_ingreso, codigo_punto_venta, fecha_factura, porcentaje_iva,
                   descuento_cliente, descuento_dispositivo, descuento_transaccion, nit_cliente, codigo_cliente,
                   codigo_nivel_precio, codigo_vendedor, codigo_moneda, tasa_cliente, tasa_moneda_base, tasa_dolar,
                   monto_efectivo, nombre_factura, direccion_factura',
    fijas => '', terminos => 'NIT_CLIENTE, CODIGO_CLIENTE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, DESCUENTO_TRANSACCION, PORCENTAJE_IVA',
    -- The line save writes the header's totals itself (pv_factura_det_escribe).
    totales_propios => true,
    -- A reservation's insert is guarded by its own row triggers, not by a statement guard of its
    -- own: pv_factura_reserva_antes refuses a reservation that no line of its sale serves, and
    -- pv_factura_reserva_despues updates that line, whose guard (the lines' guard of updates, with
    -- no condition) locks the sale and refuses it when it is no longer pending, with the same
    -- message, in the same statement. A guard of inserts would lock and read the sale once more at
    -- every reservation. A deleted reservation keeps its guard: the line it served may be gone by then.
    eventos_guarda => '{"PV_FACTURA_RESERVA": "UPDATE, DELETE"}');
COMMENT ON PROCEDURE abc_pv_factura_enc IS
    'Till sale header save: 1 inserts a pending order, 3 updates a pending one and prices its lines again when their terms changed, 2 deletes one';

-- Rights: the sales' header and lines are written by the routines above; the program writes the
-- one-row children and the reservations itself; the reloaded copies like the other catalogues.
CALL qev_registra_derechos('PV_FACTURA_ENC', 'PV', 'R');
CALL qev_registra_derechos('PV_FACTURA_DET', 'PV', 'R');
-- The reprint counter is the program's to write; it also lets the guards of the children the
-- program writes lock their header.
GRANT UPDATE (CORR_IMPRESION) ON PV_FACTURA_ENC TO qev_pv_usuarios, qev_administradores;
CALL qev_registra_derechos('PV_FACTURA_DESCUENTO', 'PV', 'D');
-- A sale's device is one of the till's copy: the centre holds the device of each sale it posts
-- by its key, so a code the copy does not have (which discounts nothing here) would set the
-- whole day's set aside there. A stored code kept as it is passes (a start of day may have
-- taken its device away since).
CREATE OR REPLACE FUNCTION pv_factura_dispositivo_conocido() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = public, pg_temp
AS $funcion$
BEGIN
    IF TG_OP = 'UPDATE' AND NEW.CODIGO_EMPRESA = OLD.CODIGO_EMPRESA AND NEW.CODIGO_DESCUENTO = OLD.CODIGO_DESCUENTO THEN
        RETURN NEW;
    END IF;
    IF NOT EXISTS (SELECT FROM PV_CLIENTE_DESCUENTO c
                    WHERE c.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND c.CODIGO_DESCUENTO = NEW.CODIGO_DESCUENTO) THEN
        RAISE EXCEPTION 'El dispositivo de descuento % no existe; verifique el código leído', btrim(NEW.CODIGO_DESCUENTO)
              USING ERRCODE = 'P0001';
    END IF;
    RETURN NEW;
END
$funcion$;
COMMENT ON FUNCTION pv_factura_dispositivo_conocido() IS
    'Refuses a till sale''s discount device that the till''s copy of the devices does not hold';
REVOKE ALL ON FUNCTION pv_factura_dispositivo_conocido() FROM PUBLIC, qev_pv_usuarios, qev_administradores;
CREATE OR REPLACE TRIGGER tr_pv_factura_descuento_conocido BEFORE INSERT OR UPDATE ON PV_FACTURA_DESCUENTO FOR EACH ROW
    WHEN (current_user <> 'qev_owner')
    EXECUTE FUNCTION pv_factura_dispositivo_conocido();
CALL qev_registra_derechos('PV_FACTURA_OBS', 'PV', 'D');
CALL qev_registra_derechos('PV_FACTURA_RESERVA', 'PV', 'D');
CALL qev_registra_derechos('PV_PRODUCTO_ASOCIADO', 'PV', 'D');
CALL qev_registra_derechos('PV_CLIENTE_DESCUENTO', 'PV', 'D');
CALL qev_registra_derechos('PV_BODEGA_PRODUCTO', 'PV', 'D');
CALL qev_registra_derechos('PV_UBICACION_PRODUCTO', 'PV', 'D');
-- The synchroniser's TRUNCATE of the reloaded copies, as an administrator.
GRANT TRUNCATE ON PV_PRODUCTO_ASOCIADO, PV_CLIENTE_DESCUENTO, PV_BODEGA_PRODUCTO, PV_UBICACION_PRODUCTO
    TO qev_administradores;
