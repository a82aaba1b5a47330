-- Transfers of the demo: a warehouse B03 for the Mixco branch, and transfers from the central
-- warehouse to it in every state: pending, sent, sent and received in part, received in full and
-- cancelled. They are made, sent, received and cancelled by the routines a user's forms call, as a
-- login with the rights OPE and AUT for this file only.

INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, DIRECCION_BODEGA, TELEFONO_BODEGA,
                       RESPONSABLE_BODEGA, ULTIMO_TRASLADO, CODIGO_BARRAS, ESTADO_BODEGA, BODEGA_PARA_FACTURAR)
VALUES ('TLE', 'B03', 'Bodega Mixco ''El Naranjo''', 'Boulevard El Naranjo 8-20, Mixco', '2437-1122',
        'Ana Xitumul', 0, 'BOD-TLE-B03', 'A', 'N');
INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL) VALUES ('TLE', 'B03', 'MIX');
INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA, CODIGO_BARRAS, ESTADO_UBICA)
VALUES ('TLE', 'B03', 'R-01', 'Recepción', 'UBI-B03-R01', 'A'),
       ('TLE', 'B03', 'E-01', 'Estantería 1', 'UBI-B03-E01', 'A');

CREATE TEMPORARY TABLE demo_traslada ON COMMIT DROP AS
SELECT qev_usuario() AS usuario WHERE NOT EXISTS (SELECT FROM GN_USUARIO WHERE USUARIO = qev_usuario());
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT)
SELECT usuario, 'Carga', 'de demostración', 1, 1 FROM demo_traslada;

DO $demo$
DECLARE
    numero integer;
    -- Each transfer: its remarks, its lines (origin location, product, unit, quantity), and what
    -- happens to it: P stays pending, S is sent, R sent and received in part, C received in full,
    -- X sent and cancelled.
    t      record;
    l      record;
BEGIN
    FOR t IN
        SELECT * FROM (VALUES
            (1, 'P', 'Reposición de abarrotes para El Naranjo'),
            (2, 'S', 'Envío de lácteos del lunes'),
            (3, 'R', 'Envío de arroz y frijol'),
            (4, 'C', 'Envío de agua pura'),
            (5, 'X', 'Envío de detergente')) v(n, destino, observacion) ORDER BY n
    LOOP
        SELECT c.numero INTO numero FROM in_correlativo_tras('TLE', 'B01') c;
        CALL abc_in_traslado_bodega_enc(1, 'TLE', 'B01', numero, 'B03', localtimestamp(0), t.observacion);
        FOR l IN
            SELECT * FROM (VALUES
                (1, 'A-01', 'ARR001', 'UNI', 10), (1, 'A-02', 'AZU001', 'LB', 25),
                (2, 'REF-01', 'LEC001', 'UNI', 6),
                (3, 'A-01', 'ARR001', 'UNI', 12), (3, 'A-01', 'FRI001', 'UNI', 8),
                (4, 'A-02', 'AGU001', 'UNI', 10),
                (5, 'A-02', 'DET001', 'UNI', 4)) v(n, ubica, producto, um, cantidad)
             WHERE v.n = t.n
        LOOP
            CALL abc_in_traslado_bodega_det('TLE', 'B01', numero, l.ubica, l.producto, l.um, l.cantidad, 'R-01');
        END LOOP;
        CONTINUE WHEN t.destino = 'P';
        CALL in_traslado_aut_salida('TLE', 'B01', numero);
        IF t.destino IN ('R', 'C') THEN
            UPDATE IN_TRASLADO_BODEGA_DET d
               SET RECEPCION_ACTIVA_UM = CASE WHEN t.destino = 'C' OR d.CODIGO_PRODUCTO = 'FRI001' THEN d.CANTIDAD_TRASLADO_UM
                                              ELSE d.CANTIDAD_TRASLADO_UM / 2 END
             WHERE d.CODIGO_EMPRESA = 'TLE' AND d.CODIGO_BODEGA = 'B01' AND d.NUMERO_TRASLADO = numero;
            PERFORM in_traslado_aut_entrada('TLE', 'B01', numero, localtimestamp(0), NULL, 0, NULL, NULL);
        ELSIF t.destino = 'X' THEN
            PERFORM in_traslado_aut_entrada('TLE', 'B01', numero, localtimestamp(0), NULL, 1, 'DAN',
                                            'Envases rotos al cargar el camión');
        END IF;
    END LOOP;
END
$demo$;

DELETE FROM GN_USUARIO WHERE USUARIO IN (SELECT usuario FROM demo_traslada);
