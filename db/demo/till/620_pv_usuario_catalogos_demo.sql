-- The demo administrator keeps the till's own catalogues too, like every other right of his.
UPDATE PV_USUARIO SET PERMITE_CAT = 1 WHERE USUARIO = 'demo';
