-- Checks of the off-line exchange: the products an export writes (identifiers, suggested unit,
-- decimals, each connection's rows), the checks of a file's readings against a document and the
-- import into a count, an income, a movement and a transfer (sums, kept costs, destination
-- locations, the count's ranges and completion, replace and add, the same file twice, a document no
-- longer pending).

\set ON_ERROR_STOP 1

INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('ITC', 'Intercambio', '1');
INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('ITC', 'S1', 'Central');
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, TIPO_PRODUCTO, DECIMAL_EN_CANTIDAD)
VALUES ('ITC', 'PRO', 'Productos', 'P', 2), ('ITC', 'ENT', 'Enteros', 'P', 0);
SELECT pg_temp.catalogo_productos('ITC');
-- P2 shares its barcode with P1 (P1 keeps it), P3's barcode is P1's code, P9 is inactive.
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR,
                         ESTADO_PRODUCTO, TIPO_COSTO, COSTO_PROMEDIO, COSTO_ACTIVO, SUGERENCIA_COMPRA, CODIGO_TIPO_PROD,
                         CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)
SELECT 'ITC', p, 'Producto: ' || p, b, v, e, 'P', 0, 0, 'E', t, 'SIN', 'FAM', 'SUB', 'MAR'
  FROM (VALUES ('P1', '7701', 'PRV-1', 'A', 'PRO'), ('P2', '7701', NULL, 'A', 'ENT'), ('P3', 'P1', NULL, 'A', 'PRO'),
               ('P9', '7709', NULL, 'I', 'PRO')) x(p, b, v, e, t);
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
SELECT 'ITC', p, u, u, f, 'A'
  FROM (VALUES ('P1', 'UNI', 1), ('P1', 'CAJ', 12), ('P2', 'UNI', 1), ('P2', 'DOC', 12), ('P3', 'PAR', 2), ('P9', 'UNI', 1)) v(p, u, f);
INSERT INTO IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, USO_UM) VALUES ('ITC', 'P1', 'CAJ', 'INVT');
INSERT INTO IN_PRODUCTO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_PRODUCTO, SUBCODIGO_PRODUCTO, SUBCODIGO_BARRAS)
VALUES ('ITC', 'P1', 'ROJO', 'SUB-ROJO');
INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)
VALUES ('ITC', 'Q', 'Quetzal', 'Q', 1);
INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO) VALUES ('ITC', 'CON', 'Contado', 0);
INSERT INTO GN_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PROVEEDOR, DESCRIPCION_PROVEEDOR, CODIGO_CONDICION, CODIGO_MONEDA)
VALUES ('ITC', 100, 'Proveedor cien', 'CON', 'Q');
INSERT INTO IN_PRODUCTO_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_PROVEEDOR, COD_PRODUCTO_PROVEEDOR,
                                   TPO_TIEMPO_ENTREGA, TIEMPO_ENTREGA, RELACION_VIGENTE)
VALUES ('ITC', 'P2', 100, 'PRV-2', 'D', 1, 1);
INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('ITC', 'B1', 'Uno'), ('ITC', 'B2', 'Dos'),
       ('ITC', 'B3', 'Otra sucursal');
INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('ITC', 'S2', 'Norte');
INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL)
VALUES ('ITC', 'B1', 'S1'), ('ITC', 'B2', 'S1'), ('ITC', 'B3', 'S2');
INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA, ESTADO_UBICA)
VALUES ('ITC', 'B1', 'U1', 'Uno', 'A'), ('ITC', 'B1', 'U2', 'Dos', 'A'), ('ITC', 'B2', 'D1', 'Destino', 'A'),
       ('ITC', 'B2', 'D9', 'Cerrada', 'I'), ('ITC', 'B3', 'U1', 'Uno', 'A');
INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,
                                SUGERENCIA_DE_COMPRA, ESTADO_TIPO_MOVIMIENTO)
VALUES ('ITC', 'ENT', 'Entrada', 'E', 0, 'A'), ('ITC', 'ING', 'Compra', 'E', 1, 'A'), ('ITC', 'BON', 'Bono', 'E', 0, 'A'),
       ('ITC', 'TRS', 'Salida traslado', 'S', 0, 'A'), ('ITC', 'TRE', 'Entrada traslado', 'E', 0, 'A');
INSERT INTO IN_TIPO_INGRESO (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO) VALUES ('ITC', 'LOC', 'Compra local');
INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, TMOV_INGRESO, TMOV_INGRESO_BONO,
                          CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF, MES_TRABAJO,
                          ANIO_TRABAJO, HOLGURA_TRABAJO)
VALUES ('ITC', 'P', 'N', 'UNI', 'ING', 'BON', 'N', 'N', 'N', 'I', 6, 2025, 0);
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_AUT, PERMITE_OPE, PERMITE_ADM, PERMITE_COS)
VALUES (qev_usuario(), 'Quien', 'Prueba', 1, 1, 1, 1);

-- Export: one row per active product and identifier; a shared identifier stays with the first.
INSERT INTO TM_IN_TOMA_FISICA (PROCESO_ID, CODIGO_PRODUCTO, CODIGO_IDENTIFICADOR)
VALUES (pg_backend_pid(), 'VIEJO', 'VIEJO'), (pg_backend_pid() + 1, 'AJENO', 'AJENO');
CALL in_fisico_exporta('ITC');
CALL in_fisico_exporta('ITC');
SELECT pg_temp.comprueba(
    (SELECT string_agg(format('%s %s %s %s %s', rtrim(CODIGO_PRODUCTO), CODIGO_IDENTIFICADOR, rtrim(UNIDAD_SUGERIDA),
                              DECIMALES, DESCRIPCION_PRODUCTO), '; ' ORDER BY CODIGO_IDENTIFICADOR)
       FROM TM_IN_TOMA_FISICA WHERE PROCESO_ID = pg_backend_pid())
    = 'P1 7701 CAJ 2 Producto: P1; P1 P1 CAJ 2 Producto: P1; P2 P2 UNI 0 Producto: P2; P3 P3 PAR 2 Producto: P3; '
      'P1 PRV-1 CAJ 2 Producto: P1; P2 PRV-2 UNI 0 Producto: P2; P1 SUB-ROJO CAJ 2 Producto: P1',
    'export: identifiers, suggested units (counting, only, stock), decimals; earlier rows of the connection gone');
SELECT pg_temp.comprueba((SELECT count(*) FROM TM_IN_TOMA_FISICA WHERE PROCESO_ID = pg_backend_pid() + 1) = 1,
                         'export: another connection''s rows untouched');

-- Documents: an income of S1, a movement and a transfer of B1 (destination B2, one active location).
CALL abc_in_ingreso_enc(1, 'ITC', 'S1', 'LOC', 1, 100, '2025-06-02');
CALL abc_in_ingreso_det('ITC', 'S1', 'LOC', 1, 'B1', 'U1', 'P1', 'UNI', 4, 1, 2.5);
CALL abc_in_movimiento_enc(1, 'ITC', 'B1', 'ENT', 1, '2025-06-02', NULL, 'Entrada');
CALL abc_in_movimiento_enc(1, 'ITC', 'B1', 'ENT', 2, '2025-06-02', NULL, 'Existencia');
CALL abc_in_movimiento_det('ITC', 'B1', 'ENT', 2, 'U1', 'P1', 'UNI', 100);
CALL abc_in_movimiento_det('ITC', 'B1', 'ENT', 2, 'U2', 'P1', 'UNI', 100);
CALL in_autoriza_movimiento('ITC', 'B1', 'ENT', 2);
CALL abc_in_traslado_bodega_enc(1, 'ITC', 'B1', 1, 'B2', '2025-06-10');

-- Readings checked against each document: the first one refused, named.
SELECT pg_temp.comprueba(r.resultado = r.esperado, r.que || ': ' || r.resultado)
  FROM (SELECT c.que, c.esperado, coalesce(in_intercambio_revisa('ITC', c.tipo, c.c1, c.c2, c.c3, c.lecturas::jsonb,
                                                                 c.nuevos::jsonb), 'ok') AS resultado
  FROM (VALUES
    ('income', 'IC', 'S1', 'LOC', '1', '[{"b":"B1","u":"U1","p":"P1","m":"UNI","c":"1"},{"b":"B2","u":"D1","p":"P2","m":"DOC","c":"0"}]',
     '[]', 'ok'),
    ('padded codes', 'IC', 'S1', 'LOC', '1', '[{"b":"B1 ","u":" U1","p":"P1  ","m":"UNI ","c":"1.12345"}]', '[]', 'ok'),
    ('negative', 'IC', 'S1', 'LOC', '1', '[{"b":"B1","u":"U1","p":"P1","m":"UNI","c":"1"},{"b":"B1","u":"U1","p":"P2","m":"UNI","c":"-1"}]',
     '[]', 'Lectura B1/U1/P2/UNI: la cantidad debe ser un número mayor o igual a cero con cinco decimales a lo sumo'),
    ('not a number', 'IC', 'S1', 'LOC', '1', '[{"b":"B1","u":"U1","p":"P1","m":"UNI","c":"abc"}]', '[]',
     'Lectura B1/U1/P1/UNI: la cantidad debe ser un número mayor o igual a cero con cinco decimales a lo sumo'),
    ('six decimals', 'IC', 'S1', 'LOC', '1', '[{"b":"B1","u":"U1","p":"P1","m":"UNI","c":"1.123456"}]', '[]',
     'Lectura B1/U1/P1/UNI: la cantidad debe ser un número mayor o igual a cero con cinco decimales a lo sumo'),
    ('another branch', 'IC', 'S1', 'LOC', '1', '[{"b":"B3","u":"U1","p":"P1","m":"UNI","c":"1"}]', '[]',
     'Lectura B3/U1/P1/UNI: la bodega no es del documento'),
    ('movement elsewhere', 'MI', 'B1', 'ENT', '1', '[{"b":"B2","u":"D1","p":"P1","m":"UNI","c":"1"}]', '[]',
     'Lectura B2/D1/P1/UNI: la bodega no es del documento'),
    ('location', 'TB', 'B1', '1', '', '[{"b":"B1","u":"D1","p":"P1","m":"UNI","c":"1"}]', '[]',
     'Lectura B1/D1/P1/UNI: la ubicación no existe en la bodega'),
    ('unknown product', 'MI', 'B1', 'ENT', '1', '[{"b":"B1","u":"U1","p":"NUEVO","m":"UNI","c":"1"}]', '[]',
     'Lectura B1/U1/NUEVO/UNI: el producto no existe'),
    ('unit of another product', 'MI', 'B1', 'ENT', '1', '[{"b":"B1","u":"U1","p":"P1","m":"PAR","c":"1"}]', '[]',
     'Lectura B1/U1/P1/PAR: la unidad no es del producto'),
    ('new product', 'MI', 'B1', 'ENT', '1', '[{"b":"B1","u":"U1","p":"NUEVO","m":"BOL","c":"1"}]', '[{"p":"NUEVO","m":"BOL"}]', 'ok'),
    ('new product, other unit', 'MI', 'B1', 'ENT', '1', '[{"b":"B1","u":"U1","p":"NUEVO","m":"UNI","c":"1"}]',
     '[{"p":"NUEVO","m":"BOL"}]', 'Lectura B1/U1/NUEVO/UNI: la unidad no es del producto')
  ) c(que, tipo, c1, c2, c3, lecturas, nuevos, esperado)) r;

-- Import into the income: readings of a key added up and to the line; cost and bonus kept.
CALL in_intercambio_importa('ITC', 'IC', 'S1', 'LOC', '1', 0, 'archivo-1',
     '[{"b":"B1","u":"U1","p":"P1","m":"UNI","c":"1.5"},{"b":"B1 ","u":"U1","p":"P1","m":"UNI","c":"2"},
       {"b":"B2","u":"D1","p":"P2","m":"DOC","c":"3"}]');
SELECT pg_temp.comprueba((SELECT string_agg(format('%s %s %s %s %s %s', rtrim(CODIGO_BODEGA), rtrim(CODIGO_PRODUCTO),
                                                   rtrim(CODIGO_UM), trim_scale(CANTIDAD_PRODUCTO_UM),
                                                   trim_scale(CANTIDAD_BONIFICADA_UM), trim_scale(COSTO_UNITARIO_COMPRA)),
                                            '; ' ORDER BY CODIGO_BODEGA, CODIGO_PRODUCTO)
                            FROM IN_INGRESO_DET WHERE CODIGO_EMPRESA = 'ITC')
                         = 'B1 P1 UNI 7.5 1 2.5; B2 P2 DOC 3 0 0', 'income: sums added, cost and bonus kept');
SELECT pg_temp.comprueba(pg_temp.error_de($$CALL in_intercambio_importa('ITC', 'IC', 'S1', 'LOC', '1', 0, 'archivo-1',
                                            '[{"b":"B1","u":"U1","p":"P1","m":"UNI","c":"1"}]')$$)
                         ~ '^P0001 Las lecturas de este archivo ya se importaron en ingreso S1/LOC/1 el \d\d/\d\d/\d{4} \d\d:\d\d por \S+; para importarlas de nuevo reemplace los detalles$',
                         'the same file is not added twice');
CALL in_intercambio_importa('ITC', 'IC', 'S1', 'LOC', '1', 1, 'archivo-1', '[{"b":"B1","u":"U2","p":"P1","m":"CAJ","c":"2"}]');
SELECT pg_temp.comprueba((SELECT string_agg(format('%s %s %s', rtrim(CODIGO_UBICA), rtrim(CODIGO_UM), trim_scale(CANTIDAD_PRODUCTO_UM)), '; ')
                            FROM IN_INGRESO_DET WHERE CODIGO_EMPRESA = 'ITC') = 'U2 CAJ 2',
                         'replace: the old lines deleted');
SELECT pg_temp.comprueba((SELECT count(*) FROM IN_INTERCAMBIO_IMPORTACION WHERE CODIGO_EMPRESA = 'ITC') = 1, 'one record per file');

-- A bad reading leaves nothing: the earlier readings of the same call are undone with it.
SELECT pg_temp.comprueba(pg_temp.error_de($$CALL in_intercambio_importa('ITC', 'MI', 'B1', 'ENT', '1', 0, 'archivo-2',
    '[{"b":"B1","u":"U1","p":"P1","m":"UNI","c":"1"},{"b":"B1","u":"U1","p":"P1","m":"XX","c":"1"}]')$$)
                         = 'P0001 Lectura B1/U1/P1/XX: la unidad no es del producto', 'a bad last reading refuses all');
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM IN_MOVIMIENTO_DET WHERE CODIGO_EMPRESA = 'ITC' AND NUMERO_MOVIMIENTO = 1),
                         'nothing written');
CALL in_intercambio_importa('ITC', 'MI', 'B1', 'ENT', '1', 0, 'archivo-2',
     '[{"b":"B1","u":"U1","p":"P1","m":"UNI","c":"1"},{"b":"B1","u":"U1","p":"P1","m":"UNI","c":"0.25"}]');
CALL in_intercambio_importa('ITC', 'MI', 'B1', 'ENT', '1', 0, 'archivo-3', '[{"b":"B1","u":"U1","p":"P1","m":"UNI","c":"2"}]');
SELECT pg_temp.comprueba((SELECT ENTRADA_UM FROM IN_MOVIMIENTO_DET WHERE CODIGO_EMPRESA = 'ITC' AND NUMERO_MOVIMIENTO = 1)
                         = 3.25, 'movement: a second file adds to the line');

-- Transfer: the line's destination kept, else the destination's only active location.
CALL abc_in_traslado_bodega_det('ITC', 'B1', 1, 'U2', 'P1', 'UNI', 1, 'D1');
UPDATE IN_UBICACION SET ESTADO_UBICA = 'A' WHERE CODIGO_EMPRESA = 'ITC' AND CODIGO_UBICA = 'D9';
CALL in_intercambio_importa('ITC', 'TB', 'B1', '1', '', 0, 'archivo-4',
     '[{"b":"B1","u":"U2","p":"P1","m":"UNI","c":"1"},{"b":"B1","u":"U1","p":"P1","m":"UNI","c":"2"}]');
UPDATE IN_UBICACION SET ESTADO_UBICA = 'I' WHERE CODIGO_EMPRESA = 'ITC' AND CODIGO_UBICA = 'D9';
CALL in_intercambio_importa('ITC', 'TB', 'B1', '1', '', 0, 'archivo-5', '[{"b":"B1","u":"U1","p":"P1","m":"CAJ","c":"1"}]');
SELECT pg_temp.comprueba((SELECT string_agg(format('%s %s %s %s', rtrim(CODIGO_UBICA), rtrim(CODIGO_UM),
                                                   trim_scale(CANTIDAD_TRASLADO_UM), coalesce(rtrim(UBICA_DESTINO), '-')),
                                            '; ' ORDER BY CODIGO_UBICA, CODIGO_UM)
                            FROM IN_TRASLADO_BODEGA_DET WHERE CODIGO_EMPRESA = 'ITC')
                         = 'U1 CAJ 1 D1; U1 UNI 2 -; U2 UNI 2 D1', 'transfer: destination locations');

-- A document no longer pending is refused.
CALL in_autoriza_movimiento('ITC', 'B1', 'ENT', 1);
SELECT pg_temp.comprueba(pg_temp.error_de($$CALL in_intercambio_importa('ITC', 'MI', 'B1', 'ENT', '1', 1, 'archivo-6',
                                            '[{"b":"B1","u":"U1","p":"P1","m":"UNI","c":"1"}]')$$)
                         = 'P0001 Se detectó que el documento movimiento B1/ENT/1 ya no está pendiente, IMPOSIBLE IMPORTAR LA INFORMACION',
                         'authorised movement refused');
SELECT pg_temp.comprueba(in_intercambio_tiene_lineas('ITC', 'MI', 'B1', 'ENT', '1')
                         AND NOT in_intercambio_tiene_lineas('ITC', 'MI', 'B1', 'ENT', '9'),
                         'lines of a document');

-- A count of B1 for products P1 to P2: a product outside the range is refused with the list of them;
-- the import adds to the lines and completes the counted locations with the stock it did not read
-- there; U2, where nothing was read, is left alone.
INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('ITC', 'OTR', 'Otra');
CALL abc_in_toma_fisica_enc(1, 'ITC', 1, '2025-06-15', 'Ana', NULL, NULL, 'P1', 'P2');
INSERT INTO IN_TOMA_FISICA_BODEGA VALUES ('ITC', 1, 'B1');
SELECT pg_temp.comprueba(in_intercambio_revisa('ITC', 'TM', '1', '', '', $$[{"b":"B2","u":"D1","p":"P1","m":"UNI","c":"1"}]$$)
                         = 'Lectura B2/D1/P1/UNI: la bodega no es del documento', 'count: a warehouse not in the count');
SELECT pg_temp.comprueba(in_intercambio_revisa('ITC', 'TM', '1', '', '',
                             $$[{"b":"B1","u":"U1","p":"P3","m":"PAR","c":"1"},{"b":"B1","u":"U1","p":"P1","m":"UNI","c":"1"},
                                {"b":"B1","u":"U2","p":"P3","m":"PAR","c":"1"}]$$)
                         = 'Se detectó que algunos de los productos a importar tienen conflicto con las condiciones de la toma '
                           'física, cambie las condiciones de la toma o elimine del archivo a importar los siguientes productos: '
                           || E'\r' || '    --> P3', 'count: products outside its range');
CALL abc_in_toma_fisica_det('ITC', 1, 'B1', 'U1', 'P1', 'CAJ', 1);
CALL in_intercambio_importa('ITC', 'TM', '1', '', '', 0, 'toma-1',
     '[{"b":"B1","u":"U1","p":"P1","m":"CAJ","c":"2"},{"b":"B1","u":"U1","p":"P1","m":"CAJ","c":"0.5"}]');
SELECT pg_temp.comprueba((SELECT string_agg(format('%s %s %s %s', rtrim(CODIGO_UBICA), rtrim(CODIGO_PRODUCTO), rtrim(CODIGO_UM),
                                                   trim_scale(CANTIDAD_FISCA_UM)), '; '
                                            ORDER BY CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM)
                            FROM IN_TOMA_FISICA_DET WHERE CODIGO_EMPRESA = 'ITC' AND NUMERO_TOMA = 1)
                         = 'U1 P1 CAJ 3.5',
                         'count: readings added to the line, a location not read left alone');

-- Codes travel whole: readings at a location of ten characters are booked there in an income, a
-- movement, a transfer and a count, never at the location its first five characters name (PAS-1
-- exists too); a location longer than the column is refused, not cut.
INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA, ESTADO_UBICA)
VALUES ('ITC', 'B1', 'PAS-1', 'Pasillo uno', 'A'), ('ITC', 'B1', 'PASILLO-10', 'Pasillo diez', 'A'),
       ('ITC', 'B2', 'DESTINO-10', 'Destino largo', 'A');
CALL abc_in_ingreso_enc(1, 'ITC', 'S1', 'LOC', 2, 100, '2025-06-02');
CALL abc_in_movimiento_enc(1, 'ITC', 'B1', 'ENT', 3, '2025-06-02', NULL, 'Largo');
CALL abc_in_traslado_bodega_enc(1, 'ITC', 'B1', 2, 'B2', '2025-06-10');
CALL in_intercambio_importa('ITC', 'IC', 'S1', 'LOC', '2', 0, 'largo-1', '[{"b":"B1","u":"PASILLO-10","p":"P1","m":"UNI","c":"4"}]');
CALL in_intercambio_importa('ITC', 'MI', 'B1', 'ENT', '3', 0, 'largo-2', '[{"b":"B1","u":"PASILLO-10","p":"P1","m":"UNI","c":"5"}]');
CALL in_autoriza_movimiento('ITC', 'B1', 'ENT', 3);
CALL abc_in_traslado_bodega_det('ITC', 'B1', 2, 'PASILLO-10', 'P1', 'UNI', 1, 'DESTINO-10');
CALL in_intercambio_importa('ITC', 'TB', 'B1', '2', '', 0, 'largo-3', '[{"b":"B1","u":"PASILLO-10","p":"P1","m":"UNI","c":"2"}]');
CALL in_intercambio_importa('ITC', 'TM', '1', '', '', 0, 'largo-4', '[{"b":"B1","u":"PASILLO-10","p":"P1","m":"UNI","c":"3"}]');
SELECT pg_temp.comprueba(coalesce(r.lineas, 'none') = r.esperado, r.que || ': ' || coalesce(r.lineas, 'none'))
  FROM (VALUES
    ('income', (SELECT string_agg(format('%s %s', rtrim(CODIGO_UBICA), trim_scale(CANTIDAD_PRODUCTO_UM)), '; ')
                  FROM IN_INGRESO_DET WHERE CODIGO_EMPRESA = 'ITC' AND NUMERO_INGRESO = 2), 'PASILLO-10 4'),
    ('movement', (SELECT string_agg(format('%s %s', rtrim(CODIGO_UBICA), trim_scale(ENTRADA_UM)), '; ')
                    FROM IN_MOVIMIENTO_DET WHERE CODIGO_EMPRESA = 'ITC' AND NUMERO_MOVIMIENTO = 3), 'PASILLO-10 5'),
    ('transfer', (SELECT string_agg(format('%s %s %s', rtrim(CODIGO_UBICA), trim_scale(CANTIDAD_TRASLADO_UM),
                                           rtrim(UBICA_DESTINO)), '; ')
                    FROM IN_TRASLADO_BODEGA_DET WHERE CODIGO_EMPRESA = 'ITC' AND NUMERO_TRASLADO = 2),
     'PASILLO-10 3 DESTINO-10'),
    ('count', (SELECT string_agg(format('%s %s', rtrim(CODIGO_UBICA), trim_scale(CANTIDAD_FISCA_UM)), '; ')
                 FROM IN_TOMA_FISICA_DET WHERE CODIGO_EMPRESA = 'ITC' AND NUMERO_TOMA = 1 AND CODIGO_UBICA LIKE 'PAS%'
                  AND CODIGO_UM = 'UNI'), 'PASILLO-10 3'),
    ('nothing at PAS-1', (SELECT string_agg(x, '; ') FROM (
        SELECT 'income' FROM IN_INGRESO_DET WHERE CODIGO_EMPRESA = 'ITC' AND CODIGO_UBICA = 'PAS-1'
        UNION ALL SELECT 'movement' FROM IN_MOVIMIENTO_DET WHERE CODIGO_EMPRESA = 'ITC' AND CODIGO_UBICA = 'PAS-1'
        UNION ALL SELECT 'transfer' FROM IN_TRASLADO_BODEGA_DET WHERE CODIGO_EMPRESA = 'ITC' AND CODIGO_UBICA = 'PAS-1'
        UNION ALL SELECT 'count' FROM IN_TOMA_FISICA_DET WHERE CODIGO_EMPRESA = 'ITC' AND CODIGO_UBICA = 'PAS-1'
                  AND CANTIDAD_FISCA_UM <> 0) t(x)), 'none')
  ) r(que, lineas, esperado);
SELECT pg_temp.comprueba(pg_temp.error_de($$CALL in_intercambio_importa('ITC', 'IC', 'S1', 'LOC', '2', 0, 'largo-5',
                                            '[{"b":"B1","u":"PASILLO-100","p":"P1","m":"UNI","c":"1"}]')$$)
                         = 'P0001 Lectura B1/PASILLO-100/P1/UNI: la ubicación no existe en la bodega',
                         'a location longer than its column is refused');
