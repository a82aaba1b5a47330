-- An invoice's and an order's discount device (one row per document) is read by its document, the
-- primary key, when an order becomes an invoice. Their indexes by device serve the checks of the
-- devices' catalogue; holding the company, they also matched a read by the company alone, and a
-- plan kept for a routine, made while the tables were empty and both cost alike, took them and read
-- every document's row. Without the company they serve the same lookups (the company is checked on
-- the rows found) and match no document read, as the lines' and payments' indexes do.
DROP INDEX IX_FA_FACTURA_DESCUENTO_DISPOSITIVO;
CREATE INDEX IX_FA_FACTURA_DESCUENTO_DISPOSITIVO ON FA_FACTURA_DESCUENTO (CODIGO_DESCUENTO);
DROP INDEX IX_FA_PEDIDO_DESCUENTO_DISPOSITIVO;
CREATE INDEX IX_FA_PEDIDO_DESCUENTO_DISPOSITIVO ON FA_PEDIDO_DESCUENTO (CODIGO_DESCUENTO);
