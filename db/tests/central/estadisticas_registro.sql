-- Checks of the sales statistics over the sales register's fixture (company RVT), on a copy of
-- the central template: authorised register days in the sales view equal their share of the day
-- summary, before and after its rebuild. Run by ./qev test inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

\ir registro_ventas.sql
\ir estadisticas_cuadre.psql

SELECT pg_temp.comprueba((SELECT count(*) FROM FA_VENTA_V WHERE CODIGO_EMPRESA = 'RVT' AND TIPO = 'A') > 0,
                         'the fixture has authorised register days in the sales view');
SELECT pg_temp.comprueba(pg_temp.descuadres('RVT') = 0, 'summary = sales view: ' || pg_temp.descuadres('RVT'));
SELECT pg_temp.comprueba((SELECT bool_and(DOCUMENTO LIKE 'Registro __/__/____' AND CODIGO_CLIENTE IS NOT DISTINCT FROM
                                          (SELECT CLIENTE_REGISTRO::text FROM TMP_PARAMETRO WHERE CODIGO_EMPRESA = 'RVT'))
                            FROM FA_VENTA_V WHERE CODIGO_EMPRESA = 'RVT' AND TIPO = 'A'),
                         'a register day is named by its date and sold to the register''s customer');
SELECT fa_resumen_dia_reconstruye('RVT', DATE '2000-01-01', DATE '2100-12-31');
SELECT pg_temp.comprueba(pg_temp.descuadres('RVT') = 0, 'summary rebuilt = sales view: ' || pg_temp.descuadres('RVT'));
