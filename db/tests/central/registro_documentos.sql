-- What the registrations of the central database's sales documents make their tables do (invoice,
-- order, quotation, return), and the same machinery after their routine files are applied again
-- (../registro_documentos.psql).

\set ON_ERROR_STOP 1
\set grupo qev_usuarios
-- The kinds: their tables, the state column with a pending state and one out of the pending states
-- that the pending one reaches, what the header sums of its lines and payments, a change of a
-- header column that is not free, the values a row of theirs needs beyond those of its types, and
-- what a case ('table written', 'table changed') gives, pending or not, where the table's own rule
-- refuses it first (none here).
CREATE TEMPORARY TABLE registro (prefijo text, encabezado text, lineas text, hijas text[], otras text[], pagos text[],
                                 tarjeta text, dispositivo text, estado text, pendiente text, cerrado text, sumas jsonb,
                                 cambio_encabezado text, valores jsonb, controles jsonb);
INSERT INTO registro VALUES
    ('fa_factura', 'fa_factura_enc', 'fa_factura_det', '{fa_factura_nit, fa_factura_descuento, fa_factura_obs}', '{}',
     '{fa_factura_cheque, fa_factura_tc, fa_factura_otros}', 'fa_factura_tc', 'fa_factura_descuento', 'estado_factura', 'P',
     'X', '{"fa_factura_det": "MONTO_TOTAL = VALOR_TOTAL", "fa_factura_cheque": "MONTO_CHEQUE = MONTO_CHEQUE",
            "fa_factura_tc": "MONTO_TC = MONTO_TC", "fa_factura_otros": "MONTO_OTROS = MONTO_OTRO"}',
     'MONTO_BRUTO = MONTO_BRUTO + 1', '{"valor_motivo": "X"}', '{}'),
    ('fa_pedido', 'fa_pedido_enc', 'fa_pedido_det', '{fa_pedido_nit, fa_pedido_descuento, fa_pedido_obs}',
     '{fa_pedido_reserva}', '{fa_pedido_cheque, fa_pedido_tc, fa_pedido_otros}', 'fa_pedido_tc', 'fa_pedido_descuento',
     'estado_pedido', 'P', 'X',
     '{"fa_pedido_det": "MONTO_TOTAL = VALOR_TOTAL", "fa_pedido_cheque": "MONTO_CHEQUE = MONTO_CHEQUE",
       "fa_pedido_tc": "MONTO_TC = MONTO_TC", "fa_pedido_otros": "MONTO_OTROS = MONTO_OTRO"}',
     'MONTO_BRUTO = MONTO_BRUTO + 1', '{"valor_motivo": "X", "cantidad_st": 5}', '{}'),
    ('fa_cotizacion', 'fa_cotizacion_enc', 'fa_cotizacion_det',
     '{fa_cotizacion_nit, fa_cotizacion_descuento, fa_cotizacion_obs}', '{}', '{}', NULL, 'fa_cotizacion_descuento',
     'estado_cotizacion', 'C', 'X', '{"fa_cotizacion_det": "MONTO_TOTAL = VALOR_TOTAL"}', 'MONTO_BRUTO = MONTO_BRUTO + 1',
     '{"valor_motivo": "X"}', '{}'),
    ('fa_devolucion', 'fa_devolucion_enc', 'fa_devolucion_det', '{fa_devolucion_obs}', '{}', '{}', NULL, NULL,
     'estado_devolucion', 'P', 'X', '{"fa_devolucion_det": "MONTO_TOTAL = VALOR_TOTAL"}', 'MONTO_BRUTO = MONTO_BRUTO + 1',
     '{"costo_a_devolver": "A", "valor_motivo": "X"}', '{}');
-- The children's right: qev_rd_con creates the documents (OPE), qev_rd_sin has OPE but not AUT;
-- both reach the documents' company X. The check's own login cancels (AUT), with the reason X of
-- each kind.
CREATE ROLE qev_rd_con LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_rd_sin LOGIN IN ROLE qev_usuarios;
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT)
VALUES ('qev_rd_con', 'Con', 'Derecho', 1, 0), ('qev_rd_sin', 'Sin', 'Derecho', 1, 0), (qev_usuario(), 'Quien', 'Prueba', 1, 1);
SET session_replication_role = replica;
INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('qev_rd_con', 'X'), ('qev_rd_sin', 'X');
INSERT INTO GN_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO, ESTADO_MOTIVO)
SELECT 'X', t, 'X', 'Prueba', 'A' FROM unnest(ARRAY['ANFAC', 'SOLVT', 'ANDEV']) t;
-- The reservations' warehouse X of the branch X, with its location X holding 10 of the product X
-- (its unit X).
INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA) VALUES ('X', 'X', 'Equis');
INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL) VALUES ('X', 'X', 'X');
INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES ('X', 'X', 'X', 'Equis');
INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, SUGERENCIA_COMPRA, CODIGO_TIPO_PROD,
                         CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)
VALUES ('X', 'X', 'Equis', 'E', 'X', 'X', 'X', 'X', 'X');
INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
VALUES ('X', 'X', 'X', 'Equis', 1, 'A');
INSERT INTO IN_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, DISPONIBLE_UP)
VALUES ('X', 'X', 'X', 'X', 10);
INSERT INTO IN_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO, DISPONIBLE_BP) VALUES ('X', 'X', 'X', 10);
-- The discount device W of customer 1 (5 %).
INSERT INTO GN_CLIENTE_DESCUENTO (CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_DESCUENTO, TIPO_DISPOSITIVO, DESCUENTO_CLIENTE,
                                  ESTADO_DESCUENTO)
VALUES ('X', 1, 'W', 'B', 5, 'A');
SET session_replication_role = origin;
\set rehusado 'P0001 %'
\ir ../registro_documentos.psql

SET ROLE qev_owner;
\ir ../../central/rutinas/858_ventas.sql
\ir ../../central/rutinas/860_fa_factura.sql
\ir ../../central/rutinas/870_fa_factura_pagos.sql
\ir ../../central/rutinas/875_fa_pedido.sql
\ir ../../central/rutinas/880_fa_devolucion.sql
\ir ../../central/rutinas/885_fa_cotizacion.sql
RESET ROLE;
\set aplicado 1
\ir ../registro_documentos.psql
