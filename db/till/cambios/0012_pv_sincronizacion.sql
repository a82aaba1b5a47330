-- The start of day's last reloaded copy, the variants of the products, and the sets the
-- synchroniser has taken, per direction. Like the other reloaded copies, the variants carry no
-- foreign key: they are emptied and loaded again each morning.

CREATE TABLE PV_PRODUCTO_SUBCODIGO (
    CODIGO_EMPRESA      char(5)     NOT NULL,
    CODIGO_PRODUCTO     char(30)    NOT NULL,
    SUBCODIGO_PRODUCTO  char(25)    NOT NULL,
    SUBCODIGO_BARRAS    varchar(60),
    SUBCODIGO_N1        char(5),
    SUBCODIGO_N2        char(5),
    SUBCODIGO_N3        char(5),
    SUBCODIGO_N4        char(5),
    SUBCODIGO_N5        char(5),
    CONSTRAINT PK_PV_PRODUCTO_SUBCODIGO PRIMARY KEY (CODIGO_EMPRESA, CODIGO_PRODUCTO, SUBCODIGO_PRODUCTO)
);
COMMENT ON TABLE PV_PRODUCTO_SUBCODIGO IS
    'Subcódigos (variantes) de los productos, copia de la central que el inicio de día recarga.';

-- One row per direction ('INICIO_DIA', 'FIN_DIA'): the last set taken and when it was made.
CREATE TABLE PV_SINCRONIZACION (
    DIRECCION      varchar(20)  NOT NULL
        CONSTRAINT CK_PV_SINCRONIZACION_DIRECCION CHECK (DIRECCION IN ('INICIO_DIA', 'FIN_DIA')),
    ID_CONJUNTO    uuid         NOT NULL,
    FECHA_CONJUNTO timestamptz  NOT NULL,
    FECHA_CARGA    timestamp(0) NOT NULL DEFAULT localtimestamp(0),
    CONSTRAINT PK_PV_SINCRONIZACION PRIMARY KEY (DIRECCION)
);
COMMENT ON TABLE PV_SINCRONIZACION IS
    'Último conjunto de archivos tomado por el sincronizador en cada dirección, y cuándo se hizo.';
