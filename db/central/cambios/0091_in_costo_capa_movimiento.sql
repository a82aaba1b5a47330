-- The cost layers and their consumptions by movement hold only the rows a movement made (the layer
-- opened and the shortage found when a product took its cost type have no warehouse). Every look-up
-- by movement names its warehouse; a look-up by product, which states only the company and the
-- product, can then no longer walk the company's whole history through them (a plan made while the
-- tables were empty did, for every product of a movement), and takes the product's own index.
DROP INDEX IX_IN_COSTO_CAPA_MOVIMIENTO;
CREATE INDEX IX_IN_COSTO_CAPA_MOVIMIENTO ON IN_COSTO_CAPA (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO,
                                                           NUMERO_MOVIMIENTO)
    WHERE CODIGO_BODEGA IS NOT NULL;
DROP INDEX IX_IN_COSTO_CAPA_CONSUMO_MOVIMIENTO;
CREATE INDEX IX_IN_COSTO_CAPA_CONSUMO_MOVIMIENTO ON IN_COSTO_CAPA_CONSUMO (CODIGO_EMPRESA, CODIGO_BODEGA,
                                                                          CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO)
    WHERE CODIGO_BODEGA IS NOT NULL;
