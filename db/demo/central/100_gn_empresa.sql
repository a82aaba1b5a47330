-- Demo rows: a small shop in Guatemala City with two branches. Applied only to the demo
-- database, after the schema.

INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_CORTO_EMPRESA, NOMBRE_EMPRESA, DIRECCION_EMPRESA,
                        NIT_EMPRESA, TELEFONO_EMPRESA, ESTADO_EMPRESA)
VALUES ('TLE', 'La Esperanza', 'Tiendas La Esperanza, S.A.', '6a. Avenida 12-45, Zona 1, Guatemala',
        '4521783-6', '2232-4567 / 2232-4568', 'A');

-- A 32 x 16 PNG logo.
INSERT INTO GN_EMPRESA_IMAGEN (CODIGO_EMPRESA, TIPO_ARCHIVO, IMAGEN)
VALUES ('TLE', 'PNG', decode(
    'iVBORw0KGgoAAAANSUhEUgAAACAAAAAQCAIAAAD4YuoOAAAATklEQVR42mOQrrKjKWIYMAv+//9PEwv+YwNUs+A/bkAFC3CZ'
    'RaEd6Bbgig+41KeD0iQhelmAPxyQZQerD4i3YBCnIprnA3rkZHqURVRHABoVeAe+FXOyAAAAAElFTkSuQmCC', 'base64'));
