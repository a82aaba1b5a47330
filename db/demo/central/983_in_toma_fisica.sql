-- Physical counts of the demo, dated tomorrow and compared with the stock the locations hold when
-- each is calculated: a pending count of B01 and B02 for the
-- groceries family with its lines, an authorised one of B01 with its adjustment movements, and a
-- cancelled one. Made, authorised and cancelled by the routines a user's forms call, as a login
-- with the rights OPE and AUT for this file only.

CREATE TEMPORARY TABLE demo_toma ON COMMIT DROP AS
SELECT qev_usuario() AS usuario WHERE NOT EXISTS (SELECT FROM GN_USUARIO WHERE USUARIO = qev_usuario());
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT)
SELECT usuario, 'Carga', 'de demostración', 1, 1 FROM demo_toma;

DO $demo$
DECLARE
    numero integer;
    -- Each count: its responsible, families, warehouses, lines (warehouse, location, product, unit,
    -- quantity) and what happens to it: P stays pending, A is authorised, C is cancelled.
    t      record;
    l      record;
BEGIN
    FOR t IN
        SELECT * FROM (VALUES
            (1, 'P', 'Marta Cúmez', 'ABA', 'ABA', ARRAY['B01', 'B02']),
            (2, 'A', 'Luis Ajú', NULL, NULL, ARRAY['B01']),
            (3, 'C', 'Marta Cúmez', NULL, NULL, ARRAY['B01'])) v(n, destino, responsable, fam_i, fam_f, bodegas) ORDER BY n
    LOOP
        numero := in_correlativo_toma('TLE');
        CALL abc_in_toma_fisica_enc(1, 'TLE', numero, current_date + 1, t.responsable, t.fam_i, t.fam_f);
        INSERT INTO IN_TOMA_FISICA_BODEGA (CODIGO_EMPRESA, NUMERO_TOMA, CODIGO_BODEGA)
        SELECT 'TLE', numero, b FROM unnest(t.bodegas) b;
        FOR l IN
            SELECT * FROM (VALUES
                (1, 'B01', 'A-01', 'ARR001', 'UNI', 115), (1, 'B01', 'A-01', 'FRI001', 'UNI', 80),
                (1, 'B02', 'P-01', 'ARR001', 'UNI', 6),
                (2, 'B01', 'A-02', 'AGU001', 'UNI', 58), (2, 'B01', 'A-02', 'DET001', 'UNI', 31),
                (3, 'B01', 'REF-01', 'LEC001', 'UNI', 40)) v(n, bodega, ubica, producto, um, cantidad)
             WHERE v.n = t.n
        LOOP
            CALL abc_in_toma_fisica_det('TLE', numero, l.bodega, l.ubica, l.producto, l.um, l.cantidad);
        END LOOP;
        IF t.destino = 'A' THEN
            CALL in_autoriza_toma_fisica('TLE', numero);
        ELSIF t.destino = 'C' THEN
            CALL in_anula_toma_fisica('TLE', numero, 'REP', 'Refrigerador sin ordenar al contar');
        ELSE
            CALL in_calcula_toma_fisica('TLE', numero);
        END IF;
    END LOOP;
END
$demo$;

DELETE FROM GN_USUARIO WHERE USUARIO IN (SELECT usuario FROM demo_toma);
