-- The goods a till took back are told apart by the document's date too: a till rebuilt with its
-- voucher numbers started again at 1 brings a new voucher 1, on another day, which enters stock as
-- its own return. The documents already linked take the date of the return that entered them.
ALTER TABLE FA_DEVOLUCION_PV ADD COLUMN FECHA_DOCUMENTO date;
UPDATE FA_DEVOLUCION_PV p SET FECHA_DOCUMENTO = e.FECHA_DEVOLUCION
  FROM FA_DEVOLUCION_ENC e
 WHERE e.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = p.CODIGO_SUCURSAL
   AND e.NUMERO_DEVOLUCION = p.NUMERO_DEVOLUCION;
ALTER TABLE FA_DEVOLUCION_PV ALTER COLUMN FECHA_DOCUMENTO SET NOT NULL,
    DROP CONSTRAINT PK_FA_DEVOLUCION_PV,
    ADD CONSTRAINT PK_FA_DEVOLUCION_PV PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_PC, ORIGEN, NUMERO, FECHA_DOCUMENTO);
