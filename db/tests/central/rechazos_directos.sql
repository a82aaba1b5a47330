-- What a program login could do with SQL of its own, outside the programs, refused by the central
-- database with a Spanish message and nothing written: another customer's discount device on a
-- document, a negative cash payment (saves and the end of day's posting), lock keys of another
-- company or taken by hand, control characters in names, addresses and remarks. Run by ./qev test
-- inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

-- The sales company DSC of the discount checks (customers 1 and 2, customer 2's card ACTIVA of
-- 10 %, series FM, the condition CRE), and another company OTR with a series FC.
\ir descuentos_empresa.psql
SELECT pg_temp.empresa_ventas('OTR', 'Otra');
INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('OTR', 'S1', 'Otra');
INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA,
                      CANTIDAD_DET_FACTURA, ESTADO_SERIE)
VALUES ('OTR', 'S1', 'FC', 'Otra', 'M', 'S', 0, 'A');

-- The logins: a clerk of DSC with every right of the documents (OPE, AUT), a clerk of OTR only,
-- and an administrator (the end of day's loader).
CREATE ROLE qev_rch_ope LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_rch_otr LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_rch_adm LOGIN IN ROLE qev_usuarios, qev_administradores;
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM, PERMITE_OPE, PERMITE_AUT)
VALUES ('qev_rch_ope', 'O', 'O', 1, 1, 1), ('qev_rch_otr', 'X', 'X', 1, 1, 1), ('qev_rch_adm', 'A', 'A', 1, 1, 1);
INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('qev_rch_ope', 'DSC'), ('qev_rch_otr', 'OTR');

-- An invoice of DSC as the form saves its header (cash as given), with one unit of P1.
CREATE FUNCTION pg_temp.factura(modo integer, numero integer, cliente integer, efectivo numeric) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    CALL abc_fa_factura_enc(modo_abc => modo, codigo_empresa => 'DSC', codigo_sucursal => 'S1', codigo_serie => 'FM',
                            numero_factura => numero, fecha_factura => current_date, exportacion => 'N',
                            codigo_cliente => cliente, codigo_condicion => 'CRE', codigo_nivel_precio => 'PUB',
                            codigo_vendedor => 'V1', codigo_moneda => 'GTQ', monto_efectivo => efectivo);
    IF modo = 1 THEN
        CALL abc_fa_factura_det('DSC', 'S1', 'FM', numero, NULL, NULL, NULL, NULL, NULL, 0, 'P1', 'UNI', 1, NULL);
    END IF;
END
$$;
GRANT EXECUTE ON FUNCTION pg_temp.factura(integer, integer, integer, numeric) TO PUBLIC;

-- The message the programs show for a check constraint.
CREATE FUNCTION pg_temp.mensaje(restriccion text) RETURNS text LANGUAGE sql AS $$
    SELECT m.MENSAJE FROM QEV_MENSAJE_RESTRICCION m WHERE m.RESTRICCION = upper($1)
$$;

-- Invoice 1 of customer 1, invoice 2 of customer 2 with its card.
SET LOCAL SESSION AUTHORIZATION qev_rch_ope;
SELECT pg_temp.factura(1, 1, 1, 100), pg_temp.factura(1, 2, 2, 100);
INSERT INTO FA_FACTURA_DESCUENTO VALUES ('DSC', 'S1', 'FM', 2, 'ACTIVA');
RESET SESSION AUTHORIZATION;

-- Each step as its login: the outcome, then what must hold after it.
CREATE TEMP TABLE derecho (n int, usuario text, sentencia text, esperado text, despues text);
INSERT INTO derecho VALUES
    -- Another customer's device: refused on the invoice, its discount untouched.
    (1, 'qev_rch_ope', $$INSERT INTO FA_FACTURA_DESCUENTO VALUES ('DSC', 'S1', 'FM', 1, 'ACTIVA')$$,
        'P0001 El dispositivo de descuento ACTIVA es de otro cliente: solo descuenta las ventas de su cliente, no las del cliente 1',
        $$(SELECT DESCUENTO_DISPOSITIVO = 0 FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'DSC' AND NUMERO_FACTURA = 1)
          AND NOT EXISTS (SELECT FROM FA_FACTURA_DESCUENTO WHERE CODIGO_EMPRESA = 'DSC' AND NUMERO_FACTURA = 1)$$),
    -- The card's invoice given to another customer: the card goes, with its discount.
    (2, 'qev_rch_ope', $$SELECT pg_temp.factura(3, 2, 1, 100)$$, 'ok',
        $$(SELECT (CODIGO_CLIENTE, DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION) = (1, 0, 0) FROM FA_FACTURA_ENC
            WHERE CODIGO_EMPRESA = 'DSC' AND NUMERO_FACTURA = 2)
          AND NOT EXISTS (SELECT FROM FA_FACTURA_DESCUENTO WHERE CODIGO_EMPRESA = 'DSC' AND NUMERO_FACTURA = 2)$$),
    -- The card's own customer, then the card: it discounts.
    (3, 'qev_rch_ope', $$SELECT pg_temp.factura(3, 1, 2, 100)$$, 'ok',
        $$(SELECT CODIGO_CLIENTE = 2 FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'DSC' AND NUMERO_FACTURA = 1)$$),
    (4, 'qev_rch_ope', $$INSERT INTO FA_FACTURA_DESCUENTO VALUES ('DSC', 'S1', 'FM', 1, 'ACTIVA')$$, 'ok',
        $$(SELECT DESCUENTO_DISPOSITIVO = 10 FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'DSC' AND NUMERO_FACTURA = 1)$$),
    -- Negative cash, new or changed, through the save or by hand.
    (5, 'qev_rch_ope', $$SELECT pg_temp.factura(1, 5, 1, -100)$$,
        '23514 el nuevo registro para la relación «fa_factura_enc» viola la restricción «check» «ck_fa_factura_enc_efectivo»',
        $$NOT EXISTS (SELECT FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'DSC' AND NUMERO_FACTURA = 5)
          AND pg_temp.mensaje('ck_fa_factura_enc_efectivo') = 'El monto en efectivo no puede ser negativo'$$),
    (6, 'qev_rch_ope', $$SELECT pg_temp.factura(3, 2, 2, -100)$$,
        '23514 el nuevo registro para la relación «fa_factura_enc» viola la restricción «check» «ck_fa_factura_enc_efectivo»',
        $$(SELECT MONTO_EFECTIVO = 100 FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'DSC' AND NUMERO_FACTURA = 2)$$),
    (7, 'qev_rch_ope', $$UPDATE FA_FACTURA_ENC SET MONTO_EFECTIVO = -100 WHERE CODIGO_EMPRESA = 'DSC' AND NUMERO_FACTURA = 2$$,
        '42501 permiso denegado a la tabla fa_factura_enc',
        $$(SELECT MONTO_EFECTIVO = 100 FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'DSC' AND NUMERO_FACTURA = 2)$$),
    -- Lock keys: of another company through the routines, by hand not at all.
    (8, 'qev_rch_ope', $$SELECT gn_bloquea_serie('OTR', 'S1', 'FC')$$,
        'P0001 El usuario qev_rch_ope no tiene acceso a la empresa OTR', NULL),
    (9, 'qev_rch_ope', $$SELECT in_correlativo_toma('OTR')$$,
        'P0001 El usuario qev_rch_ope no tiene acceso a la empresa OTR', NULL),
    (10, 'qev_rch_ope', $$SELECT pg_advisory_lock(hashtext('GN_SERIE_CORRELATIVO'), hashtext('OTR/S1/FC'))$$,
         '42501 permiso denegado a la función pg_advisory_lock', NULL),
    (11, 'qev_rch_ope', $$SELECT pg_try_advisory_xact_lock(hashtext('IN_TOMA_FISICA_ENC'), hashtext('OTR'))$$,
         '42501 permiso denegado a la función pg_try_advisory_xact_lock', NULL),
    (12, 'qev_rch_adm', $$SELECT pg_advisory_lock(4700470047)$$,
         '42501 permiso denegado a la función pg_advisory_lock', NULL),
    (13, 'qev_rch_ope', $$SELECT pv_fin_dia_turno(false, false)$$,
         '42501 permiso denegado a la función pv_fin_dia_turno', NULL),
    (14, 'qev_rch_otr', $$SELECT gn_bloquea_serie('OTR', 'S1', 'FC'), in_correlativo_toma('OTR')$$, 'ok', NULL),
    (15, 'qev_rch_adm', $$SELECT pv_fin_dia_turno(false, true)$$, 'ok', NULL),
    -- Control characters in names, addresses and remarks; line ends and tabs only in remarks.
    (16, 'qev_rch_ope', $$UPDATE GN_CLIENTE SET NOMBRE_CLIENTE = E'Uno\x1b[2J' WHERE CODIGO_EMPRESA = 'DSC' AND CODIGO_CLIENTE = 1$$,
         '23514 el nuevo registro para la relación «gn_cliente» viola la restricción «check» «ct_nombre_cliente»',
         $$(SELECT NOMBRE_CLIENTE = 'Sin descuento' FROM GN_CLIENTE WHERE CODIGO_EMPRESA = 'DSC' AND CODIGO_CLIENTE = 1)
           AND pg_temp.mensaje('ct_nombre_cliente') = 'El valor de nombre cliente no puede llevar caracteres de control'$$),
    (17, 'qev_rch_ope', $$UPDATE GN_CLIENTE SET DIRECCION_CLIENTE = E'Zona 1\nZona 2' WHERE CODIGO_EMPRESA = 'DSC' AND CODIGO_CLIENTE = 1$$,
         '23514 el nuevo registro para la relación «gn_cliente» viola la restricción «check» «ct_direccion_cliente»',
         $$(SELECT DIRECCION_CLIENTE IS NULL FROM GN_CLIENTE WHERE CODIGO_EMPRESA = 'DSC' AND CODIGO_CLIENTE = 1)$$),
    (18, 'qev_rch_ope', $$INSERT INTO FA_FACTURA_NIT VALUES ('DSC', 'S1', 'FM', 1, '1', E'Nombre\x07', 'Ciudad')$$,
         '23514 el nuevo registro para la relación «fa_factura_nit» viola la restricción «check» «ct_nombre_factura»',
         $$NOT EXISTS (SELECT FROM FA_FACTURA_NIT WHERE CODIGO_EMPRESA = 'DSC' AND NUMERO_FACTURA = 1)$$),
    (19, 'qev_rch_ope', $$INSERT INTO FA_FACTURA_OBS VALUES ('DSC', 'S1', 'FM', 1, E'<p>uno\u009b31m</p>')$$,
         '23514 el nuevo registro para la relación «fa_factura_obs» viola la restricción «check» «ct_observacion_factura»',
         $$NOT EXISTS (SELECT FROM FA_FACTURA_OBS WHERE CODIGO_EMPRESA = 'DSC' AND NUMERO_FACTURA = 1)$$),
    (20, 'qev_rch_ope', $$INSERT INTO FA_FACTURA_OBS VALUES ('DSC', 'S1', 'FM', 1, E'<p>uno</p>\n\t<p>dos\r</p>')$$, 'ok',
         $$EXISTS (SELECT FROM FA_FACTURA_OBS WHERE CODIGO_EMPRESA = 'DSC' AND NUMERO_FACTURA = 1)$$),
    -- Unicode format characters as well: a name shown reversed, an invisible mark in a remark.
    (21, 'qev_rch_ope', $$UPDATE GN_CLIENTE SET NOMBRE_CLIENTE = E'Cliente \u202Efdp.exe' WHERE CODIGO_EMPRESA = 'DSC' AND CODIGO_CLIENTE = 1$$,
         '23514 el nuevo registro para la relación «gn_cliente» viola la restricción «check» «ct_nombre_cliente»',
         $$(SELECT NOMBRE_CLIENTE = 'Sin descuento' FROM GN_CLIENTE WHERE CODIGO_EMPRESA = 'DSC' AND CODIGO_CLIENTE = 1)$$),
    (22, 'qev_rch_ope', $$UPDATE FA_FACTURA_OBS SET OBSERVACION_FACTURA = E'<p>uno\u200B</p>\n<p>dos</p>'
                           WHERE CODIGO_EMPRESA = 'DSC' AND NUMERO_FACTURA = 1$$,
         '23514 el nuevo registro para la relación «fa_factura_obs» viola la restricción «check» «ct_observacion_factura»',
         $$(SELECT OBSERVACION_FACTURA = E'<p>uno</p>\n\t<p>dos\r</p>' FROM FA_FACTURA_OBS
             WHERE CODIGO_EMPRESA = 'DSC' AND NUMERO_FACTURA = 1)$$);

SELECT pg_temp.prueba_derechos();

-- No program login may run a lock function of the server; the owner's routines may.
SELECT pg_temp.comprueba(count(DISTINCT p.oid) = 16 AND bool_and(NOT has_function_privilege(g, p.oid, 'EXECUTE'))
                         AND bool_and(has_function_privilege('qev_owner', p.oid, 'EXECUTE')),
                         'the advisory-lock functions: ' || string_agg(DISTINCT p.oid::regprocedure::text, ', '))
  FROM pg_proc p
 CROSS JOIN unnest(ARRAY['qev_usuarios', 'qev_pv_usuarios', 'qev_administradores', 'qev_rch_ope', 'qev_rch_adm']) g
 WHERE p.pronamespace = 'pg_catalog'::regnamespace AND p.proname ~ '^pg_(try_)?advisory_(xact_)?lock(_shared)?$';

-- The end of day's posting refuses a set that carries a negative payment, naming its row.
CREATE TEMP TABLE lote (n int, carga text, esperado text);
INSERT INTO lote VALUES
    (1, $$INSERT INTO TM_FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, CODIGO_SERIE,
                                         NUMERO_FACTURA, FECHA_FACTURA, ESTADO_FACTURA, NIT_CLIENTE, CODIGO_VENDEDOR,
                                         CODIGO_MONEDA, MONTO_EFECTIVO)
          VALUES ('DSC', 'S1', 7, 'CAJ01', 'FM', 70, current_date, 'F', 'CF', 'V1', 'GTQ', -100)$$,
        'P0001 La transacción 7 de la sucursal S1 (factura FM-70) trae un pago negativo en el efectivo (-100); no se registra el lote de CAJA-RCH'),
    (2, $$INSERT INTO TM_FA_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, NUMERO_TC, VENCIMIENTO_TC,
                                        CODIGO_EMISOR, NUMERO_AUTORIZACION, MONTO_TC)
          VALUES ('DSC', 'S1', 8, '************1111', '01/30', 'VIS', 1, -5)$$,
        'P0001 La transacción 8 de la sucursal S1 (factura sin número) trae un pago negativo en una tarjeta (-5); no se registra el lote de CAJA-RCH');
CREATE FUNCTION pg_temp.lotes() RETURNS void LANGUAGE plpgsql AS $fn$
DECLARE
    l record;
    resultado text;
BEGIN
    FOR l IN SELECT * FROM lote ORDER BY n LOOP
        SET LOCAL SESSION AUTHORIZATION qev_rch_adm;
        resultado := pg_temp.error_de(format($f$DO $d$BEGIN
            TRUNCATE TM_FA_FACTURA_ENC, TM_FA_FACTURA_TC;
            %s;
            PERFORM set_config('qev.sincroniza_maquina', 'CAJA-RCH', true);
            CALL PV_SincronizaFactura();
        END$d$$f$, l.carga));
        RESET SESSION AUTHORIZATION;
        PERFORM pg_temp.comprueba(resultado = l.esperado, format('set %s: %s', l.n, resultado));
        PERFORM pg_temp.comprueba(NOT EXISTS (SELECT FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'DSC' AND NUMERO_FACTURA = 70),
                                  format('set %s: nothing posted', l.n));
    END LOOP;
END
$fn$;
SELECT pg_temp.lotes();

-- Rows an earlier version let in: the check is added NOT VALID, and still refuses new ones.
ALTER TABLE GN_VENDEDOR DROP CONSTRAINT ct_nombre_vendedor;
UPDATE GN_VENDEDOR SET NOMBRE_VENDEDOR = E'Uno\x1b' WHERE CODIGO_EMPRESA = 'DSC' AND CODIGO_VENDEDOR = 'V1';
SET client_min_messages = error;
CALL qev_textos_sin_control('gn_vendedor');
RESET client_min_messages;
SELECT pg_temp.comprueba_fila(NOT convalidated, 'an existing bad name leaves the check NOT VALID')
  FROM pg_constraint WHERE conrelid = 'gn_vendedor'::regclass AND conname = 'ct_nombre_vendedor';
SELECT pg_temp.comprueba(pg_temp.estado_de($$INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR)
                                             VALUES ('DSC', 'V2', E'Dos\x1b')$$) = '23514',
                         'a new bad name is refused by the NOT VALID check');

-- The characters refused, case by case, and an older database's upgrade to the rule of the format
-- characters.
\set tabla gn_cliente
\set columna nombre_cliente
\set fila 'codigo_empresa = ''DSC'' AND codigo_cliente = 1'
\set numerado ../central/cambios/0087_textos_sin_formato.sql
\ir ../textos_sin_formato.psql
