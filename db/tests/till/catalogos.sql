-- The till's local catalogues: no key touches a reloaded table, the synchroniser's one TRUNCATE,
-- the plain saves keeping the stored values, the customer save's mark for the synchroniser and
-- who may write.

\set ON_ERROR_STOP 1
GRANT EXECUTE ON FUNCTION pg_temp.comprueba(boolean, text), pg_temp.estado_de(text), pg_temp.error_de(text) TO PUBLIC;

CREATE TEMPORARY TABLE recargadas (tabla text);
INSERT INTO recargadas VALUES ('pv_moneda'), ('pv_banco'), ('pv_banco_cuenta'), ('pv_motivo'), ('pv_vendedor'),
    ('pv_otro_tipo_pago'), ('pv_nivel_precio'), ('pv_producto'), ('pv_producto_um'), ('pv_bodega'), ('pv_ubicacion'),
    ('pv_lista_precio'), ('pv_cliente'), ('pv_cliente_omision'), ('pv_emisor_tc');
GRANT SELECT ON recargadas TO PUBLIC;

SELECT pg_temp.comprueba_filas(15, NOT EXISTS (SELECT FROM pg_constraint c
                                            WHERE c.contype = 'f'
                                              AND (c.conrelid::regclass::text = r.tabla OR c.confrelid::regclass::text = r.tabla)),
                               'no foreign key touches ' || r.tabla)
  FROM recargadas r;
SELECT pg_temp.comprueba_filas(15, d.modo = 'D' AND d.derecho = 'PV', 'the till program writes ' || r.tabla)
  FROM recargadas r LEFT JOIN qev_derecho d ON d.tabla = r.tabla;

-- The plain saves keep what they are given: a rate with 7 decimals, a quantity of 1500 and none,
-- a price with 4 decimals, the hierarchy's bounds.
CALL abc_pv_moneda(1, 'E01', 'EUR', 'Euro', '€', 8.1234567);
CALL abc_pv_nivel_precio(1, 'E01', 'PUB', 'Público', 255, NULL, 1500);
CALL abc_pv_producto(1, 'E01', 'P1', 'Producto', '111', 'X1', 2, 4, 'N', 12.5, 'P');
CALL abc_pv_lista_precio(1, 'E01', 'P1', 'UNI', 'EUR', 'PUB', 12.3456);
SELECT pg_temp.comprueba_fila(TASA_EQUIVALENTE_A_BASE = 8.1234567, 'the rate keeps its 7 decimals')
  FROM PV_MONEDA WHERE CODIGO_EMPRESA = 'E01' AND CODIGO_MONEDA = 'EUR';
SELECT pg_temp.comprueba_fila(JERARQUIA_NIVEL = 255 AND CANTIDAD_INICIAL IS NULL AND CANTIDAD_FINAL = 1500,
                              'the level keeps 255, Null and 1500')
  FROM PV_NIVEL_PRECIO WHERE CODIGO_EMPRESA = 'E01';
SELECT pg_temp.comprueba_fila(PRECIO_VENTA = 12.3456, 'the price keeps its 4 decimals')
  FROM PV_LISTA_PRECIO WHERE CODIGO_EMPRESA = 'E01';

CREATE TEMPORARY TABLE casos (sentencia text, esperado text);
INSERT INTO casos VALUES
    ($$CALL abc_pv_nivel_precio(3, 'E01', 'PUB', 'Público', 256, NULL, NULL)$$, '23514'),
    ($$CALL abc_pv_nivel_precio(3, 'E01', 'PUB', 'Público', 0, NULL, NULL)$$, 'ok'),
    ($$CALL abc_pv_moneda(1, 'E01', 'EUR', 'Euro', '€', 1)$$, '23505'),
    ($$CALL abc_pv_moneda(3, 'E01', 'XXX', 'Nada', 'X', 1)$$, 'P0001'),
    ($$CALL abc_pv_moneda(1, 'E01', 'CER', 'Cero', 'C', 0)$$, '23514'),
    ($$INSERT INTO PV_PRODUCTO_UM VALUES ('E01', 'P1', 'CERO', 'Factor cero', 0)$$, 'ok'),
    ($$INSERT INTO PV_MOTIVO VALUES ('E01', 'OTRO', 'X', 'Tipo ajeno')$$, '23514'),
    ($$CALL abc_pv_otro_tipo_pago(1, 'E01', 'DOL', 'Dólares', 'N', 'Monto', NULL, NULL, NULL, NULL, NULL, NULL, 'M', 'USD')$$, 'ok'),
    ($$CALL abc_pv_otro_tipo_pago(1, 'E01', 'XX', NULL, 'N', 'Monto', NULL, NULL, NULL, NULL, NULL, NULL, 'X', NULL)$$, '23514'),
    ($$CALL abc_pv_bodega(1, 'E01', 'B1', 'Bodega', NULL, NULL, 2)$$, '23514');
SELECT pg_temp.comprueba_filas(10, pg_temp.estado_de(sentencia) = esperado, sentencia || ' gives ' || pg_temp.estado_de(sentencia))
  FROM casos;

-- Customers: an add and a change mark the row for the synchroniser, a delete takes it away; a
-- tax number is a customer once per code.
CALL abc_pv_cliente(1, 'E01', '123', 0, 'Cliente', 'Ciudad', NULL, 'N', 'S', 0, 'GTQ', NULL, 'N');
SELECT pg_temp.comprueba_fila(ACTUALIZAR_REGISTRO = 1 AND CODIGO_CLIENTE = 0, 'an added customer is marked')
  FROM PV_CLIENTE WHERE NIT_CLIENTE = '123';
UPDATE PV_CLIENTE SET ACTUALIZAR_REGISTRO = 0 WHERE NIT_CLIENTE = '123';
CALL abc_pv_cliente(3, 'E01', '123', 0, 'Cliente dos', 'Ciudad', NULL, 'N', 'S', 0, 'GTQ', NULL, 'N');
SELECT pg_temp.comprueba_fila(ACTUALIZAR_REGISTRO = 1 AND NOMBRE_FACTURA = 'Cliente dos', 'a changed customer is marked again')
  FROM PV_CLIENTE WHERE NIT_CLIENTE = '123';
SELECT pg_temp.comprueba(pg_temp.estado_de($$CALL abc_pv_cliente(1, 'E01', '123', 0, 'Otro')$$) = '23505',
                         'a repeated tax number is refused');
SELECT pg_temp.comprueba(pg_temp.estado_de($$CALL abc_pv_cliente(1, 'E01', '123', 7, 'Central')$$) = 'ok',
                         'a central code beside a till customer of the same tax number');
CALL abc_pv_cliente(2, 'E01', '123', 0);
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM PV_CLIENTE WHERE NIT_CLIENTE = '123' AND CODIGO_CLIENTE = 0),
                         'a deleted customer is gone');

-- Who writes: a till user with the catalogues right and an administrator, not a login without a
-- till user row (db/tests/till/copias_inicio_dia.sql: nor one without the right); the reload's
-- TRUNCATE is the administrators' alone.
CREATE ROLE qpv_cat_cajero LOGIN IN ROLE qev_pv_usuarios;
CREATE ROLE qpv_cat_sin_fila LOGIN IN ROLE qev_pv_usuarios;
CREATE ROLE qpv_cat_adm LOGIN IN ROLE qev_administradores;
INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_CAT) VALUES ('qpv_cat_cajero', 'Caja', 'Uno', 1);

CREATE TEMPORARY TABLE escrituras (sentencia text, cajero text, sin_fila text, adm text);
INSERT INTO escrituras VALUES
    ($$CALL abc_pv_banco(1, 'E01', 'B1', 'Banco')$$, 'ok', 'P0001', 'ok'),
    ($$INSERT INTO PV_BANCO_CUENTA VALUES ('E01', 'B1', 'C1', '1', 'Cuenta', 'GTQ')$$, 'ok', 'P0001', 'ok'),
    ($$CALL abc_pv_cliente(1, 'E01', '999', 0, 'Nuevo')$$, 'ok', 'P0001', 'ok'),
    ($$UPDATE PV_CLIENTE_OMISION SET DESCUENTO_CLIENTE = 1$$, 'ok', 'P0001', 'ok'),
    ($$CALL abc_pv_emisor_tc(1, 'E01', 'VIS', 'Visión')$$, 'ok', 'P0001', 'ok');
INSERT INTO escrituras
SELECT 'TRUNCATE ' || string_agg(tabla, ', '), '42501', '42501', 'ok' FROM recargadas;

SELECT pg_temp.comprueba_filas(18, resultado IS NOT DISTINCT FROM esperado,
                               format('%s: %s gives %s, not %s', login, sentencia, resultado, esperado))
  FROM escrituras
 CROSS JOIN LATERAL (VALUES ('qpv_cat_cajero', cajero), ('qpv_cat_sin_fila', sin_fila),
                            ('qpv_cat_adm', adm)) AS l(login, esperado)
 CROSS JOIN LATERAL split_part(pg_temp.como(login, sentencia), ' ', 1) AS resultado;

-- The synchroniser's start of day: one TRUNCATE empties every reloaded table holding rows.
INSERT INTO PV_BANCO VALUES ('E01', 'B1', 'Banco');
INSERT INTO PV_BANCO_CUENTA VALUES ('E01', 'B1', 'C1', '1', 'Cuenta', 'EUR');
INSERT INTO PV_MOTIVO VALUES ('E01', 'ANFAC', 'ERR', 'Error');
INSERT INTO PV_VENDEDOR VALUES ('E01', 'V1', 'Vendedor', 'demo');
INSERT INTO PV_PRODUCTO_UM VALUES ('E01', 'P1', 'UNI', 'Unidad', 1);
INSERT INTO PV_BODEGA VALUES ('E01', 'B1', 'Bodega', 'Yo', NULL, 1);
INSERT INTO PV_UBICACION VALUES ('E01', 'B1', 'U1', 'Ubicación', NULL);
INSERT INTO PV_CLIENTE (CODIGO_EMPRESA, NIT_CLIENTE) VALUES ('E01', 'C/F');
INSERT INTO PV_CLIENTE_OMISION (CODIGO_EMPRESA) VALUES ('E01');
INSERT INTO PV_EMISOR_TC VALUES ('E01', 'VIS', 'Visión');
SELECT pg_temp.comprueba_filas(15, pg_temp.numero(format('SELECT count(*) FROM %I', tabla)) > 0, tabla || ' holds rows')
  FROM recargadas;
SET SESSION AUTHORIZATION qpv_cat_adm;
SELECT format('TRUNCATE %s', string_agg(tabla, ', ')) AS recarga FROM recargadas \gset
:recarga;
RESET SESSION AUTHORIZATION;
SELECT pg_temp.comprueba_filas(15, pg_temp.numero(format('SELECT count(*) FROM %I', tabla)) = 0, tabla || ' emptied')
  FROM recargadas;
