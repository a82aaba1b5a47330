-- Checks of the till's own tables and routines on a copy of the till template. Run by ./qev test,
-- rolled back.

\set ON_ERROR_STOP 1

DO $$
BEGIN
    -- No foreign key points at or among the tables the synchroniser reloads.
    IF EXISTS (SELECT FROM pg_constraint c
                WHERE c.contype = 'f'
                  AND (c.conrelid::regclass::text IN ('pv_parametro', 'pv_moneda', 'pv_serie', 'pv_serie_correlativo',
                                                       'pv_punto_venta', 'pv_punto_venta_gaveta')
                       OR c.confrelid::regclass::text IN ('pv_parametro', 'pv_moneda', 'pv_serie',
                                                          'pv_serie_correlativo', 'pv_punto_venta',
                                                          'pv_punto_venta_gaveta'))) THEN
        RAISE EXCEPTION 'Falló la comprobación: a foreign key touches a reloaded till table';
    END IF;
    -- The till users' group reads the user rows but not the codes, and writes none of them.
    IF NOT has_column_privilege('qev_pv_usuarios', 'pv_usuario', 'permite_fac', 'SELECT')
       OR has_column_privilege('qev_pv_usuarios', 'pv_usuario', 'codigo_descuento', 'SELECT')
       OR has_column_privilege('qev_pv_usuarios', 'pv_usuario', 'codigo_anulacion', 'SELECT')
       OR has_table_privilege('qev_pv_usuarios', 'pv_usuario', 'INSERT')
       OR has_table_privilege('qev_pv_usuarios', 'pv_usuario', 'UPDATE')
       OR has_table_privilege('qev_pv_usuarios', 'pv_usuario', 'DELETE')
       OR NOT has_table_privilege('qev_administradores', 'pv_usuario', 'INSERT') THEN
        RAISE EXCEPTION 'Falló la comprobación: rights on PV_USUARIO';
    END IF;
    IF NOT has_function_privilege('qev_pv_usuarios', 'pv_codigo_valido(text, text)', 'EXECUTE')
       OR has_function_privilege('qev_pv_usuarios', 'pv_cifra_codigo(text)', 'EXECUTE')
       OR has_function_privilege('qev_pv_usuarios', 'qev_crea_login(text, text)', 'EXECUTE')
       OR NOT has_function_privilege('qev_administradores', 'qev_crea_login(text, text)', 'EXECUTE') THEN
        RAISE EXCEPTION 'Falló la comprobación: rights on the till routines';
    END IF;
    IF qev_login_grupo() IS DISTINCT FROM 'qev_pv_usuarios' THEN
        RAISE EXCEPTION 'Falló la comprobación: the till login functions grant %', qev_login_grupo();
    END IF;
    IF to_regprocedure('abc_pv_serie(integer, bpchar, bpchar, bpchar, character varying, bpchar, character varying)') IS NULL THEN
        RAISE EXCEPTION 'Falló la comprobación: abc_pv_serie is missing';
    END IF;
END
$$;

-- Ranges: a ticket series' first range, its follower, the authorisation unique through the table.
INSERT INTO PV_SERIE VALUES ('E01', 'S01', 'B', 'Ticket', 'T', 'Factura_Ticket');
CALL abc_pv_serie_correlativo(modo_abc => 1, codigo_empresa => 'E01', codigo_sucursal => 'S01', codigo_serie => 'B',
                              secuencia => 1, numero_ini => 1, numero_fin => 500,
                              numero_autorizacion => 'T-1 del: 01/02/2024');
CALL abc_pv_serie_correlativo(modo_abc => 1, codigo_empresa => 'E01', codigo_sucursal => 'S01', codigo_serie => 'B',
                              secuencia => 2, numero_ini => 501, numero_fin => 900,
                              numero_autorizacion => 'T-2 del: 01/02/2024');
DO $$
BEGIN
    IF (SELECT string_agg(NUMERO_INI || '-' || NUMERO_FIN, ',' ORDER BY SECUENCIA) FROM PV_SERIE_CORRELATIVO)
       IS DISTINCT FROM '1-500,501-900' THEN
        RAISE EXCEPTION 'Falló la comprobación: ticket ranges';
    END IF;
    BEGIN
        INSERT INTO PV_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN,
                                          NUMERO_AUTORIZACION)
        VALUES ('E02', 'S01', 'X', 1, 1, 10, 'T-1');
        RAISE EXCEPTION 'Falló la comprobación: a repeated authorisation was stored';
    EXCEPTION WHEN unique_violation THEN
        NULL;
    END;
    BEGIN
        INSERT INTO PV_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN,
                                          NUMERO_ACT, NUMERO_AUTORIZACION)
        VALUES ('E02', 'S01', 'X', 1, 1, 10, 11, 'T-9');
        RAISE EXCEPTION 'Falló la comprobación: a last used number outside its range was stored';
    EXCEPTION WHEN check_violation THEN
        NULL;
    END;
END
$$;

-- A closed range stays closed with its numbers, whoever writes it; a save that says what it read
-- at its sequence is refused when the range there is not that one any more (another state, a
-- deletion that renumbered the later ranges, a range where none was read).
UPDATE PV_SERIE_CORRELATIVO SET ESTADO_CORRELATIVO = 'C', NUMERO_ACT = 500 WHERE CODIGO_SERIE = 'B' AND SECUENCIA = 1;
CALL abc_pv_serie_correlativo(modo_abc => 3, codigo_empresa => 'E01', codigo_sucursal => 'S01', codigo_serie => 'B',
                              secuencia => 1, numero_ini => 1, numero_fin => 400,
                              numero_autorizacion => 'T-1 del: 01/02/2024', cambia_numero_act => 0);
DO $$
DECLARE
    c record;
    error text;
BEGIN
    IF (SELECT ESTADO_CORRELATIVO || NUMERO_INI || '-' || NUMERO_FIN FROM PV_SERIE_CORRELATIVO
         WHERE CODIGO_SERIE = 'B' AND SECUENCIA = 1) IS DISTINCT FROM 'C1-500' THEN
        RAISE EXCEPTION 'Falló la comprobación: a closed range written by the key alone stays closed';
    END IF;
    FOR c IN SELECT * FROM (VALUES (1, 'a closed range read as pending', 'P', 1, 1, 'T-1'),
                                   (2, 'a new range where one is', 'P', 2, 0, NULL),
                                   (3, 'the range read before the deletion', 'P', 1, 1, 'T-1'))
                          AS t(n, caso, estado, secuencia, leida, autorizacion) ORDER BY n
    LOOP
        IF c.n = 3 THEN
            CALL pv_elimina_correlativo('E01', 'S01', 'B', 1);
        END IF;
        error := pg_temp.error_de(format(
            $f$CALL abc_pv_serie_correlativo(modo_abc => 3, codigo_empresa => 'E01', codigo_sucursal => 'S01',
                  codigo_serie => 'B', secuencia => %s, numero_ini => 1, numero_fin => 400,
                  numero_autorizacion => 'T-9 del: 01/02/2024', estado_correlativo => %L, cambia_numero_act => 0,
                  fila_leida => %s, numero_ini_leido => %s, autorizacion_leida => %L)$f$,
            c.secuencia, c.estado, c.leida, CASE WHEN c.leida = 1 THEN '1' ELSE 'NULL' END, c.autorizacion));
        IF error IS DISTINCT FROM format('P0001 La secuencia %s de la serie B cambió mientras se editaba, vuelva a leerla.',
                                         c.secuencia) THEN
            RAISE EXCEPTION 'Falló la comprobación: stale range: % (%)', c.caso, error;
        END IF;
    END LOOP;
    IF (SELECT string_agg(SECUENCIA || ':' || NUMERO_INI || '-' || NUMERO_FIN || ESTADO_CORRELATIVO, ',' ORDER BY SECUENCIA)
          FROM PV_SERIE_CORRELATIVO WHERE CODIGO_SERIE = 'B') IS DISTINCT FROM '1:501-900P' THEN
        RAISE EXCEPTION 'Falló la comprobación: stale saves leave the ranges as they were';
    END IF;
END
$$;
