-- Checks of sales orders, on a copy of the central template: the saves, the reservations (each
-- event and each refusal), converting orders into posted invoices, cancelling their invoices and
-- cancelling orders, and quoted prices. Run by ./qev test inside a transaction that is rolled back.
-- Every step of a table of steps is followed by the ledger check.

\set ON_ERROR_STOP 1

-- Company PED, branch S1 with the invoicing warehouses B1 (locations U1, U2) and B2 (U1), B3 of
-- another use (U1); branch S2 with B5. Quetzales and dollars at 7.75, IVA 12 %. Products PP (units
-- and boxes of 12), PB, and the service SRV. Conditions CRE (30 days) and CON (cash). Series FC
-- (typed numbers), FA (numbered from its range).
SELECT pg_temp.empresa_facturacion('PED', 'Pedidos',
                                   ARRAY['S1 B1 Uno A S U1 U2', 'S1 B2 Dos A S U1', 'S1 B3 Otra A N U1', 'S2 B5 Norte A S U1'],
                                   ARRAY['PP P 0 PRO UNI:1 CAJ:12', 'PB P 0 PRO UNI:1', 'SRV P 4 SER UNI:1']);
INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO)
VALUES ('PED', 'CON', 'Contado', 0), ('PED', 'CRE', 'Crédito', 30);
INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE,
                        EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA,
                        CODIGO_NIVEL_PRECIO, CODIGO_CONDICION, PAGA_EN_CHEQUES)
VALUES ('PED', 1, 'Cliente', '2020-01-01', 0, 'N', 'S', 'L', 'I', 'GEN', 'GTQ', 'PUB', 'CRE', 'S');
INSERT INTO GN_CLIENTE_DESCUENTO (CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_DESCUENTO, TIPO_DISPOSITIVO, DESCUENTO_CLIENTE,
                                  ESTADO_DESCUENTO)
VALUES ('PED', 1, 'TAR-10', 'B', 10, 'A');
INSERT INTO GN_BANCO (CODIGO_EMPRESA, CODIGO_BANCO, DESCRIPCION_BANCO) VALUES ('PED', 'BK', 'Banco');
INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO, ESTADO_MOTIVO)
VALUES ('PED', 'ANFAC', 'ERR', 'Error', 'A'), ('PED', 'SOLVT', 'DUP', 'Duplicado', 'A'), ('PED', 'SOLVT', 'VIE', 'Viejo', 'I');
SELECT pg_temp.lista_general('PED', ARRAY['GTQ PP UNI 11.20', 'GTQ PP CAJ 112.00', 'GTQ PB UNI 5.60',
                                     'GTQ SRV UNI 56.00', 'USD PP UNI 2.00']);
INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA,
                      FORMATO_FA, CANTIDAD_DET_FACTURA, ESTADO_SERIE)
VALUES ('PED', 'S1', 'FA', 'Automática', 'A', 'S', 'Factura_Carta', 0, 'A');
INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN,
                                  NUMERO_ACT, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO)
VALUES ('PED', 'S1', 'FA', 1, 500, 599, NULL, 0, 'PED-1', 'A');

SELECT pg_temp.entrada('PED', b, u, p, q, 5)
  FROM (VALUES ('B1', 'U1', 'PP', 10), ('B1', 'U2', 'PP', 4), ('B2', 'U1', 'PP', 6), ('B3', 'U1', 'PP', 50),
               ('B5', 'U1', 'PP', 50), ('B1', 'U1', 'PB', 10)) v(b, u, p, q);

-- An order of S1 dated today numbered by the branch's counter, with lines 'product unit quantity'.
CREATE FUNCTION pg_temp.pedido(lineas text[], condicion text DEFAULT 'CRE', moneda text DEFAULT 'GTQ') RETURNS integer
    LANGUAGE plpgsql AS $$
DECLARE
    numero integer := (SELECT f.numero FROM fa_correlativo('PED', 'S1', 'P', 'S') f);
    l      text;
BEGIN
    CALL abc_fa_pedido_enc(1, 'PED', 'S1', numero, current_date, NULL, 'N', 0, 0, 0, 0, 1, condicion, 'PUB', 'V1', moneda,
                           NULL, NULL, NULL, 0);
    FOREACH l IN ARRAY lineas LOOP
        CALL abc_fa_pedido_det('PED', 'S1', numero, 1, moneda, current_date, 'N', 'PUB', 0, split_part(l, ' ', 1),
                               split_part(l, ' ', 2), split_part(l, ' ', 3)::numeric, NULL);
    END LOOP;
    RETURN numero;
END
$$;
-- A reservation as the form writes it: the control row of the line's unit (when given), then the row
-- of the order's current sequence.
CREATE FUNCTION pg_temp.reserva(numero integer, bodega text, ubica text, producto text, um text, cantidad numeric,
                                linea text DEFAULT NULL) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    IF linea IS NOT NULL THEN
        INSERT INTO TM_PARAMETRO_TRIGGER (PROCESO_ID, CODIGO1_TMP) VALUES (0, linea);
    END IF;
    INSERT INTO FA_PEDIDO_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, CORR_RESERVA, CODIGO_BODEGA, CODIGO_UBICA,
                                   CODIGO_PRODUCTO, CODIGO_UM, RESERVA_UM)
    SELECT 'PED', 'S1', numero, e.CORR_RESERVA, bodega, ubica, producto, um, cantidad
      FROM FA_PEDIDO_ENC e WHERE e.CODIGO_EMPRESA = 'PED' AND e.CODIGO_SUCURSAL = 'S1' AND e.NUMERO_PEDIDO = numero;
END
$$;
-- The form's grid delete of one reservation (warehouse, location, product, unit), after its control row.
CREATE FUNCTION pg_temp.quita(numero integer, bodega text, ubica text, producto text, um text, linea text) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO TM_PARAMETRO_TRIGGER (PROCESO_ID, CODIGO1_TMP) VALUES (0, linea);
    DELETE FROM FA_PEDIDO_RESERVA r
     WHERE r.CODIGO_EMPRESA = 'PED' AND r.CODIGO_SUCURSAL = 'S1' AND r.NUMERO_PEDIDO = numero
       AND r.CORR_RESERVA = (SELECT e.CORR_RESERVA FROM FA_PEDIDO_ENC e
                              WHERE e.CODIGO_EMPRESA = 'PED' AND e.CODIGO_SUCURSAL = 'S1' AND e.NUMERO_PEDIDO = numero)
       AND r.CODIGO_BODEGA = bodega AND r.CODIGO_UBICA = ubica AND r.CODIGO_PRODUCTO = producto AND r.CODIGO_UM = um;
END
$$;
-- An order as 'state sequence | product unit quantity reserved invoiced ...'.
CREATE FUNCTION pg_temp.pedido_es(numero integer) RETURNS text
    LANGUAGE sql AS $$
    SELECT e.ESTADO_PEDIDO || ' ' || e.CORR_RESERVA || ' |'
           || coalesce((SELECT string_agg(format(' %s %s %s %s %s', rtrim(d.CODIGO_PRODUCTO), rtrim(d.CODIGO_UM),
                                                 trim_scale(d.CANTIDAD_ST), trim_scale(d.RESERVA_ST), trim_scale(d.FACTURADO_ST)),
                                          ',' ORDER BY d.CORR_INGRESO)
                          FROM FA_PEDIDO_DET d
                         WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                           AND d.NUMERO_PEDIDO = e.NUMERO_PEDIDO), '')
      FROM FA_PEDIDO_ENC e WHERE e.CODIGO_EMPRESA = 'PED' AND e.CODIGO_SUCURSAL = 'S1' AND e.NUMERO_PEDIDO = numero
$$;
-- A location's stock of PP as 'available reserved'.
CREATE FUNCTION pg_temp.stock(bodega text, ubica text, producto text DEFAULT 'PP') RETURNS text
    LANGUAGE sql AS $$
    SELECT coalesce((SELECT trim_scale(u.DISPONIBLE_UP) || ' ' || trim_scale(u.RESERVA_UP) FROM IN_UBICACION_PRODUCTO u
                      WHERE u.CODIGO_EMPRESA = 'PED' AND u.CODIGO_BODEGA = bodega AND u.CODIGO_UBICA = ubica
                        AND u.CODIGO_PRODUCTO = producto), '0 0')
$$;
CREATE FUNCTION pg_temp.despacho(serie text, numero integer) RETURNS text[]
    LANGUAGE sql AS $$
    SELECT array_agg(format('%s %s %s %s %s', rtrim(r.CODIGO_BODEGA), rtrim(r.CODIGO_UBICA), rtrim(r.CODIGO_PRODUCTO),
                            rtrim(r.CODIGO_UM), trim_scale(r.RESERVA_ST))
                     ORDER BY r.CODIGO_BODEGA, r.CODIGO_UBICA, r.CODIGO_PRODUCTO, r.CODIGO_UM)
      FROM FA_FACTURA_RESERVA r WHERE r.CODIGO_EMPRESA = 'PED' AND r.CODIGO_SERIE = serie AND r.NUMERO_FACTURA = numero
$$;
CREATE FUNCTION pg_temp.factura_es(serie text, numero integer) RETURNS text
    LANGUAGE sql AS $$
    SELECT e.ESTADO_FACTURA || ' ' || e.CORR_RESERVA || ' |'
           || (SELECT string_agg(format(' %s %s %s %s', rtrim(d.CODIGO_PRODUCTO), rtrim(d.CODIGO_UM), trim_scale(d.CANTIDAD_UM),
                                        d.VALOR_TOTAL), ',' ORDER BY d.CORR_INGRESO)
                 FROM FA_FACTURA_DET d
                WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                  AND d.CODIGO_SERIE = e.CODIGO_SERIE AND d.NUMERO_FACTURA = e.NUMERO_FACTURA)
      FROM FA_FACTURA_ENC e WHERE e.CODIGO_EMPRESA = 'PED' AND e.CODIGO_SERIE = serie AND e.NUMERO_FACTURA = numero
$$;
-- Runs a table of steps in order: each statement's outcome ('ok' or SQLSTATE and message) must be
-- the expected one, and after each the ledger agrees with the documents and the checks hold.
CREATE TEMP TABLE paso (n int, sentencia text, esperado text DEFAULT 'ok', despues text DEFAULT 'true');

-- The saves: numbered by the branch's counter, the IVA of the parameters, priced from the list
-- (VAT included), the unit price kept; the totals from the lines.
SELECT pg_temp.pedido(ARRAY['PP UNI 10', 'PP CAJ 1', 'SRV UNI 1']) AS p1 \gset
SET CONSTRAINTS ALL IMMEDIATE;
SET CONSTRAINTS ALL DEFERRED;
SELECT pg_temp.comprueba_fila((e.NUMERO_PEDIDO, e.PORCENTAJE_IVA, e.MONTO_NETO, e.MONTO_TOTAL) = (1, 12, 250, 280),
                              'order 1: ' || row(e.NUMERO_PEDIDO, e.PORCENTAJE_IVA, e.MONTO_NETO, e.MONTO_TOTAL)::text)
  FROM FA_PEDIDO_ENC e WHERE e.CODIGO_EMPRESA = 'PED' AND e.NUMERO_PEDIDO = :p1;
SELECT pg_temp.comprueba(array_agg(format('%s %s %s %s', rtrim(CODIGO_UM), trim_scale(CANTIDAD_ST), PRECIO_BASE, IVA_EN_PRECIO)
                                   ORDER BY CORR_INGRESO) = ARRAY['UNI 10 11.2000 S', 'CAJ 12 112.0000 S', 'UNI 1 56.0000 S'],
                         'the lines keep their list price: ' || array_agg(format('%s %s %s %s', rtrim(CODIGO_UM),
                             trim_scale(CANTIDAD_ST), PRECIO_BASE, IVA_EN_PRECIO) ORDER BY CORR_INGRESO)::text)
  FROM FA_PEDIDO_DET WHERE CODIGO_EMPRESA = 'PED' AND NUMERO_PEDIDO = :p1;

-- The header save refuses a new order while the parameters name no IVA tax, and an unknown mode.
INSERT INTO paso (n, sentencia, esperado) VALUES
    (1, $$UPDATE FA_PARAMETRO SET IMPUESTO_IVA = NULL WHERE CODIGO_EMPRESA = 'PED';
          CALL abc_fa_pedido_enc(1, 'PED', 'S1', 900, current_date, NULL, 'N', 0, 0, 0, 0, 1, 'CRE', 'PUB', 'V1', 'GTQ',
                                 NULL, NULL, NULL, 0)$$,
        'P0001 Se detectó que no ha definido el IMPUESTO QUE IDENTIFICA EL IVA por lo que no podrá continuar hasta que lo defina en GENERALES --> PARAMETROS --> FACTURACION'),
    (2, $$CALL abc_fa_pedido_enc(NULL, 'PED', 'S1', 1)$$, 'P0001 Modo de mantenimiento no válido: NULL');
SELECT pg_temp.pasos('header refusals', 'PED');

-- Reservation events on order 1 (PP in units, 10, and in a box, 12): each event's reserved quantity
-- of the lines and the stock of the locations.
INSERT INTO paso (n, sentencia, despues) VALUES
    (1, $$SELECT pg_temp.reserva(1, 'B1', 'U1', 'PP', 'UNI', 4, 'UNI')$$,
        $$pg_temp.pedido_es(1) = 'P 1 | PP UNI 10 4 0, PP CAJ 12 0 0, SRV UNI 1 0 0' AND pg_temp.stock('B1', 'U1') = '6 4'$$),
    -- The same key again, as the form writes it: its row replaced.
    (2, $$SELECT pg_temp.quita(1, 'B1', 'U1', 'PP', 'UNI', 'UNI'); SELECT pg_temp.reserva(1, 'B1', 'U1', 'PP', 'UNI', 6, 'UNI')$$,
        $$pg_temp.pedido_es(1) = 'P 1 | PP UNI 10 6 0, PP CAJ 12 0 0, SRV UNI 1 0 0' AND pg_temp.stock('B1', 'U1') = '4 6'$$),
    -- The box's line, in units from two warehouses, one of them not for invoicing.
    (3, $$SELECT pg_temp.reserva(1, 'B2', 'U1', 'PP', 'UNI', 6, 'CAJ'); SELECT pg_temp.reserva(1, 'B3', 'U1', 'PP', 'CAJ', 0.5, 'CAJ')$$,
        $$pg_temp.pedido_es(1) = 'P 1 | PP UNI 10 6 0, PP CAJ 12 12 0, SRV UNI 1 0 0' AND pg_temp.stock('B2', 'U1') = '0 6'
          AND pg_temp.stock('B3', 'U1') = '44 6'$$),
    -- A grid delete.
    (4, $$SELECT pg_temp.quita(1, 'B2', 'U1', 'PP', 'UNI', 'CAJ')$$,
        $$pg_temp.pedido_es(1) = 'P 1 | PP UNI 10 6 0, PP CAJ 12 6 0, SRV UNI 1 0 0' AND pg_temp.stock('B2', 'U1') = '6 0'$$),
    -- A bulk delete without control rows, as the cancellation sends it.
    (6, $$DELETE FROM FA_PEDIDO_RESERVA WHERE CODIGO_EMPRESA = 'PED' AND NUMERO_PEDIDO = 1$$,
        $$pg_temp.pedido_es(1) = 'P 1 | PP UNI 10 0 0, PP CAJ 12 0 0, SRV UNI 1 0 0' AND pg_temp.stock('B1', 'U1') = '10 0'
          AND pg_temp.stock('B3', 'U1') = '50 0'$$),
    -- A line deleted takes its reservations with it.
    (7, $$SELECT pg_temp.reserva(1, 'B1', 'U1', 'PP', 'CAJ', 0.5, 'CAJ'); CALL fa_pedido_det_elimina('PED', 'S1', 1, 'PP', 'CAJ')$$,
        $$pg_temp.pedido_es(1) = 'P 1 | PP UNI 10 0 0, SRV UNI 1 0 0' AND pg_temp.stock('B1', 'U1') = '10 0'$$),
    -- The product's only line needs no control row.
    (8, $$SELECT pg_temp.reserva(1, 'B1', 'U2', 'PP', 'UNI', 4)$$,
        $$pg_temp.pedido_es(1) = 'P 1 | PP UNI 10 4 0, SRV UNI 1 0 0' AND pg_temp.stock('B1', 'U2') = '0 4'$$),
    (9, $$CALL fa_reserva_producto('PED', 'S1', 1, 'PP')$$, $$pg_temp.pedido_es(1) = 'P 1 | PP UNI 10 4 0, SRV UNI 1 0 0'$$);
-- A stale control row: a delete takes it, so a later insert without one is not given it.
INSERT INTO paso (n, sentencia, esperado) VALUES
    (5, $$INSERT INTO TM_PARAMETRO_TRIGGER (PROCESO_ID, CODIGO1_TMP) VALUES (0, 'CAJ');
          DELETE FROM FA_PEDIDO_RESERVA WHERE CODIGO_EMPRESA = 'PED' AND NUMERO_PEDIDO = 1 AND CODIGO_BODEGA = 'B5';
          SELECT pg_temp.reserva(1, 'B1', 'U2', 'PP', 'UNI', 1)$$,
        'P0001 No se pudo determinar la línea del producto a reservar');
SELECT pg_temp.pasos('reservation events', 'PED');

-- Refused reservations and line changes; nothing of them stays.
INSERT INTO paso (n, sentencia, esperado) VALUES
    (1, $$SELECT pg_temp.reserva(1, 'B5', 'U1', 'PP', 'UNI', 1)$$, 'P0001 La bodega B5 no pertenece a la sucursal S1'),
    (2, $$SELECT pg_temp.reserva(1, 'B1', 'U9', 'PP', 'UNI', 1)$$, 'P0001 La ubicación U9 no existe en la bodega B1'),
    (3, $$SELECT pg_temp.reserva(1, 'B1', 'U1', 'PP', 'UNI', -1)$$, 'P0001 La cantidad no puede ser negativa'),
    (4, $$SELECT pg_temp.reserva(1, 'B1', 'U1', 'SRV', 'UNI', 1)$$, 'P0001 El producto SRV es un servicio y no mueve inventario'),
    (5, $$SELECT pg_temp.reserva(1, 'B1', 'U1', 'PP', 'UNI', 7)$$,
        'P0001 La reserva del producto PP excede lo pendiente de reservar del pedido 1 (pendiente 6)'),
    (6, $$SELECT pg_temp.reserva(1, 'B2', 'U1', 'PP', 'UNI', 5); SELECT pg_temp.reserva(1, 'B2', 'U1', 'PB', 'UNI', 1)$$,
        'P0001 No se pudo determinar la línea del producto a reservar'),
    (7, $$CALL abc_fa_pedido_det('PED', 'S1', 1, NULL, NULL, NULL, NULL, NULL, NULL, 'PP', 'UNI', 3, NULL)$$,
        'P0001 La cantidad del producto PP no puede ser menor que lo reservado y facturado (4)'),
    (8, $$INSERT INTO FA_PEDIDO_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, CORR_RESERVA, CODIGO_BODEGA,
                                         CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, RESERVA_UM)
          VALUES ('PED', 'S1', 1, 2, 'B1', 'U1', 'PP', 'UNI', 1)$$,
        'P0001 La reserva debe ser de la secuencia vigente del pedido 1 (1)');
SELECT pg_temp.pasos('reservations refused', 'PED');
-- Beyond a location's stock: B1/U2 holds 4 and order 1 reserved them.
SELECT pg_temp.pedido(ARRAY['PP UNI 20']) AS p2 \gset
INSERT INTO paso (n, sentencia, esperado) VALUES
    (1, $$SELECT pg_temp.reserva(2, 'B1', 'U2', 'PP', 'UNI', 1)$$,
        'P0001 No hay existencia disponible del producto PP en la ubicación U2 de la bodega B1 (disponible 0)');
SELECT pg_temp.pasos('beyond stock', 'PED');

-- Conversions. Order 2 (credit): 10 reserved in two warehouses with a typed number in FC ('M'):
-- an invoice of those 10 goes out of them, order 'R'; the rest reserved and invoiced in FA, whose
-- range numbers it: order 'F'. Order 1's 4 at B1/U2 stay reserved all along.
INSERT INTO paso (n, sentencia, esperado, despues) VALUES
    (1, $$SELECT * FROM fa_pedido_a_factura('PED', 'S1', 2, 'FC', 71)$$, 'P0001 El pedido 2 no tiene mercadería reservada para facturar', 'true'),
    (2, $$SELECT pg_temp.reserva(2, 'B1', 'U1', 'PP', 'UNI', 6); SELECT pg_temp.reserva(2, 'B2', 'U1', 'PP', 'UNI', 4)$$, 'ok',
        $$pg_temp.pedido_es(2) = 'P 1 | PP UNI 20 10 0'$$),
    (3, $$SELECT * FROM fa_pedido_a_factura('PED', 'S1', 2, 'FC', NULL)$$, 'P0001 El número de la factura debe ser mayor que cero', 'true'),
    (4, $$SELECT * FROM fa_pedido_a_factura('PED', 'S1', 2, 'FC', 71)$$, 'ok',
        $$pg_temp.pedido_es(2) = 'R 2 | PP UNI 20 0 10' AND pg_temp.factura_es('FC', 71) = 'F 1 | PP UNI 10 112.0000'
          AND pg_temp.despacho('FC', 71) = ARRAY['B1 U1 PP UNI 6', 'B2 U1 PP UNI 4'] AND pg_temp.stock('B1', 'U1') = '4 0'
          AND pg_temp.stock('B2', 'U1') = '2 0' AND pg_temp.stock('B1', 'U2') = '0 4'
          AND EXISTS (SELECT FROM FA_PEDIDO_FACTURA WHERE CODIGO_EMPRESA = 'PED' AND NUMERO_FACTURA = 71 AND NUMERO_PEDIDO = 2)$$),
    (5, $$SELECT * FROM fa_pedido_a_factura('PED', 'S1', 2, 'FC', 72)$$, 'P0001 El pedido 2 no tiene mercadería reservada para facturar', 'true'),
    (6, $$SELECT pg_temp.reserva(2, 'B1', 'U1', 'PP', 'UNI', 4); SELECT pg_temp.reserva(2, 'B2', 'U1', 'PP', 'UNI', 2);
          SELECT pg_temp.reserva(2, 'B3', 'U1', 'PP', 'UNI', 4)$$, 'ok',
        $$pg_temp.pedido_es(2) = 'R 2 | PP UNI 20 10 10'$$),
    (7, $$SELECT pg_temp.comprueba_fila(n = 500, 'the range''s number') FROM fa_pedido_a_factura('PED', 'S1', 2, 'FA') x(n)$$, 'ok',
        $$pg_temp.pedido_es(2) = 'F 3 | PP UNI 20 0 20' AND pg_temp.despacho('FA', 500) = ARRAY['B1 U1 PP UNI 4', 'B2 U1 PP UNI 2', 'B3 U1 PP UNI 4']
          AND pg_temp.stock('B3', 'U1') = '46 0'$$),
    (8, $$SELECT * FROM fa_pedido_a_factura('PED', 'S1', 2, 'FA')$$,
        'P0001 Se detectó que el pedido 2 ya no está pendiente de facturar, IMPOSIBLE FACTURARLO', 'true'),
    -- Header changes of an invoiced order, its lines below what was invoiced, deleting them: refused.
    (9, $$CALL fa_anula_factura('PED', 'S1', 'FA', 500, 'ERR', NULL)$$, 'ok', $$pg_temp.pedido_es(2) = 'R 3 | PP UNI 20 0 10'$$),
    (10, $$CALL abc_fa_pedido_enc(3, 'PED', 'S1', 2, current_date, NULL, 'N', 0, 0, 0, 0, 1, 'CRE', 'PUB', 'V1', 'USD', NULL, NULL, NULL, 0)$$,
        'P0001 El pedido 2 ya se facturó en parte: no se puede cambiar el cliente, la moneda, el nivel, los descuentos ni el destino', 'true'),
    (11, $$CALL abc_fa_pedido_det('PED', 'S1', 2, NULL, NULL, NULL, NULL, NULL, NULL, 'PP', 'UNI', 9, NULL)$$,
         'P0001 La cantidad del producto PP no puede ser menor que lo reservado y facturado (10)', 'true'),
    (12, $$CALL fa_pedido_det_elimina('PED', 'S1', 2, 'PP', 'UNI')$$, 'P0001 El producto PP ya se facturó en parte, IMPOSIBLE ELIMINARLO', 'true'),
    -- Its first invoice cancelled too: the order pending again, the goods back where they left from.
    (13, $$CALL fa_anula_factura('PED', 'S1', 'FC', 71, 'ERR', NULL)$$, 'ok',
         $$pg_temp.pedido_es(2) = 'P 3 | PP UNI 20 0 0' AND pg_temp.stock('B1', 'U1') = '10 0' AND pg_temp.stock('B2', 'U1') = '6 0'$$);
SELECT pg_temp.pasos('conversions', 'PED');

-- Services and cash: a cash order is refused while a goods line is not exactly reserved; its
-- payments move to its invoice, the services are invoiced whole.
SELECT pg_temp.pedido(ARRAY['PP UNI 2', 'SRV UNI 1'], 'CON') AS p3 \gset
INSERT INTO paso (n, sentencia, esperado, despues) VALUES
    (0, $$SELECT pg_temp.reserva(3, 'B1', 'U1', 'PP', 'UNI', 1)$$, 'ok', 'true'),
    (1, $$SELECT * FROM fa_pedido_a_factura('PED', 'S1', 3, 'FC', 80)$$,
        'P0001 Para los documentos con PAGO DE CONTADO, no se permite dejar productos reservados parcialmente. POR FAVOR COMPLETE LA RESERVA O CAMBIE LA CANTIDAD PEDIDA PARA PODER GENERAR LA FACTURA',
        'true'),
    (2, $$SELECT pg_temp.reserva(3, 'B2', 'U1', 'PP', 'UNI', 1);
          INSERT INTO FA_PEDIDO_CHEQUE (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, CODIGO_BANCO, SERIE_CHEQUE, NUMERO_CHEQUE,
                                        FECHA_CHEQUE, MONTO_CHEQUE) VALUES ('PED', 'S1', 3, 'BK', 'A', 1, current_date, 78.40);
          SELECT * FROM fa_pedido_a_factura('PED', 'S1', 3, 'FC', 80)$$, 'ok',
        $$pg_temp.pedido_es(3) = 'F 2 | PP UNI 2 0 2, SRV UNI 1 0 1' AND pg_temp.factura_es('FC', 80) = 'F 1 | PP UNI 2 22.4000, SRV UNI 1 56.0000'
          AND (SELECT MONTO_CHEQUE FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'PED' AND CODIGO_SERIE = 'FC' AND NUMERO_FACTURA = 80) = 78.40
          AND NOT EXISTS (SELECT FROM FA_PEDIDO_CHEQUE WHERE CODIGO_EMPRESA = 'PED' AND NUMERO_PEDIDO = 3)$$);
SELECT pg_temp.pasos('cash', 'PED');

-- Automatic dispatch ('A'): every line's pending, the goods from their reservations first and the
-- rest from the largest invoicing locations; a part of a line priced from its own price; the
-- series' line limit and a shortage refuse the whole conversion.
UPDATE FA_PARAMETRO SET DESPACHO_AUTOMATICO = 'A' WHERE CODIGO_EMPRESA = 'PED';
SELECT pg_temp.pedido(ARRAY['PP UNI 8', 'PB UNI 2']) AS p4 \gset
INSERT INTO paso (n, sentencia, esperado, despues) VALUES
    (1, $$UPDATE GN_SERIE SET CANTIDAD_DET_FACTURA = 1 WHERE CODIGO_EMPRESA = 'PED' AND CODIGO_SERIE = 'FC';
          SELECT pg_temp.reserva(4, 'B3', 'U1', 'PP', 'UNI', 3); SELECT * FROM fa_pedido_a_factura('PED', 'S1', 4, 'FC', 90)$$,
        'P0001 La serie FC admite 1 líneas por factura y la factura 90 tiene 2, IMPOSIBLE FACTURARLA', 'true'),
    (2, $$UPDATE GN_SERIE SET CANTIDAD_DET_FACTURA = 0 WHERE CODIGO_EMPRESA = 'PED' AND CODIGO_SERIE = 'FC';
          SELECT pg_temp.reserva(4, 'B3', 'U1', 'PP', 'UNI', 3); SELECT * FROM fa_pedido_a_factura('PED', 'S1', 4, 'FC', 90)$$, 'ok',
        $$pg_temp.pedido_es(4) = 'F 2 | PP UNI 8 0 8, PB UNI 2 0 2'
          AND pg_temp.despacho('FC', 90) = ARRAY['B1 U1 PB UNI 2', 'B1 U1 PP UNI 5', 'B3 U1 PP UNI 3']$$),
    (3, $$SELECT pg_temp.pedido(ARRAY['PP UNI 30']); SELECT * FROM fa_pedido_a_factura('PED', 'S1', 5, 'FC', 91)$$,
        'P0001 No hay existencia disponible del producto PP en las bodegas de facturación de la sucursal S1 (disponible 9)', 'true');
SELECT pg_temp.pasos('automatic dispatch', 'PED');
SELECT pg_temp.pedido(ARRAY['PP UNI 3']) AS p5 \gset
SELECT pg_temp.reserva(:p5, 'B1', 'U1', 'PP', 'UNI', 1);
UPDATE FA_PARAMETRO SET DESPACHO_AUTOMATICO = 'M' WHERE CODIGO_EMPRESA = 'PED';
SELECT pg_temp.comprueba_fila(pg_temp.factura_es('FC', 92) = 'F 1 | PP UNI 1 11.2000', 'a part priced from the line''s price: '
                              || pg_temp.factura_es('FC', 92))
  FROM fa_pedido_a_factura('PED', 'S1', :p5, 'FC', 92);

-- Cancelling orders: only from 'P', with an active SOLVT reason; the reservations deleted and the
-- state changed in one transaction free the stock; a change to 'X' with reservations left frees it
-- too; a cancelled order is not converted.
SELECT pg_temp.pedido(ARRAY['PP UNI 5']) AS p7 \gset
SELECT pg_temp.reserva(:p7, 'B1', 'U1', 'PP', 'UNI', 2), pg_temp.reserva(:p7, 'B3', 'U1', 'PP', 'UNI', 3);
INSERT INTO paso (n, sentencia, esperado, despues) VALUES
    (1, format($$UPDATE FA_PEDIDO_ENC SET ESTADO_PEDIDO = 'X', VALOR_MOTIVO = 'VIE' WHERE CODIGO_EMPRESA = 'PED' AND NUMERO_PEDIDO = %s$$, :p7),
        'P0001 No existe el motivo de anulación VIE', 'true'),
    (2, format($$UPDATE FA_PEDIDO_ENC SET ESTADO_PEDIDO = 'X', VALOR_MOTIVO = 'DUP', OBS_CANCELACION = 'Dos veces'
                  WHERE CODIGO_EMPRESA = 'PED' AND NUMERO_PEDIDO = %s$$, :p7), 'ok',
        format($$pg_temp.pedido_es(%s) = 'X 1 | PP UNI 5 5 0' AND pg_temp.stock('B3', 'U1') = '47 0'
                 AND (SELECT USUARIO_CANCELO = qev_usuario() AND FECHA_CANCELO IS NOT NULL FROM FA_PEDIDO_ENC
                       WHERE CODIGO_EMPRESA = 'PED' AND NUMERO_PEDIDO = %s)$$, :p7, :p7)),
    (3, format($$SELECT * FROM fa_pedido_a_factura('PED', 'S1', %s, 'FC', 95)$$, :p7),
        format('P0001 Se detectó que el pedido %s ya no está pendiente de facturar, IMPOSIBLE FACTURARLO', :p7), 'true'),
    (4, $$UPDATE FA_PEDIDO_ENC SET ESTADO_PEDIDO = 'X', VALOR_MOTIVO = 'DUP' WHERE CODIGO_EMPRESA = 'PED' AND NUMERO_PEDIDO = 2;
          SELECT pg_temp.reserva(2, 'B1', 'U1', 'PP', 'UNI', 1)$$,
        'P0001 Se detectó que el documento PED-S1-2 ya no está pendiente, IMPOSIBLE MODIFICARLO', 'true');
SELECT pg_temp.pasos('cancelling', 'PED');
-- From 'R' it is refused.
SELECT pg_temp.pedido(ARRAY['PP UNI 4']) AS p8 \gset
SELECT pg_temp.reserva(:p8, 'B1', 'U1', 'PP', 'UNI', 1);
SELECT n FROM fa_pedido_a_factura('PED', 'S1', :p8, 'FC', 96) x(n);
SELECT pg_temp.comprueba(pg_temp.error_de(format($$UPDATE FA_PEDIDO_ENC SET ESTADO_PEDIDO = 'X', VALOR_MOTIVO = 'DUP'
                                                  WHERE CODIGO_EMPRESA = 'PED' AND NUMERO_PEDIDO = %s$$, :p8))
                         = format('P0001 Se detectó que el documento PED-S1-%s no puede pasar del estado R al estado X', :p8),
                         'an order invoiced in part is not cancelled');
SELECT pg_temp.comprueba(pg_temp.error_de(format($$INSERT INTO FA_PEDIDO_DESCUENTO VALUES ('PED', 'S1', %s, 'TAR-10')$$, :p8))
                         = format('P0001 El pedido %s ya se facturó en parte: no se puede cambiar el cliente, la moneda, el nivel, los descuentos ni el destino', :p8),
                         'nor is its discount changed by a device');

-- Quoted prices: a quoted line is priced from its own price at each save and at a change of
-- discounts (a device of 10 % written), from the list (its mark cleared) once the currency changes.
SELECT pg_temp.pedido(ARRAY['PP UNI 2']) AS p9 \gset
UPDATE FA_PEDIDO_DET SET PRECIO_BASE = 10, PRECIO_COTIZADO = 'S' WHERE CODIGO_EMPRESA = 'PED' AND NUMERO_PEDIDO = :p9;
CALL abc_fa_pedido_det('PED', 'S1', :p9, NULL, NULL, NULL, NULL, NULL, NULL, 'PP', 'UNI', 3, NULL);
SELECT pg_temp.comprueba_fila((PRECIO_BASE, PRECIO_COTIZADO, VALOR_TOTAL) = (10, 'S', 30), 'a quoted line keeps its price: '
                              || row(PRECIO_BASE, PRECIO_COTIZADO, VALOR_TOTAL)::text)
  FROM FA_PEDIDO_DET WHERE CODIGO_EMPRESA = 'PED' AND NUMERO_PEDIDO = :p9;
INSERT INTO FA_PEDIDO_DESCUENTO VALUES ('PED', 'S1', :p9, 'TAR-10');
SELECT pg_temp.comprueba_fila((PRECIO_BASE, PRECIO_COTIZADO, VALOR_TOTAL) = (10, 'S', 27), 'and at a change of discount: '
                              || row(PRECIO_BASE, PRECIO_COTIZADO, VALOR_TOTAL)::text)
  FROM FA_PEDIDO_DET WHERE CODIGO_EMPRESA = 'PED' AND NUMERO_PEDIDO = :p9;
CALL abc_fa_pedido_enc(3, 'PED', 'S1', :p9, current_date, NULL, 'N', 0, 0, 0, 0, 1, 'CRE', 'PUB', 'V1', 'USD', NULL, NULL, NULL, 0);
SELECT pg_temp.comprueba_fila((PRECIO_BASE, PRECIO_COTIZADO) = (2, 'N'), 'a new currency prices it from the list: '
                              || row(PRECIO_BASE, PRECIO_COTIZADO)::text)
  FROM FA_PEDIDO_DET WHERE CODIGO_EMPRESA = 'PED' AND NUMERO_PEDIDO = :p9;

-- Deleting an order (mode 2) frees its reservations; users write neither headers nor lines.
SELECT pg_temp.pedido(ARRAY['PP UNI 1']) AS p10 \gset
SELECT pg_temp.reserva(:p10, 'B1', 'U1', 'PP', 'UNI', 1);
CALL abc_fa_pedido_enc(2, 'PED', 'S1', :p10);
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM in_verifica_existencias('PED'))
                         AND NOT EXISTS (SELECT FROM FA_PEDIDO_ENC WHERE CODIGO_EMPRESA = 'PED' AND NUMERO_PEDIDO = :p10),
                         'an order deleted frees its stock');
SELECT pg_temp.comprueba(NOT has_table_privilege('qev_usuarios', 'FA_PEDIDO_DET', 'INSERT')
                         AND NOT has_table_privilege('qev_usuarios', 'FA_PEDIDO_ENC', 'INSERT')
                         AND has_column_privilege('qev_usuarios', 'FA_PEDIDO_ENC', 'estado_pedido', 'UPDATE')
                         AND NOT has_column_privilege('qev_usuarios', 'FA_PEDIDO_ENC', 'corr_reserva', 'UPDATE')
                         AND NOT has_column_privilege('qev_usuarios', 'FA_PEDIDO_RESERVA', 'reserva_st', 'UPDATE')
                         AND has_table_privilege('qev_usuarios', 'FA_PEDIDO_RESERVA', 'INSERT'),
                         'the users'' grants on orders');

-- Rights, as the users themselves: a user with OPE makes, reserves and cancels their own orders;
-- another one with OPE changes none of them; AUT converts any. Users write neither headers nor lines
-- directly, change no state but to 'X', and reach no internal routine. (%n: the last order.)
CREATE ROLE qev_ped_ope LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_ped_otro LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_ped_aut LOGIN IN ROLE qev_usuarios;
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT)
VALUES ('qev_ped_ope', 'O', 'O', 1, 0), ('qev_ped_otro', 'T', 'T', 1, 0), ('qev_ped_aut', 'A', 'A', 0, 1);
INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('qev_ped_ope', 'PED'), ('qev_ped_otro', 'PED'), ('qev_ped_aut', 'PED');
CREATE FUNCTION pg_temp.ultimo() RETURNS integer
    LANGUAGE sql AS $$ SELECT max(NUMERO_PEDIDO) FROM FA_PEDIDO_ENC WHERE CODIGO_EMPRESA = 'PED' $$;
GRANT EXECUTE ON FUNCTION pg_temp.error_de(text), pg_temp.pedido(text[], text, text),
                          pg_temp.reserva(integer, text, text, text, text, numeric, text), pg_temp.ultimo() TO PUBLIC;
CREATE TEMP TABLE derecho (n int, usuario text, sentencia text, esperado text);
INSERT INTO derecho VALUES
    (1, 'qev_ped_ope', $$SELECT pg_temp.pedido(ARRAY['PP UNI 2', 'PB UNI 1'])$$, 'ok'),
    (2, 'qev_ped_ope', $$SELECT pg_temp.reserva(pg_temp.ultimo(), 'B1', 'U1', 'PP', 'UNI', 1)$$, 'ok'),
    (3, 'qev_ped_otro', $$SELECT pg_temp.reserva(pg_temp.ultimo(), 'B1', 'U1', 'PB', 'UNI', 1)$$,
        'P0001 El usuario qev_ped_otro no puede modificar el pedido %n'),
    (4, 'qev_ped_otro', $$CALL abc_fa_pedido_det('PED', 'S1', pg_temp.ultimo(), NULL, NULL, NULL, NULL, NULL, NULL, 'PP', 'UNI', 3, NULL)$$,
        'P0001 El usuario qev_ped_otro no puede modificar el pedido %n'),
    (5, 'qev_ped_otro', $$UPDATE FA_PEDIDO_ENC SET ESTADO_PEDIDO = 'X', VALOR_MOTIVO = 'DUP' WHERE CODIGO_EMPRESA = 'PED'
                          AND NUMERO_PEDIDO = pg_temp.ultimo()$$,
        'P0001 El usuario qev_ped_otro no puede anular el pedido %n'),
    (6, 'qev_ped_ope', $$UPDATE FA_PEDIDO_ENC SET ESTADO_PEDIDO = 'F' WHERE CODIGO_EMPRESA = 'PED' AND NUMERO_PEDIDO = pg_temp.ultimo()$$,
        'P0001 El usuario qev_ped_ope no puede modificar el pedido %n'),
    (7, 'qev_ped_ope', $$UPDATE FA_PEDIDO_ENC SET MONTO_TOTAL = 0 WHERE CODIGO_EMPRESA = 'PED'$$,
        '42501 permiso denegado a la tabla fa_pedido_enc'),
    (8, 'qev_ped_ope', $$UPDATE FA_PEDIDO_DET SET FACTURADO_ST = 0 WHERE CODIGO_EMPRESA = 'PED'$$,
        '42501 permiso denegado a la tabla fa_pedido_det'),
    (9, 'qev_ped_ope', $$SELECT fa_pedido_reserva_libera('PED', 'S1', pg_temp.ultimo(), 1, -1)$$,
        '42501 permiso denegado a la función fa_pedido_reserva_libera'),
    (10, 'qev_ped_aut', $$SELECT * FROM fa_pedido_a_factura('PED', 'S1', pg_temp.ultimo(), 'FC', 97)$$, 'ok'),
    (11, 'qev_ped_ope', $$CALL fa_pedido_det_elimina('PED', 'S1', pg_temp.ultimo(), 'PP', 'UNI')$$,
         'P0001 El producto PP ya se facturó en parte, IMPOSIBLE ELIMINARLO'),
    (12, 'qev_ped_ope', $$SELECT pg_temp.pedido(ARRAY['PP UNI 2']); SELECT pg_temp.reserva(pg_temp.ultimo(), 'B3', 'U1', 'PP', 'UNI', 2)$$,
         'ok'),
    (13, 'qev_ped_ope', $$DELETE FROM FA_PEDIDO_RESERVA WHERE CODIGO_EMPRESA = 'PED' AND NUMERO_PEDIDO = pg_temp.ultimo();
                          UPDATE FA_PEDIDO_ENC SET ESTADO_PEDIDO = 'X', VALOR_MOTIVO = 'DUP', OBS_CANCELACION = 'O''Brien'
                           WHERE CODIGO_EMPRESA = 'PED' AND NUMERO_PEDIDO = pg_temp.ultimo()$$, 'ok');
SELECT pg_temp.prueba_derechos('PED', 'SELECT pg_temp.ultimo()');
SELECT pg_temp.comprueba(array_agg(e.ESTADO_PEDIDO || ' ' || e.USUARIO_CREACION || ' ' || coalesce(e.USUARIO_CANCELO, '-') || ' '
                                   || coalesce(e.OBS_CANCELACION, '-') ORDER BY e.NUMERO_PEDIDO)
                         = ARRAY['R qev_ped_ope - -', 'X qev_ped_ope qev_ped_ope O''Brien'],
                         'the users'' orders: ' || array_agg(e.ESTADO_PEDIDO || ' ' || e.USUARIO_CREACION || ' '
                                                             || coalesce(e.USUARIO_CANCELO, '-') ORDER BY e.NUMERO_PEDIDO)::text)
  FROM FA_PEDIDO_ENC e WHERE e.CODIGO_EMPRESA = 'PED' AND e.USUARIO_CREACION LIKE 'qev_ped_%';

-- A read of a document's discount device by the document's key can take no index but the primary
-- key: the devices' other indexes of the invoice, the order and the quotation do not lead with
-- the company.
SELECT pg_temp.comprueba(count(*) = 0, 'discount device indexes led by the company: '
                                       || coalesce(string_agg(i.indexrelid::regclass::text, ', '), ''))
  FROM pg_index i
  JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = i.indkey[0]
 WHERE i.indrelid IN ('fa_factura_descuento'::regclass, 'fa_pedido_descuento'::regclass, 'fa_cotizacion_descuento'::regclass)
   AND NOT i.indisprimary AND a.attname = 'codigo_empresa';

-- The billing data and remarks an order has go to its invoice with it; an order without them gives
-- its invoice none.
SELECT pg_temp.pedido(ARRAY['PP UNI 1']) AS p10 \gset
SELECT pg_temp.pedido(ARRAY['PP UNI 1']) AS p11 \gset
INSERT INTO FA_PEDIDO_NIT (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, NIT_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA)
VALUES ('PED', 'S1', :p10, '123-4', 'Nombre', 'Dirección');
INSERT INTO FA_PEDIDO_OBS (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, OBSERVACION_PEDIDO)
VALUES ('PED', 'S1', :p10, 'Entregar el lunes');
SELECT pg_temp.reserva(x.n, 'B3', 'U1', 'PP', 'UNI', 1) FROM (VALUES (:p10), (:p11)) x(n);
SELECT n FROM fa_pedido_a_factura('PED', 'S1', :p10, 'FC', 98) x(n);
SELECT n FROM fa_pedido_a_factura('PED', 'S1', :p11, 'FC', 99) x(n);
SELECT pg_temp.comprueba_fila(s.f = '98 123-4/Nombre/Dirección Entregar el lunes, 99 - -',
                              'the order''s billing data and remarks on its invoice: ' || coalesce(s.f, 'no invoice'))
  FROM (SELECT string_agg(format('%s %s %s', e.NUMERO_FACTURA,
                                 coalesce(n.NIT_CLIENTE || '/' || n.NOMBRE_FACTURA || '/' || n.DIRECCION_FACTURA, '-'),
                                 coalesce(o.OBSERVACION_FACTURA, '-')), ', ' ORDER BY e.NUMERO_FACTURA) AS f
          FROM FA_FACTURA_ENC e
          LEFT JOIN FA_FACTURA_NIT n ON (n.CODIGO_EMPRESA, n.CODIGO_SUCURSAL, n.CODIGO_SERIE, n.NUMERO_FACTURA)
                                        = (e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.CODIGO_SERIE, e.NUMERO_FACTURA)
          LEFT JOIN FA_FACTURA_OBS o ON (o.CODIGO_EMPRESA, o.CODIGO_SUCURSAL, o.CODIGO_SERIE, o.NUMERO_FACTURA)
                                        = (e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.CODIGO_SERIE, e.NUMERO_FACTURA)
         WHERE e.CODIGO_EMPRESA = 'PED' AND e.CODIGO_SERIE = 'FC' AND e.NUMERO_FACTURA IN (98, 99) AND e.ESTADO_FACTURA = 'F') s;

-- Payments an earlier statement of the transaction took away from an order before converting it:
-- the sums they leave (none) are made on the order while it is pending, and its invoice takes none.
SELECT pg_temp.pedido(ARRAY['PB UNI 1']) AS p12 \gset
INSERT INTO paso (n, sentencia, esperado, despues) VALUES
    (1, format($$SELECT pg_temp.reserva(%s, 'B1', 'U1', 'PB', 'UNI', 1);
                 INSERT INTO FA_PEDIDO_CHEQUE (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, CODIGO_BANCO, SERIE_CHEQUE,
                                               NUMERO_CHEQUE, FECHA_CHEQUE, MONTO_CHEQUE)
                 VALUES ('PED', 'S1', %s, 'BK', 'B', 1, current_date, 5.60)$$, :p12, :p12), 'ok',
        format($$(SELECT MONTO_CHEQUE FROM FA_PEDIDO_ENC WHERE CODIGO_EMPRESA = 'PED' AND NUMERO_PEDIDO = %s) = 5.60$$, :p12)),
    (2, format($$DELETE FROM FA_PEDIDO_CHEQUE WHERE CODIGO_EMPRESA = 'PED' AND NUMERO_PEDIDO = %s;
                 SELECT * FROM fa_pedido_a_factura('PED', 'S1', %s, 'FC', 93);
                 SET CONSTRAINTS ALL IMMEDIATE; SET CONSTRAINTS ALL DEFERRED$$, :p12, :p12), 'ok',
        format($$pg_temp.pedido_es(%s) = 'F 2 | PB UNI 1 0 1'
                 AND (SELECT MONTO_CHEQUE FROM FA_PEDIDO_ENC WHERE CODIGO_EMPRESA = 'PED' AND NUMERO_PEDIDO = %s) = 0
                 AND (SELECT MONTO_CHEQUE FROM FA_FACTURA_ENC
                       WHERE CODIGO_EMPRESA = 'PED' AND CODIGO_SERIE = 'FC' AND NUMERO_FACTURA = 93) = 0
                 AND pg_temp.factura_es('FC', 93) = 'F 1 | PB UNI 1 5.6000'$$, :p12, :p12));
SELECT pg_temp.pasos('payments taken away', 'PED', inmediatas => true);

-- A line reserved at one place in two units: its invoice takes one dispatch row there, in the
-- line's unit, with both reservations summed.
SELECT pg_temp.pedido(ARRAY['PP CAJ 1']) AS p13 \gset
INSERT INTO paso (n, sentencia, esperado, despues) VALUES
    (1, format($$SELECT pg_temp.reserva(%s, 'B3', 'U1', 'PP', 'UNI', 6, 'CAJ');
                 SELECT pg_temp.reserva(%s, 'B3', 'U1', 'PP', 'CAJ', 0.5, 'CAJ');
                 SELECT * FROM fa_pedido_a_factura('PED', 'S1', %s, 'FC', 94)$$, :p13, :p13, :p13), 'ok',
        format($$pg_temp.pedido_es(%s) = 'F 2 | PP CAJ 12 0 12' AND pg_temp.factura_es('FC', 94) = 'F 1 | PP CAJ 1 112.0000'
                 AND pg_temp.despacho('FC', 94) = ARRAY['B3 U1 PP CAJ 12']
                 AND (SELECT RESERVA_UM FROM FA_FACTURA_RESERVA
                       WHERE CODIGO_EMPRESA = 'PED' AND CODIGO_SERIE = 'FC' AND NUMERO_FACTURA = 94) = 1$$, :p13));
SELECT pg_temp.pasos('one place in two units', 'PED');

-- Lines of goods in boxes of 12 and in units beside a service, each reserved at one place: the
-- invoice's exits leave the stock by each line's own unit factor (the box in stock units, twelve
-- each), one exit line per unit and none for the service, valued at the stock's cost.
SELECT pg_temp.pedido(ARRAY['PP CAJ 2', 'SRV UNI 1', 'PP UNI 3']) AS p14 \gset
INSERT INTO paso (n, sentencia, esperado, despues) VALUES
    (1, format($$SELECT pg_temp.reserva(%s, 'B3', 'U1', 'PP', 'CAJ', 2, 'CAJ');
                 SELECT pg_temp.reserva(%s, 'B3', 'U1', 'PP', 'UNI', 3, 'UNI');
                 SELECT * FROM fa_pedido_a_factura('PED', 'S1', %s, 'FC', 110)$$, :p14, :p14, :p14), 'ok',
        format($$pg_temp.pedido_es(%s) = 'F 2 | PP CAJ 24 0 24, SRV UNI 1 0 1, PP UNI 3 0 3'
                 AND pg_temp.factura_es('FC', 110) = 'F 1 | PP CAJ 2 224.0000, SRV UNI 1 56.0000, PP UNI 3 33.6000'
                 AND pg_temp.despacho('FC', 110) = ARRAY['B3 U1 PP CAJ 24', 'B3 U1 PP UNI 3']
                 AND (SELECT array_agg(format('%%s %%s %%s %%s %%s', rtrim(d.CODIGO_BODEGA), rtrim(d.CODIGO_UM),
                                              trim_scale(d.SALIDA_UM), trim_scale(d.SALIDA_ST), trim_scale(d.COSTO_TOTAL_MOV))
                                       ORDER BY d.CODIGO_UM)
                        FROM IN_MOVIMIENTO_REFERENCIA f
                        JOIN IN_MOVIMIENTO_DET d ON d.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND d.CODIGO_BODEGA = f.CODIGO_BODEGA
                                                AND d.CODIGO_TIPO_MOVIMIENTO = f.CODIGO_TIPO_MOVIMIENTO
                                                AND d.NUMERO_MOVIMIENTO = f.NUMERO_MOVIMIENTO
                       WHERE f.CODIGO_EMPRESA = 'PED' AND f.TIPO_REFERENCIA = 'FA' AND f.REFERENCIA2 = 'FC'
                         AND f.REFERENCIA3 = '110') = ARRAY['B3 CAJ 2 24 120', 'B3 UNI 3 3 15']
                 AND (SELECT array_agg(trim_scale(d.COSTO_TOTAL) ORDER BY d.CORR_INGRESO) FROM FA_FACTURA_DET d
                       WHERE d.CODIGO_EMPRESA = 'PED' AND d.CODIGO_SERIE = 'FC' AND d.NUMERO_FACTURA = 110)
                     = ARRAY[120, 0, 15]::numeric[]$$, :p14));
SELECT pg_temp.pasos('boxes, units and a service', 'PED');

-- Converted, its invoice cancelled and a line changed, in one transaction: the order's close took
-- its sums and took it off its lines' list, the change after it (the order pending again) notes it
-- anew; at commit the order and the cancelled invoice carry their lines' sums.
SELECT pg_temp.pedido(ARRAY['PP UNI 2', 'SRV UNI 1']) AS p15 \gset
INSERT INTO paso (n, sentencia, esperado, despues) VALUES
    (1, format($$SELECT pg_temp.reserva(%s, 'B3', 'U1', 'PP', 'UNI', 2);
                 SELECT * FROM fa_pedido_a_factura('PED', 'S1', %s, 'FC', 111);
                 CALL fa_anula_factura('PED', 'S1', 'FC', 111, 'ERR', NULL);
                 CALL abc_fa_pedido_det('PED', 'S1', %s, NULL, NULL, NULL, NULL, NULL, NULL, 'PP', 'UNI', 4, NULL)$$,
               :p15, :p15, :p15), 'ok',
        format($$pg_temp.pedido_es(%s) = 'P 2 | PP UNI 4 0 0, SRV UNI 1 0 0' AND pg_temp.factura_es('FC', 111) LIKE 'X %%'
                 AND (SELECT e.MONTO_TOTAL > 0
                             AND (e.MONTO_BRUTO, e.MONTO_DESCUENTO_P, e.MONTO_DESCUENTO_C, e.MONTO_NETO, e.MONTO_IVA, e.MONTO_TOTAL)
                                 = (SELECT sum(d.VALOR_BRUTO), sum(d.VALOR_DESCUENTO_P), sum(d.VALOR_DESCUENTO_C), sum(d.VALOR_NETO),
                                           sum(d.VALOR_IVA), sum(d.VALOR_TOTAL)
                                      FROM FA_PEDIDO_DET d
                                     WHERE (d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.NUMERO_PEDIDO)
                                           = (e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.NUMERO_PEDIDO))
                        FROM FA_PEDIDO_ENC e WHERE e.CODIGO_EMPRESA = 'PED' AND e.NUMERO_PEDIDO = %s)
                 AND (SELECT e.MONTO_TOTAL > 0
                             AND (e.MONTO_BRUTO, e.MONTO_DESCUENTO_P, e.MONTO_DESCUENTO_C, e.MONTO_NETO, e.MONTO_IVA, e.MONTO_TOTAL)
                                 = (SELECT sum(d.VALOR_BRUTO), sum(d.VALOR_DESCUENTO_P), sum(d.VALOR_DESCUENTO_C), sum(d.VALOR_NETO),
                                           sum(d.VALOR_IVA), sum(d.VALOR_TOTAL)
                                      FROM FA_FACTURA_DET d
                                     WHERE (d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.CODIGO_SERIE, d.NUMERO_FACTURA)
                                           = (e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.CODIGO_SERIE, e.NUMERO_FACTURA))
                        FROM FA_FACTURA_ENC e WHERE e.CODIGO_EMPRESA = 'PED' AND e.CODIGO_SERIE = 'FC' AND e.NUMERO_FACTURA = 111)$$,
               :p15, :p15));
SELECT pg_temp.pasos('converted, cancelled and changed', 'PED', inmediatas => true);
