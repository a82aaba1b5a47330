-- Last number used per branch for the invoicing documents numbered by branch: P orders,
-- C quotations, D returns. A row is made on first use; it goes with its branch (and so with its
-- company).

CREATE TABLE FA_CORRELATIVO (
    CODIGO_EMPRESA   char(5) NOT NULL,
    CODIGO_SUCURSAL  char(5) NOT NULL,
    TIPO_CORR        char(1) NOT NULL
        CONSTRAINT CK_FA_CORRELATIVO_TIPO CHECK (TIPO_CORR IN ('P', 'C', 'D')),
    ULTIMO_NUMERO    integer NOT NULL DEFAULT 0
        CONSTRAINT CK_FA_CORRELATIVO_ULTIMO CHECK (ULTIMO_NUMERO >= 0),
    CONSTRAINT PK_FA_CORRELATIVO PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, TIPO_CORR),
    CONSTRAINT FK_FA_CORRELATIVO_SUCURSAL FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL)
        REFERENCES GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL) ON DELETE CASCADE
);
COMMENT ON TABLE FA_CORRELATIVO IS
    'Último número usado por sucursal de pedidos (P), cotizaciones (C) y devoluciones (D).';
