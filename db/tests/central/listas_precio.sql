-- Checks of the price lists on a copy of the central template: the header save and its fixed
-- columns, the prices going with their unit, and the guard against two active lists of one
-- branch with the same start date. Run by ./qev test inside a transaction that is rolled back,
-- so the guard is made to fire at each statement (SET CONSTRAINTS ... IMMEDIATE).

\set ON_ERROR_STOP 1

-- The checks' login keeps the catalogues and sees costs.
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM, PERMITE_COS)
VALUES (qev_usuario(), 'Quien', 'Prueba', 1, 1);

INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('PLP', 'Precios', '1');
INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL)
VALUES ('PLP', 'S1', 'Uno'), ('PLP', 'S2', 'Dos');
INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)
VALUES ('PLP', 'GTQ', 'Quetzal', 'Q', 1);
INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL)
VALUES ('PLP', 'PUB', 'Público', 1);
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD) VALUES ('PLP', 'PRO', 'Productos');
SELECT pg_temp.catalogo_productos('PLP');
CALL abc_in_producto(modo_abc => 1, codigo_empresa => 'PLP', codigo_producto => 'P1', descripcion_producto => 'Uno',
                     sugerencia_compra => 'P', codigo_tipo_prod => 'PRO', codigo_tipo_subcodigo => 'SIN',
                     codigo_familia => 'FAM', codigo_subfamilia => 'SUB', codigo_marca => 'MAR');
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION)
VALUES ('PLP', 'P1', 'UNI', 'Unidad', 1), ('PLP', 'P1', 'CJ', 'Caja', 12);

-- The header save, by name as the form sends it.
CALL abc_gn_lista_precio_enc(modo_abc => 1, codigo_empresa => 'PLP', codigo_lista => 'L1',
                             descripcion_lista => 'Uno', fecha_ini => '01/15/2025', iva_en_precio => 'S',
                             valor_o_margen => 'V', estado_lista => 'A');
SELECT pg_temp.comprueba_fila(FECHA_INI = DATE '2025-01-15', 'mode 1 adds the list with its month-first date')
  FROM GN_LISTA_PRECIO_ENC WHERE CODIGO_EMPRESA = 'PLP' AND CODIGO_LISTA = 'L1';
SELECT pg_temp.comprueba_filas(2, pg_temp.error_de(c.sentencia) LIKE 'P0001 No se puede cambiar%', c.que)
  FROM (VALUES ($$CALL abc_gn_lista_precio_enc(modo_abc => 3, codigo_empresa => 'PLP', codigo_lista => 'L1',
                  descripcion_lista => 'Uno', fecha_ini => '01/16/2025', iva_en_precio => 'S',
                  valor_o_margen => 'V', estado_lista => 'A')$$, 'mode 3 refuses a changed start date'),
               ($$CALL abc_gn_lista_precio_enc(modo_abc => 3, codigo_empresa => 'PLP', codigo_lista => 'L1',
                  descripcion_lista => 'Uno', fecha_ini => '01/15/2025', iva_en_precio => 'S',
                  valor_o_margen => 'M', estado_lista => 'A')$$, 'mode 3 refuses a changed kind of prices'))
       c(sentencia, que);
CALL abc_gn_lista_precio_enc(modo_abc => 3, codigo_empresa => 'PLP', codigo_lista => 'L1',
                             descripcion_lista => 'Cambiada', fecha_ini => '01/15/2025', iva_en_precio => 'N',
                             valor_o_margen => 'V', estado_lista => 'A');
SELECT pg_temp.comprueba_fila(DESCRIPCION_LISTA = 'Cambiada' AND IVA_EN_PRECIO = 'N', 'mode 3 changes the rest')
  FROM GN_LISTA_PRECIO_ENC WHERE CODIGO_EMPRESA = 'PLP' AND CODIGO_LISTA = 'L1';

-- A price keeps four decimals; a unit's delete takes its prices, a product's delete too.
INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM,
                                 CODIGO_NIVEL_PRECIO, PRECIO_VENTA)
VALUES ('PLP', 'L1', 'GTQ', 'P1', 'UNI', 'PUB', 1.23456), ('PLP', 'L1', 'GTQ', 'P1', 'CJ', 'PUB', 14);
SELECT pg_temp.comprueba_fila(PRECIO_VENTA = 1.2346, 'a price is money, four decimals')
  FROM GN_LISTA_PRECIO_DET WHERE CODIGO_EMPRESA = 'PLP' AND CODIGO_UM = 'UNI';
SELECT pg_temp.comprueba(pg_temp.estado_de($$INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA,
                             CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_NIVEL_PRECIO)
                             VALUES ('PLP', 'L1', 'GTQ', 'P1', 'NADA', 'PUB')$$) = '23503',
                         'a price of a unit the product does not have is refused');
DELETE FROM IN_PRODUCTO_UM WHERE CODIGO_EMPRESA = 'PLP' AND CODIGO_PRODUCTO = 'P1' AND CODIGO_UM = 'CJ';
SELECT pg_temp.comprueba(count(*) = 1, 'a unit''s delete takes its prices')
  FROM GN_LISTA_PRECIO_DET WHERE CODIGO_EMPRESA = 'PLP';
CALL abc_in_producto(modo_abc => 2, codigo_empresa => 'PLP', codigo_producto => 'P1');
SELECT pg_temp.comprueba(count(*) = 0, 'a product''s delete takes its prices')
  FROM GN_LISTA_PRECIO_DET WHERE CODIGO_EMPRESA = 'PLP';

-- The tie guard, as a table: L1 is active since 15/01/2025 at S1.
INSERT INTO GN_LISTA_PRECIO_SUCURSAL VALUES ('PLP', 'L1', 'S1');
SET CONSTRAINTS ALL IMMEDIATE;
INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, ESTADO_LISTA)
VALUES ('PLP', 'MISMA', 'Misma fecha', DATE '2025-01-15', 'A'),
       ('PLP', 'INACT', 'Misma fecha, inactiva', DATE '2025-01-15', 'I'),
       ('PLP', 'OTRA', 'Otra fecha', DATE '2025-01-16', 'A');
SELECT pg_temp.comprueba_filas(5, pg_temp.error_de(c.sentencia) = c.esperado, c.que)
  FROM (VALUES ($$INSERT INTO GN_LISTA_PRECIO_SUCURSAL VALUES ('PLP', 'MISMA', 'S1')$$,
                'P0001 Ya existe la lista L1 vigente desde 15/01/2025 para la sucursal S1.',
                'an active list of the same branch and date is refused'),
               ($$INSERT INTO GN_LISTA_PRECIO_SUCURSAL VALUES ('PLP', 'INACT', 'S1')$$, 'ok',
                'an inactive list of the same date is let through'),
               ($$INSERT INTO GN_LISTA_PRECIO_SUCURSAL VALUES ('PLP', 'MISMA', 'S2')$$, 'ok',
                'another branch is let through'),
               ($$INSERT INTO GN_LISTA_PRECIO_SUCURSAL VALUES ('PLP', 'OTRA', 'S1')$$, 'ok',
                'another date is let through'),
               ($$UPDATE GN_LISTA_PRECIO_ENC SET ESTADO_LISTA = 'A' WHERE CODIGO_EMPRESA = 'PLP' AND CODIGO_LISTA = 'INACT'$$,
                'P0001 Ya existe la lista L1 vigente desde 15/01/2025 para la sucursal S1.',
                'activating an inactive list of the same date is refused'))
       c(sentencia, esperado, que);
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM GN_LISTA_PRECIO_SUCURSAL
                                      WHERE CODIGO_EMPRESA = 'PLP' AND CODIGO_LISTA = 'MISMA' AND CODIGO_SUCURSAL = 'S1'),
                         'the refused branch row is not written');

-- Two new lists saved in one transaction are checked at its end, with all their rows in place.
SET CONSTRAINTS ALL DEFERRED;
SELECT pg_temp.comprueba(pg_temp.error_de($$
    WITH e AS (INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI)
               VALUES ('PLP', 'N1', 'Nueva 1', DATE '2026-03-01'), ('PLP', 'N2', 'Nueva 2', DATE '2026-03-01')
               RETURNING CODIGO_EMPRESA, CODIGO_LISTA)
    INSERT INTO GN_LISTA_PRECIO_SUCURSAL SELECT CODIGO_EMPRESA, CODIGO_LISTA, 'S2' FROM e$$) = 'ok',
                         'deferred: the statement itself passes');
SELECT pg_temp.comprueba(pg_temp.error_de('SET CONSTRAINTS ALL IMMEDIATE') LIKE 'P0001 Ya existe la lista N_ vigente desde 01/03/2026 para la sucursal S2.',
                         'two tied lists saved together are refused at the end');
