-- What a till login could do with SQL of its own, outside the till program, refused by the till's
-- database with a Spanish message and nothing written: another customer's discount device on a
-- sale, a negative cash payment, lock keys taken by hand, control characters in names, addresses
-- and remarks. As a cashier with the order right only and as a full cashier. Run by ./qev test
-- inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

-- Company E01, quetzales, IVA 12 %; P1 at 100.00. Customer 123 (code 0) and customer 555 (code 7),
-- whose card TARJ-7 gives 10 %.
INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL,
                          PORCENTAJE_IMPUESTO, IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM,
                          UNIDAD_MEDIDA_ST, MONEDA_BASE, MONEDA_DOLAR, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)
VALUES ('E01', 'Empresa', '1', 'S01', 'Central', 12, 'N', 'S', 'N', 'N', 'UNI', 'GTQ', 'USD', 100, 'N');
INSERT INTO PV_MONEDA VALUES ('E01', 'GTQ', 'Quetzal', 'Q', 1), ('E01', 'USD', 'Dólar', '$', 7.75);
INSERT INTO PV_NIVEL_PRECIO VALUES ('E01', 'PUB', 'Público', 10, NULL, NULL);
INSERT INTO PV_PRODUCTO VALUES ('E01', 'P1', 'Uno', '7401', NULL, 0, 2, 'N', 0, 'P');
INSERT INTO PV_PRODUCTO_UM VALUES ('E01', 'P1', 'UNI', 'Unidad', 1);
INSERT INTO PV_LISTA_PRECIO VALUES ('E01', 'P1', 'UNI', 'GTQ', 'PUB', 100);
INSERT INTO PV_CLIENTE (CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, EXENTO_IVA, DESCUENTO_CLIENTE,
                        CODIGO_MONEDA)
VALUES ('E01', '123', 0, 'Sin código', 'N', 0, 'GTQ'), ('E01', '555', 7, 'Con tarjeta', 'N', 0, 'GTQ');
INSERT INTO PV_CLIENTE_DESCUENTO VALUES ('E01', 7, 'TARJ-7', 'B', NULL, NULL, 10);

-- A cashier with the order right only, and a full cashier (orders, invoices, counts).
CREATE ROLE qpv_rch_ped LOGIN IN ROLE qev_pv_usuarios;
CREATE ROLE qpv_rch_caj LOGIN IN ROLE qev_pv_usuarios;
INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC, PERMITE_CUA)
VALUES ('qpv_rch_ped', 'Pedidos', 'Caja', 1, 0, 0), ('qpv_rch_caj', 'Completo', 'Caja', 1, 1, 1);

-- A sale's header as the form saves it (cash and billing name as given).
CREATE FUNCTION pg_temp.venta(modo integer, secuencia integer, nit text, cliente integer, efectivo numeric, nombre text)
    RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    CALL abc_pv_factura_enc(modo, 'E01', 'S01', secuencia, 'CAJ01', current_date, 12, 0, 0, 0, nit, cliente,
                            'PUB', 'V1', 'GTQ', NULL, NULL, NULL, efectivo, nombre, 'Ciudad');
END
$$;
-- The check of the sale's device deferred to the commit, run now (a save's transaction ends).
CREATE FUNCTION pg_temp.al_confirmar() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    SET CONSTRAINTS tr_pv_factura_enc_dispositivo_cliente IMMEDIATE;
    SET CONSTRAINTS tr_pv_factura_enc_dispositivo_cliente DEFERRED;
END
$$;
GRANT EXECUTE ON FUNCTION pg_temp.venta(integer, integer, text, integer, numeric, text), pg_temp.al_confirmar() TO PUBLIC;

-- The message the program shows for a check constraint.
CREATE FUNCTION pg_temp.mensaje(restriccion text) RETURNS text LANGUAGE sql AS $$
    SELECT m.MENSAJE FROM QEV_MENSAJE_RESTRICCION m WHERE m.RESTRICCION = upper($1)
$$;

-- Sale 1 of customer 0, sale 2 of customer 7 with its card.
SET LOCAL SESSION AUTHORIZATION qpv_rch_caj;
SELECT pg_temp.venta(1, 1, '123', 0, 100, 'Uno'), pg_temp.venta(1, 2, '555', 7, 100, 'Dos');
INSERT INTO PV_FACTURA_DESCUENTO VALUES ('E01', 'S01', 2, 'TARJ-7');
RESET SESSION AUTHORIZATION;

-- Each step as its login: the outcome, then what must hold after it.
CREATE TEMP TABLE paso (n int, usuario text, sentencia text, esperado text, despues text);
INSERT INTO paso VALUES
    -- Another customer's device, when the row is written; the sale's discount untouched.
    (1, 'qpv_rch_ped', $$INSERT INTO PV_FACTURA_DESCUENTO VALUES ('E01', 'S01', 1, 'TARJ-7')$$,
        'P0001 El dispositivo de descuento TARJ-7 es de otro cliente: solo descuenta las ventas de su cliente, no las del cliente 0',
        $$(SELECT DESCUENTO_DISPOSITIVO = 0 FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1)
          AND NOT EXISTS (SELECT FROM PV_FACTURA_DESCUENTO WHERE SECUENCIA_INGRESO = 1)$$),
    (2, 'qpv_rch_caj', $$UPDATE PV_FACTURA_DESCUENTO SET SECUENCIA_INGRESO = 1 WHERE SECUENCIA_INGRESO = 2$$,
        'P0001 El dispositivo de descuento TARJ-7 es de otro cliente: solo descuenta las ventas de su cliente, no las del cliente 0',
        $$(SELECT DESCUENTO_DISPOSITIVO = 10 FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 2)
          AND NOT EXISTS (SELECT FROM PV_FACTURA_DESCUENTO WHERE SECUENCIA_INGRESO = 1)$$),
    -- The card's sale given to another customer, the card still on it: refused when the save ends.
    (3, 'qpv_rch_caj', $$SELECT pg_temp.venta(3, 2, '123', 0, 100, 'Dos'), pg_temp.al_confirmar()$$,
        'P0001 El dispositivo de descuento TARJ-7 es de otro cliente: solo descuenta las ventas de su cliente, no las del cliente 0',
        $$(SELECT (CODIGO_CLIENTE, DESCUENTO_DISPOSITIVO) = (7, 10) FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 2)$$),
    -- Negative cash, new or changed.
    (4, 'qpv_rch_ped', $$SELECT pg_temp.venta(1, 3, '123', 0, -100, 'Tres')$$,
        '23514 el nuevo registro para la relación «pv_factura_enc» viola la restricción «check» «ck_pv_factura_enc_efectivo»',
        $$NOT EXISTS (SELECT FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 3)
          AND pg_temp.mensaje('ck_pv_factura_enc_efectivo') = 'El monto en efectivo no puede ser negativo'$$),
    (5, 'qpv_rch_caj', $$SELECT pg_temp.venta(3, 1, '123', 0, -100, 'Uno')$$,
        '23514 el nuevo registro para la relación «pv_factura_enc» viola la restricción «check» «ck_pv_factura_enc_efectivo»',
        $$(SELECT MONTO_EFECTIVO = 100 FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1)
          AND pg_temp.mensaje('ck_pv_recibo_caja_enc_efectivo') = 'El monto en efectivo no puede ser negativo'$$),
    -- Lock keys: only the owner's routines take them.
    (6, 'qpv_rch_caj', $$SELECT pv_bloquea_serie('E01', 'S01', 'B')$$,
        '42501 permiso denegado a la función pv_bloquea_serie', NULL),
    (7, 'qpv_rch_ped', $$SELECT pg_advisory_lock(hashtext('PV_PARAMETRO_LOCAL'), hashtext('E01'))$$,
        '42501 permiso denegado a la función pg_advisory_lock', NULL),
    (8, 'qpv_rch_caj', $$SELECT pg_try_advisory_xact_lock_shared(1)$$,
        '42501 permiso denegado a la función pg_try_advisory_xact_lock_shared', NULL),
    -- Control characters in names, addresses and remarks; line ends and tabs only in remarks.
    (9, 'qpv_rch_ped', $$SELECT pg_temp.venta(3, 1, '123', 0, 100, E'Uno\x1b]0;x\x07')$$,
        '23514 el nuevo registro para la relación «pv_factura_enc» viola la restricción «check» «ct_nombre_factura»',
        $$(SELECT NOMBRE_FACTURA = 'Uno' FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1)
          AND pg_temp.mensaje('ct_nombre_factura') = 'El valor de nombre factura no puede llevar caracteres de control'$$),
    (10, 'qpv_rch_caj', $$UPDATE PV_CLIENTE SET DIRECCION_FACTURA = E'Zona\x08 1' WHERE NIT_CLIENTE = '123'$$,
         '23514 el nuevo registro para la relación «pv_cliente» viola la restricción «check» «ct_direccion_factura»',
         $$(SELECT DIRECCION_FACTURA IS NULL FROM PV_CLIENTE WHERE NIT_CLIENTE = '123')$$),
    (11, 'qpv_rch_ped', $$INSERT INTO PV_FACTURA_OBS VALUES ('E01', 'S01', 1, E'<p>uno\x1b[5m</p>')$$,
         '23514 el nuevo registro para la relación «pv_factura_obs» viola la restricción «check» «ct_observacion_factura»',
         $$NOT EXISTS (SELECT FROM PV_FACTURA_OBS WHERE SECUENCIA_INGRESO = 1)$$),
    (12, 'qpv_rch_ped', $$INSERT INTO PV_FACTURA_OBS VALUES ('E01', 'S01', 1, E'<p>uno</p>\n\t<p>dos</p>')$$, 'ok',
         $$EXISTS (SELECT FROM PV_FACTURA_OBS WHERE SECUENCIA_INGRESO = 1)$$);

CREATE FUNCTION pg_temp.recorre() RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    p record;
    resultado text;
    cierto boolean;
BEGIN
    FOR p IN SELECT * FROM paso ORDER BY n LOOP
        EXECUTE format('SET LOCAL SESSION AUTHORIZATION %I', p.usuario);
        resultado := pg_temp.error_de(p.sentencia);
        RESET SESSION AUTHORIZATION;
        PERFORM pg_temp.comprueba(resultado = p.esperado, format('step %s (%s): %s -> %s', p.n, p.usuario, p.sentencia, resultado));
        IF p.despues IS NOT NULL THEN
            EXECUTE 'SELECT ' || p.despues INTO cierto;
            PERFORM pg_temp.comprueba(cierto, format('step %s: %s', p.n, p.despues));
        END IF;
    END LOOP;
END
$$;
SELECT pg_temp.recorre();

-- No till login may run a lock function of the server; the owner's routines may.
SELECT pg_temp.comprueba(count(DISTINCT p.oid) = 16 AND bool_and(NOT has_function_privilege(g, p.oid, 'EXECUTE'))
                         AND bool_and(has_function_privilege('qev_owner', p.oid, 'EXECUTE')),
                         'the advisory-lock functions: ' || string_agg(DISTINCT p.oid::regprocedure::text, ', '))
  FROM pg_proc p
 CROSS JOIN unnest(ARRAY['qev_pv_usuarios', 'qev_administradores', 'qpv_rch_ped', 'qpv_rch_caj']) g
 WHERE p.pronamespace = 'pg_catalog'::regnamespace AND p.proname ~ '^pg_(try_)?advisory_(xact_)?lock(_shared)?$';
