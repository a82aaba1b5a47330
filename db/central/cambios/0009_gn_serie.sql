-- Document series of a branch. FORMATO_FA and FORMATO_CC name report files without ".rpt".

CREATE TABLE GN_SERIE (
    CODIGO_EMPRESA        char(5)     NOT NULL,
    CODIGO_SUCURSAL       char(5)     NOT NULL,
    CODIGO_SERIE          char(3)     NOT NULL,
    DESCRIPCION_SERIE     varchar(80) NOT NULL,
    TIPO_CORRELATIVO      char(1)     NOT NULL
        CONSTRAINT CK_GN_SERIE_TIPO CHECK (TIPO_CORRELATIVO IN ('A', 'T', 'M')),
    MODULO_FA             char(1)     NOT NULL DEFAULT 'N'
        CONSTRAINT CK_GN_SERIE_MODULO_FA CHECK (MODULO_FA IN ('S', 'N')),
    FORMATO_FA            varchar(80),
    CANTIDAD_DET_FACTURA  smallint
        CONSTRAINT CK_GN_SERIE_LINEAS CHECK (CANTIDAD_DET_FACTURA >= 0),
    MODULO_CC             char(1)     NOT NULL DEFAULT 'N'
        CONSTRAINT CK_GN_SERIE_MODULO_CC CHECK (MODULO_CC IN ('S', 'N')),
    FORMATO_CC            varchar(80),
    ESTADO_SERIE          char(1)     NOT NULL DEFAULT 'A'
        CONSTRAINT CK_GN_SERIE_ESTADO CHECK (ESTADO_SERIE IN ('A', 'I')),
    CONSTRAINT PK_GN_SERIE PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE),
    CONSTRAINT FK_GN_SERIE_SUCURSAL FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL)
        REFERENCES GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL)
);
COMMENT ON TABLE GN_SERIE IS
    'Series de documentos por sucursal: tipo de correlativo, módulos que las usan y formato de impresión.';
