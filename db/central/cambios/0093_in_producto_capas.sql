-- The company's products costed by cost layers ('E' first in, first out; 'U' last in, first out),
-- by company: whether a company has any at all is one probe of an index that holds those products
-- only (most companies have none), where asking it of each product of a document probes the
-- catalogue once per product.
CREATE INDEX IX_IN_PRODUCTO_CAPAS ON IN_PRODUCTO (CODIGO_EMPRESA) WHERE TIPO_COSTO IN ('E', 'U');
