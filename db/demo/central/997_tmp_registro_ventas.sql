-- The sales register of the demo: the sheet counters of both branches at the public level (the
-- central one at sheet 120, Mixco at 45) and, at Mixco (warehouse B02), yesterday's sales
-- authorised into stock and today's pending with its cash short of the sales. Made by the routines
-- the register window runs, as a login with the rights OPE, AUT and ADM for this file only. A
-- state folder that already holds register days keeps what it has.

CREATE TEMPORARY TABLE demo_registro ON COMMIT DROP AS
SELECT qev_usuario() AS usuario WHERE NOT EXISTS (SELECT FROM GN_USUARIO WHERE USUARIO = qev_usuario());
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, PERMITE_ADM)
SELECT usuario, 'Carga', 'de demostración', 1, 1, 1 FROM demo_registro;

DO $demo$
DECLARE
    d record;
    l text;
    n integer;
BEGIN
    IF NOT EXISTS (SELECT FROM TMP_CORR_HOJA_VTA c WHERE c.CODIGO_EMPRESA = 'TLE') THEN
        CALL abc_tmp_corr_hoja_vta(1, 'TLE', 'CEN', 'PUB', 120);
        CALL abc_tmp_corr_hoja_vta(1, 'TLE', 'MIX', 'PUB', 45);
    END IF;
    IF EXISTS (SELECT FROM TMP_HOJA_CTRL_ENC e WHERE e.CODIGO_EMPRESA = 'TLE') THEN
        RETURN;
    END IF;
    -- lineas 'product unit quantity salesperson'
    FOR d IN SELECT * FROM (VALUES
                 (current_date - 1, 'Ventas del día cuadradas con la caja', 250.00::numeric, 24.00::numeric,
                  ARRAY['ARR001 UNI 10 V01', 'AGU001 UNI 24 V01', 'LEC001 UNI 6 V02'], true),
                 (current_date, 'Faltante en caja por revisar', 60.00, 0.00,
                  ARRAY['FRI001 UNI 4 V01', 'AZU001 LB 10 V02'], false)
             ) v(fecha, obs, efectivo, gasto, lineas, autoriza)
    LOOP
        BEGIN
            CALL abc_tmp_hoja_ctrl_enc(1, 'TLE', 'MIX', d.fecha, 'B02', d.obs, 7.75, d.efectivo, 0, 0, d.gasto, 0, 0);
            PERFORM tmp_toma_hoja('TLE', 'MIX', d.fecha);
            n := 0;
            FOREACH l IN ARRAY d.lineas LOOP
                n := n + 1;
                CALL abc_tmp_hoja_ctrl_det('TLE', 'MIX', d.fecha, n, split_part(l, ' ', 1), split_part(l, ' ', 2),
                                           split_part(l, ' ', 3)::numeric, split_part(l, ' ', 4));
            END LOOP;
            CALL tmp_calcula_hoja('TLE', 'MIX', d.fecha);
            IF d.autoriza THEN
                PERFORM tmp_autoriza_venta('TLE', 'MIX', d.fecha);
            END IF;
        EXCEPTION WHEN raise_exception THEN
            -- A folder of an earlier version without the goods or the period: no register day.
            RAISE NOTICE 'Registro de ventas de demostración omitido: %', SQLERRM;
        END;
    END LOOP;
END
$demo$;

DELETE FROM GN_USUARIO WHERE USUARIO IN (SELECT usuario FROM demo_registro);
