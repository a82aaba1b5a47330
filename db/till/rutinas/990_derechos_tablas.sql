-- Every table of the till database with the right its writes need and its mode (rutinas/
-- derechos.sql): the till program's own writes need a till user row (PV); ranges and counters are
-- written by their routines only; the till users by administrators only. Last routine file: a
-- table left out stops the set-up.

CALL qev_registra_derechos('PV_PARAMETRO', 'PV', 'D');
CALL qev_registra_derechos('PV_MONEDA', 'PV', 'D');
CALL qev_registra_derechos('PV_SERIE', 'PV', 'D');
CALL qev_registra_derechos('PV_PUNTO_VENTA', 'PV', 'D');
CALL qev_registra_derechos('PV_PUNTO_VENTA_GAVETA', 'PV', 'D');
CALL qev_registra_derechos('PV_BANCO', 'PV', 'D');
CALL qev_registra_derechos('PV_BANCO_CUENTA', 'PV', 'D');
CALL qev_registra_derechos('PV_MOTIVO', 'PV', 'D');
CALL qev_registra_derechos('PV_VENDEDOR', 'PV', 'D');
CALL qev_registra_derechos('PV_OTRO_TIPO_PAGO', 'PV', 'D');
CALL qev_registra_derechos('PV_NIVEL_PRECIO', 'PV', 'D');
CALL qev_registra_derechos('PV_PRODUCTO', 'PV', 'D');
CALL qev_registra_derechos('PV_PRODUCTO_UM', 'PV', 'D');
CALL qev_registra_derechos('PV_BODEGA', 'PV', 'D');
CALL qev_registra_derechos('PV_UBICACION', 'PV', 'D');
CALL qev_registra_derechos('PV_LISTA_PRECIO', 'PV', 'D');
CALL qev_registra_derechos('PV_CLIENTE', 'PV', 'D');
CALL qev_registra_derechos('PV_CLIENTE_OMISION', 'PV', 'D');
CALL qev_registra_derechos('PV_EMISOR_TC', 'PV', 'D');
CALL qev_registra_derechos('PV_PRODUCTO_SUBCODIGO', 'PV', 'D');
-- Written by the synchroniser's load, an administrator's.
CALL qev_registra_derechos('PV_SINCRONIZACION', NULL, 'A');
-- abc_pv_serie_correlativo, pv_elimina_correlativo, pv_elimina_rangos_serie.
CALL qev_registra_derechos('PV_SERIE_CORRELATIVO', 'PV', 'R');
-- pv_fija_contadores.
CALL qev_registra_derechos('PV_PARAMETRO_LOCAL', 'PV', 'R');
-- Return vouchers: the program writes the header's and lines' own columns (column grants of the
-- numbered file); the sub-code rows are the synchroniser's.
CALL qev_registra_derechos('PV_VALE_DEV_ENC', 'PV', 'D');
CALL qev_registra_derechos('PV_VALE_DEV_DET', 'PV', 'D');
CALL qev_registra_derechos('PV_VALE_DEV_DET_SUBCODIGO', 'PV', 'R');
CALL qev_registra_derechos('PV_USUARIO', NULL, 'A');
CALL qev_registra_derechos('TM_PARAMETRO_TRIGGER', NULL, 'S');
-- Written by the set-up only (rutinas/900_mensajes.sql).
CALL qev_registra_derechos('QEV_MENSAJE_RESTRICCION', NULL, 'R');
CALL qev_registra_derechos('QEV_NOMBRE_TABLA', NULL, 'R');

-- The direct tables whose rows the till program deletes with statements of its own keep DELETE
-- for the users, and with it the server lets a user LOCK them (see qev_registra_borrado_directo);
-- every other direct table is deleted through its save (abc_<table>, run as qev_escritura) or an
-- owner's routine. By the program code that deletes: a point of sale and its drawers, a bank's
-- accounts, a warehouse's locations and a product's units (the catalogue forms' detail grids);
CALL qev_registra_borrado_directo('PV_PUNTO_VENTA');
CALL qev_registra_borrado_directo('PV_PUNTO_VENTA_GAVETA');
CALL qev_registra_borrado_directo('PV_BANCO_CUENTA');
CALL qev_registra_borrado_directo('PV_UBICACION');
CALL qev_registra_borrado_directo('PV_PRODUCTO_UM');
-- a sale's discounts, remarks, payments, reservations and returned goods, a voucher's lines (the
-- sales and document templates).
CALL qev_registra_borrado_directo('PV_FACTURA_DESCUENTO');
CALL qev_registra_borrado_directo('PV_FACTURA_OBS');
CALL qev_registra_borrado_directo('PV_FACTURA_CHEQUE');
CALL qev_registra_borrado_directo('PV_FACTURA_TC');
CALL qev_registra_borrado_directo('PV_FACTURA_OTROS');
CALL qev_registra_borrado_directo('PV_FACTURA_RESERVA');
CALL qev_registra_borrado_directo('PV_FACTURA_DEVOLUCION');
CALL qev_registra_borrado_directo('PV_VALE_DEV_DET');

-- The synchroniser empties the reloaded tables with one TRUNCATE, as an administrator.
GRANT TRUNCATE ON PV_PARAMETRO, PV_MONEDA, PV_SERIE, PV_SERIE_CORRELATIVO, PV_PUNTO_VENTA, PV_PUNTO_VENTA_GAVETA,
                  PV_BANCO, PV_BANCO_CUENTA, PV_MOTIVO, PV_VENDEDOR, PV_OTRO_TIPO_PAGO, PV_NIVEL_PRECIO, PV_PRODUCTO,
                  PV_PRODUCTO_UM, PV_BODEGA, PV_UBICACION, PV_LISTA_PRECIO, PV_CLIENTE, PV_CLIENTE_OMISION,
                  PV_EMISOR_TC, PV_PRODUCTO_SUBCODIGO
    TO qev_administradores;

-- The copies the start of day loads: their row check (rutinas/050_derechos.sql), but for the
-- ranges, which their routines check, and the customers, which have their own
-- (rutinas/400_pv_cliente.sql). The copies no till form keeps are the administrators' alone.
DO $copias$
DECLARE
    tabla text;
BEGIN
    FOREACH tabla IN ARRAY pv_inicio_dia_tablas() LOOP
        CONTINUE WHEN tabla IN ('pv_serie_correlativo', 'pv_cliente');
        EXECUTE format('CREATE OR REPLACE TRIGGER tr_pv_copia BEFORE INSERT OR UPDATE OR DELETE ON %I FOR EACH ROW'
                       ' WHEN (current_user <> ''qev_owner'' AND current_setting(''is_superuser'') <> ''on'')'
                       ' EXECUTE FUNCTION pv_copia_cargada(%s)', tabla,
                       CASE WHEN tabla IN ('pv_cliente_descuento', 'pv_producto_asociado', 'pv_producto_subcodigo',
                                           'pv_bodega_producto', 'pv_ubicacion_producto')
                            THEN '''sin_forma''' ELSE '' END);
    END LOOP;
END
$copias$;

CALL qev_exige_derechos_registrados();
