-- The payments of a till sale (PV_FACTURA_CHEQUE, PV_FACTURA_TC, PV_FACTURA_OTROS,
-- PV_FACTURA_DEVOLUCION): written by the sale form row by row with PERMITE_PED, only while the sale
-- is pending; their sums kept in the header. A card row without SECUENCIA_TC takes the sale's next
-- one under the header's lock; the card number is kept masked (every digit but the last four as *).

-- Their triggers are the sale's registration (500_pv_factura.sql, qev_registra_documento).

-- The masking of the card numbers, by the till database's own name.
CREATE OR REPLACE FUNCTION pv_enmascara_tarjeta(numero text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN qev_enmascara_tarjeta(numero);
COMMENT ON FUNCTION pv_enmascara_tarjeta(text) IS 'A card number with every digit but the last four as *';

-- Rights: the program writes the payment rows itself; the receipts are the routines'.
CALL qev_registra_derechos('PV_FACTURA_CHEQUE', 'PV', 'D');
CALL qev_registra_derechos('PV_FACTURA_TC', 'PV', 'D');
CALL qev_registra_derechos('PV_FACTURA_OTROS', 'PV', 'D');
CALL qev_registra_derechos('PV_FACTURA_DEVOLUCION', 'PV', 'D');
CALL qev_registra_derechos('PV_RECIBO_CAJA_ENC', 'PV', 'R');
CALL qev_registra_derechos('PV_RECIBO_CAJA_CHEQUE', 'PV', 'R');
CALL qev_registra_derechos('PV_RECIBO_CAJA_TC', 'PV', 'R');
CALL qev_registra_derechos('PV_RECIBO_CAJA_OTROS', 'PV', 'R');
