-- The till's local copies of the commercial catalogues, its customers and the defaults of new
-- customers. The synchroniser empties and reloads all of them at the start of day, so no foreign
-- key points at, among or out of them: a parent's save deletes its children itself. Types are
-- those of the central twins the synchroniser copies from; no check is stricter than the twin's.

CREATE TABLE PV_BANCO (
    CODIGO_EMPRESA     char(5)     NOT NULL,
    CODIGO_BANCO       char(5)     NOT NULL,
    DESCRIPCION_BANCO  varchar(80) NOT NULL,
    CONSTRAINT PK_PV_BANCO PRIMARY KEY (CODIGO_EMPRESA, CODIGO_BANCO)
);
COMMENT ON TABLE PV_BANCO IS 'Bancos de la empresa en el punto de venta.';

CREATE TABLE PV_BANCO_CUENTA (
    CODIGO_EMPRESA  char(5)     NOT NULL,
    CODIGO_BANCO    char(5)     NOT NULL,
    CODIGO_CUENTA   char(5)     NOT NULL,
    NUMERO_CUENTA   varchar(20) NOT NULL,
    NOMBRE_CUENTA   varchar(80) NOT NULL,
    CODIGO_MONEDA   char(5)     NOT NULL,
    CONSTRAINT PK_PV_BANCO_CUENTA PRIMARY KEY (CODIGO_EMPRESA, CODIGO_BANCO, CODIGO_CUENTA)
);
COMMENT ON TABLE PV_BANCO_CUENTA IS 'Cuentas de la empresa en cada banco, con su moneda.';

-- ANFAC the cancellation of an invoice, ESTME the state of goods handed back; the other types are
-- the central twin's.
CREATE TABLE PV_MOTIVO (
    CODIGO_EMPRESA      char(5)     NOT NULL,
    TIPO_MOTIVO         char(5)     NOT NULL
        CONSTRAINT CK_PV_MOTIVO_TIPO
        CHECK (TIPO_MOTIVO IN ('TRASB', 'TOMAF', 'SOLVT', 'ANFAC', 'ANDEV', 'ESTME')),
    VALOR_MOTIVO        char(5)     NOT NULL,
    DESCRIPCION_MOTIVO  varchar(80) NOT NULL,
    CONSTRAINT PK_PV_MOTIVO PRIMARY KEY (CODIGO_EMPRESA, TIPO_MOTIVO, VALOR_MOTIVO)
);
COMMENT ON TABLE PV_MOTIVO IS 'Motivos de los sucesos del punto de venta, por tipo de suceso.';

-- USUARIO is the salesperson's login, lower case like every login: the sale proposes the
-- salesperson of session_user.
CREATE TABLE PV_VENDEDOR (
    CODIGO_EMPRESA   char(5)     NOT NULL,
    CODIGO_VENDEDOR  char(5)     NOT NULL,
    NOMBRE_VENDEDOR  varchar(80) NOT NULL,
    USUARIO          varchar(15),
    CONSTRAINT PK_PV_VENDEDOR PRIMARY KEY (CODIGO_EMPRESA, CODIGO_VENDEDOR)
);
CREATE INDEX IX_PV_VENDEDOR_USUARIO ON PV_VENDEDOR (CODIGO_EMPRESA, USUARIO);
COMMENT ON TABLE PV_VENDEDOR IS 'Vendedores de la empresa y el login con el que venden en la caja.';

-- Special kinds: M another currency (CODIGO_MONEDA), R cash receipt, V vouchers.
CREATE TABLE PV_OTRO_TIPO_PAGO (
    CODIGO_EMPRESA               char(5)     NOT NULL,
    CODIGO_TIPO_PAGO             char(5)     NOT NULL,
    DESCRIPCION_CORTA_TIPO_PAGO  varchar(20),
    TIPO_COL1                    char(1)     NOT NULL
        CONSTRAINT CK_PV_OTRO_TIPO_PAGO_TIPO1 CHECK (TIPO_COL1 IN ('C', 'N', 'F')),
    TITULO_COL1                  varchar(15) NOT NULL,
    TIPO_COL2                    char(1)
        CONSTRAINT CK_PV_OTRO_TIPO_PAGO_TIPO2 CHECK (TIPO_COL2 IN ('C', 'N', 'F')),
    TITULO_COL2                  varchar(15),
    TIPO_COL3                    char(1)
        CONSTRAINT CK_PV_OTRO_TIPO_PAGO_TIPO3 CHECK (TIPO_COL3 IN ('C', 'N', 'F')),
    TITULO_COL3                  varchar(15),
    TIPO_COL4                    char(1)
        CONSTRAINT CK_PV_OTRO_TIPO_PAGO_TIPO4 CHECK (TIPO_COL4 IN ('C', 'N', 'F')),
    TITULO_COL4                  varchar(15),
    TIPO_PAGO_ESPECIAL           char(1)
        CONSTRAINT CK_PV_OTRO_TIPO_PAGO_ESPECIAL CHECK (TIPO_PAGO_ESPECIAL IN ('M', 'R', 'V')),
    CODIGO_MONEDA                char(5),
    CONSTRAINT PK_PV_OTRO_TIPO_PAGO PRIMARY KEY (CODIGO_EMPRESA, CODIGO_TIPO_PAGO)
);
COMMENT ON TABLE PV_OTRO_TIPO_PAGO IS
    'Otros tipos de pago de la caja: datos a solicitar y tipo especial (M otra moneda, R recibo, V vales).';

CREATE TABLE PV_NIVEL_PRECIO (
    CODIGO_EMPRESA            char(5)       NOT NULL,
    CODIGO_NIVEL_PRECIO       char(5)       NOT NULL,
    DESCRIPCION_NIVEL_PRECIO  varchar(80)   NOT NULL,
    JERARQUIA_NIVEL           smallint      NOT NULL
        CONSTRAINT CK_PV_NIVEL_PRECIO_JERARQUIA CHECK (JERARQUIA_NIVEL BETWEEN 0 AND 255),
    CANTIDAD_INICIAL          numeric(15,5),
    CANTIDAD_FINAL            numeric(15,5),
    CONSTRAINT PK_PV_NIVEL_PRECIO PRIMARY KEY (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO)
);
COMMENT ON TABLE PV_NIVEL_PRECIO IS
    'Niveles de precio de la caja, por jerarquía (menor = mejor) y rango de cantidades.';

CREATE TABLE PV_PRODUCTO (
    CODIGO_EMPRESA          char(5)      NOT NULL,
    CODIGO_PRODUCTO         char(30)     NOT NULL,
    DESCRIPCION_PRODUCTO    varchar(80)  NOT NULL,
    CODIGO_BARRAS           varchar(30),
    COD_PRODUCTO_PROVEEDOR  varchar(30),
    DECIMALES_CANTIDAD      smallint     NOT NULL
        CONSTRAINT CK_PV_PRODUCTO_DECIMALES_CANTIDAD CHECK (DECIMALES_CANTIDAD BETWEEN 0 AND 255),
    DECIMALES_PRECIO        smallint     NOT NULL
        CONSTRAINT CK_PV_PRODUCTO_DECIMALES_PRECIO CHECK (DECIMALES_PRECIO BETWEEN 0 AND 255),
    EXENTO_IVA              char(1)
        CONSTRAINT CK_PV_PRODUCTO_EXENTO CHECK (EXENTO_IVA IN ('S', 'N')),
    DESCUENTO_PRODUCTO      numeric(6,3),
    TIPO_PRODUCTO           char(1)
        CONSTRAINT CK_PV_PRODUCTO_TIPO CHECK (TIPO_PRODUCTO IN ('P', 'S')),
    CONSTRAINT PK_PV_PRODUCTO PRIMARY KEY (CODIGO_EMPRESA, CODIGO_PRODUCTO)
);
-- The sale looks products up by barcode and by the supplier's code as well as by their own.
CREATE INDEX IX_PV_PRODUCTO_BARRAS ON PV_PRODUCTO (CODIGO_EMPRESA, CODIGO_BARRAS);
CREATE INDEX IX_PV_PRODUCTO_COD_PROVEEDOR ON PV_PRODUCTO (CODIGO_EMPRESA, COD_PRODUCTO_PROVEEDOR);
COMMENT ON TABLE PV_PRODUCTO IS
    'Productos de la caja: códigos, decimales de cantidad y precio, exención, descuento y naturaleza (P producto, S servicio).';

-- A quantity in a unit times FACTOR_CONVERSION is the quantity in the stock unit.
CREATE TABLE PV_PRODUCTO_UM (
    CODIGO_EMPRESA     char(5)       NOT NULL,
    CODIGO_PRODUCTO    char(30)      NOT NULL,
    CODIGO_UM          char(5)       NOT NULL,
    DESCRIPCION_UM     varchar(80)   NOT NULL,
    FACTOR_CONVERSION  numeric(15,5) NOT NULL
        CONSTRAINT CK_PV_PRODUCTO_UM_FACTOR CHECK (FACTOR_CONVERSION >= 0),
    CONSTRAINT PK_PV_PRODUCTO_UM PRIMARY KEY (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM)
);
COMMENT ON TABLE PV_PRODUCTO_UM IS 'Unidades de medida de un producto de la caja y su factor de conversión.';

-- BODEGA_DEL_PUNTO 1: a warehouse the sale and the return vouchers offer.
CREATE TABLE PV_BODEGA (
    CODIGO_EMPRESA      char(5)     NOT NULL,
    CODIGO_BODEGA       char(5)     NOT NULL,
    DESCRIPCION_BODEGA  varchar(80) NOT NULL,
    RESPONSABLE_BODEGA  varchar(80),
    CODIGO_BARRAS       varchar(30),
    BODEGA_DEL_PUNTO    smallint    NOT NULL DEFAULT 0
        CONSTRAINT CK_PV_BODEGA_DEL_PUNTO CHECK (BODEGA_DEL_PUNTO IN (0, 1)),
    CONSTRAINT PK_PV_BODEGA PRIMARY KEY (CODIGO_EMPRESA, CODIGO_BODEGA)
);
COMMENT ON TABLE PV_BODEGA IS 'Bodegas de la caja; BODEGA_DEL_PUNTO = 1 las del punto de venta.';

CREATE TABLE PV_UBICACION (
    CODIGO_EMPRESA     char(5)     NOT NULL,
    CODIGO_BODEGA      char(5)     NOT NULL,
    CODIGO_UBICA       char(10)    NOT NULL,
    DESCRIPCION_UBICA  varchar(80) NOT NULL,
    CODIGO_BARRAS      varchar(30),
    CONSTRAINT PK_PV_UBICACION PRIMARY KEY (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA)
);
COMMENT ON TABLE PV_UBICACION IS 'Ubicaciones dentro de una bodega de la caja.';

CREATE TABLE PV_LISTA_PRECIO (
    CODIGO_EMPRESA       char(5)       NOT NULL,
    CODIGO_PRODUCTO      char(30)      NOT NULL,
    CODIGO_UM            char(5)       NOT NULL,
    CODIGO_MONEDA        char(5)       NOT NULL,
    CODIGO_NIVEL_PRECIO  char(5)       NOT NULL,
    PRECIO_VENTA         numeric(19,4) NOT NULL
        CONSTRAINT CK_PV_LISTA_PRECIO_PRECIO CHECK (PRECIO_VENTA >= 0),
    CONSTRAINT PK_PV_LISTA_PRECIO
        PRIMARY KEY (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO)
);
COMMENT ON TABLE PV_LISTA_PRECIO IS 'Precio de venta por producto, unidad, moneda y nivel de precio en la caja.';

-- Customers of the till, keyed by their tax number: those added at the till carry code 0.
-- ACTUALIZAR_REGISTRO = 1 marks the rows the synchroniser sends to the central database.
CREATE TABLE PV_CLIENTE (
    CODIGO_EMPRESA       char(5)      NOT NULL,
    NIT_CLIENTE          varchar(25)  NOT NULL,
    CODIGO_CLIENTE       integer      NOT NULL DEFAULT 0,
    NOMBRE_FACTURA       varchar(80),
    DIRECCION_FACTURA    varchar(80),
    TELEFONO_CLIENTE     varchar(30),
    EXENTO_IVA           char(1)
        CONSTRAINT CK_PV_CLIENTE_EXENTO CHECK (EXENTO_IVA IN ('S', 'N')),
    IVA_EN_PRECIO        char(1)
        CONSTRAINT CK_PV_CLIENTE_IVA_PRECIO CHECK (IVA_EN_PRECIO IN ('S', 'N')),
    DESCUENTO_CLIENTE    numeric(6,3),
    CODIGO_MONEDA        char(5),
    CODIGO_NIVEL_PRECIO  char(5),
    PAGA_EN_CHEQUES      char(1)
        CONSTRAINT CK_PV_CLIENTE_CHEQUES CHECK (PAGA_EN_CHEQUES IN ('S', 'N')),
    ACTUALIZAR_REGISTRO  smallint     NOT NULL DEFAULT 0
        CONSTRAINT CK_PV_CLIENTE_ACTUALIZAR CHECK (ACTUALIZAR_REGISTRO IN (0, 1)),
    CONSTRAINT PK_PV_CLIENTE PRIMARY KEY (CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE)
);
COMMENT ON TABLE PV_CLIENTE IS
    'Clientes de la caja por N.I.T.; ACTUALIZAR_REGISTRO = 1 los que el sincronizador envía a la central.';

CREATE TABLE PV_CLIENTE_OMISION (
    CODIGO_EMPRESA       char(5)      NOT NULL,
    EXENTO_IVA           char(1)
        CONSTRAINT CK_PV_CLIENTE_OMISION_EXENTO CHECK (EXENTO_IVA IN ('S', 'N')),
    IVA_EN_PRECIO        char(1)
        CONSTRAINT CK_PV_CLIENTE_OMISION_IVA_PRECIO CHECK (IVA_EN_PRECIO IN ('S', 'N')),
    PAGA_EN_CHEQUES      char(1)
        CONSTRAINT CK_PV_CLIENTE_OMISION_CHEQUES CHECK (PAGA_EN_CHEQUES IN ('S', 'N')),
    DESCUENTO_CLIENTE    numeric(6,3),
    CODIGO_MONEDA        char(5),
    CODIGO_NIVEL_PRECIO  char(5),
    CONSTRAINT PK_PV_CLIENTE_OMISION PRIMARY KEY (CODIGO_EMPRESA)
);
COMMENT ON TABLE PV_CLIENTE_OMISION IS
    'Valores con los que empieza cada cliente creado en la caja (una fila por empresa).';

CREATE TABLE PV_EMISOR_TC (
    CODIGO_EMPRESA      char(5)     NOT NULL,
    CODIGO_EMISOR       char(5)     NOT NULL,
    DESCRIPCION_EMISOR  varchar(80) NOT NULL,
    CONSTRAINT PK_PV_EMISOR_TC PRIMARY KEY (CODIGO_EMPRESA, CODIGO_EMISOR)
);
COMMENT ON TABLE PV_EMISOR_TC IS 'Emisores de tarjetas de crédito de la empresa en la caja.';
