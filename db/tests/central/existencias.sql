-- Checks of the stock ledger, the counters, the document guards and totals, and the stock
-- movement engine with its costs, on a copy of the central template. Run by ./qev test inside
-- a transaction that is rolled back.

\set ON_ERROR_STOP 1

INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('EXI', 'Existencias', '1');
INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('EXI', 'S1', 'Uno');
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, TIPO_PRODUCTO)
VALUES ('EXI', 'PRO', 'Productos', 'P'), ('EXI', 'SER', 'Servicios', 'S');
SELECT pg_temp.catalogo_productos('EXI');
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_PROMEDIO, COSTO_ACTIVO,
                         SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA,
                         CODIGO_MARCA)
SELECT 'EXI', p, 'Producto ' || p, t, 10, 7, 'E', CASE p WHEN 'SRV' THEN 'SER' ELSE 'PRO' END, 'SIN', 'FAM', 'SUB', 'MAR'
  FROM (VALUES ('P1', 'P'), ('P2', 'B'), ('P3', 'S'), ('SRV', 'P')) v(p, t);
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
SELECT 'EXI', p, u, u, f, 'A'
  FROM (VALUES ('P1', 'UNI', 1), ('P1', 'CAJ', 12), ('P1', 'CER', 0), ('P2', 'UNI', 1), ('P3', 'UNI', 1), ('SRV', 'UNI', 1)) v(p, u, f);
INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('EXI', 'B1', 'Uno'), ('EXI', 'B2', 'Dos');
INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)
VALUES ('EXI', 'B1', 'U1', 'Uno'), ('EXI', 'B1', 'U2', 'Dos'), ('EXI', 'B2', 'U1', 'Uno');
INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,
                                SUGERENCIA_DE_COMPRA)
VALUES ('EXI', 'ENT', 'Entrada', 'E', 0), ('EXI', 'SAL', 'Salida', 'S', 0);
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_AUT, PERMITE_OPE, PERMITE_ADM)
VALUES (qev_usuario(), 'Quien', 'Prueba', 1, 1, 1);

-- Helpers
SELECT pg_temp.comprueba(qev_usuario() = lower(session_user), 'the login in lower case');
SELECT pg_temp.comprueba(gn_tiene_permiso('AUT') AND NOT gn_tiene_permiso('COS') AND NOT gn_tiene_permiso('X; DROP')
                         AND NOT gn_tiene_permiso(NULL),
                         'rights of the user');
SELECT pg_temp.comprueba_filas(6, pg_temp.error_de(c.sentencia) = c.error, c.sentencia || ': ' || pg_temp.error_de(c.sentencia))
  FROM (VALUES
    ($$SELECT gn_exige_permiso('COS')$$, 'P0001 El usuario ' || qev_usuario() || ' no tiene el permiso COS para esta operación'),
    ($$SELECT in_factor('EXI', 'P1', 'XX')$$, 'P0001 La unidad de medida XX no existe para el producto P1'),
    ($$SELECT in_factor('EXI', 'P1', 'CER')$$, 'P0001 La unidad de medida CER del producto P1 tiene factor de conversión cero'),
    ($$SELECT in_correlativo_es('EXI', 'B1', 'ENT', 'N')$$, 'P0001 Tipo de resultado no válido: N'),
    ($$SELECT fa_correlativo('EXI', 'S1', 'P', 'N')$$, 'P0001 Tipo de resultado no válido: N'),
    ($$SELECT fa_correlativo('EXI', 'S1', 'X')$$, 'P0001 Tipo de correlativo no válido: X')
  ) c(sentencia, error);
SELECT pg_temp.comprueba(in_factor('EXI', 'P1', 'CAJ') = 12, 'factor of a box');

-- Counters: made on first use, skipping used numbers; no row without owner and type.
SELECT pg_temp.comprueba((SELECT numero FROM in_correlativo_es('EXI', 'B1', 'ENT')) = 1, 'first movement number');
INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, FECHA_MOVIMIENTO)
VALUES ('EXI', 'B1', 'ENT', 5, getdate());
SELECT pg_temp.comprueba((SELECT numero FROM in_correlativo_es('EXI', 'B1', 'ENT')) = 6, 'a used number is skipped');
DELETE FROM IN_MOVIMIENTO_ENC WHERE CODIGO_EMPRESA = 'EXI';
INSERT INTO IN_TIPO_INGRESO (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO)
SELECT 'EXI', 'ING', 'Ingreso' WHERE NOT EXISTS (SELECT FROM IN_TIPO_INGRESO WHERE CODIGO_EMPRESA = 'EXI');
-- Each counter: two calls give the next two numbers (each counter of its own); a missing owner
-- or type gives no row.
SELECT pg_temp.comprueba_filas(6, (pg_temp.numero(c.sentencia), pg_temp.numero(c.sentencia)) = (c.primero, c.primero + 1)
                               AND pg_temp.numero(c.sin_dueno) IS NULL, c.sentencia)
  FROM (VALUES
    ('SELECT numero FROM in_correlativo_es(''EXI'', ''B2'', ''ENT'')', 1,
     'SELECT numero FROM in_correlativo_es(''EXI'', ''B9'', ''ENT'')'),
    ('SELECT numero FROM in_correlativo_ing(''EXI'', ''S1'', ''ING'')', 1,
     'SELECT numero FROM in_correlativo_ing(''EXI'', ''S9'', ''ING'')'),
    ('SELECT numero FROM in_correlativo_tras(''EXI'', ''B2'')', 1,
     'SELECT numero FROM in_correlativo_tras(''EXI'', ''B9'')'),
    ('SELECT numero FROM fa_correlativo(''EXI'', ''S1'', ''P'')', 1,
     'SELECT numero FROM fa_correlativo(''EXI'', ''S9'', ''P'')'),
    ('SELECT numero FROM fa_correlativo(''EXI'', ''S1'', ''C'')', 1,
     'SELECT numero FROM fa_correlativo(''EXI'', ''S9'', ''C'')'),
    ('SELECT numero FROM fa_correlativo(''EXI'', ''S1'', ''D'')', 1,
     'SELECT numero FROM fa_correlativo(''EXI'', ''S9'', ''D'')')
  ) c(sentencia, primero, sin_dueno);

-- Ledger events and the figures they leave (location U1 of B1, warehouse B1), applied in order.
CREATE TEMP TABLE eventos (paso int, q numeric, pen_aut int, entsal int, ubica char(10),
                           d numeric, r numeric, t numeric, bd numeric, br numeric, bt numeric);
INSERT INTO eventos VALUES
    (1, 10, 0, 1, 'U1', 0, 0, 10, 0, 0, 10),      -- pending entry: in transit
    (2, 10, 1, 1, 'U1', 10, 0, 0, 10, 0, 0),      -- authorised: available
    (3, 4, 0, 2, 'U1', 6, 4, 0, 6, 4, 0),         -- pending exit: reserved
    (4, -4, 0, 2, 'U1', 10, 0, 0, 10, 0, 0),      -- undone
    (5, 3, 0, 2, 'U1', 7, 3, 0, 7, 3, 0),
    (6, 3, 1, 2, 'U1', 7, 0, 0, 7, 0, 0),         -- authorised exit
    (7, 5, 0, 1, NULL, 7, 0, 0, 7, 0, 5);         -- unlocated transit: warehouse only
DO $$
DECLARE
    e record;
    u record;
    b record;
BEGIN
    FOR e IN SELECT * FROM eventos ORDER BY paso LOOP
        PERFORM in_existencia('EXI', 'B1', e.ubica, 'P1', e.q, e.pen_aut, e.entsal);
        SELECT * INTO u FROM IN_UBICACION_PRODUCTO WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_BODEGA = 'B1' AND CODIGO_UBICA = 'U1' AND CODIGO_PRODUCTO = 'P1';
        SELECT * INTO b FROM IN_BODEGA_PRODUCTO WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_BODEGA = 'B1' AND CODIGO_PRODUCTO = 'P1';
        PERFORM pg_temp.comprueba((u.DISPONIBLE_UP, u.RESERVA_UP, u.TRANSITO_UP, b.DISPONIBLE_BP, b.RESERVA_BP, b.TRANSITO_BP)
                                  = (e.d, e.r, e.t, e.bd, e.br, e.bt), 'ledger step ' || e.paso);
    END LOOP;
END
$$;
SELECT pg_temp.comprueba_fila((DISPONIBLE_PRODUCTO, RESERVA_PRODUCTO, TRANSITO_PRODUCTO) = (7, 0, 5), 'product figures')
  FROM IN_PRODUCTO_EXISTENCIA WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_PRODUCTO = 'P1';
SELECT pg_temp.comprueba_fila((DISPONIBLE_PRODUCTO, RESERVA_PRODUCTO, TRANSITO_PRODUCTO) = (0, 0, 0), 'a product never moved')
  FROM IN_PRODUCTO_EXISTENCIA WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_PRODUCTO = 'P2';
SELECT pg_temp.comprueba(pg_temp.error_de($$SELECT in_existencia('EXI', 'B1', 'U1', 'P1', 8, 0, 2)$$)
                         = 'P0001 No hay existencia disponible del producto P1 en la ubicación U1 de la bodega B1 (disponible 7)',
                         'an exit beyond the available stock');
SELECT in_existencia('EXI', 'B1', 'U1', 'P1', 8, 0, 2, 1);
SELECT pg_temp.comprueba_fila(DISPONIBLE_UP = -1, 'an allowed negative') FROM IN_UBICACION_PRODUCTO
 WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_UBICA = 'U1' AND CODIGO_PRODUCTO = 'P1';
SELECT pg_temp.comprueba(pg_temp.estado_de($$SELECT in_existencia('EXI', 'B1', 'U1', 'P1', 9, 1, 2)$$) = '23514',
                         'reserved stock never goes below 0');
-- A batch of changes: missing rows made (location and warehouse), a row's changes summed, rows
-- that exist and rows made in one call; the figures each leaves, location and warehouse level.
CREATE FUNCTION pg_temp.libro_lote(que text, esperado text[]) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pg_temp.comprueba_filas(cardinality(esperado), x.fila IS NOT DISTINCT FROM e.fila, que || ': ' || e.fila)
       FROM unnest(esperado) e(fila)
       LEFT JOIN (SELECT concat_ws(' ', rtrim(u.CODIGO_BODEGA), rtrim(u.CODIGO_UBICA), rtrim(u.CODIGO_PRODUCTO),
                                   trim_scale(u.DISPONIBLE_UP), trim_scale(u.RESERVA_UP), trim_scale(u.TRANSITO_UP)) AS fila
                    FROM IN_UBICACION_PRODUCTO u WHERE u.CODIGO_EMPRESA = 'EXI' AND u.CODIGO_PRODUCTO IN ('P2', 'P3')
                  UNION ALL
                  SELECT concat_ws(' ', rtrim(b.CODIGO_BODEGA), '-', rtrim(b.CODIGO_PRODUCTO),
                                   trim_scale(b.DISPONIBLE_BP), trim_scale(b.RESERVA_BP), trim_scale(b.TRANSITO_BP))
                    FROM IN_BODEGA_PRODUCTO b WHERE b.CODIGO_EMPRESA = 'EXI' AND b.CODIGO_PRODUCTO IN ('P2', 'P3')) x
         ON x.fila = e.fila;
    PERFORM pg_temp.comprueba(
        (SELECT count(*) FROM IN_UBICACION_PRODUCTO WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_PRODUCTO IN ('P2', 'P3'))
        + (SELECT count(*) FROM IN_BODEGA_PRODUCTO WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_PRODUCTO IN ('P2', 'P3'))
        = cardinality(esperado), que || ': no other ledger row');
END
$$;
SELECT in_existencia('EXI', 'B1', 'U2', 'P3', 6, 0, 1), in_existencia('EXI', 'B1', 'U2', 'P3', 6, 1, 1);
SELECT in_existencia_lote('EXI', ARRAY[('B2', 'U1', 'P2', 5, 0, 1), ('B1', 'U2', 'P3', 2, 0, 2), ('B1', 'U2', 'P2', 3, 0, 1),
                                       ('B1', 'U2', 'P2', 3, 1, 1), ('B2', NULL, 'P3', 4, 0, 1),
                                       ('B1', 'U1', 'P3', 1, 0, 1)]::in_cambio_existencia[]);
SELECT pg_temp.libro_lote('a batch', ARRAY['B1 U1 P3 0 0 1', 'B1 U2 P2 3 0 0', 'B1 U2 P3 4 2 0', 'B2 U1 P2 0 0 5',
                                           'B1 - P2 3 0 0', 'B1 - P3 4 2 1', 'B2 - P2 0 0 5', 'B2 - P3 0 0 4']);
-- Exits beyond the stock of two locations: the first in key order is named (whatever the
-- batch's order) and nothing is written; allowed, both go below zero.
SELECT pg_temp.comprueba(pg_temp.error_de($$SELECT in_existencia_lote('EXI', ARRAY[('B1', 'U2', 'P3', 5, 0, 2), ('B2', 'U1', 'P2', 1, 0, 1),
                                                                            ('B1', 'U2', 'P2', 4, 0, 2)]::in_cambio_existencia[])$$)
                         = 'P0001 No hay existencia disponible del producto P2 en la ubicación U2 de la bodega B1 (disponible 3)',
                         'a batch beyond the available stock');
SELECT pg_temp.libro_lote('a refused batch', ARRAY['B1 U1 P3 0 0 1', 'B1 U2 P2 3 0 0', 'B1 U2 P3 4 2 0', 'B2 U1 P2 0 0 5',
                                                   'B1 - P2 3 0 0', 'B1 - P3 4 2 1', 'B2 - P2 0 0 5', 'B2 - P3 0 0 4']);
SELECT in_existencia_lote('EXI', ARRAY[('B1', 'U2', 'P3', 5, 0, 2), ('B2', 'U1', 'P2', 1, 0, 1),
                                       ('B1', 'U2', 'P2', 4, 0, 2)]::in_cambio_existencia[], 1);
SELECT pg_temp.libro_lote('an allowed batch', ARRAY['B1 U1 P3 0 0 1', 'B1 U2 P2 -1 4 0', 'B1 U2 P3 -1 7 0', 'B2 U1 P2 0 0 6',
                                                    'B1 - P2 -1 4 0', 'B1 - P3 -1 7 1', 'B2 - P2 0 0 6', 'B2 - P3 0 0 4']);
-- The location locks given the rows the caller holds (their addresses as its locks read them):
-- all of them still at those addresses, they come back as given and no key is looked up; one
-- written since (at another address now) or not given, every row is taken by its key again. Each
-- case, in order, ends with the rows' current addresses and the key look-ups it made.
CREATE TEMP TABLE tomadas_dadas (n integer, caso text, escribe text, dadas integer, por_llave boolean,
                                 dado tid[], vuelto tid[], actual tid[], sondeos bigint);
INSERT INTO tomadas_dadas (n, caso, escribe, dadas, por_llave) VALUES
    (1, 'all held at their addresses', NULL, 2, false),
    (2, 'one written since', 'P3', 2, true),
    (3, 'one not given', NULL, 1, true);
DO $$
DECLARE
    c      record;
    ids    tid[];
    antes  bigint;
BEGIN
    FOR c IN SELECT * FROM tomadas_dadas ORDER BY n LOOP
        ids := in_existencia_toma_ubicaciones('EXI', '{B1,B1}', '{U2,U2}', '{P2,P3}');
        UPDATE IN_UBICACION_PRODUCTO SET TRANSITO_UP = TRANSITO_UP
         WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_BODEGA = 'B1' AND CODIGO_UBICA = 'U2' AND CODIGO_PRODUCTO = c.escribe;
        SELECT coalesce(sum(idx_scan), 0) INTO antes FROM pg_stat_xact_user_tables WHERE relname = 'in_ubicacion_producto';
        UPDATE tomadas_dadas t
           SET dado = ids[1:c.dadas],
               vuelto = in_existencia_toma_ubicaciones('EXI', '{B1,B1}', '{U2,U2}', '{P2,P3}', ids[1:c.dadas])
         WHERE t.n = c.n;
        UPDATE tomadas_dadas t
           SET sondeos = (SELECT coalesce(sum(idx_scan), 0) FROM pg_stat_xact_user_tables
                           WHERE relname = 'in_ubicacion_producto') - antes
         WHERE t.n = c.n;
        UPDATE tomadas_dadas t
           SET actual = ARRAY(SELECT u.ctid FROM IN_UBICACION_PRODUCTO u
                               WHERE u.CODIGO_EMPRESA = 'EXI' AND u.CODIGO_BODEGA = 'B1' AND u.CODIGO_UBICA = 'U2'
                                 AND u.CODIGO_PRODUCTO IN ('P2', 'P3') ORDER BY u.CODIGO_PRODUCTO)
         WHERE t.n = c.n;
    END LOOP;
END
$$;
SELECT pg_temp.comprueba_filas(3, t.vuelto = t.actual AND cardinality(t.actual) = 2
                                  AND (t.sondeos > 0) = t.por_llave AND (t.vuelto = t.dado) = NOT t.por_llave,
                               format('%s: given %s, back %s, current %s, key look-ups %s', t.caso, t.dado, t.vuelto,
                                      t.actual, t.sondeos))
  FROM tomadas_dadas t;
-- Start the movements on a clean ledger.
DELETE FROM IN_UBICACION_PRODUCTO WHERE CODIGO_EMPRESA = 'EXI';
DELETE FROM IN_BODEGA_PRODUCTO WHERE CODIGO_EMPRESA = 'EXI';

-- Average cost after an entry: (Q, C, q, c).
SELECT pg_temp.comprueba_filas(5, in_costo_promedio(c.q0, c.c0, c.q, c.c) = c.promedio, format('average %s', c))
  FROM (VALUES (10, 5, 10, 7, 6.0000000000), (0, 5, 3, 8, 8), (-2, 5, 3, 8, 8),
               (3, 1, 3, 0.00000000005, 0.5000000000), (3, 0, 0.5, 1, 0.1428571429)) c(q0, c0, q, c, promedio);

-- A movement's life, the ledger agreeing with the documents after each step.
CREATE FUNCTION pg_temp.cuadra(paso text) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pg_temp.comprueba(NOT EXISTS (SELECT FROM in_verifica_existencias('EXI')), 'ledger agrees after ' || paso);
END
$$;
SELECT pg_temp.comprueba(in_movimiento_crea('EXI', 'B1', 'ENT', getdate(), NULL, 'Compra',
           ARRAY[('U1', 'P1', 'CAJ', 1), ('U1', 'P1', 'CAJ', 1), ('U2', 'P1', 'UNI', 6), ('U2', 'P2', 'UNI', 0),
                 ('U1', 'P2', 'UNI', 10), ('U1', 'P3', 'UNI', 4)]::in_linea_movimiento[]) = 7, 'numbered after the counter');
SELECT pg_temp.comprueba(count(*) = 4 AND sum(ENTRADA_ST) = 44 AND bool_and(COSTO_UNITARIO_ST IS NULL), 'lines summed, zeros dropped')
  FROM IN_MOVIMIENTO_DET WHERE CODIGO_EMPRESA = 'EXI' AND NUMERO_MOVIMIENTO = 7;
SELECT pg_temp.cuadra('creation');
UPDATE IN_MOVIMIENTO_DET SET ENTRADA_UM = 3 WHERE CODIGO_EMPRESA = 'EXI' AND NUMERO_MOVIMIENTO = 7 AND CODIGO_UBICA = 'U2';
SELECT pg_temp.cuadra('a line changed');
DELETE FROM IN_MOVIMIENTO_DET WHERE CODIGO_EMPRESA = 'EXI' AND NUMERO_MOVIMIENTO = 7 AND CODIGO_PRODUCTO = 'P3';
SELECT pg_temp.cuadra('a line deleted');
SELECT in_movimiento_aplica('EXI', 'B1', 'ENT', 7);
SELECT pg_temp.cuadra('authorised');
-- P1 at company average 10 stays 10; P2 takes the company's while its warehouse has none.
SELECT pg_temp.comprueba(bool_and(COSTO_UNITARIO_ST = 10 AND COSTO_PROMEDIO_ST = 10
                                  AND COSTO_TOTAL_MOV = 10 * ENTRADA_ST), 'lines valued')
  FROM IN_MOVIMIENTO_DET WHERE CODIGO_EMPRESA = 'EXI' AND NUMERO_MOVIMIENTO = 7;
SELECT pg_temp.comprueba_fila(ESTADO_MOVIMIENTO = 'A' AND USUARIO_AUTORIZO = qev_usuario() AND FECHA_AUTORIZO IS NOT NULL,
                              'authorised header') FROM IN_MOVIMIENTO_ENC WHERE CODIGO_EMPRESA = 'EXI' AND NUMERO_MOVIMIENTO = 7;
SELECT pg_temp.comprueba_fila(COSTO_BP = 10, 'warehouse average') FROM IN_BODEGA_PRODUCTO
 WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_BODEGA = 'B1' AND CODIGO_PRODUCTO = 'P2';
SELECT pg_temp.comprueba_filas(13, pg_temp.error_de(c.sentencia) = c.error, c.sentencia || ': ' || pg_temp.error_de(c.sentencia))
  FROM (VALUES
    ($$SELECT in_movimiento_aplica('EXI', 'B1', 'ENT', 7)$$,
     'P0001 Se detectó que el movimiento 7 ya no está pendiente, IMPOSIBLE AUTORIZARLO'),
    -- Movements of two companies together are refused, whichever comes first.
    ($$SELECT in_movimiento_aplica(ARRAY[ROW('EXI', 'B1', 'ENT', 7), ROW('OTR', 'B1', 'ENT', 7)]::in_llave_movimiento[],
                                   NULL::IN_MOVIMIENTO_DET[], 0, NULL::in_cambio_existencia[])$$,
     'P0001 Los movimientos a autorizar juntos deben ser de una sola empresa'),
    ($$SELECT in_movimiento_aplica(ARRAY[ROW('OTR', 'B1', 'ENT', 7), ROW('EXI', 'B1', 'ENT', 7)]::in_llave_movimiento[],
                                   NULL::IN_MOVIMIENTO_DET[], 0, NULL::in_cambio_existencia[])$$,
     'P0001 Los movimientos a autorizar juntos deben ser de una sola empresa'),
    ($$UPDATE IN_MOVIMIENTO_DET SET ENTRADA_UM = 1 WHERE CODIGO_EMPRESA = 'EXI' AND NUMERO_MOVIMIENTO = 7$$,
     'P0001 Se detectó que el documento EXI-B1-ENT-7 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    ($$DELETE FROM IN_MOVIMIENTO_ENC WHERE CODIGO_EMPRESA = 'EXI' AND NUMERO_MOVIMIENTO = 7$$,
     'P0001 Se detectó que el documento EXI-B1-ENT-7 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    ($$UPDATE IN_MOVIMIENTO_ENC SET OBSERVACION = 'x' WHERE CODIGO_EMPRESA = 'EXI' AND NUMERO_MOVIMIENTO = 7$$,
     'P0001 Se detectó que el documento EXI-B1-ENT-7 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    ($$SELECT in_movimiento_crea('EXI', 'B1', 'SAL', getdate(), NULL, NULL, ARRAY[('U1', 'SRV', 'UNI', 1)]::in_linea_movimiento[])$$,
     'P0001 El producto SRV es un servicio y no mueve inventario'),
    ($$SELECT in_movimiento_crea('EXI', 'B1', 'SAL', getdate(), NULL, NULL, ARRAY[('U9', 'P1', 'UNI', 1)]::in_linea_movimiento[])$$,
     'P0001 La ubicación U9 no existe en la bodega B1'),
    -- Of several lines, each takes its own location's answer, and the first line (in the lines'
    -- order) of a missing one is named.
    ($$SELECT in_movimiento_crea('EXI', 'B1', 'ENT', getdate(), NULL, NULL,
                                 ARRAY[('U1', 'P1', 'UNI', 1), ('U2', 'P2', 'UNI', 1), ('U8', 'P3', 'UNI', 1),
                                       ('U1', 'P2', 'UNI', 1), ('U9', 'P1', 'CAJ', 1), ('U8', 'P2', 'UNI', 1)]::in_linea_movimiento[])$$,
     'P0001 La ubicación U8 no existe en la bodega B1'),
    ($$SELECT in_movimiento_crea('EXI', 'B1', 'ENT', getdate(), NULL, NULL,
                                 ARRAY[('U1', 'P1', 'UNI', 1), ('U9', 'P2', 'UNI', 1), ('U8', 'P3', 'UNI', 1),
                                       ('U2', 'P2', 'UNI', 1)]::in_linea_movimiento[])$$,
     'P0001 La ubicación U9 no existe en la bodega B1'),
    ($$SELECT in_movimiento_crea('EXI', 'B1', 'ENT', getdate(), NULL, NULL,
                                 ARRAY[('U1', 'P1', 'UNI', 1), ('U1', 'P2', 'UNI', 1), (NULL, 'P3', 'UNI', 1)]::in_linea_movimiento[])$$,
     'P0001 Debe indicar la ubicación'),
    ($$SELECT in_movimiento_crea('EXI', 'B1', 'SAL', getdate(), NULL, NULL, ARRAY[('', 'P1', 'UNI', 1)]::in_linea_movimiento[])$$,
     'P0001 Debe indicar la ubicación'),
    ($$SELECT in_movimiento_crea('EXI', 'B1', 'SAL', getdate(), NULL, NULL, ARRAY[('U2', 'P1', 'UNI', 4)]::in_linea_movimiento[])$$,
     'P0001 No hay existencia disponible del producto P1 en la ubicación U2 de la bodega B1 (disponible 3)')
  ) c(sentencia, error);
UPDATE IN_MOVIMIENTO_ENC SET CORR_IMPRESION = CORR_IMPRESION + 1 WHERE CODIGO_EMPRESA = 'EXI' AND NUMERO_MOVIMIENTO = 7;

-- An entry at a new cost moves the averages; an exit takes the average and leaves it.
UPDATE IN_PRODUCTO SET COSTO_ACTIVO = 40 WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_PRODUCTO = 'P1';
UPDATE IN_PRODUCTO SET TIPO_COSTO = 'S' WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_PRODUCTO = 'P1';
SELECT in_movimiento_aplica('EXI', 'B1', 'ENT',
           in_movimiento_crea('EXI', 'B1', 'ENT', getdate(), NULL, NULL, ARRAY[('U1', 'P1', 'UNI', 27)]::in_linea_movimiento[]));
SELECT pg_temp.comprueba_fila(COSTO_PROMEDIO = 25, 'company average (27*10 + 27*40) / 54') FROM IN_PRODUCTO
 WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_PRODUCTO = 'P1';
UPDATE IN_PRODUCTO SET TIPO_COSTO = 'P' WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_PRODUCTO = 'P1';
SELECT in_movimiento_crea('EXI', 'B1', 'SAL', getdate(), NULL, NULL, ARRAY[('U1', 'P1', 'UNI', 2)]::in_linea_movimiento[]);
-- Shift+Del of a pending exit's line, then the deleted header takes its other lines with it.
SELECT in_movimiento_crea('EXI', 'B1', 'SAL', getdate(), NULL, NULL, ARRAY[('U1', 'P1', 'UNI', 1), ('U1', 'P2', 'UNI', 1)]::in_linea_movimiento[]);
SELECT pg_temp.cuadra('exits pending');
-- The ledger applies one quantity of a line: a line that enters and takes out at once is refused,
-- even written with its stock-unit quantities (as only the engine writes them).
SELECT pg_temp.comprueba(pg_temp.estado_de($$INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO,
                                               NUMERO_MOVIMIENTO, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, SALIDA_UM,
                                               ENTRADA_ST, SALIDA_ST) VALUES ('EXI', 'B1', 'SAL', 1, 'U2', 'P2', 'UNI', 1, 1, 1, 1)$$)
                         = '23514', 'a line enters or takes out, never both');
-- ... and the way its type says.
SELECT pg_temp.comprueba_filas(2, pg_temp.error_de(c.sentencia) = c.error, c.sentencia || ': ' || pg_temp.error_de(c.sentencia))
  FROM (VALUES
    ($$UPDATE IN_MOVIMIENTO_DET SET ENTRADA_UM = 1, SALIDA_UM = 0 WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_TIPO_MOVIMIENTO = 'SAL'
         AND NUMERO_MOVIMIENTO = 1$$,
     'P0001 El tipo de movimiento SAL es de salida, la línea del producto P1 no puede tener entrada'),
    ($$INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, FECHA_MOVIMIENTO)
       VALUES ('EXI', 'B1', 'ENT', 99, getdate());
       INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, CODIGO_UBICA,
                                      CODIGO_PRODUCTO, CODIGO_UM, SALIDA_UM) VALUES ('EXI', 'B1', 'ENT', 99, 'U1', 'P1', 'UNI', 1)$$,
     'P0001 El tipo de movimiento ENT es de entrada, la línea del producto P1 no puede tener salida')
  ) c(sentencia, error);
DELETE FROM IN_MOVIMIENTO_DET WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_TIPO_MOVIMIENTO = 'SAL' AND NUMERO_MOVIMIENTO = 2 AND CODIGO_PRODUCTO = 'P2';
SELECT pg_temp.cuadra('Shift+Del');
DELETE FROM IN_MOVIMIENTO_ENC WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_TIPO_MOVIMIENTO = 'SAL' AND NUMERO_MOVIMIENTO = 2;
SELECT pg_temp.cuadra('a pending movement deleted');
SELECT in_movimiento_aplica('EXI', 'B1', 'SAL', 1);
SELECT pg_temp.cuadra('exit authorised');
SELECT pg_temp.comprueba_fila(COSTO_UNITARIO_ST = 25 AND COSTO_PROMEDIO_ST = 25 AND COSTO_TOTAL_MOV = 50, 'exit at average')
  FROM IN_MOVIMIENTO_DET WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_TIPO_MOVIMIENTO = 'SAL' AND NUMERO_MOVIMIENTO = 1;
-- Two pending exits with their lines written, authorised together: each movement's lines read,
-- valued at their averages (P1 the company's 25, P2 its warehouse's 10) and in the ledger.
CREATE TEMP TABLE juntas AS
SELECT in_movimiento_crea('EXI', 'B1', 'SAL', getdate(), NULL, 'Juntas', ARRAY[('U1', 'P1', 'UNI', 1)]::in_linea_movimiento[]) AS a,
       in_movimiento_crea('EXI', 'B1', 'SAL', getdate(), NULL, 'Juntas', ARRAY[('U1', 'P2', 'UNI', 2)]::in_linea_movimiento[]) AS b;
INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, CODIGO_UBICA,
                               CODIGO_PRODUCTO, CODIGO_UM, SALIDA_UM)
SELECT 'EXI', 'B1', 'SAL', j.a, 'U1', 'P2', 'UNI', 3 FROM juntas j;
SELECT in_movimiento_aplica(ARRAY[ROW('EXI', 'B1', 'SAL', j.a), ROW('EXI', 'B1', 'SAL', j.b)]::in_llave_movimiento[],
                            NULL::IN_MOVIMIENTO_DET[], 0, NULL::in_cambio_existencia[])
  FROM juntas j;
SELECT pg_temp.cuadra('two movements authorised together');
SELECT pg_temp.comprueba_filas(3, e.ESTADO_MOVIMIENTO = 'A'
                                  AND d.COSTO_UNITARIO_ST = CASE d.CODIGO_PRODUCTO WHEN 'P1' THEN 25 ELSE 10 END
                                  AND d.COSTO_TOTAL_MOV = d.COSTO_UNITARIO_ST * d.SALIDA_ST
                                  AND (SELECT count(*) FROM IN_KARDEX_LINEA k
                                        WHERE k.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND k.CODIGO_BODEGA = d.CODIGO_BODEGA
                                          AND k.CODIGO_TIPO_MOVIMIENTO = d.CODIGO_TIPO_MOVIMIENTO
                                          AND k.NUMERO_MOVIMIENTO = d.NUMERO_MOVIMIENTO AND k.CODIGO_UBICA = d.CODIGO_UBICA
                                          AND k.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO AND k.CODIGO_UM = d.CODIGO_UM) = 1,
                               format('line %s of movement %s together', d.CODIGO_PRODUCTO, d.NUMERO_MOVIMIENTO))
  FROM juntas j
  JOIN IN_MOVIMIENTO_DET d ON d.CODIGO_EMPRESA = 'EXI' AND d.CODIGO_TIPO_MOVIMIENTO = 'SAL'
                          AND d.CODIGO_BODEGA = 'B1' AND d.NUMERO_MOVIMIENTO IN (j.a, j.b)
  JOIN IN_MOVIMIENTO_ENC e ON e.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND e.CODIGO_BODEGA = d.CODIGO_BODEGA
                          AND e.CODIGO_TIPO_MOVIMIENTO = d.CODIGO_TIPO_MOVIMIENTO AND e.NUMERO_MOVIMIENTO = d.NUMERO_MOVIMIENTO;

-- Entry lines carrying their cost (written while pending, as the income's authorisation does) enter
-- at it: the averages take the entries' value over their quantity, (Q*C + 4*13 + 6*18) / (Q + 10).
DO $$
DECLARE
    q0     numeric;
    c0     numeric;
    b0     numeric;
    qb     numeric;
    numero integer;
BEGIN
    SELECT sum(DISPONIBLE_BP + RESERVA_BP) INTO q0 FROM IN_BODEGA_PRODUCTO WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_PRODUCTO = 'P2';
    SELECT DISPONIBLE_BP + RESERVA_BP, COSTO_BP INTO qb, b0 FROM IN_BODEGA_PRODUCTO
     WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_BODEGA = 'B1' AND CODIGO_PRODUCTO = 'P2';
    SELECT COSTO_PROMEDIO INTO c0 FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_PRODUCTO = 'P2';
    numero := in_movimiento_crea('EXI', 'B1', 'ENT', getdate(), NULL, NULL,
                                 ARRAY[('U1', 'P2', 'UNI', 4), ('U2', 'P2', 'UNI', 6)]::in_linea_movimiento[]);
    UPDATE IN_MOVIMIENTO_DET SET COSTO_UNITARIO_ST = CASE CODIGO_UBICA WHEN 'U1' THEN 13 ELSE 18 END
     WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_TIPO_MOVIMIENTO = 'ENT' AND NUMERO_MOVIMIENTO = numero;
    PERFORM in_movimiento_aplica('EXI', 'B1', 'ENT', numero);
    PERFORM pg_temp.comprueba_fila(COSTO_PROMEDIO = round((q0 * c0 + 160) / (q0 + 10), 10), 'company average of entries at their costs')
       FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_PRODUCTO = 'P2';
    PERFORM pg_temp.comprueba_fila(COSTO_BP = round((qb * b0 + 160) / (qb + 10), 10), 'warehouse average of entries at their costs')
       FROM IN_BODEGA_PRODUCTO WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_BODEGA = 'B1' AND CODIGO_PRODUCTO = 'P2';
    PERFORM pg_temp.comprueba(string_agg(concat_ws(' ', rtrim(d.CODIGO_UBICA), d.COSTO_UNITARIO_ST::float8, d.COSTO_TOTAL_MOV::float8),
                                         ', ' ORDER BY d.CODIGO_UBICA) = 'U1 13 52, U2 18 108'
                              AND bool_and(d.COSTO_PROMEDIO_ST = p.COSTO_PROMEDIO), 'lines keep their costs')
       FROM IN_MOVIMIENTO_DET d JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND p.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO
      WHERE d.CODIGO_EMPRESA = 'EXI' AND d.CODIGO_TIPO_MOVIMIENTO = 'ENT' AND d.NUMERO_MOVIMIENTO = numero;
END
$$;
SELECT pg_temp.cuadra('entry at given costs');

-- An entry into a warehouse that held none of the product (its row made by the entry) while another
-- holds some: the company average takes the stock of both with the entry, the new warehouse's is
-- the entry's cost, the other warehouse's average and stock stay.
INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('EXI', 'B3', 'Tres');
INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES ('EXI', 'B3', 'U1', 'Uno');
DO $$
DECLARE
    q0     numeric;
    c0     numeric;
    otra   IN_BODEGA_PRODUCTO;
    numero integer;
BEGIN
    PERFORM pg_temp.comprueba(NOT EXISTS (SELECT FROM IN_BODEGA_PRODUCTO
                                           WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_BODEGA = 'B3' AND CODIGO_PRODUCTO = 'P2'),
                              'no warehouse row before the entry');
    SELECT sum(DISPONIBLE_BP + RESERVA_BP) INTO q0 FROM IN_BODEGA_PRODUCTO WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_PRODUCTO = 'P2';
    SELECT COSTO_PROMEDIO INTO c0 FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_PRODUCTO = 'P2';
    SELECT * INTO otra FROM IN_BODEGA_PRODUCTO WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_BODEGA = 'B1' AND CODIGO_PRODUCTO = 'P2';
    numero := in_movimiento_crea('EXI', 'B3', 'ENT', getdate(), NULL, NULL, ARRAY[('U1', 'P2', 'UNI', 5)]::in_linea_movimiento[]);
    UPDATE IN_MOVIMIENTO_DET SET COSTO_UNITARIO_ST = 30
     WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_BODEGA = 'B3' AND CODIGO_TIPO_MOVIMIENTO = 'ENT' AND NUMERO_MOVIMIENTO = numero;
    PERFORM in_movimiento_aplica('EXI', 'B3', 'ENT', numero);
    PERFORM pg_temp.comprueba_fila(COSTO_PROMEDIO = round((q0 * c0 + 150) / (q0 + 5), 10),
                                   'company average over both warehouses and the entry')
       FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_PRODUCTO = 'P2';
    PERFORM pg_temp.comprueba_fila(DISPONIBLE_BP = 5 AND RESERVA_BP = 0 AND TRANSITO_BP = 0 AND COSTO_BP = 30,
                                   'the new warehouse row: the entry''s stock at its cost')
       FROM IN_BODEGA_PRODUCTO WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_BODEGA = 'B3' AND CODIGO_PRODUCTO = 'P2';
    PERFORM pg_temp.comprueba_fila(b IS NOT DISTINCT FROM otra, 'the other warehouse''s row as it was')
       FROM IN_BODEGA_PRODUCTO b WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_BODEGA = 'B1' AND CODIGO_PRODUCTO = 'P2';
    PERFORM pg_temp.comprueba_fila(COSTO_UNITARIO_ST = 30 AND COSTO_TOTAL_MOV = 150 AND COSTO_PROMEDIO_BP = 30,
                                   'the entry line valued')
       FROM IN_MOVIMIENTO_DET
      WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_BODEGA = 'B3' AND CODIGO_TIPO_MOVIMIENTO = 'ENT' AND NUMERO_MOVIMIENTO = numero;
END
$$;
SELECT pg_temp.cuadra('an entry into a second warehouse');

-- An entry authorised with the caller's own changes to the available stock of its product (as a
-- receipt brings its transit's), one in the entry's warehouse (another location) and one in another
-- warehouse: the warehouse average weighs that warehouse's stock with its change, the company's the
-- stock of both with both. Undone afterwards: no document holds those changes.
DO $$
DECLARE
    q_bod  numeric;
    c_bod  numeric;
    q_emp  numeric;
    c_emp  numeric;
    mov    integer;
    lineas IN_MOVIMIENTO_DET[];
BEGIN
    SELECT DISPONIBLE_BP + RESERVA_BP, COSTO_BP INTO q_bod, c_bod
      FROM IN_BODEGA_PRODUCTO WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_BODEGA = 'B1' AND CODIGO_PRODUCTO = 'P1';
    SELECT sum(DISPONIBLE_BP + RESERVA_BP) INTO q_emp FROM IN_BODEGA_PRODUCTO WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_PRODUCTO = 'P1';
    SELECT COSTO_PROMEDIO INTO c_emp FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_PRODUCTO = 'P1';
    BEGIN
        SELECT p.numero, p.directas INTO mov, lineas
          FROM in_movimiento_prepara('EXI', 'B1', 'ENT', getdate(), NULL, NULL, ARRAY[('U1', 'P1', 'UNI', 4)]::in_linea_movimiento[],
                                     ARRAY[40]) p;
        PERFORM in_movimiento_aplica(ARRAY[ROW('EXI', 'B1', 'ENT', mov)]::in_llave_movimiento[], lineas, 0,
                                     ARRAY[('B1', 'U2', 'P1', 3, 0, 1), ('B1', 'U2', 'P1', 3, 1, 1),
                                           ('B2', 'U1', 'P1', 6, 0, 1), ('B2', 'U1', 'P1', 6, 1, 1)]::in_cambio_existencia[]);
        PERFORM pg_temp.comprueba_fila(DISPONIBLE_BP + RESERVA_BP = q_bod + 7 AND TRANSITO_BP = 0
                                       AND COSTO_BP = in_costo_promedio(q_bod + 3, c_bod, 4, 40),
                                       'the entry''s warehouse: its stock with the caller''s change, its average')
           FROM IN_BODEGA_PRODUCTO WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_BODEGA = 'B1' AND CODIGO_PRODUCTO = 'P1';
        PERFORM pg_temp.comprueba_fila(COSTO_PROMEDIO = in_costo_promedio(q_emp + 9, c_emp, 4, 40),
                                       'the company average over both warehouses with both changes')
           FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_PRODUCTO = 'P1';
        PERFORM pg_temp.comprueba_fila(COSTO_UNITARIO_ST = 40 AND COSTO_PROMEDIO_ST = in_costo_promedio(q_emp + 9, c_emp, 4, 40)
                                       AND COSTO_PROMEDIO_BP = in_costo_promedio(q_bod + 3, c_bod, 4, 40),
                                       'the entry line valued with both averages')
           FROM IN_MOVIMIENTO_DET
          WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_BODEGA = 'B1' AND CODIGO_TIPO_MOVIMIENTO = 'ENT' AND NUMERO_MOVIMIENTO = mov;
        RAISE SQLSTATE 'QEV99';
    EXCEPTION WHEN SQLSTATE 'QEV99' THEN
        NULL;
    END;
END
$$;
SELECT pg_temp.cuadra('an entry with the caller''s changes, undone');

-- An exit the engine's caller allows beyond the stock leaves it negative (with the notice); deleted,
-- it gives the stock back.
SELECT in_movimiento_crea('EXI', 'B1', 'SAL', getdate(), NULL, NULL, ARRAY[('U2', 'P3', 'UNI', 5)]::in_linea_movimiento[], 1);
SELECT pg_temp.comprueba_fila(DISPONIBLE_UP = -5 AND RESERVA_UP = 5, 'an allowed negative through the engine') FROM IN_UBICACION_PRODUCTO
 WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_BODEGA = 'B1' AND CODIGO_UBICA = 'U2' AND CODIGO_PRODUCTO = 'P3';
SELECT pg_temp.cuadra('an allowed negative');
DELETE FROM IN_MOVIMIENTO_ENC WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_TIPO_MOVIMIENTO = 'SAL'
   AND NUMERO_MOVIMIENTO = (SELECT max(NUMERO_MOVIMIENTO) FROM IN_MOVIMIENTO_ENC WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_TIPO_MOVIMIENTO = 'SAL');
SELECT pg_temp.comprueba_fila(DISPONIBLE_UP = 0 AND RESERVA_UP = 0, 'the allowed exit deleted') FROM IN_UBICACION_PRODUCTO
 WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_BODEGA = 'B1' AND CODIGO_UBICA = 'U2' AND CODIGO_PRODUCTO = 'P3';

-- A large document (its statements planned for its own arrays): 70 products entered at their
-- active cost and taken out again, the ledger agreeing after each step.
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_PROMEDIO, COSTO_ACTIVO,
                         SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA,
                         CODIGO_MARCA)
SELECT 'EXI', 'G' || i, 'Grande ' || i, 'S', 0, i, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR' FROM generate_series(1, 70) i;
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
SELECT 'EXI', 'G' || i, 'CAJ', 'Caja', 6, 'A' FROM generate_series(1, 70) i;
SELECT in_movimiento_aplica('EXI', 'B2', 'ENT',
           in_movimiento_crea('EXI', 'B2', 'ENT', getdate(), NULL, NULL,
                              ARRAY(SELECT ROW('U1', 'G' || i, 'CAJ', 2)::in_linea_movimiento FROM generate_series(1, 70) i)));
SELECT pg_temp.cuadra('a large entry');
SELECT pg_temp.comprueba(count(*) = 70 AND bool_and(d.ENTRADA_ST = 12 AND d.COSTO_UNITARIO_ST = p.COSTO_ACTIVO
                                                    AND d.COSTO_PROMEDIO_ST = p.COSTO_ACTIVO AND p.COSTO_PROMEDIO = p.COSTO_ACTIVO),
                         'a large entry valued')
  FROM IN_MOVIMIENTO_DET d JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND p.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO
 WHERE d.CODIGO_EMPRESA = 'EXI' AND d.CODIGO_BODEGA = 'B2' AND d.CODIGO_TIPO_MOVIMIENTO = 'ENT';
SELECT in_movimiento_aplica('EXI', 'B2', 'SAL',
           in_movimiento_crea('EXI', 'B2', 'SAL', getdate(), NULL, NULL,
                              ARRAY(SELECT ROW('U1', 'G' || i, 'CAJ', 1)::in_linea_movimiento FROM generate_series(1, 70) i)));
SELECT pg_temp.cuadra('a large exit');
SELECT pg_temp.comprueba(count(*) = 70 AND bool_and(DISPONIBLE_BP = 6), 'half of each product left')
  FROM IN_BODEGA_PRODUCTO WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_BODEGA = 'B2' AND CODIGO_PRODUCTO LIKE 'G%';
SELECT pg_temp.comprueba(pg_temp.error_de($$SELECT in_movimiento_crea('EXI', 'B2', 'SAL', getdate(), NULL, NULL,
                              ARRAY(SELECT ROW('U1', 'G' || i, 'CAJ', CASE i WHEN 70 THEN 2 ELSE 1 END)::in_linea_movimiento
                                      FROM generate_series(1, 70) i))$$)
                         = 'P0001 No hay existencia disponible del producto G70 en la ubicación U1 de la bodega B2 (disponible 6)',
                         'a large exit beyond the stock of one product');

-- Control rows: stamped by the database; an earlier connection's row with this pid is purged.
INSERT INTO TM_PARAMETRO_TRIGGER (PROCESO_ID, CODIGO1_TMP, INICIO_SESION) VALUES (0, 'UNO', now()), (99, 'DOS', now());
SELECT pg_temp.comprueba(bool_and(PROCESO_ID = pg_backend_pid()), 'stamped with this connection') FROM TM_PARAMETRO_TRIGGER;
ALTER TABLE TM_PARAMETRO_TRIGGER DISABLE TRIGGER TR_TM_PARAMETRO_TRIGGER_SELLA;
INSERT INTO TM_PARAMETRO_TRIGGER (PROCESO_ID, CODIGO1_TMP, INICIO_SESION) VALUES (pg_backend_pid(), 'VIE', now() - interval '1 day');
ALTER TABLE TM_PARAMETRO_TRIGGER ENABLE TRIGGER TR_TM_PARAMETRO_TRIGGER_SELLA;
SELECT pg_temp.comprueba(qev_control_toma() = 'DOS' AND qev_control_toma() = 'UNO' AND qev_control_toma() IS NULL,
                         'newest first, then none; the old connection''s row ignored');
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM TM_PARAMETRO_TRIGGER), 'the old row purged');

-- Totals and guard on tables made here: the header sums its lines; only state P changes.
CREATE TABLE pru_enc (emp char(5), num int, estado char(1) DEFAULT 'P', total numeric, lineas int, nota text,
                      PRIMARY KEY (emp, num));
CREATE TABLE pru_det (emp char(5), num int, lin int, cant numeric, precio numeric,
                      FOREIGN KEY (emp, num) REFERENCES pru_enc ON DELETE CASCADE);
CALL qev_registra_totales('pru_enc', 'pru_det', 'emp, num', 'total = cant * precio; lineas = 1');
-- Made at commit; this transaction, rolled back, makes them at the end of each statement.
SET CONSTRAINTS ALL IMMEDIATE;
CALL qev_registra_guarda('pru_det', 'pru_enc', 'emp, num', 'estado', 'P', 'nota');
INSERT INTO pru_enc (emp, num) VALUES ('E', 1), ('E', 2);
INSERT INTO pru_det VALUES ('E', 1, 1, 2, 3), ('E', 1, 2, 1, 4), ('E', 2, 1, 5, 1);
UPDATE pru_det SET num = 2 WHERE lin = 2;
DELETE FROM pru_det WHERE num = 2 AND lin = 1;
SELECT pg_temp.comprueba(array_agg((total, lineas)::text ORDER BY num) = '{"(6,1)","(4,1)"}', 'totals: ' || array_agg((total, lineas)::text ORDER BY num)::text)
  FROM pru_enc;
-- An update that sets no summed column still counts when a line's own BEFORE trigger computes one.
ALTER TABLE pru_det ADD COLUMN nota text;
CREATE FUNCTION pru_det_doble() RETURNS trigger LANGUAGE plpgsql AS $f$
BEGIN
    IF NEW.nota = 'doble' THEN
        NEW.precio := OLD.precio * 2;
    END IF;
    RETURN NEW;
END
$f$;
CREATE TRIGGER tr_pru_det_doble BEFORE UPDATE ON pru_det FOR EACH ROW EXECUTE FUNCTION pru_det_doble();
UPDATE pru_det SET nota = 'otra' WHERE num = 1;
UPDATE pru_det SET nota = 'doble' WHERE num = 1;
SELECT pg_temp.comprueba_fila(total = 12, 'a price the lines'' trigger computed: ' || total) FROM pru_enc WHERE num = 1;
UPDATE pru_enc SET estado = 'A' WHERE num = 1;
UPDATE pru_enc SET nota = 'libre' WHERE num = 1;
SELECT pg_temp.comprueba_filas(5, pg_temp.error_de(c.sentencia) = 'P0001 Se detectó que el documento E-1 ya no está pendiente, IMPOSIBLE MODIFICARLO',
                               c.sentencia)
  FROM (VALUES ($$INSERT INTO pru_det VALUES ('E', 1, 3, 1, 1)$$), ($$DELETE FROM pru_det WHERE num = 1$$),
               ($$UPDATE pru_enc SET total = 0 WHERE num = 1$$), ($$DELETE FROM pru_enc WHERE num = 1$$),
               ($$UPDATE pru_det SET num = 1 WHERE num = 2$$)) c(sentencia);
DELETE FROM pru_enc WHERE num = 2;
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM pru_det WHERE num = 2), 'a pending header goes with its lines');
-- A header no longer pending, column by column: an update that changes nothing, or only its free
-- column, passes; one that changes a guarded column, from Null too, is refused with the header's
-- key; and a pending header changes freely, its state and a guarded column in one update too.
INSERT INTO pru_enc (emp, num, total, lineas) VALUES ('E', 3, NULL, NULL), ('E', 4, 1, 1);
UPDATE pru_enc SET estado = 'A' WHERE num = 3;
CREATE TEMP TABLE caso_guarda (sentencia text, esperado text);
INSERT INTO caso_guarda VALUES
    ($$UPDATE pru_enc SET total = total, lineas = lineas WHERE num = 3$$, 'ok'),
    ($$UPDATE pru_enc SET nota = 'libre otra vez' WHERE num = 3$$, 'ok'),
    ($$UPDATE pru_enc SET estado = estado WHERE num = 3$$, 'ok'),
    ($$UPDATE pru_enc SET total = 0 WHERE num = 3$$, 'P0001 Se detectó que el documento E-3 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    ($$UPDATE pru_enc SET lineas = 2, nota = 'y otra' WHERE num = 3$$, 'P0001 Se detectó que el documento E-3 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    ($$UPDATE pru_enc SET num = 5 WHERE num = 3$$, 'P0001 Se detectó que el documento E-3 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    ($$UPDATE pru_enc SET estado = 'P' WHERE num = 3$$, 'P0001 Se detectó que el documento E-3 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    ($$UPDATE pru_enc SET total = 7, lineas = NULL WHERE num = 4$$, 'ok'),
    ($$UPDATE pru_enc SET estado = 'A', total = 8 WHERE num = 4$$, 'ok');
CREATE TEMP TABLE resultado_guarda AS SELECT sentencia, esperado, pg_temp.error_de(sentencia) AS obtenido FROM caso_guarda;
SELECT pg_temp.comprueba_filas(9, obtenido = esperado, sentencia || ': ' || obtenido) FROM resultado_guarda;
SELECT pg_temp.comprueba(array_agg((num, estado, total, lineas, nota)::text ORDER BY num) = '{"(3,A,,,\"libre otra vez\")","(4,A,8,,)"}',
                         'the headers as the cases left them: ' || array_agg((num, estado, total, lineas, nota)::text ORDER BY num)::text)
  FROM pru_enc WHERE num IN (3, 4);


-- The product row is written by the engine only when its average moves: an entry at the average
-- (no cost of its own) and an exit leave the row's version as it was, so the ledger's and the
-- lines' key probes of the product find one version, not a chain of copies made in the same
-- transaction; an entry at another cost writes it once. Each case in order, on P1 (costed by the
-- company average), with the row's address and average before and after it.
CREATE TEMP TABLE version_producto (n integer, caso text, movimiento text, cantidad numeric, costo numeric,
                                    escribe boolean, antes tid, despues tid, promedio_antes numeric, promedio numeric);
INSERT INTO version_producto (n, caso, movimiento, cantidad, costo, escribe) VALUES
    (1, 'entry at the average', 'ENT', 6, NULL, false),
    (2, 'exit', 'SAL', 2, NULL, false),
    (3, 'entry at another cost', 'ENT', 4, 99, true);
DO $$
DECLARE
    c       record;
    numero  integer;
BEGIN
    FOR c IN SELECT * FROM version_producto ORDER BY n LOOP
        UPDATE version_producto v SET antes = p.ctid, promedio_antes = p.COSTO_PROMEDIO
          FROM IN_PRODUCTO p WHERE v.n = c.n AND p.CODIGO_EMPRESA = 'EXI' AND p.CODIGO_PRODUCTO = 'P1';
        numero := in_movimiento_crea('EXI', 'B1', c.movimiento, getdate(), NULL, NULL,
                                     ARRAY[('U1', 'P1', 'UNI', c.cantidad)]::in_linea_movimiento[]);
        IF c.costo IS NOT NULL THEN
            UPDATE IN_MOVIMIENTO_DET SET COSTO_UNITARIO_ST = c.costo
             WHERE CODIGO_EMPRESA = 'EXI' AND CODIGO_BODEGA = 'B1' AND CODIGO_TIPO_MOVIMIENTO = c.movimiento
               AND NUMERO_MOVIMIENTO = numero;
        END IF;
        PERFORM in_movimiento_aplica('EXI', 'B1', c.movimiento, numero);
        UPDATE version_producto v SET despues = p.ctid, promedio = p.COSTO_PROMEDIO
          FROM IN_PRODUCTO p WHERE v.n = c.n AND p.CODIGO_EMPRESA = 'EXI' AND p.CODIGO_PRODUCTO = 'P1';
    END LOOP;
END
$$;
SELECT pg_temp.comprueba_filas(3, (v.despues <> v.antes) = v.escribe AND (v.promedio <> v.promedio_antes) = v.escribe,
                               format('%s: row %s -> %s, average %s -> %s', v.caso, v.antes, v.despues,
                                      trim_scale(v.promedio_antes), trim_scale(v.promedio)))
  FROM version_producto v;
SELECT pg_temp.cuadra('after the product''s writes');
