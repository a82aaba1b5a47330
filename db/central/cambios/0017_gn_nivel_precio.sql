-- Price levels: the lower JERARQUIA_NIVEL, the better the level. With a quantity range the price
-- deduction goes by the quantity sold.
CREATE TABLE GN_NIVEL_PRECIO (
    CODIGO_EMPRESA            char(5)       NOT NULL,
    CODIGO_NIVEL_PRECIO       char(5)       NOT NULL,
    DESCRIPCION_NIVEL_PRECIO  varchar(80)   NOT NULL,
    DESCRIPCION_CORTA_NIVEL   varchar(20),
    JERARQUIA_NIVEL           smallint      NOT NULL
        CONSTRAINT CK_GN_NIVEL_PRECIO_JERARQUIA CHECK (JERARQUIA_NIVEL BETWEEN 0 AND 255),
    CANTIDAD_INICIAL          numeric(15,5),
    CANTIDAD_FINAL            numeric(15,5),
    ESTADO_NIVEL_PRECIO       char(1)       NOT NULL DEFAULT 'A'
        CONSTRAINT CK_GN_NIVEL_PRECIO_ESTADO CHECK (ESTADO_NIVEL_PRECIO IN ('A', 'I')),
    CONSTRAINT PK_GN_NIVEL_PRECIO PRIMARY KEY (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO),
    CONSTRAINT FK_GN_NIVEL_PRECIO_EMPRESA FOREIGN KEY (CODIGO_EMPRESA)
        REFERENCES GN_EMPRESA (CODIGO_EMPRESA)
);
COMMENT ON TABLE GN_NIVEL_PRECIO IS
    'Niveles de precio de cada empresa, por jerarquía (menor = mejor) y rango de cantidades.';
