-- An invoice's discount device (one row per invoice) is read by its invoice, the primary key. Its
-- index by device serves the checks of the devices' catalogue; holding the company, it also matched
-- a read by the company alone, and a plan kept for a routine, made while the table was empty and
-- both cost alike, could take it and read every invoice's row. Without the company it serves the
-- same lookups (the company is checked on the rows found) and matches no read by the invoice, as the
-- lines' and payments' indexes do.
DROP INDEX IX_FA_FACTURA_DESCUENTO_DISPOSITIVO;
CREATE INDEX IX_FA_FACTURA_DESCUENTO_DISPOSITIVO ON FA_FACTURA_DESCUENTO (CODIGO_DESCUENTO);
