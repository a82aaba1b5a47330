-- The cash of an invoice is a payment: never negative (a negative one with a card over the total
-- would issue the invoice and leave the count short). Rows an earlier version let in keep the
-- check from being validated: it is then left NOT VALID (every new or changed row is still
-- checked) and a warning says so.
ALTER TABLE FA_FACTURA_ENC
    ADD CONSTRAINT CK_FA_FACTURA_ENC_EFECTIVO CHECK (MONTO_EFECTIVO >= 0) NOT VALID;
DO $valida$
BEGIN
    ALTER TABLE FA_FACTURA_ENC VALIDATE CONSTRAINT CK_FA_FACTURA_ENC_EFECTIVO;
EXCEPTION WHEN check_violation THEN
    RAISE WARNING 'Hay facturas con monto en efectivo negativo; corríjalas';
END
$valida$;
