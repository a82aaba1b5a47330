-- The sales statistics return their rows instead of writing them into work tables (so they run on
-- a read-only standby too): the tables and their clean-up go, and the routines of the same names
-- are made again as functions by their routine file.
DROP PROCEDURE IF EXISTS fa_resumen_venta(bpchar, bpchar, date, date, integer, integer, bpchar, bpchar, bpchar, bpchar);
DROP PROCEDURE IF EXISTS fa_venta_sfm(bpchar, integer, bpchar, bpchar, bpchar, bpchar, bpchar, date, date, bpchar);
DROP PROCEDURE IF EXISTS fa_venta_familia_producto(bpchar, bpchar, date, date, bpchar, bpchar, bpchar, integer);
DROP PROCEDURE IF EXISTS fa_venta_desglose(bpchar, bpchar, bpchar, date, date);
DROP FUNCTION IF EXISTS fa_rpt_limpia(regclass);
DROP TABLE IF EXISTS RPT_RESUMEN_VTA, RPT_VENTA_SF, RPT_VENTA_FP, RPT_VENTA_DESGLOSE;
