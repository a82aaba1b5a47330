-- The transactions posting a till's sales right now. A till's sale happened on its day: the exit
-- movements the end of day writes for it keep that date even outside the inventory working period,
-- which still binds every other movement. Only the owner's posting routine writes a row here (its
-- own transaction's, taken away again before it returns), so no login can mark its own movements.
CREATE TABLE GN_SINCRONIZACION_EN_CURSO (
    TRANSACCION  xid8  NOT NULL,
    CONSTRAINT PK_GN_SINCRONIZACION_EN_CURSO PRIMARY KEY (TRANSACCION)
);
COMMENT ON TABLE GN_SINCRONIZACION_EN_CURSO IS
    'Transacciones que registran ahora las ventas de un fin de día de caja.';
