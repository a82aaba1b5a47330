-- Checks of sales returns, on a copy of the central template: the header's refusals and what it
-- takes from its invoice, the cost kind against the parameter, the lines' refusals and values,
-- what is still returnable with other returns pending, the authorisation at current and at original
-- cost (stock, averages, the invoice's returned quantities and amount, the day summary), returns
-- that add up to their invoice, the states, the invoice that can no longer be cancelled, and the
-- rights. Run by ./qev test inside a transaction that is rolled back. Every step of a table of
-- steps is followed by the ledger check and the summary check.

\set ON_ERROR_STOP 1

-- Company DVT, branch S1 with warehouses B1 (locations U1, U2) and B2 (U1); branch S2 with B5.
-- Quetzales and dollars, IVA 12 % in the prices. Products: PP costed by the company average (units
-- and boxes of 12), PB by the warehouse's, PS, and the service SRV. Movement types SFA (exit by
-- invoice), EAN (entry by cancellation), ENT (opening entries), EDV (entry by return), EIC
-- (goods income); income type DEV from supplier 1. Goods states BUE and VIE (inactive), return
-- cancellation reason ERR. Series FC (typed numbers).
SELECT pg_temp.empresa_ventas('DVT', 'Devoluciones');
INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('DVT', 'S1', 'Central'), ('DVT', 'S2', 'Norte');
INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO) VALUES ('DVT', 'CON', 'Contado', 0);
INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE,
                        EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA,
                        CODIGO_NIVEL_PRECIO, CODIGO_CONDICION, PAGA_EN_CHEQUES)
VALUES ('DVT', 1, 'Cliente', '2020-01-01', 0, 'N', 'S', 'L', 'I', 'GEN', 'GTQ', 'PUB', 'CON', 'N'),
       ('DVT', 2, 'Otro', '2020-01-01', 0, 'N', 'S', 'L', 'I', 'GEN', 'GTQ', 'PUB', 'CON', 'N');
INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('DVT', 'V1', 'Uno'), ('DVT', 'V2', 'Dos');
INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, CODIGO_CONDICION, CODIGO_MONEDA)
VALUES ('DVT', 1, 'Devoluciones de clientes', 'CON', 'GTQ');
INSERT INTO IN_TIPO_INGRESO (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO) VALUES ('DVT', 'DEV', 'Devolución');
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, TIPO_PRODUCTO)
VALUES ('DVT', 'PRO', 'Productos', 'P'), ('DVT', 'SER', 'Servicios', 'S');
SELECT pg_temp.catalogo_productos('DVT');
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO, SUGERENCIA_COMPRA,
                         CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)
SELECT 'DVT', p, 'Producto ' || p, c, a, 'E', t, 'SIN', 'FAM', 'SUB', 'MAR'
  FROM (VALUES ('PP', 'P', 3, 'PRO'), ('PB', 'B', 0, 'PRO'), ('PS', 'P', 0, 'PRO'), ('SRV', 'S', 4, 'SER')) v(p, c, a, t);
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
SELECT 'DVT', p, u, u, f, 'A'
  FROM (VALUES ('PP', 'UNI', 1), ('PP', 'CAJ', 12), ('PB', 'UNI', 1), ('PS', 'UNI', 1), ('SRV', 'UNI', 1)) v(p, u, f);
INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, ESTADO_BODEGA, BODEGA_PARA_FACTURAR)
VALUES ('DVT', 'B1', 'Uno', 'A', 'S'), ('DVT', 'B2', 'Dos', 'A', 'S'), ('DVT', 'B5', 'Norte', 'A', 'S');
INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL)
VALUES ('DVT', 'B1', 'S1'), ('DVT', 'B2', 'S1'), ('DVT', 'B5', 'S2');
INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)
VALUES ('DVT', 'B1', 'U1', 'Uno'), ('DVT', 'B1', 'U2', 'Dos'), ('DVT', 'B2', 'U1', 'Uno'), ('DVT', 'B5', 'U1', 'Uno');
INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,
                                SUGERENCIA_DE_COMPRA)
VALUES ('DVT', 'SFA', 'Salida por factura', 'S', 0), ('DVT', 'EAN', 'Entrada por anulación', 'E', 0),
       ('DVT', 'ENT', 'Entrada', 'E', 0), ('DVT', 'EDV', 'Entrada por devolución', 'E', 0),
       ('DVT', 'EIC', 'Ingreso con costo', 'E', 0);
INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, CANT_BASE_DE_PRECIO,
                          DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF, TMOV_INGRESO)
VALUES ('DVT', 'P', 'N', 'UNI', 'N', 'N', 'N', 'I', 'EIC');
INSERT INTO FA_PARAMETRO (CODIGO_EMPRESA, IMPUESTO_IVA, DESPACHO_AUTOMATICO, INFORMACION_CONTABLE, TMOV_SAL_FACT,
                          TMOV_ENT_ANUL_FACT, TMOV_ENT_DEVOL, COSTO_A_DEVOLVER, FACTURA_EN_DEVOLUCION, PORCENTAJE_DEVOLUCION,
                          PORCENTAJE_OPCIONAL, DATOS_TC_OPCIONAL)
VALUES ('DVT', 'IVA', 'A', 'N', 'SFA', 'EAN', 'EDV', 'S', 'R', 100, 'S', 'S');
INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO, ESTADO_MOTIVO)
VALUES ('DVT', 'ANFAC', 'ERR', 'Error', 'A'), ('DVT', 'ANDEV', 'ERR', 'Error', 'A'), ('DVT', 'ANDEV', 'VIE', 'Viejo', 'I'),
       ('DVT', 'ESTME', 'BUE', 'Buen estado', 'A'), ('DVT', 'ESTME', 'VIE', 'Inactivo', 'I');
SELECT pg_temp.lista_general('DVT', ARRAY['GTQ PP UNI 11.20', 'GTQ PP CAJ 112.00', 'GTQ PB UNI 5.60',
                                     'GTQ PS UNI 22.40', 'GTQ SRV UNI 56.00']);
INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA,
                      FORMATO_FA, CANTIDAD_DET_FACTURA, ESTADO_SERIE)
VALUES ('DVT', 'S1', 'FC', 'Oficina', 'M', 'S', 'Factura_Carta', 0, 'A');
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, PERMITE_ADM, PERMITE_COS)
VALUES (qev_usuario(), 'Quien', 'Prueba', 1, 1, 1, 1)
ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_OPE = 1, PERMITE_AUT = 1, PERMITE_ADM = 1, PERMITE_COS = 1;

SELECT pg_temp.entrada('DVT', b, u, p, q, c)
  FROM (VALUES ('B1', 'U1', 'PP', 40, 5), ('B2', 'U1', 'PP', 10, 9), ('B1', 'U2', 'PB', 10, 2), ('B1', 'U1', 'PS', 5, 7)) v(b, u, p, q, c);

-- A posted invoice of FC in S1, dated today, with lines 'product unit quantity'.
CREATE FUNCTION pg_temp.factura(numero integer, lineas text[], postea boolean DEFAULT true) RETURNS integer
    LANGUAGE plpgsql AS $$
DECLARE
    l text;
BEGIN
    CALL abc_fa_factura_enc(1, 'DVT', 'S1', 'FC', numero, current_date, NULL, 'N', 0, 0, 0, 0, 1, 'CON', 'PUB', 'V1',
                            'GTQ', NULL, NULL, NULL, 0);
    FOREACH l IN ARRAY lineas LOOP
        CALL abc_fa_factura_det('DVT', 'S1', 'FC', numero, 1, 'GTQ', current_date, 'N', 'PUB', 0, split_part(l, ' ', 1),
                                split_part(l, ' ', 2), split_part(l, ' ', 3)::numeric, NULL);
    END LOOP;
    IF postea THEN
        CALL fa_facturacion('DVT', 'S1', 'FC', numero);
    END IF;
    RETURN numero;
END
$$;
-- A pending return of S1 against invoice FC-<factura> (Null: none), as the form saves it: the
-- customer, salesperson and currency sent are not the invoice's.
CREATE FUNCTION pg_temp.devolucion(numero integer, factura integer, costo text DEFAULT 'A') RETURNS integer
    LANGUAGE plpgsql AS $$
BEGIN
    CALL abc_fa_devolucion_enc(1, 'DVT', 'S1', numero, current_date, NULL, costo, CASE WHEN factura IS NOT NULL THEN 'S1' END,
                               factura, CASE WHEN factura IS NOT NULL THEN 'FC' END, 'N', 0, 0, 0, 0, 2, 'PUB', 'V2', 'GTQ',
                               1, 1, 1);
    RETURN numero;
END
$$;
-- A line of a return: 'product unit quantity warehouse location percentage [state]'.
CREATE FUNCTION pg_temp.linea(numero integer, l text) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    CALL abc_fa_devolucion_det('DVT', 'S1', numero, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                               split_part(l, ' ', 1), split_part(l, ' ', 2), split_part(l, ' ', 4), split_part(l, ' ', 5),
                               split_part(l, ' ', 3)::numeric, nullif(split_part(l, ' ', 6), '')::numeric,
                               coalesce(nullif(split_part(l, ' ', 7), ''), 'BUE'));
END
$$;

-- Runs a table of steps in order: each statement's outcome ('ok' or SQLSTATE and message) must be
-- the expected one; after each, the ledger agrees with the documents and the summary with its
-- rebuild.
CREATE TEMP TABLE paso (n int, sentencia text, esperado text DEFAULT 'ok');
-- A return's lines: product, unit, quantity, stock quantity, place, %, gross, IVA, total, applied total.
CREATE FUNCTION pg_temp.lineas(numero integer) RETURNS text[]
    LANGUAGE sql AS $$
    SELECT array_agg(format('%s %s %s/%s %s/%s %s%% %s %s %s %s', rtrim(CODIGO_PRODUCTO), rtrim(CODIGO_UM), trim_scale(CANTIDAD_UM),
                            trim_scale(CANTIDAD_ST), rtrim(CODIGO_BODEGA), rtrim(CODIGO_UBICA), trim_scale(PORCENTAJE_APLICADO),
                            VALOR_BRUTO, VALOR_IVA, VALOR_TOTAL, TOTAL_APLICADO) ORDER BY CODIGO_PRODUCTO, CODIGO_UM)
      FROM FA_DEVOLUCION_DET WHERE CODIGO_EMPRESA = 'DVT' AND CODIGO_SUCURSAL = 'S1' AND NUMERO_DEVOLUCION = numero
$$;

-- Invoice 1: PP 5 units and a box of 12 (17 units, all from B1/U1 at the company average 5.8),
-- PB 3 units (from B1/U2 at 2); invoice 2 of PS, invoice 9 left pending.
SELECT pg_temp.factura(1, ARRAY['PP UNI 5', 'PP CAJ 1', 'PB UNI 3']), pg_temp.factura(2, ARRAY['PS UNI 1']),
       pg_temp.factura(9, ARRAY['PP UNI 1'], false);
SELECT pg_temp.comprueba(array_agg(format('%s %s %s %s', rtrim(CODIGO_PRODUCTO), rtrim(CODIGO_UM), trim_scale(CANTIDAD_ST),
                                          trim_scale(COSTO_ST)) ORDER BY CORR_INGRESO) = ARRAY['PP UNI 5 5.8', 'PP CAJ 12 5.8', 'PB UNI 3 2'],
                         'invoice 1 as posted: ' || array_agg(format('%s %s %s', CODIGO_PRODUCTO, CANTIDAD_ST, COSTO_ST))::text)
  FROM FA_FACTURA_DET WHERE CODIGO_EMPRESA = 'DVT' AND NUMERO_FACTURA = 1;

-- The header. Refused: no invoice while the parameters require one, an invoice that does not
-- exist or is not posted, cost 'O' without an invoice; the cost kind is the parameter's unless it
-- is 'S'; a return of an invoice takes the invoice's customer, salesperson and currency.
INSERT INTO paso (n, sentencia, esperado) VALUES
    (1, $$SELECT pg_temp.devolucion(1, NULL)$$, 'P0001 La devolución debe indicar la factura de la venta'),
    (2, $$SELECT pg_temp.devolucion(1, 999)$$, 'P0001 La factura FC-999 de la sucursal S1 no existe o no está facturada'),
    (3, $$SELECT pg_temp.devolucion(1, 9)$$, 'P0001 La factura FC-9 de la sucursal S1 no existe o no está facturada'),
    (4, $$UPDATE FA_PARAMETRO SET FACTURA_EN_DEVOLUCION = 'O' WHERE CODIGO_EMPRESA = 'DVT';
          SELECT pg_temp.devolucion(1, NULL, 'O')$$,
        'P0001 Sin factura de referencia la devolución solo puede registrarse al costo actual (A)'),
    (5, $$UPDATE FA_PARAMETRO SET FACTURA_EN_DEVOLUCION = 'O' WHERE CODIGO_EMPRESA = 'DVT';
          SELECT pg_temp.devolucion(1, NULL, 'A')$$, 'ok'),
    (6, $$UPDATE FA_PARAMETRO SET COSTO_A_DEVOLVER = 'A' WHERE CODIGO_EMPRESA = 'DVT'; SELECT pg_temp.devolucion(2, 1, 'O')$$, 'ok'),
    (7, $$UPDATE FA_PARAMETRO SET COSTO_A_DEVOLVER = 'O' WHERE CODIGO_EMPRESA = 'DVT'; SELECT pg_temp.devolucion(3, 1, 'A')$$, 'ok'),
    (8, $$UPDATE FA_PARAMETRO SET COSTO_A_DEVOLVER = 'S' WHERE CODIGO_EMPRESA = 'DVT';
          SELECT pg_temp.devolucion(4, 1, 'O'), pg_temp.devolucion(5, 1, 'A')$$, 'ok'),
    (9, $$UPDATE FA_PARAMETRO SET COSTO_A_DEVOLVER = 'O' WHERE CODIGO_EMPRESA = 'DVT'; SELECT pg_temp.devolucion(6, NULL)$$,
        'P0001 Sin factura de referencia la devolución solo puede registrarse al costo actual (A)');
SELECT pg_temp.pasos('header', 'DVT', resumen => true);
SELECT pg_temp.comprueba(array_agg(format('%s %s %s %s %s %s %s', NUMERO_DEVOLUCION, ESTADO_DEVOLUCION, COSTO_A_DEVOLVER,
                                          coalesce(FACTURA_NUMERO::text, '-'), CODIGO_CLIENTE, rtrim(CODIGO_VENDEDOR),
                                          PORCENTAJE_IVA) ORDER BY NUMERO_DEVOLUCION)
                         = ARRAY['1 P A - 2 V2 12.000', '2 P A 1 1 V1 12.000', '3 P O 1 1 V1 12.000', '4 P O 1 1 V1 12.000',
                                 '5 P A 1 1 V1 12.000'],
                         'the headers: ' || array_agg(format('%s %s %s %s %s %s', NUMERO_DEVOLUCION, COSTO_A_DEVOLVER,
                                                             FACTURA_NUMERO, CODIGO_CLIENTE, CODIGO_VENDEDOR, PORCENTAJE_IVA)
                                                      ORDER BY NUMERO_DEVOLUCION)::text)
  FROM FA_DEVOLUCION_ENC WHERE CODIGO_EMPRESA = 'DVT';
UPDATE FA_PARAMETRO SET COSTO_A_DEVOLVER = 'S', FACTURA_EN_DEVOLUCION = 'R' WHERE CODIGO_EMPRESA = 'DVT';
-- Mode 2 deletes them, lines and all.
SELECT pg_temp.linea(5, 'PB UNI 1 B1 U2');
CALL abc_fa_devolucion_enc(2, 'DVT', 'S1', 5);
DELETE FROM FA_DEVOLUCION_ENC WHERE CODIGO_EMPRESA = 'DVT' AND NUMERO_DEVOLUCION IN (2, 3, 4);
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM FA_DEVOLUCION_DET WHERE CODIGO_EMPRESA = 'DVT' AND NUMERO_DEVOLUCION = 5),
                         'the deleted return''s lines are gone');

-- The lines of return 10 against invoice 1 at current cost. Refused: no quantity, a unit the
-- product lacks, a service, a warehouse of another branch, a location not in the warehouse, an
-- unknown or inactive goods state, 150 %, a product not on the invoice, more than was sold (also
-- over two units). Then PP 8 units at 50 % into B1/U1 and PB 3 into B2/U1.
SELECT pg_temp.devolucion(10, 1, 'A');
INSERT INTO paso (n, sentencia, esperado) VALUES
    (1, $$SELECT pg_temp.linea(10, 'PP UNI 0 B1 U1')$$, 'P0001 La cantidad debe ser mayor que cero'),
    (2, $$SELECT pg_temp.linea(10, 'PP PAQ 1 B1 U1')$$, 'P0001 La unidad de medida PAQ no existe para el producto PP'),
    (3, $$SELECT pg_temp.linea(10, 'SRV UNI 1 B1 U1')$$, 'P0001 El producto SRV es un servicio y no mueve inventario'),
    (4, $$SELECT pg_temp.linea(10, 'PP UNI 1 B5 U1')$$, 'P0001 La bodega B5 no pertenece a la sucursal S1'),
    (5, $$SELECT pg_temp.linea(10, 'PP UNI 1 B2 U2')$$, 'P0001 La ubicación U2 no existe en la bodega B2'),
    (6, $$SELECT pg_temp.linea(10, 'PP UNI 1 B1 U1 100 MAL')$$, 'P0001 No existe el estado de mercadería MAL'),
    (7, $$SELECT pg_temp.linea(10, 'PP UNI 1 B1 U1 100 VIE')$$, 'P0001 No existe el estado de mercadería VIE'),
    (8, $$SELECT pg_temp.linea(10, 'PP UNI 1 B1 U1 150')$$, 'P0001 El porcentaje aplicado debe estar entre 0 y 100 %'),
    (9, $$SELECT pg_temp.linea(10, 'PS UNI 1 B1 U1')$$, 'P0001 El producto PS no está en la factura FC-1'),
    (10, $$SELECT pg_temp.linea(10, 'PP UNI 18 B1 U1')$$,
         'P0001 La cantidad a devolver del producto PP (18) excede lo pendiente de devolver de la factura FC-1 (17)'),
    (11, $$SELECT pg_temp.linea(10, 'PP CAJ 1 B1 U1'); SELECT pg_temp.linea(10, 'PP UNI 6 B1 U1')$$,
         'P0001 La cantidad a devolver del producto PP (18) excede lo pendiente de devolver de la factura FC-1 (17)'),
    (12, $$SELECT pg_temp.linea(10, 'PP UNI 8 B1 U1 50'); SELECT pg_temp.linea(10, 'PB UNI 3 B2 U1')$$, 'ok');
SELECT pg_temp.pasos('lines', 'DVT', resumen => true);
-- Each figure what the customer paid per unit of the line's unit: PP 8 units, 5 of them at the
-- invoice's units line (10.00 and 1.20 of IVA each) and the 3 beyond it at the box's per unit
-- (100.00 and 12.00 of IVA for 12), at 50 %; PB 3 of 3.
SELECT pg_temp.comprueba(pg_temp.lineas(10) = ARRAY['PB UNI 3/3 B2/U1 100% 15.0000 1.8000 16.8000 16.8000',
                                                    'PP UNI 8/8 B1/U1 50% 75.0000 9.0000 84.0000 42.0000'],
                         'the lines of return 10: ' || pg_temp.lineas(10)::text);
-- The header's totals are made at commit: now.
SET CONSTRAINTS tr_totales_fa_devolucion_det, tr_totales_fa_devolucion_det_cambio IMMEDIATE;
SET CONSTRAINTS tr_totales_fa_devolucion_det, tr_totales_fa_devolucion_det_cambio DEFERRED;
SELECT pg_temp.comprueba_fila((MONTO_BRUTO, MONTO_IVA, MONTO_TOTAL, BRUTO_APLICADO, IVA_APLICADO, NETO_APLICADO, TOTAL_APLICADO)
                              = (90.00, 10.80, 100.80, 52.50, 6.30, 52.50, 58.80),
                              'the totals of return 10: ' || row(MONTO_BRUTO, MONTO_IVA, MONTO_TOTAL, BRUTO_APLICADO, IVA_APLICADO,
                                                                 NETO_APLICADO, TOTAL_APLICADO)::text)
  FROM FA_DEVOLUCION_ENC WHERE CODIGO_EMPRESA = 'DVT' AND NUMERO_DEVOLUCION = 10;
-- Without an invoice a line is priced as an invoice line of the return's terms; with the
-- percentage fixed by the parameters, the one sent is not used.
UPDATE FA_PARAMETRO SET PORCENTAJE_OPCIONAL = 'N', PORCENTAJE_DEVOLUCION = 80 WHERE CODIGO_EMPRESA = 'DVT';
SELECT pg_temp.linea(1, 'PS UNI 2 B1 U1 10');
SELECT pg_temp.comprueba(pg_temp.lineas(1) = ARRAY['PS UNI 2/2 B1/U1 80% 40.0000 4.8000 44.8000 35.8400'],
                         'a return without invoice: ' || pg_temp.lineas(1)::text);
UPDATE FA_PARAMETRO SET PORCENTAJE_OPCIONAL = 'S', PORCENTAJE_DEVOLUCION = 100 WHERE CODIGO_EMPRESA = 'DVT';

-- What is still returnable with return 10 pending: other returns of invoice 1 may take only the
-- rest; return 10 itself sees its own lines as its own.
SELECT pg_temp.devolucion(11, 1, 'O');
INSERT INTO paso (n, sentencia, esperado) VALUES
    (1, $$SELECT pg_temp.linea(11, 'PP UNI 10 B1 U2')$$,
        'P0001 La cantidad a devolver del producto PP (10) excede lo pendiente de devolver de la factura FC-1 (9)'),
    (2, $$SELECT pg_temp.linea(11, 'PB UNI 1 B1 U2')$$,
        'P0001 La cantidad a devolver del producto PB (1) excede lo pendiente de devolver de la factura FC-1 (0)'),
    (3, $$SELECT pg_temp.linea(11, 'PP UNI 9 B1 U2')$$, 'ok');
SELECT pg_temp.pasos('pending', 'DVT', resumen => true);
SELECT pg_temp.comprueba(array_agg(format('%s %s %s %s', rtrim(codigo_producto), trim_scale(vendido_st), trim_scale(devuelto_st),
                                          trim_scale(pendiente_st)) ORDER BY codigo_producto) = ARRAY['PB 3 0 0', 'PP 17 0 0'],
                         'nothing left with both pending: ' || array_agg(codigo_producto || pendiente_st)::text)
  FROM fa_devolucion_pendiente('DVT', 'S1', 'FC', 1);
SELECT pg_temp.comprueba(array_agg(format('%s %s', rtrim(codigo_producto), trim_scale(pendiente_st)) ORDER BY codigo_producto)
                         = ARRAY['PB 3', 'PP 8'], 'what return 10 may hold: ' || array_agg(codigo_producto || pendiente_st)::text)
  FROM fa_devolucion_pendiente('DVT', 'S1', 'FC', 1, 10);

-- Authorising. Refused: no such return, no lines, no movement type for the entry, no income type
-- or supplier for a return at original cost. Return 10 (current cost): its goods enter by one
-- movement per warehouse at the current cost, so the averages stay; the invoice's lines count
-- what came back (the units' line first, then the box's); the invoice's returned amount grows by
-- what is recognised. Twice is refused.
SELECT pg_temp.devolucion(12, 1);
CREATE TEMP TABLE antes AS
SELECT (SELECT COSTO_PROMEDIO FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'DVT' AND CODIGO_PRODUCTO = 'PP') AS promedio_pp,
       (SELECT COSTO_BP FROM IN_BODEGA_PRODUCTO WHERE CODIGO_EMPRESA = 'DVT' AND CODIGO_BODEGA = 'B2' AND CODIGO_PRODUCTO = 'PB') AS bp_pb;
INSERT INTO paso (n, sentencia, esperado) VALUES
    (1, $$CALL fa_autoriza_devolucion('DVT', 'S1', 999)$$,
        'P0001 Se detectó que la devolución 999 ya no está pendiente, IMPOSIBLE AUTORIZARLA'),
    (2, $$CALL fa_autoriza_devolucion('DVT', 'S1', 12)$$, 'P0001 La devolución 12 no tiene productos, IMPOSIBLE AUTORIZARLA'),
    (3, $$UPDATE FA_PARAMETRO SET TMOV_ENT_DEVOL = NULL WHERE CODIGO_EMPRESA = 'DVT';
          CALL fa_autoriza_devolucion('DVT', 'S1', 10)$$,
        'P0001 No se ha definido el tipo de movimiento de entrada por devolución en GENERALES --> PARAMETROS --> Facturación'),
    (4, $$CALL fa_autoriza_devolucion('DVT', 'S1', 11)$$,
        'P0001 No se ha definido el tipo de ingreso para devoluciones en GENERALES --> PARAMETROS --> FACTURACION'),
    (5, $$UPDATE FA_PARAMETRO SET TIPO_INGRESO_DEVOL = 'DEV' WHERE CODIGO_EMPRESA = 'DVT';
          CALL fa_autoriza_devolucion('DVT', 'S1', 11)$$,
        'P0001 No se ha definido el proveedor para devoluciones en GENERALES --> PARAMETROS --> FACTURACION'),
    (6, $$CALL fa_autoriza_devolucion('DVT', 'S1', 10)$$, 'ok'),
    (7, $$CALL fa_autoriza_devolucion('DVT', 'S1', 10)$$,
        'P0001 Se detectó que la devolución 10 ya no está pendiente, IMPOSIBLE AUTORIZARLA');
SELECT pg_temp.pasos('authorising', 'DVT', resumen => true);
SELECT pg_temp.comprueba_fila((ESTADO_DEVOLUCION, USUARIO_AUTORIZACION, FECHA_AUTORIZACION IS NOT NULL) = ('A', qev_usuario(), true),
                              'return 10 authorised')
  FROM FA_DEVOLUCION_ENC WHERE CODIGO_EMPRESA = 'DVT' AND NUMERO_DEVOLUCION = 10;
SELECT pg_temp.comprueba(array_agg(format('%s %s %s %s: %s', rtrim(e.CODIGO_BODEGA), rtrim(e.CODIGO_TIPO_MOVIMIENTO), e.ESTADO_MOVIMIENTO,
                                          e.OBSERVACION,
                                          (SELECT string_agg(format('%s %s %s %s', rtrim(d.CODIGO_UBICA), rtrim(d.CODIGO_PRODUCTO),
                                                                    trim_scale(d.ENTRADA_ST), trim_scale(d.COSTO_UNITARIO_ST)), ', ')
                                             FROM IN_MOVIMIENTO_DET d
                                            WHERE (d.CODIGO_EMPRESA, d.CODIGO_BODEGA, d.CODIGO_TIPO_MOVIMIENTO, d.NUMERO_MOVIMIENTO)
                                                  = (e.CODIGO_EMPRESA, e.CODIGO_BODEGA, e.CODIGO_TIPO_MOVIMIENTO, e.NUMERO_MOVIMIENTO)))
                                   ORDER BY e.CODIGO_BODEGA)
                         = ARRAY['B1 EDV A Devolución 10: U1 PP 8 5.8', 'B2 EDV A Devolución 10: U1 PB 3 2'],
                         'the movements of return 10: ' || array_agg(e.CODIGO_BODEGA || e.OBSERVACION)::text)
  FROM FA_DEVOLUCION_INV_REF r
  JOIN IN_MOVIMIENTO_ENC e ON (e.CODIGO_EMPRESA, e.CODIGO_BODEGA, e.CODIGO_TIPO_MOVIMIENTO, e.NUMERO_MOVIMIENTO)
                              = (r.CODIGO_EMPRESA, r.MOVIMIENTO_BODEGA, r.MOVIMIENTO_TIPO, r.MOVIMIENTO_NUMERO)
 WHERE r.CODIGO_EMPRESA = 'DVT' AND r.NUMERO_DEVOLUCION = 10 AND r.INGRESO_TIPO IS NULL;
SELECT pg_temp.comprueba_fila((r.tipo_origen, r.tit1, r.ref1, r.des1, r.ref2, r.tit3, r.ref3)
                              = ('Devolución de venta', 'Sucursal', 'S1', 'Central', '10', 'Cliente', '1'), 'the origin of the entry')
  FROM FA_DEVOLUCION_INV_REF i CROSS JOIN LATERAL in_referencia_mov('DVT', i.MOVIMIENTO_BODEGA, i.MOVIMIENTO_TIPO,
                                                                    i.MOVIMIENTO_NUMERO) r
 WHERE i.CODIGO_EMPRESA = 'DVT' AND i.NUMERO_DEVOLUCION = 10 AND i.MOVIMIENTO_BODEGA = 'B1';
SELECT pg_temp.comprueba_fila((SELECT COSTO_PROMEDIO FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'DVT' AND CODIGO_PRODUCTO = 'PP') = a.promedio_pp
                              AND (SELECT COSTO_BP FROM IN_BODEGA_PRODUCTO WHERE CODIGO_EMPRESA = 'DVT' AND CODIGO_BODEGA = 'B2'
                                      AND CODIGO_PRODUCTO = 'PB') = 2, 'at current cost the averages stay')
  FROM antes a;
SELECT pg_temp.comprueba(array_agg(format('%s %s %s', rtrim(CODIGO_PRODUCTO), rtrim(CODIGO_UM), trim_scale(DEVUELTO_ST)) ORDER BY CORR_INGRESO)
                         = ARRAY['PP UNI 5', 'PP CAJ 3', 'PB UNI 3'],
                         'the returned quantities of invoice 1: ' || array_agg(CODIGO_UM || DEVUELTO_ST)::text)
  FROM FA_FACTURA_DET WHERE CODIGO_EMPRESA = 'DVT' AND NUMERO_FACTURA = 1;
SELECT pg_temp.comprueba_fila(MONTO_DEVOLUCION = 58.80, 'the returned amount of invoice 1: ' || MONTO_DEVOLUCION)
  FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'DVT' AND NUMERO_FACTURA = 1;

-- Return 11 (original cost): one goods income of type DEV from supplier 1, authorised at once, its
-- line at the cost PP left with (5.8), which moves the company average but not the active cost.
-- PP is now returned whole: return 11 takes what the invoice charged less what return 10 took.
-- A third return of invoice 1 finds nothing left; the invoice can no longer be cancelled.
UPDATE FA_PARAMETRO SET TIPO_INGRESO_DEVOL = 'DEV', PROV_INGRESO_DEVOL = 1 WHERE CODIGO_EMPRESA = 'DVT';
SELECT pg_temp.entrada('DVT', 'B2', 'U1', 'PP', 4, 20);
DROP TABLE antes;
CREATE TEMP TABLE antes AS
SELECT in_costo_promedio(sum(b.DISPONIBLE_BP + b.RESERVA_BP), min(p.COSTO_PROMEDIO), 9, 5.8) AS promedio
  FROM IN_BODEGA_PRODUCTO b JOIN IN_PRODUCTO p USING (CODIGO_EMPRESA, CODIGO_PRODUCTO)
 WHERE b.CODIGO_EMPRESA = 'DVT' AND b.CODIGO_PRODUCTO = 'PP';
INSERT INTO paso (n, sentencia, esperado) VALUES
    (1, $$CALL fa_autoriza_devolucion('DVT', 'S1', 11)$$, 'ok'),
    (2, $$SELECT pg_temp.linea(12, 'PP UNI 1 B1 U1')$$,
        'P0001 La cantidad a devolver del producto PP (1) excede lo pendiente de devolver de la factura FC-1 (0)'),
    (3, $$CALL fa_anula_factura('DVT', 'S1', 'FC', 1, 'ERR', NULL)$$, 'P0001 La factura 1 tiene devoluciones, IMPOSIBLE ANULARLA');
SELECT pg_temp.pasos('original cost', 'DVT', resumen => true);
SELECT pg_temp.comprueba_fila((i.ESTADO_INGRESO, i.CODIGO_PROVEEDOR, i.OBSERVACION, d.CODIGO_BODEGA, d.CODIGO_UBICA,
                               trim_scale(d.CANTIDAD_PRODUCTO_UM), trim_scale(d.COSTO_UNITARIO_COMPRA))
                              = ('A', 1, 'Devolución 11', 'B1', 'U2', 9::numeric, 5.8),
                              'the income of return 11: ' || row(i.*)::text || row(d.*)::text)
  FROM FA_DEVOLUCION_INV_REF r
  JOIN IN_INGRESO_ENC i ON (i.CODIGO_EMPRESA, i.CODIGO_SUCURSAL, i.CODIGO_TIPO_INGRESO, i.NUMERO_INGRESO)
                           = (r.CODIGO_EMPRESA, r.CODIGO_SUCURSAL, r.INGRESO_TIPO, r.INGRESO_NUMERO)
  JOIN IN_INGRESO_DET d ON (d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.CODIGO_TIPO_INGRESO, d.NUMERO_INGRESO)
                           = (i.CODIGO_EMPRESA, i.CODIGO_SUCURSAL, i.CODIGO_TIPO_INGRESO, i.NUMERO_INGRESO)
 WHERE r.CODIGO_EMPRESA = 'DVT' AND r.NUMERO_DEVOLUCION = 11 AND r.INGRESO_TIPO = 'DEV';
SELECT pg_temp.comprueba_fila(p.COSTO_PROMEDIO = a.promedio AND p.COSTO_ACTIVO = 3,
                              'at original cost the average moves, the active cost stays: ' || p.COSTO_PROMEDIO || ' ' || a.promedio
                              || ' ' || p.COSTO_ACTIVO)
  FROM IN_PRODUCTO p, antes a WHERE p.CODIGO_EMPRESA = 'DVT' AND p.CODIGO_PRODUCTO = 'PP';
SELECT pg_temp.comprueba(pg_temp.lineas(11) = ARRAY['PP UNI 9/9 B1/U2 100% 75.0000 9.0000 84.0000 84.0000'],
                         'return 11 takes the rest of what PP charged: ' || pg_temp.lineas(11)::text);
SELECT pg_temp.comprueba(array_agg(trim_scale(DEVUELTO_ST) ORDER BY CORR_INGRESO) = ARRAY[5, 12, 3]::numeric[]
                         AND (SELECT MONTO_DEVOLUCION FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'DVT' AND NUMERO_FACTURA = 1)
                             = 58.80 + 84.00,
                         'invoice 1 returned whole: ' || array_agg(DEVUELTO_ST)::text)
  FROM FA_FACTURA_DET WHERE CODIGO_EMPRESA = 'DVT' AND NUMERO_FACTURA = 1;
SELECT pg_temp.comprueba(array_agg(format('%s %s %s', rtrim(CODIGO_PRODUCTO), trim_scale(CANTIDAD_DEVUELTA_ST), VALOR_DEVUELTO)
                                   ORDER BY CODIGO_PRODUCTO) = ARRAY['PB 3 15.0000', 'PP 17 112.5000'],
                         'the returns in the day summary: ' || array_agg(CODIGO_PRODUCTO || VALOR_DEVUELTO)::text)
  FROM FA_RESUMENDIA_PR WHERE CODIGO_EMPRESA = 'DVT' AND CODIGO_PRODUCTO IN ('PP', 'PB') AND CANTIDAD_DEVUELTA_ST <> 0;

-- Thirds: a box of 12 sold for 100.00 and 12.00 of IVA, returned in three returns of 4 units: the
-- first two take a third rounded, the last what is left, so the three add up to the invoice.
SELECT pg_temp.factura(3, ARRAY['PP CAJ 1']);
INSERT INTO paso (n, sentencia) VALUES
    (1, $$SELECT pg_temp.devolucion(20, 3); SELECT pg_temp.linea(20, 'PP UNI 4 B1 U1'); CALL fa_autoriza_devolucion('DVT', 'S1', 20)$$),
    (2, $$SELECT pg_temp.devolucion(21, 3); SELECT pg_temp.linea(21, 'PP UNI 4 B1 U1 25'); CALL fa_autoriza_devolucion('DVT', 'S1', 21)$$),
    (3, $$SELECT pg_temp.devolucion(22, 3); SELECT pg_temp.linea(22, 'PP UNI 4 B1 U1'); CALL fa_autoriza_devolucion('DVT', 'S1', 22)$$);
SELECT pg_temp.pasos('thirds', 'DVT', resumen => true);
SELECT pg_temp.comprueba(array_agg(format('%s %s %s %s %s', NUMERO_DEVOLUCION, MONTO_BRUTO, MONTO_IVA, MONTO_TOTAL, TOTAL_APLICADO)
                                   ORDER BY NUMERO_DEVOLUCION)
                         = ARRAY['20 33.3300 4.0000 37.3300 37.3300', '21 33.3300 4.0000 37.3300 9.3300',
                                 '22 33.3400 4.0000 37.3400 37.3400'],
                         'the thirds: ' || array_agg(format('%s %s %s', NUMERO_DEVOLUCION, MONTO_BRUTO, TOTAL_APLICADO))::text)
  FROM FA_DEVOLUCION_ENC WHERE CODIGO_EMPRESA = 'DVT' AND NUMERO_DEVOLUCION BETWEEN 20 AND 22;
SET CONSTRAINTS tr_totales_fa_devolucion_det, tr_totales_fa_devolucion_det_cambio IMMEDIATE;
SET CONSTRAINTS tr_totales_fa_devolucion_det, tr_totales_fa_devolucion_det_cambio DEFERRED;
-- Every header's applied figures are its lines' and add up (net = gross - discounts, total = net + IVA).
SELECT pg_temp.comprueba(bool_and((e.BRUTO_APLICADO, e.DP_APLICADO, e.DC_APLICADO, e.NETO_APLICADO, e.IVA_APLICADO, e.TOTAL_APLICADO)
                                  = (SELECT sum(l.BRUTO_APLICADO), sum(l.DP_APLICADO), sum(l.DC_APLICADO), sum(l.NETO_APLICADO),
                                            sum(l.IVA_APLICADO), sum(l.TOTAL_APLICADO)
                                       FROM FA_DEVOLUCION_DET l
                                      WHERE (l.CODIGO_EMPRESA, l.CODIGO_SUCURSAL, l.NUMERO_DEVOLUCION)
                                            = (e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.NUMERO_DEVOLUCION))
                                  AND e.NETO_APLICADO = e.BRUTO_APLICADO - e.DP_APLICADO - e.DC_APLICADO
                                  AND e.TOTAL_APLICADO = e.NETO_APLICADO + e.IVA_APLICADO),
                         'the applied figures add up')
  FROM FA_DEVOLUCION_ENC e WHERE e.CODIGO_EMPRESA = 'DVT' AND EXISTS (SELECT FROM FA_DEVOLUCION_DET l
                                                                       WHERE (l.CODIGO_EMPRESA, l.CODIGO_SUCURSAL, l.NUMERO_DEVOLUCION)
                                                                             = (e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.NUMERO_DEVOLUCION));

-- States: pending to authorised or cancelled, never back; the authorisation is the routine's; a
-- cancellation needs an active ANDEV reason and is stamped by the database; a return that is no
-- longer pending keeps its lines and remarks. With its returns cancelled an invoice is cancelled.
SELECT pg_temp.devolucion(30, 2); SELECT pg_temp.linea(30, 'PS UNI 1 B1 U1');
-- Its totals, as the commit of the form's save makes them, before it is cancelled.
SET CONSTRAINTS tr_totales_fa_devolucion_det, tr_totales_fa_devolucion_det_cambio IMMEDIATE;
SET CONSTRAINTS tr_totales_fa_devolucion_det, tr_totales_fa_devolucion_det_cambio DEFERRED;
INSERT INTO paso (n, sentencia, esperado) VALUES
    (1, $$UPDATE FA_DEVOLUCION_ENC SET ESTADO_DEVOLUCION = 'X', VALOR_MOTIVO = 'ERR' WHERE CODIGO_EMPRESA = 'DVT' AND NUMERO_DEVOLUCION = 10$$,
        'P0001 Se detectó que el documento DVT-S1-10 no puede pasar del estado A al estado X'),
    (2, $$UPDATE FA_DEVOLUCION_ENC SET ESTADO_DEVOLUCION = 'X', VALOR_MOTIVO = 'VIE' WHERE CODIGO_EMPRESA = 'DVT' AND NUMERO_DEVOLUCION = 30$$,
        'P0001 No existe el motivo de anulación VIE'),
    (3, $$UPDATE FA_DEVOLUCION_ENC SET ESTADO_DEVOLUCION = 'X', VALOR_MOTIVO = 'ERR', OBS_CANCELACION = 'No era'
           WHERE CODIGO_EMPRESA = 'DVT' AND NUMERO_DEVOLUCION = 30$$, 'ok'),
    (4, $$SELECT pg_temp.linea(30, 'PS UNI 1 B1 U2')$$, 'P0001 Se detectó que el documento DVT-S1-30 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    (5, $$UPDATE FA_DEVOLUCION_DET SET CANTIDAD_UM = 2 WHERE CODIGO_EMPRESA = 'DVT' AND NUMERO_DEVOLUCION = 10$$,
        'P0001 Se detectó que el documento DVT-S1-10 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    (6, $$INSERT INTO FA_DEVOLUCION_OBS VALUES ('DVT', 'S1', 10, 'x')$$,
        'P0001 Se detectó que el documento DVT-S1-10 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    (7, $$CALL fa_autoriza_devolucion('DVT', 'S1', 30)$$, 'P0001 Se detectó que la devolución 30 ya no está pendiente, IMPOSIBLE AUTORIZARLA'),
    (8, $$CALL fa_anula_factura('DVT', 'S1', 'FC', 2, 'ERR', NULL)$$, 'ok'),
    (9, $$UPDATE FA_DEVOLUCION_ENC SET CORR_IMPRESION = CORR_IMPRESION + 1 WHERE CODIGO_EMPRESA = 'DVT' AND NUMERO_DEVOLUCION = 10$$, 'ok'),
    -- A posted invoice's lines change in their returned quantity only.
    (10, $$UPDATE FA_FACTURA_DET SET DEVUELTO_ST = DEVUELTO_ST WHERE CODIGO_EMPRESA = 'DVT' AND NUMERO_FACTURA = 1$$, 'ok'),
    (11, $$UPDATE FA_FACTURA_DET SET DEVUELTO_ST = 0, PRECIO_UM = 1 WHERE CODIGO_EMPRESA = 'DVT' AND NUMERO_FACTURA = 1$$,
         'P0001 Se detectó que el documento DVT-S1-FC-1 ya no está pendiente, IMPOSIBLE MODIFICARLO');
SELECT pg_temp.pasos('states', 'DVT', resumen => true);
SELECT pg_temp.comprueba_fila((ESTADO_DEVOLUCION, rtrim(VALOR_MOTIVO), OBS_CANCELACION, USUARIO_CANCELO, FECHA_CANCELO IS NOT NULL)
                              = ('X', 'ERR', 'No era', qev_usuario(), true), 'return 30 cancelled and stamped')
  FROM FA_DEVOLUCION_ENC WHERE CODIGO_EMPRESA = 'DVT' AND NUMERO_DEVOLUCION = 30;

-- Rights: adding needs OPE; changing, deleting and cancelling a pending return AUT, or OPE as its
-- creator; authorising AUT. Users write neither lines nor headers but through the routines, nor
-- the stock documents of an authorisation.
CREATE ROLE qev_dvt_ope LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_dvt_otro LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_dvt_aut LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_dvt_imp LOGIN IN ROLE qev_usuarios;
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, PERMITE_IMP)
VALUES ('qev_dvt_ope', 'O', 'O', 1, 0, 0), ('qev_dvt_otro', 'T', 'T', 1, 0, 0), ('qev_dvt_aut', 'A', 'A', 0, 1, 0),
       ('qev_dvt_imp', 'I', 'I', 0, 0, 1);
INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA)
VALUES ('qev_dvt_ope', 'DVT'), ('qev_dvt_otro', 'DVT'), ('qev_dvt_aut', 'DVT'), ('qev_dvt_imp', 'DVT');
SELECT pg_temp.factura(4, ARRAY['PP UNI 6']);
GRANT EXECUTE ON FUNCTION pg_temp.error_de(text), pg_temp.devolucion(integer, integer, text), pg_temp.linea(integer, text)
    TO PUBLIC;
CREATE TEMP TABLE derecho (n int, usuario text, sentencia text, esperado text);
INSERT INTO derecho VALUES
    (1, 'qev_dvt_imp', $$SELECT pg_temp.devolucion(40, 4)$$, 'P0001 El usuario qev_dvt_imp no tiene el permiso OPE para esta operación'),
    (2, 'qev_dvt_ope', $$SELECT pg_temp.devolucion(40, 4), pg_temp.devolucion(41, 4), pg_temp.devolucion(42, 4)$$, 'ok'),
    (3, 'qev_dvt_otro', $$SELECT pg_temp.linea(40, 'PP UNI 1 B1 U1')$$, 'P0001 El usuario qev_dvt_otro no puede modificar la devolución 40'),
    (4, 'qev_dvt_ope', $$SELECT pg_temp.linea(40, 'PP UNI 1 B1 U1'), pg_temp.linea(41, 'PP UNI 1 B1 U1')$$, 'ok'),
    (5, 'qev_dvt_aut', $$SELECT pg_temp.linea(42, 'PP UNI 1 B1 U1')$$, 'ok'),
    (6, 'qev_dvt_ope', $$CALL fa_autoriza_devolucion('DVT', 'S1', 40)$$,
        'P0001 El usuario qev_dvt_ope no tiene el permiso AUT para esta operación'),
    (7, 'qev_dvt_aut', $$CALL fa_autoriza_devolucion('DVT', 'S1', 40)$$, 'ok'),
    (8, 'qev_dvt_otro', $$UPDATE FA_DEVOLUCION_ENC SET ESTADO_DEVOLUCION = 'X', VALOR_MOTIVO = 'ERR' WHERE NUMERO_DEVOLUCION = 41$$,
        'P0001 El usuario qev_dvt_otro no puede anular la devolución 41'),
    (9, 'qev_dvt_ope', $$UPDATE FA_DEVOLUCION_ENC SET ESTADO_DEVOLUCION = 'A' WHERE NUMERO_DEVOLUCION = 41$$,
        'P0001 Se detectó que el documento DVT-S1-41 no puede pasar del estado P al estado A'),
    (10, 'qev_dvt_ope', $$UPDATE FA_DEVOLUCION_ENC SET ESTADO_DEVOLUCION = 'X', VALOR_MOTIVO = 'ERR' WHERE NUMERO_DEVOLUCION = 41$$, 'ok'),
    (11, 'qev_dvt_ope', $$UPDATE FA_DEVOLUCION_ENC SET MONTO_TOTAL = 0 WHERE NUMERO_DEVOLUCION = 42$$,
         '42501 permiso denegado a la tabla fa_devolucion_enc'),
    (12, 'qev_dvt_aut', $$DELETE FROM FA_DEVOLUCION_DET WHERE NUMERO_DEVOLUCION = 42$$,
         '42501 permiso denegado a la tabla fa_devolucion_det'),
    (13, 'qev_dvt_aut', $$DELETE FROM FA_DEVOLUCION_INV_REF$$, '42501 permiso denegado a la tabla fa_devolucion_inv_ref'),
    (14, 'qev_dvt_otro', $$CALL abc_fa_devolucion_enc(2, 'DVT', 'S1', 42)$$,
         'P0001 El usuario qev_dvt_otro no puede modificar la devolución 42'),
    (15, 'qev_dvt_imp', $$UPDATE FA_DEVOLUCION_ENC SET CORR_IMPRESION = 7 WHERE NUMERO_DEVOLUCION = 40$$, 'ok'),
    (16, 'qev_dvt_aut', $$CALL abc_fa_devolucion_enc(2, 'DVT', 'S1', 42)$$, 'ok');
SELECT pg_temp.prueba_derechos('DVT');
SELECT pg_temp.comprueba(array_agg(format('%s %s %s %s %s', NUMERO_DEVOLUCION, ESTADO_DEVOLUCION, USUARIO_CREACION,
                                          coalesce(USUARIO_AUTORIZACION, USUARIO_CANCELO, '-'), CORR_IMPRESION)
                                   ORDER BY NUMERO_DEVOLUCION)
                         = ARRAY['40 A qev_dvt_ope qev_dvt_aut 1', '41 X qev_dvt_ope qev_dvt_ope 0'], 'who did what')
  FROM FA_DEVOLUCION_ENC WHERE CODIGO_EMPRESA = 'DVT' AND NUMERO_DEVOLUCION BETWEEN 40 AND 42;
SELECT pg_temp.comprueba(pg_temp.resumen_cuadra('DVT'), 'the summary at the end');

-- Units of different prices: PF sold as 30 units at 8.075 and 1 pack of 25 units at 190.00 (IVA in
-- the price). A return of 10 units credits what the customer paid for 10 of those units, 80.75;
-- the rest returned (20 units and the pack) takes what is left, so the two add up to the invoice.
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO, SUGERENCIA_COMPRA,
                         CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)
VALUES ('DVT', 'PF', 'Producto PF', 'P', 1, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR');
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
VALUES ('DVT', 'PF', 'UNI', 'UNI', 1, 'A'), ('DVT', 'PF', 'FAR', 'FAR', 25, 'A');
INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM,
                                 CODIGO_NIVEL_PRECIO, PRECIO_VENTA)
VALUES ('DVT', 'L1', 'GTQ', 'PF', 'UNI', 'PUB', 8.075), ('DVT', 'L1', 'GTQ', 'PF', 'FAR', 'PUB', 190.00);
SELECT pg_temp.entrada('DVT', 'B1', 'U1', 'PF', 100, 1);
SELECT pg_temp.factura(50, ARRAY['PF UNI 30', 'PF FAR 1']);
INSERT INTO paso (n, sentencia) VALUES
    (1, $$SELECT pg_temp.devolucion(50, 50); SELECT pg_temp.linea(50, 'PF UNI 10 B1 U1'); CALL fa_autoriza_devolucion('DVT', 'S1', 50)$$),
    (2, $$SELECT pg_temp.devolucion(51, 50); SELECT pg_temp.linea(51, 'PF UNI 20 B1 U1'); SELECT pg_temp.linea(51, 'PF FAR 1 B1 U1');
          CALL fa_autoriza_devolucion('DVT', 'S1', 51)$$);
SELECT pg_temp.pasos('units of different prices', 'DVT', resumen => true);
SELECT pg_temp.comprueba(pg_temp.lineas(50) = ARRAY['PF UNI 10/10 B1/U1 100% 72.1000 8.6500 80.7500 80.7500'],
                         'ten units credit what they cost: ' || pg_temp.lineas(50)::text);
SELECT pg_temp.comprueba_fila((SELECT sum(TOTAL_APLICADO) FROM FA_DEVOLUCION_ENC WHERE CODIGO_EMPRESA = 'DVT' AND NUMERO_DEVOLUCION IN (50, 51))
                              = f.MONTO_TOTAL AND f.MONTO_DEVOLUCION = f.MONTO_TOTAL,
                              'the invoice returned whole credits its total: ' || f.MONTO_TOTAL || ' ' || f.MONTO_DEVOLUCION)
  FROM FA_FACTURA_ENC f WHERE f.CODIGO_EMPRESA = 'DVT' AND f.CODIGO_SERIE = 'FC' AND f.NUMERO_FACTURA = 50;

-- At the original cost in a unit of 25: the income's lines carry their stock quantity (written by
-- the authorisation with its lines, as the lines' trigger computes it) and its movement enters the
-- same (the steps check the day summary against its rebuild).
SELECT pg_temp.factura(60, ARRAY['PF UNI 4', 'PF FAR 2']);
INSERT INTO paso (n, sentencia) VALUES
    (1, $$SELECT pg_temp.devolucion(60, 60, 'O'); SELECT pg_temp.linea(60, 'PF FAR 2 B1 U1'); SELECT pg_temp.linea(60, 'PF UNI 4 B1 U1');
          CALL fa_autoriza_devolucion('DVT', 'S1', 60)$$);
SELECT pg_temp.pasos('a unit of 25 at the original cost', 'DVT', resumen => true);
-- The income's lines and the lines of its movement, each 'unit quantity stock-quantity'.
SELECT pg_temp.comprueba(
           (SELECT array_agg(format('%s %s %s', rtrim(d.CODIGO_UM), trim_scale(d.CANTIDAD_PRODUCTO_UM), trim_scale(d.CANTIDAD_ST))
                             ORDER BY d.CODIGO_UM)
              FROM IN_INGRESO_DET d
             WHERE (d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.CODIGO_TIPO_INGRESO, d.NUMERO_INGRESO) IN
                   (SELECT r.CODIGO_EMPRESA, r.CODIGO_SUCURSAL, r.INGRESO_TIPO, r.INGRESO_NUMERO FROM FA_DEVOLUCION_INV_REF r
                     WHERE r.CODIGO_EMPRESA = 'DVT' AND r.NUMERO_DEVOLUCION = 60))
           || (SELECT array_agg(format('%s %s %s', rtrim(m.CODIGO_UM), trim_scale(m.ENTRADA_UM), trim_scale(m.ENTRADA_ST))
                                ORDER BY m.CODIGO_UM)
                 FROM IN_MOVIMIENTO_DET m
                WHERE (m.CODIGO_EMPRESA, m.CODIGO_BODEGA, m.CODIGO_TIPO_MOVIMIENTO, m.NUMERO_MOVIMIENTO) IN
                      (SELECT r.CODIGO_EMPRESA, r.MOVIMIENTO_BODEGA, r.MOVIMIENTO_TIPO, r.MOVIMIENTO_NUMERO FROM FA_DEVOLUCION_INV_REF r
                        WHERE r.CODIGO_EMPRESA = 'DVT' AND r.NUMERO_DEVOLUCION = 60))
           = ARRAY['FAR 2 50', 'UNI 4 4', 'FAR 2 50', 'UNI 4 4'],
       'the income of return 60 and its movement carry the stock quantities');

-- Without an invoice, at the current cost, into two warehouses: each line's goods enter at the
-- cost the engine gives them, and the day summary (of the return's salesperson, V2, whose rows no
-- other return touches) takes that cost per product, over its units (the steps check the summary
-- against its rebuild).
INSERT INTO paso (n, sentencia) VALUES
    (1, $$UPDATE FA_PARAMETRO SET FACTURA_EN_DEVOLUCION = 'O', COSTO_A_DEVOLVER = 'S' WHERE CODIGO_EMPRESA = 'DVT';
          SELECT pg_temp.devolucion(70, NULL, 'A'); SELECT pg_temp.linea(70, 'PF UNI 3 B1 U1');
          SELECT pg_temp.linea(70, 'PF FAR 1 B1 U1'); SELECT pg_temp.linea(70, 'PP UNI 2 B2 U1');
          CALL fa_autoriza_devolucion('DVT', 'S1', 70)$$);
SELECT pg_temp.pasos('without an invoice', 'DVT', resumen => true);
SELECT pg_temp.comprueba_filas(2, r.COSTO_DEVUELTO = m.valor AND m.valor > 0 AND r.CANTIDAD_DEVUELTA_ST = m.q,
                               format('summary cost of %s without an invoice: %s, its entries %s', rtrim(r.CODIGO_PRODUCTO),
                                      r.COSTO_DEVUELTO, m.valor))
  FROM FA_RESUMENDIA_PR r
  JOIN (SELECT m.CODIGO_PRODUCTO, sum(m.ENTRADA_ST) AS q, sum(round(m.ENTRADA_ST * m.COSTO_UNITARIO_ST, 10)) AS valor
          FROM FA_DEVOLUCION_INV_REF v
          JOIN IN_MOVIMIENTO_DET m ON m.CODIGO_EMPRESA = v.CODIGO_EMPRESA AND m.CODIGO_BODEGA = v.MOVIMIENTO_BODEGA
                                  AND m.CODIGO_TIPO_MOVIMIENTO = v.MOVIMIENTO_TIPO AND m.NUMERO_MOVIMIENTO = v.MOVIMIENTO_NUMERO
         WHERE v.CODIGO_EMPRESA = 'DVT' AND v.CODIGO_SUCURSAL = 'S1' AND v.NUMERO_DEVOLUCION = 70
         GROUP BY m.CODIGO_PRODUCTO) m ON m.CODIGO_PRODUCTO = r.CODIGO_PRODUCTO
 WHERE r.CODIGO_EMPRESA = 'DVT' AND r.CODIGO_SUCURSAL = 'S1' AND r.FECHA_RESUMEN = current_date AND r.ORIGEN = 'FA'
   AND r.CODIGO_VENDEDOR = 'V2';

-- Authorising checks again what the invoice has pending: return 71 holds 2 of the 3 units of PF
-- invoice 71 sold, and meanwhile 2 were taken back elsewhere (written here straight on the
-- invoice's line); once they are not, it goes through.
SELECT pg_temp.factura(71, ARRAY['PF UNI 3']);
INSERT INTO paso (n, sentencia, esperado) VALUES
    (1, $$SELECT pg_temp.devolucion(71, 71); SELECT pg_temp.linea(71, 'PF UNI 2 B1 U1');
          UPDATE FA_FACTURA_DET SET DEVUELTO_ST = 2 WHERE CODIGO_EMPRESA = 'DVT' AND CODIGO_SERIE = 'FC' AND NUMERO_FACTURA = 71;
          CALL fa_autoriza_devolucion('DVT', 'S1', 71)$$,
        'P0001 La cantidad a devolver del producto PF (2) excede lo pendiente de devolver de la factura FC-71 (1)'),
    (2, $$SELECT pg_temp.devolucion(71, 71); SELECT pg_temp.linea(71, 'PF UNI 2 B1 U1');
          CALL fa_autoriza_devolucion('DVT', 'S1', 71)$$, 'ok');
SELECT pg_temp.pasos('pending again when authorising', 'DVT', resumen => true);
SELECT pg_temp.comprueba_fila(DEVUELTO_ST = 2, 'the invoice line of return 71: ' || DEVUELTO_ST)
  FROM FA_FACTURA_DET WHERE CODIGO_EMPRESA = 'DVT' AND CODIGO_SERIE = 'FC' AND NUMERO_FACTURA = 71;
