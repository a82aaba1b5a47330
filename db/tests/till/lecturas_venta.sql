-- Checks of the till sale's reads, pv_factura_lee and pv_factura_lee_lineas: the stored header and
-- its lines in their entry order for a cashier; a login outside the till's users may not run them.
-- On a copy of the till's template, inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

-- A sale written past the triggers and keys, its lines entered PB first, then PA.
SET LOCAL session_replication_role = replica;
INSERT INTO PV_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, FECHA_FACTURA, NIT_CLIENTE, CODIGO_VENDEDOR,
                            CODIGO_MONEDA, ESTADO_FACTURA)
VALUES ('E1', 'S1', 7, date '2026-01-05', 'CF', 'V1', 'GTQ', 'P');
INSERT INTO PV_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM, CORR_INGRESO, CANTIDAD_UM)
VALUES ('E1', 'S1', 7, 'PB', 'UNI', 1, 1), ('E1', 'S1', 7, 'PA', 'UNI', 2, 1);
SET LOCAL session_replication_role = origin;

CREATE ROLE qpv_lee_cajero LOGIN IN ROLE qev_pv_usuarios;
INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) VALUES ('qpv_lee_cajero', 'Caja', 'Uno');
CREATE ROLE qpv_lee_fuera LOGIN;
GRANT USAGE ON SCHEMA public TO qpv_lee_fuera;

-- Both routines are the caller's own and only read.
SELECT pg_temp.comprueba_filas(2, NOT p.prosecdef AND p.provolatile = 's', p.proname || ': invoker, stable')
  FROM pg_proc p
 WHERE p.proname IN ('pv_factura_lee', 'pv_factura_lee_lineas') AND p.pronamespace = 'public'::regnamespace;

SELECT pg_temp.comprueba_filas(4, x.leido LIKE x.esperado, x.que || ': ' || x.leido)
  FROM (VALUES
    ('the header as stored',
     pg_temp.leido('qpv_lee_cajero', $$SELECT row_to_json(x)::text FROM pv_factura_lee('E1', 'S1', 7) x$$),
     pg_temp.leido(NULL, $$SELECT row_to_json(t)::text FROM PV_FACTURA_ENC t
                            WHERE CODIGO_EMPRESA = 'E1' AND CODIGO_SUCURSAL = 'S1' AND SECUENCIA_INGRESO = 7$$)),
    ('the lines in their order',
     pg_temp.leido('qpv_lee_cajero', $$SELECT rtrim(CODIGO_PRODUCTO) FROM pv_factura_lee_lineas('E1', 'S1', 7)$$), 'PB | PA'),
    ('another sale', pg_temp.leido('qpv_lee_cajero', $$SELECT 1 FROM pv_factura_lee('E1', 'S1', 8)$$), 'no row'),
    ('outside the till''s users', pg_temp.leido('qpv_lee_fuera', $$SELECT 1 FROM pv_factura_lee('E1', 'S1', 7)$$),
     '42501 % pv_factura_lee')) x(que, leido, esperado);
