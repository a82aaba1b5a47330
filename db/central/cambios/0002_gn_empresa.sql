-- Schema files
-- ------------
-- db/central/NNN_<module>.sql are applied in numeric order as qev_owner, each once
-- (the version table records it), so a new database and an upgraded one end alike.
-- A file may name only tables of lower-numbered files; a foreign key towards a table
-- created later is added by a file numbered after both.
--   000-099  platform: roles, helpers, save-procedure generator, version table
--   100-199  companies, branches, users
--   200-299  shared catalogues (currencies, taxes, series) and points of sale
--   300-399  inventory types, income counters, warehouses, brands, families
--   400-499  suppliers, salespeople, customers
--   500-599  products
--   600-899  documents and later modules
--   900-999  parameter tables (they name rows of most catalogues)
-- Steps of 10 inside a band leave room for the tables that come later.
-- Demo rows live in db/demo/central/ under the same numbers and are applied only to
-- the demo database.

CREATE TABLE GN_EMPRESA (
    CODIGO_EMPRESA        char(5)     NOT NULL,
    NOMBRE_CORTO_EMPRESA  varchar(20),
    NOMBRE_EMPRESA        varchar(80) NOT NULL,
    DIRECCION_EMPRESA     varchar(80),
    NIT_EMPRESA           varchar(15) NOT NULL,
    TELEFONO_EMPRESA      varchar(30),
    ESTADO_EMPRESA        char(1)     NOT NULL DEFAULT 'A'
        CONSTRAINT CK_GN_EMPRESA_ESTADO CHECK (ESTADO_EMPRESA IN ('A', 'I')),
    CONSTRAINT PK_GN_EMPRESA PRIMARY KEY (CODIGO_EMPRESA)
);
COMMENT ON TABLE GN_EMPRESA IS
    'Empresas que comparten la base central; toda llave de negocio empieza con CODIGO_EMPRESA.';

-- The company form deletes the company first and its logo afterwards, so the logo
-- row must go with the company.
CREATE TABLE GN_EMPRESA_IMAGEN (
    CODIGO_EMPRESA  char(5) NOT NULL,
    TIPO_ARCHIVO    char(3) NOT NULL,
    IMAGEN          bytea   NOT NULL,
    CONSTRAINT PK_GN_EMPRESA_IMAGEN PRIMARY KEY (CODIGO_EMPRESA),
    CONSTRAINT FK_GN_EMPRESA_IMAGEN_EMPRESA FOREIGN KEY (CODIGO_EMPRESA)
        REFERENCES GN_EMPRESA (CODIGO_EMPRESA) ON DELETE CASCADE
);
COMMENT ON TABLE GN_EMPRESA_IMAGEN IS
    'Logotipo de la empresa para documentos legales: tipo de archivo (JPG, BMP...) y sus bytes.';
