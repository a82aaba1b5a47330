-- Checks of the discounts of the till's sale, on a copy of the till template, as till users calling
-- the saves directly: the customer's percentage is the till's copy of the customer's, but for a
-- login holding a discount code (the one that may grant one); the device's that of the device in
-- the till's copy, of the sale's customer only; another customer's device, a device the copy does
-- not have and a sum above 100 % are refused. Run by ./qev test inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

-- The company, its customers, devices and product.
\ir descuentos_empresa.psql

-- The cashier may take orders but holds no discount code; the supervisor holds one.
CREATE ROLE qpv_dsc_caj LOGIN IN ROLE qev_pv_usuarios;
CREATE ROLE qpv_dsc_sup LOGIN IN ROLE qev_pv_usuarios;
INSERT INTO PV_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_PED, CODIGO_DESCUENTO)
VALUES ('qpv_dsc_caj', 'Caja', 'Caja', 1, NULL), ('qpv_dsc_sup', 'Supervisor', 'Supervisor', 1, pv_cifra_codigo('1234'));

-- The header save with the discounts sent (the transaction's their sum, as the form sends it).
CREATE FUNCTION pg_temp.encabezado(modo integer, secuencia integer, nit text, cliente integer, dcli numeric, ddis numeric)
    RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    CALL abc_pv_factura_enc(modo, 'E01', 'S01', secuencia, 'CAJ01', current_date, 12, dcli, ddis, dcli + ddis, nit, cliente,
                            'PUB', 'V1', 'GTQ', NULL, NULL, NULL, 0, 'Nombre', 'Ciudad');
END
$$;
-- One unit of P1, with a transaction discount of 50 % sent.
CREATE FUNCTION pg_temp.linea(secuencia integer) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    CALL abc_pv_factura_det('E01', 'S01', secuencia, NULL, NULL, NULL, NULL, 50, 'P1', 'UNI', 1, NULL, NULL);
END
$$;
-- The sale's device as the form writes it (Null: deleted).
CREATE FUNCTION pg_temp.dispositivo(secuencia integer, codigo text) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    IF codigo IS NULL THEN
        DELETE FROM PV_FACTURA_DESCUENTO WHERE CODIGO_EMPRESA = 'E01' AND CODIGO_SUCURSAL = 'S01' AND SECUENCIA_INGRESO = secuencia;
    ELSE
        INSERT INTO PV_FACTURA_DESCUENTO VALUES ('E01', 'S01', secuencia, codigo)
        ON CONFLICT ON CONSTRAINT PK_PV_FACTURA_DESCUENTO DO UPDATE SET CODIGO_DESCUENTO = excluded.CODIGO_DESCUENTO;
    END IF;
END
$$;
GRANT EXECUTE ON FUNCTION pg_temp.encabezado(integer, integer, text, integer, numeric, numeric), pg_temp.linea(integer),
                          pg_temp.dispositivo(integer, text), pg_temp.error_de(text) TO PUBLIC;

-- The steps in order: who, what, the call's outcome, then what the sale holds: customer / device /
-- transaction % / the lines' customer discount.
CREATE TEMP TABLE paso (n int, usuario text, sentencia text, secuencia int, esperado text, descuentos text);
INSERT INTO paso VALUES
    (1, 'qpv_dsc_caj', $$SELECT pg_temp.encabezado(1, 1, '123', 0, 60, 0), pg_temp.linea(1)$$, 1, 'ok', '0/0/0/0'),
    (2, 'qpv_dsc_caj', $$SELECT pg_temp.encabezado(3, 1, '123', 0, 60, 30)$$, 1, 'ok', '0/0/0/0'),
    -- A device discounts only the sales of its own customer: TARJ-10 is customer 7's.
    (3, 'qpv_dsc_caj', $$SELECT pg_temp.dispositivo(1, 'TARJ-10')$$, 1,
        'P0001 El dispositivo de descuento TARJ-10 es de otro cliente: solo descuenta las ventas de su cliente, no las del cliente 0',
        '0/0/0/0'),
    (4, 'qpv_dsc_caj', $$SELECT pg_temp.encabezado(3, 1, '123', 0, 60, 0)$$, 1, 'ok', '0/0/0/0'),
    -- A code the till's copy does not have is refused: the centre would set the day aside for it.
    (5, 'qpv_dsc_caj', $$SELECT pg_temp.dispositivo(1, 'NO-EXISTE')$$, 1,
        'P0001 El dispositivo de descuento NO-EXISTE no existe; verifique el código leído', '0/0/0/0'),
    (6, 'qpv_dsc_caj', $$SELECT pg_temp.dispositivo(1, NULL)$$, 1, 'ok', '0/0/0/0'),
    (7, 'qpv_dsc_caj', $$SELECT pg_temp.encabezado(3, 1, '555', 7, 60, 0)$$, 1, 'ok', '5/0/5/5'),
    (8, 'qpv_dsc_caj', $$SELECT pg_temp.dispositivo(1, 'TARJ-99')$$, 1,
        'P0001 Los descuentos del cliente (5 %) y del dispositivo (99 %) deben estar entre 0 y 100 % y su suma no pasar de 100 %',
        '5/0/5/5'),
    -- The supervisor grants 20 %; the cashier's later saves keep it, the customer unchanged.
    (9, 'qpv_dsc_sup', $$SELECT pg_temp.encabezado(3, 1, '555', 7, 20, 0)$$, 1, 'ok', '20/0/20/20'),
    (10, 'qpv_dsc_caj', $$SELECT pg_temp.encabezado(3, 1, '555', 7, 20, 0), pg_temp.linea(1)$$, 1, 'ok', '20/0/20/20'),
    (11, 'qpv_dsc_caj', $$SELECT pg_temp.encabezado(3, 1, '555', 7, 60, 0)$$, 1, 'ok', '20/0/20/20'),
    (12, 'qpv_dsc_caj', $$SELECT pg_temp.dispositivo(1, 'TARJ-10')$$, 1, 'ok', '20/10/30/30'),
    -- Another customer: the device of the customer the sale had goes, with its discount.
    (13, 'qpv_dsc_caj', $$SELECT pg_temp.encabezado(3, 1, '123', 0, 20, 10)$$, 1, 'ok', '0/0/0/0'),
    (14, 'qpv_dsc_sup', $$SELECT pg_temp.encabezado(1, 2, '123', 0, 100.001, 0)$$, 2,
         'P0001 Los descuentos del cliente (100.001 %) y del dispositivo (0 %) deben estar entre 0 y 100 % y su suma no pasar de 100 %',
         NULL),
    (15, 'qpv_dsc_sup', $$SELECT pg_temp.encabezado(1, 2, '123', 0, 15, 10), pg_temp.linea(2)$$, 2, 'ok', '15/0/15/15'),
    (16, 'qpv_dsc_caj', $$SELECT pg_temp.encabezado(1, 3, '555', 7, 0, 0), pg_temp.linea(3)$$, 3, 'ok', '5/0/5/5'),
    (17, 'qpv_dsc_caj', $$SELECT pg_temp.dispositivo(3, 'TARJ-10')$$, 3, 'ok', '5/10/15/15'),
    (18, 'qpv_dsc_caj', $$SELECT pg_temp.dispositivo(3, 'NO-EXISTE')$$, 3,
         'P0001 El dispositivo de descuento NO-EXISTE no existe; verifique el código leído', '5/10/15/15');
CREATE FUNCTION pg_temp.prueba_descuentos() RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    p record;
    resultado text;
    tiene text;
BEGIN
    FOR p IN SELECT * FROM paso ORDER BY n LOOP
        EXECUTE format('SET LOCAL SESSION AUTHORIZATION %I', p.usuario);
        resultado := pg_temp.error_de(p.sentencia);
        RESET SESSION AUTHORIZATION;
        SELECT concat_ws('/', trim_scale(e.DESCUENTO_CLIENTE), trim_scale(e.DESCUENTO_DISPOSITIVO),
                         trim_scale(e.DESCUENTO_TRANSACCION),
                         (SELECT trim_scale(sum(d.VALOR_DESCUENTO_C)) FROM PV_FACTURA_DET d
                           WHERE d.CODIGO_EMPRESA = e.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = e.CODIGO_SUCURSAL
                             AND d.SECUENCIA_INGRESO = e.SECUENCIA_INGRESO))
          INTO tiene
          FROM PV_FACTURA_ENC e WHERE e.CODIGO_EMPRESA = 'E01' AND e.SECUENCIA_INGRESO = p.secuencia;
        PERFORM pg_temp.comprueba(resultado = p.esperado AND tiene IS NOT DISTINCT FROM p.descuentos,
                                  format('step %s (%s): %s -> %s; holds %s, expected %s', p.n, p.usuario, p.sentencia,
                                         resultado, tiene, p.descuentos));
    END LOOP;
END
$$;
SELECT pg_temp.prueba_descuentos();
