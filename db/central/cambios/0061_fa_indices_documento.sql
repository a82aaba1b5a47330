-- The invoices' lines and dispatch rows are read by their document (the primary key's leading
-- columns) at every save, posting and total. Their indexes by product and unit or by place serve
-- the checks of the catalogues they refer to; holding the company, they could also serve a read by
-- the company alone (as a whole-index scan), and a plan kept for a routine, made while the tables
-- were still small and both cost alike, then read every document's rows. Without the company they
-- serve the same lookups (the company is checked on the rows found) and match no document read.
DROP INDEX IX_FA_FACTURA_DET_PRODUCTO;
CREATE INDEX IX_FA_FACTURA_DET_PRODUCTO ON FA_FACTURA_DET (CODIGO_PRODUCTO, CODIGO_UM);
DROP INDEX IX_FA_FACTURA_RESERVA_UM;
CREATE INDEX IX_FA_FACTURA_RESERVA_UM ON FA_FACTURA_RESERVA (CODIGO_PRODUCTO, CODIGO_UM);
DROP INDEX IX_FA_FACTURA_RESERVA_UBICACION;
CREATE INDEX IX_FA_FACTURA_RESERVA_UBICACION ON FA_FACTURA_RESERVA (CODIGO_BODEGA, CODIGO_UBICA);
