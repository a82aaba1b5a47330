-- Brands and the colours of each brand. A colour is tied to one of the company's standard
-- colours; that key is added where the standard-colour table exists (see the routine file
-- of the inventory saves, which adds it once both tables are there).

CREATE TABLE IN_MARCA (
    CODIGO_EMPRESA           char(5)     NOT NULL,
    CODIGO_MARCA             char(5)     NOT NULL,
    DESCRIPCION_MARCA        varchar(80) NOT NULL,
    DESCRIPCION_CORTA_MARCA  varchar(20),
    ESTADO_MARCA             char(1)     NOT NULL DEFAULT 'A'
        CONSTRAINT CK_IN_MARCA_ESTADO CHECK (ESTADO_MARCA IN ('A', 'I')),
    CONSTRAINT PK_IN_MARCA PRIMARY KEY (CODIGO_EMPRESA, CODIGO_MARCA),
    CONSTRAINT FK_IN_MARCA_EMPRESA FOREIGN KEY (CODIGO_EMPRESA)
        REFERENCES GN_EMPRESA (CODIGO_EMPRESA)
);
COMMENT ON TABLE IN_MARCA IS 'Marcas de producto de cada empresa.';

CREATE TABLE IN_MARCA_COLOR (
    CODIGO_EMPRESA           char(5)     NOT NULL,
    CODIGO_MARCA             char(5)     NOT NULL,
    CODIGO_COLOR             char(5)     NOT NULL,
    DESCRIPCION_COLOR        varchar(80) NOT NULL,
    DESCRIPCION_CORTA_COLOR  varchar(20),
    CODIGO_COLOR_STD         char(5)     NOT NULL,
    ESTADO_COLOR             char(1)     NOT NULL DEFAULT 'A'
        CONSTRAINT CK_IN_MARCA_COLOR_ESTADO CHECK (ESTADO_COLOR IN ('A', 'I')),
    CONSTRAINT PK_IN_MARCA_COLOR PRIMARY KEY (CODIGO_EMPRESA, CODIGO_MARCA, CODIGO_COLOR),
    CONSTRAINT FK_IN_MARCA_COLOR_MARCA FOREIGN KEY (CODIGO_EMPRESA, CODIGO_MARCA)
        REFERENCES IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA)
);
COMMENT ON TABLE IN_MARCA_COLOR IS
    'Colores de una marca, cada uno ligado a un color estándar de la empresa; los productos toman de aquí los niveles de color de sus subcódigos.';
