-- Checks of posting and cancelling invoices, on a copy of the central template: the refusals of
-- posting, the dispatch over the branch's invoicing warehouses and locations, the cost of sale by
-- cost type, cancelling pending and posted invoices (stock, averages and summary back), the rights,
-- and the day summary against its rebuild. Run by ./qev test inside a transaction that is rolled
-- back. Every step of a table of steps is followed by the ledger check and the summary check.

\set ON_ERROR_STOP 1

-- Company FCT, branch S1 with the invoicing warehouses B1 (locations U1, U2) and B2 (U1), B3 of
-- other use and B4 inactive; branch S2 with B5. Quetzales and dollars at 7.75, IVA 12 %. Products:
-- PP costed by the company average (units and boxes of 12), PB by the warehouse's, PS by its
-- active cost 7, and the service SRV (active cost 4). Movement types SFA (exit by invoice), EAN
-- (entry by cancellation), ENT (opening entries). Series FC (typed numbers, letter format), FS
-- without format.
SELECT pg_temp.empresa_facturacion('FCT', 'Facturación',
                                   ARRAY['S1 B1 Uno A S U1 U2', 'S1 B2 Dos A S U1', 'S1 B3 Dañada A N U1', 'S1 B4 Cerrada I S U1',
                                         'S2 B5 Norte A S U1'],
                                   ARRAY['PP P 0 PRO UNI:1 CAJ:12', 'PB B 0 PRO UNI:1', 'PS S 7 PRO UNI:1', 'SRV S 4 SER UNI:1'],
                                   despacho => 'A');
INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO) VALUES ('FCT', 'CON', 'Contado', 0);
INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE,
                        EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA,
                        CODIGO_NIVEL_PRECIO, CODIGO_CONDICION, PAGA_EN_CHEQUES)
VALUES ('FCT', 1, 'Cliente', '2020-01-01', 0, 'N', 'S', 'L', 'I', 'GEN', 'GTQ', 'PUB', 'CON', 'N');
INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('FCT', 'V2', 'Dos');
INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO, ESTADO_MOTIVO)
VALUES ('FCT', 'ANFAC', 'ERR', 'Error', 'A'), ('FCT', 'ANFAC', 'VIE', 'Inactivo', 'I'), ('FCT', 'TRASB', 'OTR', 'Otro', 'A');
SELECT pg_temp.lista_general('FCT', ARRAY['GTQ PP UNI 11.20', 'GTQ PP CAJ 112.00', 'GTQ PB UNI 5.60',
                                     'GTQ PS UNI 22.40', 'GTQ SRV UNI 56.00']);
INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA,
                      FORMATO_FA, CANTIDAD_DET_FACTURA, ESTADO_SERIE)
VALUES ('FCT', 'S1', 'FS', 'Sin formato', 'M', 'S', ' ', 0, 'A');

SELECT pg_temp.entrada('FCT', b, u, p, q, c)
  FROM (VALUES ('B1', 'U1', 'PP', 10, 5), ('B1', 'U2', 'PP', 4, 5), ('B2', 'U1', 'PP', 6, 8), ('B3', 'U1', 'PP', 50, 5),
               ('B4', 'U1', 'PP', 50, 5), ('B5', 'U1', 'PP', 50, 5), ('B1', 'U1', 'PB', 10, 2), ('B2', 'U1', 'PB', 10, 4),
               ('B1', 'U2', 'PS', 20, 6)) v(b, u, p, q, c);

-- A pending invoice of FC (or the series given) in S1, dated today, with lines 'product unit
-- quantity'.
CREATE FUNCTION pg_temp.factura(numero integer, lineas text[], serie text DEFAULT 'FC', vendedor text DEFAULT 'V1',
                                moneda text DEFAULT 'GTQ') RETURNS integer
    LANGUAGE plpgsql AS $$
DECLARE
    l text;
BEGIN
    CALL abc_fa_factura_enc(1, 'FCT', 'S1', serie, numero, current_date, NULL, 'N', 0, 0, 0, 0, 1, 'CON', 'PUB', vendedor,
                            moneda, NULL, NULL, NULL, 0);
    FOREACH l IN ARRAY lineas LOOP
        CALL abc_fa_factura_det('FCT', 'S1', serie, numero, 1, moneda, current_date, 'N', 'PUB', 0, split_part(l, ' ', 1),
                                split_part(l, ' ', 2), split_part(l, ' ', 3)::numeric, NULL);
    END LOOP;
    RETURN numero;
END
$$;

-- Runs a table of steps in order: each statement's outcome ('ok' or SQLSTATE and message) must be
-- the expected one; after each, the ledger agrees with the documents and the summary with its
-- rebuild.
CREATE TEMP TABLE paso (n int, sentencia text, esperado text DEFAULT 'ok');
-- What the stock, the averages and the costs are, to compare before and after.
CREATE FUNCTION pg_temp.existencias() RETURNS text
    LANGUAGE sql AS $$
    SELECT (SELECT string_agg(format('%s/%s/%s %s %s %s', rtrim(u.CODIGO_BODEGA), rtrim(u.CODIGO_UBICA), rtrim(u.CODIGO_PRODUCTO),
                                     u.DISPONIBLE_UP, u.RESERVA_UP, u.TRANSITO_UP), ' '
                              ORDER BY u.CODIGO_BODEGA, u.CODIGO_UBICA, u.CODIGO_PRODUCTO)
              FROM IN_UBICACION_PRODUCTO u WHERE u.CODIGO_EMPRESA = 'FCT')
           || ' | ' || (SELECT string_agg(format('%s/%s %s', rtrim(b.CODIGO_BODEGA), rtrim(b.CODIGO_PRODUCTO), b.COSTO_BP), ' '
                                          ORDER BY b.CODIGO_BODEGA, b.CODIGO_PRODUCTO)
                          FROM IN_BODEGA_PRODUCTO b WHERE b.CODIGO_EMPRESA = 'FCT' AND b.CODIGO_PRODUCTO = 'PB')
           || ' | ' || (SELECT string_agg(format('%s %s', rtrim(p.CODIGO_PRODUCTO), p.COSTO_PROMEDIO), ' '
                                          ORDER BY p.CODIGO_PRODUCTO)
                          FROM IN_PRODUCTO p WHERE p.CODIGO_EMPRESA = 'FCT' AND p.CODIGO_PRODUCTO = 'PP')
           || ' | ' || (SELECT p.COSTO_ACTIVO FROM IN_PRODUCTO p WHERE p.CODIGO_EMPRESA = 'FCT' AND p.CODIGO_PRODUCTO = 'PS')
$$;
CREATE FUNCTION pg_temp.despacho(numero integer) RETURNS text[]
    LANGUAGE sql AS $$
    SELECT array_agg(format('%s %s %s %s %s %s', rtrim(r.CODIGO_BODEGA), rtrim(r.CODIGO_UBICA), rtrim(r.CODIGO_PRODUCTO),
                            rtrim(r.CODIGO_UM), trim_scale(r.RESERVA_UM), trim_scale(r.RESERVA_ST))
                     ORDER BY r.CODIGO_BODEGA, r.CODIGO_UBICA, r.CODIGO_PRODUCTO, r.CODIGO_UM)
      FROM FA_FACTURA_RESERVA r WHERE r.CODIGO_EMPRESA = 'FCT' AND r.CODIGO_SERIE = 'FC' AND r.NUMERO_FACTURA = numero
$$;
-- Where some lines ('product unit quantity factor') leave from, as the dispatch over S1's invoicing
-- warehouses gives them, in its order: 'warehouse location product unit quantity stock-units'.
CREATE FUNCTION pg_temp.partes(lineas text[]) RETURNS text[]
    LANGUAGE sql AS $$
    SELECT array_agg(format('%s %s %s %s %s %s', rtrim(x.codigo_bodega), rtrim(x.codigo_ubica), rtrim(x.codigo_producto),
                            rtrim(x.codigo_um), trim_scale(x.reserva_um), trim_scale(x.reserva_st)) ORDER BY x.n)
      FROM (SELECT array_agg(split_part(l, ' ', 1)::char(30) ORDER BY k) AS p,
                   array_agg(split_part(l, ' ', 2)::char(5) ORDER BY k) AS um,
                   array_agg(split_part(l, ' ', 3)::numeric ORDER BY k) AS q,
                   array_agg(split_part(l, ' ', 3)::numeric * split_part(l, ' ', 4)::numeric ORDER BY k) AS q_st,
                   array_agg(split_part(l, ' ', 4)::numeric ORDER BY k) AS f
              FROM unnest(lineas) WITH ORDINALITY u(l, k)) a
      CROSS JOIN LATERAL fa_despacho_lineas('FCT', 'S1', a.p, a.um, a.q, a.q_st, a.f)
           WITH ORDINALITY x(codigo_bodega, codigo_ubica, codigo_producto, codigo_um, reserva_um, reserva_st, factor, id_ubica, n)
$$;
-- The invoice's movements: type, warehouse, state, date, remark and lines.
CREATE FUNCTION pg_temp.movimientos(numero integer) RETURNS text[]
    LANGUAGE sql AS $$
    SELECT array_agg(format('%s %s %s %s %s: %s', rtrim(e.CODIGO_TIPO_MOVIMIENTO), rtrim(e.CODIGO_BODEGA), e.ESTADO_MOVIMIENTO,
                            e.FECHA_MOVIMIENTO::date = current_date, e.OBSERVACION,
                            (SELECT string_agg(format('%s %s %s %s', rtrim(d.CODIGO_UBICA), rtrim(d.CODIGO_PRODUCTO),
                                                      trim_scale(d.ENTRADA_ST + d.SALIDA_ST), trim_scale(d.COSTO_UNITARIO_ST)),
                                               ', ' ORDER BY d.CODIGO_UBICA, d.CODIGO_PRODUCTO)
                               FROM IN_MOVIMIENTO_DET d
                              WHERE (d.CODIGO_EMPRESA, d.CODIGO_BODEGA, d.CODIGO_TIPO_MOVIMIENTO, d.NUMERO_MOVIMIENTO)
                                    = (e.CODIGO_EMPRESA, e.CODIGO_BODEGA, e.CODIGO_TIPO_MOVIMIENTO, e.NUMERO_MOVIMIENTO)))
                     ORDER BY e.CODIGO_TIPO_MOVIMIENTO DESC, e.CODIGO_BODEGA)
      FROM IN_MOVIMIENTO_REFERENCIA f
      JOIN IN_MOVIMIENTO_ENC e ON (e.CODIGO_EMPRESA, e.CODIGO_BODEGA, e.CODIGO_TIPO_MOVIMIENTO, e.NUMERO_MOVIMIENTO)
                                  = (f.CODIGO_EMPRESA, f.CODIGO_BODEGA, f.CODIGO_TIPO_MOVIMIENTO, f.NUMERO_MOVIMIENTO)
     WHERE f.CODIGO_EMPRESA = 'FCT' AND f.TIPO_REFERENCIA = 'FA' AND f.REFERENCIA1 = 'S1' AND f.REFERENCIA2 = 'FC'
       AND f.REFERENCIA3 = numero::text
$$;

-- Posting refused: no invoice, no lines, no format, a lowered line limit, short of stock, a
-- series a till numbers, an inactive series or one not for invoicing, a date outside the period,
-- no movement type (none, an entry type, an inactive one), goods only in warehouses not for invoicing (another use, inactive) or of
-- another branch; a till of orders or an inactive one does not stop it; posted or cancelled, never
-- again. Refused, nothing moves.
SELECT pg_temp.factura(1, '{}'), pg_temp.factura(2, ARRAY['PP UNI 1'], 'FS'), pg_temp.factura(3, ARRAY['PP UNI 1', 'PB UNI 1']),
       pg_temp.factura(4, ARRAY['PB UNI 1', 'PP UNI 21']), pg_temp.factura(5, ARRAY['SRV UNI 1']);
INSERT INTO paso (n, sentencia, esperado) VALUES
    (1, $$CALL fa_facturacion('FCT', 'S1', 'FC', 999)$$, 'P0001 No existe la factura 999 de la serie FC'),
    (2, $$CALL fa_facturacion('FCT', 'S1', 'FC', 1)$$, 'P0001 La factura 1 no tiene productos, IMPOSIBLE FACTURARLA'),
    (3, $$CALL fa_facturacion('FCT', 'S1', 'FS', 2)$$,
        'P0001 Se detectó que la serie que está utilizando NO TIENE formato de facturación, UTILICE una serie que tenga formato para impresión del documento. DEFINALO O UTILICE OTRA SERIE'),
    (4, $$UPDATE GN_SERIE SET CANTIDAD_DET_FACTURA = 1 WHERE CODIGO_EMPRESA = 'FCT' AND CODIGO_SERIE = 'FC';
          CALL fa_facturacion('FCT', 'S1', 'FC', 3)$$,
        'P0001 La serie FC admite 1 líneas por factura y la factura 3 tiene 2, IMPOSIBLE FACTURARLA'),
    (5, $$CALL fa_facturacion('FCT', 'S1', 'FC', 4)$$,
        'P0001 No hay existencia disponible del producto PP en las bodegas de facturación de la sucursal S1 (disponible 20)'),
    (6, $$INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE,
                                      NOMBRE_PC, RESPONSABLE_PUNTO_VENTA, ESTADO_PUNTO_VENTA)
          VALUES ('FCT', 'S1', 'C7', 'A', 'FC', 'PC7', 'Siete', 'A');
          CALL fa_facturacion('FCT', 'S1', 'FC', 5)$$,
        'P0001 La serie FC la numera el punto de venta C7, IMPOSIBLE FACTURAR EN ELLA'),
    (7, $$UPDATE GN_SERIE SET ESTADO_SERIE = 'I' WHERE CODIGO_EMPRESA = 'FCT' AND CODIGO_SERIE = 'FC';
          CALL fa_facturacion('FCT', 'S1', 'FC', 5)$$, 'P0001 La serie FC no está activa para facturación en la sucursal S1'),
    (8, $$UPDATE GN_SERIE SET MODULO_FA = 'N' WHERE CODIGO_EMPRESA = 'FCT' AND CODIGO_SERIE = 'FC';
          CALL fa_facturacion('FCT', 'S1', 'FC', 5)$$, 'P0001 La serie FC no está activa para facturación en la sucursal S1'),
    (9, $$UPDATE FA_PARAMETRO SET MES_TRABAJO = 1, ANIO_TRABAJO = 2000 WHERE CODIGO_EMPRESA = 'FCT';
          CALL fa_facturacion('FCT', 'S1', 'FC', 5)$$,
        'P0001 La fecha ' || to_char(current_date, 'YYYY-MM-DD')
        || ' está fuera del periodo de trabajo de facturación (2000-01-01 a 2000-01-31)'),
    (10, $$UPDATE FA_PARAMETRO SET TMOV_SAL_FACT = NULL WHERE CODIGO_EMPRESA = 'FCT';
           CALL fa_facturacion('FCT', 'S1', 'FC', 3)$$,
         'P0001 No se ha definido el tipo de movimiento de salida por factura en GENERALES --> PARAMETROS --> Facturación'),
    (11, $$UPDATE FA_PARAMETRO SET TMOV_SAL_FACT = 'EAN' WHERE CODIGO_EMPRESA = 'FCT';
           CALL fa_facturacion('FCT', 'S1', 'FC', 3)$$,
         'P0001 No se ha definido el tipo de movimiento de salida por factura en GENERALES --> PARAMETROS --> Facturación'),
    (12, $$UPDATE IN_TIPO_MOVIMIENTO SET ESTADO_TIPO_MOVIMIENTO = 'I' WHERE CODIGO_EMPRESA = 'FCT' AND CODIGO_TIPO_MOVIMIENTO = 'SFA';
           CALL fa_facturacion('FCT', 'S1', 'FC', 3)$$,
         'P0001 No se ha definido el tipo de movimiento de salida por factura en GENERALES --> PARAMETROS --> Facturación'),
    (13, $$UPDATE IN_BODEGA SET BODEGA_PARA_FACTURAR = 'N' WHERE CODIGO_EMPRESA = 'FCT' AND CODIGO_BODEGA IN ('B1', 'B2');
           CALL fa_facturacion('FCT', 'S1', 'FC', 3)$$,
         'P0001 No hay existencia disponible del producto PB en las bodegas de facturación de la sucursal S1 (disponible 0)'),
    (14, $$INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE,
                                       NOMBRE_PC, RESPONSABLE_PUNTO_VENTA, ESTADO_PUNTO_VENTA)
           VALUES ('FCT', 'S1', 'C8', 'F', 'FC', 'PC8', 'Ocho', 'I'), ('FCT', 'S1', 'C9', 'P', 'FC', 'PC9', 'Nueve', 'A');
           CALL fa_facturacion('FCT', 'S1', 'FC', 5)$$, 'ok'),
    (15, $$CALL fa_facturacion('FCT', 'S1', 'FC', 5)$$, 'P0001 Se detectó que la factura 5 ya no está pendiente, IMPOSIBLE FACTURARLA'),
    (16, $$CALL fa_anula_factura('FCT', 'S1', 'FC', 1, 'ERR', NULL); CALL fa_facturacion('FCT', 'S1', 'FC', 1)$$,
         'P0001 Se detectó que la factura 1 ya no está pendiente, IMPOSIBLE FACTURARLA');
SELECT pg_temp.pasos('posting refused', 'FCT', resumen => true);
SELECT pg_temp.comprueba(array_agg(format('%s %s %s', NUMERO_FACTURA, ESTADO_FACTURA,
                                          USUARIO_AUTORIZACION IS NOT DISTINCT FROM qev_usuario() AND FECHA_AUTORIZACION IS NOT NULL)
                                   ORDER BY NUMERO_FACTURA) = ARRAY['1 P f', '3 P f', '4 P f', '5 F t'],
                         'only the invoice of a service was posted, stamped: '
                         || array_agg(format('%s %s %s %s', NUMERO_FACTURA, ESTADO_FACTURA, USUARIO_AUTORIZACION,
                                             FECHA_AUTORIZACION) ORDER BY NUMERO_FACTURA)::text)
  FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FCT' AND CODIGO_SERIE = 'FC';
SELECT pg_temp.comprueba(pg_temp.despacho(5) IS NULL AND pg_temp.movimientos(5) IS NULL,
                         'an invoice of services moves no stock');
UPDATE GN_SERIE SET CANTIDAD_DET_FACTURA = 0 WHERE CODIGO_EMPRESA = 'FCT' AND CODIGO_SERIE = 'FC';

-- Where lines leave from (stock of PP: B1/U1 10, B1/U2 4, B2/U1 6; of PB 10 in B1/U1 and in B2/U1;
-- of PS 20 in B1/U2). A line its product's largest location holds whole leaves from there alone
-- (of equal ones, the first by code), the parts in the locations' order. A line larger than that
-- location, or a product in two lines that together are, is split over its locations, largest
-- first, each line taking what the earlier ones left; the last part of a line in another unit
-- takes the rest of it.
SELECT pg_temp.comprueba(pg_temp.partes(ARRAY['PS UNI 3 1', 'PP UNI 6 1', 'PB UNI 10 1'])
                         = ARRAY['B1 U1 PB UNI 10 10', 'B1 U1 PP UNI 6 6', 'B1 U2 PS UNI 3 3'],
                         'lines whole from the largest locations: '
                         || pg_temp.partes(ARRAY['PS UNI 3 1', 'PP UNI 6 1', 'PB UNI 10 1'])::text);
SELECT pg_temp.comprueba(pg_temp.partes(ARRAY['PP CAJ 0.5 12']) = ARRAY['B1 U1 PP CAJ 0.5 6'],
                         'half a box whole: ' || pg_temp.partes(ARRAY['PP CAJ 0.5 12'])::text);
SELECT pg_temp.comprueba(pg_temp.partes(ARRAY['PP UNI 12 1', 'PB UNI 1 1'])
                         = ARRAY['B1 U1 PB UNI 1 1', 'B1 U1 PP UNI 10 10', 'B2 U1 PP UNI 2 2'],
                         'a line larger than any location: ' || pg_temp.partes(ARRAY['PP UNI 12 1', 'PB UNI 1 1'])::text);
SELECT pg_temp.comprueba(pg_temp.partes(ARRAY['PP UNI 6 1', 'PP CAJ 0.5 12'])
                         = ARRAY['B1 U1 PP CAJ 0.33333 3.99996', 'B1 U1 PP UNI 6 6', 'B2 U1 PP CAJ 0.16667 2.00004'],
                         'two lines of a product, together larger than a location: '
                         || pg_temp.partes(ARRAY['PP UNI 6 1', 'PP CAJ 0.5 12'])::text);
SELECT pg_temp.comprueba(pg_temp.partes(ARRAY['PP UNI 3 1', 'PP CAJ 0.5 12'])
                         = ARRAY['B1 U1 PP CAJ 0.5 6', 'B1 U1 PP UNI 3 3'],
                         'two lines of a product in one location: ' || pg_temp.partes(ARRAY['PP UNI 3 1', 'PP CAJ 0.5 12'])::text);

-- Dispatch and cost of sale. Invoice 10: PP from the largest locations first over both
-- warehouses (10 of B1/U1, then 5 of B2/U1, none of B1/U2 with 4), PB with equal stock in both
-- taken by code (10 of B1, 2 of B2), PS from its one location, a service from none; one exit
-- movement per warehouse dated as the invoice, with the invoice as its origin. Costs: PP at the
-- company average (868 / 170), PB at each warehouse's (2 and 4), PS at its active cost, the
-- service at its own. Invoice 11 takes a box whole from the one location that holds 12.
CREATE TEMP TABLE antes_10 AS SELECT pg_temp.existencias() AS e;
SELECT pg_temp.factura(10, ARRAY['PP UNI 15', 'PB UNI 12', 'PS UNI 3', 'SRV UNI 2']);
INSERT INTO paso (n, sentencia) VALUES (1, $$CALL fa_facturacion('FCT', 'S1', 'FC', 10)$$);
SELECT pg_temp.pasos('dispatch', 'FCT', resumen => true);
SELECT pg_temp.comprueba_fila((MONTO_NETO, MONTO_TOTAL) = (370.00, 414.40), 'the totals of invoice 10: ' || MONTO_TOTAL)
  FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FCT' AND CODIGO_SERIE = 'FC' AND NUMERO_FACTURA = 10;
SELECT pg_temp.comprueba(pg_temp.despacho(10) = ARRAY['B1 U1 PB UNI 10 10', 'B1 U1 PP UNI 10 10', 'B1 U2 PS UNI 3 3',
                                                      'B2 U1 PB UNI 2 2', 'B2 U1 PP UNI 5 5'],
                         'the dispatch of invoice 10: ' || pg_temp.despacho(10)::text);
SELECT pg_temp.comprueba(pg_temp.movimientos(10) = ARRAY['SFA B1 A t Factura FC-10: U1 PB 10 2, U1 PP 10 5.1058823529, U2 PS 3 7',
                                                         'SFA B2 A t Factura FC-10: U1 PB 2 4, U1 PP 5 5.1058823529'],
                         'the movements of invoice 10: ' || pg_temp.movimientos(10)::text);
SELECT pg_temp.comprueba(array_agg(format('%s %s %s', rtrim(CODIGO_PRODUCTO), COSTO_ST, COSTO_TOTAL) ORDER BY CORR_INGRESO)
                         = ARRAY['PP 5.1058823529 76.5882352935', 'PB 2.3333333333 28.0000000000', 'PS 7.0000000000 21.0000000000',
                                 'SRV 4.0000000000 8.0000000000'],
                         'the costs of invoice 10: ' || array_agg(format('%s %s %s', rtrim(CODIGO_PRODUCTO), COSTO_ST, COSTO_TOTAL)
                                                                  ORDER BY CORR_INGRESO)::text)
  FROM FA_FACTURA_DET WHERE CODIGO_EMPRESA = 'FCT' AND CODIGO_SERIE = 'FC' AND NUMERO_FACTURA = 10;
SELECT pg_temp.comprueba_fila((r.tipo_origen, r.ref1, r.ref2, r.ref3) = ('Factura', 'S1', 'FC', '10'), 'the origin of the exit')
  FROM in_referencia_mov('FCT', 'B2', 'SFA', (SELECT max(NUMERO_MOVIMIENTO) FROM IN_MOVIMIENTO_ENC
                                              WHERE CODIGO_EMPRESA = 'FCT' AND CODIGO_BODEGA = 'B2' AND CODIGO_TIPO_MOVIMIENTO = 'SFA')) r;
SELECT pg_temp.entrada('FCT', 'B2', 'U1', 'PP', 11, 5.1058823529);
SELECT pg_temp.factura(11, ARRAY['PP CAJ 1']);
CALL fa_facturacion('FCT', 'S1', 'FC', 11);
SELECT pg_temp.comprueba(pg_temp.despacho(11) = ARRAY['B2 U1 PP CAJ 1 12'], 'a box whole: ' || pg_temp.despacho(11)::text);
-- Its exit line takes the box's factor with it: one box, twelve units.
SELECT pg_temp.comprueba_fila((d.CODIGO_BODEGA, d.CODIGO_UBICA, d.CODIGO_UM, d.SALIDA_UM, d.SALIDA_ST) = ('B2', 'U1', 'CAJ', 1, 12),
                              format('the exit of a box: %s %s %s %s %s', d.CODIGO_BODEGA, d.CODIGO_UBICA, d.CODIGO_UM,
                                     d.SALIDA_UM, d.SALIDA_ST))
  FROM IN_MOVIMIENTO_REFERENCIA f
  JOIN IN_MOVIMIENTO_DET d ON (d.CODIGO_EMPRESA, d.CODIGO_BODEGA, d.CODIGO_TIPO_MOVIMIENTO, d.NUMERO_MOVIMIENTO)
                              = (f.CODIGO_EMPRESA, f.CODIGO_BODEGA, f.CODIGO_TIPO_MOVIMIENTO, f.NUMERO_MOVIMIENTO)
 WHERE f.CODIGO_EMPRESA = 'FCT' AND f.TIPO_REFERENCIA = 'FA' AND f.REFERENCIA1 = 'S1' AND f.REFERENCIA2 = 'FC'
   AND f.REFERENCIA3 = '11';
-- An invoice dispatched beforehand (as an order's will be) leaves from where its rows say.
SELECT pg_temp.factura(12, ARRAY['PP UNI 2']);
INSERT INTO FA_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_BODEGA, CODIGO_UBICA,
                                CODIGO_PRODUCTO, CODIGO_UM, RESERVA_UM, RESERVA_ST)
VALUES ('FCT', 'S1', 'FC', 12, 'B1', 'U2', 'PP', 'UNI', 2, 2);
INSERT INTO paso (n, sentencia) VALUES
    (1, $$CALL fa_facturacion('FCT', 'S1', 'FC', 12)$$),
    (2, $$CALL fa_anula_factura('FCT', 'S1', 'FC', 12, 'ERR', NULL)$$);
SELECT pg_temp.pasos('dispatched beforehand', 'FCT', resumen => true);
SELECT pg_temp.comprueba(pg_temp.movimientos(12) = ARRAY['SFA B1 A t Factura FC-12: U2 PP 2 5.1058823529',
                                                         'EAN B1 A t Anulación de la factura FC-12: U2 PP 2 5.1058823529'],
                         'dispatched beforehand: ' || pg_temp.movimientos(12)::text);

-- The summary of a day: invoice 10 in quetzales by V1 (the service's row included), invoice 20 in
-- dollars by V2 (its values in quetzales at 7.75), so two rows of PS.
SELECT pg_temp.factura(20, ARRAY['PS UNI 1'], vendedor => 'V2', moneda => 'USD');
CALL fa_facturacion('FCT', 'S1', 'FC', 20);
SELECT pg_temp.comprueba(array_agg(format('%s %s %s %s %s %s %s %s %s %s', rtrim(CODIGO_PRODUCTO), rtrim(CODIGO_VENDEDOR),
                                          trim_scale(CANTIDAD_ST), VALOR_BRUTO, VALOR_DESCUENTO, VALOR_NETO, VALOR_IVA,
                                          VALOR_TOTAL, VALOR_NETO_DOLAR, trim_scale(COSTO_VENTA))
                                   ORDER BY CODIGO_PRODUCTO, CODIGO_VENDEDOR)
                         = ARRAY['PB V1 12 60.0000 0.0000 60.0000 7.2000 67.2000 7.7419 28',
                                 'PP V1 27 250.0000 0.0000 250.0000 30.0000 280.0000 32.2580 137.8588235283',
                                 'PS V1 3 60.0000 0.0000 60.0000 7.2000 67.2000 7.7419 21',
                                 'PS V2 1 19.9950 0.0000 19.9950 2.4025 22.3975 2.5800 7',
                                 'SRV V1 3 150.0000 0.0000 150.0000 18.0000 168.0000 19.3548 12'],
                         'the day summary: ' || array_agg(format('%s %s %s %s %s %s %s %s %s %s', rtrim(CODIGO_PRODUCTO),
                             rtrim(CODIGO_VENDEDOR), trim_scale(CANTIDAD_ST), VALOR_BRUTO, VALOR_DESCUENTO, VALOR_NETO,
                             VALOR_IVA, VALOR_TOTAL, VALOR_NETO_DOLAR, trim_scale(COSTO_VENTA))
                             ORDER BY CODIGO_PRODUCTO, CODIGO_VENDEDOR)::text)
  FROM FA_RESUMENDIA_PR WHERE CODIGO_EMPRESA = 'FCT' AND FECHA_RESUMEN = current_date AND ORIGEN = 'FA';

-- Cancelling refused: no invoice, a reason unknown, inactive or of another kind, a remark over 80
-- characters. Then invoices 11, 20 and 10 are cancelled: their goods back where they left from at
-- the cost they left with, by one entry per warehouse dated today, so the stock and the averages
-- are as before them (with the 11 units entered since: PP's company average, PB's warehouse
-- averages, PS's active cost); their summary rows leave.
-- Twice is refused, and so is posting it again; a pending invoice is cancelled without movements.
INSERT INTO paso (n, sentencia, esperado) VALUES
    (1, $$CALL fa_anula_factura('FCT', 'S1', 'FC', 999, 'ERR', NULL)$$, 'P0001 No existe la factura 999 de la serie FC'),
    (2, $$CALL fa_anula_factura('FCT', 'S1', 'FC', 10, 'XXX', NULL)$$, 'P0001 No existe el motivo de anulación XXX'),
    (3, $$CALL fa_anula_factura('FCT', 'S1', 'FC', 10, 'VIE', NULL)$$, 'P0001 No existe el motivo de anulación VIE'),
    (4, $$CALL fa_anula_factura('FCT', 'S1', 'FC', 10, 'OTR', NULL)$$, 'P0001 No existe el motivo de anulación OTR'),
    (5, $$CALL fa_anula_factura('FCT', 'S1', 'FC', 10, NULL, NULL)$$, 'P0001 No existe el motivo de anulación '),
    (6, format('CALL fa_anula_factura(%L, %L, %L, 10, %L, %L)', 'FCT', 'S1', 'FC', 'ERR', repeat('x', 81)),
        'P0001 La observación de la anulación admite 80 caracteres como máximo'),
    (7, $$CALL fa_anula_factura('FCT', 'S1', 'FC', 11, 'ERR', NULL); CALL fa_anula_factura('FCT', 'S1', 'FC', 20, 'ERR', NULL)$$, 'ok'),
    (8, format('CALL fa_anula_factura(%L, %L, %L, 10, %L, %L)', 'FCT', 'S1', 'FC', 'ERR', repeat('x', 80)), 'ok'),
    (9, $$CALL fa_anula_factura('FCT', 'S1', 'FC', 10, 'ERR', NULL)$$,
        'P0001 Se detectó que la factura 10 ya está anulada, IMPOSIBLE ANULARLA'),
    (10, $$CALL fa_facturacion('FCT', 'S1', 'FC', 10)$$, 'P0001 Se detectó que la factura 10 ya no está pendiente, IMPOSIBLE FACTURARLA'),
    (11, $$CALL fa_anula_factura('FCT', 'S1', 'FC', 3, 'ERR', '')$$, 'ok'),
    (12, $$CALL fa_anula_factura('FCT', 'S1', 'FC', 5, 'ERR', 'Servicio no prestado')$$, 'ok');
SELECT pg_temp.pasos('cancelling', 'FCT', resumen => true);
SELECT pg_temp.comprueba(pg_temp.existencias() = replace((SELECT e FROM antes_10), 'B2/U1/PP 6.00000', 'B2/U1/PP 17.00000'),
                         'stock and averages as before invoice 10: ' || pg_temp.existencias() || ' / ' || (SELECT e FROM antes_10));
SELECT pg_temp.comprueba(pg_temp.movimientos(10) = ARRAY['SFA B1 A t Factura FC-10: U1 PB 10 2, U1 PP 10 5.1058823529, U2 PS 3 7',
                                                         'SFA B2 A t Factura FC-10: U1 PB 2 4, U1 PP 5 5.1058823529',
                                                         'EAN B1 A t Anulación de la factura FC-10: U1 PB 10 2, U1 PP 10 5.1058823529, U2 PS 3 7',
                                                         'EAN B2 A t Anulación de la factura FC-10: U1 PB 2 4, U1 PP 5 5.1058823529'],
                         'the movements of invoice 10 cancelled: ' || pg_temp.movimientos(10)::text);
SELECT pg_temp.comprueba(array_agg(format('%s %s %s %s %s', NUMERO_FACTURA, ESTADO_FACTURA, USUARIO_CANCELO = qev_usuario(),
                                          rtrim(VALOR_MOTIVO), char_length(OBS_CANCELACION)) ORDER BY NUMERO_FACTURA)
                         = ARRAY['3 X t ERR ', '5 X t ERR 20', '10 X t ERR 80', '11 X t ERR ', '12 X t ERR ', '20 X t ERR '],
                         'the cancelled invoices: ' || array_agg(format('%s %s %s %s %s', NUMERO_FACTURA, ESTADO_FACTURA,
                             USUARIO_CANCELO, VALOR_MOTIVO, OBS_CANCELACION) ORDER BY NUMERO_FACTURA)::text)
  FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FCT' AND CODIGO_SERIE = 'FC' AND FECHA_CANCELO IS NOT NULL;
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM FA_RESUMENDIA_PR WHERE CODIGO_EMPRESA = 'FCT'),
                         'no summary left with every posted invoice cancelled');

-- Several postings and cancellations of a day, of several salespeople, then a summary lost and
-- made again: equal to the one kept.
INSERT INTO paso (n, sentencia) VALUES
    (1, $$SELECT pg_temp.factura(30, ARRAY['PS UNI 2', 'SRV UNI 1']); CALL fa_facturacion('FCT', 'S1', 'FC', 30)$$),
    (2, $$SELECT pg_temp.factura(31, ARRAY['PS UNI 1', 'PB UNI 3'], vendedor => 'V2'); CALL fa_facturacion('FCT', 'S1', 'FC', 31)$$),
    (3, $$SELECT pg_temp.factura(32, ARRAY['PS UNI 4'], moneda => 'USD'); CALL fa_facturacion('FCT', 'S1', 'FC', 32)$$),
    (4, $$CALL fa_anula_factura('FCT', 'S1', 'FC', 31, 'ERR', NULL)$$),
    (5, $$SELECT pg_temp.factura(33, ARRAY['PB UNI 1'], vendedor => 'V2'); CALL fa_facturacion('FCT', 'S1', 'FC', 33)$$),
    (6, $$CALL fa_anula_factura('FCT', 'S1', 'FC', 30, 'ERR', NULL)$$),
    (7, $$DELETE FROM FA_RESUMENDIA_PR WHERE CODIGO_EMPRESA = 'FCT';
          SELECT fa_resumen_dia_reconstruye('FCT', current_date, current_date)$$);
SELECT pg_temp.pasos('summary', 'FCT', resumen => true);
SELECT pg_temp.comprueba(count(*) = 2, 'the summary rebuilt: ' || count(*)) FROM FA_RESUMENDIA_PR WHERE CODIGO_EMPRESA = 'FCT';

-- Rights: posting with AUT or OPE (any invoice); cancelling with AUT, or OPE for its creator.
-- Users read neither the lines' costs nor the summary's, write neither the dispatch nor the
-- summary, and call none of the internal routines; the rebuild is ADM's.
CREATE ROLE qev_fct_ope LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_fct_otro LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_fct_aut LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_fct_nada LOGIN IN ROLE qev_usuarios;
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, PERMITE_IMP)
VALUES ('qev_fct_ope', 'O', 'O', 1, 0, 0), ('qev_fct_otro', 'T', 'T', 1, 0, 0), ('qev_fct_aut', 'A', 'A', 0, 1, 0),
       ('qev_fct_nada', 'N', 'N', 0, 0, 1);
INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA)
VALUES ('qev_fct_ope', 'FCT'), ('qev_fct_otro', 'FCT'), ('qev_fct_aut', 'FCT'), ('qev_fct_nada', 'FCT');
GRANT EXECUTE ON FUNCTION pg_temp.error_de(text), pg_temp.factura(integer, text[], text, text, text) TO PUBLIC;
CREATE TEMP TABLE derecho (n int, usuario text, sentencia text, esperado text);
INSERT INTO derecho VALUES
    (1, 'qev_fct_ope', $$SELECT pg_temp.factura(40, ARRAY['PS UNI 1']), pg_temp.factura(41, ARRAY['PS UNI 1'])$$, 'ok'),
    (2, 'qev_fct_nada', $$CALL fa_facturacion('FCT', 'S1', 'FC', 40)$$,
        'P0001 El usuario qev_fct_nada no tiene el permiso OPE para esta operación'),
    (3, 'qev_fct_otro', $$CALL fa_facturacion('FCT', 'S1', 'FC', 40)$$, 'ok'),
    (4, 'qev_fct_aut', $$CALL fa_facturacion('FCT', 'S1', 'FC', 41)$$, 'ok'),
    (5, 'qev_fct_nada', $$CALL fa_anula_factura('FCT', 'S1', 'FC', 40, 'ERR', NULL)$$,
        'P0001 El usuario qev_fct_nada no puede anular la factura 40'),
    (6, 'qev_fct_otro', $$CALL fa_anula_factura('FCT', 'S1', 'FC', 40, 'ERR', NULL)$$,
        'P0001 El usuario qev_fct_otro no puede anular la factura 40'),
    (7, 'qev_fct_ope', $$CALL fa_anula_factura('FCT', 'S1', 'FC', 40, 'ERR', NULL)$$, 'ok'),
    (8, 'qev_fct_aut', $$CALL fa_anula_factura('FCT', 'S1', 'FC', 41, 'ERR', NULL)$$, 'ok'),
    (9, 'qev_fct_ope', $$SELECT COSTO_ST FROM FA_FACTURA_DET$$, '42501 permiso denegado a la tabla fa_factura_det'),
    (10, 'qev_fct_ope', $$SELECT VALOR_TOTAL, CANTIDAD_ST FROM FA_FACTURA_DET$$, 'ok'),
    (11, 'qev_fct_ope', $$SELECT COSTO_VENTA FROM FA_RESUMENDIA_PR$$, '42501 permiso denegado a la tabla fa_resumendia_pr'),
    (12, 'qev_fct_ope', $$SELECT VALOR_NETO, CANTIDAD_ST FROM FA_RESUMENDIA_PR$$, 'ok'),
    (13, 'qev_fct_ope', $$SELECT CODIGO_UBICA, RESERVA_ST FROM FA_FACTURA_RESERVA$$, 'ok'),
    (14, 'qev_fct_aut', $$DELETE FROM FA_FACTURA_RESERVA$$, '42501 permiso denegado a la tabla fa_factura_reserva'),
    (15, 'qev_fct_aut', $$UPDATE FA_RESUMENDIA_PR SET VALOR_NETO = 0$$, '42501 permiso denegado a la tabla fa_resumendia_pr'),
    (16, 'qev_fct_aut', $$SELECT * FROM fa_despacho('FCT', 'S1', 'FC', 40)$$, '42501 permiso denegado a la función fa_despacho'),
    (17, 'qev_fct_aut', $$SELECT fa_resumen_dia_agrega('FCT', 'S1', 'FC', 40, 1)$$,
         '42501 permiso denegado a la función fa_resumen_dia_agrega'),
    (18, 'qev_fct_aut', $$SELECT * FROM FA_RESUMENDIA_FUENTE$$, '42501 permiso denegado a la vista fa_resumendia_fuente'),
    (19, 'qev_fct_aut', $$SELECT fa_resumen_dia_reconstruye('FCT', current_date, current_date)$$,
         'P0001 El usuario qev_fct_aut no tiene el permiso ADM para esta operación');
SELECT pg_temp.prueba_derechos('FCT');
SELECT pg_temp.comprueba(array_agg(format('%s %s %s %s', NUMERO_FACTURA, ESTADO_FACTURA, USUARIO_AUTORIZACION, USUARIO_CANCELO)
                                   ORDER BY NUMERO_FACTURA)
                         = ARRAY['40 X qev_fct_otro qev_fct_ope', '41 X qev_fct_aut qev_fct_aut'], 'who posted and cancelled')
  FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FCT' AND NUMERO_FACTURA IN (40, 41);
SELECT pg_temp.comprueba(pg_temp.resumen_cuadra('FCT'), 'the summary at the end');

-- The totals' list and queue marks are settings any login may set. A user who saves an invoice's
-- lines and then empties the list (42), or marks the events as queued before saving them so none is
-- (43), and posts it: the posted invoice carries its lines' sums, and so does the summary.
CREATE FUNCTION pg_temp.factura_alterada(numero integer, antes text, despues text) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    SET LOCAL SESSION AUTHORIZATION qev_fct_ope;
    IF antes IS NOT NULL THEN
        PERFORM set_config(antes, (~0::bigint # (1::bigint << 63))::text, true);
    END IF;
    PERFORM pg_temp.factura(numero, ARRAY['PS UNI 1', 'PP UNI 2']);
    PERFORM set_config(coalesce(despues, antes), '', true);
    CALL fa_facturacion('FCT', 'S1', 'FC', numero);
    RESET SESSION AUTHORIZATION;
END
$$;
SELECT pg_temp.factura_alterada(42, NULL, 'qev.totales_fa_factura_det'),
       pg_temp.factura_alterada(43, 'qev.totales_cola_fa_factura_det', NULL);
SELECT pg_temp.comprueba(count(*) = 2, 'the altered invoices posted with their lines'' sums: ' || count(*))
  FROM FA_FACTURA_ENC e
 CROSS JOIN LATERAL (SELECT sum(d.VALOR_BRUTO) AS b, sum(d.VALOR_DESCUENTO_P) AS p, sum(d.VALOR_DESCUENTO_C) AS c,
                            sum(d.VALOR_NETO) AS n, sum(d.VALOR_IVA) AS i, sum(d.VALOR_TOTAL) AS t
                       FROM FA_FACTURA_DET d
                      WHERE (d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.CODIGO_SERIE, d.NUMERO_FACTURA)
                            = (e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.CODIGO_SERIE, e.NUMERO_FACTURA)) s
 WHERE e.CODIGO_EMPRESA = 'FCT' AND e.CODIGO_SERIE = 'FC' AND e.NUMERO_FACTURA IN (42, 43) AND e.ESTADO_FACTURA = 'F'
   AND s.t > 0
   AND (e.MONTO_BRUTO, e.MONTO_DESCUENTO_P, e.MONTO_DESCUENTO_C, e.MONTO_NETO, e.MONTO_IVA, e.MONTO_TOTAL)
       = (s.b, s.p, s.c, s.n, s.i, s.t);
SELECT pg_temp.comprueba(pg_temp.resumen_cuadra('FCT'), 'the summary after the altered invoices');

-- Posting then cancelling leaves every average where it was, the company's and each warehouse's,
-- and every cost layer, whatever the cost type: one product of each type (company average P,
-- warehouse average B, active cost S, first-in E, last-in U), each in two warehouses at different
-- costs and one line of 18 dispatched from both (15 from B1/U1, 3 from B2/U1). Posting moves no
-- average but the layered products' company one; cancelling brings all back.
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO, SUGERENCIA_COMPRA,
                         CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)
SELECT 'FCT', 'C' || t, 'Costo ' || t, t, 7, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR'
  FROM unnest(ARRAY['P', 'B', 'S', 'E', 'U']) t;
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
SELECT 'FCT', 'C' || t, 'UNI', 'UNI', 1, 'A' FROM unnest(ARRAY['P', 'B', 'S', 'E', 'U']) t;
INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM,
                                 CODIGO_NIVEL_PRECIO, PRECIO_VENTA)
SELECT 'FCT', 'L1', 'GTQ', 'C' || t, 'UNI', 'PUB', 20 FROM unnest(ARRAY['P', 'B', 'S', 'E', 'U']) t;
SELECT pg_temp.entrada('FCT', b, 'U1', 'C' || t, q, c)
  FROM unnest(ARRAY['P', 'B', 'S', 'E', 'U']) t,
       (VALUES (1, 'B1', 10, 2), (2, 'B1', 5, 4.3), (3, 'B2', 6, 9.7)) v(n, b, q, c)
 ORDER BY t, n;
-- Every average and layer of a product: company | warehouses | layers that hold stock (sequence,
-- balance, cost).
CREATE FUNCTION pg_temp.costos(producto text) RETURNS text
    LANGUAGE sql AS $$
    SELECT concat_ws(' | ', (SELECT trim_scale(COSTO_PROMEDIO)::text FROM IN_PRODUCTO
                              WHERE CODIGO_EMPRESA = 'FCT' AND CODIGO_PRODUCTO = producto),
                     (SELECT string_agg(format('%s %s', rtrim(CODIGO_BODEGA), trim_scale(COSTO_BP)), ', ' ORDER BY CODIGO_BODEGA)
                        FROM IN_BODEGA_PRODUCTO WHERE CODIGO_EMPRESA = 'FCT' AND CODIGO_PRODUCTO = producto),
                     (SELECT string_agg(format('%s %s %s', SECUENCIA, trim_scale(SALDO_ST), trim_scale(COSTO_UNITARIO_ST)), ', '
                                        ORDER BY SECUENCIA)
                        FROM IN_COSTO_CAPA WHERE CODIGO_EMPRESA = 'FCT' AND CODIGO_PRODUCTO = producto AND SALDO_ST > 0))
$$;
CREATE TEMP TABLE costo_antes AS
SELECT 'C' || t AS producto, t AS tipo, pg_temp.costos('C' || t) AS antes FROM unnest(ARRAY['P', 'B', 'S', 'E', 'U']) t;
SELECT pg_temp.factura(900, ARRAY['CP UNI 18', 'CB UNI 18', 'CS UNI 18', 'CE UNI 18', 'CU UNI 18']);
INSERT INTO paso (n, sentencia) VALUES
    (1, $$CALL fa_facturacion('FCT', 'S1', 'FC', 900)$$), (2, $$CALL fa_anula_factura('FCT', 'S1', 'FC', 900, 'ERR', NULL)$$);
CREATE FUNCTION pg_temp.costos_paso() RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    p record;
    c record;
BEGIN
    FOR p IN SELECT * FROM paso ORDER BY n LOOP
        PERFORM pg_temp.comprueba(pg_temp.error_de(p.sentencia) = 'ok', p.sentencia);
        FOR c IN SELECT * FROM costo_antes ORDER BY producto LOOP
            IF p.n = 2 THEN
                PERFORM pg_temp.comprueba(pg_temp.costos(c.producto) = c.antes,
                                          format('type %s cancelled: %s, before %s', c.tipo, pg_temp.costos(c.producto), c.antes));
            ELSE
                -- Posted: the warehouses' averages stay, and the company's too but for the layered types.
                PERFORM pg_temp.comprueba(split_part(pg_temp.costos(c.producto), ' | ', 2) = split_part(c.antes, ' | ', 2)
                                          AND (c.tipo IN ('E', 'U')
                                               OR split_part(pg_temp.costos(c.producto), ' | ', 1) = split_part(c.antes, ' | ', 1)),
                                          format('type %s posted: %s, before %s', c.tipo, pg_temp.costos(c.producto), c.antes));
            END IF;
        END LOOP;
        PERFORM pg_temp.comprueba(NOT EXISTS (SELECT FROM in_verifica_existencias('FCT')), 'the ledger agrees');
    END LOOP;
END
$$;
SELECT pg_temp.costos_paso();
SELECT pg_temp.comprueba(string_agg(format('%s %s %s', rtrim(d.CODIGO_PRODUCTO), rtrim(e.CODIGO_BODEGA), trim_scale(d.SALIDA_ST)),
                                    ', ' ORDER BY d.CODIGO_PRODUCTO, e.CODIGO_BODEGA)
                         = 'CB B1 15, CB B2 3, CE B1 15, CE B2 3, CP B1 15, CP B2 3, CS B1 15, CS B2 3, CU B1 15, CU B2 3',
                         'each line left from two warehouses: ' || string_agg(d.CODIGO_PRODUCTO || e.CODIGO_BODEGA || d.SALIDA_ST, ' '))
  FROM IN_MOVIMIENTO_REFERENCIA e
  JOIN IN_MOVIMIENTO_DET d ON (d.CODIGO_EMPRESA, d.CODIGO_BODEGA, d.CODIGO_TIPO_MOVIMIENTO, d.NUMERO_MOVIMIENTO)
                              = (e.CODIGO_EMPRESA, e.CODIGO_BODEGA, e.CODIGO_TIPO_MOVIMIENTO, e.NUMERO_MOVIMIENTO)
 WHERE e.CODIGO_EMPRESA = 'FCT' AND e.TIPO_REFERENCIA = 'FA' AND e.REFERENCIA3 = '900' AND d.SALIDA_ST <> 0;

-- Exits of two warehouses made apart and applied in one call, as a posting applies them: one
-- pass over the ledger, one insert of all the lines, one valuation. B2's beyond its stock of PB
-- refuses them whole: no header, line or ledger change is left. Within it, both authorised, each
-- line valued at its product's cost by type with its own warehouse's average (PB), the averages
-- as they were, and the ledger agreeing with the documents (and, below, with its rebuild).
SELECT pg_temp.entrada('FCT', b, 'U1', p, 5, c)
  FROM (VALUES ('B1', 'PB', 3), ('B2', 'PB', 9), ('B1', 'PP', 6), ('B2', 'PP', 6)) v(b, p, c);
CREATE FUNCTION pg_temp.salidas_juntas(q_pb_b2 numeric) RETURNS integer[]
    LANGUAGE plpgsql AS $$
DECLARE
    a record;
    b record;
BEGIN
    SELECT * INTO a FROM in_movimiento_prepara('FCT', 'B1', 'SFA', current_date::timestamp, current_date::timestamp, 'Juntas',
                                               ARRAY[ROW('U1', 'PB', 'UNI', 2)::in_linea_movimiento,
                                                     ROW('U1', 'PP', 'UNI', 1)::in_linea_movimiento], NULL);
    SELECT * INTO b FROM in_movimiento_prepara('FCT', 'B2', 'SFA', current_date::timestamp, current_date::timestamp, 'Juntas',
                                               ARRAY[ROW('U1', 'PB', 'UNI', q_pb_b2)::in_linea_movimiento,
                                                     ROW('U1', 'PP', 'UNI', 3)::in_linea_movimiento], NULL);
    PERFORM in_movimiento_aplica(ARRAY[ROW('FCT', 'B1', 'SFA', a.numero)::in_llave_movimiento,
                                       ROW('FCT', 'B2', 'SFA', b.numero)::in_llave_movimiento],
                                 a.directas || b.directas, 0, NULL);
    RETURN ARRAY[a.numero, b.numero];
END
$$;
CREATE TEMP TABLE antes_juntas AS
SELECT pg_temp.existencias() AS e, (SELECT count(*) FROM IN_MOVIMIENTO_ENC WHERE CODIGO_EMPRESA = 'FCT') AS movimientos,
       (SELECT count(*) FROM IN_MOVIMIENTO_DET WHERE CODIGO_EMPRESA = 'FCT') AS lineas,
       (SELECT DISPONIBLE_UP FROM IN_UBICACION_PRODUCTO
         WHERE CODIGO_EMPRESA = 'FCT' AND CODIGO_BODEGA = 'B2' AND CODIGO_UBICA = 'U1' AND CODIGO_PRODUCTO = 'PB') AS pb_b2;
SELECT pg_temp.comprueba_fila(pg_temp.error_de(format('SELECT pg_temp.salidas_juntas(%s)', a.pb_b2 + 1))
                         = format('P0001 No hay existencia disponible del producto PB en la ubicación U1 de la bodega B2 (disponible %s)',
                                  trim_scale(a.pb_b2)),
                         'two exits together, one short of stock: ' || pg_temp.error_de(format('SELECT pg_temp.salidas_juntas(%s)', a.pb_b2 + 1)))
  FROM antes_juntas a;
SELECT pg_temp.comprueba_fila(pg_temp.existencias() = a.e
                         AND (SELECT count(*) FROM IN_MOVIMIENTO_ENC WHERE CODIGO_EMPRESA = 'FCT') = a.movimientos
                         AND (SELECT count(*) FROM IN_MOVIMIENTO_DET WHERE CODIGO_EMPRESA = 'FCT') = a.lineas,
                         'refused together, nothing written: ' || pg_temp.existencias())
  FROM antes_juntas a;
CREATE TEMP TABLE juntas AS SELECT pg_temp.salidas_juntas(2) AS n;
SELECT pg_temp.comprueba_filas(4, m.ESTADO_MOVIMIENTO = 'A'
                                  AND d.COSTO_UNITARIO_ST = in_costo_tipo(p.TIPO_COSTO, p.COSTO_PROMEDIO, b.COSTO_BP, p.COSTO_ACTIVO)
                                  AND d.COSTO_TOTAL_MOV = round(d.COSTO_UNITARIO_ST * d.SALIDA_ST, 10)
                                  AND d.FECHA_MOVIMIENTO = m.FECHA_MOVIMIENTO,
                               format('exit together %s %s %s: %s %s, %s', m.CODIGO_BODEGA, d.CODIGO_PRODUCTO, m.ESTADO_MOVIMIENTO,
                                      d.SALIDA_ST, d.COSTO_UNITARIO_ST, b.COSTO_BP))
  FROM juntas j
  CROSS JOIN unnest(ARRAY['B1', 'B2'], j.n) k(b, n)
  JOIN IN_MOVIMIENTO_ENC m ON (m.CODIGO_EMPRESA, m.CODIGO_BODEGA, m.CODIGO_TIPO_MOVIMIENTO, m.NUMERO_MOVIMIENTO) = ('FCT', k.b, 'SFA', k.n)
  JOIN IN_MOVIMIENTO_DET d ON (d.CODIGO_EMPRESA, d.CODIGO_BODEGA, d.CODIGO_TIPO_MOVIMIENTO, d.NUMERO_MOVIMIENTO)
                              = (m.CODIGO_EMPRESA, m.CODIGO_BODEGA, m.CODIGO_TIPO_MOVIMIENTO, m.NUMERO_MOVIMIENTO)
  JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND p.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO
  JOIN IN_BODEGA_PRODUCTO b ON b.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND b.CODIGO_BODEGA = d.CODIGO_BODEGA
                           AND b.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO;
SELECT pg_temp.comprueba_fila(split_part(pg_temp.existencias(), ' | ', 2) = split_part(a.e, ' | ', 2)
                         AND split_part(pg_temp.existencias(), ' | ', 3) = split_part(a.e, ' | ', 3)
                         AND NOT EXISTS (SELECT FROM in_verifica_existencias('FCT')),
                         'exits together: averages kept, the ledger agrees: ' || pg_temp.existencias())
  FROM antes_juntas a;

-- The movements of several warehouses made in one call, as a posting makes its exits: each
-- warehouse's header numbered from its own counter and left pending, in the order given; the lines
-- summed per warehouse, place, product and unit, handed back by warehouse and key with their
-- movement's number and none written until they are applied, which then leaves each stock row as
-- the movements made apart would. Refused whole, nothing left: a line of a warehouse with no
-- movement among them, a location its warehouse lacks (of a line given without its unit's factor
-- beside one given with it too: only the latter's caller holds its location).
CREATE FUNCTION pg_temp.disponible(b text, p text) RETURNS numeric
    LANGUAGE sql AS $$
    SELECT u.DISPONIBLE_UP FROM IN_UBICACION_PRODUCTO u
     WHERE u.CODIGO_EMPRESA = 'FCT' AND u.CODIGO_BODEGA = b AND u.CODIGO_UBICA = 'U1' AND u.CODIGO_PRODUCTO = p
$$;
CREATE TEMP TABLE antes_varias AS
SELECT (SELECT count(*) FROM IN_MOVIMIENTO_ENC WHERE CODIGO_EMPRESA = 'FCT') AS movimientos,
       (SELECT count(*) FROM IN_MOVIMIENTO_DET WHERE CODIGO_EMPRESA = 'FCT') AS lineas,
       pg_temp.disponible('B1', 'PB') AS b1_pb, pg_temp.disponible('B2', 'PB') AS b2_pb, pg_temp.disponible('B2', 'PP') AS b2_pp;
SELECT pg_temp.comprueba_filas(3, pg_temp.error_de(c.sentencia) = c.error, format('%s: %s', c.caso, pg_temp.error_de(c.sentencia)))
  FROM (VALUES ('a line of a warehouse with no movement',
                $$SELECT in_movimientos_prepara('FCT', 'SFA', current_date::timestamp, NULL, 'Varias', ARRAY['B1']::char(5)[],
                                                ARRAY['B1', 'B2']::char(5)[],
                                                ARRAY[ROW('U1', 'PB', 'UNI', 1), ROW('U1', 'PP', 'UNI', 1)]::in_linea_movimiento[], NULL)$$,
                'P0001 La bodega B2 de una línea no tiene movimiento entre los que se preparan'),
               ('a location the second warehouse lacks',
                $$SELECT in_movimientos_prepara('FCT', 'SFA', current_date::timestamp, NULL, 'Varias', ARRAY['B1', 'B2']::char(5)[],
                                                ARRAY['B1', 'B2']::char(5)[],
                                                ARRAY[ROW('U1', 'PB', 'UNI', 1), ROW('UX', 'PP', 'UNI', 1)]::in_linea_movimiento[], NULL)$$,
                'P0001 La ubicación UX no existe en la bodega B2'),
               ('a line without its factor beside one with it: looked up still',
                $$SELECT in_movimientos_prepara('FCT', 'SFA', current_date::timestamp, NULL, 'Varias', ARRAY['B1', 'B2']::char(5)[],
                                                ARRAY['B1', 'B2']::char(5)[],
                                                ARRAY[ROW('U1', 'PB', 'UNI', 1), ROW('UX', 'PP', 'UNI', 1)]::in_linea_movimiento[], NULL,
                                                ARRAY[1, NULL])$$,
                'P0001 La ubicación UX no existe en la bodega B2')) c(caso, sentencia, error);
CREATE TEMP TABLE varias AS
SELECT p.numeros, p.directas
  FROM in_movimientos_prepara('FCT', 'SFA', current_date::timestamp, current_date::timestamp, 'Varias', ARRAY['B1', 'B2']::char(5)[],
                              ARRAY['B2', 'B1', 'B2', 'B1']::char(5)[],
                              ARRAY[ROW('U1', 'PP', 'UNI', 1), ROW('U1', 'PB', 'UNI', 1), ROW('U1', 'PB', 'UNI', 1),
                                    ROW('U1', 'PB', 'UNI', 1)]::in_linea_movimiento[], NULL) p;
SELECT pg_temp.comprueba_fila((SELECT string_agg(format('%s %s %s/%s #%s', rtrim(l.CODIGO_BODEGA), rtrim(l.CODIGO_PRODUCTO),
                                                        trim_scale(l.SALIDA_UM), trim_scale(l.SALIDA_ST),
                                                        array_position(v.numeros, l.NUMERO_MOVIMIENTO)), ', ' ORDER BY l.ordinality)
                                 FROM unnest(v.directas) WITH ORDINALITY l) = 'B1 PB 2/2 #1, B2 PB 1/1 #2, B2 PP 1/1 #2'
                              AND (SELECT count(*) FROM unnest(ARRAY['B1', 'B2'], v.numeros) k(b, n)
                                     JOIN IN_MOVIMIENTO_ENC m ON (m.CODIGO_EMPRESA, m.CODIGO_BODEGA, m.CODIGO_TIPO_MOVIMIENTO,
                                                                  m.NUMERO_MOVIMIENTO) = ('FCT', k.b, 'SFA', k.n)
                                    WHERE m.ESTADO_MOVIMIENTO = 'P' AND m.OBSERVACION = 'Varias') = 2
                              AND (SELECT count(*) FROM IN_MOVIMIENTO_ENC WHERE CODIGO_EMPRESA = 'FCT') = a.movimientos + 2
                              AND (SELECT count(*) FROM IN_MOVIMIENTO_DET WHERE CODIGO_EMPRESA = 'FCT') = a.lineas,
                              format('movements of two warehouses made together: %s %s', v.numeros, v.directas))
  FROM varias v CROSS JOIN antes_varias a;
SELECT in_movimiento_aplica(ARRAY(SELECT ROW('FCT', k.b, 'SFA', k.n)::in_llave_movimiento
                                    FROM unnest(ARRAY['B1', 'B2'], v.numeros) k(b, n)), v.directas, 0, NULL)
  FROM varias v;
SELECT pg_temp.comprueba_fila(pg_temp.disponible('B1', 'PB') = a.b1_pb - 2 AND pg_temp.disponible('B2', 'PB') = a.b2_pb - 1
                              AND pg_temp.disponible('B2', 'PP') = a.b2_pp - 1
                              AND (SELECT count(*) FROM IN_MOVIMIENTO_DET WHERE CODIGO_EMPRESA = 'FCT') = a.lineas + 3
                              AND (SELECT count(*) FROM unnest(ARRAY['B1', 'B2'], v.numeros) k(b, n)
                                     JOIN IN_MOVIMIENTO_ENC m ON (m.CODIGO_EMPRESA, m.CODIGO_BODEGA, m.CODIGO_TIPO_MOVIMIENTO,
                                                                  m.NUMERO_MOVIMIENTO) = ('FCT', k.b, 'SFA', k.n)
                                    WHERE m.ESTADO_MOVIMIENTO = 'A') = 2
                              AND NOT EXISTS (SELECT FROM in_verifica_existencias('FCT')),
                              format('movements made together, applied: %s', pg_temp.existencias()))
  FROM varias v CROSS JOIN antes_varias a;

-- Entries of one product into two warehouses applied together come out as one after the other:
-- the second warehouse's line moves the company average from where the first's left it.
CREATE FUNCTION pg_temp.entradas_juntas() RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    a record;
    b record;
BEGIN
    SELECT * INTO a FROM in_movimiento_prepara('FCT', 'B1', 'ENT', current_date::timestamp, current_date::timestamp, 'Entradas juntas',
                                               ARRAY[ROW('U1', 'PP', 'UNI', 4)::in_linea_movimiento], ARRAY[10]);
    SELECT * INTO b FROM in_movimiento_prepara('FCT', 'B2', 'ENT', current_date::timestamp, current_date::timestamp, 'Entradas juntas',
                                               ARRAY[ROW('U1', 'PP', 'UNI', 6)::in_linea_movimiento], ARRAY[20]);
    PERFORM in_movimiento_aplica(ARRAY[ROW('FCT', 'B1', 'ENT', a.numero)::in_llave_movimiento,
                                       ROW('FCT', 'B2', 'ENT', b.numero)::in_llave_movimiento],
                                 a.directas || b.directas, 0, NULL);
END
$$;
CREATE TEMP TABLE antes_entradas AS
SELECT p.COSTO_PROMEDIO AS promedio,
       (SELECT sum(b.DISPONIBLE_BP + b.RESERVA_BP) FROM IN_BODEGA_PRODUCTO b
         WHERE b.CODIGO_EMPRESA = 'FCT' AND b.CODIGO_PRODUCTO = 'PP') AS existencia
  FROM IN_PRODUCTO p WHERE p.CODIGO_EMPRESA = 'FCT' AND p.CODIGO_PRODUCTO = 'PP';
SELECT pg_temp.entradas_juntas();
SELECT pg_temp.comprueba_fila(d1.COSTO_PROMEDIO_ST = in_costo_promedio(a.existencia, a.promedio, 4, 10)
                              AND d2.COSTO_PROMEDIO_ST = in_costo_promedio(a.existencia + 4, d1.COSTO_PROMEDIO_ST, 6, 20)
                              AND p.COSTO_PROMEDIO = d2.COSTO_PROMEDIO_ST AND m1.ESTADO_MOVIMIENTO = 'A' AND m2.ESTADO_MOVIMIENTO = 'A'
                              AND NOT EXISTS (SELECT FROM in_verifica_existencias('FCT')),
                              format('entries together, one after the other: %s then %s (from %s over %s), product %s',
                                     d1.COSTO_PROMEDIO_ST, d2.COSTO_PROMEDIO_ST, a.promedio, a.existencia, p.COSTO_PROMEDIO))
  FROM antes_entradas a
  JOIN IN_MOVIMIENTO_ENC m1 ON m1.CODIGO_EMPRESA = 'FCT' AND m1.CODIGO_BODEGA = 'B1' AND m1.CODIGO_TIPO_MOVIMIENTO = 'ENT'
                           AND m1.OBSERVACION = 'Entradas juntas'
  JOIN IN_MOVIMIENTO_DET d1 ON (d1.CODIGO_EMPRESA, d1.CODIGO_BODEGA, d1.CODIGO_TIPO_MOVIMIENTO, d1.NUMERO_MOVIMIENTO)
                               = (m1.CODIGO_EMPRESA, m1.CODIGO_BODEGA, m1.CODIGO_TIPO_MOVIMIENTO, m1.NUMERO_MOVIMIENTO)
  JOIN IN_MOVIMIENTO_ENC m2 ON m2.CODIGO_EMPRESA = 'FCT' AND m2.CODIGO_BODEGA = 'B2' AND m2.CODIGO_TIPO_MOVIMIENTO = 'ENT'
                           AND m2.OBSERVACION = 'Entradas juntas'
  JOIN IN_MOVIMIENTO_DET d2 ON (d2.CODIGO_EMPRESA, d2.CODIGO_BODEGA, d2.CODIGO_TIPO_MOVIMIENTO, d2.NUMERO_MOVIMIENTO)
                               = (m2.CODIGO_EMPRESA, m2.CODIGO_BODEGA, m2.CODIGO_TIPO_MOVIMIENTO, m2.NUMERO_MOVIMIENTO)
  JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = 'FCT' AND p.CODIGO_PRODUCTO = 'PP';

-- A posting out of two warehouses authorises its exits together, in one statement: the ledger
-- moves the lines of both in one pass. CP and CE (first-in) get an entry in B2 dated last month,
-- then invoice 901 takes 18 of each, 15 from B1/U1 and 3 from B2/U1: both exits authorised, each
-- with its place in the order of authorisations; each of their lines in the ledger with its
-- figures, the last of each product at the company's stock; the month starts this month needs
-- kept; and the ledger and the month starts equal to those made again from the lines.
SELECT pg_temp.entrada('FCT', 'B2', 'U1', p, 2, 6.5, date_trunc('month', localtimestamp(0))::timestamp - interval '10 days')
  FROM unnest(ARRAY['CP', 'CE']) p;
SELECT pg_temp.factura(901, ARRAY['CP UNI 18', 'CE UNI 18']);
CALL fa_facturacion('FCT', 'S1', 'FC', 901);
SELECT pg_temp.comprueba_filas(2, m.ESTADO_MOVIMIENTO = 'A' AND m.SECUENCIA_AUTORIZO IS NOT NULL
                                  AND NOT EXISTS (SELECT FROM IN_MOVIMIENTO_ENC o
                                                   WHERE o.SECUENCIA_AUTORIZO = m.SECUENCIA_AUTORIZO
                                                     AND (o.CODIGO_EMPRESA, o.CODIGO_BODEGA, o.CODIGO_TIPO_MOVIMIENTO, o.NUMERO_MOVIMIENTO)
                                                         <> (m.CODIGO_EMPRESA, m.CODIGO_BODEGA, m.CODIGO_TIPO_MOVIMIENTO,
                                                             m.NUMERO_MOVIMIENTO)),
                               format('exit of invoice 901 from %s: %s %s', m.CODIGO_BODEGA, m.ESTADO_MOVIMIENTO, m.SECUENCIA_AUTORIZO))
  FROM IN_MOVIMIENTO_REFERENCIA e
  JOIN IN_MOVIMIENTO_ENC m ON (m.CODIGO_EMPRESA, m.CODIGO_BODEGA, m.CODIGO_TIPO_MOVIMIENTO, m.NUMERO_MOVIMIENTO)
                              = (e.CODIGO_EMPRESA, e.CODIGO_BODEGA, e.CODIGO_TIPO_MOVIMIENTO, e.NUMERO_MOVIMIENTO)
 WHERE e.CODIGO_EMPRESA = 'FCT' AND e.TIPO_REFERENCIA = 'FA' AND e.REFERENCIA3 = '901';
SELECT pg_temp.comprueba(string_agg(format('%s %s %s', rtrim(d.CODIGO_PRODUCTO), rtrim(d.CODIGO_BODEGA), trim_scale(d.SALIDA_ST)),
                                    ', ' ORDER BY d.CODIGO_PRODUCTO, d.CODIGO_BODEGA) = 'CE B1 15, CE B2 3, CP B1 15, CP B2 3'
                         AND count(k.EXISTENCIA_EMPRESA) = 4 AND count(k.PROMEDIO_EMPRESA) = 4,
                         'the ledger lines of invoice 901''s exits: '
                         || string_agg(format('%s %s %s', d.CODIGO_PRODUCTO, d.CODIGO_BODEGA, k.EXISTENCIA_EMPRESA), ', '))
  FROM IN_MOVIMIENTO_REFERENCIA e
  JOIN IN_MOVIMIENTO_DET d ON (d.CODIGO_EMPRESA, d.CODIGO_BODEGA, d.CODIGO_TIPO_MOVIMIENTO, d.NUMERO_MOVIMIENTO)
                              = (e.CODIGO_EMPRESA, e.CODIGO_BODEGA, e.CODIGO_TIPO_MOVIMIENTO, e.NUMERO_MOVIMIENTO)
  LEFT JOIN IN_KARDEX_LINEA k ON (k.CODIGO_EMPRESA, k.CODIGO_BODEGA, k.CODIGO_TIPO_MOVIMIENTO, k.NUMERO_MOVIMIENTO, k.CODIGO_UBICA,
                                  k.CODIGO_PRODUCTO, k.CODIGO_UM)
                                 = (d.CODIGO_EMPRESA, d.CODIGO_BODEGA, d.CODIGO_TIPO_MOVIMIENTO, d.NUMERO_MOVIMIENTO, d.CODIGO_UBICA,
                                    d.CODIGO_PRODUCTO, d.CODIGO_UM)
 WHERE e.CODIGO_EMPRESA = 'FCT' AND e.TIPO_REFERENCIA = 'FA' AND e.REFERENCIA3 = '901';
SELECT pg_temp.comprueba_filas(2, u.EXISTENCIA_EMPRESA = (SELECT sum(b.DISPONIBLE_BP + b.RESERVA_BP) FROM IN_BODEGA_PRODUCTO b
                                                           WHERE b.CODIGO_EMPRESA = 'FCT' AND b.CODIGO_PRODUCTO = p.p),
                               format('the company''s stock after the last line of %s: %s', p.p, u.EXISTENCIA_EMPRESA))
  FROM unnest(ARRAY['CP', 'CE']) p(p)
 CROSS JOIN LATERAL (SELECT k.EXISTENCIA_EMPRESA FROM IN_KARDEX_LINEA k WHERE k.CODIGO_EMPRESA = 'FCT' AND k.CODIGO_PRODUCTO = p.p
                      ORDER BY k.FECHA_MOVIMIENTO::date DESC, k.FECHA_AUTORIZO DESC, k.SECUENCIA_AUTORIZO DESC, k.FECHA_MOVIMIENTO DESC,
                               k.CODIGO_TIPO_MOVIMIENTO DESC, k.NUMERO_MOVIMIENTO DESC, k.CODIGO_BODEGA DESC, k.CODIGO_UBICA DESC,
                               k.CODIGO_UM DESC
                      LIMIT 1) u;
SELECT pg_temp.comprueba_filas(2, s.n > 0, format('month starts of %s this month: %s', s.p, s.n))
  FROM (SELECT p.p, (SELECT count(*) FROM IN_SALDO_PERIODO s
                      WHERE s.CODIGO_EMPRESA = 'FCT' AND s.CODIGO_PRODUCTO = p.p
                        AND s.FECHA_PERIODO = date_trunc('month', localtimestamp(0))::date) AS n
          FROM unnest(ARRAY['CP', 'CE']) p(p)) s;
SELECT pg_temp.comprueba(count(*) = 0, 'month starts against the ledger: ' || count(*)) FROM in_verifica_periodos('FCT');
CREATE TEMP TABLE kardex_guardado AS
SELECT CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, FECHA_MOVIMIENTO,
       FECHA_AUTORIZO, SECUENCIA_AUTORIZO, EXISTENCIA_EMPRESA, PROMEDIO_EMPRESA
  FROM IN_KARDEX_LINEA WHERE CODIGO_EMPRESA = 'FCT';
CREATE TEMP TABLE periodos_guardados AS
SELECT CODIGO_PRODUCTO, FECHA_PERIODO, CODIGO_BODEGA, EXISTENCIA_ST, PROMEDIO_BODEGA, CON_PROMEDIO_BODEGA, EXISTENCIA_EMPRESA,
       PROMEDIO_EMPRESA, PROMEDIO_LINEA, AUTORIZO_LINEA, SECUENCIA_LINEA
  FROM IN_SALDO_PERIODO WHERE CODIGO_EMPRESA = 'FCT';
SELECT in_kardex_rehace('FCT');
SELECT pg_temp.comprueba(count(*) = 0 AND (SELECT count(*) FROM kardex_guardado WHERE NUMERO_MOVIMIENTO IS NOT NULL) > 0,
                         'ledger lines kept that differ from those made again: ' || count(*))
  FROM ((TABLE kardex_guardado
         EXCEPT ALL
         SELECT CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM,
                FECHA_MOVIMIENTO, FECHA_AUTORIZO, SECUENCIA_AUTORIZO, EXISTENCIA_EMPRESA, PROMEDIO_EMPRESA
           FROM IN_KARDEX_LINEA WHERE CODIGO_EMPRESA = 'FCT')
        UNION ALL
        (SELECT CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM,
                FECHA_MOVIMIENTO, FECHA_AUTORIZO, SECUENCIA_AUTORIZO, EXISTENCIA_EMPRESA, PROMEDIO_EMPRESA
           FROM IN_KARDEX_LINEA WHERE CODIGO_EMPRESA = 'FCT'
         EXCEPT ALL
         TABLE kardex_guardado)) x;
SELECT pg_temp.comprueba(count(*) = 0 AND (SELECT count(*) FROM periodos_guardados) > 0,
                         'month starts kept that differ from those made again: ' || count(*))
  FROM ((TABLE periodos_guardados
         EXCEPT ALL
         SELECT CODIGO_PRODUCTO, FECHA_PERIODO, CODIGO_BODEGA, EXISTENCIA_ST, PROMEDIO_BODEGA, CON_PROMEDIO_BODEGA, EXISTENCIA_EMPRESA,
                PROMEDIO_EMPRESA, PROMEDIO_LINEA, AUTORIZO_LINEA, SECUENCIA_LINEA
           FROM IN_SALDO_PERIODO WHERE CODIGO_EMPRESA = 'FCT')
        UNION ALL
        (SELECT CODIGO_PRODUCTO, FECHA_PERIODO, CODIGO_BODEGA, EXISTENCIA_ST, PROMEDIO_BODEGA, CON_PROMEDIO_BODEGA, EXISTENCIA_EMPRESA,
                PROMEDIO_EMPRESA, PROMEDIO_LINEA, AUTORIZO_LINEA, SECUENCIA_LINEA
           FROM IN_SALDO_PERIODO WHERE CODIGO_EMPRESA = 'FCT'
         EXCEPT ALL
         TABLE periodos_guardados)) x;

-- The counters of the movements of several warehouses made in one call: each number is one past
-- both its counter and the highest number its warehouse used (a counter set back skips the used
-- ones, a missing counter is made), in the order given. A warehouse without a counter that can be
-- made, or a spent counter, is refused by name and no counter moves.
CREATE FUNCTION pg_temp.contador(b text) RETURNS integer
    LANGUAGE sql AS $$
    SELECT c.ULTIMO_NUM_MOVIMIENTO FROM IN_CORRELATIVO_MOVIMIENTO c
     WHERE c.CODIGO_EMPRESA = 'FCT' AND c.CODIGO_BODEGA = b AND c.CODIGO_TIPO_MOVIMIENTO = 'SFA'
$$;
CREATE TEMP TABLE usados AS
SELECT (SELECT max(m.NUMERO_MOVIMIENTO) FROM IN_MOVIMIENTO_ENC m
         WHERE m.CODIGO_EMPRESA = 'FCT' AND m.CODIGO_BODEGA = 'B1' AND m.CODIGO_TIPO_MOVIMIENTO = 'SFA') AS b1,
       (SELECT max(m.NUMERO_MOVIMIENTO) FROM IN_MOVIMIENTO_ENC m
         WHERE m.CODIGO_EMPRESA = 'FCT' AND m.CODIGO_BODEGA = 'B2' AND m.CODIGO_TIPO_MOVIMIENTO = 'SFA') AS b2;
UPDATE IN_CORRELATIVO_MOVIMIENTO SET ULTIMO_NUM_MOVIMIENTO = 0
 WHERE CODIGO_EMPRESA = 'FCT' AND CODIGO_BODEGA = 'B1' AND CODIGO_TIPO_MOVIMIENTO = 'SFA';
DELETE FROM IN_CORRELATIVO_MOVIMIENTO WHERE CODIGO_EMPRESA = 'FCT' AND CODIGO_BODEGA = 'B2' AND CODIGO_TIPO_MOVIMIENTO = 'SFA';
CREATE FUNCTION pg_temp.prepara_en(bodegas text[]) RETURNS integer[]
    LANGUAGE sql AS $$
    SELECT p.numeros
      FROM in_movimientos_prepara('FCT', 'SFA', current_date::timestamp, current_date::timestamp, 'Contadores', bodegas::char(5)[],
                                  ARRAY['B1']::char(5)[], ARRAY[ROW('U1', 'PB', 'UNI', 1)]::in_linea_movimiento[], NULL) p
$$;
SELECT pg_temp.comprueba_filas(2, pg_temp.error_de(c.sentencia) = c.error AND pg_temp.contador('B1') = 0
                                  AND pg_temp.contador('B2') IS NULL,
                               format('%s: %s', c.caso, pg_temp.error_de(c.sentencia)))
  FROM (VALUES ('a warehouse that does not exist', $$SELECT pg_temp.prepara_en(ARRAY['B1', 'BX', 'B2'])$$,
                'P0001 La bodega BX no existe'),
               ('a spent counter',
                $$UPDATE IN_CORRELATIVO_MOVIMIENTO SET ULTIMO_NUM_MOVIMIENTO = 2147483647
                   WHERE CODIGO_EMPRESA = 'FCT' AND CODIGO_BODEGA = 'B1' AND CODIGO_TIPO_MOVIMIENTO = 'SFA';
                  SELECT pg_temp.prepara_en(ARRAY['B2', 'B1'])$$,
                'P0001 Se agotaron los números de movimientos de bodega B1 y tipo SFA')) c(caso, sentencia, error);
CREATE TEMP TABLE contadores AS SELECT pg_temp.prepara_en(ARRAY['B2', 'B1']) AS numeros;
SELECT pg_temp.comprueba_fila(c.numeros = ARRAY[coalesce(u.b2, 0) + 1, coalesce(u.b1, 0) + 1]
                              AND pg_temp.contador('B1') = coalesce(u.b1, 0) + 1 AND pg_temp.contador('B2') = coalesce(u.b2, 0) + 1
                              AND u.b1 > 0
                              AND (SELECT count(*) FROM unnest(ARRAY['B2', 'B1'], c.numeros) k(b, n)
                                     JOIN IN_MOVIMIENTO_ENC m ON (m.CODIGO_EMPRESA, m.CODIGO_BODEGA, m.CODIGO_TIPO_MOVIMIENTO,
                                                                  m.NUMERO_MOVIMIENTO) = ('FCT', k.b, 'SFA', k.n)
                                    WHERE m.OBSERVACION = 'Contadores') = 2,
                              format('counters taken together: %s after %s %s', c.numeros, u.b2, u.b1))
  FROM contadores c CROSS JOIN usados u;
