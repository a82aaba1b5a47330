INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM,
                            DESCRIPCION_CORTA_UM, FACTOR_CONVERSION, ESTADO_UM)
VALUES ('TLE', 'ARR001', 'UNI', 'Unidad Stock',          'Stock',    1, 'A'),
       ('TLE', 'ARR001', 'FAR', 'Fardo de 25 bolsas',    'Fardo',   25, 'A'),
       ('TLE', 'FRI001', 'UNI', 'Unidad Stock',          'Stock',    1, 'A'),
       ('TLE', 'FRI001', 'FAR', 'Fardo de 25 bolsas',    'Fardo',   25, 'A'),
       ('TLE', 'AZU001', 'LB',  'Libra',                 'Libra',    1, 'A'),
       ('TLE', 'AZU001', 'ARR', 'Arroba (25 libras)',    'Arroba',  25, 'A'),
       ('TLE', 'AZU001', 'QQ',  'Quintal (100 libras)',  'Quintal', 100, 'A'),
       ('TLE', 'LEC001', 'UNI', 'Unidad Stock',          'Stock',    1, 'A'),
       ('TLE', 'LEC001', 'CJ12','Caja de 12 litros',     'Caja 12', 12, 'A'),
       ('TLE', 'QUE001', 'LB',  'Libra',                 'Libra',    1, 'A'),
       ('TLE', 'AGU001', 'UNI', 'Unidad Stock',          'Stock',    1, 'A'),
       ('TLE', 'AGU001', 'PAQ', 'Paquete de 24 botellas','Paquete', 24, 'A'),
       ('TLE', 'DET001', 'UNI', 'Unidad Stock',          'Stock',    1, 'A'),
       ('TLE', 'DET001', 'CJ24','Caja de 24 unidades',   'Caja 24', 24, 'A'),
       ('TLE', 'DET001', 'DOC', 'Docena',                'Docena',  12, 'I'),
       ('TLE', 'NAV001', 'UNI', 'Unidad Stock',          'Stock',    1, 'A'),
       ('TLE', 'SRV001', 'UNI', 'Unidad Stock',          'Stock',    1, 'A');

-- Default unit per use: bought in bulk, sold by the unit; a unit holds one use.
INSERT INTO IN_PRODUCTO_UM_FUNCION (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, USO_UM)
VALUES ('TLE', 'ARR001', 'FAR', 'INVC '),
       ('TLE', 'ARR001', 'UNI', 'FACT '),
       ('TLE', 'FRI001', 'FAR', 'INVC '),
       ('TLE', 'FRI001', 'UNI', 'FACT '),
       ('TLE', 'AZU001', 'QQ',  'INVC '),
       ('TLE', 'AZU001', 'LB',  'FACT '),
       ('TLE', 'LEC001', 'CJ12','INVC '),
       ('TLE', 'LEC001', 'UNI', 'FACT '),
       ('TLE', 'AGU001', 'PAQ', 'INVC '),
       ('TLE', 'AGU001', 'UNI', 'FACT '),
       ('TLE', 'DET001', 'CJ24','INVC '),
       ('TLE', 'DET001', 'UNI', 'FACT ');
