-- The till sale's payments, goods taken back, invoicing, cancelling and cash receipts.

\set ON_ERROR_STOP 1
GRANT EXECUTE ON FUNCTION pg_temp.comprueba(boolean, text), pg_temp.estado_de(text), pg_temp.error_de(text) TO PUBLIC;

INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL,
                          PORCENTAJE_IMPUESTO, IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM,
                          UNIDAD_MEDIDA_ST, MONEDA_BASE, MONEDA_DOLAR, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)
VALUES ('E01', 'Empresa', '1', 'S01', 'Central', 12, 'S', 'S', 'N', 'S', 'UNI', 'GTQ', 'USD', 80, 'N');
INSERT INTO PV_PARAMETRO_LOCAL VALUES ('E01', 0, 0);
INSERT INTO PV_MONEDA VALUES ('E01', 'GTQ', 'Quetzal', 'Q', 1), ('E01', 'USD', 'Dólar', '$', 7.75);
INSERT INTO PV_NIVEL_PRECIO VALUES ('E01', 'PUB', 'Público', 10, NULL, NULL);
INSERT INTO PV_PRODUCTO VALUES ('E01', 'P1', 'Uno', '7401', NULL, 0, 2, 'N', 0, 'P');
INSERT INTO PV_PRODUCTO_UM VALUES ('E01', 'P1', 'UNI', 'Unidad', 1), ('E01', 'P1', 'CJ', 'Caja', 12);
INSERT INTO PV_LISTA_PRECIO VALUES ('E01', 'P1', 'UNI', 'GTQ', 'PUB', 10.05);
INSERT INTO PV_BODEGA VALUES ('E01', 'B1', 'Del punto', NULL, NULL, 1), ('E01', 'B2', 'Ajena', NULL, NULL, 0);
INSERT INTO PV_UBICACION VALUES ('E01', 'B1', 'U1', 'Uno', NULL), ('E01', 'B2', 'X1', 'Ajena', NULL);
INSERT INTO PV_MOTIVO VALUES ('E01', 'ESTME', 'BUENO', 'Buen estado'), ('E01', 'ANFAC', 'ERROR', 'Error');
INSERT INTO PV_CLIENTE (CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, EXENTO_IVA, CODIGO_MONEDA)
VALUES ('E01', '123', 0, 'Cliente', 'N', 'GTQ');
INSERT INTO PV_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_CORTA_TIPO_PAGO, TIPO_COL1, TITULO_COL1,
                               TIPO_PAGO_ESPECIAL)
VALUES ('E01', 'BON', 'Bono', 'C', 'Número', NULL), ('E01', 'REC', 'Recibo', 'N', 'Recibo', 'R');
INSERT INTO PV_SERIE VALUES ('E01', 'S01', 'A', 'Carta', 'A', 'Factura_Carta'), ('E01', 'S01', 'B', 'Ticket', 'T', 'Factura_Ticket'),
                            ('E01', 'S01', 'M', 'Manual', 'M', 'Factura_Carta');
INSERT INTO PV_PUNTO_VENTA VALUES ('E01', 'S01', 'CAJ01', 'A', 'B', 'pc1', 'Uno'), ('E01', 'S01', 'CAJ02', 'A', 'A', 'pc2', 'Dos');
INSERT INTO PV_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN, NUMERO_ACT,
                                  AVISO_CANT_FALTA, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO)
VALUES ('E01', 'S01', 'B', 1, 1, 2, NULL, 0, 'R1', 'P'), ('E01', 'S01', 'B', 2, 10, 12, NULL, 0, 'R2', 'P');
-- Receipts 101 (authorised, 100), 102 (cancelled) as payments.
INSERT INTO PV_RECIBO_CAJA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO, MONTO_EFECTIVO, MONTO_TOTAL, SALDO_RECIBO,
                                ESTADO_RECIBO)
VALUES ('E01', 'S01', 101, 100, 100, 100, 'A'), ('E01', 'S01', 102, 100, 100, 100, 'X');

-- A pending sale of 10 units (100.50), wholly reserved, as sequence n.
CREATE FUNCTION pg_temp.venta(n integer, efectivo numeric DEFAULT 0) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    CALL abc_pv_factura_enc(1, 'E01', 'S01', n, 'CAJ01', '2026-03-02', 12, 0, 0, 0, '123', 0, 'PUB', 'V1', 'GTQ', 1, 1, 1,
                            efectivo, 'Cliente', 'Ciudad');
    CALL abc_pv_factura_det('E01', 'S01', n, NULL, NULL, NULL, NULL, NULL, 'P1', 'UNI', 10, NULL, NULL);
    INSERT INTO PV_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA,
                                    CODIGO_PRODUCTO, CODIGO_UM, UM_SOLICITADA, RESERVA_UM, RESERVA_ST)
    VALUES ('E01', 'S01', n, 'B1', 'U1', 'P1', 'UNI', 'UNI', 10, 0);
END
$$;
CREATE FUNCTION pg_temp.sumas(n integer) RETURNS text
    LANGUAGE sql AS $$
    SET CONSTRAINTS ALL IMMEDIATE;
    SET CONSTRAINTS ALL DEFERRED;
    SELECT concat_ws('/', trim_scale(MONTO_CHEQUE), trim_scale(MONTO_TC), trim_scale(MONTO_OTROS), trim_scale(MONTO_DEVOLUCION))
      FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = n;
$$;
SELECT pg_temp.venta(1);

-- The header's sums follow insert, update and delete of each kind; card numbers are masked and
-- numbered.
CREATE TEMPORARY TABLE sumas (sentencia text, esperado text, n serial);
INSERT INTO sumas (sentencia, esperado) VALUES
    ($$INSERT INTO PV_FACTURA_CHEQUE VALUES ('E01', 'S01', 1, 'BAN', 'A', 123, '2026-03-02', 50)$$, '50/0/0/0'),
    ($$INSERT INTO PV_FACTURA_CHEQUE VALUES ('E01', 'S01', 1, 'BAN', 'A', 124, '2026-03-02', 5.25)$$, '55.25/0/0/0'),
    ($$UPDATE PV_FACTURA_CHEQUE SET MONTO_CHEQUE = 20 WHERE NUMERO_CHEQUE = 124$$, '70/0/0/0'),
    ($$INSERT INTO PV_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, NUMERO_TC, MONTO_TC)
       VALUES ('E01', 'S01', 1, '4111111111111111', 30), ('E01', 'S01', 1, '4111111111111111', 1)$$, '70/31/0/0'),
    ($$DELETE FROM PV_FACTURA_CHEQUE WHERE NUMERO_CHEQUE = 123$$, '20/31/0/0'),
    ($$INSERT INTO PV_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_TIPO_PAGO, SECUENCIA_OTRO, LLAVE1,
                                     MONTO_OTRO) VALUES ('E01', 'S01', 1, 'BON', 1, 'X1', 7), ('E01', 'S01', 1, 'BON', 2, 'X2', 8)$$,
     '20/31/15/0'),
    ($$DELETE FROM PV_FACTURA_OTROS WHERE SECUENCIA_OTRO = 1$$, '20/31/8/0'),
    ($$UPDATE PV_FACTURA_OTROS SET SECUENCIA_OTRO = SECUENCIA_OTRO - 1$$, '20/31/8/0'),
    ($$INSERT INTO PV_FACTURA_DEVOLUCION (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM,
                                          CODIGO_BODEGA, CODIGO_UBICA, CANTIDAD_UM, PORC_APLICABLE, VALOR_MOTIVO)
       VALUES ('E01', 'S01', 1, 'P1', 'UNI', 'B1', 'U1', 1, 50, 'BUENO')$$, '20/31/8/5.02'),
    ($$DELETE FROM PV_FACTURA_DEVOLUCION$$, '20/31/8/0'),
    ($$DELETE FROM PV_FACTURA_TC WHERE SECUENCIA_TC = 2$$, '20/30/8/0');
-- Each statement in order, the sums read right after it.
WITH x AS MATERIALIZED (SELECT s, pg_temp.estado_de((s).sentencia) AS estado, pg_temp.sumas(1) AS obtenidas
                          FROM (SELECT s FROM sumas s ORDER BY s.n) q)
SELECT pg_temp.comprueba_filas(11, x.estado = 'ok' AND x.obtenidas = (x.s).esperado,
                               format('%s: %s, sums %s', (x.s).sentencia, x.estado, x.obtenidas)) FROM x;
SELECT pg_temp.comprueba(string_agg(NUMERO_TC || ':' || SECUENCIA_TC, ' ') = '************1111:1', 'cards masked and numbered')
  FROM PV_FACTURA_TC;

-- Goods taken back: price and stock quantity from the list, the value at the % half to even,
-- the % capped, warehouse, location and state checked.
CREATE TEMPORARY TABLE bienes (um text, cantidad numeric, porcentaje numeric, bodega text, ubica text, motivo text,
                               esperado text);
INSERT INTO bienes VALUES
    ('UNI', 1, 50, 'B1', 'U1', 'BUENO', '10.05/1/5.02'),          -- 5.025 to even: 5.02
    ('UNI', 3, 50, 'B1', 'U1', 'BUENO', '10.05/3/15.08'),         -- 15.075 to even: 15.08
    ('CJ', 1, 80, 'B1', 'U1', 'BUENO', '120.6/12/96.48'),
    ('UNI', 1, 80.001, 'B1', 'U1', 'BUENO', 'P0001 El porcentaje aplicado no puede ser mayor a 80 %'),
    ('UNI', 1, 50, 'B2', 'X1', 'BUENO', 'P0001 La bodega B2 no es una bodega del punto de venta'),
    ('UNI', 1, 50, 'B1', 'X1', 'BUENO', 'P0001 La ubicación X1 no pertenece a la bodega B1'),
    ('UNI', 1, 50, 'B1', 'U1', 'ERROR', 'P0001 El estado de la mercadería ERROR no existe'),
    ('XX', 1, 50, 'B1', 'U1', 'BUENO', 'P0001 La unidad de medida que ha definido no existe');
CREATE FUNCTION pg_temp.bien(b bienes) RETURNS text
    LANGUAGE plpgsql AS $$
DECLARE
    r text;
BEGIN
    INSERT INTO PV_FACTURA_DEVOLUCION (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM,
                                       CODIGO_BODEGA, CODIGO_UBICA, CANTIDAD_UM, PORC_APLICABLE, VALOR_MOTIVO)
    VALUES ('E01', 'S01', 1, 'P1', b.um, b.bodega, b.ubica, b.cantidad, b.porcentaje, b.motivo)
    RETURNING trim_scale(PRECIO_UM) || '/' || trim_scale(CANTIDAD_ST) || '/' || trim_scale(TOTAL_APLICADO) INTO r;
    DELETE FROM PV_FACTURA_DEVOLUCION;
    RETURN r;
EXCEPTION WHEN OTHERS THEN
    RETURN SQLSTATE || ' ' || SQLERRM;
END
$$;
SELECT pg_temp.comprueba_filas(8, pg_temp.bien(b) = b.esperado, format('goods %s give %s', b, pg_temp.bien(b))) FROM bienes b;
SELECT pg_temp.comprueba_fila(p.precio_um = 10.05 AND p.monto = 30.15 AND p.cantidad_st = 3
                              AND q.precio_um = 120.6 AND q.monto = 241.2 AND q.cantidad_st = 24,
                              'pv_precio: the price as sold, its amount and the stock quantity')
  FROM pv_precio('E01', 'S01', 'P1', 'UNI', 'GTQ', 'PUB', 3) p, pv_precio('E01', 'S01', 'P1', 'CJ', 'GTQ', 'PUB', 2) q;
-- The same price as a row of one call, with the parameters' row handed in by a caller that read it.
SELECT pg_temp.comprueba_fila((p).precio_um = 120.6 AND (p).monto = 241.2 AND (p).cantidad_st = 24,
                              'pv_precio as an expression, with the parameters handed in: ' || p::text)
  FROM (SELECT pv_precio('E01', 'S01', 'P1', 'CJ', 'GTQ', 'PUB', 2, 1, x) p FROM PV_PARAMETRO x WHERE x.CODIGO_EMPRESA = 'E01') y;

-- The value recognised rounds half to even, whatever the sign; what is not a half rounds to the
-- nearest.
CREATE TEMPORARY TABLE redondeos (valor numeric, decimales integer, esperado numeric);
INSERT INTO redondeos VALUES
    (0.125, 2, 0.12), (0.135, 2, 0.14), (-0.125, 2, -0.12), (-0.135, 2, -0.14), (2.5, 0, 2), (3.5, 0, 4),
    (-2.5, 0, -2), (-3.5, 0, -4), (1.005, 2, 1.00), (1.015, 2, 1.02), (1.0051, 2, 1.01), (-1.0049, 2, -1.00),
    (12.344999, 2, 12.34), (12.3451, 2, 12.35), (0, 2, 0), (0.5, 0, 0), (-0.5, 0, 0), (1.5, 0, 2), (24.6125, 3, 24.612),
    (24.6135, 3, 24.614), (99999999999.995, 2, 100000000000.00), (99999999999.985, 2, 99999999999.98), (NULL, 2, NULL);
SELECT pg_temp.comprueba_filas(23, pv_redondea_par(r.valor, r.decimales) IS NOT DISTINCT FROM r.esperado,
                               format('%s at %s decimals gives %s', r.valor, r.decimales, pv_redondea_par(r.valor, r.decimales)))
  FROM redondeos r;

-- Receipts as payments: an authorised one with balance; a cancelled one, one short or unknown
-- refused; a delete gives the balance back.
CREATE TEMPORARY TABLE recibos (recibo text, monto numeric, esperado text, n serial);
INSERT INTO recibos (recibo, monto, esperado) VALUES
    ('101', 60, 'ok'),
    ('101', 41, 'P0001 El recibo 101 no está disponible o su saldo no cubre 41.00'),
    ('101', 40, 'ok'),
    ('102', 1, 'P0001 El recibo 102 no está disponible o su saldo no cubre 1.00'),
    ('9', 1, 'P0001 El recibo 9 no está disponible o su saldo no cubre 1.00'),
    ('x', 1, 'P0001 El recibo x no está disponible o su saldo no cubre 1.00');
WITH x AS MATERIALIZED (
    SELECT r, pg_temp.error_de(format($$INSERT INTO PV_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO,
                                        CODIGO_TIPO_PAGO, SECUENCIA_OTRO, LLAVE1, MONTO_OTRO)
                                        VALUES ('E01', 'S01', 1, 'REC', %s, %L, %s)$$, (r).n, (r).recibo, (r).monto)) AS obtenido
      FROM (SELECT r FROM recibos r ORDER BY r.n) q)
SELECT pg_temp.comprueba_filas(6, x.obtenido = (x.r).esperado, format('receipt %s gives %s', x.r, x.obtenido)) FROM x;
SELECT pg_temp.comprueba_fila(SALDO_RECIBO = 0, 'the receipt''s balance taken: ' || SALDO_RECIBO) FROM PV_RECIBO_CAJA_ENC WHERE NUMERO_RECIBO = 101;
DELETE FROM PV_FACTURA_OTROS WHERE CODIGO_TIPO_PAGO = 'REC' AND MONTO_OTRO = 40;
SELECT pg_temp.comprueba_fila(SALDO_RECIBO = 40, 'a delete gives it back: ' || SALDO_RECIBO) FROM PV_RECIBO_CAJA_ENC WHERE NUMERO_RECIBO = 101;
UPDATE PV_FACTURA_OTROS SET MONTO_OTRO = 50 WHERE CODIGO_TIPO_PAGO = 'REC';
SELECT pg_temp.comprueba_fila(SALDO_RECIBO = 50, 'a changed amount moves it: ' || SALDO_RECIBO) FROM PV_RECIBO_CAJA_ENC WHERE NUMERO_RECIBO = 101;

-- Issuing: state, lines reserved, payments covering, the series and its ranges.
SELECT pg_temp.venta(2, 100.5), pg_temp.venta(3, 100.5), pg_temp.venta(4, 100.5), pg_temp.venta(5, 100.5),
       pg_temp.venta(6, 100.5), pg_temp.venta(7, 100);
SELECT pg_temp.venta(8, 200);
DELETE FROM PV_FACTURA_RESERVA WHERE SECUENCIA_INGRESO = 8;
-- Sale 10 without lines; sale 11 reserved in part and not paid: the refusals come in their order.
SELECT pg_temp.venta(10), pg_temp.venta(11);
DELETE FROM PV_FACTURA_RESERVA WHERE SECUENCIA_INGRESO IN (10, 11);
DELETE FROM PV_FACTURA_DET WHERE SECUENCIA_INGRESO = 10;
CREATE TEMPORARY TABLE emisiones (punto text, secuencia integer, serie text, numero text, esperado text, n serial);
INSERT INTO emisiones (punto, secuencia, serie, numero, esperado) VALUES
    ('CAJ01', 10, 'B', NULL, 'P0001 La transacción 10 no tiene productos, IMPOSIBLE FACTURARLA'),
    ('CAJ01', 11, 'B', NULL, 'P0001 No se permite dejar productos reservados parcialmente. POR FAVOR COMPLETE LA RESERVA O CAMBIE LA CANTIDAD PEDIDA PARA PODER GENERAR LA FACTURA'),
    ('CAJ01', 2, 'Z', NULL, 'P0001 Se detectó que no ha especificado la serie con la que generará la factura, POR FAVOR SELECCIONE UNA.'),
    ('CAJ01', 7, 'B', NULL, 'P0001 El pago registrado no cubre el total del documento'),     -- 0.50 short
    ('CAJ01', 8, 'B', NULL, 'P0001 No se permite dejar productos reservados parcialmente. POR FAVOR COMPLETE LA RESERVA O CAMBIE LA CANTIDAD PEDIDA PARA PODER GENERAR LA FACTURA'),
    ('CAJ02', 2, 'B', NULL, 'P0001 La serie B no se numera automáticamente en el punto de venta CAJ02; utilice la serie A'),
    ('CAJ09', 2, 'B', NULL, 'P0001 La serie B no se numera automáticamente en el punto de venta CAJ09'),   -- no such point
    ('CAJ01', 2, 'B', NULL, '1'),
    ('CAJ01', 2, 'B', NULL, 'P0001 La transacción 2 no está pendiente, IMPOSIBLE FACTURARLA'),
    ('CAJ01', 3, 'B', NULL, '2'),                                                            -- the first range ends
    ('CAJ01', 4, 'B', NULL, '10'),                                                           -- the next one taken
    ('CAJ01', 5, 'B', NULL, '11'),
    ('CAJ01', 6, 'B', NULL, '12'),
    ('CAJ01', 1, 'B', NULL, 'P0001 Se detectó que la serie B no tiene correlativos autorizados disponibles, IMPOSIBLE GENERAR LA FACTURA'),
    ('CAJ01', 1, 'M', '', 'P0001 Se detectó que la serie que ha especificado maneja MANUALMENTE el correlativo de factura, POR FAVOR INGRESE EL NUMERO DE FACTURA A GENERAR'),
    ('CAJ02', 1, 'M', '77', '77'),                                                           -- overpaid (cheques, cards, goods, receipt): any point
    ('CAJ01', 9, 'M', '77', 'P0001 La transacción 9 no está pendiente, IMPOSIBLE FACTURARLA');
CREATE FUNCTION pg_temp.emite(e emisiones) RETURNS text
    LANGUAGE plpgsql AS $$
DECLARE
    r text;
BEGIN
    SELECT numero::text INTO r FROM pv_facturacion('E01', 'S01', e.punto, e.secuencia, e.serie, e.numero);
    RETURN r;
EXCEPTION WHEN OTHERS THEN
    RETURN SQLSTATE || ' ' || SQLERRM;
END
$$;
WITH x AS MATERIALIZED (SELECT e, pg_temp.emite(e) AS obtenido FROM (SELECT e FROM emisiones e ORDER BY e.n) q)
SELECT pg_temp.comprueba_filas(17, x.obtenido = (x.e).esperado, format('issue %s gives %s', x.e, x.obtenido)) FROM x;
SELECT pg_temp.comprueba(string_agg(SECUENCIA || ':' || ESTADO_CORRELATIVO || ':' || coalesce(NUMERO_ACT::text, '-'), ' '
                                    ORDER BY SECUENCIA) = '1:C:2 2:C:12',
                         'ranges closed at their end, NUMERO_ACT the last number')
  FROM PV_SERIE_CORRELATIVO;
SELECT pg_temp.comprueba_fila(ESTADO_FACTURA = 'F' AND CODIGO_SERIE = 'B' AND NUMERO_FACTURA = 1 AND USUARIO_AUTORIZACION = qev_usuario()
                              AND FECHA_AUTORIZACION IS NOT NULL, 'the invoice''s number, series and authoriser')
  FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 2;
SELECT pg_temp.comprueba(pg_temp.estado_de($$SELECT pg_temp.venta(9, 100.5)$$) = 'ok'
                         AND pg_temp.emite(('CAJ01', 9, 'M', '77', NULL, 0)::emisiones) LIKE '23505%',
                         'a hand number used twice in the series');
SELECT pg_temp.comprueba_fila(DISPONIBLE_UP = -10 * 8 AND RESERVA_UP = 10 * 2, 'invoiced goods left the stock copy: '
                                                                               || DISPONIBLE_UP || '/' || RESERVA_UP)
  FROM PV_UBICACION_PRODUCTO WHERE CODIGO_PRODUCTO = 'P1';
SELECT pg_temp.comprueba_fila(b.DISPONIBLE_BP = u.d AND b.RESERVA_BP = u.r AND b.TRANSITO_BP = u.t,
                              'the warehouse row moved as its location: ' || b.DISPONIBLE_BP || '/' || b.RESERVA_BP || '/' || b.TRANSITO_BP)
  FROM PV_BODEGA_PRODUCTO b,
       (SELECT sum(DISPONIBLE_UP) d, sum(RESERVA_UP) r, sum(TRANSITO_UP) t FROM PV_UBICACION_PRODUCTO WHERE CODIGO_PRODUCTO = 'P1') u
 WHERE b.CODIGO_PRODUCTO = 'P1';
-- A new range; the notice of the last numbers (fewer than AVISO_CANT_FALTA left in the range) is
-- an information message, the invoice is issued.
INSERT INTO PV_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN,
                                  AVISO_CANT_FALTA, NUMERO_AUTORIZACION)
VALUES ('E01', 'S01', 'B', 3, 20, 25, 10, 'R3');
CREATE FUNCTION pg_temp.aviso() RETURNS text
    LANGUAGE plpgsql AS $$
DECLARE
    texto text;
BEGIN
    IF (SELECT numero FROM pv_facturacion('E01', 'S01', 'CAJ01', 9, 'B', NULL)) = 20 THEN
        RAISE EXCEPTION USING ERRCODE = 'QZ999';
    END IF;
    RETURN 'otro número';
EXCEPTION WHEN SQLSTATE 'QZ999' THEN
    RETURN 'ok';
END
$$;
SELECT pg_temp.comprueba(pg_temp.aviso() = 'ok', 'a pending range taken when the others are closed');

-- Transitions: only by the routines, 'P'>'F' and 'F'>'X'.
SELECT pg_temp.comprueba(pg_temp.estado_de($$UPDATE PV_FACTURA_ENC SET ESTADO_FACTURA = 'X' WHERE SECUENCIA_INGRESO = 7$$)
                         = 'P0001', 'a pending sale is not cancelled');

-- Cancelling: only an invoice, with PERMITE_FAC and a cancellation code when some user has one;
-- the goods and the receipt balances come back, and it travels to central again.
UPDATE PV_FACTURA_ENC SET ACTUALIZADO_A_CENTRAL = 1 WHERE SECUENCIA_INGRESO = 1;
CREATE ROLE qpv_pag_fac LOGIN IN ROLE qev_pv_usuarios;
CREATE ROLE qpv_pag_ped LOGIN IN ROLE qev_pv_usuarios;
INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC, CODIGO_ANULACION)
VALUES ('qpv_pag_fac', 'Con', 'Facturas', 1, 1, crypt('d''Arco', gen_salt('bf', 4))), ('qpv_pag_ped', 'Sin', 'Facturas', 1, 0, NULL);
CREATE TEMPORARY TABLE anulaciones (login text, secuencia integer, codigo text, esperado text, n serial);
INSERT INTO anulaciones (login, secuencia, codigo, esperado) VALUES
    ('qpv_pag_ped', 1, 'd''Arco', 'P0001 El usuario qpv_pag_ped no tiene el permiso PERMITE_FAC para esta operación'),
    ('qpv_pag_fac', 1, 'otro', 'P0001 El código de anulación no es válido'),
    ('qpv_pag_fac', 7, 'd''Arco', 'P0001 La transacción 7 no está facturada, IMPOSIBLE ANULARLA'),
    ('qpv_pag_fac', 1, 'd''Arco', 'ok');
SELECT pg_temp.comprueba_filas(4, r = (a).esperado, format('cancel %s gives %s', a, r))
  FROM (SELECT a FROM anulaciones a ORDER BY a.n) q(a)
 CROSS JOIN LATERAL pg_temp.como((a).login, format($$CALL pv_anula_factura('E01', 'S01', %s, 'ERROR', 'Cliente d''Arco', %L)$$,
                                                  (a).secuencia, (a).codigo)) r;
CALL pv_anula_factura('E01', 'S01', 1, 'ERROR', 'Cliente d''Arco', 'd''Arco');
SELECT pg_temp.comprueba_fila(e.ESTADO_FACTURA = 'X' AND e.OBS_CANCELACION = 'Cliente d''Arco' AND e.USUARIO_CANCELO IS NOT NULL
                              AND e.ACTUALIZADO_A_CENTRAL = 0 AND r.SALDO_RECIBO = 100,
                              'cancelled, to central again, the receipt''s balance back: ' || r.SALDO_RECIBO)
  FROM PV_FACTURA_ENC e, PV_RECIBO_CAJA_ENC r WHERE e.SECUENCIA_INGRESO = 1 AND r.NUMERO_RECIBO = 101;
SELECT pg_temp.comprueba_fila(DISPONIBLE_UP = -10 * 7 AND RESERVA_UP = 10 * 2 AND TRANSITO_UP = 0,
                              'the cancelled invoice''s goods are back: ' || DISPONIBLE_UP)
  FROM PV_UBICACION_PRODUCTO WHERE CODIGO_PRODUCTO = 'P1';
SELECT pg_temp.comprueba_fila(b.DISPONIBLE_BP = u.d AND b.RESERVA_BP = u.r AND b.TRANSITO_BP = u.t,
                              'the warehouse row back as its location: ' || b.DISPONIBLE_BP || '/' || b.RESERVA_BP || '/' || b.TRANSITO_BP)
  FROM PV_BODEGA_PRODUCTO b,
       (SELECT sum(DISPONIBLE_UP) d, sum(RESERVA_UP) r, sum(TRANSITO_UP) t FROM PV_UBICACION_PRODUCTO WHERE CODIGO_PRODUCTO = 'P1') u
 WHERE b.CODIGO_PRODUCTO = 'P1';
SELECT pg_temp.comprueba(pg_temp.estado_de($$CALL pv_anula_factura('E01', 'S01', 1, 'ERROR', NULL, 'd''Arco')$$) = 'P0001',
                         'a cancelled invoice stays cancelled');

-- Cash receipts: the payments (not receipts) move into a new numbered receipt that pays the sale.
SELECT pg_temp.venta(20, 30), pg_temp.venta(21), pg_temp.venta(22);
INSERT INTO PV_FACTURA_CHEQUE VALUES ('E01', 'S01', 20, 'BAN', 'A', 1, '2026-03-02', 20);
INSERT INTO PV_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, NUMERO_TC, MONTO_TC)
VALUES ('E01', 'S01', 20, '4111111111111111', 10);
INSERT INTO PV_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_TIPO_PAGO, SECUENCIA_OTRO, LLAVE1, MONTO_OTRO)
VALUES ('E01', 'S01', 20, 'BON', 1, 'X1', 5.5), ('E01', 'S01', 20, 'REC', 1, '101', 10), ('E01', 'S01', 21, 'REC', 1, '101', 10);
CREATE TEMPORARY TABLE generados (secuencia integer, esperado text, n serial);
INSERT INTO generados (secuencia, esperado) VALUES
    (21, 'P0001 Se detectó que la transaccion que ha seleccionado NO POSEE INFORMACION para generar recibo de caja, debe tener EFECTIVO o CHEQUES o TARJETAS DE CREDITO u OTROS (que no sen recibos)'),
    (2, 'P0001 Se detectó que la transaccion que ha seleccionado NO ESTA PENDIENTE DE GENERAR FACTURA por lo que no podrá generar recibos de caja'),
    (20, '1');
CREATE FUNCTION pg_temp.recibo(secuencia integer) RETURNS text
    LANGUAGE plpgsql AS $$
BEGIN
    RETURN pv_genera_recibo('E01', 'S01', secuencia)::text;
EXCEPTION WHEN OTHERS THEN
    RETURN SQLSTATE || ' ' || SQLERRM;
END
$$;
WITH x AS MATERIALIZED (SELECT g, pg_temp.recibo((g).secuencia) AS r FROM (SELECT g FROM generados g ORDER BY g.n) q)
SELECT pg_temp.comprueba_filas(3, x.r = (x.g).esperado, format('receipt from %s gives %s', x.g, x.r)) FROM x;
SELECT pg_temp.comprueba_fila(r.ESTADO_RECIBO = 'A' AND r.SECUENCIA_INGRESO_ORIGEN = 20 AND r.MONTO_EFECTIVO = 30 AND r.MONTO_CHEQUE = 20
                              AND r.MONTO_TC = 10 AND r.MONTO_OTROS = 5.5 AND r.MONTO_TOTAL = 65.5 AND r.SALDO_RECIBO = 0,
                              format('the receipt %s', r))
  FROM PV_RECIBO_CAJA_ENC r WHERE r.NUMERO_RECIBO = 1 AND r.SECUENCIA_INGRESO_ORIGEN = 20;
SELECT pg_temp.comprueba((SELECT count(*) FROM PV_RECIBO_CAJA_CHEQUE) = 1 AND (SELECT count(*) FROM PV_RECIBO_CAJA_TC) = 1
                         AND (SELECT string_agg(rtrim(CODIGO_TIPO_PAGO), ' ') FROM PV_RECIBO_CAJA_OTROS) = 'BON'
                         AND (SELECT count(*) FROM PV_FACTURA_CHEQUE WHERE SECUENCIA_INGRESO = 20) = 0
                         AND (SELECT count(*) FROM PV_FACTURA_TC WHERE SECUENCIA_INGRESO = 20) = 0
                         AND (SELECT string_agg(rtrim(CODIGO_TIPO_PAGO) || ':' || SECUENCIA_OTRO || ':' || LLAVE1 || ':'
                                                || trim_scale(MONTO_OTRO), ' ' ORDER BY SECUENCIA_OTRO)
                                FROM PV_FACTURA_OTROS WHERE SECUENCIA_INGRESO = 20) = 'REC:1:101:10 REC:2:1:65.5'
                         AND (SELECT MONTO_EFECTIVO FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 20) = 0,
                         'the payments moved, the receipt pays the sale');
DELETE FROM PV_PARAMETRO_LOCAL;
SELECT pg_temp.venta(23, 5);
SELECT pg_temp.comprueba(pg_temp.error_de($$SELECT pv_genera_recibo('E01', 'S01', 22)$$) LIKE 'P0001 Se detectó que la transaccion%'
                         AND pg_temp.error_de($$SELECT pv_genera_recibo('E01', 'S01', 23)$$)
                             LIKE 'P0001 Se detectó que no ha especificado información para recibos de caja%'
                         AND (SELECT count(*) FROM PV_RECIBO_CAJA_ENC) = 3,
                         'without the local row nothing is written');
DELETE FROM PV_OTRO_TIPO_PAGO WHERE CODIGO_TIPO_PAGO = 'REC';
SELECT pg_temp.comprueba(pg_temp.error_de($$SELECT pv_genera_recibo('E01', 'S01', 23)$$)
                         LIKE 'P0001 Se detectó que NO EXISTE otro tipo de pago para administrar RECIBOS DE CAJA%',
                         'without a receipt type');

-- The invoice as printed, from the till's tables.
SELECT pg_temp.comprueba_fila(DOCUMENTO = 'B-2' AND NOMBRE_EMPRESA = 'Empresa' AND AUTORIZACION = 'R1' AND RANGO = '1 al 2'
                              AND NIT_CLIENTE = '123' AND VALOR_TOTAL = 100.5, format('the print %s', f))
  FROM FACTURA_IMPRESION f WHERE CODIGO_SERIE = 'B' AND NUMERO_FACTURA = 2;
-- Its salesman by the sale's company and code, once on each line: 'V1: ' while the till has no
-- such salesman, his name when it has (another company's of the same code aside).
SELECT pg_temp.comprueba_filas(1, VENDEDOR = 'V1: ', format('the print''s salesman %s', VENDEDOR))
  FROM FACTURA_IMPRESION WHERE CODIGO_SERIE = 'B' AND NUMERO_FACTURA = 2;
INSERT INTO PV_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('E02', 'V1', 'Otra'), ('E01', 'V1', 'Ana');
SELECT pg_temp.comprueba_filas(1, VENDEDOR = 'V1: Ana', format('the print''s salesman %s', VENDEDOR))
  FROM FACTURA_IMPRESION WHERE CODIGO_SERIE = 'B' AND NUMERO_FACTURA = 2;

-- Payments of every kind and goods taken back written in the transaction that issues the sale: the
-- issued header's sums are its rows' at once (the print reads them in that transaction), and the
-- commit's deferred work finds nothing that the guard of an issued sale refuses.
SELECT pg_temp.venta(30, 10);
INSERT INTO PV_FACTURA_CHEQUE VALUES ('E01', 'S01', 30, 'BAN', 'A', 901, '2026-03-02', 20);
INSERT INTO PV_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, NUMERO_TC, MONTO_TC)
VALUES ('E01', 'S01', 30, '4111111111111111', 30);
INSERT INTO PV_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_TIPO_PAGO, SECUENCIA_OTRO, LLAVE1, MONTO_OTRO)
VALUES ('E01', 'S01', 30, 'BON', 1, 'X9', 40);
INSERT INTO PV_FACTURA_DEVOLUCION (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_BODEGA,
                                   CODIGO_UBICA, CANTIDAD_UM, PORC_APLICABLE, VALOR_MOTIVO)
VALUES ('E01', 'S01', 30, 'P1', 'UNI', 'B1', 'U1', 1, 50, 'BUENO');
SELECT pg_temp.comprueba(pg_temp.error_de($$SELECT FROM pv_facturacion('E01', 'S01', 'CAJ01', 30, 'M', '78')$$) = 'ok',
                         'issued with its payments written in the same transaction');
SELECT pg_temp.comprueba_fila(ESTADO_FACTURA = 'F' AND NUMERO_FACTURA = 78 AND MONTO_EFECTIVO = 10 AND MONTO_CHEQUE = 20
                              AND MONTO_TC = 30 AND MONTO_OTROS = 40 AND MONTO_DEVOLUCION = 5.02 AND MONTO_TOTAL = 100.5,
                              format('the issued sale''s sums are its rows'': %s/%s/%s/%s/%s', trim_scale(MONTO_CHEQUE),
                                     trim_scale(MONTO_TC), trim_scale(MONTO_OTROS), trim_scale(MONTO_DEVOLUCION),
                                     trim_scale(MONTO_TOTAL)))
  FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 30;
SELECT pg_temp.comprueba(pg_temp.error_de('SET CONSTRAINTS ALL IMMEDIATE') = 'ok',
                         'the commit''s deferred work after the issue: ' || pg_temp.error_de('SET CONSTRAINTS ALL IMMEDIATE'));
