-- Inventory documents of the demo: movements and goods incomes, pending and authorised. The
-- central branch also receives goods for the Mixco warehouse. The documents are authorised by
-- the routines a user's authorisation runs, as a login with the rights OPE, AUT and COS for this
-- file only.

INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL) VALUES ('TLE', 'B02', 'CEN');

CREATE TEMPORARY TABLE demo_autoriza ON COMMIT DROP AS
SELECT qev_usuario() AS usuario WHERE NOT EXISTS (SELECT FROM GN_USUARIO WHERE USUARIO = qev_usuario());
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, PERMITE_COS)
SELECT usuario, 'Carga', 'de demostración', 1, 1, 1 FROM demo_autoriza;

-- Movements: a pending adjustment entry in Mixco, an authorised adjustment exit in the central shop.
DO $demo$
DECLARE
    numero integer;
BEGIN
    numero := in_movimiento_crea('TLE', 'B02', 'EAJ', localtimestamp(0), NULL, 'Conteo de pasillo 1',
                  ARRAY[('P-01', 'AGU001', 'PAQ', 2), ('P-01', 'LEC001', 'UNI', 12)]::in_linea_movimiento[]);
    numero := in_movimiento_crea('TLE', 'B01', 'SAJ', localtimestamp(0), NULL, 'Bolsas rotas',
                  ARRAY[('A-01', 'ARR001', 'UNI', 6), ('A-02', 'AZU001', 'LB', 10)]::in_linea_movimiento[]);
    CALL in_autoriza_movimiento('TLE', 'B01', 'SAJ', numero);
END
$demo$;

-- Goods incomes of local purchases in the central branch, over both warehouses and with a bonus:
-- one authorised (it makes the purchase and bonus movements), one pending (its goods in transit).
DO $demo$
DECLARE
    numero integer;
BEGIN
    SELECT c.numero INTO numero FROM in_correlativo_ing('TLE', 'CEN', 'LOC') c;
    INSERT INTO IN_INGRESO_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO, CODIGO_PROVEEDOR,
                                FECHA_INGRESO, OBSERVACION)
    VALUES ('TLE', 'CEN', 'LOC', numero, 1, localtimestamp(0), 'Factura 4512 de Distribuidora El Sol');
    CALL abc_in_ingreso_det('TLE', 'CEN', 'LOC', numero, 'B01', 'A-01', 'ARR001', 'FAR', 4, 1, 87.50);
    CALL abc_in_ingreso_det('TLE', 'CEN', 'LOC', numero, 'B01', 'A-01', 'FRI001', 'FAR', 2, 0, 190.00);
    CALL abc_in_ingreso_det('TLE', 'CEN', 'LOC', numero, 'B02', 'P-01', 'ARR001', 'FAR', 2, 0, 87.50);
    CALL in_autoriza_ingreso('TLE', 'CEN', 'LOC', numero);

    SELECT c.numero INTO numero FROM in_correlativo_ing('TLE', 'CEN', 'LOC') c;
    INSERT INTO IN_INGRESO_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO, CODIGO_PROVEEDOR,
                                FECHA_INGRESO, OBSERVACION)
    VALUES ('TLE', 'CEN', 'LOC', numero, 2, localtimestamp(0), 'Pedido semanal de lácteos');
    CALL abc_in_ingreso_det('TLE', 'CEN', 'LOC', numero, 'B01', 'REF-01', 'LEC001', 'UNI', 48, 4, 9.25);
    CALL abc_in_ingreso_det('TLE', 'CEN', 'LOC', numero, 'B02', 'P-01', 'LEC001', 'UNI', 24, 2, 9.25);
    CALL abc_in_ingreso_det('TLE', 'CEN', 'LOC', numero, 'B01', 'REF-01', 'QUE001', 'LB', 15, 0, 32.00);
END
$demo$;

DELETE FROM GN_USUARIO WHERE USUARIO IN (SELECT usuario FROM demo_autoriza);
