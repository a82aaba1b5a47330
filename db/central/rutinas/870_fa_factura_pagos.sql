-- The payments of an invoice (FA_FACTURA_CHEQUE, FA_FACTURA_TC, FA_FACTURA_OTROS): written by the
-- invoice form row by row, with the right of the invoice's other children (AUT, or OPE as the
-- invoice's creator), only while the invoice is pending; their sums kept in the header. Their
-- triggers are the invoice's registration (860_fa_factura.sql, qev_registra_documento).
--
-- A card row without SECUENCIA_TC takes the invoice's next one, under the header's lock. The card
-- number is kept masked: every character but the last four, when a digit, becomes '*'.

-- The masking of the card numbers, by the central database's own name.
CREATE OR REPLACE FUNCTION fa_enmascara_tarjeta(numero text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN qev_enmascara_tarjeta(numero);
COMMENT ON FUNCTION fa_enmascara_tarjeta(text) IS 'A card number with every digit but the last four as *';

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
