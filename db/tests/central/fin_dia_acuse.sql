-- The centre's answer about a till's end-of-day set, signed by the till's secret: "posted" only for
-- a set posted here from that machine, "set aside" for any; nothing without the machine's secret;
-- the signing routine the mode-4 login's (an administrator's) only.

\set ON_ERROR_STOP 1

CREATE ROLE qev_fa_usr LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_fa_adm LOGIN IN ROLE qev_administradores;

CREATE TEMPORARY TABLE clave AS SELECT encode(gen_random_bytes(32), 'hex') AS hex, gen_random_uuid()::text AS id,
                                       gen_random_uuid()::text AS otro;
GRANT SELECT ON clave TO PUBLIC;
SELECT hex FROM clave \gset
-- The point of sale of the machine CAJA9 (its catalogues' rows are not under test).
SET session_replication_role = replica;
INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE, NOMBRE_PC,
                            RESPONSABLE_PUNTO_VENTA)
VALUES ('FA', 'S1', 'P9', 'F', 'PV', 'caja9', 'Cajero');
RESET session_replication_role;
SET qev.clave_fin_dia = :'hex';
CALL gn_clave_fin_dia_registra('CAJA9');
INSERT INTO GN_SINCRONIZACION_LOTE (ID_LOTE, NOMBRE_PC) SELECT id::uuid, 'caja9' FROM clave;

-- The text signed: state, id, machine and date, one a line (the till makes the same).
SELECT pg_temp.comprueba_fila(gn_fin_dia_acuse_firma(' caja9', upper(id), 'REGISTRADO', '2026-01-02T03:04:05.678Z')
                              = encode(hmac(convert_to(E'QEV_FIN_DIA_ACUSE\nREGISTRADO\n' || id || E'\nCAJA9\n2026-01-02T03:04:05.678Z\n',
                                                       'UTF8'), decode(hex, 'hex'), 'sha256'), 'hex'),
                              'a posted set''s answer is signed by the machine''s secret')
  FROM clave;
SELECT pg_temp.comprueba_fila(gn_fin_dia_acuse_firma('CAJA9', otro, 'APARTADO', 'hoy')
                              = encode(hmac(convert_to(E'QEV_FIN_DIA_ACUSE\nAPARTADO\n' || otro || E'\nCAJA9\nhoy\n', 'UTF8'),
                                            decode(hex, 'hex'), 'sha256'), 'hex'),
                              'a set aside''s answer is signed')
  FROM clave;
SELECT pg_temp.comprueba_fila(gn_fin_dia_acuse_firma('CAJA9', otro, 'REGISTRADO', 'hoy') IS NULL
                              AND gn_fin_dia_acuse_firma('CAJA9', 'no es uuid', 'REGISTRADO', 'hoy') IS NULL
                              AND gn_fin_dia_acuse_firma('CAJA8', id, 'REGISTRADO', 'hoy') IS NULL
                              AND gn_fin_dia_acuse_firma('CAJA9', id, 'OTRO', 'hoy') IS NULL,
                              'no "posted" for a set not posted here from that machine, nothing for a machine without secret')
  FROM clave;

CREATE TEMPORARY TABLE casos (login text, sentencia text, esperado text);
GRANT SELECT ON casos TO PUBLIC;
INSERT INTO casos VALUES
    ('qev_fa_usr', 'SELECT gn_fin_dia_acuse_firma(''CAJA9'', ''x'', ''APARTADO'', ''hoy'')', '42501'),
    ('qev_fa_adm', 'SELECT gn_fin_dia_acuse_firma(''CAJA9'', ''x'', ''APARTADO'', ''hoy'')', 'ok');
SELECT pg_temp.comprueba_filas(2, split_part(pg_temp.como(login, sentencia), ' ', 1) = esperado,
                               login || ': ' || sentencia || ' -> ' || pg_temp.como(login, sentencia))
  FROM casos;
