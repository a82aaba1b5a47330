-- Checks of the movement engine's own shortcuts: the lines' checks it makes once per location and
-- per service type, the stock and ledger triggers it leaves idle on the lines of the pending
-- movements it writes (and only there), and the rows a made-then-authorised movement leaves. On a
-- copy of the central template, inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('MOV', 'Motor', '1'), ('MOT', 'Otra', '2');
SELECT pg_temp.catalogo_productos('MOV');
SELECT pg_temp.catalogo_productos('MOT');
-- Two service types in MOV; in MOT the code SEB names goods.
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, TIPO_PRODUCTO)
VALUES ('MOV', 'PRO', 'Productos', 'P'), ('MOV', 'SEA', 'Servicios A', 'S'), ('MOV', 'SEB', 'Servicios B', 'S'),
       ('MOT', 'SEB', 'Productos', 'P');
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO, SUGERENCIA_COMPRA,
                         CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)
SELECT e, p, 'Producto ' || p, 'S', c, 'E', t, 'SIN', 'FAM', 'SUB', 'MAR'
  FROM (VALUES ('MOV', 'P1', 'PRO', 10), ('MOV', 'P2', 'PRO', 20), ('MOV', 'P3', 'PRO', 30),
               ('MOV', 'SA', 'SEA', 5), ('MOV', 'SB', 'SEB', 5), ('MOT', 'SB', 'SEB', 5)) v(e, p, t, c);
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
SELECT CODIGO_EMPRESA, CODIGO_PRODUCTO, 'UNI', 'Unidad', 1, 'A' FROM IN_PRODUCTO WHERE CODIGO_EMPRESA IN ('MOV', 'MOT')
UNION ALL
SELECT CODIGO_EMPRESA, CODIGO_PRODUCTO, 'CAJ', 'Caja', 6, 'A' FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'MOV';
INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA)
VALUES ('MOV', 'B1', 'Uno'), ('MOV', 'B2', 'Dos'), ('MOT', 'B1', 'Uno');
INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)
VALUES ('MOV', 'B1', 'U1', 'Uno'), ('MOV', 'B1', 'U2', 'Dos'), ('MOV', 'B2', 'U1', 'Uno'), ('MOT', 'B1', 'U1', 'Uno');
INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,
                                SUGERENCIA_DE_COMPRA)
VALUES ('MOV', 'ENT', 'Entrada', 'E', 0), ('MOV', 'SAL', 'Salida', 'S', 0), ('MOT', 'ENT', 'Entrada', 'E', 0);
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_AUT, PERMITE_OPE, PERMITE_ADM)
VALUES (qev_usuario(), 'Quien', 'Prueba', 1, 1, 1) ON CONFLICT DO NOTHING;

-- The lines' checks. Each location is looked up once, however many lines name it, and the line
-- named is still the first wrong one by warehouse, then in the lines' order (not the first
-- location by its code); a line given with its factor (its caller's row holds its location) is
-- not looked up, another line naming the same location is; a line of a warehouse without a
-- movement here is refused with or without its factor. A product of any of the company's service
-- types is refused; the same type code in another company names goods there.
SELECT pg_temp.comprueba_filas(8, pg_temp.error_de(c.sentencia) = c.error, c.sentencia || ': ' || pg_temp.error_de(c.sentencia))
  FROM (VALUES
    ($$SELECT in_movimiento_crea('MOV', 'B1', 'ENT', getdate(), NULL, NULL,
                                 ARRAY[('U1', 'P1', 'UNI', 1), ('U9', 'P2', 'UNI', 1), ('U8', 'P3', 'UNI', 1),
                                       ('U9', 'P3', 'UNI', 1), ('U8', 'P1', 'UNI', 1)]::in_linea_movimiento[])$$,
     'P0001 La ubicación U9 no existe en la bodega B1'),
    ($$SELECT in_movimientos_prepara('MOV', 'ENT', getdate(), NULL, NULL, ARRAY['B1']::char(5)[], ARRAY['B1', 'B1']::char(5)[],
                                     ARRAY[('U9', 'P1', 'UNI', 1), ('U9', 'P2', 'UNI', 1)]::in_linea_movimiento[], NULL,
                                     ARRAY[1, NULL]::numeric[])$$,
     'P0001 La ubicación U9 no existe en la bodega B1'),
    ($$SELECT in_movimientos_prepara('MOV', 'ENT', getdate(), NULL, NULL, ARRAY['B1', 'B2']::char(5)[],
                                     ARRAY['B2', 'B1', 'B1', 'B1']::char(5)[],
                                     ARRAY[('U6', 'P1', 'UNI', 1), ('U1', 'P1', 'UNI', 1), ('U8', 'P2', 'UNI', 1),
                                           ('U7', 'P3', 'UNI', 1)]::in_linea_movimiento[], NULL,
                                     ARRAY[NULL, NULL, 1, NULL]::numeric[])$$,
     'P0001 La ubicación U7 no existe en la bodega B1'),
    ($$SELECT in_movimientos_prepara('MOV', 'ENT', getdate(), NULL, NULL, ARRAY['B1']::char(5)[], ARRAY['B1', 'B2']::char(5)[],
                                     ARRAY[('U1', 'P1', 'UNI', 1), ('U1', 'P2', 'UNI', 1)]::in_linea_movimiento[], NULL,
                                     ARRAY[1, 1]::numeric[])$$,
     'P0001 La bodega B2 de una línea no tiene movimiento entre los que se preparan'),
    ($$SELECT in_movimientos_prepara('MOV', 'ENT', getdate(), NULL, NULL, ARRAY['B1']::char(5)[], ARRAY['B1']::char(5)[],
                                     ARRAY[('U9', 'P1', 'UNI', 1)]::in_linea_movimiento[], NULL, ARRAY[1]::numeric[])$$,
     'ok'),
    ($$SELECT in_movimiento_crea('MOV', 'B1', 'ENT', getdate(), NULL, NULL,
                                 ARRAY[('U1', 'P1', 'UNI', 1), ('U1', 'SB', 'UNI', 1)]::in_linea_movimiento[])$$,
     'P0001 El producto SB es un servicio y no mueve inventario'),
    ($$SELECT in_movimiento_crea('MOV', 'B1', 'ENT', getdate(), NULL, NULL,
                                 ARRAY[('U1', 'SA', 'UNI', 1), ('U1', 'P1', 'UNI', 1)]::in_linea_movimiento[])$$,
     'P0001 El producto SA es un servicio y no mueve inventario'),
    ($$SELECT in_movimiento_crea('MOT', 'B1', 'ENT', getdate(), NULL, NULL,
                                 ARRAY[('U1', 'SB', 'UNI', 1)]::in_linea_movimiento[])$$,
     'ok')
  ) c(sentencia, error);
-- The movement made with its line's factor given holds the line as given.
SELECT pg_temp.comprueba_fila(d.CODIGO_UBICA = 'U9' AND d.ENTRADA_ST = 1, 'a line given with its factor is prepared')
  FROM in_movimientos_prepara('MOV', 'ENT', getdate(), NULL, NULL, ARRAY['B1']::char(5)[], ARRAY['B1']::char(5)[],
                              ARRAY[('U9', 'P1', 'UNI', 1)]::in_linea_movimiento[], NULL, ARRAY[1]::numeric[]) p
 CROSS JOIN LATERAL unnest(p.directas) d;

-- A movement made pending, then authorised, as two steps: the lines' pending stock goes in with
-- them, the authorisation values them, moves the stock and puts them in the ledger, each once.
-- The engine's setting for its own statements is back at rest after each step.
CREATE TEMP TABLE mov_numero AS
SELECT in_movimiento_crea('MOV', 'B1', 'ENT', getdate(), NULL, NULL,
                          ARRAY[('U1', 'P1', 'CAJ', 2), ('U2', 'P1', 'UNI', 3), ('U1', 'P2', 'UNI', 4)]::in_linea_movimiento[]) AS n;
SELECT pg_temp.comprueba(coalesce(current_setting('qev.lineas_pendientes', true), '0') = '0', 'setting at rest after making');
SELECT pg_temp.comprueba_filas(3, u.TRANSITO_UP = c.q AND u.DISPONIBLE_UP = 0, format('pending stock of %s at %s', c.p, c.u))
  FROM (VALUES ('U1', 'P1', 12), ('U2', 'P1', 3), ('U1', 'P2', 4)) c(u, p, q)
  JOIN IN_UBICACION_PRODUCTO u ON u.CODIGO_EMPRESA = 'MOV' AND u.CODIGO_BODEGA = 'B1' AND u.CODIGO_UBICA = c.u
                              AND u.CODIGO_PRODUCTO = c.p;
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM IN_KARDEX_LINEA WHERE CODIGO_EMPRESA = 'MOV'), 'pending lines are none of the ledger''s');

-- A user's change of a pending line's quantity moves its pending stock, whatever the session says
-- of the engine's setting (only the engine's own statements are read by it).
SET LOCAL qev.lineas_pendientes = '1';
UPDATE IN_MOVIMIENTO_DET d SET ENTRADA_UM = 5 FROM mov_numero m
 WHERE d.CODIGO_EMPRESA = 'MOV' AND d.CODIGO_BODEGA = 'B1' AND d.CODIGO_TIPO_MOVIMIENTO = 'ENT' AND d.NUMERO_MOVIMIENTO = m.n
   AND d.CODIGO_UBICA = 'U2';
SELECT pg_temp.comprueba_fila(u.TRANSITO_UP = 5, 'a user''s change of quantity moves the pending stock')
  FROM IN_UBICACION_PRODUCTO u WHERE u.CODIGO_EMPRESA = 'MOV' AND u.CODIGO_BODEGA = 'B1' AND u.CODIGO_UBICA = 'U2'
                                  AND u.CODIGO_PRODUCTO = 'P1';
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM in_verifica_existencias('MOV')), 'ledger agrees after a user''s change');
RESET qev.lineas_pendientes;

SELECT in_movimiento_aplica('MOV', 'B1', 'ENT', m.n) FROM mov_numero m;
SELECT pg_temp.comprueba(coalesce(current_setting('qev.lineas_pendientes', true), '0') = '0', 'setting at rest after authorising');
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM in_verifica_existencias('MOV')), 'ledger agrees after authorising');
-- Lines at their active cost (P1 10, P2 20), stock available and no transit left.
SELECT pg_temp.comprueba_filas(3, d.COSTO_UNITARIO_ST = c.costo AND d.COSTO_TOTAL_MOV = c.costo * d.ENTRADA_ST
                                  AND d.COSTO_PROMEDIO_ST = c.costo AND u.DISPONIBLE_UP = d.ENTRADA_ST AND u.TRANSITO_UP = 0
                                  AND k.EXISTENCIA_EMPRESA IS NOT NULL,
                               format('line %s at %s', d.CODIGO_PRODUCTO, d.CODIGO_UBICA))
  FROM mov_numero m
  JOIN IN_MOVIMIENTO_DET d ON d.CODIGO_EMPRESA = 'MOV' AND d.CODIGO_BODEGA = 'B1' AND d.CODIGO_TIPO_MOVIMIENTO = 'ENT'
                          AND d.NUMERO_MOVIMIENTO = m.n
  JOIN (VALUES ('P1', 10), ('P2', 20)) c(p, costo) ON c.p = d.CODIGO_PRODUCTO
  JOIN IN_UBICACION_PRODUCTO u ON u.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND u.CODIGO_BODEGA = d.CODIGO_BODEGA
                              AND u.CODIGO_UBICA = d.CODIGO_UBICA AND u.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO
  JOIN IN_KARDEX_LINEA k ON k.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND k.CODIGO_BODEGA = d.CODIGO_BODEGA
                        AND k.CODIGO_TIPO_MOVIMIENTO = d.CODIGO_TIPO_MOVIMIENTO AND k.NUMERO_MOVIMIENTO = d.NUMERO_MOVIMIENTO
                        AND k.CODIGO_UBICA = d.CODIGO_UBICA AND k.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO
                        AND k.CODIGO_UM = d.CODIGO_UM;
-- The warehouse rows: P1 17 (12 + 5) and P2 4 available, none in transit, at their costs.
SELECT pg_temp.comprueba_filas(2, b.DISPONIBLE_BP = c.q AND b.TRANSITO_BP = 0 AND b.COSTO_BP = c.costo,
                               format('warehouse row of %s', c.p))
  FROM (VALUES ('P1', 17, 10), ('P2', 4, 20)) c(p, q, costo)
  JOIN IN_BODEGA_PRODUCTO b ON b.CODIGO_EMPRESA = 'MOV' AND b.CODIGO_BODEGA = 'B1' AND b.CODIGO_PRODUCTO = c.p;
-- The ledger's figures after the movement: the company's stock and average of each product on its
-- last line in the ledger's order.
SELECT pg_temp.comprueba_filas(2, k.EXISTENCIA_EMPRESA = c.q AND k.PROMEDIO_EMPRESA = c.costo, format('ledger of %s', c.p))
  FROM (VALUES ('P1', 17, 10), ('P2', 4, 20)) c(p, q, costo)
 CROSS JOIN LATERAL (SELECT k.EXISTENCIA_EMPRESA, k.PROMEDIO_EMPRESA FROM IN_KARDEX_LINEA k
                      WHERE k.CODIGO_EMPRESA = 'MOV' AND k.CODIGO_PRODUCTO = c.p
                      ORDER BY k.FECHA_MOVIMIENTO::date DESC, k.FECHA_AUTORIZO DESC, k.SECUENCIA_AUTORIZO DESC,
                               k.CODIGO_UBICA DESC, k.CODIGO_UM DESC
                      LIMIT 1) k;

-- An exit made and authorised in two steps after it: valued at the average, the ledger moved.
SELECT in_movimiento_aplica('MOV', 'B1', 'SAL',
           in_movimiento_crea('MOV', 'B1', 'SAL', getdate(), NULL, NULL, ARRAY[('U1', 'P1', 'UNI', 7)]::in_linea_movimiento[]));
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM in_verifica_existencias('MOV')), 'ledger agrees after an exit');
SELECT pg_temp.comprueba_fila(d.COSTO_UNITARIO_ST = 10 AND d.COSTO_TOTAL_MOV = 70 AND u.DISPONIBLE_UP = 5 AND u.RESERVA_UP = 0,
                              'exit valued, stock taken')
  FROM IN_MOVIMIENTO_DET d
  JOIN IN_UBICACION_PRODUCTO u ON u.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND u.CODIGO_BODEGA = d.CODIGO_BODEGA
                              AND u.CODIGO_UBICA = d.CODIGO_UBICA AND u.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO
 WHERE d.CODIGO_EMPRESA = 'MOV' AND d.CODIGO_TIPO_MOVIMIENTO = 'SAL';
SELECT pg_temp.comprueba_fila(k.EXISTENCIA_EMPRESA = 10, 'the exit''s ledger line')
  FROM IN_KARDEX_LINEA k WHERE k.CODIGO_EMPRESA = 'MOV' AND k.CODIGO_TIPO_MOVIMIENTO = 'SAL';
