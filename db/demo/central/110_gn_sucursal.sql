INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL, NOMBRE_CORTO_SUCURSAL,
                         DIRECCION_SUCURSAL, TELEFONO_SUCURSAL, ESTADO_SUCURSAL)
VALUES ('TLE', 'CEN', 'Tienda Central Zona 1', 'Central', '6a. Avenida 12-45, Zona 1, Guatemala',
        '2232-4567', 'A'),
       ('TLE', 'MIX', 'Tienda Mixco', 'Mixco', 'Calzada Roosevelt 25-10, Zona 1 de Mixco',
        '2437-8890', 'A');
