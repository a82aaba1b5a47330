INSERT INTO GN_EMISOR_TC (CODIGO_EMPRESA, CODIGO_EMISOR, DESCRIPCION_EMISOR, DESCRIPCION_CORTA_EMISOR, ESTADO_EMISOR)
VALUES ('TLE', 'VIS', 'Tarjeta Visión Internacional', 'Visión', 'A'),
       ('TLE', 'MAS', 'Tarjeta Maestra Global', 'Maestra', 'A'),
       ('TLE', 'CRE', 'Credimás Centroamérica', 'Credimás', 'A'),
       ('TLE', 'DIN', 'Tarjeta Diners del Istmo', NULL, 'I');
