-- Checks of the invoices, on a copy of the central template: the price engine, the line arithmetic,
-- the invoicing period, the header save (IVA, discounts, series, numbers, rates), the line save,
-- prices again after a change of terms, totals, guards and states, the numbering of a series, and
-- the rights. Run by ./qev test inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

-- The headers' totals are made at commit; this transaction, rolled back, makes them at the end of
-- each statement.
SET CONSTRAINTS ALL IMMEDIATE;

-- A company with two currencies (USD at 7.75, EUR at 8.50 without prices of its own), three price
-- levels (PUB, MAY by 12 to 1000, GRA by 100 to 500, and an inactive one above them), a list of
-- values with VAT in its prices for branch S1, a list of margins for S3, none for S2.
INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('FAC', 'Facturas', '1');
INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL)
VALUES ('FAC', 'S1', 'Central'), ('FAC', 'S2', 'Sin lista'), ('FAC', 'S3', 'Márgenes');
INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)
VALUES ('FAC', 'GTQ', 'Quetzal', 'Q', 1), ('FAC', 'USD', 'Dólar', '$', 7.75), ('FAC', 'EUR', 'Euro', 'E', 8.5);
INSERT INTO GN_IMPUESTO (CODIGO_EMPRESA, CODIGO_IMPUESTO, DESCRIPCION_IMPUESTO, PORCENTAJE_IMPUESTO)
VALUES ('FAC', 'IVA', 'IVA', 12);
INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE, MONEDA_DOLAR) VALUES ('FAC', 'GTQ', 'USD');
INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL,
                             CANTIDAD_INICIAL, CANTIDAD_FINAL, ESTADO_NIVEL_PRECIO)
VALUES ('FAC', 'PUB', 'Público', 10, NULL, NULL, 'A'), ('FAC', 'MAY', 'Mayoreo', 5, 12, 1000, 'A'),
       ('FAC', 'GRA', 'Grandes', 3, 100, 500, 'A'), ('FAC', 'INA', 'Inactivo', 20, NULL, NULL, 'I');
INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO)
VALUES ('FAC', 'CON', 'Contado', 0);
INSERT INTO GN_CLASE_CLIENTE (CODIGO_EMPRESA, CODIGO_CLASE, DESCRIPCION_CLASE) VALUES ('FAC', 'GEN', 'General');
INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE,
                        EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA,
                        CODIGO_NIVEL_PRECIO, CODIGO_CONDICION, PAGA_EN_CHEQUES)
VALUES ('FAC', 1, 'Local', '2020-01-01', 0, 'N', 'S', 'L', 'I', 'GEN', 'GTQ', 'PUB', 'CON', 'N'),
       ('FAC', 2, 'Exento', '2020-01-01', 0, 'S', 'S', 'L', 'I', 'GEN', 'GTQ', 'PUB', 'CON', 'N'),
       ('FAC', 3, 'En dólares', '2020-01-01', 0, 'N', 'S', 'E', 'E', 'GEN', 'USD', 'MAY', 'CON', 'N'),
       ('FAC', 4, 'Con descuento', '2020-01-01', 0, 'N', 'S', 'L', 'I', 'GEN', 'GTQ', 'PUB', 'CON', 'N');
-- Customer 4 has a discount of 5 %; the discount cards of 2.5 % and 7.5 % are active.
UPDATE GN_CLIENTE SET DESCUENTO_CLIENTE = 5 WHERE CODIGO_EMPRESA = 'FAC' AND CODIGO_CLIENTE = 4;
INSERT INTO GN_CLIENTE_DESCUENTO (CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_DESCUENTO, TIPO_DISPOSITIVO, DESCUENTO_CLIENTE,
                                  ESTADO_DESCUENTO)
VALUES ('FAC', 4, 'TAR-25', 'B', 2.5, 'A'), ('FAC', 2, 'TAR-75', 'B', 7.5, 'A');
INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('FAC', 'V1', 'Vendedor');
INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, DECIMAL_EN_PRECIO)
VALUES ('FAC', 'DOS', 'Dos decimales', 2), ('FAC', 'CIN', 'Cinco decimales', 5);
SELECT pg_temp.catalogo_productos('FAC');
-- P1 plain (2 price decimals), P2 with a 10 % discount, EX exempt, M1 and M2 for margins (5
-- decimals, so 4 in prices; M2 costed by its active cost), C0 without cost, IN inactive.
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_PROMEDIO, COSTO_ACTIVO,
                         SUGERENCIA_COMPRA, CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA,
                         CODIGO_MARCA, EXENTO_IVA, DESCUENTO_PRODUCTO, ESTADO_PRODUCTO)
SELECT 'FAC', p, 'Producto ' || p, c, pr, ac, 'E', t, 'SIN', 'FAM', 'SUB', 'MAR', e, d, s
  FROM (VALUES ('P1', 'P', 0, 0, 'DOS', 'N', NULL, 'A'), ('P2', 'P', 0, 0, 'DOS', 'N', 10, 'A'),
               ('EX', 'P', 0, 0, 'DOS', 'S', NULL, 'A'), ('M1', 'P', 4, 0, 'CIN', NULL, NULL, 'A'),
               ('M2', 'S', 9, 2, 'CIN', NULL, NULL, 'A'), ('C0', 'P', 0, 0, 'CIN', NULL, NULL, 'A'),
               ('IN', 'P', 0, 0, 'DOS', NULL, NULL, 'I')) v(p, c, pr, ac, t, e, d, s);
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
SELECT 'FAC', p, u, u, f, s
  FROM (VALUES ('P1', 'UNI', 1, 'A'), ('P1', 'CAJ', 12, 'A'), ('P1', 'DOC', 12, 'I'), ('P2', 'UNI', 1, 'A'),
               ('EX', 'UNI', 1, 'A'), ('M1', 'UNI', 1, 'A'), ('M1', 'CAJ', 12, 'A'), ('M2', 'UNI', 1, 'A'),
               ('C0', 'UNI', 1, 'A'), ('IN', 'UNI', 1, 'A')) v(p, u, f, s);
INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, CANT_BASE_DE_PRECIO,
                          DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF)
VALUES ('FAC', 'P', 'N', 'UNI', 'N', 'N', 'N', 'I');
INSERT INTO FA_PARAMETRO (CODIGO_EMPRESA, IMPUESTO_IVA, DESPACHO_AUTOMATICO, INFORMACION_CONTABLE, COSTO_A_DEVOLVER,
                          FACTURA_EN_DEVOLUCION, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)
VALUES ('FAC', 'IVA', 'A', 'N', 'A', 'R', 100, 'S');
INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO, VALOR_O_MARGEN)
VALUES ('FAC', 'L1', 'General', '2024-01-01', 'S', 'V'), ('FAC', 'LX', 'Nueva', '2999-01-01', 'S', 'V'),
       ('FAC', 'LM', 'Márgenes', '2024-01-01', 'N', 'M');
INSERT INTO GN_LISTA_PRECIO_SUCURSAL (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_SUCURSAL)
VALUES ('FAC', 'L1', 'S1'), ('FAC', 'LX', 'S1'), ('FAC', 'LM', 'S3');
INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM,
                                 CODIGO_NIVEL_PRECIO, PRECIO_VENTA, MARGEN_GANANCIA)
SELECT 'FAC', l, m, p, u, n, v, g
  FROM (VALUES ('L1', 'GTQ', 'P1', 'UNI', 'PUB', 10.00, 0), ('L1', 'GTQ', 'P1', 'UNI', 'MAY', 9.50, 0),
               ('L1', 'GTQ', 'P1', 'UNI', 'GRA', 9.00, 0), ('L1', 'USD', 'P1', 'UNI', 'PUB', 1.30, 0),
               ('L1', 'GTQ', 'P2', 'UNI', 'PUB', 8.50, 0), ('L1', 'GTQ', 'EX', 'UNI', 'PUB', 11.20, 0),
               ('L1', 'GTQ', 'P2', 'UNI', 'MAY', 8.00, 0), ('L1', 'GTQ', 'EX', 'UNI', 'MAY', 10.00, 0),
               ('L1', 'GTQ', 'P1', 'DOC', 'PUB', 100.00, 0), ('LX', 'GTQ', 'P1', 'UNI', 'PUB', 20.00, 0),
               ('LM', 'GTQ', 'M1', 'UNI', 'PUB', 0, 25), ('LM', 'GTQ', 'M2', 'UNI', 'PUB', 0, 25),
               ('LM', 'GTQ', 'C0', 'UNI', 'PUB', 0, 25)) v(l, m, p, u, n, v, g);
-- Series of S1: FA automatic, FM typed, FL of two lines; and those that may not invoice here.
INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA,
                      CANTIDAD_DET_FACTURA, ESTADO_SERIE)
VALUES ('FAC', 'S1', 'FA', 'Automática', 'A', 'S', 20, 'A'), ('FAC', 'S1', 'FM', 'Manual', 'M', 'S', 0, 'A'),
       ('FAC', 'S1', 'FL', 'Dos líneas', 'M', 'S', 2, 'A'), ('FAC', 'S1', 'FI', 'Inactiva', 'M', 'S', 0, 'I'),
       ('FAC', 'S1', 'FN', 'Sin facturación', 'M', 'N', 0, 'A'), ('FAC', 'S1', 'FP', 'De caja', 'M', 'S', 0, 'A'),
       ('FAC', 'S1', 'FQ', 'De caja inactiva', 'M', 'S', 0, 'A'), ('FAC', 'S1', 'FR', 'De pedidos', 'M', 'S', 0, 'A'),
       ('FAC', 'S2', 'FM', 'Manual', 'M', 'S', 0, 'A'), ('FAC', 'S1', 'FT', 'Ticket', 'T', 'S', 0, 'A');
INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE,
                            NOMBRE_PC, RESPONSABLE_PUNTO_VENTA, ESTADO_PUNTO_VENTA)
VALUES ('FAC', 'S1', 'C1', 'F', 'FP', 'PC1', 'Uno', 'A'), ('FAC', 'S1', 'C2', 'A', 'FQ', 'PC2', 'Dos', 'I'),
       ('FAC', 'S1', 'C3', 'P', 'FR', 'PC3', 'Tres', 'A');
INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN,
                                  NUMERO_ACT, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO)
VALUES ('FAC', 'S1', 'FA', 1, 1, 10, 10, 5, 'FAC-1', 'C'), ('FAC', 'S1', 'FA', 2, 11, 13, 11, 5, 'FAC-2', 'A'),
       ('FAC', 'S1', 'FA', 3, 100, 199, NULL, 5, 'FAC-3', 'P'), ('FAC', 'S1', 'FT', 1, 1, 1000, NULL, 0, 'FAC-T', 'P');
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT)
VALUES (qev_usuario(), 'Quien', 'Prueba', 1, 1);

-- A pending invoice of FM in S1 at today's date, GTQ, customer 1, level PUB, with the given number.
CREATE FUNCTION pg_temp.factura(numero integer, cliente integer DEFAULT 1, moneda text DEFAULT 'GTQ',
                                dcli numeric DEFAULT 0, ddis numeric DEFAULT 0, serie text DEFAULT 'FM',
                                exportacion text DEFAULT 'N', nivel text DEFAULT 'PUB') RETURNS integer
    LANGUAGE plpgsql AS $$
BEGIN
    CALL abc_fa_factura_enc(1, 'FAC', 'S1', serie, numero, current_date, NULL, exportacion, 0, dcli, ddis, dcli + ddis,
                            cliente, 'CON', nivel, 'V1', moneda, NULL, NULL, NULL, 0);
    RETURN numero;
END
$$;
-- A line of an invoice of S1 (the header's terms sent are not the ones stored, on purpose).
CREATE FUNCTION pg_temp.linea(serie text, numero integer, producto text, um text, cantidad numeric) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    CALL abc_fa_factura_det('FAC', 'S1', serie, numero, 99, 'EUR', DATE '1990-01-01', 'S', 'INA', 50, producto, um,
                            cantidad, NULL);
END
$$;
-- The header's totals are the sums of its lines.
CREATE FUNCTION pg_temp.totales_cuadran() RETURNS boolean
    LANGUAGE sql AS $$
    SELECT NOT EXISTS (
        SELECT FROM FA_FACTURA_ENC e
         CROSS JOIN LATERAL (SELECT coalesce(sum(d.VALOR_BRUTO), 0) AS b, coalesce(sum(d.VALOR_DESCUENTO_P), 0) AS p,
                                    coalesce(sum(d.VALOR_DESCUENTO_C), 0) AS c, coalesce(sum(d.VALOR_NETO), 0) AS n,
                                    coalesce(sum(d.VALOR_IVA), 0) AS i, coalesce(sum(d.VALOR_TOTAL), 0) AS t
                               FROM FA_FACTURA_DET d
                              WHERE (d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.CODIGO_SERIE, d.NUMERO_FACTURA)
                                    = (e.CODIGO_EMPRESA, e.CODIGO_SUCURSAL, e.CODIGO_SERIE, e.NUMERO_FACTURA)) s
         WHERE e.CODIGO_EMPRESA = 'FAC'
           AND (e.MONTO_BRUTO, e.MONTO_DESCUENTO_P, e.MONTO_DESCUENTO_C, e.MONTO_NETO, e.MONTO_IVA, e.MONTO_TOTAL)
               IS DISTINCT FROM (s.b, s.p, s.c, s.n, s.i, s.t))
$$;

-- Line arithmetic: the list with or without VAT in its prices, an exempt customer and an export
-- (rate 0: the price less the standard tax), an exempt product (its list price holds no tax: the
-- shelf price, on either list), discounts 0, 7.5, 100 and 100.001; the shelf price times the
-- quantity is the total; cents half away from zero (6.1875 is 6.19).
SELECT pg_temp.comprueba_filas(12,
           (SELECT format('%s %s %s %s %s %s %s %s', x.valor_bruto, x.valor_descuento_p, x.valor_descuento_c, x.valor_neto,
                                x.valor_iva, x.valor_total, x.precio_um_neto, x.precio_um_iva)
                   = c.esperado
                   AND x.valor_bruto - x.valor_descuento_p - x.valor_descuento_c = x.valor_neto
                   AND x.valor_neto + x.valor_iva = x.valor_total
              FROM qev_linea_calcula(c.q, c.p, c.iva, 12, c.tl, c.dp, c.dt, 4, c.pe) x),
           format('arithmetic %s: %s', c.caso, (SELECT row(x.*) FROM qev_linea_calcula(c.q, c.p, c.iva, 12, c.tl, c.dp, c.dt, 4, c.pe) x)))
  FROM (VALUES
    ('without VAT', 3, 10.00, 'N', 12, 0, 0, false, '30.00 0.00 0.00 30.00 3.60 33.60 10.0000 11.2000'),
    ('without VAT, 10 % and 7.5 %', 3, 10.00, 'N', 12, 10, 7.5, false, '30.00 3.00 2.03 24.97 3.00 27.97 8.3233 9.3233'),
    ('with VAT: the shelf is the total', 2, 11.20, 'S', 12, 0, 0, false, '20.00 0.00 0.00 20.00 2.40 22.40 10.0000 11.2000'),
    ('with VAT, 5 % and 7.5 %', 3, 8.50, 'S', 12, 5, 7.5, false, '22.77 1.14 1.63 20.00 2.40 22.40 6.6667 7.4667'),
    ('with VAT, half a cent up', 7, 0.99, 'S', 12, 0, 0, false, '6.19 0.00 0.00 6.19 0.74 6.93 0.8843 0.9900'),
    ('with VAT, exempt customer', 2, 11.20, 'S', 0, 0, 0, false, '20.00 0.00 0.00 20.00 0.00 20.00 10.0000 10.0000'),
    ('with VAT, exempt product: the shelf price', 1, 6.40, 'S', 0, 0, 0, true, '6.40 0.00 0.00 6.40 0.00 6.40 6.4000 6.4000'),
    ('with VAT, exempt product, 5 % and 7.5 %', 3, 8.50, 'S', 0, 5, 7.5, true, '25.50 1.28 1.82 22.40 0.00 22.40 7.4667 7.4667'),
    ('without VAT, exempt product', 2, 6.40, 'N', 0, 0, 0, true, '12.80 0.00 0.00 12.80 0.00 12.80 6.4000 6.4000'),
    ('without VAT, export', 1, 100, 'N', 0, 0, 0, false, '100.00 0.00 0.00 100.00 0.00 100.00 100.0000 100.0000'),
    ('100 %', 2, 5, 'N', 12, 0, 100, false, '10.00 0.00 10.00 0.00 0.00 0.00 0.0000 0.0000'),
    ('with VAT, 100 %', 2, 5.60, 'S', 12, 100, 0, false, '10.00 10.00 0.00 0.00 0.00 0.00 0.0000 0.0000')
  ) c(caso, q, p, iva, tl, dp, dt, pe, esperado);
SELECT pg_temp.comprueba_filas(3, pg_temp.error_de(format('SELECT qev_linea_calcula(%s, 5, ''N'', 12, 12, %s, %s, 4, false)', c.q, c.dp, c.dt))
                               = c.error, 'arithmetic refused: ' || c.error)
  FROM (VALUES
    (2, 0, 100.001, 'P0001 Los descuentos deben estar entre 0 y 100 % y el de la transacción ser la suma del cliente y del dispositivo'),
    (2, 100.5, 0, 'P0001 Los descuentos deben estar entre 0 y 100 % y el de la transacción ser la suma del cliente y del dispositivo'),
    (0, 0, 0, 'P0001 La cantidad debe ser mayor que cero')
  ) c(q, dp, dt, error);

-- The price engine: the list in force (dates near now plus a day, inactive, another branch), the
-- level (the document's, Null, by quantity), the currency (its row, the base one at 7.75, the base
-- one at 8.50), a unit deduced, margins (cost, active cost, another unit, another currency, no
-- cost). Each case sets the parameters and the new list, then prices.
CREATE FUNCTION pg_temp.precio(sucursal text, producto text, um text, moneda text, nivel text, cantidad numeric,
                               base_cantidad text, deduce text, inicio_lx date, lx_activa text) RETURNS text
    LANGUAGE plpgsql AS $$
BEGIN
    UPDATE IN_PARAMETRO SET CANT_BASE_DE_PRECIO = base_cantidad, DEDUCE_PRECIO_UM = deduce WHERE CODIGO_EMPRESA = 'FAC';
    UPDATE GN_LISTA_PRECIO_ENC SET FECHA_INI = inicio_lx, ESTADO_LISTA = lx_activa
     WHERE CODIGO_EMPRESA = 'FAC' AND CODIGO_LISTA = 'LX';
    RETURN pg_temp.error_de(format('SELECT 1 FROM fa_precio(%L, %L, %L, %L, %L, %L, %s) f WHERE false',
                                   'FAC', sucursal, producto, um, moneda, nivel, cantidad))
           || ' ' || (SELECT f.precio || ' ' || f.iva_en_precio
                        FROM fa_precio('FAC', sucursal, producto, um, moneda, nivel, cantidad) f);
EXCEPTION WHEN OTHERS THEN
    RETURN SQLERRM;
END
$$;
SELECT pg_temp.comprueba_filas(23, pg_temp.precio(c.suc, c.pro, c.um, c.mon, c.niv, c.can, c.bq, c.de, current_date + c.dias, c.act)
                               = c.esperado,
                               format('price %s: %s', c.caso,
                                      pg_temp.precio(c.suc, c.pro, c.um, c.mon, c.niv, c.can, c.bq, c.de, current_date + c.dias, c.act)))
  FROM (VALUES
    ('list in force', 'S1', 'P1', 'UNI', 'GTQ', 'PUB', 1, 'N', 'N', 1000, 'A', 'ok 10.0000 S'),
    ('a list from tomorrow', 'S1', 'P1', 'UNI', 'GTQ', 'PUB', 1, 'N', 'N', 1, 'A', 'ok 20.0000 S'),
    ('a list from today', 'S1', 'P1', 'UNI', 'GTQ', 'PUB', 1, 'N', 'N', 0, 'A', 'ok 20.0000 S'),
    ('a list from the day after tomorrow', 'S1', 'P1', 'UNI', 'GTQ', 'PUB', 1, 'N', 'N', 2, 'A', 'ok 10.0000 S'),
    ('an inactive list', 'S1', 'P1', 'UNI', 'GTQ', 'PUB', 1, 'N', 'N', 0, 'I', 'ok 10.0000 S'),
    ('a branch without list', 'S2', 'P1', 'UNI', 'GTQ', 'PUB', 1, 'N', 'N', 1000, 'A',
     'No existe lista de precios vigente para la sucursal S2'),
    ('the document''s level', 'S1', 'P1', 'UNI', 'GTQ', 'MAY', 1, 'N', 'N', 1000, 'A', 'ok 9.5000 S'),
    ('no level: the active one of greatest hierarchy', 'S1', 'P1', 'UNI', 'GTQ', NULL, 1, 'N', 'N', 1000, 'A', 'ok 10.0000 S'),
    ('quantity in no range: the document''s', 'S1', 'P1', 'UNI', 'GTQ', 'PUB', 5, 'S', 'N', 1000, 'A', 'ok 10.0000 S'),
    ('quantity in MAY', 'S1', 'P1', 'UNI', 'GTQ', 'PUB', 20, 'S', 'N', 1000, 'A', 'ok 9.5000 S'),
    ('quantity in MAY and GRA: the lower hierarchy', 'S1', 'P1', 'UNI', 'GTQ', 'PUB', 200, 'S', 'N', 1000, 'A', 'ok 9.0000 S'),
    ('quantity beyond every range', 'S1', 'P1', 'UNI', 'GTQ', 'MAY', 2000, 'S', 'N', 1000, 'A', 'ok 9.5000 S'),
    ('the currency''s own row', 'S1', 'P1', 'UNI', 'USD', 'PUB', 1, 'N', 'N', 1000, 'A', 'ok 1.3000 S'),
    ('the base row at 7.75', 'S1', 'P1', 'UNI', 'USD', 'MAY', 1, 'N', 'N', 1000, 'A', 'ok 1.23 S'),
    ('the base row at 8.50', 'S1', 'P1', 'UNI', 'EUR', 'PUB', 1, 'N', 'N', 1000, 'A', 'ok 1.18 S'),
    ('no row', 'S1', 'P1', 'CAJ', 'GTQ', 'PUB', 12, 'N', 'N', 1000, 'A',
     'No existe precio del producto P1 en la unidad CAJ (nivel PUB, moneda GTQ) en la lista vigente'),
    ('a unit deduced from the stock unit', 'S1', 'P1', 'CAJ', 'GTQ', 'PUB', 12, 'N', 'S', 1000, 'A', 'ok 120.00 S'),
    ('a unit deduced, in another currency', 'S1', 'P1', 'CAJ', 'EUR', 'PUB', 12, 'N', 'S', 1000, 'A', 'ok 14.12 S'),
    ('margin on the average cost', 'S3', 'M1', 'UNI', 'GTQ', 'PUB', 1, 'N', 'N', 1000, 'A', 'ok 5.0000 N'),
    ('margin on the active cost', 'S3', 'M2', 'UNI', 'GTQ', 'PUB', 1, 'N', 'N', 1000, 'A', 'ok 2.5000 N'),
    ('margin, in dollars', 'S3', 'M1', 'UNI', 'USD', 'PUB', 1, 'N', 'N', 1000, 'A', 'ok 0.6452 N'),
    ('margin of another unit', 'S3', 'M1', 'CAJ', 'GTQ', 'PUB', 12, 'N', 'S', 1000, 'A', 'ok 60.0000 N'),
    ('margin without cost', 'S3', 'C0', 'UNI', 'GTQ', 'PUB', 1, 'N', 'N', 1000, 'A',
     'No existe precio del producto C0 en la unidad UNI (nivel PUB, moneda GTQ) en la lista vigente')
  ) c(caso, suc, pro, um, mon, niv, can, bq, de, dias, act, esperado);
UPDATE IN_PARAMETRO SET CANT_BASE_DE_PRECIO = 'N', DEDUCE_PRECIO_UM = 'N' WHERE CODIGO_EMPRESA = 'FAC';
UPDATE GN_LISTA_PRECIO_ENC SET FECHA_INI = '2999-01-01', ESTADO_LISTA = 'A' WHERE CODIGO_EMPRESA = 'FAC' AND CODIGO_LISTA = 'LX';

-- The invoicing period: the working month and year (Null: the current ones) with its slack days
-- (Null: 0), at month ends.
SELECT pg_temp.comprueba_filas(15,
           pg_temp.error_de(format('UPDATE FA_PARAMETRO SET MES_TRABAJO = %s, ANIO_TRABAJO = %s, HOLGURA_TRABAJO = %s'
                                         ' WHERE CODIGO_EMPRESA = %L; SELECT fa_periodo_facturacion(%L, %L)',
                                         coalesce(c.mes::text, 'NULL'), coalesce(c.anio::text, 'NULL'),
                                         coalesce(c.holgura::text, 'NULL'), 'FAC', 'FAC', c.fecha))
           = coalesce('P0001 La fecha ' || to_char(c.fecha, 'YYYY-MM-DD')
                      || ' está fuera del periodo de trabajo de facturación (' || c.periodo || ')', 'ok'),
           format('period %s/%s +-%s: %s', c.mes, c.anio, c.holgura, c.fecha))
  FROM (VALUES
    (2, 2025, NULL, DATE '2025-02-01', NULL),
    (2, 2025, NULL, DATE '2025-02-28', NULL),
    (2, 2025, 0, DATE '2025-01-31', '2025-02-01 a 2025-02-28'),
    (2, 2025, 0, DATE '2025-03-01', '2025-02-01 a 2025-02-28'),
    (2, 2024, 0, DATE '2024-02-29', NULL),
    (2, 2025, 5, DATE '2025-01-27', NULL),
    (2, 2025, 5, DATE '2025-01-26', '2025-01-27 a 2025-03-05'),
    (2, 2025, 5, DATE '2025-03-05', NULL),
    (2, 2025, 5, DATE '2025-03-06', '2025-01-27 a 2025-03-05'),
    (12, 2025, 5, DATE '2026-01-05', NULL),
    (12, 2025, 0, DATE '2026-01-01', '2025-12-01 a 2025-12-31'),
    (NULL, NULL, 0, current_date, NULL),
    (NULL, NULL, 0, date_trunc('month', current_date)::date - 1,
     to_char(date_trunc('month', current_date), 'YYYY-MM-DD') || ' a '
     || to_char(date_trunc('month', current_date) + interval '1 month' - interval '1 day', 'YYYY-MM-DD')),
    (NULL, NULL, 3, date_trunc('month', current_date)::date - 3, NULL),
    (NULL, extract(year FROM current_date)::integer - 1, 0, current_date,
     to_char(date_trunc('month', current_date) - interval '1 year', 'YYYY-MM-DD') || ' a '
     || to_char(date_trunc('month', current_date) - interval '1 year' + interval '1 month' - interval '1 day', 'YYYY-MM-DD'))
  ) c(mes, anio, holgura, fecha, periodo);
UPDATE FA_PARAMETRO SET MES_TRABAJO = NULL, ANIO_TRABAJO = NULL, HOLGURA_TRABAJO = NULL WHERE CODIGO_EMPRESA = 'FAC';

-- The header save: series kinds, numbers, discounts, period, the IVA parameter, the mode.
-- After every step the totals are the lines' sums.
CREATE TEMP TABLE paso (n int, sentencia text, esperado text DEFAULT 'ok', despues text DEFAULT 'pg_temp.totales_cuadran()');
INSERT INTO paso (n, sentencia, esperado) VALUES
    (1, $$SELECT pg_temp.factura(0)$$, 'P0001 El número de la factura debe ser mayor que cero'),
    (2, $$SELECT pg_temp.factura(NULL)$$, 'P0001 El número de la factura debe ser mayor que cero'),
    (3, $$SELECT pg_temp.factura(1, serie => 'FI')$$, 'P0001 La serie FI no está activa para facturación en la sucursal S1'),
    (4, $$SELECT pg_temp.factura(1, serie => 'FN')$$, 'P0001 La serie FN no está activa para facturación en la sucursal S1'),
    (5, $$SELECT pg_temp.factura(1, serie => 'FP')$$, 'P0001 La serie FP no está activa para facturación en la sucursal S1'),
    (6, $$SELECT pg_temp.factura(1, serie => 'XX')$$, 'P0001 La serie XX no está activa para facturación en la sucursal S1'),
    (7, $$SELECT pg_temp.factura(1, serie => 'FQ')$$, 'ok'),
    (8, $$SELECT pg_temp.factura(1, serie => 'FR')$$, 'ok'),
    (9, $$SELECT pg_temp.factura(1, cliente => 4, dcli => 60, ddis => 50);
          INSERT INTO FA_FACTURA_DESCUENTO VALUES ('FAC', 'S1', 'FM', 1, 'TAR-25')$$, 'ok'),
    (10, $$SELECT pg_temp.factura(1)$$, '23505 llave duplicada viola restricción de unicidad «pk_fa_factura_enc»'),
    (11, $$CALL abc_fa_factura_enc(1, 'FAC', 'S1', 'FM', 3, current_date, NULL, 'N', 0, 5, 2.5, 7, 1, 'CON', 'PUB', 'V1',
                                   'GTQ', NULL, NULL, NULL, 0)$$, 'ok'),
    (12, $$SELECT pg_temp.factura(4, dcli => 100.001)$$, 'ok'),
    (13, $$SELECT pg_temp.factura(5, dcli => -1, ddis => 1)$$, 'ok'),
    (14, $$SELECT pg_temp.factura(6, cliente => 4, dcli => 60, ddis => 50)$$, 'ok'),
    (15, $$CALL abc_fa_factura_enc(1, 'FAC', 'S1', 'FM', 2, DATE '2000-01-31', NULL, 'N', 0, 0, 0, 0, 1, 'CON', 'PUB',
                                   'V1', 'GTQ', NULL, NULL, NULL, 0)$$,
         'P0001 La fecha 2000-01-31 está fuera del periodo de trabajo de facturación ('
         || to_char(date_trunc('month', current_date), 'YYYY-MM-DD') || ' a '
         || to_char(date_trunc('month', current_date) + interval '1 month' - interval '1 day', 'YYYY-MM-DD') || ')'),
    (16, $$CALL abc_fa_factura_enc(1, 'FAC', 'S1', 'FM', 2, current_date, NULL, 'N', 0, 0, 0, 0, 1, 'CON', 'PUB', 'V9',
                                   'GTQ', NULL, NULL, NULL, 0)$$,
         '23503 inserción o actualización en la tabla «fa_factura_enc» viola la llave foránea «fk_fa_factura_enc_vendedor»'),
    (17, $$UPDATE FA_PARAMETRO SET IMPUESTO_IVA = NULL WHERE CODIGO_EMPRESA = 'FAC'; SELECT pg_temp.factura(2)$$,
         'P0001 Se detectó que no ha definido el IMPUESTO QUE IDENTIFICA EL IVA por lo que no podrá continuar hasta que lo defina en GENERALES --> PARAMETROS --> FACTURACION'),
    (18, $$CALL abc_fa_factura_enc(4, 'FAC', 'S1', 'FM', 1)$$, 'P0001 Modo de mantenimiento no válido: 4'),
    (19, $$CALL abc_fa_factura_enc(3, 'FAC', 'S1', 'FM', 77, current_date, NULL, 'N', 0, 0, 0, 0, 1, 'CON', 'PUB', 'V1',
                                   'GTQ', NULL, NULL, NULL, 0)$$, 'P0001 No existe el registro que desea modificar'),
    (20, $$SELECT pg_temp.factura(2, serie => 'FQ', cliente => 3, moneda => 'USD')$$, 'ok'),
    (21, $$CALL abc_fa_factura_enc(2, 'FAC', 'S1', 'FR', 1)$$, 'ok');
SELECT pg_temp.pasos('header');
-- The IVA %, the rates and the discounts are the database's, whatever is sent: the customer's, and
-- the device's from the device written on the invoice.
SELECT pg_temp.comprueba_fila((e.PORCENTAJE_IVA, e.DESCUENTO_CLIENTE, e.DESCUENTO_DISPOSITIVO, e.DESCUENTO_TRANSACCION,
                               e.TASA_MONEDA_BASE, e.TASA_CLIENTE, e.TASA_DOLAR, e.ESTADO_FACTURA, e.USUARIO_CREACION)
                              = (12.000, 5.000, 2.500, 7.500, 1, 1, 0.1290323, 'P', qev_usuario()), 'the header as stored: ' || row(e.*))
  FROM FA_FACTURA_ENC e WHERE CODIGO_EMPRESA = 'FAC' AND CODIGO_SERIE = 'FM' AND NUMERO_FACTURA = 1;
SELECT pg_temp.comprueba(array_agg(format('%s %s/%s/%s', e.NUMERO_FACTURA, trim_scale(e.DESCUENTO_CLIENTE),
                                          trim_scale(e.DESCUENTO_DISPOSITIVO), trim_scale(e.DESCUENTO_TRANSACCION))
                                   ORDER BY e.NUMERO_FACTURA) = ARRAY['3 0/0/0', '4 0/0/0', '5 0/0/0', '6 5/0/5'],
                         'the discounts sent are not used: ' || array_agg(row(e.*))::text)
  FROM FA_FACTURA_ENC e WHERE CODIGO_EMPRESA = 'FAC' AND CODIGO_SERIE = 'FM' AND NUMERO_FACTURA BETWEEN 3 AND 6;
SELECT pg_temp.comprueba_fila((e.TASA_MONEDA_BASE, e.TASA_CLIENTE, e.TASA_DOLAR) = (7.75, 1, 1), 'the rates in dollars: ' || row(e.*))
  FROM FA_FACTURA_ENC e WHERE CODIGO_EMPRESA = 'FAC' AND CODIGO_SERIE = 'FQ' AND NUMERO_FACTURA = 2;
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FAC' AND CODIGO_SERIE = 'FR'),
                         'mode 2 deleted the invoice');
UPDATE FA_PARAMETRO SET IMPUESTO_IVA = 'IVA' WHERE CODIGO_EMPRESA = 'FAC';

-- Lines: the sequence kept by a line and the next one for a new line, quantity 0, inactive units and
-- products, a unit the product has not, the series' lines per invoice; the header's terms sent
-- are not the stored ones and change nothing.
SELECT pg_temp.factura(10, cliente => 4);
SELECT pg_temp.factura(11, serie => 'FL');
INSERT INTO paso (n, sentencia, esperado) VALUES
    (1, $$SELECT pg_temp.linea('FM', 10, 'P1', 'UNI', 3)$$, 'ok'),
    (2, $$SELECT pg_temp.linea('FM', 10, 'P2', 'UNI', 2)$$, 'ok'),
    (3, $$SELECT pg_temp.linea('FM', 10, 'P1', 'UNI', 5)$$, 'ok'),
    (4, $$SELECT pg_temp.linea('FM', 10, 'P1', 'UNI', 0)$$, 'P0001 La cantidad debe ser mayor que cero'),
    (5, $$SELECT pg_temp.linea('FM', 10, 'P1', 'UNI', -1)$$, 'P0001 La cantidad debe ser mayor que cero'),
    (6, $$SELECT pg_temp.linea('FM', 10, 'P1', 'DOC', 1)$$, 'P0001 La unidad de medida que ha definido no existe'),
    (7, $$SELECT pg_temp.linea('FM', 10, 'P1', 'XX', 1)$$, 'P0001 La unidad de medida que ha definido no existe'),
    (8, $$SELECT pg_temp.linea('FM', 10, 'IN', 'UNI', 1)$$, 'P0001 El producto IN no está activo'),
    (9, $$SELECT pg_temp.linea('FM', 10, 'NADA', 'UNI', 1)$$, 'P0001 El producto NADA no está activo'),
    (10, $$SELECT pg_temp.linea('FM', 10, 'P1', 'CAJ', 1)$$,
         'P0001 No existe precio del producto P1 en la unidad CAJ (nivel PUB, moneda GTQ) en la lista vigente'),
    (11, $$SELECT pg_temp.linea('FM', 99, 'P1', 'UNI', 1)$$, 'P0001 No existe el registro que desea modificar'),
    (12, $$CALL fa_factura_det_elimina('FAC', 'S1', 'FM', 10, 'P1', 'UNI')$$, 'ok'),
    (13, $$CALL fa_factura_det_elimina('FAC', 'S1', 'FM', 10, 'P1', 'UNI')$$, 'P0001 No existe el registro que desea eliminar'),
    (14, $$SELECT pg_temp.linea('FM', 10, 'EX', 'UNI', 2)$$, 'ok'),
    (15, $$SELECT pg_temp.linea('FM', 10, 'P1', 'UNI', 1)$$, 'ok'),
    (16, $$SELECT pg_temp.linea('FL', 11, 'P1', 'UNI', 1)$$, 'ok'),
    (17, $$SELECT pg_temp.linea('FL', 11, 'P2', 'UNI', 1)$$, 'ok'),
    (18, $$SELECT pg_temp.linea('FL', 11, 'EX', 'UNI', 1)$$,
         'P0001 La serie FL admite 2 líneas por factura; registre los demás productos en otra'),
    (19, $$SELECT pg_temp.linea('FL', 11, 'P2', 'UNI', 4)$$, 'ok');
SELECT pg_temp.pasos('lines');
SELECT pg_temp.comprueba(array_agg(format('%s %s %s %s %s', rtrim(CODIGO_PRODUCTO), CORR_INGRESO, CANTIDAD_UM, VALOR_TOTAL,
                                          VALOR_IVA) ORDER BY CORR_INGRESO)
                         = ARRAY['P2 2 2.00000 14.5300 1.5600', 'EX 3 2.00000 21.2800 0.0000', 'P1 4 1.00000 9.5000 1.0200'],
                         'the lines of invoice 10: ' || array_agg(format('%s %s %s %s %s', rtrim(CODIGO_PRODUCTO),
                             CORR_INGRESO, CANTIDAD_UM, VALOR_TOTAL, VALOR_IVA) ORDER BY CORR_INGRESO)::text)
  FROM FA_FACTURA_DET WHERE CODIGO_EMPRESA = 'FAC' AND CODIGO_SERIE = 'FM' AND NUMERO_FACTURA = 10;
SELECT pg_temp.comprueba_fila(MONTO_TOTAL = 45.31 AND MONTO_IVA = 2.58, 'the totals of invoice 10: ' || MONTO_TOTAL)
  FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FAC' AND CODIGO_SERIE = 'FM' AND NUMERO_FACTURA = 10;

-- Lines saved at once leave what a call per line leaves: new lines, stored ones replaced, a product
-- and unit twice (the later stays), their sequences; a refused line is named by its place ("línea
-- n" in the detail), in a single save's order of refusals, and nothing of the call stays.
SELECT pg_temp.factura(12), pg_temp.factura(13), pg_temp.factura(14, serie => 'FL');
SELECT pg_temp.linea('FM', 12, 'P2', 'UNI', 1);
SELECT pg_temp.linea('FM', 12, 'P1', 'UNI', 3);
SELECT pg_temp.linea('FM', 12, 'EX', 'UNI', 2);
SELECT pg_temp.linea('FM', 12, 'P2', 'UNI', 4);
SELECT pg_temp.linea('FM', 12, 'P1', 'UNI', 5);
CREATE FUNCTION pg_temp.lote(serie text, numero integer, productos text[], unidades text[], cantidades numeric[])
    RETURNS text LANGUAGE sql AS $$
    SELECT pg_temp.error_detalle_de(format('CALL abc_fa_factura_lineas(%L, %L, %L, %s, %L, %L, %L)', 'FAC', 'S1', serie, numero,
                                           productos, unidades, cantidades))
$$;
CREATE FUNCTION pg_temp.lineas_de(numero integer) RETURNS text[] LANGUAGE sql AS $$
    SELECT array_agg(format('%s %s %s %s %s %s %s', rtrim(CODIGO_PRODUCTO), rtrim(CODIGO_UM), CORR_INGRESO, CANTIDAD_UM,
                            CANTIDAD_ST, VALOR_NETO, VALOR_TOTAL) ORDER BY CORR_INGRESO)
      FROM FA_FACTURA_DET WHERE CODIGO_EMPRESA = 'FAC' AND CODIGO_SERIE IN ('FM', 'FL') AND NUMERO_FACTURA = numero
$$;
CREATE TEMP TABLE lote (n int, serie text, numero int, productos text[], unidades text[], cantidades numeric[], esperado text);
INSERT INTO lote VALUES
    (1, 'FM', 13, '{P2}', '{UNI}', '{1}', 'ok'),
    (2, 'FM', 13, '{P1,EX,P2,P1}', '{UNI,UNI,UNI,UNI}', '{3,2,4,5}', 'ok'),
    (3, 'FM', 13, '{P1,IN,NADA}', '{UNI,UNI,UNI}', '{1,1,1}', 'P0001 El producto IN no está activo (línea 2)'),
    (4, 'FM', 13, '{P1,P1,P2}', '{UNI,CAJ,UNI}', '{1,1,0}',
        'P0001 No existe precio del producto P1 en la unidad CAJ (nivel PUB, moneda GTQ) en la lista vigente (línea 2)'),
    (5, 'FM', 13, '{P1,P2,P1}', '{UNI,UNI,DOC}', '{1,0,1}', 'P0001 La cantidad debe ser mayor que cero (línea 2)'),
    (6, 'FM', 13, '{P1,P1}', '{UNI,DOC}', '{1,1}', 'P0001 La unidad de medida que ha definido no existe (línea 2)'),
    (7, 'FM', 13, '{P1,P2}', '{UNI}', '{1,1}', 'P0001 Las listas de productos, unidades y cantidades deben tener el mismo largo'),
    (8, 'FM', 99, '{P1}', '{UNI}', '{1}', 'P0001 No existe el registro que desea modificar'),
    (9, 'FL', 14, '{P1,P1,P2}', '{UNI,UNI,UNI}', '{1,2,1}', 'ok'),
    (10, 'FL', 14, '{P2,EX}', '{UNI,UNI}', '{3,1}',
         'P0001 La serie FL admite 2 líneas por factura; registre los demás productos en otra (línea 2)'),
    (11, 'FL', 14, '{P2,P1}', '{UNI,UNI}', '{3,4}', 'ok');
DO $$
DECLARE
    c record;
    r text;
BEGIN
    FOR c IN SELECT * FROM lote ORDER BY n LOOP
        r := pg_temp.lote(c.serie, c.numero, c.productos, c.unidades, c.cantidades);
        PERFORM pg_temp.comprueba(r = c.esperado, format('lines at once %s: %s', c.n, r));
    END LOOP;
END
$$;
SELECT pg_temp.comprueba(pg_temp.lineas_de(12) = pg_temp.lineas_de(13),
                         format('lines at once %s, a call per line %s', pg_temp.lineas_de(13), pg_temp.lineas_de(12)));
SELECT pg_temp.comprueba(pg_temp.lineas_de(14) = ARRAY['P1 UNI 1 4.00000 4.00000 35.7100 40.0000', 'P2 UNI 2 3.00000 3.00000 20.4900 22.9500'],
                         'the lines of FL 14: ' || pg_temp.lineas_de(14)::text);
SELECT pg_temp.comprueba(pg_temp.totales_cuadran(), 'the totals after lines saved at once');
-- A line's summed value changed by hand is summed again; its costs alone leave the totals.
SAVEPOINT valor_a_mano;
UPDATE FA_FACTURA_DET SET VALOR_TOTAL = VALOR_TOTAL + 1
 WHERE CODIGO_EMPRESA = 'FAC' AND CODIGO_SERIE = 'FL' AND NUMERO_FACTURA = 14 AND CORR_INGRESO = 1;
SET CONSTRAINTS tr_totales_fa_factura_det, tr_totales_fa_factura_det_cambio IMMEDIATE;
SET CONSTRAINTS tr_totales_fa_factura_det, tr_totales_fa_factura_det_cambio DEFERRED;
SELECT pg_temp.comprueba(pg_temp.totales_cuadran(), 'the totals after a line''s value changed');
UPDATE FA_FACTURA_DET SET COSTO_ST = 1, COSTO_TOTAL = 2
 WHERE CODIGO_EMPRESA = 'FAC' AND CODIGO_SERIE = 'FL' AND NUMERO_FACTURA = 14;
SET CONSTRAINTS tr_totales_fa_factura_det, tr_totales_fa_factura_det_cambio IMMEDIATE;
SET CONSTRAINTS tr_totales_fa_factura_det, tr_totales_fa_factura_det_cambio DEFERRED;
SELECT pg_temp.comprueba(pg_temp.totales_cuadran(), 'the totals after the lines'' costs changed');
ROLLBACK TO SAVEPOINT valor_a_mano;

-- A change of the terms prices every line again, as a new invoice with those terms would: the
-- currency, the customer (exempt, or with a discount), the level, the device's discount, the
-- destination; a change of the cash only does not.
SELECT pg_temp.factura(20);
SELECT pg_temp.linea('FM', 20, 'P1', 'UNI', 3), pg_temp.linea('FM', 20, 'P2', 'UNI', 2), pg_temp.linea('FM', 20, 'EX', 'UNI', 1);
CREATE FUNCTION pg_temp.cambia_y_compara(numero integer, cliente integer, moneda text, nivel text, dispositivo text,
                                         exportacion text, efectivo numeric) RETURNS text
    LANGUAGE plpgsql AS $$
DECLARE
    nueva   integer := numero + 1000;
    antes   text;
    despues text;
    fresca  text;
BEGIN
    SELECT string_agg(row(d.*)::text, ';' ORDER BY d.CORR_INGRESO) INTO antes FROM FA_FACTURA_DET d
     WHERE d.CODIGO_EMPRESA = 'FAC' AND d.CODIGO_SERIE = 'FM' AND d.NUMERO_FACTURA = numero;
    CALL abc_fa_factura_enc(3, 'FAC', 'S1', 'FM', numero, current_date, NULL, exportacion, 0, 0, 0, 0, cliente,
                            'CON', nivel, 'V1', moneda, NULL, NULL, NULL, efectivo);
    PERFORM pg_temp.dispositivo(numero, dispositivo);
    SELECT string_agg(format('%s %s %s %s', d.CODIGO_PRODUCTO, d.CODIGO_UM, d.CORR_INGRESO,
                             (d.CANTIDAD_ST, d.PRECIO_UM, d.DESCUENTO_PRODUCTO, d.PRECIO_UM_NETO, d.PRECIO_UM_IVA,
                              d.VALOR_BRUTO, d.VALOR_DESCUENTO_P, d.VALOR_DESCUENTO_C, d.VALOR_NETO, d.VALOR_IVA,
                              d.VALOR_TOTAL)), ';' ORDER BY d.CORR_INGRESO)
      INTO despues FROM FA_FACTURA_DET d
     WHERE d.CODIGO_EMPRESA = 'FAC' AND d.CODIGO_SERIE = 'FM' AND d.NUMERO_FACTURA = numero;
    PERFORM pg_temp.factura(nueva, cliente, moneda, 0, 0, 'FM', exportacion, nivel);
    PERFORM pg_temp.dispositivo(nueva, dispositivo);
    PERFORM pg_temp.linea('FM', nueva, d.CODIGO_PRODUCTO, d.CODIGO_UM, d.CANTIDAD_UM) FROM FA_FACTURA_DET d
      WHERE d.CODIGO_EMPRESA = 'FAC' AND d.CODIGO_SERIE = 'FM' AND d.NUMERO_FACTURA = numero ORDER BY d.CORR_INGRESO;
    SELECT string_agg(format('%s %s %s %s', d.CODIGO_PRODUCTO, d.CODIGO_UM, d.CORR_INGRESO,
                             (d.CANTIDAD_ST, d.PRECIO_UM, d.DESCUENTO_PRODUCTO, d.PRECIO_UM_NETO, d.PRECIO_UM_IVA,
                              d.VALOR_BRUTO, d.VALOR_DESCUENTO_P, d.VALOR_DESCUENTO_C, d.VALOR_NETO, d.VALOR_IVA,
                              d.VALOR_TOTAL)), ';' ORDER BY d.CORR_INGRESO)
      INTO fresca FROM FA_FACTURA_DET d
     WHERE d.CODIGO_EMPRESA = 'FAC' AND d.CODIGO_SERIE = 'FM' AND d.NUMERO_FACTURA = nueva;
    CALL abc_fa_factura_enc(2, 'FAC', 'S1', 'FM', nueva);
    RETURN CASE WHEN despues IS DISTINCT FROM fresca THEN 'differs from a new invoice: ' || despues || ' / ' || fresca
                WHEN antes = (SELECT string_agg(row(d.*)::text, ';' ORDER BY d.CORR_INGRESO) FROM FA_FACTURA_DET d
                               WHERE d.CODIGO_EMPRESA = 'FAC' AND d.CODIGO_SERIE = 'FM' AND d.NUMERO_FACTURA = numero)
                THEN 'unchanged' ELSE 'priced again' END;
END
$$;
-- The device of an invoice written as the form writes it (Null: taken off).
CREATE FUNCTION pg_temp.dispositivo(numero integer, codigo text) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    IF codigo IS NULL THEN
        DELETE FROM FA_FACTURA_DESCUENTO
         WHERE CODIGO_EMPRESA = 'FAC' AND CODIGO_SUCURSAL = 'S1' AND CODIGO_SERIE = 'FM' AND NUMERO_FACTURA = numero;
    ELSE
        INSERT INTO FA_FACTURA_DESCUENTO VALUES ('FAC', 'S1', 'FM', numero, codigo)
        ON CONFLICT ON CONSTRAINT PK_FA_FACTURA_DESCUENTO DO UPDATE SET CODIGO_DESCUENTO = excluded.CODIGO_DESCUENTO;
    END IF;
END
$$;
CREATE TEMP TABLE reprecio (n int, caso text, cli int, mon text, niv text, dis text, exp text, efe numeric, esperado text);
INSERT INTO reprecio VALUES
    (1, 'cash only', 1, 'GTQ', 'PUB', NULL, 'N', 10, 'unchanged'),
    (2, 'currency', 1, 'USD', 'PUB', NULL, 'N', 10, 'priced again'),
    (3, 'back to quetzales', 1, 'GTQ', 'PUB', NULL, 'N', 10, 'priced again'),
    (4, 'exempt customer', 2, 'GTQ', 'PUB', NULL, 'N', 10, 'priced again'),
    (5, 'level', 2, 'GTQ', 'MAY', NULL, 'N', 10, 'priced again'),
    (6, 'discount', 2, 'GTQ', 'MAY', 'TAR-75', 'N', 10, 'priced again'),
    (7, 'export', 2, 'GTQ', 'PUB', 'TAR-75', 'S', 10, 'priced again'),
    (8, 'customer with a discount and its device', 4, 'GTQ', 'PUB', 'TAR-25', 'N', 10, 'priced again'),
    (9, 'device taken off', 4, 'GTQ', 'PUB', NULL, 'N', 10, 'priced again');
CREATE FUNCTION pg_temp.reprecios() RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    c record;
    resultado text;
BEGIN
    FOR c IN SELECT * FROM reprecio ORDER BY n LOOP
        resultado := pg_temp.cambia_y_compara(20, c.cli, c.mon, c.niv, c.dis, c.exp, c.efe);
        PERFORM pg_temp.comprueba(resultado = c.esperado AND pg_temp.totales_cuadran(),
                                  format('re-pricing %s: %s', c.caso, resultado));
    END LOOP;
END
$$;
SELECT pg_temp.reprecios();

-- The tax of an invoice line, through the saves: a taxed product on the list with VAT in its
-- prices pays the shelf price, of which the IVA; an exempt product's price holds no tax, so it
-- pays the shelf price too (6.40, not 6.40 / 1.12); an exempt customer and an export pay the
-- price less the standard tax; a list without VAT adds it to a taxed product only. Each case one
-- invoice of one unit, undone.
CREATE TEMPORARY TABLE impuestos (n int, caso text, producto text, cliente int, exportacion text, iva_en_precio char(1),
                                  esperado text);
INSERT INTO impuestos VALUES
    (1, 'taxed product', 'P1', 1, 'N', 'S', '10.00 1.07'),
    (2, 'exempt product', 'EX', 1, 'N', 'S', '6.40 0.00'),
    (3, 'exempt customer', 'P1', 2, 'N', 'S', '8.93 0.00'),
    (4, 'exempt customer, exempt product', 'EX', 2, 'N', 'S', '6.40 0.00'),
    (5, 'export', 'P1', 1, 'S', 'S', '8.93 0.00'),
    (6, 'export, exempt product', 'EX', 1, 'S', 'S', '6.40 0.00'),
    (7, 'list without VAT, taxed product', 'P1', 1, 'N', 'N', '11.20 1.20'),
    (8, 'list without VAT, exempt product', 'EX', 1, 'N', 'N', '6.40 0.00');
CREATE FUNCTION pg_temp.impuesto(c impuestos) RETURNS text
    LANGUAGE plpgsql AS $$
DECLARE
    r text;
BEGIN
    UPDATE GN_LISTA_PRECIO_ENC SET IVA_EN_PRECIO = c.iva_en_precio WHERE CODIGO_EMPRESA = 'FAC' AND CODIGO_LISTA = 'L1';
    UPDATE GN_LISTA_PRECIO_DET SET PRECIO_VENTA = 6.40
     WHERE CODIGO_EMPRESA = 'FAC' AND CODIGO_LISTA = 'L1' AND CODIGO_PRODUCTO = 'EX' AND CODIGO_NIVEL_PRECIO = 'PUB';
    PERFORM pg_temp.factura(900, c.cliente, exportacion => c.exportacion);
    PERFORM pg_temp.linea('FM', 900, c.producto, 'UNI', 1);
    SELECT round(d.VALOR_TOTAL, 2) || ' ' || round(d.VALOR_IVA, 2) INTO r FROM FA_FACTURA_DET d
     WHERE d.CODIGO_EMPRESA = 'FAC' AND d.CODIGO_SERIE = 'FM' AND d.NUMERO_FACTURA = 900;
    RAISE EXCEPTION USING ERRCODE = 'QE999', MESSAGE = coalesce(r, 'no line');
EXCEPTION WHEN SQLSTATE 'QE999' THEN
    RETURN SQLERRM;
END
$$;
SELECT pg_temp.comprueba_filas(8, pg_temp.impuesto(c) = c.esperado, format('tax %s: %s', c.caso, pg_temp.impuesto(c)))
  FROM impuestos c;

-- Guards and states: a posted invoice changes only in the free columns; its lines and one-row
-- children not at all; the states go P -> F -> X or P -> X, never back.
SELECT pg_temp.factura(30);
SELECT pg_temp.linea('FM', 30, 'P1', 'UNI', 1);
INSERT INTO FA_FACTURA_NIT (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, NIT_CLIENTE)
VALUES ('FAC', 'S1', 'FM', 30, 'C/F');
SELECT pg_temp.factura(31);
INSERT INTO paso (n, sentencia, esperado) VALUES
    (1, $$UPDATE FA_FACTURA_ENC SET ESTADO_FACTURA = 'F' WHERE CODIGO_EMPRESA = 'FAC' AND NUMERO_FACTURA = 30$$, 'ok'),
    (2, $$SELECT pg_temp.linea('FM', 30, 'P1', 'UNI', 2)$$,
        'P0001 Se detectó que el documento FAC-S1-FM-30 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    (3, $$CALL fa_factura_det_elimina('FAC', 'S1', 'FM', 30, 'P1', 'UNI')$$,
        'P0001 Se detectó que el documento FAC-S1-FM-30 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    (4, $$UPDATE FA_FACTURA_DET SET CANTIDAD_UM = 9 WHERE CODIGO_EMPRESA = 'FAC' AND NUMERO_FACTURA = 30$$,
        'P0001 Se detectó que el documento FAC-S1-FM-30 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    (5, $$UPDATE FA_FACTURA_NIT SET NIT_CLIENTE = 'X' WHERE CODIGO_EMPRESA = 'FAC' AND NUMERO_FACTURA = 30$$,
        'P0001 Se detectó que el documento FAC-S1-FM-30 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    (6, $$INSERT INTO FA_FACTURA_OBS VALUES ('FAC', 'S1', 'FM', 30, 'x')$$,
        'P0001 Se detectó que el documento FAC-S1-FM-30 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    (7, $$CALL abc_fa_factura_enc(3, 'FAC', 'S1', 'FM', 30, current_date, NULL, 'N', 0, 0, 0, 0, 1, 'CON', 'PUB', 'V1',
                                  'GTQ', NULL, NULL, NULL, 5)$$,
        'P0001 Se detectó que el documento FAC-S1-FM-30 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    (8, $$UPDATE FA_FACTURA_ENC SET MONTO_TOTAL = 0 WHERE CODIGO_EMPRESA = 'FAC' AND NUMERO_FACTURA = 30$$,
        'P0001 Se detectó que el documento FAC-S1-FM-30 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    (9, $$UPDATE FA_FACTURA_ENC SET CORR_IMPRESION = 1, USUARIO_AUTORIZACION = 'x', MONTO_DEVOLUCION = 1
           WHERE CODIGO_EMPRESA = 'FAC' AND NUMERO_FACTURA = 30$$, 'ok'),
    (10, $$UPDATE FA_FACTURA_ENC SET ESTADO_FACTURA = 'P' WHERE CODIGO_EMPRESA = 'FAC' AND NUMERO_FACTURA = 30$$,
         'P0001 Se detectó que el documento FAC-S1-FM-30 no puede pasar del estado F al estado P'),
    (11, $$UPDATE FA_FACTURA_ENC SET ESTADO_FACTURA = 'X' WHERE CODIGO_EMPRESA = 'FAC' AND NUMERO_FACTURA = 30$$, 'ok'),
    (12, $$UPDATE FA_FACTURA_ENC SET ESTADO_FACTURA = 'F' WHERE CODIGO_EMPRESA = 'FAC' AND NUMERO_FACTURA = 30$$,
         'P0001 Se detectó que el documento FAC-S1-FM-30 no puede pasar del estado X al estado F'),
    (13, $$CALL abc_fa_factura_enc(2, 'FAC', 'S1', 'FM', 30)$$,
         'P0001 Se detectó que el documento FAC-S1-FM-30 ya no está pendiente, IMPOSIBLE MODIFICARLO'),
    (14, $$UPDATE FA_FACTURA_ENC SET ESTADO_FACTURA = 'X' WHERE CODIGO_EMPRESA = 'FAC' AND NUMERO_FACTURA = 31$$, 'ok'),
    (15, $$UPDATE FA_FACTURA_ENC SET ESTADO_FACTURA = 'P' WHERE CODIGO_EMPRESA = 'FAC' AND NUMERO_FACTURA = 31$$,
         'P0001 Se detectó que el documento FAC-S1-FM-31 no puede pasar del estado X al estado P'),
    (16, $$UPDATE FA_FACTURA_ENC SET ESTADO_FACTURA = 'Z' WHERE CODIGO_EMPRESA = 'FAC' AND NUMERO_FACTURA = 31$$,
         'P0001 Se detectó que el documento FAC-S1-FM-31 no puede pasar del estado X al estado Z');
SELECT pg_temp.pasos('guards');

-- Numbering of an automatic series: from the active range (at 11 of 11-13), closed at its end and
-- the pending one takes over; a number set back in the series form never comes again; with no range
-- left, the refusal; the number sent is not used. The preview shows what the next save takes.
SELECT pg_temp.comprueba(gn_serie_siguiente('FAC', 'S1', 'FA') = 12, 'the preview: 12');
CREATE FUNCTION pg_temp.numero_fa() RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    numero integer := 5;
BEGIN
    CALL abc_fa_factura_enc(1, 'FAC', 'S1', 'FA', numero, current_date, NULL, 'N', 0, 0, 0, 0, 1, 'CON', 'PUB', 'V1', 'GTQ',
                            NULL, NULL, NULL, 0);
    RETURN numero;
END
$$;
SELECT pg_temp.comprueba(array_agg(pg_temp.numero_fa() ORDER BY g) = ARRAY[12, 13, 100, 101], 'numbers across a range''s end')
  FROM generate_series(1, 4) g;
SELECT pg_temp.comprueba(array_agg(format('%s %s %s', SECUENCIA, NUMERO_ACT, ESTADO_CORRELATIVO) ORDER BY SECUENCIA)
                         = ARRAY['1 10 C', '2 13 C', '3 101 A'], 'the ranges after them')
  FROM GN_SERIE_CORRELATIVO WHERE CODIGO_EMPRESA = 'FAC' AND CODIGO_SERIE = 'FA';
UPDATE GN_SERIE_CORRELATIVO SET NUMERO_ACT = 100 WHERE CODIGO_EMPRESA = 'FAC' AND CODIGO_SERIE = 'FA' AND SECUENCIA = 3;
SELECT pg_temp.comprueba(gn_serie_siguiente('FAC', 'S1', 'FA') = 102 AND pg_temp.numero_fa() = 102, 'a number set back');
UPDATE GN_SERIE_CORRELATIVO SET NUMERO_ACT = 198 WHERE CODIGO_EMPRESA = 'FAC' AND CODIGO_SERIE = 'FA' AND SECUENCIA = 3;
SELECT pg_temp.comprueba(pg_temp.numero_fa() = 199, 'the last number');
SELECT pg_temp.comprueba(gn_serie_siguiente('FAC', 'S1', 'FA') IS NULL
                         AND pg_temp.error_de('SELECT pg_temp.numero_fa()')
                             = 'P0001 Se detectó que la serie FA no tiene correlativos autorizados disponibles, IMPOSIBLE GENERAR LA FACTURA',
                         'no number left');
-- A series 'T' starts its pending range.
SELECT pg_temp.comprueba(pg_temp.factura(NULL, serie => 'FT') = 1, 'a series T: its first number');
SELECT pg_temp.comprueba_fila(ESTADO_CORRELATIVO = 'A' AND NUMERO_ACT = 1, 'a series T: its range active')
  FROM GN_SERIE_CORRELATIVO WHERE CODIGO_EMPRESA = 'FAC' AND CODIGO_SERIE = 'FT';

-- Rights: a user with OPE adds and changes their own invoices; another one with OPE only changes
-- none of them, not even its billing data; AUT changes any; without OPE nothing is added. Users
-- write neither headers nor lines directly, only the print counter (IMP or AUT, one up); the
-- internal routines are not theirs.
CREATE ROLE qev_fac_ope LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_fac_otro LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_fac_aut LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_fac_imp LOGIN IN ROLE qev_usuarios;
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, PERMITE_IMP)
VALUES ('qev_fac_ope', 'O', 'O', 1, 0, 0), ('qev_fac_otro', 'T', 'T', 1, 0, 0), ('qev_fac_aut', 'A', 'A', 0, 1, 0),
       ('qev_fac_imp', 'I', 'I', 0, 0, 1);
INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA)
VALUES ('qev_fac_ope', 'FAC'), ('qev_fac_otro', 'FAC'), ('qev_fac_aut', 'FAC'), ('qev_fac_imp', 'FAC');
GRANT EXECUTE ON FUNCTION pg_temp.error_de(text), pg_temp.factura(integer, integer, text, numeric, numeric, text, text, text),
                          pg_temp.linea(text, integer, text, text, numeric),
                          pg_temp.lote(text, integer, text[], text[], numeric[]) TO PUBLIC;
CREATE TEMP TABLE derecho (n int, usuario text, sentencia text, esperado text);
INSERT INTO derecho VALUES
    (1, 'qev_fac_ope', $$SELECT pg_temp.factura(40)$$, 'ok'),
    (2, 'qev_fac_ope', $$SELECT pg_temp.linea('FM', 40, 'P1', 'UNI', 1)$$, 'ok'),
    (3, 'qev_fac_ope', $$INSERT INTO FA_FACTURA_NIT VALUES ('FAC', 'S1', 'FM', 40, 'C/F', 'Uno', 'Ciudad')$$, 'ok'),
    (4, 'qev_fac_otro', $$SELECT pg_temp.linea('FM', 40, 'P2', 'UNI', 1)$$,
        'P0001 El usuario qev_fac_otro no tiene el permiso AUT para esta operación'),
    (5, 'qev_fac_otro', $$CALL abc_fa_factura_enc(3, 'FAC', 'S1', 'FM', 40, current_date, NULL, 'N', 0, 0, 0, 0, 1, 'CON',
                                                  'PUB', 'V1', 'GTQ', NULL, NULL, NULL, 0)$$,
        'P0001 El usuario qev_fac_otro no tiene el permiso AUT para esta operación'),
    (6, 'qev_fac_otro', $$UPDATE FA_FACTURA_NIT SET NIT_CLIENTE = 'X' WHERE NUMERO_FACTURA = 40$$,
        'P0001 El usuario qev_fac_otro no tiene el permiso AUT para esta operación'),
    (7, 'qev_fac_otro', $$CALL fa_factura_det_elimina('FAC', 'S1', 'FM', 40, 'P1', 'UNI')$$,
        'P0001 El usuario qev_fac_otro no tiene el permiso AUT para esta operación'),
    (8, 'qev_fac_aut', $$SELECT pg_temp.linea('FM', 40, 'P2', 'UNI', 1)$$, 'ok'),
    (9, 'qev_fac_aut', $$SELECT pg_temp.factura(41)$$, 'P0001 El usuario qev_fac_aut no tiene el permiso OPE para esta operación'),
    (10, 'qev_fac_imp', $$SELECT pg_temp.linea('FM', 40, 'P2', 'UNI', 1)$$,
         'P0001 El usuario qev_fac_imp no tiene el permiso OPE para esta operación'),
    (11, 'qev_fac_ope', $$INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA,
                            CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO, CANTIDAD_UM) VALUES ('FAC', 'S1', 'FM', 40, 'EX', 'UNI', 9, 1)$$,
         '42501 permiso denegado a la tabla fa_factura_det'),
    (12, 'qev_fac_ope', $$UPDATE FA_FACTURA_ENC SET MONTO_TOTAL = 0 WHERE NUMERO_FACTURA = 40$$,
         '42501 permiso denegado a la tabla fa_factura_enc'),
    (13, 'qev_fac_ope', $$UPDATE FA_FACTURA_ENC SET CORR_IMPRESION = 7 WHERE NUMERO_FACTURA = 40$$,
         'P0001 El usuario qev_fac_ope no tiene el permiso IMP para esta operación'),
    (14, 'qev_fac_imp', $$UPDATE FA_FACTURA_ENC SET CORR_IMPRESION = 7 WHERE NUMERO_FACTURA = 40$$, 'ok'),
    (15, 'qev_fac_ope', $$DELETE FROM FA_FACTURA_ENC WHERE NUMERO_FACTURA = 40$$, '42501 permiso denegado a la tabla fa_factura_enc'),
    (16, 'qev_fac_ope', $$SELECT fa_precio('FAC', 'S1', 'P1', 'UNI', 'GTQ', 'PUB', 1)$$,
         '42501 permiso denegado a la función fa_precio'),
    (17, 'qev_fac_ope', $$SELECT gn_serie_numero('FAC', 'S1', 'FA')$$, '42501 permiso denegado a la función gn_serie_numero'),
    (18, 'qev_fac_ope', $$SELECT gn_serie_siguiente('FAC', 'S1', 'FT')$$, 'ok'),
    (19, 'qev_fac_ope', $$SELECT pg_temp.factura(42)$$, 'ok'),
    (20, 'qev_fac_otro', $$CALL abc_fa_factura_enc(2, 'FAC', 'S1', 'FM', 42)$$,
         'P0001 El usuario qev_fac_otro no tiene el permiso AUT para esta operación'),
    (21, 'qev_fac_ope', $$CALL abc_fa_factura_enc(2, 'FAC', 'S1', 'FM', 42)$$, 'ok'),
    (22, 'qev_fac_otro', $$SELECT pg_temp.comprueba(pg_temp.lote('FM', 40, '{P2}', '{UNI}', '{1}')
                           = 'P0001 El usuario qev_fac_otro no tiene el permiso AUT para esta operación', 'the lines at once')$$, 'ok'),
    (23, 'qev_fac_ope', $$SELECT pg_temp.comprueba(pg_temp.lote('FM', 40, '{P2}', '{UNI}', '{1}') = 'ok', 'the lines at once')$$,
         'ok');
SELECT pg_temp.prueba_derechos();
SELECT pg_temp.comprueba_fila((USUARIO_CREACION, CORR_IMPRESION) = ('qev_fac_ope', 1), 'the creator stamped, the print counter one up')
  FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FAC' AND CODIGO_SERIE = 'FM' AND NUMERO_FACTURA = 40;
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FAC' AND NUMERO_FACTURA = 42),
                         'its creator deleted invoice 42');

-- A number of the authorised ranges is never deleted: an automatic (FA) or ticket (FT) invoice,
-- pending, is refused to its creator's delete and to a plain statement alike, and keeps its number
-- (the next invoice takes the next one); its lines may still be deleted. A typed number (FM) is
-- deleted as before.
INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN,
                                  NUMERO_ACT, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO)
VALUES ('FAC', 'S1', 'FA', 4, 300, 399, NULL, 0, 'FAC-4', 'P');
CREATE FUNCTION pg_temp.numeros_legales() RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    s      text;
    numero integer;
    otro   integer;
BEGIN
    FOREACH s IN ARRAY ARRAY['FA', 'FT'] LOOP
        SET LOCAL SESSION AUTHORIZATION qev_fac_ope;
        numero := pg_temp.factura(NULL, serie => s);
        PERFORM pg_temp.linea(s, numero, 'P1', 'UNI', 1);
        PERFORM pg_temp.linea(s, numero, 'P2', 'UNI', 1);
        PERFORM pg_temp.comprueba(pg_temp.error_de(format($f$CALL fa_factura_det_elimina('FAC', 'S1', %L, %s, 'P2', 'UNI')$f$,
                                                          s, numero)) = 'ok', s || ': a line of it deleted');
        PERFORM pg_temp.comprueba(pg_temp.error_de(format($f$CALL abc_fa_factura_enc(2, 'FAC', 'S1', %L, %s)$f$, s, numero))
                                  = format('P0001 La factura %s-%s tiene un número autorizado y no se puede eliminar; anúlela con su motivo',
                                           s, numero), s || ': its creator''s delete refused');
        RESET SESSION AUTHORIZATION;
        PERFORM pg_temp.comprueba(pg_temp.error_de(format($f$DELETE FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FAC'
                                                              AND CODIGO_SERIE = %L AND NUMERO_FACTURA = %s$f$, s, numero))
                                  = format('P0001 La factura %s-%s tiene un número autorizado y no se puede eliminar; anúlela con su motivo',
                                           s, numero), s || ': a plain delete refused');
        PERFORM pg_temp.comprueba((SELECT count(*) FROM FA_FACTURA_DET WHERE CODIGO_EMPRESA = 'FAC' AND CODIGO_SERIE = s
                                      AND NUMERO_FACTURA = numero) = 1, s || ': the invoice kept with its other line');
        otro := pg_temp.factura(NULL, serie => s);
        PERFORM pg_temp.comprueba(otro = numero + 1, format('%s: the next invoice takes %s, not %s', s, numero + 1, otro));
    END LOOP;
    numero := pg_temp.factura(90);
    PERFORM pg_temp.comprueba(pg_temp.error_de('CALL abc_fa_factura_enc(2, ''FAC'', ''S1'', ''FM'', 90)') = 'ok',
                              'a typed number deleted');
END
$$;
SELECT pg_temp.numeros_legales();
-- Each arm of the rule alone: a series numbered 'A' (FX) or 'T' (FY) that no range gave the number,
-- and a typed series (FZ, once automatic) whose range gave it, up to the last number given (6 is
-- past it: deleted). The invoices are copies of a typed one, written past the triggers.
INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA,
                      CANTIDAD_DET_FACTURA, ESTADO_SERIE)
VALUES ('FAC', 'S1', 'FX', 'Automática sin rangos', 'A', 'S', 0, 'A'), ('FAC', 'S1', 'FY', 'Ticket sin rangos', 'T', 'S', 0, 'A'),
       ('FAC', 'S1', 'FZ', 'Antes automática', 'M', 'S', 0, 'A');
INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN,
                                  NUMERO_ACT, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, ESTADO_CORRELATIVO)
VALUES ('FAC', 'S1', 'FZ', 1, 1, 100, 5, 0, 'FAC-Z', 'C');
CREATE TEMP TABLE arma (serie text, numero integer, esperado text);
INSERT INTO arma VALUES
    ('FX', 7, 'P0001 La factura FX-7 tiene un número autorizado y no se puede eliminar; anúlela con su motivo'),
    ('FY', 7, 'P0001 La factura FY-7 tiene un número autorizado y no se puede eliminar; anúlela con su motivo'),
    ('FZ', 5, 'P0001 La factura FZ-5 tiene un número autorizado y no se puede eliminar; anúlela con su motivo'),
    ('FZ', 6, 'ok');
SET LOCAL session_replication_role = replica;
INSERT INTO FA_FACTURA_ENC
SELECT (jsonb_populate_record(f.e, jsonb_build_object('codigo_serie', a.serie, 'numero_factura', a.numero))).*
  FROM (SELECT e FROM FA_FACTURA_ENC e WHERE e.CODIGO_EMPRESA = 'FAC' AND e.CODIGO_SERIE = 'FM'
         ORDER BY e.NUMERO_FACTURA LIMIT 1) f
 CROSS JOIN arma a;
SET LOCAL session_replication_role = origin;
SELECT pg_temp.comprueba(count(*) = 4, 'the four copies written')
  FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FAC' AND CODIGO_SERIE IN ('FX', 'FY', 'FZ');
SELECT pg_temp.comprueba_filas(4, pg_temp.error_de(format($f$DELETE FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FAC'
                                                    AND CODIGO_SERIE = %L AND NUMERO_FACTURA = %s$f$, a.serie, a.numero))
                                  = a.esperado, format('the delete of %s-%s', a.serie, a.numero))
  FROM arma a;
SELECT pg_temp.comprueba(string_agg(rtrim(CODIGO_SERIE) || '-' || NUMERO_FACTURA, ' ' ORDER BY CODIGO_SERIE, NUMERO_FACTURA)
                         = 'FX-7 FY-7 FZ-5', 'the refused kept, the one past the range deleted')
  FROM FA_FACTURA_ENC WHERE CODIGO_EMPRESA = 'FAC' AND CODIGO_SERIE IN ('FX', 'FY', 'FZ');
