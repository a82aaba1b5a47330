-- The off-line exchange: the export's work rows and the record of the exchange files imported.

-- The products an export writes into an exchange file, one row per identifier the counting staff
-- may scan; each connection's rows are its own (the export names the company).
CREATE UNLOGGED TABLE TM_IN_TOMA_FISICA (
    PROCESO_ID            integer      NOT NULL,
    CODIGO_PRODUCTO       char(30)     NOT NULL,
    DESCRIPCION_PRODUCTO  varchar(80),
    CODIGO_IDENTIFICADOR  varchar(60)  NOT NULL,
    UNIDAD_SUGERIDA       char(5),
    DECIMALES             smallint
);
COMMENT ON TABLE TM_IN_TOMA_FISICA IS
    'Productos e identificadores que una conexión exporta a un archivo de intercambio.';
CREATE INDEX IX_TM_IN_TOMA_FISICA_PROCESO ON TM_IN_TOMA_FISICA (PROCESO_ID);

-- Each exchange file whose readings went into a document, so that the same file is not added twice.
CREATE TABLE IN_INTERCAMBIO_IMPORTACION (
    CODIGO_EMPRESA       char(5)      NOT NULL,
    TIPO_DOCUMENTO       char(2)      NOT NULL
        CONSTRAINT CK_IN_INTERCAMBIO_IMPORTACION_TIPO CHECK (TIPO_DOCUMENTO IN ('TM', 'IC', 'MI', 'TB')),
    CLAVE_1              varchar(30)  NOT NULL,
    CLAVE_2              varchar(30)  NOT NULL,
    CLAVE_3              varchar(30)  NOT NULL,
    ID_ARCHIVO           varchar(40)  NOT NULL,
    FECHA_IMPORTACION    timestamp(0) NOT NULL DEFAULT localtimestamp(0),
    USUARIO_IMPORTACION  varchar(63)  NOT NULL DEFAULT session_user,
    CONSTRAINT PK_IN_INTERCAMBIO_IMPORTACION PRIMARY KEY (CODIGO_EMPRESA, TIPO_DOCUMENTO, CLAVE_1, CLAVE_2, CLAVE_3,
                                                          ID_ARCHIVO),
    CONSTRAINT FK_IN_INTERCAMBIO_IMPORTACION_EMPRESA FOREIGN KEY (CODIGO_EMPRESA) REFERENCES GN_EMPRESA (CODIGO_EMPRESA)
);
COMMENT ON TABLE IN_INTERCAMBIO_IMPORTACION IS
    'Archivos de intercambio cuyas lecturas se importaron en un documento: cuándo y quién.';
