-- The checks of names, addresses and remarks refuse the Unicode format characters now as well
-- (qev_sin_control). The checks made before were validated against the older rule: they are
-- dropped here, and the registration of the rights, which runs after the numbered files, adds
-- them again, validated over the rows already kept; where an older row holds such a character
-- the table's checks are added NOT VALID (every new or changed row is still checked) and a
-- warning names the table and its columns. No kept row is changed.
DO $textos$
DECLARE
    k record;
BEGIN
    FOR k IN SELECT c.conrelid::regclass AS tabla, c.conname
               FROM pg_catalog.pg_constraint c
               JOIN pg_catalog.pg_class t ON t.oid = c.conrelid
              WHERE t.relnamespace = 'public'::regnamespace AND c.contype = 'c' AND c.conislocal
                AND c.conname LIKE 'ct\_%' AND pg_catalog.pg_get_constraintdef(c.oid) LIKE '%qev_sin_control(%'
              ORDER BY t.relname, c.conname LOOP
        EXECUTE format('ALTER TABLE %s DROP CONSTRAINT %I', k.tabla, k.conname);
    END LOOP;
END
$textos$;
