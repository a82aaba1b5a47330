-- USUARIO is the salesperson's login, lower case like every login; it is not a key of
-- GN_USUARIO and two salespeople may share it.

CREATE TABLE GN_VENDEDOR (
    CODIGO_EMPRESA         char(5)     NOT NULL,
    CODIGO_VENDEDOR        char(5)     NOT NULL,
    NOMBRE_VENDEDOR        varchar(80) NOT NULL,
    NOMBRE_CORTO_VENDEDOR  varchar(20),
    ESTADO_VENDEDOR        char(1)     NOT NULL DEFAULT 'A'
        CONSTRAINT CK_GN_VENDEDOR_ESTADO CHECK (ESTADO_VENDEDOR IN ('A', 'I')),
    USUARIO                varchar(15),
    CONSTRAINT PK_GN_VENDEDOR PRIMARY KEY (CODIGO_EMPRESA, CODIGO_VENDEDOR),
    CONSTRAINT FK_GN_VENDEDOR_EMPRESA FOREIGN KEY (CODIGO_EMPRESA)
        REFERENCES GN_EMPRESA (CODIGO_EMPRESA)
);
COMMENT ON TABLE GN_VENDEDOR IS
    'Vendedores de cada empresa y el login con el que trabajan en el sistema.';
