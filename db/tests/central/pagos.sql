-- Checks of an invoice's payments, on a copy of the central template: the header's sums after
-- inserts, a row's key changed (delete and insert in one transaction), a delete that renumbers the
-- later rows of a type, two payments with one card, the card number masked, the checks of the
-- columns, the guard of a posted invoice, the rights, the cascade with the invoice, and the view
-- the legal invoice prints. Run by ./qev test inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

-- The sums are made at commit; here, at the end of each statement.
SET CONSTRAINTS ALL IMMEDIATE;

SELECT pg_temp.empresa_ventas('PAG', 'Pagos, S.A.', '77');
INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('PAG', 'S1', 'Central');
INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO)
VALUES ('PAG', 'CON', 'Contado', 0);
INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE,
                        EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA,
                        CODIGO_NIVEL_PRECIO, CODIGO_CONDICION, PAGA_EN_CHEQUES)
VALUES ('PAG', 1, 'Cliente de contado', '2020-01-01', 0, 'N', 'S', 'L', 'I', 'GEN', 'GTQ', 'PUB', 'CON', 'S');
INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('PAG', 'V1', 'Vendedora');
INSERT INTO FA_PARAMETRO (CODIGO_EMPRESA, IMPUESTO_IVA, DESPACHO_AUTOMATICO, INFORMACION_CONTABLE, COSTO_A_DEVOLVER,
                          FACTURA_EN_DEVOLUCION, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)
VALUES ('PAG', 'IVA', 'A', 'N', 'A', 'R', 100, 'S');
INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA,
                      FORMATO_FA, CANTIDAD_DET_FACTURA, ESTADO_SERIE)
VALUES ('PAG', 'S1', 'FM', 'Manual', 'M', 'S', 'Factura_Carta', 0, 'A');
INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN,
                                  NUMERO_ACT, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO)
VALUES ('PAG', 'S1', 'FM', 1, 1, 99, NULL, 0, 'PAG-1 del: 02/01/2026', 'P'),
       ('PAG', 'S1', 'FM', 2, 100, 199, NULL, 0, 'PAG-2 del: 03/01/2026', 'P');
INSERT INTO GN_BANCO (CODIGO_EMPRESA, CODIGO_BANCO, DESCRIPCION_BANCO) VALUES ('PAG', 'B1', 'Uno'), ('PAG', 'B2', 'Dos');
INSERT INTO GN_EMISOR_TC (CODIGO_EMPRESA, CODIGO_EMISOR, DESCRIPCION_EMISOR) VALUES ('PAG', 'VIS', 'Visión');
INSERT INTO GN_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_TIPO_PAGO, TIPO_COL1, TITULO_COL1,
                               TIPO_PAGO_ESPECIAL, CODIGO_MONEDA)
VALUES ('PAG', 'DOL', 'Dólares', 'N', 'Monto', 'M', 'USD'), ('PAG', 'VAL', 'Vales', 'N', 'Vale', 'V', NULL);
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT)
VALUES (qev_usuario(), 'Quien', 'Prueba', 1, 1);

CREATE FUNCTION pg_temp.factura(numero integer) RETURNS integer
    LANGUAGE plpgsql AS $$
BEGIN
    CALL abc_fa_factura_enc(1, 'PAG', 'S1', 'FM', numero, current_date, NULL, 'N', 0, 0, 0, 0, 1, 'CON', 'PUB', 'V1',
                            'GTQ', NULL, NULL, NULL, 25);
    RETURN numero;
END
$$;
-- The header's payment sums, "cheques/cards/others".
CREATE FUNCTION pg_temp.sumas(numero integer) RETURNS text
    LANGUAGE sql AS $$
    SELECT format('%s/%s/%s', trim_scale(MONTO_CHEQUE), trim_scale(MONTO_TC), trim_scale(MONTO_OTROS))
      FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'PAG' AND CODIGO_SERIE = 'FM' AND NUMERO_FACTURA = numero
$$;
CREATE FUNCTION pg_temp.otros(numero integer) RETURNS text
    LANGUAGE sql AS $$
    SELECT coalesce(string_agg(format('%s%s:%s', rtrim(CODIGO_TIPO_PAGO), SECUENCIA_OTRO, trim_scale(MONTO_OTRO)), ' '
                               ORDER BY CODIGO_TIPO_PAGO, SECUENCIA_OTRO), '')
      FROM FA_FACTURA_OTROS WHERE CODIGO_EMPRESA = 'PAG' AND NUMERO_FACTURA = numero
$$;

SELECT pg_temp.factura(1);

-- Each step is one batch as the form sends it; after it, the sums and the other payments.
CREATE TEMP TABLE paso (n int, sentencia text, esperado text, sumas text, otros text);
INSERT INTO paso VALUES
    (1, $$INSERT INTO FA_FACTURA_CHEQUE VALUES ('PAG', 'S1', 'FM', 1, 'B1', 'A', 10, current_date, 100.50)$$,
        'ok', '100.5/0/0', ''),
    (2, $$INSERT INTO FA_FACTURA_CHEQUE VALUES ('PAG', 'S1', 'FM', 1, 'B2', 'A', 11, current_date, 20)$$,
        'ok', '120.5/0/0', ''),
    -- The bank of a stored cheque changed: its row replaced, not a third one.
    (3, $$DO $d$ BEGIN
          DELETE FROM FA_FACTURA_CHEQUE WHERE CODIGO_EMPRESA = 'PAG' AND NUMERO_FACTURA = 1 AND CODIGO_BANCO = 'B2'
             AND SERIE_CHEQUE = 'A' AND NUMERO_CHEQUE = 11;
          INSERT INTO FA_FACTURA_CHEQUE VALUES ('PAG', 'S1', 'FM', 1, 'B1', 'A', 11, current_date, 25);
          END $d$ $$,
        'ok', '125.5/0/0', ''),
    -- A replacement that fails leaves the stored row (one transaction).
    (4, $$DO $d$ BEGIN
          DELETE FROM FA_FACTURA_CHEQUE WHERE CODIGO_EMPRESA = 'PAG' AND NUMERO_FACTURA = 1 AND NUMERO_CHEQUE = 11;
          INSERT INTO FA_FACTURA_CHEQUE VALUES ('PAG', 'S1', 'FM', 1, 'B9', 'A', 11, current_date, 25);
          END $d$ $$,
        '23503', '125.5/0/0', ''),
    -- One card, two payments: two rows, by sequence.
    (5, $$INSERT INTO FA_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, NUMERO_TC, MONTO_TC)
          VALUES ('PAG', 'S1', 'FM', 1, '4111111111111111', 30)$$, 'ok', '125.5/30/0', ''),
    (6, $$INSERT INTO FA_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, NUMERO_TC,
                                     VENCIMIENTO_TC, CODIGO_EMISOR, NUMERO_AUTORIZACION, MONTO_TC)
          VALUES ('PAG', 'S1', 'FM', 1, '4111111111111111', '09/28', 'VIS', 123, 12.25)$$, 'ok', '125.5/42.25/0', ''),
    (7, $$UPDATE FA_FACTURA_TC SET MONTO_TC = 2 WHERE CODIGO_EMPRESA = 'PAG' AND NUMERO_FACTURA = 1 AND SECUENCIA_TC = 1$$,
        'ok', '125.5/14.25/0', ''),
    (8, $$INSERT INTO FA_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, NUMERO_TC,
                                     VENCIMIENTO_TC, MONTO_TC) VALUES ('PAG', 'S1', 'FM', 1, '4111', '13/28', 1)$$,
        '23514', '125.5/14.25/0', ''),
    (9, $$INSERT INTO FA_FACTURA_CHEQUE VALUES ('PAG', 'S1', 'FM', 1, 'B1', 'A', 12, current_date, -1)$$,
        '23514', '125.5/14.25/0', ''),
    (10, $$INSERT INTO FA_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_TIPO_PAGO,
                                         SECUENCIA_OTRO, LLAVE1, MONTO_OTRO)
           VALUES ('PAG', 'S1', 'FM', 1, 'DOL', 1, '2', 15.50), ('PAG', 'S1', 'FM', 1, 'DOL', 2, '3', 23.25),
                  ('PAG', 'S1', 'FM', 1, 'DOL', 3, '1', 7.75), ('PAG', 'S1', 'FM', 1, 'VAL', 1, '900', 5)$$,
         'ok', '125.5/14.25/51.5', 'DOL1:15.5 DOL2:23.25 DOL3:7.75 VAL1:5'),
    -- Shift+Del of the second dollar row: the third takes its place.
    (11, $$DO $d$ BEGIN
           DELETE FROM FA_FACTURA_OTROS WHERE CODIGO_EMPRESA = 'PAG' AND CODIGO_SUCURSAL = 'S1' AND CODIGO_SERIE = 'FM'
              AND NUMERO_FACTURA = 1 AND CODIGO_TIPO_PAGO = 'DOL' AND SECUENCIA_OTRO = 2;
           UPDATE FA_FACTURA_OTROS SET SECUENCIA_OTRO = SECUENCIA_OTRO - 1
            WHERE CODIGO_EMPRESA = 'PAG' AND CODIGO_SUCURSAL = 'S1' AND CODIGO_SERIE = 'FM' AND NUMERO_FACTURA = 1
              AND CODIGO_TIPO_PAGO = 'DOL' AND SECUENCIA_OTRO >= 2;
           END $d$ $$,
         'ok', '125.5/14.25/28.25', 'DOL1:15.5 DOL2:7.75 VAL1:5'),
    (12, $$DELETE FROM FA_FACTURA_CHEQUE WHERE CODIGO_EMPRESA = 'PAG' AND NUMERO_FACTURA = 1$$,
         'ok', '0/14.25/28.25', 'DOL1:15.5 DOL2:7.75 VAL1:5');
CREATE FUNCTION pg_temp.pasos() RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    p record;
    resultado text;
BEGIN
    FOR p IN SELECT * FROM pg_temp.paso ORDER BY n LOOP
        resultado := pg_temp.estado_de(p.sentencia);
        PERFORM pg_temp.comprueba(resultado = p.esperado AND pg_temp.sumas(1) = p.sumas AND pg_temp.otros(1) = p.otros,
                                  format('payment %s: %s, sums %s, others %s', p.n, resultado, pg_temp.sumas(1),
                                         pg_temp.otros(1)));
    END LOOP;
END
$$;
SELECT pg_temp.pasos();

SELECT pg_temp.comprueba(array_agg(format('%s %s', SECUENCIA_TC, NUMERO_TC) ORDER BY SECUENCIA_TC)
                         = ARRAY['1 ************1111', '2 ************1111'], 'two payments of one card, masked')
  FROM FA_FACTURA_TC WHERE CODIGO_EMPRESA = 'PAG' AND NUMERO_FACTURA = 1;
SELECT pg_temp.comprueba(fa_enmascara_tarjeta('4111-1111-1111-1234') = '****-****-****-1234'
                         AND fa_enmascara_tarjeta('1234') = '1234' AND fa_enmascara_tarjeta('') = '',
                         'the mask keeps the last four and the separators');
SELECT pg_temp.comprueba_fila(MENSAJE = 'El vencimiento de la tarjeta debe ser MM/AA, con un mes de 01 a 12',
                              'the expiry check has its message')
  FROM QEV_MENSAJE_RESTRICCION WHERE RESTRICCION = 'CK_FA_FACTURA_TC_VENCIMIENTO';

-- The legal invoice's view: a row per line, its range's authorisation, COPIA from the second print.
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_PRECIO)
VALUES ('PAG', 'DOS', 'Dos decimales', 2);
SELECT pg_temp.catalogo_productos('PAG');
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, SUGERENCIA_COMPRA,
                         CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)
VALUES ('PAG', 'P1', 'Arroz', 'P', 'E', 'DOS', 'SIN', 'FAM', 'SUB', 'MAR'),
       ('PAG', 'P2', 'Frijol', 'P', 'E', 'DOS', 'SIN', 'FAM', 'SUB', 'MAR');
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION)
VALUES ('PAG', 'P1', 'UNI', 'Unidad', 1), ('PAG', 'P2', 'UNI', 'Unidad', 1);
INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, CANT_BASE_DE_PRECIO,
                          DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF)
VALUES ('PAG', 'P', 'N', 'UNI', 'N', 'N', 'N', 'I');
INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO, VALOR_O_MARGEN)
VALUES ('PAG', 'L1', 'General', '2024-01-01', 'S', 'V');
INSERT INTO GN_LISTA_PRECIO_SUCURSAL (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_SUCURSAL) VALUES ('PAG', 'L1', 'S1');
INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM,
                                 CODIGO_NIVEL_PRECIO, PRECIO_VENTA, MARGEN_GANANCIA)
VALUES ('PAG', 'L1', 'GTQ', 'P1', 'UNI', 'PUB', 11.20, 0), ('PAG', 'L1', 'GTQ', 'P2', 'UNI', 'PUB', 5.60, 0);
SELECT pg_temp.factura(120);
CALL abc_fa_factura_det('PAG', 'S1', 'FM', 120, 1, 'GTQ', current_date, 'N', 'PUB', 0, 'P1', 'UNI', 2, NULL);
CALL abc_fa_factura_det('PAG', 'S1', 'FM', 120, 1, 'GTQ', current_date, 'N', 'PUB', 0, 'P2', 'UNI', 1, NULL);
INSERT INTO FA_FACTURA_NIT VALUES ('PAG', 'S1', 'FM', 120, '1234-5', 'Tienda La Esquina', NULL);
SELECT pg_temp.comprueba(array_agg(format('%s|%s|%s|%s|%s|%s|%s|%s|%s', AUTORIZACION, NIT_CLIENTE, NOMBRE_FACTURA,
                                          DIRECCION_FACTURA, CANTIDAD_UM, DESCRIPCION_PRODUCTO, PRECIO_UM_IVA,
                                          VALOR_TOTAL, MONTO_TOTAL) ORDER BY CORR_INGRESO)
                         = ARRAY['PAG-2 del: 03/01/2026|1234-5|Tienda La Esquina|Ciudad|2|Arroz|11.2000|22.4000|28.0000',
                                 'PAG-2 del: 03/01/2026|1234-5|Tienda La Esquina|Ciudad|1|Frijol|5.6000|5.6000|28.0000'],
                         'the legal invoice''s rows')
  FROM FACTURA_IMPRESION WHERE CODIGO_EMPRESA = 'PAG' AND CODIGO_SERIE = 'FM' AND NUMERO_FACTURA = 120;
CREATE FUNCTION pg_temp.copias() RETURNS text LANGUAGE sql AS $$
    SELECT string_agg(DISTINCT COPIA, ',') FROM FACTURA_IMPRESION WHERE CODIGO_EMPRESA = 'PAG' AND NUMERO_FACTURA = 120
$$;
-- The counter counts the prints that went out; the report is read before its print is counted.
SELECT pg_temp.comprueba(pg_temp.copias() = '', 'never printed: the first print is the original');
UPDATE FA_FACTURA_ENC SET CORR_IMPRESION = 1 WHERE CODIGO_EMPRESA = 'PAG' AND NUMERO_FACTURA = 120;
SELECT pg_temp.comprueba(pg_temp.copias() = 'COPIA', 'printed once: every later print is a COPIA');
UPDATE FA_FACTURA_ENC SET CORR_IMPRESION = 2 WHERE CODIGO_EMPRESA = 'PAG' AND NUMERO_FACTURA = 120;
SELECT pg_temp.comprueba(pg_temp.copias() = 'COPIA', 'printed twice: COPIA');

-- Rights: the creator with OPE and a user with AUT write the payments; another OPE user does not.
-- A posted invoice's payments do not change. Deleting the invoice takes its payments along.
CREATE ROLE qev_pag_ope LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_pag_otro LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_pag_aut LOGIN IN ROLE qev_usuarios;
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT)
VALUES ('qev_pag_ope', 'O', 'O', 1, 0), ('qev_pag_otro', 'T', 'T', 1, 0), ('qev_pag_aut', 'A', 'A', 1, 1);
INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA)
VALUES ('qev_pag_ope', 'PAG'), ('qev_pag_otro', 'PAG'), ('qev_pag_aut', 'PAG');
GRANT EXECUTE ON FUNCTION pg_temp.factura(integer) TO PUBLIC;
CREATE TEMP TABLE derecho (n int, usuario text, sentencia text, esperado text);
GRANT ALL ON derecho TO PUBLIC;
INSERT INTO derecho VALUES
    (1, 'qev_pag_ope', $$SELECT pg_temp.factura(2)$$, 'ok'),
    (2, 'qev_pag_ope', $$INSERT INTO FA_FACTURA_CHEQUE VALUES ('PAG', 'S1', 'FM', 2, 'B1', 'A', 1, current_date, 5)$$, 'ok'),
    (3, 'qev_pag_otro', $$INSERT INTO FA_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA,
                                                     NUMERO_TC, MONTO_TC) VALUES ('PAG', 'S1', 'FM', 2, '9999', 1)$$,
        'P0001 El usuario qev_pag_otro no tiene el permiso AUT para esta operación'),
    (4, 'qev_pag_otro', $$DELETE FROM FA_FACTURA_CHEQUE WHERE NUMERO_FACTURA = 2$$,
        'P0001 El usuario qev_pag_otro no tiene el permiso AUT para esta operación'),
    (5, 'qev_pag_aut', $$INSERT INTO FA_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA,
                                                       CODIGO_TIPO_PAGO, SECUENCIA_OTRO, LLAVE1, MONTO_OTRO)
                         VALUES ('PAG', 'S1', 'FM', 2, 'VAL', 1, '7', 3)$$, 'ok'),
    (6, 'qev_pag_ope', $$INSERT INTO FA_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA,
                                                    NUMERO_TC, MONTO_TC) VALUES ('PAG', 'S1', 'FM', 2, '5555666677778888', 2)$$,
        'ok');
SELECT pg_temp.prueba_derechos();
SELECT pg_temp.comprueba(pg_temp.sumas(2) = '5/2/3', 'the sums of the rights'' invoice');

UPDATE FA_FACTURA_ENC SET ESTADO_FACTURA = 'F' WHERE CODIGO_EMPRESA = 'PAG' AND NUMERO_FACTURA = 2;
SELECT pg_temp.comprueba_filas(3, pg_temp.error_de(s) = 'P0001 Se detectó que el documento PAG-S1-FM-2 ya no está pendiente, IMPOSIBLE MODIFICARLO',
                               'posted: ' || s)
  FROM unnest(ARRAY[$$INSERT INTO FA_FACTURA_CHEQUE VALUES ('PAG', 'S1', 'FM', 2, 'B1', 'A', 2, current_date, 5)$$,
                    $$UPDATE FA_FACTURA_TC SET MONTO_TC = 9 WHERE NUMERO_FACTURA = 2$$,
                    $$DELETE FROM FA_FACTURA_OTROS WHERE NUMERO_FACTURA = 2$$]) s;

CALL abc_fa_factura_enc(2, 'PAG', 'S1', 'FM', 1);
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM FA_FACTURA_TC WHERE CODIGO_EMPRESA = 'PAG' AND NUMERO_FACTURA = 1)
                         AND NOT EXISTS (SELECT FROM FA_FACTURA_OTROS WHERE CODIGO_EMPRESA = 'PAG' AND NUMERO_FACTURA = 1),
                         'the payments go with their invoice');

-- The print counter of a posted invoice: the first print with OPE, a re-print with IMP or AUT; a
-- pending invoice is not printed.
CREATE ROLE qev_pag_imp LOGIN IN ROLE qev_usuarios;
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_IMP) VALUES ('qev_pag_imp', 'I', 'I', 0, 1);
INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('qev_pag_imp', 'PAG');
TRUNCATE derecho;
INSERT INTO derecho VALUES
    (1, 'qev_pag_ope', $$CALL fa_cuenta_impresion('PAG', 'S1', 'FM', 120)$$,
        'P0001 Se detectó que la factura no esta FACTURADA por lo que no podrá emitir la impresión o reimpresión del documento.'),
    (2, 'qev_pag_ope', $$CALL fa_cuenta_impresion('PAG', 'S1', 'FM', 2)$$, 'ok'),
    (3, 'qev_pag_ope', $$CALL fa_cuenta_impresion('PAG', 'S1', 'FM', 2)$$,
        'P0001 El usuario qev_pag_ope no tiene el permiso IMP para esta operación'),
    (4, 'qev_pag_imp', $$CALL fa_cuenta_impresion('PAG', 'S1', 'FM', 2)$$, 'ok'),
    (5, 'qev_pag_aut', $$CALL fa_cuenta_impresion('PAG', 'S1', 'FM', 2)$$, 'ok');
SELECT pg_temp.prueba_derechos();
SELECT pg_temp.comprueba_fila(CORR_IMPRESION = 3, 'three prints counted')
  FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'PAG' AND NUMERO_FACTURA = 2;
