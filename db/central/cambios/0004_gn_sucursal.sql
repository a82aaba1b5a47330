-- The branch form deletes the drawers and points of sale of a branch itself, in the
-- same transaction and before the branch row; income counters go with the branch.

CREATE TABLE GN_SUCURSAL (
    CODIGO_EMPRESA         char(5)     NOT NULL,
    CODIGO_SUCURSAL        char(5)     NOT NULL,
    NOMBRE_SUCURSAL        varchar(80) NOT NULL,
    NOMBRE_CORTO_SUCURSAL  varchar(20),
    DIRECCION_SUCURSAL     varchar(80),
    TELEFONO_SUCURSAL      varchar(30),
    ESTADO_SUCURSAL        char(1)     NOT NULL DEFAULT 'A'
        CONSTRAINT CK_GN_SUCURSAL_ESTADO CHECK (ESTADO_SUCURSAL IN ('A', 'I')),
    CONSTRAINT PK_GN_SUCURSAL PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL),
    CONSTRAINT FK_GN_SUCURSAL_EMPRESA FOREIGN KEY (CODIGO_EMPRESA)
        REFERENCES GN_EMPRESA (CODIGO_EMPRESA)
);
COMMENT ON TABLE GN_SUCURSAL IS
    'Sucursales de cada empresa.';
