-- Rights the database keeps: costs are read through their masking views only (with COS) and
-- written only by the routines that check COS; counters and ranges are written by their routines
-- only; a series' ranges may not overlap, as a constraint.

-- SELECT (or a write) on every column of a table but some: a table-level right would cover those.
CREATE FUNCTION pg_temp.columnas_excepto(tabla regclass, privilegio text, excluidas text[]) RETURNS void
    LANGUAGE plpgsql
AS $funcion$
DECLARE
    lista text;
BEGIN
    EXECUTE format('REVOKE %s ON %s FROM qev_usuarios, qev_administradores', privilegio, tabla);
    SELECT string_agg(format('%I', a.attname), ', ' ORDER BY a.attnum) INTO lista
      FROM pg_catalog.pg_attribute a
     WHERE a.attrelid = tabla AND a.attnum > 0 AND NOT a.attisdropped AND NOT a.attname = ANY (excluidas);
    EXECUTE format('GRANT %s (%s) ON %s TO qev_usuarios, qev_administradores', privilegio, lista, tabla);
END
$funcion$;

-- Costs: only through IN_PRODUCTO_COSTO, IN_BODEGA_PRODUCTO_COSTO, IN_MOVIMIENTO_DET_COSTO and
-- IN_INGRESO_DET_COSTO (rutinas/050_derechos.sql).
SELECT pg_temp.columnas_excepto('in_producto', 'SELECT', ARRAY['costo_promedio', 'costo_activo']);
SELECT pg_temp.columnas_excepto('in_bodega_producto', 'SELECT', ARRAY['costo_bp']);
SELECT pg_temp.columnas_excepto('in_movimiento_det', 'SELECT',
                                ARRAY['costo_unitario_st', 'costo_total_mov', 'costo_promedio_st']);
SELECT pg_temp.columnas_excepto('in_ingreso_det', 'SELECT', ARRAY['costo_unitario_compra', 'total_linea_compra']);

-- The product's costs and cost type are written by abc_in_producto, which checks COS; an income
-- line's cost by abc_in_ingreso_det.
SELECT pg_temp.columnas_excepto('in_producto', 'INSERT', ARRAY['costo_promedio', 'costo_activo', 'tipo_costo']);
SELECT pg_temp.columnas_excepto('in_producto', 'UPDATE', ARRAY['costo_promedio', 'costo_activo', 'tipo_costo']);
REVOKE INSERT, UPDATE ON IN_INGRESO_DET FROM qev_usuarios, qev_administradores;

-- A warehouse's transfer counter is written by in_correlativo_tras and in_fija_correlativo_tras.
SELECT pg_temp.columnas_excepto('in_bodega', 'UPDATE', ARRAY['ultimo_traslado']);

-- The counters and the ranges of the series: their routines only (the registration revokes the
-- writes too; revoked here as well, so that nothing between this file and the registrations runs
-- with them).
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON IN_CORRELATIVO_MOVIMIENTO, IN_CORRELATIVO_INGRESO, FA_CORRELATIVO,
                                           GN_SERIE_CORRELATIVO
    FROM qev_usuarios, qev_administradores;

-- Ranges of one series never share a number, whatever the connections: stored overlaps (which
-- the earlier check let two connections commit at once) stop the upgrade for the user to mend.
DO $traslape$
DECLARE
    r record;
BEGIN
    SELECT a.SECUENCIA AS a, b.SECUENCIA AS b, rtrim(a.CODIGO_SERIE) AS serie INTO r
      FROM GN_SERIE_CORRELATIVO a
      JOIN GN_SERIE_CORRELATIVO b ON b.CODIGO_EMPRESA = a.CODIGO_EMPRESA AND b.CODIGO_SUCURSAL = a.CODIGO_SUCURSAL
       AND b.CODIGO_SERIE = a.CODIGO_SERIE AND b.SECUENCIA > a.SECUENCIA
       AND a.NUMERO_INI <= b.NUMERO_FIN AND b.NUMERO_INI <= a.NUMERO_FIN
     ORDER BY a.CODIGO_EMPRESA, a.CODIGO_SUCURSAL, a.CODIGO_SERIE, a.SECUENCIA, b.SECUENCIA
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'Los rangos % y % de la serie % se traslapan: corríjalos y vuelva a instalar', r.a, r.b, r.serie;
    END IF;
END
$traslape$;

CREATE EXTENSION IF NOT EXISTS btree_gist;

ALTER TABLE GN_SERIE_CORRELATIVO
    ADD CONSTRAINT EX_GN_SERIE_CORRELATIVO_TRASLAPE
    EXCLUDE USING gist (CODIGO_EMPRESA WITH =, CODIGO_SUCURSAL WITH =, CODIGO_SERIE WITH =,
                        int8range(NUMERO_INI, NUMERO_FIN, '[]') WITH &&)
    DEFERRABLE INITIALLY DEFERRED;
