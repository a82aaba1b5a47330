-- Invoices of the demo: the central branch's office series FC (automatic, the legal invoice on letter
-- paper, 20 lines) with its range 1-50 in use and 51-1000 pending, and the typed series FM; neither
-- is numbered by a point of sale. Three pending invoices made by the routines a user's save runs,
-- as a login with the right OPE for this file only: two of FC (quetzales, one with the customer's
-- discount card; dollars), one of FM. FC's range stands at 44 afterwards, within its alert of 10.
-- A state folder of an earlier version gets them too: the rows they name are the demo's own.

INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO,
                      MODULO_FA, FORMATO_FA, CANTIDAD_DET_FACTURA, MODULO_CC, FORMATO_CC, ESTADO_SERIE)
VALUES ('TLE', 'CEN', 'FC', 'Facturas de oficina', 'A', 'S', 'Factura_Carta', 20, 'N', NULL, 'A'),
       ('TLE', 'CEN', 'FM', 'Facturas manuales',   'M', 'S', 'Factura_Carta', 20, 'N', NULL, 'A')
ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE) DO NOTHING;

INSERT INTO GN_SERIE_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, SECUENCIA, NUMERO_INI, NUMERO_FIN,
                                  NUMERO_ACT, AVISO_CANT_FALTA, NUMERO_AUTORIZACION, FECHA_CREACION,
                                  USUARIO_CREACION, ESTADO_CORRELATIVO)
SELECT 'TLE', 'CEN', 'FC', r.secuencia, r.ini, r.fin, r.act, 10, r.autorizacion, DATE '2026-01-02', 'demo', r.estado
  FROM (VALUES (1,  1,   50, 42,   '2026-3-101 del: 02/01/2026', 'A'),
               (2, 51, 1000, NULL, '2026-3-102 del: 02/01/2026', 'P')) r(secuencia, ini, fin, act, autorizacion, estado)
 WHERE NOT EXISTS (SELECT FROM GN_SERIE_CORRELATIVO c
                    WHERE c.CODIGO_EMPRESA = 'TLE' AND c.CODIGO_SUCURSAL = 'CEN' AND c.CODIGO_SERIE = 'FC');

CREATE TEMPORARY TABLE demo_factura ON COMMIT DROP AS
SELECT qev_usuario() AS usuario WHERE NOT EXISTS (SELECT FROM GN_USUARIO WHERE USUARIO = qev_usuario());
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE)
SELECT usuario, 'Carga', 'de demostración', 1 FROM demo_factura;

DO $demo$
DECLARE
    hoy    constant date := current_date;
    numero integer;
BEGIN
    -- A restaurant in quetzales at the wholesale level: its 5 % and its card's 2.5 %.
    CALL abc_fa_factura_enc(1, 'TLE', 'CEN', 'FC', numero, hoy, NULL, 'N', NULL, 5.000, 2.500, 7.500, 2, '30D', 'MAY',
                            'V02', 'GTQ', NULL, NULL, NULL, 0);
    INSERT INTO FA_FACTURA_NIT (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, NIT_CLIENTE,
                                NOMBRE_FACTURA, DIRECCION_FACTURA)
    VALUES ('TLE', 'CEN', 'FC', numero, '2847561-3', 'Inversiones El Fogón, S.A.', '4a. Calle 7-21, Zona 9, Guatemala');
    INSERT INTO FA_FACTURA_DESCUENTO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_DESCUENTO)
    VALUES ('TLE', 'CEN', 'FC', numero, '7709876543210');
    CALL abc_fa_factura_det('TLE', 'CEN', 'FC', numero, 2, 'GTQ', hoy, 'N', 'MAY', 7.500, 'ARR001', 'FAR', 2, NULL);
    CALL abc_fa_factura_det('TLE', 'CEN', 'FC', numero, 2, 'GTQ', hoy, 'N', 'MAY', 7.500, 'FRI001', 'UNI', 24, NULL);
    CALL abc_fa_factura_det('TLE', 'CEN', 'FC', numero, 2, 'GTQ', hoy, 'N', 'MAY', 7.500, 'LEC001', 'CJ12', 3, NULL);

    -- A hotel billed in dollars.
    numero := NULL;
    CALL abc_fa_factura_enc(1, 'TLE', 'CEN', 'FC', numero, hoy, NULL, 'N', NULL, 7.500, 0, 7.500, 4, '30D', 'MAY',
                            'V01', 'USD', NULL, NULL, NULL, 0);
    INSERT INTO FA_FACTURA_NIT (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, NIT_CLIENTE,
                                NOMBRE_FACTURA, DIRECCION_FACTURA)
    VALUES ('TLE', 'CEN', 'FC', numero, '1093357-K', 'Hotel Casa Antigua, S.A.', '5a. Avenida Norte 18, Antigua Guatemala');
    INSERT INTO FA_FACTURA_OBS (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, OBSERVACION_FACTURA)
    VALUES ('TLE', 'CEN', 'FC', numero, '<p>Entregar en el área de <b>proveeduría</b>.</p>');
    CALL abc_fa_factura_det('TLE', 'CEN', 'FC', numero, 4, 'USD', hoy, 'N', 'MAY', 7.500, 'AGU001', 'PAQ', 10, NULL);
    CALL abc_fa_factura_det('TLE', 'CEN', 'FC', numero, 4, 'USD', hoy, 'N', 'MAY', 7.500, 'AZU001', 'QQ', 1, NULL);

    -- A walk-in customer on a typed invoice.
    numero := 1001;
    CALL abc_fa_factura_enc(1, 'TLE', 'CEN', 'FM', numero, hoy, NULL, 'N', NULL, 0, 0, 0, 1, 'CON', 'PUB',
                            'V01', 'GTQ', NULL, NULL, NULL, 50);
    INSERT INTO FA_FACTURA_NIT (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, NIT_CLIENTE,
                                NOMBRE_FACTURA, DIRECCION_FACTURA)
    VALUES ('TLE', 'CEN', 'FM', numero, 'C/F', 'Consumidor Final', 'Ciudad');
    CALL abc_fa_factura_det('TLE', 'CEN', 'FM', numero, 1, 'GTQ', hoy, 'N', 'PUB', 0, 'ARR001', 'UNI', 3, NULL);
    CALL abc_fa_factura_det('TLE', 'CEN', 'FM', numero, 1, 'GTQ', hoy, 'N', 'PUB', 0, 'AZU001', 'LB', 2, NULL);
END
$demo$;

-- The invoices belong to the demo's users: the documents' user ana made the typed one.
UPDATE FA_FACTURA_ENC SET USUARIO_CREACION = CASE CODIGO_SERIE WHEN 'FM' THEN 'ana' ELSE 'demo' END
 WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND CODIGO_SERIE IN ('FC', 'FM');

DELETE FROM GN_USUARIO WHERE USUARIO IN (SELECT usuario FROM demo_factura);
