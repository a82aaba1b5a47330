-- Variants of a product. SUBCODIGO_PRODUCTO is the level codes joined without blanks;
-- the barcodes are formed by the sub-code save procedure. The product form deletes a
-- product's sub-codes itself before the product.

CREATE TABLE IN_PRODUCTO_SUBCODIGO (
    CODIGO_EMPRESA      char(5)     NOT NULL,
    CODIGO_PRODUCTO     char(30)    NOT NULL,
    SUBCODIGO_PRODUCTO  char(25)    NOT NULL,
    SUBCODIGO_N1        char(5),
    SUBCODIGO_N2        char(5),
    SUBCODIGO_N3        char(5),
    SUBCODIGO_N4        char(5),
    SUBCODIGO_N5        char(5),
    ESTADO_SUBCODIGO    char(1)     NOT NULL DEFAULT 'A'
        CONSTRAINT CK_IN_PRODUCTO_SUBCODIGO_ESTADO CHECK (ESTADO_SUBCODIGO IN ('A', 'I')),
    CODIGO_BARRAS       varchar(30),
    SUBCODIGO_BARRAS    varchar(60),
    CONSTRAINT PK_IN_PRODUCTO_SUBCODIGO PRIMARY KEY (CODIGO_EMPRESA, CODIGO_PRODUCTO, SUBCODIGO_PRODUCTO),
    CONSTRAINT FK_IN_PRODUCTO_SUBCODIGO_PRODUCTO FOREIGN KEY (CODIGO_EMPRESA, CODIGO_PRODUCTO)
        REFERENCES IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO)
);
COMMENT ON TABLE IN_PRODUCTO_SUBCODIGO IS
    'Subcódigos (variantes) de un producto: código de cada nivel, estado y códigos de barras.';

CREATE INDEX IX_IN_PRODUCTO_SUBCODIGO_BARRAS ON IN_PRODUCTO_SUBCODIGO (CODIGO_EMPRESA, SUBCODIGO_BARRAS);
