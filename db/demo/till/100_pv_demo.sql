-- The till of the demo company's central branch. CAJ01 is bound to the computer that ./qev run
-- runs on by the set-up; the name here is only its first value.
INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL,
                          DIRECCION_SUCURSAL, TELEFONO_SUCURSAL, PORCENTAJE_IMPUESTO, IVA_EN_PRECIO,
                          CODIGO_UTILIZA, CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, UNIDAD_MEDIDA_ST, MONEDA_BASE,
                          MONEDA_DOLAR, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)
VALUES ('TLE', 'Tiendas La Esperanza, S.A.', '4521783-6', 'CEN', 'Tienda Central Zona 1',
        '6a. Avenida 12-45, Zona 1, Guatemala', '2232-4567', 12.000, 'S', 'S', 'N', 'S', 'UNI', 'GTQ', 'USD',
        100.000, 'N');

INSERT INTO PV_PARAMETRO_LOCAL (CODIGO_EMPRESA, ULTIMO_VALE, ULTIMO_RECIBO)
VALUES ('TLE', 0, 0);

INSERT INTO PV_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)
VALUES ('TLE', 'GTQ', 'Quetzal', 'Q', 1),
       ('TLE', 'USD', 'Dólar de los Estados Unidos', '$', 7.7500000);

INSERT INTO PV_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, FORMATO_FA)
VALUES ('TLE', 'CEN', 'A', 'Facturas Tienda Central', 'A', 'Factura_Carta'),
       ('TLE', 'CEN', 'B', 'Facturas caja rápida', 'T', 'Factura_Ticket');

INSERT INTO PV_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN,
                                  NUMERO_ACT, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, FECHA_CREACION,
                                  USUARIO_CREACION, ESTADO_CORRELATIVO)
VALUES ('TLE', 'CEN', 'A', 1, 1, 1000, 1000, 50, '2023-5-41-1200 del: 15/01/2023', '2023-01-16 09:00:00', 'demo', 'C'),
       ('TLE', 'CEN', 'A', 2, 1001, 5000, 1873, 100, '2024-5-41-3300 del: 10/02/2024', '2024-02-12 10:30:00', 'demo', 'A'),
       ('TLE', 'CEN', 'A', 3, 5001, 9000, NULL, 100, '2025-5-41-0870 del: 03/03/2025', '2025-03-04 11:15:00', 'demo', 'P'),
       ('TLE', 'CEN', 'B', 1, 1, 500, 37, 20, '2024-5-41-3301 del: 10/02/2024', '2024-02-12 10:35:00', 'demo', 'A');

INSERT INTO PV_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE,
                            NOMBRE_PC, RESPONSABLE_PUNTO_VENTA)
VALUES ('TLE', 'CEN', 'CAJ01', 'F', 'A', 'CAJA1-CENTRAL', 'María José López Ávila'),
       ('TLE', 'CEN', 'CAJ02', 'A', 'B', 'CAJA2-CENTRAL', 'Carlos Enrique Hernández'),
       ('TLE', 'CEN', 'PED01', 'P', 'A', 'PEDIDOS-CENTRAL', 'Luis Fernando Chávez');

INSERT INTO PV_PUNTO_VENTA_GAVETA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA,
                                   DESCRIPCION_CAJA, MONTO_INICIAL)
VALUES ('TLE', 'CEN', 'CAJ01', 'GTQ', 'Gaveta de quetzales', 500.00),
       ('TLE', 'CEN', 'CAJ01', 'USD', 'Sobre de dólares', 0.00),
       ('TLE', 'CEN', 'CAJ02', 'GTQ', 'Gaveta de quetzales', 300.00);

-- The demo administrator as a till user with every right; its login is made by the set-up.
INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC, PERMITE_CUA)
VALUES ('demo', 'Administrador', 'de Demostración', 1, 1, 1);
