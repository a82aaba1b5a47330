-- The kinds of the invoicing documents numbered by branch (FA_CORRELATIVO), one row each: its letter,
-- the header table its numbers go to and their column (the highest number used there is never
-- given again). A counter row names a kind of this table.

CREATE TABLE FA_TIPO_CORRELATIVO (
    TIPO_CORR    char(1)     NOT NULL,
    TABLA        varchar(63) NOT NULL
        CONSTRAINT CK_FA_TIPO_CORRELATIVO_TABLA CHECK (TABLA ~ '^[A-Z_][A-Z0-9_]*$'),
    COLUMNA      varchar(63) NOT NULL
        CONSTRAINT CK_FA_TIPO_CORRELATIVO_COLUMNA CHECK (COLUMNA ~ '^[A-Z_][A-Z0-9_]*$'),
    DESCRIPCION  varchar(30) NOT NULL,
    CONSTRAINT PK_FA_TIPO_CORRELATIVO PRIMARY KEY (TIPO_CORR)
);
COMMENT ON TABLE FA_TIPO_CORRELATIVO IS
    'Tipos de los documentos de facturación numerados por sucursal: la tabla y la columna de sus números.';

INSERT INTO FA_TIPO_CORRELATIVO (TIPO_CORR, TABLA, COLUMNA, DESCRIPCION) VALUES
    ('P', 'FA_PEDIDO_ENC', 'NUMERO_PEDIDO', 'Pedidos'),
    ('C', 'FA_COTIZACION_ENC', 'NUMERO_COTIZACION', 'Cotizaciones'),
    ('D', 'FA_DEVOLUCION_ENC', 'NUMERO_DEVOLUCION', 'Devoluciones');

ALTER TABLE FA_CORRELATIVO
    DROP CONSTRAINT CK_FA_CORRELATIVO_TIPO,
    ADD CONSTRAINT FK_FA_CORRELATIVO_TIPO FOREIGN KEY (TIPO_CORR) REFERENCES FA_TIPO_CORRELATIVO (TIPO_CORR);
COMMENT ON TABLE FA_CORRELATIVO IS
    'Último número usado por sucursal de cada tipo de FA_TIPO_CORRELATIVO (pedidos P, cotizaciones C, devoluciones D).';
