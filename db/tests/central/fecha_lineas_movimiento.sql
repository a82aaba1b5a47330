-- Checks that each movement line carries its header's date, whichever way the line was written
-- (a pending movement the engine makes, a line a user saves, one made and authorised at once, the
-- authorisation) and when a pending header's date changes; that users read the date and never write
-- it; and that a product's lines of a month are planned on the index by company, product and date.
-- On a copy of the central template, inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('FEC', 'Fechas', '1');
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, TIPO_PRODUCTO)
VALUES ('FEC', 'PRO', 'Productos', 'P');
SELECT pg_temp.catalogo_productos('FEC');
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_PROMEDIO, COSTO_ACTIVO,
                         SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA,
                         CODIGO_MARCA)
SELECT 'FEC', p, 'Producto ' || p, 'P', 0, 5, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR' FROM unnest(ARRAY['P1', 'P2', 'P3']) p;
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
SELECT 'FEC', p, 'UNI', 'Unidad', 1, 'A' FROM unnest(ARRAY['P1', 'P2', 'P3']) p;
INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('FEC', 'B1', 'Uno');
INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)
VALUES ('FEC', 'B1', 'U1', 'Uno'), ('FEC', 'B1', 'U2', 'Dos');
INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,
                                SUGERENCIA_DE_COMPRA, ESTADO_TIPO_MOVIMIENTO)
VALUES ('FEC', 'ENT', 'Entrada', 'E', 0, 'A'), ('FEC', 'SAL', 'Salida', 'S', 0, 'A');
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_AUT, PERMITE_OPE, PERMITE_ADM, PERMITE_COS)
VALUES (qev_usuario(), 'Quien', 'Prueba', 1, 1, 1, 1);

-- The dates of a movement's lines, one text ('none' without lines).
CREATE FUNCTION pg_temp.fechas(tipo text, numero integer) RETURNS text
    LANGUAGE sql AS $$
    SELECT coalesce(string_agg(rtrim(d.CODIGO_PRODUCTO) || ' ' || d.FECHA_MOVIMIENTO, ', ' ORDER BY d.CODIGO_PRODUCTO), 'none')
      FROM IN_MOVIMIENTO_DET d
     WHERE d.CODIGO_EMPRESA = 'FEC' AND d.CODIGO_BODEGA = 'B1' AND d.CODIGO_TIPO_MOVIMIENTO = tipo AND d.NUMERO_MOVIMIENTO = numero
$$;

-- Each step leaves every line of the company with its header's date (pg_temp.pasos checks it with
-- the ledger) and the movement's lines with the date given.
CREATE TEMP TABLE paso (n int, sentencia text, esperado text DEFAULT 'ok', despues text);
INSERT INTO paso (n, sentencia, despues) VALUES
    -- A pending movement the engine makes.
    (1, $$SELECT in_movimiento_crea('FEC', 'B1', 'ENT', '2026-03-05 10:00:00', NULL, NULL,
                                    ARRAY[('U1', 'P1', 'UNI', 5), ('U1', 'P2', 'UNI', 2)]::in_linea_movimiento[])$$,
     $$pg_temp.fechas('ENT', 1) = 'P1 2026-03-05 10:00:00, P2 2026-03-05 10:00:00'$$),
    -- A line the user's save writes.
    (2, $$CALL abc_in_movimiento_det('FEC', 'B1', 'ENT', 1, 'U2', 'P3', 'UNI', 4)$$,
     $$pg_temp.fechas('ENT', 1) LIKE '%P3 2026-03-05 10:00:00'$$),
    -- The pending header's date changed by its save: every line follows.
    (3, $$CALL abc_in_movimiento_enc(3, 'FEC', 'B1', 'ENT', 1, '2026-04-02 08:30:00', NULL, 'Otra fecha')$$,
     $$pg_temp.fechas('ENT', 1) = 'P1 2026-04-02 08:30:00, P2 2026-04-02 08:30:00, P3 2026-04-02 08:30:00'$$),
    -- Authorised: the lines valued keep it.
    (4, $$CALL in_autoriza_movimiento('FEC', 'B1', 'ENT', 1)$$,
     $$pg_temp.fechas('ENT', 1) = 'P1 2026-04-02 08:30:00, P2 2026-04-02 08:30:00, P3 2026-04-02 08:30:00'$$),
    -- Made and authorised at once (its lines written valued by the authorisation).
    (5, $$SELECT in_movimiento_nuevo('FEC', 'B1', 'SAL', '2026-04-03 17:45:00', NULL, NULL,
                                     ARRAY[('U1', 'P1', 'UNI', 1), ('U1', 'P2', 'UNI', 1)]::in_linea_movimiento[], 0, true)$$,
     $$pg_temp.fechas('SAL', 1) = 'P1 2026-04-03 17:45:00, P2 2026-04-03 17:45:00'$$);
SELECT pg_temp.pasos('line dates', 'FEC');

-- An authorised header's date does not change, nor do its lines'.
SELECT pg_temp.comprueba_fila(r LIKE 'P0001 %IMPOSIBLE MODIFICARLO', 'an authorised header keeps its date: ' || r)
  FROM pg_temp.error_de($$CALL abc_in_movimiento_enc(3, 'FEC', 'B1', 'ENT', 1, '2026-05-01 00:00:00', NULL, 'Otra')$$) r;
SELECT pg_temp.comprueba(pg_temp.fechas('ENT', 1) = 'P1 2026-04-02 08:30:00, P2 2026-04-02 08:30:00, P3 2026-04-02 08:30:00',
                         'an authorised movement''s lines keep their date');

-- The users read the date with the lines' other columns; only the database writes it.
SELECT pg_temp.comprueba_filas(2, has_column_privilege(g, 'in_movimiento_det', 'fecha_movimiento', 'SELECT')
                                  AND NOT has_column_privilege(g, 'in_movimiento_det', 'fecha_movimiento', 'INSERT')
                                  AND NOT has_column_privilege(g, 'in_movimiento_det', 'fecha_movimiento', 'UPDATE'),
                               g || ' reads the lines'' date and writes it not')
  FROM unnest(ARRAY['qev_usuarios', 'qev_administradores']) g;

-- Three years of a company's movements of 40 products (written past the keys, the lines with their
-- headers' dates as the trigger writes them): a product's lines of a month are planned on the
-- index by company, product and date, not through the month's headers.
SET LOCAL session_replication_role = replica;
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, SUGERENCIA_COMPRA, CODIGO_TIPO_PROD,
                         CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)
SELECT 'FEC', 'X' || p, 'Producto ' || p, 'P', 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR' FROM generate_series(1, 40) p;
INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, FECHA_MOVIMIENTO,
                               ESTADO_MOVIMIENTO)
SELECT 'FEC', 'B1', 'ENT', 100 + n, timestamp '2024-01-01' + n * interval '2 hours', 'A' FROM generate_series(1, 13000) n;
INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, CODIGO_UBICA,
                               CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, ENTRADA_ST, FECHA_MOVIMIENTO)
SELECT e.CODIGO_EMPRESA, e.CODIGO_BODEGA, e.CODIGO_TIPO_MOVIMIENTO, e.NUMERO_MOVIMIENTO, 'U1',
       'X' || (1 + (e.NUMERO_MOVIMIENTO * 7 + k) % 40), 'UNI', 1, 1, e.FECHA_MOVIMIENTO
  FROM IN_MOVIMIENTO_ENC e, generate_series(0, 2) k
 WHERE e.CODIGO_EMPRESA = 'FEC' AND e.NUMERO_MOVIMIENTO > 100;
SET LOCAL session_replication_role = origin;
ANALYZE IN_MOVIMIENTO_ENC, IN_MOVIMIENTO_DET;
SELECT pg_temp.comprueba_fila(x.plan ILIKE '%ix_in_movimiento_det_producto_fecha%' AND x.plan NOT ILIKE '%ix_in_movimiento_enc_fecha%'
                              AND x.plan NOT ILIKE '%seq scan%', 'a product''s month: ' || x.plan)
  FROM pg_temp.plan($$SELECT e.NUMERO_MOVIMIENTO, d.ENTRADA_UM FROM IN_MOVIMIENTO_DET d
                       JOIN IN_MOVIMIENTO_ENC e ON e.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND e.CODIGO_BODEGA = d.CODIGO_BODEGA
                        AND e.CODIGO_TIPO_MOVIMIENTO = d.CODIGO_TIPO_MOVIMIENTO AND e.NUMERO_MOVIMIENTO = d.NUMERO_MOVIMIENTO
                      WHERE d.CODIGO_EMPRESA = 'FEC' AND d.CODIGO_PRODUCTO = 'X7' AND d.FECHA_MOVIMIENTO >= '2025-06-01'
                        AND d.FECHA_MOVIMIENTO < date '2025-06-30' + 1 AND e.ESTADO_MOVIMIENTO = 'A'
                      ORDER BY e.FECHA_MOVIMIENTO$$) x(plan);
