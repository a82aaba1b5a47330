-- An invoice's payments are read by their invoice (the primary key's leading columns) at every
-- save, by the totals of its header, and when an order's payments move to the invoice it becomes.
-- Their indexes by the bank, the card issuer or the kind of payment serve the checks of those
-- catalogues; holding the company, they could also serve a read by the company alone, and a plan
-- kept for a routine, made while the tables were still small, then read every invoice's payments.
-- Without the company they serve the same lookups and match no read of an invoice, as the
-- invoices' lines and dispatch rows (969).
DROP INDEX IX_FA_FACTURA_CHEQUE_BANCO;
CREATE INDEX IX_FA_FACTURA_CHEQUE_BANCO ON FA_FACTURA_CHEQUE (CODIGO_BANCO);
DROP INDEX IX_FA_FACTURA_TC_EMISOR;
CREATE INDEX IX_FA_FACTURA_TC_EMISOR ON FA_FACTURA_TC (CODIGO_EMISOR);
DROP INDEX IX_FA_FACTURA_OTROS_TIPO;
CREATE INDEX IX_FA_FACTURA_OTROS_TIPO ON FA_FACTURA_OTROS (CODIGO_TIPO_PAGO);
