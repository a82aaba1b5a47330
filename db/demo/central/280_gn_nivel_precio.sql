-- Price levels PUB (público) and MAY (mayoreo), which the demo customers name; MAY by quantity.
-- A state folder made before this table holds them as inactive stand-ins: they are completed here.
INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO,
                             DESCRIPCION_CORTA_NIVEL, JERARQUIA_NIVEL, CANTIDAD_INICIAL, CANTIDAD_FINAL,
                             ESTADO_NIVEL_PRECIO)
VALUES ('TLE', 'PUB', 'Precio al público', 'Público', 10, NULL, NULL, 'A'),
       ('TLE', 'MAY', 'Precio de mayoreo', 'Mayoreo', 5, 12, 1000, 'A'),
       ('TLE', 'DIS', 'Precio a distribuidores', 'Distribuidor', 1, 1000.5, NULL, 'I')
ON CONFLICT (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO) DO UPDATE
   SET DESCRIPCION_NIVEL_PRECIO = excluded.DESCRIPCION_NIVEL_PRECIO,
       DESCRIPCION_CORTA_NIVEL = excluded.DESCRIPCION_CORTA_NIVEL,
       JERARQUIA_NIVEL = excluded.JERARQUIA_NIVEL, CANTIDAD_INICIAL = excluded.CANTIDAD_INICIAL,
       CANTIDAD_FINAL = excluded.CANTIDAD_FINAL, ESTADO_NIVEL_PRECIO = excluded.ESTADO_NIVEL_PRECIO;
