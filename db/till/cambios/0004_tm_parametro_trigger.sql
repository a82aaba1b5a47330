-- Control rows a client leaves for the triggers of its own connection. The database stamps each
-- row with the connection's process id and start, so a row never passes to another connection.

CREATE UNLOGGED TABLE TM_PARAMETRO_TRIGGER (
    ID_TMP         bigint      GENERATED ALWAYS AS IDENTITY,
    PROCESO_ID     integer     NOT NULL,
    CODIGO1_TMP    char(5),
    INICIO_SESION  timestamptz NOT NULL,
    CONSTRAINT PK_TM_PARAMETRO_TRIGGER PRIMARY KEY (ID_TMP)
);
COMMENT ON TABLE TM_PARAMETRO_TRIGGER IS
    'Parámetros que una conexión deja a los disparadores de la misma conexión.';
CREATE INDEX IX_TM_PARAMETRO_TRIGGER_PROCESO ON TM_PARAMETRO_TRIGGER (PROCESO_ID);
