-- What the registration of the till's sale makes its tables do, and the same machinery after its
-- routine files are applied again (../registro_documentos.psql).

\set ON_ERROR_STOP 1
\set grupo qev_pv_usuarios
-- The kind (as ../central/registro_documentos.sql describes its columns): its lines 5 units to
-- reserve, its header of the price level X. A reservation is never changed: it is deleted and
-- written again.
CREATE TEMPORARY TABLE registro (prefijo text, encabezado text, lineas text, hijas text[], otras text[], pagos text[],
                                 tarjeta text, dispositivo text, estado text, pendiente text, cerrado text, sumas jsonb,
                                 cambio_encabezado text, valores jsonb, controles jsonb);
INSERT INTO registro VALUES
    ('pv_factura', 'pv_factura_enc', 'pv_factura_det', '{}', '{pv_factura_descuento, pv_factura_obs, pv_factura_reserva}',
     '{pv_factura_cheque, pv_factura_tc, pv_factura_otros, pv_factura_devolucion}', 'pv_factura_tc',
     'pv_factura_descuento', 'estado_factura', 'P', 'F',
     '{"pv_factura_det": "MONTO_TOTAL = VALOR_TOTAL", "pv_factura_cheque": "MONTO_CHEQUE = MONTO_CHEQUE",
       "pv_factura_tc": "MONTO_TC = MONTO_TC", "pv_factura_otros": "MONTO_OTROS = MONTO_OTRO",
       "pv_factura_devolucion": "MONTO_DEVOLUCION = TOTAL_APLICADO"}',
     'MONTO_BRUTO = MONTO_BRUTO + 1', '{"valor_motivo": "X", "codigo_nivel_precio": "X", "cantidad_st": 5}',
     '{"pv_factura_reserva changed": "P0001 Una reserva no se modifica: elimínela y regístrela de nuevo"}');
-- The payments' right: qev_rd_con may take orders (PED), qev_rd_sin may not.
CREATE ROLE qev_rd_con LOGIN IN ROLE qev_pv_usuarios;
CREATE ROLE qev_rd_sin LOGIN IN ROLE qev_pv_usuarios;
INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC, PERMITE_CUA)
VALUES ('qev_rd_con', 'Con', 'Derecho', 1, 1, 1), ('qev_rd_sin', 'Sin', 'Derecho', 0, 1, 1);
\set rehusado 'P0001 %'
-- The discount device W of customer 1 (5 %), and X and Y, those the checks write (0 %): a sale's
-- device is one the till's copy holds.
SET session_replication_role = replica;
INSERT INTO PV_CLIENTE_DESCUENTO (CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_DESCUENTO, TIPO_DISPOSITIVO, DESCUENTO_CLIENTE)
VALUES ('X', 1, 'W', 'B', 5), ('X', 1, 'X', 'B', 0), ('X', 1, 'Y', 'B', 0);
-- Goods taken back of the product X (its unit X) into the till's warehouse X, location X, in the
-- goods state X, up to 100 %.
INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL, PORCENTAJE_IMPUESTO,
                          IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM, UNIDAD_MEDIDA_ST,
                          PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)
VALUES ('X', 'Equis', '1', 'X', 'Equis', 12, 'S', 'P', 'N', 'N', 'X', 100, 'S');
INSERT INTO PV_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, BODEGA_DEL_PUNTO) VALUES ('X', 'X', 'Equis', 1);
INSERT INTO PV_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA) VALUES ('X', 'X', 'X', 'Equis');
INSERT INTO PV_MOTIVO (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO, DESCRIPCION_MOTIVO) VALUES ('X', 'ESTME', 'X', 'Equis');
INSERT INTO PV_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, DECIMALES_CANTIDAD, DECIMALES_PRECIO)
VALUES ('X', 'X', 'Equis', 0, 2);
INSERT INTO PV_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION)
VALUES ('X', 'X', 'X', 'Equis', 1);
INSERT INTO PV_LISTA_PRECIO (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, PRECIO_VENTA)
VALUES ('X', 'X', 'X', 'X', 'X', 10);
SET session_replication_role = origin;
\ir ../registro_documentos.psql

SET ROLE qev_owner;
\ir ../../till/rutinas/300_ventas.sql
\ir ../../till/rutinas/500_pv_factura.sql
\ir ../../till/rutinas/520_pv_factura_pagos.sql
RESET ROLE;
\set aplicado 1
\ir ../registro_documentos.psql
