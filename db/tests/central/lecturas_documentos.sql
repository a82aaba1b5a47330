-- Checks of the sales documents' reads, <kind>_lee and <kind>_lee_lineas: each gives the stored
-- header, and its lines in their order, as the caller may read them (the routines are the
-- caller's own: its grants and the tables' row security decide). On a copy of the central template,
-- inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

-- One document of each kind in the companies LEE and OTR, written past the triggers and keys, with
-- two lines entered in the order opposite to their products' (PB first, then PA); an invoice
-- line's cost is 3.
SET LOCAL session_replication_role = replica;
INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA, CODIGO_CLIENTE,
                            CODIGO_VENDEDOR, CODIGO_MONEDA, ESTADO_FACTURA)
SELECT e, 'S1', 'FC', 7, date '2026-01-05', 1, 'V1', 'GTQ', 'P' FROM unnest(ARRAY['LEE', 'OTR']) e;
INSERT INTO FA_PEDIDO_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, FECHA_PEDIDO, CODIGO_CLIENTE, CODIGO_VENDEDOR,
                           CODIGO_MONEDA)
SELECT e, 'S1', 7, date '2026-01-06', 1, 'V1', 'GTQ' FROM unnest(ARRAY['LEE', 'OTR']) e;
INSERT INTO FA_COTIZACION_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_COTIZACION, FECHA_COTIZACION, CODIGO_CLIENTE,
                               CODIGO_VENDEDOR, CODIGO_MONEDA)
SELECT e, 'S1', 7, date '2026-01-07', 1, 'V1', 'GTQ' FROM unnest(ARRAY['LEE', 'OTR']) e;
INSERT INTO FA_DEVOLUCION_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, FECHA_DEVOLUCION, CODIGO_CLIENTE,
                               CODIGO_VENDEDOR, CODIGO_MONEDA, COSTO_A_DEVOLVER)
SELECT e, 'S1', 7, date '2026-01-08', 1, 'V1', 'GTQ', 'A' FROM unnest(ARRAY['LEE', 'OTR']) e;
INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, CODIGO_UM,
                            CORR_INGRESO, CANTIDAD_UM, COSTO_ST)
SELECT e, 'S1', 'FC', 7, l.p, 'UNI', l.n, 1, 3 FROM unnest(ARRAY['LEE', 'OTR']) e, (VALUES ('PB', 1), ('PA', 2)) l(p, n);
INSERT INTO FA_PEDIDO_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO, CANTIDAD_UM)
SELECT e, 'S1', 7, l.p, 'UNI', l.n, 1 FROM unnest(ARRAY['LEE', 'OTR']) e, (VALUES ('PB', 1), ('PA', 2)) l(p, n);
INSERT INTO FA_COTIZACION_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_COTIZACION, CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO,
                               CANTIDAD_UM)
SELECT e, 'S1', 7, l.p, 'UNI', l.n, 1 FROM unnest(ARRAY['LEE', 'OTR']) e, (VALUES ('PB', 1), ('PA', 2)) l(p, n);
-- A return's lines keep no entry order: by their key, product and unit.
INSERT INTO FA_DEVOLUCION_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, CODIGO_PRODUCTO, CODIGO_UM, CANTIDAD_UM,
                               CANTIDAD_ST, CODIGO_BODEGA, CODIGO_UBICA, VALOR_MOTIVO, PORCENTAJE_APLICADO)
SELECT e, 'S1', 7, l.p, 'UNI', 1, 1, 'B1', 'U1', 'BUE', 100 FROM unnest(ARRAY['LEE', 'OTR']) e, (VALUES ('PB'), ('PA')) l(p);
-- A seller of LEE.
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE) VALUES ('qev_lee_ope', 'Vende', 'Dor', 1);
INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('qev_lee_ope', 'LEE');
SET LOCAL session_replication_role = origin;

-- The seller's login; a login outside the users' group; one that may run fa_factura_lee but has no
-- right on its table.
CREATE ROLE qev_lee_ope LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_lee_fuera LOGIN;
CREATE ROLE qev_lee_sin_tabla LOGIN;
GRANT USAGE ON SCHEMA public TO qev_lee_fuera, qev_lee_sin_tabla;
GRANT EXECUTE ON FUNCTION fa_factura_lee(bpchar, bpchar, bpchar, integer) TO qev_lee_sin_tabla;

-- The kinds: header and lines tables, the key's arguments of a company's document, the lines'
-- products in the order read.
CREATE TEMPORARY TABLE clase (prefijo text, encabezado text, detalle text, llave text, condicion text, orden text);
INSERT INTO clase VALUES
    ('fa_factura', 'fa_factura_enc', 'fa_factura_det', $$'%s', 'S1', 'FC', 7$$,
     $$CODIGO_SUCURSAL = 'S1' AND CODIGO_SERIE = 'FC' AND NUMERO_FACTURA = 7$$, 'PB | PA'),
    ('fa_pedido', 'fa_pedido_enc', 'fa_pedido_det', $$'%s', 'S1', 7$$,
     $$CODIGO_SUCURSAL = 'S1' AND NUMERO_PEDIDO = 7$$, 'PB | PA'),
    ('fa_cotizacion', 'fa_cotizacion_enc', 'fa_cotizacion_det', $$'%s', 'S1', 7$$,
     $$CODIGO_SUCURSAL = 'S1' AND NUMERO_COTIZACION = 7$$, 'PB | PA'),
    ('fa_devolucion', 'fa_devolucion_enc', 'fa_devolucion_det', $$'%s', 'S1', 7$$,
     $$CODIGO_SUCURSAL = 'S1' AND NUMERO_DEVOLUCION = 7$$, 'PA | PB');

-- Each kind's pair is the caller's own and only reads.
SELECT pg_temp.comprueba_filas(8, NOT p.prosecdef AND p.provolatile = 's', p.proname || ': invoker, stable')
  FROM clase c JOIN pg_proc p ON p.proname IN (c.prefijo || '_lee', c.prefijo || '_lee_lineas')
 WHERE p.pronamespace = 'public'::regnamespace;

-- The seller reads its company's header as stored and the lines in their order; the other
-- company's document is not there for it (row security), though the owner's superuser reads it.
SELECT pg_temp.comprueba_filas(4,
           pg_temp.leido('qev_lee_ope', format('SELECT row_to_json(x)::text FROM %I(%s) x', c.prefijo || '_lee', format(c.llave, 'LEE')))
               = pg_temp.leido(NULL, format('SELECT row_to_json(t)::text FROM %I t WHERE CODIGO_EMPRESA = ''LEE'' AND %s',
                                            c.encabezado, c.condicion))
           AND pg_temp.leido('qev_lee_ope', format('SELECT rtrim(x.CODIGO_PRODUCTO) FROM %I(%s) x',
                                                   c.prefijo || '_lee_lineas', format(c.llave, 'LEE'))) = c.orden
           AND pg_temp.leido('qev_lee_ope', format('SELECT 1 FROM %I(%s) x', c.prefijo || '_lee', format(c.llave, 'OTR')))
               = 'no row'
           AND pg_temp.leido('qev_lee_ope', format('SELECT 1 FROM %I(%s) x', c.prefijo || '_lee_lineas', format(c.llave, 'OTR')))
               = 'no row'
           AND pg_temp.leido(NULL, format('SELECT x.CODIGO_EMPRESA FROM %I(%s) x', c.prefijo || '_lee', format(c.llave, 'OTR')))
               = 'OTR'
           AND pg_temp.leido(NULL, format('SELECT count(*) FROM %I(%s) x', c.prefijo || '_lee_lineas', format(c.llave, 'OTR')))
               = '2'
           -- After the superuser's read in the same session, the row security holds again for the seller.
           AND pg_temp.leido('qev_lee_ope', format('SELECT 1 FROM %I(%s) x', c.prefijo || '_lee', format(c.llave, 'OTR')))
               = 'no row'
           AND pg_temp.leido('qev_lee_ope', format('SELECT 1 FROM %I(%s) x', c.prefijo || '_lee_lineas', format(c.llave, 'OTR')))
               = 'no row',
           c.prefijo || ': the seller''s read')
  FROM clase c;

-- A login outside the users' group may not run them; one that may run the routine without a right
-- on its table is refused by the table (the server words the refusal; the object it names tells them apart).
SELECT pg_temp.comprueba_filas(3, x.leido LIKE x.esperado, x.que || ': ' || x.leido)
  FROM (VALUES
    ('outside the group', pg_temp.leido('qev_lee_fuera', $$SELECT 1 FROM fa_factura_lee('LEE', 'S1', 'FC', 7)$$),
     '42501 % fa_factura_lee'),
    ('outside the group, lines', pg_temp.leido('qev_lee_fuera', $$SELECT 1 FROM fa_pedido_lee_lineas('LEE', 'S1', 7)$$),
     '42501 % fa_pedido_lee_lineas'),
    ('no right on the table', pg_temp.leido('qev_lee_sin_tabla', $$SELECT 1 FROM fa_factura_lee('LEE', 'S1', 'FC', 7)$$),
     '42501 % fa_factura_enc')) x(que, leido, esperado);

-- An invoice line's costs are outside the users' grant: the seller reads them as Null, the rest of
-- the line as stored.
SELECT pg_temp.comprueba_filas(2, x.leido = x.esperado, x.que || ': ' || x.leido)
  FROM (VALUES
    ('the seller', pg_temp.leido('qev_lee_ope', $$SELECT coalesce(COSTO_ST::text, 'Null') || ' ' || CANTIDAD_UM
                                                  FROM fa_factura_lee_lineas('LEE', 'S1', 'FC', 7)$$),
     'Null 1.00000 | Null 1.00000'),
    ('the superuser', pg_temp.leido(NULL, $$SELECT trim_scale(COSTO_ST) FROM fa_factura_lee_lineas('LEE', 'S1', 'FC', 7)$$),
     '3 | 3')) x(que, leido, esperado);

-- A column the header gains is read at once, and it goes again, without the read being made again.
ALTER TABLE FA_COTIZACION_ENC ADD COLUMN LEE_PRUEBA integer DEFAULT 5;
SELECT pg_temp.comprueba(pg_temp.leido('qev_lee_ope', $$SELECT LEE_PRUEBA FROM fa_cotizacion_lee('LEE', 'S1', 7)$$) = '5',
                         'a column added is read');
ALTER TABLE FA_COTIZACION_ENC DROP COLUMN LEE_PRUEBA;
SELECT pg_temp.comprueba(pg_temp.leido('qev_lee_ope', $$SELECT NUMERO_COTIZACION FROM fa_cotizacion_lee('LEE', 'S1', 7)$$) = '7',
                         'a column dropped leaves the read');
SELECT pg_temp.comprueba(pg_temp.leido('qev_lee_ope', $$SELECT row_to_json(x)::text FROM fa_cotizacion_lee('LEE', 'S1', 7) x$$)
                             = pg_temp.leido(NULL, $$SELECT row_to_json(t)::text FROM FA_COTIZACION_ENC t
                                                     WHERE CODIGO_EMPRESA = 'LEE' AND CODIGO_SUCURSAL = 'S1' AND NUMERO_COTIZACION = 7$$),
                         'a column dropped: the rest of the row as stored');
-- Lines too: a column gained is read, with the plan the session had for the lines' read.
ALTER TABLE FA_PEDIDO_DET ADD COLUMN LEE_PRUEBA integer DEFAULT 6;
SELECT pg_temp.comprueba(pg_temp.leido('qev_lee_ope', $$SELECT LEE_PRUEBA || rtrim(CODIGO_PRODUCTO) FROM fa_pedido_lee_lineas('LEE', 'S1', 7)$$)
                             = '6PB | 6PA',
                         'a column added to the lines is read, in the lines'' order');
ALTER TABLE FA_PEDIDO_DET DROP COLUMN LEE_PRUEBA;

-- The columns a read takes: the whole row for a caller whose grant covers the table, each column
-- written out (Null for the costs) for the seller's invoice lines, whose grant leaves the costs out.
SELECT pg_temp.comprueba_filas(3, x.leido LIKE x.esperado, x.que || ': ' || left(x.leido, 120))
  FROM (VALUES
    ('the seller, the invoice header', pg_temp.leido('qev_lee_ope', $$SELECT qev_columnas_legibles('fa_factura_enc')$$), 'x.*'),
    ('the superuser, the invoice lines', pg_temp.leido(NULL, $$SELECT qev_columnas_legibles('fa_factura_det')$$), 'x.*'),
    ('the seller, the invoice lines', pg_temp.leido('qev_lee_ope', $$SELECT qev_columnas_legibles('fa_factura_det')$$),
     'x.codigo_empresa, %NULL::numeric%')) x(que, leido, esperado);

-- A grant that no longer covers the whole table, changed in the session that read through it: the
-- column left out comes as Null, the rest as stored, the other company's document still not there;
-- the whole grant back, the whole row again.
SELECT pg_temp.comprueba(pg_temp.leido('qev_lee_ope', $$SELECT FECHA_PEDIDO FROM fa_pedido_lee('LEE', 'S1', 7)$$) = '2026-01-06',
                         'the order''s date read with the whole grant');
REVOKE SELECT ON FA_PEDIDO_ENC FROM qev_usuarios;
SELECT format('GRANT SELECT (%s) ON FA_PEDIDO_ENC TO qev_usuarios', string_agg(quote_ident(a.attname), ', '))
  FROM pg_attribute a
 WHERE a.attrelid = 'fa_pedido_enc'::regclass AND a.attnum > 0 AND NOT a.attisdropped AND a.attname <> 'fecha_pedido' \gexec
SELECT pg_temp.comprueba_filas(3, x.leido = x.esperado, x.que || ': ' || x.leido)
  FROM (VALUES
    ('the date left out', pg_temp.leido('qev_lee_ope', $$SELECT coalesce(FECHA_PEDIDO::text, 'Null') || ' ' || NUMERO_PEDIDO
                                                          FROM fa_pedido_lee('LEE', 'S1', 7)$$), 'Null 7'),
    ('the other company', pg_temp.leido('qev_lee_ope', $$SELECT 1 FROM fa_pedido_lee('OTR', 'S1', 7)$$), 'no row'),
    ('the superuser', pg_temp.leido(NULL, $$SELECT FECHA_PEDIDO FROM fa_pedido_lee('LEE', 'S1', 7)$$), '2026-01-06')) x(que, leido, esperado);
GRANT SELECT ON FA_PEDIDO_ENC TO qev_usuarios;
SELECT pg_temp.comprueba(pg_temp.leido('qev_lee_ope', $$SELECT FECHA_PEDIDO FROM fa_pedido_lee('LEE', 'S1', 7)$$) = '2026-01-06',
                         'the order''s date read with the whole grant back');
