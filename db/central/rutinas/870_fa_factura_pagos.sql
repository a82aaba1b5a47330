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
-- Runs after the rights trigger (names in order), so a refused user takes no lock. Only for a row
-- it changes: one without sequence, or whose number is not yet masked (a set's rows come numbered
-- and masked).
CREATE OR REPLACE TRIGGER TR_FA_FACTURA_TC_SECUENCIA BEFORE INSERT OR UPDATE ON FA_FACTURA_TC
    FOR EACH ROW WHEN (NEW.SECUENCIA_TC IS NULL OR NEW.NUMERO_TC IS DISTINCT FROM fa_enmascara_tarjeta(btrim(NEW.NUMERO_TC)))
    EXECUTE FUNCTION fa_factura_tc_antes();

CREATE OR REPLACE TRIGGER TR_FA_FACTURA_CHEQUE_DERECHO BEFORE INSERT OR UPDATE OR DELETE ON FA_FACTURA_CHEQUE
    FOR EACH ROW WHEN (current_user <> 'qev_owner') EXECUTE FUNCTION fa_factura_hija_derecho();
CREATE OR REPLACE TRIGGER TR_FA_FACTURA_TC_DERECHO BEFORE INSERT OR UPDATE OR DELETE ON FA_FACTURA_TC
    FOR EACH ROW WHEN (current_user <> 'qev_owner') EXECUTE FUNCTION fa_factura_hija_derecho();
CREATE OR REPLACE TRIGGER TR_FA_FACTURA_OTROS_DERECHO BEFORE INSERT OR UPDATE OR DELETE ON FA_FACTURA_OTROS
    FOR EACH ROW WHEN (current_user <> 'qev_owner') EXECUTE FUNCTION fa_factura_hija_derecho();

-- The header's sums of each kind.
CALL qev_registra_totales('FA_FACTURA_ENC', 'FA_FACTURA_CHEQUE', :'llave_factura', 'MONTO_CHEQUE = MONTO_CHEQUE');
CALL qev_registra_totales('FA_FACTURA_ENC', 'FA_FACTURA_TC', :'llave_factura', 'MONTO_TC = MONTO_TC');
CALL qev_registra_totales('FA_FACTURA_ENC', 'FA_FACTURA_OTROS', :'llave_factura', 'MONTO_OTROS = MONTO_OTRO');

-- Payments change only while the invoice is pending.
CALL qev_registra_guarda('FA_FACTURA_CHEQUE', 'FA_FACTURA_ENC', :'llave_factura', 'ESTADO_FACTURA', 'P', :'libres_factura');
CALL qev_registra_guarda('FA_FACTURA_TC', 'FA_FACTURA_ENC', :'llave_factura', 'ESTADO_FACTURA', 'P', :'libres_factura');
CALL qev_registra_guarda('FA_FACTURA_OTROS', 'FA_FACTURA_ENC', :'llave_factura', 'ESTADO_FACTURA', 'P', :'libres_factura');

-- One legal print of a posted invoice counted (CORR_IMPRESION one up), as it goes out to a printer
-- or a file. The first print is part of posting: OPE counts it; a later one is a re-print (IMP, or
-- AUT), refused here before it goes out.
CREATE OR REPLACE PROCEDURE fa_cuenta_impresion(codigo_empresa bpchar, codigo_sucursal bpchar, codigo_serie bpchar,
                                                numero_factura integer)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $procedimiento$
DECLARE
    e FA_FACTURA_ENC;
BEGIN
    PERFORM qev_exige_empresa(fa_cuenta_impresion.codigo_empresa);
    SELECT * INTO e FROM FA_FACTURA_ENC f
     WHERE f.CODIGO_EMPRESA = fa_cuenta_impresion.codigo_empresa AND f.CODIGO_SUCURSAL = fa_cuenta_impresion.codigo_sucursal
       AND f.CODIGO_SERIE = fa_cuenta_impresion.codigo_serie AND f.NUMERO_FACTURA = fa_cuenta_impresion.numero_factura
       FOR NO KEY UPDATE;
    IF NOT FOUND OR e.ESTADO_FACTURA <> 'F' THEN
        RAISE EXCEPTION 'Se detectó que la factura no esta FACTURADA por lo que no podrá emitir la impresión o reimpresión del documento.'
              USING ERRCODE = 'P0001';
    END IF;
    IF NOT (gn_tiene_permiso('IMP') OR gn_tiene_permiso('AUT')
            OR (coalesce(e.CORR_IMPRESION, 0) = 0 AND gn_tiene_permiso('OPE'))) THEN
        PERFORM gn_exige_permiso('IMP');
    END IF;
    UPDATE FA_FACTURA_ENC f SET CORR_IMPRESION = coalesce(f.CORR_IMPRESION, 0) + 1
     WHERE f.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND f.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
       AND f.CODIGO_SERIE = e.CODIGO_SERIE AND f.NUMERO_FACTURA = e.NUMERO_FACTURA;
END
$procedimiento$;
COMMENT ON PROCEDURE fa_cuenta_impresion(bpchar, bpchar, bpchar, integer) IS
    'Counts a legal print of a posted invoice: the first with OPE, IMP or AUT; a re-print with IMP or AUT';
