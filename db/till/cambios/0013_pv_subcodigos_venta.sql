-- The variants (sub-codes) of a till sale's lines, of the goods it took back and of its
-- reservations. No till window fills them yet: the end of day sends them as they are (empty).
-- They go with their sale.

CREATE TABLE PV_FACTURA_DET_SUBCODIGO (
    CODIGO_EMPRESA      char(5)       NOT NULL,
    CODIGO_SUCURSAL     char(5)       NOT NULL,
    SECUENCIA_INGRESO   integer       NOT NULL,
    CODIGO_PRODUCTO     char(30)      NOT NULL,
    CODIGO_UM           char(5)       NOT NULL,
    SUBCODIGO_PRODUCTO  char(25)      NOT NULL,
    CANTIDAD_UM         numeric(15,5) NOT NULL
        CONSTRAINT CK_PV_FACTURA_DET_SUBCODIGO_CANTIDAD CHECK (CANTIDAD_UM > 0),
    CONSTRAINT PK_PV_FACTURA_DET_SUBCODIGO PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO,
                                                        CODIGO_PRODUCTO, CODIGO_UM, SUBCODIGO_PRODUCTO),
    CONSTRAINT FK_PV_FACTURA_DET_SUBCODIGO_DET FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO,
                                                            CODIGO_PRODUCTO, CODIGO_UM)
        REFERENCES PV_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM)
        ON DELETE CASCADE
);
COMMENT ON TABLE PV_FACTURA_DET_SUBCODIGO IS 'Subcódigos (variantes) de una línea de venta de la caja y su cantidad.';

CREATE TABLE PV_FACTURA_DEVOLUCION_SUBCODIGO (
    CODIGO_EMPRESA      char(5)       NOT NULL,
    CODIGO_SUCURSAL     char(5)       NOT NULL,
    SECUENCIA_INGRESO   integer       NOT NULL,
    CODIGO_PRODUCTO     char(30)      NOT NULL,
    CODIGO_UM           char(5)       NOT NULL,
    CODIGO_BODEGA       char(5)       NOT NULL,
    CODIGO_UBICA        char(10)      NOT NULL,
    SUBCODIGO_PRODUCTO  char(25)      NOT NULL,
    CANTIDAD_UM         numeric(15,5) NOT NULL
        CONSTRAINT CK_PV_FACTURA_DEVOLUCION_SUBCODIGO_CANTIDAD CHECK (CANTIDAD_UM > 0),
    CONSTRAINT PK_PV_FACTURA_DEVOLUCION_SUBCODIGO PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO,
                                                               CODIGO_PRODUCTO, CODIGO_UM, CODIGO_BODEGA,
                                                               CODIGO_UBICA, SUBCODIGO_PRODUCTO),
    CONSTRAINT FK_PV_FACTURA_DEVOLUCION_SUBCODIGO_DEV FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO,
                                                                   CODIGO_PRODUCTO, CODIGO_UM, CODIGO_BODEGA, CODIGO_UBICA)
        REFERENCES PV_FACTURA_DEVOLUCION (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO,
                                          CODIGO_UM, CODIGO_BODEGA, CODIGO_UBICA)
        ON DELETE CASCADE
);
COMMENT ON TABLE PV_FACTURA_DEVOLUCION_SUBCODIGO IS
    'Subcódigos (variantes) de la mercadería recibida en devolución como pago de una venta de la caja.';

CREATE TABLE PV_FACTURA_RESERVA_SUBCODIGO (
    CODIGO_EMPRESA      char(5)       NOT NULL,
    CODIGO_SUCURSAL     char(5)       NOT NULL,
    SECUENCIA_INGRESO   integer       NOT NULL,
    CODIGO_BODEGA       char(5)       NOT NULL,
    CODIGO_UBICA        char(10)      NOT NULL,
    CODIGO_PRODUCTO     char(30)      NOT NULL,
    CODIGO_UM           char(5)       NOT NULL,
    SUBCODIGO_PRODUCTO  char(25)      NOT NULL,
    RESERVA_UM          numeric(15,5) NOT NULL,
    RESERVA_ST          numeric(15,5) NOT NULL,
    CONSTRAINT PK_PV_FACTURA_RESERVA_SUBCODIGO PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO,
                                                            CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO,
                                                            CODIGO_UM, SUBCODIGO_PRODUCTO),
    CONSTRAINT FK_PV_FACTURA_RESERVA_SUBCODIGO_RESERVA FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO,
                                                                    CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO,
                                                                    CODIGO_UM)
        REFERENCES PV_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA,
                                       CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM)
        ON DELETE CASCADE
);
COMMENT ON TABLE PV_FACTURA_RESERVA_SUBCODIGO IS
    'Subcódigos (variantes) de las reservas de mercadería de una venta de la caja.';
