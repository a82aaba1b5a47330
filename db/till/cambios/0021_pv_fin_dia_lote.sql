-- The end-of-day sets the till made, as its database recorded them when it extracted each: the
-- manifest's text (what the signature covers, the digests of the set's files included) and the keys
-- of the rows the set carried, the only rows marked sent once the centre answers that it posted that
-- set. One row a set. Only the database's owner reads or writes it: the synchroniser goes through
-- the end-of-day routines, which sign nothing but a text recorded here.
CREATE TABLE PV_SINCRONIZACION_LOTE (
    ID_LOTE         uuid         NOT NULL,
    MAQUINA         varchar(63)  NOT NULL,
    CAJA            uuid         NOT NULL,
    MANIFIESTO      text         NOT NULL,
    FILAS           jsonb        NOT NULL,
    ESTADO_LOTE     char(1)      NOT NULL DEFAULT 'E',
    FECHA_CREACION  timestamp(0) NOT NULL DEFAULT localtimestamp(0),
    FECHA_REGISTRO  timestamp(0),
    CONSTRAINT PK_PV_SINCRONIZACION_LOTE PRIMARY KEY (ID_LOTE),
    CONSTRAINT CK_PV_SINCRONIZACION_LOTE_ESTADO CHECK (ESTADO_LOTE IN ('E', 'R'))
);
COMMENT ON TABLE PV_SINCRONIZACION_LOTE IS
    'Fines de día extraídos por la caja: su resumen firmado y las filas que llevó; E enviado, R registrado por la central.';
