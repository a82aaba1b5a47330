-- The orders' and quotations' lines, an order's reservations and its payments are read by their
-- document (the primary key's leading columns) at every line save, total and conversion. Their
-- indexes by product and unit, by place or by the catalogue a payment names serve the checks of
-- those catalogues; holding the company, they could also serve a read by the company alone (as a
-- whole-index scan), and a plan kept for a routine, made while the tables were still small and both
-- cost alike, then read every document's rows. Without the company they serve the same lookups (the
-- company is checked on the rows found) and match no document read, as the invoices' do.
DROP INDEX IX_FA_PEDIDO_DET_PRODUCTO;
CREATE INDEX IX_FA_PEDIDO_DET_PRODUCTO ON FA_PEDIDO_DET (CODIGO_PRODUCTO, CODIGO_UM);
DROP INDEX IX_FA_COTIZACION_DET_PRODUCTO;
CREATE INDEX IX_FA_COTIZACION_DET_PRODUCTO ON FA_COTIZACION_DET (CODIGO_PRODUCTO, CODIGO_UM);
DROP INDEX IX_FA_PEDIDO_RESERVA_UM;
CREATE INDEX IX_FA_PEDIDO_RESERVA_UM ON FA_PEDIDO_RESERVA (CODIGO_PRODUCTO, CODIGO_UM);
DROP INDEX IX_FA_PEDIDO_RESERVA_UBICACION;
CREATE INDEX IX_FA_PEDIDO_RESERVA_UBICACION ON FA_PEDIDO_RESERVA (CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO);
DROP INDEX IX_FA_PEDIDO_CHEQUE_BANCO;
CREATE INDEX IX_FA_PEDIDO_CHEQUE_BANCO ON FA_PEDIDO_CHEQUE (CODIGO_BANCO);
DROP INDEX IX_FA_PEDIDO_TC_EMISOR;
CREATE INDEX IX_FA_PEDIDO_TC_EMISOR ON FA_PEDIDO_TC (CODIGO_EMISOR);
DROP INDEX IX_FA_PEDIDO_OTROS_TIPO;
CREATE INDEX IX_FA_PEDIDO_OTROS_TIPO ON FA_PEDIDO_OTROS (CODIGO_TIPO_PAGO);
