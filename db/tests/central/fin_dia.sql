-- Checks of the end-of-day posting, on a copy of the central template: a till's set loaded into the
-- transfer tables and posted by the five procedures, as the synchroniser does: customers (new, by
-- tax number, known code, no defaults), number ranges merged, invoices new, skipped, cancelled after
-- posting, cancelled before, of another origin; counts and deposits; goods taken back and vouchers
-- into returns once; a failure in the posting leaving nothing of the set; the same set twice
-- changing nothing. Run by ./qev test inside a transaction that is rolled back. Every step of a
-- table of steps is followed by the ledger check and the summary check.

\set ON_ERROR_STOP 1

-- Company FDT, branch S1 with the invoicing warehouse B1 (location U1). Quetzales, IVA 12 % in
-- the prices. Product PP (company average, units). Series PV numbered by the point of sale P1 of
-- the machine CAJA1 (range 1, 1-1000, at 3), series FC of the office. Customer 1 with the tax
-- number NIT-1; the defaults of new customers. Movement types SFA, EAN, EDV, ENT. The office's
-- returns must name their invoice (the till's do not).
SELECT pg_temp.empresa_ventas('FDT', 'Fin de día');
INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('FDT', 'S1', 'Central');
INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO)
VALUES ('FDT', 'CON', 'Contado', 0), ('FDT', 'C30', 'Crédito', 30);
INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE,
                        EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA,
                        CODIGO_NIVEL_PRECIO, CODIGO_CONDICION, PAGA_EN_CHEQUES, TELEFONO_CLIENTE)
VALUES ('FDT', 1, 'Cliente', '2020-01-01', 500, 'N', 'S', 'L', 'I', 'GEN', 'GTQ', 'PUB', 'C30', 'N', '111');
INSERT INTO GN_CLIENTE_NIT (CODIGO_EMPRESA, CODIGO_CLIENTE, NIT_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA)
VALUES ('FDT', 1, 'NIT-1', 'Cliente', 'Ciudad');
INSERT INTO GN_CLIENTE_OMISION (CODIGO_EMPRESA, LIMITE_CREDITO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO,
                                CODIGO_CONDICION)
VALUES ('FDT', 0, 'GEN', 'GTQ', 'PUB', 'CON');
INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('FDT', 'V1', 'Uno');
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, TIPO_PRODUCTO)
VALUES ('FDT', 'PRO', 'Productos', 'P');
SELECT pg_temp.catalogo_productos('FDT');
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO, SUGERENCIA_COMPRA,
                         CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)
VALUES ('FDT', 'PP', 'Producto PP', 'P', 0, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR');
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
VALUES ('FDT', 'PP', 'UNI', 'UNI', 1, 'A');
INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, ESTADO_BODEGA, BODEGA_PARA_FACTURAR)
VALUES ('FDT', 'B1', 'Uno', 'A', 'S');
INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL) VALUES ('FDT', 'B1', 'S1');
INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES ('FDT', 'B1', 'U1', 'Uno');
INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,
                                SUGERENCIA_DE_COMPRA)
VALUES ('FDT', 'SFA', 'Salida por factura', 'S', 0), ('FDT', 'EAN', 'Entrada por anulación', 'E', 0),
       ('FDT', 'ENT', 'Entrada', 'E', 0), ('FDT', 'EDV', 'Entrada por devolución', 'E', 0);
INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, CANT_BASE_DE_PRECIO,
                          DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF)
VALUES ('FDT', 'P', 'N', 'UNI', 'N', 'N', 'N', 'I');
INSERT INTO FA_PARAMETRO (CODIGO_EMPRESA, IMPUESTO_IVA, DESPACHO_AUTOMATICO, INFORMACION_CONTABLE, TMOV_SAL_FACT,
                          TMOV_ENT_ANUL_FACT, TMOV_ENT_DEVOL, COSTO_A_DEVOLVER, FACTURA_EN_DEVOLUCION, PORCENTAJE_DEVOLUCION,
                          DATOS_TC_OPCIONAL)
VALUES ('FDT', 'IVA', 'A', 'N', 'SFA', 'EAN', 'EDV', 'A', 'R', 100, 'S');
INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO, ESTADO_MOTIVO)
VALUES ('FDT', 'ANFAC', 'ERR', 'Error', 'A'), ('FDT', 'ESTME', 'BUE', 'Buen estado', 'A');
SELECT pg_temp.lista_general('FDT', ARRAY['GTQ PP UNI 11.20']);
INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA,
                      FORMATO_FA, CANTIDAD_DET_FACTURA, ESTADO_SERIE)
VALUES ('FDT', 'S1', 'PV', 'Caja', 'A', 'S', 'Factura_Caja', 0, 'A'),
       ('FDT', 'S1', 'FC', 'Oficina', 'M', 'S', 'Factura_Carta', 0, 'A');
INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN,
                                  NUMERO_ACT, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO)
VALUES ('FDT', 'S1', 'PV', 1, 1, 1000, 3, 'AUT-FDT-1', 'P');
INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE, NOMBRE_PC,
                            RESPONSABLE_PUNTO_VENTA)
VALUES ('FDT', 'S1', 'P1', 'F', 'PV', 'CAJA1', 'Cajero');
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, PERMITE_ADM, PERMITE_COS)
VALUES (qev_usuario(), 'Quien', 'Prueba', 1, 1, 1, 1)
ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_OPE = 1, PERMITE_AUT = 1, PERMITE_ADM = 1, PERMITE_COS = 1;
SELECT set_config('qev.sincroniza_maquina', 'CAJA1', false);

SELECT pg_temp.entrada('FDT', 'B1', 'U1', 'PP', 100, 5);

-- The transfer tables emptied, as before each set.
CREATE FUNCTION pg_temp.vacia() RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    TRUNCATE TM_FA_CLIENTE, TM_FA_FACTURA_CHEQUE, TM_FA_FACTURA_DESCUENTO, TM_FA_FACTURA_DET, TM_FA_FACTURA_DET_SUBCODIGO,
             TM_FA_FACTURA_DEVOLUCION, TM_FA_FACTURA_DEVOLUCION_SUBCODIGO, TM_FA_FACTURA_ENC, TM_FA_FACTURA_OBS,
             TM_FA_FACTURA_OTROS, TM_FA_FACTURA_RESERVA, TM_FA_FACTURA_RESERVA_SUBCODIGO, TM_FA_FACTURA_TC,
             TM_FA_PUNTO_VENTA_CUADRE, TM_FA_PUNTO_VENTA_DEPOSITO, TM_FA_SERIE_CORRELATIVO;
END
$$;

-- A till sale in the set: P1's sequence, number of series PV, state, units of PP at 11.20 (IVA
-- included), paid half cash and half card, its goods reserved in B1/U1 (or not), counted by count 1.
CREATE FUNCTION pg_temp.venta(secuencia integer, numero integer, estado text DEFAULT 'F', cantidad numeric DEFAULT 2,
                              nit text DEFAULT 'CF', cliente integer DEFAULT 0, reserva boolean DEFAULT true) RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    total constant numeric := 11.20 * cantidad;
BEGIN
    INSERT INTO TM_FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, CODIGO_SERIE,
                                   NUMERO_FACTURA, FECHA_FACTURA, ESTADO_FACTURA, USUARIO_CREACION, FECHA_CREACION,
                                   USUARIO_AUTORIZACION, FECHA_AUTORIZACION, PORCENTAJE_IVA, DESCUENTO_CLIENTE,
                                   DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION, NIT_CLIENTE, CODIGO_CLIENTE,
                                   CODIGO_NIVEL_PRECIO, CODIGO_VENDEDOR, CODIGO_MONEDA, TASA_CLIENTE, TASA_MONEDA_BASE,
                                   TASA_DOLAR, MONTO_EFECTIVO, MONTO_TC, MONTO_TOTAL, VALOR_MOTIVO, OBS_CANCELACION,
                                   USUARIO_CANCELO, FECHA_CANCELO, NOMBRE_FACTURA, DIRECCION_FACTURA, CORRELATIVO_CUADRE)
    VALUES ('FDT', 'S1', secuencia, 'P1', 'PV', numero, current_date, estado, 'cajero', localtimestamp(0), 'cajero',
            TIMESTAMP '2026-01-02 10:00', 12, 0, 0, 0, nit, cliente, 'PUB', 'V1', 'GTQ', 1, 1, 0.129, total / 2, total / 2,
            total, CASE WHEN estado = 'X' THEN 'ERR' END, CASE WHEN estado = 'X' THEN 'Anulada en caja' END,
            CASE WHEN estado = 'X' THEN 'cajero' END, CASE WHEN estado = 'X' THEN TIMESTAMP '2026-01-02 11:00' END,
            'Nombre ' || nit, 'Dirección', 1);
    INSERT INTO TM_FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM,
                                   CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, RESERVA_ST, PRECIO_UM, DESCUENTO_PRODUCTO,
                                   PRECIO_UM_NETO, PRECIO_UM_IVA, VALOR_BRUTO, VALOR_DESCUENTO_P, VALOR_DESCUENTO_C,
                                   VALOR_NETO, VALOR_IVA, VALOR_TOTAL)
    VALUES ('FDT', 'S1', secuencia, 'PP', 'UNI', 1, cantidad, cantidad, CASE WHEN reserva THEN cantidad ELSE 0 END,
            10, 0, 10, 11.20, 10 * cantidad, 0, 0, 10 * cantidad, 1.20 * cantidad, total);
    INSERT INTO TM_FA_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, NUMERO_TC, VENCIMIENTO_TC,
                                  CODIGO_EMISOR, NUMERO_AUTORIZACION, MONTO_TC)
    VALUES ('FDT', 'S1', secuencia, '************1234', '12/29', NULL, 77, total / 2);
    IF reserva THEN
        INSERT INTO TM_FA_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA,
                                           CODIGO_PRODUCTO, CODIGO_UM, RESERVA_UM, RESERVA_ST)
        VALUES ('FDT', 'S1', secuencia, 'B1', 'U1', 'PP', 'UNI', cantidad, cantidad);
    END IF;
END
$$;

-- Goods taken back at the till: by the sale of a sequence, or on a voucher (its number).
CREATE FUNCTION pg_temp.devuelve(secuencia integer, vale integer, cantidad numeric) RETURNS void
    LANGUAGE sql AS $$
    INSERT INTO TM_FA_FACTURA_DEVOLUCION (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, FECHA_DEVOLUCION,
                                          CODIGO_CLIENTE, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_BODEGA, CODIGO_UBICA,
                                          CODIGO_NIVEL_PRECIO, CODIGO_MONEDA, CANTIDAD_UM, VALOR_MOTIVO, TASA_CLIENTE,
                                          TASA_MONEDA_BASE, TASA_DOLAR, PORCENTAJE_APLICADO, NUMERO_VALE)
    VALUES ('FDT', 'S1', secuencia, current_date, 1, 'PP', 'UNI', 'B1', 'U1', 'PUB', 'GTQ', cantidad, 'BUE', 1, 1, 0.129,
            100, vale);
$$;

CREATE FUNCTION pg_temp.rango(actual integer, estado text, secuencia integer DEFAULT 1) RETURNS void
    LANGUAGE sql AS $$
    INSERT INTO TM_FA_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_ACT,
                                         NUMERO_FIN, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, USUARIO_CREACION,
                                         FECHA_CREACION, ESTADO_CORRELATIVO)
    VALUES ('FDT', 'S1', 'PV', secuencia, 1, actual, 1000, 0, 'AUT-FDT-1', 'admin', localtimestamp(0), estado);
$$;

CREATE FUNCTION pg_temp.cuadre(correlativo integer) RETURNS void
    LANGUAGE sql AS $$
    INSERT INTO TM_FA_PUNTO_VENTA_CUADRE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA,
                                          FECHA_LIQUIDACION, CORRELATIVO_CUADRE, EFECTIVO_REPORTADO, EFECTIVO_FISICO,
                                          DESCUADRE, USUARIO_LIQUIDACION, MONTO_RECIBO_DIA)
    VALUES ('FDT', 'S1', 'P1', 'GTQ', TIMESTAMP '2026-01-02 20:00', correlativo, 100, 100, 0, 'cajero', 15);
    INSERT INTO TM_FA_PUNTO_VENTA_DEPOSITO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA,
                                            FECHA_LIQUIDACION, CORRELATIVO_CUADRE, CODIGO_BANCO, CODIGO_CUENTA,
                                            NUMERO_BOLETA, MONTO_EFECTIVO, TOTAL_DEPOSITO)
    VALUES ('FDT', 'S1', 'P1', 'GTQ', TIMESTAMP '2026-01-02 20:00', correlativo, 'BAN', 'C1', 'B-' || correlativo, 100, 100);
$$;

-- The posting batch: the five procedures in their order.
CREATE FUNCTION pg_temp.registra() RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    CALL PV_SincronizaCliente();
    CALL PV_SincronizaCorrelativo();
    CALL PV_SincronizaFactura();
    CALL PV_SincronizaFacturacion();
    CALL FA_Devolucion_desde_pv();
    -- What the commit checks, checked now.
    SET CONSTRAINTS ALL IMMEDIATE;
END
$$;

-- What the central database holds of the company, to compare before and after.
CREATE FUNCTION pg_temp.estado() RETURNS text
    LANGUAGE sql AS $$
    SELECT concat_ws(' | ',
        (SELECT string_agg(format('%s-%s %s %s %s %s', rtrim(f.CODIGO_SERIE), f.NUMERO_FACTURA, f.ESTADO_FACTURA,
                                  f.CODIGO_CLIENTE, f.MONTO_TOTAL, f.USUARIO_AUTORIZACION), ' '
                           ORDER BY f.CODIGO_SERIE, f.NUMERO_FACTURA)
           FROM FA_FACTURA_ENC f WHERE f.CODIGO_EMPRESA = 'FDT'),
        (SELECT string_agg(format('%s %s', u.DISPONIBLE_UP, u.RESERVA_UP), ' ') FROM IN_UBICACION_PRODUCTO u
          WHERE u.CODIGO_EMPRESA = 'FDT'),
        (SELECT count(*)::text FROM IN_MOVIMIENTO_ENC m WHERE m.CODIGO_EMPRESA = 'FDT'),
        (SELECT string_agg(format('%s %s %s', c.CODIGO_CLIENTE, c.NOMBRE_CLIENTE, c.TELEFONO_CLIENTE), ' '
                           ORDER BY c.CODIGO_CLIENTE) FROM GN_CLIENTE c WHERE c.CODIGO_EMPRESA = 'FDT'),
        (SELECT string_agg(format('%s %s %s', n.CODIGO_CLIENTE, n.NIT_CLIENTE, n.NOMBRE_FACTURA), ' '
                           ORDER BY n.CODIGO_CLIENTE, n.NIT_CLIENTE) FROM GN_CLIENTE_NIT n WHERE n.CODIGO_EMPRESA = 'FDT'),
        (SELECT string_agg(format('%s %s', g.NUMERO_ACT, g.ESTADO_CORRELATIVO), ' ') FROM GN_SERIE_CORRELATIVO g
          WHERE g.CODIGO_EMPRESA = 'FDT'),
        (SELECT string_agg(format('%s %s', c.CORRELATIVO_CUADRE, c.MONTO_RECIBO_DIA), ' ') FROM GN_PUNTO_VENTA_CUADRE c
          WHERE c.CODIGO_EMPRESA = 'FDT'),
        (SELECT count(*)::text FROM GN_PUNTO_VENTA_DEPOSITO d WHERE d.CODIGO_EMPRESA = 'FDT'),
        (SELECT string_agg(format('%s %s %s', p.ORIGEN, p.NUMERO, e.ESTADO_DEVOLUCION), ' ' ORDER BY p.ORIGEN, p.NUMERO)
           FROM FA_DEVOLUCION_PV p
           JOIN FA_DEVOLUCION_ENC e ON e.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = p.CODIGO_SUCURSAL
                                   AND e.NUMERO_DEVOLUCION = p.NUMERO_DEVOLUCION
          WHERE p.CODIGO_EMPRESA = 'FDT'));
$$;


-- Cases in order: the set (statements filling the transfer tables), the outcome of posting it
-- ('ok' or SQLSTATE and message) and a condition on the central database afterwards. Each set is
-- posted, then posted again (nothing may change the second time); a refused set leaves the
-- central database as it was. After each, the ledger agrees with the documents and the summary
-- with its rebuild.
CREATE TEMP TABLE caso (n int, lote text, esperado text, condicion text);
INSERT INTO caso VALUES
    -- A new customer (code 0, tax number unknown), a tax number already central, a known code
    -- whose billing data and telephone follow the till (never its terms).
    (1, $$SELECT pg_temp.venta(1, 4, nit => 'N-NUEVO');
          SELECT pg_temp.venta(2, 5, nit => 'NIT-1');
          INSERT INTO TM_FA_CLIENTE (CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA,
                                     TELEFONO_CLIENTE)
          VALUES ('FDT', 'N-NUEVO', 0, 'Cliente nuevo', 'Zona 1', '222'),
                 ('FDT', 'NIT-1', 1, 'Nombre de caja', 'Zona 2', '333');
          SELECT pg_temp.rango(5, 'A')$$,
     'ok',
     $$(SELECT CODIGO_CLIENTE FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FDT' AND NUMERO_FACTURA = 4) = 2
       AND (SELECT CODIGO_CLIENTE FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FDT' AND NUMERO_FACTURA = 5) = 1
       AND EXISTS (SELECT FROM GN_CLIENTE WHERE CODIGO_EMPRESA = 'FDT' AND CODIGO_CLIENTE = 2 AND NOMBRE_CLIENTE = 'Cliente nuevo'
                      AND CODIGO_CONDICION = 'CON' AND TELEFONO_CLIENTE = '222')
       AND EXISTS (SELECT FROM GN_CLIENTE_NIT WHERE CODIGO_EMPRESA = 'FDT' AND CODIGO_CLIENTE = 2 AND NIT_CLIENTE = 'N-NUEVO')
       AND EXISTS (SELECT FROM GN_CLIENTE WHERE CODIGO_EMPRESA = 'FDT' AND CODIGO_CLIENTE = 1 AND TELEFONO_CLIENTE = '333'
                      AND CODIGO_CONDICION = 'C30' AND LIMITE_CREDITO_CLIENTE = 500)
       AND EXISTS (SELECT FROM GN_CLIENTE_NIT WHERE CODIGO_EMPRESA = 'FDT' AND CODIGO_CLIENTE = 1 AND NIT_CLIENTE = 'NIT-1'
                      AND NOMBRE_FACTURA = 'Nombre de caja')
       AND (SELECT count(*) FROM GN_CLIENTE WHERE CODIGO_EMPRESA = 'FDT') = 2$$),
    -- Posted as the till's sale: state F, the till's authorisation, one exit movement, stock down,
    -- card and dispatch rows, the range raised to the later number and state.
    (2, $$SELECT pg_temp.venta(3, 6, cantidad => 3);
          SELECT pg_temp.rango(6, 'A')$$,
     'ok',
     $$EXISTS (SELECT FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FDT' AND NUMERO_FACTURA = 6 AND ESTADO_FACTURA = 'F'
                  AND USUARIO_AUTORIZACION = 'cajero' AND FECHA_AUTORIZACION = TIMESTAMP '2026-01-02 10:00'
                  AND CODIGO_PUNTO_VENTA = 'P1' AND SECUENCIA_INGRESO = 3 AND CORRELATIVO_CUADRE = 1
                  AND CODIGO_CONDICION = 'CON' AND MONTO_TOTAL = 33.60 AND MONTO_TC = 16.80 AND MONTO_EFECTIVO = 16.80)
       AND (SELECT DISPONIBLE_UP FROM IN_UBICACION_PRODUCTO WHERE CODIGO_EMPRESA = 'FDT' AND CODIGO_PRODUCTO = 'PP') = 100 - 2 - 2 - 3
       AND EXISTS (SELECT FROM IN_MOVIMIENTO_REFERENCIA WHERE CODIGO_EMPRESA = 'FDT' AND TIPO_REFERENCIA = 'FA'
                      AND REFERENCIA2 = 'PV' AND REFERENCIA3 = '6' AND CODIGO_TIPO_MOVIMIENTO = 'SFA')
       AND EXISTS (SELECT FROM FA_FACTURA_TC WHERE CODIGO_EMPRESA = 'FDT' AND NUMERO_FACTURA = 6 AND NUMERO_TC = '************1234')
       AND (SELECT NUMERO_ACT::text || ESTADO_CORRELATIVO FROM GN_SERIE_CORRELATIVO WHERE CODIGO_EMPRESA = 'FDT') = '6A'$$),
    -- A range is never lowered nor set back; one unknown here is only told.
    (3, $$SELECT pg_temp.rango(2, 'P'); SELECT pg_temp.rango(9, 'A', 7)$$,
     'ok',
     $$(SELECT NUMERO_ACT::text || ESTADO_CORRELATIVO FROM GN_SERIE_CORRELATIVO WHERE CODIGO_EMPRESA = 'FDT') = '6A'$$),
    -- Posted here, cancelled at the till and counted again: cancelled by the cancelling body, with
    -- the till's reason, login, date and remarks.
    (4, $$SELECT pg_temp.venta(3, 6, estado => 'X', cantidad => 3)$$,
     'ok',
     $$EXISTS (SELECT FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FDT' AND NUMERO_FACTURA = 6 AND ESTADO_FACTURA = 'X'
                  AND VALOR_MOTIVO = 'ERR' AND USUARIO_CANCELO = 'cajero'
                  AND FECHA_CANCELO = TIMESTAMP '2026-01-02 11:00' AND OBS_CANCELACION = 'Anulada en caja')
       AND (SELECT DISPONIBLE_UP FROM IN_UBICACION_PRODUCTO WHERE CODIGO_EMPRESA = 'FDT' AND CODIGO_PRODUCTO = 'PP') = 96$$),
    -- Cancelled before it ever came: inserted cancelled with the till's data, nothing posted.
    (5, $$SELECT pg_temp.venta(4, 7, estado => 'X')$$,
     'ok',
     $$EXISTS (SELECT FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FDT' AND NUMERO_FACTURA = 7 AND ESTADO_FACTURA = 'X'
                  AND USUARIO_CANCELO = 'cajero' AND VALOR_MOTIVO = 'ERR' AND OBS_CANCELACION = 'Anulada en caja')
       AND NOT EXISTS (SELECT FROM IN_MOVIMIENTO_REFERENCIA WHERE CODIGO_EMPRESA = 'FDT' AND REFERENCIA3 = '7')
       AND (SELECT DISPONIBLE_UP FROM IN_UBICACION_PRODUCTO WHERE CODIGO_EMPRESA = 'FDT' AND CODIGO_PRODUCTO = 'PP') = 96$$),
    -- Without reservations the posting dispatches it; stock short is allowed (the sale happened).
    (6, $$SELECT pg_temp.venta(5, 8, cantidad => 150, reserva => false)$$,
     'ok',
     $$(SELECT DISPONIBLE_UP FROM IN_UBICACION_PRODUCTO WHERE CODIGO_EMPRESA = 'FDT' AND CODIGO_PRODUCTO = 'PP') = -54$$),
    -- The counts and their deposits.
    (7, $$SELECT pg_temp.cuadre(1); SELECT pg_temp.cuadre(2)$$,
     'ok',
     $$(SELECT count(*) FROM GN_PUNTO_VENTA_CUADRE WHERE CODIGO_EMPRESA = 'FDT' AND MONTO_RECIBO_DIA = 15) = 2
       AND (SELECT count(*) FROM GN_PUNTO_VENTA_DEPOSITO WHERE CODIGO_EMPRESA = 'FDT' AND TOTAL_DEPOSITO = 100) = 2$$),
    -- Goods taken back by a sale and on a voucher: each one authorised return, the goods in stock.
    (8, $$SELECT pg_temp.devuelve(2, NULL, 1); SELECT pg_temp.devuelve(NULL, 100001, 4)$$,
     'ok',
     $$(SELECT string_agg(p.ORIGEN || p.NUMERO || e.ESTADO_DEVOLUCION || e.CODIGO_CLIENTE, ' ' ORDER BY p.ORIGEN)
          FROM FA_DEVOLUCION_PV p JOIN FA_DEVOLUCION_ENC e USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION)
         WHERE p.CODIGO_EMPRESA = 'FDT' AND p.NOMBRE_PC = 'CAJA1') = 'F2A1 V100001A1'
       AND (SELECT string_agg(e.TOTAL_APLICADO::text, ' ' ORDER BY e.NUMERO_DEVOLUCION) FROM FA_DEVOLUCION_ENC e
             WHERE e.CODIGO_EMPRESA = 'FDT' AND e.FACTURA_NUMERO IS NULL) = '11.2000 44.8000'
       AND (SELECT DISPONIBLE_UP FROM IN_UBICACION_PRODUCTO WHERE CODIGO_EMPRESA = 'FDT' AND CODIGO_PRODUCTO = 'PP') = -49$$),
    -- An invoice of that number made at the office: the set is refused whole.
    (9, $$INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA,
                                 CODIGO_CLIENTE, CODIGO_VENDEDOR, CODIGO_MONEDA)
          VALUES ('FDT', 'S1', 'PV', 20, current_date, 1, 'V1', 'GTQ');
          SELECT pg_temp.venta(9, 20); SELECT pg_temp.venta(10, 21); SELECT pg_temp.cuadre(3)$$,
     'P0001 La factura PV-20 de la sucursal S1 ya existe con otro origen; no se registra el lote de CAJA1',
     $$NOT EXISTS (SELECT FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FDT' AND NUMERO_FACTURA = 21)
       AND NOT EXISTS (SELECT FROM GN_PUNTO_VENTA_CUADRE WHERE CODIGO_EMPRESA = 'FDT' AND CORRELATIVO_CUADRE = 3)$$),
    -- A company without the defaults of new customers: nothing of the set.
    -- (the office invoice of step 9 taken away by hand: a numbered invoice is otherwise never deleted)
    (10, $$ALTER TABLE FA_FACTURA_ENC DISABLE TRIGGER TR_CONSERVA_NUMERO_FA_FACTURA_ENC;
           DELETE FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FDT' AND NUMERO_FACTURA = 20;
           ALTER TABLE FA_FACTURA_ENC ENABLE TRIGGER TR_CONSERVA_NUMERO_FA_FACTURA_ENC;
           UPDATE GN_CLIENTE_OMISION SET CODIGO_CLASE = NULL WHERE CODIGO_EMPRESA = 'FDT';
           SELECT pg_temp.venta(11, 22, nit => 'N-OTRO')$$,
     'P0001 Se detectó que la empresa FDT no tiene valores para clientes nuevos; no se registran los clientes de CAJA1',
     $$NOT EXISTS (SELECT FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FDT' AND NUMERO_FACTURA = 22)$$),
    -- Without a cash condition.
    (11, $$UPDATE GN_CLIENTE_OMISION SET CODIGO_CLASE = 'GEN' WHERE CODIGO_EMPRESA = 'FDT';
           UPDATE GN_CONDICION_PAGO SET ESTADO_CONDICION = 'I' WHERE CODIGO_EMPRESA = 'FDT' AND CODIGO_CONDICION = 'CON';
           SELECT pg_temp.venta(12, 23)$$,
     'P0001 Se detectó que la empresa FDT no tiene condición de pago de contado',
     $$NOT EXISTS (SELECT FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FDT' AND NUMERO_FACTURA = 23)$$),
    -- A failure in the posting (no exit movement type) leaves nothing of the set: not the
    -- customers, invoices, counts nor ranges the earlier procedures wrote.
    (12, $$UPDATE GN_CONDICION_PAGO SET ESTADO_CONDICION = 'A' WHERE CODIGO_EMPRESA = 'FDT' AND CODIGO_CONDICION = 'CON';
           UPDATE FA_PARAMETRO SET TMOV_SAL_FACT = NULL WHERE CODIGO_EMPRESA = 'FDT';
           SELECT pg_temp.venta(13, 24, nit => 'N-TERCERO'); SELECT pg_temp.cuadre(4); SELECT pg_temp.rango(24, 'C')$$,
     'P0001 No se ha definido el tipo de movimiento de salida por factura en GENERALES --> PARAMETROS --> Facturación',
     $$NOT EXISTS (SELECT FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FDT' AND NUMERO_FACTURA = 24)
       AND NOT EXISTS (SELECT FROM GN_CLIENTE_NIT WHERE CODIGO_EMPRESA = 'FDT' AND NIT_CLIENTE = 'N-TERCERO')
       AND NOT EXISTS (SELECT FROM GN_PUNTO_VENTA_CUADRE WHERE CODIGO_EMPRESA = 'FDT' AND CORRELATIVO_CUADRE = 4)
       AND (SELECT NUMERO_ACT::text || ESTADO_CORRELATIVO FROM GN_SERIE_CORRELATIVO WHERE CODIGO_EMPRESA = 'FDT') = '6A'$$),
    -- A till number outside the central range (the range narrowed here): only the later state.
    (13, $$INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI,
                                             NUMERO_FIN, NUMERO_ACT, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO)
           VALUES ('FDT', 'S1', 'PV', 2, 1001, 2000, NULL, 'AUT-FDT-2', 'P');
           SELECT pg_temp.rango(2500, 'C', 2)$$,
     'ok',
     $$(SELECT coalesce(NUMERO_ACT::text, '-') || ESTADO_CORRELATIVO FROM GN_SERIE_CORRELATIVO
         WHERE CODIGO_EMPRESA = 'FDT' AND SECUENCIA = 2) = '-C'$$),
    -- A sale of a day outside the inventory working period is posted on its day; the period still
    -- binds every other movement, in that transaction too.
    (14, $$UPDATE FA_PARAMETRO SET TMOV_SAL_FACT = 'SFA' WHERE CODIGO_EMPRESA = 'FDT';
           UPDATE IN_PARAMETRO SET MES_TRABAJO = 1, ANIO_TRABAJO = 2000 WHERE CODIGO_EMPRESA = 'FDT';
           SELECT pg_temp.venta(14, 25)$$,
     'ok',
     $$EXISTS (SELECT FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FDT' AND NUMERO_FACTURA = 25 AND ESTADO_FACTURA = 'F')
       AND EXISTS (SELECT FROM IN_MOVIMIENTO_REFERENCIA r
                     JOIN IN_MOVIMIENTO_ENC m USING (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO)
                    WHERE r.CODIGO_EMPRESA = 'FDT' AND r.REFERENCIA3 = '25' AND m.FECHA_MOVIMIENTO::date = current_date
                      AND m.ESTADO_MOVIMIENTO = 'A')
       AND NOT EXISTS (SELECT FROM GN_SINCRONIZACION_EN_CURSO)
       AND pg_temp.error_de($q$SELECT in_movimiento_crea('FDT', 'B1', 'ENT', localtimestamp(0), NULL, 'Fuera',
                                                        ARRAY[ROW('U1', 'PP', 'UNI', 1)::in_linea_movimiento])$q$)
           LIKE 'P0001 La fecha % está fuera del periodo de trabajo de inventario (2000-01-01 a 2000-01-31)'$$),
    -- Three sales posted, for the cases after (the working period open again).
    (15, $$UPDATE IN_PARAMETRO SET MES_TRABAJO = NULL, ANIO_TRABAJO = NULL WHERE CODIGO_EMPRESA = 'FDT';
           SELECT pg_temp.venta(15, 26); SELECT pg_temp.venta(16, 27); SELECT pg_temp.venta(17, 28)$$,
     'ok',
     $$(SELECT count(*) FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FDT' AND NUMERO_FACTURA IN (26, 27, 28)
                                              AND ESTADO_FACTURA = 'F') = 3$$),
    -- Posted here and cancelled at the till with a reason the office may no longer use, and with
    -- one unknown here and remarks longer than the office's: cancelled as the till did it (the
    -- unknown reason left out), the goods back by the cancelling body.
    (16, $$INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO, ESTADO_MOTIVO)
           VALUES ('FDT', 'ANFAC', 'VIE', 'Ya no se usa', 'I');
           SELECT pg_temp.venta(15, 26, estado => 'X'); SELECT pg_temp.venta(16, 27, estado => 'X');
           UPDATE TM_FA_FACTURA_ENC SET VALOR_MOTIVO = 'VIE', USUARIO_CANCELO = 'cajera',
                                        FECHA_CANCELO = TIMESTAMP '2026-01-03 09:30'
            WHERE SECUENCIA_INGRESO = 15;
           UPDATE TM_FA_FACTURA_ENC SET VALOR_MOTIVO = 'ZZZ', OBS_CANCELACION = repeat('o', 100) WHERE SECUENCIA_INGRESO = 16$$,
     'ok',
     $$EXISTS (SELECT FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FDT' AND NUMERO_FACTURA = 26 AND ESTADO_FACTURA = 'X'
                  AND VALOR_MOTIVO = 'VIE' AND USUARIO_CANCELO = 'cajera'
                  AND FECHA_CANCELO = TIMESTAMP '2026-01-03 09:30' AND OBS_CANCELACION = 'Anulada en caja')
       AND EXISTS (SELECT FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FDT' AND NUMERO_FACTURA = 27 AND ESTADO_FACTURA = 'X'
                      AND VALOR_MOTIVO IS NULL AND USUARIO_CANCELO = 'cajero'
                      AND FECHA_CANCELO = TIMESTAMP '2026-01-02 11:00' AND OBS_CANCELACION = repeat('o', 100))
       AND (SELECT count(*) FROM IN_MOVIMIENTO_REFERENCIA WHERE CODIGO_EMPRESA = 'FDT' AND CODIGO_TIPO_MOVIMIENTO = 'EAN'
                                                           AND REFERENCIA2 = 'PV' AND REFERENCIA3 IN ('26', '27')) = 2
       AND pg_temp.error_de($q$CALL fa_anula_factura('FDT', 'S1', 'PV', 28, 'VIE', NULL)$q$)
           = 'P0001 No existe el motivo de anulación VIE'$$),
    -- Goods taken back at the till where the company fixes the office's percentage at 50: a sale's
    -- at its 80 %, in a goods state the office may no longer use; a voucher's at 100 %, in a state
    -- unknown here (left out).
    (17, $$UPDATE FA_PARAMETRO SET PORCENTAJE_DEVOLUCION = 50, PORCENTAJE_OPCIONAL = 'N' WHERE CODIGO_EMPRESA = 'FDT';
           INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO, ESTADO_MOTIVO)
           VALUES ('FDT', 'ESTME', 'DAN', 'Dañada', 'I');
           SELECT pg_temp.devuelve(17, NULL, 1); SELECT pg_temp.devuelve(NULL, 100002, 1);
           UPDATE TM_FA_FACTURA_DEVOLUCION SET PORCENTAJE_APLICADO = 80, VALOR_MOTIVO = 'DAN' WHERE NUMERO_VALE IS NULL;
           UPDATE TM_FA_FACTURA_DEVOLUCION SET VALOR_MOTIVO = 'ZZZ' WHERE NUMERO_VALE IS NOT NULL$$,
     'ok',
     $$(SELECT string_agg(format('%s%s %s %s %s', p.ORIGEN, p.NUMERO, trim_scale(l.PORCENTAJE_APLICADO),
                                 coalesce(rtrim(l.VALOR_MOTIVO), '-'), l.TOTAL_APLICADO), ' ' ORDER BY p.ORIGEN)
          FROM FA_DEVOLUCION_PV p JOIN FA_DEVOLUCION_DET l USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION)
         WHERE p.CODIGO_EMPRESA = 'FDT' AND (p.ORIGEN, p.NUMERO) IN (('F', 17), ('V', 100002)))
       = 'F17 80 DAN 8.9600 V100002 100 - 11.2000'$$),
    -- Where the percentage is the user's but at most 50: the till's above it are kept, not refused.
    (18, $$UPDATE FA_PARAMETRO SET PORCENTAJE_OPCIONAL = 'S' WHERE CODIGO_EMPRESA = 'FDT';
           SELECT pg_temp.devuelve(14, NULL, 2); SELECT pg_temp.devuelve(NULL, 100003, 1);
           UPDATE TM_FA_FACTURA_DEVOLUCION SET PORCENTAJE_APLICADO = 80 WHERE NUMERO_VALE IS NULL$$,
     'ok',
     $$(SELECT string_agg(format('%s%s %s %s', p.ORIGEN, p.NUMERO, trim_scale(l.PORCENTAJE_APLICADO), l.TOTAL_APLICADO),
                          ' ' ORDER BY p.ORIGEN)
          FROM FA_DEVOLUCION_PV p JOIN FA_DEVOLUCION_DET l USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION)
         WHERE p.CODIGO_EMPRESA = 'FDT' AND (p.ORIGEN, p.NUMERO) IN (('F', 14), ('V', 100003)))
       = 'F14 80 17.9200 V100003 100 11.2000'$$),
    -- A till rebuilt with its voucher numbers started again: voucher 100001 once more, on another
    -- day, is a new return whose goods enter; the same number on the first one's day with other
    -- goods is refused with its reason, never passed over.
    (19, $$SELECT pg_temp.devuelve(NULL, 100001, 1);
           UPDATE TM_FA_FACTURA_DEVOLUCION SET FECHA_DEVOLUCION = current_date + 1$$,
     'ok',
     $$(SELECT string_agg(p.FECHA_DOCUMENTO - current_date || ':' || e.TOTAL_APLICADO, ' ' ORDER BY p.FECHA_DOCUMENTO)
          FROM FA_DEVOLUCION_PV p JOIN FA_DEVOLUCION_ENC e USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION)
         WHERE p.CODIGO_EMPRESA = 'FDT' AND p.ORIGEN = 'V' AND p.NUMERO = 100001) = '0:44.8000 1:11.2000'$$),
    (20, $$SELECT pg_temp.devuelve(NULL, 100001, 2)$$,
     format('P0001 El vale 100001 de CAJA1 del %s ya ingresó otra mercadería (devolución 2); revise la caja antes de'
            ' registrar este lote', to_char(current_date, 'DD/MM/YYYY')),
     $$(SELECT count(*) FROM FA_DEVOLUCION_PV p WHERE p.CODIGO_EMPRESA = 'FDT' AND p.ORIGEN = 'V' AND p.NUMERO = 100001) = 2$$);
-- A till database made again (another incarnation in its set): its sequence 3, voucher 100001 and
-- count 1, which the centre already holds from the database before, are its own new documents,
-- posted beside those; posted again they change nothing. The same voucher of the same incarnation
-- with other goods is refused as before.
INSERT INTO caso VALUES
    (21, $$SELECT set_config('qev.sincroniza_caja', '11111111-1111-1111-1111-111111111111', false);
           SELECT pg_temp.venta(3, 30); SELECT pg_temp.devuelve(NULL, 100001, 1); SELECT pg_temp.cuadre(1)$$,
     'ok',
     $$EXISTS (SELECT FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FDT' AND NUMERO_FACTURA = 30 AND ESTADO_FACTURA = 'F'
                  AND SECUENCIA_INGRESO = 3 AND ID_CAJA = '11111111-1111-1111-1111-111111111111')
       AND (SELECT count(*) FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FDT' AND CODIGO_PUNTO_VENTA = 'P1'
                                                 AND SECUENCIA_INGRESO = 3) = 2
       AND (SELECT string_agg(p.FECHA_DOCUMENTO - current_date || ':' || e.TOTAL_APLICADO, ' '
                              ORDER BY p.FECHA_DOCUMENTO, p.ID_CAJA)
              FROM FA_DEVOLUCION_PV p JOIN FA_DEVOLUCION_ENC e USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION)
             WHERE p.CODIGO_EMPRESA = 'FDT' AND p.ORIGEN = 'V' AND p.NUMERO = 100001) = '0:44.8000 0:11.2000 1:11.2000'
       AND (SELECT count(*) FROM GN_PUNTO_VENTA_CUADRE WHERE CODIGO_EMPRESA = 'FDT' AND CORRELATIVO_CUADRE = 1) = 2
       AND (SELECT count(*) FROM GN_PUNTO_VENTA_DEPOSITO WHERE CODIGO_EMPRESA = 'FDT' AND CORRELATIVO_CUADRE = 1
                                                          AND ID_CAJA = '11111111-1111-1111-1111-111111111111') = 1$$),
    (22, $$SELECT pg_temp.devuelve(NULL, 100001, 2)$$,
     format('P0001 El vale 100001 de CAJA1 del %s ya ingresó otra mercadería (devolución 8); revise la caja antes de'
            ' registrar este lote', to_char(current_date, 'DD/MM/YYYY')),
     $$(SELECT count(*) FROM FA_DEVOLUCION_PV p WHERE p.CODIGO_EMPRESA = 'FDT' AND p.ORIGEN = 'V' AND p.NUMERO = 100001) = 3$$);

DO $$
DECLARE
    c         record;
    resultado text;
    antes     text;
    vez       integer;
BEGIN
    FOR c IN SELECT * FROM pg_temp.caso ORDER BY n LOOP
        PERFORM pg_temp.vacia();
        EXECUTE c.lote;
        FOR vez IN 1 .. 2 LOOP
            antes := pg_temp.estado();
            resultado := pg_temp.error_de('SELECT pg_temp.registra()');
            PERFORM pg_temp.comprueba(resultado = c.esperado, format('case %s (%s): %s', c.n, vez, resultado));
            IF resultado <> 'ok' OR vez = 2 THEN
                PERFORM pg_temp.comprueba(pg_temp.estado() = antes,
                                          format('case %s (%s): nothing changed: %s -> %s', c.n, vez, antes, pg_temp.estado()));
            END IF;
            EXECUTE 'SELECT pg_temp.comprueba(' || c.condicion || ', ' || quote_literal('case ' || c.n) || ')';
            PERFORM pg_temp.comprueba(NOT EXISTS (SELECT FROM in_verifica_existencias('FDT')),
                                      format('case %s: the ledger agrees with the documents', c.n));
            PERFORM pg_temp.comprueba(pg_temp.resumen_cuadra('FDT'), format('case %s: the summary is its rebuild', c.n));
        END LOOP;
    END LOOP;
END
$$;
SELECT set_config('qev.sincroniza_caja', '', false);

-- The end of day's whole-document writes pass the lines' guards only inside its posting: a session
-- that sets the posting's setting itself still may not add a line to a posted invoice or to an
-- authorised movement through the routines that write lines.
DO $$
DECLARE
    movimiento integer := (SELECT min(r.NUMERO_MOVIMIENTO) FROM IN_MOVIMIENTO_REFERENCIA r
                            WHERE r.CODIGO_EMPRESA = 'FDT' AND r.TIPO_REFERENCIA = 'FA' AND r.REFERENCIA3 = '6');
    lineas     bigint := (SELECT count(*) FROM FA_FACTURA_DET WHERE CODIGO_EMPRESA = 'FDT' AND NUMERO_FACTURA = 6)
                         + (SELECT count(*) FROM IN_MOVIMIENTO_DET WHERE CODIGO_EMPRESA = 'FDT'
                                                                     AND CODIGO_TIPO_MOVIMIENTO = 'SFA'
                                                                     AND NUMERO_MOVIMIENTO = movimiento);
BEGIN
    PERFORM set_config('qev.documento_entero', '1', true);
    PERFORM pg_temp.comprueba(pg_temp.error_de($q$CALL abc_fa_factura_det('FDT', 'S1', 'PV', 6, 1, 'GTQ', current_date, 'N',
                                                                           'PUB', 0, 'PP', 'UNI', 1, NULL)$q$)
                              = 'P0001 Se detectó que el documento FDT-S1-PV-6 ya no está pendiente, IMPOSIBLE MODIFICARLO',
                              'a line added to a posted invoice with the posting''s setting is refused');
    PERFORM pg_temp.comprueba(pg_temp.error_de(format($q$CALL abc_in_movimiento_det('FDT', 'B1', 'SFA', %s, 'U1', 'PP', 'UNI', 1)$q$,
                                                      movimiento))
                              LIKE 'P0001 Se detectó que el documento %ya no está pendiente, IMPOSIBLE MODIFICARLO',
                              'a line added to an authorised movement with the posting''s setting is refused');
    PERFORM pg_temp.comprueba((SELECT count(*) FROM FA_FACTURA_DET WHERE CODIGO_EMPRESA = 'FDT' AND NUMERO_FACTURA = 6)
                              + (SELECT count(*) FROM IN_MOVIMIENTO_DET WHERE CODIGO_EMPRESA = 'FDT'
                                                                          AND CODIGO_TIPO_MOVIMIENTO = 'SFA'
                                                                          AND NUMERO_MOVIMIENTO = movimiento) = lineas,
                              'no line added with the posting''s setting');
    PERFORM set_config('qev.documento_entero', '0', true);
END
$$;

-- The loader's login: the procedures are the administrators'; a user may not run them nor touch
-- the transfer tables, and reads the counts.
DO $$
BEGIN
    PERFORM pg_temp.comprueba(has_function_privilege('qev_administradores', 'PV_SincronizaFactura()', 'EXECUTE')
                              AND NOT has_function_privilege('qev_usuarios', 'PV_SincronizaFactura()', 'EXECUTE')
                              AND NOT has_function_privilege('qev_usuarios', 'FA_Devolucion_desde_pv()', 'EXECUTE'),
                              'the procedures are the administrators''');
    PERFORM pg_temp.comprueba(has_table_privilege('qev_administradores', 'TM_FA_FACTURA_ENC', 'TRUNCATE')
                              AND NOT has_table_privilege('qev_usuarios', 'TM_FA_FACTURA_ENC', 'INSERT')
                              AND NOT has_table_privilege('qev_usuarios', 'GN_PUNTO_VENTA_CUADRE', 'INSERT')
                              AND has_table_privilege('qev_usuarios', 'GN_PUNTO_VENTA_CUADRE', 'SELECT'),
                              'the transfer tables are the administrators'', the counts read-only');
END
$$;

-- The set posting leaves exactly the rows the posting body leaves posting the invoices one by one
-- in key order. Each set of a table of sets is posted three ways from the same start (as the load
-- writes it, posted as it is loaded; left pending by the load and posted as a set by
-- PV_SincronizaFacturacion; the per-document way: left pending, the body called per invoice, then
-- the procedures with nothing left to post but the cancelled ones), every row of the tables the
-- end of day writes compared, and then posted for the next set to build on. The set ways run
-- without the body, so they can not fall back on it.
-- Warehouse B2 (location U2) also invoices for S1; product PQ (warehouse cost, boxes of 12) is in
-- stock there; SV is a service.
UPDATE FA_PARAMETRO SET TMOV_SAL_FACT = 'SFA', PORCENTAJE_DEVOLUCION = 100, PORCENTAJE_OPCIONAL = DEFAULT
 WHERE CODIGO_EMPRESA = 'FDT';
UPDATE IN_PARAMETRO SET MES_TRABAJO = NULL, ANIO_TRABAJO = NULL WHERE CODIGO_EMPRESA = 'FDT';
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, TIPO_PRODUCTO)
VALUES ('FDT', 'SER', 'Servicios', 'S');
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO, SUGERENCIA_COMPRA,
                         CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)
VALUES ('FDT', 'PQ', 'Producto PQ', 'B', 0, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR'),
       ('FDT', 'SV', 'Servicio', 'S', 3, 'E', 'SER', 'SIN', 'FAM', 'SUB', 'MAR');
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
VALUES ('FDT', 'PQ', 'UNI', 'UNI', 1, 'A'), ('FDT', 'PQ', 'CAJ', 'Caja', 12, 'A'), ('FDT', 'SV', 'UNI', 'UNI', 1, 'A');
INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, ESTADO_BODEGA, BODEGA_PARA_FACTURAR)
VALUES ('FDT', 'B2', 'Dos', 'A', 'S');
INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL) VALUES ('FDT', 'B2', 'S1');
INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES ('FDT', 'B2', 'U2', 'Dos');
SELECT pg_temp.entrada('FDT', 'B2', 'U2', 'PQ', 40, 7);

-- One more line of a sale in the set, its goods reserved where named.
CREATE FUNCTION pg_temp.linea(secuencia integer, corr integer, producto text, um text, cantidad numeric, factor numeric,
                              bodega text DEFAULT NULL, ubica text DEFAULT NULL) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO TM_FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM,
                                   CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, RESERVA_ST, PRECIO_UM, DESCUENTO_PRODUCTO,
                                   PRECIO_UM_NETO, PRECIO_UM_IVA, VALOR_BRUTO, VALOR_DESCUENTO_P, VALOR_DESCUENTO_C,
                                   VALOR_NETO, VALOR_IVA, VALOR_TOTAL)
    VALUES ('FDT', 'S1', secuencia, producto, um, corr, cantidad, cantidad * factor,
            CASE WHEN bodega IS NOT NULL THEN cantidad * factor ELSE 0 END, 5, 0, 5, 5.60, 5 * cantidad, 0, 0,
            5 * cantidad, 0.60 * cantidad, 5.60 * cantidad);
    IF bodega IS NOT NULL THEN
        INSERT INTO TM_FA_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA,
                                           CODIGO_PRODUCTO, CODIGO_UM, RESERVA_UM, RESERVA_ST)
        VALUES ('FDT', 'S1', secuencia, bodega, ubica, producto, um, cantidad, cantidad * factor);
    END IF;
END
$$;

-- Every row the end of day writes, of the tables it writes, as text.
CREATE FUNCTION pg_temp.filas() RETURNS text[]
    LANGUAGE plpgsql AS $$
DECLARE
    tabla text;
    texto text;
    todo  text[] := '{}';
BEGIN
    FOREACH tabla IN ARRAY ARRAY['fa_factura_enc', 'fa_factura_det', 'fa_factura_nit', 'fa_factura_tc', 'fa_factura_reserva',
                                 'in_movimiento_enc', 'in_movimiento_det', 'in_movimiento_referencia',
                                 'in_correlativo_movimiento', 'in_ubicacion_producto', 'in_bodega_producto', 'in_producto',
                                 'fa_resumendia_pr', 'fa_devolucion_enc', 'fa_devolucion_det', 'fa_devolucion_pv',
                                 'fa_correlativo', 'gn_cliente', 'gn_cliente_nit', 'gn_serie_correlativo',
                                 'gn_punto_venta_cuadre'] LOOP
        -- An authorisation's sequence number is not rolled back with the other way's subtransaction.
        EXECUTE format('SELECT string_agg(t, E''\n'' ORDER BY t) FROM (SELECT (to_jsonb(t) - ''secuencia_autorizo'')::text AS t'
                       ' FROM %I t WHERE t.codigo_empresa = ''FDT'') t', tabla)
           INTO texto;
        todo := todo || (tabla || E':\n' || coalesce(texto, ''));
    END LOOP;
    RETURN todo;
END
$$;

-- The load leaving the set pending (as it does a set it can not post at once): its check of the
-- set answers no. Until the end of the caller's subtransaction.
CREATE FUNCTION pg_temp.carga_pendiente() RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    ALTER FUNCTION fa_lote_carga_pv() RENAME TO fa_lote_carga_pv_probada;
    CREATE FUNCTION public.fa_lote_carga_pv() RETURNS boolean
        LANGUAGE plpgsql AS $f$ BEGIN PERFORM fa_lote_carga_pv_probada(); RETURN false; END $f$;
END
$$;

-- The rows the set in the transfer tables leaves posted as a set, without the body (so it can not
-- fall back on it), left pending by the load or not; all undone again.
CREATE FUNCTION pg_temp.como_lote(pendiente boolean) RETURNS text[]
    LANGUAGE plpgsql AS $$
DECLARE
    filas text[];
BEGIN
    ALTER FUNCTION fa_factura_contabiliza(FA_FACTURA_ENC, integer, boolean) RENAME TO fa_factura_contabiliza_fuera;
    IF pendiente THEN
        PERFORM pg_temp.carga_pendiente();
    END IF;
    PERFORM pg_temp.registra();
    filas := pg_temp.filas();
    RAISE EXCEPTION USING ERRCODE = 'QP001';
EXCEPTION WHEN SQLSTATE 'QP001' THEN
    RETURN filas;
END
$$;

CREATE TEMP TABLE caso_lote (n int, lote text, condicion text);
INSERT INTO caso_lote VALUES
    -- Sales of goods reserved in two warehouses (boxes of PQ, PP already short in B1), a service
    -- line, a product in two units in a sale, goods not reserved (short in the location chosen), one
    -- cancelled before it came, goods taken back by a sale and on a voucher; the counts.
    (1, $$SELECT pg_temp.venta(30, 40);
          SELECT pg_temp.venta(31, 41, cantidad => 1); SELECT pg_temp.linea(31, 2, 'PQ', 'CAJ', 2, 12, 'B2', 'U2');
          SELECT pg_temp.linea(31, 3, 'SV', 'UNI', 1, 1);
          SELECT pg_temp.venta(32, 42, reserva => false, cantidad => 5);
          SELECT pg_temp.linea(32, 2, 'PQ', 'UNI', 3, 1, 'B2', 'U2');
          SELECT pg_temp.venta(33, 43); SELECT pg_temp.linea(33, 2, 'PQ', 'UNI', 1, 1, 'B2', 'U2');
          SELECT pg_temp.linea(33, 3, 'PQ', 'CAJ', 1, 12, 'B2', 'U2');
          SELECT pg_temp.venta(34, 44, estado => 'X');
          SELECT pg_temp.devuelve(30, NULL, 1); SELECT pg_temp.devuelve(NULL, 100050, 2);
          SELECT pg_temp.cuadre(10)$$,
     $$(SELECT count(*) FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FDT' AND NUMERO_FACTURA BETWEEN 40 AND 43
                                              AND ESTADO_FACTURA = 'F') = 4
       AND (SELECT count(*) FROM IN_MOVIMIENTO_REFERENCIA WHERE CODIGO_EMPRESA = 'FDT' AND REFERENCIA2 = 'PV'
                                                           AND REFERENCIA3 IN ('40', '41', '42', '43')) = 6
       AND (SELECT DISPONIBLE_UP FROM IN_UBICACION_PRODUCTO WHERE CODIGO_EMPRESA = 'FDT' AND CODIGO_BODEGA = 'B2'
                                                             AND CODIGO_PRODUCTO = 'PP') = -5
       AND (SELECT DISPONIBLE_UP FROM IN_UBICACION_PRODUCTO WHERE CODIGO_EMPRESA = 'FDT' AND CODIGO_BODEGA = 'B2'
                                                             AND CODIGO_PRODUCTO = 'PQ') = 40 - 24 - 3 - 1 - 12
       AND (SELECT COSTO_TOTAL FROM FA_FACTURA_DET WHERE CODIGO_EMPRESA = 'FDT' AND NUMERO_FACTURA = 41
                                                    AND CODIGO_PRODUCTO = 'PQ') = 24 * 7
       AND (SELECT COSTO_TOTAL FROM FA_FACTURA_DET WHERE CODIGO_EMPRESA = 'FDT' AND NUMERO_FACTURA = 41
                                                    AND CODIGO_PRODUCTO = 'SV') = 3
       AND NOT EXISTS (SELECT FROM FA_FACTURA_DET WHERE CODIGO_EMPRESA = 'FDT' AND NUMERO_FACTURA = 44
                                                    AND (COSTO_ST, COSTO_TOTAL) <> (0, 0))$$),
    -- A sale posted by the last set cancelled at the till, and a new one whose goods in two units
    -- were not reserved: each leaves once.
    (2, $$SELECT pg_temp.venta(31, 41, estado => 'X', cantidad => 1);
          SELECT pg_temp.linea(31, 2, 'PQ', 'CAJ', 2, 12, 'B2', 'U2'); SELECT pg_temp.linea(31, 3, 'SV', 'UNI', 1, 1);
          SELECT pg_temp.venta(35, 45, cantidad => 4); SELECT pg_temp.linea(35, 2, 'PQ', 'UNI', 1, 1);
          SELECT pg_temp.linea(35, 3, 'PQ', 'CAJ', 1, 12)$$,
     $$EXISTS (SELECT FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FDT' AND NUMERO_FACTURA = 41 AND ESTADO_FACTURA = 'X')
       AND EXISTS (SELECT FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FDT' AND NUMERO_FACTURA = 45 AND ESTADO_FACTURA = 'F')
       AND (SELECT DISPONIBLE_UP FROM IN_UBICACION_PRODUCTO WHERE CODIGO_EMPRESA = 'FDT' AND CODIGO_BODEGA = 'B2'
                                                             AND CODIGO_PRODUCTO = 'PQ') = 24 - 1 - 12$$),
    -- Goods partly reserved: the rest, short, is taken from the location with the most of the
    -- product, the one reserved: a single dispatch row of the whole, leaving once.
    (3, $$SELECT pg_temp.venta(36, 46, cantidad => 1); SELECT pg_temp.linea(36, 2, 'PQ', 'UNI', 5, 1);
          INSERT INTO TM_FA_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA,
                                             CODIGO_PRODUCTO, CODIGO_UM, RESERVA_UM, RESERVA_ST)
          VALUES ('FDT', 'S1', 36, 'B2', 'U2', 'PQ', 'UNI', 2, 2)$$,
     $$(SELECT (count(*), min(CODIGO_BODEGA), min(CODIGO_UBICA), sum(RESERVA_UM), sum(RESERVA_ST)) FROM FA_FACTURA_RESERVA
         WHERE CODIGO_EMPRESA = 'FDT' AND NUMERO_FACTURA = 46 AND CODIGO_PRODUCTO = 'PQ') = (1::bigint, 'B2'::bpchar, 'U2'::bpchar, 5::numeric, 5::numeric)
       AND (SELECT sum(SALIDA_ST) FROM IN_MOVIMIENTO_DET d JOIN IN_MOVIMIENTO_REFERENCIA r USING (CODIGO_EMPRESA,
                   CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO)
             WHERE d.CODIGO_EMPRESA = 'FDT' AND r.REFERENCIA3 = '46' AND d.CODIGO_PRODUCTO = 'PQ') = 5
       AND (SELECT DISPONIBLE_UP FROM IN_UBICACION_PRODUCTO WHERE CODIGO_EMPRESA = 'FDT' AND CODIGO_BODEGA = 'B2'
                                                             AND CODIGO_PRODUCTO = 'PQ') = 24 - 1 - 12 - 5$$);

DO $$
DECLARE
    c          record;
    e          FA_FACTURA_ENC;
    por_lote   text[];
    pendiente  text[];
    por_doc    text[];
    i          integer;
BEGIN
    FOR c IN SELECT * FROM pg_temp.caso_lote ORDER BY n LOOP
        PERFORM pg_temp.vacia();
        EXECUTE c.lote;
        -- As a set, without the body: as the load writes it, and left pending by the load.
        por_lote := pg_temp.como_lote(false);
        pendiente := pg_temp.como_lote(true);
        -- One invoice at a time, by the body.
        BEGIN
            PERFORM pg_temp.carga_pendiente();
            CALL PV_SincronizaCliente();
            CALL PV_SincronizaCorrelativo();
            CALL PV_SincronizaFactura();
            PERFORM pg_temp.comprueba(EXISTS (SELECT FROM TM_FA_FACTURA_ENC t
                                                JOIN FA_FACTURA_ENC f USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE,
                                                                             NUMERO_FACTURA)
                                               WHERE t.ESTADO_FACTURA = 'F' AND f.ESTADO_FACTURA = 'P'),
                                      format('set %s: the load left it pending', c.n));
            FOR e IN
                SELECT f.* FROM TM_FA_FACTURA_ENC t
                  JOIN FA_FACTURA_ENC f ON f.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND f.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL
                                       AND f.CODIGO_SERIE = t.CODIGO_SERIE AND f.NUMERO_FACTURA = t.NUMERO_FACTURA
                 WHERE t.ESTADO_FACTURA = 'F' AND f.ESTADO_FACTURA = 'P'
                 ORDER BY f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.CODIGO_SERIE, f.NUMERO_FACTURA
            LOOP
                PERFORM fa_factura_contabiliza(e, NULL, true);
            END LOOP;
            CALL PV_SincronizaFacturacion();
            CALL FA_Devolucion_desde_pv();
            SET CONSTRAINTS ALL IMMEDIATE;
            por_doc := pg_temp.filas();
            RAISE EXCEPTION USING ERRCODE = 'QP001';
        EXCEPTION WHEN SQLSTATE 'QP001' THEN
            NULL;
        END;
        FOR i IN 1 .. cardinality(por_doc) LOOP
            PERFORM pg_temp.comprueba(por_lote[i] = por_doc[i],
                                      format(E'set %s: the same rows both ways:\n%s\n--- one by one:\n%s', c.n, por_lote[i],
                                             por_doc[i]));
            PERFORM pg_temp.comprueba(pendiente[i] = por_doc[i],
                                      format(E'set %s: the same rows left pending and posted as a set:\n%s\n--- one by one:\n%s',
                                             c.n, pendiente[i], por_doc[i]));
        END LOOP;
        PERFORM pg_temp.registra();
        EXECUTE 'SELECT pg_temp.comprueba(' || c.condicion || ', ' || quote_literal('set ' || c.n) || ')';
        PERFORM pg_temp.comprueba(NOT EXISTS (SELECT FROM in_verifica_existencias('FDT')),
                                  format('set %s: the ledger agrees with the documents', c.n));
        PERFORM pg_temp.comprueba(pg_temp.resumen_cuadra('FDT'), format('set %s: the summary is its rebuild', c.n));
    END LOOP;
END
$$;

-- The transfer tables: read and written by the administrators (the end of day's login) only, not
-- by the program users of any company.
DO $$
DECLARE
    t text;
BEGIN
    FOR t IN SELECT c.relname FROM pg_class c WHERE c.relname LIKE 'tm\_fa\_%' AND c.relkind = 'r' ORDER BY 1 LOOP
        PERFORM pg_temp.comprueba(NOT has_table_privilege('qev_usuarios', t, 'SELECT')
                                  AND NOT has_table_privilege('qev_usuarios', t, 'INSERT'),
                                  format('%s: the program users do not read it', t));
        PERFORM pg_temp.comprueba(has_table_privilege('qev_administradores', t, 'SELECT')
                                  AND has_table_privilege('qev_administradores', t, 'TRUNCATE'),
                                  format('%s: the administrators read and empty it', t));
    END LOOP;
END
$$;
