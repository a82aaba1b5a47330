-- Checks of the physical counts: the counter, the line save and its refusals, the results against
-- the stock as it is (whatever EXISTENCIA_TF says), the completion of the counted locations, the authorisation into adjustment movements, the
-- cancellation, the guard of a count no longer pending, the movements' origin and the costs' view.
-- Each step of a table is followed by the ledger check.

\set ON_ERROR_STOP 1

INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('TOM', 'Tomas', '1');
INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('TOM', 'S1', 'Central');
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, TIPO_PRODUCTO)
VALUES ('TOM', 'PRO', 'Productos', 'P'), ('TOM', 'SER', 'Servicios', 'S');
INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)
VALUES ('TOM', 'SIN', 'Sin', 'NO');
INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('TOM', 'F1', 'Uno'), ('TOM', 'F2', 'Dos');
INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)
VALUES ('TOM', 'F1', 'SUB', 'Sub'), ('TOM', 'F2', 'SUB', 'Sub');
INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('TOM', 'MAR', 'Marca');
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_PROMEDIO, COSTO_ACTIVO,
                         SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA,
                         CODIGO_MARCA)
SELECT 'TOM', p, 'Producto ' || p, 'P', 0, 0, 'E', CASE p WHEN 'SRV' THEN 'SER' ELSE 'PRO' END, 'SIN', f, 'SUB', 'MAR'
  FROM (VALUES ('P1', 'F1'), ('P2', 'F1'), ('P3', 'F2'), ('P4', 'F1'), ('SRV', 'F1')) v(p, f);
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
SELECT 'TOM', p, u, u, f, 'A'
  FROM (VALUES ('P1', 'DOC', 12), ('P1', 'UNI', 1), ('P2', 'UNI', 1), ('P2', 'TER', 0.33333), ('P3', 'UNI', 1),
               ('P4', 'PAR', 2), ('P4', 'PZA', 1), ('P4', 'UNI', 1), ('SRV', 'UNI', 1)) v(p, u, f);
INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, ESTADO_BODEGA)
VALUES ('TOM', 'B1', 'Uno', 'A'), ('TOM', 'B2', 'Dos', 'A'), ('TOM', 'B3', 'Tres', 'A');
INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL)
VALUES ('TOM', 'B1', 'S1'), ('TOM', 'B2', 'S1'), ('TOM', 'B3', 'S1');
INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)
VALUES ('TOM', 'B1', 'U1', 'Uno'), ('TOM', 'B1', 'U2', 'Dos'), ('TOM', 'B2', 'V1', 'Uve'), ('TOM', 'B3', 'W1', 'Doble');
INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,
                                SUGERENCIA_DE_COMPRA, ESTADO_TIPO_MOVIMIENTO)
VALUES ('TOM', 'ENT', 'Entrada', 'E', 0, 'A'), ('TOM', 'SAL', 'Salida', 'S', 0, 'A'),
       ('TOM', 'TFE', 'Entrada toma', 'E', 0, 'A'), ('TOM', 'TFS', 'Salida toma', 'S', 0, 'A');
INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, CANT_BASE_DE_PRECIO,
                          DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF, MES_TRABAJO, ANIO_TRABAJO, HOLGURA_TRABAJO,
                          TMOV_ENT_TOMA_FISICA, TMOV_SAL_TOMA_FISICA)
VALUES ('TOM', 'P', 'N', 'UNI', 'N', 'N', 'N', 'I', 6, 2025, 0, 'TFE', 'TFS');
INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO, ESTADO_MOTIVO)
VALUES ('TOM', 'TOMAF', 'REP', 'Repetir', 'A'), ('TOM', 'TOMAF', 'VIE', 'Viejo', 'I'), ('TOM', 'TRASB', 'OTR', 'Otro', 'A');
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_AUT, PERMITE_OPE, PERMITE_ADM, PERMITE_COS)
VALUES (qev_usuario(), 'Quien', 'Prueba', 1, 1, 1, 1);

-- Stock before the count's day, at 2.00 (P2 at 1.00): B1 U1 100 P1, 30 P2, 5 P3; B1 U2 10 P1, 5 P4;
-- B2 V1 20 P1; B3 W1 9 P1. On the count's day 7 more P1 at B1 U1. A pending exit reserves 18 P1 at B2 V1.
CALL abc_in_movimiento_enc(1, 'TOM', 'B1', 'ENT', 1, '2025-06-01', NULL, 'Inicial');
CALL abc_in_movimiento_det('TOM', 'B1', 'ENT', 1, 'U1', 'P1', 'UNI', 100);
CALL abc_in_movimiento_det('TOM', 'B1', 'ENT', 1, 'U2', 'P1', 'UNI', 10);
CALL abc_in_movimiento_det('TOM', 'B1', 'ENT', 1, 'U1', 'P2', 'UNI', 30);
CALL abc_in_movimiento_det('TOM', 'B1', 'ENT', 1, 'U1', 'P3', 'UNI', 5);
CALL abc_in_movimiento_det('TOM', 'B1', 'ENT', 1, 'U2', 'P4', 'UNI', 5);
CALL abc_in_movimiento_enc(1, 'TOM', 'B2', 'ENT', 1, '2025-06-01', NULL, 'Inicial');
CALL abc_in_movimiento_det('TOM', 'B2', 'ENT', 1, 'V1', 'P1', 'UNI', 20);
CALL abc_in_movimiento_enc(1, 'TOM', 'B3', 'ENT', 1, '2025-06-01', NULL, 'Inicial');
CALL abc_in_movimiento_det('TOM', 'B3', 'ENT', 1, 'W1', 'P1', 'UNI', 9);
CALL abc_in_movimiento_enc(1, 'TOM', 'B1', 'ENT', 2, '2025-06-15 10:00', NULL, 'Del día');
CALL abc_in_movimiento_det('TOM', 'B1', 'ENT', 2, 'U1', 'P1', 'UNI', 7);
UPDATE IN_MOVIMIENTO_DET SET COSTO_UNITARIO_ST = CASE WHEN CODIGO_PRODUCTO = 'P2' THEN 1 ELSE 2 END
 WHERE CODIGO_EMPRESA = 'TOM';
CALL in_autoriza_movimiento('TOM', 'B1', 'ENT', 1);
CALL in_autoriza_movimiento('TOM', 'B2', 'ENT', 1);
CALL in_autoriza_movimiento('TOM', 'B3', 'ENT', 1);
CALL in_autoriza_movimiento('TOM', 'B1', 'ENT', 2);
CALL abc_in_movimiento_enc(1, 'TOM', 'B2', 'SAL', 1, '2025-06-20', NULL, 'Pendiente');
CALL abc_in_movimiento_det('TOM', 'B2', 'SAL', 1, 'V1', 'P1', 'UNI', 18);

CREATE TEMP TABLE paso (n int, sentencia text, esperado text DEFAULT 'ok');

-- The lines of a count, and its results, as text.
CREATE FUNCTION pg_temp.lineas(numero integer) RETURNS text
    LANGUAGE sql AS $$
    SELECT coalesce(string_agg(format('%s %s %s %s %s', rtrim(CODIGO_BODEGA), rtrim(CODIGO_UBICA), rtrim(CODIGO_PRODUCTO),
                                      rtrim(CODIGO_UM), trim_scale(CANTIDAD_FISCA_UM)), '; '
                               ORDER BY CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM), '')
      FROM IN_TOMA_FISICA_DET WHERE CODIGO_EMPRESA = 'TOM' AND NUMERO_TOMA = numero;
$$;
CREATE FUNCTION pg_temp.resultados(numero integer) RETURNS text
    LANGUAGE sql AS $$
    SELECT coalesce(string_agg(format('%s %s %s %s/%s/%s %s %s', rtrim(CODIGO_BODEGA), rtrim(CODIGO_UBICA), rtrim(CODIGO_PRODUCTO),
                                      trim_scale(CANTIDAD_CONTADA), trim_scale(CANTIDAD_SISTEMA), trim_scale(DIFERENCIA),
                                      trim_scale(COSTO_UNITARIO), trim_scale(VALOR_DIFERENCIA)), '; '
                               ORDER BY CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO), '')
      FROM IN_TOMA_FISICA_RESULTADO WHERE CODIGO_EMPRESA = 'TOM' AND NUMERO_TOMA = numero;
$$;
CREATE FUNCTION pg_temp.disponible(bodega text, ubica text, producto text) RETURNS text
    LANGUAGE sql AS $$
    SELECT coalesce((SELECT format('%s/%s', trim_scale(u.DISPONIBLE_UP), trim_scale(u.RESERVA_UP)) FROM IN_UBICACION_PRODUCTO u
                      WHERE u.CODIGO_EMPRESA = 'TOM' AND u.CODIGO_BODEGA = bodega AND u.CODIGO_UBICA = ubica
                        AND u.CODIGO_PRODUCTO = producto), '0/0');
$$;

-- The counter, the header and its warehouses, the line save with its refusals; no stock effect.
SELECT pg_temp.comprueba(in_correlativo_toma('TOM') = 1, 'the first count of a company is 1');
INSERT INTO paso (n, sentencia, esperado) VALUES
    (1, $$CALL abc_in_toma_fisica_enc(1, 'TOM', 1, '2025-06-15', 'Ana', 'F1', 'F1')$$, 'ok'),
    (2, $$INSERT INTO IN_TOMA_FISICA_BODEGA VALUES ('TOM', 1, 'B1'), ('TOM', 1, 'B2')$$, 'ok'),
    (3, $$CALL abc_in_toma_fisica_det('TOM', 1, 'B3', 'W1', 'P1', 'UNI', 1)$$, 'P0001 La bodega B3 no forma parte de la toma física 1'),
    (4, $$CALL abc_in_toma_fisica_det('TOM', 1, 'B1', 'U1', 'P1', 'TER', 1)$$,
        'P0001 La unidad de medida TER no existe para el producto P1'),
    (5, $$CALL abc_in_toma_fisica_det('TOM', 1, 'B1', 'U1', 'P1', 'UNI', -1)$$, 'P0001 La cantidad no puede ser negativa'),
    (6, $$CALL abc_in_toma_fisica_det('TOM', 1, 'B1', 'U9', 'P1', 'UNI', 1)$$, 'P0001 La ubicación U9 no existe en la bodega B1'),
    (7, $$CALL abc_in_toma_fisica_det('TOM', 1, 'B1', 'U1', 'SRV', 'UNI', 1)$$,
        'P0001 El producto SRV es un servicio y no mueve inventario'),
    (8, $$CALL abc_in_toma_fisica_det('TOM', 7, 'B1', 'U1', 'P1', 'UNI', 1)$$, 'P0001 La toma física 7 no existe'),
    (9, $$UPDATE IN_TOMA_FISICA_DET SET CANTIDAD_FISCA_UM = -2 WHERE CODIGO_EMPRESA = 'TOM'$$, 'ok'),
    (10, $$CALL abc_in_toma_fisica_det('TOM', 1, 'B1', 'U1', 'P1', 'UNI', 3)$$, 'ok'),
    (11, $$CALL abc_in_toma_fisica_det('TOM', 1, 'B1', 'U1', 'P1', 'UNI', 4)$$, 'ok'),
    (12, $$CALL abc_in_toma_fisica_det('TOM', 1, 'B1', 'U1', 'P1', 'DOC', 9)$$, 'ok'),
    (13, $$CALL abc_in_toma_fisica_det('TOM', 1, 'B1', 'U2', 'P1', 'UNI', 10)$$, 'ok'),
    (14, $$CALL abc_in_toma_fisica_det('TOM', 1, 'B1', 'U1', 'P2', 'UNI', 25)$$, 'ok'),
    (15, $$CALL abc_in_toma_fisica_det('TOM', 1, 'B2', 'V1', 'P1', 'UNI', 15)$$, 'ok'),
    (16, $$UPDATE IN_TOMA_FISICA_DET SET CANTIDAD_FISCA_UM = -2 WHERE CODIGO_EMPRESA = 'TOM'$$,
         'P0001 La cantidad no puede ser negativa'),
    -- A save deletes and inserts the warehouses again; a line's warehouse must be back by the commit.
    (17, $$DELETE FROM IN_TOMA_FISICA_BODEGA WHERE CODIGO_EMPRESA = 'TOM' AND NUMERO_TOMA = 1$$, 'ok'),
    (18, $$INSERT INTO IN_TOMA_FISICA_BODEGA VALUES ('TOM', 1, 'B1'), ('TOM', 1, 'B2')$$, 'ok'),
    (19, $$SET CONSTRAINTS FK_IN_TOMA_FISICA_DET_BODEGA IMMEDIATE$$, 'ok'),
    (20, $$SET CONSTRAINTS FK_IN_TOMA_FISICA_DET_BODEGA DEFERRED$$, 'ok');
SELECT pg_temp.pasos('lines', 'TOM');
SELECT pg_temp.comprueba(pg_temp.lineas(1) = 'B1 U1 P1 DOC 9; B1 U1 P1 UNI 4; B1 U1 P2 UNI 25; B1 U2 P1 UNI 10; B2 V1 P1 UNI 15',
                         'a line save sets exactly the quantity given: ' || pg_temp.lineas(1));
SELECT pg_temp.comprueba(pg_temp.disponible('B1', 'U1', 'P1') = '107/0', 'the lines of a count move no stock');
SELECT pg_temp.comprueba(pg_temp.error_de($$DELETE FROM IN_TOMA_FISICA_BODEGA WHERE CODIGO_EMPRESA = 'TOM' AND NUMERO_TOMA = 1 AND CODIGO_BODEGA = 'B2';
                                            SET CONSTRAINTS FK_IN_TOMA_FISICA_DET_BODEGA IMMEDIATE$$) LIKE '23503 %',
                         'a line cannot outlive its warehouse of the count');

-- The results: in the stock unit (a box of 12 counts 12), against the stock the locations hold
-- when the count is calculated, the day's own entry included, with 'I' as with 'F'; surplus,
-- shortage and equal; a count without a line for a stock keeps it.
CALL in_calcula_toma_fisica('TOM', 1);
SELECT pg_temp.comprueba(pg_temp.resultados(1) = 'B1 U1 P1 112/107/5 2 10; B1 U1 P2 25/30/-5 1 -5; B1 U2 P1 10/10/0 2 0; B2 V1 P1 15/20/-5 2 -10',
                         'results against the stock now: ' || pg_temp.resultados(1));
UPDATE IN_PARAMETRO SET EXISTENCIA_TF = 'F' WHERE CODIGO_EMPRESA = 'TOM';
CALL in_calcula_toma_fisica('TOM', 1);
SELECT pg_temp.comprueba(pg_temp.resultados(1) LIKE 'B1 U1 P1 112/107/5 2 10; %', 'the same with ''F'': ' || pg_temp.resultados(1));
UPDATE IN_PARAMETRO SET EXISTENCIA_TF = 'I' WHERE CODIGO_EMPRESA = 'TOM';

-- The completion: a 0 line in the stock unit (UNI before PZA) for the stock of the count's
-- counted locations and families without a line (P4 at U2); not P3 (family F2) nor B3; twice adds
-- nothing. A second count limited to product P3 of every family, with a line at U1, takes only P3.
INSERT INTO paso (n, sentencia, esperado) VALUES
    (1, $$CALL in_comp_toma_fisica('TOM', 1)$$, 'ok'),
    (2, $$CALL in_comp_toma_fisica('TOM', 1)$$, 'ok'),
    (3, $$CALL abc_in_toma_fisica_enc(1, 'TOM', 2, '2025-06-15', 'Beto', NULL, NULL, 'P3', 'P3')$$, 'ok'),
    (4, $$INSERT INTO IN_TOMA_FISICA_BODEGA VALUES ('TOM', 2, 'B1')$$, 'ok'),
    (5, $$CALL abc_in_toma_fisica_det('TOM', 2, 'B1', 'U1', 'P2', 'UNI', 25)$$, 'ok'),
    (6, $$CALL in_comp_toma_fisica('TOM', 2)$$, 'ok'),
    (7, $$CALL in_comp_toma_fisica('TOM', 9)$$, 'P0001 La toma física 9 no existe');
SELECT pg_temp.pasos('completion', 'TOM');
SELECT pg_temp.comprueba(pg_temp.lineas(1) = 'B1 U1 P1 DOC 9; B1 U1 P1 UNI 4; B1 U1 P2 UNI 25; B1 U2 P1 UNI 10; B1 U2 P4 UNI 0; B2 V1 P1 UNI 15',
                         'completion within the ranges, once: ' || pg_temp.lineas(1));
SELECT pg_temp.comprueba(pg_temp.lineas(2) = 'B1 U1 P2 UNI 25; B1 U1 P3 UNI 0', 'completion within a product range: ' || pg_temp.lineas(2));

-- Authorisation: right, period, then per warehouse an entry of the surpluses and an exit of the
-- shortages; the shortage at B2 V1 goes below the reserved stock (available 2 - 5 = -3).
INSERT INTO paso (n, sentencia, esperado) VALUES
    (1, $$UPDATE GN_USUARIO SET PERMITE_AUT = 0 WHERE USUARIO = qev_usuario()$$, 'ok'),
    (2, $$CALL in_autoriza_toma_fisica('TOM', 1)$$, format('P0001 El usuario %s no tiene el permiso AUT para esta operación', qev_usuario())),
    (3, $$CALL in_anula_toma_fisica('TOM', 2, 'REP', 'x')$$, format('P0001 El usuario %s no tiene el permiso AUT para esta operación', qev_usuario())),
    (4, $$UPDATE GN_USUARIO SET PERMITE_AUT = 1 WHERE USUARIO = qev_usuario()$$, 'ok'),
    (5, $$CALL abc_in_toma_fisica_enc(1, 'TOM', 3, '2025-07-20', 'Ciro')$$, 'ok'),
    (6, $$CALL in_autoriza_toma_fisica('TOM', 3)$$,
        'P0001 La fecha 2025-07-20 está fuera del periodo de trabajo de inventario (2025-06-01 a 2025-06-30)'),
    (7, $$CALL in_autoriza_toma_fisica('TOM', 1)$$, 'ok'),
    (8, $$CALL in_autoriza_toma_fisica('TOM', 1)$$, 'P0001 Se detectó que la toma física 1 ya no está pendiente, IMPOSIBLE AUTORIZARLA'),
    (9, $$CALL in_anula_toma_fisica('TOM', 1, 'REP', 'x')$$,
        'P0001 Se detectó que la toma física 1 ya no está pendiente, IMPOSIBLE ANULARLA'),
    (10, $$CALL in_autoriza_toma_fisica('TOM', 8)$$, 'P0001 Se detectó que la toma física 8 ya no está pendiente, IMPOSIBLE AUTORIZARLA');
SELECT pg_temp.pasos('authorisation', 'TOM');
SELECT pg_temp.comprueba((SELECT string_agg(format('%s %s %s %s %s %s %s %s', rtrim(e.CODIGO_BODEGA), rtrim(e.CODIGO_TIPO_MOVIMIENTO),
                                                   e.ESTADO_MOVIMIENTO, to_char(e.FECHA_MOVIMIENTO, 'YYYY-MM-DD'), e.OBSERVACION,
                                                   rtrim(d.CODIGO_UBICA), rtrim(d.CODIGO_PRODUCTO),
                                                   rtrim(d.CODIGO_UM) || ' ' || trim_scale(d.ENTRADA_UM + d.SALIDA_UM)
                                                   || ' ' || trim_scale(d.COSTO_UNITARIO_ST)), '; '
                                            ORDER BY e.CODIGO_BODEGA, e.CODIGO_TIPO_MOVIMIENTO, d.CODIGO_UBICA, d.CODIGO_PRODUCTO)
                            FROM IN_MOVIMIENTO_ENC e
                            JOIN IN_MOVIMIENTO_DET d USING (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO)
                           WHERE e.CODIGO_EMPRESA = 'TOM' AND e.CODIGO_TIPO_MOVIMIENTO IN ('TFE', 'TFS'))
                         = 'B1 TFE A 2025-06-15 Toma física 1 U1 P1 UNI 5 2; B1 TFS A 2025-06-15 Toma física 1 U1 P2 UNI 5 1; '
                           'B1 TFS A 2025-06-15 Toma física 1 U2 P4 UNI 5 2; B2 TFS A 2025-06-15 Toma física 1 V1 P1 UNI 5 2',
                         'adjustment movements per warehouse and direction, in the stock unit, at the average');
SELECT pg_temp.comprueba(pg_temp.disponible('B1', 'U1', 'P1') = '112/0' AND pg_temp.disponible('B1', 'U1', 'P2') = '25/0'
                         AND pg_temp.disponible('B1', 'U2', 'P4') = '0/0' AND pg_temp.disponible('B2', 'V1', 'P1') = '-3/18'
                         AND pg_temp.disponible('B1', 'U2', 'P1') = '10/0',
                         'stock set to what was counted, a shortage below the reserved stock allowed');
SELECT pg_temp.comprueba((SELECT ESTADO_TOMA || ' ' || (USUARIO_AUTORIZO = qev_usuario()) FROM IN_TOMA_FISICA_ENC
                           WHERE CODIGO_EMPRESA = 'TOM' AND NUMERO_TOMA = 1) = 'A true', 'the count authorised, by whom');
SELECT pg_temp.comprueba((SELECT count(*) FROM IN_MOVIMIENTO_REFERENCIA WHERE CODIGO_EMPRESA = 'TOM' AND TIPO_REFERENCIA = 'TO'
                            AND REFERENCIA1 = '1') = 3, 'each adjustment movement refers to the count');
SELECT pg_temp.comprueba((SELECT format('%s|%s %s|%s %s|%s %s', r.tipo_origen, r.tit1, r.ref1, r.tit2, r.ref2, r.tit3, r.des3)
                            FROM IN_MOVIMIENTO_REFERENCIA m
                            CROSS JOIN LATERAL in_referencia_mov(m.CODIGO_EMPRESA, m.CODIGO_BODEGA, m.CODIGO_TIPO_MOVIMIENTO,
                                                                 m.NUMERO_MOVIMIENTO) r
                           WHERE m.CODIGO_EMPRESA = 'TOM' AND m.CODIGO_BODEGA = 'B2')
                         = 'Toma física|Número 1|Fecha 15/06/2025|Responsable Ana', 'the origin of an adjustment described');

-- A count no longer pending: its lines, warehouses and header stay; its results too; printing counts.
UPDATE IN_PARAMETRO SET EXISTENCIA_TF = 'F' WHERE CODIGO_EMPRESA = 'TOM';
INSERT INTO paso (n, sentencia, esperado) VALUES
    (1, $$CALL abc_in_toma_fisica_det('TOM', 1, 'B1', 'U1', 'P1', 'UNI', 1)$$,
        'P0001 Se detectó que el documento TOM-1 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    (2, $$DELETE FROM IN_TOMA_FISICA_DET WHERE CODIGO_EMPRESA = 'TOM' AND NUMERO_TOMA = 1 AND CODIGO_PRODUCTO = 'P2'$$,
        'P0001 Se detectó que el documento TOM-1 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    (3, $$DELETE FROM IN_TOMA_FISICA_BODEGA WHERE CODIGO_EMPRESA = 'TOM' AND NUMERO_TOMA = 1$$,
        'P0001 Se detectó que el documento TOM-1 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    (4, $$CALL abc_in_toma_fisica_enc(3, 'TOM', 1, '2025-06-16', 'Otro')$$,
        'P0001 Se detectó que el documento TOM-1 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    (5, $$CALL abc_in_toma_fisica_enc(2, 'TOM', 1)$$, 'P0001 Se detectó que el documento TOM-1 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    (6, $$CALL in_comp_toma_fisica('TOM', 1)$$, 'P0001 Se detectó que el documento TOM-1 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    (7, $$CALL in_calcula_toma_fisica('TOM', 1)$$, 'ok'),
    (8, $$UPDATE IN_TOMA_FISICA_ENC SET CORR_IMPRESION = CORR_IMPRESION + 1 WHERE CODIGO_EMPRESA = 'TOM' AND NUMERO_TOMA = 1$$, 'ok');
SELECT pg_temp.pasos('authorised', 'TOM');
UPDATE IN_PARAMETRO SET EXISTENCIA_TF = 'I' WHERE CODIGO_EMPRESA = 'TOM';
SELECT pg_temp.comprueba(pg_temp.resultados(1) LIKE 'B1 U1 P1 112/107/5 2 10; %', 'an authorised count keeps its results');
SELECT pg_temp.comprueba((SELECT CORR_IMPRESION FROM IN_TOMA_FISICA_ENC WHERE CODIGO_EMPRESA = 'TOM' AND NUMERO_TOMA = 1) = 1,
                         'printing counts on an authorised count');

-- Cancellation: an active TOMAF reason; its results are calculated; it moves nothing.
INSERT INTO paso (n, sentencia, esperado) VALUES
    (1, $$CALL in_anula_toma_fisica('TOM', 2, 'VIE', 'x')$$, 'P0001 Indique un motivo de anulación válido'),
    (2, $$CALL in_anula_toma_fisica('TOM', 2, 'OTR', 'x')$$, 'P0001 Indique un motivo de anulación válido'),
    (3, $$CALL in_anula_toma_fisica('TOM', 2, NULL, 'x')$$, 'P0001 Indique un motivo de anulación válido'),
    (4, $$CALL in_anula_toma_fisica('TOM', 2, 'REP', 'Conteo mal hecho')$$, 'ok'),
    (5, $$CALL in_anula_toma_fisica('TOM', 2, 'REP', 'Otra vez')$$,
        'P0001 Se detectó que la toma física 2 ya no está pendiente, IMPOSIBLE ANULARLA'),
    (6, $$CALL in_autoriza_toma_fisica('TOM', 2)$$, 'P0001 Se detectó que la toma física 2 ya no está pendiente, IMPOSIBLE AUTORIZARLA');
SELECT pg_temp.pasos('cancellation', 'TOM');
SELECT pg_temp.comprueba((SELECT format('%s %s %s %s', ESTADO_TOMA, rtrim(VALOR_MOTIVO), OBS_CANCELACION, (USUARIO_ANULACION = qev_usuario())::text)
                            FROM IN_TOMA_FISICA_ENC WHERE CODIGO_EMPRESA = 'TOM' AND NUMERO_TOMA = 2) = 'C REP Conteo mal hecho true',
                         'the count cancelled with its reason');
SELECT pg_temp.comprueba(pg_temp.resultados(2) = 'B1 U1 P2 25/25/0 1 0; B1 U1 P3 0/5/-5 2 -10',
                         'a cancelled count keeps the results of its cancellation: ' || pg_temp.resultados(2));
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM IN_MOVIMIENTO_REFERENCIA WHERE CODIGO_EMPRESA = 'TOM' AND REFERENCIA1 = '2'),
                         'a cancelled count made no movement');

-- The counter gives a deleted highest number again.
CALL abc_in_toma_fisica_enc(2, 'TOM', 3);
SELECT pg_temp.comprueba(in_correlativo_toma('TOM') = 3, 'a deleted highest count number is given again');

-- The costs of the results only with COS.
SELECT pg_temp.comprueba((SELECT count(*) FILTER (WHERE COSTO_UNITARIO IS NOT NULL AND VALOR_DIFERENCIA IS NOT NULL)
                            FROM IN_TOMA_FISICA_RESULTADO_V WHERE CODIGO_EMPRESA = 'TOM' AND NUMERO_TOMA = 1) = 5,
                         'costs shown with COS');
UPDATE GN_USUARIO SET PERMITE_COS = 0 WHERE USUARIO = qev_usuario();
SELECT pg_temp.comprueba((SELECT count(*) FILTER (WHERE COSTO_UNITARIO IS NULL AND VALOR_DIFERENCIA IS NULL AND DIFERENCIA IS NOT NULL)
                            FROM IN_TOMA_FISICA_RESULTADO_V WHERE CODIGO_EMPRESA = 'TOM' AND NUMERO_TOMA = 1) = 5,
                         'costs withheld without COS');
SELECT pg_temp.comprueba(NOT has_column_privilege('qev_usuarios', 'in_toma_fisica_resultado', 'costo_unitario', 'SELECT')
                         AND NOT has_column_privilege('qev_usuarios', 'in_toma_fisica_resultado', 'valor_diferencia', 'SELECT')
                         AND has_column_privilege('qev_usuarios', 'in_toma_fisica_resultado', 'diferencia', 'SELECT')
                         AND has_table_privilege('qev_usuarios', 'in_toma_fisica_resultado_v', 'SELECT'),
                         'users read the results'' costs only through their view');

-- A recount of B1 U1 on the day of count 1 compares with the stock its adjustments corrected (112
-- found): finding 115 adjusts 3; afterwards the stock is what was recounted.
CALL abc_in_toma_fisica_enc(1, 'TOM', 3, '2025-06-15', 'Dora', NULL, NULL, 'P1', 'P1');
INSERT INTO IN_TOMA_FISICA_BODEGA VALUES ('TOM', 3, 'B1');
CALL abc_in_toma_fisica_det('TOM', 3, 'B1', 'U1', 'P1', 'UNI', 115);
CALL abc_in_toma_fisica_det('TOM', 3, 'B1', 'U2', 'P1', 'UNI', 10);
CALL in_calcula_toma_fisica('TOM', 3);
SELECT pg_temp.comprueba(pg_temp.resultados(3) = 'B1 U1 P1 115/112/3 2 6; B1 U2 P1 10/10/0 2 0',
                         'a recount the same day compares with the corrected stock: ' || pg_temp.resultados(3));
INSERT INTO paso (n, sentencia) VALUES (1, $$CALL in_autoriza_toma_fisica('TOM', 3)$$);
SELECT pg_temp.pasos('recount', 'TOM');
SELECT pg_temp.comprueba(pg_temp.disponible('B1', 'U1', 'P1') = '115/0', 'after the recount: ' || pg_temp.disponible('B1', 'U1', 'P1'));
