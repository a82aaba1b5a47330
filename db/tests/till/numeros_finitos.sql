-- NaN and the infinities refused in every numeric column of the till's tables (../numeros_finitos.psql).

\set ON_ERROR_STOP 1
\set filas_minimas 0
\set numerado ../till/cambios/0024_numeros_finitos_una_comparacion.sql
\ir ../numeros_finitos.psql
