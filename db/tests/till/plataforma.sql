-- Checks of the platform on a copy of the till template. Run by ./qev test, rolled back.

\set ON_ERROR_STOP 1

DO $$
BEGIN
    IF qev_grupo_usuarios() IS DISTINCT FROM 'qev_pv_usuarios' THEN
        RAISE EXCEPTION 'Falló la comprobación: users'' group of the till database is %', qev_grupo_usuarios();
    END IF;
    IF NOT has_function_privilege('qev_pv_usuarios', 'getdate()', 'EXECUTE')
       OR has_function_privilege('qev_usuarios', 'getdate()', 'EXECUTE') THEN
        RAISE EXCEPTION 'Falló la comprobación: routines are executable by the till users only';
    END IF;
    IF (SELECT nspowner FROM pg_namespace WHERE nspname = 'public') IS DISTINCT FROM 'qev_owner'::regrole THEN
        RAISE EXCEPTION 'Falló la comprobación: the schema belongs to qev_owner';
    END IF;
END
$$;

\ir ../cuerpos_sql.psql
