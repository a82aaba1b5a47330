-- Sales returns of the demo, made by the routines the return form's save, authorisation and
-- cancellation run, as a login with the rights OPE and AUT for this file only, in the central
-- branch against the posted walk-in sales FM-1101 and FM-1102: one pending, one authorised at the
-- current cost, one at the sale's cost (a goods income) and one cancelled. The cost kind is left
-- to each return (parameter 'S'). A state folder of an earlier version that already holds those
-- numbers, or lacks the invoices, keeps what it has.

UPDATE FA_PARAMETRO SET COSTO_A_DEVOLVER = 'S' WHERE CODIGO_EMPRESA = 'TLE';

CREATE TEMPORARY TABLE demo_devolucion ON COMMIT DROP AS
SELECT qev_usuario() AS usuario WHERE NOT EXISTS (SELECT FROM GN_USUARIO WHERE USUARIO = qev_usuario());
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT)
SELECT usuario, 'Carga', 'de demostración', 1, 1 FROM demo_devolucion;

DO $demo$
DECLARE
    hoy constant date := current_date;
    d   record;
    l   text;
BEGIN
    FOR d IN SELECT * FROM (VALUES (1, 1101, 'A', ARRAY['ARR001 UNI 1 BUE 100'], 'P'),
                                   (2, 1102, 'A', ARRAY['FRI001 UNI 2 DAN 50'], 'A'),
                                   (3, 1101, 'O', ARRAY['AZU001 LB 1 BUE 100'], 'A'),
                                   (4, 1102, 'A', ARRAY['LEC001 UNI 1 VEN 100'], 'X')) v(numero, factura, costo, lineas, estado)
    LOOP
        CONTINUE WHEN EXISTS (SELECT FROM FA_DEVOLUCION_ENC e WHERE e.CODIGO_EMPRESA = 'TLE' AND e.CODIGO_SUCURSAL = 'CEN'
                                 AND e.NUMERO_DEVOLUCION = d.numero);
        BEGIN
            CALL abc_fa_devolucion_enc(1, 'TLE', 'CEN', d.numero, hoy, NULL, d.costo, 'CEN', d.factura, 'FM', 'N', NULL,
                                       0, 0, 0, 1, 'PUB', 'V01', 'GTQ', NULL, NULL, NULL);
            FOREACH l IN ARRAY d.lineas LOOP
                CALL abc_fa_devolucion_det('TLE', 'CEN', d.numero, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
                                           NULL, split_part(l, ' ', 1), split_part(l, ' ', 2), 'B01', 'A-01',
                                           split_part(l, ' ', 3)::numeric, split_part(l, ' ', 5)::numeric,
                                           split_part(l, ' ', 4));
            END LOOP;
            UPDATE FA_DEVOLUCION_ENC SET USUARIO_CREACION = 'demo'
             WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND NUMERO_DEVOLUCION = d.numero;
            IF d.estado = 'A' THEN
                CALL fa_autoriza_devolucion('TLE', 'CEN', d.numero);
            ELSIF d.estado = 'X' THEN
                -- Its totals now, while it is pending: the form saves the lines before it cancels.
                SET CONSTRAINTS tr_totales_fa_devolucion_det IMMEDIATE;
                SET CONSTRAINTS tr_totales_fa_devolucion_det DEFERRED;
                UPDATE FA_DEVOLUCION_ENC SET ESTADO_DEVOLUCION = 'X', VALOR_MOTIVO = 'ERR', OBS_CANCELACION = 'Registrada dos veces'
                 WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND NUMERO_DEVOLUCION = d.numero;
            END IF;
        EXCEPTION WHEN raise_exception THEN
            RAISE NOTICE 'Devolución % de la demostración no creada: %', d.numero, SQLERRM;
        END;
    END LOOP;
END
$demo$;

UPDATE FA_DEVOLUCION_ENC
   SET USUARIO_AUTORIZACION = CASE WHEN USUARIO_AUTORIZACION IS NOT NULL THEN 'demo' END,
       USUARIO_CANCELO = CASE WHEN USUARIO_CANCELO IS NOT NULL THEN 'demo' END
 WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND NUMERO_DEVOLUCION IN (1, 2, 3, 4)
   AND (USUARIO_AUTORIZACION = qev_usuario() OR USUARIO_CANCELO = qev_usuario());

DELETE FROM GN_USUARIO WHERE USUARIO IN (SELECT usuario FROM demo_devolucion);
