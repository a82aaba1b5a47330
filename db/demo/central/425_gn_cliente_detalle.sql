-- The company's defaults for new customers and the demo customers' remarks, pay days, dates,
-- person data, contacts and discount devices. The defaults' price level and payment condition
-- are left for the catalogues that hold them.
INSERT INTO GN_CLIENTE_OMISION (CODIGO_EMPRESA, LIMITE_CREDITO_CLIENTE, EXENTO_IVA, IVA_EN_PRECIO,
                                UBICACION_CLIENTE, TIPO_CLIENTE, DESCUENTO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA,
                                CODIGO_NIVEL_PRECIO, CODIGO_CONDICION, PAGA_EN_CHEQUES, GENERO_PERSONA,
                                ESTADO_CIVIL)
VALUES ('TLE', 0, 'N', 'S', 'L', 'I', 0, 'GEN', 'GTQ', NULL, NULL, 'N', NULL, NULL)
ON CONFLICT (CODIGO_EMPRESA) DO NOTHING;

INSERT INTO GN_CLIENTE_OBS (CODIGO_EMPRESA, CODIGO_CLIENTE, OBSERVACION_CLIENTE)
VALUES ('TLE', 2, '<p>Entregar <b>antes de las 10:00</b>; el pedido lo firma el chef de turno.</p>'),
       ('TLE', 4, '<p>Facturar a nombre del hotel salvo que pidan <i>Servicios Turísticos Antigua</i>.</p>');

INSERT INTO GN_CLIENTE_DIA_PAGO (CODIGO_EMPRESA, CODIGO_CLIENTE, DIA_DE_PAGO, HORA_INICIO, HORA_FINAL)
VALUES ('TLE', 2, 5, '09:00', '12:00'),
       ('TLE', 4, 1, '14:00', '17:30'),
       ('TLE', 4, 4, '14:00', '17:30'),
       ('TLE', 5, 3, NULL, NULL);

INSERT INTO GN_CLIENTE_PERSONA (CODIGO_EMPRESA, CODIGO_CLIENTE, GENERO_PERSONA, ESTADO_CIVIL,
                                FECHA_NACIMIENTO, FECHA_ANIVERSARIO, NOMBRE_ESPOSO)
VALUES ('TLE', 3, 'F', 'C', '1988-04-23', '2014-11-08', 'Luis Fernando Ruiz Gómez'),
       ('TLE', 6, 'M', 'S', '1979-09-15', NULL, NULL);

INSERT INTO GN_CLIENTE_FECHA (CODIGO_EMPRESA, CODIGO_CLIENTE, FECHA_ESPECIAL, TIPO_EVENTO, MOTIVO_ESPECIAL)
VALUES ('TLE', 3, '2016-02-12', 'H', 'Cumpleaños de Sofía'),
       ('TLE', 3, '1986-06-30', 'E', 'Cumpleaños de Luis Fernando');

INSERT INTO GN_CLIENTE_EMPRESA (CODIGO_EMPRESA, CODIGO_CLIENTE, SEC_CONTACTO, NOMBRE_CONTACTO,
                                TELEFONO_CONTACTO, FAX_CONTACTO, EMAIL_CONTACTO, PUESTO_CONTACTO)
VALUES ('TLE', 2, 1, 'Carlos Enrique Juárez', '2251-3345', NULL, 'cjuarez@elfogon.com.gt', 'Chef ejecutivo'),
       ('TLE', 4, 1, 'Ana Beatriz Solórzano', '7832-1102', '7832-1101', 'asolorzano@casaantigua.com.gt', 'Jefa de compras'),
       ('TLE', 4, 2, 'Rodrigo Ixcot', '7832-1103', NULL, NULL, 'Ama de llaves'),
       ('TLE', 5, 1, 'Licda. Marta Julia Coyoy', '2438-0010', NULL, 'compras@munimixco.gob.gt', 'Encargada de compras');

INSERT INTO GN_CLIENTE_DESCUENTO (CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_DESCUENTO, TIPO_DISPOSITIVO,
                                  MANO_HUELLA, DEDO_HUELLA, DESCUENTO_CLIENTE, ESTADO_DESCUENTO)
VALUES ('TLE', 3, '7701234567890', 'B', NULL, NULL, 5.000, 'A'),
       ('TLE', 3, 'HX-4F9A-22C1', 'H', 'D', 'I', 3.000, 'P'),
       ('TLE', 2, '7709876543210', 'B', NULL, NULL, 2.500, 'A');
