-- Checks of the commercial catalogues on a copy of the central template: the saves as the forms
-- call them, and the keys between catalogues, suppliers and customers.
-- Run by ./qev test inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

GRANT EXECUTE ON FUNCTION pg_temp.comprueba(boolean, text), pg_temp.estado_de(text) TO PUBLIC;
CREATE ROLE qev_pru_cc_usr LOGIN IN ROLE qev_usuarios;

INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, ESTADO_EMPRESA)
VALUES ('PRU', 'Prueba, S.A.', '1', 'A');
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) VALUES ('qev_pru_cc_usr', 'U', 'P', 1);
INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('qev_pru_cc_usr', 'PRU');

-- Every save takes the mode and exactly the columns its form passes.
SELECT pg_temp.comprueba_filas(10, array_length(p.proargnames, 1) = c.n + 1, 'parameters of ' || c.proc)
  FROM (VALUES ('abc_gn_moneda', 7), ('abc_gn_impuesto', 6), ('abc_gn_banco', 5), ('abc_gn_emisor_tc', 5),
               ('abc_gn_condicion_pago', 6), ('abc_gn_proveedor', 7), ('abc_gn_otro_tipo_pago', 15),
               ('abc_gn_nivel_precio', 8), ('abc_gn_motivo', 5), ('abc_gn_color', 5)) c(proc, n)
  LEFT JOIN pg_proc p ON p.proname = c.proc;
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM pg_proc WHERE proname = 'abc_gn_proveedor'
                                        AND 'saldo_proveedor' = ANY (proargnames)),
                         'the supplier save never writes the balance');

SET SESSION AUTHORIZATION qev_pru_cc_usr;
CALL abc_gn_moneda(modo_abc => 1, codigo_empresa => 'PRU', codigo_moneda => 'US', descripcion_moneda => 'Dólar',
                   descripcion_corta_moneda => NULL, simbolo => '$', tasa_equivalente_a_base => 7.1234567,
                   estado_moneda => 'A');
SELECT pg_temp.comprueba_fila(TASA_EQUIVALENTE_A_BASE = 7.1234567, 'a rate keeps its 7 decimals')
  FROM GN_MONEDA WHERE CODIGO_EMPRESA = 'PRU' AND CODIGO_MONEDA = 'US';
SELECT pg_temp.comprueba(pg_temp.estado_de($$CALL abc_gn_impuesto(modo_abc => 1, codigo_empresa => 'PRU',
                             codigo_impuesto => 'IVA', descripcion_impuesto => 'IVA', porcentaje_impuesto => 0,
                             estado_impuesto => 'A')$$) = '23514', 'a tax of 0 is refused');
CALL abc_gn_condicion_pago(modo_abc => 1, codigo_empresa => 'PRU', codigo_condicion => 'CON',
                           descripcion_condicion => 'Contado', descripcion_corta_condicion => NULL,
                           dias_plazo => 0, estado_condicion => 'A');
-- The supplier's code comes quoted, as the form sends it.
CALL abc_gn_proveedor(modo_abc => 1, codigo_empresa => 'PRU', codigo_proveedor => '0012',
                      descripcion_proveedor => 'Proveedor', descripcion_corta_proveedor => NULL,
                      estado_proveedor => 'A', codigo_condicion => 'CON', codigo_moneda => 'US');
SELECT pg_temp.comprueba_fila(SALDO_PROVEEDOR = 0, 'a new supplier starts with balance 0')
  FROM GN_PROVEEDOR WHERE CODIGO_EMPRESA = 'PRU' AND CODIGO_PROVEEDOR = 12;
SELECT pg_temp.comprueba(pg_temp.estado_de($$CALL abc_gn_proveedor(modo_abc => 1, codigo_empresa => 'PRU',
                             codigo_proveedor => '13', descripcion_proveedor => 'Otro', estado_proveedor => 'A',
                             codigo_condicion => 'XX', codigo_moneda => 'US')$$) = '23503',
                         'a supplier names an existing condition');
SELECT pg_temp.comprueba(pg_temp.estado_de($$CALL abc_gn_condicion_pago(modo_abc => 2, codigo_empresa => 'PRU',
                             codigo_condicion => 'CON')$$) = '23503', 'a condition in use is kept');
CALL abc_gn_nivel_precio(modo_abc => 1, codigo_empresa => 'PRU', codigo_nivel_precio => 'PUB',
                         descripcion_nivel_precio => 'Público', descripcion_corta_nivel => NULL,
                         jerarquia_nivel => 255, cantidad_inicial => NULL, cantidad_final => 1000.00000,
                         estado_nivel_precio => 'A');
SELECT pg_temp.comprueba(pg_temp.estado_de($$CALL abc_gn_nivel_precio(modo_abc => 3, codigo_empresa => 'PRU',
                             codigo_nivel_precio => 'PUB', descripcion_nivel_precio => 'Público',
                             jerarquia_nivel => 256, estado_nivel_precio => 'A')$$) = '23514',
                         'the hierarchy goes up to 255');
CALL abc_gn_motivo(modo_abc => 1, codigo_empresa => 'PRU', tipo_motivo => 'ANFAC', valor_motivo => 'ERR',
                   descripcion_motivo => 'Error', estado_motivo => 'A');
CALL abc_gn_motivo(modo_abc => 1, codigo_empresa => 'PRU', tipo_motivo => 'ANDEV', valor_motivo => 'ERR',
                   descripcion_motivo => 'Error', estado_motivo => 'A');
SELECT pg_temp.comprueba(count(*) = 2, 'one code per type') FROM GN_MOTIVO WHERE CODIGO_EMPRESA = 'PRU';
SELECT pg_temp.comprueba(pg_temp.estado_de($$CALL abc_gn_motivo(modo_abc => 1, codigo_empresa => 'PRU',
                             tipo_motivo => NULL, valor_motivo => 'X', descripcion_motivo => 'X',
                             estado_motivo => 'A')$$) = '23502', 'no reason without a type');
CALL abc_gn_otro_tipo_pago(modo_abc => 1, codigo_empresa => 'PRU', codigo_tipo_pago => 'M',
                           descripcion_tipo_pago => 'Dólares', descripcion_corta_tipo_pago => NULL,
                           estado_tipo_pago => 'A', tipo_col1 => 'N', titulo_col1 => 'Monto',
                           tipo_col2 => NULL, titulo_col2 => NULL, tipo_col3 => NULL, titulo_col3 => NULL,
                           tipo_col4 => NULL, titulo_col4 => NULL, tipo_pago_especial => 'M', codigo_moneda => NULL);

-- A bank keeps its accounts until the form has deleted them.
CALL abc_gn_banco(modo_abc => 1, codigo_empresa => 'PRU', codigo_banco => 'B1', descripcion_banco => 'Banco',
                  descripcion_corta_banco => NULL, estado_banco => 'A');
INSERT INTO GN_BANCO_CUENTA (CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_CUENTA, NUMERO_CUENTA, NOMBRE_CUENTA,
                             CODIGO_MONEDA, TIPO_CUENTA_BANCO, ESTADO_CUENTA)
VALUES ('PRU', 'B1', 'C1', '1', 'Uno', 'US', 'M', 'A');
SELECT pg_temp.comprueba(pg_temp.estado_de($$CALL abc_gn_banco(modo_abc => 2, codigo_empresa => 'PRU',
                             codigo_banco => 'B1')$$) = '23503', 'a bank with accounts is kept');
SELECT pg_temp.comprueba(pg_temp.estado_de($$CALL abc_gn_moneda(modo_abc => 2, codigo_empresa => 'PRU',
                             codigo_moneda => 'US')$$) = '23503', 'a currency in use is kept');
DELETE FROM GN_BANCO_CUENTA WHERE CODIGO_EMPRESA = 'PRU' AND CODIGO_BANCO = 'B1';
CALL abc_gn_banco(modo_abc => 2, codigo_empresa => 'PRU', codigo_banco => 'B1');
RESET SESSION AUTHORIZATION;

-- Customers name their condition and price level.
INSERT INTO GN_CLASE_CLIENTE (CODIGO_EMPRESA, CODIGO_CLASE, DESCRIPCION_CLASE) VALUES ('PRU', 'GEN', 'General');
INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, FECHA_INICIO_RELACION,
                        LIMITE_CREDITO_CLIENTE, EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE, TIPO_CLIENTE,
                        CODIGO_CLASE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, CODIGO_CONDICION, PAGA_EN_CHEQUES)
VALUES ('PRU', 1, 'Cliente', '2024-01-01', 0, 'N', 'S', 'L', 'I', 'GEN', 'US', 'PUB', 'CON', 'N');
SELECT pg_temp.comprueba(pg_temp.estado_de($$UPDATE GN_CLIENTE SET CODIGO_NIVEL_PRECIO = 'XX'
                                              WHERE CODIGO_CLIENTE = 1$$) = '23503',
                         'a customer names an existing price level');
SELECT pg_temp.comprueba(pg_temp.estado_de($$UPDATE GN_CLIENTE SET CODIGO_NIVEL_PRECIO = NULL
                                              WHERE CODIGO_CLIENTE = 1$$) = 'ok',
                         'a customer may have no price level');
