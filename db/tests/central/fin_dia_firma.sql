-- The tills' end-of-day secrets at the centre: registered by a member of qev_claves_fin_dia under
-- the name of a point of sale's machine (replacing the one before; each registration in the history
-- the administrators read), given in a setting and never in the registration's own statement, never
-- read back by anyone but the owner's routines; a signature checked against the machine's secret
-- (Null when the centre has none).

\set ON_ERROR_STOP 1

CREATE ROLE qev_ff_usr LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_ff_adm LOGIN IN ROLE qev_administradores;
CREATE ROLE qev_ff_cla LOGIN IN ROLE qev_claves_fin_dia;

-- The points of sale of the machines CAJA9 and CAJA7 (their catalogues' rows are not under test).
SET session_replication_role = replica;
INSERT INTO GN_PUNTO_VENTA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, TIPO_PUNTO_VENTA, CODIGO_SERIE, NOMBRE_PC,
                            RESPONSABLE_PUNTO_VENTA)
VALUES ('FF', 'S1', 'P9', 'F', 'PV', 'caja9', 'Cajero'), ('FF', 'S1', 'P7', 'A', 'PW', 'CAJA7', 'Cajero');
RESET session_replication_role;

CREATE TEMPORARY TABLE clave AS SELECT encode(gen_random_bytes(32), 'hex') AS hex, encode(gen_random_bytes(32), 'hex') AS otra;
GRANT SELECT ON clave TO PUBLIC;
SELECT hex, otra FROM clave \gset
SET qev.clave_fin_dia = :'hex';
CALL gn_clave_fin_dia_registra(' caja9 ');
SELECT pg_temp.comprueba(current_setting('qev.clave_fin_dia') = '', 'the setting emptied once the secret is registered');

SELECT pg_temp.comprueba_fila(gn_firma_fin_dia_valida('CAJA9', 'texto',
                                                 encode(hmac(convert_to('texto', 'UTF8'), decode(hex, 'hex'), 'sha256'), 'hex')),
                         'the machine''s signature verifies (its name in any case and blanks)')
  FROM clave;
SELECT pg_temp.comprueba_fila(NOT gn_firma_fin_dia_valida('caja9', 'texto alterado',
                                                     encode(hmac(convert_to('texto', 'UTF8'), decode(hex, 'hex'), 'sha256'), 'hex')),
                         'an altered text does not verify')
  FROM clave;
SELECT pg_temp.comprueba_fila(NOT gn_firma_fin_dia_valida('caja9', 'texto',
                                                     encode(hmac(convert_to('texto', 'UTF8'), decode(otra, 'hex'), 'sha256'), 'hex')),
                         'another secret''s signature does not verify')
  FROM clave;
SELECT pg_temp.comprueba(gn_firma_fin_dia_valida('CAJA8', 'texto', repeat('0', 64)) IS NULL,
                         'a machine without secret: Null');

-- Replaced: the new secret verifies, the old one no more.
SET qev.clave_fin_dia = :'otra';
CALL gn_clave_fin_dia_registra('CAJA9');
SELECT pg_temp.comprueba_fila(gn_firma_fin_dia_valida('CAJA9', 'texto',
                                                 encode(hmac(convert_to('texto', 'UTF8'), decode(otra, 'hex'), 'sha256'), 'hex'))
                         AND NOT gn_firma_fin_dia_valida('CAJA9', 'texto',
                                                         encode(hmac(convert_to('texto', 'UTF8'), decode(hex, 'hex'), 'sha256'), 'hex')),
                         'a replaced secret: only the new one verifies')
  FROM clave;
SELECT pg_temp.comprueba((SELECT count(*) FROM GN_SINCRONIZACION_CLAVE) = 1, 'one secret per machine');

SELECT pg_temp.comprueba((SELECT string_agg(NOMBRE_PC || ' ' || (USUARIO_REGISTRO = session_user)::text || ' '
                                             || (AVISADO IS NULL)::text, ', ' ORDER BY ID_REGISTRO)
                            FROM GN_SINCRONIZACION_CLAVE_HISTORIA) = 'CAJA9 true true, CAJA9 true true',
                         'each registration in the history: machine, who, not yet said');
SELECT pg_temp.comprueba((SELECT string_agg(maquina || ' ' || nueva::text, ', ') FROM gn_clave_fin_dia_cambios())
                         = 'CAJA9 true, CAJA9 false', 'the registrations not said yet: the first one new, the next a change');
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM gn_clave_fin_dia_cambios()), 'each registration said once');

-- Bad input refused with its reason; who may do what. The posting login (an administrator) does
-- not register a secret: only a member of qev_claves_fin_dia does.
CREATE TEMPORARY TABLE casos (login text, sentencia text, esperado text);
GRANT SELECT ON casos TO PUBLIC;
INSERT INTO casos VALUES
    (NULL, 'SET qev.clave_fin_dia = ''abc''; CALL gn_clave_fin_dia_registra(''CAJA9'')',
     'P0001 La clave de fin de día de CAJA9 debe tener 64 dígitos hexadecimales'),
    (NULL, 'SET qev.clave_fin_dia = ''''; CALL gn_clave_fin_dia_registra(''CAJA9'')',
     'P0001 Escriba antes la clave de fin de día de CAJA9 con SET qev.clave_fin_dia'),
    (NULL, 'SET qev.clave_fin_dia = ' || quote_literal(repeat('a', 64)) || '; CALL gn_clave_fin_dia_registra(''caja 9'')',
     'P0001 El nombre de máquina caja 9 no es válido'),
    (NULL, 'SET qev.clave_fin_dia = ' || quote_literal(repeat('a', 64)) || '; CALL gn_clave_fin_dia_registra(''CAJA5'')',
     'P0001 Ningún punto de venta tiene la máquina CAJA5; la clave no se registra'),
    ('qev_ff_usr', 'SELECT * FROM GN_SINCRONIZACION_CLAVE', '42501'),
    ('qev_ff_usr', 'SET qev.clave_fin_dia = ' || quote_literal(repeat('a', 64)) || '; CALL gn_clave_fin_dia_registra(''CAJA7'')',
     '42501'),
    ('qev_ff_usr', 'SELECT gn_firma_fin_dia_valida(''CAJA9'', ''x'', ''y'')', '42501'),
    ('qev_ff_usr', 'SELECT * FROM GN_SINCRONIZACION_CLAVE_HISTORIA', '42501'),
    ('qev_ff_usr', 'SELECT * FROM gn_clave_fin_dia_cambios()', '42501'),
    ('qev_ff_adm', 'SELECT * FROM GN_SINCRONIZACION_CLAVE', '42501'),
    ('qev_ff_adm', 'UPDATE GN_SINCRONIZACION_CLAVE SET CLAVE = CLAVE', '42501'),
    ('qev_ff_adm', 'SET qev.clave_fin_dia = ' || quote_literal(repeat('a', 64)) || '; CALL gn_clave_fin_dia_registra(''CAJA9'')',
     '42501'),
    ('qev_ff_adm', 'SELECT gn_firma_fin_dia_valida(''CAJA9'', ''x'', ''y'')', 'ok'),
    ('qev_ff_adm', 'SELECT * FROM GN_SINCRONIZACION_CLAVE_HISTORIA', 'ok'),
    ('qev_ff_adm', 'DELETE FROM GN_SINCRONIZACION_CLAVE_HISTORIA', '42501'),
    ('qev_ff_adm', 'INSERT INTO GN_SINCRONIZACION_CLAVE_HISTORIA (NOMBRE_PC) VALUES (''CAJA9'')', '42501'),
    ('qev_ff_cla', 'SELECT * FROM GN_SINCRONIZACION_CLAVE', '42501'),
    ('qev_ff_cla', 'SET qev.clave_fin_dia = ' || quote_literal(repeat('a', 64)) || '; CALL gn_clave_fin_dia_registra(''CAJA7'')',
     'ok');
SELECT pg_temp.comprueba_filas(18, CASE WHEN login IS NULL THEN pg_temp.error_de(sentencia) = esperado
                              ELSE split_part(pg_temp.como(login, sentencia), ' ', 1) = esperado END,
                         coalesce(login, 'owner') || ': ' || sentencia || ' -> '
                         || CASE WHEN login IS NULL THEN pg_temp.error_de(sentencia) ELSE pg_temp.como(login, sentencia) END)
  FROM casos;
-- The administrators' registration by the posting login changed nothing: CAJA9's secret is the
-- one registered last.
SELECT pg_temp.comprueba_fila(gn_firma_fin_dia_valida('CAJA9', 'texto',
                                                 encode(hmac(convert_to('texto', 'UTF8'), decode(otra, 'hex'), 'sha256'), 'hex')),
                         'a refused registration leaves the secret as it was')
  FROM clave;
