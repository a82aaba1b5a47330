-- What a program login could do with SQL of its own, outside the programs, refused by the central
-- database with a Spanish message and nothing written: another customer's discount device on a
-- document, a negative cash payment (saves and the end of day's posting), lock keys of another
-- company or taken by hand, control characters in names, addresses and remarks. Run by ./qev test
-- inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

-- Company RCH, branch S1, quetzales, IVA 12 %, a typed series FM, the cash condition CON. Customer 1
-- and customer 2, whose card TAR-2 gives 10 %. Product P1 at 100.00. The other company OTR.
SELECT pg_temp.empresa_ventas('RCH', 'Rechazos');
SELECT pg_temp.empresa_ventas('OTR', 'Otra');
INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('RCH', 'S1', 'Central'), ('OTR', 'S1', 'Otra');
INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO)
VALUES ('RCH', 'CON', 'Contado', 0);
INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE,
                        EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, DESCUENTO_CLIENTE, CODIGO_CLASE,
                        CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, CODIGO_CONDICION, PAGA_EN_CHEQUES)
VALUES ('RCH', 1, 'Uno', '2020-01-01', 0, 'N', 'N', 'L', 'I', 0, 'GEN', 'GTQ', 'PUB', 'CON', 'N'),
       ('RCH', 2, 'Dos', '2020-01-01', 0, 'N', 'N', 'L', 'I', 0, 'GEN', 'GTQ', 'PUB', 'CON', 'N');
INSERT INTO GN_CLIENTE_DESCUENTO (CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_DESCUENTO, TIPO_DISPOSITIVO, DESCUENTO_CLIENTE,
                                  ESTADO_DESCUENTO)
VALUES ('RCH', 2, 'TAR-2', 'B', 10, 'A');
INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('RCH', 'V1', 'Uno');
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_PRECIO)
VALUES ('RCH', 'DOS', 'Dos decimales', 2);
SELECT pg_temp.catalogo_productos('RCH');
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO, SUGERENCIA_COMPRA,
                         CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)
VALUES ('RCH', 'P1', 'Producto P1', 'P', 0, 'E', 'DOS', 'SIN', 'FAM', 'SUB', 'MAR');
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
VALUES ('RCH', 'P1', 'UNI', 'UNI', 1, 'A');
INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, CANT_BASE_DE_PRECIO,
                          DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF)
VALUES ('RCH', 'P', 'N', 'UNI', 'N', 'N', 'N', 'I');
INSERT INTO FA_PARAMETRO (CODIGO_EMPRESA, IMPUESTO_IVA, DESPACHO_AUTOMATICO, INFORMACION_CONTABLE, COSTO_A_DEVOLVER,
                          FACTURA_EN_DEVOLUCION, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)
VALUES ('RCH', 'IVA', 'A', 'N', 'A', 'R', 100, 'S');
INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO, VALOR_O_MARGEN)
VALUES ('RCH', 'L1', 'General', '2024-01-01', 'N', 'V');
INSERT INTO GN_LISTA_PRECIO_SUCURSAL (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_SUCURSAL) VALUES ('RCH', 'L1', 'S1');
INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM,
                                 CODIGO_NIVEL_PRECIO, PRECIO_VENTA, MARGEN_GANANCIA)
VALUES ('RCH', 'L1', 'GTQ', 'P1', 'UNI', 'PUB', 100, 0);
INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA,
                      CANTIDAD_DET_FACTURA, ESTADO_SERIE)
VALUES ('RCH', 'S1', 'FM', 'Manual', 'M', 'S', 0, 'A'), ('OTR', 'S1', 'FC', 'Otra', 'M', 'S', 0, 'A');

-- The logins: a clerk of RCH with every right of the documents (OPE, AUT), a clerk of OTR only,
-- and an administrator (the end of day's loader).
CREATE ROLE qev_rch_ope LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_rch_otr LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_rch_adm LOGIN IN ROLE qev_usuarios, qev_administradores;
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM, PERMITE_OPE, PERMITE_AUT)
VALUES ('qev_rch_ope', 'O', 'O', 1, 1, 1), ('qev_rch_otr', 'X', 'X', 1, 1, 1), ('qev_rch_adm', 'A', 'A', 1, 1, 1);
INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('qev_rch_ope', 'RCH'), ('qev_rch_otr', 'OTR');

-- An invoice of RCH as the form saves its header (cash as given), with one unit of P1.
CREATE FUNCTION pg_temp.factura(modo integer, numero integer, cliente integer, efectivo numeric) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    CALL abc_fa_factura_enc(modo_abc => modo, codigo_empresa => 'RCH', codigo_sucursal => 'S1', codigo_serie => 'FM',
                            numero_factura => numero, fecha_factura => current_date, exportacion => 'N',
                            codigo_cliente => cliente, codigo_condicion => 'CON', codigo_nivel_precio => 'PUB',
                            codigo_vendedor => 'V1', codigo_moneda => 'GTQ', monto_efectivo => efectivo);
    IF modo = 1 THEN
        CALL abc_fa_factura_det('RCH', 'S1', 'FM', numero, NULL, NULL, NULL, NULL, NULL, 0, 'P1', 'UNI', 1, NULL);
    END IF;
END
$$;
-- The checks deferred to the commit, run now (a save's transaction ends).
CREATE FUNCTION pg_temp.al_confirmar() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    SET CONSTRAINTS tr_fa_factura_enc_dispositivo_cliente IMMEDIATE;
    SET CONSTRAINTS tr_fa_factura_enc_dispositivo_cliente DEFERRED;
END
$$;
GRANT EXECUTE ON FUNCTION pg_temp.factura(integer, integer, integer, numeric), pg_temp.al_confirmar() TO PUBLIC;

-- The message the programs show for a check constraint.
CREATE FUNCTION pg_temp.mensaje(restriccion text) RETURNS text LANGUAGE sql AS $$
    SELECT m.MENSAJE FROM QEV_MENSAJE_RESTRICCION m WHERE m.RESTRICCION = upper($1)
$$;

-- Invoice 1 of customer 1, invoice 2 of customer 2 with its card.
SET LOCAL SESSION AUTHORIZATION qev_rch_ope;
SELECT pg_temp.factura(1, 1, 1, 100), pg_temp.factura(1, 2, 2, 100);
INSERT INTO FA_FACTURA_DESCUENTO VALUES ('RCH', 'S1', 'FM', 2, 'TAR-2');
RESET SESSION AUTHORIZATION;

-- Each step as its login: the outcome, then what must hold after it.
CREATE TEMP TABLE paso (n int, usuario text, sentencia text, esperado text, despues text);
INSERT INTO paso VALUES
    -- Another customer's device: refused on the invoice, its discount untouched.
    (1, 'qev_rch_ope', $$INSERT INTO FA_FACTURA_DESCUENTO VALUES ('RCH', 'S1', 'FM', 1, 'TAR-2')$$,
        'P0001 El dispositivo de descuento TAR-2 es de otro cliente: solo descuenta las ventas de su cliente, no las del cliente 1',
        $$(SELECT DESCUENTO_DISPOSITIVO = 0 FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'RCH' AND NUMERO_FACTURA = 1)
          AND NOT EXISTS (SELECT FROM FA_FACTURA_DESCUENTO WHERE CODIGO_EMPRESA = 'RCH' AND NUMERO_FACTURA = 1)$$),
    -- The card's own customer's invoice keeps it; a change of its customer is refused at the end.
    (2, 'qev_rch_ope', $$SELECT pg_temp.factura(3, 2, 1, 100), pg_temp.al_confirmar()$$,
        'P0001 El dispositivo de descuento TAR-2 es de otro cliente: solo descuenta las ventas de su cliente, no las del cliente 1',
        $$(SELECT (CODIGO_CLIENTE, DESCUENTO_DISPOSITIVO) = (2, 10) FROM FA_FACTURA_ENC
            WHERE CODIGO_EMPRESA = 'RCH' AND NUMERO_FACTURA = 2)$$),
    -- The customer and the device changed in one save pass.
    (3, 'qev_rch_ope', $$SELECT pg_temp.factura(3, 1, 2, 100), pg_temp.al_confirmar()$$, 'ok',
        $$(SELECT CODIGO_CLIENTE = 2 FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'RCH' AND NUMERO_FACTURA = 1)$$),
    (4, 'qev_rch_ope', $$INSERT INTO FA_FACTURA_DESCUENTO VALUES ('RCH', 'S1', 'FM', 1, 'TAR-2')$$, 'ok',
        $$(SELECT DESCUENTO_DISPOSITIVO = 10 FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'RCH' AND NUMERO_FACTURA = 1)$$),
    -- Negative cash, new or changed, through the save or by hand.
    (5, 'qev_rch_ope', $$SELECT pg_temp.factura(1, 5, 1, -100)$$,
        '23514 el nuevo registro para la relación «fa_factura_enc» viola la restricción «check» «ck_fa_factura_enc_efectivo»',
        $$NOT EXISTS (SELECT FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'RCH' AND NUMERO_FACTURA = 5)
          AND pg_temp.mensaje('ck_fa_factura_enc_efectivo') = 'El monto en efectivo no puede ser negativo'$$),
    (6, 'qev_rch_ope', $$SELECT pg_temp.factura(3, 2, 2, -100)$$,
        '23514 el nuevo registro para la relación «fa_factura_enc» viola la restricción «check» «ck_fa_factura_enc_efectivo»',
        $$(SELECT MONTO_EFECTIVO = 100 FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'RCH' AND NUMERO_FACTURA = 2)$$),
    (7, 'qev_rch_ope', $$UPDATE FA_FACTURA_ENC SET MONTO_EFECTIVO = -100 WHERE CODIGO_EMPRESA = 'RCH' AND NUMERO_FACTURA = 2$$,
        '42501 permiso denegado a la tabla fa_factura_enc',
        $$(SELECT MONTO_EFECTIVO = 100 FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'RCH' AND NUMERO_FACTURA = 2)$$),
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
    (16, 'qev_rch_ope', $$UPDATE GN_CLIENTE SET NOMBRE_CLIENTE = E'Uno\x1b[2J' WHERE CODIGO_EMPRESA = 'RCH' AND CODIGO_CLIENTE = 1$$,
         '23514 el nuevo registro para la relación «gn_cliente» viola la restricción «check» «ct_nombre_cliente»',
         $$(SELECT NOMBRE_CLIENTE = 'Uno' FROM GN_CLIENTE WHERE CODIGO_EMPRESA = 'RCH' AND CODIGO_CLIENTE = 1)
           AND pg_temp.mensaje('ct_nombre_cliente') = 'El valor de nombre cliente no puede llevar caracteres de control'$$),
    (17, 'qev_rch_ope', $$UPDATE GN_CLIENTE SET DIRECCION_CLIENTE = E'Zona 1\nZona 2' WHERE CODIGO_EMPRESA = 'RCH' AND CODIGO_CLIENTE = 1$$,
         '23514 el nuevo registro para la relación «gn_cliente» viola la restricción «check» «ct_direccion_cliente»',
         $$(SELECT DIRECCION_CLIENTE IS NULL FROM GN_CLIENTE WHERE CODIGO_EMPRESA = 'RCH' AND CODIGO_CLIENTE = 1)$$),
    (18, 'qev_rch_ope', $$INSERT INTO FA_FACTURA_NIT VALUES ('RCH', 'S1', 'FM', 1, '1', E'Nombre\x07', 'Ciudad')$$,
         '23514 el nuevo registro para la relación «fa_factura_nit» viola la restricción «check» «ct_nombre_factura»',
         $$NOT EXISTS (SELECT FROM FA_FACTURA_NIT WHERE CODIGO_EMPRESA = 'RCH' AND NUMERO_FACTURA = 1)$$),
    (19, 'qev_rch_ope', $$INSERT INTO FA_FACTURA_OBS VALUES ('RCH', 'S1', 'FM', 1, E'<p>uno\u009b31m</p>')$$,
         '23514 el nuevo registro para la relación «fa_factura_obs» viola la restricción «check» «ct_observacion_factura»',
         $$NOT EXISTS (SELECT FROM FA_FACTURA_OBS WHERE CODIGO_EMPRESA = 'RCH' AND NUMERO_FACTURA = 1)$$),
    (20, 'qev_rch_ope', $$INSERT INTO FA_FACTURA_OBS VALUES ('RCH', 'S1', 'FM', 1, E'<p>uno</p>\n\t<p>dos\r</p>')$$, 'ok',
         $$EXISTS (SELECT FROM FA_FACTURA_OBS WHERE CODIGO_EMPRESA = 'RCH' AND NUMERO_FACTURA = 1)$$);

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
          VALUES ('RCH', 'S1', 7, 'CAJ01', 'FM', 70, current_date, 'F', 'CF', 'V1', 'GTQ', -100)$$,
        'P0001 La transacción 7 de la sucursal S1 (factura FM-70) trae un pago negativo en el efectivo (-100); no se registra el lote de CAJA-RCH'),
    (2, $$INSERT INTO TM_FA_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, NUMERO_TC, VENCIMIENTO_TC,
                                        CODIGO_EMISOR, NUMERO_AUTORIZACION, MONTO_TC)
          VALUES ('RCH', 'S1', 8, '************1111', '01/30', 'VIS', 1, -5)$$,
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
        PERFORM pg_temp.comprueba(NOT EXISTS (SELECT FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'RCH' AND NUMERO_FACTURA = 70),
                                  format('set %s: nothing posted', l.n));
    END LOOP;
END
$fn$;
SELECT pg_temp.lotes();

-- Rows an earlier version let in: the check is added NOT VALID, and still refuses new ones.
ALTER TABLE GN_VENDEDOR DROP CONSTRAINT ct_nombre_vendedor;
UPDATE GN_VENDEDOR SET NOMBRE_VENDEDOR = E'Uno\x1b' WHERE CODIGO_EMPRESA = 'RCH' AND CODIGO_VENDEDOR = 'V1';
SET client_min_messages = error;
CALL qev_textos_sin_control('gn_vendedor');
RESET client_min_messages;
SELECT pg_temp.comprueba(NOT convalidated, 'an existing bad name leaves the check NOT VALID')
  FROM pg_constraint WHERE conrelid = 'gn_vendedor'::regclass AND conname = 'ct_nombre_vendedor';
SELECT pg_temp.comprueba(pg_temp.estado_de($$INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR)
                                             VALUES ('RCH', 'V2', E'Dos\x1b')$$) = '23514',
                         'a new bad name is refused by the NOT VALID check');
