-- Issuing, cancelling and paying with receipts on the till: the price of goods taken back, the
-- receipts' and vouchers' balances as sales' payments, the invoice numbered in its series, its
-- cancellation, and the cash receipt made from a pending sale's payments.
--
-- What the program calls (refusals P0001):
--
--   SELECT * FROM pv_precio(codigo_empresa, codigo_sucursal, codigo_producto, codigo_um, codigo_moneda,
--            codigo_nivel, cantidad, resultado DEFAULT 1) -> (precio_um, monto, cantidad_st)
--        the price as sold (VAT in when the list has it), round(quantity x price, 2) and the
--        quantity in stock units.
--   SELECT * FROM pv_facturacion(codigo_empresa, codigo_sucursal, codigo_punto_venta, secuencia_ingreso,
--            codigo_serie, numero_factura) -> (numero)
--        a pending, wholly reserved and paid sale becomes invoice `numero` of the series: the
--        typed number on a hand-numbered series ('M'), else the next of the series' ranges, on the
--        point's own series only. PERMITE_FAC.
--   CALL pv_anula_factura(codigo_empresa, codigo_sucursal, secuencia_ingreso, valor_motivo, obs_cancelacion,
--            codigo_anulacion)
--        an invoice cancelled ('F' to 'X'): the goods back to the stock copy, the receipts'
--        balances back; sent again to the central database. PERMITE_FAC, and a till user's
--        cancellation code when some user has one.
--   SELECT pv_genera_recibo(codigo_empresa, codigo_sucursal, secuencia_ingreso) -> integer
--        the cash, cheques, cards and other payments (not receipts) of a pending sale moved into a
--        new cash receipt, which then pays the sale. PERMITE_PED.
--
-- The issue and the cancellation read the sale's lines and reservations by key (enable_seqscan
-- off): their plans are kept for the connection, and one made while the day's sales were few would
-- read every reservation of the day at each invoice. The issue takes one plan per statement, made
-- at its first call in the session (plan_cache_mode) instead of one for each of its first five
-- calls, a fifth of the issue's work each. Its reads of the reservations go by the key (no bitmap
-- scan): the locations' sums then come in the order their rows are locked, with no sort of the
-- reservations on their text keys.
--
-- PV_FACTURA_DEVOLUCION rows are priced and valued by their trigger; a PV_FACTURA_OTROS row of a
-- receipt type ('R') takes its amount from the receipt named in LLAVE1 (a voucher, 'V', likewise,
-- of the sale's customer: 550_pv_vale_dev.sql) and gives it back when deleted; a voucher's row
-- moved into a cash receipt keeps it there.

CREATE OR REPLACE FUNCTION pv_monto_texto(monto numeric) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN to_char(round(monto, 2), 'FM999999999999990.00');
COMMENT ON FUNCTION pv_monto_texto(numeric) IS 'An amount as the messages show it: two decimals, no separators';

-- Half to even at the given decimals (the value recognised for goods taken back): the scaled
-- value's half is kept down when what is below it is even (its remainder by 2 is exactly 0.5), else
-- rounded half away from zero; the sign put back. A plain expression, which the planner puts in
-- place of the call.
CREATE OR REPLACE FUNCTION pv_redondea_par(valor numeric, decimales integer) RETURNS numeric
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN sign(valor) * CASE WHEN mod(abs(valor) * power(10::numeric, decimales), 2) = 0.5
                              THEN floor(abs(valor) * power(10::numeric, decimales))
                              ELSE round(abs(valor) * power(10::numeric, decimales)) END
           / power(10::numeric, decimales);
COMMENT ON FUNCTION pv_redondea_par(numeric, integer) IS 'A value rounded half to even';

-- The price as sold: a row of one call, taken as an expression (p := pv_precio(...)) or as a
-- query's row by the program. A caller that has read the company's PV_PARAMETRO row hands it in
-- (parametro), for the list's price not to read it again; then the list's row of this unit,
-- currency and level, read with the product and its unit, is the price whenever pv_precio_int
-- would take it (a level given, the till's levels not by quantity), and pv_precio_int is called
-- only when it does not price the line.
-- Its result became a single row, and it gained the parameters' row: made again.
DROP FUNCTION IF EXISTS pv_precio(bpchar, bpchar, bpchar, bpchar, bpchar, bpchar, numeric, integer);
CREATE OR REPLACE FUNCTION pv_precio(codigo_empresa bpchar, codigo_sucursal bpchar, codigo_producto bpchar,
                                     codigo_um bpchar, codigo_moneda bpchar, codigo_nivel bpchar, cantidad numeric,
                                     resultado integer DEFAULT 1, parametro PV_PARAMETRO DEFAULT NULL,
                                     OUT precio_um numeric, OUT monto numeric, OUT cantidad_st numeric)
    LANGUAGE plpgsql STABLE
AS $funcion$
#variable_conflict use_column
DECLARE
    existe  boolean;
    factor  numeric;
    directo boolean;
    lista   numeric;
BEGIN
    -- `resultado` 1 (the only kind) gives the row.
    IF pv_precio.cantidad IS NULL OR pv_precio.cantidad <= 0 THEN
        RAISE EXCEPTION 'La cantidad debe ser mayor que cero' USING ERRCODE = 'P0001';
    END IF;
    -- The product, its unit and the list's row of this unit, currency and level in one look-up;
    -- the price routine, when that row does not price the line, is called as an expression (no
    -- query of its own), as each line of a voucher or of goods taken back prices through here.
    SELECT true, u.FACTOR_CONVERSION, l.CODIGO_PRODUCTO IS NOT NULL, l.PRECIO_VENTA INTO existe, factor, directo, lista
      FROM PV_PRODUCTO p
      LEFT JOIN PV_PRODUCTO_UM u ON u.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND u.CODIGO_PRODUCTO = p.CODIGO_PRODUCTO
                                AND u.CODIGO_UM = pv_precio.codigo_um
      LEFT JOIN PV_LISTA_PRECIO l ON l.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND l.CODIGO_PRODUCTO = p.CODIGO_PRODUCTO
                                 AND l.CODIGO_UM = pv_precio.codigo_um AND l.CODIGO_MONEDA = pv_precio.codigo_moneda
                                 AND l.CODIGO_NIVEL_PRECIO = pv_precio.codigo_nivel
     WHERE p.CODIGO_EMPRESA = pv_precio.codigo_empresa AND p.CODIGO_PRODUCTO = pv_precio.codigo_producto;
    IF existe IS NULL THEN
        RAISE EXCEPTION 'No existe el producto: %', coalesce(rtrim(pv_precio.codigo_producto), '') USING ERRCODE = 'P0001';
    END IF;
    IF factor IS NULL OR factor <= 0 THEN
        RAISE EXCEPTION 'La unidad de medida que ha definido no existe' USING ERRCODE = 'P0001';
    END IF;
    cantidad_st := round(pv_precio.cantidad * factor, 5);
    -- As pv_precio_int takes the row: its level is the one given unless the parameters, which it
    -- reads itself when none are handed in, set the level by quantity.
    IF directo AND pv_precio.codigo_nivel IS NOT NULL AND (pv_precio.parametro).CODIGO_EMPRESA IS NOT NULL
       AND (pv_precio.parametro).CANT_BASE_DE_PRECIO IS DISTINCT FROM 'S' THEN
        precio_um := lista;
    ELSE
        precio_um := (pv_precio_int(pv_precio.codigo_empresa, pv_precio.codigo_producto, pv_precio.codigo_um,
                                    pv_precio.codigo_moneda, pv_precio.codigo_nivel, cantidad_st, pv_precio.parametro)).precio;
    END IF;
    monto := round(pv_precio.cantidad * precio_um, 2);
END
$funcion$;
COMMENT ON FUNCTION pv_precio(bpchar, bpchar, bpchar, bpchar, bpchar, bpchar, numeric, integer, PV_PARAMETRO) IS
    'Price as sold of a quantity of a product in a unit, currency and level: unit price, amount and stock-unit quantity';

-- Goods taken back (as a sale's payment or on a return voucher): into a warehouse and location of
-- the point, in a goods state (reason 'ESTME'), at a percentage no greater than the till's
-- PORCENTAJE_DEVOLUCION (maximo, which the caller reads with its own row of PV_PARAMETRO).
-- Called only by the trigger below and the voucher line's (550_pv_vale_dev.sql), which run with
-- the search path set.
-- It takes the till's percentage instead of reading it: made again.
DROP FUNCTION IF EXISTS pv_valida_devolucion(bpchar, bpchar, bpchar, bpchar, numeric);
CREATE OR REPLACE FUNCTION pv_valida_devolucion(codigo_empresa bpchar, codigo_bodega bpchar, codigo_ubica bpchar,
                                                valor_motivo bpchar, porc_aplicable numeric, maximo numeric)
    RETURNS void
    LANGUAGE plpgsql STABLE
AS $funcion$
DECLARE
    bodega     boolean;
    ubicacion  boolean;
    estado     boolean;
BEGIN
    -- Everything it checks in one look-up; refused in the order the messages are given.
    SELECT EXISTS (SELECT FROM PV_BODEGA b WHERE b.CODIGO_EMPRESA = pv_valida_devolucion.codigo_empresa
                                             AND b.CODIGO_BODEGA = pv_valida_devolucion.codigo_bodega AND b.BODEGA_DEL_PUNTO = 1),
           EXISTS (SELECT FROM PV_UBICACION u WHERE u.CODIGO_EMPRESA = pv_valida_devolucion.codigo_empresa
                                                AND u.CODIGO_BODEGA = pv_valida_devolucion.codigo_bodega
                                                AND u.CODIGO_UBICA = pv_valida_devolucion.codigo_ubica),
           EXISTS (SELECT FROM PV_MOTIVO m WHERE m.CODIGO_EMPRESA = pv_valida_devolucion.codigo_empresa AND m.TIPO_MOTIVO = 'ESTME'
                                             AND m.VALOR_MOTIVO = pv_valida_devolucion.valor_motivo)
      INTO bodega, ubicacion, estado;
    IF pv_valida_devolucion.porc_aplicable IS NULL OR pv_valida_devolucion.porc_aplicable < 0
       OR pv_valida_devolucion.porc_aplicable > coalesce(pv_valida_devolucion.maximo, 0) THEN
        RAISE EXCEPTION 'El porcentaje aplicado no puede ser mayor a % %%', trim_scale(coalesce(pv_valida_devolucion.maximo, 0))
              USING ERRCODE = 'P0001';
    END IF;
    IF NOT bodega THEN
        RAISE EXCEPTION 'La bodega % no es una bodega del punto de venta', rtrim(pv_valida_devolucion.codigo_bodega)
              USING ERRCODE = 'P0001';
    END IF;
    IF NOT ubicacion THEN
        RAISE EXCEPTION 'La ubicación % no pertenece a la bodega %', rtrim(pv_valida_devolucion.codigo_ubica),
              rtrim(pv_valida_devolucion.codigo_bodega) USING ERRCODE = 'P0001';
    END IF;
    IF NOT estado THEN
        RAISE EXCEPTION 'El estado de la mercadería % no existe', coalesce(rtrim(pv_valida_devolucion.valor_motivo), '')
              USING ERRCODE = 'P0001';
    END IF;
END
$funcion$;
COMMENT ON FUNCTION pv_valida_devolucion(bpchar, bpchar, bpchar, bpchar, numeric, numeric) IS
    'Refuses goods taken back outside the point''s warehouses and locations, in no goods state or above the till''s percentage';

-- Goods taken back: priced in the sale's currency and level, valued at the percentage applied
-- (at most the till's PORCENTAJE_DEVOLUCION), into a warehouse and location of the point, in a
-- goods state (reason 'ESTME').
CREATE OR REPLACE FUNCTION pv_factura_devolucion_antes() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
DECLARE
    e       record;
    p       record;
    nada    text;
BEGIN
    -- The sale's currency and level and the till's parameters in one look-up; the checks and the
    -- price take the parameters from it, as assignments (no query's executor).
    SELECT f.CODIGO_MONEDA, f.CODIGO_NIVEL_PRECIO, x AS parametro INTO e
      FROM PV_FACTURA_ENC f
      LEFT JOIN PV_PARAMETRO x ON x.CODIGO_EMPRESA = f.CODIGO_EMPRESA
     WHERE f.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND f.CODIGO_SUCURSAL = NEW.CODIGO_SUCURSAL
       AND f.SECUENCIA_INGRESO = NEW.SECUENCIA_INGRESO;
    IF NOT FOUND THEN
        RETURN NEW;   -- the foreign key refuses it
    END IF;
    nada := pv_valida_devolucion(NEW.CODIGO_EMPRESA, NEW.CODIGO_BODEGA, NEW.CODIGO_UBICA, NEW.VALOR_MOTIVO, NEW.PORC_APLICABLE,
                                 (e.parametro).PORCENTAJE_DEVOLUCION);
    p := pv_precio(NEW.CODIGO_EMPRESA, NEW.CODIGO_SUCURSAL, NEW.CODIGO_PRODUCTO, NEW.CODIGO_UM, e.CODIGO_MONEDA,
                   e.CODIGO_NIVEL_PRECIO, NEW.CANTIDAD_UM, 1, e.parametro);
    NEW.PRECIO_UM := p.precio_um;
    NEW.CANTIDAD_ST := p.cantidad_st;
    NEW.TOTAL_APLICADO := pv_redondea_par(p.monto * NEW.PORC_APLICABLE / 100, 2);
    RETURN NEW;
END
$funcion$;
COMMENT ON FUNCTION pv_factura_devolucion_antes() IS
    'Before goods taken back are written: their checks, price, stock-unit quantity and value recognised';
CREATE OR REPLACE TRIGGER TR_PV_FACTURA_DEVOLUCION_PRECIO BEFORE INSERT OR UPDATE ON PV_FACTURA_DEVOLUCION
    FOR EACH ROW EXECUTE FUNCTION pv_factura_devolucion_antes();

-- The balance of a receipt ('R') or voucher ('V') named by a payment row: taken (cantidad > 0)
-- under the document's lock, which must be authorised and cover the amount; or given back.
CREATE OR REPLACE FUNCTION pv_saldo_documento(codigo_empresa bpchar, codigo_sucursal bpchar, especial bpchar,
                                              numero text, cantidad numeric) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
DECLARE
    n      integer;
    saldo  numeric;
    estado char(1);
BEGIN
    IF coalesce(pv_saldo_documento.cantidad, 0) = 0 THEN
        RETURN;
    END IF;
    IF btrim(coalesce(pv_saldo_documento.numero, '')) ~ '^[0-9]{1,9}$' THEN
        n := btrim(pv_saldo_documento.numero)::integer;
    END IF;
    IF pv_saldo_documento.especial = 'R' THEN
        SELECT r.SALDO_RECIBO, r.ESTADO_RECIBO INTO saldo, estado FROM PV_RECIBO_CAJA_ENC r
         WHERE r.CODIGO_EMPRESA = pv_saldo_documento.codigo_empresa AND r.CODIGO_SUCURSAL = pv_saldo_documento.codigo_sucursal
           AND r.NUMERO_RECIBO = n
           FOR NO KEY UPDATE;
    ELSIF pv_saldo_documento.especial = 'V' THEN
        -- No sale named: only giving back reaches here.
        PERFORM pv_saldo_vale(pv_saldo_documento.codigo_empresa, pv_saldo_documento.codigo_sucursal, NULL,
                              pv_saldo_documento.numero, pv_saldo_documento.cantidad);
        RETURN;
    ELSE
        RETURN;
    END IF;
    IF pv_saldo_documento.cantidad > 0 AND (estado IS DISTINCT FROM 'A' OR saldo < pv_saldo_documento.cantidad) THEN
        RAISE EXCEPTION 'El recibo % no está disponible o su saldo no cubre %', btrim(coalesce(pv_saldo_documento.numero, '')),
              pv_monto_texto(pv_saldo_documento.cantidad) USING ERRCODE = 'P0001';
    END IF;
    IF estado IS NULL THEN
        RETURN;   -- giving back to a document that is gone
    END IF;
    UPDATE PV_RECIBO_CAJA_ENC r SET SALDO_RECIBO = r.SALDO_RECIBO - pv_saldo_documento.cantidad
     WHERE r.CODIGO_EMPRESA = pv_saldo_documento.codigo_empresa AND r.CODIGO_SUCURSAL = pv_saldo_documento.codigo_sucursal
       AND r.NUMERO_RECIBO = n;
END
$funcion$;
COMMENT ON FUNCTION pv_saldo_documento(bpchar, bpchar, bpchar, text, numeric) IS
    'Takes (positive) or gives back (negative) an amount of the balance of a receipt or voucher that pays a sale';
REVOKE ALL ON FUNCTION pv_saldo_documento(bpchar, bpchar, bpchar, text, numeric) FROM PUBLIC, qev_pv_usuarios, qev_administradores;

CREATE OR REPLACE FUNCTION pv_factura_otros_saldo() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
DECLARE
    especial char(1);
BEGIN
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        SELECT t.TIPO_PAGO_ESPECIAL INTO especial FROM PV_OTRO_TIPO_PAGO t
         WHERE t.CODIGO_EMPRESA = OLD.CODIGO_EMPRESA AND t.CODIGO_TIPO_PAGO = OLD.CODIGO_TIPO_PAGO;
        IF especial IN ('R', 'V') THEN
            PERFORM pv_saldo_documento(OLD.CODIGO_EMPRESA, OLD.CODIGO_SUCURSAL, especial, OLD.LLAVE1, -OLD.MONTO_OTRO);
        END IF;
    END IF;
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        especial := NULL;
        SELECT t.TIPO_PAGO_ESPECIAL INTO especial FROM PV_OTRO_TIPO_PAGO t
         WHERE t.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND t.CODIGO_TIPO_PAGO = NEW.CODIGO_TIPO_PAGO;
        IF especial = 'V' THEN
            PERFORM pv_saldo_vale(NEW.CODIGO_EMPRESA, NEW.CODIGO_SUCURSAL, NEW.SECUENCIA_INGRESO, NEW.LLAVE1, NEW.MONTO_OTRO);
        ELSIF especial = 'R' THEN
            PERFORM pv_saldo_documento(NEW.CODIGO_EMPRESA, NEW.CODIGO_SUCURSAL, especial, NEW.LLAVE1, NEW.MONTO_OTRO);
        END IF;
        RETURN NEW;
    END IF;
    RETURN OLD;
END
$funcion$;
COMMENT ON FUNCTION pv_factura_otros_saldo() IS
    'A payment row of a receipt or voucher takes its amount from the document''s balance; deleted, gives it back';
-- Only a change of what names the document or its amount moves a balance (renumbering does not).
CREATE OR REPLACE TRIGGER TR_PV_FACTURA_OTROS_SALDO BEFORE INSERT OR DELETE ON PV_FACTURA_OTROS
    FOR EACH ROW EXECUTE FUNCTION pv_factura_otros_saldo();
CREATE OR REPLACE TRIGGER TR_PV_FACTURA_OTROS_SALDO_CAMBIO BEFORE UPDATE OF CODIGO_TIPO_PAGO, LLAVE1, MONTO_OTRO
    ON PV_FACTURA_OTROS FOR EACH ROW
    WHEN (OLD.CODIGO_TIPO_PAGO IS DISTINCT FROM NEW.CODIGO_TIPO_PAGO OR OLD.LLAVE1 IS DISTINCT FROM NEW.LLAVE1
          OR OLD.MONTO_OTRO IS DISTINCT FROM NEW.MONTO_OTRO)
    EXECUTE FUNCTION pv_factura_otros_saldo();

-- A voucher's ('V') payment row moved into a cash receipt keeps the amount it took from the
-- voucher: the receipt's row takes it again, for the sale the receipt came from, as the sale's row
-- gave it back when it was deleted; a receipt's voucher row deleted gives it back.
CREATE OR REPLACE FUNCTION pv_recibo_otros_saldo() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
DECLARE
    especial char(1);
    origen   integer;
BEGIN
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        SELECT t.TIPO_PAGO_ESPECIAL INTO especial FROM PV_OTRO_TIPO_PAGO t
         WHERE t.CODIGO_EMPRESA = OLD.CODIGO_EMPRESA AND t.CODIGO_TIPO_PAGO = OLD.CODIGO_TIPO_PAGO;
        IF especial = 'V' THEN
            PERFORM pv_saldo_vale(OLD.CODIGO_EMPRESA, OLD.CODIGO_SUCURSAL, NULL, OLD.LLAVE1, -OLD.MONTO_OTRO);
        END IF;
    END IF;
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        especial := NULL;
        SELECT t.TIPO_PAGO_ESPECIAL INTO especial FROM PV_OTRO_TIPO_PAGO t
         WHERE t.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND t.CODIGO_TIPO_PAGO = NEW.CODIGO_TIPO_PAGO;
        IF especial = 'V' THEN
            SELECT r.SECUENCIA_INGRESO_ORIGEN INTO origen FROM PV_RECIBO_CAJA_ENC r
             WHERE r.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND r.CODIGO_SUCURSAL = NEW.CODIGO_SUCURSAL
               AND r.NUMERO_RECIBO = NEW.NUMERO_RECIBO;
            PERFORM pv_saldo_vale(NEW.CODIGO_EMPRESA, NEW.CODIGO_SUCURSAL, origen, NEW.LLAVE1, NEW.MONTO_OTRO);
        END IF;
        RETURN NEW;
    END IF;
    RETURN OLD;
END
$funcion$;
COMMENT ON FUNCTION pv_recibo_otros_saldo() IS
    'A voucher''s payment row of a cash receipt holds its amount of the voucher''s balance; deleted, gives it back';
CREATE OR REPLACE TRIGGER TR_PV_RECIBO_CAJA_OTROS_SALDO BEFORE INSERT OR DELETE ON PV_RECIBO_CAJA_OTROS
    FOR EACH ROW EXECUTE FUNCTION pv_recibo_otros_saldo();
CREATE OR REPLACE TRIGGER TR_PV_RECIBO_CAJA_OTROS_SALDO_CAMBIO BEFORE UPDATE OF CODIGO_TIPO_PAGO, LLAVE1, MONTO_OTRO
    ON PV_RECIBO_CAJA_OTROS FOR EACH ROW
    WHEN (OLD.CODIGO_TIPO_PAGO IS DISTINCT FROM NEW.CODIGO_TIPO_PAGO OR OLD.LLAVE1 IS DISTINCT FROM NEW.LLAVE1
          OR OLD.MONTO_OTRO IS DISTINCT FROM NEW.MONTO_OTRO)
    EXECUTE FUNCTION pv_recibo_otros_saldo();

-- The header totals still owed to the sale's lines and payments written earlier in the
-- transaction need not be made before the issue: its state's change from 'P' fires the header's
-- closing trigger (tr_guarda_cierre_pv_factura_enc), which sets every total from the lines and
-- payments and takes the sale off the transaction's lists of totals owed, so the commit finds
-- nothing more to make for it. The function that made them at once (naming ten constraints, each
-- looked up in the catalogue twice) is gone.
DROP FUNCTION IF EXISTS pv_totales_ahora();

-- The sale a routine issues, cancels or takes a receipt from, locked; Null when missing. In PL/pgSQL
-- so that its plan is kept for the session: an SQL function called from a routine is planned again
-- in every transaction.
CREATE OR REPLACE FUNCTION pv_factura_bloquea(codigo_empresa bpchar, codigo_sucursal bpchar, secuencia_ingreso integer)
    RETURNS PV_FACTURA_ENC
    LANGUAGE plpgsql
AS $$
BEGIN
    RETURN (SELECT f FROM PV_FACTURA_ENC f
             WHERE f.CODIGO_EMPRESA = pv_factura_bloquea.codigo_empresa AND f.CODIGO_SUCURSAL = pv_factura_bloquea.codigo_sucursal
               AND f.SECUENCIA_INGRESO = pv_factura_bloquea.secuencia_ingreso
               FOR NO KEY UPDATE);
END
$$;
REVOKE ALL ON FUNCTION pv_factura_bloquea(bpchar, bpchar, integer) FROM PUBLIC, qev_pv_usuarios, qev_administradores;

CREATE OR REPLACE FUNCTION pv_facturacion(codigo_empresa bpchar, codigo_sucursal bpchar, codigo_punto_venta bpchar,
                                          secuencia_ingreso integer, codigo_serie bpchar, numero_factura text)
    RETURNS TABLE (numero integer)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp SET enable_seqscan = off
    SET enable_bitmapscan = off SET plan_cache_mode = force_generic_plan
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa  constant char(5) := pv_facturacion.codigo_empresa;
    sucursal constant char(5) := pv_facturacion.codigo_sucursal;
    serie    constant char(3) := pv_facturacion.codigo_serie;
    e        PV_FACTURA_ENC;
    tipo     char(1);
    total    numeric;
    pagado   numeric;
    parcial  boolean;
    r        PV_SERIE_CORRELATIVO;
    propia   char(3);
    siguiente integer;
    quedan   bigint;
    aviso    integer := 0;
BEGIN
    e := pv_factura_bloquea(empresa, sucursal, pv_facturacion.secuencia_ingreso);
    IF e.ESTADO_FACTURA IS DISTINCT FROM 'P' THEN
        RAISE EXCEPTION 'La transacción % no está pendiente, IMPOSIBLE FACTURARLA', pv_facturacion.secuencia_ingreso
              USING ERRCODE = 'P0001';
    END IF;
    PERFORM pv_exige_permiso('FAC');
    -- The lines' total, whether a line is reserved only in part, and the payments from their rows
    -- (the header's sums follow them at commit), in one statement; refused in that order.
    SELECT sum(d.VALOR_TOTAL), coalesce(bool_or(d.RESERVA_ST <> d.CANTIDAD_ST), false),
           e.MONTO_EFECTIVO
           + (SELECT coalesce(sum(c.MONTO_CHEQUE), 0) FROM PV_FACTURA_CHEQUE c
               WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_SUCURSAL = sucursal AND c.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO)
           + (SELECT coalesce(sum(t.MONTO_TC), 0) FROM PV_FACTURA_TC t
               WHERE t.CODIGO_EMPRESA = empresa AND t.CODIGO_SUCURSAL = sucursal AND t.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO)
           + (SELECT coalesce(sum(o.MONTO_OTRO), 0) FROM PV_FACTURA_OTROS o
               WHERE o.CODIGO_EMPRESA = empresa AND o.CODIGO_SUCURSAL = sucursal AND o.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO)
           + (SELECT coalesce(sum(v.TOTAL_APLICADO), 0) FROM PV_FACTURA_DEVOLUCION v
               WHERE v.CODIGO_EMPRESA = empresa AND v.CODIGO_SUCURSAL = sucursal AND v.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO)
      INTO total, parcial, pagado
      FROM PV_FACTURA_DET d
     WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = sucursal AND d.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO;
    IF total IS NULL THEN
        RAISE EXCEPTION 'La transacción % no tiene productos, IMPOSIBLE FACTURARLA', e.SECUENCIA_INGRESO USING ERRCODE = 'P0001';
    END IF;
    IF parcial THEN
        RAISE EXCEPTION 'No se permite dejar productos reservados parcialmente. POR FAVOR COMPLETE LA RESERVA O CAMBIE LA CANTIDAD PEDIDA PARA PODER GENERAR LA FACTURA'
              USING ERRCODE = 'P0001';
    END IF;
    IF pagado < total THEN
        RAISE EXCEPTION 'El pago registrado no cubre el total del documento' USING ERRCODE = 'P0001';
    END IF;

    -- The series' kind and, for one numbered here, the series the point numbers, in one look-up.
    SELECT s.TIPO_CORRELATIVO,
           CASE WHEN s.TIPO_CORRELATIVO <> 'M'
                THEN (SELECT p.CODIGO_SERIE FROM PV_PUNTO_VENTA p
                       WHERE p.CODIGO_EMPRESA = empresa AND p.CODIGO_SUCURSAL = sucursal
                         AND p.CODIGO_PUNTO_VENTA = pv_facturacion.codigo_punto_venta) END
      INTO tipo, propia
      FROM PV_SERIE s
     WHERE s.CODIGO_EMPRESA = empresa AND s.CODIGO_SUCURSAL = sucursal AND s.CODIGO_SERIE = serie;
    IF tipo IS NULL THEN
        RAISE EXCEPTION 'Se detectó que no ha especificado la serie con la que generará la factura, POR FAVOR SELECCIONE UNA.'
              USING ERRCODE = 'P0001';
    END IF;
    IF tipo = 'M' THEN
        IF btrim(coalesce(pv_facturacion.numero_factura, '')) !~ '^[0-9]{1,9}$' THEN
            RAISE EXCEPTION 'Se detectó que la serie que ha especificado maneja MANUALMENTE el correlativo de factura, POR FAVOR INGRESE EL NUMERO DE FACTURA A GENERAR'
                  USING ERRCODE = 'P0001';
        END IF;
        siguiente := btrim(pv_facturacion.numero_factura)::integer;
    ELSE
        -- Two tills numbering one range would print the same legal numbers.
        -- The refusal names the series the point does number, when it has one.
        IF propia IS DISTINCT FROM serie THEN
            RAISE EXCEPTION USING ERRCODE = 'P0001',
                  MESSAGE = format('La serie %s no se numera automáticamente en el punto de venta %s', rtrim(serie),
                                   coalesce(rtrim(pv_facturacion.codigo_punto_venta), ''))
                            || CASE WHEN nullif(btrim(propia), '') IS NOT NULL
                                    THEN '; utilice la serie ' || rtrim(propia) ELSE '' END;
        END IF;
        -- The series' open ranges, locked in their order; the active one, else the first pending.
        FOR r IN
            SELECT * FROM PV_SERIE_CORRELATIVO c
             WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_SUCURSAL = sucursal AND c.CODIGO_SERIE = serie
               AND c.ESTADO_CORRELATIVO IN ('A', 'P')
             ORDER BY c.SECUENCIA
               FOR UPDATE
        LOOP
            IF siguiente IS NOT NULL THEN
                quedan := quedan + (r.NUMERO_FIN - r.NUMERO_INI + 1);
                CONTINUE;
            END IF;
            IF r.ESTADO_CORRELATIVO = 'P' AND EXISTS (SELECT FROM PV_SERIE_CORRELATIVO a
                                                       WHERE a.CODIGO_EMPRESA = empresa AND a.CODIGO_SUCURSAL = sucursal
                                                         AND a.CODIGO_SERIE = serie AND a.ESTADO_CORRELATIVO = 'A'
                                                         AND a.SECUENCIA > r.SECUENCIA) THEN
                CONTINUE;   -- an active range further on goes first
            END IF;
            siguiente := coalesce(r.NUMERO_ACT, r.NUMERO_INI - 1) + 1;
            IF siguiente > r.NUMERO_FIN THEN
                UPDATE PV_SERIE_CORRELATIVO c SET ESTADO_CORRELATIVO = 'C'
                 WHERE c.CODIGO_EMPRESA = r.CODIGO_EMPRESA AND c.CODIGO_SUCURSAL = r.CODIGO_SUCURSAL
                   AND c.CODIGO_SERIE = r.CODIGO_SERIE AND c.SECUENCIA = r.SECUENCIA;
                siguiente := NULL;
                CONTINUE;
            END IF;
            UPDATE PV_SERIE_CORRELATIVO c
               SET NUMERO_ACT = siguiente, ESTADO_CORRELATIVO = CASE WHEN siguiente = r.NUMERO_FIN THEN 'C' ELSE 'A' END
             WHERE c.CODIGO_EMPRESA = r.CODIGO_EMPRESA AND c.CODIGO_SUCURSAL = r.CODIGO_SUCURSAL
               AND c.CODIGO_SERIE = r.CODIGO_SERIE AND c.SECUENCIA = r.SECUENCIA;
            quedan := r.NUMERO_FIN - siguiente;
            aviso := r.AVISO_CANT_FALTA;
        END LOOP;
        IF siguiente IS NULL THEN
            RAISE EXCEPTION 'Se detectó que la serie % no tiene correlativos autorizados disponibles, IMPOSIBLE GENERAR LA FACTURA',
                  rtrim(serie) USING ERRCODE = 'P0001';
        END IF;
        IF quedan < aviso THEN
            PERFORM qev_aviso(format('Quedan %s números autorizados en la serie %s', quedan, rtrim(serie)));
        END IF;
    END IF;

    -- The closing trigger makes the totals of lines or payments written earlier in this transaction.
    UPDATE PV_FACTURA_ENC f
       SET ESTADO_FACTURA = 'F', CODIGO_SERIE = serie, NUMERO_FACTURA = siguiente,
           USUARIO_AUTORIZACION = qev_usuario(), FECHA_AUTORIZACION = localtimestamp(0), ACTUALIZADO_A_CENTRAL = 0
     WHERE f.CODIGO_EMPRESA = empresa AND f.CODIGO_SUCURSAL = sucursal AND f.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO;
    -- The reserved goods leave the stock copy, as pv_existencia's authorised exit (2,1) of every
    -- reservation would: the reserved quantity down, a row made on first use, a reservation of no
    -- quantity moving nothing. One statement per table, its rows locked in key order (as the
    -- cancellation and the voucher's authorisation lock them).
    INSERT INTO PV_UBICACION_PRODUCTO AS u (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP,
                                            RESERVA_UP, TRANSITO_UP)
    SELECT empresa, v.CODIGO_BODEGA, v.CODIGO_UBICA, v.CODIGO_PRODUCTO, 0, -sum(v.RESERVA_ST), 0
      FROM PV_FACTURA_RESERVA v
     WHERE v.CODIGO_EMPRESA = empresa AND v.CODIGO_SUCURSAL = sucursal AND v.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO
       AND v.CODIGO_UBICA IS NOT NULL AND coalesce(v.RESERVA_ST, 0) <> 0
     GROUP BY v.CODIGO_BODEGA, v.CODIGO_UBICA, v.CODIGO_PRODUCTO
     ORDER BY v.CODIGO_BODEGA, v.CODIGO_UBICA, v.CODIGO_PRODUCTO
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO)
    DO UPDATE SET RESERVA_UP = u.RESERVA_UP + EXCLUDED.RESERVA_UP;
    INSERT INTO PV_BODEGA_PRODUCTO AS b (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP, RESERVA_BP, TRANSITO_BP)
    SELECT empresa, v.CODIGO_BODEGA, v.CODIGO_PRODUCTO, 0, -sum(v.RESERVA_ST), 0
      FROM PV_FACTURA_RESERVA v
     WHERE v.CODIGO_EMPRESA = empresa AND v.CODIGO_SUCURSAL = sucursal AND v.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO
       AND coalesce(v.RESERVA_ST, 0) <> 0
     GROUP BY v.CODIGO_BODEGA, v.CODIGO_PRODUCTO
     ORDER BY v.CODIGO_BODEGA, v.CODIGO_PRODUCTO
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO)
    DO UPDATE SET RESERVA_BP = b.RESERVA_BP + EXCLUDED.RESERVA_BP;
    numero := siguiente;
    RETURN NEXT;
END
$funcion$;
COMMENT ON FUNCTION pv_facturacion(bpchar, bpchar, bpchar, integer, bpchar, text) IS
    'Issues a pending till sale as an invoice numbered in its series (typed, or the next of its ranges on the point''s own series)';

CREATE OR REPLACE PROCEDURE pv_anula_factura(codigo_empresa bpchar, codigo_sucursal bpchar, secuencia_ingreso integer,
                                             valor_motivo bpchar, obs_cancelacion text, codigo_anulacion text DEFAULT NULL)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp SET enable_seqscan = off
AS $procedimiento$
#variable_conflict use_column
DECLARE
    e PV_FACTURA_ENC;
    x record;
BEGIN
    e := pv_factura_bloquea(pv_anula_factura.codigo_empresa, pv_anula_factura.codigo_sucursal, pv_anula_factura.secuencia_ingreso);
    IF e.ESTADO_FACTURA IS DISTINCT FROM 'F' THEN
        RAISE EXCEPTION 'La transacción % no está facturada, IMPOSIBLE ANULARLA', pv_anula_factura.secuencia_ingreso
              USING ERRCODE = 'P0001';
    END IF;
    PERFORM pv_exige_permiso('FAC');
    IF pv_existe_codigo_anulacion() AND NOT pv_codigo_valido('A', pv_anula_factura.codigo_anulacion) THEN
        RAISE EXCEPTION 'El código de anulación no es válido' USING ERRCODE = 'P0001';
    END IF;
    UPDATE PV_FACTURA_ENC f
       SET ESTADO_FACTURA = 'X', VALOR_MOTIVO = pv_anula_factura.valor_motivo,
           OBS_CANCELACION = nullif(pv_anula_factura.obs_cancelacion, ''), USUARIO_CANCELO = qev_usuario(),
           FECHA_CANCELO = localtimestamp(0), ACTUALIZADO_A_CENTRAL = 0
     WHERE f.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND f.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
       AND f.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO;
    -- The goods come back to the stock copy, as pv_existencia's pending entry (1,0) and authorised
    -- entry (1,1) of every reservation would leave it: the available quantity up, the transit as
    -- it was, a row made on first use, a reservation of no quantity moving nothing. One statement
    -- per table, its rows locked in key order (as the issue and the voucher's authorisation).
    INSERT INTO PV_UBICACION_PRODUCTO AS u (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP,
                                            RESERVA_UP, TRANSITO_UP)
    SELECT e.CODIGO_EMPRESA, v.CODIGO_BODEGA, v.CODIGO_UBICA, v.CODIGO_PRODUCTO, sum(v.RESERVA_ST), 0, 0
      FROM PV_FACTURA_RESERVA v
     WHERE v.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND v.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
       AND v.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO AND v.CODIGO_UBICA IS NOT NULL AND coalesce(v.RESERVA_ST, 0) <> 0
     GROUP BY v.CODIGO_BODEGA, v.CODIGO_UBICA, v.CODIGO_PRODUCTO
     ORDER BY v.CODIGO_BODEGA, v.CODIGO_UBICA, v.CODIGO_PRODUCTO
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO)
    DO UPDATE SET DISPONIBLE_UP = u.DISPONIBLE_UP + EXCLUDED.DISPONIBLE_UP;
    INSERT INTO PV_BODEGA_PRODUCTO AS b (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP, RESERVA_BP, TRANSITO_BP)
    SELECT e.CODIGO_EMPRESA, v.CODIGO_BODEGA, v.CODIGO_PRODUCTO, sum(v.RESERVA_ST), 0, 0
      FROM PV_FACTURA_RESERVA v
     WHERE v.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND v.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
       AND v.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO AND coalesce(v.RESERVA_ST, 0) <> 0
     GROUP BY v.CODIGO_BODEGA, v.CODIGO_PRODUCTO
     ORDER BY v.CODIGO_BODEGA, v.CODIGO_PRODUCTO
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO)
    DO UPDATE SET DISPONIBLE_BP = b.DISPONIBLE_BP + EXCLUDED.DISPONIBLE_BP;
    -- The receipts and vouchers that paid it get their amounts back.
    FOR x IN SELECT t.TIPO_PAGO_ESPECIAL, o.LLAVE1, o.MONTO_OTRO FROM PV_FACTURA_OTROS o
               JOIN PV_OTRO_TIPO_PAGO t ON t.CODIGO_EMPRESA = o.CODIGO_EMPRESA AND t.CODIGO_TIPO_PAGO = o.CODIGO_TIPO_PAGO
              WHERE o.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND o.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                AND o.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO AND t.TIPO_PAGO_ESPECIAL IN ('R', 'V')
              ORDER BY t.TIPO_PAGO_ESPECIAL, o.LLAVE1
    LOOP
        PERFORM pv_saldo_documento(e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, x.TIPO_PAGO_ESPECIAL, x.LLAVE1, -x.MONTO_OTRO);
    END LOOP;
END
$procedimiento$;
COMMENT ON PROCEDURE pv_anula_factura(bpchar, bpchar, integer, bpchar, text, text) IS
    'Cancels an invoice of the till: reason, comment, user and date; goods and receipt balances back';

CREATE OR REPLACE FUNCTION pv_genera_recibo(codigo_empresa bpchar, codigo_sucursal bpchar, secuencia_ingreso integer)
    RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
DECLARE
    empresa  constant char(5) := pv_genera_recibo.codigo_empresa;
    sucursal constant char(5) := pv_genera_recibo.codigo_sucursal;
    e        PV_FACTURA_ENC;
    tipo     char(5);
    numero   integer;
    cheques  numeric;
    tarjetas numeric;
    otros    numeric;
    total    numeric;
    movidos  PV_FACTURA_OTROS[];
BEGIN
    e := pv_factura_bloquea(empresa, sucursal, pv_genera_recibo.secuencia_ingreso);
    IF e.ESTADO_FACTURA IS DISTINCT FROM 'P' THEN
        RAISE EXCEPTION 'Se detectó que la transaccion que ha seleccionado NO ESTA PENDIENTE DE GENERAR FACTURA por lo que no podrá generar recibos de caja'
              USING ERRCODE = 'P0001';
    END IF;
    PERFORM pv_exige_permiso('PED');
    SELECT max(t.CODIGO_TIPO_PAGO) INTO tipo FROM PV_OTRO_TIPO_PAGO t
     WHERE t.CODIGO_EMPRESA = empresa AND t.TIPO_PAGO_ESPECIAL = 'R';
    IF tipo IS NULL THEN
        RAISE EXCEPTION 'Se detectó que NO EXISTE otro tipo de pago para administrar RECIBOS DE CAJA por lo que no podra generar ninguno hasta que lo defina'
              USING ERRCODE = 'P0001';
    END IF;
    SELECT coalesce(sum(c.MONTO_CHEQUE), 0) INTO cheques FROM PV_FACTURA_CHEQUE c
     WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_SUCURSAL = sucursal AND c.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO;
    SELECT coalesce(sum(t.MONTO_TC), 0) INTO tarjetas FROM PV_FACTURA_TC t
     WHERE t.CODIGO_EMPRESA = empresa AND t.CODIGO_SUCURSAL = sucursal AND t.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO;
    SELECT coalesce(sum(o.MONTO_OTRO), 0) INTO otros FROM PV_FACTURA_OTROS o
      LEFT JOIN PV_OTRO_TIPO_PAGO t ON t.CODIGO_EMPRESA = o.CODIGO_EMPRESA AND t.CODIGO_TIPO_PAGO = o.CODIGO_TIPO_PAGO
     WHERE o.CODIGO_EMPRESA = empresa AND o.CODIGO_SUCURSAL = sucursal AND o.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO
       AND coalesce(t.TIPO_PAGO_ESPECIAL, 'X') <> 'R';
    total := e.MONTO_EFECTIVO + cheques + tarjetas + otros;
    IF e.MONTO_EFECTIVO = 0 AND cheques = 0 AND tarjetas = 0
       AND NOT EXISTS (SELECT FROM PV_FACTURA_OTROS o
                         LEFT JOIN PV_OTRO_TIPO_PAGO t ON t.CODIGO_EMPRESA = o.CODIGO_EMPRESA AND t.CODIGO_TIPO_PAGO = o.CODIGO_TIPO_PAGO
                        WHERE o.CODIGO_EMPRESA = empresa AND o.CODIGO_SUCURSAL = sucursal
                          AND o.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO AND coalesce(t.TIPO_PAGO_ESPECIAL, 'X') <> 'R') THEN
        RAISE EXCEPTION 'Se detectó que la transaccion que ha seleccionado NO POSEE INFORMACION para generar recibo de caja, debe tener EFECTIVO o CHEQUES o TARJETAS DE CREDITO u OTROS (que no sen recibos)'
              USING ERRCODE = 'P0001';
    END IF;
    UPDATE PV_PARAMETRO_LOCAL l SET ULTIMO_RECIBO = l.ULTIMO_RECIBO + 1 WHERE l.CODIGO_EMPRESA = empresa
    RETURNING l.ULTIMO_RECIBO INTO numero;
    IF numero IS NULL THEN
        RAISE EXCEPTION 'Se detectó que no ha especificado información para recibos de caja, por lo que no podrá generar ninguno hasta que defina los valores correspondientes. DEFINA LA INFORMACION EN PARAMETROS -> DOCUMENTOS'
              USING ERRCODE = 'P0001';
    END IF;
    INSERT INTO PV_RECIBO_CAJA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO, FECHA_RECIBO, SECUENCIA_INGRESO_ORIGEN,
                                    MONTO_EFECTIVO, MONTO_CHEQUE, MONTO_TC, MONTO_OTROS, MONTO_TOTAL, SALDO_RECIBO, ESTADO_RECIBO)
    VALUES (empresa, sucursal, numero, localtimestamp(0), e.SECUENCIA_INGRESO, e.MONTO_EFECTIVO, cheques, tarjetas, otros,
            total, total, 'P');
    INSERT INTO PV_RECIBO_CAJA_CHEQUE (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO, CODIGO_BANCO, SERIE_CHEQUE, NUMERO_CHEQUE,
                                       FECHA_CHEQUE, MONTO_CHEQUE)
    SELECT c.CODIGO_EMPRESA, c.CODIGO_SUCURSAL, numero, c.CODIGO_BANCO, c.SERIE_CHEQUE, c.NUMERO_CHEQUE, c.FECHA_CHEQUE, c.MONTO_CHEQUE
      FROM PV_FACTURA_CHEQUE c
     WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_SUCURSAL = sucursal AND c.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO;
    DELETE FROM PV_FACTURA_CHEQUE c
     WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_SUCURSAL = sucursal AND c.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO;
    INSERT INTO PV_RECIBO_CAJA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO, SECUENCIA_TC, NUMERO_TC, VENCIMIENTO_TC,
                                   CODIGO_EMISOR, NUMERO_AUTORIZACION, MONTO_TC)
    SELECT t.CODIGO_EMPRESA, t.CODIGO_SUCURSAL, numero, t.SECUENCIA_TC, t.NUMERO_TC, t.VENCIMIENTO_TC, t.CODIGO_EMISOR,
           t.NUMERO_AUTORIZACION, t.MONTO_TC
      FROM PV_FACTURA_TC t
     WHERE t.CODIGO_EMPRESA = empresa AND t.CODIGO_SUCURSAL = sucursal AND t.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO;
    DELETE FROM PV_FACTURA_TC t
     WHERE t.CODIGO_EMPRESA = empresa AND t.CODIGO_SUCURSAL = sucursal AND t.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO;
    -- The other payments move: deleted from the sale first (a voucher's row gives its amount back),
    -- then written in the receipt (whose voucher row takes it again), so a voucher amount is spent
    -- once, now by the receipt.
    SELECT coalesce(array_agg(o ORDER BY o.CODIGO_TIPO_PAGO, o.SECUENCIA_OTRO), '{}') INTO movidos
      FROM PV_FACTURA_OTROS o
     WHERE o.CODIGO_EMPRESA = empresa AND o.CODIGO_SUCURSAL = sucursal AND o.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO
       AND NOT EXISTS (SELECT FROM PV_OTRO_TIPO_PAGO t WHERE t.CODIGO_EMPRESA = o.CODIGO_EMPRESA
                                                        AND t.CODIGO_TIPO_PAGO = o.CODIGO_TIPO_PAGO
                                                        AND t.TIPO_PAGO_ESPECIAL = 'R');
    DELETE FROM PV_FACTURA_OTROS o
     WHERE o.CODIGO_EMPRESA = empresa AND o.CODIGO_SUCURSAL = sucursal AND o.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO
       AND NOT EXISTS (SELECT FROM PV_OTRO_TIPO_PAGO t WHERE t.CODIGO_EMPRESA = o.CODIGO_EMPRESA
                                                        AND t.CODIGO_TIPO_PAGO = o.CODIGO_TIPO_PAGO
                                                        AND t.TIPO_PAGO_ESPECIAL = 'R');
    INSERT INTO PV_RECIBO_CAJA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO, CODIGO_TIPO_PAGO, SECUENCIA_OTRO,
                                      LLAVE1, LLAVE2, LLAVE3, LLAVE4, MONTO_OTRO)
    SELECT m.CODIGO_EMPRESA, m.CODIGO_SUCURSAL, numero, m.CODIGO_TIPO_PAGO, m.SECUENCIA_OTRO, m.LLAVE1, m.LLAVE2, m.LLAVE3,
           m.LLAVE4, m.MONTO_OTRO
      FROM unnest(movidos) m;
    UPDATE PV_FACTURA_ENC f SET MONTO_EFECTIVO = 0
     WHERE f.CODIGO_EMPRESA = empresa AND f.CODIGO_SUCURSAL = sucursal AND f.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO;
    UPDATE PV_RECIBO_CAJA_ENC r SET ESTADO_RECIBO = 'A'
     WHERE r.CODIGO_EMPRESA = empresa AND r.CODIGO_SUCURSAL = sucursal AND r.NUMERO_RECIBO = numero;
    -- The receipt pays the sale.
    INSERT INTO PV_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_TIPO_PAGO, SECUENCIA_OTRO, LLAVE1,
                                  MONTO_OTRO)
    SELECT empresa, sucursal, e.SECUENCIA_INGRESO, tipo, coalesce(max(o.SECUENCIA_OTRO), 0) + 1, numero::text, total
      FROM PV_FACTURA_OTROS o
     WHERE o.CODIGO_EMPRESA = empresa AND o.CODIGO_SUCURSAL = sucursal AND o.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO
       AND o.CODIGO_TIPO_PAGO = tipo;
    RETURN numero;
END
$funcion$;
COMMENT ON FUNCTION pv_genera_recibo(bpchar, bpchar, integer) IS
    'Moves a pending till sale''s payments into a new cash receipt, which then pays the sale; its number';

REVOKE ALL ON FUNCTION pv_facturacion(bpchar, bpchar, bpchar, integer, bpchar, text), pv_genera_recibo(bpchar, bpchar, integer),
                       pv_precio(bpchar, bpchar, bpchar, bpchar, bpchar, bpchar, numeric, integer, PV_PARAMETRO)
    FROM PUBLIC;
REVOKE ALL ON PROCEDURE pv_anula_factura(bpchar, bpchar, integer, bpchar, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pv_facturacion(bpchar, bpchar, bpchar, integer, bpchar, text), pv_genera_recibo(bpchar, bpchar, integer),
                          pv_precio(bpchar, bpchar, bpchar, bpchar, bpchar, bpchar, numeric, integer, PV_PARAMETRO)
    TO qev_pv_usuarios, qev_administradores;
GRANT EXECUTE ON PROCEDURE pv_anula_factura(bpchar, bpchar, integer, bpchar, text, text) TO qev_pv_usuarios, qev_administradores;

