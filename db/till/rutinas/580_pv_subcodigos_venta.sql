-- The variants of a sale's lines, goods taken back and reservations: no window writes them yet,
-- the end of day reads them.
CALL qev_registra_derechos('PV_FACTURA_DET_SUBCODIGO', 'PV', 'R');
CALL qev_registra_derechos('PV_FACTURA_DEVOLUCION_SUBCODIGO', 'PV', 'R');
CALL qev_registra_derechos('PV_FACTURA_RESERVA_SUBCODIGO', 'PV', 'R');

-- The end of day marks what it sent as the administrator who runs it: those marks only.
GRANT UPDATE (ACTUALIZADO_A_CENTRAL) ON PV_FACTURA_ENC TO qev_administradores;
GRANT UPDATE (ACTUALIZAR_REGISTRO) ON PV_CLIENTE TO qev_administradores;
DO $$
BEGIN
    IF to_regclass('pv_vale_dev_enc') IS NOT NULL THEN
        GRANT UPDATE (ACTUALIZADO_A_CENTRAL) ON PV_VALE_DEV_ENC TO qev_administradores;
    END IF;
END
$$;
