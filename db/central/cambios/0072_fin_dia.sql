-- The end of day of the tills: the transfer tables one till's set is loaded into (UNLOGGED, no
-- keys: emptied and filled in the transaction that posts them), the tills' counts and deposits,
-- the link of the goods a till took back to their central return, the origin of a till invoice
-- and the record of every set posted. Columns as the till's, so every till value fits.

CREATE UNLOGGED TABLE TM_FA_CLIENTE (
    CODIGO_EMPRESA       char(5),
    NIT_CLIENTE          varchar(25),
    CODIGO_CLIENTE       integer,
    NOMBRE_FACTURA       varchar(80),
    DIRECCION_FACTURA    varchar(80),
    TELEFONO_CLIENTE     varchar(30),
    EXENTO_IVA           char(1),
    IVA_EN_PRECIO        char(1),
    DESCUENTO_CLIENTE    numeric(6,3),
    CODIGO_MONEDA        char(5),
    CODIGO_NIVEL_PRECIO  char(5),
    PAGA_EN_CHEQUES      char(1)
);

CREATE UNLOGGED TABLE TM_FA_FACTURA_CHEQUE (
    CODIGO_EMPRESA     char(5),
    CODIGO_SUCURSAL    char(5),
    SECUENCIA_INGRESO  integer,
    CODIGO_BANCO       char(5),
    SERIE_CHEQUE       varchar(5),
    NUMERO_CHEQUE      integer,
    FECHA_CHEQUE       date,
    MONTO_CHEQUE       numeric(19,4)
);

CREATE UNLOGGED TABLE TM_FA_FACTURA_DESCUENTO (
    CODIGO_EMPRESA     char(5),
    CODIGO_SUCURSAL    char(5),
    SECUENCIA_INGRESO  integer,
    CODIGO_DESCUENTO   varchar(80)
);

CREATE UNLOGGED TABLE TM_FA_FACTURA_DET (
    CODIGO_EMPRESA      char(5),
    CODIGO_SUCURSAL     char(5),
    SECUENCIA_INGRESO   integer,
    CODIGO_PRODUCTO     char(30),
    CODIGO_UM           char(5),
    CORR_INGRESO        integer,
    CANTIDAD_UM         numeric(15,5),
    CANTIDAD_ST         numeric(15,5),
    RESERVA_ST          numeric(15,5),
    PRECIO_UM           numeric(19,4),
    DESCUENTO_PRODUCTO  numeric(6,3),
    PRECIO_UM_NETO      numeric(19,4),
    PRECIO_UM_IVA       numeric(19,4),
    VALOR_BRUTO         numeric(19,4),
    VALOR_DESCUENTO_P   numeric(19,4),
    VALOR_DESCUENTO_C   numeric(19,4),
    VALOR_NETO          numeric(19,4),
    VALOR_IVA           numeric(19,4),
    VALOR_TOTAL         numeric(19,4)
);

CREATE UNLOGGED TABLE TM_FA_FACTURA_DET_SUBCODIGO (
    CODIGO_EMPRESA      char(5),
    CODIGO_SUCURSAL     char(5),
    SECUENCIA_INGRESO   integer,
    CODIGO_PRODUCTO     char(30),
    CODIGO_UM           char(5),
    SUBCODIGO_PRODUCTO  char(25),
    CANTIDAD_UM         numeric(15,5)
);

-- Goods taken back: by a sale (its sequence; NUMERO_VALE Null) or on a return voucher
-- (NUMERO_VALE, the voucher's own number, which is what the centre goes by; SECUENCIA_INGRESO
-- year × 100 000 + that number, as the till sends it).
CREATE UNLOGGED TABLE TM_FA_FACTURA_DEVOLUCION (
    CODIGO_EMPRESA       char(5),
    CODIGO_SUCURSAL      char(5),
    SECUENCIA_INGRESO    integer,
    FECHA_DEVOLUCION     date,
    CODIGO_CLIENTE       integer,
    CODIGO_PRODUCTO      char(30),
    CODIGO_UM            char(5),
    CODIGO_BODEGA        char(5),
    CODIGO_UBICA         char(10),
    CODIGO_NIVEL_PRECIO  char(5),
    CODIGO_MONEDA        char(5),
    CANTIDAD_UM          numeric(15,5),
    VALOR_MOTIVO         char(5),
    TASA_CLIENTE         numeric(13,7),
    TASA_MONEDA_BASE     numeric(13,7),
    TASA_DOLAR           numeric(13,7),
    PORCENTAJE_APLICADO  numeric(6,3),
    NUMERO_VALE          integer
);

CREATE UNLOGGED TABLE TM_FA_FACTURA_DEVOLUCION_SUBCODIGO (
    CODIGO_EMPRESA      char(5),
    CODIGO_SUCURSAL     char(5),
    SECUENCIA_INGRESO   integer,
    FECHA_FACTURA       date,
    CODIGO_CLIENTE      integer,
    CODIGO_PRODUCTO     char(30),
    CODIGO_UM           char(5),
    CODIGO_BODEGA       char(5),
    CODIGO_UBICA        char(10),
    SUBCODIGO_PRODUCTO  char(25),
    CANTIDAD_UM         numeric(15,5),
    NUMERO_VALE         integer
);

CREATE UNLOGGED TABLE TM_FA_FACTURA_ENC (
    CODIGO_EMPRESA         char(5),
    CODIGO_SUCURSAL        char(5),
    SECUENCIA_INGRESO      integer,
    CODIGO_PUNTO_VENTA     char(5),
    CODIGO_SERIE           char(3),
    NUMERO_FACTURA         integer,
    FECHA_FACTURA          date,
    ESTADO_FACTURA         char(1),
    USUARIO_CREACION       varchar(15),
    FECHA_CREACION         timestamp(0),
    USUARIO_AUTORIZACION   varchar(15),
    FECHA_AUTORIZACION     timestamp(0),
    PORCENTAJE_IVA         numeric(6,3),
    DESCUENTO_CLIENTE      numeric(6,3),
    DESCUENTO_DISPOSITIVO  numeric(6,3),
    DESCUENTO_TRANSACCION  numeric(6,3),
    NIT_CLIENTE            varchar(25),
    CODIGO_CLIENTE         integer,
    CODIGO_NIVEL_PRECIO    char(5),
    CODIGO_VENDEDOR        char(5),
    CODIGO_MONEDA          char(5),
    TASA_CLIENTE           numeric(13,7),
    TASA_MONEDA_BASE       numeric(13,7),
    TASA_DOLAR             numeric(13,7),
    MONTO_BRUTO            numeric(19,4),
    MONTO_DESCUENTO_P      numeric(19,4),
    MONTO_DESCUENTO_C      numeric(19,4),
    MONTO_NETO             numeric(19,4),
    MONTO_IVA              numeric(19,4),
    MONTO_TOTAL            numeric(19,4),
    MONTO_EFECTIVO         numeric(19,4),
    MONTO_CHEQUE           numeric(19,4),
    MONTO_TC               numeric(19,4),
    MONTO_OTROS            numeric(19,4),
    MONTO_DEVOLUCION       numeric(19,4),
    CORR_IMPRESION         integer,
    VALOR_MOTIVO           char(5),
    OBS_CANCELACION        varchar(255),
    USUARIO_CANCELO        varchar(15),
    FECHA_CANCELO          timestamp(0),
    NOMBRE_FACTURA         varchar(80),
    DIRECCION_FACTURA      varchar(80),
    CORRELATIVO_CUADRE     integer
);

CREATE UNLOGGED TABLE TM_FA_FACTURA_OBS (
    CODIGO_EMPRESA       char(5),
    CODIGO_SUCURSAL      char(5),
    SECUENCIA_INGRESO    integer,
    OBSERVACION_FACTURA  text
);

CREATE UNLOGGED TABLE TM_FA_FACTURA_OTROS (
    CODIGO_EMPRESA     char(5),
    CODIGO_SUCURSAL    char(5),
    SECUENCIA_INGRESO  integer,
    CODIGO_TIPO_PAGO   char(5),
    SECUENCIA_OTRO     integer,
    LLAVE1             varchar(15),
    LLAVE2             varchar(15),
    LLAVE3             varchar(15),
    LLAVE4             varchar(15),
    MONTO_OTRO         numeric(19,4)
);

CREATE UNLOGGED TABLE TM_FA_FACTURA_RESERVA (
    CODIGO_EMPRESA     char(5),
    CODIGO_SUCURSAL    char(5),
    SECUENCIA_INGRESO  integer,
    CODIGO_BODEGA      char(5),
    CODIGO_UBICA       char(10),
    CODIGO_PRODUCTO    char(30),
    CODIGO_UM          char(5),
    RESERVA_UM         numeric(15,5),
    RESERVA_ST         numeric(15,5)
);

CREATE UNLOGGED TABLE TM_FA_FACTURA_RESERVA_SUBCODIGO (
    CODIGO_EMPRESA      char(5),
    CODIGO_SUCURSAL     char(5),
    SECUENCIA_INGRESO   integer,
    CODIGO_BODEGA       char(5),
    CODIGO_UBICA        char(10),
    CODIGO_PRODUCTO     char(30),
    CODIGO_UM           char(5),
    SUBCODIGO_PRODUCTO  char(25),
    RESERVA_UM          numeric(15,5),
    RESERVA_ST          numeric(15,5)
);

CREATE UNLOGGED TABLE TM_FA_FACTURA_TC (
    CODIGO_EMPRESA       char(5),
    CODIGO_SUCURSAL      char(5),
    SECUENCIA_INGRESO    integer,
    NUMERO_TC            varchar(25),
    VENCIMIENTO_TC       char(5),
    CODIGO_EMISOR        char(5),
    NUMERO_AUTORIZACION  integer,
    MONTO_TC             numeric(19,4)
);

CREATE UNLOGGED TABLE TM_FA_PUNTO_VENTA_CUADRE (
    CODIGO_EMPRESA            char(5),
    CODIGO_SUCURSAL           char(5),
    CODIGO_PUNTO_VENTA        char(5),
    CODIGO_MONEDA             char(5),
    FECHA_LIQUIDACION         timestamp(0),
    CORRELATIVO_CUADRE        integer,
    EFECTIVO_REPORTADO        numeric(19,4),
    CHEQUE_REPORTADO          numeric(19,4),
    TC_REPORTADO              numeric(19,4),
    OTROS_REPORTADO           numeric(19,4),
    EFECTIVO_FISICO           numeric(19,4),
    CHEQUE_FISICO             numeric(19,4),
    TC_FISICO                 numeric(19,4),
    OTROS_FISICO              numeric(19,4),
    GASTOS_ESPECIALES_FISICO  numeric(19,4),
    OBSERVACION               varchar(255),
    DESCUADRE                 numeric(19,4),
    USUARIO_LIQUIDACION       varchar(15),
    MONTO_RECIBO_DIA          numeric(19,4)
);

CREATE UNLOGGED TABLE TM_FA_PUNTO_VENTA_DEPOSITO (
    CODIGO_EMPRESA         char(5),
    CODIGO_SUCURSAL        char(5),
    CODIGO_PUNTO_VENTA     char(5),
    CODIGO_MONEDA          char(5),
    FECHA_LIQUIDACION      timestamp(0),
    CORRELATIVO_CUADRE     integer,
    CODIGO_BANCO           char(5),
    CODIGO_CUENTA          char(5),
    NUMERO_BOLETA          varchar(20),
    MONTO_EFECTIVO         numeric(19,4),
    MONTO_CHEQUES_PROPIOS  numeric(19,4),
    MONTO_CHEQUES_OTROS    numeric(19,4),
    TOTAL_DEPOSITO         numeric(19,4)
);

CREATE UNLOGGED TABLE TM_FA_SERIE_CORRELATIVO (
    CODIGO_EMPRESA       char(5),
    CODIGO_SUCURSAL      char(5),
    CODIGO_SERIE         char(3),
    SECUENCIA            integer,
    NUMERO_INI           integer,
    NUMERO_ACT           integer,
    NUMERO_FIN           integer,
    AVISO_CANT_FALTA     integer,
    NUMERO_AUTORIZACION  varchar(40),
    USUARIO_CREACION     varchar(15),
    FECHA_CREACION       timestamp(0),
    ESTADO_CORRELATIVO   char(1)
);

-- A till's count per drawer (currency), as the till confirmed it, with the day's receipts of its
-- currency; and its bank deposit. Written by the end of day only.
CREATE TABLE GN_PUNTO_VENTA_CUADRE (
    CODIGO_EMPRESA            char(5)       NOT NULL,
    CODIGO_SUCURSAL           char(5)       NOT NULL,
    CODIGO_PUNTO_VENTA        char(5)       NOT NULL,
    CODIGO_MONEDA             char(5)       NOT NULL,
    CORRELATIVO_CUADRE        integer       NOT NULL,
    FECHA_LIQUIDACION         timestamp(0)  NOT NULL,
    EFECTIVO_REPORTADO        numeric(19,4) NOT NULL DEFAULT 0,
    CHEQUE_REPORTADO          numeric(19,4) NOT NULL DEFAULT 0,
    TC_REPORTADO              numeric(19,4) NOT NULL DEFAULT 0,
    OTROS_REPORTADO           numeric(19,4) NOT NULL DEFAULT 0,
    EFECTIVO_FISICO           numeric(19,4) NOT NULL DEFAULT 0,
    CHEQUE_FISICO             numeric(19,4) NOT NULL DEFAULT 0,
    TC_FISICO                 numeric(19,4) NOT NULL DEFAULT 0,
    OTROS_FISICO              numeric(19,4) NOT NULL DEFAULT 0,
    GASTOS_ESPECIALES_FISICO  numeric(19,4) NOT NULL DEFAULT 0,
    OBSERVACION               varchar(255),
    DESCUADRE                 numeric(19,4) NOT NULL DEFAULT 0,
    USUARIO_LIQUIDACION       varchar(15)   NOT NULL,
    MONTO_RECIBO_DIA          numeric(19,4) NOT NULL DEFAULT 0,
    CONSTRAINT PK_GN_PUNTO_VENTA_CUADRE
        PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, CORRELATIVO_CUADRE),
    CONSTRAINT FK_GN_PUNTO_VENTA_CUADRE_PUNTO FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA)
        REFERENCES GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA),
    CONSTRAINT FK_GN_PUNTO_VENTA_CUADRE_MONEDA FOREIGN KEY (CODIGO_EMPRESA, CODIGO_MONEDA)
        REFERENCES GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA)
);
COMMENT ON TABLE GN_PUNTO_VENTA_CUADRE IS
    'Cuadres de caja de los puntos de venta recibidos en el fin de día, con los recibos del día en su moneda.';

CREATE TABLE GN_PUNTO_VENTA_DEPOSITO (
    CODIGO_EMPRESA         char(5)       NOT NULL,
    CODIGO_SUCURSAL        char(5)       NOT NULL,
    CODIGO_PUNTO_VENTA     char(5)       NOT NULL,
    CODIGO_MONEDA          char(5)       NOT NULL,
    CORRELATIVO_CUADRE     integer       NOT NULL,
    FECHA_LIQUIDACION      timestamp(0)  NOT NULL,
    CODIGO_BANCO           char(5)       NOT NULL DEFAULT ' ',
    CODIGO_CUENTA          char(5)       NOT NULL DEFAULT ' ',
    NUMERO_BOLETA          varchar(20)   NOT NULL DEFAULT ' ',
    MONTO_EFECTIVO         numeric(19,4) NOT NULL DEFAULT 0,
    MONTO_CHEQUES_PROPIOS  numeric(19,4) NOT NULL DEFAULT 0,
    MONTO_CHEQUES_OTROS    numeric(19,4) NOT NULL DEFAULT 0,
    TOTAL_DEPOSITO         numeric(19,4) NOT NULL DEFAULT 0,
    CONSTRAINT PK_GN_PUNTO_VENTA_DEPOSITO
        PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, CORRELATIVO_CUADRE),
    CONSTRAINT FK_GN_PUNTO_VENTA_DEPOSITO_CUADRE
        FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, CORRELATIVO_CUADRE)
        REFERENCES GN_PUNTO_VENTA_CUADRE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA,
                                          CORRELATIVO_CUADRE)
);
COMMENT ON TABLE GN_PUNTO_VENTA_DEPOSITO IS 'Depósito bancario de un cuadre de caja recibido en el fin de día.';

-- Goods a till took back, by a sale ('F', its till sequence) or on a voucher ('V', its number),
-- and the central return that entered them: each enters stock once.
CREATE TABLE FA_DEVOLUCION_PV (
    CODIGO_EMPRESA     char(5)     NOT NULL,
    CODIGO_SUCURSAL    char(5)     NOT NULL,
    NOMBRE_PC          varchar(63) NOT NULL,
    ORIGEN             char(1)     NOT NULL
        CONSTRAINT CK_FA_DEVOLUCION_PV_ORIGEN CHECK (ORIGEN IN ('F', 'V')),
    NUMERO             integer     NOT NULL,
    NUMERO_DEVOLUCION  integer     NOT NULL,
    CONSTRAINT PK_FA_DEVOLUCION_PV PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_PC, ORIGEN, NUMERO),
    CONSTRAINT FK_FA_DEVOLUCION_PV_DEVOLUCION FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION)
        REFERENCES FA_DEVOLUCION_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION)
);
COMMENT ON TABLE FA_DEVOLUCION_PV IS
    'Mercadería devuelta en una caja (F por una venta, V por un vale) y la devolución que la ingresó.';

-- The origin of a till's invoice: its point of sale, its till sequence and the count that took it
-- in (Null for the office's invoices).
ALTER TABLE FA_FACTURA_ENC
    ADD COLUMN CODIGO_PUNTO_VENTA char(5),
    ADD COLUMN SECUENCIA_INGRESO  integer,
    ADD COLUMN CORRELATIVO_CUADRE integer;
CREATE UNIQUE INDEX UX_FA_FACTURA_ENC_PUNTO_VENTA
    ON FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, SECUENCIA_INGRESO);

-- Every end-of-day set posted: a set is posted once.
CREATE TABLE GN_SINCRONIZACION_LOTE (
    ID_LOTE           uuid         NOT NULL,
    NOMBRE_PC         varchar(63)  NOT NULL,
    FECHA_REGISTRO    timestamp(0) NOT NULL DEFAULT localtimestamp(0),
    USUARIO_REGISTRO  varchar(63)  NOT NULL DEFAULT session_user,
    FILAS             jsonb        NOT NULL DEFAULT '{}',
    CONSTRAINT PK_GN_SINCRONIZACION_LOTE PRIMARY KEY (ID_LOTE)
);
COMMENT ON TABLE GN_SINCRONIZACION_LOTE IS
    'Lotes de fin de día registrados: máquina, fecha, usuario y filas por tabla.';

-- The customers of the set being posted: the till's code for a tax number and the central code it
-- became, for the procedures that follow the customers'.
CREATE UNLOGGED TABLE TM_FA_CLIENTE_MAPA (
    CODIGO_EMPRESA  char(5)     NOT NULL,
    NIT_CLIENTE     varchar(25) NOT NULL,
    CODIGO_PV       integer     NOT NULL,
    CODIGO_CLIENTE  integer,
    CONSTRAINT PK_TM_FA_CLIENTE_MAPA PRIMARY KEY (CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_PV)
);
