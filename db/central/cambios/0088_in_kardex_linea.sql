-- Every authorised movement line in the order the ledger moved, with the company's stock and
-- moving average after it: the inventory reports find a period's lines here by date, by product
-- or by warehouse (the lines themselves hold no date), and the kardex of one warehouse takes the
-- company's average after each of its lines from here instead of working it out again over every
-- warehouse's lines. Kept by the movements' triggers (840_in_rpt_inventario.sql), with the
-- month-start figures of IN_SALDO_PERIODO: both always what the lines give, without a close.
CREATE TABLE IN_KARDEX_LINEA (
    CODIGO_EMPRESA          char(5)      NOT NULL,
    CODIGO_BODEGA           char(5)      NOT NULL,
    CODIGO_TIPO_MOVIMIENTO  char(5)      NOT NULL,
    NUMERO_MOVIMIENTO       integer      NOT NULL,
    CODIGO_UBICA            char(10)     NOT NULL,
    CODIGO_PRODUCTO         char(30)     NOT NULL,
    CODIGO_UM               char(5)      NOT NULL,
    -- The movement's date and the order of its authorisation (its second, then its sequence).
    FECHA_MOVIMIENTO        timestamp(0) NOT NULL,
    FECHA_AUTORIZO          timestamp(0),
    SECUENCIA_AUTORIZO      bigint,
    -- The company's stock and moving average over every warehouse's lines up to this one, in
    -- date order.
    EXISTENCIA_EMPRESA      numeric,
    PROMEDIO_EMPRESA        numeric,
    CONSTRAINT PK_IN_KARDEX_LINEA PRIMARY KEY (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,
                                               CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM),
    CONSTRAINT FK_IN_KARDEX_LINEA_PRODUCTO FOREIGN KEY (CODIGO_EMPRESA, CODIGO_PRODUCTO)
        REFERENCES IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO) ON DELETE CASCADE
);
COMMENT ON TABLE IN_KARDEX_LINEA IS
    'Líneas autorizadas de los movimientos en el orden de sus fechas, con la existencia y el costo promedio de la empresa después de cada una.';
-- A period of every product, of one product, of one warehouse.
CREATE INDEX IX_IN_KARDEX_LINEA_FECHA ON IN_KARDEX_LINEA (CODIGO_EMPRESA, FECHA_MOVIMIENTO);
CREATE INDEX IX_IN_KARDEX_LINEA_PRODUCTO ON IN_KARDEX_LINEA (CODIGO_EMPRESA, CODIGO_PRODUCTO, FECHA_MOVIMIENTO);
CREATE INDEX IX_IN_KARDEX_LINEA_BODEGA ON IN_KARDEX_LINEA (CODIGO_EMPRESA, CODIGO_BODEGA, FECHA_MOVIMIENTO);

-- A movement's key, as the routines that keep these figures receive the movements changed.
CREATE TYPE in_llave_movimiento AS (
    codigo_empresa          char(5),
    codigo_bodega           char(5),
    codigo_tipo_movimiento  char(5),
    numero_movimiento       integer
);
