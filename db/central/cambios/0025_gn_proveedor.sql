-- CODIGO_CONDICION names a payment condition; its key comes with that table.

CREATE TABLE GN_PROVEEDOR (
    CODIGO_EMPRESA               char(5)       NOT NULL,
    CODIGO_PROVEEDOR             integer       NOT NULL,
    DESCRIPCION_PROVEEDOR        varchar(80)   NOT NULL,
    DESCRIPCION_CORTA_PROVEEDOR  varchar(20),
    SALDO_PROVEEDOR              numeric(19,4) NOT NULL DEFAULT 0,
    CODIGO_CONDICION             char(5)       NOT NULL,
    CODIGO_MONEDA                char(5)       NOT NULL,
    ESTADO_PROVEEDOR             char(1)       NOT NULL DEFAULT 'A'
        CONSTRAINT CK_GN_PROVEEDOR_ESTADO CHECK (ESTADO_PROVEEDOR IN ('A', 'I')),
    CONSTRAINT PK_GN_PROVEEDOR PRIMARY KEY (CODIGO_EMPRESA, CODIGO_PROVEEDOR),
    CONSTRAINT FK_GN_PROVEEDOR_MONEDA FOREIGN KEY (CODIGO_EMPRESA, CODIGO_MONEDA)
        REFERENCES GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA)
);
COMMENT ON TABLE GN_PROVEEDOR IS
    'Proveedores de cada empresa, con su saldo, condición de pago y moneda.';
