-- An order's and a quotation's discount device (one row per document) are read by their document,
-- the primary key. Their indexes by device serve the checks of the devices' catalogue; holding the
-- company, they also matched a read by the company alone, and a plan kept for a routine (the
-- conversion of an order asks whether its device row exists), made while the table was empty and
-- both cost alike, could take them and read every document's row. Without the company they serve
-- the same lookups (the company is checked on the rows found) and match no read by the document,
-- as the invoice's does.
DROP INDEX IX_FA_PEDIDO_DESCUENTO_DISPOSITIVO;
CREATE INDEX IX_FA_PEDIDO_DESCUENTO_DISPOSITIVO ON FA_PEDIDO_DESCUENTO (CODIGO_DESCUENTO);

-- The quotations' table is made by a later file, which makes its index this way; a database that
-- has it already gets the index changed here.
DO $$
BEGIN
    IF to_regclass('fa_cotizacion_descuento') IS NOT NULL THEN
        DROP INDEX IF EXISTS IX_FA_COTIZACION_DESCUENTO_DISPOSITIVO;
        CREATE INDEX IX_FA_COTIZACION_DESCUENTO_DISPOSITIVO ON FA_COTIZACION_DESCUENTO (CODIGO_DESCUENTO);
    END IF;
END
$$;
