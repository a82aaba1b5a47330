-- The machinery the registrations of the central database's sales documents make (invoice, order,
-- quotation, return), and the same after their routine files are applied again (../registro_documentos.psql).

\set ON_ERROR_STOP 1
\set grupo qev_usuarios
CREATE TEMPORARY TABLE registro (prefijo text, encabezado text, lineas text, hijas text[], otras text[], pagos text[],
                                 tarjeta text, dispositivo text, derecho_funcion text, nivel_derecho text,
                                 solo_usuarios boolean);
INSERT INTO registro VALUES
    ('fa_factura', 'fa_factura_enc', 'fa_factura_det', '{fa_factura_nit, fa_factura_descuento, fa_factura_obs}', '{}',
     '{fa_factura_cheque, fa_factura_tc, fa_factura_otros}', 'fa_factura_tc', 'fa_factura_descuento', NULL, 'ROW', true),
    ('fa_pedido', 'fa_pedido_enc', 'fa_pedido_det', '{fa_pedido_nit, fa_pedido_descuento, fa_pedido_obs}',
     '{fa_pedido_reserva}', '{fa_pedido_cheque, fa_pedido_tc, fa_pedido_otros}', 'fa_pedido_tc', 'fa_pedido_descuento',
     NULL, 'ROW', false),
    ('fa_cotizacion', 'fa_cotizacion_enc', 'fa_cotizacion_det',
     '{fa_cotizacion_nit, fa_cotizacion_descuento, fa_cotizacion_obs}', '{}', '{}', NULL, 'fa_cotizacion_descuento',
     NULL, 'ROW', false),
    ('fa_devolucion', 'fa_devolucion_enc', 'fa_devolucion_det', '{fa_devolucion_obs}', '{}', '{}', NULL, NULL,
     'fa_devolucion_obs_derecho', 'ROW', false);
\ir ../registro_documentos.psql

SET ROLE qev_owner;
\ir ../../central/rutinas/860_ventas.sql
\ir ../../central/rutinas/861_fa_factura.sql
\ir ../../central/rutinas/870_fa_factura_pagos.sql
\ir ../../central/rutinas/875_fa_pedido.sql
\ir ../../central/rutinas/880_fa_devolucion.sql
\ir ../../central/rutinas/885_fa_cotizacion.sql
RESET ROLE;
\set aplicado 1
\ir ../registro_documentos.psql
