-- The till's return vouchers: goods a customer brings back, valued by the database, that become,
-- once authorised, a balance the customer spends on the till's sales. 'P' pending, 'A' authorised.
-- Lines go with their header; no foreign key points into the reloaded catalogues.

CREATE TABLE PV_VALE_DEV_ENC (
    CODIGO_EMPRESA         char(5)       NOT NULL,
    CODIGO_SUCURSAL        char(5)       NOT NULL,
    NUMERO_VALE            integer       NOT NULL
        CONSTRAINT CK_PV_VALE_DEV_ENC_NUMERO CHECK (NUMERO_VALE > 0),
    FECHA_VALE             date          NOT NULL,
    CODIGO_CLIENTE         integer       NOT NULL
        CONSTRAINT CK_PV_VALE_DEV_ENC_CLIENTE CHECK (CODIGO_CLIENTE > 0),
    OBSERVACION_VALE       varchar(255),
    VALOR_VALE             numeric(19,4) NOT NULL DEFAULT 0,
    SALDO_VALE             numeric(19,4) NOT NULL DEFAULT 0,
    ESTADO_VALE            char(1)       NOT NULL DEFAULT 'P'
        CONSTRAINT CK_PV_VALE_DEV_ENC_ESTADO CHECK (ESTADO_VALE IN ('P', 'A')),
    USUARIO_CREACION       varchar(15)   NOT NULL DEFAULT CAST(lower(session_user) AS varchar(15)),
    FECHA_CREACION         timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
    ACTUALIZADO_A_CENTRAL  smallint      NOT NULL DEFAULT 0
        CONSTRAINT CK_PV_VALE_DEV_ENC_ACTUALIZADO CHECK (ACTUALIZADO_A_CENTRAL IN (0, 1)),
    CONSTRAINT CK_PV_VALE_DEV_ENC_SALDO CHECK (SALDO_VALE >= 0 AND SALDO_VALE <= VALOR_VALE),
    CONSTRAINT PK_PV_VALE_DEV_ENC PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE)
);
CREATE INDEX IX_PV_VALE_DEV_ENC_CLIENTE ON PV_VALE_DEV_ENC (CODIGO_EMPRESA, CODIGO_CLIENTE);
COMMENT ON TABLE PV_VALE_DEV_ENC IS
    'Vales por devolución de mercadería: P pendiente, A autorizado; su saldo paga ventas del mismo cliente.';

-- One line per product, unit, warehouse and location; price, value and stock quantity are the
-- database's.
CREATE TABLE PV_VALE_DEV_DET (
    CODIGO_EMPRESA   char(5)       NOT NULL,
    CODIGO_SUCURSAL  char(5)       NOT NULL,
    NUMERO_VALE      integer       NOT NULL,
    CODIGO_PRODUCTO  char(30)      NOT NULL,
    CODIGO_UM        char(5)       NOT NULL,
    CODIGO_BODEGA    char(5)       NOT NULL,
    CODIGO_UBICA     char(10)      NOT NULL,
    CANTIDAD_UM      numeric(15,5) NOT NULL
        CONSTRAINT CK_PV_VALE_DEV_DET_CANTIDAD CHECK (CANTIDAD_UM > 0),
    PRECIO_UM        numeric(19,4) NOT NULL DEFAULT 0,
    PORC_APLICABLE   numeric(6,3)  NOT NULL,
    TOTAL_APLICADO   numeric(19,4) NOT NULL DEFAULT 0,
    VALOR_MOTIVO     char(5)       NOT NULL,
    CANTIDAD_ST      numeric(15,5) NOT NULL DEFAULT 0,
    CONSTRAINT PK_PV_VALE_DEV_DET PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, CODIGO_PRODUCTO, CODIGO_UM,
                                               CODIGO_BODEGA, CODIGO_UBICA),
    CONSTRAINT FK_PV_VALE_DEV_DET_ENC FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE)
        REFERENCES PV_VALE_DEV_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE) ON DELETE CASCADE
);
COMMENT ON TABLE PV_VALE_DEV_DET IS
    'Mercadería de un vale por devolución, valorada al porcentaje aplicado.';

-- The lines by sub-code: the end of day carries them to the central database.
CREATE TABLE PV_VALE_DEV_DET_SUBCODIGO (
    CODIGO_EMPRESA      char(5)       NOT NULL,
    CODIGO_SUCURSAL     char(5)       NOT NULL,
    NUMERO_VALE         integer       NOT NULL,
    CODIGO_PRODUCTO     char(30)      NOT NULL,
    CODIGO_UM           char(5)       NOT NULL,
    CODIGO_BODEGA       char(5)       NOT NULL,
    CODIGO_UBICA        char(10)      NOT NULL,
    SUBCODIGO_PRODUCTO  varchar(30)   NOT NULL,
    CANTIDAD_UM         numeric(15,5) NOT NULL,
    CONSTRAINT PK_PV_VALE_DEV_DET_SUBCODIGO PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, CODIGO_PRODUCTO,
                                                         CODIGO_UM, CODIGO_BODEGA, CODIGO_UBICA, SUBCODIGO_PRODUCTO),
    CONSTRAINT FK_PV_VALE_DEV_DET_SUBCODIGO_ENC FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE)
        REFERENCES PV_VALE_DEV_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE) ON DELETE CASCADE
);
COMMENT ON TABLE PV_VALE_DEV_DET_SUBCODIGO IS 'Mercadería de un vale por devolución por subcódigo de producto.';

-- Users write what the form sends: the header's own columns (number, value, balance, state and
-- the marks are the routines') and the lines' quantity, percentage and goods state.
REVOKE INSERT, UPDATE ON PV_VALE_DEV_ENC, PV_VALE_DEV_DET FROM qev_pv_usuarios, qev_administradores;
GRANT INSERT (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, FECHA_VALE, CODIGO_CLIENTE, OBSERVACION_VALE),
      UPDATE (FECHA_VALE, CODIGO_CLIENTE, OBSERVACION_VALE)
   ON PV_VALE_DEV_ENC TO qev_pv_usuarios, qev_administradores;
GRANT INSERT (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_VALE, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_BODEGA, CODIGO_UBICA,
              CANTIDAD_UM, PORC_APLICABLE, VALOR_MOTIVO),
      UPDATE (CANTIDAD_UM, PORC_APLICABLE, VALOR_MOTIVO)
   ON PV_VALE_DEV_DET TO qev_pv_usuarios, qev_administradores;
