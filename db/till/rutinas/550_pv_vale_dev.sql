-- Return vouchers of the till (PV_VALE_DEV_ENC, PV_VALE_DEV_DET): the header's plain save and its
-- checks, the lines priced and valued by the database, the voucher's value kept from its lines,
-- the number, the authorisation and the balance a sale's payment takes.
--
-- What the program calls (refusals P0001):
--
--   CALL abc_pv_vale_dev_enc(modo_abc, codigo_empresa, codigo_sucursal, numero_vale, fecha_vale, codigo_cliente,
--            observacion_vale)
--        the generator's plain save; the customer must be one of the till's with a code above 0.
--   CALL abc_pv_vale_dev_det(codigo_empresa, codigo_sucursal, numero_vale, codigo_producto, codigo_um, codigo_bodega,
--            codigo_ubica, cantidad_um, valor_motivo, porc_aplicable)
--        adds the line of a product, unit, warehouse and location, or replaces its quantity,
--        percentage and goods state.
--   SELECT pv_siguiente_vale(codigo_empresa) -> integer
--        the company's next voucher number, in the caller's transaction (a rolled-back save gives
--        it back); never one already used, whatever the counter was set to.
--   CALL pv_autoriza_vale(codigo_empresa, codigo_sucursal, numero_vale)
--        a pending voucher with lines becomes 'A', its value its balance, its goods entered into
--        the stock copy. PERMITE_FAC.
--
-- Header and lines change only while the voucher is pending; the balance and the synchroniser's
-- mark are the routines'.

\set llave_pv_vale 'CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE'

CALL qev_registra_abc('PV_VALE_DEV_ENC',
    'CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, FECHA_VALE, CODIGO_CLIENTE, OBSERVACION_VALE');

-- A new voucher is pending with nothing credited; its customer (on insert or when changed) one
-- of the till's that the central database knows (code above 0). A voucher whose customer later
-- left the till's copy keeps it. An update that keeps the customer (the value its lines keep, the
-- authorisation, a payment's balance) does not call it.
CREATE OR REPLACE FUNCTION pv_vale_dev_enc_antes() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = public, pg_temp
AS $funcion$
BEGIN
    IF TG_OP = 'INSERT' THEN
        NEW.ESTADO_VALE := 'P';
        NEW.VALOR_VALE := 0;
        NEW.SALDO_VALE := 0;
        NEW.ACTUALIZADO_A_CENTRAL := 0;
    END IF;
    IF (TG_OP = 'INSERT' OR NEW.CODIGO_CLIENTE IS DISTINCT FROM OLD.CODIGO_CLIENTE)
       AND NOT (NEW.CODIGO_CLIENTE > 0
                AND EXISTS (SELECT FROM PV_CLIENTE c WHERE c.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA
                                                       AND c.CODIGO_CLIENTE = NEW.CODIGO_CLIENTE)) THEN
        RAISE EXCEPTION 'No existe el cliente %', coalesce(NEW.CODIGO_CLIENTE::text, '') USING ERRCODE = 'P0001';
    END IF;
    RETURN NEW;
END
$funcion$;
COMMENT ON FUNCTION pv_vale_dev_enc_antes() IS
    'Before a return voucher is written: a new one pending with nothing credited, its customer one of the till''s';
CREATE OR REPLACE TRIGGER TR_PV_VALE_DEV_ENC_ANTES BEFORE INSERT ON PV_VALE_DEV_ENC
    FOR EACH ROW EXECUTE FUNCTION pv_vale_dev_enc_antes();
-- Only an update that sets the customer prepares its condition (not the value its lines keep).
CREATE OR REPLACE TRIGGER TR_PV_VALE_DEV_ENC_ANTES_CLIENTE BEFORE UPDATE OF CODIGO_CLIENTE ON PV_VALE_DEV_ENC
    FOR EACH ROW WHEN (NEW.CODIGO_CLIENTE IS DISTINCT FROM OLD.CODIGO_CLIENTE) EXECUTE FUNCTION pv_vale_dev_enc_antes();

-- A line: checked as goods taken back as a sale's payment are (pv_valida_devolucion), priced in
-- the base currency at the customer's level, valued as they are. By key (enable_seqscan off), as
-- the line save: its plans are kept for the connection. The till's parameters are read once, with
-- the voucher, and handed to the checks and the price; both are called as assignments (no query's
-- executor) and the value's rounding is a plain expression.
CREATE OR REPLACE FUNCTION pv_vale_dev_det_antes() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = public, pg_temp SET enable_seqscan = off
AS $funcion$
DECLARE
    v       record;
    p       record;
    nada    text;
BEGIN
    -- The voucher's customer's price level and the till's parameters in one look-up.
    SELECT (SELECT c.CODIGO_NIVEL_PRECIO FROM PV_CLIENTE c
             WHERE c.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND c.CODIGO_CLIENTE = e.CODIGO_CLIENTE
             ORDER BY c.NIT_CLIENTE
             LIMIT 1) AS nivel,
           x AS parametro
      INTO v
      FROM PV_VALE_DEV_ENC e
      LEFT JOIN PV_PARAMETRO x ON x.CODIGO_EMPRESA = e.CODIGO_EMPRESA
     WHERE e.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = NEW.CODIGO_SUCURSAL
       AND e.NUMERO_VALE = NEW.NUMERO_VALE;
    IF NOT FOUND THEN
        RETURN NEW;   -- the foreign key refuses it
    END IF;
    nada := pv_valida_devolucion(NEW.CODIGO_EMPRESA, NEW.CODIGO_BODEGA, NEW.CODIGO_UBICA, NEW.VALOR_MOTIVO, NEW.PORC_APLICABLE,
                                 (v.parametro).PORCENTAJE_DEVOLUCION);
    p := pv_precio(NEW.CODIGO_EMPRESA, NEW.CODIGO_SUCURSAL, NEW.CODIGO_PRODUCTO, NEW.CODIGO_UM, (v.parametro).MONEDA_BASE,
                   v.nivel, NEW.CANTIDAD_UM, 1, v.parametro);
    NEW.PRECIO_UM := p.precio_um;
    NEW.CANTIDAD_ST := p.cantidad_st;
    NEW.TOTAL_APLICADO := pv_redondea_par(p.monto * NEW.PORC_APLICABLE / 100, 2);
    RETURN NEW;
END
$funcion$;
COMMENT ON FUNCTION pv_vale_dev_det_antes() IS
    'Before a return voucher''s line is written: its checks, price, stock-unit quantity and value';
CREATE OR REPLACE TRIGGER TR_PV_VALE_DEV_DET_PRECIO BEFORE INSERT OR UPDATE ON PV_VALE_DEV_DET
    FOR EACH ROW EXECUTE FUNCTION pv_vale_dev_det_antes();

-- The voucher's value written from its lines by their save, as the totals would write it at commit
-- (VALOR_VALE = sum of TOTAL_APLICADO): the header locked first, its lines' sum read after the lock
-- (a new statement: it sees every line committed before the lock was granted), the header written
-- only when the value changed, and its key taken out of the transaction's list of totals to make,
-- so the commit has nothing left to do for it. As the owner: the users do not write the value.
-- It writes nothing but the value its lines give, which the header's closing trigger makes again
-- at the authorisation whatever was written before, and only for a till user (it locks the header).
CREATE OR REPLACE FUNCTION pv_vale_dev_valor(codigo_empresa bpchar, codigo_sucursal bpchar, numero_vale integer)
    RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = public, pg_temp SET enable_seqscan = off
AS $funcion$
#variable_conflict use_variable
BEGIN
    PERFORM pv_exige_usuario();
    PERFORM FROM PV_VALE_DEV_ENC e
     WHERE e.CODIGO_EMPRESA = codigo_empresa AND e.CODIGO_SUCURSAL = codigo_sucursal AND e.NUMERO_VALE = numero_vale
       FOR NO KEY UPDATE;
    UPDATE PV_VALE_DEV_ENC e SET VALOR_VALE = s.valor
      FROM (SELECT coalesce(sum(d.TOTAL_APLICADO), 0) AS valor FROM PV_VALE_DEV_DET d
             WHERE d.CODIGO_EMPRESA = codigo_empresa AND d.CODIGO_SUCURSAL = codigo_sucursal
               AND d.NUMERO_VALE = numero_vale) s
     WHERE e.CODIGO_EMPRESA = codigo_empresa AND e.CODIGO_SUCURSAL = codigo_sucursal AND e.NUMERO_VALE = numero_vale
       AND e.VALOR_VALE IS DISTINCT FROM s.valor;
    -- An earlier statement of the transaction on the voucher's lines (or an update of a line) noted it.
    IF current_setting('qev.totales_pv_vale_dev_det', true) <> '' THEN
        PERFORM qev_totales_hechos('PV_VALE_DEV_DET', json_build_array(codigo_empresa, codigo_sucursal, numero_vale));
    END IF;
END
$funcion$;
COMMENT ON FUNCTION pv_vale_dev_valor(bpchar, bpchar, integer) IS
    'A return voucher''s value written from its lines under its lock (its line save), as its totals make it';

CREATE OR REPLACE PROCEDURE abc_pv_vale_dev_det(codigo_empresa bpchar, codigo_sucursal bpchar, numero_vale integer,
                                                codigo_producto bpchar, codigo_um bpchar, codigo_bodega bpchar,
                                                codigo_ubica bpchar, cantidad_um numeric, valor_motivo bpchar,
                                                porc_aplicable numeric)
    LANGUAGE plpgsql
    SET search_path = public, pg_temp SET enable_seqscan = off
AS $procedimiento$
#variable_conflict use_variable
DECLARE
    nada text;
BEGIN
    -- Its plans are kept for the connection: by key (enable_seqscan off), or one made while the
    -- lines' table was small would read it whole as the day's vouchers grow.
    -- The voucher locked first, as its lines' guard locks it after their statements: two saves of
    -- one voucher take turns, so the line found (or not) stays so until this save ends, and it is
    -- replaced or inserted by a plain statement (an upsert would also run the statement checks of an
    -- update for every new line, and the line's own trigger twice for one that exists).
    PERFORM FROM PV_VALE_DEV_ENC e
     WHERE e.CODIGO_EMPRESA = codigo_empresa AND e.CODIGO_SUCURSAL = codigo_sucursal AND e.NUMERO_VALE = numero_vale
       FOR NO KEY UPDATE;
    IF EXISTS (SELECT FROM PV_VALE_DEV_DET d
                WHERE d.CODIGO_EMPRESA = codigo_empresa AND d.CODIGO_SUCURSAL = codigo_sucursal
                  AND d.NUMERO_VALE = numero_vale AND d.CODIGO_PRODUCTO = codigo_producto AND d.CODIGO_UM = codigo_um
                  AND d.CODIGO_BODEGA = codigo_bodega AND d.CODIGO_UBICA = codigo_ubica) THEN
        UPDATE PV_VALE_DEV_DET d
           SET CANTIDAD_UM = cantidad_um, PORC_APLICABLE = porc_aplicable, VALOR_MOTIVO = valor_motivo
         WHERE d.CODIGO_EMPRESA = codigo_empresa AND d.CODIGO_SUCURSAL = codigo_sucursal AND d.NUMERO_VALE = numero_vale
           AND d.CODIGO_PRODUCTO = codigo_producto AND d.CODIGO_UM = codigo_um AND d.CODIGO_BODEGA = codigo_bodega
           AND d.CODIGO_UBICA = codigo_ubica;
    ELSE
        -- The new line's insert notes its voucher for no totals at commit and queues no event for
        -- them (the totals' propios setting): the voucher's value is written below.
        nada := set_config('qev.totales_propios_pv_vale_dev_det', '1', true);
        INSERT INTO PV_VALE_DEV_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_BODEGA,
                                     CODIGO_UBICA, CANTIDAD_UM, PORC_APLICABLE, VALOR_MOTIVO)
        VALUES (codigo_empresa, codigo_sucursal, numero_vale, codigo_producto, codigo_um, codigo_bodega, codigo_ubica,
                cantidad_um, porc_aplicable, valor_motivo);
        nada := set_config('qev.totales_propios_pv_vale_dev_det', '', true);
    END IF;
    -- The voucher's value now, under the lock taken above: the commit has none left to make.
    nada := pv_vale_dev_valor(codigo_empresa, codigo_sucursal, numero_vale);
END
$procedimiento$;
COMMENT ON PROCEDURE abc_pv_vale_dev_det(bpchar, bpchar, integer, bpchar, bpchar, bpchar, bpchar, numeric, bpchar, numeric) IS
    'Return voucher line save: adds the line of a product, unit, warehouse and location, or replaces it';

-- The line save writes the voucher's value itself (pv_vale_dev_valor): its inserts note nothing.
CALL qev_registra_totales('PV_VALE_DEV_ENC', 'PV_VALE_DEV_DET', :'llave_pv_vale', 'VALOR_VALE = TOTAL_APLICADO',
                          propios => true);
CALL qev_registra_guarda('PV_VALE_DEV_DET', 'PV_VALE_DEV_ENC', :'llave_pv_vale', 'ESTADO_VALE', 'P',
                         'SALDO_VALE, ACTUALIZADO_A_CENTRAL');
CALL qev_registra_totales_cierre('PV_VALE_DEV_ENC', :'llave_pv_vale', 'ESTADO_VALE', 'P',
                                 '{"PV_VALE_DEV_DET": "VALOR_VALE = TOTAL_APLICADO"}');
CALL qev_registra_estados('PV_VALE_DEV_ENC', :'llave_pv_vale', 'ESTADO_VALE', 'P>A');

-- The counter is raised past the company's highest voucher, so a number set back in the
-- parameters is never handed out twice; the row stays locked until the save ends.
CREATE OR REPLACE FUNCTION pv_siguiente_vale(codigo_empresa bpchar) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = public, pg_temp
AS $funcion$
DECLARE
    numero integer;
BEGIN
    PERFORM pv_exige_usuario();
    UPDATE PV_PARAMETRO_LOCAL l
       SET ULTIMO_VALE = greatest(l.ULTIMO_VALE,
                                  (SELECT coalesce(max(v.NUMERO_VALE), 0) FROM PV_VALE_DEV_ENC v
                                    WHERE v.CODIGO_EMPRESA = l.CODIGO_EMPRESA)) + 1
     WHERE l.CODIGO_EMPRESA = pv_siguiente_vale.codigo_empresa
    RETURNING l.ULTIMO_VALE INTO numero;
    IF numero IS NULL THEN
        RAISE EXCEPTION 'Se detectó que no ha especificado información para vales, por lo que no podrá ingresar ninguno hasta que defina los valores correspondientes. DEFINA LA INFORMACION EN PARAMETROS -> DOCUMENTOS'
              USING ERRCODE = 'P0001';
    END IF;
    RETURN numero;
END
$funcion$;
COMMENT ON FUNCTION pv_siguiente_vale(bpchar) IS
    'The company''s next return voucher number, under its counter''s lock until the caller''s transaction ends';

-- By key (enable_seqscan off): its plans are kept for the connection, and one made while the day's
-- vouchers were few would read every voucher line for one voucher's value and stock.
CREATE OR REPLACE PROCEDURE pv_autoriza_vale(codigo_empresa bpchar, codigo_sucursal bpchar, numero_vale integer)
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = public, pg_temp SET enable_seqscan = off
AS $procedimiento$
#variable_conflict use_column
DECLARE
    empresa  constant char(5) := pv_autoriza_vale.codigo_empresa;
    sucursal constant char(5) := pv_autoriza_vale.codigo_sucursal;
    numero   constant integer := pv_autoriza_vale.numero_vale;
    estado   char(1);
    valor    numeric;
BEGIN
    PERFORM pv_exige_permiso('FAC');
    SELECT v.ESTADO_VALE INTO estado FROM PV_VALE_DEV_ENC v
     WHERE v.CODIGO_EMPRESA = empresa AND v.CODIGO_SUCURSAL = sucursal AND v.NUMERO_VALE = numero
       FOR NO KEY UPDATE;
    IF estado IS DISTINCT FROM 'P' THEN
        RAISE EXCEPTION 'Se detectó que el vale % ya no está pendiente, IMPOSIBLE AUTORIZARLO', coalesce(numero::text, '')
              USING ERRCODE = 'P0001';
    END IF;
    -- The value from the lines as they stand now (their totals may still wait for the commit).
    SELECT sum(d.TOTAL_APLICADO) INTO valor FROM PV_VALE_DEV_DET d
     WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = sucursal AND d.NUMERO_VALE = numero;
    IF valor IS NULL THEN
        RAISE EXCEPTION 'No se puede autorizar el vale porque no tiene mercadería definida.' USING ERRCODE = 'P0001';
    END IF;
    UPDATE PV_VALE_DEV_ENC v SET ESTADO_VALE = 'A', VALOR_VALE = valor, SALDO_VALE = valor
     WHERE v.CODIGO_EMPRESA = empresa AND v.CODIGO_SUCURSAL = sucursal AND v.NUMERO_VALE = numero;
    -- The goods enter the stock copy, each row as pv_existencia's pending entry (1,0) and authorised
    -- entry (1,1) of every line would leave it: the available quantity up by the lines' stock-unit
    -- quantities, the transit as it was, a row made on first use, a line of no quantity moving
    -- nothing. One statement per table for all the lines, its rows locked in key order.
    INSERT INTO PV_UBICACION_PRODUCTO AS u (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP,
                                            RESERVA_UP, TRANSITO_UP)
    SELECT empresa, d.CODIGO_BODEGA, d.CODIGO_UBICA, d.CODIGO_PRODUCTO, sum(d.CANTIDAD_ST), 0, 0
      FROM PV_VALE_DEV_DET d
     WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = sucursal AND d.NUMERO_VALE = numero
       AND coalesce(d.CANTIDAD_ST, 0) <> 0
     GROUP BY d.CODIGO_BODEGA, d.CODIGO_UBICA, d.CODIGO_PRODUCTO
     ORDER BY d.CODIGO_BODEGA, d.CODIGO_UBICA, d.CODIGO_PRODUCTO
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO)
    DO UPDATE SET DISPONIBLE_UP = u.DISPONIBLE_UP + EXCLUDED.DISPONIBLE_UP;
    INSERT INTO PV_BODEGA_PRODUCTO AS b (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP, RESERVA_BP, TRANSITO_BP)
    SELECT empresa, d.CODIGO_BODEGA, d.CODIGO_PRODUCTO, sum(d.CANTIDAD_ST), 0, 0
      FROM PV_VALE_DEV_DET d
     WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = sucursal AND d.NUMERO_VALE = numero
       AND coalesce(d.CANTIDAD_ST, 0) <> 0
     GROUP BY d.CODIGO_BODEGA, d.CODIGO_PRODUCTO
     ORDER BY d.CODIGO_BODEGA, d.CODIGO_PRODUCTO
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO)
    DO UPDATE SET DISPONIBLE_BP = b.DISPONIBLE_BP + EXCLUDED.DISPONIBLE_BP;
END
$procedimiento$;
COMMENT ON PROCEDURE pv_autoriza_vale(bpchar, bpchar, integer) IS
    'Authorises a pending return voucher: state A, its value as balance, its goods into the stock copy';

-- The balance a sale's payment row takes from an authorised voucher of the sale's customer
-- (cantidad > 0, secuencia_ingreso the sale) under the voucher's lock, or gives back (< 0).
CREATE OR REPLACE FUNCTION pv_saldo_vale(codigo_empresa bpchar, codigo_sucursal bpchar, secuencia_ingreso integer,
                                         numero text, cantidad numeric) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = public, pg_temp
AS $funcion$
DECLARE
    n       integer;
    v       record;
    cliente integer;
BEGIN
    IF coalesce(pv_saldo_vale.cantidad, 0) = 0 THEN
        RETURN;
    END IF;
    IF btrim(coalesce(pv_saldo_vale.numero, '')) ~ '^[0-9]{1,9}$' THEN
        n := btrim(pv_saldo_vale.numero)::integer;
    END IF;
    SELECT e.SALDO_VALE, e.ESTADO_VALE, e.CODIGO_CLIENTE INTO v FROM PV_VALE_DEV_ENC e
     WHERE e.CODIGO_EMPRESA = pv_saldo_vale.codigo_empresa AND e.CODIGO_SUCURSAL = pv_saldo_vale.codigo_sucursal
       AND e.NUMERO_VALE = n
       FOR NO KEY UPDATE;
    IF pv_saldo_vale.cantidad > 0 THEN
        SELECT f.CODIGO_CLIENTE INTO cliente FROM PV_FACTURA_ENC f
         WHERE f.CODIGO_EMPRESA = pv_saldo_vale.codigo_empresa AND f.CODIGO_SUCURSAL = pv_saldo_vale.codigo_sucursal
           AND f.SECUENCIA_INGRESO = pv_saldo_vale.secuencia_ingreso;
        IF v.ESTADO_VALE IS DISTINCT FROM 'A' OR v.CODIGO_CLIENTE IS DISTINCT FROM cliente
           OR v.SALDO_VALE < pv_saldo_vale.cantidad THEN
            RAISE EXCEPTION 'El vale % no está disponible para el cliente % o su saldo no cubre %',
                  btrim(coalesce(pv_saldo_vale.numero, '')), coalesce(cliente::text, ''), pv_monto_texto(pv_saldo_vale.cantidad)
                  USING ERRCODE = 'P0001';
        END IF;
    ELSIF v.ESTADO_VALE IS NULL THEN
        RETURN;   -- giving back to a voucher that is gone
    END IF;
    UPDATE PV_VALE_DEV_ENC e SET SALDO_VALE = e.SALDO_VALE - pv_saldo_vale.cantidad
     WHERE e.CODIGO_EMPRESA = pv_saldo_vale.codigo_empresa AND e.CODIGO_SUCURSAL = pv_saldo_vale.codigo_sucursal
       AND e.NUMERO_VALE = n;
END
$funcion$;
COMMENT ON FUNCTION pv_saldo_vale(bpchar, bpchar, integer, text, numeric) IS
    'Takes (positive, for a sale of the voucher''s customer) or gives back (negative) an amount of a voucher''s balance';
REVOKE ALL ON FUNCTION pv_saldo_vale(bpchar, bpchar, integer, text, numeric) FROM PUBLIC, qev_pv_usuarios, qev_administradores;

REVOKE ALL ON FUNCTION pv_siguiente_vale(bpchar), pv_vale_dev_valor(bpchar, bpchar, integer) FROM PUBLIC;
REVOKE ALL ON PROCEDURE pv_autoriza_vale(bpchar, bpchar, integer),
                        abc_pv_vale_dev_det(bpchar, bpchar, integer, bpchar, bpchar, bpchar, bpchar, numeric, bpchar, numeric)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pv_siguiente_vale(bpchar), pv_vale_dev_valor(bpchar, bpchar, integer)
    TO qev_pv_usuarios, qev_administradores;
GRANT EXECUTE ON PROCEDURE pv_autoriza_vale(bpchar, bpchar, integer),
                           abc_pv_vale_dev_det(bpchar, bpchar, integer, bpchar, bpchar, bpchar, bpchar, numeric, bpchar, numeric)
    TO qev_pv_usuarios, qev_administradores;
