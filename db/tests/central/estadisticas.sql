-- Checks of the sales statistics, on a copy of the central template: the day summary against the
-- sales view (invoices, cancellations, returns), costs withheld without COS, and the rows the four
-- report functions return on a small summary (genders, families without sales, best and least sold
-- with ties and N 0, months completed or not, inverted ranges, Null branch, currencies, returns,
-- register days). Run by ./qev test inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

-- The posting and returns fixture with its documents (company DVT): the summary, sold less
-- returned, equals the sales view grouped the same way, before and after the rebuild.
\ir devoluciones.sql
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_COS)
VALUES (qev_usuario(), 'Quien', 'Prueba', 1)
ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_COS = 1;

\ir estadisticas_cuadre.psql
SELECT pg_temp.comprueba((SELECT count(*) FROM FA_VENTA_V WHERE CODIGO_EMPRESA = 'DVT' AND TIPO = 'D') > 0
                         AND (SELECT count(*) FROM FA_VENTA_V WHERE CODIGO_EMPRESA = 'DVT' AND TIPO = 'F') > 0,
                         'the fixture has posted invoices and authorised returns');
SELECT pg_temp.comprueba(pg_temp.descuadres('DVT') = 0, 'summary = sales view: ' || pg_temp.descuadres('DVT'));
SELECT fa_resumen_dia_reconstruye('DVT', DATE '2000-01-01', DATE '2100-12-31');
SELECT pg_temp.comprueba(pg_temp.descuadres('DVT') = 0, 'summary rebuilt = sales view: ' || pg_temp.descuadres('DVT'));
SELECT pg_temp.comprueba((SELECT sum(COSTO_DEVUELTO) > 0 AND sum(VALOR_DEVUELTO_DOLAR) > 0 FROM FA_RESUMENDIA_PR
                           WHERE CODIGO_EMPRESA = 'DVT'),
                         'returns keep their comparison amount and their cost in the summary');

-- Company EST: branches S1, S2; quetzales, and dollars at 8 as comparison currency. Sub-code types
-- of each gender (TN has a blank one); families F1 (four genders), F2 (no sales), F3; brands M1, M2.
-- P6 and P7 are active without sales, P8 inactive without sales.
INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('EST', 'Estadísticas', '1');
INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('EST', 'S1', 'Centro'), ('EST', 'S2', 'Norte');
INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)
VALUES ('EST', 'GTQ', 'Quetzal', 'Q', 1), ('EST', 'USD', 'Dólar', '$', 8);
INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE, MONEDA_DOLAR) VALUES ('EST', 'GTQ', 'USD');
INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('EST', 'V1', 'Uno');
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, TIPO_PRODUCTO)
VALUES ('EST', 'PRO', 'Productos', 'P');
INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO, GENERO)
VALUES ('EST', 'TM', 'Caballero', 'NO', 'M'), ('EST', 'TF', 'Dama', 'NO', 'F'), ('EST', 'TU', 'Unisex', 'NO', 'U'),
       ('EST', 'TN', 'Sin género', 'NO', ' ');
INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA)
VALUES ('EST', 'F1', 'Camisas'), ('EST', 'F2', 'Zapatos'), ('EST', 'F3', 'Gorras');
INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)
SELECT 'EST', f, 'SUB', 'Sub' FROM unnest(ARRAY['F1', 'F2', 'F3']) f;
INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('EST', 'M1', 'Una'), ('EST', 'M2', 'Otra');
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO, SUGERENCIA_COMPRA,
                         CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA, ESTADO_PRODUCTO)
SELECT 'EST', p, 'Producto ' || p, 'P', 0, 'E', 'PRO', t, f, 'SUB', m, e
  FROM (VALUES ('P1', 'TM', 'F1', 'M1', 'A'), ('P2', 'TF', 'F1', 'M1', 'A'), ('P3', 'TU', 'F1', 'M2', 'A'),
               ('P4', 'TN', 'F1', 'M2', 'A'), ('P5', 'TM', 'F3', 'M1', 'A'), ('P6', 'TF', 'F2', 'M1', 'A'),
               ('P7', 'TM', 'F3', 'M1', 'A'), ('P8', 'TM', 'F3', 'M1', 'I')) v(p, t, f, m, e);
-- Sold less returned, 'L' / 'U' / 'C': P1 80 / 8 / 10 (a return inside), P2 50 / 5 / 6.25 (a
-- register day), P3 30 / 5 / 3.75, P4 40 / 1 / 5 and P5 40 / 4 / 5 (a tie in amounts).
INSERT INTO FA_RESUMENDIA_PR (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_RESUMEN, ORIGEN, CODIGO_PRODUCTO, CODIGO_VENDEDOR,
                              CANTIDAD_ST, VALOR_NETO, VALOR_NETO_DOLAR, COSTO_VENTA, CANTIDAD_DEVUELTA_ST, VALOR_DEVUELTO,
                              VALOR_DEVUELTO_DOLAR, COSTO_DEVUELTO)
VALUES ('EST', 'S1', '2024-03-05', 'FA', 'P1', 'V1', 10, 100, 12.5, 60, 2, 20, 2.5, 12),
       ('EST', 'S1', '2024-03-06', 'RV', 'P2', 'V1', 5, 50, 6.25, 25, 0, 0, 0, 0),
       ('EST', 'S2', '2024-03-07', 'FA', 'P3', 'V1', 5, 30, 3.75, 10, 0, 0, 0, 0),
       ('EST', 'S1', '2024-04-02', 'FA', 'P4', 'V1', 1, 40, 5, 20, 0, 0, 0, 0),
       ('EST', 'S2', '2024-04-03', 'FA', 'P5', 'V1', 4, 40, 5, 30, 0, 0, 0, 0),
       ('EST', 'S1', '2024-05-01', 'FA', 'P6', 'V1', 9, 900, 112.5, 1, 0, 0, 0, 0);

-- The rows a report function's call returns, as text.
CREATE FUNCTION pg_temp.filas(formato text, llamada text) RETURNS text
    LANGUAGE plpgsql AS $$
DECLARE
    leido text;
BEGIN
    EXECUTE format(formato, llamada) INTO leido;
    RETURN leido;
END
$$;
CREATE FUNCTION pg_temp.resumen(llamada text) RETURNS text
    LANGUAGE sql AS $$
    SELECT pg_temp.filas($f$
    SELECT coalesce(string_agg(format('%%s/%%s %%s:%%s', ORDEN, SECUENCIA, REGISTRO,
                                      format('%%s,%%s,%%s,%%s,%%s', trim_scale(VALOR1), trim_scale(VALOR2), trim_scale(VALOR3),
                                             trim_scale(VALOR4), trim_scale(VALOR5))), '; ' ORDER BY ORDEN, SECUENCIA), '')
      FROM %s$f$, llamada)
$$;
CREATE FUNCTION pg_temp.sf(llamada text) RETURNS text
    LANGUAGE sql AS $$
    SELECT pg_temp.filas($f$
    SELECT coalesce(string_agg(format('%%s %%s=%%s', ENTIDAD, PERIODO, trim_scale(VALOR)), '; ' ORDER BY ENTIDAD, PERIODO), '')
      FROM %s$f$, llamada)
$$;
CREATE FUNCTION pg_temp.fp(llamada text) RETURNS text
    LANGUAGE sql AS $$
    SELECT pg_temp.filas($f$
    SELECT coalesce(string_agg(format('%%s#%%s %%s=%%s', rtrim(CODIGO_FAMILIA), RANGO, rtrim(CODIGO_PRODUCTO), trim_scale(VALOR)),
                               '; ' ORDER BY CODIGO_FAMILIA, RANGO, CODIGO_PRODUCTO), '')
      FROM %s$f$, llamada)
$$;

-- A table of calls, each with what its rows read.
CREATE TEMP TABLE caso_est (n int, llamada text, lectura text, esperado text);
INSERT INTO caso_est VALUES
    -- Families by gender in code order, F2 without sales left out; best and least 3, ties by code.
    (1, $$fa_resumen_venta('EST', NULL, '2024-03-01', '2024-04-30', 3, 0, 'L')$$, 'resumen',
     '1/1 F1: Camisas:80,50,30,40,200; 1/2 F3: Gorras:40,0,0,0,40; '
     '2/1 P1: Producto P1:,,,,80; 2/2 P2: Producto P2:,,,,50; 2/3 P4: Producto P4:,,,,40; '
     '3/1 P3: Producto P3:,,,,30; 3/2 P4: Producto P4:,,,,40; 3/3 P5: Producto P5:,,,,40'),
    -- Without-sales families as zeros; active products without sales count as 0 (not P8, inactive).
    (2, $$fa_resumen_venta('EST', NULL, '2024-03-01', '2024-04-30', 2, 1, 'U')$$, 'resumen',
     '1/1 F1: Camisas:8,5,5,1,19; 1/2 F2: Zapatos:0,0,0,0,0; 1/3 F3: Gorras:4,0,0,0,4; '
     '2/1 P1: Producto P1:,,,,8; 2/2 P2: Producto P2:,,,,5; 3/1 P6: Producto P6:,,,,0; 3/2 P7: Producto P7:,,,,0'),
    -- The comparison currency, one branch, N 0, a family range.
    (3, $$fa_resumen_venta('EST', 'S1', '2024-03-01', '2024-04-30', 0, 0, 'C', 'F1', 'F2')$$, 'resumen',
     '1/1 F1: Camisas:10,6.25,0,5,21.25'),
    -- An inverted period finds nothing.
    (4, $$fa_resumen_venta('EST', NULL, '2024-04-30', '2024-03-01', 5, 0, 'L')$$, 'resumen', ''),
    -- Families by month, only months with sales.
    (5, $$fa_venta_sfm('EST', 2, NULL, NULL, 'F1', 'F3', 'L', '2024-03-01', '2024-04-30', 'N')$$, 'sf',
     'F1 2024-03=160; F1 2024-04=40; F3 2024-04=40'),
    -- Completed: every family of the range, every month of the period.
    (6, $$fa_venta_sfm('EST', 2, NULL, NULL, 'F1', 'F3', 'L', '2024-03-01', '2024-04-30')$$, 'sf',
     'F1 2024-03=160; F1 2024-04=40; F2 2024-03=0; F2 2024-04=0; F3 2024-03=0; F3 2024-04=40'),
    -- Branches in units; a family range that would exclude all is no filter for branches.
    (7, $$fa_venta_sfm('EST', 1, 'S1', 'S2', NULL, NULL, 'U', '2024-03-01', '2024-04-30', 'N')$$, 'sf',
     'S1 2024-03=13; S1 2024-04=1; S2 2024-03=5; S2 2024-04=4'),
    -- Brands in one branch.
    (8, $$fa_venta_sfm('EST', 3, 'S1', 'S1', 'M1', 'M1', 'L', '2024-03-01', '2024-04-30', 'N')$$, 'sf',
     'M1 2024-03=130'),
    -- An inverted branch range finds nothing, completed or not.
    (9, $$fa_venta_sfm('EST', 1, 'S2', 'S1', NULL, NULL, 'L', '2024-03-01', '2024-04-30')$$, 'sf', ''),
    -- Dense rank of units within the family: P2 and P3 tie for second.
    (10, $$fa_venta_familia_producto('EST', NULL, '2024-03-01', '2024-04-30', 'U', NULL, NULL, 2)$$, 'fp',
     'F1#1 P1=8; F1#2 P2=5; F1#2 P3=5; F3#1 P5=4'),
    -- Null top is all; N 0 is none.
    (11, $$fa_venta_familia_producto('EST', 'S2', '2024-03-01', '2024-04-30', 'L', 'F1', 'F3', NULL)$$, 'fp',
     'F1#1 P3=30; F3#1 P5=40'),
    (12, $$fa_venta_familia_producto('EST', NULL, '2024-03-01', '2024-04-30', 'L', NULL, NULL, 0)$$, 'fp', '');
CREATE FUNCTION pg_temp.casos() RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    c record;
    leido text;
BEGIN
    FOR c IN SELECT * FROM caso_est ORDER BY n LOOP
        EXECUTE format('SELECT pg_temp.%I($1)', c.lectura) INTO leido USING c.llamada;
        PERFORM pg_temp.comprueba(leido = c.esperado, format('case %s: %s', c.n, leido));
    END LOOP;
END
$$;
SELECT pg_temp.casos();

-- Section 4: stock at the end of the period per family and gender, in units or valued.
INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('EST', 'B1', 'Uno'), ('EST', 'B2', 'Dos');
INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL) VALUES ('EST', 'B1', 'S1'), ('EST', 'B2', 'S2');
INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)
VALUES ('EST', 'B1', 'U1', 'Uno'), ('EST', 'B2', 'U1', 'Uno');
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
SELECT 'EST', p, 'UNI', 'UNI', 1, 'A' FROM unnest(ARRAY['P1', 'P2', 'P5']) p;
INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,
                                SUGERENCIA_DE_COMPRA)
VALUES ('EST', 'ENT', 'Entrada', 'E', 0);
SELECT pg_temp.entrada('EST', b, 'U1', p, q, c, f)
  FROM (VALUES ('B1', 'P1', '2024-04-01 10:00'::timestamp, 10, 4), ('B2', 'P2', '2024-04-01 10:00', 6, 2),
               ('B1', 'P5', '2024-04-30 23:59', 2, 8), ('B1', 'P5', '2024-05-01 00:00', 50, 8)) v(b, p, f, q, c);
\set existencia_u 'fa_resumen_venta(''EST'', NULL, ''2024-03-01'', ''2024-04-30'', 0, 0, ''U'', ''F1'', ''F3'', ''U'')'
SELECT pg_temp.comprueba(pg_temp.resumen(:'existencia_u') = '1/1 F1: Camisas:8,5,5,1,19; 1/2 F3: Gorras:4,0,0,0,4; '
                                                            '4/1 F1: Camisas:10,6,0,0,16; 4/2 F3: Gorras:2,0,0,0,2',
                         'stock in units at the end of the period: ' || pg_temp.resumen(:'existencia_u'));
\set existencia_c 'fa_resumen_venta(''EST'', ''S1'', ''2024-03-01'', ''2024-04-30'', 0, 0, ''L'', ''F1'', ''F1'', ''C'')'
SELECT pg_temp.comprueba(pg_temp.resumen(:'existencia_c') = '1/1 F1: Camisas:80,50,0,40,170; 4/1 F1: Camisas:5,0,0,0,5',
                         'stock of the branch''s warehouses valued in dollars: ' || pg_temp.resumen(:'existencia_c'));

-- Payment breakdown of posted invoices of branch S1 (S2's and a cancelled one are left out), in
-- quetzales and in dollars: cash less change, cheques per bank, cards per issuer, other payment
-- types, the unpaid rest as credit; a dollar invoice keeps its amounts in dollars. The documents
-- are written directly (their own saves are checked elsewhere).
INSERT INTO GN_BANCO (CODIGO_EMPRESA, CODIGO_BANCO, DESCRIPCION_BANCO) VALUES ('EST', 'BI', 'Banco Industrial');
INSERT INTO GN_EMISOR_TC (CODIGO_EMPRESA, CODIGO_EMISOR, DESCRIPCION_EMISOR) VALUES ('EST', 'VI', 'Visa');
INSERT INTO GN_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_TIPO_PAGO, TIPO_COL1, TITULO_COL1)
VALUES ('EST', 'VAL', 'Vales', 'C', 'Vale');
SET LOCAL session_replication_role = replica;
INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA, CODIGO_CLIENTE,
                            CODIGO_VENDEDOR, CODIGO_MONEDA, TASA_MONEDA_BASE, ESTADO_FACTURA, MONTO_EFECTIVO, MONTO_CHEQUE,
                            MONTO_TC, MONTO_OTROS, MONTO_TOTAL)
VALUES ('EST', 'S1', 'FC', 1, '2024-03-05', 1, 'V1', 'GTQ', 1, 'F', 120, 0, 0, 0, 100),
       ('EST', 'S1', 'FC', 2, '2024-03-06', 1, 'V1', 'GTQ', 1, 'F', 0, 50, 80, 30, 200),
       ('EST', 'S1', 'FC', 3, '2024-03-07', 1, 'V1', 'USD', 8, 'F', 10, 0, 0, 0, 10),
       ('EST', 'S1', 'FC', 4, '2024-03-07', 1, 'V1', 'GTQ', 1, 'X', 500, 0, 0, 0, 500),
       ('EST', 'S2', 'FC', 5, '2024-03-07', 1, 'V1', 'GTQ', 1, 'F', 700, 0, 0, 0, 700),
       ('EST', 'S1', 'FC', 6, '2024-04-07', 1, 'V1', 'GTQ', 1, 'F', 900, 0, 0, 0, 900);
INSERT INTO FA_FACTURA_CHEQUE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_BANCO, SERIE_CHEQUE,
                               NUMERO_CHEQUE, FECHA_CHEQUE, MONTO_CHEQUE)
VALUES ('EST', 'S1', 'FC', 2, 'BI', 'A', 1, '2024-03-06', 50);
INSERT INTO FA_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, SECUENCIA_TC, NUMERO_TC, CODIGO_EMISOR,
                           MONTO_TC)
VALUES ('EST', 'S1', 'FC', 2, 1, '************1111', 'VI', 80);
INSERT INTO FA_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_TIPO_PAGO, SECUENCIA_OTRO,
                              MONTO_OTRO)
VALUES ('EST', 'S1', 'FC', 2, 'VAL', 1, 30);
SET LOCAL session_replication_role = origin;
CREATE FUNCTION pg_temp.desglose(llamada text) RETURNS text
    LANGUAGE sql AS $$
    SELECT pg_temp.filas($f$
    SELECT coalesce(string_agg(format('%%s %%s=%%s', CLASE, CODIGO, trim_scale(MONTO)), '; ' ORDER BY ORDEN, CODIGO), '')
      FROM %s WHERE USUARIO = qev_usuario()$f$, llamada)
$$;
CREATE TEMP TABLE desglose_est (n int, llamada text, esperado text);
INSERT INTO desglose_est VALUES
    (1, $$fa_venta_desglose('EST', 'S1', 'GTQ', '2024-03-01', '2024-03-31')$$,
     'Efectivo =180; Cheques BI=50; Tarjetas VI=80; Otros VAL=30; Crédito =40'),
    (2, $$fa_venta_desglose('EST', 'S1', 'USD', '2024-03-01', '2024-03-31')$$,
     'Efectivo =22.5; Cheques BI=6.25; Tarjetas VI=10; Otros VAL=3.75; Crédito =5'),
    (3, $$fa_venta_desglose('EST', NULL, 'GTQ', '2024-03-07', '2024-03-07')$$, 'Efectivo =780'),
    (4, $$fa_venta_desglose('EST', NULL, 'GTQ', '2024-03-31', '2024-03-01')$$, '');
CREATE FUNCTION pg_temp.casos_desglose() RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    c record;
BEGIN
    FOR c IN SELECT * FROM desglose_est ORDER BY n LOOP
        PERFORM pg_temp.comprueba(pg_temp.desglose(c.llamada) = c.esperado,
                                  format('breakdown %s: %s', c.n, pg_temp.desglose(c.llamada)));
    END LOOP;
END
$$;
SELECT pg_temp.casos_desglose();

-- A login without COS: the views give Null costs, the tables refuse them, the summary's stock
-- amounts read Null.
CREATE ROLE qev_est_usuario LOGIN IN ROLE qev_usuarios;
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) VALUES ('qev_est_usuario', 'Usuario', 'Ventas');
INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('qev_est_usuario', 'EST');
CREATE TEMP TABLE derecho_est (n int, sentencia text, esperado text);
INSERT INTO derecho_est VALUES
    (1, $$SELECT count(*) FROM FA_RESUMENDIA_PR_V WHERE COSTO_VENTA IS NOT NULL OR COSTO_DEVUELTO IS NOT NULL$$, '0'),
    (2, $$SELECT count(*) FROM FA_RESUMENDIA_PR_V$$, '6'),
    (3, $$SELECT count(*) FROM FA_VENTA_V WHERE COSTO IS NOT NULL$$, '0'),
    (4, $$SELECT count(*) FROM FA_RESUMENDIA_PR_V WHERE CODIGO_EMPRESA = 'DVT'$$, '0'),
    (5, $$SELECT sum(COSTO_VENTA) FROM FA_RESUMENDIA_PR$$, '42501'),
    (6, $$SELECT sum(COSTO_DEVUELTO) FROM FA_RESUMENDIA_PR$$, '42501'),
    (7, $$SELECT sum(COSTO_TOTAL) FROM FA_FACTURA_DET$$, '42501'),
    (8, $$SELECT count(*) FROM fa_resumen_venta('EST', NULL, '2024-03-01', '2024-04-30', 0, 0, 'L', 'F1', 'F3', 'L')$$, '4'),
    (9, $$SELECT count(*) FROM fa_resumen_venta('EST', NULL, '2024-03-01', '2024-04-30', 0, 0, 'L', 'F1', 'F3', 'L')
           WHERE ORDEN = 4 AND VALOR5 IS NULL$$, '2');
CREATE FUNCTION pg_temp.derechos_est() RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    d record;
    resultado text;
BEGIN
    FOR d IN SELECT * FROM derecho_est ORDER BY n LOOP
        SET LOCAL SESSION AUTHORIZATION qev_est_usuario;
        BEGIN
            EXECUTE d.sentencia INTO resultado;
        EXCEPTION WHEN OTHERS THEN
            resultado := SQLSTATE;
        END;
        RESET SESSION AUTHORIZATION;
        PERFORM pg_temp.comprueba(resultado = d.esperado, format('user case %s: %s', d.n, resultado));
    END LOOP;
END
$$;
SELECT pg_temp.derechos_est();
