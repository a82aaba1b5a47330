-- A series belongs to its branch (the branch is part of its key): the branch form deletes a
-- branch with its points of sale, and its series go with it. A series that documents still
-- name keeps the branch from being deleted.
ALTER TABLE GN_SERIE DROP CONSTRAINT FK_GN_SERIE_SUCURSAL;
ALTER TABLE GN_SERIE ADD CONSTRAINT FK_GN_SERIE_SUCURSAL FOREIGN KEY (CODIGO_EMPRESA, CODIGO_SUCURSAL)
    REFERENCES GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL) ON DELETE CASCADE;
