-- Checks of the series ranges and the salespeople on a copy of the central template: the range
-- save and its guards, the renumbering, the authorisation number, blank codes and lower-case logins.
-- Run by ./qev test inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

GRANT EXECUTE ON FUNCTION pg_temp.comprueba(boolean, text), pg_temp.estado_de(text), pg_temp.error_de(text) TO PUBLIC;
CREATE ROLE qev_pru_fa_usr LOGIN IN ROLE qev_usuarios;

INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES ('PRU', 'Prueba', '1'), ('OTR', 'Otra', '2');
INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL) VALUES ('PRU', 'S1', 'Uno'), ('OTR', 'S1', 'Uno');
INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA)
VALUES ('PRU', 'S1', 'A', 'Facturas', 'A', 'S'), ('OTR', 'S1', 'A', 'Facturas', 'A', 'S');
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_ADM) VALUES ('qev_pru_fa_usr', 'U', 'P', 1);
INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('qev_pru_fa_usr', 'PRU'), ('qev_pru_fa_usr', 'OTR');

SET SESSION AUTHORIZATION qev_pru_fa_usr;

-- Blank codes and upper-case logins are refused.
SELECT pg_temp.comprueba(pg_temp.estado_de($$CALL abc_gn_serie(modo_abc => 1, codigo_empresa => 'PRU',
                             codigo_sucursal => 'S1', codigo_serie => '   ', descripcion_serie => 'x',
                             tipo_correlativo => 'M', modulo_fa => 'N', modulo_cc => 'N', estado_serie => 'A')$$) = '23514',
                         'a series code of blanks is refused');
SELECT pg_temp.comprueba(pg_temp.estado_de($$CALL abc_gn_vendedor(modo_abc => 1, codigo_empresa => 'PRU',
                             codigo_vendedor => '  ', nombre_vendedor => 'x', estado_vendedor => 'A')$$) = '23514',
                         'a salesperson code of blanks is refused');
SELECT pg_temp.comprueba(pg_temp.estado_de($$CALL abc_gn_vendedor(modo_abc => 1, codigo_empresa => 'PRU',
                             codigo_vendedor => 'V1', nombre_vendedor => 'x', estado_vendedor => 'A',
                             usuario => 'Ana')$$) = '23514',
                         'a salesperson login is lower case');

-- The range save stores a range under its key whatever the mode; the database fills who and when.
CALL abc_gn_serie_correlativo(modo_abc => 3, codigo_empresa => 'PRU', codigo_sucursal => 'S1', codigo_serie => 'A',
                              secuencia => 1, numero_ini => 1, numero_fin => 100, numero_act => NULL,
                              aviso_cant_falta => 5, numero_autorizacion => 'AUT-1 del: 01/02/2026',
                              estado_correlativo => 'P');
CALL abc_gn_serie_correlativo(modo_abc => 1, codigo_empresa => 'PRU', codigo_sucursal => 'S1', codigo_serie => 'A',
                              secuencia => 2, numero_ini => 101, numero_fin => 200, numero_act => NULL,
                              aviso_cant_falta => 5, numero_autorizacion => 'AUT-2 del: 01/02/2026',
                              estado_correlativo => 'P');
CALL abc_gn_serie_correlativo(modo_abc => 1, codigo_empresa => 'PRU', codigo_sucursal => 'S1', codigo_serie => 'A',
                              secuencia => 3, numero_ini => 201, numero_fin => 300, numero_act => NULL,
                              aviso_cant_falta => 5, numero_autorizacion => 'AUT-3 del: 01/02/2026',
                              estado_correlativo => 'P');
SELECT pg_temp.comprueba(count(*) = 3 AND bool_and(USUARIO_CREACION = 'qev_pru_fa_usr')
                         AND bool_and(FECHA_CREACION::date = current_date) AND bool_and(ESTADO_CORRELATIVO = 'P'),
                         'ranges stored, creation filled by the database')
  FROM GN_SERIE_CORRELATIVO WHERE CODIGO_EMPRESA = 'PRU';

-- Its own number again is accepted; another range's number, of any company, is refused.
CALL abc_gn_serie_correlativo(modo_abc => 3, codigo_empresa => 'PRU', codigo_sucursal => 'S1', codigo_serie => 'A',
                              secuencia => 1, numero_ini => 1, numero_fin => 90, numero_act => NULL,
                              aviso_cant_falta => 5, numero_autorizacion => 'AUT-1 del: 02/02/2026',
                              estado_correlativo => 'P');
SELECT pg_temp.comprueba_fila(error_de = 'P0001 Se detectó que la autorización: AUT-2, está regitrada en otra secuencia de'
                                         ' correlativos. NO ES POSIBLE REGISTRAR LA INFORMACION.',
                              'another company''s range with a used number: ' || error_de)
  FROM pg_temp.error_de($$CALL abc_gn_serie_correlativo(modo_abc => 1, codigo_empresa => 'OTR', codigo_sucursal => 'S1',
                             codigo_serie => 'A', secuencia => 1, numero_ini => 1, numero_fin => 9,
                             numero_autorizacion => 'AUT-2 del: 09/09/2026', estado_correlativo => 'P')$$);
-- A stored text without " del" counts whole and breaks nothing (stored as the owner: the ranges
-- are their routines').
RESET SESSION AUTHORIZATION;
INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN,
                                  NUMERO_AUTORIZACION)
VALUES ('OTR', 'S1', 'A', 1, 1, 9, 'SIN FECHA');
SET SESSION AUTHORIZATION qev_pru_fa_usr;
SELECT pg_temp.comprueba(pg_temp.estado_de($$CALL abc_gn_serie_correlativo(modo_abc => 1, codigo_empresa => 'OTR',
                             codigo_sucursal => 'S1', codigo_serie => 'A', secuencia => 2, numero_ini => 10,
                             numero_fin => 19, numero_autorizacion => 'SIN del: 01/01/2026', estado_correlativo => 'P')$$) = 'ok',
                         'a number that is only the start of a text without " del" is another number');
SELECT pg_temp.comprueba(pg_temp.estado_de($$CALL abc_gn_serie_correlativo(modo_abc => 1, codigo_empresa => 'OTR',
                             codigo_sucursal => 'S1', codigo_serie => 'A', secuencia => 3, numero_ini => 20,
                             numero_fin => 29, numero_autorizacion => 'SIN FECHA del: 01/01/2026', estado_correlativo => 'P')$$) = 'P0001',
                         'a text without " del" counts whole');

-- Range rules of the table, below its routines.
RESET SESSION AUTHORIZATION;
SELECT pg_temp.comprueba(pg_temp.estado_de($$UPDATE GN_SERIE_CORRELATIVO SET NUMERO_INI = 500 WHERE CODIGO_EMPRESA = 'PRU'
                             AND SECUENCIA = 1$$) = '23514', 'first number above the last');
SELECT pg_temp.comprueba(pg_temp.estado_de($$UPDATE GN_SERIE_CORRELATIVO SET NUMERO_ACT = 150 WHERE CODIGO_EMPRESA = 'PRU'
                             AND SECUENCIA = 1$$) = '23514', 'last used number outside its range');
SELECT pg_temp.comprueba_fila(error_de = 'P0001 El rango de la secuencia 1 se traslapa con el de la secuencia 2.',
                              'overlap, at the end of the transaction: ' || error_de)
  FROM pg_temp.error_de($$UPDATE GN_SERIE_CORRELATIVO SET NUMERO_FIN = 150 WHERE CODIGO_EMPRESA = 'PRU'
                             AND SECUENCIA = 1; SET CONSTRAINTS ALL IMMEDIATE$$);

-- The guard on the last number used: a table of cases on range 2 (read with Null).
UPDATE GN_SERIE_CORRELATIVO SET ESTADO_CORRELATIVO = 'A', NUMERO_ACT = 110 WHERE CODIGO_EMPRESA = 'PRU' AND SECUENCIA = 2;
SET SESSION AUTHORIZATION qev_pru_fa_usr;
DO $$
DECLARE
    c record;
    estado text;
    queda bigint;
BEGIN
    FOR c IN SELECT * FROM (VALUES (1, 'unchanged while another moved it', '110', '105', 0, 'ok', 110),
                                   (2, 'raised', '120', '110', 1, 'ok', 120),
                                   (3, 'lowered', '115', '120', 1, 'ok', 115),
                                   (4, 'changed after another moved it', '190', '110', 1, 'P0001', 115))
                          AS t(n, caso, act, leido, cambiado, estado, queda) ORDER BY n
    LOOP
        estado := pg_temp.estado_de(format(
            $f$CALL abc_gn_serie_correlativo(modo_abc => 3, codigo_empresa => 'PRU', codigo_sucursal => 'S1',
                  codigo_serie => 'A', secuencia => 2, numero_ini => 101, numero_fin => 200, numero_act => %s,
                  aviso_cant_falta => 7, numero_autorizacion => 'AUT-2 del: 01/02/2026', estado_correlativo => 'A',
                  numero_act_leido => %s, numero_act_cambiado => %s)$f$, c.act, c.leido, c.cambiado));
        SELECT NUMERO_ACT INTO queda FROM GN_SERIE_CORRELATIVO WHERE CODIGO_EMPRESA = 'PRU' AND SECUENCIA = 2;
        PERFORM pg_temp.comprueba(estado = c.estado AND queda = c.queda,
                                  format('guard: %s (%s, %s)', c.caso, estado, queda));
    END LOOP;
END
$$;
SELECT pg_temp.comprueba_fila(NUMERO_INI = 101 AND NUMERO_FIN = 200 AND AVISO_CANT_FALTA = 7,
                              'an active range keeps its numbers')
  FROM GN_SERIE_CORRELATIVO WHERE CODIGO_EMPRESA = 'PRU' AND SECUENCIA = 2;
SELECT pg_temp.comprueba(pg_temp.estado_de($$CALL abc_gn_serie_correlativo(modo_abc => 3, codigo_empresa => 'PRU',
                             codigo_sucursal => 'S1', codigo_serie => 'A', secuencia => 2, numero_ini => 101,
                             numero_fin => 200, numero_autorizacion => 'AUT-2 del: 01/02/2026',
                             estado_correlativo => 'P', numero_act_cambiado => 0)$$) = 'P0001',
                         'a range read as pending that became active is not written over');

-- Deleting range 2 of 3 renumbers the third; a failing renumbering keeps everything.
CALL gn_elimina_serie_correlativo(codigo_empresa => 'PRU', codigo_sucursal => 'S1', codigo_serie => 'A', secuencia => 2);
SELECT pg_temp.comprueba(string_agg(SECUENCIA || ':' || NUMERO_INI, ',' ORDER BY SECUENCIA) = '1:1,2:201',
                         'the later range moves down')
  FROM GN_SERIE_CORRELATIVO WHERE CODIGO_EMPRESA = 'PRU';

-- A save that says what it read at its sequence is refused when another range is there now (the
-- deleted range 2 read before the renumbering, range 3 that moved away, a new range where one
-- appeared); the range read itself, and a caller that says nothing, are written.
DO $$
DECLARE
    c record;
    error text;
BEGIN
    FOR c IN SELECT * FROM (VALUES (1, 'the deleted range read before', 2, '1, 101, ''AUT-2''', 101,
                                    'P0001 La secuencia 2 de la serie A cambió mientras se editaba, vuelva a leerla.'),
                                   (2, 'a range that moved away', 3, '1, 201, ''AUT-3''', 301,
                                    'P0001 La secuencia 3 de la serie A cambió mientras se editaba, vuelva a leerla.'),
                                   (3, 'a new range where one appeared', 2, '0, NULL, NULL', 301,
                                    'P0001 La secuencia 2 de la serie A cambió mientras se editaba, vuelva a leerla.'),
                                   (4, 'the range read', 2, '1, 201, '' AUT-3 ''', 201, 'ok'),
                                   (5, 'a caller that says nothing', 2, 'NULL, NULL, NULL', 201, 'ok'))
                          AS t(n, caso, secuencia, leida, ini, error) ORDER BY n
    LOOP
        error := pg_temp.error_de(format(
            $f$CALL abc_gn_serie_correlativo(modo_abc => 3, codigo_empresa => 'PRU', codigo_sucursal => 'S1',
                  codigo_serie => 'A', secuencia => %s, numero_ini => %s, numero_fin => %s,
                  numero_autorizacion => 'AUT-%s del: 01/02/2026', estado_correlativo => 'P', numero_act_cambiado => 0,
                  fila_leida => %s, numero_ini_leido => %s, autorizacion_leida => %s)$f$,
            c.secuencia, c.ini, c.ini + 99, CASE WHEN c.error = 'ok' THEN '3' ELSE '9' || c.n END,
            split_part(c.leida, ', ', 1), split_part(c.leida, ', ', 2), split_part(c.leida, ', ', 3)));
        PERFORM pg_temp.comprueba(error = c.error, format('stale range: %s (%s)', c.caso, error));
    END LOOP;
END
$$;
SELECT pg_temp.comprueba(string_agg(SECUENCIA || ':' || NUMERO_INI || '-' || NUMERO_FIN || '/' || NUMERO_AUTORIZACION, ','
                                    ORDER BY SECUENCIA) = '1:1-90/AUT-1 del: 02/02/2026,2:201-300/AUT-3 del: 01/02/2026',
                         'stale saves leave every range as it was')
  FROM GN_SERIE_CORRELATIVO WHERE CODIGO_EMPRESA = 'PRU';
RESET SESSION AUTHORIZATION;

-- The ranges go with their series, and a branch delete still takes its series.
DELETE FROM GN_SUCURSAL WHERE CODIGO_EMPRESA = 'OTR';
SELECT pg_temp.comprueba(NOT EXISTS (SELECT FROM GN_SERIE_CORRELATIVO WHERE CODIGO_EMPRESA = 'OTR'),
                         'ranges go with the branch''s series');

-- A limiting code is a brand or a family of the salesperson's company, by its kind.
DO $$
BEGIN
    INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES ('PRU', 'M1', 'Marca');
    INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES ('PRU', 'F1', 'Familia'),
                                                                                   ('OTR', 'F2', 'Otra');
    INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES ('PRU', 'V1', 'Vera');
    INSERT INTO GN_VENDEDOR_FAMILIA_MARCA VALUES ('PRU', 'V1', 'M1', 'M'), ('PRU', 'V1', 'F1', 'F');
    PERFORM pg_temp.comprueba(pg_temp.error_de($s$INSERT INTO GN_VENDEDOR_FAMILIA_MARCA VALUES ('PRU', 'V1', 'F1', 'M')$s$)
                              = 'P0001 No existe la marca: F1', 'a family code is no brand');
    PERFORM pg_temp.comprueba(pg_temp.error_de($s$INSERT INTO GN_VENDEDOR_FAMILIA_MARCA VALUES ('PRU', 'V1', 'F2', 'F')$s$)
                              = 'P0001 No existe la familia: F2', 'another company''s family');
    DELETE FROM GN_VENDEDOR WHERE CODIGO_EMPRESA = 'PRU' AND CODIGO_VENDEDOR = 'V1';
    PERFORM pg_temp.comprueba(NOT EXISTS (SELECT FROM GN_VENDEDOR_FAMILIA_MARCA WHERE CODIGO_EMPRESA = 'PRU'),
                              'the rows go with their salesperson');
END
$$;
