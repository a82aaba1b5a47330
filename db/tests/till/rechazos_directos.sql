-- What a till login could do with SQL of its own, outside the till program, refused by the till's
-- database with a Spanish message and nothing written: another customer's discount device on a
-- sale, a negative cash payment, lock keys taken by hand, control characters in names, addresses
-- and remarks. As a cashier with the order right only and as a full cashier. Run by ./qev test
-- inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

-- The till company E01 of the discount checks: customer 123 (code 0) and customer 555 (code 7,
-- 5 %), whose card TARJ-10 gives 10 %.
\ir descuentos_empresa.psql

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
GRANT EXECUTE ON FUNCTION pg_temp.venta(integer, integer, text, integer, numeric, text) TO PUBLIC;

-- The message the program shows for a check constraint.
CREATE FUNCTION pg_temp.mensaje(restriccion text) RETURNS text LANGUAGE sql AS $$
    SELECT m.MENSAJE FROM QEV_MENSAJE_RESTRICCION m WHERE m.RESTRICCION = upper($1)
$$;

-- Sale 1 of customer 0, sale 2 of customer 7 with its card.
SET LOCAL SESSION AUTHORIZATION qpv_rch_caj;
SELECT pg_temp.venta(1, 1, '123', 0, 100, 'Uno'), pg_temp.venta(1, 2, '555', 7, 100, 'Dos');
INSERT INTO PV_FACTURA_DESCUENTO VALUES ('E01', 'S01', 2, 'TARJ-10');
RESET SESSION AUTHORIZATION;

-- Each step as its login: the outcome, then what must hold after it.
CREATE TEMP TABLE derecho (n int, usuario text, sentencia text, esperado text, despues text);
INSERT INTO derecho VALUES
    -- Another customer's device, when the row is written; the sale's discount untouched.
    (1, 'qpv_rch_ped', $$INSERT INTO PV_FACTURA_DESCUENTO VALUES ('E01', 'S01', 1, 'TARJ-10')$$,
        'P0001 El dispositivo de descuento TARJ-10 es de otro cliente: solo descuenta las ventas de su cliente, no las del cliente 0',
        $$(SELECT DESCUENTO_DISPOSITIVO = 0 FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1)
          AND NOT EXISTS (SELECT FROM PV_FACTURA_DESCUENTO WHERE SECUENCIA_INGRESO = 1)$$),
    (2, 'qpv_rch_caj', $$UPDATE PV_FACTURA_DESCUENTO SET SECUENCIA_INGRESO = 1 WHERE SECUENCIA_INGRESO = 2$$,
        'P0001 El dispositivo de descuento TARJ-10 es de otro cliente: solo descuenta las ventas de su cliente, no las del cliente 0',
        $$(SELECT DESCUENTO_DISPOSITIVO = 10 FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 2)
          AND NOT EXISTS (SELECT FROM PV_FACTURA_DESCUENTO WHERE SECUENCIA_INGRESO = 1)$$),
    -- The card's sale given to another customer: the card goes, with its discount.
    (3, 'qpv_rch_caj', $$SELECT pg_temp.venta(3, 2, '123', 0, 100, 'Dos')$$, 'ok',
        $$(SELECT (CODIGO_CLIENTE, DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION) = (0, 0, 0) FROM PV_FACTURA_ENC
            WHERE SECUENCIA_INGRESO = 2)
          AND NOT EXISTS (SELECT FROM PV_FACTURA_DESCUENTO WHERE SECUENCIA_INGRESO = 2)$$),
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
         $$EXISTS (SELECT FROM PV_FACTURA_OBS WHERE SECUENCIA_INGRESO = 1)$$),
    -- Unicode format characters as well: a billing name shown reversed, an invisible mark in a remark.
    (13, 'qpv_rch_caj', $$SELECT pg_temp.venta(3, 1, '123', 0, 100, E'Uno \u202Efdp.exe')$$,
         '23514 el nuevo registro para la relación «pv_factura_enc» viola la restricción «check» «ct_nombre_factura»',
         $$(SELECT NOMBRE_FACTURA = 'Uno' FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1)$$),
    (14, 'qpv_rch_ped', $$UPDATE PV_FACTURA_OBS SET OBSERVACION_FACTURA = E'\uFEFF<p>uno</p>' WHERE SECUENCIA_INGRESO = 1$$,
         '23514 el nuevo registro para la relación «pv_factura_obs» viola la restricción «check» «ct_observacion_factura»',
         $$(SELECT OBSERVACION_FACTURA = E'<p>uno</p>\n\t<p>dos</p>' FROM PV_FACTURA_OBS WHERE SECUENCIA_INGRESO = 1)$$);

SELECT pg_temp.prueba_derechos();

-- No till login may run a lock function of the server; the owner's routines may.
SELECT pg_temp.comprueba(count(DISTINCT p.oid) = 16 AND bool_and(NOT has_function_privilege(g, p.oid, 'EXECUTE'))
                         AND bool_and(has_function_privilege('qev_owner', p.oid, 'EXECUTE')),
                         'the advisory-lock functions: ' || string_agg(DISTINCT p.oid::regprocedure::text, ', '))
  FROM pg_proc p
 CROSS JOIN unnest(ARRAY['qev_pv_usuarios', 'qev_administradores', 'qpv_rch_ped', 'qpv_rch_caj']) g
 WHERE p.pronamespace = 'pg_catalog'::regnamespace AND p.proname ~ '^pg_(try_)?advisory_(xact_)?lock(_shared)?$';

-- The characters refused, case by case, and an older database's upgrade to the rule of the format
-- characters.
\set tabla pv_cliente
\set columna direccion_factura
\set fila 'nit_cliente = ''123'''
\set numerado ../till/cambios/0023_textos_sin_formato.sql
\ir ../textos_sin_formato.psql
