-- NaN and the infinities refused in every numeric column of the central tables (../numeros_finitos.psql),
-- on the demo's rows; then through the routines a user saves with.

\set ON_ERROR_STOP 1
\ir dos_empresas.psql
\set filas_minimas 20
\set numerado ../central/cambios/0092_numeros_finitos_una_comparacion.sql
\ir ../numeros_finitos.psql

-- Through the routines a user saves lines with: a movement's quantity and an income's cost of NaN
-- or an infinity are refused, and the stock and the averages stay as they were.
CREATE ROLE qev_finito LOGIN IN ROLE qev_usuarios;
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE) VALUES ('qev_finito', 'F', 'F', 1);
INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('qev_finito', 'TLE');
SELECT max(NUMERO_INGRESO) AS pendiente FROM IN_INGRESO_ENC WHERE CODIGO_EMPRESA = 'TLE' AND ESTADO_INGRESO = 'P' \gset
CREATE TEMPORARY TABLE antes_finito AS
SELECT 'bodega' AS que, md5(string_agg(b::text, ',' ORDER BY b.CODIGO_BODEGA, b.CODIGO_PRODUCTO)) AS huella
  FROM IN_BODEGA_PRODUCTO b WHERE b.CODIGO_EMPRESA = 'TLE'
UNION ALL
SELECT 'producto', md5(string_agg(p.COSTO_PROMEDIO::text, ',' ORDER BY p.CODIGO_PRODUCTO))
  FROM IN_PRODUCTO p WHERE p.CODIGO_EMPRESA = 'TLE';
GRANT SELECT ON antes_finito TO PUBLIC;
GRANT EXECUTE ON FUNCTION pg_temp.rechazo(text, text) TO PUBLIC;
CREATE TEMPORARY TABLE caso_finito (caso text, resultado text);
GRANT SELECT, INSERT ON caso_finito TO PUBLIC;
SET SESSION AUTHORIZATION qev_finito;
DO $$
DECLARE
    numero integer := (SELECT c.numero FROM in_correlativo_es('TLE', 'B01', 'EAJ') c);
BEGIN
    CALL abc_in_movimiento_enc(1, 'TLE', 'B01', 'EAJ', numero, localtimestamp(0), NULL, 'Valores no numéricos');
    INSERT INTO caso_finito
    SELECT 'movimiento ' || v,
           pg_temp.rechazo(format($c$CALL abc_in_movimiento_det('TLE', 'B01', 'EAJ', %s, 'A-01', 'ARR001', 'UNI', %L)$c$,
                                  numero, v), 'in_movimiento_det')
      FROM unnest(ARRAY['NaN', 'Infinity', '-Infinity']) v;
END
$$;
INSERT INTO caso_finito
SELECT 'ingreso ' || v,
       pg_temp.rechazo(format($c$CALL abc_in_ingreso_det('TLE', 'CEN', 'LOC', %s, 'B01', 'A-01', 'ARR001', 'UNI', 1, %L, NULL)$c$,
                              :pendiente, v), 'in_ingreso_det')
  FROM unnest(ARRAY['NaN', 'Infinity', '-Infinity']) v;
RESET SESSION AUTHORIZATION;
-- A negative quantity is refused by the routine itself first, with its own message.
SELECT pg_temp.comprueba_filas(6, resultado ~ '^23514 cf_\S+ El valor de .+ no es un número válido$' OR resultado LIKE '22003 %'
                               OR resultado = 'P0001  La cantidad no puede ser negativa',
                               caso || ': ' || resultado)
  FROM caso_finito;
SELECT pg_temp.comprueba(count(*) = 6, 'routine cases: ' || count(*)) FROM caso_finito;
SELECT pg_temp.comprueba_filas(2, a.huella = d.huella, 'unchanged: ' || a.que)
  FROM antes_finito a
  JOIN (SELECT 'bodega' AS que, md5(string_agg(b::text, ',' ORDER BY b.CODIGO_BODEGA, b.CODIGO_PRODUCTO)) AS huella
          FROM IN_BODEGA_PRODUCTO b WHERE b.CODIGO_EMPRESA = 'TLE'
        UNION ALL
        SELECT 'producto', md5(string_agg(p.COSTO_PROMEDIO::text, ',' ORDER BY p.CODIGO_PRODUCTO))
          FROM IN_PRODUCTO p WHERE p.CODIGO_EMPRESA = 'TLE') d ON d.que = a.que;
