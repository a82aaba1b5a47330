-- Work tables of the inventory reports: each run of a report routine writes its rows under the
-- connection's process id and the report reads them back on the same connection. Rebuilt at will,
-- so not logged.

CREATE UNLOGGED TABLE RPT_IN_KARDEX (
    PROCESO_ID              integer        NOT NULL,
    CODIGO_EMPRESA          char(5)        NOT NULL,
    CODIGO_BODEGA           char(5)        NOT NULL,
    CODIGO_PRODUCTO         char(30)       NOT NULL,
    -- 0 the opening balance, then the lines in date, type and number order.
    ORDEN                   integer        NOT NULL,
    FECHA                   timestamp(0),
    CODIGO_TIPO_MOVIMIENTO  char(5),
    NUMERO_MOVIMIENTO       integer,
    ENTRADA_ST              numeric(18,5)  NOT NULL DEFAULT 0,
    SALIDA_ST               numeric(18,5)  NOT NULL DEFAULT 0,
    SALDO_ST                numeric(18,5)  NOT NULL DEFAULT 0,
    COSTO_UNITARIO          numeric(20,10),
    COSTO_TOTAL             numeric(30,10),
    SALDO_VALOR             numeric(30,10)
);
COMMENT ON TABLE RPT_IN_KARDEX IS
    'Filas del kardex por bodega y producto de la última ejecución de cada conexión.';
CREATE INDEX IX_RPT_IN_KARDEX_PROCESO ON RPT_IN_KARDEX (PROCESO_ID);

CREATE UNLOGGED TABLE RPT_IN_VALOR_INV (
    PROCESO_ID       integer        NOT NULL,
    CODIGO_EMPRESA   char(5)        NOT NULL,
    CODIGO_BODEGA    char(5)        NOT NULL,
    CODIGO_PRODUCTO  char(30)       NOT NULL,
    EXISTENCIA_ST    numeric(18,5)  NOT NULL DEFAULT 0,
    COSTO_UNITARIO   numeric(20,10),
    VALOR            numeric(30,10)
);
COMMENT ON TABLE RPT_IN_VALOR_INV IS
    'Existencia y valor del inventario a una fecha, por bodega y producto, de la última ejecución de cada conexión.';
CREATE INDEX IX_RPT_IN_VALOR_INV_PROCESO ON RPT_IN_VALOR_INV (PROCESO_ID);

-- The warehouse average after each authorised line, beside the company's (Null on lines valued
-- before it was kept: read as the company average).
ALTER TABLE IN_MOVIMIENTO_DET ADD COLUMN COSTO_PROMEDIO_BP numeric(20,10);
