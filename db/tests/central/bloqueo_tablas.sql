-- A user of one company must not lock a table every company shares: the server lets a login LOCK
-- a table in a mode above ROW EXCLUSIVE only with a table-wide UPDATE, DELETE or TRUNCATE. The
-- attack itself, on every table of the database, by a clerk of TLE with OPE only and by one with
-- every right; then the saves the users make through abc_<table> (now run as qev_escritura) still
-- write, delete and refuse as before. Run by ./qev test inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

\ir dos_empresas.psql

CREATE ROLE qev_blq_ope LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_blq_todo LOGIN IN ROLE qev_usuarios;
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM, PERMITE_OPE, PERMITE_AUT, PERMITE_IMP,
                        PERMITE_COS)
VALUES ('qev_blq_ope', 'O', 'O', 0, 1, 0, 0, 0), ('qev_blq_todo', 'T', 'T', 1, 1, 1, 1, 1);
INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('qev_blq_ope', 'TLE'), ('qev_blq_todo', 'TLE');
GRANT EXECUTE ON FUNCTION pg_temp.estado_de(text), pg_temp.error_de(text) TO PUBLIC;

-- Each table locked in each mode that holds back another company's reads or row writes.
CREATE TEMPORARY TABLE ataque (usuario text, tabla text, modo text, estado text);
GRANT SELECT, INSERT ON ataque TO PUBLIC;
CREATE FUNCTION pg_temp.ataca(usuario text) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    t text;
    m text;
BEGIN
    EXECUTE format('SET LOCAL SESSION AUTHORIZATION %I', usuario);
    FOR t IN SELECT d.tabla FROM qev_derecho d ORDER BY d.tabla LOOP
        FOREACH m IN ARRAY ARRAY['ACCESS EXCLUSIVE', 'EXCLUSIVE', 'SHARE', 'ROW SHARE'] LOOP
            INSERT INTO ataque VALUES (usuario, t, m, pg_temp.estado_de(format('LOCK TABLE %I IN %s MODE NOWAIT', t, m)));
        END LOOP;
    END LOOP;
    RESET SESSION AUTHORIZATION;
END
$$;
SELECT pg_temp.ataca('qev_blq_ope');
SELECT pg_temp.ataca('qev_blq_todo');

-- Refused on every table but the direct tables the programs delete rows of themselves (listed
-- with their reasons in rutinas/990_derechos_tablas.sql) and the per-connection control tables,
-- whose rows the users' own triggers delete.
SELECT pg_temp.comprueba_filas((SELECT count(*)::integer * 8 FROM qev_derecho),
                               a.estado = CASE WHEN d.borrado_directo OR d.modo = 'S' THEN 'ok' ELSE '42501' END,
                               format('%s locks %s in %s mode: %s', a.usuario, a.tabla, a.modo, a.estado))
  FROM ataque a JOIN qev_derecho d ON d.tabla = a.tabla;
-- The shared tables the clerk held for every company before.
SELECT pg_temp.comprueba_filas(40, a.estado = '42501', format('%s locks %s in %s mode: %s', a.usuario, a.tabla, a.modo, a.estado))
  FROM ataque a
 WHERE a.tabla IN ('in_producto', 'gn_cliente', 'gn_moneda', 'in_movimiento_enc', 'fa_parametro');
-- No table-wide write a lock could use, but where the programs delete; the users still update
-- every column they updated (column grants) and insert.
SELECT pg_temp.comprueba_filas((SELECT count(*)::integer FROM qev_derecho WHERE modo = 'D'),
                               (NOT has_table_privilege('qev_usuarios', d.tabla, 'UPDATE'))
                               AND has_table_privilege('qev_usuarios', d.tabla, 'DELETE') = d.borrado_directo
                               AND NOT has_table_privilege('qev_usuarios', d.tabla, 'TRUNCATE'),
                               'table-wide writes of the users on ' || d.tabla)
  FROM qev_derecho d WHERE d.modo = 'D';
SELECT pg_temp.comprueba_filas(5, has_column_privilege('qev_usuarios', t, c, 'UPDATE') AND has_table_privilege('qev_usuarios', t, 'INSERT'),
                               format('the users update %s.%s', t, c))
  FROM (VALUES ('gn_moneda', 'descripcion_moneda'), ('gn_cliente', 'nombre_cliente'), ('fa_parametro', 'codigo_empresa'),
               ('in_marca', 'descripcion_marca'), ('gn_banco_cuenta', 'estado_cuenta')) AS x(t, c);

-- The saves: a catalogue row added, changed and deleted through its save by a user with ADM, as
-- the catalogue forms do; the user's right and company still bind them (the save runs as
-- qev_escritura, which row security and the rights' triggers bind as they bound the user).
SET SESSION AUTHORIZATION qev_blq_todo;
SELECT pg_temp.comprueba_filas(6, x.estado = x.esperado, format('%s: %s, expected %s', x.paso, x.estado, x.esperado))
  FROM (VALUES
    (1, 'add', pg_temp.error_de($$CALL abc_gn_motivo(1, codigo_empresa => 'TLE', tipo_motivo => 'TRASB', valor_motivo => 'BLQ',
                                                  descripcion_motivo => 'Bloqueo', estado_motivo => 'A')$$), 'ok'),
    (2, 'change', pg_temp.error_de($$CALL abc_gn_motivo(3, codigo_empresa => 'TLE', tipo_motivo => 'TRASB', valor_motivo => 'BLQ',
                                                     descripcion_motivo => 'Cambiado', estado_motivo => 'A')$$), 'ok'),
    (3, 'delete', pg_temp.error_de($$CALL abc_gn_motivo(2, codigo_empresa => 'TLE', tipo_motivo => 'TRASB', valor_motivo => 'BLQ')$$),
     'ok'),
    -- The other company's row is out of the user's sight: not found, not deleted.
    (4, 'delete in TLB', pg_temp.error_de($$CALL abc_gn_moneda(2, codigo_empresa => 'TLB', codigo_moneda => 'GTQ')$$),
     'P0001 No existe el registro que desea eliminar'),
    (5, 'add in TLB', left(pg_temp.error_de($$CALL abc_gn_motivo(1, codigo_empresa => 'TLB', tipo_motivo => 'TRASB', valor_motivo => 'BLQ',
                                                                 descripcion_motivo => 'Otra', estado_motivo => 'A')$$), 5), '42501'),
    (6, 'direct delete', pg_temp.estado_de($$DELETE FROM GN_MONEDA WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_MONEDA = 'GTQ'$$), '42501')
  ) AS x(n, paso, estado, esperado);
RESET SESSION AUTHORIZATION;
SELECT pg_temp.comprueba((SELECT DESCRIPCION_MOTIVO FROM GN_MOTIVO WHERE CODIGO_EMPRESA = 'TLE' AND VALOR_MOTIVO = 'BLQ') IS NULL
                         AND EXISTS (SELECT FROM GN_MONEDA WHERE CODIGO_EMPRESA = 'TLB' AND CODIGO_MONEDA = 'GTQ'),
                         'the delete went, the other company''s row stayed');
-- Without ADM the save is refused with the right's message, as the user's own statement was.
SET SESSION AUTHORIZATION qev_blq_ope;
SELECT pg_temp.comprueba(pg_temp.error_de($$CALL abc_gn_moneda(3, codigo_empresa => 'TLE', codigo_moneda => 'GTQ',
                                                               descripcion_moneda => 'x')$$)
                         = 'P0001 El usuario qev_blq_ope no tiene el permiso ADM para esta operación',
                         'a save without its right');
RESET SESSION AUTHORIZATION;
