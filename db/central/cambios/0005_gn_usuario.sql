-- One row per database login. Logins are stored lower case (they are case-insensitive
-- on the server), so a row is found by comparing with session_user.
-- The user form deletes GN_USUARIO before the user's company rows, so those rows go
-- with the user.

CREATE TABLE GN_USUARIO (
    USUARIO            varchar(15) NOT NULL,
    NOMBRES_USUARIO    varchar(80) NOT NULL,
    APELLIDOS_USUARIO  varchar(80) NOT NULL,
    PERMITE_ADM        smallint    NOT NULL DEFAULT 0 CONSTRAINT CK_GN_USUARIO_ADM CHECK (PERMITE_ADM IN (0, 1)),
    PERMITE_OPE        smallint    NOT NULL DEFAULT 0 CONSTRAINT CK_GN_USUARIO_OPE CHECK (PERMITE_OPE IN (0, 1)),
    PERMITE_AUT        smallint    NOT NULL DEFAULT 0 CONSTRAINT CK_GN_USUARIO_AUT CHECK (PERMITE_AUT IN (0, 1)),
    PERMITE_IMP        smallint    NOT NULL DEFAULT 0 CONSTRAINT CK_GN_USUARIO_IMP CHECK (PERMITE_IMP IN (0, 1)),
    PERMITE_COS        smallint    NOT NULL DEFAULT 0 CONSTRAINT CK_GN_USUARIO_COS CHECK (PERMITE_COS IN (0, 1)),
    CONSTRAINT PK_GN_USUARIO PRIMARY KEY (USUARIO)
);
COMMENT ON TABLE GN_USUARIO IS
    'Usuarios del sistema (un registro por login de la base) y sus derechos PERMITE_<ADM|OPE|AUT|IMP|COS>.';

CREATE TABLE GN_USUARIO_EMPRESA (
    USUARIO         varchar(15) NOT NULL,
    CODIGO_EMPRESA  char(5)     NOT NULL,
    CONSTRAINT PK_GN_USUARIO_EMPRESA PRIMARY KEY (USUARIO, CODIGO_EMPRESA),
    CONSTRAINT FK_GN_USUARIO_EMPRESA_USUARIO FOREIGN KEY (USUARIO)
        REFERENCES GN_USUARIO (USUARIO) ON DELETE CASCADE,
    CONSTRAINT FK_GN_USUARIO_EMPRESA_EMPRESA FOREIGN KEY (CODIGO_EMPRESA)
        REFERENCES GN_EMPRESA (CODIGO_EMPRESA) ON DELETE CASCADE
);
COMMENT ON TABLE GN_USUARIO_EMPRESA IS
    'Empresas en las que puede trabajar cada usuario.';

-- Users and their rights are kept by administrators only.
REVOKE INSERT, UPDATE, DELETE ON GN_USUARIO, GN_USUARIO_EMPRESA FROM qev_usuarios;
GRANT SELECT, INSERT, UPDATE, DELETE ON GN_USUARIO, GN_USUARIO_EMPRESA TO qev_administradores;
