-- The till's local catalogues of the demo company, with the central demo's codes: banks with
-- accounts in both currencies, reasons of both till types, the demo login's salesperson, payment
-- types of every special kind and a plain one, levels, products with their units (one barcode
-- each), the point's warehouse with its locations, prices in both currencies, customers and their
-- defaults, card issuers. Only keys the earlier demo files never wrote.

INSERT INTO PV_BANCO (CODIGO_EMPRESA, CODIGO_BANCO, DESCRIPCION_BANCO)
VALUES ('TLE', 'BI', 'Banco Industrial del Altiplano, S.A.'),
       ('TLE', 'BAG', 'Banco Agrícola Mercantil');

INSERT INTO PV_BANCO_CUENTA (CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_CUENTA, NUMERO_CUENTA, NOMBRE_CUENTA, CODIGO_MONEDA)
VALUES ('TLE', 'BI', 'M01', '010-012345-6', 'Monetaria quetzales', 'GTQ'),
       ('TLE', 'BI', 'D01', '010-098765-1', 'Monetaria dólares', 'USD'),
       ('TLE', 'BAG', 'A01', '300-45678-9', 'Ahorro quetzales', 'GTQ');

INSERT INTO PV_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO)
VALUES ('TLE', 'ANFAC', 'ERR', 'Error en datos de la factura'),
       ('TLE', 'ANFAC', 'DEV', 'Devolución total'),
       ('TLE', 'ESTME', 'BUE', 'Mercadería en buen estado'),
       ('TLE', 'ESTME', 'DAN', 'Mercadería dañada'),
       ('TLE', 'ESTME', 'VEN', 'Mercadería vencida');

INSERT INTO PV_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR, USUARIO)
VALUES ('TLE', 'V01', 'Ana Lucía Morales Pineda', 'demo'),
       ('TLE', 'V02', 'Jorge Alberto Estrada Cruz', NULL),
       ('TLE', 'V03', 'Sofía Alejandra Cabrera', NULL);

INSERT INTO PV_OTRO_TIPO_PAGO (CODIGO_EMPRESA, CODIGO_TIPO_PAGO, DESCRIPCION_CORTA_TIPO_PAGO, TIPO_COL1, TITULO_COL1,
                               TIPO_COL2, TITULO_COL2, TIPO_COL3, TITULO_COL3, TIPO_COL4, TITULO_COL4,
                               TIPO_PAGO_ESPECIAL, CODIGO_MONEDA)
VALUES ('TLE', 'DOL', 'Dólares', 'N', 'Monto DÓLARES', NULL, NULL, NULL, NULL, NULL, NULL, 'M', 'USD'),
       ('TLE', 'REC', 'Recibo', 'N', 'No. Recibo', NULL, NULL, NULL, NULL, NULL, NULL, 'R', NULL),
       ('TLE', 'VAL', 'Vales', 'N', 'No. Vale', NULL, NULL, NULL, NULL, NULL, NULL, 'V', NULL),
       ('TLE', 'TRF', 'Transferencia', 'C', 'Banco', 'C', 'No. referencia', 'F', 'Fecha', 'N', 'Monto', NULL, NULL);

INSERT INTO PV_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL,
                             CANTIDAD_INICIAL, CANTIDAD_FINAL)
VALUES ('TLE', 'PUB', 'Precio al público', 10, NULL, NULL),
       ('TLE', 'MAY', 'Precio de mayoreo', 5, 12, 1000);

INSERT INTO PV_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, CODIGO_BARRAS, COD_PRODUCTO_PROVEEDOR,
                         DECIMALES_CANTIDAD, DECIMALES_PRECIO, EXENTO_IVA, DESCUENTO_PRODUCTO, TIPO_PRODUCTO)
VALUES ('TLE', 'ARR001', 'Arroz blanco precocido, bolsa de 1 libra', '7401234500011', 'SOL-AR-01', 0, 2, 'N', 0, 'P'),
       ('TLE', 'FRI001', 'Frijol negro seleccionado, bolsa de 1 libra', '7401234500028', 'SOL-FN-01', 0, 2, 'N', 0, 'P'),
       ('TLE', 'AZU001', 'Azúcar blanca a granel (por libra)', '7401234500035', NULL, 2, 2, 'N', 0, 'P'),
       ('TLE', 'LEC001', 'Leche entera pasteurizada, 1 litro', '7402001100015', 'LP-1000', 0, 2, 'N', 0, 'P'),
       ('TLE', 'AGU001', 'Agua pura Cristalina, botella de 600 ml', '7405550000601', 'CRI-600', 0, 2, 'N', 0, 'P');

INSERT INTO PV_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION)
VALUES ('TLE', 'ARR001', 'UNI', 'Unidad Stock', 1),
       ('TLE', 'ARR001', 'FAR', 'Fardo de 25 bolsas', 25),
       ('TLE', 'FRI001', 'UNI', 'Unidad Stock', 1),
       ('TLE', 'FRI001', 'FAR', 'Fardo de 25 bolsas', 25),
       ('TLE', 'AZU001', 'LB', 'Libra', 1),
       ('TLE', 'AZU001', 'QQ', 'Quintal (100 libras)', 100),
       ('TLE', 'LEC001', 'UNI', 'Unidad Stock', 1),
       ('TLE', 'LEC001', 'CJ12', 'Caja de 12 litros', 12),
       ('TLE', 'AGU001', 'UNI', 'Unidad Stock', 1);

INSERT INTO PV_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, RESPONSABLE_BODEGA, CODIGO_BARRAS,
                       BODEGA_DEL_PUNTO)
VALUES ('TLE', 'B01', 'Bodega Tienda Central', 'Marta Hernández', 'BOD-TLE-B01', 1),
       ('TLE', 'B99', 'Bodega de mercadería dañada', 'Marta Hernández', NULL, 0);

INSERT INTO PV_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA, CODIGO_BARRAS)
VALUES ('TLE', 'B01', 'A-01', 'Estantería A, nivel 1', 'UBI-B01-A01'),
       ('TLE', 'B01', 'A-02', 'Estantería A, nivel 2', 'UBI-B01-A02'),
       ('TLE', 'B01', 'REF-01', 'Refrigerador de lácteos', NULL);

INSERT INTO PV_LISTA_PRECIO (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO,
                             PRECIO_VENTA)
SELECT 'TLE', p.producto, p.um, m.moneda, n.nivel, round(p.precio * n.factor / m.tasa, 4)
  FROM (VALUES ('ARR001', 'UNI', 8.50), ('ARR001', 'FAR', 200.00), ('FRI001', 'UNI', 9.75),
               ('AZU001', 'LB', 4.25), ('LEC001', 'UNI', 11.50), ('AGU001', 'UNI', 5.00)) p(producto, um, precio)
 CROSS JOIN (VALUES ('PUB', 1.00), ('MAY', 0.95)) n(nivel, factor)
 CROSS JOIN (VALUES ('GTQ', 1.00), ('USD', 7.75)) m(moneda, tasa);

INSERT INTO PV_CLIENTE (CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA,
                        TELEFONO_CLIENTE, EXENTO_IVA, IVA_EN_PRECIO, DESCUENTO_CLIENTE, CODIGO_MONEDA,
                        CODIGO_NIVEL_PRECIO, PAGA_EN_CHEQUES, ACTUALIZAR_REGISTRO)
VALUES ('TLE', 'C/F', 1, 'Consumidor Final', 'Ciudad', NULL, 'N', 'S', 0, 'GTQ', 'PUB', 'N', 0),
       ('TLE', '2847561-3', 2, 'Inversiones El Fogón, S.A.', '4a. Calle 7-21, Zona 9, Guatemala', '2251-3344',
        'N', 'S', 5.000, 'GTQ', 'MAY', 'S', 0),
       ('TLE', '4412098-7', 0, 'Carmen Elena Tzul', '3a. Calle 2-15, Zona 1', '5588-1200',
        'N', 'S', 0, 'GTQ', 'PUB', 'N', 1);

INSERT INTO PV_CLIENTE_OMISION (CODIGO_EMPRESA, EXENTO_IVA, IVA_EN_PRECIO, PAGA_EN_CHEQUES, DESCUENTO_CLIENTE,
                                CODIGO_MONEDA, CODIGO_NIVEL_PRECIO)
VALUES ('TLE', 'N', 'S', 'N', 0, 'GTQ', 'PUB');

INSERT INTO PV_EMISOR_TC (CODIGO_EMPRESA, CODIGO_EMISOR, DESCRIPCION_EMISOR)
VALUES ('TLE', 'VIS', 'Tarjeta Visión Internacional'),
       ('TLE', 'MAS', 'Tarjeta Maestra Global'),
       ('TLE', 'CRE', 'Credimás Centroamérica');
