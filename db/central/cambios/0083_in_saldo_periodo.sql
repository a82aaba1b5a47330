-- The inventory reports' starting points: per company, product and month start, the figures of
-- each warehouse that had authorised lines before that day, as the lines in date order leave them.
-- Written by the close (in_cierre_inventario) only; the authorisation, change or removal of a line
-- dated before a month start removes that product's months after the line's date, so a row that is
-- here is always what the ledger gives. The reports start from the latest month start at or before
-- the day they ask and read only the lines after it.
CREATE TABLE IN_SALDO_PERIODO (
    CODIGO_EMPRESA      char(5)   NOT NULL,
    CODIGO_PRODUCTO     char(30)  NOT NULL,
    -- The first day of a month: the figures count the lines dated before it.
    FECHA_PERIODO       date      NOT NULL,
    CODIGO_BODEGA       char(5)   NOT NULL,
    -- The warehouse's stock, and the warehouse average over its lines (the cost type 'B').
    EXISTENCIA_ST       numeric   NOT NULL,
    PROMEDIO_BODEGA     numeric   NOT NULL,
    -- Whether the warehouse's last line kept its warehouse average (lines authorised before it was
    -- kept are valued at the company's).
    CON_PROMEDIO_BODEGA boolean   NOT NULL,
    -- The company's stock and moving average over every warehouse's lines (the same on each
    -- warehouse's row), and the average the product's line authorised last stored (the cost
    -- layers' figure of a first-in or last-in first-out product) with that authorisation's order.
    EXISTENCIA_EMPRESA  numeric   NOT NULL,
    PROMEDIO_EMPRESA    numeric   NOT NULL,
    PROMEDIO_LINEA      numeric,
    AUTORIZO_LINEA      timestamp(0),
    SECUENCIA_LINEA     bigint,
    CONSTRAINT PK_IN_SALDO_PERIODO PRIMARY KEY (CODIGO_EMPRESA, CODIGO_PRODUCTO, FECHA_PERIODO, CODIGO_BODEGA),
    CONSTRAINT CK_IN_SALDO_PERIODO_MES CHECK (FECHA_PERIODO = date_trunc('month', FECHA_PERIODO)::date),
    CONSTRAINT FK_IN_SALDO_PERIODO_PRODUCTO FOREIGN KEY (CODIGO_EMPRESA, CODIGO_PRODUCTO)
        REFERENCES IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO) ON DELETE CASCADE,
    CONSTRAINT FK_IN_SALDO_PERIODO_BODEGA FOREIGN KEY (CODIGO_EMPRESA, CODIGO_BODEGA)
        REFERENCES IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA) ON DELETE CASCADE
);
COMMENT ON TABLE IN_SALDO_PERIODO IS
    'Existencia y costos promedio por producto y bodega al inicio de cada mes cerrado, punto de partida de los reportes de inventario.';
-- The latest month start a company has at or before a day.
CREATE INDEX IX_IN_SALDO_PERIODO_FECHA ON IN_SALDO_PERIODO (CODIGO_EMPRESA, FECHA_PERIODO);

-- A period's movements by their date (the reports read one month of every warehouse).
CREATE INDEX IF NOT EXISTS IX_IN_MOVIMIENTO_ENC_FECHA ON IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, FECHA_MOVIMIENTO);

-- The order in which movements were authorised, finer than the authorisation's second: the
-- kardex lists a day's lines in it. Lines authorised before it was kept have none.
CREATE SEQUENCE IF NOT EXISTS IN_SECUENCIA_AUTORIZO AS bigint;
ALTER TABLE IN_MOVIMIENTO_ENC ADD COLUMN IF NOT EXISTS SECUENCIA_AUTORIZO bigint;
-- Taken by the authorisation's trigger only.
REVOKE ALL ON SEQUENCE IN_SECUENCIA_AUTORIZO FROM PUBLIC, qev_usuarios, qev_administradores;
