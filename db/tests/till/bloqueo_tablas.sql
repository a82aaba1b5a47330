-- A cashier must not lock the till's tables for the other cashiers and the synchroniser: the
-- attack, on every table of the till database, by a login with a till user row; refused but where
-- the till program deletes rows itself (listed with their reasons in rutinas/990_derechos_tablas.sql)
-- and on the per-connection control table. Run by ./qev test inside a transaction that is rolled
-- back.

\set ON_ERROR_STOP 1

CREATE ROLE qpv_blq LOGIN IN ROLE qev_pv_usuarios;
INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) VALUES ('qpv_blq', 'Caja', 'Bloqueo');
GRANT EXECUTE ON FUNCTION pg_temp.estado_de(text) TO PUBLIC;

CREATE TEMPORARY TABLE ataque (tabla text, modo text, estado text);
GRANT SELECT, INSERT ON ataque TO PUBLIC;
SET SESSION AUTHORIZATION qpv_blq;
INSERT INTO ataque
SELECT d.tabla, m, pg_temp.estado_de(format('LOCK TABLE %I IN %s MODE NOWAIT', d.tabla, m))
  FROM qev_derecho d CROSS JOIN unnest(ARRAY['ACCESS EXCLUSIVE', 'EXCLUSIVE', 'SHARE', 'ROW SHARE']) AS m;
RESET SESSION AUTHORIZATION;

SELECT pg_temp.comprueba_filas((SELECT count(*)::integer * 4 FROM qev_derecho),
                               a.estado = CASE WHEN d.borrado_directo OR d.modo = 'S' THEN 'ok' ELSE '42501' END,
                               format('the cashier locks %s in %s mode: %s', a.tabla, a.modo, a.estado))
  FROM ataque a JOIN qev_derecho d ON d.tabla = a.tabla;
SELECT pg_temp.comprueba_filas(16, a.estado = '42501', format('the cashier locks %s in %s mode: %s', a.tabla, a.modo, a.estado))
  FROM ataque a
 WHERE a.tabla IN ('pv_producto', 'pv_cliente', 'pv_lista_precio', 'pv_parametro');
-- The cashier still updates the columns he did (the parameters form's row, a customer's name).
SELECT pg_temp.comprueba_filas(2, has_column_privilege('qev_pv_usuarios', t, c, 'UPDATE')
                                  AND NOT has_table_privilege('qev_pv_usuarios', t, 'UPDATE'),
                               format('the cashiers update %s.%s column by column', t, c))
  FROM (VALUES ('pv_parametro', 'nombre_empresa'), ('pv_cliente', 'nombre_factura')) AS x(t, c);
