-- The right to keep the till's own catalogues (the catalogue forms of a till no start of day has
-- loaded: prices, products, units, levels, customers...). What a cashier may sell and what he may
-- price are two rights: the order and invoice rights no longer carry this one. Nobody holds it
-- until an administrator gives it on the users form.
ALTER TABLE PV_USUARIO ADD COLUMN PERMITE_CAT smallint NOT NULL DEFAULT 0
    CONSTRAINT CK_PV_USUARIO_CAT CHECK (PERMITE_CAT IN (0, 1));
COMMENT ON COLUMN PV_USUARIO.PERMITE_CAT IS
    'Mantiene los catálogos propios de la caja (caja sin inicio de día): 1 sí, 0 no.';
GRANT SELECT (PERMITE_CAT) ON PV_USUARIO TO qev_pv_usuarios;
