-- Reads by date for every branch of a company: the register's days (the discrepancies report, the
-- payments breakdown, the register's lines in the statistics' view) and the posted invoices (the
-- payments breakdown, the statistics' view). The keys and the date indexes of the documents start
-- with the branch, which bounds a branch's period (the document lists, a day of the register); a
-- period of every branch read through them the company's whole history.
CREATE INDEX IF NOT EXISTS IX_TMP_HOJA_CTRL_ENC_FECHA ON TMP_HOJA_CTRL_ENC (CODIGO_EMPRESA, FECHA_VENTA);
CREATE INDEX IF NOT EXISTS IX_FA_FACTURA_ENC_EMPRESA_FECHA ON FA_FACTURA_ENC (CODIGO_EMPRESA, FECHA_FACTURA);
CREATE INDEX IF NOT EXISTS IX_FA_DEVOLUCION_ENC_EMPRESA_FECHA ON FA_DEVOLUCION_ENC (CODIGO_EMPRESA, FECHA_DEVOLUCION);

-- The product inquiry's movements: the pending headers of the company (few) or those of the range
-- asked (by IX_IN_MOVIMIENTO_ENC_FECHA), then each header's lines of the product, instead of every
-- line the product ever had. The lines' index by product goes on with the movement's key, so a
-- header's lines of one product are one look-up (the primary key holds the location first, and
-- reads every line of the movement); what read it by company and product reads it as before.
CREATE INDEX IF NOT EXISTS IX_IN_MOVIMIENTO_ENC_PENDIENTE ON IN_MOVIMIENTO_ENC (CODIGO_EMPRESA)
    WHERE ESTADO_MOVIMIENTO = 'P';
DROP INDEX IX_IN_MOVIMIENTO_DET_PRODUCTO;
CREATE INDEX IX_IN_MOVIMIENTO_DET_PRODUCTO ON IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_BODEGA,
                                                                 CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO);
