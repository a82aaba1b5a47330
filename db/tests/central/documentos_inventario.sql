-- Checks of the inventory documents: working period, movement types of the parameters, movement
-- and income lines, their authorisations with stock, costs and references, and the movements'
-- origin, on a copy of the central template. Run by ./qev test inside a transaction that is rolled
-- back. Every step of a table of steps is followed by the ledger check.

\set ON_ERROR_STOP 1

INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('DOC', 'Documentos', '1');
INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('DOC', 'S1', 'Central'), ('DOC', 'S2', 'Norte');
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, TIPO_PRODUCTO)
VALUES ('DOC', 'PRO', 'Productos', 'P'), ('DOC', 'SER', 'Servicios', 'S');
SELECT pg_temp.catalogo_productos('DOC');
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_PROMEDIO, COSTO_ACTIVO,
                         SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA,
                         CODIGO_MARCA)
SELECT 'DOC', p, 'Producto ' || p, t, 0, 7, 'E', CASE p WHEN 'SRV' THEN 'SER' ELSE 'PRO' END, 'SIN', 'FAM', 'SUB', 'MAR'
  FROM (VALUES ('P1', 'P'), ('P2', 'B'), ('P3', 'S'), ('SRV', 'P')) v(p, t);
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
SELECT 'DOC', p, u, u, f, 'A'
  FROM (VALUES ('P1', 'UNI', 1), ('P1', 'CAJ', 12), ('P1', 'CER', 0), ('P2', 'UNI', 1), ('P3', 'UNI', 1), ('SRV', 'UNI', 1)) v(p, u, f);
INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('DOC', 'B1', 'Uno'), ('DOC', 'B2', 'Dos'), ('DOC', 'B3', 'Tres');
INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL) VALUES ('DOC', 'B1', 'S1'), ('DOC', 'B2', 'S1'), ('DOC', 'B3', 'S2');
INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)
VALUES ('DOC', 'B1', 'U1', 'Uno'), ('DOC', 'B1', 'U2', 'Dos'), ('DOC', 'B2', 'U1', 'Uno'), ('DOC', 'B3', 'U1', 'Uno');
INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,
                                SUGERENCIA_DE_COMPRA, ESTADO_TIPO_MOVIMIENTO)
VALUES ('DOC', 'ENT', 'Entrada', 'E', 0, 'A'), ('DOC', 'SAL', 'Salida', 'S', 0, 'A'), ('DOC', 'ING', 'Compra', 'E', 1, 'A'),
       ('DOC', 'BON', 'Bonificación', 'E', 0, 'A'), ('DOC', 'INA', 'Inactivo', 'E', 0, 'I');
INSERT INTO IN_TIPO_INGRESO (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO) VALUES ('DOC', 'LOC', 'Compra local');
INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)
VALUES ('DOC', 'Q', 'Quetzal', 'Q', 1);
INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO) VALUES ('DOC', 'CON', 'Contado', 0);
INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, CODIGO_CONDICION, CODIGO_MONEDA)
VALUES ('DOC', 100, 'Proveedor cien', 'CON', 'Q');
INSERT INTO IN_PRODUCTO_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_PROVEEDOR, TPO_TIEMPO_ENTREGA, TIEMPO_ENTREGA,
                                   RELACION_VIGENTE)
VALUES ('DOC', 'P1', 100, 'D', 1, 1), ('DOC', 'P2', 100, 'D', 1, 1);
INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, TMOV_INGRESO, TMOV_INGRESO_BONO,
                          CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF)
VALUES ('DOC', 'P', 'S', 'UNI', 'ING', 'BON', 'N', 'N', 'N', 'I');
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_AUT, PERMITE_OPE, PERMITE_ADM,
                        PERMITE_COS)
VALUES (qev_usuario(), 'Quien', 'Prueba', 1, 1, 1, 1);

-- Runs a table of steps in order: each statement's outcome ('ok' or SQLSTATE and message) must be
-- the expected one and the ledger must agree with the documents after it.
CREATE TEMP TABLE paso (n int, sentencia text, esperado text DEFAULT 'ok');

-- Movement types of the parameters: set, active, of the right direction.
UPDATE IN_PARAMETRO SET TMOV_SAL_TOMA_FISICA = 'ENT', TMOV_ENT_TOMA_FISICA = 'INA' WHERE CODIGO_EMPRESA = 'DOC';
SELECT pg_temp.comprueba_filas(8, pg_temp.error_de(format('SELECT in_tipo_movimiento_parametro(%L, %L)', 'DOC', c.parametro))
                               = coalesce('P0001 ' || c.error, 'ok'), c.parametro)
  FROM (VALUES
    ('TMOV_INGRESO', NULL),
    ('tmov_ingreso_bono', NULL),
    ('TMOV_SAL_TRASLADO', 'No se ha definido el tipo de movimiento de salida por traslado entre bodegas en GENERALES --> PARAMETROS --> Inventario'),
    ('TMOV_SAL_TOMA_FISICA', 'No se ha definido el tipo de movimiento de salida por toma física de inventario en GENERALES --> PARAMETROS --> Inventario'),
    ('TMOV_ENT_TOMA_FISICA', 'No se ha definido el tipo de movimiento de entrada por toma física de inventario en GENERALES --> PARAMETROS --> Inventario'),
    ('SAL_VTA', 'No se ha definido el tipo de movimiento de salidas por resumen diario de ventas en GENERALES --> PARAMETROS --> Registro ventas'),
    ('TMOV_SAL_FACT', 'No se ha definido el tipo de movimiento de salida por factura en GENERALES --> PARAMETROS --> Facturación'),
    ('TMOV_X', 'Parámetro de tipo de movimiento no válido: TMOV_X')
  ) c(parametro, error);
SELECT pg_temp.comprueba(in_tipo_movimiento_parametro('DOC', 'TMOV_INGRESO') = 'ING', 'the income''s movement type');
UPDATE IN_PARAMETRO SET TMOV_SAL_TOMA_FISICA = NULL, TMOV_ENT_TOMA_FISICA = NULL WHERE CODIGO_EMPRESA = 'DOC';

-- The working period: month, year, slack days (Null = 0); a blank month or year does not limit.
SELECT pg_temp.comprueba_filas(14,
           (SELECT pg_temp.error_de(format('UPDATE IN_PARAMETRO SET MES_TRABAJO = %s, ANIO_TRABAJO = %s, HOLGURA_TRABAJO = %s'
                                                 ' WHERE CODIGO_EMPRESA = %L; SELECT in_periodo_inventario(%L, %L)',
                                                 coalesce(c.mes::text, 'NULL'), coalesce(c.anio::text, 'NULL'),
                                                 coalesce(c.holgura::text, 'NULL'), 'DOC', 'DOC', c.fecha)))
           = coalesce('P0001 La fecha ' || c.fecha || ' está fuera del periodo de trabajo de inventario (' || c.periodo || ')', 'ok'),
           format('%s/%s +-%s: %s', c.mes, c.anio, c.holgura, c.fecha))
  FROM (VALUES
    (NULL, 2025, 5, '1990-01-01', NULL),
    (2, NULL, 5, '1990-01-01', NULL),
    (2, 2025, NULL, '2025-02-01', NULL),
    (2, 2025, NULL, '2025-02-28', NULL),
    (2, 2025, NULL, '2025-01-31', '2025-02-01 a 2025-02-28'),
    (2, 2025, 0, '2025-03-01', '2025-02-01 a 2025-02-28'),
    (2, 2024, 0, '2024-02-29', NULL),
    (2, 2025, 5, '2025-01-27', NULL),
    (2, 2025, 5, '2025-01-26', '2025-01-27 a 2025-03-05'),
    (2, 2025, 5, '2025-03-05', NULL),
    (2, 2025, 5, '2025-03-06', '2025-01-27 a 2025-03-05'),
    (12, 2025, 0, '2025-12-31', NULL),
    (12, 2025, 0, '2026-01-01', '2025-12-01 a 2025-12-31'),
    (12, 2025, 5, '2026-01-05', NULL)
  ) c(mes, anio, holgura, fecha, periodo);
UPDATE IN_PARAMETRO SET MES_TRABAJO = 6, ANIO_TRABAJO = 2025, HOLGURA_TRABAJO = 0 WHERE CODIGO_EMPRESA = 'DOC';

-- Movement lines: E/S by the type, replaced by key, every refusal, an exit beyond the stock, after 'A'.
INSERT INTO paso (n, sentencia, esperado) VALUES
    (1, $$CALL abc_in_movimiento_enc(1, 'DOC', 'B1', 'ENT', 1, '2025-05-31', NULL, 'Fuera')$$,
        'P0001 La fecha 2025-05-31 está fuera del periodo de trabajo de inventario (2025-06-01 a 2025-06-30)'),
    (2, $$CALL abc_in_movimiento_enc(1, 'DOC', 'B1', 'ENT', 1, '2025-06-10', NULL, 'Entrada')$$, 'ok'),
    (3, $$CALL abc_in_movimiento_enc(3, 'DOC', 'B1', 'ENT', 1, '2025-07-01', NULL, 'Entrada')$$,
        'P0001 La fecha 2025-07-01 está fuera del periodo de trabajo de inventario (2025-06-01 a 2025-06-30)'),
    (4, $$CALL abc_in_movimiento_det('DOC', 'B1', 'ENT', 1, 'U1', 'P1', 'CAJ', 2)$$, 'ok'),
    (5, $$CALL abc_in_movimiento_det('DOC', 'B1', 'ENT', 1, 'U1', 'P1', 'CAJ', 3)$$, 'ok'),
    (6, $$CALL abc_in_movimiento_det('DOC', 'B1', 'ENT', 1, 'U2', 'P2', 'UNI', 4)$$, 'ok'),
    (7, $$CALL abc_in_movimiento_det('DOC', 'B1', 'ENT', 1, 'U1', 'P1', 'UNI', -1)$$, 'P0001 La cantidad no puede ser negativa'),
    (8, $$CALL abc_in_movimiento_det('DOC', 'B1', 'ENT', 1, 'U1', 'P1', 'XX', 1)$$,
        'P0001 La unidad de medida XX no existe para el producto P1'),
    (9, $$CALL abc_in_movimiento_det('DOC', 'B1', 'ENT', 1, 'U1', 'P1', 'CER', 1)$$,
        'P0001 La unidad de medida CER del producto P1 tiene factor de conversión cero'),
    (10, $$CALL abc_in_movimiento_det('DOC', 'B1', 'ENT', 1, 'U9', 'P1', 'UNI', 1)$$, 'P0001 La ubicación U9 no existe en la bodega B1'),
    (11, $$CALL abc_in_movimiento_det('DOC', 'B1', 'ENT', 1, 'U1', 'SRV', 'UNI', 1)$$,
         'P0001 El producto SRV es un servicio y no mueve inventario'),
    (12, $$CALL abc_in_movimiento_det('DOC', 'B1', 'ENT', 9, 'U1', 'P1', 'UNI', 1)$$, 'P0001 El movimiento 9 no existe'),
    (13, $$CALL abc_in_movimiento_enc(1, 'DOC', 'B1', 'SAL', 1, '2025-06-10', NULL, 'Salida')$$, 'ok'),
    (14, $$CALL abc_in_movimiento_det('DOC', 'B1', 'SAL', 1, 'U1', 'P1', 'UNI', 5)$$,
         'P0001 No hay existencia disponible del producto P1 en la ubicación U1 de la bodega B1 (disponible 0)'),
    (15, $$CALL in_autoriza_movimiento('DOC', 'B1', 'ENT', 1)$$, 'ok'),
    (16, $$CALL in_autoriza_movimiento('DOC', 'B1', 'ENT', 1)$$,
         'P0001 Se detectó que el movimiento 1 ya no está pendiente, IMPOSIBLE AUTORIZARLO'),
    (17, $$CALL abc_in_movimiento_det('DOC', 'B1', 'SAL', 1, 'U1', 'P1', 'UNI', 40)$$,
         'P0001 No hay existencia disponible del producto P1 en la ubicación U1 de la bodega B1 (disponible 36)'),
    (18, $$CALL abc_in_movimiento_det('DOC', 'B1', 'SAL', 1, 'U1', 'P1', 'UNI', 30)$$, 'ok'),
    (19, $$CALL abc_in_movimiento_det('DOC', 'B1', 'SAL', 1, 'U1', 'P1', 'UNI', 6)$$, 'ok'),
    (20, $$CALL abc_in_movimiento_det('DOC', 'B1', 'ENT', 1, 'U1', 'P1', 'CAJ', 9)$$,
         'P0001 Se detectó que el documento DOC-B1-ENT-1 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    (21, $$DELETE FROM IN_MOVIMIENTO_DET WHERE CODIGO_EMPRESA = 'DOC' AND CODIGO_TIPO_MOVIMIENTO = 'ENT'$$,
         'P0001 Se detectó que el documento DOC-B1-ENT-1 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    (22, $$CALL abc_in_movimiento_enc(3, 'DOC', 'B1', 'ENT', 1, '2025-06-11', NULL, 'Otra')$$,
         'P0001 Se detectó que el documento DOC-B1-ENT-1 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    (23, $$CALL abc_in_movimiento_enc(2, 'DOC', 'B1', 'ENT', 1)$$,
         'P0001 Se detectó que el documento DOC-B1-ENT-1 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    (24, $$UPDATE IN_MOVIMIENTO_ENC SET CORR_IMPRESION = CORR_IMPRESION + 1 WHERE CODIGO_EMPRESA = 'DOC'$$, 'ok'),
    (25, $$DELETE FROM IN_MOVIMIENTO_DET WHERE CODIGO_EMPRESA = 'DOC' AND CODIGO_TIPO_MOVIMIENTO = 'SAL' AND CODIGO_UBICA = 'U1'$$, 'ok'),
    (26, $$CALL abc_in_movimiento_det('DOC', 'B1', 'SAL', 1, 'U1', 'P1', 'CAJ', 1)$$, 'ok'),
    (27, $$UPDATE GN_USUARIO SET PERMITE_AUT = 0 WHERE USUARIO = qev_usuario();
           CALL in_autoriza_movimiento('DOC', 'B1', 'SAL', 1)$$,
         'P0001 El usuario ' || qev_usuario() || ' no tiene el permiso AUT para esta operación'),
    (28, $$UPDATE IN_PARAMETRO SET MES_TRABAJO = 7 WHERE CODIGO_EMPRESA = 'DOC'; CALL in_autoriza_movimiento('DOC', 'B1', 'SAL', 1)$$,
         'P0001 La fecha 2025-06-10 está fuera del periodo de trabajo de inventario (2025-07-01 a 2025-07-31)'),
    (29, $$CALL in_autoriza_movimiento('DOC', 'B1', 'SAL', 1)$$, 'ok'),
    -- A missing location, movement or warehouse is named; a Null key is a missing one.
    (30, $$CALL abc_in_movimiento_det('DOC', 'B1', 'ENT', 1, '', 'P1', 'UNI', 1)$$, 'P0001 Debe indicar la ubicación'),
    (31, $$CALL abc_in_movimiento_det('DOC', 'B1', 'ENT', 1, NULL, 'P1', 'UNI', 1)$$, 'P0001 Debe indicar la ubicación'),
    (32, $$CALL in_autoriza_movimiento('DOC', 'B1', 'ENT', 9)$$, 'P0001 No existe el movimiento 9 en la bodega B1'),
    (33, $$CALL in_autoriza_movimiento('DOC', 'B9', 'ENT', 1)$$, 'P0001 No existe el movimiento 1 en la bodega B9'),
    (34, $$CALL in_autoriza_movimiento('DOC', 'B1', 'XXX', 1)$$, 'P0001 No existe el movimiento 1 en la bodega B1'),
    (35, $$CALL in_autoriza_movimiento('DOC', 'B1', 'ENT', NULL)$$, 'P0001 No existe el movimiento  en la bodega B1'),
    (36, $$CALL in_autoriza_movimiento('DOC', NULL, 'ENT', 1)$$, 'P0001 No existe el movimiento 1 en la bodega ');
SELECT pg_temp.pasos('movement', 'DOC');
SELECT pg_temp.comprueba((SELECT string_agg(concat_ws(' ', rtrim(d.CODIGO_TIPO_MOVIMIENTO), rtrim(d.CODIGO_UBICA), rtrim(d.CODIGO_PRODUCTO),
                                                      rtrim(d.CODIGO_UM), d.ENTRADA_UM, d.SALIDA_UM, d.ENTRADA_ST, d.SALIDA_ST), ', '
                                            ORDER BY d.CODIGO_TIPO_MOVIMIENTO, d.CODIGO_UBICA)
                            FROM IN_MOVIMIENTO_DET d WHERE d.CODIGO_EMPRESA = 'DOC')
                         = 'ENT U1 P1 CAJ 3.00000 0.00000 36.00000 0.00000, ENT U2 P2 UNI 4.00000 0.00000 4.00000 0.00000, '
                           'SAL U1 P1 CAJ 0.00000 1.00000 0.00000 12.00000',
                         'movement lines: entries and exits in their columns, a key replaced');
SELECT pg_temp.comprueba((SELECT (ESTADO_MOVIMIENTO, CORR_IMPRESION, USUARIO_AUTORIZO) = ('A', 1, qev_usuario())
                            FROM IN_MOVIMIENTO_ENC WHERE CODIGO_EMPRESA = 'DOC' AND CODIGO_TIPO_MOVIMIENTO = 'ENT'),
                         'authorised movement: state, print counter, audit');
SELECT pg_temp.comprueba((SELECT DISPONIBLE_PRODUCTO FROM IN_PRODUCTO_EXISTENCIA WHERE CODIGO_EMPRESA = 'DOC' AND CODIGO_PRODUCTO = 'P1')
                         = 24, 'stock after the entry and the exit');
UPDATE IN_PARAMETRO SET MES_TRABAJO = NULL WHERE CODIGO_EMPRESA = 'DOC';

-- Income lines: header checks, upsert with Null bonus and cost, every refusal, transit while pending.
UPDATE IN_PARAMETRO SET MES_TRABAJO = 6, ANIO_TRABAJO = 2025, HOLGURA_TRABAJO = 0 WHERE CODIGO_EMPRESA = 'DOC';
UPDATE IN_PRODUCTO SET COSTO_PROMEDIO = 0 WHERE CODIGO_EMPRESA = 'DOC';
INSERT INTO paso (n, sentencia, esperado) VALUES
    (1, $$CALL abc_in_ingreso_enc(1, 'DOC', 'S1', 'LOC', 1, 999, '2025-06-15', NULL, 'Sin proveedor')$$,
        'P0001 El proveedor 999 no existe'),
    (2, $$CALL abc_in_ingreso_enc(1, 'DOC', 'S1', 'LOC', 1, 100, '2025-07-15', NULL, 'Fuera')$$,
        'P0001 La fecha 2025-07-15 está fuera del periodo de trabajo de inventario (2025-06-01 a 2025-06-30)'),
    (3, $$CALL abc_in_ingreso_enc(1, 'DOC', 'S1', 'LOC', 1, 100, '2025-06-15', '2025-06-16', 'Compra')$$, 'ok'),
    (4, $$CALL abc_in_ingreso_det('DOC', 'S1', 'LOC', 1, 'B1', 'U1', 'P1', 'CAJ', 2, NULL, NULL)$$, 'ok'),
    (5, $$CALL abc_in_ingreso_det('DOC', 'S1', 'LOC', 1, 'B1', 'U1', 'P1', 'CAJ', 2, 1, 120)$$, 'ok'),
    (6, $$CALL abc_in_ingreso_det('DOC', 'S1', 'LOC', 1, 'B1', 'U1', 'P1', 'CAJ', 3, NULL, NULL)$$, 'ok'),
    (7, $$CALL abc_in_ingreso_det('DOC', 'S1', 'LOC', 1, 'B2', 'U1', 'P1', 'UNI', 5, 0, 12)$$, 'ok'),
    (8, $$CALL abc_in_ingreso_det('DOC', 'S1', 'LOC', 1, 'B2', 'U1', 'P2', 'UNI', 10, NULL, 3.5)$$, 'ok'),
    (9, $$CALL abc_in_ingreso_det('DOC', 'S1', 'LOC', 1, 'B1', 'U2', 'P3', 'UNI', 4, NULL, 9)$$, 'ok'),
    (10, $$CALL abc_in_ingreso_det('DOC', 'S1', 'LOC', 1, 'B1', 'U1', 'P2', 'UNI', 1, NULL, 1)$$, 'ok'),
    (11, $$DELETE FROM IN_INGRESO_DET WHERE CODIGO_EMPRESA = 'DOC' AND CODIGO_BODEGA = 'B1' AND CODIGO_PRODUCTO = 'P2'$$, 'ok'),
    (12, $$CALL abc_in_ingreso_det('DOC', 'S1', 'LOC', 1, 'B1', 'U1', 'P1', 'UNI', -1, 0, 1)$$, 'P0001 La cantidad no puede ser negativa'),
    (13, $$CALL abc_in_ingreso_det('DOC', 'S1', 'LOC', 1, 'B1', 'U1', 'P1', 'UNI', 1, -1, 1)$$, 'P0001 La cantidad no puede ser negativa'),
    (14, $$CALL abc_in_ingreso_det('DOC', 'S1', 'LOC', 1, 'B1', 'U1', 'P1', 'UNI', 1, 0, -1)$$, 'P0001 El costo no puede ser negativo'),
    (15, $$CALL abc_in_ingreso_det('DOC', 'S1', 'LOC', 1, 'B3', 'U1', 'P1', 'UNI', 1, 0, 1)$$,
         'P0001 La bodega B3 no pertenece a la sucursal S1'),
    (16, $$CALL abc_in_ingreso_det('DOC', 'S1', 'LOC', 1, 'B1', 'U9', 'P1', 'UNI', 1, 0, 1)$$,
         'P0001 La ubicación U9 no existe en la bodega B1'),
    (17, $$CALL abc_in_ingreso_det('DOC', 'S1', 'LOC', 1, 'B1', 'U1', 'P1', 'XX', 1, 0, 1)$$,
         'P0001 La unidad de medida XX no existe para el producto P1'),
    (18, $$CALL abc_in_ingreso_det('DOC', 'S1', 'LOC', 1, 'B1', 'U1', 'P1', 'CER', 1, 0, 1)$$,
         'P0001 La unidad de medida CER del producto P1 tiene factor de conversión cero'),
    (19, $$CALL abc_in_ingreso_det('DOC', 'S1', 'LOC', 1, 'B1', 'U1', 'SRV', 'UNI', 1, 0, 1)$$,
         'P0001 El producto SRV es un servicio y no mueve inventario'),
    (20, $$CALL abc_in_ingreso_det('DOC', 'S1', 'LOC', 7, 'B1', 'U1', 'P1', 'UNI', 1, 0, 1)$$, 'P0001 El ingreso 7 no existe'),
    -- A second income, deleted whole: its transit goes with it.
    (21, $$CALL abc_in_ingreso_enc(1, 'DOC', 'S1', 'LOC', 2, 100, '2025-06-15', NULL, NULL);
           CALL abc_in_ingreso_det('DOC', 'S1', 'LOC', 2, 'B1', 'U1', 'P1', 'UNI', 7, 1, 2)$$, 'ok'),
    (22, $$DELETE FROM IN_INGRESO_DET WHERE CODIGO_EMPRESA = 'DOC' AND NUMERO_INGRESO = 2;
           CALL abc_in_ingreso_enc(2, 'DOC', 'S1', 'LOC', 2)$$, 'ok'),
    (23, $$CALL abc_in_ingreso_det('DOC', 'S1', 'LOC', 1, 'B1', ' ', 'P1', 'UNI', 1, 0, 1)$$, 'P0001 Debe indicar la ubicación');
SELECT pg_temp.pasos('income line', 'DOC');
SELECT pg_temp.comprueba((SELECT string_agg(concat_ws(' ', rtrim(d.CODIGO_BODEGA), rtrim(d.CODIGO_PRODUCTO), rtrim(d.CODIGO_UM),
                                                      d.CANTIDAD_PRODUCTO_UM, d.CANTIDAD_BONIFICADA_UM, d.COSTO_UNITARIO_COMPRA,
                                                      d.TOTAL_LINEA_COMPRA, d.CANTIDAD_ST), ', '
                                            ORDER BY d.CODIGO_BODEGA, d.CODIGO_PRODUCTO)
                            FROM IN_INGRESO_DET d WHERE d.CODIGO_EMPRESA = 'DOC')
                         = 'B1 P1 CAJ 3.00000 1.00000 120.0000000000 360.0000000000 48.00000, '
                           'B1 P3 UNI 4.00000 0.00000 9.0000000000 36.0000000000 4.00000, '
                           'B2 P1 UNI 5.00000 0.00000 12.0000000000 60.0000000000 5.00000, '
                           'B2 P2 UNI 10.00000 0.00000 3.5000000000 35.0000000000 10.00000',
                         'income lines: Null bonus and cost kept, totals and stock quantities');
SELECT pg_temp.comprueba((SELECT sum(TRANSITO_UP) FROM IN_UBICACION_PRODUCTO WHERE CODIGO_EMPRESA = 'DOC') = 67,
                         'pending income lines in transit');

-- Authorising: each refusal changes nothing; then movements per warehouse, bonus, costs, references.
INSERT INTO paso (n, sentencia, esperado) VALUES
    (1, $$UPDATE GN_USUARIO SET PERMITE_AUT = 0 WHERE USUARIO = qev_usuario(); CALL in_autoriza_ingreso('DOC', 'S1', 'LOC', 1)$$,
        'P0001 El usuario ' || qev_usuario() || ' no tiene el permiso AUT para esta operación'),
    (2, $$UPDATE IN_PARAMETRO SET MES_TRABAJO = 7 WHERE CODIGO_EMPRESA = 'DOC'; CALL in_autoriza_ingreso('DOC', 'S1', 'LOC', 1)$$,
        'P0001 La fecha 2025-06-15 está fuera del periodo de trabajo de inventario (2025-07-01 a 2025-07-31)'),
    (3, $$UPDATE IN_INGRESO_DET SET COSTO_UNITARIO_COMPRA = 0 WHERE CODIGO_EMPRESA = 'DOC' AND CODIGO_BODEGA = 'B2';
          CALL in_autoriza_ingreso('DOC', 'S1', 'LOC', 1)$$,
        'P0001 El producto P1 tiene costo cero en la bodega B2, IMPOSIBLE AUTORIZAR EL INGRESO'),
    (4, $$UPDATE IN_PARAMETRO SET TMOV_INGRESO_BONO = NULL WHERE CODIGO_EMPRESA = 'DOC'; CALL in_autoriza_ingreso('DOC', 'S1', 'LOC', 1)$$,
        'P0001 No se ha definido el tipo de movimiento de bonificación de ingreso con costo en GENERALES --> PARAMETROS --> Inventario'),
    (5, $$UPDATE IN_PARAMETRO SET TMOV_INGRESO = 'SAL' WHERE CODIGO_EMPRESA = 'DOC'; CALL in_autoriza_ingreso('DOC', 'S1', 'LOC', 1)$$,
        'P0001 No se ha definido el tipo de movimiento de ingreso con costo en GENERALES --> PARAMETROS --> Inventario'),
    (6, $$CALL in_autoriza_ingreso('DOC', 'S1', 'LOC', 9)$$,
        'P0001 Se detectó que el ingreso 9 ya no está pendiente, IMPOSIBLE AUTORIZARLO'),
    (7, $$CALL in_autoriza_ingreso('DOC', 'S1', 'LOC', 1)$$, 'ok'),
    (8, $$CALL in_autoriza_ingreso('DOC', 'S1', 'LOC', 1)$$,
        'P0001 Se detectó que el ingreso 1 ya no está pendiente, IMPOSIBLE AUTORIZARLO'),
    (9, $$CALL abc_in_ingreso_det('DOC', 'S1', 'LOC', 1, 'B1', 'U1', 'P1', 'CAJ', 9, NULL, NULL)$$,
        'P0001 Se detectó que el documento DOC-S1-LOC-1 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    (10, $$DELETE FROM IN_INGRESO_DET WHERE CODIGO_EMPRESA = 'DOC' AND NUMERO_INGRESO = 1$$,
         'P0001 Se detectó que el documento DOC-S1-LOC-1 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    (11, $$CALL abc_in_ingreso_enc(3, 'DOC', 'S1', 'LOC', 1, 100, '2025-06-15', NULL, 'Otra')$$,
         'P0001 Se detectó que el documento DOC-S1-LOC-1 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    (12, $$CALL abc_in_ingreso_enc(2, 'DOC', 'S1', 'LOC', 1)$$,
         'P0001 Se detectó que el documento DOC-S1-LOC-1 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    (13, $$UPDATE IN_INGRESO_ENC SET CORR_IMPRESION = CORR_IMPRESION + 1 WHERE CODIGO_EMPRESA = 'DOC'$$, 'ok');
SELECT pg_temp.pasos('income authorisation', 'DOC');
-- Before: B1 holds P1 24 and P2 4 at cost 0. The income: B1 P1 36 bought at 10 per unit (average
-- (24*0 + 36*10)/60 = 6) and 12 bonus at 0 (72 at 5), P3 4 at 9; B2 P1 5 at 12 (company (72*5 + 60)/77),
-- P2 10 at 3.5 (company 35/14 = 2.5). Last cost of P1: (3*120 + 5*12)/(36 + 5).
SELECT pg_temp.comprueba((SELECT string_agg(concat_ws(' ', rtrim(d.CODIGO_BODEGA), rtrim(d.CODIGO_TIPO_MOVIMIENTO), d.NUMERO_MOVIMIENTO,
                                                      rtrim(d.CODIGO_PRODUCTO), d.ENTRADA_ST, d.COSTO_UNITARIO_ST, d.COSTO_TOTAL_MOV,
                                                      d.COSTO_PROMEDIO_ST), ', '
                                            ORDER BY d.CODIGO_BODEGA, d.CODIGO_TIPO_MOVIMIENTO, d.CODIGO_PRODUCTO)
                            FROM IN_MOVIMIENTO_DET d WHERE d.CODIGO_EMPRESA = 'DOC' AND d.CODIGO_TIPO_MOVIMIENTO IN ('ING', 'BON'))
                         = 'B1 BON 1 P1 12.00000 0.0000000000 0.0000000000 5.0000000000, '
                           'B1 ING 1 P1 36.00000 10.0000000000 360.0000000000 6.0000000000, '
                           'B1 ING 1 P3 4.00000 9.0000000000 36.0000000000 9.0000000000, '
                           'B2 ING 1 P1 5.00000 12.0000000000 60.0000000000 5.4545454545, '
                           'B2 ING 1 P2 10.00000 3.5000000000 35.0000000000 2.5000000000',
                         'the income''s movements: per warehouse, bought at cost per stock unit, bonus at 0, averages');
SELECT pg_temp.comprueba((SELECT string_agg(concat_ws(' ', rtrim(e.CODIGO_BODEGA), rtrim(e.CODIGO_TIPO_MOVIMIENTO), e.ESTADO_MOVIMIENTO,
                                                      e.FECHA_MOVIMIENTO::date, e.FECHA_CONTABILIDAD::date, e.OBSERVACION,
                                                      r.TIPO_REFERENCIA, r.REFERENCIA1, r.REFERENCIA2, r.REFERENCIA3,
                                                      i.NUMERO_INGRESO), ', '
                                            ORDER BY e.CODIGO_BODEGA, e.CODIGO_TIPO_MOVIMIENTO)
                            FROM IN_MOVIMIENTO_ENC e
                            JOIN IN_MOVIMIENTO_REFERENCIA r USING (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO)
                            JOIN IN_INGRESO_REFERENCIA i USING (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO)
                           WHERE e.CODIGO_EMPRESA = 'DOC')
                         = 'B1 BON A 2025-06-15 2025-06-16 Ingreso LOC-1 IC S1 LOC 1 1, '
                           'B1 ING A 2025-06-15 2025-06-16 Ingreso LOC-1 IC S1 LOC 1 1, '
                           'B2 ING A 2025-06-15 2025-06-16 Ingreso LOC-1 IC S1 LOC 1 1',
                         'the income''s movements: dates, remark and references both ways');
SELECT pg_temp.comprueba((SELECT string_agg(concat_ws(' ', rtrim(p.CODIGO_PRODUCTO), p.COSTO_PROMEDIO, p.COSTO_ACTIVO,
                                                      (SELECT string_agg(b.COSTO_BP::text, '/' ORDER BY b.CODIGO_BODEGA) FROM IN_BODEGA_PRODUCTO b
                                                        WHERE b.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND b.CODIGO_PRODUCTO = p.CODIGO_PRODUCTO),
                                                      (SELECT pp.FECHA_ULTIMA_COMPRA::date FROM IN_PRODUCTO_PROVEEDOR pp
                                                        WHERE pp.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND pp.CODIGO_PRODUCTO = p.CODIGO_PRODUCTO)), ', '
                                            ORDER BY p.CODIGO_PRODUCTO)
                            FROM IN_PRODUCTO p WHERE p.CODIGO_EMPRESA = 'DOC' AND p.CODIGO_PRODUCTO <> 'SRV')
                         = 'P1 5.4545454545 10.2439024390 5.0000000000/12.0000000000 2025-06-15, '
                           'P2 2.5000000000 3.5000000000 0.0000000000/3.5000000000 2025-06-15, '
                           'P3 9.0000000000 7.0000000000 9.0000000000',
                         'averages of company and warehouses, last cost (not for standard cost), last purchase date');
SELECT pg_temp.comprueba((SELECT (ESTADO_INGRESO, CORR_IMPRESION, USUARIO_AUTORIZO, FECHA_AUTORIZO IS NOT NULL)
                                 = ('A', 1, qev_usuario(), true)
                            FROM IN_INGRESO_ENC WHERE CODIGO_EMPRESA = 'DOC' AND NUMERO_INGRESO = 1),
                         'authorised income: state, print counter, audit');
SELECT pg_temp.comprueba((SELECT string_agg(concat_ws(' ', rtrim(CODIGO_BODEGA), rtrim(CODIGO_PRODUCTO), DISPONIBLE_BP, TRANSITO_BP), ', '
                                            ORDER BY CODIGO_BODEGA, CODIGO_PRODUCTO)
                            FROM IN_BODEGA_PRODUCTO WHERE CODIGO_EMPRESA = 'DOC')
                         = 'B1 P1 72.00000 0.00000, B1 P2 4.00000 0.00000, B1 P3 4.00000 0.00000, B2 P1 5.00000 0.00000, B2 P2 10.00000 0.00000',
                         'stock after the income: available, nothing left in transit');

-- A zero cost is authorised when the parameters allow it; an income without a bonus makes no bonus movement.
UPDATE IN_PARAMETRO SET PERMITE_COSTO_CERO = 'S' WHERE CODIGO_EMPRESA = 'DOC';
INSERT INTO paso (n, sentencia) VALUES
    (1, $$CALL abc_in_ingreso_enc(1, 'DOC', 'S1', 'LOC', 3, 100, '2025-06-20', NULL, NULL)$$),
    (2, $$CALL abc_in_ingreso_det('DOC', 'S1', 'LOC', 3, 'B1', 'U1', 'P2', 'UNI', 6, 0, 0)$$),
    (3, $$CALL in_autoriza_ingreso('DOC', 'S1', 'LOC', 3)$$);
SELECT pg_temp.pasos('zero cost', 'DOC');
SELECT pg_temp.comprueba((SELECT string_agg(rtrim(CODIGO_TIPO_MOVIMIENTO) || ' ' || NUMERO_MOVIMIENTO, ', ' ORDER BY CODIGO_TIPO_MOVIMIENTO)
                            FROM IN_INGRESO_REFERENCIA WHERE CODIGO_EMPRESA = 'DOC' AND NUMERO_INGRESO = 3) = 'ING 2',
                         'one movement for an income without bonus, numbered after the first');
SELECT pg_temp.comprueba((SELECT COSTO_PROMEDIO FROM IN_PRODUCTO WHERE CODIGO_EMPRESA = 'DOC' AND CODIGO_PRODUCTO = 'P2') = 1.75,
                         'a zero cost lowers the average: 14 at 2.5 and 6 at 0');

-- The income counter: numbers used by incomes are skipped when the counter was set back.
UPDATE IN_CORRELATIVO_INGRESO SET ULTIMO_NUM_INGRESO = 0 WHERE CODIGO_EMPRESA = 'DOC';
SELECT pg_temp.comprueba((SELECT numero FROM in_correlativo_ing('DOC', 'S1', 'LOC')) = 4, 'counter set back: after the highest income');
SELECT pg_temp.comprueba((SELECT numero FROM in_correlativo_ing('DOC', 'S1', 'LOC')) = 5, 'then one after another');
SELECT pg_temp.comprueba((SELECT numero FROM in_correlativo_ing('DOC', 'S2', 'LOC')) = 1, 'another branch counts apart');
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM in_correlativo_ing('DOC', 'S9', 'LOC')), 'no number for a missing branch');

-- The origin of a movement: an income (with descriptions), typed by hand, another document, unknown.
SELECT in_referencia_agrega('DOC', 'B1', 'SAL', 1, 'TR', '  B2 ', ' 15', NULL, NULL, NULL);
SELECT pg_temp.comprueba((SELECT (REFERENCIA1, REFERENCIA2) = ('B2', '15') FROM IN_MOVIMIENTO_REFERENCIA
                           WHERE CODIGO_EMPRESA = 'DOC' AND CODIGO_TIPO_MOVIMIENTO = 'SAL'), 'references kept trimmed');
SELECT pg_temp.comprueba_filas(4,
           (SELECT concat_ws('|', r.tipo_origen, r.tit1, r.ref1, r.des1, r.tit2, r.ref2, r.des2, r.tit3, r.ref3, r.des3,
                                   r.tit4, r.ref4, r.des4, r.tit5, r.ref5, r.des5)
              FROM in_referencia_mov('DOC', c.bodega, c.tipo, c.numero) r) IS NOT DISTINCT FROM c.descripcion,
           c.bodega || c.tipo || c.numero)
  FROM (VALUES
    ('B2', 'ING', 1, 'Ingreso con costo|Sucursal|S1|Central|Tipo de ingreso|LOC|Compra local|Número|1|Proveedor|100|Proveedor cien'),
    ('B1', 'ENT', 1, 'Movimiento manual'),
    ('B1', 'SAL', 1, 'Traslado entre bodegas|Bodega origen|B2|Dos|Número|15'),
    ('B1', 'ENT', 9, NULL)
  ) c(bodega, tipo, numero, descripcion);
SELECT pg_temp.comprueba((SELECT count(*) FROM in_referencia_mov('DOC', 'B1', 'ENT', 9)) = 0, 'no row for an unknown movement');
SELECT pg_temp.comprueba(pg_temp.error_de($$SELECT * FROM in_referencia_mov('DOC', 'B1', 'ENT', 1, 'X')$$)
                         = 'P0001 Tipo de resultado no válido: X', 'only the result P');

SELECT pg_temp.comprueba(to_regprocedure('in_movimiento_aplica_costo(char, char, char, integer)') IS NULL,
                         'the engine values entries at their lines'' costs itself');
-- Users and administrators reach the ledger, the engine and the documents' state only through the
-- routines (the default privileges grant EXECUTE on every routine: each internal one revokes it).
SELECT pg_temp.comprueba_filas(24, NOT has_function_privilege(g.rol, c.rutina, 'EXECUTE'), g.rol || ' ' || c.rutina)
  FROM (VALUES ('in_existencia_lote(char, in_cambio_existencia[], integer)'),
               ('in_movimiento_aplica(char, char, char, integer, IN_MOVIMIENTO_DET[], integer)'),
               ('in_movimiento_nuevo(char, char, char, timestamp, timestamp, varchar, in_linea_movimiento[], integer, boolean)'),
               ('in_existencia(char, char, char, char, numeric, integer, integer, integer)'),
               ('in_existencia_delta(in_cambio_existencia[])'),
               ('in_movimiento_crea(char, char, char, timestamp, timestamp, varchar, in_linea_movimiento[], integer)'),
               ('in_ingreso_det_transito(jsonb, jsonb)'),
               ('in_referencia_agrega(char, char, char, integer, char, text, text, text, text, text)')) c(rutina)
 CROSS JOIN (VALUES ('qev_usuarios'), ('qev_administradores'), ('public')) g(rol);
SELECT pg_temp.comprueba_filas(6, has_function_privilege('qev_usuarios', c.rutina, 'EXECUTE'), c.rutina)
  FROM (VALUES ('abc_in_movimiento_det(char, char, char, integer, char, char, char, numeric)'),
               ('abc_in_ingreso_det(char, char, char, integer, char, char, char, char, numeric, numeric, numeric)'),
               ('in_autoriza_movimiento(char, char, char, integer)'), ('in_autoriza_ingreso(char, char, char, integer)'),
               ('in_referencia_mov(char, char, char, integer, char)'), ('in_correlativo_ing(char, char, char, char)')) c(rutina);
SELECT pg_temp.comprueba_filas(11, has_column_privilege('qev_usuarios', c.tabla, c.columna, c.derecho) = c.tiene,
                               c.tabla || '.' || c.columna || ' ' || c.derecho)
  FROM (VALUES ('in_movimiento_enc', 'estado_movimiento', 'UPDATE', false), ('in_movimiento_enc', 'estado_movimiento', 'INSERT', false),
               ('in_movimiento_enc', 'usuario_autorizo', 'UPDATE', false), ('in_movimiento_enc', 'corr_impresion', 'UPDATE', true),
               ('in_movimiento_enc', 'observacion', 'INSERT', true), ('in_ingreso_enc', 'estado_ingreso', 'UPDATE', false),
               ('in_ingreso_enc', 'estado_ingreso', 'INSERT', false), ('in_ingreso_enc', 'corr_impresion', 'UPDATE', true),
               ('in_ingreso_enc', 'codigo_proveedor', 'UPDATE', true), ('in_ingreso_referencia', 'numero_movimiento', 'INSERT', false),
               ('in_movimiento_referencia', 'referencia1', 'UPDATE', false)) c(tabla, columna, derecho, tiene);
-- Nor do the administrators write the ledger or the references.
SELECT pg_temp.comprueba_filas(8, NOT has_table_privilege(g.rol, c.tabla, 'INSERT, UPDATE, DELETE, TRUNCATE'), g.rol || ' ' || c.tabla)
  FROM (VALUES ('in_ubicacion_producto'), ('in_bodega_producto'), ('in_ingreso_referencia'), ('in_movimiento_referencia')) c(tabla)
 CROSS JOIN (VALUES ('qev_usuarios'), ('qev_administradores')) g(rol);

-- As a member of the users' group: the forms' saves, authorisation and printing work; writing the
-- state directly or calling the ledger does not.
UPDATE IN_PARAMETRO SET MES_TRABAJO = NULL WHERE CODIGO_EMPRESA = 'DOC';
-- The income number 8 below was handed out by its counter.
UPDATE IN_CORRELATIVO_INGRESO SET ULTIMO_NUM_INGRESO = greatest(ULTIMO_NUM_INGRESO, 8)
 WHERE CODIGO_EMPRESA = 'DOC' AND CODIGO_SUCURSAL = 'S1' AND CODIGO_TIPO_INGRESO = 'LOC';
GRANT SELECT, TRUNCATE ON paso TO qev_usuarios;
INSERT INTO paso (n, sentencia, esperado) VALUES
    (1, $$CALL abc_in_movimiento_enc(1, 'DOC', 'B2', 'ENT', 1, localtimestamp(0), NULL, 'Usuario');
          CALL abc_in_movimiento_det('DOC', 'B2', 'ENT', 1, 'U1', 'P1', 'UNI', 3);
          CALL abc_in_movimiento_enc(3, 'DOC', 'B2', 'ENT', 1, localtimestamp(0), NULL, 'Usuario otra vez')$$, 'ok'),
    (2, $$UPDATE IN_MOVIMIENTO_ENC SET ESTADO_MOVIMIENTO = 'A' WHERE CODIGO_EMPRESA = 'DOC' AND CODIGO_BODEGA = 'B2'$$,
        '42501 permiso denegado a la tabla in_movimiento_enc'),
    (3, $$SELECT in_existencia('DOC', 'B2', 'U1', 'P1', 1, 1, 1)$$, '42501 permiso denegado a la función in_existencia'),
    (4, $$CALL in_autoriza_movimiento('DOC', 'B2', 'ENT', 1);
          UPDATE IN_MOVIMIENTO_ENC SET CORR_IMPRESION = CORR_IMPRESION + 1 WHERE CODIGO_EMPRESA = 'DOC' AND CODIGO_BODEGA = 'B2'$$, 'ok'),
    (5, $$CALL abc_in_ingreso_enc(1, 'DOC', 'S1', 'LOC', 8, 100, localtimestamp(0), NULL, NULL);
          CALL abc_in_ingreso_det('DOC', 'S1', 'LOC', 8, 'B2', 'U1', 'P1', 'UNI', 2, 1, 4);
          CALL in_autoriza_ingreso('DOC', 'S1', 'LOC', 8)$$, 'ok'),
    (6, $$INSERT INTO IN_INGRESO_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO, CODIGO_PROVEEDOR,
                                      FECHA_INGRESO, ESTADO_INGRESO) VALUES ('DOC', 'S1', 'LOC', 9, 100, localtimestamp(0), 'A')$$,
        '42501 permiso denegado a la tabla in_ingreso_enc'),
    (7, $$SELECT in_existencia_lote('DOC', ARRAY[('B2', 'U1', 'P1', 1, 1, 1)]::in_cambio_existencia[], 0)$$,
        '42501 permiso denegado a la función in_existencia_lote'),
    (8, $$SELECT in_movimiento_crea('DOC', 'B2', 'ENT', localtimestamp(0), NULL, NULL, ARRAY[('U1', 'P1', 'UNI', 1)]::in_linea_movimiento[])$$,
        '42501 permiso denegado a la función in_movimiento_crea'),
    (9, $$SELECT in_movimiento_aplica('DOC', 'B2', 'ENT', 1)$$, '42501 permiso denegado a la función in_movimiento_aplica'),
    (10, $$UPDATE IN_PRODUCTO SET COSTO_PROMEDIO = COSTO_PROMEDIO + 1 WHERE CODIGO_EMPRESA = 'DOC' AND CODIGO_PRODUCTO = 'P1'$$,
         '42501 permiso denegado a la tabla in_producto'),
    (11, $$UPDATE IN_PRODUCTO SET COSTO_ACTIVO = COSTO_ACTIVO, COSTO_PROMEDIO = COSTO_PROMEDIO
            WHERE CODIGO_EMPRESA = 'DOC' AND CODIGO_PRODUCTO = 'P1'$$, '42501 permiso denegado a la tabla in_producto');
SET ROLE qev_usuarios;
SELECT pg_temp.pasos('user', 'DOC');
-- The engine's setting that allows negative stock, set by a user, allows nothing.
SELECT set_config('qev.permite_negativo', '1', false);
SELECT pg_temp.comprueba(pg_temp.error_de($$CALL abc_in_movimiento_enc(1, 'DOC', 'B2', 'SAL', 5, localtimestamp(0), NULL, NULL);
                                            CALL abc_in_movimiento_det('DOC', 'B2', 'SAL', 5, 'U1', 'P1', 'UNI', 100000)$$)
                         LIKE 'P0001 No hay existencia disponible del producto P1 en la ubicación U1 de la bodega B2 (disponible %)',
                         'a user''s setting allows no negative stock');
-- Nor does its value 'D' (lines whose stock the engine's authorisation writes): the line still
-- reserves its stock.
SELECT set_config('qev.permite_negativo', 'D', false);
SELECT pg_temp.comprueba(pg_temp.error_de($s$CALL abc_in_movimiento_enc(1, 'DOC', 'B2', 'SAL', 5, localtimestamp(0), NULL, NULL);
                                             CALL abc_in_movimiento_det('DOC', 'B2', 'SAL', 5, 'U1', 'P1', 'UNI', 1);
                                             DO $d$BEGIN RAISE EXCEPTION 'diferencias %',
                                                 (SELECT count(*) FROM in_verifica_existencias('DOC')); END$d$$s$)
                         = 'P0001 diferencias 0', 'a user''s D leaves the line''s stock in the ledger');
-- The movements' trigger conditions read both engine settings as unset for a user who set them.
SELECT set_config('qev.productos_tomados', '1', false);
SELECT pg_temp.comprueba((in_motor_ajuste('qev.permite_negativo'), in_motor_ajuste('qev.productos_tomados')) = ('0', '0'),
                         'a user''s engine settings read as unset');
SELECT set_config('qev.productos_tomados', '0', false);
SELECT set_config('qev.permite_negativo', '0', false);
-- Nor does the setting of income lines written to be authorised at once: the line is in transit.
SELECT set_config('qev.ingreso_directo', '1', false);
SELECT pg_temp.comprueba(pg_temp.error_de($s$DO $n$DECLARE n integer; BEGIN
                                                 SELECT c.numero INTO n FROM in_correlativo_ing('DOC', 'S1', 'LOC') c;
                                                 CALL abc_in_ingreso_enc(1, 'DOC', 'S1', 'LOC', n, 100, '2025-06-15', NULL, NULL);
                                                 CALL abc_in_ingreso_det('DOC', 'S1', 'LOC', n, 'B2', 'U1', 'P1', 'UNI', 1, NULL, NULL);
                                             END$n$;
                                             DO $d$BEGIN RAISE EXCEPTION 'diferencias % transito %',
                                                 (SELECT count(*) FROM in_verifica_existencias('DOC')),
                                                 (SELECT count(*) FROM IN_EXISTENCIA_FUENTE f
                                                   WHERE f.CODIGO_EMPRESA = 'DOC' AND f.TRANSITO <> 0); END$d$$s$)
                         = 'P0001 diferencias 0 transito 1', 'a user''s setting leaves the income line''s transit in the ledger');
SELECT set_config('qev.ingreso_directo', '0', false);
RESET ROLE;
-- The owner's own values reach the conditions (unset reads '0').
SET ROLE qev_owner;
SELECT set_config('qev.permite_negativo', 'D', false);
SELECT pg_temp.comprueba((in_motor_ajuste('qev.permite_negativo'), in_motor_ajuste('qev.productos_tomados')) = ('D', '0'),
                         'the owner''s engine settings as set');
SELECT set_config('qev.permite_negativo', '0', false);
RESET ROLE;
SELECT pg_temp.comprueba((SELECT string_agg(concat_ws(' ', rtrim(CODIGO_TIPO_MOVIMIENTO), NUMERO_MOVIMIENTO, ESTADO_MOVIMIENTO,
                                                      CORR_IMPRESION), ', ' ORDER BY CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO)
                            FROM IN_MOVIMIENTO_ENC WHERE CODIGO_EMPRESA = 'DOC' AND CODIGO_BODEGA = 'B2')
                         = 'BON 1 A 0, ENT 1 A 1, ING 1 A 1, ING 2 A 0', 'the user''s movement and income authorised');

-- A counter set back gives, and the forms' preview shows, the next number no document uses.
-- An order holds a used number (its customer, salesperson and currency not checked here).
SET session_replication_role = replica;
INSERT INTO FA_PEDIDO_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, FECHA_PEDIDO, CODIGO_CLIENTE, CODIGO_VENDEDOR,
                           CODIGO_MONEDA)
VALUES ('DOC', 'S1', 50, current_date, 1, 'V1', 'GTQ');
SET session_replication_role = origin;
INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, FECHA_MOVIMIENTO)
VALUES ('DOC', 'B2', 'ENT', 50, localtimestamp(0));
INSERT INTO IN_INGRESO_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO, CODIGO_PROVEEDOR, FECHA_INGRESO)
VALUES ('DOC', 'S1', 'LOC', 50, 100, localtimestamp(0));
-- Each counter's row made, then set back.
SELECT (SELECT numero FROM in_correlativo_es('DOC', 'B2', 'ENT')), (SELECT numero FROM in_correlativo_ing('DOC', 'S1', 'LOC')),
       (SELECT numero FROM fa_correlativo('DOC', 'S1', 'P'));
UPDATE IN_CORRELATIVO_MOVIMIENTO SET ULTIMO_NUM_MOVIMIENTO = 0 WHERE CODIGO_EMPRESA = 'DOC';
UPDATE IN_CORRELATIVO_INGRESO SET ULTIMO_NUM_INGRESO = 0 WHERE CODIGO_EMPRESA = 'DOC';
UPDATE FA_CORRELATIVO SET ULTIMO_NUMERO = 0 WHERE CODIGO_EMPRESA = 'DOC';
SELECT pg_temp.comprueba_filas(3, (c.vista IS NULL OR pg_temp.numero(c.vista) = 51)
                               AND (pg_temp.numero(c.contador), pg_temp.numero(c.contador)) = (51, 52), c.contador)
  FROM (VALUES
    ($$SELECT in_siguiente_es('DOC', 'B2', 'ENT')$$, $$SELECT numero FROM in_correlativo_es('DOC', 'B2', 'ENT')$$),
    ($$SELECT in_siguiente_ing('DOC', 'S1', 'LOC')$$, $$SELECT numero FROM in_correlativo_ing('DOC', 'S1', 'LOC')$$),
    (NULL, $$SELECT numero FROM fa_correlativo('DOC', 'S1', 'P')$$)
  ) c(vista, contador);
SELECT pg_temp.comprueba(in_siguiente_es('DOC', 'B2', 'SAL') IS NULL AND fa_usado('DOC', 'S1', 'C') = 0,
                         'no preview without a counter row; no number used of a kind without its table');
-- Each kind's highest number used in the branch, from its own table; none of an unknown kind.
SET session_replication_role = replica;
INSERT INTO FA_COTIZACION_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_COTIZACION, FECHA_COTIZACION, CODIGO_CLIENTE,
                               CODIGO_VENDEDOR, CODIGO_MONEDA)
VALUES ('DOC', 'S1', 70, current_date, 1, 'V1', 'GTQ');
SET session_replication_role = origin;
SELECT pg_temp.comprueba(ARRAY[fa_usado('DOC', 'S1', 'P'), fa_usado('DOC', 'S1', 'C'), fa_usado('DOC', 'S1', 'D'),
                               fa_usado('DOC', 'S2', 'C'), fa_usado('DOC', 'S1', 'Z')] = ARRAY[50, 70, 0, 0, 0],
                         'each kind''s highest number used in its branch');

-- The ledger rows of a document's lines locked before its first line: made when missing, in key
-- order, for the keys that exist only; users may call it, not the ledger's own lock routines.
SET ROLE qev_usuarios;
SELECT pg_temp.comprueba_filas(3, pg_temp.error_de(c.sentencia) = c.error, c.sentencia || ': ' || pg_temp.error_de(c.sentencia))
  FROM (VALUES
    ($$SELECT in_bloquea_existencias('DOC', ARRAY['B1', 'B1', 'B1', 'B1', 'B1', 'B2'], ARRAY['U2', 'U1', 'U9', 'U2', '', NULL],
                                     ARRAY['SRV', 'SRV', 'SRV', 'P9', 'SRV', 'P2'])$$, 'ok'),
    ($$SELECT in_bloquea_existencias('DOC', ARRAY['B1'], ARRAY['U1', 'U2'], ARRAY['P1'])$$,
     'P0001 Las listas de bodegas, ubicaciones y productos no tienen el mismo largo'),
    ($$SELECT in_existencia_toma_bodegas('DOC', ARRAY['B1'], ARRAY['P1'])$$,
     '42501 permiso denegado a la función in_existencia_toma_bodegas')
  ) c(sentencia, error);
RESET ROLE;
SELECT pg_temp.comprueba((SELECT string_agg(concat_ws(' ', rtrim(u.CODIGO_BODEGA), rtrim(u.CODIGO_UBICA), DISPONIBLE_UP, TRANSITO_UP), ', '
                                            ORDER BY u.CODIGO_BODEGA, u.CODIGO_UBICA)
                            FROM IN_UBICACION_PRODUCTO u WHERE u.CODIGO_EMPRESA = 'DOC' AND u.CODIGO_PRODUCTO = 'SRV')
                         = 'B1 U1 0.00000 0.00000, B1 U2 0.00000 0.00000'
                         AND EXISTS (SELECT FROM IN_BODEGA_PRODUCTO b WHERE b.CODIGO_EMPRESA = 'DOC' AND b.CODIGO_BODEGA = 'B2'
                                        AND b.CODIGO_PRODUCTO = 'P2')
                         AND NOT EXISTS (SELECT FROM in_verifica_existencias('DOC')),
                         'ledger rows made for the existing keys only, with nothing moved');
