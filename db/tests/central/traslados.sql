-- Checks of the transfers between warehouses: header and line saves while pending, the exit with its
-- stock and transit, partial, complete and cancelled receptions with their costs, every refusal,
-- the counter and the movements' origin. Each step of a table is followed by the ledger check.

\set ON_ERROR_STOP 1

INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('TRA', 'Traslados', '1');
INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('TRA', 'S1', 'Central');
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, TIPO_PRODUCTO)
VALUES ('TRA', 'PRO', 'Productos', 'P'), ('TRA', 'SER', 'Servicios', 'S');
SELECT pg_temp.catalogo_productos('TRA');
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_PROMEDIO, COSTO_ACTIVO,
                         SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA,
                         CODIGO_MARCA)
SELECT 'TRA', p, 'Producto ' || p, 'P', 0, 0, 'E', CASE p WHEN 'SRV' THEN 'SER' ELSE 'PRO' END, 'SIN', 'FAM', 'SUB', 'MAR'
  FROM (VALUES ('P1'), ('P2'), ('SRV')) v(p);
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
SELECT 'TRA', p, u, u, f, 'A'
  FROM (VALUES ('P1', 'UNI', 1), ('P1', 'CAJ', 12), ('P2', 'UNI', 1), ('P2', 'TER', 0.33333), ('SRV', 'UNI', 1)) v(p, u, f);
INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, ESTADO_BODEGA)
VALUES ('TRA', 'B1', 'Origen', 'A'), ('TRA', 'B2', 'Destino', 'A'), ('TRA', 'B9', 'Cerrada', 'I');
INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL) VALUES ('TRA', 'B1', 'S1'), ('TRA', 'B2', 'S1');
INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)
VALUES ('TRA', 'B1', 'U1', 'Uno'), ('TRA', 'B1', 'U2', 'Dos'), ('TRA', 'B2', 'D1', 'Destino uno'), ('TRA', 'B9', 'Z1', 'Zeta');
INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,
                                SUGERENCIA_DE_COMPRA, ESTADO_TIPO_MOVIMIENTO)
VALUES ('TRA', 'ENT', 'Entrada', 'E', 0, 'A'), ('TRA', 'TRS', 'Salida traslado', 'S', 0, 'A'),
       ('TRA', 'TRE', 'Entrada traslado', 'E', 0, 'A');
INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, CANT_BASE_DE_PRECIO,
                          DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF, MES_TRABAJO, ANIO_TRABAJO, HOLGURA_TRABAJO)
VALUES ('TRA', 'P', 'N', 'UNI', 'N', 'N', 'N', 'I', 6, 2025, 0);
INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO, ESTADO_MOTIVO)
VALUES ('TRA', 'TRASB', 'DAN', 'Dañado', 'A'), ('TRA', 'TRASB', 'VIE', 'Viejo', 'I'), ('TRA', 'TOMAF', 'OTR', 'Otro', 'A');
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_AUT, PERMITE_OPE, PERMITE_ADM, PERMITE_COS)
VALUES (qev_usuario(), 'Quien', 'Prueba', 1, 1, 1, 1);

-- Stock to send: 100 P1 at U1 at 2.00, 50 P1 at U2 at 4.00 (company average 2.6667), 30 P2 at U1 at 1.00.
CALL abc_in_movimiento_enc(1, 'TRA', 'B1', 'ENT', 1, '2025-06-01', NULL, 'Inicial');
CALL abc_in_movimiento_det('TRA', 'B1', 'ENT', 1, 'U1', 'P1', 'UNI', 100);
CALL abc_in_movimiento_det('TRA', 'B1', 'ENT', 1, 'U2', 'P1', 'UNI', 50);
CALL abc_in_movimiento_det('TRA', 'B1', 'ENT', 1, 'U1', 'P2', 'UNI', 30);
UPDATE IN_MOVIMIENTO_DET SET COSTO_UNITARIO_ST = CASE WHEN CODIGO_PRODUCTO = 'P2' THEN 1 WHEN CODIGO_UBICA = 'U1' THEN 2 ELSE 4 END
 WHERE CODIGO_EMPRESA = 'TRA';
CALL in_autoriza_movimiento('TRA', 'B1', 'ENT', 1);

CREATE TEMP TABLE paso (n int, sentencia text, esperado text DEFAULT 'ok');

-- Stock of a product at a warehouse (and location): available, reserved, transit.
CREATE FUNCTION pg_temp.existencia(bodega text, ubica text, producto text) RETURNS text
    LANGUAGE sql AS $$
    SELECT coalesce((SELECT format('%s/%s/%s', trim_scale(u.DISPONIBLE_UP), trim_scale(u.RESERVA_UP), trim_scale(u.TRANSITO_UP))
                       FROM IN_UBICACION_PRODUCTO u WHERE u.CODIGO_EMPRESA = 'TRA' AND u.CODIGO_BODEGA = bodega
                        AND u.CODIGO_UBICA = ubica AND u.CODIGO_PRODUCTO = producto AND ubica IS NOT NULL),
                    (SELECT format('%s/%s/%s', trim_scale(b.DISPONIBLE_BP), trim_scale(b.RESERVA_BP), trim_scale(b.TRANSITO_BP))
                       FROM IN_BODEGA_PRODUCTO b WHERE b.CODIGO_EMPRESA = 'TRA' AND b.CODIGO_BODEGA = bodega
                        AND b.CODIGO_PRODUCTO = producto AND ubica IS NULL),
                    '0/0/0');
$$;

-- Header and lines while pending: refusals, reservation, replace by key, delete.
INSERT INTO paso (n, sentencia, esperado) VALUES
    (1, $$CALL abc_in_traslado_bodega_enc(1, 'TRA', 'B1', 1, 'B1', '2025-06-10')$$,
        'P0001 La bodega destino debe ser distinta de la bodega origen'),
    (2, $$CALL abc_in_traslado_bodega_enc(1, 'TRA', 'B1', 1, 'B9', '2025-06-10')$$, 'P0001 La bodega destino B9 no está activa'),
    (3, $$CALL abc_in_traslado_bodega_enc(1, 'TRA', 'B1', 1, 'B2', '2025-07-10')$$,
        'P0001 La fecha 2025-07-10 está fuera del periodo de trabajo de inventario (2025-06-01 a 2025-06-30)'),
    (4, $$CALL abc_in_traslado_bodega_enc(1, 'TRA', 'B1', 1, 'B2', '2025-06-10', 'Primero', NULL, 'DAN', 'Ignorado')$$, 'ok'),
    (5, $$CALL abc_in_traslado_bodega_det('TRA', 'B1', 1, 'U1', 'P1', 'UNI', 101)$$,
        'P0001 No hay existencia disponible del producto P1 en la ubicación U1 de la bodega B1 (disponible 100)'),
    (6, $$CALL abc_in_traslado_bodega_det('TRA', 'B1', 1, 'U1', 'P1', 'UNI', -1)$$, 'P0001 La cantidad no puede ser negativa'),
    (7, $$CALL abc_in_traslado_bodega_det('TRA', 'B1', 1, 'U1', 'P1', 'UNI', 5, 'Z1')$$,
        'P0001 La ubicación Z1 no existe en la bodega destino B2'),
    (8, $$CALL abc_in_traslado_bodega_det('TRA', 'B1', 1, 'U9', 'P1', 'UNI', 5)$$, 'P0001 La ubicación U9 no existe en la bodega B1'),
    (9, $$CALL abc_in_traslado_bodega_det('TRA', 'B1', 1, 'U1', 'SRV', 'UNI', 1)$$,
        'P0001 El producto SRV es un servicio y no mueve inventario'),
    (10, $$CALL abc_in_traslado_bodega_det('TRA', 'B1', 1, 'U1', 'P1', 'XX', 1)$$,
         'P0001 La unidad de medida XX no existe para el producto P1'),
    (11, $$CALL abc_in_traslado_bodega_det('TRA', 'B1', 1, 'U1', 'P1', 'CAJ', 2, 'D1')$$, 'ok'),
    (12, $$CALL abc_in_traslado_bodega_det('TRA', 'B1', 1, 'U1', 'P1', 'CAJ', 5)$$, 'ok'),
    (13, $$CALL abc_in_traslado_bodega_det('TRA', 'B1', 1, 'U2', 'P1', 'UNI', 10, 'D1')$$, 'ok'),
    (14, $$CALL abc_in_traslado_bodega_det('TRA', 'B1', 1, 'U1', 'P2', 'TER', 10, 'D1')$$, 'ok'),
    (15, $$CALL abc_in_traslado_bodega_det('TRA', 'B1', 1, 'U1', 'P2', 'UNI', 1, 'D1')$$, 'ok'),
    (16, $$DELETE FROM IN_TRASLADO_BODEGA_DET WHERE CODIGO_EMPRESA = 'TRA' AND NUMERO_TRASLADO = 1 AND CODIGO_UM = 'UNI'
             AND CODIGO_PRODUCTO = 'P2'$$, 'ok'),
    (17, $$CALL abc_in_traslado_bodega_enc(3, 'TRA', 'B1', 1, 'B2', '2025-06-11', 'Cambiado')$$, 'ok'),
    (18, $$CALL abc_in_traslado_bodega_enc(3, 'TRA', 'B1', 1, 'B9', '2025-06-11', 'Cambiado')$$,
         'P0001 No se puede cambiar la bodega destino del traslado 1'),
    (19, $$CALL abc_in_traslado_bodega_det('TRA', 'B1', 7, 'U1', 'P1', 'UNI', 1)$$, 'P0001 El traslado 7 no existe'),
    (20, $$CALL abc_in_traslado_bodega_enc(1, 'TRA', 'B1', 2, 'B2', '2025-06-12')$$, 'ok'),
    (21, $$CALL abc_in_traslado_bodega_det('TRA', 'B1', 2, 'U1', 'P1', 'UNI', 3, 'D1')$$, 'ok'),
    (22, $$CALL abc_in_traslado_bodega_enc(2, 'TRA', 'B1', 2, 'B2', '2025-06-12')$$, 'ok'),
    (23, $$CALL abc_in_traslado_bodega_enc(7, 'TRA', 'B1', 2, 'B2', '2025-06-12')$$, 'P0001 Modo de mantenimiento no válido: 7');
SELECT pg_temp.pasos('pending', 'TRA');
SELECT pg_temp.comprueba((SELECT string_agg(format('%s %s %s %s %s %s', rtrim(CODIGO_UBICA), rtrim(CODIGO_PRODUCTO), rtrim(CODIGO_UM),
                                                   trim_scale(CANTIDAD_TRASLADO_UM), trim_scale(CANTIDAD_TRASLADO_ST),
                                                   coalesce(rtrim(UBICA_DESTINO), '-')), '; '
                                            ORDER BY CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM)
                            FROM IN_TRASLADO_BODEGA_DET WHERE CODIGO_EMPRESA = 'TRA' AND NUMERO_TRASLADO = 1)
                         = 'U1 P1 CAJ 5 60 D1; U1 P2 TER 10 3.3333 D1; U2 P1 UNI 10 10 D1',
                         'lines replaced by key, a Null destination location kept, stock-unit quantities rounded');
SELECT pg_temp.comprueba((SELECT format('%s %s %s %s %s', ESTADO_TRASLADO, OBSERVACION_TRASLADO, USUARIO_CREACION = qev_usuario(),
                                        VALOR_MOTIVO IS NULL, to_char(FECHA_TRASLADO, 'YYYY-MM-DD'))
                            FROM IN_TRASLADO_BODEGA_ENC WHERE CODIGO_EMPRESA = 'TRA' AND NUMERO_TRASLADO = 1)
                         = 'P Cambiado t t 2025-06-11', 'a new header: pending, creation stamped, reasons ignored');
SELECT pg_temp.comprueba(pg_temp.existencia('B1', 'U1', 'P1') = '40/60/0' AND pg_temp.existencia('B1', 'U2', 'P1') = '40/10/0'
                         AND pg_temp.existencia('B1', 'U1', 'P2') = '26.6667/3.3333/0', 'a pending transfer reserves at its origin');

-- The exit: refusals, then stock leaves the origin at its cost and is in transit at the destination.
INSERT INTO paso (n, sentencia, esperado) VALUES
    (1, $$CALL in_traslado_aut_salida('TRA', 'B1', 1)$$,
        'P0001 No se ha definido el tipo de movimiento de salida por traslado entre bodegas en GENERALES --> PARAMETROS --> Inventario'),
    (2, $$UPDATE IN_PARAMETRO SET TMOV_SAL_TRASLADO = 'TRS', TMOV_ENT_TRASLADO = 'TRE' WHERE CODIGO_EMPRESA = 'TRA'$$, 'ok'),
    (3, $$CALL abc_in_traslado_bodega_enc(1, 'TRA', 'B1', 3, 'B2', '2025-06-12')$$, 'ok'),
    (4, $$CALL in_traslado_aut_salida('TRA', 'B1', 3)$$, 'P0001 El traslado 3 no tiene productos, IMPOSIBLE AUTORIZARLO'),
    (5, $$CALL in_traslado_aut_salida('TRA', 'B1', 9)$$, 'P0001 Se detectó que el traslado 9 ya no está pendiente, IMPOSIBLE AUTORIZARLO'),
    (6, $$UPDATE GN_USUARIO SET PERMITE_AUT = 0 WHERE USUARIO = qev_usuario()$$, 'ok'),
    (7, $$CALL in_traslado_aut_salida('TRA', 'B1', 1)$$, 'P0001 El usuario ' || qev_usuario() || ' no tiene el permiso AUT para esta operación'),
    (8, $$UPDATE GN_USUARIO SET PERMITE_AUT = 1 WHERE USUARIO = qev_usuario()$$, 'ok'),
    (9, $$UPDATE IN_BODEGA SET ESTADO_BODEGA = 'I' WHERE CODIGO_EMPRESA = 'TRA' AND CODIGO_BODEGA = 'B2'$$, 'ok'),
    (10, $$CALL in_traslado_aut_salida('TRA', 'B1', 1)$$, 'P0001 La bodega destino B2 no está activa'),
    (11, $$UPDATE IN_BODEGA SET ESTADO_BODEGA = 'A' WHERE CODIGO_EMPRESA = 'TRA' AND CODIGO_BODEGA = 'B2'$$, 'ok'),
    (12, $$CALL in_traslado_aut_salida('TRA', 'B1', 1)$$, 'ok'),
    (13, $$CALL in_traslado_aut_salida('TRA', 'B1', 1)$$, 'P0001 Se detectó que el traslado 1 ya no está pendiente, IMPOSIBLE AUTORIZARLO'),
    (14, $$CALL abc_in_traslado_bodega_det('TRA', 'B1', 1, 'U1', 'P1', 'UNI', 1)$$,
         'P0001 Se detectó que el documento TRA-B1-1 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    (15, $$CALL abc_in_traslado_bodega_enc(3, 'TRA', 'B1', 1, 'B2', '2025-06-11', 'Otra')$$,
         'P0001 Se detectó que el documento TRA-B1-1 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    (16, $$CALL abc_in_traslado_bodega_enc(2, 'TRA', 'B1', 1, 'B2', '2025-06-11')$$,
         'P0001 Se detectó que el documento TRA-B1-1 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    (17, $$DELETE FROM IN_TRASLADO_BODEGA_DET WHERE CODIGO_EMPRESA = 'TRA' AND NUMERO_TRASLADO = 1$$,
         'P0001 Se detectó que el documento TRA-B1-1 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    (18, $$UPDATE IN_TRASLADO_BODEGA_DET SET CANTIDAD_TRASLADO_UM = 1 WHERE CODIGO_EMPRESA = 'TRA' AND NUMERO_TRASLADO = 1$$,
         'P0001 Se detectó que el documento TRA-B1-1 ya no está pendiente, IMPOSIBLE MODIFICARLO');
SELECT pg_temp.pasos('exit', 'TRA');
SELECT pg_temp.comprueba(pg_temp.existencia('B1', 'U1', 'P1') = '40/0/0' AND pg_temp.existencia('B1', 'U2', 'P1') = '40/0/0'
                         AND pg_temp.existencia('B2', NULL, 'P1') = '0/0/70' AND pg_temp.existencia('B2', NULL, 'P2') = '0/0/3.3333',
                         'the exit takes the stock out of the origin; it is in transit at the destination');
SELECT pg_temp.comprueba((SELECT round(COSTO_PROMEDIO, 4) FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'TRA' AND CODIGO_PRODUCTO = 'P1')
                         = 2.6667, 'the company average is unchanged by the exit');
SELECT pg_temp.comprueba((SELECT format('%s %s %s', e.ESTADO_TRASLADO, e.USUARIO_SALIDA = qev_usuario(), e.FECHA_SALIDA IS NOT NULL)
                            FROM IN_TRASLADO_BODEGA_ENC e WHERE e.CODIGO_EMPRESA = 'TRA' AND e.NUMERO_TRASLADO = 1) = 'S t t'
                         AND (SELECT format('%s %s %s', m.ENTRADA_SALIDA, rtrim(m.CODIGO_TIPO_MOVIMIENTO), e.OBSERVACION)
                                FROM IN_TRASLADO_BODEGA_MOV m
                                JOIN IN_MOVIMIENTO_ENC e ON e.CODIGO_EMPRESA = m.CODIGO_EMPRESA AND e.CODIGO_BODEGA = m.BODEGA_MOVIMIENTO
                                 AND e.CODIGO_TIPO_MOVIMIENTO = m.CODIGO_TIPO_MOVIMIENTO AND e.NUMERO_MOVIMIENTO = m.NUMERO_MOVIMIENTO
                               WHERE m.CODIGO_EMPRESA = 'TRA' AND m.NUMERO_TRASLADO = 1) = 'S TRS Traslado B1-1 a B2',
                         'the exit is recorded: state, audit, its movement');
SELECT pg_temp.comprueba((SELECT string_agg(format('%s %s', rtrim(r.tipo_origen), concat_ws('|', r.tit1, r.ref1, r.des1, r.tit2, r.ref2,
                                                   r.tit3, r.ref3, r.des3)), '')
                            FROM in_referencia_mov('TRA', 'B1', 'TRS', 1) r)
                         = 'Traslado entre bodegas Bodega origen|B1|Origen|Número|1|Bodega destino|B2|Destino',
                         'the origin of a transfer''s movement');

-- Receptions: the guard of a sent transfer's lines, a partial one, then the rest.
INSERT INTO paso (n, sentencia, esperado) VALUES
    (1, $$SELECT * FROM in_traslado_aut_entrada('TRA', 'B1', 1, '2025-06-20', NULL, 0, NULL, NULL)$$,
        'P0001 No hay cantidades por recibir en el traslado 1'),
    (2, $$UPDATE IN_TRASLADO_BODEGA_DET SET RECEPCION_ACTIVA_UM = 11 WHERE CODIGO_EMPRESA = 'TRA' AND NUMERO_TRASLADO = 1
            AND CODIGO_UBICA = 'U2'$$, 'P0001 La cantidad a recibir del producto P1 excede lo pendiente (10)'),
    (3, $$UPDATE IN_TRASLADO_BODEGA_DET SET UBICA_DESTINO = 'Z1' WHERE CODIGO_EMPRESA = 'TRA' AND NUMERO_TRASLADO = 1$$,
        'P0001 La ubicación Z1 no existe en la bodega destino B2'),
    (4, $$UPDATE IN_TRASLADO_BODEGA_DET SET UBICA_DESTINO = NULL, RECEPCION_ACTIVA_UM = 2 WHERE CODIGO_EMPRESA = 'TRA'
            AND NUMERO_TRASLADO = 1 AND CODIGO_UM = 'CAJ'$$, 'ok'),
    (5, $$SELECT * FROM in_traslado_aut_entrada('TRA', 'B1', 1, '2025-06-20', NULL, 0, NULL, NULL)$$,
        'P0001 Indique la ubicación que recibe el producto P1'),
    (6, $$UPDATE IN_TRASLADO_BODEGA_DET SET UBICA_DESTINO = 'D1', RECEPCION_ACTIVA_UM = CASE CODIGO_UM WHEN 'CAJ' THEN 2
            WHEN 'TER' THEN 10 ELSE 4 END WHERE CODIGO_EMPRESA = 'TRA' AND NUMERO_TRASLADO = 1$$, 'ok'),
    (7, $$SELECT * FROM in_traslado_aut_entrada('TRA', 'B1', 1, '2025-07-20', NULL, 0, NULL, NULL)$$,
        'P0001 La fecha 2025-07-20 está fuera del periodo de trabajo de inventario (2025-06-01 a 2025-06-30)'),
    (8, $$SELECT * FROM in_traslado_aut_entrada('TRA', 'B1', 1, '2025-06-20', NULL, 0, NULL, NULL)$$, 'ok');
SELECT pg_temp.pasos('partial reception', 'TRA');
SELECT pg_temp.comprueba(pg_temp.existencia('B2', 'D1', 'P1') = '28/0/0' AND pg_temp.existencia('B2', NULL, 'P1') = '28/0/42'
                         AND pg_temp.existencia('B2', 'D1', 'P2') = '3.3333/0/0' AND pg_temp.existencia('B2', NULL, 'P2') = '3.3333/0/0',
                         'a partial reception: received in, the rest in transit, a line''s last reception clears what is left');
SELECT pg_temp.comprueba((SELECT string_agg(format('%s %s %s', rtrim(CODIGO_UM), trim_scale(CANTIDAD_RECIBIDA_UM), trim_scale(RECEPCION_ACTIVA_UM)),
                                            '; ' ORDER BY CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM)
                            FROM IN_TRASLADO_BODEGA_DET WHERE CODIGO_EMPRESA = 'TRA' AND NUMERO_TRASLADO = 1) = 'CAJ 2 0; TER 10 0; UNI 4 0'
                         AND (SELECT ESTADO_TRASLADO FROM IN_TRASLADO_BODEGA_ENC WHERE CODIGO_EMPRESA = 'TRA' AND NUMERO_TRASLADO = 1) = 'S',
                         'received += active, active := 0, still sent');
-- The costs of a transfer's movements, exit first: each entry line at the cost of its exit line.
CREATE FUNCTION pg_temp.costos(numero integer) RETURNS text
    LANGUAGE sql AS $$
    SELECT string_agg(format('%s %s %s', m.ENTRADA_SALIDA, rtrim(d.CODIGO_PRODUCTO), round(d.COSTO_UNITARIO_ST, 4)), ', '
                      ORDER BY m.ENTRADA_SALIDA DESC, m.NUMERO_MOVIMIENTO, d.CODIGO_PRODUCTO, d.CODIGO_UBICA)
      FROM IN_TRASLADO_BODEGA_MOV m
      JOIN IN_MOVIMIENTO_DET d ON d.CODIGO_EMPRESA = m.CODIGO_EMPRESA AND d.CODIGO_BODEGA = m.BODEGA_MOVIMIENTO
       AND d.CODIGO_TIPO_MOVIMIENTO = m.CODIGO_TIPO_MOVIMIENTO AND d.NUMERO_MOVIMIENTO = m.NUMERO_MOVIMIENTO
     WHERE m.CODIGO_EMPRESA = 'TRA' AND m.NUMERO_TRASLADO = numero AND d.CODIGO_UM <> 'TER';
$$;
-- The exit leaves at the company average (2.6667 for P1, 1 for P2); the reception enters at it, and
-- the destination's warehouse cost, empty before, is that.
SELECT pg_temp.comprueba(pg_temp.costos(1) = 'S P1 2.6667, S P1 2.6667, E P1 2.6667, E P1 2.6667', pg_temp.costos(1));
SELECT pg_temp.comprueba((SELECT round(COSTO_BP, 4) FROM IN_BODEGA_PRODUCTO WHERE CODIGO_EMPRESA = 'TRA' AND CODIGO_BODEGA = 'B2'
                             AND CODIGO_PRODUCTO = 'P1') = 2.6667,
                         'the destination''s warehouse cost follows the exit''s cost');

INSERT INTO paso (n, sentencia, esperado) VALUES
    (1, $$UPDATE IN_TRASLADO_BODEGA_DET SET RECEPCION_ACTIVA_UM = CANTIDAD_TRASLADO_UM - CANTIDAD_RECIBIDA_UM
           WHERE CODIGO_EMPRESA = 'TRA' AND NUMERO_TRASLADO = 1$$, 'ok'),
    (2, $$SELECT * FROM in_traslado_aut_entrada('TRA', 'B1', 1, '2025-06-21', NULL, 0, NULL, NULL)$$, 'ok'),
    (3, $$SELECT * FROM in_traslado_aut_entrada('TRA', 'B1', 1, '2025-06-21', NULL, 0, NULL, NULL)$$,
        'P0001 Se detectó que el traslado 1 no está pendiente de recepción, IMPOSIBLE PROCESARLO'),
    (4, $$SELECT * FROM in_traslado_aut_entrada('TRA', 'B1', 1, '2025-06-21', NULL, 1, 'DAN', NULL)$$,
        'P0001 Se detectó que el traslado 1 no está pendiente de recepción, IMPOSIBLE PROCESARLO'),
    (5, $$UPDATE IN_TRASLADO_BODEGA_DET SET RECEPCION_ACTIVA_UM = 0 WHERE CODIGO_EMPRESA = 'TRA' AND NUMERO_TRASLADO = 1$$,
        'P0001 Se detectó que el documento TRA-B1-1 ya no está pendiente, IMPOSIBLE MODIFICARLO');
SELECT pg_temp.pasos('complete reception', 'TRA');
SELECT pg_temp.comprueba(pg_temp.existencia('B2', 'D1', 'P1') = '70/0/0' AND pg_temp.existencia('B2', NULL, 'P1') = '70/0/0'
                         AND (SELECT format('%s %s', ESTADO_TRASLADO, FECHA_COMPLETADO IS NOT NULL) FROM IN_TRASLADO_BODEGA_ENC
                               WHERE CODIGO_EMPRESA = 'TRA' AND NUMERO_TRASLADO = 1) = 'C t'
                         AND (SELECT count(*) FROM IN_TRASLADO_BODEGA_MOV WHERE CODIGO_EMPRESA = 'TRA' AND NUMERO_TRASLADO = 1
                                 AND ENTRADA_SALIDA = 'E') = 2,
                         'a complete reception: everything in, state C, one entry movement per reception');

-- A cancellation after a partial reception: what is outstanding returns to the origin locations.
INSERT INTO paso (n, sentencia, esperado) VALUES
    (1, $$CALL abc_in_traslado_bodega_det('TRA', 'B1', 3, 'U1', 'P1', 'UNI', 8, 'D1')$$, 'ok'),
    (2, $$CALL in_traslado_aut_salida('TRA', 'B1', 3)$$, 'ok'),
    (3, $$UPDATE IN_TRASLADO_BODEGA_DET SET RECEPCION_ACTIVA_UM = 3 WHERE CODIGO_EMPRESA = 'TRA' AND NUMERO_TRASLADO = 3$$, 'ok'),
    (4, $$SELECT * FROM in_traslado_aut_entrada('TRA', 'B1', 3, '2025-06-22', NULL, 0, NULL, NULL)$$, 'ok'),
    (5, $$SELECT * FROM in_traslado_aut_entrada('TRA', 'B1', 3, '2025-06-22', NULL, 1, 'VIE', 'x')$$,
        'P0001 Indique un motivo de anulación válido'),
    (6, $$SELECT * FROM in_traslado_aut_entrada('TRA', 'B1', 3, '2025-06-22', NULL, 1, 'OTR', 'x')$$,
        'P0001 Indique un motivo de anulación válido'),
    (7, $$SELECT * FROM in_traslado_aut_entrada('TRA', 'B1', 3, '2025-06-22', NULL, 1, NULL, 'x')$$,
        'P0001 Indique un motivo de anulación válido'),
    (8, $$SELECT * FROM in_traslado_aut_entrada('TRA', 'B1', 3, '2025-06-22', NULL, 1, 'DAN', 'Roto en camino')$$, 'ok'),
    (9, $$SELECT * FROM in_traslado_aut_entrada('TRA', 'B1', 3, '2025-06-22', NULL, 1, 'DAN', 'Otra vez')$$,
        'P0001 Se detectó que el traslado 3 no está pendiente de recepción, IMPOSIBLE PROCESARLO');
SELECT pg_temp.pasos('cancellation', 'TRA');
SELECT pg_temp.comprueba(pg_temp.existencia('B1', 'U1', 'P1') = '37/0/0' AND pg_temp.existencia('B2', NULL, 'P1') = '73/0/0'
                         AND (SELECT format('%s %s %s', ESTADO_TRASLADO, rtrim(VALOR_MOTIVO), OBS_CANCELACION) FROM IN_TRASLADO_BODEGA_ENC
                               WHERE CODIGO_EMPRESA = 'TRA' AND NUMERO_TRASLADO = 3) = 'X DAN Roto en camino',
                         'a cancellation: 3 received, 5 back at the origin location, nothing in transit, X with its reason');
SELECT pg_temp.comprueba((SELECT string_agg(format('%s %s', rtrim(m.BODEGA_MOVIMIENTO), rtrim(m.CODIGO_TIPO_MOVIMIENTO)), ', '
                                            ORDER BY m.BODEGA_MOVIMIENTO)
                            FROM IN_TRASLADO_BODEGA_MOV m WHERE m.CODIGO_EMPRESA = 'TRA' AND m.NUMERO_TRASLADO = 3
                             AND m.ENTRADA_SALIDA = 'E') = 'B1 TRE, B2 TRE'
                         AND (SELECT count(*) FROM IN_MOVIMIENTO_REFERENCIA r WHERE r.CODIGO_EMPRESA = 'TRA' AND r.TIPO_REFERENCIA = 'TR'
                                 AND r.REFERENCIA1 = 'B1' AND r.REFERENCIA2 = '3') = 3,
                         'the reception entered the destination, the cancellation the origin; each referenced TR');
-- The cancellation enters back at the exit's cost.
SELECT pg_temp.comprueba(pg_temp.costos(3) = 'S P1 2.6667, E P1 2.6667, E P1 2.6667', pg_temp.costos(3));

-- The counter: greatest(counter, highest number used) + 1, also after it was set back below the
-- numbers used (1 and 3 exist); the preview shows the same number.
DO $$
DECLARE
    c record;
BEGIN
    FOR c IN SELECT * FROM (VALUES (1, 0, 4), (2, 10, 11), (3, 2, 4)) v(n, contador, esperado) ORDER BY n LOOP
        UPDATE IN_BODEGA SET ULTIMO_TRASLADO = c.contador WHERE CODIGO_EMPRESA = 'TRA' AND CODIGO_BODEGA = 'B1';
        PERFORM pg_temp.comprueba(in_siguiente_tras('TRA', 'B1') = c.esperado, format('preview at %s', c.contador));
        PERFORM pg_temp.comprueba((SELECT numero FROM in_correlativo_tras('TRA', 'B1')) = c.esperado, format('counter at %s', c.contador));
    END LOOP;
END
$$;

-- First-in first-out layers belong to the company: a transfer moves the goods, never the layers'
-- order, quantities or costs. CE takes entries 2@10, 3@12, 5@15 at B1 U2. Twice 2 sent to B2 and
-- received: the layers are as they were, and an exit of 4 from B2 costs 2@10 + 2@12 = 44. CF, the
-- same entries: 5 sent (the exit takes 2@10 + 3@12), 2 received (entering at 10), the other 3
-- cancelled (back at 12): the layers hold 131, as the ledger does.
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_PROMEDIO, COSTO_ACTIVO,
                         SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA,
                         CODIGO_MARCA)
SELECT 'TRA', p, 'Producto ' || p, 'E', 0, 0, 'E', 'PRO', 'SIN', 'FAM', 'SUB', 'MAR' FROM unnest(ARRAY['CE', 'CF']) p;
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
SELECT 'TRA', p, 'UNI', 'UNI', 1, 'A' FROM unnest(ARRAY['CE', 'CF']) p;
CREATE FUNCTION pg_temp.capas(producto text) RETURNS text
    LANGUAGE sql AS $$
    SELECT coalesce(string_agg(trim_scale(c.SALDO_ST) || '@' || trim_scale(c.COSTO_UNITARIO_ST), ' ' ORDER BY c.FECHA_CAPA, c.SECUENCIA), '')
      FROM IN_COSTO_CAPA c WHERE c.CODIGO_EMPRESA = 'TRA' AND c.CODIGO_PRODUCTO = producto AND c.SALDO_ST > 0
$$;
DO $$
DECLARE
    e record;
    n integer;
BEGIN
    FOR e IN SELECT * FROM (VALUES (1, 2, 10), (2, 3, 12), (3, 5, 15)) v(i, q, c) ORDER BY i LOOP
        n := in_movimiento_crea('TRA', 'B1', 'ENT', '2025-06-02'::timestamp + make_interval(hours => e.i), NULL, NULL,
                                ARRAY[('U2', 'CE', 'UNI', e.q), ('U2', 'CF', 'UNI', e.q)]::in_linea_movimiento[]);
        UPDATE IN_MOVIMIENTO_DET SET COSTO_UNITARIO_ST = e.c
         WHERE CODIGO_EMPRESA = 'TRA' AND CODIGO_BODEGA = 'B1' AND CODIGO_TIPO_MOVIMIENTO = 'ENT' AND NUMERO_MOVIMIENTO = n;
        PERFORM in_movimiento_aplica('TRA', 'B1', 'ENT', n);
    END LOOP;
END
$$;
INSERT INTO paso (n, sentencia) VALUES
    (1, $$CALL abc_in_traslado_bodega_enc(1, 'TRA', 'B1', 20, 'B2', '2025-06-23')$$),
    (2, $$CALL abc_in_traslado_bodega_det('TRA', 'B1', 20, 'U2', 'CE', 'UNI', 2, 'D1')$$),
    (3, $$CALL in_traslado_aut_salida('TRA', 'B1', 20)$$),
    (4, $$UPDATE IN_TRASLADO_BODEGA_DET SET RECEPCION_ACTIVA_UM = 2 WHERE CODIGO_EMPRESA = 'TRA' AND NUMERO_TRASLADO = 20$$),
    (5, $$SELECT * FROM in_traslado_aut_entrada('TRA', 'B1', 20, '2025-06-23', NULL, 0, NULL, NULL)$$),
    (6, $$CALL abc_in_traslado_bodega_enc(1, 'TRA', 'B1', 21, 'B2', '2025-06-23')$$),
    (7, $$CALL abc_in_traslado_bodega_det('TRA', 'B1', 21, 'U2', 'CE', 'UNI', 2, 'D1')$$),
    (8, $$CALL in_traslado_aut_salida('TRA', 'B1', 21)$$),
    (9, $$UPDATE IN_TRASLADO_BODEGA_DET SET RECEPCION_ACTIVA_UM = 2 WHERE CODIGO_EMPRESA = 'TRA' AND NUMERO_TRASLADO = 21$$),
    (10, $$SELECT * FROM in_traslado_aut_entrada('TRA', 'B1', 21, '2025-06-23', NULL, 0, NULL, NULL)$$),
    (11, $$CALL abc_in_traslado_bodega_enc(1, 'TRA', 'B1', 22, 'B2', '2025-06-23')$$),
    (12, $$CALL abc_in_traslado_bodega_det('TRA', 'B1', 22, 'U2', 'CF', 'UNI', 5, 'D1')$$),
    (13, $$CALL in_traslado_aut_salida('TRA', 'B1', 22)$$),
    (14, $$UPDATE IN_TRASLADO_BODEGA_DET SET RECEPCION_ACTIVA_UM = 2 WHERE CODIGO_EMPRESA = 'TRA' AND NUMERO_TRASLADO = 22$$),
    (15, $$SELECT * FROM in_traslado_aut_entrada('TRA', 'B1', 22, '2025-06-23', NULL, 0, NULL, NULL)$$),
    (16, $$SELECT * FROM in_traslado_aut_entrada('TRA', 'B1', 22, '2025-06-23', NULL, 1, 'DAN', 'Incompleto')$$);
SELECT pg_temp.pasos('layers through transfers', 'TRA');
SELECT pg_temp.comprueba_filas(2, pg_temp.capas(c.p) = '2@10 3@12 5@15', format('the layers of %s as they were: %s', c.p, pg_temp.capas(c.p)))
  FROM unnest(ARRAY['CE', 'CF']) c(p);
SELECT pg_temp.comprueba_filas(2, v.valor = 131, format('the ledger''s value of %s: %s', v.p, v.valor))
  FROM (SELECT d.CODIGO_PRODUCTO AS p, sum(CASE WHEN d.ENTRADA_ST <> 0 THEN d.COSTO_TOTAL_MOV ELSE -d.COSTO_TOTAL_MOV END) AS valor
          FROM IN_MOVIMIENTO_DET d JOIN IN_MOVIMIENTO_ENC e USING (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO)
         WHERE d.CODIGO_EMPRESA = 'TRA' AND d.CODIGO_PRODUCTO IN ('CE', 'CF') AND e.ESTADO_MOVIMIENTO = 'A'
         GROUP BY 1) v;
SELECT pg_temp.comprueba((SELECT string_agg(format('%s %s %s', rtrim(e.CODIGO_BODEGA), trim_scale(d.ENTRADA_UM + d.SALIDA_UM),
                                                   trim_scale(d.COSTO_UNITARIO_ST)), '; '
                                            ORDER BY m.ENTRADA_SALIDA DESC, e.CODIGO_BODEGA DESC)
                            FROM IN_TRASLADO_BODEGA_MOV m
                            JOIN IN_MOVIMIENTO_ENC e ON e.CODIGO_EMPRESA = m.CODIGO_EMPRESA AND e.CODIGO_BODEGA = m.BODEGA_MOVIMIENTO
                             AND e.CODIGO_TIPO_MOVIMIENTO = m.CODIGO_TIPO_MOVIMIENTO AND e.NUMERO_MOVIMIENTO = m.NUMERO_MOVIMIENTO
                            JOIN IN_MOVIMIENTO_DET d ON d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_BODEGA = e.CODIGO_BODEGA
                             AND d.CODIGO_TIPO_MOVIMIENTO = e.CODIGO_TIPO_MOVIMIENTO AND d.NUMERO_MOVIMIENTO = e.NUMERO_MOVIMIENTO
                           WHERE m.CODIGO_EMPRESA = 'TRA' AND m.CODIGO_BODEGA = 'B1' AND m.NUMERO_TRASLADO = 22)
                         = 'B1 5 11.2; B2 2 10; B1 3 12',
                         'the reception and the cancellation enter at the costs of the layers they bring back');
CREATE TEMP TABLE salida_b2 AS
SELECT in_movimiento_crea('TRA', 'B2', 'TRS', '2025-06-24', NULL, NULL, ARRAY[('D1', 'CE', 'UNI', 4)]::in_linea_movimiento[]) AS n;
SELECT in_movimiento_aplica('TRA', 'B2', 'TRS', n) FROM salida_b2;
SELECT pg_temp.comprueba_fila(d.COSTO_TOTAL_MOV = 44, 'first in, first out after the transfers: ' || d.COSTO_TOTAL_MOV)
  FROM IN_MOVIMIENTO_DET d JOIN salida_b2 s ON d.NUMERO_MOVIMIENTO = s.n
 WHERE d.CODIGO_EMPRESA = 'TRA' AND d.CODIGO_BODEGA = 'B2' AND d.CODIGO_TIPO_MOVIMIENTO = 'TRS';
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM in_verifica_existencias('TRA')), 'the ledger agrees');
