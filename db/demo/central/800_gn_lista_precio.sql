-- Price lists: the general list of values in force at both branches since 2024, with prices of
-- the demo products in quetzales and dollars at the public and wholesale levels, and an inactive
-- list of margins.
INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI,
                                 IVA_EN_PRECIO, VALOR_O_MARGEN, ESTADO_LISTA)
VALUES ('TLE', 'GEN', 'Lista general de precios', DATE '2024-01-01', 'S', 'V', 'A'),
       ('TLE', 'MAR', 'Márgenes sobre costo', DATE '2024-06-01', 'N', 'M', 'I');

INSERT INTO GN_LISTA_PRECIO_SUCURSAL (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_SUCURSAL)
VALUES ('TLE', 'GEN', 'CEN'),
       ('TLE', 'GEN', 'MIX'),
       ('TLE', 'MAR', 'CEN');

-- Quetzal prices at the public level; wholesale 5 % less; dollars at the demo rate of 7.75.
INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO,
                                 CODIGO_UM, CODIGO_NIVEL_PRECIO, PRECIO_VENTA, MARGEN_GANANCIA)
SELECT 'TLE', 'GEN', m.moneda, p.producto, p.um, n.nivel,
       round(p.precio * n.factor / m.tasa, 4), 0
  FROM (VALUES ('ARR001', 'UNI', 8.50), ('ARR001', 'FAR', 200.00),
               ('FRI001', 'UNI', 9.75), ('FRI001', 'FAR', 230.00),
               ('AZU001', 'LB', 4.25), ('AZU001', 'QQ', 400.00),
               ('LEC001', 'UNI', 11.50), ('LEC001', 'CJ12', 132.00),
               ('AGU001', 'UNI', 5.00), ('AGU001', 'PAQ', 105.00)) p(producto, um, precio)
 CROSS JOIN (VALUES ('PUB', 1.00), ('MAY', 0.95)) n(nivel, factor)
 CROSS JOIN (VALUES ('GTQ', 1.00), ('USD', 7.75)) m(moneda, tasa);

INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO,
                                 CODIGO_UM, CODIGO_NIVEL_PRECIO, PRECIO_VENTA, MARGEN_GANANCIA)
VALUES ('TLE', 'MAR', 'GTQ', 'ARR001', 'UNI', 'PUB', 0, 25.00),
       ('TLE', 'MAR', 'GTQ', 'ARR001', 'UNI', 'MAY', 0, 15.00);
