-- The till's end-of-day secret: made by an administrator, returned once, read by nobody (the
-- cashiers neither read it nor sign with it); the signature is the HMAC-SHA-256 of the text by it;
-- the incarnation of the database; rows of a company the till has no parameters for refused.

\set ON_ERROR_STOP 1

CREATE ROLE qpv_ff_cajero LOGIN IN ROLE qev_pv_usuarios;
CREATE ROLE qpv_ff_adm LOGIN IN ROLE qev_administradores;
INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC, PERMITE_CUA)
VALUES ('qpv_ff_cajero', 'Caja', 'Uno', 1, 1, 1);

-- Without a secret the till signs nothing.
SELECT pg_temp.comprueba(pv_firma_fin_dia('QEV_SYNC	1') IS NULL, 'no secret, no signature');

CREATE TEMPORARY TABLE clave AS SELECT pv_clave_fin_dia_nueva() AS hex;
GRANT SELECT ON clave TO PUBLIC;
SELECT pg_temp.comprueba_fila(hex ~ '^[0-9a-f]{64}$', 'the secret is 32 bytes in hex') FROM clave;
SELECT pg_temp.comprueba_fila(pv_firma_fin_dia('texto del resumen')
                         = encode(hmac(convert_to('texto del resumen', 'UTF8'), decode(hex, 'hex'), 'sha256'), 'hex'),
                         'the signature is the HMAC-SHA-256 of the text by the secret')
  FROM clave;

-- Who may do what: the cashier nothing, the administrator make a secret and sign (as the
-- synchroniser's login), nobody read the table.
CREATE TEMPORARY TABLE casos (login text, sentencia text, esperado text);
GRANT SELECT ON casos TO PUBLIC;
INSERT INTO casos VALUES
    ('qpv_ff_cajero', 'SELECT * FROM PV_SINCRONIZACION_CLAVE', '42501'),
    ('qpv_ff_cajero', 'SELECT pv_firma_fin_dia(''x'')', '42501'),
    ('qpv_ff_cajero', 'SELECT pv_clave_fin_dia_nueva()', '42501'),
    ('qpv_ff_cajero', 'UPDATE PV_SINCRONIZACION_CLAVE SET CLAVE = CLAVE', '42501'),
    ('qpv_ff_cajero', 'SELECT pv_instancia_caja()', 'ok'),
    ('qpv_ff_adm', 'SELECT * FROM PV_SINCRONIZACION_CLAVE', '42501'),
    ('qpv_ff_adm', 'SELECT pv_firma_fin_dia(''x'')', 'ok'),
    ('qpv_ff_adm', 'SELECT pv_clave_fin_dia_nueva()', 'ok');
SELECT pg_temp.comprueba_filas(8, split_part(pg_temp.como(login, sentencia), ' ', 1) = esperado,
                         login || ': ' || sentencia || ' -> ' || pg_temp.como(login, sentencia))
  FROM casos;

-- A new secret replaces the old one: the same text signs otherwise.
SELECT pg_temp.comprueba_fila(pv_clave_fin_dia_nueva() <> hex, 'a new secret') FROM clave;
SELECT pg_temp.comprueba_fila(pv_firma_fin_dia('texto del resumen')
                         <> encode(hmac(convert_to('texto del resumen', 'UTF8'), decode(hex, 'hex'), 'sha256'), 'hex'),
                         'a new secret replaces the old one')
  FROM clave;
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
