-- Checks of the product tables and saves on a copy of the central template: the product save
-- in its three modes, the sub-code save, the one use per unit, the associated products, the
-- picture and the empty stock view. Run by ./qev test inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

-- The checks' login keeps the catalogues and sees costs.
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM, PERMITE_COS)
VALUES (qev_usuario(), 'Quien', 'Prueba', 1, 1);

INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('PRP', 'Productos', '1');
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('PRP', 'PRO', 'Productos');
-- The catalogues the product names.
SELECT pg_temp.catalogo_productos('PRP');

-- A catalogue code that names no row is refused by its key.
SELECT pg_temp.comprueba(pg_temp.estado_de($$CALL abc_in_producto(modo_abc => 1, codigo_empresa => 'PRP',
                             codigo_producto => 'PX', descripcion_producto => 'x', sugerencia_compra => 'P',
                             codigo_tipo_prod => 'PRO', codigo_tipo_subcodigo => 'SIN', codigo_familia => 'FAM',
                             codigo_subfamilia => 'SUB', codigo_marca => 'NADA')$$) = '23503',
                         'a brand that names no row is refused');

-- The product save, by name as the form sends it
CALL abc_in_producto(modo_abc => 1, codigo_empresa => 'PRP', codigo_producto => 'P1', descripcion_producto => 'Uno',
                     estado_producto => 'A', tipo_costo => 'S', costo_activo => 12.5, sugerencia_compra => 'P',
                     codigo_tipo_prod => 'PRO', codigo_tipo_subcodigo => 'SIN', codigo_familia => 'FAM',
                     codigo_subfamilia => 'SUB', codigo_marca => 'MAR', codigo_barras => '740');
SELECT pg_temp.comprueba_fila(COSTO_ACTIVO = 12.5 AND PRODUCTO_COMPUESTO = 'N' AND EXENTO_IVA = 'N'
                              AND CODIGO_BARRAS_SUBCODIGO = 'N', 'mode 1 adds the product; compuesto defaults to N')
  FROM IN_PRODUCTO WHERE CODIGO_PRODUCTO = 'P1';
CALL abc_in_producto(modo_abc => 3, codigo_empresa => 'PRP', codigo_producto => 'P1', descripcion_producto => 'Uno bis',
                     estado_producto => 'I', tipo_costo => 'S', sugerencia_compra => 'P', codigo_tipo_prod => 'PRO',
                     codigo_tipo_subcodigo => 'SIN', codigo_familia => 'FAM', codigo_subfamilia => 'SUB',
                     codigo_marca => 'MAR', producto_compuesto => 'S', codigo_barras => '740');
SELECT pg_temp.comprueba_fila(COSTO_ACTIVO = 12.5 AND DESCRIPCION_PRODUCTO = 'Uno bis' AND ESTADO_PRODUCTO = 'I'
                              AND PRODUCTO_COMPUESTO = 'S', 'mode 3 without a cost keeps the stored one')
  FROM IN_PRODUCTO WHERE CODIGO_PRODUCTO = 'P1';
SELECT pg_temp.comprueba(pg_temp.error_de($$CALL abc_in_producto(modo_abc => 3, codigo_empresa => 'PRP',
                             codigo_producto => 'NADA', descripcion_producto => 'x')$$)
                         = 'P0001 No existe el registro que desea modificar', 'mode 3 of a missing product');

-- One use per unit, one unit per use
INSERT INTO IN_PRODUCTO_UM VALUES ('PRP', 'P1', 'UNI', 'Unidad', NULL, 1, 'A'), ('PRP', 'P1', 'CAJ', 'Caja', NULL, 12, 'A');
INSERT INTO IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, USO_UM) VALUES ('PRP', 'P1', 'UNI', 'FACT ');
SELECT pg_temp.comprueba(pg_temp.estado_de($$INSERT INTO IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, CODIGO_PRODUCTO,
                             CODIGO_UM, USO_UM) VALUES ('PRP', 'P1', 'UNI', 'INVC ')$$) = '23505', 'a unit holds one use');
SELECT pg_temp.comprueba(pg_temp.estado_de($$INSERT INTO IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, CODIGO_PRODUCTO,
                             CODIGO_UM, USO_UM) VALUES ('PRP', 'P1', 'CAJ', 'FACT ')$$) = '23505', 'a use names one unit');

-- Sub-codes: written and deleted by their level codes
CALL abc_in_producto_subcodigo(modo_abc => 1, codigo_empresa => 'PRP', codigo_producto => 'P1',
                               subcodigo_n1 => 'M', subcodigo_n2 => 'RJ', estado_subcodigo => 'A',
                               codigo_barras => '740', codigo_barras_subcodigo => 'N');
CALL abc_in_producto_subcodigo(modo_abc => 1, codigo_empresa => 'PRP', codigo_producto => 'P1',
                               subcodigo_n1 => 'M ', subcodigo_n2 => 'RJ', estado_subcodigo => 'I',
                               codigo_barras => '740', codigo_barras_subcodigo => 'N');
SELECT pg_temp.comprueba(count(*) = 1 AND min(SUBCODIGO_PRODUCTO) = 'MRJ' AND min(ESTADO_SUBCODIGO) = 'I'
                         AND min(SUBCODIGO_BARRAS) IS NULL, 'mode 1 twice keeps one sub-code with the state sent')
  FROM IN_PRODUCTO_SUBCODIGO WHERE CODIGO_PRODUCTO = 'P1';
SELECT pg_temp.comprueba(pg_temp.error_de($$CALL abc_in_producto_subcodigo(modo_abc => 1, codigo_empresa => 'PRP',
                             codigo_producto => 'P1', subcodigo_n1 => 'MR', subcodigo_n2 => 'J')$$)
                         = 'P0001 El subcódigo MR.J tiene el mismo código (MRJ) que el subcódigo M.RJ; cambie uno de ellos',
                         'a joined code that meets another sub-code''s is refused naming both');
CALL abc_in_producto_subcodigo(modo_abc => 1, codigo_empresa => 'PRP', codigo_producto => 'P1',
                               subcodigo_n1 => 'S', subcodigo_n2 => 'AZ', codigo_barras => '740',
                               codigo_barras_subcodigo => 'S');
SELECT pg_temp.comprueba_fila(SUBCODIGO_BARRAS = '740SAZ' AND CODIGO_BARRAS = '740', 'the sub-code barcode is the product''s and the codes')
  FROM IN_PRODUCTO_SUBCODIGO WHERE CODIGO_PRODUCTO = 'P1' AND SUBCODIGO_PRODUCTO = 'SAZ';
CALL abc_in_producto(modo_abc => 1, codigo_empresa => 'PRP', codigo_producto => 'P2', descripcion_producto => 'Dos',
                     sugerencia_compra => 'P', codigo_tipo_prod => 'PRO', codigo_tipo_subcodigo => 'SIN',
                     codigo_familia => 'FAM', codigo_subfamilia => 'SUB', codigo_marca => 'MAR', codigo_barras => '740S');
SELECT pg_temp.comprueba(pg_temp.error_de($$CALL abc_in_producto_subcodigo(modo_abc => 1, codigo_empresa => 'PRP',
                             codigo_producto => 'P2', subcodigo_n1 => 'AZ', codigo_barras => '740S',
                             codigo_barras_subcodigo => 'S')$$)
                         = 'P0001 El código de barras 740SAZ del subcódigo AZ ya es del subcódigo SAZ del producto P1',
                         'a sub-code barcode is unique in the company');
CALL abc_in_producto_subcodigo(modo_abc => 2, codigo_empresa => 'PRP', codigo_producto => 'P1',
                               subcodigo_n1 => 'M', subcodigo_n2 => 'RJ', estado_subcodigo => 'I');
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM IN_PRODUCTO_SUBCODIGO WHERE SUBCODIGO_PRODUCTO = 'MRJ'),
                         'mode 2 deletes the sub-code given by its levels');
SELECT pg_temp.comprueba(pg_temp.error_de($$CALL abc_in_producto_subcodigo(modo_abc => 2, codigo_empresa => 'PRP',
                             codigo_producto => 'P1', subcodigo_n1 => 'M', subcodigo_n2 => 'RJ')$$)
                         = 'P0001 No existe el registro que desea eliminar', 'mode 2 of a missing sub-code');

-- Associated products: another product of the company, in one of its units
INSERT INTO IN_PRODUCTO_UM VALUES ('PRP', 'P2', 'UNI', 'Unidad', NULL, 1, 'A');
INSERT INTO IN_PRODUCTO_ASOCIADO VALUES ('PRP', 'P1', 'P2', 'UNI', 2);
SELECT pg_temp.comprueba(pg_temp.estado_de($$INSERT INTO IN_PRODUCTO_ASOCIADO VALUES ('PRP', 'P2', 'P2', NULL, NULL)$$) = '23514',
                         'a product is not associated with itself');
SELECT pg_temp.comprueba(pg_temp.estado_de($$INSERT INTO IN_PRODUCTO_ASOCIADO VALUES ('PRP', 'P2', 'P1', 'XX', NULL)$$) = '23503',
                         'the unit is one of the associated product''s');
SELECT pg_temp.comprueba(pg_temp.estado_de($$INSERT INTO IN_PRODUCTO_ASOCIADO VALUES ('PRP', 'P2', 'P9', NULL, NULL)$$) = '23503',
                         'the associated product exists');
SELECT pg_temp.comprueba(pg_temp.estado_de($$CALL abc_in_producto(modo_abc => 2, codigo_empresa => 'PRP', codigo_producto => 'P2')$$) = '23503',
                         'a product associated with another is not deleted');

-- Deleting a product takes its units, their uses and its picture; other child rows refuse it
INSERT INTO IN_PRODUCTO_IMAGEN VALUES ('PRP', 'P1', 'JPG', '\xffd8'::bytea);
SELECT pg_temp.comprueba(pg_temp.estado_de($$CALL abc_in_producto(modo_abc => 2, codigo_empresa => 'PRP', codigo_producto => 'P1')$$) = '23503',
                         'a product with sub-codes or associated products is not deleted by the save alone');
DELETE FROM IN_PRODUCTO_ASOCIADO WHERE CODIGO_PRODUCTO = 'P1';
DELETE FROM IN_PRODUCTO_SUBCODIGO WHERE CODIGO_PRODUCTO = 'P1';
CALL abc_in_producto(modo_abc => 2, codigo_empresa => 'PRP', codigo_producto => 'P1');
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM IN_PRODUCTO_UM WHERE CODIGO_PRODUCTO = 'P1')
                         AND NOT EXISTS (SELECT FROM IN_PRODUCTO_UM_FUNCION WHERE CODIGO_PRODUCTO = 'P1')
                         AND NOT EXISTS (SELECT FROM IN_PRODUCTO_IMAGEN WHERE CODIGO_PRODUCTO = 'P1')
                         AND NOT EXISTS (SELECT FROM IN_PRODUCTO WHERE CODIGO_PRODUCTO = 'P1'),
                         'mode 2 deletes the product with its units and picture');

-- A product never moved shows zeros
SELECT pg_temp.comprueba(count(*) > 0 AND bool_and(DISPONIBLE_PRODUCTO = 0 AND RESERVA_PRODUCTO = 0 AND TRANSITO_PRODUCTO = 0), 'a product never moved has zeros') FROM IN_PRODUCTO_EXISTENCIA;
