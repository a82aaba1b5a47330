-- The ledger's lines of a product in the ledger's own order (day, authorisation second and
-- sequence, an authorisation without them after those with them, time, type, number, warehouse,
-- location, unit; the expressions of in_kardex_antes): the line just before a place is one probe,
-- the lines from a place on one range scan, whatever the planner believes of the ledger's size.
CREATE INDEX IX_IN_KARDEX_LINEA_ORDEN ON IN_KARDEX_LINEA
    (CODIGO_EMPRESA, CODIGO_PRODUCTO, (FECHA_MOVIMIENTO::date), (coalesce(FECHA_AUTORIZO, 'infinity')),
     (coalesce(SECUENCIA_AUTORIZO, 9223372036854775807)), FECHA_MOVIMIENTO, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,
     CODIGO_BODEGA, CODIGO_UBICA, CODIGO_UM);
