INSERT INTO IN_CORRELATIVO_INGRESO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, ULTIMO_NUM_INGRESO)
VALUES ('TLE', 'CEN', 'LOC', 128),
       ('TLE', 'CEN', 'IMP',   7),
       ('TLE', 'CEN', 'DEV',  15),
       ('TLE', 'MIX', 'LOC',  54),
       ('TLE', 'MIX', 'IMP',   0),
       ('TLE', 'MIX', 'DEV',   4);
