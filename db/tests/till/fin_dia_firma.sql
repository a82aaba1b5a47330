-- The till's end-of-day secret: made by an administrator, returned once, read by nobody (the
-- cashiers neither read it nor sign with it); a set made and recorded by the database, its manifest
-- the HMAC-SHA-256 of the recorded text by the secret; the centre's answer checked by it; the
-- incarnation of the database; rows of a company the till has no parameters for refused.

\set ON_ERROR_STOP 1

CREATE ROLE qpv_ff_cajero LOGIN IN ROLE qev_pv_usuarios;
CREATE ROLE qpv_ff_adm LOGIN IN ROLE qev_administradores;
INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC, PERMITE_CUA)
VALUES ('qpv_ff_cajero', 'Caja', 'Uno', 1, 1, 1);

-- Without a secret the till makes no set.
SELECT pg_temp.comprueba(pg_temp.error_de('SELECT * FROM pv_fin_dia_extrae(''CAJA1'')') LIKE 'P0001 Esta caja no tiene clave de fin de día%',
                         'no secret, no set: ' || pg_temp.error_de('SELECT * FROM pv_fin_dia_extrae(''CAJA1'')'));

CREATE TEMPORARY TABLE clave AS SELECT pv_clave_fin_dia_nueva() AS hex;
GRANT SELECT ON clave TO PUBLIC;
SELECT pg_temp.comprueba_fila(hex ~ '^[0-9a-f]{64}$', 'the secret is 32 bytes in hex') FROM clave;

-- A set is made in one REPEATABLE READ snapshot only (these checks run in one READ COMMITTED
-- transaction: the sets themselves are made and checked end to end by the synchroniser's tests).
SELECT pg_temp.comprueba(pg_temp.error_de('SELECT * FROM pv_fin_dia_extrae(''CAJA1'')')
                         = 'P0001 El fin de día se extrae dentro de una transacción REPEATABLE READ',
                         'outside a REPEATABLE READ snapshot: ' || pg_temp.error_de('SELECT * FROM pv_fin_dia_extrae(''CAJA1'')'));
-- A set as the extraction records it: signed again by its id only, from the recorded text.
INSERT INTO PV_SINCRONIZACION_LOTE (ID_LOTE, MAQUINA, CAJA, MANIFIESTO, FILAS)
VALUES (gen_random_uuid(), 'CAJA1', pv_instancia_caja(), E'QEV_SYNC\t1\nid\tx\n',
        '{"facturas": [], "cuadres": [], "clientes": [], "vales": []}');
CREATE TEMPORARY TABLE manifiesto AS SELECT ID_LOTE::text AS id, MANIFIESTO AS texto FROM PV_SINCRONIZACION_LOTE;
GRANT SELECT ON manifiesto TO PUBLIC;
SELECT pg_temp.comprueba_fila(pv_fin_dia_manifiesto(m.id)
                              = m.texto || E'firma\t' || encode(hmac(convert_to(m.texto, 'UTF8'), decode(c.hex, 'hex'), 'sha256'), 'hex')
                                || E'\n',
                              'a recorded set''s manifest is signed by its id, by the secret')
  FROM manifiesto m, clave c;
SELECT pg_temp.comprueba(pv_fin_dia_manifiesto(gen_random_uuid()::text) IS NULL
                         AND pv_fin_dia_manifiesto(E'QEV_SYNC\t1\n') IS NULL,
                         'no signature for a set this till did not make, nor for a text');

-- The centre's answer counts only signed with the till's secret: a forged one changes nothing.
SELECT pg_temp.comprueba_fila(pv_fin_dia_acuse(id, 'REGISTRADO', 'CAJA1', 'hoy', repeat('0', 64)) IS NULL
                              AND pv_fin_dia_acuse(id, 'REGISTRADO', 'CAJA1', 'hoy', NULL) IS NULL
                              AND pv_fin_dia_acuse(id, 'REGISTRADO', 'CAJA1', 'hoy',
                                                   encode(hmac(convert_to(pv_fin_dia_texto_acuse('APARTADO', id, 'CAJA1', 'hoy'),
                                                                          'UTF8'), decode(hex, 'hex'), 'sha256'), 'hex')) IS NULL,
                              'a forged answer, or another answer''s signature, does not verify')
  FROM manifiesto, clave;
SELECT pg_temp.comprueba((SELECT ESTADO_LOTE FROM PV_SINCRONIZACION_LOTE) = 'E', 'a forged answer marks nothing');
-- (The marks of the rows a set carried are checked by the synchroniser's tests.)
SELECT pg_temp.comprueba_fila(pv_fin_dia_acuse(id, 'APARTADO', 'CAJA1', 'hoy',
                                               encode(hmac(convert_to(pv_fin_dia_texto_acuse('APARTADO', id, 'caja1 ', 'hoy'),
                                                                      'UTF8'), decode(hex, 'hex'), 'sha256'), 'hex')) = 'APARTADO'
                              AND pv_fin_dia_acuse(gen_random_uuid()::text, 'REGISTRADO', 'CAJA1', 'hoy',
                                                   encode(hmac(convert_to(pv_fin_dia_texto_acuse('REGISTRADO', '', 'CAJA1', 'hoy'),
                                                                          'UTF8'), decode(hex, 'hex'), 'sha256'), 'hex')) IS NULL,
                              'a signed set-aside answer verifies')
  FROM manifiesto, clave;
CREATE TEMPORARY TABLE ajeno AS SELECT gen_random_uuid()::text AS id;
SELECT pg_temp.comprueba_fila(pv_fin_dia_acuse(a.id, 'REGISTRADO', 'CAJA1', 'hoy',
                                               encode(hmac(convert_to(pv_fin_dia_texto_acuse('REGISTRADO', a.id, 'CAJA1', 'hoy'),
                                                                      'UTF8'), decode(hex, 'hex'), 'sha256'), 'hex')) = 'AJENO',
                              'a posted set this database did not make marks nothing')
  FROM ajeno a, clave;
SELECT pg_temp.comprueba_fila(pv_fin_dia_acuse(id, 'REGISTRADO', 'CAJA1', 'hoy',
                                               encode(hmac(convert_to(pv_fin_dia_texto_acuse('REGISTRADO', id, 'CAJA1', 'hoy'),
                                                                      'UTF8'), decode(hex, 'hex'), 'sha256'), 'hex')) = 'REGISTRADO',
                              'the centre''s answer verifies')
  FROM manifiesto, clave;
SELECT pg_temp.comprueba_fila((SELECT ESTADO_LOTE FROM PV_SINCRONIZACION_LOTE) = 'R' AND pv_fin_dia_manifiesto(id) IS NULL,
                              'the set is recorded posted; it is not signed again')
  FROM manifiesto;

-- Who may do what: the cashier nothing; the administrator (the synchroniser's login) make a secret
-- and a set, and have a recorded set signed by its id, but neither read the secret, nor write a
-- set's record, nor have a text of his own signed (the routine that signed any text is gone).
CREATE TEMPORARY TABLE casos (login text, sentencia text, esperado text);
GRANT SELECT ON casos TO PUBLIC;
INSERT INTO casos VALUES
    ('qpv_ff_cajero', 'SELECT * FROM PV_SINCRONIZACION_CLAVE', '42501'),
    ('qpv_ff_cajero', 'SELECT pv_clave_fin_dia_nueva()', '42501'),
    ('qpv_ff_cajero', 'UPDATE PV_SINCRONIZACION_CLAVE SET CLAVE = CLAVE', '42501'),
    ('qpv_ff_cajero', 'SELECT * FROM pv_fin_dia_extrae(''CAJA1'')', '42501'),
    ('qpv_ff_cajero', 'SELECT pv_fin_dia_manifiesto((SELECT id FROM manifiesto))', '42501'),
    ('qpv_ff_cajero', 'SELECT pv_fin_dia_acuse(''a'', ''REGISTRADO'', ''CAJA1'', ''hoy'', ''x'')', '42501'),
    ('qpv_ff_cajero', 'SELECT pv_instancia_caja()', 'ok'),
    ('qpv_ff_adm', 'SELECT * FROM PV_SINCRONIZACION_CLAVE', '42501'),
    ('qpv_ff_adm', 'SELECT * FROM PV_SINCRONIZACION_LOTE', '42501'),
    ('qpv_ff_adm', 'UPDATE PV_SINCRONIZACION_LOTE SET MANIFIESTO = ''mío'', ESTADO_LOTE = ''E''', '42501'),
    ('qpv_ff_adm', 'INSERT INTO PV_SINCRONIZACION_LOTE (ID_LOTE, MAQUINA, CAJA, MANIFIESTO, FILAS)'
                   ' VALUES (gen_random_uuid(), ''CAJA1'', gen_random_uuid(), ''mío'', ''{}'')', '42501'),
    ('qpv_ff_adm', 'SELECT pv_firma_fin_dia(''QEV_SYNC	1'')', '42883'),
    ('qpv_ff_adm', 'SELECT pv_fin_dia_texto_acuse(''REGISTRADO'', ''a'', ''CAJA1'', ''hoy'')', '42501'),
    ('qpv_ff_adm', 'SELECT * FROM pv_fin_dia_tm_fa_factura_enc', '42501'),
    ('qpv_ff_adm', 'SELECT pv_clave_fin_dia_nueva()', 'ok'),
    ('qpv_ff_adm', 'SELECT pv_fin_dia_manifiesto(''QEV_SYNC	1'')', 'ok'),
    ('qpv_ff_adm', 'SELECT * FROM pv_fin_dia_extrae(''CAJA1'')', 'P0001');
SELECT pg_temp.comprueba_filas(17, split_part(pg_temp.como(login, sentencia), ' ', 1) = esperado,
                         login || ': ' || sentencia || ' -> ' || pg_temp.como(login, sentencia))
  FROM casos;

-- A new secret replaces the old one: a set still waiting is signed by the new one.
UPDATE PV_SINCRONIZACION_LOTE SET ESTADO_LOTE = 'E';
SELECT pg_temp.comprueba_fila(pv_clave_fin_dia_nueva() <> hex, 'a new secret') FROM clave;
SELECT pg_temp.comprueba_fila(pv_fin_dia_manifiesto(m.id)
                                  = m.texto || E'firma\t' || encode(hmac(convert_to(m.texto, 'UTF8'),
                                                                         (SELECT CLAVE FROM PV_SINCRONIZACION_CLAVE), 'sha256'), 'hex')
                                    || E'\n'
                              AND pv_fin_dia_manifiesto(m.id)
                                  <> m.texto || E'firma\t' || encode(hmac(convert_to(m.texto, 'UTF8'), decode(hex, 'hex'), 'sha256'), 'hex')
                                     || E'\n',
                              'a new secret signs the recorded text')
  FROM manifiesto m, clave;
SELECT pg_temp.comprueba((SELECT count(*) FROM PV_SINCRONIZACION_CLAVE) = 1, 'one secret');

-- The incarnation: a UUID of this database, the same every time.
SELECT pg_temp.comprueba(pv_instancia_caja() IS NOT NULL AND pv_instancia_caja() = pv_instancia_caja(),
                         'the incarnation is this database''s');

-- Rows to send of a company the till has no parameters for are refused; its own pass (the
-- customer saved by a cashier who keeps the till's catalogues).
UPDATE PV_USUARIO SET PERMITE_CAT = 1 WHERE USUARIO = 'qpv_ff_cajero';
INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL,
                          PORCENTAJE_IMPUESTO, IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM,
                          UNIDAD_MEDIDA_ST, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)
VALUES ('E01', 'Empresa', '1', 'S01', 'Sucursal', 12, 'S', 'P', 'N', 'N', 'UNI', 100, 'N');
INSERT INTO PV_MONEDA VALUES ('E01', 'GTQ', 'Quetzal', 'Q', 1), ('E02', 'GTQ', 'Quetzal', 'Q', 1);
SELECT pg_temp.comprueba(pg_temp.como('qpv_ff_cajero',
                                      'CALL abc_pv_cliente(1, ''E02'', ''55'', NULL, ''Otra'', NULL, NULL, ''N'', ''S'', 0, ''GTQ'')')
                         = 'P0001 La empresa E02 no es de esta caja; no se puede guardar en ella',
                         'a customer of another company is refused: '
                         || pg_temp.como('qpv_ff_cajero',
                                         'CALL abc_pv_cliente(1, ''E02'', ''55'', NULL, ''Otra'', NULL, NULL, ''N'', ''S'', 0, ''GTQ'')'));
SELECT pg_temp.comprueba(pg_temp.como('qpv_ff_cajero',
                                      'CALL abc_pv_cliente(1, ''E01'', ''55'', NULL, ''Propia'', NULL, NULL, ''N'', ''S'', 0, ''GTQ'')')
                         = 'ok', 'a customer of the till''s company is saved');
SELECT pg_temp.comprueba(pg_temp.estado_de(
                             'INSERT INTO PV_PUNTO_VENTA_CUADRE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA,'
                             ' CODIGO_MONEDA, CORRELATIVO_CUADRE, USUARIO_LIQUIDACION, FECHA_LIQUIDACION)'
                             ' VALUES (''E02'', ''S01'', ''P1'', ''GTQ'', 1, ''x'', localtimestamp(0))') = 'P0001',
                         'a count of another company is refused');
