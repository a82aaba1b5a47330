-- The cost layers name their product, movement line and layer without foreign keys (see 970): dropped
-- where an earlier version of that file made them.
ALTER TABLE IN_COSTO_CAPA DROP CONSTRAINT IF EXISTS FK_IN_COSTO_CAPA_PRODUCTO,
                          DROP CONSTRAINT IF EXISTS FK_IN_COSTO_CAPA_LINEA;
ALTER TABLE IN_COSTO_CAPA_CONSUMO DROP CONSTRAINT IF EXISTS FK_IN_COSTO_CAPA_CONSUMO_PRODUCTO,
                                  DROP CONSTRAINT IF EXISTS FK_IN_COSTO_CAPA_CONSUMO_LINEA,
                                  DROP CONSTRAINT IF EXISTS FK_IN_COSTO_CAPA_CONSUMO_CAPA;
DROP INDEX IF EXISTS IX_IN_COSTO_CAPA_CONSUMO_CAPA;
