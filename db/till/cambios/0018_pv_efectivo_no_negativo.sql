-- The cash of a sale and of a cash receipt is a payment: never negative (a negative one with a
-- card over the total would issue the sale and leave the count short). Rows an earlier version
-- let in keep a check from being validated: it is then left NOT VALID (every new or changed row
-- is still checked) and a warning says so.
ALTER TABLE PV_FACTURA_ENC
    ADD CONSTRAINT CK_PV_FACTURA_ENC_EFECTIVO CHECK (MONTO_EFECTIVO >= 0) NOT VALID;
ALTER TABLE PV_RECIBO_CAJA_ENC
    ADD CONSTRAINT CK_PV_RECIBO_CAJA_ENC_EFECTIVO CHECK (MONTO_EFECTIVO >= 0) NOT VALID;
DO $valida$
BEGIN
    BEGIN
        ALTER TABLE PV_FACTURA_ENC VALIDATE CONSTRAINT CK_PV_FACTURA_ENC_EFECTIVO;
    EXCEPTION WHEN check_violation THEN
        RAISE WARNING 'Hay ventas con monto en efectivo negativo; corríjalas';
    END;
    BEGIN
        ALTER TABLE PV_RECIBO_CAJA_ENC VALIDATE CONSTRAINT CK_PV_RECIBO_CAJA_ENC_EFECTIVO;
    EXCEPTION WHEN check_violation THEN
        RAISE WARNING 'Hay recibos de caja con monto en efectivo negativo; corríjalos';
    END;
END
$valida$;
