-- Sales orders of the demo in the central branch, made by the routines the order form runs, as a
-- login with the rights OPE and AUT for this file only: an order on credit partly reserved in both
-- of the branch's warehouses; a cash order reserved whole and paid in cash; an order invoiced in
-- part (its invoice FM-1201, posted); and a cancelled one. Made by the demo's seller. A state folder
-- of an earlier version that already holds orders, or lacks the goods, keeps what it has.

CREATE TEMPORARY TABLE demo_pedidos ON COMMIT DROP AS
SELECT qev_usuario() AS usuario WHERE NOT EXISTS (SELECT FROM GN_USUARIO WHERE USUARIO = qev_usuario());
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT)
SELECT usuario, 'Carga', 'de demostración', 1, 1 FROM demo_pedidos;

DO $demo$
DECLARE
    hoy constant date := current_date;
    p   record;
    l   text;
    r   text;
    n   integer;
    despacho char(1);
BEGIN
    IF EXISTS (SELECT FROM FA_PEDIDO_ENC e WHERE e.CODIGO_EMPRESA = 'TLE' AND e.CODIGO_SUCURSAL = 'CEN') THEN
        RETURN;
    END IF;
    -- lineas 'product unit quantity'; reservas 'warehouse location product unit quantity'.
    FOR p IN SELECT * FROM (VALUES
                 (2, '30D', 'MAY', ARRAY['ARR001 UNI 24', 'AZU001 LB 50'],
                  ARRAY['B01 A-01 ARR001 UNI 10', 'B02 P-01 ARR001 UNI 4', 'B01 A-02 AZU001 LB 20'], NULL, NULL),
                 (1, 'CON', 'PUB', ARRAY['LEC001 UNI 6', 'FRI001 UNI 4'],
                  ARRAY['B01 REF-01 LEC001 UNI 6', 'B01 A-01 FRI001 UNI 4'], NULL, NULL),
                 (2, '30D', 'MAY', ARRAY['ARR001 UNI 12', 'FRI001 UNI 12'],
                  ARRAY['B01 A-01 ARR001 UNI 6', 'B01 A-01 FRI001 UNI 12'], 1201, NULL),
                 (1, 'CON', 'PUB', ARRAY['AGU001 UNI 10'], ARRAY['B01 A-02 AGU001 UNI 10'], NULL, 'CLI')
             ) v(cliente, condicion, nivel, lineas, reservas, factura, anulado)
    LOOP
        BEGIN
            n := (SELECT f.numero FROM fa_correlativo('TLE', 'CEN', 'P', 'S') f);
            CALL abc_fa_pedido_enc(1, 'TLE', 'CEN', n, hoy, NULL, 'N', NULL, 0, 0, 0, p.cliente, p.condicion, p.nivel,
                                   'V01', 'GTQ', NULL, NULL, NULL, 0);
            UPDATE FA_PEDIDO_ENC SET USUARIO_CREACION = 'demo'
             WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND NUMERO_PEDIDO = n;
            FOREACH l IN ARRAY p.lineas LOOP
                CALL abc_fa_pedido_det('TLE', 'CEN', n, p.cliente, 'GTQ', hoy, 'N', p.nivel, 0, split_part(l, ' ', 1),
                                       split_part(l, ' ', 2), split_part(l, ' ', 3)::numeric, NULL);
            END LOOP;
            FOREACH r IN ARRAY p.reservas LOOP
                INSERT INTO FA_PEDIDO_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_PEDIDO, CORR_RESERVA, CODIGO_BODEGA,
                                               CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, RESERVA_UM)
                VALUES ('TLE', 'CEN', n, 1, split_part(r, ' ', 1), split_part(r, ' ', 2), split_part(r, ' ', 3),
                        split_part(r, ' ', 4), split_part(r, ' ', 5)::numeric);
            END LOOP;
            -- Totals now: the cash order pays its total in cash.
            SET CONSTRAINTS tr_totales_fa_pedido_det IMMEDIATE;
            SET CONSTRAINTS tr_totales_fa_pedido_det DEFERRED;
            IF p.condicion = 'CON' AND p.anulado IS NULL THEN
                UPDATE FA_PEDIDO_ENC SET MONTO_EFECTIVO = MONTO_TOTAL
                 WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND NUMERO_PEDIDO = n;
            END IF;
            -- Invoiced as reserved, so part of it stays pending (whatever the company's dispatch).
            IF p.factura IS NOT NULL THEN
                SELECT DESPACHO_AUTOMATICO INTO despacho FROM FA_PARAMETRO WHERE CODIGO_EMPRESA = 'TLE';
                UPDATE FA_PARAMETRO SET DESPACHO_AUTOMATICO = 'M' WHERE CODIGO_EMPRESA = 'TLE';
                PERFORM fa_pedido_a_factura('TLE', 'CEN', n, 'FM', p.factura);
                UPDATE FA_PARAMETRO SET DESPACHO_AUTOMATICO = despacho WHERE CODIGO_EMPRESA = 'TLE';
            END IF;
            IF p.anulado IS NOT NULL THEN
                DELETE FROM FA_PEDIDO_RESERVA WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND NUMERO_PEDIDO = n;
                UPDATE FA_PEDIDO_ENC SET ESTADO_PEDIDO = 'X', VALOR_MOTIVO = p.anulado,
                                         OBS_CANCELACION = 'El cliente compró en otra tienda'
                 WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND NUMERO_PEDIDO = n;
            END IF;
            UPDATE FA_PEDIDO_ENC SET USUARIO_CANCELO = CASE WHEN USUARIO_CANCELO IS NOT NULL THEN 'demo' END
             WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND NUMERO_PEDIDO = n;
        -- An earlier state folder without the goods or the catalogues keeps what it has.
        EXCEPTION WHEN raise_exception OR foreign_key_violation OR check_violation THEN
            RAISE NOTICE 'Pedido % de la demostración no creado: %', n, SQLERRM;
        END;
    END LOOP;
END
$demo$;

UPDATE FA_FACTURA_ENC SET USUARIO_AUTORIZACION = 'demo'
 WHERE CODIGO_EMPRESA = 'TLE' AND CODIGO_SUCURSAL = 'CEN' AND CODIGO_SERIE = 'FM' AND NUMERO_FACTURA = 1201
   AND USUARIO_AUTORIZACION = qev_usuario();

DELETE FROM GN_USUARIO WHERE USUARIO IN (SELECT usuario FROM demo_pedidos);
