-- The day summary read by a period for all branches or one (every statistic): its key starts with
-- the branch, so without this a month read the whole history.
CREATE INDEX IF NOT EXISTS IX_FA_RESUMENDIA_PR_FECHA ON FA_RESUMENDIA_PR (CODIGO_EMPRESA, FECHA_RESUMEN);

-- The stock rows are rewritten once per posted line, and only in columns no index holds: with room
-- left on each page the new version stays on its page (a HOT update), so a night's posting neither
-- bloats the tables nor adds index entries. Pages written from now on keep the room.
ALTER TABLE IN_UBICACION_PRODUCTO SET (fillfactor = 80);
ALTER TABLE IN_BODEGA_PRODUCTO SET (fillfactor = 80);
