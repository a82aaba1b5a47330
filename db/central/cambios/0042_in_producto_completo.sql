-- The product's own tables completed: a unit holds at most one default use (the product form's
-- units grid has one use cell per unit), a sub-code's barcode is unique in its company, and the
-- associated products and the picture of a product get their tables.

-- An earlier version let a unit hold two uses; of each unit's uses the invoicing one (FACT) stays,
-- else the first in the grid's order (INVC, INVE, INVS, INVT, FACD).
DELETE FROM IN_PRODUCTO_UM_FUNCION F
 WHERE EXISTS (SELECT FROM IN_PRODUCTO_UM_FUNCION G
                WHERE G.CODIGO_EMPRESA = F.CODIGO_EMPRESA
                  AND G.CODIGO_PRODUCTO = F.CODIGO_PRODUCTO
                  AND G.CODIGO_UM = F.CODIGO_UM
                  AND array_position(ARRAY['FACT', 'INVC', 'INVE', 'INVS', 'INVT', 'FACD'], rtrim(G.USO_UM))
                    < array_position(ARRAY['FACT', 'INVC', 'INVE', 'INVS', 'INVT', 'FACD'], rtrim(F.USO_UM)));
ALTER TABLE IN_PRODUCTO_UM_FUNCION
    ADD CONSTRAINT UQ_IN_PRODUCTO_UM_FUNCION_UM UNIQUE (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM);

-- The sub-code barcode (the product's barcode and the joined level codes) names one sub-code
-- of the company; products are found by it.
DROP INDEX IX_IN_PRODUCTO_SUBCODIGO_BARRAS;
CREATE UNIQUE INDEX UX_IN_PRODUCTO_SUBCODIGO_BARRAS ON IN_PRODUCTO_SUBCODIGO (CODIGO_EMPRESA, SUBCODIGO_BARRAS);

-- Products sold with a product, or making it up (PRODUCTO_COMPUESTO of the product), each in
-- one of its own units or, without one, in the unit billed. A quantity of 0 is kept as Null.
CREATE TABLE IN_PRODUCTO_ASOCIADO (
    CODIGO_EMPRESA     char(5)       NOT NULL,
    CODIGO_PRODUCTO    char(30)      NOT NULL,
    PRODUCTO_ASOCIADO  char(30)      NOT NULL,
    CODIGO_UM          char(5),
    CANTIDAD_ASOCIADA  numeric(15,5)
        CONSTRAINT CK_IN_PRODUCTO_ASOCIADO_CANTIDAD CHECK (CANTIDAD_ASOCIADA > 0),
    CONSTRAINT PK_IN_PRODUCTO_ASOCIADO PRIMARY KEY (CODIGO_EMPRESA, CODIGO_PRODUCTO, PRODUCTO_ASOCIADO),
    CONSTRAINT CK_IN_PRODUCTO_ASOCIADO_OTRO CHECK (PRODUCTO_ASOCIADO <> CODIGO_PRODUCTO),
    CONSTRAINT FK_IN_PRODUCTO_ASOCIADO_PRODUCTO FOREIGN KEY (CODIGO_EMPRESA, CODIGO_PRODUCTO)
        REFERENCES IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO),
    CONSTRAINT FK_IN_PRODUCTO_ASOCIADO_PRODUCTO_ASOCIADO FOREIGN KEY (CODIGO_EMPRESA, PRODUCTO_ASOCIADO)
        REFERENCES IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO),
    CONSTRAINT FK_IN_PRODUCTO_ASOCIADO_CODIGO_UM FOREIGN KEY (CODIGO_EMPRESA, PRODUCTO_ASOCIADO, CODIGO_UM)
        REFERENCES IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM)
);
COMMENT ON TABLE IN_PRODUCTO_ASOCIADO IS
    'Productos asociados a un producto (adicionales o componentes), con su unidad de medida y cantidad.';
-- A product that is associated with others cannot go while they name it.
CREATE INDEX IX_IN_PRODUCTO_ASOCIADO_ASOCIADO ON IN_PRODUCTO_ASOCIADO (CODIGO_EMPRESA, PRODUCTO_ASOCIADO);

-- The picture of a product; the key columns come first, as the picture writer fills them by position.
CREATE TABLE IN_PRODUCTO_IMAGEN (
    CODIGO_EMPRESA   char(5)  NOT NULL,
    CODIGO_PRODUCTO  char(30) NOT NULL,
    TIPO_ARCHIVO     char(3)  NOT NULL,
    IMAGEN           bytea,
    CONSTRAINT PK_IN_PRODUCTO_IMAGEN PRIMARY KEY (CODIGO_EMPRESA, CODIGO_PRODUCTO),
    CONSTRAINT FK_IN_PRODUCTO_IMAGEN_PRODUCTO FOREIGN KEY (CODIGO_EMPRESA, CODIGO_PRODUCTO)
        REFERENCES IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO)
);
COMMENT ON TABLE IN_PRODUCTO_IMAGEN IS
    'Imagen de un producto: tipo de archivo (JPG, GIF, BMP...) y sus bytes.';

-- A product type that names no row is reported by the field its key names.
ALTER TABLE IN_PRODUCTO RENAME CONSTRAINT FK_IN_PRODUCTO_TIPO TO FK_IN_PRODUCTO_TIPO_PRODUCTO;
