-- The till count: numbering per till, the stamps, the reported figures (change, cancellations,
-- receipts, other types), the refusals and the counts kept as stored.

\set ON_ERROR_STOP 1
GRANT EXECUTE ON FUNCTION pg_temp.comprueba(boolean, text), pg_temp.error_de(text) TO PUBLIC;

INSERT INTO PV_MONEDA VALUES ('E01', 'GTQ', 'Quetzal', 'Q', 1), ('E01', 'USD', 'Dólar', '$', 7.75),
                             ('E01', 'EUR', 'Euro', 'E', 8.5);
-- Till C1 with two drawers, tills C2 and C3 with one.
INSERT INTO PV_PUNTO_VENTA_GAVETA VALUES ('E01', 'S01', 'C1', 'GTQ', 'Quetzales', 500), ('E01', 'S01', 'C1', 'USD', 'Dólares', 0),
                                         ('E01', 'S01', 'C2', 'GTQ', 'Quetzales', 0), ('E01', 'S01', 'C3', 'GTQ', 'Quetzales', 0);
INSERT INTO PV_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_CORTA_TIPO_PAGO, TIPO_COL1, TITULO_COL1)
VALUES ('E01', 'T1', 'Cupón', 'C', 'Número'), ('E01', 'T2', 'Vale', 'C', 'Número');

-- A document of a till, numbered like its sequence when invoiced or cancelled.
CREATE FUNCTION pg_temp.documento(punto text, secuencia integer, moneda text, estado text, total numeric,
                                  efectivo numeric, cheque numeric DEFAULT 0, tc numeric DEFAULT 0, otros numeric DEFAULT 0,
                                  devolucion numeric DEFAULT 0) RETURNS void
    LANGUAGE sql AS $$
    INSERT INTO PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, FECHA_FACTURA,
                                ESTADO_FACTURA, CODIGO_SERIE, NUMERO_FACTURA, NIT_CLIENTE, CODIGO_VENDEDOR, CODIGO_MONEDA,
                                MONTO_TOTAL, MONTO_EFECTIVO, MONTO_CHEQUE, MONTO_TC, MONTO_OTROS, MONTO_DEVOLUCION)
    VALUES ('E01', 'S01', secuencia, punto, '2026-12-14', estado, CASE WHEN estado <> 'P' THEN 'A' END,
            CASE WHEN estado <> 'P' THEN secuencia END, 'CF', 'V1', moneda, total, efectivo, cheque, tc, otros, devolucion)
$$;

-- A cash receipt that took over the payments of an order.
CREATE FUNCTION pg_temp.recibo(numero integer, origen integer, estado text, efectivo numeric, cheque numeric) RETURNS void
    LANGUAGE sql AS $$
    INSERT INTO PV_RECIBO_CAJA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO, SECUENCIA_INGRESO_ORIGEN,
                                    MONTO_EFECTIVO, MONTO_CHEQUE, MONTO_TOTAL, SALDO_RECIBO, ESTADO_RECIBO)
    VALUES ('E01', 'S01', numero, origen, efectivo, cheque, efectivo + cheque, efectivo + cheque, estado)
$$;

-- The columns of till C1 as the window sends them: every amount 0 unless given.
CREATE FUNCTION pg_temp.columnas_c1(gtq jsonb DEFAULT '{}', usd jsonb DEFAULT '{}') RETURNS jsonb
    LANGUAGE sql AS $$
    SELECT jsonb_build_array(jsonb_build_object('moneda', 'GTQ') || gtq, jsonb_build_object('moneda', 'USD') || usd)
$$;
GRANT EXECUTE ON FUNCTION pg_temp.columnas_c1(jsonb, jsonb) TO PUBLIC;

-- What a count of C1 stored, per currency: reported cash/cheques/cards/others, difference, range.
CREATE FUNCTION pg_temp.cuadre_c1(numero integer) RETURNS text
    LANGUAGE sql AS $$
    SELECT string_agg(format('%s %s/%s/%s/%s d%s [%s-%s]', rtrim(CODIGO_MONEDA), trim_scale(EFECTIVO_REPORTADO),
                             trim_scale(CHEQUE_REPORTADO), trim_scale(TC_REPORTADO), trim_scale(OTROS_REPORTADO),
                             trim_scale(DESCUADRE), FACTURA_INICIAL, FACTURA_FINAL), ', ' ORDER BY CODIGO_MONEDA)
      FROM PV_PUNTO_VENTA_CUADRE
     WHERE CODIGO_EMPRESA = 'E01' AND CODIGO_SUCURSAL = 'S01' AND CODIGO_PUNTO_VENTA = 'C1' AND CORRELATIVO_CUADRE = numero
$$;

-- One case on its own: prepares its documents (earlier counts included), confirms a count of C1
-- with the columns given and answers what was stored, or the refusal; then undoes everything.
CREATE FUNCTION pg_temp.caso(preparar text, columnas jsonb) RETURNS text
    LANGUAGE plpgsql AS $$
DECLARE
    numero integer;
BEGIN
    EXECUTE preparar;
    numero := pv_confirma_cuadre('E01', 'S01', 'C1', columnas);
    RAISE EXCEPTION USING ERRCODE = 'QE999', MESSAGE = numero || ': ' || pg_temp.cuadre_c1(numero);
EXCEPTION WHEN OTHERS THEN
    RETURN SQLERRM;
END
$$;

CREATE TEMPORARY TABLE casos (que text, preparar text, columnas jsonb, esperado text);
INSERT INTO casos VALUES
    ('nothing pending', '', pg_temp.columnas_c1(),
     'No existen documentos pendientes de incluir en el cuadre de caja, IMPOSIBLE CONTINUAR'),
    ('an order is never counted', $$SELECT pg_temp.documento('C1', 1, 'GTQ', 'P', 80, 100)$$, pg_temp.columnas_c1(),
     'No existen documentos pendientes de incluir en el cuadre de caja, IMPOSIBLE CONTINUAR'),
    ('100 paid for 80 reports 80', $$SELECT pg_temp.documento('C1', 1, 'GTQ', 'F', 80, 100)$$, pg_temp.columnas_c1(),
     '1: GTQ 80/0/0/0 d-580 [1-1], USD 0/0/0/0 d0 [-]'),
    ('an under-paid invoice reports the cash it took', $$SELECT pg_temp.documento('C1', 1, 'GTQ', 'F', 80, 50)$$,
     pg_temp.columnas_c1(), '1: GTQ 50/0/0/0 d-550 [1-1], USD 0/0/0/0 d0 [-]'),
    ('payments of every kind; goods taken back are reported nowhere',
     $$SELECT pg_temp.documento('C1', 1, 'USD', 'F', 110, 20, 20, 30, 25, 15)$$,
     pg_temp.columnas_c1(usd => '{"efectivo": "20", "cheques": "20", "tarjetas": "30", "otros_total": "25",
                                  "banco": "B1", "cuenta": "C1", "boleta": "7", "cheques_ajenos": "20", "total_deposito": "20"}'),
     '1: GTQ 0/0/0/0 d-500 [-], USD 20/20/30/25 d0 [1-1]'),
    ('change counts every payment', $$SELECT pg_temp.documento('C1', 1, 'GTQ', 'F', 100, 50, 30, 0, 0, 40)$$,
     pg_temp.columnas_c1(), '1: GTQ 30/30/0/0 d-560 [1-1], USD 0/0/0/0 d0 [-]'),
    ('a cancelled invoice is stamped, in the range, and reports nothing',
     $$SELECT pg_temp.documento('C1', 4, 'GTQ', 'X', 80, 80), pg_temp.documento('C1', 5, 'GTQ', 'F', 10, 10)$$,
     pg_temp.columnas_c1(), '1: GTQ 10/0/0/0 d-510 [4-5], USD 0/0/0/0 d0 [-]'),
    ('a cancellation after its count is subtracted by the next one',
     $$SELECT pg_temp.documento('C1', 1, 'GTQ', 'F', 80, 100);
       SELECT pv_confirma_cuadre('E01', 'S01', 'C1', pg_temp.columnas_c1());
       UPDATE PV_FACTURA_ENC SET ESTADO_FACTURA = 'X' WHERE SECUENCIA_INGRESO = 1$$,
     pg_temp.columnas_c1(), '2: GTQ -80/0/0/0 d-420 [-], USD 0/0/0/0 d0 [-]'),
    ('another till''s invoices are not this till''s', $$SELECT pg_temp.documento('C2', 1, 'GTQ', 'F', 80, 80)$$,
     pg_temp.columnas_c1(), 'No existen documentos pendientes de incluir en el cuadre de caja, IMPOSIBLE CONTINUAR'),
    ('a document in a currency without drawer refuses the count',
     $$SELECT pg_temp.documento('C1', 1, 'GTQ', 'F', 80, 80), pg_temp.documento('C1', 2, 'EUR', 'F', 5, 5)$$,
     pg_temp.columnas_c1(),
     'Existen documentos en la moneda EUR, que no tiene gaveta en la caja C1; defina la gaveta antes del cuadre'),
    ('the drawers sent are the till''s', $$SELECT pg_temp.documento('C1', 1, 'GTQ', 'F', 80, 80)$$,
     '[{"moneda": "GTQ"}]', 'Las gavetas de la caja C1 cambiaron; cierre el cuadre y ábralo de nuevo'),
    ('a drawer sent twice', $$SELECT pg_temp.documento('C1', 1, 'GTQ', 'F', 80, 80)$$,
     '[{"moneda": "GTQ"}, {"moneda": "GTQ"}, {"moneda": "USD"}]',
     'Las gavetas de la caja C1 cambiaron; cierre el cuadre y ábralo de nuevo'),
    ('empty cells are 0', $$SELECT pg_temp.documento('C1', 1, 'GTQ', 'F', 80, 80)$$,
     pg_temp.columnas_c1(gtq => '{"efectivo": "", "cheques": "", "gastos": "", "observacion": ""}'),
     '1: GTQ 80/0/0/0 d-580 [1-1], USD 0/0/0/0 d0 [-]'),
    ('cents exact: 3 x 33.33 + 0.01',
     $$SELECT pg_temp.documento('C1', s, 'GTQ', 'F', 33.33, 33.33) FROM generate_series(1, 3) s;
       SELECT pg_temp.documento('C1', 4, 'GTQ', 'F', 0.01, 0.01)$$,
     pg_temp.columnas_c1(gtq => '{"efectivo": "600.00", "deposito_efectivo": "100.00", "total_deposito": "100.00",
                                  "banco": "B1", "cuenta": "C1", "boleta": "9"}'),
     '1: GTQ 100/0/0/0 d0 [1-4], USD 0/0/0/0 d0 [-]'),
    ('cents exact: 10 000 x 0.10',
     $$SELECT pg_temp.documento('C1', s, 'USD', 'F', 0.10, 0.10) FROM generate_series(1, 10000) s$$,
     pg_temp.columnas_c1(usd => '{"efectivo": "999.99", "deposito_efectivo": "999.99", "total_deposito": "999.99",
                                  "banco": "B1", "cuenta": "C1", "boleta": "9"}'),
     '1: GTQ 0/0/0/0 d-500 [-], USD 1000/0/0/0 d-0.01 [1-10000]'),
    ('a receipt adds its cash and cheques',
     $$SELECT pg_temp.documento('C1', 1, 'GTQ', 'P', 80, 0), pg_temp.recibo(1, 1, 'A', 50, 30)$$,
     pg_temp.columnas_c1(), '1: GTQ 50/30/0/0 d-580 [-], USD 0/0/0/0 d0 [-]'),
    ('a receipt cancelled after its count subtracts cash and cheques from cash',
     $$SELECT pg_temp.documento('C1', 1, 'GTQ', 'P', 80, 0), pg_temp.recibo(1, 1, 'A', 50, 30);
       SELECT pv_confirma_cuadre('E01', 'S01', 'C1', pg_temp.columnas_c1());
       UPDATE PV_RECIBO_CAJA_ENC SET ESTADO_RECIBO = 'X' WHERE NUMERO_RECIBO = 1$$,
     pg_temp.columnas_c1(), '2: GTQ -80/0/0/0 d-420 [-], USD 0/0/0/0 d0 [-]'),
    ('a receipt cancelled before any count is never counted',
     $$SELECT pg_temp.documento('C1', 1, 'GTQ', 'P', 80, 0), pg_temp.recibo(1, 1, 'X', 50, 30)$$,
     pg_temp.columnas_c1(), 'No existen documentos pendientes de incluir en el cuadre de caja, IMPOSIBLE CONTINUAR'),
    ('another till''s receipt is its till''s',
     $$SELECT pg_temp.documento('C2', 1, 'GTQ', 'P', 80, 0), pg_temp.recibo(1, 1, 'A', 50, 30)$$,
     pg_temp.columnas_c1(), 'No existen documentos pendientes de incluir en el cuadre de caja, IMPOSIBLE CONTINUAR'),
    ('a receipt in a currency without drawer',
     $$SELECT pg_temp.documento('C1', 1, 'EUR', 'P', 80, 0), pg_temp.recibo(1, 1, 'A', 50, 30)$$,
     pg_temp.columnas_c1(),
     'Existen documentos en la moneda EUR, que no tiene gaveta en la caja C1; defina la gaveta antes del cuadre'),
    -- The window's checks, again.
    ('a counted column needs a bank', $$SELECT pg_temp.documento('C1', 1, 'GTQ', 'F', 80, 80)$$,
     pg_temp.columnas_c1(gtq => '{"efectivo": "80"}'), 'Ingrese el banco al que depositará el dinero del cuadre'),
    ('an account', $$SELECT pg_temp.documento('C1', 1, 'GTQ', 'F', 80, 80)$$,
     pg_temp.columnas_c1(gtq => '{"gastos": "5", "banco": "B1"}'),
     'Ingrese la cuenta bancaria a la que depositará el dinero del cuadre'),
    ('a slip number', $$SELECT pg_temp.documento('C1', 1, 'GTQ', 'F', 80, 80)$$,
     pg_temp.columnas_c1(gtq => '{"efectivo": "80", "banco": "B1", "cuenta": "C1", "boleta": " "}'),
     'Ingrese el número de boleta de depósito'),
    ('own cheques below 0', $$SELECT pg_temp.documento('C1', 1, 'GTQ', 'F', 80, 80)$$,
     pg_temp.columnas_c1(gtq => '{"cheques": "800", "banco": "B1", "cuenta": "C1", "boleta": "1",
                                  "cheques_propios": "-100", "cheques_ajenos": "900", "total_deposito": "800"}'),
     'El valor de los cheques ajenos es superior al monto indicado en cheques, CORRIJA LOS VALORES PARA CONTINUAR'),
    ('other cheques below 0', $$SELECT pg_temp.documento('C1', 1, 'GTQ', 'F', 80, 80)$$,
     pg_temp.columnas_c1(gtq => '{"cheques": "800", "banco": "B1", "cuenta": "C1", "boleta": "1",
                                  "cheques_propios": "900", "cheques_ajenos": "-100", "total_deposito": "800"}'),
     'El valor de los cheques propios es superior al monto indicado en cheques, CORRIJA LOS VALORES PARA CONTINUAR'),
    ('a cash deposit above the counted cash', $$SELECT pg_temp.documento('C1', 1, 'GTQ', 'F', 80, 80)$$,
     pg_temp.columnas_c1(gtq => '{"efectivo": "10", "banco": "B1", "cuenta": "C1", "boleta": "1",
                                  "deposito_efectivo": "5000", "total_deposito": "5000"}'),
     'El efectivo a depositar (5000.00) es mayor que el efectivo contado (10.00) en la moneda GTQ, CORRIJA LOS VALORES PARA CONTINUAR'),
    ('a cent above the counted cash', $$SELECT pg_temp.documento('C1', 1, 'GTQ', 'F', 80, 80)$$,
     pg_temp.columnas_c1(usd => '{"efectivo": "999.99", "banco": "B1", "cuenta": "C1", "boleta": "1",
                                  "deposito_efectivo": "1000.00", "total_deposito": "1000.00"}'),
     'El efectivo a depositar (1000.00) es mayor que el efectivo contado (999.99) en la moneda USD, CORRIJA LOS VALORES PARA CONTINUAR'),
    ('a negative cash deposit', $$SELECT pg_temp.documento('C1', 1, 'GTQ', 'F', 80, 80)$$,
     pg_temp.columnas_c1(gtq => '{"efectivo": "10", "banco": "B1", "cuenta": "C1", "boleta": "1",
                                  "deposito_efectivo": "-5", "total_deposito": "-5"}'),
     'El efectivo a depositar no puede ser negativo, POR FAVOR VERIFIQUE LOS VALORES ANTES DE CONTINUAR'),
    ('a negative deposit total', $$SELECT pg_temp.documento('C1', 1, 'GTQ', 'F', 80, 80)$$,
     pg_temp.columnas_c1(gtq => '{"efectivo": "10", "banco": "B1", "cuenta": "C1", "boleta": "1",
                                  "deposito_efectivo": "10", "total_deposito": "-5"}'),
     'El total del depósito no puede ser negativo, POR FAVOR VERIFIQUE LOS VALORES ANTES DE CONTINUAR'),
    ('own and other cheques add up to the counted ones', $$SELECT pg_temp.documento('C1', 1, 'GTQ', 'F', 80, 80)$$,
     pg_temp.columnas_c1(gtq => '{"cheques": "800", "banco": "B1", "cuenta": "C1", "boleta": "1",
                                  "cheques_propios": "200", "cheques_ajenos": "500", "total_deposito": "700"}'),
     'Los cheques propios y ajenos de la moneda GTQ no suman los cheques contados'),
    ('the deposit total is its sum', $$SELECT pg_temp.documento('C1', 1, 'GTQ', 'F', 80, 80)$$,
     pg_temp.columnas_c1(gtq => '{"cheques": "800", "banco": "B1", "cuenta": "C1", "boleta": "1",
                                  "cheques_ajenos": "800", "total_deposito": "900"}'),
     'El total del depósito de la moneda GTQ no es la suma de sus valores'),
    ('other types add up into their total', $$SELECT pg_temp.documento('C1', 1, 'GTQ', 'F', 80, 80)$$,
     pg_temp.columnas_c1(gtq => '{"otros": {"T1": "10", "T2": "5"}, "otros_total": "16", "banco": "B1", "cuenta": "C1",
                                  "boleta": "1"}'),
     'El monto en otros tipos de pago de la moneda GTQ no es la suma de sus tipos'),
    ('an unknown other type', $$SELECT pg_temp.documento('C1', 1, 'GTQ', 'F', 80, 80)$$,
     pg_temp.columnas_c1(gtq => '{"otros": {"ZZ": "10"}, "otros_total": "10", "banco": "B1", "cuenta": "C1", "boleta": "1"}'),
     'Los otros tipos de pago cambiaron; cierre el cuadre y ábralo de nuevo'),
    ('not a number', $$SELECT pg_temp.documento('C1', 1, 'GTQ', 'F', 80, 80)$$,
     pg_temp.columnas_c1(gtq => '{"efectivo": "1,5"}'), 'El valor "1,5" de la moneda GTQ no es un número válido');
-- Every case that gives something else, named at once.
SELECT pg_temp.comprueba(count(*) = 0, string_agg(format('%s: %s', que, r), E'\n'))
  FROM casos CROSS JOIN LATERAL pg_temp.caso(preparar, columnas) r
 WHERE r IS DISTINCT FROM esperado;

-- Numbers run per till from 1; a refusal stores nothing and uses no number.
SELECT pg_temp.documento('C1', 1, 'GTQ', 'F', 80, 100), pg_temp.documento('C2', 2, 'GTQ', 'F', 10, 10);
SELECT pg_temp.comprueba(pv_confirma_cuadre('E01', 'S01', 'C1', pg_temp.columnas_c1()) = 1, 'the first count is 1');
SELECT pg_temp.comprueba(pg_temp.error_de($$SELECT pv_confirma_cuadre('E01', 'S01', 'C1', pg_temp.columnas_c1())$$)
                         = 'P0001 No existen documentos pendientes de incluir en el cuadre de caja, IMPOSIBLE CONTINUAR',
                         'nothing left for a second count');
SELECT pg_temp.documento('C1', 3, 'USD', 'F', 5, 5);
SELECT pg_temp.comprueba(pv_confirma_cuadre('E01', 'S01', 'C1', pg_temp.columnas_c1()) = 2, 'the next count is 2');
SELECT pg_temp.comprueba(pv_confirma_cuadre('E01', 'S01', 'C2', '[{"moneda": "GTQ"}]') = 1, 'another till counts from 1');
SELECT pg_temp.comprueba(string_agg(SECUENCIA_INGRESO || ':' || CORRELATIVO_CUADRE, ' ' ORDER BY SECUENCIA_INGRESO) = '1:1 2:1 3:2',
                         'each invoice carries its count')
  FROM PV_FACTURA_ENC;
SELECT pg_temp.comprueba(count(*) = 4 AND bool_and(c.USUARIO_LIQUIDACION = qev_usuario() AND c.ACTUALIZADO_A_CENTRAL = 0)
                         AND count(*) FILTER (WHERE d.NUMERO_BOLETA = ' ' AND d.CODIGO_BANCO = ' ' AND d.CODIGO_CUENTA = ' ') = 4
                         AND (SELECT count(*) FROM PV_PUNTO_VENTA_CUADRE_OTROS o WHERE o.CODIGO_PUNTO_VENTA = 'C1') = 8,
                         'a count and a deposit per drawer, a row per other type')
  FROM PV_PUNTO_VENTA_CUADRE c
  JOIN PV_PUNTO_VENTA_DEPOSITO d USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, CORRELATIVO_CUADRE)
 WHERE c.CODIGO_PUNTO_VENTA = 'C1';

-- Written once: no change, no delete, but the synchroniser's mark 0 -> 1; the stamps neither.
-- An order and a cancelled receipt of it, which no count takes in, for stamps given by hand.
SELECT pg_temp.documento('C2', 60, 'GTQ', 'P', 1, 0), pg_temp.recibo(60, 60, 'X', 1, 0);
CREATE TEMPORARY TABLE inmutables (sentencia text, esperado text);
INSERT INTO inmutables VALUES
    ($$UPDATE PV_PUNTO_VENTA_CUADRE SET DESCUADRE = 0 WHERE CODIGO_PUNTO_VENTA = 'C1'$$,
     'P0001 Un cuadre de caja confirmado no se puede modificar ni eliminar'),
    ($$UPDATE PV_PUNTO_VENTA_CUADRE SET ACTUALIZADO_A_CENTRAL = 1, OBSERVACION = 'x' WHERE CODIGO_PUNTO_VENTA = 'C1'$$,
     'P0001 Un cuadre de caja confirmado no se puede modificar ni eliminar'),
    ($$DELETE FROM PV_PUNTO_VENTA_CUADRE_OTROS$$, 'P0001 Un cuadre de caja confirmado no se puede modificar ni eliminar'),
    ($$UPDATE PV_PUNTO_VENTA_DEPOSITO SET NUMERO_BOLETA = '1'$$,
     'P0001 Un cuadre de caja confirmado no se puede modificar ni eliminar'),
    ($$UPDATE PV_PUNTO_VENTA_CUADRE SET ACTUALIZADO_A_CENTRAL = 1 WHERE CODIGO_PUNTO_VENTA = 'C2'$$, 'ok'),
    ($$UPDATE PV_PUNTO_VENTA_CUADRE SET ACTUALIZADO_A_CENTRAL = 0 WHERE CODIGO_PUNTO_VENTA = 'C2'$$,
     'P0001 Un cuadre de caja confirmado no se puede modificar ni eliminar'),
    ($$DELETE FROM PV_PUNTO_VENTA_CUADRE WHERE CODIGO_PUNTO_VENTA = 'C2'$$,
     'P0001 Un cuadre de caja confirmado no se puede modificar ni eliminar'),
    ($$UPDATE PV_FACTURA_ENC SET CORRELATIVO_CUADRE = 7 WHERE SECUENCIA_INGRESO = 1$$,
     'P0001 El cuadre de caja de un documento solo lo asigna la confirmación del cuadre, una vez'),
    ($$UPDATE PV_FACTURA_ENC SET CORRELATIVO_CUADRE_ANUL = 7 WHERE SECUENCIA_INGRESO = 1$$,
     'P0001 El cuadre de caja de un documento solo lo asigna la confirmación del cuadre, una vez'),
    ($$UPDATE PV_FACTURA_ENC SET CORRELATIVO_CUADRE = 7 WHERE SECUENCIA_INGRESO = 60$$,
     'P0001 El cuadre de caja de un documento solo lo asigna la confirmación del cuadre, una vez'),
    ($$UPDATE PV_RECIBO_CAJA_ENC SET CORRELATIVO_CUADRE_REG = 7 WHERE NUMERO_RECIBO = 60$$,
     'P0001 El cuadre de caja de un documento solo lo asigna la confirmación del cuadre, una vez'),
    -- Under the confirmation's setting a stamp is still given once only.
    ($$WITH s AS (SELECT set_config('qev.cuadre_pv', '1', true))
       UPDATE PV_FACTURA_ENC SET CORRELATIVO_CUADRE = 7 WHERE SECUENCIA_INGRESO = 1 AND EXISTS (SELECT FROM s)$$,
     'P0001 El cuadre de caja de un documento solo lo asigna la confirmación del cuadre, una vez'),
    -- A counted invoice changes in its free columns only, with them or without, and is not deleted.
    ($$UPDATE PV_FACTURA_ENC SET NIT_CLIENTE = 'X' WHERE SECUENCIA_INGRESO = 1$$,
     'P0001 Se detectó que el documento E01-S01-1 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    ($$UPDATE PV_FACTURA_ENC SET CORR_IMPRESION = CORR_IMPRESION + 1, MONTO_TOTAL = MONTO_TOTAL + 1 WHERE SECUENCIA_INGRESO = 1$$,
     'P0001 Se detectó que el documento E01-S01-1 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    ($$UPDATE PV_FACTURA_ENC SET FECHA_FACTURA = FECHA_FACTURA + 1, ACTUALIZADO_A_CENTRAL = 1 WHERE SECUENCIA_INGRESO = 1$$,
     'P0001 Se detectó que el documento E01-S01-1 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    ($$DELETE FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1$$,
     'P0001 La factura A-1 tiene un número autorizado y no se puede eliminar; anúlela con su motivo'),
    ($$CALL abc_pv_factura_enc(2, 'E01', 'S01', 1)$$,
     'P0001 La factura A-1 tiene un número autorizado y no se puede eliminar; anúlela con su motivo'),
    ($$UPDATE PV_FACTURA_ENC SET CORR_IMPRESION = CORR_IMPRESION + 1 WHERE SECUENCIA_INGRESO = 1$$, 'ok'),
    ($$UPDATE PV_FACTURA_ENC SET NIT_CLIENTE = 'X' WHERE SECUENCIA_INGRESO = 60$$, 'ok');
SELECT pg_temp.comprueba_filas(19, pg_temp.error_de(sentencia) = esperado, format('%s gives %s', sentencia, pg_temp.error_de(sentencia)))
  FROM inmutables;

-- Who may count: a till user with PERMITE_CUA; users only read the counts.
CREATE ROLE qpv_cuadre LOGIN IN ROLE qev_pv_usuarios;
INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_CUA) VALUES ('qpv_cuadre', 'Caja', 'Cuadre', 0);
SELECT pg_temp.documento('C1', 9, 'GTQ', 'F', 1, 1);
SET SESSION AUTHORIZATION qpv_cuadre;
SELECT pg_temp.comprueba(pg_temp.error_de($$SELECT pv_confirma_cuadre('E01', 'S01', 'C1', pg_temp.columnas_c1())$$)
                         = 'P0001 El usuario qpv_cuadre no tiene el permiso PERMITE_CUA para esta operación',
                         'the count needs PERMITE_CUA');
SELECT pg_temp.comprueba(pg_temp.error_de($$INSERT INTO PV_PUNTO_VENTA_DEPOSITO (CODIGO_EMPRESA, CODIGO_SUCURSAL,
                                              CODIGO_PUNTO_VENTA, CODIGO_MONEDA, CORRELATIVO_CUADRE)
                                              VALUES ('E01', 'S01', 'C1', 'GTQ', 1)$$) LIKE '42501 %',
                         'users do not write the counts');
RESET SESSION AUTHORIZATION;
UPDATE PV_USUARIO SET PERMITE_CUA = 1 WHERE USUARIO = 'qpv_cuadre';
SET SESSION AUTHORIZATION qpv_cuadre;
SELECT pg_temp.comprueba(pv_confirma_cuadre('E01', 'S01', 'C1', pg_temp.columnas_c1()) = 3, 'with PERMITE_CUA the count is made');
SELECT pg_temp.comprueba((SELECT USUARIO_LIQUIDACION FROM PV_PUNTO_VENTA_CUADRE
                           WHERE CODIGO_PUNTO_VENTA = 'C1' AND CORRELATIVO_CUADRE = 3 AND CODIGO_MONEDA = 'GTQ') = 'qpv_cuadre',
                         'the count is the user''s');
RESET SESSION AUTHORIZATION;

-- A user's update leaves a document's creation stamps as they were, whatever it sends.
UPDATE PV_FACTURA_ENC SET USUARIO_CREACION = 'creador', FECHA_CREACION = '2026-12-01 08:00' WHERE SECUENCIA_INGRESO = 60;
GRANT UPDATE ON PV_FACTURA_ENC TO qpv_cuadre;
SET SESSION AUTHORIZATION qpv_cuadre;
UPDATE PV_FACTURA_ENC SET USUARIO_CREACION = 'otro', FECHA_CREACION = '2000-01-01', NIT_CLIENTE = 'Y' WHERE SECUENCIA_INGRESO = 60;
RESET SESSION AUTHORIZATION;
SELECT pg_temp.comprueba_fila(USUARIO_CREACION || ' ' || FECHA_CREACION || ' ' || NIT_CLIENTE = 'creador 2026-12-01 08:00:00 Y',
                              'the creation stamps kept: ' || USUARIO_CREACION || ' ' || FECHA_CREACION || ' ' || NIT_CLIENTE)
  FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 60;
REVOKE UPDATE ON PV_FACTURA_ENC FROM qpv_cuadre;

-- The other types: a row per type of the company with what the invoices taken in report of it
-- (receipts aside) and what was counted.
SELECT pg_temp.documento('C3', 50, 'GTQ', 'P', 100, 75);
-- Its line, written past the triggers, carries the total it is invoiced with.
SET LOCAL session_replication_role = replica;
INSERT INTO PV_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO,
                            CANTIDAD_UM, VALOR_TOTAL)
VALUES ('E01', 'S01', 50, 'P1', 'UNI', 1, 1, 100);
SET LOCAL session_replication_role = origin;
INSERT INTO PV_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_TIPO_PAGO, SECUENCIA_OTRO, MONTO_OTRO)
VALUES ('E01', 'S01', 50, 'T1', 1, 25);
SET CONSTRAINTS ALL IMMEDIATE;
SET CONSTRAINTS ALL DEFERRED;
UPDATE PV_FACTURA_ENC SET ESTADO_FACTURA = 'F', CODIGO_SERIE = 'A', NUMERO_FACTURA = 50 WHERE SECUENCIA_INGRESO = 50;
SELECT pv_confirma_cuadre('E01', 'S01', 'C3', '[{"moneda": "GTQ", "efectivo": "75", "otros": {"T1": "20", "T2": "5"},
                                                 "otros_total": "25", "banco": "B1", "cuenta": "C1", "boleta": "1"}]');
SELECT pg_temp.comprueba(string_agg(rtrim(o.CODIGO_TIPO_PAGO) || ' ' || trim_scale(o.MONTO_REPORTADO) || '/'
                                    || trim_scale(o.MONTO_FISICO), ', ' ORDER BY o.CODIGO_TIPO_PAGO) = 'T1 25/20, T2 0/5'
                         AND min(c.OTROS_REPORTADO) = 25 AND min(c.OTROS_FISICO) = 25 AND min(c.DESCUADRE) = 0,
                         'other types: ' || string_agg(rtrim(o.CODIGO_TIPO_PAGO) || ' ' || trim_scale(o.MONTO_REPORTADO) || '/'
                                                       || trim_scale(o.MONTO_FISICO), ', '))
  FROM PV_PUNTO_VENTA_CUADRE_OTROS o
  JOIN PV_PUNTO_VENTA_CUADRE c USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, CORRELATIVO_CUADRE)
 WHERE o.CODIGO_PUNTO_VENTA = 'C3';
