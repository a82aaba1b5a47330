-- The till's sale: pricing on the till's copies, the header and line saves, re-pricing, totals,
-- reservations with the stock copy, and who may save.

\set ON_ERROR_STOP 1
GRANT EXECUTE ON FUNCTION pg_temp.comprueba(boolean, text), pg_temp.estado_de(text), pg_temp.error_de(text) TO PUBLIC;

INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL,
                          PORCENTAJE_IMPUESTO, IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM,
                          UNIDAD_MEDIDA_ST, MONEDA_BASE, MONEDA_DOLAR, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)
VALUES ('E01', 'Empresa', '1', 'S01', 'Central', 12, 'S', 'S', 'N', 'S', 'UNI', 'GTQ', 'USD', 100, 'N');
INSERT INTO PV_MONEDA VALUES ('E01', 'GTQ', 'Quetzal', 'Q', 1), ('E01', 'USD', 'Dólar', '$', 7.75),
                             ('E01', 'EUR', 'Euro', 'E', 8.5);
INSERT INTO PV_NIVEL_PRECIO VALUES ('E01', 'PUB', 'Público', 10, NULL, NULL), ('E01', 'MAY', 'Mayoreo', 5, 12, 1000),
                                   ('E01', 'DIS', 'Distribuidor', 3, 500, NULL);
INSERT INTO PV_PRODUCTO VALUES ('E01', 'P1', 'Uno', '7401', NULL, 0, 2, 'N', 0, 'P'),
                               ('E01', 'P2', 'Dos exento', '7402', NULL, 0, 2, 'S', 0, 'P');
INSERT INTO PV_PRODUCTO_UM VALUES ('E01', 'P1', 'UNI', 'Unidad', 1), ('E01', 'P1', 'CJ', 'Caja', 12),
                                  ('E01', 'P1', 'CERO', 'Sin factor', 0), ('E01', 'P2', 'UNI', 'Unidad', 1);
INSERT INTO PV_LISTA_PRECIO VALUES ('E01', 'P1', 'UNI', 'GTQ', 'PUB', 10), ('E01', 'P1', 'UNI', 'GTQ', 'MAY', 9),
                                   ('E01', 'P1', 'UNI', 'USD', 'PUB', 1.5), ('E01', 'P2', 'UNI', 'GTQ', 'PUB', 5);
INSERT INTO PV_BODEGA VALUES ('E01', 'B1', 'Del punto', NULL, NULL, 1), ('E01', 'B2', 'Ajena', NULL, NULL, 0);
INSERT INTO PV_UBICACION VALUES ('E01', 'B1', 'U1', 'Uno', NULL), ('E01', 'B1', 'U2', 'Dos', NULL),
                                ('E01', 'B2', 'X1', 'Ajena', NULL);
INSERT INTO PV_CLIENTE (CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, EXENTO_IVA, CODIGO_MONEDA)
VALUES ('E01', '123', 0, 'Cliente', 'N', 'GTQ'), ('E01', 'EXE', 0, 'Exento', 'S', 'USD');

-- Pricing: the document's level or (CANT_BASE_DE_PRECIO 'S') the one of the quantity; the
-- currency's row, else the base one's over the rate; another unit's only with DEDUCE_PRECIO_UM 'S'.
CREATE TEMPORARY TABLE precios (base char(1), deduce char(1), producto text, um text, moneda text, nivel text,
                                cantidad numeric, esperado text);
INSERT INTO precios VALUES
    ('N', 'S', 'P1', 'UNI', 'GTQ', 'PUB', 1, '10.0000/S'),
    ('N', 'S', 'P1', 'UNI', 'GTQ', 'MAY', 1, '9.0000/S'),
    ('N', 'S', 'P1', 'UNI', 'GTQ', NULL, 1, '10.0000/S'),         -- Null: the greatest hierarchy
    ('N', 'S', 'P1', 'UNI', 'USD', 'PUB', 1, '1.5000/S'),         -- the currency's own row
    ('N', 'S', 'P1', 'UNI', 'EUR', 'PUB', 1, '1.18/S'),           -- 10 / 8.5 to the product's decimals
    ('N', 'S', 'P1', 'CJ', 'GTQ', 'PUB', 1, '120.00/S'),          -- the unit's price deduced
    ('N', 'N', 'P1', 'CJ', 'GTQ', 'PUB', 1, 'P0001'),
    ('N', 'S', 'P1', 'UNI', 'GTQ', 'XXX', 1, 'P0001'),
    ('S', 'S', 'P1', 'UNI', 'GTQ', 'PUB', 24, '9.0000/S'),        -- 24 is within MAY's range
    ('S', 'S', 'P1', 'CJ', 'GTQ', 'PUB', 24, '108.00/S'),         -- 2 boxes are 24 units: MAY, deduced
    ('S', 'S', 'P1', 'UNI', 'GTQ', 'PUB', 1, '10.0000/S'),        -- no range: the document's
    ('S', 'S', 'P1', 'UNI', 'GTQ', NULL, 1, '10.0000/S'),
    ('S', 'S', 'P1', 'UNI', 'GTQ', 'PUB', 600, 'P0001');          -- MAY and DIS: the lower hierarchy, DIS, has no row
CREATE FUNCTION pg_temp.precio(c precios) RETURNS text
    LANGUAGE plpgsql AS $$
BEGIN
    UPDATE PV_PARAMETRO SET CANT_BASE_DE_PRECIO = c.base, DEDUCE_PRECIO_UM = c.deduce;
    RETURN (SELECT p.precio || '/' || p.iva_en_precio FROM pv_precio_int('E01', c.producto, c.um, c.moneda, c.nivel, c.cantidad) p);
EXCEPTION WHEN OTHERS THEN
    RETURN SQLSTATE;
END
$$;
SELECT pg_temp.comprueba_filas(13, pg_temp.precio(c) = c.esperado, format('price %s gives %s', c, pg_temp.precio(c))) FROM precios c;
SELECT pg_temp.comprueba(pg_temp.error_de($$SELECT pv_precio_int('E01', 'P1', 'UNI', 'GTQ', 'XXX', 1)$$)
                         = 'P0001 No existe precio del producto P1 en la unidad UNI (nivel XXX, moneda GTQ) en la lista vigente',
                         'the missing price names product, unit, level and currency');
-- A line priced from a header (its own read of the list's row, pv_precio_int otherwise) takes the
-- same unit price in every case, and is refused where pricing is.
CREATE FUNCTION pg_temp.precio_linea(c precios) RETURNS text
    LANGUAGE plpgsql AS $$
DECLARE
    e PV_FACTURA_ENC;
BEGIN
    UPDATE PV_PARAMETRO SET CANT_BASE_DE_PRECIO = c.base, DEDUCE_PRECIO_UM = c.deduce;
    e.CODIGO_EMPRESA := 'E01';
    e.NIT_CLIENTE := '123';
    e.CODIGO_CLIENTE := 0;
    e.PORCENTAJE_IVA := 12;
    e.DESCUENTO_TRANSACCION := 0;
    e.CODIGO_MONEDA := c.moneda;
    e.CODIGO_NIVEL_PRECIO := c.nivel;
    RETURN (SELECT CASE WHEN l.cantidad_st = c.cantidad THEN l.precio_um::text ELSE 'cantidad ' || l.cantidad_st END
              FROM PV_PRODUCTO_UM u
             CROSS JOIN LATERAL pv_factura_linea(e, c.producto, c.um, c.cantidad / u.FACTOR_CONVERSION, NULL) l
             WHERE u.CODIGO_EMPRESA = 'E01' AND u.CODIGO_PRODUCTO = c.producto AND u.CODIGO_UM = c.um);
EXCEPTION WHEN OTHERS THEN
    RETURN SQLSTATE;
END
$$;
SELECT pg_temp.comprueba_filas(13, pg_temp.precio_linea(c)
                                   = CASE WHEN c.esperado LIKE '%/%' THEN split_part(c.esperado, '/', 1) ELSE c.esperado END,
                               format('line %s priced %s', c, pg_temp.precio_linea(c)))
  FROM precios c;
-- A price as sold with the parameters' row handed in (a voucher's line, goods taken back) takes the
-- same unit price in every case, and is refused where pricing is; the list's row read with the
-- product prices it without pv_precio_int where that routine would take the row as it is (a level
-- given, not by quantity).
SAVEPOINT precio_vendido;
SET LOCAL track_functions = 'pl';
CREATE FUNCTION pg_temp.precio_vendido(c precios) RETURNS text
    LANGUAGE plpgsql AS $$
DECLARE
    a       PV_PARAMETRO;
    llamada bigint;
    p       record;
BEGIN
    UPDATE PV_PARAMETRO SET CANT_BASE_DE_PRECIO = c.base, DEDUCE_PRECIO_UM = c.deduce;
    SELECT * INTO a FROM PV_PARAMETRO WHERE CODIGO_EMPRESA = 'E01';
    llamada := coalesce(pg_stat_get_xact_function_calls('pv_precio_int'::regproc), 0);
    SELECT q.precio_um, q.cantidad_st INTO p
      FROM PV_PRODUCTO_UM u
     CROSS JOIN LATERAL pv_precio('E01', 'S01', c.producto, c.um, c.moneda, c.nivel, c.cantidad / u.FACTOR_CONVERSION, 1, a) q
     WHERE u.CODIGO_EMPRESA = 'E01' AND u.CODIGO_PRODUCTO = c.producto AND u.CODIGO_UM = c.um;
    RETURN CASE WHEN p.cantidad_st = c.cantidad THEN p.precio_um::text ELSE 'cantidad ' || p.cantidad_st END
           || ' ' || (coalesce(pg_stat_get_xact_function_calls('pv_precio_int'::regproc), 0) - llamada);
EXCEPTION WHEN OTHERS THEN
    RETURN SQLSTATE;
END
$$;
SELECT pg_temp.comprueba_filas(13, pg_temp.precio_vendido(c)
                                   = CASE WHEN c.esperado LIKE '%/%'
                                          THEN split_part(c.esperado, '/', 1) || ' '
                                               || CASE WHEN c.base = 'N' AND c.nivel IS NOT NULL
                                                            AND EXISTS (SELECT FROM PV_LISTA_PRECIO l
                                                                         WHERE l.CODIGO_PRODUCTO = c.producto AND l.CODIGO_UM = c.um
                                                                           AND l.CODIGO_MONEDA = c.moneda
                                                                           AND l.CODIGO_NIVEL_PRECIO = c.nivel)
                                                       THEN '0' ELSE '1' END
                                          ELSE c.esperado END,
                               format('price as sold %s gives %s', c, pg_temp.precio_vendido(c)))
  FROM precios c;
SELECT pg_temp.comprueba(count(*) = 3, 'three of the cases are priced by the list''s row read with the product')
  FROM precios c
 WHERE pg_temp.precio_vendido(c) LIKE '% 0';
ROLLBACK TO SAVEPOINT precio_vendido;
UPDATE PV_PARAMETRO SET CANT_BASE_DE_PRECIO = 'N', DEDUCE_PRECIO_UM = 'S';

-- The header: IVA and rates are the database's whatever is sent; the discounts' bounds and sum.
-- An administrator may grant the customer's discount; the device's and the transaction's sent are
-- not used (db/tests/till/descuentos.sql: a cashier's sale).
CALL abc_pv_factura_enc(1, 'E01', 'S01', 1, 'CAJ01', '2026-03-02', 99, 0, 0, 0, '123', 0, 'PUB', 'V1', 'USD', 5, 5, 5,
                        0, 'Cliente', 'Ciudad');
SELECT pg_temp.comprueba_fila(PORCENTAJE_IVA = 12 AND TASA_MONEDA_BASE = 7.75 AND TASA_CLIENTE = 7.75 AND TASA_DOLAR = 1
                              AND ESTADO_FACTURA = 'P' AND USUARIO_CREACION = qev_usuario() AND ACTUALIZADO_A_CENTRAL = 0,
                              'the header takes IVA, rates, state and creator from the database')
  FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1;
CREATE TEMPORARY TABLE descuentos (n int, cliente numeric, dispositivo numeric, transaccion numeric, esperado text);
INSERT INTO descuentos VALUES (1, 0, 0, 0, 'ok 0/0/0'), (2, 100, 0, 100, 'ok 100/0/100'), (3, 60, 40, 100, 'ok 60/0/60'),
                              (4, 100.001, 0, 100.001, 'P0001 60/0/60'), (5, -1, 0, -1, 'P0001 60/0/60'),
                              (6, 5, 2, 8, 'ok 5/0/5'), (7, 0, 101, 101, 'ok 0/0/0');
CREATE FUNCTION pg_temp.descuentos() RETURNS void LANGUAGE plpgsql AS $f$
DECLARE
    d record;
    r text;
BEGIN
    FOR d IN SELECT * FROM descuentos ORDER BY n LOOP
        r := pg_temp.estado_de(format($$CALL abc_pv_factura_enc(3, 'E01', 'S01', 1, 'CAJ01', '2026-03-02', 12, %s, %s, %s,
                                                                '123', 0, 'PUB', 'V1', 'USD')$$,
                                      d.cliente, d.dispositivo, d.transaccion));
        SELECT r || ' ' || concat_ws('/', trim_scale(DESCUENTO_CLIENTE), trim_scale(DESCUENTO_DISPOSITIVO),
                                     trim_scale(DESCUENTO_TRANSACCION))
          INTO r FROM PV_FACTURA_ENC WHERE SECUENCIA_INGRESO = 1;
        PERFORM pg_temp.comprueba(r = d.esperado, format('discounts %s/%s/%s give %s', d.cliente, d.dispositivo,
                                                         d.transaccion, r));
    END LOOP;
END
$f$;
SELECT pg_temp.descuentos();
SELECT pg_temp.comprueba_filas(3, pg_temp.error_de(format('CALL abc_pv_factura_enc(%s, %L, %L, 1)', m, 'E01', 'S01'))
                               = 'P0001 Modo de mantenimiento no válido: ' || m, 'the save refuses mode ' || m)
  FROM unnest(ARRAY['0', '4', 'NULL']) m;
SELECT pg_temp.comprueba(pg_temp.error_de($$CALL abc_pv_factura_enc(3, 'E01', 'S01', 1, 'CAJ01', '2026-03-02', 12, 101, 0, 101,
                                                                     '123', 0, 'PUB', 'V1', 'USD')$$)
                         = 'P0001 Los descuentos del cliente (101 %) y del dispositivo (0 %) deben estar entre 0 y 100 % y su suma no pasar de 100 %',
                         'the discounts'' message');
SELECT pg_temp.comprueba(pg_temp.estado_de($$CALL abc_pv_factura_enc(1, 'E01', 'S01', 1, 'CAJ01', '2026-03-02', 12, 0, 0, 0,
                                                                      '123', 0, 'PUB', 'V1', 'GTQ')$$) = '23505',
                         'a sequence is taken once');
SELECT pg_temp.comprueba(pv_factura_secuencia('E01', 'S01') = 2 AND pv_factura_secuencia('E01', 'S02') = 1,
                         'the next sequence is the branch''s');

-- Lines: a line keeps its CORR_INGRESO, a new one takes the next; quantity, unit and product
-- refused with their messages; a discount sent replaces the product's.
CALL abc_pv_factura_enc(3, 'E01', 'S01', 1, 'CAJ01', '2026-03-02', 12, 0, 0, 0, '123', 0, 'PUB', 'V1', 'GTQ');
CALL abc_pv_factura_det('E01', 'S01', 1, NULL, NULL, NULL, NULL, NULL, 'P1', 'UNI', 2, NULL, NULL);
CALL abc_pv_factura_det('E01', 'S01', 1, NULL, NULL, NULL, NULL, NULL, 'P2', 'UNI', 1, NULL, NULL);
CALL abc_pv_factura_det('E01', 'S01', 1, NULL, NULL, NULL, NULL, NULL, 'P1', 'UNI', 3, 1, NULL);
CALL abc_pv_factura_det('E01', 'S01', 1, NULL, NULL, NULL, NULL, NULL, 'P1', 'CJ', 1, NULL, 10);
SELECT pg_temp.comprueba(string_agg(rtrim(CODIGO_PRODUCTO) || '/' || rtrim(CODIGO_UM) || ':' || CORR_INGRESO || ':'
                                    || trim_scale(CANTIDAD_UM) || ':' || trim_scale(CANTIDAD_ST) || ':' || VALOR_TOTAL || ':'
                                    || VALOR_IVA || ':' || DESCUENTO_PRODUCTO, ' ' ORDER BY CORR_INGRESO)
                         = 'P1/UNI:1:3:3:30.0000:3.2100:0.000 P2/UNI:2:1:1:5.0000:0.0000:0.000 P1/CJ:3:1:12:108.0000:11.5700:10.000',
                         'lines: ' || string_agg(rtrim(CODIGO_PRODUCTO) || '/' || CORR_INGRESO || ':' || VALOR_TOTAL, ' '))
  FROM PV_FACTURA_DET WHERE SECUENCIA_INGRESO = 1;
CREATE TEMPORARY TABLE lineas (producto text, um text, cantidad numeric, esperado text);
INSERT INTO lineas VALUES ('P1', 'UNI', 0, 'P0001 La cantidad debe ser mayor que cero'),
                          ('P1', 'UNI', -1, 'P0001 La cantidad debe ser mayor que cero'),
                          ('P1', 'XX', 1, 'P0001 La unidad de medida que ha definido no existe'),
                          ('P1', 'CERO', 1, 'P0001 La unidad de medida que ha definido no existe'),
                          ('ZZ', 'UNI', 1, 'P0001 No existe el producto: ZZ');
SELECT pg_temp.comprueba_filas(5, r = esperado, format('line %s/%s/%s gives %s', producto, um, cantidad, r))
  FROM lineas
 CROSS JOIN LATERAL pg_temp.error_de(format($$CALL abc_pv_factura_det('E01', 'S01', 1, NULL, NULL, NULL, NULL, NULL, %L, %L, %s)$$,
                                            producto, um, cantidad)) r;

-- Totals follow the lines.
SET CONSTRAINTS ALL IMMEDIATE;
SET CONSTRAINTS ALL DEFERRED;
SELECT pg_temp.comprueba_fila(e.MONTO_TOTAL = 143.00 AND (e.MONTO_BRUTO, e.MONTO_DESCUENTO_P, e.MONTO_DESCUENTO_C, e.MONTO_NETO,
                                                       e.MONTO_IVA, e.MONTO_TOTAL)
                                                      = (SELECT sum(VALOR_BRUTO), sum(VALOR_DESCUENTO_P), sum(VALOR_DESCUENTO_C),
                                                                sum(VALOR_NETO), sum(VALOR_IVA), sum(VALOR_TOTAL)
                                                           FROM PV_FACTURA_DET d WHERE d.SECUENCIA_INGRESO = 1),
                              'the six totals are the lines'' sums: ' || e.MONTO_TOTAL)
  FROM PV_FACTURA_ENC e WHERE e.SECUENCIA_INGRESO = 1;

-- The line save writes its sale's totals itself and leaves nothing owed for that sale at commit:
-- after each save the header already holds its lines' sums and the transaction's list of sales
-- whose totals are owed no longer names it; a later statement on the lines (a line deleted) names
-- it again and the commit's totals follow; a save of another sale leaves a sale still owed in the
-- list. Sales 41 and 42, in this one transaction; each step's header compared with its lines.
-- Undone afterwards, so the checks below see only their own sales.
SAVEPOINT totales_de_la_linea;
CREATE FUNCTION pg_temp.totales_venta(secuencia integer) RETURNS text
    LANGUAGE sql AS $$
    SELECT concat_ws(' ', e.MONTO_BRUTO, e.MONTO_DESCUENTO_P, e.MONTO_DESCUENTO_C, e.MONTO_NETO, e.MONTO_IVA, e.MONTO_TOTAL)
           || ' / ' || (SELECT concat_ws(' ', coalesce(sum(d.VALOR_BRUTO), 0), coalesce(sum(d.VALOR_DESCUENTO_P), 0),
                                         coalesce(sum(d.VALOR_DESCUENTO_C), 0), coalesce(sum(d.VALOR_NETO), 0),
                                         coalesce(sum(d.VALOR_IVA), 0), coalesce(sum(d.VALOR_TOTAL), 0))
                          FROM PV_FACTURA_DET d
                         WHERE (d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.SECUENCIA_INGRESO)
                               = (e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.SECUENCIA_INGRESO))
      FROM PV_FACTURA_ENC e WHERE e.CODIGO_EMPRESA = 'E01' AND e.CODIGO_SUCURSAL = 'S01' AND e.SECUENCIA_INGRESO = secuencia
$$;
CREATE FUNCTION pg_temp.debida(secuencia integer) RETURNS boolean
    LANGUAGE sql AS $$
    SELECT EXISTS (SELECT FROM json_array_elements(('[' || coalesce(current_setting('qev.totales_pv_factura_det', true), '')
                                                     || ']')::json) x
                    WHERE (x ->> 2)::integer = secuencia)
$$;
CALL abc_pv_factura_enc(1, 'E01', 'S01', 41, 'CAJ01', '2026-03-02', 12, 0, 0, 0, '123', 0, 'PUB', 'V1', 'GTQ');
CALL abc_pv_factura_enc(1, 'E01', 'S01', 42, 'CAJ01', '2026-03-02', 12, 0, 0, 0, '123', 0, 'PUB', 'V1', 'GTQ');
SET CONSTRAINTS ALL IMMEDIATE;
SET CONSTRAINTS ALL DEFERRED;
CREATE TEMPORARY TABLE pasos_totales (n integer, sentencia text, venta integer, total numeric, debidas text);
INSERT INTO pasos_totales VALUES
    (1, $$SELECT FROM pv_factura_det_graba('E01', 'S01', 41, 'P1', 'UNI', 2)$$, 41, 20, ''),
    -- The same product scanned again, its quantity changed: the line replaced, the sums with it.
    (2, $$SELECT FROM pv_factura_det_graba('E01', 'S01', 41, 'P1', 'UNI', 3)$$, 41, 30, ''),
    (3, $$CALL abc_pv_factura_det('E01', 'S01', 41, NULL, NULL, NULL, NULL, NULL, 'P2', 'UNI', 2)$$, 41, 40, ''),
    (4, $$SELECT FROM pv_factura_det_graba('E01', 'S01', 42, 'P2', 'UNI', 1)$$, 42, 5, ''),
    -- A line deleted afterwards: the sale owed again, its header as it was until the commit's totals.
    (5, $$CALL pv_factura_det_elimina('E01', 'S01', 41, 'P1', 'UNI')$$, 41, 40, '41'),
    -- Another sale's save leaves it owed.
    (6, $$SELECT FROM pv_factura_det_graba('E01', 'S01', 42, 'P1', 'UNI', 1)$$, 42, 15, '41'),
    (7, 'SET CONSTRAINTS ALL IMMEDIATE', 41, 10, ''),
    (8, 'SET CONSTRAINTS ALL DEFERRED', 42, 15, ''),
    -- A line saved after the delete of another: both made by the save, nothing owed.
    (9, $$CALL pv_factura_det_elimina('E01', 'S01', 42, 'P2', 'UNI')$$, 42, 15, '42'),
    (10, $$SELECT FROM pv_factura_det_graba('E01', 'S01', 42, 'P1', 'UNI', 4)$$, 42, 40, ''),
    (11, 'SET CONSTRAINTS ALL IMMEDIATE', 42, 40, ''),
    (12, 'SET CONSTRAINTS ALL DEFERRED', 41, 10, '');
CREATE TEMPORARY TABLE pasos_totales_vistos (n integer, totales text, total numeric, debidas text);
DO $$
DECLARE
    p record;
    t text;
    debidas text;
BEGIN
    FOR p IN SELECT * FROM pasos_totales ORDER BY n LOOP
        EXECUTE p.sentencia;
        t := pg_temp.totales_venta(p.venta);
        debidas := concat_ws(',', CASE WHEN pg_temp.debida(41) THEN '41' END, CASE WHEN pg_temp.debida(42) THEN '42' END);
        INSERT INTO pasos_totales_vistos VALUES (p.n, t, split_part(split_part(t, ' / ', 1), ' ', 6)::numeric, debidas);
    END LOOP;
END
$$;
SELECT pg_temp.comprueba_filas(12, v.total = p.total AND v.debidas = p.debidas
                                   AND (p.debidas <> '' OR split_part(v.totales, ' / ', 1) = split_part(v.totales, ' / ', 2)),
                               format('step %s (%s): totals %s, owed [%s]', p.n, p.sentencia, v.totales, v.debidas))
  FROM pasos_totales p JOIN pasos_totales_vistos v USING (n);
-- A new line's save notes nothing and queues no event of the totals (it writes them itself), and
-- leaves the writer's setting cleared: the delete after it queues its event as any statement does,
-- and the commit's totals follow it.
SELECT FROM pv_factura_det_graba('E01', 'S01', 41, 'P1', 'UNI', 3);
SELECT pg_temp.comprueba_fila(coalesce(current_setting('qev.totales_cola_pv_factura_det', true), '') = ''
                              AND coalesce(current_setting('qev.totales_propios_pv_factura_det', true), '') = ''
                              AND NOT pg_temp.debida(41) AND t LIKE '% 40.0000 / %' AND split_part(t, ' / ', 1) = split_part(t, ' / ', 2),
                              format('a new line''s save queues nothing: queue [%s], writer [%s], totals %s',
                                     current_setting('qev.totales_cola_pv_factura_det', true),
                                     current_setting('qev.totales_propios_pv_factura_det', true), t))
  FROM pg_temp.totales_venta(41) t;
CALL pv_factura_det_elimina('E01', 'S01', 41, 'P1', 'UNI');
SELECT pg_temp.comprueba_fila(coalesce(current_setting('qev.totales_cola_pv_factura_det', true), '') <> '' AND pg_temp.debida(41),
                              'the delete after a new line''s save queues its totals: queue ['
                              || coalesce(current_setting('qev.totales_cola_pv_factura_det', true), '') || ']');
SET CONSTRAINTS ALL IMMEDIATE;
SET CONSTRAINTS ALL DEFERRED;
SELECT pg_temp.comprueba_fila(t LIKE '% 10.0000 / %' AND split_part(t, ' / ', 1) = split_part(t, ' / ', 2),
                              'the commit''s totals after that delete: ' || t)
  FROM pg_temp.totales_venta(41) t;
-- The list is a setting any session may empty: a sale owed and forgotten so still leaves its pending
-- state with its lines' sums.
SELECT FROM pv_factura_det_graba('E01', 'S01', 41, 'P1', 'UNI', 1);
CALL pv_factura_det_elimina('E01', 'S01', 41, 'P2', 'UNI');
SELECT set_config('qev.totales_pv_factura_det', '', true);
UPDATE PV_FACTURA_ENC SET ESTADO_FACTURA = 'F', CODIGO_SERIE = 'A', NUMERO_FACTURA = 41 WHERE SECUENCIA_INGRESO = 41;
SELECT pg_temp.comprueba_fila(split_part(t, ' / ', 1) = split_part(t, ' / ', 2) AND t LIKE '% 10.0000 / %',
                              'an invoiced sale whose owed totals were forgotten has its lines'' sums: ' || t)
  FROM pg_temp.totales_venta(41) t;
ROLLBACK TO SAVEPOINT totales_de_la_linea;

-- The tax of a line: a taxed product on a list with VAT in its prices pays the shelf price, of
-- which the IVA; an exempt product's price holds no tax, so it pays the shelf price too (6.40,
-- not 6.40 / 1.12); an exempt customer pays the price less the standard tax; a list without VAT
-- adds it to a taxed product only. Each case one sale of one unit, undone.
CREATE TEMPORARY TABLE impuestos (n int, caso text, producto text, nit text, iva_en_precio char(1), esperado text);
INSERT INTO impuestos VALUES
    (1, 'taxed product', 'P1', '123', 'S', '10.00 1.07'),
    (2, 'exempt product', 'P2', '123', 'S', '6.40 0.00'),
    (3, 'exempt customer', 'P1', 'EXE', 'S', '8.93 0.00'),
    (4, 'exempt customer, exempt product', 'P2', 'EXE', 'S', '6.40 0.00'),
    (5, 'list without VAT, taxed product', 'P1', '123', 'N', '11.20 1.20'),
    (6, 'list without VAT, exempt product', 'P2', '123', 'N', '6.40 0.00');
CREATE FUNCTION pg_temp.impuesto(c impuestos) RETURNS text
    LANGUAGE plpgsql AS $$
DECLARE
    r text;
BEGIN
    UPDATE PV_PARAMETRO SET IVA_EN_PRECIO = c.iva_en_precio;
    UPDATE PV_LISTA_PRECIO SET PRECIO_VENTA = 6.40 WHERE CODIGO_PRODUCTO = 'P2';
    CALL abc_pv_factura_enc(1, 'E01', 'S01', 90, 'CAJ01', '2026-03-02', 12, 0, 0, 0, c.nit, 0, 'PUB', 'V1', 'GTQ');
    CALL abc_pv_factura_det('E01', 'S01', 90, NULL, NULL, NULL, NULL, NULL, c.producto, 'UNI', 1, NULL, NULL);
    SELECT round(d.VALOR_TOTAL, 2) || ' ' || round(d.VALOR_IVA, 2) INTO r FROM PV_FACTURA_DET d WHERE d.SECUENCIA_INGRESO = 90;
    RAISE EXCEPTION USING ERRCODE = 'QE999', MESSAGE = r;
EXCEPTION WHEN SQLSTATE 'QE999' THEN
    RETURN SQLERRM;
END
$$;
SELECT pg_temp.comprueba_filas(6, pg_temp.impuesto(c) = c.esperado, format('tax %s: %s', c.caso, pg_temp.impuesto(c)))
  FROM impuestos c;

-- The sale form's line save hands back the line as stored and the order's totals.
SELECT pg_temp.comprueba(coalesce((SELECT g.codigo_producto_ = 'P2' AND g.corr_ingreso_ = 2 AND g.pendiente_st = 1
                                          AND g.descripcion_producto = 'Dos exento' AND g.decimales_cantidad = 0
                                          AND g.valor_total = (SELECT d.VALOR_TOTAL FROM PV_FACTURA_DET d
                                                                WHERE d.SECUENCIA_INGRESO = 1 AND d.CODIGO_PRODUCTO = 'P2')
                                          AND g.monto_total = 143.00
                                     FROM pv_factura_det_graba('E01', 'S01', 1, 'P2', 'UNI', 1) g), false),
                         'the line save hands back the line as stored and the order''s totals');
SELECT pg_temp.comprueba(pg_temp.error_de($$SELECT * FROM pv_factura_det_graba('E01', 'S01', 1, 'P1', 'UNI', 0)$$)
                         = 'P0001 La cantidad debe ser mayor que cero', 'the line save refuses as abc_pv_factura_det');

-- The product lookup: by the code the till uses, with the only unit and the associated products.
INSERT INTO PV_PRODUCTO_ASOCIADO VALUES ('E01', 'P1', 'P2', 2, NULL);
CREATE TEMPORARY TABLE busquedas (utiliza char(1), codigo text, esperado text);
INSERT INTO busquedas VALUES ('S', 'P1', 'P1/Uno/0//P2::2.00000'),   -- two units: none given
                             ('S', '7402', NULL),
                             ('B', '7402', 'P2/Dos exento/0/UNI/'),
                             ('P', 'P1', NULL);                      -- the supplier's code
CREATE FUNCTION pg_temp.busca(b busquedas) RETURNS text
    LANGUAGE plpgsql AS $$
BEGIN
    UPDATE PV_PARAMETRO SET CODIGO_UTILIZA = b.utiliza;
    RETURN (SELECT string_agg(concat_ws('/', x.codigo_producto, x.descripcion_producto, x.decimales_cantidad,
                                        coalesce(x.codigo_um, ''),
                                        coalesce(x.producto_asociado || ':' || coalesce(x.um_asociada, '') || ':'
                                                 || x.cantidad_asociada, '')), ' ')
              FROM pv_busca_producto('E01', b.codigo) x);
END
$$;
SELECT pg_temp.comprueba_filas(4, pg_temp.busca(b) IS NOT DISTINCT FROM b.esperado, format('lookup %s gives %s', b, pg_temp.busca(b)))
  FROM busquedas b;
UPDATE PV_PARAMETRO SET CODIGO_UTILIZA = 'S';
DELETE FROM PV_PRODUCTO_ASOCIADO;

-- A change of currency (or level, customer, discounts) prices every line as a new one: the
-- product's discount, the new currency's prices.
CALL abc_pv_factura_enc(3, 'E01', 'S01', 1, 'CAJ01', '2026-03-02', 12, 0, 0, 0, 'EXE', 0, 'PUB', 'V1', 'USD');
SELECT pg_temp.comprueba(bool_and((d.CANTIDAD_ST, d.PRECIO_UM, d.DESCUENTO_PRODUCTO, d.PRECIO_UM_NETO, d.PRECIO_UM_IVA,
                                   d.VALOR_BRUTO, d.VALOR_DESCUENTO_P, d.VALOR_DESCUENTO_C, d.VALOR_NETO, d.VALOR_IVA,
                                   d.VALOR_TOTAL)
                                  = (n.cantidad_st, n.precio_um, n.descuento_producto, n.precio_um_neto, n.precio_um_iva,
                                     n.valor_bruto, n.valor_descuento_p, n.valor_descuento_c, n.valor_neto, n.valor_iva,
                                     n.valor_total))
                         AND bool_and(d.VALOR_IVA = 0) AND min(d.PRECIO_UM) > 0,
                         're-pricing is fresh pricing, at the exempt customer''s IVA')
  FROM PV_FACTURA_ENC e
  JOIN PV_FACTURA_DET d USING (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO)
 CROSS JOIN LATERAL pv_factura_linea(e, d.CODIGO_PRODUCTO, d.CODIGO_UM, d.CANTIDAD_UM, NULL) n
 WHERE e.SECUENCIA_INGRESO = 1;
CALL abc_pv_factura_enc(3, 'E01', 'S01', 1, 'CAJ01', '2026-03-02', 12, 0, 0, 0, '123', 0, 'PUB', 'V1', 'GTQ');

-- Reservations. P1 is ordered in two lines (3 UNI, 1 CJ = 12 UNI), P2 in one.
CREATE TEMPORARY TABLE reservas (control text, bodega text, ubica text, producto text, um text, cantidad numeric,
                                 esperado text, n serial);
INSERT INTO reservas VALUES
    ('UNI', 'B1', 'U1', 'P1', 'UNI', 2, 'ok'),
    (NULL, 'B1', 'U1', 'P2', 'UNI', 1, 'ok'),                                   -- one line: its unit
    (NULL, 'B1', 'U2', 'P1', 'UNI', 1, 'P0001 No se pudo determinar la línea del producto a reservar'),
    ('XX', 'B1', 'U2', 'P1', 'UNI', 1, 'P0001 No se pudo determinar la línea del producto a reservar'),
    ('CJ', 'B1', 'U2', 'P1', 'XX', 1, 'P0001 La unidad de medida que ha definido no existe'),
    ('CJ', 'B1', 'U2', 'P1', 'CERO', 1, 'P0001 La unidad de medida que ha definido no existe'),
    ('CJ', 'B1', 'X1', 'P1', 'UNI', 1, 'P0001 La ubicación X1 no pertenece a la bodega B1'),
    ('CJ', 'B2', 'X1', 'P1', 'UNI', 1, 'P0001 La bodega B2 no es una bodega del punto de venta'),
    ('CJ', 'B1', 'U2', 'P1', 'UNI', -1, 'P0001 La cantidad a reservar no puede ser negativa'),
    ('UNI', 'B1', 'U2', 'P1', 'UNI', 2, 'P0001 La reserva excede lo pendiente de reservar de P1 en UNI: 1'),
    ('CJ', 'B1', 'U2', 'P1', 'CJ', 2, 'P0001 La reserva excede lo pendiente de reservar de P1 en CJ: 1'),
    ('CJ', 'B1', 'U2', 'P1', 'UNI', 12, 'ok');                                  -- a box's line reserved in units
CREATE FUNCTION pg_temp.reserva(r reservas) RETURNS text
    LANGUAGE plpgsql AS $$
BEGIN
    IF r.control IS NOT NULL THEN
        INSERT INTO TM_PARAMETRO_TRIGGER (PROCESO_ID, CODIGO1_TMP) VALUES (0, r.control);
    END IF;
    INSERT INTO PV_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA,
                                    CODIGO_PRODUCTO, CODIGO_UM, UM_SOLICITADA, RESERVA_UM, RESERVA_ST)
    VALUES ('E01', 'S01', 1, r.bodega, r.ubica, r.producto, r.um, 'NADA', r.cantidad, 0);
    RETURN 'ok';
EXCEPTION WHEN OTHERS THEN
    DELETE FROM TM_PARAMETRO_TRIGGER;
    RETURN SQLSTATE || ' ' || SQLERRM;
END
$$;
-- Each case once, in the table's order.
WITH x AS MATERIALIZED (SELECT s.c, pg_temp.reserva(s.c) AS obtenido
                          FROM (SELECT c FROM reservas c ORDER BY c.n) s)
SELECT pg_temp.comprueba_filas(12, x.obtenido = (x.c).esperado, format('reservation %s gives %s', x.c, x.obtenido)) FROM x;
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM TM_PARAMETRO_TRIGGER), 'no control row outlives its statement');
SELECT pg_temp.comprueba(string_agg(rtrim(CODIGO_PRODUCTO) || '/' || rtrim(CODIGO_UM) || ':' || trim_scale(RESERVA_ST),
                                    ' ' ORDER BY CORR_INGRESO) = 'P1/UNI:2 P2/UNI:1 P1/CJ:12',
                         'each line holds what serves it')
  FROM PV_FACTURA_DET WHERE SECUENCIA_INGRESO = 1;
SELECT pg_temp.comprueba(string_agg(rtrim(CODIGO_UBICA) || '/' || rtrim(CODIGO_PRODUCTO) || ':' || trim_scale(DISPONIBLE_UP)
                                    || '/' || trim_scale(RESERVA_UP), ' ' ORDER BY CODIGO_UBICA, CODIGO_PRODUCTO)
                         = 'U1/P1:-2/2 U1/P2:-1/1 U2/P1:-12/12',
                         'the stock copy moved from available to reserved, rows made on first use')
  FROM PV_UBICACION_PRODUCTO;

-- A control row of a dead connection that had this process id is never taken.
SET session_replication_role = replica;
INSERT INTO TM_PARAMETRO_TRIGGER (PROCESO_ID, CODIGO1_TMP, INICIO_SESION) VALUES (pg_backend_pid(), 'UNI', '2000-01-01');
SET session_replication_role = DEFAULT;
SELECT pg_temp.comprueba(pg_temp.reserva((NULL, 'B1', 'U2', 'P1', 'UNI', 1, NULL, 0)::reservas)
                         = 'P0001 No se pudo determinar la línea del producto a reservar',
                         'a dead connection''s control row is not taken');

-- The form's save of a reservation: the row of the same warehouse, location, product and unit stored
-- again (the stock moved by the difference); one refused keeps the earlier row and leaves no control row.
CREATE TEMPORARY TABLE regrabadas (cantidad numeric, esperado text, reservado text, n serial);
INSERT INTO regrabadas VALUES
    (1, 'ok', '1 -1/1'),
    (4, 'P0001 La reserva excede lo pendiente de reservar de P1 en UNI: 3', '1 -1/1'),
    (2, 'ok', '2 -2/2');
CREATE FUNCTION pg_temp.regraba(cantidad numeric) RETURNS text
    LANGUAGE plpgsql AS $$
DECLARE
    obtenido text := pg_temp.error_de(format($s$CALL pv_factura_reserva_graba('E01', 'S01', 1, 'B1', 'U1', 'P1', 'UNI',
                                                                            'UNI', %s)$s$, cantidad));
BEGIN
    RETURN obtenido || ' | ' || (SELECT string_agg(trim_scale(RESERVA_ST)::text, ',') FROM PV_FACTURA_RESERVA
                                  WHERE CODIGO_UBICA = 'U1' AND CODIGO_PRODUCTO = 'P1')
           || ' ' || (SELECT trim_scale(DISPONIBLE_UP) || '/' || trim_scale(RESERVA_UP) FROM PV_UBICACION_PRODUCTO
                       WHERE CODIGO_UBICA = 'U1' AND CODIGO_PRODUCTO = 'P1')
           || CASE WHEN EXISTS (SELECT FROM TM_PARAMETRO_TRIGGER) THEN ' control row left' ELSE '' END;
END
$$;
WITH x AS MATERIALIZED (SELECT s.r, pg_temp.regraba((s.r).cantidad) AS obtenido
                          FROM (SELECT r FROM regrabadas r ORDER BY r.n) s)
SELECT pg_temp.comprueba_filas(3, x.obtenido = (x.r).esperado || ' | ' || (x.r).reservado,
                               format('reservation stored again with %s gives %s', (x.r).cantidad, x.obtenido))
  FROM x;

-- Stored again without the line's unit: the product's only line, else refused; no unit is left
-- for a reservation inserted after it.
SELECT pg_temp.comprueba(pg_temp.error_de($s$CALL pv_factura_reserva_graba('E01', 'S01', 1, 'B1', 'U1', 'P2', 'UNI', NULL, 1)$s$)
                         = 'ok', 'a product''s only line serves a reservation stored without its unit');
SELECT pg_temp.comprueba(pg_temp.error_de($s$CALL pv_factura_reserva_graba('E01', 'S01', 1, 'B1', 'U2', 'P1', 'UNI', NULL, 1)$s$)
                         = 'P0001 No se pudo determinar la línea del producto a reservar',
                         'a product of two lines needs the line''s unit');
SELECT pg_temp.comprueba(pg_temp.reserva((NULL, 'B1', 'U2', 'P1', 'UNI', 1, NULL, 0)::reservas)
                         = 'P0001 No se pudo determinar la línea del producto a reservar',
                         'a reservation inserted after a stored one takes no unit from it');

-- The form's save hands the line's unit to the row's trigger and leaves no control row: its insert
-- runs the row's checks and moves once, and no statement deletes control rows after it.
SAVEPOINT reserva_sin_control;
DELETE FROM PV_FACTURA_RESERVA WHERE CODIGO_UBICA = 'U1' AND CODIGO_PRODUCTO = 'P1';
SET LOCAL track_functions = 'pl';
CREATE FUNCTION pg_temp.llamadas_reserva() RETURNS bigint[]
    LANGUAGE sql AS $$
SELECT array_agg(coalesce(pg_stat_get_xact_function_calls(f::regproc), 0) ORDER BY n)
  FROM unnest(ARRAY['pv_factura_reserva_antes', 'pv_factura_reserva_despues', 'pv_factura_reserva_control'])
       WITH ORDINALITY AS x(f, n)
$$;
CREATE TEMP TABLE reserva_llamadas AS SELECT pg_temp.llamadas_reserva() AS antes;
CALL pv_factura_reserva_graba('E01', 'S01', 1, 'B1', 'U1', 'P1', 'UNI', 'UNI', 2);
SELECT pg_temp.comprueba_fila(ARRAY[a[1] - antes[1], a[2] - antes[2], a[3] - antes[3]] = ARRAY[1, 1, 0]::bigint[],
                              'a stored reservation runs its row''s triggers once and no control-row delete: '
                              || array_to_string(ARRAY[a[1] - antes[1], a[2] - antes[2], a[3] - antes[3]], ' '))
  FROM reserva_llamadas, pg_temp.llamadas_reserva() a;
SELECT pg_temp.comprueba_fila(r.RESERVA_ST = 2 AND d.RESERVA_ST = (SELECT sum(x.RESERVA_ST) FROM PV_FACTURA_RESERVA x
                                                                   WHERE x.SECUENCIA_INGRESO = 1 AND x.CODIGO_PRODUCTO = 'P1'
                                                                     AND x.UM_SOLICITADA = 'UNI')
                              AND NOT EXISTS (SELECT FROM TM_PARAMETRO_TRIGGER),
                              'the stored reservation serves its line, no control row left')
  FROM PV_FACTURA_RESERVA r
  JOIN PV_FACTURA_DET d ON d.CODIGO_EMPRESA = r.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = r.CODIGO_SUCURSAL
                       AND d.SECUENCIA_INGRESO = r.SECUENCIA_INGRESO AND d.CODIGO_PRODUCTO = r.CODIGO_PRODUCTO
                       AND d.CODIGO_UM = 'UNI'
 WHERE r.SECUENCIA_INGRESO = 1 AND r.CODIGO_UBICA = 'U1' AND r.CODIGO_PRODUCTO = 'P1';
ROLLBACK TO SAVEPOINT reserva_sin_control;

-- The reservation tab's read: every line in its order (or the product's), each with its figures,
-- the product's decimals and whether it is the one asked for, then the stored reservations (every
-- product's, or the product's) with their warehouse's name.
CREATE TEMPORARY TABLE leidas AS SELECT * FROM pv_factura_reserva_lee('E01', 'S01', 1, 'P1', true) WITH ORDINALITY AS l;
SELECT pg_temp.comprueba(
           (SELECT array_agg(l.c ORDER BY l.ordinality) FROM leidas l WHERE l.k = 1)
               = (SELECT array_agg(d.CORR_INGRESO ORDER BY d.CORR_INGRESO) FROM PV_FACTURA_DET d WHERE d.SECUENCIA_INGRESO = 1)
           AND (SELECT count(DISTINCT l.producto) FROM leidas l WHERE l.k = 1) = 2
           AND (SELECT bool_and(l.cst = d.CANTIDAD_ST AND l.rst = d.RESERVA_ST AND l.pst = d.CANTIDAD_ST - d.RESERVA_ST
                                AND l.cum = d.CANTIDAD_UM AND l.um = rtrim(d.CODIGO_UM) AND l.decimales = 0 AND l.hay
                                AND l.del_producto = (d.CODIGO_PRODUCTO = 'P1') AND l.producto = rtrim(d.CODIGO_PRODUCTO))
                  FROM leidas l JOIN PV_FACTURA_DET d ON d.SECUENCIA_INGRESO = 1 AND d.CORR_INGRESO = l.c WHERE l.k = 1)
           AND (SELECT count(*) FROM leidas l WHERE l.k = 2) = (SELECT count(*) FROM PV_FACTURA_RESERVA r WHERE r.SECUENCIA_INGRESO = 1)
           AND (SELECT count(DISTINCT l.producto) FROM leidas l WHERE l.k = 2) = 2
           AND NOT EXISTS (SELECT FROM leidas a JOIN leidas b ON a.ordinality < b.ordinality WHERE a.k = 2 AND b.k = 1),
           'the reservation tab reads every line in its order, then every reservation');
TRUNCATE leidas;
INSERT INTO leidas SELECT * FROM pv_factura_reserva_lee('E01', 'S01', 1, 'P2', false) WITH ORDINALITY AS l;
SELECT pg_temp.comprueba_filas(((SELECT count(*) FROM PV_FACTURA_DET WHERE SECUENCIA_INGRESO = 1 AND CODIGO_PRODUCTO = 'P2')
                                + (SELECT count(*) FROM PV_FACTURA_RESERVA WHERE SECUENCIA_INGRESO = 1 AND CODIGO_PRODUCTO = 'P2'))::integer,
                               l.producto = 'P2' AND CASE l.k WHEN 1 THEN l.del_producto AND l.bodega IS NULL
                                                              ELSE l.bodega = rtrim(r.CODIGO_BODEGA) || ': ' || b.DESCRIPCION_BODEGA
                                                                   AND l.ubica = rtrim(r.CODIGO_UBICA) AND l.r_rst = r.RESERVA_ST
                                                                   AND l.r_um = rtrim(r.CODIGO_UM) AND l.r_rum = r.RESERVA_UM
                                                                   AND l.o_bodega = r.CODIGO_BODEGA END,
                               'the reservation tab reads a product''s lines and reservations only')
  FROM leidas l
  LEFT JOIN PV_FACTURA_RESERVA r ON l.k = 2 AND r.SECUENCIA_INGRESO = 1 AND r.CODIGO_PRODUCTO = 'P2'
                                 AND r.CODIGO_BODEGA = l.o_bodega AND r.CODIGO_UBICA = l.o_ubica AND r.CODIGO_UM = l.o_um
  LEFT JOIN PV_BODEGA b ON b.CODIGO_EMPRESA = r.CODIGO_EMPRESA AND b.CODIGO_BODEGA = r.CODIGO_BODEGA;
DROP TABLE leidas;

-- Whether a line is not wholly reserved: none of a sale whose lines are all reserved, or of one
-- without lines; one line short is enough.
SAVEPOINT por_reservar;
UPDATE PV_FACTURA_DET SET RESERVA_ST = CANTIDAD_ST WHERE SECUENCIA_INGRESO = 1;
CREATE TEMPORARY TABLE por_reservar (caso text, esperado boolean, obtenido boolean);
INSERT INTO por_reservar SELECT 'all reserved', false, pv_factura_por_reservar('E01', 'S01', 1);
INSERT INTO por_reservar SELECT 'no such sale', false, pv_factura_por_reservar('E01', 'S01', 99);
UPDATE PV_FACTURA_DET SET RESERVA_ST = CANTIDAD_ST - 1
 WHERE SECUENCIA_INGRESO = 1 AND CORR_INGRESO = (SELECT max(CORR_INGRESO) FROM PV_FACTURA_DET WHERE SECUENCIA_INGRESO = 1);
INSERT INTO por_reservar SELECT 'one line short', true, pv_factura_por_reservar('E01', 'S01', 1);
SELECT pg_temp.comprueba_filas(3, obtenido IS NOT DISTINCT FROM esperado, 'lines not wholly reserved: ' || caso) FROM por_reservar;
ROLLBACK TO SAVEPOINT por_reservar;

-- Deleting a reservation gives the stock back; pv_reserva sums the lines again; deleting a line
-- takes the reservations that serve it, not the product's others.
DELETE FROM PV_FACTURA_RESERVA WHERE CODIGO_PRODUCTO = 'P2';
SELECT pg_temp.comprueba_fila(DISPONIBLE_BP = -14 AND RESERVA_BP = 14, 'the warehouse copy of P1')
  FROM PV_BODEGA_PRODUCTO WHERE CODIGO_PRODUCTO = 'P1';
SELECT pg_temp.comprueba_fila(DISPONIBLE_BP = 0 AND RESERVA_BP = 0 AND d.RESERVA_ST = 0, 'a deleted reservation is undone')
  FROM PV_BODEGA_PRODUCTO b, PV_FACTURA_DET d WHERE b.CODIGO_PRODUCTO = 'P2' AND d.CODIGO_PRODUCTO = 'P2';
UPDATE PV_FACTURA_DET SET RESERVA_ST = 0;
CALL pv_reserva('E01', 'S01', 1, 'P1');
SELECT pg_temp.comprueba(sum(RESERVA_ST) = 14, 'pv_reserva sums the lines again') FROM PV_FACTURA_DET WHERE CODIGO_PRODUCTO = 'P1';
CALL pv_factura_det_elimina('E01', 'S01', 1, 'P1', 'CJ');
SELECT pg_temp.comprueba(string_agg(rtrim(CODIGO_UBICA) || ':' || rtrim(UM_SOLICITADA), ' ') = 'U1:UNI'
                         AND (SELECT RESERVA_BP FROM PV_BODEGA_PRODUCTO WHERE CODIGO_PRODUCTO = 'P1') = 2,
                         'the deleted line''s reservations went with it, the stock back')
  FROM PV_FACTURA_RESERVA;

-- Invoiced: no more changes of header, lines or reservations; deleting one is refused too.
UPDATE PV_FACTURA_ENC SET ESTADO_FACTURA = 'F', CODIGO_SERIE = 'A', NUMERO_FACTURA = 1 WHERE SECUENCIA_INGRESO = 1;
CREATE TEMPORARY TABLE facturada (sentencia text);
INSERT INTO facturada VALUES
    ($$CALL abc_pv_factura_enc(3, 'E01', 'S01', 1, 'CAJ01', '2026-03-02', 12, 0, 0, 0, '123', 0, 'PUB', 'V1', 'GTQ')$$),
    ($$CALL abc_pv_factura_enc(2, 'E01', 'S01', 1)$$),
    ($$CALL abc_pv_factura_det('E01', 'S01', 1, NULL, NULL, NULL, NULL, NULL, 'P1', 'UNI', 5)$$),
    ($$CALL pv_factura_det_elimina('E01', 'S01', 1, 'P1', 'UNI')$$),
    ($$DELETE FROM PV_FACTURA_RESERVA$$),
    ($$INSERT INTO PV_FACTURA_OBS VALUES ('E01', 'S01', 1, '<p>x</p>')$$);
SELECT pg_temp.comprueba_filas(6, pg_temp.estado_de(sentencia) = 'P0001', sentencia || ' on an invoiced sale') FROM facturada;

-- Mode 2 of a pending sale takes its rows and gives the stock back.
CALL abc_pv_factura_enc(1, 'E01', 'S01', 2, 'CAJ01', '2026-03-03', 12, 0, 0, 0, '123', 0, 'PUB', 'V1', 'GTQ');
CALL abc_pv_factura_det('E01', 'S01', 2, NULL, NULL, NULL, NULL, NULL, 'P2', 'UNI', 4);
INSERT INTO PV_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA,
                                CODIGO_PRODUCTO, CODIGO_UM, UM_SOLICITADA, RESERVA_UM, RESERVA_ST)
VALUES ('E01', 'S01', 2, 'B1', 'U1', 'P2', 'UNI', 'UNI', 4, 0);
INSERT INTO PV_FACTURA_OBS VALUES ('E01', 'S01', 2, '<p>Entregar en la tarde</p>');
CALL abc_pv_factura_enc(2, 'E01', 'S01', 2);
SELECT pg_temp.comprueba((SELECT count(*) FROM PV_FACTURA_DET WHERE SECUENCIA_INGRESO = 2)
                         + (SELECT count(*) FROM PV_FACTURA_RESERVA WHERE SECUENCIA_INGRESO = 2)
                         + (SELECT count(*) FROM PV_FACTURA_OBS WHERE SECUENCIA_INGRESO = 2) = 0
                         AND (SELECT RESERVA_BP FROM PV_BODEGA_PRODUCTO WHERE CODIGO_PRODUCTO = 'P2') = 0,
                         'a deleted order takes its rows and frees its stock');

-- Who saves: PERMITE_PED, or an administrator.
CREATE ROLE qpv_ven_con LOGIN IN ROLE qev_pv_usuarios;
CREATE ROLE qpv_ven_sin LOGIN IN ROLE qev_pv_usuarios;
INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC)
VALUES ('qpv_ven_con', 'Con', 'Pedidos', 1, 0), ('qpv_ven_sin', 'Sin', 'Pedidos', 0, 1);
SELECT pg_temp.comprueba(pg_temp.como('qpv_ven_con', $$CALL abc_pv_factura_enc(1, 'E01', 'S01', 3, 'CAJ01', '2026-03-03', 12, 0,
                                                       0, 0, '123', 0, 'PUB', 'V1', 'GTQ')$$) = 'ok',
                         'a till user with PERMITE_PED saves an order');
SELECT pg_temp.comprueba(pg_temp.como('qpv_ven_sin', $$CALL abc_pv_factura_enc(1, 'E01', 'S01', 3, 'CAJ01', '2026-03-03', 12, 0,
                                                       0, 0, '123', 0, 'PUB', 'V1', 'GTQ')$$)
                         = 'P0001 El usuario qpv_ven_sin no tiene el permiso PERMITE_PED para esta operación',
                         'without PERMITE_PED no order is saved');
SELECT pg_temp.comprueba(pg_temp.como('qpv_ven_con', $$INSERT INTO PV_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL,
                                                       SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO, CANTIDAD_UM)
                                                       VALUES ('E01', 'S01', 1, 'P1', 'X', 9, 1)$$) LIKE '42501%',
                         'lines are written by the saves only');

-- A till user reserves (the line's own checks run with the user's rights, the stock moves as the
-- owner). SET SESSION AUTHORIZATION hides the session's start, so no control row here.
CALL abc_pv_factura_enc(1, 'E01', 'S01', 4, 'CAJ01', '2026-03-03', 12, 0, 0, 0, '123', 0, 'PUB', 'V1', 'GTQ');
CALL abc_pv_factura_det('E01', 'S01', 4, NULL, NULL, NULL, NULL, NULL, 'P1', 'UNI', 2);
SELECT pg_temp.comprueba_fila(r = 'ok', 'a till user reserves: ' || r)
  FROM pg_temp.como('qpv_ven_con', $q$DO $x$
BEGIN
    INSERT INTO PV_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA,
                                    CODIGO_PRODUCTO, CODIGO_UM, UM_SOLICITADA, RESERVA_UM, RESERVA_ST)
    VALUES ('E01', 'S01', 4, 'B1', 'U1', 'P1', 'UNI', 'X', 2, 0);
    IF (SELECT RESERVA_ST FROM PV_FACTURA_DET WHERE SECUENCIA_INGRESO = 4) <> 2
       OR EXISTS (SELECT FROM TM_PARAMETRO_TRIGGER) THEN
        RAISE EXCEPTION 'reserva mal aplicada';
    END IF;
END
$x$$q$) r;

-- A sale no longer pending takes no reservation and loses none, a till user's stored by the form's
-- routine, written by hand, stored again or deleted: each is refused with the sale's guard's
-- message, where the same statements pass while it is pending.
SAVEPOINT reserva_cerrada;
CALL abc_pv_factura_enc(1, 'E01', 'S01', 95, 'CAJ01', '2026-03-03', 12, 0, 0, 0, '123', 0, 'PUB', 'V1', 'GTQ');
CALL abc_pv_factura_det('E01', 'S01', 95, NULL, NULL, NULL, NULL, NULL, 'P1', 'UNI', 3);
CALL pv_factura_reserva_graba('E01', 'S01', 95, 'B1', 'U2', 'P1', 'UNI', 'UNI', 1);
CREATE TEMPORARY TABLE reserva_cerrada (n integer, sentencia text, pendiente text, cerrada text);
INSERT INTO reserva_cerrada
SELECT n, sentencia, pg_temp.como('qpv_ven_con', sentencia), NULL
  FROM (VALUES (1, $$CALL pv_factura_reserva_graba('E01', 'S01', 95, 'B1', 'U1', 'P1', 'UNI', 'UNI', 1)$$),
               (2, $$INSERT INTO PV_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA,
                                                     CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, UM_SOLICITADA, RESERVA_UM,
                                                     RESERVA_ST)
                     VALUES ('E01', 'S01', 95, 'B1', 'U1', 'P1', 'UNI', 'UNI', 1, 0)$$),
               (3, $$CALL pv_factura_reserva_graba('E01', 'S01', 95, 'B1', 'U2', 'P1', 'UNI', 'UNI', 2)$$),
               (4, $$DELETE FROM PV_FACTURA_RESERVA WHERE SECUENCIA_INGRESO = 95$$)) v(n, sentencia);
SET session_replication_role = replica;
UPDATE PV_FACTURA_ENC SET ESTADO_FACTURA = 'F' WHERE SECUENCIA_INGRESO = 95;
SET session_replication_role = DEFAULT;
UPDATE reserva_cerrada SET cerrada = pg_temp.como('qpv_ven_con', sentencia);
SELECT pg_temp.comprueba_filas(4, pendiente = 'ok'
                                  AND cerrada = 'P0001 Se detectó que el documento E01-S01-95 ya no está pendiente, IMPOSIBLE MODIFICARLO',
                               format('statement %s on a pending sale: %s; no longer pending: %s', n, pendiente, cerrada))
  FROM reserva_cerrada;
ROLLBACK TO SAVEPOINT reserva_cerrada;

-- The form's line save runs as the owner and checks the login's right itself; the line it hands
-- back is the one stored, with its product's description and decimals, and the order's totals its
-- lines' sums, for a new line (P2, the second) and a line replaced (P1, which keeps its number). Its writer is no login's to call.
SELECT pg_temp.comprueba_filas(4, pg_temp.como(c.usuario, c.sentencia) LIKE c.espera, c.caso)
  FROM (VALUES ('qpv_ven_con', $q$DO $x$
DECLARE
    g record;
    k record;
BEGIN
    FOR k IN SELECT * FROM (VALUES ('P2', 3, 2), ('P1', 5, 1)) v(producto, cantidad, corr) LOOP
        SELECT * INTO g FROM pv_factura_det_graba('E01', 'S01', 4, k.producto, 'UNI', k.cantidad);
        IF NOT EXISTS (SELECT FROM PV_FACTURA_DET d
                        WHERE d.SECUENCIA_INGRESO = 4 AND d.CODIGO_PRODUCTO = k.producto AND d.CODIGO_UM = 'UNI'
                          AND d.CANTIDAD_UM = k.cantidad AND d.CORR_INGRESO = k.corr AND g.corr_ingreso_ = k.corr
                          AND d.VALOR_TOTAL = g.valor_total AND d.VALOR_NETO = g.valor_neto AND g.valor_total > 0)
           OR (g.monto_bruto, g.monto_descuento_p, g.monto_descuento_c, g.monto_neto, g.monto_iva, g.monto_total)
              IS DISTINCT FROM (SELECT (sum(t.VALOR_BRUTO), sum(t.VALOR_DESCUENTO_P), sum(t.VALOR_DESCUENTO_C),
                                        sum(t.VALOR_NETO), sum(t.VALOR_IVA), sum(t.VALOR_TOTAL))
                                  FROM PV_FACTURA_DET t WHERE t.SECUENCIA_INGRESO = 4)
           OR (g.codigo_producto_, g.descripcion_producto, g.decimales_cantidad, g.decimales_precio)
              IS DISTINCT FROM (SELECT (rtrim(p.CODIGO_PRODUCTO), p.DESCRIPCION_PRODUCTO, p.DECIMALES_CANTIDAD::integer,
                                        p.DECIMALES_PRECIO::integer)
                                  FROM PV_PRODUCTO p WHERE p.CODIGO_EMPRESA = 'E01' AND p.CODIGO_PRODUCTO = k.producto) THEN
            RAISE EXCEPTION 'línea o totales devueltos distintos de los guardados (%)', k.producto;
        END IF;
    END LOOP;
    IF (SELECT count(*) FROM PV_FACTURA_DET WHERE SECUENCIA_INGRESO = 4) <> 2 THEN
        RAISE EXCEPTION 'la venta no tiene sus dos líneas';
    END IF;
END
$x$$q$, 'ok', 'a till user with PERMITE_PED saves lines through the form''s save, handed back as stored with the totals'),
               ('qpv_ven_sin', $q$SELECT * FROM pv_factura_det_graba('E01', 'S01', 4, 'P2', 'UNI', 3)$q$,
                'P0001 El usuario qpv_ven_sin no tiene el permiso PERMITE_PED para esta operación',
                'without PERMITE_PED the form''s save saves no line'),
               ('qpv_ven_con', $q$SELECT pv_factura_det_escribe('E01', 'S01', 4, 'P2', 'UNI', 3, NULL)$q$, '42501%',
                'the lines'' writer is called by the saves only'),
               ('qpv_ven_con', $q$SELECT qev_totales_hechos('PV_FACTURA_DET', '["E01", "S01", 4]')$q$, '42501%',
                'nor is the routine that tells the totals a sale''s were made')) c(usuario, sentencia, espera, caso);

-- The synchroniser's TRUNCATE of the reloaded copies.
INSERT INTO PV_PRODUCTO_ASOCIADO VALUES ('E01', 'P1', 'P2', 2, NULL);
INSERT INTO PV_CLIENTE_DESCUENTO VALUES ('E01', 0, 'TARJ-1', 'B', NULL, NULL, 5);
CREATE ROLE qpv_ven_adm LOGIN IN ROLE qev_administradores;
SELECT pg_temp.comprueba(pg_temp.como('qpv_ven_adm', 'TRUNCATE PV_PRODUCTO_ASOCIADO, PV_CLIENTE_DESCUENTO, PV_BODEGA_PRODUCTO,'
                                                     ' PV_UBICACION_PRODUCTO') = 'ok',
                         'an administrator empties the reloaded copies');
SELECT pg_temp.comprueba(pg_temp.como('qpv_ven_con', 'TRUNCATE PV_PRODUCTO_ASOCIADO') LIKE '42501%',
                         'a till user does not');
