-- The inventory catalogues of the demo shop: the codes its products name, a component with
-- values and a compound sub-code type, a clothing brand, and one warehouse for each
-- branch with locations, barcodes and counters.

INSERT INTO IN_TIPO_VALOR (CODIGO_EMPRESA, CODIGO_TIPO_VALOR, DESCRIPCION_TIPO_VALOR, TITULO_VALOR)
VALUES ('TLE', 'TAL', 'Tallas de ropa', 'Talla');
INSERT INTO IN_VALOR_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_VALOR, VALOR_SUBCODIGO, SECUENCIA_VALOR,
                                DESCRIPCION_VALOR, ESTADO_VALOR)
VALUES ('TLE', 'TAL', 'S',  1, 'Pequeña',       'A'),
       ('TLE', 'TAL', 'M',  2, 'Mediana',       'A'),
       ('TLE', 'TAL', 'L',  3, 'Grande',        'A'),
       ('TLE', 'TAL', 'XL', 4, 'Extra grande',  'I');

INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO,
                               GENERO, TPO_NIVEL1, NIVEL1, TPO_NIVEL2, NIVEL2, ESTADO_TIPO_SUBCODIGO)
VALUES ('TLE', 'SIN', 'Sin subcódigos',         'NO', ' ', NULL, NULL,  NULL, NULL, 'A'),
       ('TLE', 'SER', 'Número de serie',        'NS', ' ', NULL, NULL,  NULL, NULL, 'A'),
       ('TLE', 'TYC', 'Talla y color de ropa',  'CO', 'U', 'V',  'TAL', 'C',  NULL, 'A');

INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA, DESCRIPCION_CORTA_FAMILIA, ESTADO_FAMILIA)
VALUES ('TLE', 'ABA', 'Abarrotes',                'Abarrotes', 'A'),
       ('TLE', 'LAC', 'Lácteos y derivados',      'Lácteos',   'A'),
       ('TLE', 'BEB', 'Bebidas',                  'Bebidas',   'A'),
       ('TLE', 'LIM', 'Limpieza del hogar',       'Limpieza',  'A'),
       ('TLE', 'SRV', 'Servicios',                'Servicios', 'A'),
       ('TLE', 'ROP', 'Ropa',                     'Ropa',      'A');
INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA,
                           DESCRIPCION_CORTA_SUBFAMILIA, ESTADO_SUBFAMILIA)
VALUES ('TLE', 'ABA', 'GRA', 'Granos básicos',           'Granos',     'A'),
       ('TLE', 'ABA', 'AZU', 'Azúcar y endulzantes',     'Azúcar',     'A'),
       ('TLE', 'LAC', 'LEC', 'Leche',                    'Leche',      'A'),
       ('TLE', 'LAC', 'QUE', 'Quesos',                   'Quesos',     'A'),
       ('TLE', 'BEB', 'AGU', 'Agua pura',                'Agua',       'A'),
       ('TLE', 'BEB', 'GAS', 'Bebidas gaseosas',         'Gaseosas',   'I'),
       ('TLE', 'LIM', 'DET', 'Detergentes',              'Detergentes','A'),
       ('TLE', 'SRV', 'ENT', 'Entregas a domicilio',     'Entregas',   'A'),
       ('TLE', 'ROP', 'CAM', 'Camisas',                  'Camisas',    'A');

INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA, DESCRIPCION_CORTA_MARCA, ESTADO_MARCA)
VALUES ('TLE', 'GEN', 'Genérico, sin marca',      'Genérico',   'A'),
       ('TLE', 'SOL', 'Sol de Campo',             'Sol',        'A'),
       ('TLE', 'PAL', 'Lácteos de Palencia',      'Palencia',   'A'),
       ('TLE', 'CRI', 'Cristalina',               'Cristalina', 'A'),
       ('TLE', 'BRI', 'Brillo',                   'Brillo',     'A'),
       ('TLE', 'MOD', 'Moda Urbana',              'Moda',       'A');

INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, DIRECCION_BODEGA, TELEFONO_BODEGA,
                       RESPONSABLE_BODEGA, ULTIMO_TRASLADO, CODIGO_BARRAS, ESTADO_BODEGA, BODEGA_PARA_FACTURAR)
VALUES ('TLE', 'B01', 'Bodega Tienda Central', '6a. Avenida 12-45, Zona 1, Guatemala', '2232-4567',
        'Marta Hernández', 12, 'BOD-TLE-B01', 'A', 'S'),
       ('TLE', 'B02', 'Bodega Tienda Mixco', 'Calzada Roosevelt 25-10, Zona 1 de Mixco', '2437-8890',
        'Luis Ajú', 3, 'BOD-TLE-B02', 'A', 'S'),
       ('TLE', 'B99', 'Bodega de mercadería dañada', NULL, NULL, NULL, 0, NULL, 'A', 'N');
INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL)
VALUES ('TLE', 'B01', 'CEN'), ('TLE', 'B02', 'MIX'), ('TLE', 'B99', 'CEN');
INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA, CODIGO_BARRAS, ESTADO_UBICA)
VALUES ('TLE', 'B01', 'A-01',  'Estantería A, nivel 1',   'UBI-B01-A01', 'A'),
       ('TLE', 'B01', 'A-02',  'Estantería A, nivel 2',   'UBI-B01-A02', 'A'),
       ('TLE', 'B01', 'REF-01','Refrigerador de lácteos', NULL,          'A'),
       ('TLE', 'B02', 'P-01',  'Pasillo 1',               'UBI-B02-P01', 'A'),
       ('TLE', 'B02', 'P-02',  'Pasillo 2',               'UBI-B02-P02', 'I');
INSERT INTO IN_CORRELATIVO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, ULTIMO_NUM_MOVIMIENTO)
SELECT B.CODIGO_EMPRESA, B.CODIGO_BODEGA, T.CODIGO_TIPO_MOVIMIENTO,
       CASE WHEN B.CODIGO_BODEGA = 'B01' AND T.CODIGO_TIPO_MOVIMIENTO = 'ECO' THEN 25
            WHEN B.CODIGO_BODEGA = 'B01' AND T.CODIGO_TIPO_MOVIMIENTO = 'SAJ' THEN 4
            WHEN B.CODIGO_BODEGA = 'B02' AND T.CODIGO_TIPO_MOVIMIENTO = 'ECO' THEN 9
            ELSE 0 END
  FROM IN_BODEGA B
  JOIN IN_TIPO_MOVIMIENTO T ON T.CODIGO_EMPRESA = B.CODIGO_EMPRESA AND T.ESTADO_TIPO_MOVIMIENTO = 'A'
 WHERE B.CODIGO_EMPRESA = 'TLE';
