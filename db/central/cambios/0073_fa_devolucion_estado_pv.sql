-- A return's line names the state of its goods (a reason of type ESTME). Goods a till took back in a
-- state the central catalogue no longer has come in without one: the till's return happened, and
-- its line is written as the till sent it. The office's lines still name an active state (their
-- save requires it).
ALTER TABLE FA_DEVOLUCION_DET ALTER COLUMN VALOR_MOTIVO DROP NOT NULL;
