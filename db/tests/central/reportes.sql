-- Checks of the inventory reports' routines: the kardex (opening balance, running balance and
-- value, date edges, bounds, pending lines, services, products without lines) against the ledger,
-- and the inventory value at a date, on a copy of the central template. Run by ./qev test inside a
-- transaction that is rolled back.

\set ON_ERROR_STOP 1

INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('REP', 'Reportes', '1');
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, TIPO_PRODUCTO)
VALUES ('REP', 'PRO', 'Productos', 'P'), ('REP', 'SER', 'Servicios', 'S');
SELECT pg_temp.catalogo_productos('REP');
-- P1 company average, P2 warehouse average, P3 active cost, SRV a service, NOM never moved.
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_PROMEDIO, COSTO_ACTIVO,
                         SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA,
                         CODIGO_MARCA)
SELECT 'REP', p, 'Producto ' || p, t, 0, 7, 'E', CASE p WHEN 'SRV' THEN 'SER' ELSE 'PRO' END, 'SIN', 'FAM', 'SUB', 'MAR'
  FROM (VALUES ('P1', 'P'), ('P2', 'B'), ('P3', 'S'), ('SRV', 'P'), ('NOM', 'P')) v(p, t);
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
SELECT 'REP', p, 'UNI', 'UNI', 1, 'A' FROM unnest(ARRAY['P1', 'P2', 'P3', 'SRV', 'NOM']) p;
INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('REP', 'B1', 'Uno'), ('REP', 'B2', 'Dos');
INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)
VALUES ('REP', 'B1', 'U1', 'Uno'), ('REP', 'B2', 'U1', 'Uno');
INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,
                                SUGERENCIA_DE_COMPRA)
VALUES ('REP', 'ENT', 'Entrada', 'E', 0), ('REP', 'SAL', 'Salida', 'S', 0);
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_COS)
VALUES (qev_usuario(), 'Quien', 'Prueba', 1)
ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_COS = 1;

-- One line at location U1, its entry cost written while pending as the income does, authorised
-- unless told otherwise, in the order of the calls.
CREATE FUNCTION pg_temp.mov(bodega char, tipo char, fecha timestamp, producto char, cantidad numeric,
                            costo numeric DEFAULT NULL, autoriza boolean DEFAULT true) RETURNS integer
    LANGUAGE plpgsql AS $$
DECLARE
    n integer;
BEGIN
    n := in_movimiento_crea('REP', bodega, tipo, fecha, NULL, NULL,
                            ARRAY[('U1', producto, 'UNI', cantidad)]::in_linea_movimiento[]);
    UPDATE IN_MOVIMIENTO_DET d SET COSTO_UNITARIO_ST = costo
     WHERE d.CODIGO_EMPRESA = 'REP' AND d.CODIGO_BODEGA = bodega AND d.CODIGO_TIPO_MOVIMIENTO = tipo
       AND d.NUMERO_MOVIMIENTO = n AND costo IS NOT NULL;
    IF autoriza THEN
        PERFORM in_movimiento_aplica('REP', bodega, tipo, n);
    END IF;
    RETURN n;
END
$$;

-- A product of REP of that cost type, active cost 7, with its unit UNI.
CREATE FUNCTION pg_temp.producto(codigo char, tipo char) RETURNS void
    LANGUAGE sql AS $$
    INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_PROMEDIO, COSTO_ACTIVO,
                             SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA,
                             CODIGO_MARCA)
    VALUES ('REP', codigo, 'Producto ' || rtrim(codigo), tipo, 0, 7, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR');
    INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
    VALUES ('REP', codigo, 'UNI', 'UNI', 1, 'A');
$$;

SELECT pg_temp.mov('B1', 'ENT', '2024-02-10 08:00', 'P1', 10, 5);        -- average 5
SELECT pg_temp.mov('B2', 'ENT', '2024-02-20 08:00', 'P1', 10, 7);        -- 6
SELECT pg_temp.mov('B1', 'ENT', '2024-03-01 00:00:00', 'P1', 5, 9);      -- 6.6, first second of the month
SELECT pg_temp.mov('B1', 'SAL', '2024-03-15 10:00', 'P1', 3);            -- at 6.6
SELECT pg_temp.mov('B1', 'SAL', '2024-03-31 23:59:59', 'P1', 2);         -- last second of the month
SELECT pg_temp.mov('B1', 'ENT', '2024-04-01 00:00:00', 'P1', 4, 10);     -- 172 / 24
SELECT pg_temp.mov('B1', 'ENT', '2024-03-20 10:00', 'P1', 100, 1, false); -- pending: never counted
SELECT pg_temp.mov('B1', 'ENT', '2024-02-05 08:00', 'P2', 10, 4);        -- B1 at 4
SELECT pg_temp.mov('B2', 'ENT', '2024-02-06 08:00', 'P2', 10, 8);        -- B2 at 8, company 6
SELECT pg_temp.mov('B1', 'SAL', '2024-03-10 10:00', 'P2', 5);            -- at B1's 4
SELECT pg_temp.mov('B1', 'ENT', '2024-02-01 08:00', 'P3', 2);            -- at the active cost 7

SELECT pg_temp.comprueba_fila(round(COSTO_PROMEDIO, 6) = 7.166667, 'the company average the engine leaves: ' || COSTO_PROMEDIO)
  FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'REP' AND CODIGO_PRODUCTO = 'P1';
SELECT pg_temp.comprueba_filas(3, d.COSTO_PROMEDIO_BP = c.bp, format('warehouse average after the line %s %s: %s', c.bodega, c.tipo, d.COSTO_PROMEDIO_BP))
  FROM (VALUES ('B1', 'ENT', 4), ('B2', 'ENT', 8), ('B1', 'SAL', 4)) c(bodega, tipo, bp)
  JOIN IN_MOVIMIENTO_DET d ON d.CODIGO_EMPRESA = 'REP' AND d.CODIGO_BODEGA = c.bodega
   AND d.CODIGO_TIPO_MOVIMIENTO = c.tipo AND d.CODIGO_PRODUCTO = 'P2';

-- The rows a kardex query returns as text, one card (warehouse/product:rows) after another.
CREATE FUNCTION pg_temp.tarjetas(consulta text) RETURNS text
    LANGUAGE plpgsql AS $$
DECLARE
    t text;
BEGIN
    EXECUTE format($q$SELECT coalesce(string_agg(t, ' ' ORDER BY t), '')
                        FROM (SELECT rtrim(CODIGO_BODEGA) || '/' || rtrim(CODIGO_PRODUCTO) || ':' || count(*) AS t
                                FROM (%s) k GROUP BY CODIGO_BODEGA, CODIGO_PRODUCTO) x$q$, consulta) INTO t;
    RETURN t;
END
$$;

-- Which cards a call prints, and how many rows each.
DO $$
DECLARE
    c record;
    obtenido text;
BEGIN
    FOR c IN SELECT * FROM (VALUES
        ('all bounds Null, March', $c$SELECT * FROM in_rpt_kardex('REP', NULL, NULL, NULL, NULL, '2024-03-01', '2024-03-31', 0, 0)$c$,
         'B1/P1:4 B1/P2:2'),
        ('services without lines need sin_existencia', $c$SELECT * FROM in_rpt_kardex('REP', NULL, NULL, NULL, NULL, '2024-03-01', '2024-03-31', 0, 1)$c$,
         'B1/P1:4 B1/P2:2'),
        ('sin_existencia: every product of the bounds', $c$SELECT * FROM in_rpt_kardex('REP', NULL, NULL, NULL, NULL, '2024-03-01', '2024-03-31', 1, 0)$c$,
         'B1/NOM:1 B1/P1:4 B1/P2:2 B1/P3:1 B2/NOM:1 B2/P1:1 B2/P2:1 B2/P3:1'),
        ('sin_existencia and services', $c$SELECT * FROM in_rpt_kardex('REP', NULL, NULL, NULL, NULL, '2024-03-01', '2024-03-31', 1, 1)$c$,
         'B1/NOM:1 B1/P1:4 B1/P2:2 B1/P3:1 B1/SRV:1 B2/NOM:1 B2/P1:1 B2/P2:1 B2/P3:1 B2/SRV:1'),
        ('equal product bounds', $c$SELECT * FROM in_rpt_kardex('REP', NULL, NULL, 'P2', 'P2', '2024-03-01', '2024-03-31', 1, 1)$c$,
         'B1/P2:2 B2/P2:1'),
        ('bounds compared trimmed', $c$SELECT * FROM in_rpt_kardex('REP', ' B2 ', 'B2', ' P1', 'P1  ', '2024-02-01', '2024-03-31', 0, 0)$c$,
         'B2/P1:2'),
        ('blank bounds are no bounds', $c$SELECT * FROM in_rpt_kardex('REP', '  ', '', '   ', NULL, '2024-03-01', '2024-03-31', 0, 0)$c$,
         'B1/P1:4 B1/P2:2'),
        ('a slash in a code stays a code', $c$SELECT * FROM in_rpt_kardex('REP', NULL, NULL, '1/2/3', '1/2/3', NULL, NULL, 1, 1)$c$,
         ''),
        ('the day before the last second', $c$SELECT * FROM in_rpt_kardex('REP', 'B1', 'B1', 'P1', 'P1', '2024-03-01', '2024-03-30', 0, 0)$c$,
         'B1/P1:3'),
        ('the next month''s first second', $c$SELECT * FROM in_rpt_kardex('REP', 'B1', 'B1', 'P1', 'P1', '2024-04-01', '2024-04-01', 0, 0)$c$,
         'B1/P1:2'),
        ('no date bounds: every authorised line', $c$SELECT * FROM in_rpt_kardex('REP', NULL, NULL, 'P1', 'P1', NULL, NULL, 0, 0)$c$,
         'B1/P1:6 B2/P1:2'),
        ('dates inverted', $c$SELECT * FROM in_rpt_kardex('REP', NULL, NULL, NULL, NULL, '2024-03-31', '2024-03-01', 0, 0)$c$,
         ''),
        ('another company''s code', $c$SELECT * FROM in_rpt_kardex('XXX', NULL, NULL, NULL, NULL, NULL, NULL, 1, 1)$c$,
         '')
      ) v(que, llamada, esperado) LOOP
        obtenido := pg_temp.tarjetas(c.llamada);
        PERFORM pg_temp.comprueba(obtenido = c.esperado, format('kardex cards, %s: %s', c.que, obtenido));
    END LOOP;
END
$$;

-- One card's rows: opening balance, the lines of the month in order with the running balance and
-- value (the opening at the company average in force on the 1st, the last line of February in B2).
SELECT pg_temp.comprueba_filas(4, (k.FECHA, k.CODIGO_TIPO_MOVIMIENTO, k.ENTRADA_ST, k.SALIDA_ST, k.SALDO_ST, k.COSTO_UNITARIO,
                                k.COSTO_TOTAL, k.SALDO_VALOR)
                               IS NOT DISTINCT FROM (e.fecha::timestamp, e.tipo::char(5), e.entrada::numeric, e.salida::numeric,
                                                     e.saldo::numeric, e.costo::numeric, e.total::numeric, e.valor::numeric),
                               format('kardex row %s: %s', e.orden, k))
  FROM (VALUES
    (0, '2024-03-01 00:00:00', NULL, 0, 0, 10, 6, NULL, 60),
    (1, '2024-03-01 00:00:00', 'ENT', 5, 0, 15, 9, 45, 99),
    (2, '2024-03-15 10:00:00', 'SAL', 0, 3, 12, 6.6, 19.8, 79.2),
    (3, '2024-03-31 23:59:59', 'SAL', 0, 2, 10, 6.6, 13.2, 66)
  ) e(orden, fecha, tipo, entrada, salida, saldo, costo, total, valor)
  LEFT JOIN in_rpt_kardex('REP', 'B1', 'B1', 'P1', 'P1', '2024-03-01', '2024-03-31', 0, 0) k ON k.ORDEN = e.orden;

-- Valuation by cost type, and a line older than the warehouse average (Null: the company's in
-- force then, 6 after B2's entry).
CREATE TEMP TABLE valuacion (que text, antes boolean, producto text, orden int, valor numeric);
INSERT INTO valuacion VALUES
    ('warehouse average', false, 'P2', 0, 40), ('warehouse average', false, 'P2', 1, 20),
    ('line without it', true, 'P2', 0, 60), ('line without it', true, 'P2', 1, 20),
    ('active cost', false, 'P3', 0, 14);
DO $$
DECLARE
    c record;
    v numeric;
BEGIN
    FOR c IN SELECT * FROM valuacion ORDER BY antes, producto, orden LOOP
        IF c.antes THEN
            -- As a line authorised before the column existed (the guard keeps authorised lines).
            SET LOCAL session_replication_role = replica;
            UPDATE IN_MOVIMIENTO_DET SET COSTO_PROMEDIO_BP = NULL
             WHERE CODIGO_EMPRESA = 'REP' AND CODIGO_BODEGA = 'B1' AND CODIGO_TIPO_MOVIMIENTO = 'ENT' AND CODIGO_PRODUCTO = 'P2';
            SET LOCAL session_replication_role = origin;
            -- Such lines' figures are made from them when the database is brought up to date.
            PERFORM in_kardex_rehace('REP');
        END IF;
        SELECT SALDO_VALOR INTO v FROM in_rpt_kardex('REP', 'B1', 'B1', c.producto, c.producto, '2024-03-01', '2024-03-31', 1, 0)
         WHERE ORDEN = c.orden;
        PERFORM pg_temp.comprueba(v = c.valor, format('%s: %s row %s valued %s', c.que, c.producto, c.orden, v));
    END LOOP;
END
$$;
SET LOCAL session_replication_role = replica;
UPDATE IN_MOVIMIENTO_DET SET COSTO_PROMEDIO_BP = 4
 WHERE CODIGO_EMPRESA = 'REP' AND CODIGO_BODEGA = 'B1' AND CODIGO_TIPO_MOVIMIENTO = 'ENT' AND CODIGO_PRODUCTO = 'P2';
SET LOCAL session_replication_role = origin;
SELECT in_kardex_rehace('REP');

-- Against the ledger: each card's last balance is the warehouse's stock, and its value the stock
-- at the average the ledger holds (the company's for P1 in B1, whose line is the product's last).
SELECT pg_temp.comprueba_filas(4, k.SALDO_ST = b.DISPONIBLE_BP + b.RESERVA_BP
                               AND k.SALDO_VALOR = round(k.SALDO_ST * CASE p.TIPO_COSTO WHEN 'B' THEN b.COSTO_BP
                                                                                        WHEN 'S' THEN p.COSTO_ACTIVO
                                                                                        ELSE p.COSTO_PROMEDIO END, 10),
                               format('last kardex row against the ledger: %s', k))
  FROM (SELECT DISTINCT ON (CODIGO_BODEGA, CODIGO_PRODUCTO) * FROM in_rpt_kardex('REP', NULL, NULL, NULL, NULL, NULL, NULL, 0, 0)
         ORDER BY CODIGO_BODEGA, CODIGO_PRODUCTO, ORDEN DESC) k
  JOIN IN_BODEGA_PRODUCTO b ON b.CODIGO_EMPRESA = 'REP' AND b.CODIGO_BODEGA = k.CODIGO_BODEGA AND b.CODIGO_PRODUCTO = k.CODIGO_PRODUCTO
  JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = 'REP' AND p.CODIGO_PRODUCTO = k.CODIGO_PRODUCTO
 WHERE NOT (k.CODIGO_BODEGA = 'B2' AND k.CODIGO_PRODUCTO = 'P1');
SELECT pg_temp.comprueba(count(*) = 5, 'every card with lines: ' || count(*))
  FROM in_rpt_kardex('REP', NULL, NULL, NULL, NULL, NULL, NULL, 0, 0) WHERE ORDEN = 0;

-- Inventory value at the end of a date: the stock then at the average then.
CREATE FUNCTION pg_temp.valores(consulta text) RETURNS text
    LANGUAGE plpgsql AS $$
DECLARE
    t text;
BEGIN
    EXECUTE format($q$SELECT coalesce(string_agg(format('%%s/%%s:%%s*%%s=%%s', rtrim(CODIGO_BODEGA), rtrim(CODIGO_PRODUCTO),
                                                        EXISTENCIA_ST::float8, round(COSTO_UNITARIO, 4)::float8,
                                                        round(VALOR, 4)::float8),
                                                 ' ' ORDER BY CODIGO_BODEGA, CODIGO_PRODUCTO), '')
                        FROM (%s) v$q$, consulta) INTO t;
    RETURN t;
END
$$;
DO $$
DECLARE
    c record;
    obtenido text;
BEGIN
    FOR c IN SELECT * FROM (VALUES
        ('end of February', $c$SELECT * FROM in_rpt_valor_inventario('REP', NULL, NULL, NULL, NULL, '2024-02-29', 0)$c$,
         'B1/P1:10*6=60 B1/P2:10*4=40 B1/P3:2*7=14 B2/P1:10*6=60 B2/P2:10*8=80'),
        ('end of March: the line at 23:59:59 in, pending out', $c$SELECT * FROM in_rpt_valor_inventario('REP', 'B1', 'B1', 'P1', 'P2', '2024-03-31', 0)$c$,
         'B1/P1:10*6.6=66 B1/P2:5*4=20'),
        ('now', $c$SELECT * FROM in_rpt_valor_inventario('REP', NULL, NULL, 'P1', 'P1', NULL, 0)$c$,
         'B1/P1:14*7.1667=100.3333 B2/P1:10*7.1667=71.6667'),
        ('before any line', $c$SELECT * FROM in_rpt_valor_inventario('REP', NULL, NULL, NULL, NULL, '2024-01-31', 0)$c$,
         ''),
        ('before any line, sin_existencia', $c$SELECT * FROM in_rpt_valor_inventario('REP', 'B2', 'B2', NULL, NULL, '2024-01-31', 1)$c$,
         'B2/NOM:0*0=0 B2/P1:0*0=0 B2/P2:0*0=0 B2/P3:0*7=0')
      ) v(que, llamada, esperado) LOOP
        obtenido := replace(pg_temp.valores(c.llamada), '*=', '*0=');
        PERFORM pg_temp.comprueba(obtenido = c.esperado, format('inventory value, %s: %s', c.que, obtenido));
    END LOOP;
END
$$;
-- Now: the ledger's stock at the ledger's averages.
SELECT pg_temp.comprueba_filas(5, v.EXISTENCIA_ST IS NOT DISTINCT FROM b.DISPONIBLE_BP + b.RESERVA_BP
                               AND v.VALOR IS NOT DISTINCT FROM round((b.DISPONIBLE_BP + b.RESERVA_BP)
                                   * CASE p.TIPO_COSTO WHEN 'B' THEN b.COSTO_BP WHEN 'S' THEN p.COSTO_ACTIVO ELSE p.COSTO_PROMEDIO END, 10),
                               format('value now against the ledger: %s %s', b.CODIGO_BODEGA, b.CODIGO_PRODUCTO))
  FROM IN_BODEGA_PRODUCTO b
  JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = b.CODIGO_EMPRESA AND p.CODIGO_PRODUCTO = b.CODIGO_PRODUCTO
  LEFT JOIN in_rpt_valor_inventario('REP', NULL, NULL, NULL, NULL, NULL, 0) v ON v.CODIGO_BODEGA = b.CODIGO_BODEGA
   AND v.CODIGO_PRODUCTO = b.CODIGO_PRODUCTO
 WHERE b.CODIGO_EMPRESA = 'REP' AND b.DISPONIBLE_BP + b.RESERVA_BP <> 0;

-- Without COS the routines withhold every cost.
UPDATE GN_USUARIO SET PERMITE_COS = 0 WHERE USUARIO = qev_usuario();
SELECT pg_temp.comprueba(count(*) > 0 AND count(COSTO_UNITARIO) + count(COSTO_TOTAL) + count(SALDO_VALOR) = 0,
                         'kardex without COS') FROM in_rpt_kardex('REP', NULL, NULL, NULL, NULL, '2024-03-01', '2024-03-31', 1, 1);
SELECT pg_temp.comprueba(count(*) > 0 AND count(COSTO_UNITARIO) + count(VALOR) = 0,
                         'inventory value without COS') FROM in_rpt_valor_inventario('REP', NULL, NULL, NULL, NULL, NULL, 1);
UPDATE GN_USUARIO SET PERMITE_COS = 1 WHERE USUARIO = qev_usuario();

CREATE ROLE qev_rep_usuario LOGIN IN ROLE qev_usuarios;
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) VALUES ('qev_rep_usuario', 'Usuario', 'Reportes');
INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('qev_rep_usuario', 'REP');
DO $$
DECLARE
    filas text;
    ajena text;
    otra text;
BEGIN
    SET LOCAL SESSION AUTHORIZATION qev_rep_usuario;
    SELECT pg_temp.tarjetas($c$SELECT * FROM in_rpt_kardex('REP', NULL, NULL, 'P1', 'P1', '2024-03-01', '2024-03-31', 0, 0)$c$)
           || ' ' || (SELECT count(*) FROM in_rpt_valor_inventario('REP', NULL, NULL, 'P1', 'P1', NULL, 0)) || ' '
           || (SELECT count(*) FROM in_rpt_kardex('REP', NULL, NULL, 'P1', 'P1', '2024-03-01', '2024-03-31', 0, 0)
                WHERE SALDO_VALOR IS NOT NULL) INTO filas;
    otra := pg_temp.error_de($c$SELECT * FROM in_rpt_kardex('DOC', NULL, NULL, NULL, NULL, NULL, NULL, 0, 0)$c$);
    RESET SESSION AUTHORIZATION;
    PERFORM pg_temp.comprueba(filas = 'B1/P1:4 2 0', 'a user reads the rows, without costs: ' || filas);
    PERFORM pg_temp.comprueba(otra = 'P0001 El usuario qev_rep_usuario no tiene acceso a la empresa DOC',
                              'a company the user may not reach: ' || otra);
END
$$;

-- A line dated in the past but authorised later takes its date's place in the average: entries
-- 10@10 on the 4th, 10@20 on the 7th, then 10@40 dated the 5th. The value now is the ledger's 700
-- (average 70/3, not the 15 the 7th's line stored), 500 at the end of the 5th (20 at 25); the
-- kardex's balances agree.
UPDATE GN_USUARIO SET PERMITE_COS = 1 WHERE USUARIO = qev_usuario();
SELECT pg_temp.producto('ATR', 'P');
SELECT pg_temp.mov('B1', 'ENT', '2024-05-04 08:00', 'ATR', 10, 10);
SELECT pg_temp.mov('B1', 'ENT', '2024-05-07 08:00', 'ATR', 10, 20);
SELECT pg_temp.mov('B1', 'ENT', '2024-05-05 08:00', 'ATR', 10, 40);
DO $$
DECLARE
    c record;
    v numeric;
BEGIN
    FOR c IN SELECT * FROM (VALUES ('now', NULL::date, 700), ('end of the 5th', '2024-05-05', 500)) x(que, fecha, valor) LOOP
        SELECT round(VALOR, 2) INTO v FROM in_rpt_valor_inventario('REP', 'B1', 'B1', 'ATR', 'ATR', c.fecha, 0);
        PERFORM pg_temp.comprueba(v = c.valor, format('value in date order, %s: %s', c.que, v));
    END LOOP;
END
$$;
SELECT pg_temp.comprueba_fila(k = '0 100 500 700', 'kardex balances in date order: ' || k)
  FROM (SELECT string_agg(trim_scale(round(SALDO_VALOR, 2))::text, ' ' ORDER BY ORDEN) AS k
          FROM in_rpt_kardex('REP', 'B1', 'B1', 'ATR', 'ATR', '2024-05-01', '2024-05-31', 0, 0)) x;
