-- Units of measure of a product and the default unit per use. A quantity in a unit times
-- FACTOR_CONVERSION is the quantity in the stock unit. Units go with their product; a
-- unit's use row goes with the unit (the product form deletes a unit on its own and
-- rewrites the use rows at the next save).

CREATE TABLE IN_PRODUCTO_UM (
    CODIGO_EMPRESA        char(5)       NOT NULL,
    CODIGO_PRODUCTO       char(30)      NOT NULL,
    CODIGO_UM             char(5)       NOT NULL,
    DESCRIPCION_UM        varchar(80)   NOT NULL,
    DESCRIPCION_CORTA_UM  varchar(20),
    FACTOR_CONVERSION     numeric(15,5) NOT NULL
        CONSTRAINT CK_IN_PRODUCTO_UM_FACTOR CHECK (FACTOR_CONVERSION >= 0),
    ESTADO_UM             char(1)       NOT NULL DEFAULT 'A'
        CONSTRAINT CK_IN_PRODUCTO_UM_ESTADO CHECK (ESTADO_UM IN ('A', 'I')),
    CONSTRAINT PK_IN_PRODUCTO_UM PRIMARY KEY (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM),
    CONSTRAINT FK_IN_PRODUCTO_UM_PRODUCTO FOREIGN KEY (CODIGO_EMPRESA, CODIGO_PRODUCTO)
        REFERENCES IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO) ON DELETE CASCADE
);
COMMENT ON TABLE IN_PRODUCTO_UM IS
    'Unidades de medida de un producto y su factor de conversión a la unidad de stock.';

-- USO_UM is five characters, blank-padded: 'INVC ', 'INVE ', 'INVS ', 'INVT ', 'FACT ', 'FACD '.
-- char comparison ignores the padding, so 'FACT' finds 'FACT '.
CREATE TABLE IN_PRODUCTO_UM_FUNCION (
    CODIGO_EMPRESA   char(5)  NOT NULL,
    CODIGO_PRODUCTO  char(30) NOT NULL,
    USO_UM           char(5)  NOT NULL
        CONSTRAINT CK_IN_PRODUCTO_UM_FUNCION_USO
        CHECK (USO_UM IN ('INVC', 'INVE', 'INVS', 'INVT', 'FACT', 'FACD')),
    CODIGO_UM        char(5)  NOT NULL,
    CONSTRAINT PK_IN_PRODUCTO_UM_FUNCION PRIMARY KEY (CODIGO_EMPRESA, CODIGO_PRODUCTO, USO_UM),
    CONSTRAINT FK_IN_PRODUCTO_UM_FUNCION_UM FOREIGN KEY (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM)
        REFERENCES IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM) ON DELETE CASCADE
);
COMMENT ON TABLE IN_PRODUCTO_UM_FUNCION IS
    'Unidad de medida que un producto propone por omisión para cada uso (compras, inventario, facturación, devoluciones).';
