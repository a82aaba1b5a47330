-- Checks of the general-definitions tables on a copy of the central template: the saves of
-- companies and branches, what goes with a deleted row, and who may write the user tables.
-- Run by ./qev test inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

GRANT EXECUTE ON FUNCTION pg_temp.comprueba(boolean, text), pg_temp.estado_de(text) TO PUBLIC;

CREATE ROLE qev_pru_gn_usr LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_pru_gn_adm LOGIN IN ROLE qev_administradores;
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM)
VALUES ('qev_pru_gn_usr', 'Usuario', 'De prueba', 1);

-- The company save, as the programs call it, by a plain user
SELECT pg_temp.comprueba_fila(p.proargnames = '{modo_abc,codigo_empresa,nombre_empresa,nombre_corto_empresa,nit_empresa,direccion_empresa,telefono_empresa,estado_empresa}',
                              'parameters of abc_gn_empresa: ' || p.proargnames::text)
  FROM pg_proc p WHERE p.proname = 'abc_gn_empresa';

SET SESSION AUTHORIZATION qev_pru_gn_usr;
CALL abc_gn_empresa(modo_abc => 1, codigo_empresa => 'PRU', nombre_empresa => 'Prueba, S.A.',
                    nombre_corto_empresa => NULL, nit_empresa => '123456-7',
                    direccion_empresa => 'Zona 1', telefono_empresa => NULL, estado_empresa => 'A');
RESET SESSION AUTHORIZATION;
INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('qev_pru_gn_usr', 'PRU');
SET SESSION AUTHORIZATION qev_pru_gn_usr;
SELECT pg_temp.comprueba_fila(concat(CODIGO_EMPRESA) = 'PRU  ' AND NIT_EMPRESA = '123456-7',
                              'mode 1 adds the company, its code blank-padded')
  FROM GN_EMPRESA WHERE CODIGO_EMPRESA = 'PRU';
CALL abc_gn_empresa(modo_abc => 3, codigo_empresa => 'PRU', nombre_empresa => 'Prueba Dos, S.A.',
                    nombre_corto_empresa => 'Prueba', nit_empresa => '123456-7',
                    direccion_empresa => NULL, telefono_empresa => '2222-0000', estado_empresa => 'I');
SELECT pg_temp.comprueba_fila(NOMBRE_EMPRESA = 'Prueba Dos, S.A.' AND NOMBRE_CORTO_EMPRESA = 'Prueba'
                              AND DIRECCION_EMPRESA IS NULL AND ESTADO_EMPRESA = 'I',
                              'mode 3 changes the company')
  FROM GN_EMPRESA WHERE CODIGO_EMPRESA = 'PRU';
SELECT pg_temp.comprueba(pg_temp.estado_de($$CALL abc_gn_empresa(modo_abc => 1, codigo_empresa => 'PRU',
                             nombre_empresa => 'Otra', nit_empresa => '1', estado_empresa => 'A')$$) = '23505',
                         'adding an existing company is a duplicate key');
SELECT pg_temp.comprueba(pg_temp.estado_de($$CALL abc_gn_empresa(modo_abc => 3, codigo_empresa => 'PRU',
                             nombre_empresa => 'Otra', nit_empresa => '1', estado_empresa => 'X')$$) = '23514',
                         'the state is A or I');

-- The logo goes with its company, which the form deletes first.
INSERT INTO GN_EMPRESA_IMAGEN (CODIGO_EMPRESA, TIPO_ARCHIVO, IMAGEN) VALUES ('PRU', 'BMP', '\x424d'::bytea);
CALL abc_gn_empresa(modo_abc => 2, codigo_empresa => 'PRU');
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM GN_EMPRESA WHERE CODIGO_EMPRESA = 'PRU')
                         AND NOT EXISTS (SELECT FROM GN_EMPRESA_IMAGEN WHERE CODIGO_EMPRESA = 'PRU'),
                         'mode 2 deletes the company and its logo');
RESET SESSION AUTHORIZATION;

-- Branches, their points of sale, drawers and income counters
SET SESSION AUTHORIZATION qev_pru_gn_usr;
CALL abc_gn_empresa(modo_abc => 1, codigo_empresa => 'PRU', nombre_empresa => 'Prueba, S.A.',
                    nit_empresa => '123456-7', estado_empresa => 'A');
RESET SESSION AUTHORIZATION;
INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('qev_pru_gn_usr', 'PRU');
SET SESSION AUTHORIZATION qev_pru_gn_usr;
CALL abc_gn_sucursal(modo_abc => 1, codigo_empresa => 'PRU', codigo_sucursal => 'S1',
                     nombre_sucursal => 'Sucursal uno', nombre_corto_sucursal => NULL,
                     direccion_sucursal => NULL, telefono_sucursal => NULL, estado_sucursal => 'A');
CALL abc_gn_sucursal(modo_abc => 3, codigo_empresa => 'PRU', codigo_sucursal => 'S1',
                     nombre_sucursal => 'Sucursal Uno', nombre_corto_sucursal => 'Uno',
                     direccion_sucursal => 'Zona 4', telefono_sucursal => NULL, estado_sucursal => 'A');
SELECT pg_temp.comprueba_fila(NOMBRE_CORTO_SUCURSAL = 'Uno' AND DIRECCION_SUCURSAL = 'Zona 4', 'mode 3 changes the branch')
  FROM GN_SUCURSAL WHERE CODIGO_EMPRESA = 'PRU' AND CODIGO_SUCURSAL = 'S1';

INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)
VALUES ('PRU', 'GTQ', 'Quetzal', 'Q', 1);
INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA)
VALUES ('PRU', 'S1', 'A', 'Facturas', 'A', 'S');
INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE,
                            NOMBRE_PC, RESPONSABLE_PUNTO_VENTA, ESTADO_PUNTO_VENTA)
VALUES ('PRU', 'S1', 'C1', 'F', 'A', 'CAJA1', 'Cajero uno', 'A'),
       ('PRU', 'S1', 'C2', 'A', 'A', 'CAJA2', 'Cajero dos', 'A');
INSERT INTO GN_PUNTO_VENTA_GAVETA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA,
                                   DESCRIPCION_CAJA, MONTO_INICIAL)
VALUES ('PRU', 'S1', 'C1', 'GTQ', 'Gaveta', 100.00),
       ('PRU', 'S1', 'C2', 'GTQ', 'Gaveta', 50.00);
SELECT pg_temp.comprueba(pg_temp.estado_de($$INSERT INTO GN_PUNTO_VENTA_GAVETA VALUES
                             ('PRU', 'S1', 'C1', 'USD', 'Dólares', 0)$$) = '23503',
                         'a drawer names a currency of the company');
SELECT pg_temp.comprueba(pg_temp.estado_de($$UPDATE GN_PUNTO_VENTA_GAVETA SET MONTO_INICIAL = -1$$) = '23514',
                         'an opening amount is not negative');
INSERT INTO IN_TIPO_INGRESO (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO)
VALUES ('PRU', 'LOC', 'Compras locales');
SELECT in_fija_correlativo_ing('PRU', 'S1', 'LOC', 12, NULL);

-- An income type goes with its counters at 0; one whose counter handed out numbers stays.
INSERT INTO IN_TIPO_INGRESO (CODIGO_EMPRESA, CODIGO_TIPO_INGRESO, DESCRIPCION_TIPO_INGRESO)
VALUES ('PRU', 'IMP', 'Importaciones');
SELECT in_fija_correlativo_ing('PRU', 'S1', 'IMP', 0, NULL);
SELECT pg_temp.comprueba_fila(error_de = 'P0001 No se puede eliminar el tipo de ingreso LOC: la sucursal S1 ya utilizó sus'
                                         ' correlativos (último número 12).',
                              'a type whose counter handed out numbers is not deleted: ' || error_de)
  FROM pg_temp.error_de($$CALL abc_in_tipo_ingreso(modo_abc => 2, codigo_empresa => 'PRU', codigo_tipo_ingreso => 'LOC')$$);
CALL abc_in_tipo_ingreso(modo_abc => 2, codigo_empresa => 'PRU', codigo_tipo_ingreso => 'IMP');
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM IN_TIPO_INGRESO WHERE CODIGO_TIPO_INGRESO = 'IMP')
                         AND NOT EXISTS (SELECT FROM IN_CORRELATIVO_INGRESO WHERE CODIGO_TIPO_INGRESO = 'IMP')
                         AND EXISTS (SELECT FROM IN_CORRELATIVO_INGRESO WHERE CODIGO_TIPO_INGRESO = 'LOC'
                                       AND ULTIMO_NUM_INGRESO = 12),
                         'a type goes with its counters at 0, the others stay');

-- Deleting one point of sale takes its drawers with it.
DELETE FROM GN_PUNTO_VENTA WHERE CODIGO_EMPRESA = 'PRU' AND CODIGO_SUCURSAL = 'S1' AND CODIGO_PUNTO_VENTA = 'C2';
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM GN_PUNTO_VENTA_GAVETA WHERE CODIGO_PUNTO_VENTA = 'C2'),
                         'the drawers go with their point of sale');

-- A branch with points of sale is refused; the branch form deletes drawers and points first.
SELECT pg_temp.comprueba(pg_temp.estado_de($$CALL abc_gn_sucursal(modo_abc => 2, codigo_empresa => 'PRU',
                             codigo_sucursal => 'S1')$$) = '23503',
                         'a branch with points of sale is not deleted by itself');
DELETE FROM GN_PUNTO_VENTA_GAVETA WHERE CODIGO_EMPRESA = 'PRU' AND CODIGO_SUCURSAL = 'S1';
DELETE FROM GN_PUNTO_VENTA WHERE CODIGO_EMPRESA = 'PRU' AND CODIGO_SUCURSAL = 'S1';
CALL abc_gn_serie(modo_abc => 2, codigo_empresa => 'PRU', codigo_sucursal => 'S1', codigo_serie => 'A');
CALL abc_gn_sucursal(modo_abc => 2, codigo_empresa => 'PRU', codigo_sucursal => 'S1');
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM GN_SUCURSAL WHERE CODIGO_EMPRESA = 'PRU')
                         AND NOT EXISTS (SELECT FROM IN_CORRELATIVO_INGRESO WHERE CODIGO_EMPRESA = 'PRU'),
                         'the income counters go with their branch');
RESET SESSION AUTHORIZATION;

-- Users and their companies are written by administrators only.
SET SESSION AUTHORIZATION qev_pru_gn_usr;
SELECT pg_temp.comprueba(pg_temp.estado_de($$INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM)
                             VALUES ('qev_pru_gn_usr', 'Yo', 'Mismo', 1)$$) = '42501',
                         'a user cannot give himself rights');
SELECT pg_temp.comprueba(count(*) = 1, 'a user reads the users') FROM GN_USUARIO;
RESET SESSION AUTHORIZATION;

INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('ADM', 'Administrada', '1');
SET SESSION AUTHORIZATION qev_pru_gn_adm;
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM, PERMITE_OPE,
                        PERMITE_AUT, PERMITE_IMP, PERMITE_COS)
VALUES ('qev_pru_gn_otro', 'Usuario', 'De prueba', 0, 1, 0, 0, 0);
INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('qev_pru_gn_otro', 'ADM');
UPDATE GN_USUARIO SET PERMITE_AUT = 1 WHERE USUARIO = 'qev_pru_gn_otro';
SELECT pg_temp.comprueba(pg_temp.estado_de($$UPDATE GN_USUARIO SET PERMITE_COS = 2$$) = '23514',
                         'a right is 1 or 0');
-- The user form deletes the user before the user's companies.
DELETE FROM GN_USUARIO WHERE USUARIO = 'qev_pru_gn_otro';
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM GN_USUARIO_EMPRESA WHERE USUARIO = 'qev_pru_gn_otro'),
                         'the user''s companies go with the user');
RESET SESSION AUTHORIZATION;

SET SESSION AUTHORIZATION qev_pru_gn_usr;
SELECT pg_temp.comprueba(pg_temp.estado_de($$DELETE FROM GN_USUARIO_EMPRESA$$) = '42501',
                         'a user cannot remove company rights');
RESET SESSION AUTHORIZATION;

-- Products, their units and the default unit per use
SET SESSION AUTHORIZATION qev_pru_gn_usr;
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_CANTIDAD)
VALUES ('PRU', 'ABA', 'Abarrotes', 0);
SELECT pg_temp.comprueba(pg_temp.estado_de($$UPDATE IN_TIPO_PRODUCTO SET DECIMAL_EN_PRECIO = 6$$) = '23514',
                         'decimals are 0 to 5');
INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)
SELECT e, 'SIN', 'Sin subcódigos', 'NO' FROM (VALUES ('PRU')) AS v(e);
INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) SELECT e, 'F', 'Familia' FROM (VALUES ('PRU')) AS v(e);
INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)
SELECT e, 'F', 'SF', 'Subfamilia' FROM (VALUES ('PRU')) AS v(e);
INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) SELECT e, 'M', 'Marca' FROM (VALUES ('PRU')) AS v(e);
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, SUGERENCIA_COMPRA,
                         CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)
VALUES ('PRU', 'P1', 'Producto uno', 'E', 'ABA', 'SIN', 'F', 'SF', 'M');
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION)
VALUES ('PRU', 'P1', 'UNI', 'Unidad Stock', 1),
       ('PRU', 'P1', 'CAJ', 'Caja', 12);
INSERT INTO IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, USO_UM)
VALUES ('PRU', 'P1', 'UNI', 'FACT '),
       ('PRU', 'P1', 'CAJ', 'INVC ');
SELECT pg_temp.comprueba_fila(CODIGO_UM = 'UNI' AND USO_UM = 'FACT ' AND octet_length(concat(USO_UM)) = 5,
                              'a use is found without its padding and kept with it')
  FROM IN_PRODUCTO_UM_FUNCION WHERE CODIGO_EMPRESA = 'PRU' AND CODIGO_PRODUCTO = 'P1' AND USO_UM = 'FACT';
SELECT pg_temp.comprueba(pg_temp.estado_de($$INSERT INTO IN_PRODUCTO_UM_FUNCION VALUES ('PRU', 'P1', 'XXXX ', 'UNI')$$) = '23514',
                         'only the known uses');
SELECT pg_temp.comprueba(pg_temp.estado_de($$INSERT INTO IN_PRODUCTO_UM_FUNCION VALUES ('PRU', 'P1', 'FACT ', 'CAJ')$$) = '23505',
                         'one default unit per use');
-- The product form deletes a unit on its own and leaves its use row to the next save.
DELETE FROM IN_PRODUCTO_UM WHERE CODIGO_EMPRESA = 'PRU' AND CODIGO_PRODUCTO = 'P1' AND CODIGO_UM = 'CAJ';
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM IN_PRODUCTO_UM_FUNCION WHERE CODIGO_UM = 'CAJ'),
                         'the use row goes with its unit');
-- Units are left to the product's own delete (its save: the users have no DELETE of products).
CALL abc_in_producto(modo_abc => 2, codigo_empresa => 'PRU', codigo_producto => 'P1');
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM IN_PRODUCTO_UM) AND NOT EXISTS (SELECT FROM IN_PRODUCTO_UM_FUNCION),
                         'units and uses go with their product');
RESET SESSION AUTHORIZATION;

-- Types kept exactly as the programs format them
SELECT pg_temp.comprueba_filas(9, format_type(atttypid, atttypmod) = tipo, c || ' is ' || tipo || ', not ' || format_type(atttypid, atttypmod))
  FROM (VALUES ('gn_punto_venta_gaveta', 'monto_inicial', 'numeric(16,2)'),
               ('gn_cliente', 'limite_credito_cliente', 'numeric(19,4)'),
               ('gn_cliente', 'saldo_cliente', 'numeric(19,4)'),
               ('gn_proveedor', 'saldo_proveedor', 'numeric(19,4)'),
               ('gn_proveedor', 'codigo_proveedor', 'integer'),
               ('fa_parametro', 'prov_ingreso_devol', 'integer'),
               ('in_producto_um_funcion', 'uso_um', 'character(5)'),
               ('gn_moneda', 'tasa_equivalente_a_base', 'numeric(13,7)'),
               ('gn_usuario', 'permite_adm', 'smallint')) AS t(tabla, c, tipo)
  JOIN pg_attribute a ON a.attrelid = t.tabla::regclass AND a.attname = t.c;

-- Every table of these files says what it holds.
SELECT pg_temp.comprueba_filas(126, obj_description(c.oid, 'pg_class') IS NOT NULL, c.relname || ' has a comment')
  FROM pg_class c
 WHERE c.relnamespace = 'public'::regnamespace AND c.relkind = 'r' AND c.relname ~ '^(gn|in|fa|tmp)_';
