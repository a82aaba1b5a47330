-- Reasons, per event type: TRASB transfers, TOMAF physical counts, SOLVT sales orders,
-- ANFAC invoices, ANDEV sales returns, ESTME the state of returned goods.
CREATE TABLE GN_MOTIVO (
    CODIGO_EMPRESA      char(5)     NOT NULL,
    TIPO_MOTIVO         char(5)     NOT NULL
        CONSTRAINT CK_GN_MOTIVO_TIPO
        CHECK (TIPO_MOTIVO IN ('TRASB', 'TOMAF', 'SOLVT', 'ANFAC', 'ANDEV', 'ESTME')),
    VALOR_MOTIVO        char(5)     NOT NULL,
    DESCRIPCION_MOTIVO  varchar(80) NOT NULL,
    ESTADO_MOTIVO       char(1)     NOT NULL DEFAULT 'A'
        CONSTRAINT CK_GN_MOTIVO_ESTADO CHECK (ESTADO_MOTIVO IN ('A', 'I')),
    CONSTRAINT PK_GN_MOTIVO PRIMARY KEY (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO),
    CONSTRAINT FK_GN_MOTIVO_EMPRESA FOREIGN KEY (CODIGO_EMPRESA)
        REFERENCES GN_EMPRESA (CODIGO_EMPRESA)
);
COMMENT ON TABLE GN_MOTIVO IS 'Motivos (clasificación de sucesos) de cada empresa, por tipo de suceso.';
