-- Posted and cancelled invoices of the demo, made by the routines a user's posting and cancelling
-- run, as a login with the rights OPE and AUT for this file only: the restaurant's invoice of FC
-- and the walk-in customer's of FM (both pending since 970) are posted, their goods leaving the
-- central branch's invoicing warehouses; a further FC invoice is posted and then cancelled for an
-- error in its data, its goods coming back. An invoice a state folder of an earlier version no
-- longer holds as pending, or whose goods are no longer there, is left as it is.

CREATE TEMPORARY TABLE demo_facturacion ON COMMIT DROP AS
SELECT qev_usuario() AS usuario WHERE NOT EXISTS (SELECT FROM GN_USUARIO WHERE USUARIO = qev_usuario());
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT)
SELECT usuario, 'Carga', 'de demostración', 1, 1 FROM demo_facturacion;

DO $demo$
DECLARE
    hoy    constant date := current_date;
    f      record;
    numero integer;
BEGIN
    FOR f IN SELECT e.CODIGO_SERIE, e.NUMERO_FACTURA FROM FA_FACTURA_ENC e
              WHERE e.CODIGO_EMPRESA = 'TLE' AND e.CODIGO_SUCURSAL = 'CEN' AND e.ESTADO_FACTURA = 'P'
                AND ((e.CODIGO_SERIE = 'FC' AND e.CODIGO_CLIENTE = 2) OR (e.CODIGO_SERIE = 'FM' AND e.NUMERO_FACTURA = 1001))
              ORDER BY e.CODIGO_SERIE, e.NUMERO_FACTURA
    LOOP
        BEGIN
            CALL fa_facturacion('TLE', 'CEN', f.CODIGO_SERIE, f.NUMERO_FACTURA);
        EXCEPTION WHEN raise_exception THEN
            RAISE NOTICE 'Factura %-% de la demostración sin facturar: %', rtrim(f.CODIGO_SERIE), f.NUMERO_FACTURA, SQLERRM;
        END;
    END LOOP;

    -- A walk-in sale billed by mistake and cancelled.
    BEGIN
        CALL abc_fa_factura_enc(1, 'TLE', 'CEN', 'FC', numero, hoy, NULL, 'N', NULL, 0, 0, 0, 1, 'CON', 'PUB',
                                'V01', 'GTQ', NULL, NULL, NULL, 0);
        INSERT INTO FA_FACTURA_NIT (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, NIT_CLIENTE,
                                    NOMBRE_FACTURA, DIRECCION_FACTURA)
        VALUES ('TLE', 'CEN', 'FC', numero, 'C/F', 'Consumidor Final', 'Ciudad');
        CALL abc_fa_factura_det('TLE', 'CEN', 'FC', numero, 1, 'GTQ', hoy, 'N', 'PUB', 0, 'FRI001', 'UNI', 6, NULL);
        CALL abc_fa_factura_det('TLE', 'CEN', 'FC', numero, 1, 'GTQ', hoy, 'N', 'PUB', 0, 'ARR001', 'UNI', 4, NULL);
        UPDATE FA_FACTURA_ENC SET USUARIO_CREACION = 'demo'
         WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND CODIGO_SERIE = 'FC' AND NUMERO_FACTURA = numero;
        CALL fa_facturacion('TLE', 'CEN', 'FC', numero);
        CALL fa_anula_factura('TLE', 'CEN', 'FC', numero, 'ERR', 'NIT del cliente equivocado');
    EXCEPTION WHEN raise_exception THEN
        RAISE NOTICE 'Factura anulada de la demostración no creada: %', SQLERRM;
    END;
END
$demo$;

-- Posted and cancelled by the demo's administrator.
UPDATE FA_FACTURA_ENC
   SET USUARIO_AUTORIZACION = CASE WHEN USUARIO_AUTORIZACION IS NOT NULL THEN 'demo' END,
       USUARIO_CANCELO = CASE WHEN USUARIO_CANCELO IS NOT NULL THEN 'demo' END
 WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN'
   AND (USUARIO_AUTORIZACION IN (SELECT usuario FROM demo_facturacion) OR USUARIO_CANCELO IN (SELECT usuario FROM demo_facturacion));

DELETE FROM GN_USUARIO WHERE USUARIO IN (SELECT usuario FROM demo_facturacion);
