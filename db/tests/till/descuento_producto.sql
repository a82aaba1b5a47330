-- A sale line's product discount, as the header's customer discount: one other than the product's
-- own is given only by a login that may grant it (a discount code of its own, or an
-- administrator); a cashier's line keeps the product's, or the one it is stored with. Real till
-- logins call the line saves the sale form calls.

\set ON_ERROR_STOP 1

-- Company E01, quetzales, IVA 12 % not in the prices; P1 at 100.00 with 10 % of its own, P2 at
-- 50.00 with none.
INSERT INTO PV_PARAMETRO (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL,
                          PORCENTAJE_IMPUESTO, IVA_EN_PRECIO, CODIGO_UTILIZA, CANT_BASE_DE_PRECIO, DEDUCE_PRECIO_UM,
                          UNIDAD_MEDIDA_ST, MONEDA_BASE, MONEDA_DOLAR, PORCENTAJE_DEVOLUCION, DATOS_TC_OPCIONAL)
VALUES ('E01', 'Empresa', '1', 'S01', 'Central', 12, 'N', 'S', 'N', 'N', 'UNI', 'GTQ', 'GTQ', 100, 'N');
INSERT INTO PV_MONEDA VALUES ('E01', 'GTQ', 'Quetzal', 'Q', 1);
INSERT INTO PV_NIVEL_PRECIO VALUES ('E01', 'PUB', 'Público', 10, NULL, NULL);
INSERT INTO PV_PRODUCTO VALUES ('E01', 'P1', 'Uno', '7401', NULL, 0, 2, 'N', 10, 'P'),
                               ('E01', 'P2', 'Dos', '7402', NULL, 0, 2, 'N', NULL, 'P');
INSERT INTO PV_PRODUCTO_UM VALUES ('E01', 'P1', 'UNI', 'Unidad', 1), ('E01', 'P2', 'UNI', 'Unidad', 1);
INSERT INTO PV_LISTA_PRECIO VALUES ('E01', 'P1', 'UNI', 'GTQ', 'PUB', 100), ('E01', 'P2', 'UNI', 'GTQ', 'PUB', 50);
INSERT INTO PV_CLIENTE (CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_CLIENTE, NOMBRE_FACTURA, EXENTO_IVA, DESCUENTO_CLIENTE,
                        CODIGO_MONEDA)
VALUES ('E01', '123', 0, 'Cliente', 'N', 0, 'GTQ');

-- A cashier with the order right only, one with every till right, a supervisor holding a
-- discount code, an administrator.
CREATE ROLE qpv_dp_ped LOGIN IN ROLE qev_pv_usuarios;
CREATE ROLE qpv_dp_tot LOGIN IN ROLE qev_pv_usuarios;
CREATE ROLE qpv_dp_sup LOGIN IN ROLE qev_pv_usuarios;
CREATE ROLE qpv_dp_adm LOGIN IN ROLE qev_administradores;
INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, PERMITE_FAC, PERMITE_CUA, CODIGO_DESCUENTO)
VALUES ('qpv_dp_ped', 'Pedidos', 'Caja', 1, 0, 0, NULL), ('qpv_dp_tot', 'Todo', 'Caja', 1, 1, 1, NULL),
       ('qpv_dp_sup', 'Supervisor', 'Caja', 1, 1, 1, pv_cifra_codigo('1234'));

CALL abc_pv_factura_enc(1, 'E01', 'S01', 1, 'CAJ01', current_date, 12, 0, 0, 0, '123', 0, 'PUB', 'V1', 'GTQ', NULL, NULL,
                        NULL, 0, 'Cliente', 'Ciudad');

-- The two saves of a line, as a login: the procedure and the form's function, with the discount sent.
CREATE FUNCTION pg_temp.linea(login text, producto text, cantidad numeric, descuento numeric) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    EXECUTE format('SET SESSION AUTHORIZATION %I', login);
    CALL abc_pv_factura_det(codigo_empresa => 'E01', codigo_sucursal => 'S01', secuencia_ingreso => 1,
                            codigo_producto => producto, codigo_um => 'UNI', cantidad_um => cantidad,
                            descuento_producto => descuento);
    RESET SESSION AUTHORIZATION;
END
$$;
CREATE FUNCTION pg_temp.graba(login text, producto text, cantidad numeric, descuento numeric) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    EXECUTE format('SET SESSION AUTHORIZATION %I', login);
    PERFORM * FROM pv_factura_det_graba('E01', 'S01', 1, producto, 'UNI', cantidad, NULL, descuento);
    RESET SESSION AUTHORIZATION;
END
$$;
-- The sale's lines: product quantity % net.
CREATE FUNCTION pg_temp.lineas() RETURNS text LANGUAGE sql
    RETURN (SELECT string_agg(concat_ws(' ', rtrim(d.CODIGO_PRODUCTO), trim_scale(d.CANTIDAD_UM),
                                        trim_scale(d.DESCUENTO_PRODUCTO), trim_scale(d.VALOR_NETO)), ', '
                              ORDER BY d.CODIGO_PRODUCTO)
              FROM PV_FACTURA_DET d WHERE d.CODIGO_EMPRESA = 'E01' AND d.SECUENCIA_INGRESO = 1);

\set p1 '''P0001 Solo un usuario con código de descuento puede dar al producto P1 un descuento distinto al suyo (10 %)'''
\set p2 '''P0001 Solo un usuario con código de descuento puede dar al producto P2 un descuento distinto al suyo (0 %)'''

-- The steps in order, each kept: the save, its outcome, then the lines.
CREATE TEMP TABLE paso (n int, sentencia text, esperado text, despues text);
INSERT INTO paso VALUES
    (1, $$SELECT pg_temp.linea('qpv_dp_ped', 'P1', 1, NULL)$$, 'ok', $$pg_temp.lineas() = 'P1 1 10 90'$$),
    (2, $$SELECT pg_temp.linea('qpv_dp_ped', 'P1', 1, 95)$$, :p1, $$pg_temp.lineas() = 'P1 1 10 90'$$),
    (3, $$SELECT pg_temp.graba('qpv_dp_tot', 'P1', 1, 100)$$, :p1, $$pg_temp.lineas() = 'P1 1 10 90'$$),
    (4, $$SELECT pg_temp.linea('qpv_dp_tot', 'P2', 1, 95)$$, :p2, $$pg_temp.lineas() = 'P1 1 10 90'$$),
    (5, $$SELECT pg_temp.graba('qpv_dp_ped', 'P1', 2, 10)$$, 'ok', $$pg_temp.lineas() = 'P1 2 10 180'$$),
    (6, $$SELECT pg_temp.graba('qpv_dp_tot', 'P2', 1, 0)$$, 'ok', $$pg_temp.lineas() = 'P1 2 10 180, P2 1 0 50'$$),
    -- The supervisor grants 20 % on P1; the cashiers' saves that send it back keep it.
    (7, $$SELECT pg_temp.graba('qpv_dp_sup', 'P1', 2, 20)$$, 'ok', $$pg_temp.lineas() = 'P1 2 20 160, P2 1 0 50'$$),
    (8, $$SELECT pg_temp.graba('qpv_dp_ped', 'P1', 3, 20)$$, 'ok', $$pg_temp.lineas() = 'P1 3 20 240, P2 1 0 50'$$),
    (9, $$SELECT pg_temp.linea('qpv_dp_tot', 'P1', 3, 30)$$, :p1, $$pg_temp.lineas() = 'P1 3 20 240, P2 1 0 50'$$),
    (10, $$SELECT pg_temp.linea('qpv_dp_ped', 'P1', 3, NULL)$$, 'ok', $$pg_temp.lineas() = 'P1 3 10 270, P2 1 0 50'$$),
    (11, $$SELECT pg_temp.linea('qpv_dp_adm', 'P2', 1, 50)$$, 'ok', $$pg_temp.lineas() = 'P1 3 10 270, P2 1 50 25'$$),
    (12, $$SELECT pg_temp.linea('qpv_dp_sup', 'P1', 1, 100)$$, 'ok', $$pg_temp.lineas() = 'P1 1 100 0, P2 1 50 25'$$);
SELECT pg_temp.pasos('product discount', detalle => 'pg_temp.lineas()');
