-- The first demo salesperson sells only two brands and one family.
INSERT INTO GN_VENDEDOR_FAMILIA_MARCA (CODIGO_EMPRESA, CODIGO_VENDEDOR, CODIGO_LIMITANTE, TIPO_LIMITANTE)
VALUES ('TLE', 'V01', 'SOL', 'M'),
       ('TLE', 'V01', 'PAL', 'M'),
       ('TLE', 'V01', 'LAC', 'F');
