-- The ranges of a series never overlap, whoever writes them: an exclusion constraint beside the
-- routines' own check (btree_gist, a trusted extension: the database's owner creates it). Ranges
-- an earlier version stored overlapping stop the upgrade: they are corrected by hand first.
CREATE EXTENSION IF NOT EXISTS btree_gist WITH SCHEMA public;

DO $traslapes$
DECLARE
    par record;
BEGIN
    SELECT a.SECUENCIA AS primero, b.SECUENCIA AS segundo, rtrim(a.CODIGO_SERIE) AS serie INTO par
      FROM PV_SERIE_CORRELATIVO a
      JOIN PV_SERIE_CORRELATIVO b
        ON b.CODIGO_EMPRESA = a.CODIGO_EMPRESA AND b.CODIGO_SUCURSAL = a.CODIGO_SUCURSAL
       AND b.CODIGO_SERIE = a.CODIGO_SERIE AND b.SECUENCIA > a.SECUENCIA
       AND b.NUMERO_INI <= a.NUMERO_FIN AND b.NUMERO_FIN >= a.NUMERO_INI
     ORDER BY a.CODIGO_EMPRESA, a.CODIGO_SUCURSAL, a.CODIGO_SERIE, a.SECUENCIA, b.SECUENCIA
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'Los rangos % y % de la serie % se traslapan: corríjalos y vuelva a instalar',
            par.primero, par.segundo, par.serie;
    END IF;
END
$traslapes$;

ALTER TABLE PV_SERIE_CORRELATIVO
    ADD CONSTRAINT EX_PV_SERIE_CORRELATIVO_TRASLAPE
    EXCLUDE USING gist (CODIGO_EMPRESA WITH =, CODIGO_SUCURSAL WITH =, CODIGO_SERIE WITH =,
                        int8range(NUMERO_INI, NUMERO_FIN, '[]') WITH &&)
    DEFERRABLE INITIALLY DEFERRED;

-- The synchroniser empties the reloaded tables as an administrator: TRUNCATE is theirs alone
-- (the registrations of rutinas/990_derechos_tablas.sql keep it so).
REVOKE TRUNCATE ON PV_PARAMETRO, PV_MONEDA, PV_SERIE, PV_SERIE_CORRELATIVO, PV_PUNTO_VENTA, PV_PUNTO_VENTA_GAVETA
    FROM qev_pv_usuarios;
GRANT TRUNCATE ON PV_PARAMETRO, PV_MONEDA, PV_SERIE, PV_SERIE_CORRELATIVO, PV_PUNTO_VENTA, PV_PUNTO_VENTA_GAVETA
    TO qev_administradores;
