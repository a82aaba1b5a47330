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

-- A function whose body is SQL-standard (RETURN …, BEGIN ATOMIC) and uses a table's row type keeps
-- that table from gaining a column with a default (newer 15.x servers refuse the ALTER TABLE): such
-- bodies are written as strings.
SELECT pg_temp.comprueba_fila(x.funciones IS NULL, 'SQL-standard bodies over a table''s row type: ' || x.funciones)
  FROM (SELECT string_agg(DISTINCT p.oid::regprocedure::text || ' (' || c.relname || ')', ', ') AS funciones
          FROM pg_proc p
          JOIN pg_depend d ON d.classid = 'pg_proc'::regclass AND d.objid = p.oid
          LEFT JOIN pg_type t ON d.refclassid = 'pg_type'::regclass AND d.refobjid = t.oid
          JOIN pg_class c ON c.oid = coalesce(t.typrelid, CASE WHEN d.refclassid = 'pg_class'::regclass
                                                                AND d.refobjsubid = 0 THEN d.refobjid END)
         WHERE p.prosqlbody IS NOT NULL AND c.relkind IN ('r', 'p', 'u')) x;
