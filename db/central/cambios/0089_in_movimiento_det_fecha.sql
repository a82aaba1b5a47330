-- The date of its movement on each line: a product's lines of a period are found by index (the
-- product inquiry's movements of a date range), instead of through every header of the company in
-- that period. The same as the header's always: written with the line and again when the header's
-- date changes (rutinas/810_in_movimiento.sql); users neither write nor need to write it.
ALTER TABLE IN_MOVIMIENTO_DET ADD COLUMN FECHA_MOVIMIENTO timestamp(0);

-- The lines written so far take their headers' dates. Only this column changes: the lines' own
-- triggers (the ledger, the guard, the month figures) have nothing to do, and are left out.
ALTER TABLE IN_MOVIMIENTO_DET DISABLE TRIGGER USER;
UPDATE IN_MOVIMIENTO_DET d SET FECHA_MOVIMIENTO = e.FECHA_MOVIMIENTO
  FROM IN_MOVIMIENTO_ENC e
 WHERE e.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND e.CODIGO_BODEGA = d.CODIGO_BODEGA
   AND e.CODIGO_TIPO_MOVIMIENTO = d.CODIGO_TIPO_MOVIMIENTO AND e.NUMERO_MOVIMIENTO = d.NUMERO_MOVIMIENTO;
ALTER TABLE IN_MOVIMIENTO_DET ENABLE TRIGGER USER;

CREATE INDEX IX_IN_MOVIMIENTO_DET_PRODUCTO_FECHA ON IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_PRODUCTO, FECHA_MOVIMIENTO);

-- Read as the lines' other columns are (their costs only through IN_MOVIMIENTO_DET_COSTO).
GRANT SELECT (FECHA_MOVIMIENTO) ON IN_MOVIMIENTO_DET TO qev_usuarios, qev_administradores;
