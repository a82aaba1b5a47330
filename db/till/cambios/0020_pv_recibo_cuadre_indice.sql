-- The receipts a till count took in, by the count's number: the end of day sends each count not yet
-- sent with the receipts it took in (their sum), and without this index it read every receipt the
-- branch ever issued for it, a number that only grows.

CREATE INDEX IF NOT EXISTS IX_PV_RECIBO_CAJA_ENC_CUADRE ON PV_RECIBO_CAJA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CORRELATIVO_CUADRE_REG);
