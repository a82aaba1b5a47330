-- The till's own secret, which signs its end-of-day sets (an HMAC-SHA-256 of each set's manifest):
-- made when the till is set up (pv_clave_fin_dia_nueva, by an administrator, who registers it at
-- the centre under the till's machine name) and replaced the same way. One row. Nobody but the
-- database's owner reads it: the synchroniser signs through pv_firma_fin_dia.
CREATE TABLE PV_SINCRONIZACION_CLAVE (
    UNICA        boolean      NOT NULL DEFAULT true,
    CLAVE        bytea        NOT NULL,
    FECHA_CLAVE  timestamp(0) NOT NULL DEFAULT localtimestamp(0),
    CONSTRAINT PK_PV_SINCRONIZACION_CLAVE PRIMARY KEY (UNICA),
    CONSTRAINT CK_PV_SINCRONIZACION_CLAVE_UNICA CHECK (UNICA),
    CONSTRAINT CK_PV_SINCRONIZACION_CLAVE_LARGO CHECK (octet_length(CLAVE) = 32)
);
COMMENT ON TABLE PV_SINCRONIZACION_CLAVE IS 'Clave propia de la caja con la que firma sus fines de día.';
