-- Checks of the prices the product inquiry shows (in_consulta_precios_columnas, in_consulta_precios),
-- on a copy of the central template, inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

-- A company with GTQ as base currency, USD and EUR; levels PUB (hierarchy 10), MAY (5, by quantity
-- 12 to 1000) and an inactive one; branch S1 with a list of values in GTQ and USD, S2 without a
-- list, S3 with a list of margins. P1 has UNI and CAJ (12) and prices in UNI only; PB is costed by
-- warehouse (cost 10 in B1, 20 in B2, none in B3).
INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('CPR', 'Consulta', '1');
INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL)
VALUES ('CPR', 'S1', 'Central'), ('CPR', 'S2', 'Sin lista'), ('CPR', 'S3', 'Márgenes');
INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, DESCRIPCION_CORTA_MONEDA, SIMBOLO,
                       TASA_EQUIVALENTE_A_BASE)
VALUES ('CPR', 'USD', 'Dólar de los Estados Unidos', 'Dólar', '$', 8), ('CPR', 'GTQ', 'Quetzal', NULL, 'Q', 1),
       ('CPR', 'EUR', 'Euro', 'Euro', 'E', 10);
INSERT INTO GN_IMPUESTO (CODIGO_EMPRESA, CODIGO_IMPUESTO, DESCRIPCION_IMPUESTO, PORCENTAJE_IMPUESTO)
VALUES ('CPR', 'IVA', 'IVA', 12);
INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE, MONEDA_DOLAR) VALUES ('CPR', 'GTQ', 'USD');
INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL,
                             CANTIDAD_INICIAL, CANTIDAD_FINAL, ESTADO_NIVEL_PRECIO)
VALUES ('CPR', 'PUB', 'Público', 10, NULL, NULL, 'A'), ('CPR', 'MAY', 'Mayoreo', 5, 12, 1000, 'A'),
       ('CPR', 'INA', 'Inactivo', 1, NULL, NULL, 'I');
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_PRECIO)
VALUES ('CPR', 'DOS', 'Dos decimales', 2);
SELECT pg_temp.catalogo_productos('CPR');
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_PROMEDIO, COSTO_ACTIVO,
                         SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA,
                         CODIGO_MARCA, ESTADO_PRODUCTO)
VALUES ('CPR', 'P1', 'Uno', 'P', 0, 0, 'E', 'DOS', 'SIN', 'FAM', 'SUB', 'MAR', 'A'),
       ('CPR', 'PB', 'Por bodega', 'B', 5, 5, 'E', 'DOS', 'SIN', 'FAM', 'SUB', 'MAR', 'A');
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
VALUES ('CPR', 'P1', 'UNI', 'Unidad', 1, 'A'), ('CPR', 'P1', 'CAJ', 'Caja', 12, 'A'), ('CPR', 'P1', 'DOC', 'Docena', 12, 'I'),
       ('CPR', 'PB', 'UNI', 'Unidad', 1, 'A');
INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, CANT_BASE_DE_PRECIO,
                          DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF)
VALUES ('CPR', 'S', 'N', 'UNI', 'S', 'N', 'N', 'I');
INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA)
VALUES ('CPR', 'B1', 'Uno'), ('CPR', 'B2', 'Dos'), ('CPR', 'B3', 'Tres');
INSERT INTO IN_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, COSTO_BP)
VALUES ('CPR', 'B1', 'PB', 10), ('CPR', 'B2', 'PB', 20);
INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO, VALOR_O_MARGEN)
VALUES ('CPR', 'L1', 'General', '2024-01-01', 'S', 'V'), ('CPR', 'LM', 'Márgenes', '2024-01-01', 'N', 'M');
INSERT INTO GN_LISTA_PRECIO_SUCURSAL (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_SUCURSAL)
VALUES ('CPR', 'L1', 'S1'), ('CPR', 'LM', 'S3');
INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM,
                                 CODIGO_NIVEL_PRECIO, PRECIO_VENTA, MARGEN_GANANCIA)
VALUES ('CPR', 'L1', 'GTQ', 'P1', 'UNI', 'PUB', 10, 0), ('CPR', 'L1', 'GTQ', 'P1', 'UNI', 'MAY', 9, 0),
       ('CPR', 'L1', 'USD', 'P1', 'UNI', 'PUB', 1.5, 0), ('CPR', 'LM', 'GTQ', 'PB', 'UNI', 'PUB', 0, 50);

-- The value columns: a Null product, a branch without a list, the base currency first and the
-- others by code, a description standing in for a missing short one.
SELECT pg_temp.comprueba_filas(4,
           coalesce((SELECT string_agg(x.columna, '|')
                       FROM in_consulta_precios_columnas('CPR', c.suc, c.pro, NULL) x), '') = c.esperado,
           'columns: ' || c.caso)
  FROM (VALUES ('a Null product', 'S1', NULL, ''),
               ('a branch without a list in force', 'S2', 'P1', ''),
               ('base currency first', 'S1', 'P1', 'GTQ: Quetzal|USD: Dólar'),
               ('the margin list', 'S3', 'PB', 'GTQ: Quetzal')) c(caso, suc, pro, esperado);

-- The prices: level order by hierarchy (MAY before PUB), a price missing in a currency left out, a
-- unit deduced from another when the company deduces, a margin list for a product costed by
-- warehouse at two warehouses (and at one without its cost, no price), the level taken as given.
CREATE FUNCTION pg_temp.precios(sucursal text, producto text, bodega text, deduce text) RETURNS text
    LANGUAGE plpgsql AS $$
BEGIN
    UPDATE IN_PARAMETRO SET DEDUCE_PRECIO_UM = deduce WHERE CODIGO_EMPRESA = 'CPR';
    RETURN coalesce((SELECT string_agg(format('%s/%s/%s/%s', rtrim(x.unidad), rtrim(x.nivel), x.columna, x.precio), ' ')
                       FROM in_consulta_precios('CPR', sucursal, producto, bodega) x), '');
END
$$;
SELECT pg_temp.comprueba_filas(8, pg_temp.precios(c.suc, c.pro, c.bod, c.de) = c.esperado,
                               format('prices %s: %s', c.caso, pg_temp.precios(c.suc, c.pro, c.bod, c.de)))
  FROM (VALUES
    ('a Null product', 'S1', NULL, NULL, 'N', ''),
    ('no list in force', 'S2', 'P1', NULL, 'N', ''),
    ('levels by hierarchy, the base row in another currency, the box prices left out', 'S1', 'P1', NULL, 'N',
     'UNI/MAY/GTQ: Quetzal/9.0000 UNI/MAY/USD: Dólar/1.1300 UNI/PUB/GTQ: Quetzal/10.0000 UNI/PUB/USD: Dólar/1.5000'),
    ('a unit deduced', 'S1', 'P1', NULL, 'S',
     'UNI/MAY/GTQ: Quetzal/9.0000 UNI/MAY/USD: Dólar/1.1300 UNI/PUB/GTQ: Quetzal/10.0000 UNI/PUB/USD: Dólar/1.5000 '
     'CAJ/MAY/GTQ: Quetzal/108.0000 CAJ/MAY/USD: Dólar/13.5000 CAJ/PUB/GTQ: Quetzal/120.0000 CAJ/PUB/USD: Dólar/18.0000'),
    ('a margin at warehouse B1', 'S3', 'PB', 'B1', 'N', 'UNI/PUB/GTQ: Quetzal/15.0000'),
    ('a margin at warehouse B2', 'S3', 'PB', 'B2', 'N', 'UNI/PUB/GTQ: Quetzal/30.0000'),
    ('a warehouse without the cost', 'S3', 'PB', 'B3', 'N', ''),
    ('no warehouse: the product''s cost', 'S3', 'PB', NULL, 'N', 'UNI/PUB/GTQ: Quetzal/7.5000')
  ) c(caso, suc, pro, bod, de, esperado);

