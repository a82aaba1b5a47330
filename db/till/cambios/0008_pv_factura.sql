-- The till's sales: pending orders that become invoices, with their lines, device discount,
-- remarks and stock reservations; and the reloaded copies the sale reads (associated products,
-- customers' discount devices, stock of the warehouses and locations). The reloaded copies are
-- emptied and loaded again by the synchroniser: no foreign key points at or among them, nor from
-- the sales into them. The sales' children go with their header.

CREATE TABLE PV_PRODUCTO_ASOCIADO (
    CODIGO_EMPRESA     char(5)       NOT NULL,
    CODIGO_PRODUCTO    char(30)      NOT NULL,
    PRODUCTO_ASOCIADO  char(30)      NOT NULL,
    CANTIDAD_ASOCIADA  numeric(15,5),
    CODIGO_UM          char(5),
    CONSTRAINT PK_PV_PRODUCTO_ASOCIADO PRIMARY KEY (CODIGO_EMPRESA, CODIGO_PRODUCTO, PRODUCTO_ASOCIADO)
);
COMMENT ON TABLE PV_PRODUCTO_ASOCIADO IS
    'Productos que acompañan a otro en la venta: cantidad fija o (nula) la del producto; unidad propia o (nula) la del producto.';

CREATE TABLE PV_CLIENTE_DESCUENTO (
    CODIGO_EMPRESA     char(5)      NOT NULL,
    CODIGO_CLIENTE     integer      NOT NULL,
    CODIGO_DESCUENTO   varchar(80)  NOT NULL,
    TIPO_DISPOSITIVO   char(1)      NOT NULL
        CONSTRAINT CK_PV_CLIENTE_DESCUENTO_TIPO CHECK (TIPO_DISPOSITIVO IN ('B', 'H')),
    MANO_HUELLA        char(1)
        CONSTRAINT CK_PV_CLIENTE_DESCUENTO_MANO CHECK (MANO_HUELLA IN ('D', 'I')),
    DEDO_HUELLA        char(1)
        CONSTRAINT CK_PV_CLIENTE_DESCUENTO_DEDO CHECK (DEDO_HUELLA IN ('P', 'I', 'M', 'A', 'N')),
    DESCUENTO_CLIENTE  numeric(6,3) NOT NULL
        CONSTRAINT CK_PV_CLIENTE_DESCUENTO_PORCENTAJE CHECK (DESCUENTO_CLIENTE BETWEEN 0 AND 999.999),
    CONSTRAINT PK_PV_CLIENTE_DESCUENTO PRIMARY KEY (CODIGO_EMPRESA, CODIGO_DESCUENTO)
);
COMMENT ON TABLE PV_CLIENTE_DESCUENTO IS
    'Dispositivos de descuento de los clientes (B tarjeta de barras, H huella) y su porcentaje.';

-- Stock in the stock unit: available, reserved, in transit.
CREATE TABLE PV_BODEGA_PRODUCTO (
    CODIGO_EMPRESA   char(5)       NOT NULL,
    CODIGO_BODEGA    char(5)       NOT NULL,
    CODIGO_PRODUCTO  char(30)      NOT NULL,
    DISPONIBLE_BP    numeric(18,5) NOT NULL DEFAULT 0,
    RESERVA_BP       numeric(18,5) NOT NULL DEFAULT 0,
    TRANSITO_BP      numeric(18,5) NOT NULL DEFAULT 0,
    CONSTRAINT PK_PV_BODEGA_PRODUCTO PRIMARY KEY (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO)
);
COMMENT ON TABLE PV_BODEGA_PRODUCTO IS 'Copia de la existencia por bodega y producto (unidad de stock).';

CREATE TABLE PV_UBICACION_PRODUCTO (
    CODIGO_EMPRESA   char(5)       NOT NULL,
    CODIGO_BODEGA    char(5)       NOT NULL,
    CODIGO_UBICA     char(10)      NOT NULL,
    CODIGO_PRODUCTO  char(30)      NOT NULL,
    DISPONIBLE_UP    numeric(18,5) NOT NULL DEFAULT 0,
    RESERVA_UP       numeric(18,5) NOT NULL DEFAULT 0,
    TRANSITO_UP      numeric(18,5) NOT NULL DEFAULT 0,
    CONSTRAINT PK_PV_UBICACION_PRODUCTO PRIMARY KEY (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO)
);
COMMENT ON TABLE PV_UBICACION_PRODUCTO IS 'Copia de la existencia por ubicación y producto (unidad de stock).';

-- A sale: 'P' pending order, 'F' invoiced (numbered by its series), 'X' cancelled. Totals, rates,
-- IVA and the payment sums are the database's.
CREATE TABLE PV_FACTURA_ENC (
    CODIGO_EMPRESA           char(5)       NOT NULL,
    CODIGO_SUCURSAL          char(5)       NOT NULL,
    SECUENCIA_INGRESO        integer       NOT NULL
        CONSTRAINT CK_PV_FACTURA_ENC_SECUENCIA CHECK (SECUENCIA_INGRESO > 0),
    CODIGO_PUNTO_VENTA       char(5),
    FECHA_FACTURA            date          NOT NULL,
    ESTADO_FACTURA           char(1)       NOT NULL DEFAULT 'P'
        CONSTRAINT CK_PV_FACTURA_ENC_ESTADO CHECK (ESTADO_FACTURA IN ('P', 'F', 'X')),
    CODIGO_SERIE             char(3),
    NUMERO_FACTURA           integer,
    PORCENTAJE_IVA           numeric(6,3)  NOT NULL DEFAULT 0,
    DESCUENTO_CLIENTE        numeric(6,3)  NOT NULL DEFAULT 0,
    DESCUENTO_DISPOSITIVO    numeric(6,3)  NOT NULL DEFAULT 0,
    DESCUENTO_TRANSACCION    numeric(6,3)  NOT NULL DEFAULT 0,
    NIT_CLIENTE              varchar(25)   NOT NULL,
    CODIGO_CLIENTE           integer       NOT NULL DEFAULT 0,
    CODIGO_NIVEL_PRECIO      char(5),
    CODIGO_VENDEDOR          char(5)       NOT NULL,
    CODIGO_MONEDA            char(5)       NOT NULL,
    TASA_CLIENTE             numeric(13,7) NOT NULL DEFAULT 1,
    TASA_MONEDA_BASE         numeric(13,7) NOT NULL DEFAULT 1,
    TASA_DOLAR               numeric(13,7) NOT NULL DEFAULT 1,
    NOMBRE_FACTURA           varchar(80),
    DIRECCION_FACTURA        varchar(80),
    MONTO_BRUTO              numeric(19,4) NOT NULL DEFAULT 0,
    MONTO_DESCUENTO_P        numeric(19,4) NOT NULL DEFAULT 0,
    MONTO_DESCUENTO_C        numeric(19,4) NOT NULL DEFAULT 0,
    MONTO_NETO               numeric(19,4) NOT NULL DEFAULT 0,
    MONTO_IVA                numeric(19,4) NOT NULL DEFAULT 0,
    MONTO_TOTAL              numeric(19,4) NOT NULL DEFAULT 0,
    MONTO_EFECTIVO           numeric(19,4) NOT NULL DEFAULT 0,
    MONTO_CHEQUE             numeric(19,4) NOT NULL DEFAULT 0,
    MONTO_TC                 numeric(19,4) NOT NULL DEFAULT 0,
    MONTO_OTROS              numeric(19,4) NOT NULL DEFAULT 0,
    MONTO_DEVOLUCION         numeric(19,4) NOT NULL DEFAULT 0,
    FECHA_CREACION           timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
    USUARIO_CREACION         varchar(15)   NOT NULL DEFAULT CAST(lower(session_user) AS varchar(15)),
    USUARIO_AUTORIZACION     varchar(15),
    FECHA_AUTORIZACION       timestamp(0),
    USUARIO_CANCELO          varchar(15),
    FECHA_CANCELO            timestamp(0),
    VALOR_MOTIVO             char(5),
    OBS_CANCELACION          varchar(255),
    CORR_IMPRESION           integer       NOT NULL DEFAULT 0,
    CORRELATIVO_CUADRE       integer,
    CORRELATIVO_CUADRE_ANUL  integer,
    ACTUALIZADO_A_CENTRAL    smallint      NOT NULL DEFAULT 0
        CONSTRAINT CK_PV_FACTURA_ENC_ACTUALIZADO CHECK (ACTUALIZADO_A_CENTRAL IN (0, 1)),
    CONSTRAINT CK_PV_FACTURA_ENC_DESCUENTOS
        CHECK (DESCUENTO_CLIENTE BETWEEN 0 AND 100 AND DESCUENTO_DISPOSITIVO BETWEEN 0 AND 100
               AND DESCUENTO_TRANSACCION BETWEEN 0 AND 100),
    CONSTRAINT CK_PV_FACTURA_ENC_NUMERADA CHECK ((CODIGO_SERIE IS NULL) = (NUMERO_FACTURA IS NULL)),
    CONSTRAINT PK_PV_FACTURA_ENC PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO)
);
CREATE UNIQUE INDEX UX_PV_FACTURA_ENC_NUMERO ON PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA)
    WHERE NUMERO_FACTURA IS NOT NULL;
CREATE INDEX IX_PV_FACTURA_ENC_FECHA ON PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_FACTURA);
COMMENT ON TABLE PV_FACTURA_ENC IS
    'Transacciones de venta de la caja: P pedido pendiente, F facturada, X anulada; montos en la moneda del documento.';

CREATE TABLE PV_FACTURA_DET (
    CODIGO_EMPRESA      char(5)       NOT NULL,
    CODIGO_SUCURSAL     char(5)       NOT NULL,
    SECUENCIA_INGRESO   integer       NOT NULL,
    CODIGO_PRODUCTO     char(30)      NOT NULL,
    CODIGO_UM           char(5)       NOT NULL,
    CORR_INGRESO        integer       NOT NULL,
    CANTIDAD_UM         numeric(15,5) NOT NULL
        CONSTRAINT CK_PV_FACTURA_DET_CANTIDAD CHECK (CANTIDAD_UM > 0),
    CANTIDAD_ST         numeric(15,5) NOT NULL DEFAULT 0,
    RESERVA_ST          numeric(15,5) NOT NULL DEFAULT 0,
    PRECIO_UM           numeric(19,4) NOT NULL DEFAULT 0,
    DESCUENTO_PRODUCTO  numeric(6,3)  NOT NULL DEFAULT 0,
    PRECIO_UM_NETO      numeric(19,4) NOT NULL DEFAULT 0,
    PRECIO_UM_IVA       numeric(19,4) NOT NULL DEFAULT 0,
    VALOR_BRUTO         numeric(19,4) NOT NULL DEFAULT 0,
    VALOR_DESCUENTO_P   numeric(19,4) NOT NULL DEFAULT 0,
    VALOR_DESCUENTO_C   numeric(19,4) NOT NULL DEFAULT 0,
    VALOR_NETO          numeric(19,4) NOT NULL DEFAULT 0,
    VALOR_IVA           numeric(19,4) NOT NULL DEFAULT 0,
    VALOR_TOTAL         numeric(19,4) NOT NULL DEFAULT 0,
    CONSTRAINT PK_PV_FACTURA_DET PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM),
    CONSTRAINT UQ_PV_FACTURA_DET_CORR UNIQUE (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CORR_INGRESO),
    CONSTRAINT FK_PV_FACTURA_DET_ENC FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO)
        REFERENCES PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO) ON DELETE CASCADE
);
COMMENT ON TABLE PV_FACTURA_DET IS
    'Líneas de una transacción de la caja: un producto en una unidad, con sus precios, valores y lo reservado (unidad de stock).';

CREATE TABLE PV_FACTURA_DESCUENTO (
    CODIGO_EMPRESA     char(5)     NOT NULL,
    CODIGO_SUCURSAL    char(5)     NOT NULL,
    SECUENCIA_INGRESO  integer     NOT NULL,
    CODIGO_DESCUENTO   varchar(80) NOT NULL,
    CONSTRAINT PK_PV_FACTURA_DESCUENTO PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO),
    CONSTRAINT FK_PV_FACTURA_DESCUENTO_ENC FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO)
        REFERENCES PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO) ON DELETE CASCADE
);
COMMENT ON TABLE PV_FACTURA_DESCUENTO IS 'Dispositivo de descuento (tarjeta o huella) aplicado en una transacción de la caja.';

-- The remarks as the form's rich text (Qt HTML).
CREATE TABLE PV_FACTURA_OBS (
    CODIGO_EMPRESA       char(5) NOT NULL,
    CODIGO_SUCURSAL      char(5) NOT NULL,
    SECUENCIA_INGRESO    integer NOT NULL,
    OBSERVACION_FACTURA  text    NOT NULL,
    CONSTRAINT PK_PV_FACTURA_OBS PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO),
    CONSTRAINT FK_PV_FACTURA_OBS_ENC FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO)
        REFERENCES PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO) ON DELETE CASCADE
);
COMMENT ON TABLE PV_FACTURA_OBS IS 'Observaciones de una transacción de la caja (texto enriquecido).';

-- Goods set aside for an order, by warehouse and location, in a unit of the product; UM_SOLICITADA
-- is the unit of the line the reservation serves.
CREATE TABLE PV_FACTURA_RESERVA (
    CODIGO_EMPRESA     char(5)       NOT NULL,
    CODIGO_SUCURSAL    char(5)       NOT NULL,
    SECUENCIA_INGRESO  integer       NOT NULL,
    CODIGO_BODEGA      char(5)       NOT NULL,
    CODIGO_UBICA       char(10)      NOT NULL,
    CODIGO_PRODUCTO    char(30)      NOT NULL,
    CODIGO_UM          char(5)       NOT NULL,
    UM_SOLICITADA      char(5)       NOT NULL,
    RESERVA_UM         numeric(15,5) NOT NULL,
    RESERVA_ST         numeric(15,5) NOT NULL,
    CONSTRAINT PK_PV_FACTURA_RESERVA PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA,
                                                  CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM),
    CONSTRAINT FK_PV_FACTURA_RESERVA_ENC FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO)
        REFERENCES PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO) ON DELETE CASCADE
);
CREATE INDEX IX_PV_FACTURA_RESERVA_LINEA ON PV_FACTURA_RESERVA
    (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, UM_SOLICITADA);
COMMENT ON TABLE PV_FACTURA_RESERVA IS
    'Reservas de mercadería de una transacción por bodega, ubicación y unidad; UM_SOLICITADA la unidad de la línea.';
