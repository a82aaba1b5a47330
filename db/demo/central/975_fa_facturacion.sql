-- Posted and cancelled invoices of the demo, made by the routines a user's save, posting and
-- cancelling run, as a login with the rights OPE and AUT for this file only, in the typed series FM
-- of the central branch (the pending invoices of 970 stay pending, and FC's numbers untouched): two
-- walk-in sales posted, their goods leaving the branch's invoicing warehouses, and a third posted
-- and then cancelled for an error in its billing data, its goods coming back. Made by the demo's
-- administrator. A state folder of an earlier version that already holds those numbers, or lacks
-- the goods, keeps what it has.

CREATE TEMPORARY TABLE demo_facturacion ON COMMIT DROP AS
SELECT qev_usuario() AS usuario WHERE NOT EXISTS (SELECT FROM GN_USUARIO WHERE USUARIO = qev_usuario());
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT)
SELECT usuario, 'Carga', 'de demostración', 1, 1 FROM demo_facturacion;

DO $demo$
DECLARE
    hoy constant date := current_date;
    f   record;
    l   text;
BEGIN
    FOR f IN SELECT * FROM (VALUES (1101, 'Consumidor Final', ARRAY['ARR001 UNI 5', 'AZU001 LB 3'], NULL),
                                   (1102, 'Consumidor Final', ARRAY['FRI001 UNI 6', 'LEC001 UNI 2', 'ARR001 UNI 2'], NULL),
                                   (1103, 'Consumidor Final', ARRAY['LEC001 CJ12 1', 'FRI001 UNI 3'],
                                    'NIT del cliente equivocado')) v(numero, nombre, lineas, anulada)
    LOOP
        CONTINUE WHEN EXISTS (SELECT FROM FA_FACTURA_ENC e WHERE e.CODIGO_EMPRESA = 'TLE' AND e.CODIGO_SUCURSAL = 'CEN'
                                 AND e.CODIGO_SERIE = 'FM' AND e.NUMERO_FACTURA = f.numero);
        BEGIN
            CALL abc_fa_factura_enc(1, 'TLE', 'CEN', 'FM', f.numero, hoy, NULL, 'N', NULL, 0, 0, 0, 1, 'CON', 'PUB',
                                    'V01', 'GTQ', NULL, NULL, NULL, 0);
            INSERT INTO FA_FACTURA_NIT (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, NIT_CLIENTE,
                                        NOMBRE_FACTURA, DIRECCION_FACTURA)
            VALUES ('TLE', 'CEN', 'FM', f.numero, 'C/F', f.nombre, 'Ciudad');
            FOREACH l IN ARRAY f.lineas LOOP
                CALL abc_fa_factura_det('TLE', 'CEN', 'FM', f.numero, 1, 'GTQ', hoy, 'N', 'PUB', 0, split_part(l, ' ', 1),
                                        split_part(l, ' ', 2), split_part(l, ' ', 3)::numeric, NULL);
            END LOOP;
            UPDATE FA_FACTURA_ENC SET USUARIO_CREACION = 'demo'
             WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND CODIGO_SERIE = 'FM' AND NUMERO_FACTURA = f.numero;
            CALL fa_facturacion('TLE', 'CEN', 'FM', f.numero);
            IF f.anulada IS NOT NULL THEN
                CALL fa_anula_factura('TLE', 'CEN', 'FM', f.numero, 'ERR', f.anulada);
            END IF;
        EXCEPTION WHEN raise_exception THEN
            RAISE NOTICE 'Factura FM-% de la demostración no creada: %', f.numero, SQLERRM;
        END;
    END LOOP;
END
$demo$;

UPDATE FA_FACTURA_ENC
   SET USUARIO_AUTORIZACION = CASE WHEN USUARIO_AUTORIZACION IS NOT NULL THEN 'demo' END,
       USUARIO_CANCELO = CASE WHEN USUARIO_CANCELO IS NOT NULL THEN 'demo' END
 WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND CODIGO_SERIE = 'FM' AND NUMERO_FACTURA IN (1101, 1102, 1103)
   AND (USUARIO_AUTORIZACION = qev_usuario() OR USUARIO_CANCELO = qev_usuario());

DELETE FROM GN_USUARIO WHERE USUARIO IN (SELECT usuario FROM demo_facturacion);
