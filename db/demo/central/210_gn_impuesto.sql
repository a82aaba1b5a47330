INSERT INTO GN_IMPUESTO (CODIGO_EMPRESA, CODIGO_IMPUESTO, DESCRIPCION_IMPUESTO,
                         DESCRIPCION_CORTA_IMPUESTO, PORCENTAJE_IMPUESTO, ESTADO_IMPUESTO)
VALUES ('TLE', 'IVA', 'Impuesto al Valor Agregado', 'IVA', 12.000, 'A'),
       ('TLE', 'ITF', 'Impuesto de Timbres Fiscales', 'Timbres', 3.000, 'A');
