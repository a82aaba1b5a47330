-- The machinery the registration of the till's sale makes, and the same after its routine files are
-- applied again (../registro_documentos.psql).

\set ON_ERROR_STOP 1
\set grupo qev_pv_usuarios
CREATE TEMPORARY TABLE registro (prefijo text, encabezado text, lineas text, hijas text[], otras text[], pagos text[],
                                 tarjeta text, dispositivo text, derecho_funcion text, nivel_derecho text,
                                 solo_usuarios boolean);
INSERT INTO registro VALUES
    ('pv_factura', 'pv_factura_enc', 'pv_factura_det', '{}', '{pv_factura_descuento, pv_factura_obs, pv_factura_reserva}',
     '{pv_factura_cheque, pv_factura_tc, pv_factura_otros, pv_factura_devolucion}', 'pv_factura_tc',
     'pv_factura_descuento', 'pv_factura_pago_derecho', 'STATEMENT', false);
\ir ../registro_documentos.psql

SET ROLE qev_owner;
\ir ../../till/rutinas/300_ventas.sql
\ir ../../till/rutinas/500_pv_factura.sql
\ir ../../till/rutinas/520_pv_factura_pagos.sql
RESET ROLE;
\set aplicado 1
\ir ../registro_documentos.psql
