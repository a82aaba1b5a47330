-- Posting of invoices: the cost of sale of each line, where the goods of a posted invoice left
-- from (warehouse and location), and the day summary of sales per product and salesperson. All
-- written by the posting and cancelling routines (rutinas/862_fa_facturacion.sql) only.

-- Cost of sale of a line, in the base currency: per stock unit and for the whole line.
ALTER TABLE FA_FACTURA_DET
    ADD COLUMN COSTO_ST    numeric(20,10) NOT NULL DEFAULT 0,
    ADD COLUMN COSTO_TOTAL numeric(30,10) NOT NULL DEFAULT 0;

-- Costs are read through the routines only, as every cost (950_derechos.sql): the users keep the
-- other columns.
REVOKE SELECT ON FA_FACTURA_DET FROM qev_usuarios, qev_administradores;
GRANT SELECT (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO,
              CANTIDAD_UM, CANTIDAD_ST, DEVUELTO_ST, PRECIO_UM, DESCUENTO_PRODUCTO, PRECIO_UM_NETO, PRECIO_UM_IVA,
              VALOR_BRUTO, VALOR_DESCUENTO_P, VALOR_DESCUENTO_C, VALOR_NETO, VALOR_IVA, VALOR_TOTAL)
    ON FA_FACTURA_DET TO qev_usuarios, qev_administradores;

-- The goods of an invoice by warehouse and location: what its posting took out of each, in the
-- line's unit and in the stock unit. Cancelling puts them back there.
CREATE TABLE FA_FACTURA_RESERVA (
    CODIGO_EMPRESA   char(5)       NOT NULL,
    CODIGO_SUCURSAL  char(5)       NOT NULL,
    CODIGO_SERIE     char(3)       NOT NULL,
    NUMERO_FACTURA   integer       NOT NULL,
    CODIGO_BODEGA    char(5)       NOT NULL,
    CODIGO_UBICA     char(10)      NOT NULL,
    CODIGO_PRODUCTO  char(30)      NOT NULL,
    CODIGO_UM        char(5)       NOT NULL,
    RESERVA_UM       numeric(15,5) NOT NULL,
    RESERVA_ST       numeric(15,5) NOT NULL,
    CONSTRAINT PK_FA_FACTURA_RESERVA PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA,
                                                  CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM),
    CONSTRAINT FK_FA_FACTURA_RESERVA_ENC FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA)
        REFERENCES FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA)
        ON DELETE CASCADE ON UPDATE CASCADE,
    CONSTRAINT FK_FA_FACTURA_RESERVA_UBICACION FOREIGN KEY (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA)
        REFERENCES IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA),
    CONSTRAINT FK_FA_FACTURA_RESERVA_UM FOREIGN KEY (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM)
        REFERENCES IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM)
);
COMMENT ON TABLE FA_FACTURA_RESERVA IS
    'Despacho de las facturas: cantidad de cada producto y unidad tomada de cada bodega y ubicación.';
CREATE INDEX IX_FA_FACTURA_RESERVA_UBICACION ON FA_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA);
CREATE INDEX IX_FA_FACTURA_RESERVA_UM ON FA_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM);

-- Sales of each day per branch, origin, product and salesperson, in the base currency (the net
-- also in dollars), with their cost; returns add theirs later.
CREATE TABLE FA_RESUMENDIA_PR (
    CODIGO_EMPRESA        char(5)        NOT NULL,
    CODIGO_SUCURSAL       char(5)        NOT NULL,
    FECHA_RESUMEN         date           NOT NULL,
    ORIGEN                char(2)        NOT NULL,
    CODIGO_PRODUCTO       char(30)       NOT NULL,
    CODIGO_VENDEDOR       char(5)        NOT NULL,
    CANTIDAD_ST           numeric(19,5)  NOT NULL DEFAULT 0,
    VALOR_BRUTO           numeric(19,4)  NOT NULL DEFAULT 0,
    VALOR_DESCUENTO       numeric(19,4)  NOT NULL DEFAULT 0,
    VALOR_NETO            numeric(19,4)  NOT NULL DEFAULT 0,
    VALOR_IVA             numeric(19,4)  NOT NULL DEFAULT 0,
    VALOR_TOTAL           numeric(19,4)  NOT NULL DEFAULT 0,
    VALOR_NETO_DOLAR      numeric(19,4)  NOT NULL DEFAULT 0,
    COSTO_VENTA           numeric(30,10) NOT NULL DEFAULT 0,
    CANTIDAD_DEVUELTA_ST  numeric(19,5)  NOT NULL DEFAULT 0,
    VALOR_DEVUELTO        numeric(19,4)  NOT NULL DEFAULT 0,
    CONSTRAINT PK_FA_RESUMENDIA_PR PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_RESUMEN, ORIGEN, CODIGO_PRODUCTO,
                                                CODIGO_VENDEDOR),
    CONSTRAINT FK_FA_RESUMENDIA_PR_SUCURSAL FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL)
        REFERENCES GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL),
    CONSTRAINT FK_FA_RESUMENDIA_PR_PRODUCTO FOREIGN KEY (CODIGO_EMPRESA, CODIGO_PRODUCTO)
        REFERENCES IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO),
    CONSTRAINT FK_FA_RESUMENDIA_PR_VENDEDOR FOREIGN KEY (CODIGO_EMPRESA, CODIGO_VENDEDOR)
        REFERENCES GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR)
);
COMMENT ON TABLE FA_RESUMENDIA_PR IS
    'Resumen diario de ventas por sucursal, origen, producto y vendedor, en moneda base, con su costo de venta.';
CREATE INDEX IX_FA_RESUMENDIA_PR_PRODUCTO ON FA_RESUMENDIA_PR (CODIGO_EMPRESA, CODIGO_PRODUCTO);
CREATE INDEX IX_FA_RESUMENDIA_PR_VENDEDOR ON FA_RESUMENDIA_PR (CODIGO_EMPRESA, CODIGO_VENDEDOR);

-- The cost of sale is a cost: outside the users' columns.
REVOKE SELECT ON FA_RESUMENDIA_PR FROM qev_usuarios, qev_administradores;
GRANT SELECT (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_RESUMEN, ORIGEN, CODIGO_PRODUCTO, CODIGO_VENDEDOR, CANTIDAD_ST,
              VALOR_BRUTO, VALOR_DESCUENTO, VALOR_NETO, VALOR_IVA, VALOR_TOTAL, VALOR_NETO_DOLAR, CANTIDAD_DEVUELTA_ST,
              VALOR_DEVUELTO)
    ON FA_RESUMENDIA_PR TO qev_usuarios, qev_administradores;

