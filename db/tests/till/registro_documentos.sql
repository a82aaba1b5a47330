-- The machinery the registration of the till's sale makes, and the same after its routine files are
-- applied again (../registro_documentos.psql).

\set ON_ERROR_STOP 1
\set grupo qev_pv_usuarios
-- The kind (as ../central/registro_documentos.sql describes its columns). A reservation is never
-- changed, and a reservation or goods taken back of made-up values are refused by their own checks
-- before their state is looked at.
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
     'MONTO_BRUTO = MONTO_BRUTO + 1', '{}',
     '{"pv_factura_reserva written": "P0001 La unidad de medida que ha definido no existe",
       "pv_factura_reserva changed": "P0001 Una reserva no se modifica: elimínela y regístrela de nuevo",
       "pv_factura_devolucion written": "P0001 El porcentaje aplicado no puede ser mayor a 0 %%",
       "pv_factura_devolucion changed": "P0001 El porcentaje aplicado no puede ser mayor a 0 %%"}');
-- The payments' right: qev_rd_con may take orders (PED), qev_rd_sin may not.
CREATE ROLE qev_rd_con LOGIN IN ROLE qev_pv_usuarios;
CREATE ROLE qev_rd_sin LOGIN IN ROLE qev_pv_usuarios;
INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC, PERMITE_CUA)
VALUES ('qev_rd_con', 'Con', 'Derecho', 1, 1, 1), ('qev_rd_sin', 'Sin', 'Derecho', 0, 1, 1);
\set rehusado 'P0001 %'
-- The discount device W of customer 1 (5 %).
SET session_replication_role = replica;
INSERT INTO PV_CLIENTE_DESCUENTO (CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_DESCUENTO, TIPO_DISPOSITIVO, DESCUENTO_CLIENTE)
VALUES ('X', 1, 'W', 'B', 5);
SET session_replication_role = origin;
\ir ../registro_documentos.psql

SET ROLE qev_owner;
\ir ../../till/rutinas/300_ventas.sql
\ir ../../till/rutinas/500_pv_factura.sql
\ir ../../till/rutinas/520_pv_factura_pagos.sql
RESET ROLE;
\set aplicado 1
\ir ../registro_documentos.psql
