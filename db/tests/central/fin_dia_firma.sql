-- The tills' end-of-day secrets at the centre: registered by an administrator under the machine's
-- name (replacing the one before), never read back by anyone but the owner's routines; a signature
-- checked against the machine's secret (Null when the centre has none).

\set ON_ERROR_STOP 1

CREATE ROLE qev_ff_usr LOGIN IN ROLE qev_usuarios;
CREATE ROLE qev_ff_adm LOGIN IN ROLE qev_administradores;

CREATE TEMPORARY TABLE clave AS SELECT encode(gen_random_bytes(32), 'hex') AS hex, encode(gen_random_bytes(32), 'hex') AS otra;
GRANT SELECT ON clave TO PUBLIC;
SELECT hex, otra FROM clave \gset
CALL gn_clave_fin_dia_registra(' caja9 ', :'hex');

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
CALL gn_clave_fin_dia_registra('CAJA9', :'otra');
SELECT pg_temp.comprueba_fila(gn_firma_fin_dia_valida('CAJA9', 'texto',
                                                 encode(hmac(convert_to('texto', 'UTF8'), decode(otra, 'hex'), 'sha256'), 'hex'))
                         AND NOT gn_firma_fin_dia_valida('CAJA9', 'texto',
                                                         encode(hmac(convert_to('texto', 'UTF8'), decode(hex, 'hex'), 'sha256'), 'hex')),
                         'a replaced secret: only the new one verifies')
  FROM clave;
SELECT pg_temp.comprueba((SELECT count(*) FROM GN_SINCRONIZACION_CLAVE) = 1, 'one secret per machine');

-- Bad input refused with its reason; who may do what.
CREATE TEMPORARY TABLE casos (login text, sentencia text, esperado text);
GRANT SELECT ON casos TO PUBLIC;
INSERT INTO casos VALUES
    (NULL, 'CALL gn_clave_fin_dia_registra(''CAJA9'', ''abc'')',
     'P0001 La clave de fin de día de CAJA9 debe tener 64 dígitos hexadecimales'),
    (NULL, 'CALL gn_clave_fin_dia_registra(''caja 9'', repeat(''a'', 64))', 'P0001 El nombre de máquina caja 9 no es válido'),
    ('qev_ff_usr', 'SELECT * FROM GN_SINCRONIZACION_CLAVE', '42501'),
    ('qev_ff_usr', 'CALL gn_clave_fin_dia_registra(''CAJA7'', repeat(''a'', 64))', '42501'),
    ('qev_ff_usr', 'SELECT gn_firma_fin_dia_valida(''CAJA9'', ''x'', ''y'')', '42501'),
    ('qev_ff_adm', 'SELECT * FROM GN_SINCRONIZACION_CLAVE', '42501'),
    ('qev_ff_adm', 'UPDATE GN_SINCRONIZACION_CLAVE SET CLAVE = CLAVE', '42501'),
    ('qev_ff_adm', 'CALL gn_clave_fin_dia_registra(''CAJA7'', repeat(''a'', 64))', 'ok'),
    ('qev_ff_adm', 'SELECT gn_firma_fin_dia_valida(''CAJA9'', ''x'', ''y'')', 'ok');
SELECT pg_temp.comprueba_filas(9, CASE WHEN login IS NULL THEN pg_temp.error_de(sentencia) = esperado
                              ELSE split_part(pg_temp.como(login, sentencia), ' ', 1) = esperado END,
                         coalesce(login, 'owner') || ': ' || sentencia || ' -> '
                         || CASE WHEN login IS NULL THEN pg_temp.error_de(sentencia) ELSE pg_temp.como(login, sentencia) END)
  FROM casos;
