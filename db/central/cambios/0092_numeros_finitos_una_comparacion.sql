-- The numeric columns' checks in their one-comparison form: the older ones dropped, for the
-- registration of the rights to make them again (the file included says why).
\ir ../../compartidos/numeros_finitos_una_comparacion.sql
