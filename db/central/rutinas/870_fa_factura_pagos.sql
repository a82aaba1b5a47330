-- The payments of an invoice (FA_FACTURA_CHEQUE, FA_FACTURA_TC, FA_FACTURA_OTROS): written by the
-- invoice form row by row, with the right of the invoice's other children (AUT, or OPE as the
-- invoice's creator), only while the invoice is pending; their sums kept in the header.
--
-- A card row without SECUENCIA_TC takes the invoice's next one, under the header's lock. The card
-- number is kept masked: every character but the last four, when a digit, becomes '*'.

\set llave_factura 'CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA'
-- As in 861_fa_factura.sql: the guard of the header is made again by each registration.
\set libres_factura 'CORR_IMPRESION, ESTADO_FACTURA, USUARIO_AUTORIZACION, FECHA_AUTORIZACION, USUARIO_CANCELO, FECHA_CANCELO, VALOR_MOTIVO, OBS_CANCELACION, MONTO_DEVOLUCION'

CREATE OR REPLACE FUNCTION fa_enmascara_tarjeta(numero text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN CASE WHEN length(numero) <= 4 THEN numero
                ELSE regexp_replace(left(numero, length(numero) - 4), '[0-9]', '*', 'g') || right(numero, 4) END;
COMMENT ON FUNCTION fa_enmascara_tarjeta(text) IS 'A card number with every digit but the last four as *';

CREATE OR REPLACE FUNCTION fa_factura_tc_antes() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
BEGIN
    NEW.NUMERO_TC := fa_enmascara_tarjeta(btrim(NEW.NUMERO_TC));
    IF NEW.SECUENCIA_TC IS NULL THEN
        -- One writer per invoice at a time takes the next sequence.
        PERFORM FROM FA_FACTURA_ENC e
          WHERE e.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = NEW.CODIGO_SUCURSAL
            AND e.CODIGO_SERIE = NEW.CODIGO_SERIE AND e.NUMERO_FACTURA = NEW.NUMERO_FACTURA
            FOR NO KEY UPDATE;
        SELECT coalesce(max(t.SECUENCIA_TC), 0) + 1 INTO NEW.SECUENCIA_TC FROM FA_FACTURA_TC t
         WHERE t.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND t.CODIGO_SUCURSAL = NEW.CODIGO_SUCURSAL
           AND t.CODIGO_SERIE = NEW.CODIGO_SERIE AND t.NUMERO_FACTURA = NEW.NUMERO_FACTURA;
    END IF;
    RETURN NEW;
END
$funcion$;
COMMENT ON FUNCTION fa_factura_tc_antes() IS
    'Before a card payment is written: its number masked, and the invoice''s next sequence when it has none';
-- Runs after the rights trigger (names in order), so a refused user takes no lock.
CREATE OR REPLACE TRIGGER TR_FA_FACTURA_TC_SECUENCIA BEFORE INSERT OR UPDATE ON FA_FACTURA_TC
    FOR EACH ROW EXECUTE FUNCTION fa_factura_tc_antes();

CREATE OR REPLACE TRIGGER TR_FA_FACTURA_CHEQUE_DERECHO BEFORE INSERT OR UPDATE OR DELETE ON FA_FACTURA_CHEQUE
    FOR EACH ROW EXECUTE FUNCTION fa_factura_hija_derecho();
CREATE OR REPLACE TRIGGER TR_FA_FACTURA_TC_DERECHO BEFORE INSERT OR UPDATE OR DELETE ON FA_FACTURA_TC
    FOR EACH ROW EXECUTE FUNCTION fa_factura_hija_derecho();
CREATE OR REPLACE TRIGGER TR_FA_FACTURA_OTROS_DERECHO BEFORE INSERT OR UPDATE OR DELETE ON FA_FACTURA_OTROS
    FOR EACH ROW EXECUTE FUNCTION fa_factura_hija_derecho();

-- The header's sums of each kind.
CALL qev_registra_totales('FA_FACTURA_ENC', 'FA_FACTURA_CHEQUE', :'llave_factura', 'MONTO_CHEQUE = MONTO_CHEQUE');
CALL qev_registra_totales('FA_FACTURA_ENC', 'FA_FACTURA_TC', :'llave_factura', 'MONTO_TC = MONTO_TC');
CALL qev_registra_totales('FA_FACTURA_ENC', 'FA_FACTURA_OTROS', :'llave_factura', 'MONTO_OTROS = MONTO_OTRO');

-- Payments change only while the invoice is pending.
CALL qev_registra_guarda('FA_FACTURA_CHEQUE', 'FA_FACTURA_ENC', :'llave_factura', 'ESTADO_FACTURA', 'P', :'libres_factura');
CALL qev_registra_guarda('FA_FACTURA_TC', 'FA_FACTURA_ENC', :'llave_factura', 'ESTADO_FACTURA', 'P', :'libres_factura');
CALL qev_registra_guarda('FA_FACTURA_OTROS', 'FA_FACTURA_ENC', :'llave_factura', 'ESTADO_FACTURA', 'P', :'libres_factura');
