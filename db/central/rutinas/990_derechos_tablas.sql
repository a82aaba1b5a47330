-- Every table of the central database with its write right and mode (rutinas/derechos.sql): the
-- last routine file, so that a table a later file adds is registered here or stops the set-up.

-- Catalogues, parameters and prices: ADM.
CALL qev_registra_derechos('GN_EMPRESA', 'ADM', 'D');
CALL qev_registra_derechos('GN_EMPRESA_IMAGEN', 'ADM', 'D');
CALL qev_registra_derechos('GN_SUCURSAL', 'ADM', 'D');
CALL qev_registra_derechos('GN_MONEDA', 'ADM', 'D');
CALL qev_registra_derechos('GN_IMPUESTO', 'ADM', 'D');
CALL qev_registra_derechos('GN_SERIE', 'ADM', 'D');
CALL qev_registra_derechos('GN_PUNTO_VENTA', 'ADM', 'D');
CALL qev_registra_derechos('GN_PUNTO_VENTA_GAVETA', 'ADM', 'D');
CALL qev_registra_derechos('GN_BANCO', 'ADM', 'D');
CALL qev_registra_derechos('GN_BANCO_CUENTA', 'ADM', 'D');
CALL qev_registra_derechos('GN_EMISOR_TC', 'ADM', 'D');
CALL qev_registra_derechos('GN_CONDICION_PAGO', 'ADM', 'D');
CALL qev_registra_derechos('GN_OTRO_TIPO_PAGO', 'ADM', 'D');
CALL qev_registra_derechos('GN_NIVEL_PRECIO', 'ADM', 'D');
CALL qev_registra_derechos('GN_MOTIVO', 'ADM', 'D');
CALL qev_registra_derechos('GN_COLOR', 'ADM', 'D');
CALL qev_registra_derechos('GN_PROVEEDOR', 'ADM', 'D');
CALL qev_registra_derechos('GN_VENDEDOR', 'ADM', 'D');
CALL qev_registra_derechos('GN_VENDEDOR_FAMILIA_MARCA', 'ADM', 'D');
CALL qev_registra_derechos('GN_CLASE_CLIENTE', 'ADM', 'D');
CALL qev_registra_derechos('GN_CLIENTE', 'ADM', 'D');
CALL qev_registra_derechos('GN_CLIENTE_DESCUENTO', 'ADM', 'D');
CALL qev_registra_derechos('GN_CLIENTE_DIA_PAGO', 'ADM', 'D');
CALL qev_registra_derechos('GN_CLIENTE_EMPRESA', 'ADM', 'D');
CALL qev_registra_derechos('GN_CLIENTE_FECHA', 'ADM', 'D');
CALL qev_registra_derechos('GN_CLIENTE_NIT', 'ADM', 'D');
CALL qev_registra_derechos('GN_CLIENTE_OBS', 'ADM', 'D');
CALL qev_registra_derechos('GN_CLIENTE_OMISION', 'ADM', 'D');
CALL qev_registra_derechos('GN_CLIENTE_PERSONA', 'ADM', 'D');
CALL qev_registra_derechos('GN_CLIENTE_VENDEDOR', 'ADM', 'D');
CALL qev_registra_derechos('GN_LISTA_PRECIO_ENC', 'ADM', 'D');
CALL qev_registra_derechos('GN_LISTA_PRECIO_DET', 'ADM', 'D');
CALL qev_registra_derechos('GN_LISTA_PRECIO_SUCURSAL', 'ADM', 'D');
CALL qev_registra_derechos('GN_PARAMETRO', 'ADM', 'D');
CALL qev_registra_derechos('IN_PARAMETRO', 'ADM', 'D');
CALL qev_registra_derechos('FA_PARAMETRO', 'ADM', 'D');
CALL qev_registra_derechos('TMP_PARAMETRO', 'ADM', 'D');
CALL qev_registra_derechos('IN_TIPO_PRODUCTO', 'ADM', 'D');
CALL qev_registra_derechos('IN_TIPO_MOVIMIENTO', 'ADM', 'D');
CALL qev_registra_derechos('IN_TIPO_INGRESO', 'ADM', 'D');
CALL qev_registra_derechos('IN_TIPO_VALOR', 'ADM', 'D');
CALL qev_registra_derechos('IN_TIPO_SUBCODIGO', 'ADM', 'D');
CALL qev_registra_derechos('IN_VALOR_SUBCODIGO', 'ADM', 'D');
CALL qev_registra_derechos('IN_BODEGA', 'ADM', 'D');
CALL qev_registra_derechos('IN_BODEGA_SUCURSAL', 'ADM', 'D');
CALL qev_registra_derechos('IN_UBICACION', 'ADM', 'D');
CALL qev_registra_derechos('IN_MARCA', 'ADM', 'D');
CALL qev_registra_derechos('IN_MARCA_COLOR', 'ADM', 'D');
CALL qev_registra_derechos('IN_FAMILIA', 'ADM', 'D');
CALL qev_registra_derechos('IN_SUBFAMILIA', 'ADM', 'D');
CALL qev_registra_derechos('IN_PRODUCTO', 'ADM', 'D');
CALL qev_registra_derechos('IN_PRODUCTO_IMAGEN', 'ADM', 'D');
CALL qev_registra_derechos('IN_PRODUCTO_UM', 'ADM', 'D');
CALL qev_registra_derechos('IN_PRODUCTO_UM_FUNCION', 'ADM', 'D');
CALL qev_registra_derechos('IN_PRODUCTO_SUBCODIGO', 'ADM', 'D');
CALL qev_registra_derechos('IN_PRODUCTO_PROVEEDOR', 'ADM', 'D');
CALL qev_registra_derechos('IN_PRODUCTO_ASOCIADO', 'ADM', 'D');

-- Documents: OPE.
CALL qev_registra_derechos('IN_MOVIMIENTO_ENC', 'OPE', 'D');
CALL qev_registra_derechos('IN_MOVIMIENTO_DET', 'OPE', 'D');
CALL qev_registra_derechos('IN_INGRESO_ENC', 'OPE', 'D');
CALL qev_registra_derechos('IN_INGRESO_DET', 'OPE', 'D');
CALL qev_registra_derechos('IN_TRASLADO_BODEGA_ENC', 'OPE', 'D');
CALL qev_registra_derechos('IN_TRASLADO_BODEGA_DET', 'OPE', 'D');
CALL qev_registra_derechos('IN_TOMA_FISICA_ENC', 'OPE', 'D');
CALL qev_registra_derechos('IN_TOMA_FISICA_BODEGA', 'OPE', 'D');
CALL qev_registra_derechos('IN_TOMA_FISICA_DET', 'OPE', 'D');
-- Exchange files imported: recorded by the import routine only.
CALL qev_registra_derechos('IN_INTERCAMBIO_IMPORTACION', 'OPE', 'R');
-- An invoice's billing data, device and remarks: written by the form (fa_factura_hija_derecho
-- narrows it to AUT, or OPE as the invoice's creator).
CALL qev_registra_derechos('FA_FACTURA_NIT', 'OPE', 'D');
CALL qev_registra_derechos('FA_FACTURA_DESCUENTO', 'OPE', 'D');
CALL qev_registra_derechos('FA_FACTURA_OBS', 'OPE', 'D');
-- A return's remarks, likewise (fa_devolucion_obs_derecho).
CALL qev_registra_derechos('FA_DEVOLUCION_OBS', 'OPE', 'D');
-- Its payments, likewise.
CALL qev_registra_derechos('FA_FACTURA_CHEQUE', 'OPE', 'D');
CALL qev_registra_derechos('FA_FACTURA_TC', 'OPE', 'D');
CALL qev_registra_derechos('FA_FACTURA_OTROS', 'OPE', 'D');
-- An order's billing data, device, remarks, payments and reservations: written by the form
-- (fa_pedido_hija_derecho and the reservations' trigger narrow it to AUT, or OPE as its creator).
CALL qev_registra_derechos('FA_PEDIDO_NIT', 'OPE', 'D');
CALL qev_registra_derechos('FA_PEDIDO_DESCUENTO', 'OPE', 'D');
CALL qev_registra_derechos('FA_PEDIDO_OBS', 'OPE', 'D');
CALL qev_registra_derechos('FA_PEDIDO_CHEQUE', 'OPE', 'D');
CALL qev_registra_derechos('FA_PEDIDO_TC', 'OPE', 'D');
CALL qev_registra_derechos('FA_PEDIDO_OTROS', 'OPE', 'D');
CALL qev_registra_derechos('FA_PEDIDO_RESERVA', 'OPE', 'D');
-- A quotation's billing data, device and remarks: written by the form (fa_cotizacion_hija_derecho
-- narrows it to AUT, or OPE as its creator).
CALL qev_registra_derechos('FA_COTIZACION_NIT', 'OPE', 'D');
CALL qev_registra_derechos('FA_COTIZACION_DESCUENTO', 'OPE', 'D');
CALL qev_registra_derechos('FA_COTIZACION_OBS', 'OPE', 'D');
-- The database keeps a reservation's stock quantity and its order line is set once.
UPDATE qev_derecho SET actualiza_columnas = false WHERE tabla = 'fa_pedido_reserva';
REVOKE UPDATE ON FA_PEDIDO_RESERVA FROM qev_usuarios, qev_administradores;
GRANT UPDATE (RESERVA_UM) ON FA_PEDIDO_RESERVA TO qev_usuarios, qev_administradores;

-- The direct tables whose rows the programs delete with statements of their own keep DELETE for
-- the users, and with it the server lets a user LOCK them (see qev_registra_borrado_directo);
-- every other direct table is deleted through its save (abc_<table>, run as qev_escritura) or an
-- owner's routine. The reasons, by the program code that deletes:
-- pictures (the picture helper deletes and writes them again in pieces);
CALL qev_registra_borrado_directo('GN_EMPRESA_IMAGEN');
CALL qev_registra_borrado_directo('IN_PRODUCTO_IMAGEN');
-- a branch's points of sale and drawers, a bank's accounts, a warehouse's branches and
-- locations, a brand's colours, a family's sub-families, a value type's values (the catalogue
-- forms' detail grids and the branch and warehouse saves);
CALL qev_registra_borrado_directo('GN_PUNTO_VENTA');
CALL qev_registra_borrado_directo('GN_PUNTO_VENTA_GAVETA');
CALL qev_registra_borrado_directo('GN_BANCO_CUENTA');
CALL qev_registra_borrado_directo('IN_BODEGA_SUCURSAL');
CALL qev_registra_borrado_directo('IN_UBICACION');
CALL qev_registra_borrado_directo('IN_MARCA_COLOR');
CALL qev_registra_borrado_directo('IN_SUBFAMILIA');
CALL qev_registra_borrado_directo('IN_VALOR_SUBCODIGO');
-- a customer's child rows (the customer form deletes and writes them again);
CALL qev_registra_borrado_directo('GN_CLIENTE_OBS');
CALL qev_registra_borrado_directo('GN_CLIENTE_NIT');
CALL qev_registra_borrado_directo('GN_CLIENTE_DIA_PAGO');
CALL qev_registra_borrado_directo('GN_CLIENTE_VENDEDOR');
CALL qev_registra_borrado_directo('GN_CLIENTE_FECHA');
CALL qev_registra_borrado_directo('GN_CLIENTE_PERSONA');
CALL qev_registra_borrado_directo('GN_CLIENTE_EMPRESA');
CALL qev_registra_borrado_directo('GN_CLIENTE_DESCUENTO');
-- a seller's brands and families, a price list's prices and branches;
CALL qev_registra_borrado_directo('GN_VENDEDOR_FAMILIA_MARCA');
CALL qev_registra_borrado_directo('GN_LISTA_PRECIO_DET');
CALL qev_registra_borrado_directo('GN_LISTA_PRECIO_SUCURSAL');
-- a product's units, their uses, suppliers, associated products and sub-codes (the product
-- form);
CALL qev_registra_borrado_directo('IN_PRODUCTO_UM');
CALL qev_registra_borrado_directo('IN_PRODUCTO_UM_FUNCION');
CALL qev_registra_borrado_directo('IN_PRODUCTO_PROVEEDOR');
CALL qev_registra_borrado_directo('IN_PRODUCTO_ASOCIADO');
CALL qev_registra_borrado_directo('IN_PRODUCTO_SUBCODIGO');
-- the stock documents' lines and a count's warehouses (the document template deletes a line);
CALL qev_registra_borrado_directo('IN_MOVIMIENTO_DET');
CALL qev_registra_borrado_directo('IN_INGRESO_DET');
CALL qev_registra_borrado_directo('IN_TRASLADO_BODEGA_DET');
CALL qev_registra_borrado_directo('IN_TOMA_FISICA_DET');
CALL qev_registra_borrado_directo('IN_TOMA_FISICA_BODEGA');
-- the sales documents' billing data, discounts, remarks, payments and reservations (the sales
-- template's tabs, payments and reservations);
CALL qev_registra_borrado_directo('FA_FACTURA_NIT');
CALL qev_registra_borrado_directo('FA_FACTURA_DESCUENTO');
CALL qev_registra_borrado_directo('FA_FACTURA_OBS');
CALL qev_registra_borrado_directo('FA_FACTURA_CHEQUE');
CALL qev_registra_borrado_directo('FA_FACTURA_TC');
CALL qev_registra_borrado_directo('FA_FACTURA_OTROS');
CALL qev_registra_borrado_directo('FA_PEDIDO_NIT');
CALL qev_registra_borrado_directo('FA_PEDIDO_DESCUENTO');
CALL qev_registra_borrado_directo('FA_PEDIDO_OBS');
CALL qev_registra_borrado_directo('FA_PEDIDO_CHEQUE');
CALL qev_registra_borrado_directo('FA_PEDIDO_TC');
CALL qev_registra_borrado_directo('FA_PEDIDO_OTROS');
CALL qev_registra_borrado_directo('FA_PEDIDO_RESERVA');
CALL qev_registra_borrado_directo('FA_COTIZACION_NIT');
CALL qev_registra_borrado_directo('FA_COTIZACION_DESCUENTO');
CALL qev_registra_borrado_directo('FA_COTIZACION_OBS');
CALL qev_registra_borrado_directo('FA_DEVOLUCION_OBS');

-- Written by their routines only: counters, ranges, the stock ledger, the documents' references.
CALL qev_registra_derechos('IN_CORRELATIVO_MOVIMIENTO', 'OPE', 'R');
CALL qev_registra_derechos('IN_CORRELATIVO_INGRESO', 'OPE', 'R');
CALL qev_registra_derechos('FA_CORRELATIVO', 'OPE', 'R');
CALL qev_registra_derechos('FA_TIPO_CORRELATIVO', NULL, 'R');
CALL qev_registra_derechos('GN_SERIE_CORRELATIVO', 'ADM', 'R');
CALL qev_registra_derechos('IN_BODEGA_PRODUCTO', 'OPE', 'R');
CALL qev_registra_derechos('IN_UBICACION_PRODUCTO', 'OPE', 'R');
CALL qev_registra_derechos('IN_MOVIMIENTO_REFERENCIA', 'OPE', 'R');
CALL qev_registra_derechos('IN_COSTO_CAPA', 'OPE', 'R');
CALL qev_registra_derechos('IN_COSTO_CAPA_CONSUMO', 'OPE', 'R');
CALL qev_registra_derechos('IN_SALDO_PERIODO', 'COS', 'R');
CALL qev_registra_derechos('IN_KARDEX_LINEA', 'COS', 'R');
CALL qev_registra_derechos('IN_INGRESO_REFERENCIA', 'OPE', 'R');
CALL qev_registra_derechos('IN_TRASLADO_BODEGA_MOV', 'OPE', 'R');
CALL qev_registra_derechos('IN_TOMA_FISICA_RESULTADO', 'OPE', 'R');
-- Invoices and their lines: their saves only (abc_fa_factura_enc, abc_fa_factura_det); users
-- print (CORR_IMPRESION, below).
CALL qev_registra_derechos('FA_FACTURA_ENC', 'OPE', 'R');
CALL qev_registra_derechos('FA_FACTURA_DET', 'OPE', 'R');
CALL qev_registra_derechos('FA_PEDIDO_FACTURA', 'OPE', 'R');
-- Orders and their lines: their saves only (abc_fa_pedido_enc, abc_fa_pedido_det); users cancel
-- (the cancellation's columns, below).
CALL qev_registra_derechos('FA_PEDIDO_ENC', 'OPE', 'R');
CALL qev_registra_derechos('FA_PEDIDO_DET', 'OPE', 'R');
-- Returns and their lines: their saves only; users cancel and print (below). The stock documents
-- of an authorisation: the routine's.
CALL qev_registra_derechos('FA_DEVOLUCION_ENC', 'OPE', 'R');
CALL qev_registra_derechos('FA_DEVOLUCION_DET', 'OPE', 'R');
CALL qev_registra_derechos('FA_DEVOLUCION_INV_REF', 'OPE', 'R');
-- The sales register: its routines only (rutinas/863_*, 864_*, 865_*); users print (below).
CALL qev_registra_derechos('TMP_HOJA_CTRL_ENC', 'OPE', 'R');
CALL qev_registra_derechos('TMP_HOJA_CTRL_DET', 'OPE', 'R');
CALL qev_registra_derechos('TMP_HOJA_CTRL_NUM', 'OPE', 'R');
CALL qev_registra_derechos('TMP_CORR_HOJA_VTA', 'ADM', 'R');
-- Quotations and their lines: their saves only (abc_fa_cotizacion_enc, abc_fa_cotizacion_det);
-- users cancel (the cancellation's columns, below).
CALL qev_registra_derechos('FA_COTIZACION_ENC', 'OPE', 'R');
CALL qev_registra_derechos('FA_COTIZACION_DET', 'OPE', 'R');
-- The dispatch of the invoices and the day summary: posting and cancelling only.
CALL qev_registra_derechos('FA_FACTURA_RESERVA', 'OPE', 'R');
CALL qev_registra_derechos('FA_RESUMENDIA_PR', 'OPE', 'R');
-- The set-up's texts of the messages.
CALL qev_registra_derechos('QEV_MENSAJE_RESTRICCION', NULL, 'R');
CALL qev_registra_derechos('QEV_NOMBRE_TABLA', NULL, 'R');

-- Users and their companies: the administrators'.
CALL qev_registra_derechos('GN_USUARIO', NULL, 'A');
CALL qev_registra_derechos('GN_USUARIO_EMPRESA', NULL, 'A');

-- Per connection.
CALL qev_registra_derechos('TM_PARAMETRO_TRIGGER', NULL, 'S');
-- The export's products, written only by in_fisico_exporta.
CALL qev_registra_derechos('TM_IN_TOMA_FISICA', NULL, 'S');

-- Special cases, with the rule's company filter.
\set filtro '((SELECT qev_empresas_usuario()) IS NULL OR codigo_empresa = ANY ((SELECT qev_empresas_usuario())::bpchar[]))'

-- GN_EMPRESA is read whole (the main window tells "none exist" from "none assigned"); a user adds
-- one with ADM, and changes or deletes only its own.
DROP POLICY IF EXISTS qev_empresa_lee ON GN_EMPRESA;
DROP POLICY IF EXISTS qev_empresa_agrega ON GN_EMPRESA;
DROP POLICY IF EXISTS qev_empresa_elimina ON GN_EMPRESA;
DROP POLICY qev_empresa ON GN_EMPRESA;
CREATE POLICY qev_empresa_lee ON GN_EMPRESA FOR SELECT USING (true);
CREATE POLICY qev_empresa_agrega ON GN_EMPRESA FOR INSERT WITH CHECK (true);
CREATE POLICY qev_empresa ON GN_EMPRESA FOR UPDATE USING (:filtro) WITH CHECK (:filtro);
CREATE POLICY qev_empresa_elimina ON GN_EMPRESA FOR DELETE USING (:filtro);

-- Companies and their logos are kept by users with ADM or by the administrators, whose server
-- role alone lets them keep companies.
CREATE OR REPLACE FUNCTION gn_empresa_derecho() RETURNS trigger
    LANGUAGE plpgsql
AS $funcion$
BEGIN
    IF NOT qev_sentencia_del_sistema() AND NOT qev_es_administrador() THEN
        PERFORM gn_exige_permiso('ADM');
    END IF;
    RETURN NULL;
END
$funcion$;
COMMENT ON FUNCTION gn_empresa_derecho() IS 'Statement trigger: companies are written with ADM or by an administrator';
CREATE OR REPLACE TRIGGER tr_qev_derecho BEFORE INSERT OR UPDATE OR DELETE ON GN_EMPRESA
    FOR EACH STATEMENT EXECUTE FUNCTION gn_empresa_derecho();
CREATE OR REPLACE TRIGGER tr_qev_derecho BEFORE INSERT OR UPDATE OR DELETE ON GN_EMPRESA_IMAGEN
    FOR EACH STATEMENT EXECUTE FUNCTION gn_empresa_derecho();

-- GN_USUARIO_EMPRESA: written by the administrators, read by company.
ALTER TABLE GN_USUARIO_EMPRESA ENABLE ROW LEVEL SECURITY;
DROP POLICY IF EXISTS qev_empresa ON GN_USUARIO_EMPRESA;
DROP POLICY IF EXISTS qev_administradores ON GN_USUARIO_EMPRESA;
CREATE POLICY qev_empresa ON GN_USUARIO_EMPRESA FOR SELECT USING (:filtro);
CREATE POLICY qev_administradores ON GN_USUARIO_EMPRESA TO qev_administradores USING (true) WITH CHECK (true);

-- The documents' headers: an update's right depends on what it changes (in_documento_enc_derecho).
-- The checks bind the users' statements: the owner's routines, which they let pass, do not call
-- them (a day's totals, an authorisation, the stock engine write headers as the owner).
CREATE OR REPLACE TRIGGER tr_qev_derecho BEFORE INSERT OR DELETE ON IN_MOVIMIENTO_ENC
    FOR EACH STATEMENT WHEN (current_user <> 'qev_owner') EXECUTE FUNCTION qev_derecho_sentencia('OPE');
CREATE OR REPLACE TRIGGER tr_qev_derecho BEFORE INSERT OR DELETE ON IN_INGRESO_ENC
    FOR EACH STATEMENT WHEN (current_user <> 'qev_owner') EXECUTE FUNCTION qev_derecho_sentencia('OPE');
CREATE OR REPLACE TRIGGER TR_IN_MOVIMIENTO_ENC_DERECHO BEFORE UPDATE ON IN_MOVIMIENTO_ENC
    FOR EACH ROW WHEN (current_user <> 'qev_owner') EXECUTE FUNCTION in_documento_enc_derecho();
CREATE OR REPLACE TRIGGER TR_IN_INGRESO_ENC_DERECHO BEFORE UPDATE ON IN_INGRESO_ENC
    FOR EACH ROW WHEN (current_user <> 'qev_owner') EXECUTE FUNCTION in_documento_enc_derecho();
CREATE OR REPLACE TRIGGER tr_qev_derecho BEFORE INSERT OR DELETE ON IN_TOMA_FISICA_ENC
    FOR EACH STATEMENT WHEN (current_user <> 'qev_owner') EXECUTE FUNCTION qev_derecho_sentencia('OPE');
CREATE OR REPLACE TRIGGER TR_IN_TOMA_FISICA_ENC_DERECHO BEFORE UPDATE ON IN_TOMA_FISICA_ENC
    FOR EACH ROW WHEN (current_user <> 'qev_owner') EXECUTE FUNCTION in_documento_enc_derecho();

-- An invoice's print counter is the users' only write of the header (IMP or AUT, one up).
GRANT UPDATE (CORR_IMPRESION) ON FA_FACTURA_ENC TO qev_usuarios, qev_administradores;
CREATE OR REPLACE TRIGGER TR_FA_FACTURA_ENC_DERECHO BEFORE UPDATE ON FA_FACTURA_ENC
    FOR EACH ROW WHEN (current_user <> 'qev_owner') EXECUTE FUNCTION in_documento_enc_derecho();

-- An order's cancellation is the users' only write of its header (fa_pedido_enc_antes).
GRANT UPDATE (ESTADO_PEDIDO, VALOR_MOTIVO, OBS_CANCELACION, USUARIO_CANCELO, FECHA_CANCELO) ON FA_PEDIDO_ENC
    TO qev_usuarios, qev_administradores;
-- A return's cancellation and print counter are the users' writes of its header
-- (fa_devolucion_enc_cambio checks them).
GRANT UPDATE (ESTADO_DEVOLUCION, VALOR_MOTIVO, OBS_CANCELACION, CORR_IMPRESION) ON FA_DEVOLUCION_ENC
    TO qev_usuarios, qev_administradores;
-- A quotation's cancellation is the users' only write of its header (fa_cotizacion_enc_antes).
GRANT UPDATE (ESTADO_COTIZACION, VALOR_MOTIVO, OBS_CANCELACION, USUARIO_CANCELO, FECHA_CANCELO) ON FA_COTIZACION_ENC
    TO qev_usuarios, qev_administradores;

-- A register day's print counter is the users' only write of it (IMP or AUT, one up).
GRANT UPDATE (CORR_IMPRESION) ON TMP_HOJA_CTRL_ENC TO qev_usuarios, qev_administradores;
CREATE OR REPLACE TRIGGER TR_TMP_HOJA_CTRL_ENC_DERECHO BEFORE UPDATE ON TMP_HOJA_CTRL_ENC
    FOR EACH ROW WHEN (current_user <> 'qev_owner') EXECUTE FUNCTION in_documento_enc_derecho();

CALL qev_exige_derechos_registrados();
