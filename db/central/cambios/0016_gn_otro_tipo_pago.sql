-- A payment type asks for up to four data columns (kind C, N or F and a title each). Special
-- kinds: M another currency, R cash receipt, V vouchers.
CREATE TABLE GN_OTRO_TIPO_PAGO (
    CODIGO_EMPRESA               char(5)     NOT NULL,
    CODIGO_TIPO_PAGO             char(5)     NOT NULL,
    DESCRIPCION_TIPO_PAGO        varchar(80) NOT NULL,
    DESCRIPCION_CORTA_TIPO_PAGO  varchar(20),
    ESTADO_TIPO_PAGO             char(1)     NOT NULL DEFAULT 'A'
        CONSTRAINT CK_GN_OTRO_TIPO_PAGO_ESTADO CHECK (ESTADO_TIPO_PAGO IN ('A', 'I')),
    TIPO_COL1                    char(1)     NOT NULL
        CONSTRAINT CK_GN_OTRO_TIPO_PAGO_TIPO1 CHECK (TIPO_COL1 IN ('C', 'N', 'F')),
    TITULO_COL1                  varchar(15) NOT NULL,
    TIPO_COL2                    char(1)
        CONSTRAINT CK_GN_OTRO_TIPO_PAGO_TIPO2 CHECK (TIPO_COL2 IN ('C', 'N', 'F')),
    TITULO_COL2                  varchar(15),
    TIPO_COL3                    char(1)
        CONSTRAINT CK_GN_OTRO_TIPO_PAGO_TIPO3 CHECK (TIPO_COL3 IN ('C', 'N', 'F')),
    TITULO_COL3                  varchar(15),
    TIPO_COL4                    char(1)
        CONSTRAINT CK_GN_OTRO_TIPO_PAGO_TIPO4 CHECK (TIPO_COL4 IN ('C', 'N', 'F')),
    TITULO_COL4                  varchar(15),
    TIPO_PAGO_ESPECIAL           char(1)
        CONSTRAINT CK_GN_OTRO_TIPO_PAGO_ESPECIAL CHECK (TIPO_PAGO_ESPECIAL IN ('M', 'R', 'V')),
    CODIGO_MONEDA                char(5),
    CONSTRAINT PK_GN_OTRO_TIPO_PAGO PRIMARY KEY (CODIGO_EMPRESA, CODIGO_TIPO_PAGO),
    CONSTRAINT FK_GN_OTRO_TIPO_PAGO_EMPRESA FOREIGN KEY (CODIGO_EMPRESA)
        REFERENCES GN_EMPRESA (CODIGO_EMPRESA),
    CONSTRAINT FK_GN_OTRO_TIPO_PAGO_MONEDA FOREIGN KEY (CODIGO_EMPRESA, CODIGO_MONEDA)
        REFERENCES GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA)
);
COMMENT ON TABLE GN_OTRO_TIPO_PAGO IS
    'Otros tipos de pago: datos a solicitar, tipo especial (M otra moneda, R recibo, V vales) y moneda.';
