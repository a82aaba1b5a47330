-- Authorised number ranges of a document series. SECUENCIA numbers the ranges of a series 1, 2,
-- 3... without gaps; deleting one renumbers the later ones in one statement, so the key is checked
-- at the end of each statement (deferrable). The ranges go with their series, and so with the
-- series' branch. FECHA_CREACION and USUARIO_CREACION are the database's own.

-- A code made only of blanks is no code (char comparison ignores trailing blanks).
ALTER TABLE GN_SERIE ADD CONSTRAINT CK_GN_SERIE_CODIGO CHECK (CODIGO_SERIE <> '');

CREATE TABLE GN_SERIE_CORRELATIVO (
    CODIGO_EMPRESA       char(5)      NOT NULL,
    CODIGO_SUCURSAL      char(5)      NOT NULL,
    CODIGO_SERIE         char(3)      NOT NULL,
    SECUENCIA            integer      NOT NULL
        CONSTRAINT CK_GN_SERIE_CORRELATIVO_SECUENCIA CHECK (SECUENCIA > 0),
    NUMERO_INI           bigint       NOT NULL,
    NUMERO_FIN           bigint       NOT NULL,
    NUMERO_ACT           bigint,
    AVISO_CANT_FALTA     bigint       NOT NULL DEFAULT 0,
    NUMERO_AUTORIZACION  varchar(50)  NOT NULL,
    FECHA_CREACION       timestamp(0) NOT NULL DEFAULT localtimestamp(0),
    USUARIO_CREACION     varchar(63)  NOT NULL DEFAULT session_user,
    ESTADO_CORRELATIVO   char(1)      NOT NULL DEFAULT 'P'
        CONSTRAINT CK_GN_SERIE_CORRELATIVO_ESTADO CHECK (ESTADO_CORRELATIVO IN ('P', 'A', 'C')),
    CONSTRAINT CK_GN_SERIE_CORRELATIVO_RANGO CHECK (NUMERO_INI <= NUMERO_FIN),
    CONSTRAINT CK_GN_SERIE_CORRELATIVO_ACTUAL
        CHECK (NUMERO_ACT IS NULL OR NUMERO_ACT BETWEEN NUMERO_INI AND NUMERO_FIN),
    CONSTRAINT PK_GN_SERIE_CORRELATIVO PRIMARY KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA)
        DEFERRABLE INITIALLY IMMEDIATE,
    CONSTRAINT FK_GN_SERIE_CORRELATIVO_SERIE FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE)
        REFERENCES GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE) ON DELETE CASCADE
);
COMMENT ON TABLE GN_SERIE_CORRELATIVO IS
    'Rangos autorizados de numeración de cada serie: números, autorización ("<número> del: DD/MM/AAAA") y estado P, A o C.';

-- The authorisation number (the text before its first " del", or the whole text without one) is
-- unique across every company, branch and series. gn_numero_autorizacion() is the same expression.
CREATE UNIQUE INDEX UX_GN_SERIE_CORRELATIVO_AUTORIZACION ON GN_SERIE_CORRELATIVO
    ((CASE WHEN strpos(NUMERO_AUTORIZACION, ' del') > 0
           THEN left(NUMERO_AUTORIZACION, strpos(NUMERO_AUTORIZACION, ' del') - 1)
           ELSE NUMERO_AUTORIZACION END));
