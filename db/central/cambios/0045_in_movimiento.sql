-- Stock movements: a header per movement and its lines. Quantities in the line's unit and in
-- the stock unit (kept by the database); costs are written when the movement is authorised.

CREATE TABLE IN_MOVIMIENTO_ENC (
    CODIGO_EMPRESA          char(5)      NOT NULL,
    CODIGO_BODEGA           char(5)      NOT NULL,
    CODIGO_TIPO_MOVIMIENTO  char(5)      NOT NULL,
    NUMERO_MOVIMIENTO       integer      NOT NULL,
    FECHA_MOVIMIENTO        timestamp(0) NOT NULL,
    FECHA_CONTABILIDAD      timestamp(0),
    OBSERVACION             varchar(80),
    ESTADO_MOVIMIENTO       char(1)      NOT NULL DEFAULT 'P'
        CONSTRAINT CK_IN_MOVIMIENTO_ENC_ESTADO CHECK (ESTADO_MOVIMIENTO IN ('P', 'A')),
    FECHA_CREACION          timestamp(0) NOT NULL DEFAULT localtimestamp(0),
    USUARIO_CREACION        varchar(15)  NOT NULL DEFAULT CAST(lower(session_user) AS varchar(15)),
    FECHA_AUTORIZO          timestamp(0),
    USUARIO_AUTORIZO        varchar(15),
    CORR_IMPRESION          integer      NOT NULL DEFAULT 0,
    CONSTRAINT PK_IN_MOVIMIENTO_ENC
        PRIMARY KEY (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO),
    CONSTRAINT FK_IN_MOVIMIENTO_ENC_BODEGA FOREIGN KEY (CODIGO_EMPRESA, CODIGO_BODEGA)
        REFERENCES IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA),
    CONSTRAINT FK_IN_MOVIMIENTO_ENC_TIPO FOREIGN KEY (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO)
        REFERENCES IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO)
);
COMMENT ON TABLE IN_MOVIMIENTO_ENC IS
    'Movimientos de mercadería (entradas y salidas de bodega): P pendiente, A autorizado.';

CREATE TABLE IN_MOVIMIENTO_DET (
    CODIGO_EMPRESA          char(5)        NOT NULL,
    CODIGO_BODEGA           char(5)        NOT NULL,
    CODIGO_TIPO_MOVIMIENTO  char(5)        NOT NULL,
    NUMERO_MOVIMIENTO       integer        NOT NULL,
    CODIGO_UBICA            char(10)       NOT NULL,
    CODIGO_PRODUCTO         char(30)       NOT NULL,
    CODIGO_UM               char(5)        NOT NULL,
    ENTRADA_UM              numeric(18,5)  NOT NULL DEFAULT 0
        CONSTRAINT CK_IN_MOVIMIENTO_DET_ENTRADA_UM CHECK (ENTRADA_UM >= 0),
    SALIDA_UM               numeric(18,5)  NOT NULL DEFAULT 0
        CONSTRAINT CK_IN_MOVIMIENTO_DET_SALIDA_UM CHECK (SALIDA_UM >= 0),
    ENTRADA_ST              numeric(18,5)  NOT NULL DEFAULT 0,
    SALIDA_ST               numeric(18,5)  NOT NULL DEFAULT 0,
    COSTO_UNITARIO_ST       numeric(20,10),
    COSTO_TOTAL_MOV         numeric(30,10),
    COSTO_PROMEDIO_ST       numeric(20,10),
    CONSTRAINT PK_IN_MOVIMIENTO_DET PRIMARY KEY (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO,
                                                 NUMERO_MOVIMIENTO, CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM),
    CONSTRAINT FK_IN_MOVIMIENTO_DET_ENC FOREIGN KEY (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO,
                                                     NUMERO_MOVIMIENTO)
        REFERENCES IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO)
        ON DELETE CASCADE,
    CONSTRAINT FK_IN_MOVIMIENTO_DET_UBICACION FOREIGN KEY (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA)
        REFERENCES IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA),
    CONSTRAINT FK_IN_MOVIMIENTO_DET_UM FOREIGN KEY (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM)
        REFERENCES IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM)
);
COMMENT ON TABLE IN_MOVIMIENTO_DET IS
    'Líneas de los movimientos de mercadería: cantidades en la unidad de la línea y en unidad de inventario, y costos al autorizar.';
CREATE INDEX IX_IN_MOVIMIENTO_DET_PRODUCTO ON IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_PRODUCTO);

-- The line of a movement as the engine receives it.
CREATE TYPE in_linea_movimiento AS (
    codigo_ubica     char(10),
    codigo_producto  char(30),
    codigo_um        char(5),
    cantidad_um      numeric(18,5)
);
