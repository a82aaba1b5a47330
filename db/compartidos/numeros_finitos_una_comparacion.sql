-- The checks that refuse NaN and the infinities in the numeric columns (qev_numeros_finitos) are
-- one comparison now, abs(x) < 'Infinity', where they listed the three values: the server reads
-- and plans every check of a table again for each statement that writes it, and the list cost
-- twice as much. The checks of the older form are dropped here, and the registration of the
-- rights, which runs after the numbered files, adds them again in the new form, validated over
-- the rows already kept (NOT VALID, with a warning that names the table, where an older row holds
-- such a value). Their names, and with them their messages, stay. No kept row is changed.
-- Included by the change of each database of that name.
SELECT format('ALTER TABLE %s DROP CONSTRAINT %I', k.conrelid::regclass, k.conname)
  FROM pg_catalog.pg_constraint k
  JOIN pg_catalog.pg_class t ON t.oid = k.conrelid
 WHERE t.relnamespace = 'public'::regnamespace AND k.contype = 'c' AND k.conislocal AND k.conname LIKE 'cf\_%'
   AND pg_catalog.pg_get_constraintdef(k.oid)
       LIKE '%<> ALL (ARRAY[''NaN''::numeric, ''Infinity''::numeric, ''-Infinity''::numeric])%'
 ORDER BY t.relname, k.conname \gexec
