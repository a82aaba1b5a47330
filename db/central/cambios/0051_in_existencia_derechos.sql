-- The stock ledger and the movements' references are written only by the database's routines:
-- the administrators hold no more right on them than the users (the default privileges gave them
-- every table).
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON IN_UBICACION_PRODUCTO, IN_BODEGA_PRODUCTO,
                                           IN_INGRESO_REFERENCIA, IN_MOVIMIENTO_REFERENCIA
    FROM qev_administradores;

-- A movement line enters or takes out, never both: the ledger applies one of its quantities.
-- Rows of earlier versions are not checked again.
ALTER TABLE IN_MOVIMIENTO_DET
    ADD CONSTRAINT CK_IN_MOVIMIENTO_DET_UN_SENTIDO CHECK (ENTRADA_UM = 0 OR SALIDA_UM = 0) NOT VALID;
