-- A value in a currency times TASA_EQUIVALENTE_A_BASE is its value in the company's base
-- currency (MONEDA_BASE of GN_PARAMETRO).

CREATE TABLE GN_MONEDA (
    CODIGO_EMPRESA            char(5)       NOT NULL,
    CODIGO_MONEDA             char(5)       NOT NULL,
    DESCRIPCION_MONEDA        varchar(80)   NOT NULL,
    DESCRIPCION_CORTA_MONEDA  varchar(20),
    SIMBOLO                   varchar(3)    NOT NULL,
    TASA_EQUIVALENTE_A_BASE   numeric(13,7) NOT NULL
        CONSTRAINT CK_GN_MONEDA_TASA CHECK (TASA_EQUIVALENTE_A_BASE > 0),
    ESTADO_MONEDA             char(1)       NOT NULL DEFAULT 'A'
        CONSTRAINT CK_GN_MONEDA_ESTADO CHECK (ESTADO_MONEDA IN ('A', 'I')),
    CONSTRAINT PK_GN_MONEDA PRIMARY KEY (CODIGO_EMPRESA, CODIGO_MONEDA),
    CONSTRAINT FK_GN_MONEDA_EMPRESA FOREIGN KEY (CODIGO_EMPRESA)
        REFERENCES GN_EMPRESA (CODIGO_EMPRESA)
);
COMMENT ON TABLE GN_MONEDA IS
    'Monedas de cada empresa y su tasa de cambio a la moneda base.';
