INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR, NOMBRE_CORTO_VENDEDOR,
                         ESTADO_VENDEDOR, USUARIO)
VALUES ('TLE', 'V01', 'Ana Lucía Morales Pineda',    'Ana Lucía', 'A', 'demo'),
       ('TLE', 'V02', 'Jorge Alberto Estrada Cruz',  'Jorge',     'A', NULL),
       ('TLE', 'V03', 'Sofía Alejandra Cabrera',     'Sofía',     'A', NULL),
       ('TLE', 'V04', 'Mario Roberto Gálvez',        'Mario',     'I', NULL);
