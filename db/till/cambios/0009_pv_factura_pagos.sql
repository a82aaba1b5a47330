-- The payments of a till sale: cheques, cards, the other payment types (PV_OTRO_TIPO_PAGO) and
-- goods taken back as payment; and the till's cash receipts with their cheques, cards and other
-- payments. The header sums (MONTO_CHEQUE, MONTO_TC, MONTO_OTROS, MONTO_DEVOLUCION of
-- PV_FACTURA_ENC; the receipts' amounts and balance) are the database's (rutinas/520_*). Rows go
-- with their header; no foreign key points into the reloaded catalogues.

CREATE TABLE PV_FACTURA_CHEQUE (
    CODIGO_EMPRESA     char(5)       NOT NULL,
    CODIGO_SUCURSAL    char(5)       NOT NULL,
    SECUENCIA_INGRESO  integer       NOT NULL,
    CODIGO_BANCO       char(5)       NOT NULL,
    SERIE_CHEQUE       varchar(5)    NOT NULL,
    NUMERO_CHEQUE      integer       NOT NULL
        CONSTRAINT CK_PV_FACTURA_CHEQUE_NUMERO CHECK (NUMERO_CHEQUE >= 0),
    FECHA_CHEQUE       date          NOT NULL,
    MONTO_CHEQUE       numeric(19,4) NOT NULL
        CONSTRAINT CK_PV_FACTURA_CHEQUE_MONTO CHECK (MONTO_CHEQUE >= 0),
    CONSTRAINT PK_PV_FACTURA_CHEQUE PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO,
                                                 CODIGO_BANCO, SERIE_CHEQUE, NUMERO_CHEQUE),
    CONSTRAINT FK_PV_FACTURA_CHEQUE_ENC FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO)
        REFERENCES PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO) ON DELETE CASCADE
);
COMMENT ON TABLE PV_FACTURA_CHEQUE IS 'Cheques con que se paga una transacción de la caja.';

-- One row per card payment (two payments with one card are two rows); the card's number is kept
-- masked but for its last four digits.
CREATE TABLE PV_FACTURA_TC (
    CODIGO_EMPRESA       char(5)       NOT NULL,
    CODIGO_SUCURSAL      char(5)       NOT NULL,
    SECUENCIA_INGRESO    integer       NOT NULL,
    SECUENCIA_TC         integer       NOT NULL
        CONSTRAINT CK_PV_FACTURA_TC_SECUENCIA CHECK (SECUENCIA_TC > 0),
    NUMERO_TC            varchar(25)   NOT NULL,
    VENCIMIENTO_TC       char(5)
        CONSTRAINT CK_PV_FACTURA_TC_VENCIMIENTO CHECK (VENCIMIENTO_TC ~ '^(0[1-9]|1[0-2])/[0-9]{2}$'),
    CODIGO_EMISOR        char(5),
    NUMERO_AUTORIZACION  integer
        CONSTRAINT CK_PV_FACTURA_TC_AUTORIZACION CHECK (NUMERO_AUTORIZACION >= 0),
    MONTO_TC             numeric(19,4) NOT NULL
        CONSTRAINT CK_PV_FACTURA_TC_MONTO CHECK (MONTO_TC >= 0),
    CONSTRAINT PK_PV_FACTURA_TC PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, SECUENCIA_TC),
    CONSTRAINT FK_PV_FACTURA_TC_ENC FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO)
        REFERENCES PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO) ON DELETE CASCADE
);
COMMENT ON TABLE PV_FACTURA_TC IS
    'Pagos con tarjeta de crédito de una transacción de la caja; el número de la tarjeta se guarda enmascarado.';

-- SECUENCIA_OTRO follows the grid's rows of the type, 1, 2, 3, ...: deleting a row renumbers the
-- later ones in one statement, so the key is checked at the statement's end. A row of a receipt
-- type ('R') names the receipt in LLAVE1.
CREATE TABLE PV_FACTURA_OTROS (
    CODIGO_EMPRESA     char(5)       NOT NULL,
    CODIGO_SUCURSAL    char(5)       NOT NULL,
    SECUENCIA_INGRESO  integer       NOT NULL,
    CODIGO_TIPO_PAGO   char(5)       NOT NULL,
    SECUENCIA_OTRO     integer       NOT NULL
        CONSTRAINT CK_PV_FACTURA_OTROS_SECUENCIA CHECK (SECUENCIA_OTRO > 0),
    LLAVE1             varchar(15),
    LLAVE2             varchar(15),
    LLAVE3             varchar(15),
    LLAVE4             varchar(15),
    MONTO_OTRO         numeric(19,4) NOT NULL
        CONSTRAINT CK_PV_FACTURA_OTROS_MONTO CHECK (MONTO_OTRO >= 0),
    CONSTRAINT PK_PV_FACTURA_OTROS PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO,
                                                CODIGO_TIPO_PAGO, SECUENCIA_OTRO) DEFERRABLE INITIALLY IMMEDIATE,
    CONSTRAINT FK_PV_FACTURA_OTROS_ENC FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO)
        REFERENCES PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO) ON DELETE CASCADE
);
COMMENT ON TABLE PV_FACTURA_OTROS IS
    'Pagos de otros tipos de una transacción de la caja: hasta cuatro datos (fechas como texto MM/DD/YYYY) y el monto.';

-- Goods handed back as payment, one row per product, unit, warehouse and location; price, stock
-- quantity and the value recognised are worked out by the database.
CREATE TABLE PV_FACTURA_DEVOLUCION (
    CODIGO_EMPRESA     char(5)       NOT NULL,
    CODIGO_SUCURSAL    char(5)       NOT NULL,
    SECUENCIA_INGRESO  integer       NOT NULL,
    CODIGO_PRODUCTO    char(30)      NOT NULL,
    CODIGO_UM          char(5)       NOT NULL,
    CODIGO_BODEGA      char(5)       NOT NULL,
    CODIGO_UBICA       char(10)      NOT NULL,
    CANTIDAD_UM        numeric(15,5) NOT NULL
        CONSTRAINT CK_PV_FACTURA_DEVOLUCION_CANTIDAD CHECK (CANTIDAD_UM > 0),
    CANTIDAD_ST        numeric(15,5) NOT NULL DEFAULT 0,
    PRECIO_UM          numeric(19,4) NOT NULL DEFAULT 0,
    PORC_APLICABLE     numeric(6,3)  NOT NULL
        CONSTRAINT CK_PV_FACTURA_DEVOLUCION_PORCENTAJE CHECK (PORC_APLICABLE BETWEEN 0 AND 100),
    TOTAL_APLICADO     numeric(19,4) NOT NULL DEFAULT 0,
    VALOR_MOTIVO       char(5)       NOT NULL,
    CONSTRAINT PK_PV_FACTURA_DEVOLUCION PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO,
                                                     CODIGO_PRODUCTO, CODIGO_UM, CODIGO_BODEGA, CODIGO_UBICA),
    CONSTRAINT FK_PV_FACTURA_DEVOLUCION_ENC FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO)
        REFERENCES PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO) ON DELETE CASCADE
);
COMMENT ON TABLE PV_FACTURA_DEVOLUCION IS
    'Mercadería que el cliente devuelve como pago de una transacción de la caja, valorada al porcentaje aplicado.';

-- A cash receipt: 'P' while it is being built, 'A' authorised (its balance pays sales), 'X'
-- cancelled. SECUENCIA_INGRESO_ORIGEN is the sale whose payments it took over (0: none); the
-- till counts stamp CORRELATIVO_CUADRE_REG and _ANUL.
CREATE TABLE PV_RECIBO_CAJA_ENC (
    CODIGO_EMPRESA            char(5)       NOT NULL,
    CODIGO_SUCURSAL           char(5)       NOT NULL,
    NUMERO_RECIBO             integer       NOT NULL
        CONSTRAINT CK_PV_RECIBO_CAJA_ENC_NUMERO CHECK (NUMERO_RECIBO > 0),
    FECHA_RECIBO              timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
    SECUENCIA_INGRESO_ORIGEN  integer       NOT NULL DEFAULT 0
        CONSTRAINT CK_PV_RECIBO_CAJA_ENC_ORIGEN CHECK (SECUENCIA_INGRESO_ORIGEN >= 0),
    MONTO_EFECTIVO            numeric(19,4) NOT NULL DEFAULT 0,
    MONTO_CHEQUE              numeric(19,4) NOT NULL DEFAULT 0,
    MONTO_TC                  numeric(19,4) NOT NULL DEFAULT 0,
    MONTO_OTROS               numeric(19,4) NOT NULL DEFAULT 0,
    MONTO_TOTAL               numeric(19,4) NOT NULL DEFAULT 0,
    SALDO_RECIBO              numeric(19,4) NOT NULL DEFAULT 0
        CONSTRAINT CK_PV_RECIBO_CAJA_ENC_SALDO CHECK (SALDO_RECIBO >= 0),
    ESTADO_RECIBO             char(1)       NOT NULL DEFAULT 'P'
        CONSTRAINT CK_PV_RECIBO_CAJA_ENC_ESTADO CHECK (ESTADO_RECIBO IN ('P', 'A', 'X')),
    CORRELATIVO_CUADRE_REG    integer,
    CORRELATIVO_CUADRE_ANUL   integer,
    USUARIO_CREACION          varchar(15)   NOT NULL DEFAULT CAST(lower(session_user) AS varchar(15)),
    USUARIO_CANCELO           varchar(15),
    FECHA_CANCELO             timestamp(0),
    CONSTRAINT PK_PV_RECIBO_CAJA_ENC PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO)
);
CREATE INDEX IX_PV_RECIBO_CAJA_ENC_ORIGEN ON PV_RECIBO_CAJA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO_ORIGEN);
COMMENT ON TABLE PV_RECIBO_CAJA_ENC IS
    'Recibos de caja: P en elaboración, A autorizado, X anulado; su saldo paga transacciones de la caja.';

CREATE TABLE PV_RECIBO_CAJA_CHEQUE (
    CODIGO_EMPRESA   char(5)       NOT NULL,
    CODIGO_SUCURSAL  char(5)       NOT NULL,
    NUMERO_RECIBO    integer       NOT NULL,
    CODIGO_BANCO     char(5)       NOT NULL,
    SERIE_CHEQUE     varchar(5)    NOT NULL,
    NUMERO_CHEQUE    integer       NOT NULL
        CONSTRAINT CK_PV_RECIBO_CAJA_CHEQUE_NUMERO CHECK (NUMERO_CHEQUE >= 0),
    FECHA_CHEQUE     date          NOT NULL,
    MONTO_CHEQUE     numeric(19,4) NOT NULL
        CONSTRAINT CK_PV_RECIBO_CAJA_CHEQUE_MONTO CHECK (MONTO_CHEQUE >= 0),
    CONSTRAINT PK_PV_RECIBO_CAJA_CHEQUE PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO,
                                                     CODIGO_BANCO, SERIE_CHEQUE, NUMERO_CHEQUE),
    CONSTRAINT FK_PV_RECIBO_CAJA_CHEQUE_ENC FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO)
        REFERENCES PV_RECIBO_CAJA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO) ON DELETE CASCADE
);
COMMENT ON TABLE PV_RECIBO_CAJA_CHEQUE IS 'Cheques recibidos en un recibo de caja.';

CREATE TABLE PV_RECIBO_CAJA_TC (
    CODIGO_EMPRESA       char(5)       NOT NULL,
    CODIGO_SUCURSAL      char(5)       NOT NULL,
    NUMERO_RECIBO        integer       NOT NULL,
    SECUENCIA_TC         integer       NOT NULL
        CONSTRAINT CK_PV_RECIBO_CAJA_TC_SECUENCIA CHECK (SECUENCIA_TC > 0),
    NUMERO_TC            varchar(25)   NOT NULL,
    VENCIMIENTO_TC       char(5)
        CONSTRAINT CK_PV_RECIBO_CAJA_TC_VENCIMIENTO CHECK (VENCIMIENTO_TC ~ '^(0[1-9]|1[0-2])/[0-9]{2}$'),
    CODIGO_EMISOR        char(5),
    NUMERO_AUTORIZACION  integer
        CONSTRAINT CK_PV_RECIBO_CAJA_TC_AUTORIZACION CHECK (NUMERO_AUTORIZACION >= 0),
    MONTO_TC             numeric(19,4) NOT NULL
        CONSTRAINT CK_PV_RECIBO_CAJA_TC_MONTO CHECK (MONTO_TC >= 0),
    CONSTRAINT PK_PV_RECIBO_CAJA_TC PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO, SECUENCIA_TC),
    CONSTRAINT FK_PV_RECIBO_CAJA_TC_ENC FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO)
        REFERENCES PV_RECIBO_CAJA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO) ON DELETE CASCADE
);
COMMENT ON TABLE PV_RECIBO_CAJA_TC IS
    'Pagos con tarjeta de crédito de un recibo de caja; el número de la tarjeta se guarda enmascarado.';

CREATE TABLE PV_RECIBO_CAJA_OTROS (
    CODIGO_EMPRESA    char(5)       NOT NULL,
    CODIGO_SUCURSAL   char(5)       NOT NULL,
    NUMERO_RECIBO     integer       NOT NULL,
    CODIGO_TIPO_PAGO  char(5)       NOT NULL,
    SECUENCIA_OTRO    integer       NOT NULL
        CONSTRAINT CK_PV_RECIBO_CAJA_OTROS_SECUENCIA CHECK (SECUENCIA_OTRO > 0),
    LLAVE1            varchar(15),
    LLAVE2            varchar(15),
    LLAVE3            varchar(15),
    LLAVE4            varchar(15),
    MONTO_OTRO        numeric(19,4) NOT NULL
        CONSTRAINT CK_PV_RECIBO_CAJA_OTROS_MONTO CHECK (MONTO_OTRO >= 0),
    CONSTRAINT PK_PV_RECIBO_CAJA_OTROS PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO,
                                                    CODIGO_TIPO_PAGO, SECUENCIA_OTRO),
    CONSTRAINT FK_PV_RECIBO_CAJA_OTROS_ENC FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO)
        REFERENCES PV_RECIBO_CAJA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_RECIBO) ON DELETE CASCADE
);
COMMENT ON TABLE PV_RECIBO_CAJA_OTROS IS
    'Pagos de otros tipos de un recibo de caja: hasta cuatro datos (fechas como texto MM/DD/YYYY) y el monto.';
