-- The invoices' lines and dispatch rows are read by their document (the primary key's leading
-- columns) at every save, posting and total. Their indexes by product, unit or place serve the
-- checks of the catalogues they refer to; led by the company, they also matched a read by the
-- company alone, and a plan kept for a routine (made while the tables were still small, when
-- both cost alike) could scan every document's rows through them. Led by the product or the
-- place, they serve the same lookups and no longer match a document's read.
DROP INDEX IX_FA_FACTURA_DET_PRODUCTO;
CREATE INDEX IX_FA_FACTURA_DET_PRODUCTO ON FA_FACTURA_DET (CODIGO_PRODUCTO, CODIGO_UM, CODIGO_EMPRESA);
DROP INDEX IX_FA_FACTURA_RESERVA_UM;
CREATE INDEX IX_FA_FACTURA_RESERVA_UM ON FA_FACTURA_RESERVA (CODIGO_PRODUCTO, CODIGO_UM, CODIGO_EMPRESA);
DROP INDEX IX_FA_FACTURA_RESERVA_UBICACION;
CREATE INDEX IX_FA_FACTURA_RESERVA_UBICACION ON FA_FACTURA_RESERVA (CODIGO_BODEGA, CODIGO_UBICA, CODIGO_EMPRESA);
