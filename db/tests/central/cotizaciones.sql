-- Checks of quotations, on a copy of the central template: the header and line saves, the totals,
-- the transitions and the cancellation, the conversion into an order with its quoted prices, and
-- the rights as the users themselves. Run by ./qev test inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

-- Company COT, branch S1 with warehouse B1 (U1). Quetzales and dollars at 7.75, IVA 12 %, a
-- working period of this month with 3 days of slack. Products PP (units and boxes of 12), PB, PX.
-- Customers 1 and 2 in quetzales, 3 with a discount of 10 %; a discount card of customer 1. A list with VAT included.
SELECT pg_temp.empresa_facturacion('COT', 'Cotizaciones', ARRAY['S1 B1 Uno A S U1'],
                                   ARRAY['PP P 0 PRO UNI:1 CAJ:12', 'PB P 0 PRO UNI:1', 'PX P 0 PRO UNI:1'], contable => 'S');
UPDATE FA_PARAMETRO SET MES_TRABAJO = extract(month FROM current_date), ANIO_TRABAJO = extract(year FROM current_date),
                        HOLGURA_TRABAJO = 3
 WHERE CODIGO_EMPRESA = 'COT';
INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO)
VALUES ('COT', 'CRE', 'Crédito', 30);
INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE,
                        EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA,
                        CODIGO_NIVEL_PRECIO, CODIGO_CONDICION, PAGA_EN_CHEQUES)
VALUES ('COT', 1, 'Cliente', '2020-01-01', 0, 'N', 'S', 'L', 'I', 'GEN', 'GTQ', 'PUB', 'CRE', 'S'),
       ('COT', 2, 'Otro', '2020-01-01', 0, 'N', 'S', 'L', 'I', 'GEN', 'GTQ', 'PUB', 'CRE', 'S'),
       ('COT', 3, 'Con descuento', '2020-01-01', 0, 'N', 'S', 'L', 'I', 'GEN', 'GTQ', 'PUB', 'CRE', 'S');
UPDATE GN_CLIENTE SET DESCUENTO_CLIENTE = 10 WHERE CODIGO_EMPRESA = 'COT' AND CODIGO_CLIENTE = 3;
INSERT INTO GN_CLIENTE_DESCUENTO (CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_DESCUENTO, TIPO_DISPOSITIVO, DESCUENTO_CLIENTE,
                                  ESTADO_DESCUENTO)
VALUES ('COT', 1, 'TARJETA-1', 'B', 2.5, 'A');
UPDATE IN_PRODUCTO SET ESTADO_PRODUCTO = 'I' WHERE CODIGO_EMPRESA = 'COT' AND CODIGO_PRODUCTO = 'PX';
INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO, ESTADO_MOTIVO)
VALUES ('COT', 'SOLVT', 'DUP', 'Duplicado', 'A'), ('COT', 'SOLVT', 'VIE', 'Viejo', 'I');
SELECT pg_temp.lista_general('COT', ARRAY['GTQ PP UNI 11.20', 'GTQ PP CAJ 112.00', 'GTQ PB UNI 5.60',
                                     'GTQ PX UNI 1.12', 'USD PP UNI 2.00']);
SELECT in_movimiento_aplica('COT', 'B1', 'ENT',
                            in_movimiento_crea('COT', 'B1', 'ENT', localtimestamp(0), NULL, 'Inicial',
                                               ARRAY[ROW('U1', 'PP', 'UNI', 100)]::in_linea_movimiento[]));

-- A quotation of S1 dated today numbered by the branch's counter, with lines 'product unit
-- quantity', as the form saves it; its number.
CREATE FUNCTION pg_temp.cotizacion(lineas text[], descuento numeric DEFAULT 0) RETURNS integer
    LANGUAGE plpgsql AS $$
DECLARE
    numero integer := (SELECT f.numero FROM fa_correlativo('COT', 'S1', 'C', 'S') f);
    l      text;
BEGIN
    CALL abc_fa_cotizacion_enc(1, 'COT', 'S1', numero, current_date, 'N', 0, 0, descuento, descuento, 1, 'CRE', 'PUB', 'V1',
                               'GTQ', NULL, NULL, NULL);
    FOREACH l IN ARRAY lineas LOOP
        CALL abc_fa_cotizacion_det('COT', 'S1', numero, 1, 'GTQ', current_date, 'N', 'PUB', 0, split_part(l, ' ', 1),
                                   split_part(l, ' ', 2), split_part(l, ' ', 3)::numeric);
    END LOOP;
    RETURN numero;
END
$$;
-- The last quotation.
CREATE FUNCTION pg_temp.ultima() RETURNS integer
    LANGUAGE sql AS $$ SELECT max(NUMERO_COTIZACION) FROM FA_COTIZACION_ENC WHERE CODIGO_EMPRESA = 'COT' $$;
-- A quotation as 'state order | product unit quantity corr base total, ... | total'.
CREATE FUNCTION pg_temp.cot_es(numero integer) RETURNS text
    LANGUAGE sql AS $$
    SELECT e.ESTADO_COTIZACION || ' ' || coalesce(e.NUMERO_PEDIDO::text, '-') || ' |'
           || coalesce((SELECT string_agg(format(' %s %s %s %s %s %s', rtrim(d.CODIGO_PRODUCTO), rtrim(d.CODIGO_UM),
                                                 trim_scale(d.CANTIDAD_UM), d.CORR_INGRESO, trim_scale(d.PRECIO_BASE),
                                                 trim_scale(d.VALOR_TOTAL)), ',' ORDER BY d.CORR_INGRESO)
                          FROM FA_COTIZACION_DET d
                         WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                           AND d.NUMERO_COTIZACION = e.NUMERO_COTIZACION), '')
           || ' | ' || trim_scale(e.MONTO_TOTAL)
      FROM FA_COTIZACION_ENC e WHERE e.CODIGO_EMPRESA = 'COT' AND e.CODIGO_SUCURSAL = 'S1' AND e.NUMERO_COTIZACION = numero
$$;
-- An order's lines as 'product unit quantity base quoted total, ...'.
CREATE FUNCTION pg_temp.ped_es(numero integer) RETURNS text
    LANGUAGE sql AS $$
    SELECT string_agg(format('%s %s %s %s %s %s', rtrim(d.CODIGO_PRODUCTO), rtrim(d.CODIGO_UM), trim_scale(d.CANTIDAD_UM),
                             trim_scale(d.PRECIO_BASE), d.PRECIO_COTIZADO, trim_scale(d.VALOR_TOTAL)), ', ' ORDER BY d.CORR_INGRESO)
      FROM FA_PEDIDO_DET d WHERE d.CODIGO_EMPRESA = 'COT' AND d.CODIGO_SUCURSAL = 'S1' AND d.NUMERO_PEDIDO = numero
$$;
-- Runs a table of steps in order: each statement's outcome ('ok' or SQLSTATE and message) must be
-- the expected one, then the totals are made and the condition after it must hold.
CREATE TEMP TABLE paso (n int, sentencia text, esperado text DEFAULT 'ok', despues text DEFAULT 'true');
-- The quotations as they stand, told with a failed step.
CREATE FUNCTION pg_temp.cotizaciones_es() RETURNS text
    LANGUAGE sql AS $$
    SELECT format('quotations: %s', (SELECT string_agg(pg_temp.cot_es(e.NUMERO_COTIZACION), ' / ')
                                     FROM FA_COTIZACION_ENC e WHERE e.CODIGO_EMPRESA = 'COT'))
$$;

-- The header: the IVA of the parameters and the discounts of the customer (none) and of its
-- device (none) whatever is sent; a date inside the working period with its slack.
SELECT pg_temp.cotizacion(ARRAY[]::text[]) AS c1 \gset
INSERT INTO paso (n, sentencia, esperado, despues) VALUES
    (1, $$CALL abc_fa_cotizacion_enc(3, 'COT', 'S1', 1, current_date, 'N', 99, 5, 2.5, 7.5, 1, 'CRE', 'PUB', 'V1', 'GTQ', 5, 5, 5)$$,
        'ok',
        $$(SELECT (PORCENTAJE_IVA, DESCUENTO_CLIENTE, DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION, TASA_MONEDA_BASE,
                   TASA_DOLAR) = (12, 0, 0, 0, 1, round(1 / 7.75, 7))
             FROM FA_COTIZACION_ENC WHERE CODIGO_EMPRESA = 'COT' AND NUMERO_COTIZACION = 1)$$),
    (2, $$CALL abc_fa_cotizacion_enc(3, 'COT', 'S1', 1, current_date, 'N', 12, 95, 10, 105, 1, 'CRE', 'PUB', 'V1', 'GTQ', 1, 1, 1)$$,
        'ok', $$(SELECT (DESCUENTO_CLIENTE, DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION) = (0, 0, 0)
                  FROM FA_COTIZACION_ENC WHERE CODIGO_EMPRESA = 'COT' AND NUMERO_COTIZACION = 1)$$),
    (3, $$CALL abc_fa_cotizacion_enc(3, 'COT', 'S1', 1, current_date, 'N', 12, 5, 2, 7.5, 1, 'CRE', 'PUB', 'V1', 'GTQ', 1, 1, 1)$$,
        'ok', $$(SELECT (DESCUENTO_CLIENTE, DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION) = (0, 0, 0)
                  FROM FA_COTIZACION_ENC WHERE CODIGO_EMPRESA = 'COT' AND NUMERO_COTIZACION = 1)$$),
    (4, $$CALL abc_fa_cotizacion_enc(3, 'COT', 'S1', 1, date_trunc('month', current_date)::date - 3, 'N', 12, 0, 0, 0, 1, 'CRE',
                                     'PUB', 'V1', 'GTQ', 1, 1, 1)$$, 'ok', 'true'),
    (5, $$CALL abc_fa_cotizacion_enc(3, 'COT', 'S1', 1, date_trunc('month', current_date)::date - 4, 'N', 12, 0, 0, 0, 1, 'CRE',
                                     'PUB', 'V1', 'GTQ', 1, 1, 1)$$,
        format('P0001 La fecha %s está fuera del periodo de trabajo de facturación (%s a %s)',
               date_trunc('month', current_date)::date - 4, date_trunc('month', current_date)::date - 3,
               (date_trunc('month', current_date) + interval '1 month')::date + 2), 'true'),
    (6, $$CALL abc_fa_cotizacion_enc(1, 'COT', 'S1', 0, current_date, 'N', 12, 0, 0, 0, 1, 'CRE', 'PUB', 'V1', 'GTQ', 1, 1, 1)$$,
        'P0001 El número de la cotización debe ser mayor que cero', 'true'),
    (7, $$UPDATE FA_PARAMETRO SET IMPUESTO_IVA = NULL WHERE CODIGO_EMPRESA = 'COT';
          CALL abc_fa_cotizacion_enc(1, 'COT', 'S1', 900, current_date, 'N', 12, 0, 0, 0, 1, 'CRE', 'PUB', 'V1', 'GTQ', 1, 1, 1)$$,
        'P0001 Se detectó que no ha definido el IMPUESTO QUE IDENTIFICA EL IVA por lo que no podrá continuar hasta que lo defina en GENERALES --> PARAMETROS --> FACTURACION',
        'true'),
    (8, $$CALL abc_fa_cotizacion_enc(9, 'COT', 'S1', 1)$$, 'P0001 Modo de mantenimiento no válido: 9', 'true');
SELECT pg_temp.pasos('header', inmediatas => true, detalle => 'pg_temp.cotizaciones_es()');

-- Lines: priced from the list (VAT included) and the header's discount (customer 3's), upserted
-- by product and unit keeping their sequence, refused without a quantity, an active product or a
-- unit; the totals follow each save and Shift+Del.
INSERT INTO paso (n, sentencia, esperado, despues) VALUES
    (1, $$CALL abc_fa_cotizacion_enc(3, 'COT', 'S1', 1, current_date, 'N', 12, 10, 0, 10, 3, 'CRE', 'PUB', 'V1', 'GTQ', 1, 1, 1);
          CALL abc_fa_cotizacion_det('COT', 'S1', 1, 9, 'USD', NULL, 'S', NULL, 50, 'PP', 'UNI', 10);
          CALL abc_fa_cotizacion_det('COT', 'S1', 1, NULL, NULL, NULL, NULL, NULL, NULL, 'PP', 'CAJ', 1);
          CALL abc_fa_cotizacion_det('COT', 'S1', 1, NULL, NULL, NULL, NULL, NULL, NULL, 'PB', 'UNI', 5)$$, 'ok',
        $$pg_temp.cot_es(1) = 'C - | PP UNI 10 1 11.2 100.8, PP CAJ 1 2 112 100.8, PB UNI 5 3 5.6 25.2 | 226.8'$$),
    (2, $$CALL abc_fa_cotizacion_det('COT', 'S1', 1, NULL, NULL, NULL, NULL, NULL, NULL, 'PP', 'UNI', 5)$$, 'ok',
        $$pg_temp.cot_es(1) = 'C - | PP UNI 5 1 11.2 50.4, PP CAJ 1 2 112 100.8, PB UNI 5 3 5.6 25.2 | 176.4'$$),
    (3, $$CALL abc_fa_cotizacion_det('COT', 'S1', 1, NULL, NULL, NULL, NULL, NULL, NULL, 'PP', 'UNI', 0)$$,
        'P0001 La cantidad debe ser mayor que cero', 'true'),
    (4, $$CALL abc_fa_cotizacion_det('COT', 'S1', 1, NULL, NULL, NULL, NULL, NULL, NULL, 'PX', 'UNI', 1)$$,
        'P0001 El producto PX no está activo', 'true'),
    (5, $$CALL abc_fa_cotizacion_det('COT', 'S1', 1, NULL, NULL, NULL, NULL, NULL, NULL, 'PB', 'CAJ', 1)$$,
        'P0001 La unidad de medida que ha definido no existe', 'true'),
    (6, $$CALL fa_cotizacion_det_elimina('COT', 'S1', 1, 'PP', 'CAJ')$$, 'ok',
        $$pg_temp.cot_es(1) = 'C - | PP UNI 5 1 11.2 50.4, PB UNI 5 3 5.6 25.2 | 75.6'$$),
    (7, $$CALL fa_cotizacion_det_elimina('COT', 'S1', 1, 'PP', 'CAJ')$$, 'P0001 No existe el registro que desea eliminar', 'true'),
    (8, $$CALL abc_fa_cotizacion_det('COT', 'S1', 1, NULL, NULL, NULL, NULL, NULL, NULL, 'PP', 'CAJ', 1)$$, 'ok',
        $$pg_temp.cot_es(1) = 'C - | PP UNI 5 1 11.2 50.4, PB UNI 5 3 5.6 25.2, PP CAJ 1 4 112 100.8 | 176.4'$$),
    -- A change of currency prices every line from the list: the dollar price of PP, the others'
    -- from the quetzal prices at the rate.
    (9, $$CALL abc_fa_cotizacion_enc(3, 'COT', 'S1', 1, current_date, 'N', 12, 0, 0, 0, 1, 'CRE', 'PUB', 'V1', 'USD', 1, 1, 1)$$,
        'ok', $$pg_temp.cot_es(1) = 'C - | PP UNI 5 1 2 10, PB UNI 5 3 0.72 3.6, PP CAJ 1 4 14.45 14.45 | 28.05'
                AND (SELECT TASA_MONEDA_BASE = 7.75 FROM FA_COTIZACION_ENC WHERE CODIGO_EMPRESA = 'COT' AND NUMERO_COTIZACION = 1)$$),
    (10, $$CALL abc_fa_cotizacion_enc(3, 'COT', 'S1', 1, current_date, 'N', 12, 0, 0, 0, 1, 'CRE', 'PUB', 'V1', 'GTQ', 1, 1, 1)$$,
         'ok', $$pg_temp.cot_es(1) = 'C - | PP UNI 5 1 11.2 56, PB UNI 5 3 5.6 28, PP CAJ 1 4 112 112 | 196'$$);
SELECT pg_temp.pasos('lines', inmediatas => true, detalle => 'pg_temp.cotizaciones_es()');

-- The lines a form saves at once: as the single saves of the elements in order (a stored line
-- keeps its sequence, a product and unit twice leaves the later one), priced alike; the first
-- refusal names its element in the DETAIL and writes nothing; the quotation's checks as a line's.
CREATE FUNCTION pg_temp.lineas_juntas(numero integer, lineas text[]) RETURNS text
    LANGUAGE plpgsql AS $$
DECLARE
    resultado text := pg_temp.error_detalle_de(format('CALL abc_fa_cotizacion_lineas(%L, %L, %s, %L, %L, %L)', 'COT', 'S1', numero,
                                                      ARRAY(SELECT split_part(l, ' ', 1) FROM unnest(lineas) l),
                                                      ARRAY(SELECT split_part(l, ' ', 2) FROM unnest(lineas) l),
                                                      ARRAY(SELECT split_part(l, ' ', 3)::numeric FROM unnest(lineas) l)));
BEGIN
    IF resultado = 'ok' THEN
        SET CONSTRAINTS tr_totales_fa_cotizacion_det, tr_totales_fa_cotizacion_det_cambio IMMEDIATE;
        SET CONSTRAINTS tr_totales_fa_cotizacion_det, tr_totales_fa_cotizacion_det_cambio DEFERRED;
    END IF;
    RETURN resultado;
END
$$;
SELECT pg_temp.cotizacion(ARRAY['PP UNI 10', 'PB UNI 5', 'PP CAJ 1', 'PP UNI 3', 'PB UNI 2', 'PP CAJ 2']) AS c_una,
       pg_temp.cotizacion(ARRAY[]::text[]) AS c_juntas \gset
SET CONSTRAINTS tr_totales_fa_cotizacion_det, tr_totales_fa_cotizacion_det_cambio IMMEDIATE;
SET CONSTRAINTS tr_totales_fa_cotizacion_det, tr_totales_fa_cotizacion_det_cambio DEFERRED;
-- The cases in order on the second quotation; queda Null: as the first one (saved line by line).
CREATE TEMP TABLE juntas (n int, lineas text[], esperado text, queda text);
INSERT INTO juntas VALUES
    (1, ARRAY['PP UNI 10', 'PB UNI 5'], 'ok', 'C - | PP UNI 10 1 11.2 112, PB UNI 5 2 5.6 28 | 140'),
    (2, ARRAY['PP CAJ 1', 'PP UNI 3', 'PB UNI 2', 'PP CAJ 2'], 'ok', NULL),
    (3, ARRAY['PB UNI 1', 'PX UNI 1', 'PB CAJ 1'], 'P0001 El producto PX no está activo (línea 2)', NULL),
    (4, ARRAY['PB UNI 1', 'PB UNI 0'], 'P0001 La cantidad debe ser mayor que cero (línea 2)', NULL),
    (5, ARRAY['PB CAJ 1'], 'P0001 La unidad de medida que ha definido no existe (línea 1)', NULL),
    (6, ARRAY[]::text[], 'ok', NULL);
CREATE FUNCTION pg_temp.juntas(una integer, juntas integer) RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    r         record;
    resultado text;
BEGIN
    FOR r IN SELECT * FROM pg_temp.juntas ORDER BY n LOOP
        resultado := pg_temp.lineas_juntas(juntas, r.lineas);
        PERFORM pg_temp.comprueba(resultado = r.esperado AND pg_temp.cot_es(juntas) = coalesce(r.queda, pg_temp.cot_es(una)),
                                  format('lines at once %s: %s, %s', r.n, resultado, pg_temp.cot_es(juntas)));
    END LOOP;
END
$$;
SELECT pg_temp.juntas(:c_una, :c_juntas);
SELECT pg_temp.comprueba(pg_temp.cot_es(:c_una) = 'C - | PP UNI 3 1 11.2 33.6, PB UNI 2 2 5.6 11.2, PP CAJ 2 3 112 224 | 268.8',
                         pg_temp.cot_es(:c_una));
SELECT pg_temp.comprueba(pg_temp.lineas_juntas(999999, ARRAY['PB UNI 1']) = 'P0001 No existe el registro que desea modificar',
                         'lines at once of an unknown quotation');

-- Transitions and cancellation: 'C' to 'X' with an active reason, the user and date the
-- database's; a cancelled quotation changes no more; a deleted one takes its rows.
SELECT pg_temp.cotizacion(ARRAY['PP UNI 1']) AS c2 \gset
INSERT INTO FA_COTIZACION_NIT VALUES ('COT', 'S1', :c2, '123-4', 'Nombre', 'Dirección');
INSERT INTO paso (n, sentencia, esperado, despues) VALUES
    (1, format($$UPDATE FA_COTIZACION_ENC SET ESTADO_COTIZACION = 'X', VALOR_MOTIVO = 'VIE' WHERE CODIGO_EMPRESA = 'COT'
                  AND NUMERO_COTIZACION = %s$$, :c2), 'P0001 No existe el motivo de anulación VIE', 'true'),
    (2, format($$UPDATE FA_COTIZACION_ENC SET ESTADO_COTIZACION = 'X', VALOR_MOTIVO = 'DUP', OBS_CANCELACION = 'O''Brien'
                  WHERE CODIGO_EMPRESA = 'COT' AND NUMERO_COTIZACION = %s$$, :c2), 'ok',
        format($$(SELECT USUARIO_CANCELO = qev_usuario() AND FECHA_CANCELO IS NOT NULL FROM FA_COTIZACION_ENC
                   WHERE CODIGO_EMPRESA = 'COT' AND NUMERO_COTIZACION = %s)$$, :c2)),
    (3, format($$UPDATE FA_COTIZACION_ENC SET ESTADO_COTIZACION = 'C' WHERE CODIGO_EMPRESA = 'COT' AND NUMERO_COTIZACION = %s$$, :c2),
        format('P0001 Se detectó que el documento COT-S1-%s no puede pasar del estado X al estado C', :c2), 'true'),
    (4, format($$CALL abc_fa_cotizacion_det('COT', 'S1', %s, NULL, NULL, NULL, NULL, NULL, NULL, 'PP', 'UNI', 2)$$, :c2),
        format('P0001 Se detectó que el documento COT-S1-%s ya no está pendiente, IMPOSIBLE MODIFICARLO', :c2), 'true'),
    (5, format($$CALL fa_cotizacion_det_elimina('COT', 'S1', %s, 'PP', 'UNI')$$, :c2),
        format('P0001 Se detectó que el documento COT-S1-%s ya no está pendiente, IMPOSIBLE MODIFICARLO', :c2), 'true'),
    (6, format($$UPDATE FA_COTIZACION_NIT SET NOMBRE_FACTURA = 'Otro' WHERE CODIGO_EMPRESA = 'COT' AND NUMERO_COTIZACION = %s$$, :c2),
        format('P0001 Se detectó que el documento COT-S1-%s ya no está pendiente, IMPOSIBLE MODIFICARLO', :c2), 'true'),
    (7, format($$CALL abc_fa_cotizacion_enc(2, 'COT', 'S1', %s)$$, :c2),
        format('P0001 Se detectó que el documento COT-S1-%s ya no está pendiente, IMPOSIBLE MODIFICARLO', :c2), 'true'),
    (8, format($$SELECT * FROM fa_cotizacion_a_pedido('COT', 'S1', %s)$$, :c2),
        format('P0001 Se detectó que la cotización %s ya no está cotizada, IMPOSIBLE GENERAR EL PEDIDO', :c2), 'true'),
    (9, $$SELECT pg_temp.cotizacion(ARRAY['PP UNI 1']);
          INSERT INTO FA_COTIZACION_OBS VALUES ('COT', 'S1', pg_temp.ultima(), 'x');
          CALL abc_fa_cotizacion_enc(2, 'COT', 'S1', pg_temp.ultima())$$, 'ok',
        format($$NOT EXISTS (SELECT FROM FA_COTIZACION_ENC WHERE CODIGO_EMPRESA = 'COT' AND NUMERO_COTIZACION > %s)
                 AND NOT EXISTS (SELECT FROM FA_COTIZACION_OBS WHERE CODIGO_EMPRESA = 'COT')$$, :c2));
SELECT pg_temp.pasos('cancelling', inmediatas => true, detalle => 'pg_temp.cotizaciones_es()');

-- Conversion refused: no lines, a product or unit no longer active, today outside the period.
SELECT pg_temp.cotizacion(ARRAY[]::text[]) AS c3 \gset
SELECT pg_temp.cotizacion(ARRAY['PP UNI 1', 'PB UNI 1']) AS c4 \gset
INSERT INTO paso (n, sentencia, esperado) VALUES
    (1, format($$SELECT * FROM fa_cotizacion_a_pedido('COT', 'S1', %s)$$, :c3),
        format('P0001 La cotización %s no tiene productos, IMPOSIBLE GENERAR EL PEDIDO', :c3)),
    (2, format($$UPDATE IN_PRODUCTO SET ESTADO_PRODUCTO = 'I' WHERE CODIGO_EMPRESA = 'COT' AND CODIGO_PRODUCTO = 'PB';
                 SELECT * FROM fa_cotizacion_a_pedido('COT', 'S1', %s)$$, :c4), 'P0001 El producto PB no está activo'),
    (3, format($$UPDATE IN_PRODUCTO_UM SET ESTADO_UM = 'I' WHERE CODIGO_EMPRESA = 'COT' AND CODIGO_PRODUCTO = 'PB';
                 SELECT * FROM fa_cotizacion_a_pedido('COT', 'S1', %s)$$, :c4), 'P0001 La unidad de medida que ha definido no existe'),
    (4, format($$UPDATE FA_PARAMETRO SET MES_TRABAJO = MES_TRABAJO %% 12 + 1, HOLGURA_TRABAJO = 0 WHERE CODIGO_EMPRESA = 'COT';
                 SELECT * FROM fa_cotizacion_a_pedido('COT', 'S1', %s)$$, :c4), 'P0001 La fecha');
UPDATE paso SET esperado = pg_temp.error_de(sentencia) WHERE n = 4 AND pg_temp.error_de(sentencia) LIKE 'P0001 La fecha % está fuera del periodo de trabajo de facturación%';
SELECT pg_temp.pasos('conversion refused', inmediatas => true, detalle => 'pg_temp.cotizaciones_es()');
SELECT pg_temp.comprueba(pg_temp.cot_es(:c4) LIKE 'C - |%', 'a refused conversion leaves the quotation quoted');

-- Conversion: the order dated today (and its accounting date), with the quotation's terms, rows and
-- priced lines copied exactly and marked quoted, its totals the quotation's; the quotation 'P'.
SELECT pg_temp.cotizacion(ARRAY['PP UNI 3', 'PP CAJ 1', 'PB UNI 2'], 2.5) AS c5 \gset
INSERT INTO FA_COTIZACION_NIT VALUES ('COT', 'S1', :c5, '123-4', 'Nombre', 'Dirección');
INSERT INTO FA_COTIZACION_DESCUENTO VALUES ('COT', 'S1', :c5, 'TARJETA-1');
INSERT INTO FA_COTIZACION_OBS VALUES ('COT', 'S1', :c5, '{\rtf1 Entregar el lunes}');
CALL fa_cotizacion_det_elimina('COT', 'S1', :c5, 'PP', 'CAJ');
CALL abc_fa_cotizacion_det('COT', 'S1', :c5, NULL, NULL, NULL, NULL, NULL, NULL, 'PP', 'CAJ', 2);
SELECT numero AS p1 FROM fa_cotizacion_a_pedido('COT', 'S1', :c5) \gset
SET CONSTRAINTS ALL IMMEDIATE;
SET CONSTRAINTS ALL DEFERRED;
SELECT pg_temp.comprueba(pg_temp.cot_es(:c5) LIKE format('P %s |%%', :p1), 'the quotation made into order ' || :p1);
SELECT pg_temp.comprueba_fila(
           (p.FECHA_PEDIDO, p.FECHA_CONTABILIDAD, p.ESTADO_PEDIDO, p.CORR_RESERVA, p.NUMERO_COTIZACION, p.USUARIO_CREACION,
            p.MONTO_EFECTIVO, p.EXPORTACION, p.PORCENTAJE_IVA, p.DESCUENTO_CLIENTE, p.DESCUENTO_DISPOSITIVO,
            p.DESCUENTO_TRANSACCION, p.CODIGO_CLIENTE, p.CODIGO_CONDICION, p.CODIGO_NIVEL_PRECIO, p.CODIGO_VENDEDOR,
            p.CODIGO_MONEDA, p.TASA_MONEDA_BASE, p.TASA_CLIENTE, p.TASA_DOLAR, p.MONTO_BRUTO, p.MONTO_DESCUENTO_P,
            p.MONTO_DESCUENTO_C, p.MONTO_NETO, p.MONTO_IVA, p.MONTO_TOTAL)
           = (current_date, current_date, 'P', 1, c.NUMERO_COTIZACION, qev_usuario(), 0::numeric, c.EXPORTACION,
              c.PORCENTAJE_IVA, c.DESCUENTO_CLIENTE, c.DESCUENTO_DISPOSITIVO, c.DESCUENTO_TRANSACCION, c.CODIGO_CLIENTE,
              c.CODIGO_CONDICION, c.CODIGO_NIVEL_PRECIO, c.CODIGO_VENDEDOR, c.CODIGO_MONEDA, c.TASA_MONEDA_BASE,
              c.TASA_CLIENTE, c.TASA_DOLAR, c.MONTO_BRUTO, c.MONTO_DESCUENTO_P, c.MONTO_DESCUENTO_C, c.MONTO_NETO,
              c.MONTO_IVA, c.MONTO_TOTAL)
           AND c.MONTO_TOTAL > 0 AND c.DESCUENTO_TRANSACCION = 2.5,
           'the order''s header is the quotation''s')
  FROM FA_PEDIDO_ENC p JOIN FA_COTIZACION_ENC c ON c.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND c.NUMERO_PEDIDO = p.NUMERO_PEDIDO
 WHERE p.CODIGO_EMPRESA = 'COT' AND p.NUMERO_PEDIDO = :p1;
SELECT pg_temp.comprueba(NOT EXISTS (
           (SELECT CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, PRECIO_BASE, IVA_EN_PRECIO, 'S',
                   PRECIO_UM, DESCUENTO_PRODUCTO, PRECIO_UM_NETO, PRECIO_UM_IVA, VALOR_BRUTO, VALOR_DESCUENTO_P,
                   VALOR_DESCUENTO_C, VALOR_NETO, VALOR_IVA, VALOR_TOTAL
              FROM FA_COTIZACION_DET WHERE CODIGO_EMPRESA = 'COT' AND NUMERO_COTIZACION = :c5)
           EXCEPT ALL
           (SELECT CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, PRECIO_BASE, IVA_EN_PRECIO,
                   PRECIO_COTIZADO, PRECIO_UM, DESCUENTO_PRODUCTO, PRECIO_UM_NETO, PRECIO_UM_IVA, VALOR_BRUTO,
                   VALOR_DESCUENTO_P, VALOR_DESCUENTO_C, VALOR_NETO, VALOR_IVA, VALOR_TOTAL
              FROM FA_PEDIDO_DET WHERE CODIGO_EMPRESA = 'COT' AND NUMERO_PEDIDO = :p1))
       AND (SELECT count(*) FROM FA_PEDIDO_DET WHERE CODIGO_EMPRESA = 'COT' AND NUMERO_PEDIDO = :p1) = 3
       AND pg_temp.ped_es(:p1) LIKE 'PP UNI 3 % S %, PB UNI 2 % S %, PP CAJ 2 % S %',
       'the order''s lines are the quotation''s, in their order: ' || pg_temp.ped_es(:p1));
SELECT pg_temp.comprueba(
           (SELECT row(NIT_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA)::text FROM FA_PEDIDO_NIT
             WHERE CODIGO_EMPRESA = 'COT' AND NUMERO_PEDIDO = :p1) = '(123-4,Nombre,Dirección)'
       AND (SELECT CODIGO_DESCUENTO FROM FA_PEDIDO_DESCUENTO WHERE CODIGO_EMPRESA = 'COT' AND NUMERO_PEDIDO = :p1) = 'TARJETA-1'
       AND (SELECT OBSERVACION_PEDIDO FROM FA_PEDIDO_OBS WHERE CODIGO_EMPRESA = 'COT' AND NUMERO_PEDIDO = :p1)
           = '{\rtf1 Entregar el lunes}',
       'the billing data, device and remarks copied');

-- The order keeps the quoted prices after the list was raised, through its own saves: a quantity,
-- a customer and a discount change (its device taken off); a line added is priced from the list; a new currency prices
-- every line from the list. Reserved and invoiced, it is an order as any; deleted, it is refused.
UPDATE GN_LISTA_PRECIO_DET SET PRECIO_VENTA = PRECIO_VENTA * 2 WHERE CODIGO_EMPRESA = 'COT';
INSERT INTO paso (n, sentencia, esperado, despues) VALUES
    (1, format($$CALL abc_fa_pedido_det('COT', 'S1', %s, NULL, NULL, NULL, NULL, NULL, NULL, 'PP', 'UNI', 4, NULL)$$, :p1), 'ok',
        format($$pg_temp.ped_es(%s) LIKE 'PP UNI 4 11.2 S %%, PB UNI 2 5.6 S %%, PP CAJ 2 112 S %%'$$, :p1)),
    (2, format($$CALL abc_fa_pedido_enc(3, 'COT', 'S1', %s, current_date, current_date, 'N', 0, 0, 0, 0, 2, 'CRE', 'PUB', 'V1',
                                        'GTQ', NULL, NULL, NULL, 0);
                 DELETE FROM FA_PEDIDO_DESCUENTO WHERE CODIGO_EMPRESA = 'COT' AND NUMERO_PEDIDO = %1$s$$, :p1), 'ok',
        format($$pg_temp.ped_es(%s) = 'PP UNI 4 11.2 S 44.8, PB UNI 2 5.6 S 11.2, PP CAJ 2 112 S 224'$$, :p1)),
    (3, format($$CALL abc_fa_pedido_det('COT', 'S1', %s, NULL, NULL, NULL, NULL, NULL, NULL, 'PX', 'UNI', 1, NULL)$$, :p1),
        'P0001 El producto PX no está activo', 'true'),
    (4, format($$UPDATE IN_PRODUCTO SET ESTADO_PRODUCTO = 'A' WHERE CODIGO_EMPRESA = 'COT' AND CODIGO_PRODUCTO = 'PX';
                 CALL abc_fa_pedido_det('COT', 'S1', %s, NULL, NULL, NULL, NULL, NULL, NULL, 'PX', 'UNI', 1, NULL)$$, :p1), 'ok',
        format($$pg_temp.ped_es(%s) = 'PP UNI 4 11.2 S 44.8, PB UNI 2 5.6 S 11.2, PP CAJ 2 112 S 224, PX UNI 1 2.24 N 2.24'$$, :p1)),
    (5, format($$INSERT INTO FA_PEDIDO_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, CORR_RESERVA, CODIGO_BODEGA,
                                                CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, UM_SOLICITADA, RESERVA_UM)
                 VALUES ('COT', 'S1', %s, 1, 'B1', 'U1', 'PP', 'UNI', 'UNI', 4)$$, :p1), 'ok',
        format($$(SELECT RESERVA_ST = 4 FROM FA_PEDIDO_DET WHERE CODIGO_EMPRESA = 'COT' AND NUMERO_PEDIDO = %s
                   AND CODIGO_PRODUCTO = 'PP' AND CODIGO_UM = 'UNI')$$, :p1)),
    (6, format($$SELECT * FROM fa_pedido_a_factura('COT', 'S1', %s, 'FC', 10)$$, :p1), 'ok',
        $$(SELECT string_agg(rtrim(CODIGO_PRODUCTO) || ' ' || trim_scale(CANTIDAD_UM) || ' ' || VALOR_TOTAL, ', ')
             FROM FA_FACTURA_DET WHERE CODIGO_EMPRESA = 'COT' AND CODIGO_SERIE = 'FC' AND NUMERO_FACTURA = 10) = 'PP 4 44.8000'$$),
    (7, format($$CALL abc_fa_pedido_enc(3, 'COT', 'S1', %s, current_date, current_date, 'N', 0, 0, 0, 0, 1, 'CRE', 'PUB', 'V1',
                                        'USD', NULL, NULL, NULL, 0)$$, :p1),
        format('P0001 El pedido %s ya se facturó en parte: no se puede cambiar el cliente, la moneda, el nivel, los descuentos ni el destino', :p1),
        'true'),
    (8, format($$CALL abc_fa_pedido_enc(2, 'COT', 'S1', %s)$$, :p1),
        format('P0001 Se detectó que el documento COT-S1-%s ya no está pendiente, IMPOSIBLE MODIFICARLO', :p1), 'true');
SELECT pg_temp.pasos('the order made', inmediatas => true, detalle => 'pg_temp.cotizaciones_es()');
-- A second order from a quotation: a new currency prices its lines from the list; it cannot be
-- deleted, it can be cancelled.
UPDATE IN_PRODUCTO SET ESTADO_PRODUCTO = 'A' WHERE CODIGO_EMPRESA = 'COT';
UPDATE IN_PRODUCTO_UM SET ESTADO_UM = 'A' WHERE CODIGO_EMPRESA = 'COT';
UPDATE FA_PARAMETRO SET MES_TRABAJO = extract(month FROM current_date), HOLGURA_TRABAJO = 3 WHERE CODIGO_EMPRESA = 'COT';
SELECT numero AS p2 FROM fa_cotizacion_a_pedido('COT', 'S1', :c4) \gset
INSERT INTO paso (n, sentencia, esperado, despues) VALUES
    (1, format($$CALL abc_fa_pedido_enc(3, 'COT', 'S1', %s, current_date, current_date, 'N', 0, 0, 0, 0, 1, 'CRE', 'PUB', 'V1',
                                        'USD', NULL, NULL, NULL, 0)$$, :p2), 'ok',
        format($$pg_temp.ped_es(%s) LIKE 'PP UNI 1 4 N 4, PB UNI 1 1.4%% N 1.4%%'$$, :p2)),
    (2, format($$CALL abc_fa_pedido_enc(2, 'COT', 'S1', %s)$$, :p2),
        format('P0001 El pedido %s proviene de la cotización %s, anúlelo en lugar de eliminarlo', :p2, :c4), 'true'),
    (3, format($$UPDATE FA_PEDIDO_ENC SET ESTADO_PEDIDO = 'X', VALOR_MOTIVO = 'DUP' WHERE CODIGO_EMPRESA = 'COT'
                 AND NUMERO_PEDIDO = %s$$, :p2), 'ok', format($$pg_temp.cot_es(%s) LIKE 'P %s |%%'$$, :c4, :p2));
SELECT pg_temp.pasos('a second order', inmediatas => true, detalle => 'pg_temp.cotizaciones_es()');

-- Rights, as the users themselves: a user with OPE makes and changes their own quotations; another
-- one with OPE changes and cancels none of them (whatever the letter case of the creator), but
-- converts them; AUT changes any; a user without rights converts none. Users write neither headers
-- nor lines directly, change no state but to 'X', and reach no internal routine. (%n: the last one.)
CREATE ROLE qev_cot_ope LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_cot_otro LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_cot_aut LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_cot_nada LOGIN IN ROLE qev_usuarios;
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT)
VALUES ('qev_cot_ope', 'O', 'O', 1, 0), ('qev_cot_otro', 'T', 'T', 1, 0), ('qev_cot_aut', 'A', 'A', 0, 1),
       ('qev_cot_nada', 'N', 'N', 0, 0);
INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA)
SELECT u, 'COT' FROM unnest(ARRAY['qev_cot_ope', 'qev_cot_otro', 'qev_cot_aut', 'qev_cot_nada']) u;
GRANT EXECUTE ON FUNCTION pg_temp.error_de(text), pg_temp.cotizacion(text[], numeric), pg_temp.ultima() TO PUBLIC;
SELECT pg_temp.cotizacion(ARRAY['PB UNI 1']) AS cm \gset
UPDATE FA_COTIZACION_ENC SET USUARIO_CREACION = 'QEV_COT_OPE' WHERE CODIGO_EMPRESA = 'COT' AND NUMERO_COTIZACION = :cm;
CREATE TEMP TABLE derecho (n int, usuario text, sentencia text, esperado text);
INSERT INTO derecho VALUES
    (1, 'qev_cot_ope', $$SELECT pg_temp.cotizacion(ARRAY['PP UNI 2', 'PB UNI 1'])$$, 'ok'),
    (2, 'qev_cot_ope', $$CALL abc_fa_cotizacion_det('COT', 'S1', pg_temp.ultima(), NULL, NULL, NULL, NULL, NULL, NULL, 'PP', 'UNI', 3);
                         INSERT INTO FA_COTIZACION_NIT VALUES ('COT', 'S1', pg_temp.ultima(), 'CF', 'C', 'D')$$, 'ok'),
    (3, 'qev_cot_otro', $$CALL abc_fa_cotizacion_det('COT', 'S1', pg_temp.ultima(), NULL, NULL, NULL, NULL, NULL, NULL, 'PP', 'UNI', 4)$$,
        'P0001 El usuario qev_cot_otro no puede modificar la cotización %n'),
    (3, 'qev_cot_otro', $$CALL abc_fa_cotizacion_lineas('COT', 'S1', pg_temp.ultima(), ARRAY['PP'], ARRAY['UNI'], ARRAY[4])$$,
        'P0001 El usuario qev_cot_otro no puede modificar la cotización %n'),
    (4, 'qev_cot_otro', $$CALL fa_cotizacion_det_elimina('COT', 'S1', pg_temp.ultima(), 'PB', 'UNI')$$,
        'P0001 El usuario qev_cot_otro no puede modificar la cotización %n'),
    (5, 'qev_cot_otro', $$CALL abc_fa_cotizacion_enc(2, 'COT', 'S1', pg_temp.ultima())$$,
        'P0001 El usuario qev_cot_otro no puede modificar la cotización %n'),
    (6, 'qev_cot_otro', $$CALL abc_fa_cotizacion_enc(3, 'COT', 'S1', pg_temp.ultima(), current_date, 'N', 0, 0, 0, 0, 1, 'CRE',
                                                     'PUB', 'V1', 'GTQ', 1, 1, 1)$$,
        'P0001 El usuario qev_cot_otro no puede modificar la cotización %n'),
    (7, 'qev_cot_otro', $$UPDATE FA_COTIZACION_NIT SET NIT_CLIENTE = 'X' WHERE CODIGO_EMPRESA = 'COT' AND NUMERO_COTIZACION = pg_temp.ultima()$$,
        'P0001 El usuario qev_cot_otro no puede modificar la cotización %n'),
    (8, 'qev_cot_otro', $$UPDATE FA_COTIZACION_ENC SET ESTADO_COTIZACION = 'X', VALOR_MOTIVO = 'DUP'
                          WHERE CODIGO_EMPRESA = 'COT' AND NUMERO_COTIZACION = pg_temp.ultima()$$,
        'P0001 El usuario qev_cot_otro no puede anular la cotización %n'),
    (9, 'qev_cot_ope', $$UPDATE FA_COTIZACION_ENC SET ESTADO_COTIZACION = 'P' WHERE CODIGO_EMPRESA = 'COT'
                         AND NUMERO_COTIZACION = pg_temp.ultima()$$,
        'P0001 El usuario qev_cot_ope no puede modificar la cotización %n'),
    (10, 'qev_cot_ope', $$UPDATE FA_COTIZACION_ENC SET MONTO_TOTAL = 0 WHERE CODIGO_EMPRESA = 'COT'$$,
         '42501 permiso denegado a la tabla fa_cotizacion_enc'),
    (11, 'qev_cot_ope', $$DELETE FROM FA_COTIZACION_DET WHERE CODIGO_EMPRESA = 'COT'$$,
         '42501 permiso denegado a la tabla fa_cotizacion_det'),
    (12, 'qev_cot_ope', $$SELECT fa_cotizacion_toma('COT', 'S1', pg_temp.ultima())$$,
         '42501 permiso denegado a la función fa_cotizacion_toma'),
    (13, 'qev_cot_aut', $$CALL abc_fa_cotizacion_det('COT', 'S1', pg_temp.ultima(), NULL, NULL, NULL, NULL, NULL, NULL, 'PB', 'UNI', 2)$$,
         'ok'),
    (14, 'qev_cot_nada', $$SELECT * FROM fa_cotizacion_a_pedido('COT', 'S1', pg_temp.ultima())$$,
         'P0001 El usuario qev_cot_nada no tiene el permiso OPE para esta operación'),
    (15, 'qev_cot_otro', $$SELECT * FROM fa_cotizacion_a_pedido('COT', 'S1', pg_temp.ultima())$$, 'ok'),
    -- An authoriser without OPE converts too: the order's number is the routine's, not the user's.
    (16, 'qev_cot_ope', $$SELECT pg_temp.cotizacion(ARRAY['PB UNI 1'])$$, 'ok'),
    (17, 'qev_cot_aut', $$SELECT * FROM fa_cotizacion_a_pedido('COT', 'S1', pg_temp.ultima())$$, 'ok'),
    -- The creator's login in capitals, as an earlier version may have kept it (quotation :cm).
    (18, 'qev_cot_ope', format($$CALL abc_fa_cotizacion_det('COT', 'S1', %s, NULL, NULL, NULL, NULL, NULL, NULL, 'PP', 'UNI', 2);
                                 UPDATE FA_COTIZACION_ENC SET ESTADO_COTIZACION = 'X', VALOR_MOTIVO = 'DUP', OBS_CANCELACION = 'Mía'
                                  WHERE CODIGO_EMPRESA = 'COT' AND NUMERO_COTIZACION = %s$$, :cm, :cm), 'ok'),
    (19, 'qev_cot_ope', format($$UPDATE FA_COTIZACION_ENC SET OBS_CANCELACION = 'Otra' WHERE CODIGO_EMPRESA = 'COT'
                                 AND NUMERO_COTIZACION = %s$$, :cm),
         format('P0001 Se detectó que el documento COT-S1-%s ya no está pendiente, IMPOSIBLE MODIFICARLO', :cm));
SELECT pg_temp.prueba_derechos(numero => 'SELECT pg_temp.ultima()');
SELECT pg_temp.comprueba(array_agg(e.ESTADO_COTIZACION || ' ' || lower(e.USUARIO_CREACION) || ' ' || coalesce(e.USUARIO_CANCELO, '-')
                                   || ' ' || coalesce(p.USUARIO_CREACION, '-') ORDER BY e.NUMERO_COTIZACION)
                         = ARRAY['X qev_cot_ope qev_cot_ope -', 'P qev_cot_ope - qev_cot_otro', 'P qev_cot_ope - qev_cot_aut'],
                         'the users'' quotations: ' || array_agg(e.ESTADO_COTIZACION || ' ' || e.USUARIO_CREACION || ' '
                             || coalesce(e.USUARIO_CANCELO, '-') || ' ' || coalesce(p.USUARIO_CREACION, '-') ORDER BY e.NUMERO_COTIZACION)::text)
  FROM FA_COTIZACION_ENC e
  LEFT JOIN FA_PEDIDO_ENC p ON p.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND p.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                           AND p.NUMERO_PEDIDO = e.NUMERO_PEDIDO
 WHERE e.CODIGO_EMPRESA = 'COT' AND lower(e.USUARIO_CREACION) LIKE 'qev_cot_%';
