-- Checks of what a physical count touches: only the locations that were counted (a line or a
-- reading there), each compared with the stock it holds when the count is calculated, and left
-- by the authorisation with exactly what was counted. The stock of the day was entered today and
-- the company compares "at the start of the day" (EXISTENCIA_TF 'I'): the count is of today.

\set ON_ERROR_STOP 1

INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('TUB', 'Ubicaciones', '1');
INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('TUB', 'S1', 'Central');
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, TIPO_PRODUCTO)
VALUES ('TUB', 'PRO', 'Productos', 'P');
INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)
VALUES ('TUB', 'SIN', 'Sin', 'NO');
INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('TUB', 'F1', 'Uno');
INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)
VALUES ('TUB', 'F1', 'SUB', 'Sub');
INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('TUB', 'MAR', 'Marca');
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_PROMEDIO, COSTO_ACTIVO,
                         SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA,
                         CODIGO_MARCA)
SELECT 'TUB', p, 'Producto ' || p, 'P', 0, 0, 'E', 'PRO', 'SIN', 'F1', 'SUB', 'MAR'
  FROM (VALUES ('ARR'), ('FRI'), ('LEC'), ('QUE')) v(p);
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
SELECT 'TUB', p, 'UNI', 'Unidad', 1, 'A' FROM (VALUES ('ARR'), ('FRI'), ('LEC'), ('QUE')) v(p);
INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, ESTADO_BODEGA) VALUES ('TUB', 'B1', 'Uno', 'A');
INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL) VALUES ('TUB', 'B1', 'S1');
INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)
VALUES ('TUB', 'B1', 'A-01', 'Pasillo'), ('TUB', 'B1', 'REF-01', 'Refrigerador');
INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,
                                SUGERENCIA_DE_COMPRA, ESTADO_TIPO_MOVIMIENTO)
VALUES ('TUB', 'ENT', 'Entrada', 'E', 0, 'A'), ('TUB', 'SAL', 'Salida', 'S', 0, 'A'),
       ('TUB', 'TFE', 'Entrada toma', 'E', 0, 'A'), ('TUB', 'TFS', 'Salida toma', 'S', 0, 'A');
INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, CANT_BASE_DE_PRECIO,
                          DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF, TMOV_ENT_TOMA_FISICA, TMOV_SAL_TOMA_FISICA)
VALUES ('TUB', 'P', 'N', 'UNI', 'N', 'N', 'N', 'I', 'TFE', 'TFS');
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_AUT, PERMITE_OPE, PERMITE_ADM, PERMITE_COS)
VALUES (qev_usuario(), 'Quien', 'Prueba', 1, 1, 1, 1)
ON CONFLICT (USUARIO) DO UPDATE SET PERMITE_AUT = 1, PERMITE_OPE = 1, PERMITE_COS = 1;

-- Today's stock: A-01 120 rice and 80 oil; REF-01 48 milk, of which 14 went out later today, and
-- 20 cheese.
SELECT in_movimiento_aplica('TUB', 'B1', 'ENT',
           in_movimiento_crea('TUB', 'B1', 'ENT', localtimestamp(0), NULL, 'Existencia inicial',
               ARRAY[('A-01', 'ARR', 'UNI', 120), ('A-01', 'FRI', 'UNI', 80), ('REF-01', 'LEC', 'UNI', 48),
                     ('REF-01', 'QUE', 'UNI', 20)]::in_linea_movimiento[]));
SELECT in_movimiento_aplica('TUB', 'B1', 'SAL',
           in_movimiento_crea('TUB', 'B1', 'SAL', localtimestamp(0), NULL, 'Venta',
               ARRAY[('REF-01', 'LEC', 'UNI', 14)]::in_linea_movimiento[]));

CREATE FUNCTION pg_temp.lineas() RETURNS text
    LANGUAGE sql AS $$
    SELECT coalesce(string_agg(format('%s %s %s', rtrim(CODIGO_UBICA), rtrim(CODIGO_PRODUCTO), trim_scale(CANTIDAD_FISCA_UM)), '; '
                               ORDER BY CODIGO_UBICA, CODIGO_PRODUCTO), '')
      FROM IN_TOMA_FISICA_DET WHERE CODIGO_EMPRESA = 'TUB' AND NUMERO_TOMA = 1;
$$;
CREATE FUNCTION pg_temp.resultados() RETURNS text
    LANGUAGE sql AS $$
    SELECT coalesce(string_agg(format('%s %s %s/%s/%s', rtrim(CODIGO_UBICA), rtrim(CODIGO_PRODUCTO), trim_scale(CANTIDAD_CONTADA),
                                      trim_scale(CANTIDAD_SISTEMA), trim_scale(DIFERENCIA)), '; '
                               ORDER BY CODIGO_UBICA, CODIGO_PRODUCTO), '')
      FROM IN_TOMA_FISICA_RESULTADO WHERE CODIGO_EMPRESA = 'TUB' AND NUMERO_TOMA = 1;
$$;
CREATE FUNCTION pg_temp.existencias() RETURNS text
    LANGUAGE sql AS $$
    SELECT string_agg(format('%s %s %s', rtrim(CODIGO_UBICA), rtrim(CODIGO_PRODUCTO), trim_scale(DISPONIBLE_UP + RESERVA_UP)), '; '
                      ORDER BY CODIGO_UBICA, CODIGO_PRODUCTO)
      FROM IN_UBICACION_PRODUCTO WHERE CODIGO_EMPRESA = 'TUB';
$$;

-- A count of today of warehouse B1, its header and warehouse without any line; milk read 2 at
-- REF-01 and the count completed, as an import does.
CREATE TEMP TABLE paso (n int, sentencia text, esperado text DEFAULT 'ok');
INSERT INTO paso (n, sentencia) VALUES
    (1, $$CALL abc_in_toma_fisica_enc(1, 'TUB', 1, current_date, 'Ana')$$),
    (2, $$INSERT INTO IN_TOMA_FISICA_BODEGA VALUES ('TUB', 1, 'B1')$$),
    (3, $$CALL abc_in_toma_fisica_det('TUB', 1, 'B1', 'REF-01', 'LEC', 'UNI', 2)$$),
    (4, $$CALL in_comp_toma_fisica('TUB', 1)$$),
    (5, $$CALL in_calcula_toma_fisica('TUB', 1)$$);
SELECT pg_temp.pasos('count', 'TUB');
SELECT pg_temp.comprueba(pg_temp.lineas() = 'REF-01 LEC 2; REF-01 QUE 0',
                         'the completion adds the uncounted stock of the counted location only: ' || pg_temp.lineas());
SELECT pg_temp.comprueba(pg_temp.resultados() = 'REF-01 LEC 2/34/-32; REF-01 QUE 0/20/-20',
                         'the results compare with what the location holds now: ' || pg_temp.resultados());

-- Another sale after the calculation: the authorisation compares again and leaves what was counted.
SELECT in_movimiento_aplica('TUB', 'B1', 'SAL',
           in_movimiento_crea('TUB', 'B1', 'SAL', localtimestamp(0), NULL, 'Venta',
               ARRAY[('REF-01', 'LEC', 'UNI', 4)]::in_linea_movimiento[]));
DELETE FROM paso;
INSERT INTO paso (n, sentencia) VALUES (1, $$CALL in_autoriza_toma_fisica('TUB', 1)$$);
SELECT pg_temp.pasos('authorisation', 'TUB');
SELECT pg_temp.comprueba(pg_temp.existencias() = 'A-01 ARR 120; A-01 FRI 80; REF-01 LEC 2; REF-01 QUE 0',
                         'the counted location holds what was counted, the other one is untouched: ' || pg_temp.existencias());
SELECT pg_temp.comprueba(pg_temp.resultados() = 'REF-01 LEC 2/30/-28; REF-01 QUE 0/20/-20',
                         'the stored results are those the adjustment made: ' || pg_temp.resultados());
SELECT pg_temp.comprueba((SELECT string_agg(format('%s %s %s', rtrim(d.CODIGO_UBICA), rtrim(d.CODIGO_PRODUCTO),
                                                   trim_scale(d.ENTRADA_UM + d.SALIDA_UM)), '; '
                                            ORDER BY d.CODIGO_UBICA, d.CODIGO_PRODUCTO)
                            FROM IN_MOVIMIENTO_DET d
                           WHERE d.CODIGO_EMPRESA = 'TUB' AND d.CODIGO_TIPO_MOVIMIENTO IN ('TFE', 'TFS'))
                         = 'REF-01 LEC 28; REF-01 QUE 20', 'one exit of the shortages of the counted location');
