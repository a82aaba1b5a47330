-- Rights on the till database: the registrations, then the till matrix (a cashier with a till
-- user row holding the catalogues right, a login without one, an administrator) over the till
-- program's writes, the bulk reload and the statements that only routines may make, and the
-- routines' own refusals.

\set ON_ERROR_STOP 1

-- Every table is registered, and nobody but the administrators truncates or writes past the
-- routines what its mode keeps from them.
SELECT pg_temp.comprueba(NOT EXISTS (
           SELECT FROM pg_class c
            WHERE c.relnamespace = 'public'::regnamespace AND c.relkind = 'r'
              AND c.relname NOT IN ('qev_version', 'qev_rutina', 'qev_derecho')
              AND NOT EXISTS (SELECT FROM qev_derecho d WHERE d.tabla = c.relname)),
       'every till table is registered');
SELECT pg_temp.comprueba_filas(55, NOT has_table_privilege('qev_pv_usuarios', d.tabla, 'TRUNCATE')
                               AND (d.modo NOT IN ('R', 'A')
                                    OR NOT (has_table_privilege('qev_pv_usuarios', d.tabla, 'INSERT')
                                            OR has_table_privilege('qev_pv_usuarios', d.tabla, 'UPDATE')
                                            OR has_table_privilege('qev_pv_usuarios', d.tabla, 'DELETE'))),
                               'the till users'' rights on ' || d.tabla)
  FROM qev_derecho d;

-- Logins of the check: rolled back with it.
CREATE ROLE qpv_cajero LOGIN IN ROLE qev_pv_usuarios;
CREATE ROLE qpv_sin_fila LOGIN IN ROLE qev_pv_usuarios;
CREATE ROLE qpv_adm LOGIN IN ROLE qev_administradores;
INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_CAT) VALUES ('qpv_cajero', 'Caja', 'Uno', 1);

INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL,
                          PORCENTAJE_IMPUESTO, IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM,
                          UNIDAD_MEDIDA_ST, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)
VALUES ('E01', 'Empresa', '1', 'S01', 'Sucursal', 12, 'S', 'P', 'N', 'N', 'UNI', 100, 'N');
INSERT INTO PV_PARAMETRO_LOCAL (CODIGO_EMPRESA, ULTIMO_VALE, ULTIMO_RECIBO) VALUES ('E01', 5, 7);
INSERT INTO PV_SERIE VALUES ('E01', 'S01', 'A', 'Facturas', 'A', NULL);
CALL abc_pv_serie_correlativo(modo_abc => 1, codigo_empresa => 'E01', codigo_sucursal => 'S01', codigo_serie => 'A',
                              secuencia => 1, numero_ini => 1, numero_fin => 100,
                              numero_autorizacion => 'R-1 del: 01/02/2024');
CALL abc_pv_serie_correlativo(modo_abc => 1, codigo_empresa => 'E01', codigo_sucursal => 'S01', codigo_serie => 'A',
                              secuencia => 2, numero_ini => 101, numero_fin => 200,
                              numero_autorizacion => 'R-2 del: 01/02/2024');

-- What a login gets from a statement, undone either way: 'ok', the SQLSTATE of the server's
-- refusal, or a routine's own text. Deferred constraints are checked at once.
CREATE FUNCTION pg_temp.como_derecho(login text, sentencia text) RETURNS text
    LANGUAGE plpgsql AS $$
BEGIN
    SET CONSTRAINTS ALL IMMEDIATE;
    EXECUTE format('SET SESSION AUTHORIZATION %I', login);
    EXECUTE sentencia;
    RAISE EXCEPTION USING ERRCODE = 'QZ999';
EXCEPTION
    WHEN SQLSTATE 'QZ999' THEN
        RETURN 'ok';
    WHEN OTHERS THEN
        RETURN CASE WHEN SQLSTATE = 'P0001' THEN SQLERRM ELSE SQLSTATE END;
END
$$;
GRANT EXECUTE ON FUNCTION pg_temp.como_derecho(text, text) TO PUBLIC;

-- The till matrix: what each login gets. Rows: the statement, then the cashier's, the login
-- without a row's and the administrator's outcome.
\set sin_fila '''No se encontró la información del usuario: qpv_sin_fila, IMPOSIBLE UTILIZAR EL SISTEMA.'''
CREATE TEMPORARY TABLE casos (sentencia text, cajero text, sin_fila text, adm text);
INSERT INTO casos VALUES
    -- The till program's own writes.
    ($$UPDATE PV_PARAMETRO SET NOMBRE_SUCURSAL = 'Otra'$$, 'ok', :sin_fila, 'ok'),
    ($$INSERT INTO PV_SERIE VALUES ('E01', 'S01', 'C', 'Otra', 'M', NULL)$$, 'ok', :sin_fila, 'ok'),
    ($$INSERT INTO PV_MONEDA VALUES ('E01', 'GTQ', 'Quetzal', 'Q', 1)$$, 'ok', :sin_fila, 'ok'),
    ($$INSERT INTO PV_PUNTO_VENTA VALUES ('E01', 'S01', 'P1', 'F', 'A', 'PC', 'Yo')$$, 'ok', :sin_fila, 'ok'),
    ($$INSERT INTO PV_PUNTO_VENTA_GAVETA VALUES ('E01', 'S01', 'P1', 'GTQ', 'Gaveta', 0)$$, 'ok', :sin_fila, 'ok'),
    -- A series is deleted through its save (abc_pv_serie): a cashier's DELETE would let him lock
    -- the table.
    ($$DELETE FROM PV_SERIE$$, '42501', '42501', 'ok'),
    -- The reload is the administrators'.
    ($$TRUNCATE PV_PARAMETRO, PV_MONEDA, PV_SERIE, PV_SERIE_CORRELATIVO, PV_PUNTO_VENTA, PV_PUNTO_VENTA_GAVETA$$,
     '42501', '42501', 'ok'),
    ($$TRUNCATE PV_SERIE$$, '42501', '42501', 'ok'),
    ($$TRUNCATE PV_PARAMETRO_LOCAL$$, '42501', '42501', '42501'),
    -- Ranges and counters: their routines only, for everyone.
    ($$INSERT INTO PV_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN,
                                         NUMERO_AUTORIZACION) VALUES ('E01', 'S01', 'A', 3, 201, 300, 'R-3')$$,
     '42501', '42501', '42501'),
    ($$UPDATE PV_SERIE_CORRELATIVO SET NUMERO_FIN = 150 WHERE SECUENCIA = 1$$, '42501', '42501', '42501'),
    ($$UPDATE PV_SERIE_CORRELATIVO SET NUMERO_ACT = NULL$$, '42501', '42501', '42501'),
    ($$DELETE FROM PV_SERIE_CORRELATIVO$$, '42501', '42501', '42501'),
    ($$UPDATE PV_PARAMETRO_LOCAL SET ULTIMO_VALE = 0$$, '42501', '42501', '42501'),
    ($$INSERT INTO PV_PARAMETRO_LOCAL VALUES ('E02', 0, 0)$$, '42501', '42501', '42501'),
    ($$DELETE FROM PV_PARAMETRO_LOCAL$$, '42501', '42501', '42501'),
    -- Till users: administrators only.
    ($$INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO) VALUES ('qpv_sin_fila', 'a', 'b')$$,
     '42501', '42501', 'ok'),
    ($$UPDATE PV_USUARIO SET PERMITE_FAC = 1$$, '42501', '42501', 'ok'),
    -- The routines, with their texts.
    ($$CALL abc_pv_serie_correlativo(modo_abc => 1, codigo_empresa => 'E01', codigo_sucursal => 'S01',
           codigo_serie => 'A', secuencia => 3, numero_ini => 201, numero_fin => 300,
           numero_autorizacion => 'R-3 del: 01/02/2024')$$, 'ok', :sin_fila, 'ok'),
    ($$CALL abc_pv_serie_correlativo(modo_abc => 3, codigo_empresa => 'E01', codigo_sucursal => 'S01',
           codigo_serie => 'A', secuencia => 1, numero_ini => 1, numero_fin => 150,
           numero_autorizacion => 'R-1 del: 01/02/2024')$$,
     'La secuencia 1 se traslapa con la secuencia 2 de la serie.', :sin_fila,
     'La secuencia 1 se traslapa con la secuencia 2 de la serie.'),
    ($$CALL pv_elimina_correlativo('E01', 'S01', 'A', 1)$$, 'ok', :sin_fila, 'ok'),
    ($$CALL pv_elimina_rangos_serie('E01', 'S01', 'A')$$, 'ok', :sin_fila, 'ok'),
    ($$CALL pv_fija_contadores('E01', 5, 6, 7, 8)$$, 'ok', :sin_fila, 'ok'),
    ($$CALL pv_fija_contadores('E01', 4, 6, 7, 7)$$,
     'El último número de vales cambió mientras se editaban los parámetros, vuelva a abrirlos.', :sin_fila,
     'El último número de vales cambió mientras se editaban los parámetros, vuelva a abrirlos.'),
    ($$CALL pv_fija_contadores('E01', 5, 5, 6, 9)$$,
     'El último número de recibos cambió mientras se editaban los parámetros, vuelva a abrirlos.', :sin_fila,
     'El último número de recibos cambió mientras se editaban los parámetros, vuelva a abrirlos.'),
    ($$CALL pv_fija_contadores('E01', NULL, 1, NULL, 1)$$,
     'El último número de vales cambió mientras se editaban los parámetros, vuelva a abrirlos.', :sin_fila,
     'El último número de vales cambió mientras se editaban los parámetros, vuelva a abrirlos.'),
    ($$CALL pv_fija_contadores('E02', NULL, 1, NULL, 2)$$, 'ok', :sin_fila, 'ok');

SELECT pg_temp.comprueba_filas(81, resultado IS NOT DISTINCT FROM esperado,
                               format('%s: %s gives %s, not %s', login, sentencia, resultado, esperado))
  FROM casos
 CROSS JOIN LATERAL (VALUES ('qpv_cajero', cajero), ('qpv_sin_fila', sin_fila),
                            ('qpv_adm', adm)) AS l(login, esperado)
 CROSS JOIN LATERAL pg_temp.como_derecho(login, sentencia) AS resultado;

-- What the routines leave: the cashier's range stamped with the cashier, counters set only while
-- they hold what was read, the renumbering after a deletion.
SET SESSION AUTHORIZATION qpv_cajero;
CALL abc_pv_serie_correlativo(modo_abc => 1, codigo_empresa => 'E01', codigo_sucursal => 'S01', codigo_serie => 'A',
                              secuencia => 3, numero_ini => 201, numero_fin => 300,
                              numero_autorizacion => 'R-3 del: 01/02/2024');
CALL pv_fija_contadores('E01', 5, 6, 7, 7);
CALL pv_elimina_correlativo('E01', 'S01', 'A', 1);
RESET SESSION AUTHORIZATION;
SELECT pg_temp.comprueba(string_agg(SECUENCIA || ':' || NUMERO_INI || ':' || USUARIO_CREACION, ',' ORDER BY SECUENCIA)
                         = '1:101:postgres,2:201:qpv_cajero', 'the ranges after the cashier''s writes')
  FROM PV_SERIE_CORRELATIVO;
SELECT pg_temp.comprueba_fila(ULTIMO_VALE = 6 AND ULTIMO_RECIBO = 7, 'the counters after the cashier''s write')
  FROM PV_PARAMETRO_LOCAL WHERE CODIGO_EMPRESA = 'E01';

-- A range changed by another login keeps its creation stamp.
SET SESSION AUTHORIZATION qpv_adm;
CALL abc_pv_serie_correlativo(modo_abc => 3, codigo_empresa => 'E01', codigo_sucursal => 'S01', codigo_serie => 'A',
                              secuencia => 2, numero_ini => 201, numero_fin => 350,
                              numero_autorizacion => 'R-3 del: 01/02/2024', cambia_numero_act => 0);
RESET SESSION AUTHORIZATION;
SELECT pg_temp.comprueba_fila(NUMERO_FIN = 350 AND USUARIO_CREACION = 'qpv_cajero', 'the creation stamp is kept on update')
  FROM PV_SERIE_CORRELATIVO WHERE SECUENCIA = 2;

-- Overlaps the routines' checks do not see (a direct write by the owner) stop at the exclusion
-- constraint.
SET CONSTRAINTS ALL IMMEDIATE;
SELECT pg_temp.comprueba(pg_temp.estado_de($$UPDATE PV_SERIE_CORRELATIVO SET NUMERO_FIN = 250 WHERE SECUENCIA = 1$$)
                         = '23P01', 'overlapping ranges are refused by the table');
