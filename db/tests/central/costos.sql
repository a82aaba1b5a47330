-- Checks of the cost layers of first-in first-out ('E') and last-in first-out ('U') products: what
-- entries and exits cost, the stock's value, cancellations, costless entries, shortages and the
-- change of cost type, on a copy of the central template. Run by ./qev test inside a transaction
-- that is rolled back.

\set ON_ERROR_STOP 1

INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('COS', 'Costos', '1');
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, TIPO_PRODUCTO)
VALUES ('COS', 'PRO', 'Productos', 'P');
SELECT pg_temp.catalogo_productos('COS');
-- One product per case and cost type: <case><E|U>; last purchase cost 7.
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO,
                         SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA,
                         CODIGO_MARCA)
SELECT 'COS', c || t, 'Producto ' || c || t, t, 7, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR'
  FROM unnest(ARRAY['SAL', 'TRES', 'DEV', 'SIN', 'NEG', 'MIX']) c, unnest(ARRAY['E', 'U']) t;
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO,
                         SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA,
                         CODIGO_MARCA)
SELECT 'COS', p, 'Producto ' || p, 'P', 7, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR'
  FROM unnest(ARRAY['TIPO', 'VACIO', 'PEND', 'FALTA']) p;
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO,
                         SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA,
                         CODIGO_MARCA)
VALUES ('COS', 'TRAS', 'Producto TRAS', 'E', 7, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR');
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
SELECT 'COS', p.CODIGO_PRODUCTO, 'UNI', 'Unidad', 1, 'A' FROM IN_PRODUCTO p WHERE p.CODIGO_EMPRESA = 'COS';
INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('COS', 'B1', 'Uno'), ('COS', 'B2', 'Dos');
INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)
VALUES ('COS', 'B1', 'U1', 'Uno'), ('COS', 'B1', 'U2', 'Dos'), ('COS', 'B2', 'U1', 'Uno');
INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,
                                SUGERENCIA_DE_COMPRA)
VALUES ('COS', 'ENT', 'Entrada', 'E', 0), ('COS', 'SAL', 'Salida', 'S', 0), ('COS', 'ANU', 'Anulación', 'E', 0);

-- A movement of one line (location U1, or the lines given), valued with the cost given (Null: none),
-- with the invoice reference given recorded before or after its authorisation; its number.
CREATE FUNCTION pg_temp.mov(tipo text, producto text, cantidad numeric, costo numeric, factura text DEFAULT NULL,
                            antes boolean DEFAULT true, negativo integer DEFAULT 0) RETURNS integer
    LANGUAGE plpgsql AS $$
DECLARE
    numero integer;
BEGIN
    numero := in_movimiento_crea('COS', 'B1', tipo, getdate(), NULL, NULL,
                                 ARRAY[('U1', producto, 'UNI', cantidad)]::in_linea_movimiento[], negativo);
    UPDATE IN_MOVIMIENTO_DET SET COSTO_UNITARIO_ST = costo
     WHERE CODIGO_EMPRESA = 'COS' AND CODIGO_BODEGA = 'B1' AND CODIGO_TIPO_MOVIMIENTO = tipo AND NUMERO_MOVIMIENTO = numero
       AND costo IS NOT NULL;
    IF factura IS NOT NULL AND antes THEN
        PERFORM in_referencia_agrega('COS', 'B1', tipo, numero, 'FA', 'A', factura);
    END IF;
    PERFORM in_movimiento_aplica('COS', 'B1', tipo, numero);
    IF factura IS NOT NULL AND NOT antes THEN
        PERFORM in_referencia_agrega('COS', 'B1', tipo, numero, 'FA', 'A', factura);
    END IF;
    RETURN numero;
END
$$;
-- A product's layers in their order: balance@cost, blank-separated.
CREATE FUNCTION pg_temp.capas(producto text) RETURNS text
    LANGUAGE sql AS $$
    SELECT coalesce(string_agg(trim_scale(c.SALDO_ST) || '@' || trim_scale(c.COSTO_UNITARIO_ST), ' ' ORDER BY c.SECUENCIA), '')
      FROM IN_COSTO_CAPA c WHERE c.CODIGO_EMPRESA = 'COS' AND c.CODIGO_PRODUCTO = producto
$$;
-- A movement line's unit cost, total and average after it.
CREATE FUNCTION pg_temp.costo(tipo text, numero integer) RETURNS text
    LANGUAGE sql AS $$
    SELECT string_agg(concat_ws(' ', trim_scale(d.COSTO_UNITARIO_ST), trim_scale(d.COSTO_TOTAL_MOV), trim_scale(d.COSTO_PROMEDIO_ST)), '; ')
      FROM IN_MOVIMIENTO_DET d
     WHERE d.CODIGO_EMPRESA = 'COS' AND d.CODIGO_BODEGA = 'B1' AND d.CODIGO_TIPO_MOVIMIENTO = tipo AND d.NUMERO_MOVIMIENTO = numero
$$;
CREATE FUNCTION pg_temp.promedio(producto text) RETURNS text
    LANGUAGE sql AS $$
    SELECT trim_scale(p.COSTO_PROMEDIO)::text FROM IN_PRODUCTO p WHERE p.CODIGO_EMPRESA = 'COS' AND p.CODIGO_PRODUCTO = producto
$$;
CREATE FUNCTION pg_temp.cuadra(paso text) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pg_temp.comprueba(NOT EXISTS (SELECT FROM in_verifica_existencias('COS')),
                              'stock and layers agree after ' || paso || ': '
                              || (SELECT string_agg(v::text, ', ') FROM in_verifica_existencias('COS') v));
END
$$;
-- Three entries at 10, 12 and 15 (2 + 3 + 5 units).
CREATE FUNCTION pg_temp.tres(producto text) RETURNS void LANGUAGE sql AS $$
    SELECT pg_temp.mov('ENT', producto, 2, 10), pg_temp.mov('ENT', producto, 3, 12), pg_temp.mov('ENT', producto, 5, 15);
$$;

-- Entries make layers at their cost; an exit of 4 takes 2×10 + 2×12 ('E') or 4×15 ('U'); the
-- average is the value of the 6 left.
SELECT pg_temp.tres('SALE'), pg_temp.tres('SALU');
SELECT pg_temp.comprueba_filas(2, pg_temp.capas(c.p) = '2@10 3@12 5@15' AND pg_temp.promedio(c.p) = '13.1', 'layers of ' || c.p)
  FROM (VALUES ('SALE'), ('SALU')) c(p);
SELECT pg_temp.cuadra('three entries');
SELECT pg_temp.comprueba_filas(2, (pg_temp.costo('SAL', pg_temp.mov('SAL', c.p, 4, NULL)), pg_temp.capas(c.p), pg_temp.promedio(c.p))
                               = (c.linea, c.capas, c.promedio),
                               format('exit of 4 of %s: %s, layers %s, average %s', c.p, pg_temp.costo('SAL', (SELECT max(NUMERO_MOVIMIENTO)
                                      FROM IN_MOVIMIENTO_ENC WHERE CODIGO_EMPRESA = 'COS' AND CODIGO_TIPO_MOVIMIENTO = 'SAL')),
                                      pg_temp.capas(c.p), pg_temp.promedio(c.p)))
  FROM (VALUES ('SALE', '11 44 14.5', '0@10 1@12 5@15', '14.5'),
               ('SALU', '15 60 11.8333333333', '2@10 3@12 1@15', '11.8333333333')) c(p, linea, capas, promedio);
SELECT pg_temp.cuadra('an exit of 4');

-- An exit of 7 across the three layers, exact to 10 decimals; its cancellation (an entry at the
-- exit's cost referencing the same invoice, recorded before or after the authorisation) gives
-- back the same layers.
SELECT pg_temp.tres('TRESE'), pg_temp.tres('TRESU');
CREATE TEMP TABLE salidas AS
SELECT c.p, c.antes, pg_temp.mov('SAL', c.p, 7, NULL, 'F-' || c.p) AS numero
  FROM (VALUES ('TRESE', true), ('TRESU', false)) c(p, antes);
SELECT pg_temp.comprueba_filas(2, (pg_temp.costo('SAL', s.numero), pg_temp.capas(s.p)) = (c.linea, c.capas),
                               format('exit of 7 of %s: %s, layers %s', s.p, pg_temp.costo('SAL', s.numero), pg_temp.capas(s.p)))
  FROM salidas s
  JOIN (VALUES ('TRESE', '12.2857142857 86 15', '0@10 0@12 3@15'),
               ('TRESU', '14.1428571429 99 10.6666666667', '2@10 1@12 0@15')) c(p, linea, capas) ON c.p = s.p;
SELECT pg_temp.cuadra('an exit across three layers');
SELECT pg_temp.mov('ANU', s.p, 7, d.COSTO_UNITARIO_ST, 'F-' || s.p, s.antes)
  FROM salidas s
  JOIN IN_MOVIMIENTO_DET d ON d.CODIGO_EMPRESA = 'COS' AND d.CODIGO_TIPO_MOVIMIENTO = 'SAL' AND d.NUMERO_MOVIMIENTO = s.numero
                          AND d.CODIGO_PRODUCTO = s.p;
SELECT pg_temp.comprueba_filas(2, pg_temp.capas(s.p) = '2@10 3@12 5@15 0@' || trim_scale(d.COSTO_UNITARIO_ST)
                               AND pg_temp.promedio(s.p) = '13.1'
                               AND (SELECT sum(x.DEVUELTO_ST) = 7 FROM IN_COSTO_CAPA_CONSUMO x
                                     WHERE x.CODIGO_EMPRESA = 'COS' AND x.CODIGO_PRODUCTO = s.p),
                               format('cancelled exit of %s (reference %s): layers %s, average %s', s.p,
                                      CASE WHEN s.antes THEN 'before' ELSE 'after' END, pg_temp.capas(s.p), pg_temp.promedio(s.p)))
  FROM salidas s
  JOIN IN_MOVIMIENTO_DET d ON d.CODIGO_EMPRESA = 'COS' AND d.CODIGO_TIPO_MOVIMIENTO = 'SAL' AND d.NUMERO_MOVIMIENTO = s.numero
                          AND d.CODIGO_PRODUCTO = s.p;
SELECT pg_temp.cuadra('a cancelled exit');
-- Cancelled once: a second entry for the same invoice makes a layer of its own.
SELECT pg_temp.mov('ANU', 'TRESE', 1, 12.2857142857, 'F-TRESE');
SELECT pg_temp.comprueba(pg_temp.capas('TRESE') = '2@10 3@12 5@15 0@12.2857142857 1@12.2857142857', 'nothing left to give back');

-- A transfer's reception in another warehouse, at the exit's cost and referencing the same
-- document, makes a layer of its own.
SELECT pg_temp.tres('TRAS');
DO $$
DECLARE
    salida integer := pg_temp.mov('SAL', 'TRAS', 7, NULL, 'T-1');
    numero integer;
BEGIN
    numero := in_movimiento_crea('COS', 'B2', 'ANU', getdate(), NULL, NULL, ARRAY[('U1', 'TRAS', 'UNI', 7)]::in_linea_movimiento[]);
    UPDATE IN_MOVIMIENTO_DET d SET COSTO_UNITARIO_ST = s.COSTO_UNITARIO_ST
      FROM IN_MOVIMIENTO_DET s
     WHERE d.CODIGO_EMPRESA = 'COS' AND d.CODIGO_BODEGA = 'B2' AND d.CODIGO_TIPO_MOVIMIENTO = 'ANU' AND d.NUMERO_MOVIMIENTO = numero
       AND s.CODIGO_EMPRESA = 'COS' AND s.CODIGO_BODEGA = 'B1' AND s.CODIGO_TIPO_MOVIMIENTO = 'SAL'
       AND s.NUMERO_MOVIMIENTO = salida AND s.CODIGO_PRODUCTO = 'TRAS';
    PERFORM in_referencia_agrega('COS', 'B2', 'ANU', numero, 'FA', 'A', 'T-1');
    PERFORM in_movimiento_aplica('COS', 'B2', 'ANU', numero);
END
$$;
SELECT pg_temp.comprueba(pg_temp.capas('TRAS') = '0@10 0@12 3@15 7@12.2857142857', 'a reception elsewhere: ' || pg_temp.capas('TRAS'));
SELECT pg_temp.cuadra('a reception in another warehouse');

-- A return at the invoice's cost (no reference to the exit's invoice) makes its layer at that cost,
-- the newest: 'U' takes it first.
SELECT pg_temp.tres('DEVE'), pg_temp.tres('DEVU');
SELECT pg_temp.mov('SAL', c.p, 4, NULL), pg_temp.mov('ENT', c.p, 1, c.devuelto) FROM (VALUES ('DEVE', 11), ('DEVU', 15)) c(p, devuelto);
SELECT pg_temp.comprueba_filas(2, pg_temp.capas(c.p) = c.capas, format('return of %s: %s', c.p, pg_temp.capas(c.p)))
  FROM (VALUES ('DEVE', '0@10 1@12 5@15 1@11'), ('DEVU', '2@10 3@12 1@15 1@15')) c(p, capas);
SELECT pg_temp.comprueba(pg_temp.costo('SAL', pg_temp.mov('SAL', 'DEVE', 2, NULL)) = '13.5 27 14.2', 'FIFO after a return: 1×12 + 1×15');
SELECT pg_temp.cuadra('a return');

-- An entry without cost: the next layer to leave (oldest with balance 'E', newest 'U'), the last
-- purchase cost when none is left.
SELECT pg_temp.tres('SINE'), pg_temp.tres('SINU');
SELECT pg_temp.mov('SAL', c.p, 2, NULL) FROM (VALUES ('SINE'), ('SINU')) c(p);
SELECT pg_temp.comprueba_filas(2, pg_temp.costo('ENT', pg_temp.mov('ENT', c.p, 1, NULL)) = c.linea,
                               format('costless entry of %s: %s', c.p, pg_temp.costo('ENT', (SELECT max(NUMERO_MOVIMIENTO)
                                      FROM IN_MOVIMIENTO_ENC WHERE CODIGO_EMPRESA = 'COS' AND CODIGO_TIPO_MOVIMIENTO = 'ENT'))))
  FROM (VALUES ('SINE', '12 12 13.6666666667'), ('SINU', '15 15 12.8888888889')) c(p, linea);
SELECT pg_temp.mov('SAL', c.p, 9, NULL) FROM (VALUES ('SINE'), ('SINU')) c(p);
SELECT pg_temp.comprueba_filas(2, pg_temp.costo('ENT', pg_temp.mov('ENT', c.p, 1, NULL)) = '7 7 7', 'nothing left: the last purchase cost')
  FROM (VALUES ('SINE'), ('SINU')) c(p);
SELECT pg_temp.cuadra('costless entries');

-- An exit beyond the layers (negative stock allowed) takes the rest at the newest layer's cost; the
-- next entry settles that first.
SELECT pg_temp.mov('ENT', c.p, 2, 10), pg_temp.mov('ENT', c.p, 1, 14) FROM (VALUES ('NEGE'), ('NEGU')) c(p);
SELECT pg_temp.comprueba_filas(2, pg_temp.costo('SAL', pg_temp.mov('SAL', c.p, 5, NULL, NULL, true, 1)) = c.linea,
                               format('exit beyond the layers of %s', c.p))
  FROM (VALUES ('NEGE', '12.4 62 14'), ('NEGU', '12.4 62 14')) c(p, linea);
SELECT pg_temp.cuadra('an exit beyond the layers');
SELECT pg_temp.comprueba_filas(2, (SELECT sum(x.CANTIDAD_ST) FROM IN_COSTO_CAPA_CONSUMO x
                                 WHERE x.CODIGO_EMPRESA = 'COS' AND x.CODIGO_PRODUCTO = c.p AND x.SECUENCIA IS NULL) = 2,
                               'a shortage of 2 waits for ' || c.p)
  FROM (VALUES ('NEGE'), ('NEGU')) c(p);
SELECT pg_temp.mov('ENT', c.p, 1, 20), pg_temp.mov('ENT', c.p, 4, 20) FROM (VALUES ('NEGE'), ('NEGU')) c(p);
SELECT pg_temp.comprueba_filas(2, pg_temp.capas(c.p) = '0@10 0@14 0@20 3@20' AND pg_temp.promedio(c.p) = '20'
                               AND NOT EXISTS (SELECT FROM IN_COSTO_CAPA_CONSUMO x
                                                WHERE x.CODIGO_EMPRESA = 'COS' AND x.CODIGO_PRODUCTO = c.p AND x.SECUENCIA IS NULL),
                               format('the shortage of %s settled first: %s', c.p, pg_temp.capas(c.p)))
  FROM (VALUES ('NEGE'), ('NEGU')) c(p);
SELECT pg_temp.cuadra('a shortage settled');

-- Several lines of a product in one movement: each line goes on (in key order) from where the one
-- before left; totals exact, unit costs to 10 decimals.
SELECT pg_temp.tres('MIXE'), pg_temp.tres('MIXU');
DO $$
DECLARE
    numero integer;
BEGIN
    numero := in_movimiento_crea('COS', 'B1', 'SAL', getdate(), NULL, NULL,
                                 ARRAY[('U2', 'MIXE', 'UNI', 3), ('U1', 'MIXE', 'UNI', 3), ('U1', 'MIXU', 'UNI', 3),
                                       ('U2', 'MIXU', 'UNI', 3)]::in_linea_movimiento[], 1);
    PERFORM in_movimiento_aplica('COS', 'B1', 'SAL', numero);
    PERFORM pg_temp.comprueba_fila(x.lineas = 'MIXE U1 10.6666666667 32 14.1428571429, MIXE U2 13 39 15, '
                                              'MIXU U1 15 45 12.2857142857, MIXU U2 14 42 11', 'two lines of a product: ' || x.lineas)
      FROM (SELECT string_agg(concat_ws(' ', rtrim(d.CODIGO_PRODUCTO), rtrim(d.CODIGO_UBICA), trim_scale(d.COSTO_UNITARIO_ST),
                                        trim_scale(d.COSTO_TOTAL_MOV), trim_scale(d.COSTO_PROMEDIO_ST)), ', '
                              ORDER BY d.CODIGO_PRODUCTO, d.CODIGO_UBICA) AS lineas
              FROM IN_MOVIMIENTO_DET d
             WHERE d.CODIGO_EMPRESA = 'COS' AND d.CODIGO_TIPO_MOVIMIENTO = 'SAL' AND d.NUMERO_MOVIMIENTO = numero) x;
END
$$;
SELECT pg_temp.comprueba(pg_temp.promedio('MIXE') = '15' AND pg_temp.promedio('MIXU') = '11', 'averages after two lines');
SELECT pg_temp.cuadra('two lines of a product');

-- The change of cost type: with stock it opens one layer at the average and closes the layers
-- back (the average stays); without stock nothing; refused while a document is pending.
SELECT pg_temp.mov('ENT', 'TIPO', 4, 10), pg_temp.mov('ENT', 'TIPO', 6, 15);
UPDATE IN_PRODUCTO SET TIPO_COSTO = 'E' WHERE CODIGO_EMPRESA = 'COS' AND CODIGO_PRODUCTO IN ('TIPO', 'VACIO');
SELECT pg_temp.comprueba(pg_temp.capas('TIPO') = '10@13' AND pg_temp.capas('VACIO') = '', 'layers opened by a change of type');
SELECT pg_temp.cuadra('a change into E');
SELECT pg_temp.comprueba(pg_temp.costo('SAL', pg_temp.mov('SAL', 'TIPO', 2, NULL)) = '13 26 13', 'an exit from the opened layer');
UPDATE IN_PRODUCTO SET TIPO_COSTO = 'U' WHERE CODIGO_EMPRESA = 'COS' AND CODIGO_PRODUCTO = 'TIPO';
SELECT pg_temp.comprueba(pg_temp.capas('TIPO') = '8@13', 'from E to U the layers stay');
UPDATE IN_PRODUCTO SET TIPO_COSTO = 'P' WHERE CODIGO_EMPRESA = 'COS' AND CODIGO_PRODUCTO = 'TIPO';
SELECT pg_temp.comprueba(pg_temp.capas('TIPO') = '' AND pg_temp.promedio('TIPO') = '13', 'layers closed, the average stays');
SELECT pg_temp.cuadra('a change out of U');
SELECT pg_temp.mov('SAL', 'FALTA', 3, NULL, NULL, true, 1);
UPDATE IN_PRODUCTO SET TIPO_COSTO = 'U' WHERE CODIGO_EMPRESA = 'COS' AND CODIGO_PRODUCTO = 'FALTA';
SELECT pg_temp.cuadra('a change into U with negative stock');
SELECT pg_temp.mov('ENT', 'FALTA', 5, 9);
SELECT pg_temp.comprueba(pg_temp.capas('FALTA') = '2@9', 'the shortage found by the change settled');
SELECT pg_temp.mov('ENT', 'PEND', 1, 10);
SELECT in_movimiento_crea('COS', 'B1', 'SAL', getdate(), NULL, NULL, ARRAY[('U1', 'PEND', 'UNI', 1)]::in_linea_movimiento[]);
SELECT pg_temp.comprueba_filas(2, pg_temp.error_de(c.sentencia) = c.error, c.sentencia || ': ' || pg_temp.error_de(c.sentencia))
  FROM (VALUES
    ($$UPDATE IN_PRODUCTO SET TIPO_COSTO = 'E' WHERE CODIGO_EMPRESA = 'COS' AND CODIGO_PRODUCTO = 'PEND'$$,
     'P0001 El producto PEND tiene documentos pendientes; autorícelos o anúlelos antes de cambiar su tipo de costo'),
    ($$UPDATE IN_PRODUCTO SET TIPO_COSTO = 'P' WHERE CODIGO_EMPRESA = 'COS' AND CODIGO_PRODUCTO = 'SALE'$$, 'ok')
  ) c(sentencia, error);
SELECT pg_temp.cuadra('the last step');

-- A movement made and authorised at once (in_movimiento_nuevo with autoriza, as an invoice posts) against
-- the same one made, then authorised: for twin products of each cost type, after the same entries,
-- an exit, a costless entry and an exit into negative stock allowed give the same line costs,
-- layers, averages and stock; an exit beyond the stock is refused with the same message.
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO,
                         SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA,
                         CODIGO_MARCA)
SELECT 'COS', c || t, 'Producto ' || c || t, t, 7, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR'
  FROM unnest(ARRAY['GEM', 'DIR']) c, unnest(ARRAY['P', 'B', 'E', 'U']) t;
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
SELECT 'COS', p.CODIGO_PRODUCTO, 'UNI', 'Unidad', 1, 'A' FROM IN_PRODUCTO p
 WHERE p.CODIGO_EMPRESA = 'COS' AND left(p.CODIGO_PRODUCTO, 3) IN ('GEM', 'DIR');
-- One step on both twins of each type; what differs between them ('' when nothing).
CREATE FUNCTION pg_temp.gemelos(tipo text, cantidad numeric, negativo integer DEFAULT 0) RETURNS text
    LANGUAGE plpgsql AS $$
DECLARE
    t    text;
    a    text;
    b    text;
    sale text := '';
BEGIN
    FOREACH t IN ARRAY ARRAY['P', 'B', 'E', 'U'] LOOP
        a := concat_ws(' | ', pg_temp.costo(tipo, pg_temp.mov(tipo, 'GEM' || t, cantidad, NULL, NULL, true, negativo)),
                       pg_temp.capas('GEM' || t), pg_temp.promedio('GEM' || t),
                       (SELECT concat_ws(' ', u.DISPONIBLE_UP, u.RESERVA_UP, b.DISPONIBLE_BP, b.COSTO_BP)
                          FROM IN_UBICACION_PRODUCTO u JOIN IN_BODEGA_PRODUCTO b USING (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO)
                         WHERE u.CODIGO_EMPRESA = 'COS' AND u.CODIGO_BODEGA = 'B1' AND u.CODIGO_UBICA = 'U1'
                           AND u.CODIGO_PRODUCTO = 'GEM' || t));
        b := concat_ws(' | ', pg_temp.costo(tipo, in_movimiento_nuevo('COS', 'B1', tipo, getdate(), NULL, NULL,
                                                     ARRAY[('U1', 'DIR' || t, 'UNI', cantidad)]::in_linea_movimiento[], negativo, true)),
                       pg_temp.capas('DIR' || t), pg_temp.promedio('DIR' || t),
                       (SELECT concat_ws(' ', u.DISPONIBLE_UP, u.RESERVA_UP, b.DISPONIBLE_BP, b.COSTO_BP)
                          FROM IN_UBICACION_PRODUCTO u JOIN IN_BODEGA_PRODUCTO b USING (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO)
                         WHERE u.CODIGO_EMPRESA = 'COS' AND u.CODIGO_BODEGA = 'B1' AND u.CODIGO_UBICA = 'U1'
                           AND u.CODIGO_PRODUCTO = 'DIR' || t));
        IF a IS DISTINCT FROM b THEN
            sale := sale || format('%s: %s / %s; ', t, a, b);
        END IF;
    END LOOP;
    RETURN sale;
END
$$;
SELECT pg_temp.tres('GEM' || t), pg_temp.tres('DIR' || t) FROM unnest(ARRAY['P', 'B', 'E', 'U']) t;
-- The steps in the order listed.
SELECT pg_temp.comprueba_filas(3, pg_temp.gemelos(c.tipo, c.cantidad, c.negativo) = '', 'made and authorised at once: ' || c.paso)
  FROM (VALUES ('an exit', 'SAL', 4, 0), ('a costless entry', 'ENT', 1, 0),
               ('an exit into negative stock', 'SAL', 9, 1)) c(paso, tipo, cantidad, negativo);
SELECT pg_temp.comprueba_filas(4, replace(pg_temp.error_de(format($$SELECT pg_temp.mov('SAL', 'GEM%s', 1, NULL)$$, t)), 'GEM', 'DIR')
                               = pg_temp.error_de(format($$SELECT in_movimiento_nuevo('COS', 'B1', 'SAL', getdate(), NULL, NULL,
                                                           ARRAY[('U1', 'DIR%s', 'UNI', 1)]::in_linea_movimiento[], 0, true)$$, t)),
                               'the same refusal at once (' || t || ')')
  FROM unnest(ARRAY['P', 'B', 'E', 'U']) t;
SELECT pg_temp.cuadra('movements made and authorised at once');

-- Layers leave by their entry's date, then by authorisation: 2@10 dated five days ago, 3@20
-- yesterday, then 4@30 dated ten days ago but authorised last. An exit of 4 takes 4@30 ('E', the
-- oldest date) or 3@20 + 1@10 ('U', the newest dates).
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO,
                         SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA,
                         CODIGO_MARCA)
SELECT 'COS', 'FEC' || t, 'Producto FEC' || t, t, 7, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR' FROM unnest(ARRAY['E', 'U']) t;
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
SELECT 'COS', p, 'UNI', 'Unidad', 1, 'A' FROM unnest(ARRAY['FECE', 'FECU']) p;
DO $$
DECLARE
    e record;
    numero integer;
BEGIN
    FOR e IN SELECT * FROM (VALUES (1, 5, 2, 10), (2, 1, 3, 20), (3, 10, 4, 30)) v(n, dias, cantidad, costo) ORDER BY n LOOP
        numero := in_movimiento_crea('COS', 'B1', 'ENT', getdate() - make_interval(days => e.dias), NULL, NULL,
                                     ARRAY[('U1', 'FECE', 'UNI', e.cantidad), ('U1', 'FECU', 'UNI', e.cantidad)]::in_linea_movimiento[]);
        UPDATE IN_MOVIMIENTO_DET SET COSTO_UNITARIO_ST = e.costo
         WHERE CODIGO_EMPRESA = 'COS' AND CODIGO_BODEGA = 'B1' AND CODIGO_TIPO_MOVIMIENTO = 'ENT' AND NUMERO_MOVIMIENTO = numero;
        PERFORM in_movimiento_aplica('COS', 'B1', 'ENT', numero);
    END LOOP;
END
$$;
CREATE TEMP TABLE salida_fecha AS SELECT p, pg_temp.mov('SAL', p, 4, NULL) AS numero FROM unnest(ARRAY['FECE', 'FECU']) p;
SELECT pg_temp.comprueba_filas(2, pg_temp.costo('SAL', s.numero) LIKE c.linea || ' %',
                               format('exit of 4 of %s by date: %s', c.p, pg_temp.costo('SAL', s.numero)))
  FROM (VALUES ('FECE', '30 120'), ('FECU', '17.5 70')) c(p, linea) JOIN salida_fecha s ON s.p = c.p;
SELECT pg_temp.comprueba_filas(2, pg_temp.capas(c.p) = c.capas, format('layers of %s after the exit: %s', c.p, pg_temp.capas(c.p)))
  FROM (VALUES ('FECE', '2@10 3@20 0@30'), ('FECU', '1@10 0@20 4@30')) c(p, capas);
SELECT pg_temp.cuadra('exits by the entries'' dates');

-- One line of a movement of B1: its unit cost, total and average after it (Null without the line).
CREATE FUNCTION pg_temp.linea(tipo text, numero integer, ubica text, producto text) RETURNS text
    LANGUAGE sql AS $$
    SELECT concat_ws(' ', trim_scale(d.COSTO_UNITARIO_ST), trim_scale(d.COSTO_TOTAL_MOV), trim_scale(d.COSTO_PROMEDIO_ST))
      FROM IN_MOVIMIENTO_DET d
     WHERE d.CODIGO_EMPRESA = 'COS' AND d.CODIGO_BODEGA = 'B1' AND d.CODIGO_TIPO_MOVIMIENTO = tipo AND d.NUMERO_MOVIMIENTO = numero
       AND d.CODIGO_UBICA = ubica AND d.CODIGO_PRODUCTO = producto
$$;
-- What an exit line of B1 took of the layers, in order: quantity@the layer's cost (and the cost the
-- line recorded, when it differs), blank-separated.
CREATE FUNCTION pg_temp.tomado(numero integer, ubica text, producto text) RETURNS text
    LANGUAGE sql AS $$
    SELECT string_agg(trim_scale(x.CANTIDAD_ST) || '@' || trim_scale(k.COSTO_UNITARIO_ST)
                      || CASE WHEN x.COSTO_UNITARIO_ST <> k.COSTO_UNITARIO_ST
                              THEN ' (at ' || trim_scale(x.COSTO_UNITARIO_ST) || ')' ELSE '' END, ' '
                      ORDER BY x.SECUENCIA_CONSUMO)
      FROM IN_COSTO_CAPA_CONSUMO x
      JOIN IN_COSTO_CAPA k ON k.CODIGO_EMPRESA = x.CODIGO_EMPRESA AND k.CODIGO_PRODUCTO = x.CODIGO_PRODUCTO
                          AND k.SECUENCIA = x.SECUENCIA
     WHERE x.CODIGO_EMPRESA = 'COS' AND x.CODIGO_BODEGA = 'B1' AND x.CODIGO_TIPO_MOVIMIENTO = 'SAL'
       AND x.NUMERO_MOVIMIENTO = numero AND x.CODIGO_UBICA = ubica AND x.CODIGO_PRODUCTO = producto
$$;
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO,
                         SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA,
                         CODIGO_MARCA)
SELECT 'COS', c || t, 'Producto ' || c || t, t, 7, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR'
  FROM unnest(ARRAY['CRU', 'SIG', 'VAC']) c, unnest(ARRAY['E', 'U']) t;
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
SELECT 'COS', c || t, 'UNI', 'Unidad', 1, 'A' FROM unnest(ARRAY['CRU', 'SIG', 'VAC']) c, unnest(ARRAY['E', 'U']) t;

-- One exit of several lines of a product, in key order (U1, then U2) on from where the line before
-- left: the first line (3) is larger than the oldest layer and splits the next; the second (4)
-- takes the rest of that one and part of the next. What each line took of which layer, in order,
-- with the lines' costs and the averages after each.
SELECT pg_temp.tres('CRUE'), pg_temp.tres('CRUU');
CREATE TEMP TABLE cruce AS
SELECT in_movimiento_crea('COS', 'B1', 'SAL', getdate(), NULL, NULL,
                          ARRAY[('U2', 'CRUE', 'UNI', 4), ('U1', 'CRUE', 'UNI', 3), ('U1', 'CRUU', 'UNI', 3),
                                ('U2', 'CRUU', 'UNI', 4)]::in_linea_movimiento[], 1) AS numero;
SELECT in_movimiento_aplica('COS', 'B1', 'SAL', numero) FROM cruce;
SELECT pg_temp.comprueba_filas(4, (pg_temp.tomado(m.numero, c.u, c.p), pg_temp.linea('SAL', m.numero, c.u, c.p))
                                  = (c.tomado, c.linea),
                               format('line %s %s of the exit: took %s, %s', c.p, c.u, pg_temp.tomado(m.numero, c.u, c.p),
                                      pg_temp.linea('SAL', m.numero, c.u, c.p)))
  FROM (VALUES ('CRUE', 'U1', '2@10 1@12', '10.6666666667 32 14.1428571429'),
               ('CRUE', 'U2', '2@12 2@15', '13.5 54 15'),
               ('CRUU', 'U1', '3@15', '15 45 12.2857142857'),
               ('CRUU', 'U2', '2@15 2@12', '13.5 54 10.6666666667')) c(p, u, tomado, linea)
  CROSS JOIN cruce m;
SELECT pg_temp.comprueba_filas(2, (pg_temp.capas(c.p), pg_temp.promedio(c.p)) = (c.capas, c.promedio),
                               format('layers of %s after the exit of two lines: %s, average %s', c.p, pg_temp.capas(c.p),
                                      pg_temp.promedio(c.p)))
  FROM (VALUES ('CRUE', '0@10 0@12 3@15', '15'), ('CRUU', '2@10 1@12 0@15', '10.6666666667')) c(p, capas, promedio);
SELECT pg_temp.cuadra('an exit of two lines across the layers');

-- One entry of several lines: those without cost take the product's next layer to leave as it was
-- before the movement (oldest with balance 'E', newest 'U'; the last purchase cost for a product
-- without layers), whatever the lines before them added; a line with its own cost keeps it.
SELECT pg_temp.tres('SIGE'), pg_temp.tres('SIGU');
SELECT pg_temp.mov('SAL', c.p, 3, NULL) FROM (VALUES ('SIGE'), ('SIGU')) c(p);
CREATE TEMP TABLE siguiente AS
SELECT in_movimiento_crea('COS', 'B1', 'ENT', getdate(), NULL, NULL,
                          ARRAY[('U1', 'SIGE', 'UNI', 1), ('U2', 'SIGE', 'UNI', 2), ('U1', 'SIGU', 'UNI', 1),
                                ('U2', 'SIGU', 'UNI', 2), ('U1', 'VACE', 'UNI', 1), ('U2', 'VACE', 'UNI', 2),
                                ('U1', 'VACU', 'UNI', 1)]::in_linea_movimiento[]) AS numero;
UPDATE IN_MOVIMIENTO_DET d SET COSTO_UNITARIO_ST = 20
  FROM siguiente s
 WHERE d.CODIGO_EMPRESA = 'COS' AND d.CODIGO_BODEGA = 'B1' AND d.CODIGO_TIPO_MOVIMIENTO = 'ENT'
   AND d.NUMERO_MOVIMIENTO = s.numero AND d.CODIGO_UBICA = 'U2' AND d.CODIGO_PRODUCTO IN ('SIGE', 'VACE');
SELECT in_movimiento_aplica('COS', 'B1', 'ENT', numero) FROM siguiente;
SELECT pg_temp.comprueba_filas(7, pg_temp.linea('ENT', s.numero, c.u, c.p) = c.linea,
                               format('entry line %s %s: %s', c.p, c.u, pg_temp.linea('ENT', s.numero, c.u, c.p)))
  FROM (VALUES ('SIGE', 'U1', '12 12 13.875'), ('SIGE', 'U2', '20 40 15.1'),
               ('SIGU', 'U1', '15 15 12.625'), ('SIGU', 'U2', '15 30 13.1'),
               ('VACE', 'U1', '7 7 7'), ('VACE', 'U2', '20 40 15.6666666667'), ('VACU', 'U1', '7 7 7')) c(p, u, linea)
  CROSS JOIN siguiente s;
SELECT pg_temp.comprueba_filas(4, (pg_temp.capas(c.p), pg_temp.promedio(c.p)) = (c.capas, c.promedio),
                               format('layers of %s after the entry of several lines: %s, average %s', c.p, pg_temp.capas(c.p),
                                      pg_temp.promedio(c.p)))
  FROM (VALUES ('SIGE', '0@10 2@12 5@15 1@12 2@20', '15.1'), ('SIGU', '2@10 3@12 2@15 1@15 2@15', '13.1'),
               ('VACE', '1@7 2@20', '15.6666666667'), ('VACU', '1@7', '7')) c(p, capas, promedio);
SELECT pg_temp.cuadra('an entry of several lines');

-- Exits of a layer-costed product out of two warehouses made and applied in one call, as a posting
-- out of several warehouses applies them: one after another in the order given, each taking the
-- product's layers (the company's, whatever the warehouse) as it would alone. DOS<E|U>: 2 in B1 at
-- 10, then 3 in B2 at 12; B1 sends 1 out, then B2 2.
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO,
                         SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA,
                         CODIGO_MARCA)
SELECT 'COS', 'DOS' || t, 'Producto DOS' || t, t, 7, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR' FROM unnest(ARRAY['E', 'U']) t;
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
SELECT 'COS', 'DOS' || t, 'UNI', 'Unidad', 1, 'A' FROM unnest(ARRAY['E', 'U']) t;
SELECT pg_temp.mov('ENT', 'DOS' || t, 2, 10) FROM unnest(ARRAY['E', 'U']) t;
SELECT in_movimiento_aplica('COS', 'B2', 'ENT', p.numero, p.directas)
  FROM in_movimiento_prepara('COS', 'B2', 'ENT', getdate(), NULL, NULL,
                             ARRAY[('U1', 'DOSE', 'UNI', 3), ('U1', 'DOSU', 'UNI', 3)]::in_linea_movimiento[], ARRAY[12, 12]) p;
CREATE TEMP TABLE dos_bodegas AS
SELECT p.numeros, p.directas
  FROM in_movimientos_prepara('COS', 'SAL', getdate(), NULL, 'Dos bodegas', ARRAY['B1', 'B2']::char(5)[],
                              ARRAY['B1', 'B1', 'B2', 'B2']::char(5)[],
                              ARRAY[('U1', 'DOSE', 'UNI', 1), ('U1', 'DOSU', 'UNI', 1), ('U1', 'DOSE', 'UNI', 2),
                                    ('U1', 'DOSU', 'UNI', 2)]::in_linea_movimiento[], NULL) p;
SELECT in_movimiento_aplica(ARRAY(SELECT ROW('COS', k.b, 'SAL', k.n)::in_llave_movimiento
                                    FROM unnest(ARRAY['B1', 'B2'], d.numeros) k(b, n)), d.directas, 0, NULL)
  FROM dos_bodegas d;
SELECT pg_temp.comprueba_filas(4, concat_ws(' ', trim_scale(l.COSTO_UNITARIO_ST), trim_scale(l.COSTO_TOTAL_MOV)) = c.linea
                                  AND e.ESTADO_MOVIMIENTO = 'A',
                               format('exit of %s from %s with another warehouse''s: %s %s, %s', c.p, c.b, l.COSTO_UNITARIO_ST,
                                      l.COSTO_TOTAL_MOV, e.ESTADO_MOVIMIENTO))
  FROM (VALUES ('B1', 'DOSE', '10 10'), ('B2', 'DOSE', '11 22'), ('B1', 'DOSU', '12 12'), ('B2', 'DOSU', '12 24')) c(b, p, linea)
  CROSS JOIN dos_bodegas d
  JOIN IN_MOVIMIENTO_DET l ON l.CODIGO_EMPRESA = 'COS' AND l.CODIGO_BODEGA = c.b AND l.CODIGO_TIPO_MOVIMIENTO = 'SAL'
                          AND l.NUMERO_MOVIMIENTO = d.numeros[CASE c.b WHEN 'B1' THEN 1 ELSE 2 END] AND l.CODIGO_PRODUCTO = c.p
  JOIN IN_MOVIMIENTO_ENC e ON e.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND e.CODIGO_BODEGA = l.CODIGO_BODEGA
                          AND e.CODIGO_TIPO_MOVIMIENTO = l.CODIGO_TIPO_MOVIMIENTO AND e.NUMERO_MOVIMIENTO = l.NUMERO_MOVIMIENTO;
SELECT pg_temp.comprueba_filas(2, pg_temp.capas(c.p) = c.capas, format('layers of %s after exits of two warehouses: %s', c.p,
                                                                       pg_temp.capas(c.p)))
  FROM (VALUES ('DOSE', '0@10 2@12'), ('DOSU', '2@10 0@12')) c(p, capas);
SELECT pg_temp.cuadra('exits of two warehouses together');

-- The check of the ledger finds layers whose value drifted from the ledger's (here a layer's cost
-- written by hand): one row for the product, with the ledger's value and the layers'.
UPDATE IN_COSTO_CAPA SET COSTO_UNITARIO_ST = COSTO_UNITARIO_ST + 1
 WHERE CODIGO_EMPRESA = 'COS' AND CODIGO_PRODUCTO = 'FECE' AND SALDO_ST > 0 AND COSTO_UNITARIO_ST = 20;
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_COS) VALUES (qev_usuario(), 'Quien', 'Prueba', 1)
ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_COS = 1;
SELECT pg_temp.comprueba((SELECT string_agg(format('%s %s %s', rtrim(v.codigo_producto), trim_scale(round(v.reserva, 4)),
                                                   trim_scale(round(v.reserva_doc, 4))), '; ')
                            FROM in_verifica_existencias('COS') v) = 'FECE 80 83',
                         'a drift of the layers'' value is found: '
                         || (SELECT string_agg(v::text, ', ') FROM in_verifica_existencias('COS') v));
