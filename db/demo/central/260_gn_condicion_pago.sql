-- Payment conditions CON (contado) and 30D, which the demo suppliers and customers name. A state
-- folder made before these tables holds them as inactive stand-ins: they are completed here.
INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION,
                               DESCRIPCION_CORTA_CONDICION, DIAS_PLAZO, ESTADO_CONDICION)
VALUES ('TLE', 'CON', 'Contado', 'Contado', 0, 'A'),
       ('TLE', '30D', 'Crédito a 30 días', 'Crédito 30 días', 30, 'A'),
       ('TLE', '60D', 'Crédito a 60 días', 'Crédito 60 días', 60, 'I')
ON CONFLICT (CODIGO_EMPRESA, CODIGO_CONDICION) DO UPDATE
   SET DESCRIPCION_CONDICION = excluded.DESCRIPCION_CONDICION,
       DESCRIPCION_CORTA_CONDICION = excluded.DESCRIPCION_CORTA_CONDICION,
       DIAS_PLAZO = excluded.DIAS_PLAZO, ESTADO_CONDICION = excluded.ESTADO_CONDICION;
