-- The payments of a till sale (PV_FACTURA_CHEQUE, PV_FACTURA_TC, PV_FACTURA_OTROS,
-- PV_FACTURA_DEVOLUCION): written by the sale form row by row with PERMITE_PED, only while the sale
-- is pending; their sums kept in the header. A card row without SECUENCIA_TC takes the sale's next
-- one under the header's lock; the card number is kept masked (every digit but the last four as *).

\set llave_pv_factura 'CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO'
-- As in 500_pv_factura.sql: the guard of the header is made again by each registration.
\set libres_pv_factura 'ESTADO_FACTURA, CODIGO_SERIE, NUMERO_FACTURA, CORR_IMPRESION, USUARIO_AUTORIZACION, FECHA_AUTORIZACION, USUARIO_CANCELO, FECHA_CANCELO, VALOR_MOTIVO, OBS_CANCELACION, MONTO_EFECTIVO, MONTO_CHEQUE, MONTO_TC, MONTO_OTROS, MONTO_DEVOLUCION, CORRELATIVO_CUADRE, CORRELATIVO_CUADRE_ANUL, ACTUALIZADO_A_CENTRAL, CODIGO_CLIENTE'

CREATE OR REPLACE FUNCTION pv_enmascara_tarjeta(numero text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN CASE WHEN length(numero) <= 4 THEN numero
                ELSE regexp_replace(left(numero, length(numero) - 4), '[0-9]', '*', 'g') || right(numero, 4) END;
COMMENT ON FUNCTION pv_enmascara_tarjeta(text) IS 'A card number with every digit but the last four as *';

CREATE OR REPLACE FUNCTION pv_factura_tc_antes() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
BEGIN
    NEW.NUMERO_TC := pv_enmascara_tarjeta(btrim(NEW.NUMERO_TC));
    IF NEW.SECUENCIA_TC IS NULL THEN
        -- One writer per sale at a time takes the next sequence.
        PERFORM FROM PV_FACTURA_ENC e
          WHERE e.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = NEW.CODIGO_SUCURSAL
            AND e.SECUENCIA_INGRESO = NEW.SECUENCIA_INGRESO
            FOR NO KEY UPDATE;
        SELECT coalesce(max(t.SECUENCIA_TC), 0) + 1 INTO NEW.SECUENCIA_TC FROM PV_FACTURA_TC t
         WHERE t.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND t.CODIGO_SUCURSAL = NEW.CODIGO_SUCURSAL
           AND t.SECUENCIA_INGRESO = NEW.SECUENCIA_INGRESO;
    END IF;
    RETURN NEW;
END
$funcion$;
COMMENT ON FUNCTION pv_factura_tc_antes() IS
    'Before a card payment of a till sale is written: its number masked, and the sale''s next sequence when it has none';
CREATE OR REPLACE TRIGGER TR_PV_FACTURA_TC_SECUENCIA BEFORE INSERT OR UPDATE ON PV_FACTURA_TC
    FOR EACH ROW EXECUTE FUNCTION pv_factura_tc_antes();

-- The payment rows need the order right, like the sale's other children.
CREATE OR REPLACE FUNCTION pv_factura_pago_derecho() RETURNS trigger
    LANGUAGE plpgsql
AS $funcion$
BEGIN
    PERFORM pv_exige_permiso('PED');
    RETURN NULL;
END
$funcion$;
CREATE OR REPLACE TRIGGER TR_PV_FACTURA_CHEQUE_DERECHO BEFORE INSERT OR UPDATE OR DELETE ON PV_FACTURA_CHEQUE
    FOR EACH STATEMENT EXECUTE FUNCTION pv_factura_pago_derecho();
CREATE OR REPLACE TRIGGER TR_PV_FACTURA_TC_DERECHO BEFORE INSERT OR UPDATE OR DELETE ON PV_FACTURA_TC
    FOR EACH STATEMENT EXECUTE FUNCTION pv_factura_pago_derecho();
CREATE OR REPLACE TRIGGER TR_PV_FACTURA_OTROS_DERECHO BEFORE INSERT OR UPDATE OR DELETE ON PV_FACTURA_OTROS
    FOR EACH STATEMENT EXECUTE FUNCTION pv_factura_pago_derecho();
CREATE OR REPLACE TRIGGER TR_PV_FACTURA_DEVOLUCION_DERECHO BEFORE INSERT OR UPDATE OR DELETE ON PV_FACTURA_DEVOLUCION
    FOR EACH STATEMENT EXECUTE FUNCTION pv_factura_pago_derecho();

-- The header's sums of each kind.
CALL qev_registra_totales('PV_FACTURA_ENC', 'PV_FACTURA_CHEQUE', :'llave_pv_factura', 'MONTO_CHEQUE = MONTO_CHEQUE');
CALL qev_registra_totales('PV_FACTURA_ENC', 'PV_FACTURA_TC', :'llave_pv_factura', 'MONTO_TC = MONTO_TC');
CALL qev_registra_totales('PV_FACTURA_ENC', 'PV_FACTURA_OTROS', :'llave_pv_factura', 'MONTO_OTROS = MONTO_OTRO');
CALL qev_registra_totales('PV_FACTURA_ENC', 'PV_FACTURA_DEVOLUCION', :'llave_pv_factura', 'MONTO_DEVOLUCION = TOTAL_APLICADO');

-- Payments change only while the sale is pending.
CALL qev_registra_guarda('PV_FACTURA_CHEQUE', 'PV_FACTURA_ENC', :'llave_pv_factura', 'ESTADO_FACTURA', 'P', :'libres_pv_factura');
CALL qev_registra_guarda('PV_FACTURA_TC', 'PV_FACTURA_ENC', :'llave_pv_factura', 'ESTADO_FACTURA', 'P', :'libres_pv_factura');
CALL qev_registra_guarda('PV_FACTURA_OTROS', 'PV_FACTURA_ENC', :'llave_pv_factura', 'ESTADO_FACTURA', 'P', :'libres_pv_factura');
CALL qev_registra_guarda('PV_FACTURA_DEVOLUCION', 'PV_FACTURA_ENC', :'llave_pv_factura', 'ESTADO_FACTURA', 'P', :'libres_pv_factura');

-- Rights: the program writes the payment rows itself; the receipts are the routines'.
CALL qev_registra_derechos('PV_FACTURA_CHEQUE', 'PV', 'D');
CALL qev_registra_derechos('PV_FACTURA_TC', 'PV', 'D');
CALL qev_registra_derechos('PV_FACTURA_OTROS', 'PV', 'D');
CALL qev_registra_derechos('PV_FACTURA_DEVOLUCION', 'PV', 'D');
CALL qev_registra_derechos('PV_RECIBO_CAJA_ENC', 'PV', 'R');
CALL qev_registra_derechos('PV_RECIBO_CAJA_CHEQUE', 'PV', 'R');
CALL qev_registra_derechos('PV_RECIBO_CAJA_TC', 'PV', 'R');
CALL qev_registra_derechos('PV_RECIBO_CAJA_OTROS', 'PV', 'R');
