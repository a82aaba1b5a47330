-- Checks of the inventory catalogue tables on a copy of the central template: the saves the
-- forms call, the keys of every code, what goes with a deleted warehouse or movement type, and
-- the product's keys to its catalogues. Run by ./qev test inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('PRU', 'Prueba, S.A.', '1');
INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('PRU', 'S1', 'Uno'), ('PRU', 'S2', 'Dos');
INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO,
                                TIPO_MOVIMIENTO, SUGERENCIA_DE_COMPRA)
VALUES ('PRU', 'ECO', 'Compra', 'E', 1);

-- The warehouse save passes no transfer number: the form's guarded update writes it.
SELECT pg_temp.comprueba_fila(p.proargnames = '{modo_abc,codigo_empresa,codigo_bodega,descripcion_bodega,direccion_bodega,telefono_bodega,responsable_bodega,codigo_barras,estado_bodega,bodega_para_facturar}',
                              'parameters of abc_in_bodega: ' || p.proargnames::text)
  FROM pg_proc p WHERE p.proname = 'abc_in_bodega';
CALL abc_in_bodega(modo_abc => 1, codigo_empresa => 'PRU', codigo_bodega => 'B1', descripcion_bodega => 'Central',
                   estado_bodega => 'A', bodega_para_facturar => 'S');
SELECT pg_temp.comprueba_fila(ULTIMO_TRASLADO = 0 AND CODIGO_BARRAS IS NULL, 'a new warehouse starts at transfer 0')
  FROM IN_BODEGA WHERE CODIGO_BODEGA = 'B1';
INSERT INTO IN_BODEGA_SUCURSAL VALUES ('PRU', 'B1', 'S1');
SELECT pg_temp.comprueba(pg_temp.estado_de($$INSERT INTO IN_BODEGA_SUCURSAL VALUES ('PRU', 'B1', 'S9')$$) = '23503',
                         'a warehouse branch must exist');
INSERT INTO IN_UBICACION VALUES ('PRU', 'B1', 'ESTANTE-10', 'Estante', NULL, 'A');
SELECT pg_temp.comprueba(pg_temp.estado_de($$INSERT INTO IN_UBICACION VALUES ('PRU', 'B1', 'ESTANTE-100', 'X', NULL, 'A')$$) = '22001',
                         'a location code has ten characters');
INSERT INTO IN_CORRELATIVO_MOVIMIENTO VALUES ('PRU', 'B1', 'ECO', 7);
SELECT pg_temp.comprueba(pg_temp.estado_de($$CALL abc_in_bodega(modo_abc => 2, codigo_empresa => 'PRU', codigo_bodega => 'B1')$$) = '23503',
                         'a warehouse with branches or locations is not deleted by its save alone');
DELETE FROM IN_BODEGA_SUCURSAL; DELETE FROM IN_UBICACION;
CALL abc_in_bodega(modo_abc => 2, codigo_empresa => 'PRU', codigo_bodega => 'B1');
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM IN_CORRELATIVO_MOVIMIENTO), 'the counters go with their warehouse');

CALL abc_in_bodega(modo_abc => 1, codigo_empresa => 'PRU', codigo_bodega => 'B1', descripcion_bodega => 'Central',
                   estado_bodega => 'A', bodega_para_facturar => 'S');
INSERT INTO IN_CORRELATIVO_MOVIMIENTO VALUES ('PRU', 'B1', 'ECO', 7);
CALL abc_in_tipo_movimiento(modo_abc => 2, codigo_empresa => 'PRU', codigo_tipo_movimiento => 'ECO');
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM IN_CORRELATIVO_MOVIMIENTO), 'the counters go with their movement type');

-- A movement type's direction goes quoted, its suggestion as a number.
CALL abc_in_tipo_movimiento(modo_abc => 1, codigo_empresa => 'PRU', codigo_tipo_movimiento => 'SVT',
                            descripcion_tipo_movimiento => 'Venta', descripcion_corta_tipo_movimiento => NULL,
                            tipo_movimiento => 'S', sugerencia_de_compra => 0, estado_tipo_movimiento => 'A');
SELECT pg_temp.comprueba_fila(TIPO_MOVIMIENTO = 'S' AND SUGERENCIA_DE_COMPRA = 0, 'an exit type is stored')
  FROM IN_TIPO_MOVIMIENTO WHERE CODIGO_TIPO_MOVIMIENTO = 'SVT';

-- Sub-code types: a blank gender is one blank; a level's component must exist.
CALL abc_in_tipo_valor(modo_abc => 1, codigo_empresa => 'PRU', codigo_tipo_valor => 'TAL',
                       descripcion_tipo_valor => 'Tallas', titulo_valor => 'Talla');
CALL abc_in_tipo_subcodigo(modo_abc => 1, codigo_empresa => 'PRU', codigo_tipo_subcodigo => 'CO1',
                           descripcion_tipo_subcodigo => 'Compuesto', tipo_subcodigo => 'CO', genero => ' ',
                           tpo_nivel1 => NULL, nivel1 => NULL, tpo_nivel2 => 'V', nivel2 => 'TAL',
                           estado_tipo_subcodigo => 'A');
SELECT pg_temp.comprueba_fila(GENERO IS NOT NULL AND octet_length(GENERO::text) = 0 AND concat(GENERO) = ' '
                              AND TPO_NIVEL1 IS NULL AND NIVEL2 = 'TAL', 'a blank gender is stored as one blank')
  FROM IN_TIPO_SUBCODIGO WHERE CODIGO_TIPO_SUBCODIGO = 'CO1';
SELECT pg_temp.comprueba(pg_temp.error_de($$CALL abc_in_tipo_subcodigo(modo_abc => 3, codigo_empresa => 'PRU',
                             codigo_tipo_subcodigo => 'CO1', descripcion_tipo_subcodigo => 'X', tipo_subcodigo => 'CO',
                             tpo_nivel3 => 'V', nivel3 => 'NOP', estado_tipo_subcodigo => 'A')$$) LIKE '%fk_in_tipo_subcodigo_nivel3%',
                         'a level names an existing component');
SELECT pg_temp.comprueba(pg_temp.estado_de($$CALL abc_in_tipo_valor(modo_abc => 2, codigo_empresa => 'PRU', codigo_tipo_valor => 'TAL')$$) = '23503',
                         'a component a sub-code type uses is not deleted');

-- Component values: one row per value code.
INSERT INTO IN_VALOR_SUBCODIGO VALUES ('PRU', 'TAL', 'S', 1, 'Pequeña', 'A');
SELECT pg_temp.comprueba(pg_temp.estado_de($$INSERT INTO IN_VALOR_SUBCODIGO VALUES ('PRU', 'TAL', 'S', 2, 'Otra', 'A')$$) = '23505',
                         'a value occurs once in its component');

-- The product's catalogue keys; a brand a product uses cannot be deleted.
CALL abc_in_tipo_producto(modo_abc => 1, codigo_empresa => 'PRU', codigo_tipo_prod => 'P', descripcion_tipo_prod => 'Prod',
                          descripcion_corta_tipo_prod => NULL, decimal_en_cantidad => 0, decimal_en_precio => 2,
                          tipo_producto => 'P', tipo_venta_producto => 'N', estado_tipo_prod => 'A');
CALL abc_in_familia(modo_abc => 1, codigo_empresa => 'PRU', codigo_familia => 'F1', descripcion_familia => 'Familia',
                    descripcion_corta_familia => NULL, estado_familia => 'A');
INSERT INTO IN_SUBFAMILIA VALUES ('PRU', 'F1', 'S1', 'Sub', NULL, 'A');
CALL abc_in_marca(modo_abc => 1, codigo_empresa => 'PRU', codigo_marca => 'M1', descripcion_marca => 'Marca',
                  descripcion_corta_marca => NULL, estado_marca => 'A');
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, SUGERENCIA_COMPRA, CODIGO_TIPO_PROD,
                         CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)
VALUES ('PRU', 'P1', 'Producto', 'E', 'P', 'CO1', 'F1', 'S1', 'M1');
SELECT pg_temp.comprueba(pg_temp.estado_de($$CALL abc_in_marca(modo_abc => 2, codigo_empresa => 'PRU', codigo_marca => 'M1')$$) = '23503',
                         'a brand a product uses is not deleted');
SELECT pg_temp.comprueba(pg_temp.estado_de($$DELETE FROM IN_SUBFAMILIA$$) = '23503',
                         'a sub-family a product uses is not deleted');
SELECT pg_temp.comprueba(pg_temp.error_de($$UPDATE IN_PRODUCTO SET CODIGO_MARCA = 'M9'$$) LIKE '%fk_in_producto_marca%',
                         'a product names an existing brand');
SELECT pg_temp.comprueba(pg_temp.error_de($$UPDATE IN_PRODUCTO SET CODIGO_SUBFAMILIA = 'S9'$$) LIKE '%fk_in_producto_subfamilia%',
                         'a product names an existing sub-family of its family');
SELECT pg_temp.comprueba(pg_temp.error_de($$UPDATE IN_PRODUCTO SET CODIGO_TIPO_SUBCODIGO = 'XX'$$) LIKE '%fk_in_producto_tipo_subcodigo%',
                         'a product names an existing sub-code type');
SELECT pg_temp.comprueba(bool_and(convalidated), 'the product keys are checked on a database without older products')
  FROM pg_constraint WHERE conname IN ('fk_in_producto_tipo_subcodigo', 'fk_in_producto_familia',
                                       'fk_in_producto_subfamilia', 'fk_in_producto_marca');
