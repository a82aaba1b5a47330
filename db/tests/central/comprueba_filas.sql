-- The row checks of comprobaciones.sql fail when what they check is not there: no row, one row
-- too many or too few, a condition false or unknown on one of them.

\set ON_ERROR_STOP 1

CREATE TEMPORARY TABLE caso (n integer, sentencia text, esperado text);
INSERT INTO caso VALUES
    (1, $$SELECT pg_temp.comprueba_fila(true, 'one') FROM (VALUES (1)) v$$, 'ok'),
    (2, $$SELECT pg_temp.comprueba_filas(2, x > 0, 'two') FROM (VALUES (1), (2)) v(x)$$, 'ok'),
    (3, $$SELECT pg_temp.comprueba_fila(true, 'none') FROM (VALUES (1)) v WHERE false$$,
        'P0001 Falló la comprobación: no row to check'),
    (4, $$SELECT pg_temp.comprueba_filas(3, true, 'none') FROM GN_EMPRESA WHERE false$$,
        'P0001 Falló la comprobación: no row to check'),
    (5, $$SELECT pg_temp.comprueba_fila(true, 'two') FROM (VALUES (1), (2)) v$$,
        'P0001 Falló la comprobación: 2 rows instead of 1 (two)'),
    (6, $$SELECT pg_temp.comprueba_filas(3, true, 'two') FROM (VALUES (1), (2)) v$$,
        'P0001 Falló la comprobación: 2 rows instead of 3 (two)'),
    (7, $$SELECT pg_temp.comprueba_filas(2, x = 1, 'row ' || x) FROM (VALUES (1), (2)) v(x)$$,
        'P0001 Falló la comprobación: row 2'),
    (8, $$SELECT pg_temp.comprueba_fila(NULL, 'unknown') FROM (VALUES (1)) v$$,
        'P0001 Falló la comprobación: unknown'),
    (9, $s$DO $$ BEGIN PERFORM pg_temp.comprueba_fila(true, 'none') FROM (VALUES (1)) v WHERE false; END $$$s$,
        'P0001 Falló la comprobación: no row to check');
CREATE TEMPORARY TABLE resultado AS SELECT n, esperado, pg_temp.error_de(sentencia) AS obtenido FROM caso;
SELECT pg_temp.comprueba(count(*) = 9 AND bool_and(obtenido = esperado),
                         'the cases: ' || string_agg(format('%s %s', n, obtenido), '; ' ORDER BY n))
  FROM resultado;
