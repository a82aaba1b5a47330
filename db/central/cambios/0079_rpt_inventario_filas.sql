-- The kardex and the inventory value return their rows instead of writing them into work tables
-- (so they run on a read-only standby too): the tables go, and the routines of the same names are
-- made again as functions by their routine file.
DROP PROCEDURE IF EXISTS in_rpt_kardex(char, text, text, text, text, date, date, integer, integer);
DROP PROCEDURE IF EXISTS in_rpt_valor_inventario(char, text, text, text, text, date, integer);
DROP TABLE IF EXISTS RPT_IN_KARDEX, RPT_IN_VALOR_INV;
