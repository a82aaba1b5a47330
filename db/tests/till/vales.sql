-- Return vouchers: the header's save and number, the lines' price and value, the voucher's value,
-- the authorisation, and vouchers as a sale's payment.

\set ON_ERROR_STOP 1
GRANT EXECUTE ON FUNCTION pg_temp.comprueba(boolean, text), pg_temp.estado_de(text), pg_temp.error_de(text) TO PUBLIC;

INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL,
                          PORCENTAJE_IMPUESTO, IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM,
                          UNIDAD_MEDIDA_ST, MONEDA_BASE, MONEDA_DOLAR, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)
VALUES ('E01', 'Empresa', '1', 'S01', 'Central', 12, 'S', 'S', 'N', 'S', 'UNI', 'GTQ', 'USD', 80, 'N');
INSERT INTO PV_PARAMETRO_LOCAL VALUES ('E01', 0, 0);
INSERT INTO PV_MONEDA VALUES ('E01', 'GTQ', 'Quetzal', 'Q', 1), ('E01', 'USD', 'Dólar', '$', 7.75);
INSERT INTO PV_NIVEL_PRECIO VALUES ('E01', 'PUB', 'Público', 10, NULL, NULL), ('E01', 'MAY', 'Mayoreo', 5, NULL, NULL);
INSERT INTO PV_PRODUCTO VALUES ('E01', 'P1', 'Uno', '7401', NULL, 0, 2, 'N', 0, 'P');
INSERT INTO PV_PRODUCTO_UM VALUES ('E01', 'P1', 'UNI', 'Unidad', 1), ('E01', 'P1', 'CJ', 'Caja', 12);
INSERT INTO PV_LISTA_PRECIO VALUES ('E01', 'P1', 'UNI', 'GTQ', 'PUB', 10.05), ('E01', 'P1', 'UNI', 'GTQ', 'MAY', 9.99),
                                   ('E01', 'P1', 'UNI', 'USD', 'MAY', 1);
INSERT INTO PV_BODEGA VALUES ('E01', 'B1', 'Del punto', NULL, NULL, 1), ('E01', 'B2', 'Ajena', NULL, NULL, 0);
INSERT INTO PV_UBICACION VALUES ('E01', 'B1', 'U1', 'Uno', NULL), ('E01', 'B2', 'X1', 'Ajena', NULL);
INSERT INTO PV_MOTIVO VALUES ('E01', 'ESTME', 'BUENO', 'Buen estado'), ('E01', 'ANFAC', 'ERROR', 'Error');
INSERT INTO PV_CLIENTE (CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, EXENTO_IVA, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO)
VALUES ('E01', '123', 0, 'De la caja', 'N', 'GTQ', NULL), ('E01', '777', 7, 'Mayorista', 'N', 'GTQ', 'MAY'),
       ('E01', '888', 8, 'Público', 'N', 'GTQ', NULL);
INSERT INTO PV_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_CORTA_TIPO_PAGO, TIPO_COL1, TITULO_COL1,
                               TIPO_PAGO_ESPECIAL)
VALUES ('E01', 'VAL', 'Vale', 'N', 'Vale', 'V');
INSERT INTO PV_SERIE VALUES ('E01', 'S01', 'B', 'Ticket', 'T', 'Factura_Ticket');
INSERT INTO PV_PUNTO_VENTA VALUES ('E01', 'S01', 'CAJ01', 'A', 'B', 'pc1', 'Uno');
INSERT INTO PV_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN, NUMERO_ACT,
                                  AVISO_CANT_FALTA, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO)
VALUES ('E01', 'S01', 'B', 1, 1, 50, NULL, 0, 'R1', 'P');

-- A voucher saved as the form does: its number, then the header, in one transaction; a failure
-- gives the number back.
CREATE FUNCTION pg_temp.guarda(empresa text, cliente integer) RETURNS text
    LANGUAGE plpgsql AS $$
DECLARE
    n integer;
BEGIN
    n := pv_siguiente_vale(empresa);
    CALL abc_pv_vale_dev_enc(modo_abc => 1, codigo_empresa => empresa, codigo_sucursal => 'S01', numero_vale => n,
                             fecha_vale => '2026-03-02', codigo_cliente => cliente, observacion_vale => 'Cliente d''Arco / 2');
    RETURN n::text;
EXCEPTION WHEN OTHERS THEN
    RETURN SQLSTATE || ' ' || SQLERRM;
END
$$;
CREATE TEMPORARY TABLE guardados (antes text, empresa text, cliente integer, esperado text, n serial);
INSERT INTO guardados (antes, empresa, cliente, esperado) VALUES
    (NULL, 'E01', 0, 'P0001 No existe el cliente 0'),
    (NULL, 'E01', 99, 'P0001 No existe el cliente 99'),
    (NULL, 'E01', 7, '1'),                                              -- the failed saves gave their numbers back
    ('UPDATE PV_PARAMETRO_LOCAL SET ULTIMO_VALE = 0', 'E01', 7, '2'),  -- a counter set back skips the used numbers
    (NULL, 'E01', 8, '3'),
    ('UPDATE PV_PARAMETRO_LOCAL SET ULTIMO_VALE = 9', 'E01', 8, '10'),  -- set forward, it is followed
    (NULL, 'E02', 7, 'P0001 Se detectó que no ha especificado información para vales, por lo que no podrá ingresar ninguno hasta que defina los valores correspondientes. DEFINA LA INFORMACION EN PARAMETROS -> DOCUMENTOS');
CREATE FUNCTION pg_temp.caso_guarda(g guardados) RETURNS text
    LANGUAGE plpgsql AS $$
BEGIN
    IF g.antes IS NOT NULL THEN
        EXECUTE g.antes;
    END IF;
    RETURN pg_temp.guarda(g.empresa, g.cliente);
END
$$;
WITH x AS MATERIALIZED (SELECT g, pg_temp.caso_guarda(g) AS obtenido FROM (SELECT g FROM guardados g ORDER BY g.n) q)
SELECT pg_temp.comprueba_filas(7, x.obtenido = (x.g).esperado, format('save %s gives %s', x.g, x.obtenido)) FROM x;
SELECT pg_temp.comprueba_fila(ESTADO_VALE = 'P' AND VALOR_VALE = 0 AND SALDO_VALE = 0 AND ACTUALIZADO_A_CENTRAL = 0
                              AND OBSERVACION_VALE = 'Cliente d''Arco / 2' AND USUARIO_CREACION IS NOT NULL AND FECHA_CREACION IS NOT NULL,
                              'a new voucher is pending, nothing credited, remarks as typed')
  FROM PV_VALE_DEV_ENC WHERE NUMERO_VALE = 1;
SELECT pg_temp.comprueba(pg_temp.error_de($$UPDATE PV_VALE_DEV_ENC SET CODIGO_CLIENTE = 0 WHERE NUMERO_VALE = 10$$)
                         = 'P0001 No existe el cliente 0', 'a customer changed to code 0');
DELETE FROM PV_VALE_DEV_ENC WHERE NUMERO_VALE = 10;

-- Lines: price in the base currency at the customer's level (none: the top level), the value at
-- the percentage half to even, the checks of the goods taken back.
CREATE TEMPORARY TABLE lineas (vale integer, um text, bodega text, ubica text, cantidad numeric, porcentaje numeric,
                               motivo text, esperado text);
INSERT INTO lineas VALUES
    (1, 'UNI', 'B1', 'U1', 1, 50, 'BUENO', '9.99/1/5'),               -- 4.995 to even: 5.00
    (1, 'UNI', 'B1', 'U1', 3, 50, 'BUENO', '9.99/3/14.98'),           -- 14.985 to even: 14.98
    (1, 'CJ', 'B1', 'U1', 1, 80, 'BUENO', '119.88/12/95.9'),          -- another unit's price times its factor
    (3, 'UNI', 'B1', 'U1', 1, 80, 'BUENO', '10.05/1/8.04'),           -- a customer without level
    (1, 'UNI', 'B1', 'U1', 1, 80.001, 'BUENO', 'P0001 El porcentaje aplicado no puede ser mayor a 80 %'),
    (1, 'UNI', 'B2', 'X1', 1, 50, 'BUENO', 'P0001 La bodega B2 no es una bodega del punto de venta'),
    (1, 'UNI', 'B1', 'X1', 1, 50, 'BUENO', 'P0001 La ubicación X1 no pertenece a la bodega B1'),
    (1, 'UNI', 'B1', 'U1', 1, 50, 'ERROR', 'P0001 El estado de la mercadería ERROR no existe'),
    (1, 'XX', 'B1', 'U1', 1, 50, 'BUENO', 'P0001 La unidad de medida que ha definido no existe'),
    (1, 'UNI', 'B1', 'U1', 0, 50, 'BUENO', 'P0001 La cantidad debe ser mayor que cero');
CREATE FUNCTION pg_temp.linea(l lineas) RETURNS text
    LANGUAGE plpgsql AS $$
DECLARE
    r text;
BEGIN
    CALL abc_pv_vale_dev_det('E01', 'S01', l.vale, 'P1', l.um, l.bodega, l.ubica, l.cantidad, l.motivo, l.porcentaje);
    SELECT trim_scale(PRECIO_UM) || '/' || trim_scale(CANTIDAD_ST) || '/' || trim_scale(TOTAL_APLICADO) INTO r
      FROM PV_VALE_DEV_DET WHERE NUMERO_VALE = l.vale;
    DELETE FROM PV_VALE_DEV_DET;
    RETURN r;
EXCEPTION WHEN OTHERS THEN
    RETURN SQLSTATE || ' ' || SQLERRM;
END
$$;
SELECT pg_temp.comprueba_filas(10, pg_temp.linea(l) = l.esperado, format('line %s gives %s', l, pg_temp.linea(l))) FROM lineas l;

-- The voucher's value follows every change of its lines, a line deleted by itself included.
CREATE FUNCTION pg_temp.valor(n integer) RETURNS numeric
    LANGUAGE sql AS $$
    SET CONSTRAINTS ALL IMMEDIATE;
    SET CONSTRAINTS ALL DEFERRED;
    SELECT trim_scale(VALOR_VALE) FROM PV_VALE_DEV_ENC WHERE NUMERO_VALE = n;
$$;
CREATE TEMPORARY TABLE valores (sentencia text, esperado numeric, n serial);
INSERT INTO valores (sentencia, esperado) VALUES
    ($$CALL abc_pv_vale_dev_det('E01', 'S01', 2, 'P1', 'UNI', 'B1', 'U1', 2, 'BUENO', 50)$$, 9.99),
    ($$CALL abc_pv_vale_dev_det('E01', 'S01', 2, 'P1', 'UNI', 'B1', 'U1', 4, 'BUENO', 50)$$, 19.98),   -- the same key replaced
    ($$CALL abc_pv_vale_dev_det('E01', 'S01', 2, 'P1', 'CJ', 'B1', 'U1', 1, 'BUENO', 80)$$, 115.88),
    ($$UPDATE PV_VALE_DEV_DET SET PORC_APLICABLE = 40 WHERE NUMERO_VALE = 2 AND CODIGO_UM = 'CJ'$$, 67.93),
    ($$DELETE FROM PV_VALE_DEV_DET WHERE NUMERO_VALE = 2 AND CODIGO_UM = 'CJ'$$, 19.98),
    ($$DELETE FROM PV_VALE_DEV_DET WHERE NUMERO_VALE = 2$$, 0),
    ($$CALL abc_pv_vale_dev_det('E01', 'S01', 2, 'P1', 'UNI', 'B1', 'U1', 4, 'BUENO', 50)$$, 19.98),
    ($$CALL abc_pv_vale_dev_det('E01', 'S01', 2, 'P1', 'CJ', 'B1', 'U1', 1, 'BUENO', 80)$$, 115.88);
WITH x AS MATERIALIZED (SELECT v, pg_temp.estado_de((v).sentencia) AS estado, pg_temp.valor(2) AS obtenido
                          FROM (SELECT v FROM valores v ORDER BY v.n) q)
SELECT pg_temp.comprueba_filas(8, x.estado = 'ok' AND x.obtenido = (x.v).esperado,
                               format('%s: %s, value %s', (x.v).sentencia, x.estado, x.obtenido)) FROM x;
-- A line already there, replaced with values refused, is refused as a new line would be, and stays.
SELECT pg_temp.comprueba_fila(r = 'P0001 El porcentaje aplicado no puede ser mayor a 80 %', 'replaced at 80.001 %: ' || r)
  FROM pg_temp.error_de($$CALL abc_pv_vale_dev_det('E01', 'S01', 2, 'P1', 'UNI', 'B1', 'U1', 5, 'BUENO', 80.001)$$) r;
SELECT pg_temp.comprueba_fila((CANTIDAD_UM, PORC_APLICABLE, TOTAL_APLICADO) = (4, 50, 19.98), 'the line stays: ' || row(d.*)::text)
  FROM PV_VALE_DEV_DET d WHERE NUMERO_VALE = 2 AND CODIGO_UM = 'UNI';

-- The line save writes the voucher's value itself, in its own statement: read right after it, with
-- nothing deferred made yet, the value is its lines' sum, the voucher is left out of the totals the
-- commit makes (also when an earlier statement or the line's update noted it) and the insert's
-- setting is cleared. A line inserted by a statement of its own still waits for those totals.
SAVEPOINT valor_de_la_linea;
CREATE FUNCTION pg_temp.valor_es_suma(que text) RETURNS void
    LANGUAGE sql AS $$
    SELECT pg_temp.comprueba_fila(e.VALOR_VALE = (SELECT sum(d.TOTAL_APLICADO) FROM PV_VALE_DEV_DET d
                                                   WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA
                                                     AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL AND d.NUMERO_VALE = e.NUMERO_VALE)
                                  AND coalesce(current_setting('qev.totales_pv_vale_dev_det', true), '') = ''
                                  AND coalesce(current_setting('qev.totales_propios_pv_vale_dev_det', true), '') = '',
                                  format('%s: value %s, totals owed %L', que, e.VALOR_VALE,
                                         current_setting('qev.totales_pv_vale_dev_det', true)))
      FROM PV_VALE_DEV_ENC e WHERE e.CODIGO_EMPRESA = 'E01' AND e.CODIGO_SUCURSAL = 'S01' AND e.NUMERO_VALE = 2;
$$;
DELETE FROM PV_VALE_DEV_DET WHERE NUMERO_VALE = 2 AND CODIGO_UM = 'CJ';
CALL abc_pv_vale_dev_det('E01', 'S01', 2, 'P1', 'CJ', 'B1', 'U1', 2, 'BUENO', 80);
SELECT pg_temp.valor_es_suma('a line added after a delete');
CALL abc_pv_vale_dev_det('E01', 'S01', 2, 'P1', 'UNI', 'B1', 'U1', 7, 'BUENO', 50);
SELECT pg_temp.valor_es_suma('a line replaced');
-- Two boxes at 80 % (191.81) and seven units at 50 % (34.96, half to even).
SELECT pg_temp.comprueba_fila(e.VALOR_VALE = 226.77, 'the value in figures: ' || e.VALOR_VALE)
  FROM PV_VALE_DEV_ENC e WHERE e.NUMERO_VALE = 2;
INSERT INTO PV_UBICACION VALUES ('E01', 'B1', 'U2', 'Dos', NULL);
INSERT INTO PV_VALE_DEV_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_BODEGA, CODIGO_UBICA,
                             CANTIDAD_UM, PORC_APLICABLE, VALOR_MOTIVO)
VALUES ('E01', 'S01', 2, 'P1', 'UNI', 'B1', 'U2', 1, 50, 'BUENO');
SELECT pg_temp.comprueba(current_setting('qev.totales_pv_vale_dev_det', true) <> '', 'a plain insert leaves its totals owed');
SELECT pg_temp.comprueba(pg_temp.valor(2) = 226.77 + 5, 'the plain insert''s value: ' || pg_temp.valor(2));
ROLLBACK TO SAVEPOINT valor_de_la_linea;

-- A user writes neither price, value nor balance.
SELECT pg_temp.comprueba_filas(3, NOT has_column_privilege('qev_pv_usuarios', 'pv_vale_dev_det', c, 'UPDATE'), 'line column ' || c)
  FROM unnest(ARRAY['precio_um', 'total_aplicado', 'cantidad_st']) c;
SELECT pg_temp.comprueba_filas(4, NOT has_column_privilege('qev_pv_usuarios', 'pv_vale_dev_enc', c, 'UPDATE')
                               AND NOT has_column_privilege('qev_pv_usuarios', 'pv_vale_dev_enc', c, 'INSERT'), 'header column ' || c)
  FROM unnest(ARRAY['valor_vale', 'saldo_vale', 'estado_vale', 'actualizado_a_central']) c;

-- Authorising: PERMITE_FAC, a pending voucher with lines; once.
CREATE ROLE qpv_val_fac LOGIN IN ROLE qev_pv_usuarios;
CREATE ROLE qpv_val_ped LOGIN IN ROLE qev_pv_usuarios;
INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC)
VALUES ('qpv_val_fac', 'Con', 'Facturas', 1, 1), ('qpv_val_ped', 'Sin', 'Facturas', 1, 0);
-- A line's save asks the right of a till user: a login without one is refused, nothing written.
CREATE ROLE qpv_val_sin LOGIN IN ROLE qev_pv_usuarios;
SELECT pg_temp.comprueba_filas(2, r = x.esperado, format('%s saves a line: %s', x.login, r))
  FROM (VALUES ('qpv_val_sin', 'P0001 No se encontró la información del usuario: qpv_val_sin, IMPOSIBLE UTILIZAR EL SISTEMA.'),
               ('qpv_val_ped', 'ok')) x(login, esperado)
 CROSS JOIN LATERAL pg_temp.como(x.login, $$CALL abc_pv_vale_dev_det('E01', 'S01', 2, 'P1', 'UNI', 'B1', 'U1', 3, 'BUENO', 50)$$) r;
-- Nor does such a login reach the value's routine the line save calls (it locks the header).
SELECT pg_temp.comprueba_filas(2, r = x.esperado, format('%s writes the value: %s', x.login, r))
  FROM (VALUES ('qpv_val_sin', 'P0001 No se encontró la información del usuario: qpv_val_sin, IMPOSIBLE UTILIZAR EL SISTEMA.'),
               ('qpv_val_ped', 'ok')) x(login, esperado)
 CROSS JOIN LATERAL pg_temp.como(x.login, $$SELECT pv_vale_dev_valor('E01', 'S01', 2)$$) r;
CREATE TEMPORARY TABLE autorizaciones (login text, vale integer, esperado text, n serial);
INSERT INTO autorizaciones (login, vale, esperado) VALUES
    ('qpv_val_ped', 2, 'P0001 El usuario qpv_val_ped no tiene el permiso PERMITE_FAC para esta operación'),
    ('qpv_val_fac', 3, 'P0001 No se puede autorizar el vale porque no tiene mercadería definida.'),
    ('qpv_val_fac', 99, 'P0001 Se detectó que el vale 99 ya no está pendiente, IMPOSIBLE AUTORIZARLO'),
    ('qpv_val_fac', 2, 'ok');
SELECT pg_temp.comprueba_filas(4, r = (a).esperado, format('authorise %s gives %s', a, r))
  FROM (SELECT a FROM autorizaciones a ORDER BY a.n) q(a)
 CROSS JOIN LATERAL pg_temp.como((a).login, format($$CALL pv_autoriza_vale('E01', 'S01', %s)$$, (a).vale)) r;
-- The warehouse's row is there already (its reserve and transit stay), the location's is made.
INSERT INTO PV_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP, RESERVA_BP, TRANSITO_BP)
VALUES ('E01', 'B1', 'P1', 1, 2, 3);
CALL pv_autoriza_vale('E01', 'S01', 2);
SELECT pg_temp.comprueba_fila(ESTADO_VALE = 'A' AND VALOR_VALE = 115.88 AND SALDO_VALE = 115.88,
                              'authorised: its value is its balance: ' || SALDO_VALE)
  FROM PV_VALE_DEV_ENC WHERE NUMERO_VALE = 2;
SELECT pg_temp.comprueba_fila((DISPONIBLE_UP, RESERVA_UP, TRANSITO_UP, b.DISPONIBLE_BP, b.RESERVA_BP, b.TRANSITO_BP)
                              = (16, 0, 0, 17, 2, 3),
                              'the goods entered the stock copy: ' || row(u.*)::text || ' ' || row(b.*)::text)
  FROM PV_UBICACION_PRODUCTO u, PV_BODEGA_PRODUCTO b
 WHERE u.CODIGO_PRODUCTO = 'P1' AND u.CODIGO_BODEGA = 'B1' AND u.CODIGO_UBICA = 'U1' AND b.CODIGO_PRODUCTO = 'P1' AND b.CODIGO_BODEGA = 'B1';
-- An authorised voucher stays as it is.
CREATE TEMPORARY TABLE cerrados (sentencia text, esperado text);
INSERT INTO cerrados VALUES
    ($$CALL pv_autoriza_vale('E01', 'S01', 2)$$, 'P0001 Se detectó que el vale 2 ya no está pendiente, IMPOSIBLE AUTORIZARLO'),
    ($$UPDATE PV_VALE_DEV_ENC SET OBSERVACION_VALE = 'otra' WHERE NUMERO_VALE = 2$$,
     'P0001 Se detectó que el documento E01-S01-2 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    ($$UPDATE PV_VALE_DEV_ENC SET ESTADO_VALE = 'P' WHERE NUMERO_VALE = 2$$,
     'P0001 Se detectó que el documento E01-S01-2 no puede pasar del estado A al estado P'),
    ($$DELETE FROM PV_VALE_DEV_ENC WHERE NUMERO_VALE = 2$$,
     'P0001 Se detectó que el documento E01-S01-2 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    ($$CALL abc_pv_vale_dev_det('E01', 'S01', 2, 'P1', 'UNI', 'B1', 'U1', 9, 'BUENO', 50)$$,
     'P0001 Se detectó que el documento E01-S01-2 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    ($$DELETE FROM PV_VALE_DEV_DET WHERE NUMERO_VALE = 2$$,
     'P0001 Se detectó que el documento E01-S01-2 ya no está pendiente, IMPOSIBLE MODIFICARLO');
SELECT pg_temp.comprueba_filas(6, pg_temp.error_de(c.sentencia) = c.esperado, format('%s gives %s', c.sentencia, pg_temp.error_de(c.sentencia)))
  FROM cerrados c;

-- Vouchers as payments: an authorised one of the sale's customer with balance; a delete, an order
-- deleted and an invoice cancelled give the balance back.
CREATE FUNCTION pg_temp.venta(n integer, cliente integer, efectivo numeric DEFAULT 0) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    CALL abc_pv_factura_enc(1, 'E01', 'S01', n, 'CAJ01', '2026-03-02', 12, 0, 0, 0, cliente::text || cliente || cliente, cliente, 'PUB', 'V1', 'GTQ', 1, 1, 1,
                            efectivo, 'Cliente', 'Ciudad');
    CALL abc_pv_factura_det('E01', 'S01', n, NULL, NULL, NULL, NULL, NULL, 'P1', 'UNI', 10, NULL, NULL);
    INSERT INTO PV_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA,
                                    CODIGO_PRODUCTO, CODIGO_UM, UM_SOLICITADA, RESERVA_UM, RESERVA_ST)
    VALUES ('E01', 'S01', n, 'B1', 'U1', 'P1', 'UNI', 'UNI', 10, 0);
END
$$;
SELECT pg_temp.venta(1, 7, 0.5), pg_temp.venta(2, 8), pg_temp.venta(3, 7);
CREATE TEMPORARY TABLE pagos (venta integer, vale text, monto numeric, esperado text, n serial);
INSERT INTO pagos (venta, vale, monto, esperado) VALUES
    (2, '2', 10, 'P0001 El vale 2 no está disponible para el cliente 8 o su saldo no cubre 10.00'),       -- another customer's
    (1, '1', 5, 'P0001 El vale 1 no está disponible para el cliente 7 o su saldo no cubre 5.00'),         -- pending
    (1, '99', 5, 'P0001 El vale 99 no está disponible para el cliente 7 o su saldo no cubre 5.00'),
    (1, '2', 115.89, 'P0001 El vale 2 no está disponible para el cliente 7 o su saldo no cubre 115.89'),  -- short
    (1, '2', 90, 'ok'),
    (3, '2', 20, 'ok'),
    (1, '2', 5.88, 'ok'),
    (1, '2', 0.01, 'P0001 El vale 2 no está disponible para el cliente 7 o su saldo no cubre 0.01');
WITH x AS MATERIALIZED (
    SELECT p, pg_temp.error_de(format($$INSERT INTO PV_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO,
                                        CODIGO_TIPO_PAGO, SECUENCIA_OTRO, LLAVE1, MONTO_OTRO)
                                        VALUES ('E01', 'S01', %s, 'VAL', %s, %L, %s)$$, (p).venta, (p).n, (p).vale, (p).monto)) AS obtenido
      FROM (SELECT p FROM pagos p ORDER BY p.n) q)
SELECT pg_temp.comprueba_filas(8, x.obtenido = (x.p).esperado, format('payment %s gives %s', x.p, x.obtenido)) FROM x;
CREATE FUNCTION pg_temp.saldo() RETURNS numeric
    LANGUAGE sql RETURN (SELECT trim_scale(SALDO_VALE) FROM PV_VALE_DEV_ENC WHERE NUMERO_VALE = 2);
SELECT pg_temp.comprueba(pg_temp.saldo() = 0, 'the balance spent: ' || pg_temp.saldo());
CREATE TEMPORARY TABLE devueltos (sentencia text, esperado numeric, n serial);
INSERT INTO devueltos (sentencia, esperado) VALUES
    ($$DELETE FROM PV_FACTURA_OTROS WHERE SECUENCIA_INGRESO = 1 AND MONTO_OTRO = 5.88$$, 5.88),
    ($$UPDATE PV_FACTURA_OTROS SET MONTO_OTRO = 10.5 WHERE SECUENCIA_INGRESO = 1 AND MONTO_OTRO = 90$$, 85.38),
    ($$UPDATE PV_FACTURA_OTROS SET MONTO_OTRO = 90 WHERE SECUENCIA_INGRESO = 1 AND MONTO_OTRO = 10.5$$, 5.88),
    ($$DELETE FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 3$$, 25.88),
    ($$INSERT INTO PV_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_TIPO_PAGO, SECUENCIA_OTRO, LLAVE1,
                                     MONTO_OTRO) VALUES ('E01', 'S01', 1, 'VAL', 20, '2', 10)$$, 15.88),
    ($$SELECT FROM pv_facturacion('E01', 'S01', 'CAJ01', 1, 'B', NULL)$$, 15.88),
    ($$CALL pv_anula_factura('E01', 'S01', 1, 'ERROR', NULL, NULL)$$, 115.88);
WITH x AS MATERIALIZED (SELECT d, pg_temp.error_de((d).sentencia) AS estado, pg_temp.saldo() AS obtenido
                          FROM (SELECT d FROM devueltos d ORDER BY d.n) q)
SELECT pg_temp.comprueba_filas(7, x.estado = 'ok' AND x.obtenido = (x.d).esperado,
                               format('%s: %s, balance %s', (x.d).sentencia, x.estado, x.obtenido)) FROM x;

-- A voucher amount is spent once wherever its payment row goes: paid on a sale, moved into a cash
-- receipt, the sale issued and cancelled, the end of day's marks. Its value is always its balance
-- plus what live sales and authorised receipts hold of it.
INSERT INTO PV_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_CORTA_TIPO_PAGO, TIPO_COL1, TITULO_COL1,
                               TIPO_PAGO_ESPECIAL)
VALUES ('E01', 'REC', 'Recibo', 'N', 'Recibo', 'R');
CREATE FUNCTION pg_temp.cuadra_vale(paso text) RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    valor numeric;
    saldo numeric;
    ventas numeric;
    recibos numeric;
BEGIN
    SELECT v.VALOR_VALE, v.SALDO_VALE INTO valor, saldo FROM PV_VALE_DEV_ENC v WHERE v.NUMERO_VALE = 2;
    SELECT coalesce(sum(o.MONTO_OTRO), 0) INTO ventas FROM PV_FACTURA_OTROS o
      JOIN PV_FACTURA_ENC f USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO)
     WHERE o.CODIGO_TIPO_PAGO = 'VAL' AND o.LLAVE1 = '2' AND f.ESTADO_FACTURA <> 'X';
    SELECT coalesce(sum(o.MONTO_OTRO), 0) INTO recibos FROM PV_RECIBO_CAJA_OTROS o
      JOIN PV_RECIBO_CAJA_ENC r USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO)
     WHERE o.CODIGO_TIPO_PAGO = 'VAL' AND o.LLAVE1 = '2' AND r.ESTADO_RECIBO = 'A';
    PERFORM pg_temp.comprueba(valor = saldo + ventas + recibos,
                              format('%s: voucher value %s, balance %s, in sales %s, in receipts %s', paso,
                                     trim_scale(valor), trim_scale(saldo), trim_scale(ventas), trim_scale(recibos)));
END
$$;
SELECT pg_temp.venta(4, 7, 5);
INSERT INTO PV_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_TIPO_PAGO, SECUENCIA_OTRO, LLAVE1, MONTO_OTRO)
VALUES ('E01', 'S01', 4, 'VAL', 1, '2', 10);
SELECT pg_temp.cuadra_vale('paid on the sale');
SELECT pg_temp.comprueba(pv_genera_recibo('E01', 'S01', 4) IS NOT NULL, 'a receipt made from the sale');
SELECT pg_temp.cuadra_vale('moved into the receipt');
SELECT pg_temp.comprueba_fila(pg_temp.saldo() = 105.88 AND r.MONTO_TOTAL = 15 AND r.SALDO_RECIBO = 0 AND o.MONTO_OTRO = 15,
                              format('the receipt holds the cash and the voucher and pays the sale: voucher %s, receipt %s/%s',
                                     pg_temp.saldo(), r.MONTO_TOTAL, r.SALDO_RECIBO))
  FROM PV_RECIBO_CAJA_ENC r
  JOIN PV_FACTURA_OTROS o ON o.SECUENCIA_INGRESO = r.SECUENCIA_INGRESO_ORIGEN AND o.CODIGO_TIPO_PAGO = 'REC'
 WHERE r.SECUENCIA_INGRESO_ORIGEN = 4;
INSERT INTO PV_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_TIPO_PAGO, SECUENCIA_OTRO, LLAVE1, MONTO_OTRO)
SELECT 'E01', 'S01', 4, 'VAL', 2, '2', sum(d.VALOR_TOTAL) - 15 FROM PV_FACTURA_DET d WHERE d.SECUENCIA_INGRESO = 4;
SELECT pg_temp.cuadra_vale('the rest paid with it');
SELECT pg_temp.comprueba(pg_temp.error_de($$SELECT FROM pv_facturacion('E01', 'S01', 'CAJ01', 4, 'B', NULL)$$) = 'ok', 'issued');
SELECT pg_temp.cuadra_vale('issued');
CALL pv_anula_factura('E01', 'S01', 4, 'ERROR', NULL, NULL);
SELECT pg_temp.cuadra_vale('cancelled');
SELECT pg_temp.comprueba_fila(pg_temp.saldo() = 105.88 AND r.SALDO_RECIBO = 15,
                              format('the cancellation gives the voucher its own row back, the receipt its amount: %s, %s',
                                     pg_temp.saldo(), r.SALDO_RECIBO))
  FROM PV_RECIBO_CAJA_ENC r WHERE r.SECUENCIA_INGRESO_ORIGEN = 4;
UPDATE PV_FACTURA_ENC SET ACTUALIZADO_A_CENTRAL = 1 WHERE ACTUALIZADO_A_CENTRAL = 0;
UPDATE PV_VALE_DEV_ENC SET ACTUALIZADO_A_CENTRAL = 1 WHERE ACTUALIZADO_A_CENTRAL = 0;
SELECT pg_temp.cuadra_vale('marked sent at the end of day');

-- Lines saved and the sale issued in one transaction: the totals owed to the lines are made while
-- it is pending, so the commit's deferred work finds nothing the guard refuses.
SELECT pg_temp.venta(5, 7, 1000);
SELECT pg_temp.comprueba(pg_temp.error_de($$SELECT FROM pv_facturacion('E01', 'S01', 'CAJ01', 5, 'B', NULL)$$) = 'ok',
                         'issued with its lines in the same transaction');
SELECT pg_temp.comprueba(pg_temp.error_de('SET CONSTRAINTS ALL IMMEDIATE') = 'ok',
                         'the commit''s deferred work: ' || pg_temp.error_de('SET CONSTRAINTS ALL IMMEDIATE'));
SELECT pg_temp.comprueba_fila(f.ESTADO_FACTURA = 'F' AND f.MONTO_TOTAL = (SELECT sum(d.VALOR_TOTAL) FROM PV_FACTURA_DET d
                                                                           WHERE d.SECUENCIA_INGRESO = 5),
                              'the issued sale''s total is its lines'': ' || f.MONTO_TOTAL)
  FROM PV_FACTURA_ENC f WHERE f.SECUENCIA_INGRESO = 5;

-- The line saves of a voucher and of a sale, their reservations' save and reads, the triggers and
-- stock routines they run, the sale's reads, number, issue and cancellation and the voucher's
-- authorisation keep their plans by key for the connection (sequential scans off): a plan made
-- while the lines' and reservations' tables were small would read them whole as the day's
-- vouchers and sales grow. The internal stock and reserved-sum routines run in the context of their
-- callers (the reservations' after trigger, the line's sums again), which read by key; no login
-- may call them, and they set nothing of their own.
SELECT pg_temp.comprueba_filas(16, 'enable_seqscan=off' = ANY (p.proconfig), p.proname || ' reads by key')
  FROM pg_proc p
 WHERE p.pronamespace = 'public'::regnamespace
   AND p.proname IN ('abc_pv_vale_dev_det', 'pv_vale_dev_det_antes', 'abc_pv_factura_det', 'pv_factura_det_graba',
                     'pv_factura_reserva_graba', 'pv_factura_reserva_antes', 'pv_factura_reserva_despues', 'pv_reserva',
                     'pv_facturacion', 'pv_anula_factura', 'pv_autoriza_vale', 'pv_factura_secuencia',
                     'pv_factura_reserva_lee', 'pv_factura_por_reservar', 'pv_factura_lee', 'pv_factura_lee_lineas');
SELECT pg_temp.comprueba_filas(2, p.proconfig IS NULL AND NOT p.prosecdef
                                  AND NOT has_function_privilege('qev_pv_usuarios', p.oid, 'EXECUTE')
                                  AND NOT has_function_privilege('qev_administradores', p.oid, 'EXECUTE'),
                               p.proname || ' is internal, in its caller''s context')
  FROM pg_proc p
 WHERE p.pronamespace = 'public'::regnamespace AND p.proname IN ('pv_existencia', 'pv_reserva_lineas');
