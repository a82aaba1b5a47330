-- The variants of a sale's lines, goods taken back and reservations: no window writes them yet,
-- the end of day reads them.
CALL qev_registra_derechos('PV_FACTURA_DET_SUBCODIGO', 'PV', 'R');
CALL qev_registra_derechos('PV_FACTURA_DEVOLUCION_SUBCODIGO', 'PV', 'R');
CALL qev_registra_derechos('PV_FACTURA_RESERVA_SUBCODIGO', 'PV', 'R');
