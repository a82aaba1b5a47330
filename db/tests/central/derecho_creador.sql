-- Checks of the creator's right every central sales kind shares (qev_exige_derecho_creador), through
-- the routines the registration makes (the document taken, the line delete, the header save): AUT,
-- or OPE as the document's creator, whose login an earlier version may have kept in capitals; each
-- kind's refusal as it was; and the invoicing counters' kinds (FA_TIPO_CORRELATIVO). Run by
-- ./qev test inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

-- Company DCR, branch S1 with warehouse B1 (U1), product PP in units; customer 1; returns without an
-- invoice allowed; goods state BUE, order cancellation reason DUP, invoice cancellation reason ERR.
SELECT pg_temp.empresa_facturacion('DCR', 'Derecho del creador', ARRAY['S1 B1 Uno A S U1'], ARRAY['PP P 0 PRO UNI:1']);
UPDATE FA_PARAMETRO SET FACTURA_EN_DEVOLUCION = 'O' WHERE CODIGO_EMPRESA = 'DCR';
INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO)
VALUES ('DCR', 'CRE', 'Crédito', 30);
INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE,
                        EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA,
                        CODIGO_NIVEL_PRECIO, CODIGO_CONDICION, PAGA_EN_CHEQUES)
VALUES ('DCR', 1, 'Cliente', '2020-01-01', 0, 'N', 'S', 'L', 'I', 'GEN', 'GTQ', 'PUB', 'CRE', 'S');
SELECT pg_temp.lista_general('DCR', ARRAY['GTQ PP UNI 11.20']);
INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO, ESTADO_MOTIVO)
VALUES ('DCR', 'ESTME', 'BUE', 'Buen estado', 'A'), ('DCR', 'SOLVT', 'DUP', 'Duplicado', 'A'),
       ('DCR', 'ANFAC', 'ERR', 'Error', 'A');

-- Logins: the creator (OPE), another OPE, an authoriser.
CREATE ROLE qev_dcr_ope LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_dcr_otro LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_dcr_aut LOGIN IN ROLE qev_usuarios;
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT)
VALUES ('qev_dcr_ope', 'O', 'O', 1, 0), ('qev_dcr_otro', 'T', 'T', 1, 0), ('qev_dcr_aut', 'A', 'A', 0, 1);
INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA)
SELECT u, 'DCR' FROM unnest(ARRAY['qev_dcr_ope', 'qev_dcr_otro', 'qev_dcr_aut']) u;

-- Order 1, invoice FC-1 and return 1, each with a line of PP, made by the check and then given to
-- the creator, whose login they keep in capitals.
CALL abc_fa_pedido_enc(1, 'DCR', 'S1', 1, current_date, NULL, 'N', 0, 0, 0, 0, 1, 'CRE', 'PUB', 'V1', 'GTQ', NULL, NULL, NULL, 0);
CALL abc_fa_pedido_det('DCR', 'S1', 1, NULL, NULL, NULL, NULL, NULL, NULL, 'PP', 'UNI', 2);
CALL abc_fa_factura_enc(1, 'DCR', 'S1', 'FC', 1, current_date, NULL, 'N', 0, 0, 0, 0, 1, 'CRE', 'PUB', 'V1', 'GTQ', NULL, NULL,
                        NULL, 0);
CALL abc_fa_factura_det('DCR', 'S1', 'FC', 1, NULL, NULL, NULL, NULL, NULL, NULL, 'PP', 'UNI', 2, NULL);
CALL abc_fa_devolucion_enc(1, 'DCR', 'S1', 1, current_date, NULL, 'A', NULL, NULL, NULL, 'N', 0, 0, 0, 0, 1, 'PUB', 'V1', 'GTQ');
CALL abc_fa_devolucion_det('DCR', 'S1', 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'PP', 'UNI', 'B1',
                           'U1', 1, 100, 'BUE');
UPDATE FA_PEDIDO_ENC SET USUARIO_CREACION = 'QEV_DCR_OPE' WHERE CODIGO_EMPRESA = 'DCR';
UPDATE FA_FACTURA_ENC SET USUARIO_CREACION = 'QEV_DCR_OPE' WHERE CODIGO_EMPRESA = 'DCR';
UPDATE FA_DEVOLUCION_ENC SET USUARIO_CREACION = 'QEV_DCR_OPE' WHERE CODIGO_EMPRESA = 'DCR';

-- Each kind: another OPE is refused in its own words (an invoice names the right the user lacks);
-- the creator and an authoriser change it.
CREATE TEMP TABLE derecho (n int, usuario text, sentencia text, esperado text);
INSERT INTO derecho VALUES
    (1, 'qev_dcr_otro', $$CALL fa_pedido_det_elimina('DCR', 'S1', 1, 'PP', 'UNI')$$,
        'P0001 El usuario qev_dcr_otro no puede modificar el pedido 1'),
    (2, 'qev_dcr_otro', $$CALL fa_factura_det_elimina('DCR', 'S1', 'FC', 1, 'PP', 'UNI')$$,
        'P0001 El usuario qev_dcr_otro no tiene el permiso AUT para esta operación'),
    (3, 'qev_dcr_otro', $$CALL fa_devolucion_det_elimina('DCR', 'S1', 1, 'PP', 'UNI')$$,
        'P0001 El usuario qev_dcr_otro no puede modificar la devolución 1'),
    (4, 'qev_dcr_otro', $$UPDATE FA_PEDIDO_ENC SET ESTADO_PEDIDO = 'X', VALOR_MOTIVO = 'DUP' WHERE CODIGO_EMPRESA = 'DCR'$$,
        'P0001 El usuario qev_dcr_otro no puede anular el pedido 1'),
    (5, 'qev_dcr_ope', $$CALL abc_fa_pedido_enc(3, 'DCR', 'S1', 1, current_date, NULL, 'N', 0, 0, 0, 0, 1, 'CRE', 'PUB', 'V1',
                                                'GTQ', NULL, NULL, NULL, 5)$$, 'ok'),
    (6, 'qev_dcr_ope', $$CALL abc_fa_factura_enc(3, 'DCR', 'S1', 'FC', 1, current_date, NULL, 'N', 0, 0, 0, 0, 1, 'CRE', 'PUB',
                                                 'V1', 'GTQ', NULL, NULL, NULL, 5)$$, 'ok'),
    (7, 'qev_dcr_ope', $$CALL abc_fa_devolucion_enc(3, 'DCR', 'S1', 1, current_date, NULL, 'A', NULL, NULL, NULL, 'N', 0, 0, 0,
                                                    0, 1, 'PUB', 'V1', 'GTQ')$$, 'ok'),
    (8, 'qev_dcr_ope', $$CALL fa_pedido_det_elimina('DCR', 'S1', 1, 'PP', 'UNI')$$, 'ok'),
    (9, 'qev_dcr_ope', $$CALL fa_factura_det_elimina('DCR', 'S1', 'FC', 1, 'PP', 'UNI')$$, 'ok'),
    (10, 'qev_dcr_aut', $$CALL fa_devolucion_det_elimina('DCR', 'S1', 1, 'PP', 'UNI')$$, 'ok'),
    -- What the rows removed leave.
    (11, 'qev_dcr_aut', $$CALL fa_devolucion_det_elimina('DCR', 'S1', 1, 'PP', 'UNI')$$,
         'P0001 No existe el registro que desea eliminar'),
    (12, 'qev_dcr_aut', $$CALL fa_pedido_det_elimina('DCR', 'S1', 2, 'PP', 'UNI')$$,
         'P0001 No existe el registro que desea eliminar');
SELECT pg_temp.prueba_derechos();
SELECT pg_temp.comprueba_fila(MONTO_EFECTIVO = 5 AND MONTO_TOTAL = 0, 'the creator''s order saved, without its line')
  FROM FA_PEDIDO_ENC WHERE CODIGO_EMPRESA = 'DCR';
SELECT pg_temp.comprueba_fila(MONTO_EFECTIVO = 5 AND MONTO_TOTAL = 0, 'the creator''s invoice saved, without its line')
  FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'DCR';

-- Cancelling an invoice asks the same right: another OPE is refused, the creator kept in capitals
-- cancels it.
DELETE FROM derecho;
INSERT INTO derecho VALUES
    (1, 'qev_dcr_otro', $$CALL fa_anula_factura('DCR', 'S1', 'FC', 1, 'ERR', NULL)$$,
        'P0001 El usuario qev_dcr_otro no puede anular la factura 1'),
    (2, 'qev_dcr_ope', $$CALL fa_anula_factura('DCR', 'S1', 'FC', 1, 'ERR', NULL)$$, 'ok');
SELECT pg_temp.prueba_derechos();
SELECT pg_temp.comprueba_fila((ESTADO_FACTURA, USUARIO_CANCELO) = ('X', 'qev_dcr_ope'), 'the creator cancelled invoice 1')
  FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'DCR' AND NUMERO_FACTURA = 1;

-- The counters' kinds are rows: orders, quotations and returns, each numbered after the highest
-- of its own table; a counter of another kind is refused.
SELECT pg_temp.comprueba(string_agg(TIPO_CORR || ' ' || TABLA || '.' || COLUMNA, ', ' ORDER BY TIPO_CORR)
                         = 'C FA_COTIZACION_ENC.NUMERO_COTIZACION, D FA_DEVOLUCION_ENC.NUMERO_DEVOLUCION, P FA_PEDIDO_ENC.NUMERO_PEDIDO',
                         'the counters'' kinds')
  FROM FA_TIPO_CORRELATIVO;
SELECT pg_temp.comprueba_filas(3, fa_usado('DCR', 'S1', t) = u, 'highest number used of kind ' || t)
  FROM (VALUES ('P', 1), ('D', 1), ('C', 0)) v(t, u);
SELECT pg_temp.comprueba(pg_temp.error_de($$INSERT INTO FA_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, TIPO_CORR)
                                           VALUES ('DCR', 'S1', 'X')$$) LIKE '23503 %',
                         'a counter of a kind that is not a row is refused');
SELECT pg_temp.comprueba(pg_temp.error_de($$SELECT fa_correlativo('DCR', 'S1', 'X')$$)
                         = 'P0001 Tipo de correlativo no válido: X', 'fa_correlativo refuses another kind');
SELECT pg_temp.comprueba_fila(numero = 2, 'the next order after order 1') FROM fa_correlativo('DCR', 'S1', 'P') x;
