-- Quotations of the demo in the central branch, made by the routines the quotation form runs, as a
-- login with the rights OPE and AUT for this file only: a quotation in quetzales for a customer
-- whose discount card adds 2.5 %; one made into an order (at its quoted prices); and a cancelled
-- one. Made by the demo's seller. A state folder of an earlier version that already holds
-- quotations, or lacks the goods, keeps what it has.

CREATE TEMPORARY TABLE demo_cotizaciones ON COMMIT DROP AS
SELECT qev_usuario() AS usuario WHERE NOT EXISTS (SELECT FROM GN_USUARIO WHERE USUARIO = qev_usuario());
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT)
SELECT usuario, 'Carga', 'de demostración', 1, 1 FROM demo_cotizaciones;

DO $demo$
DECLARE
    hoy constant date := current_date;
    c   record;
    l   text;
    n   integer;
BEGIN
    IF EXISTS (SELECT FROM FA_COTIZACION_ENC e WHERE e.CODIGO_EMPRESA = 'TLE' AND e.CODIGO_SUCURSAL = 'CEN') THEN
        RETURN;
    END IF;
    -- lineas 'product unit quantity'; fin: P made into an order, X cancelled, Null quoted.
    FOR c IN SELECT * FROM (VALUES
                 (2, '30D', 'MAY', 2.5, '7709876543210', ARRAY['ARR001 UNI 12', 'AZU001 LB 25', 'FRI001 UNI 6'], NULL),
                 (2, '30D', 'MAY', 0.0, NULL, ARRAY['LEC001 UNI 24', 'ARR001 UNI 6'], 'P'),
                 (1, 'CON', 'PUB', 0.0, NULL, ARRAY['AGU001 UNI 12'], 'X')
             ) v(cliente, condicion, nivel, dispositivo, tarjeta, lineas, fin)
    LOOP
        BEGIN
            n := (SELECT f.numero FROM fa_correlativo('TLE', 'CEN', 'C', 'S') f);
            CALL abc_fa_cotizacion_enc(1, 'TLE', 'CEN', n, hoy, 'N', NULL, 0, c.dispositivo, c.dispositivo, c.cliente,
                                       c.condicion, c.nivel, 'V01', 'GTQ', NULL, NULL, NULL);
            UPDATE FA_COTIZACION_ENC SET USUARIO_CREACION = 'demo'
             WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND NUMERO_COTIZACION = n;
            INSERT INTO FA_COTIZACION_NIT (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_COTIZACION, NIT_CLIENTE, NOMBRE_FACTURA,
                                           DIRECCION_FACTURA)
            SELECT 'TLE', 'CEN', n, t.NIT_CLIENTE, t.NOMBRE_FACTURA, t.DIRECCION_FACTURA FROM GN_CLIENTE_NIT t
             WHERE t.CODIGO_EMPRESA = 'TLE' AND t.CODIGO_CLIENTE = c.cliente
             ORDER BY t.NIT_CLIENTE LIMIT 1;
            IF c.tarjeta IS NOT NULL THEN
                INSERT INTO FA_COTIZACION_DESCUENTO (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_COTIZACION, CODIGO_DESCUENTO)
                VALUES ('TLE', 'CEN', n, c.tarjeta);
                INSERT INTO FA_COTIZACION_OBS (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_COTIZACION, OBSERVACION_COTIZACION)
                VALUES ('TLE', 'CEN', n, 'Precios válidos mientras no cambie la lista; entrega en el restaurante.');
            END IF;
            FOREACH l IN ARRAY c.lineas LOOP
                CALL abc_fa_cotizacion_det('TLE', 'CEN', n, c.cliente, 'GTQ', hoy, 'N', c.nivel, c.dispositivo,
                                           split_part(l, ' ', 1), split_part(l, ' ', 2), split_part(l, ' ', 3)::numeric);
            END LOOP;
            -- Totals now, while the quotation is quoted.
            SET CONSTRAINTS tr_totales_fa_cotizacion_det IMMEDIATE;
            SET CONSTRAINTS tr_totales_fa_cotizacion_det DEFERRED;
            IF c.fin = 'P' THEN
                UPDATE FA_PEDIDO_ENC SET USUARIO_CREACION = 'demo'
                 WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN'
                   AND NUMERO_PEDIDO = (SELECT f.numero FROM fa_cotizacion_a_pedido('TLE', 'CEN', n) f);
            ELSIF c.fin = 'X' THEN
                UPDATE FA_COTIZACION_ENC SET ESTADO_COTIZACION = 'X', VALOR_MOTIVO = 'PRE',
                                             OBS_CANCELACION = 'El cliente no aceptó el precio'
                 WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND NUMERO_COTIZACION = n;
                UPDATE FA_COTIZACION_ENC SET USUARIO_CANCELO = 'demo'
                 WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND NUMERO_COTIZACION = n;
            END IF;
        -- An earlier state folder without the goods or the catalogues keeps what it has.
        EXCEPTION WHEN raise_exception OR foreign_key_violation OR check_violation THEN
            RAISE NOTICE 'Cotización % de la demostración no creada: %', n, SQLERRM;
        END;
    END LOOP;
END
$demo$;

DELETE FROM GN_USUARIO WHERE USUARIO IN (SELECT usuario FROM demo_cotizaciones);
