INSERT INTO GN_COLOR (CODIGO_EMPRESA, CODIGO_COLOR_STD, DESCRIPCION_COLOR_STD, DESCRIPCION_CORTA_COLOR_STD,
                      ESTADO_COLOR_STD)
VALUES ('TLE', 'BLA', 'Blanco', 'Blanco', 'A'),
       ('TLE', 'NEG', 'Negro', 'Negro', 'A'),
       ('TLE', 'ROJ', 'Rojo', 'Rojo', 'A'),
       ('TLE', 'AZM', 'Azul marino', 'Azul mar.', 'A'),
       ('TLE', 'VER', 'Verde', NULL, 'A'),
       ('TLE', 'BEI', 'Beige', 'Beige', 'I');
