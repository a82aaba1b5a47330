-- A garment of the size and colour sub-code type: sizes of the component TAL by the brand's
-- colours, with sub-code barcodes, its units and a supplier's conditions.
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, DESCRIPCION_CORTA_PRODUCTO,
                         CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR, ESTADO_PRODUCTO, TIPO_COSTO, COSTO_PROMEDIO,
                         COSTO_ACTIVO, ORIGEN_PRODUCTO, SUGERENCIA_COMPRA, TPO_TIEMPO_DISPONIBLE,
                         MIN_TIEMPO_DISPONIBLE, MAX_TIEMPO_DISPONIBLE, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO,
                         CODIGO_BARRAS_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA, EXENTO_IVA,
                         DESCUENTO_PRODUCTO, PRODUCTO_COMPUESTO)
VALUES ('TLE', 'CAM001', 'Camisa polo de algodón, Moda Urbana', 'Camisa polo',
        '7409900000012', 'MU-POLO', 'A', 'P', 65.0000000000, 0, 'I', 'E', 'M', 1, 3,
        'ABA', 'TYC', 'S', 'ROP', 'CAM', 'MOD', 'N', 0, 'N');

INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM,
                            DESCRIPCION_CORTA_UM, FACTOR_CONVERSION, ESTADO_UM)
VALUES ('TLE', 'CAM001', 'UNI', 'Unidad Stock',            'Stock',  1, 'A'),
       ('TLE', 'CAM001', 'DOC', 'Docena (caja de 12)',     'Docena', 12, 'A');
INSERT INTO IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, USO_UM)
VALUES ('TLE', 'CAM001', 'DOC', 'INVC '),
       ('TLE', 'CAM001', 'UNI', 'FACT ');

-- Through the sub-code save, which forms the joined codes and the barcodes.
CALL abc_in_producto_subcodigo(modo_abc => 1, codigo_empresa => 'TLE', codigo_producto => 'CAM001',
                               subcodigo_n1 => 'S', subcodigo_n2 => 'NE', estado_subcodigo => 'A',
                               codigo_barras => '7409900000012', codigo_barras_subcodigo => 'S');
CALL abc_in_producto_subcodigo(modo_abc => 1, codigo_empresa => 'TLE', codigo_producto => 'CAM001',
                               subcodigo_n1 => 'S', subcodigo_n2 => 'BL', estado_subcodigo => 'A',
                               codigo_barras => '7409900000012', codigo_barras_subcodigo => 'S');
CALL abc_in_producto_subcodigo(modo_abc => 1, codigo_empresa => 'TLE', codigo_producto => 'CAM001',
                               subcodigo_n1 => 'M', subcodigo_n2 => 'NE', estado_subcodigo => 'A',
                               codigo_barras => '7409900000012', codigo_barras_subcodigo => 'S');
CALL abc_in_producto_subcodigo(modo_abc => 1, codigo_empresa => 'TLE', codigo_producto => 'CAM001',
                               subcodigo_n1 => 'M', subcodigo_n2 => 'RO', estado_subcodigo => 'A',
                               codigo_barras => '7409900000012', codigo_barras_subcodigo => 'S');
CALL abc_in_producto_subcodigo(modo_abc => 1, codigo_empresa => 'TLE', codigo_producto => 'CAM001',
                               subcodigo_n1 => 'L', subcodigo_n2 => 'BL', estado_subcodigo => 'I',
                               codigo_barras => '7409900000012', codigo_barras_subcodigo => 'S');

INSERT INTO IN_PRODUCTO_PROVEEDOR (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_PROVEEDOR, MINIMO_COMPRA,
                                   MULTIPLO_COMPRA, CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR,
                                   TPO_TIEMPO_ENTREGA, TIEMPO_ENTREGA, FECHA_ULTIMA_COMPRA, RELACION_VIGENTE)
VALUES ('TLE', 'CAM001', 3, 24, 12, NULL, 'IMP-POLO-MU', 'M', 2, '2024-03-11 11:00:00', 1);
