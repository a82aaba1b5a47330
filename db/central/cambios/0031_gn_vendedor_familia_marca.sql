-- The brands and families a salesperson is limited to; none of a kind means all of that kind.
-- A code is a brand (M) or a family (F) of the company: a trigger checks it against the
-- catalogue of its kind (see the routine file of the salespeople). The rows go with their
-- salesperson.

-- Logins are lower case; a code made only of blanks is no code.
UPDATE GN_VENDEDOR SET USUARIO = lower(USUARIO) WHERE USUARIO <> lower(USUARIO);
ALTER TABLE GN_VENDEDOR ADD CONSTRAINT CK_GN_VENDEDOR_USUARIO CHECK (USUARIO = lower(USUARIO));
ALTER TABLE GN_VENDEDOR ADD CONSTRAINT CK_GN_VENDEDOR_CODIGO CHECK (CODIGO_VENDEDOR <> '');

CREATE TABLE GN_VENDEDOR_FAMILIA_MARCA (
    CODIGO_EMPRESA    char(5) NOT NULL,
    CODIGO_VENDEDOR   char(5) NOT NULL,
    CODIGO_LIMITANTE  char(5) NOT NULL,
    TIPO_LIMITANTE    char(1) NOT NULL
        CONSTRAINT CK_GN_VENDEDOR_FAMILIA_MARCA_TIPO CHECK (TIPO_LIMITANTE IN ('M', 'F')),
    CONSTRAINT PK_GN_VENDEDOR_FAMILIA_MARCA
        PRIMARY KEY (CODIGO_EMPRESA, CODIGO_VENDEDOR, TIPO_LIMITANTE, CODIGO_LIMITANTE),
    CONSTRAINT FK_GN_VENDEDOR_FAMILIA_MARCA_VENDEDOR FOREIGN KEY (CODIGO_EMPRESA, CODIGO_VENDEDOR)
        REFERENCES GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR) ON DELETE CASCADE
);
COMMENT ON TABLE GN_VENDEDOR_FAMILIA_MARCA IS
    'Exclusividad de venta de un vendedor: marcas (M) y familias (F) con las que trabaja.';
