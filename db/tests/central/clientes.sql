-- Checks of the customer tables: the class key, the customer and class saves, the device key per
-- company and the renumbering of contacts. Run by ./qev test inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('PRC', 'Clientes', '1');
INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)
VALUES ('PRC', 'GTQ', 'Quetzal', 'Q', 1);
INSERT INTO GN_CONDICION_PAGO (CODIGO_EMPRESA, CODIGO_CONDICION, DESCRIPCION_CONDICION, DIAS_PLAZO)
VALUES ('PRC', 'CON', 'Contado', 0);

SELECT pg_temp.comprueba_fila(p.proargnames = '{modo_abc,codigo_empresa,codigo_clase,descripcion_clase,descripcion_corta_clase,estado_clase,acepta_sobregiro,acepta_morosidad,acepta_cheque_rechazado}',
                              'parameters of abc_gn_clase_cliente: ' || p.proargnames::text)
  FROM pg_proc p WHERE p.proname = 'abc_gn_clase_cliente';
SELECT pg_temp.comprueba_fila(NOT ('saldo_cliente' = ANY (p.proargnames)) AND array_length(p.proargnames, 1) = 23,
                              'abc_gn_cliente passes every column but the balance: ' || p.proargnames::text)
  FROM pg_proc p WHERE p.proname = 'abc_gn_cliente';

CALL abc_gn_clase_cliente(modo_abc => 1, codigo_empresa => 'PRC', codigo_clase => 'GEN',
                          descripcion_clase => 'General', estado_clase => 'A', acepta_sobregiro => 'N',
                          acepta_morosidad => 'N', acepta_cheque_rechazado => 'N');

-- A customer naming a class the company lacks is refused by the key the error reporter names.
SELECT pg_temp.comprueba(pg_temp.estado_de($$CALL abc_gn_cliente(modo_abc => 1, codigo_empresa => 'PRC',
        codigo_cliente => 1, nombre_cliente => 'Uno', fecha_inicio_relacion => '2024-01-01',
        limite_credito_cliente => 0, exento_iva => 'N', iva_en_precio => 'S', ubicacion_cliente => 'L',
        tipo_cliente => 'I', descuento_cliente => 0, codigo_clase => 'XX', codigo_moneda => 'GTQ',
        codigo_condicion => 'CON', paga_en_cheques => 'N', estado_cliente => 'A')$$) = '23503',
                         'an unknown class is refused');
CALL abc_gn_cliente(modo_abc => 1, codigo_empresa => 'PRC', codigo_cliente => 1, nombre_cliente => 'Uno',
                    fecha_inicio_relacion => '2024-01-01', limite_credito_cliente => 0, exento_iva => 'N',
                    iva_en_precio => 'S', ubicacion_cliente => 'L', tipo_cliente => 'E', descuento_cliente => 0,
                    codigo_clase => 'GEN', codigo_moneda => 'GTQ', codigo_condicion => 'CON',
                    paga_en_cheques => 'N', estado_cliente => 'A');
CALL abc_gn_cliente(modo_abc => 1, codigo_empresa => 'PRC', codigo_cliente => 2, nombre_cliente => 'Dos',
                    fecha_inicio_relacion => '2024-01-01', limite_credito_cliente => 0, exento_iva => 'N',
                    iva_en_precio => 'S', ubicacion_cliente => 'L', tipo_cliente => 'I', descuento_cliente => 0,
                    codigo_clase => 'GEN', codigo_moneda => 'GTQ', codigo_condicion => 'CON',
                    paga_en_cheques => 'N', estado_cliente => 'A');
SELECT pg_temp.comprueba(pg_temp.estado_de($$CALL abc_gn_clase_cliente(modo_abc => 2, codigo_empresa => 'PRC',
                             codigo_clase => 'GEN')$$) = '23503',
                         'a class still named by a customer is not deleted');

-- A device code belongs to one customer of the company.
INSERT INTO GN_CLIENTE_DESCUENTO VALUES ('PRC', 1, 'T1', 'B', NULL, NULL, 5, 'A');
SELECT pg_temp.comprueba(pg_temp.estado_de($$INSERT INTO GN_CLIENTE_DESCUENTO
                             VALUES ('PRC', 2, 'T1', 'B', NULL, NULL, 5, 'A')$$) = '23505',
                         'another customer''s device code is a duplicate');

-- Contacts move down by one in a single statement.
INSERT INTO GN_CLIENTE_EMPRESA (CODIGO_EMPRESA, CODIGO_CLIENTE, SEC_CONTACTO, NOMBRE_CONTACTO)
VALUES ('PRC', 1, 1, 'A'), ('PRC', 1, 2, 'B'), ('PRC', 1, 3, 'C'), ('PRC', 1, 4, 'D');
DELETE FROM GN_CLIENTE_EMPRESA WHERE CODIGO_EMPRESA = 'PRC' AND CODIGO_CLIENTE = 1 AND SEC_CONTACTO = 2;
UPDATE GN_CLIENTE_EMPRESA SET SEC_CONTACTO = SEC_CONTACTO - 1
 WHERE CODIGO_EMPRESA = 'PRC' AND CODIGO_CLIENTE = 1 AND SEC_CONTACTO > 2;
SELECT pg_temp.comprueba(string_agg(SEC_CONTACTO || NOMBRE_CONTACTO, ',' ORDER BY SEC_CONTACTO) = '1A,2C,3D',
                         'contacts renumbered')
  FROM GN_CLIENTE_EMPRESA WHERE CODIGO_EMPRESA = 'PRC';

-- One row of defaults per company.
INSERT INTO GN_CLIENTE_OMISION (CODIGO_EMPRESA, CODIGO_CLASE) VALUES ('PRC', 'GEN');
SELECT pg_temp.comprueba(pg_temp.estado_de($$INSERT INTO GN_CLIENTE_OMISION (CODIGO_EMPRESA) VALUES ('PRC')$$) = '23505',
                         'one row of defaults per company');
SELECT pg_temp.comprueba(pg_temp.estado_de($$UPDATE GN_CLIENTE_OMISION SET CODIGO_CLASE = 'ZZ'$$) = '23503',
                         'the defaults name an existing class');
SELECT pg_temp.comprueba(pg_temp.estado_de($$UPDATE GN_CLIENTE_OMISION SET CODIGO_CONDICION = 'ZZ'$$) = '23503',
                         'the defaults name an existing payment condition');
