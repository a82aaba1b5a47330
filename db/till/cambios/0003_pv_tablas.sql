-- The till's own tables: its parameter row per company, the local counters, the till users and
-- the catalogues the points-of-sale and series forms keep. PV_PARAMETRO, PV_MONEDA, PV_SERIE,
-- PV_SERIE_CORRELATIVO, PV_PUNTO_VENTA and PV_PUNTO_VENTA_GAVETA are emptied and reloaded from the
-- central database by the synchroniser, so no foreign key points at or among them; their types are
-- those of their central twins.

CREATE TABLE PV_PARAMETRO (
    CODIGO_EMPRESA         char(5)      NOT NULL,
    NOMBRE_EMPRESA         varchar(80)  NOT NULL,
    NIT_EMPRESA            varchar(15)  NOT NULL,
    CODIGO_SUCURSAL        char(5)      NOT NULL,
    NOMBRE_SUCURSAL        varchar(80)  NOT NULL,
    DIRECCION_SUCURSAL     varchar(80),
    TELEFONO_SUCURSAL      varchar(30),
    PORCENTAJE_IMPUESTO    numeric(6,3) NOT NULL
        CONSTRAINT CK_PV_PARAMETRO_IMPUESTO CHECK (PORCENTAJE_IMPUESTO >= 0),
    IVA_EN_PRECIO          char(1)      NOT NULL
        CONSTRAINT CK_PV_PARAMETRO_IVA_EN_PRECIO CHECK (IVA_EN_PRECIO IN ('S', 'N')),
    CODIGO_UTILIZA         char(1)      NOT NULL
        CONSTRAINT CK_PV_PARAMETRO_CODIGO_UTILIZA CHECK (CODIGO_UTILIZA IN ('B', 'P', 'S')),
    CANT_BASE_DE_PRECIO    char(1)      NOT NULL
        CONSTRAINT CK_PV_PARAMETRO_CANT_BASE CHECK (CANT_BASE_DE_PRECIO IN ('N', 'S')),
    DEDUCE_PRECIO_UM       char(1)      NOT NULL
        CONSTRAINT CK_PV_PARAMETRO_DEDUCE CHECK (DEDUCE_PRECIO_UM IN ('S', 'N')),
    UNIDAD_MEDIDA_ST       char(5)      NOT NULL,
    MONEDA_BASE            char(5),
    MONEDA_DOLAR           char(5),
    PORCENTAJE_DEVOLUCION  numeric(6,3) NOT NULL
        CONSTRAINT CK_PV_PARAMETRO_DEVOLUCION CHECK (PORCENTAJE_DEVOLUCION > 0 AND PORCENTAJE_DEVOLUCION <= 100),
    DATOS_TC_OPCIONAL      char(1)      NOT NULL
        CONSTRAINT CK_PV_PARAMETRO_DATOS_TC CHECK (DATOS_TC_OPCIONAL IN ('S', 'N')),
    CONSTRAINT PK_PV_PARAMETRO PRIMARY KEY (CODIGO_EMPRESA)
);
COMMENT ON TABLE PV_PARAMETRO IS
    'Parámetros del punto de venta por empresa: empresa, sucursal de la caja y parámetros comerciales.';

-- Never synchronised: the last numbers this till used.
CREATE TABLE PV_PARAMETRO_LOCAL (
    CODIGO_EMPRESA  char(5) NOT NULL,
    ULTIMO_VALE     integer NOT NULL CONSTRAINT CK_PV_PARAMETRO_LOCAL_VALE CHECK (ULTIMO_VALE >= 0),
    ULTIMO_RECIBO   integer NOT NULL CONSTRAINT CK_PV_PARAMETRO_LOCAL_RECIBO CHECK (ULTIMO_RECIBO >= 0),
    CONSTRAINT PK_PV_PARAMETRO_LOCAL PRIMARY KEY (CODIGO_EMPRESA)
);
COMMENT ON TABLE PV_PARAMETRO_LOCAL IS
    'Último número de vale y de recibo de caja utilizado en este punto de venta, por empresa.';

-- One row per login of the till database, stored lower case like the login. The two codes are
-- kept only as salted hashes (crypt); the till users' group cannot read them.
CREATE TABLE PV_USUARIO (
    USUARIO            varchar(15) NOT NULL
        CONSTRAINT CK_PV_USUARIO_MINUSCULAS CHECK (USUARIO = lower(USUARIO)),
    NOMBRES_USUARIO    varchar(80) NOT NULL,
    APELLIDOS_USUARIO  varchar(80) NOT NULL,
    PERMITE_PED        smallint    NOT NULL DEFAULT 0 CONSTRAINT CK_PV_USUARIO_PED CHECK (PERMITE_PED IN (0, 1)),
    PERMITE_FAC        smallint    NOT NULL DEFAULT 0 CONSTRAINT CK_PV_USUARIO_FAC CHECK (PERMITE_FAC IN (0, 1)),
    PERMITE_CUA        smallint    NOT NULL DEFAULT 0 CONSTRAINT CK_PV_USUARIO_CUA CHECK (PERMITE_CUA IN (0, 1)),
    CODIGO_DESCUENTO   varchar(80),
    CODIGO_ANULACION   varchar(80),
    CONSTRAINT PK_PV_USUARIO PRIMARY KEY (USUARIO)
);
COMMENT ON TABLE PV_USUARIO IS
    'Usuarios del punto de venta (un registro por login de la base), derechos PERMITE_<PED|FAC|CUA> y códigos de autorización cifrados.';

-- Written by administrators only; the till users read everything but the codes.
REVOKE ALL ON PV_USUARIO FROM qev_pv_usuarios;
GRANT SELECT (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC, PERMITE_CUA)
    ON PV_USUARIO TO qev_pv_usuarios;
GRANT SELECT, INSERT, UPDATE, DELETE ON PV_USUARIO TO qev_administradores;

CREATE TABLE PV_MONEDA (
    CODIGO_EMPRESA           char(5)       NOT NULL,
    CODIGO_MONEDA            char(5)       NOT NULL,
    DESCRIPCION_MONEDA       varchar(80)   NOT NULL,
    SIMBOLO                  varchar(3)    NOT NULL,
    TASA_EQUIVALENTE_A_BASE  numeric(13,7) NOT NULL
        CONSTRAINT CK_PV_MONEDA_TASA CHECK (TASA_EQUIVALENTE_A_BASE > 0),
    CONSTRAINT PK_PV_MONEDA PRIMARY KEY (CODIGO_EMPRESA, CODIGO_MONEDA)
);
COMMENT ON TABLE PV_MONEDA IS
    'Monedas de la empresa en el punto de venta y su tasa de cambio a la moneda base.';

CREATE TABLE PV_SERIE (
    CODIGO_EMPRESA     char(5)     NOT NULL,
    CODIGO_SUCURSAL    char(5)     NOT NULL,
    CODIGO_SERIE       char(3)     NOT NULL,
    DESCRIPCION_SERIE  varchar(80) NOT NULL,
    TIPO_CORRELATIVO   char(1)     NOT NULL
        CONSTRAINT CK_PV_SERIE_TIPO CHECK (TIPO_CORRELATIVO IN ('A', 'T', 'M')),
    FORMATO_FA         varchar(80),
    CONSTRAINT PK_PV_SERIE PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE)
);
COMMENT ON TABLE PV_SERIE IS
    'Series de facturas de la sucursal de la caja: tipo de correlativo y formato de impresión.';

-- Authorised number ranges of a series. NUMERO_AUTORIZACION is "<authorisation> del: DD/MM/YYYY";
-- the authorisation (the text before its first " del", the whole text without one) belongs to one
-- range only in the whole table.
CREATE TABLE PV_SERIE_CORRELATIVO (
    CODIGO_EMPRESA       char(5)      NOT NULL,
    CODIGO_SUCURSAL      char(5)      NOT NULL,
    CODIGO_SERIE         char(3)      NOT NULL,
    SECUENCIA            integer      NOT NULL CONSTRAINT CK_PV_SERIE_CORRELATIVO_SECUENCIA CHECK (SECUENCIA >= 1),
    NUMERO_INI           integer      NOT NULL CONSTRAINT CK_PV_SERIE_CORRELATIVO_INI CHECK (NUMERO_INI >= 0),
    NUMERO_FIN           integer      NOT NULL,
    NUMERO_ACT           integer,
    AVISO_CANT_FALTA     integer      NOT NULL DEFAULT 0
        CONSTRAINT CK_PV_SERIE_CORRELATIVO_AVISO CHECK (AVISO_CANT_FALTA >= 0),
    NUMERO_AUTORIZACION  varchar(40)  NOT NULL,
    FECHA_CREACION       timestamp(0) NOT NULL DEFAULT localtimestamp(0),
    USUARIO_CREACION     varchar(15)  NOT NULL DEFAULT session_user,
    ESTADO_CORRELATIVO   char(1)      NOT NULL DEFAULT 'P'
        CONSTRAINT CK_PV_SERIE_CORRELATIVO_ESTADO CHECK (ESTADO_CORRELATIVO IN ('P', 'A', 'C')),
    CONSTRAINT CK_PV_SERIE_CORRELATIVO_RANGO CHECK (NUMERO_INI <= NUMERO_FIN),
    CONSTRAINT CK_PV_SERIE_CORRELATIVO_ACTUAL
        CHECK (NUMERO_ACT IS NULL OR NUMERO_ACT BETWEEN NUMERO_INI AND NUMERO_FIN),
    CONSTRAINT PK_PV_SERIE_CORRELATIVO PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA)
);
CREATE UNIQUE INDEX UX_PV_SERIE_CORRELATIVO_AUTORIZACION ON PV_SERIE_CORRELATIVO
    ((CASE WHEN strpos(NUMERO_AUTORIZACION, ' del') > 0
           THEN left(NUMERO_AUTORIZACION, strpos(NUMERO_AUTORIZACION, ' del') - 1)
           ELSE NUMERO_AUTORIZACION END));
COMMENT ON TABLE PV_SERIE_CORRELATIVO IS
    'Rangos autorizados de cada serie: P pendiente, A activo, C cerrado.';

CREATE TABLE PV_PUNTO_VENTA (
    CODIGO_EMPRESA           char(5)     NOT NULL,
    CODIGO_SUCURSAL          char(5)     NOT NULL,
    CODIGO_PUNTO_VENTA       char(5)     NOT NULL,
    TIPO_PUNTO_VENTA         char(1)     NOT NULL
        CONSTRAINT CK_PV_PUNTO_VENTA_TIPO CHECK (TIPO_PUNTO_VENTA IN ('P', 'F', 'A')),
    CODIGO_SERIE             char(3)     NOT NULL,
    NOMBRE_PC                varchar(63) NOT NULL,
    RESPONSABLE_PUNTO_VENTA  varchar(80) NOT NULL,
    CONSTRAINT PK_PV_PUNTO_VENTA PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA)
);
-- The main window finds this computer's points whatever the case of its name.
CREATE INDEX IX_PV_PUNTO_VENTA_NOMBRE_PC ON PV_PUNTO_VENTA (upper(NOMBRE_PC));
COMMENT ON TABLE PV_PUNTO_VENTA IS
    'Puntos de venta de la sucursal de la caja: función P pedidos, F facturación, A ambos; serie y computadora asignada.';

CREATE TABLE PV_PUNTO_VENTA_GAVETA (
    CODIGO_EMPRESA      char(5)       NOT NULL,
    CODIGO_SUCURSAL     char(5)       NOT NULL,
    CODIGO_PUNTO_VENTA  char(5)       NOT NULL,
    CODIGO_MONEDA       char(5)       NOT NULL,
    DESCRIPCION_CAJA    varchar(80)   NOT NULL,
    MONTO_INICIAL       numeric(16,2) NOT NULL
        CONSTRAINT CK_PV_PUNTO_VENTA_GAVETA_MONTO CHECK (MONTO_INICIAL >= 0),
    CONSTRAINT PK_PV_PUNTO_VENTA_GAVETA
        PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA)
);
COMMENT ON TABLE PV_PUNTO_VENTA_GAVETA IS
    'Gavetas de los puntos de venta que facturan: una por moneda, con su monto al iniciar el día.';

-- The synchroniser empties the reloaded tables with one TRUNCATE.
GRANT TRUNCATE ON PV_PARAMETRO, PV_MONEDA, PV_SERIE, PV_SERIE_CORRELATIVO, PV_PUNTO_VENTA,
                  PV_PUNTO_VENTA_GAVETA
    TO qev_pv_usuarios;
