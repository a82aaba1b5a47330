-- The start of day loads what the centre holds: a till's copy takes every value the centre's own
-- checks take. A return percentage of 0 (nothing credited for goods taken back), and the start and
-- warning figures of a number range, which the centre does not bound, no longer stop every till's
-- start of day.
ALTER TABLE PV_PARAMETRO DROP CONSTRAINT CK_PV_PARAMETRO_DEVOLUCION,
    ADD CONSTRAINT CK_PV_PARAMETRO_DEVOLUCION CHECK (PORCENTAJE_DEVOLUCION BETWEEN 0 AND 100);
ALTER TABLE PV_SERIE_CORRELATIVO DROP CONSTRAINT CK_PV_SERIE_CORRELATIVO_INI,
    DROP CONSTRAINT CK_PV_SERIE_CORRELATIVO_AVISO;
