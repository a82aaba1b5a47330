-- Checks of the discounts of the sales documents (invoices, orders, quotations), on a copy of the
-- central template, as a user with OPE calling the saves directly: the customer's percentage is
-- the customer's and the device's that of an active device row of the document's customer,
-- whatever the call sends; a device written on the document prices it again; another customer's
-- device and a sum above 100 % are refused. Run by ./qev test inside a transaction that is rolled
-- back.

\set ON_ERROR_STOP 1

SET CONSTRAINTS ALL IMMEDIATE;

-- The company, its customers, devices and product.
\ir descuentos_empresa.psql

-- The user: OPE in DSC, a program login.
CREATE ROLE qev_dsc_ope LOGIN IN ROLE qev_usuarios;
INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE) VALUES ('qev_dsc_ope', 'O', 'O', 1);
INSERT INTO GN_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('qev_dsc_ope', 'DSC');

-- The header save of a document kind ('factura', 'pedido', 'cotizacion') with the discounts sent
-- (the transaction's their sum, as the form sends it).
CREATE FUNCTION pg_temp.encabezado(tipo text, modo integer, numero integer, cliente integer, dcli numeric, ddis numeric)
    RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    CASE tipo
    WHEN 'factura' THEN
        CALL abc_fa_factura_enc(modo_abc => modo, codigo_empresa => 'DSC', codigo_sucursal => 'S1', codigo_serie => 'FM',
                                numero_factura => numero, fecha_factura => current_date, exportacion => 'N',
                                porcentaje_iva => 0, descuento_cliente => dcli, descuento_dispositivo => ddis,
                                descuento_transaccion => dcli + ddis, codigo_cliente => cliente, codigo_condicion => 'CRE',
                                codigo_nivel_precio => 'PUB', codigo_vendedor => 'V1', codigo_moneda => 'GTQ',
                                monto_efectivo => 0);
    WHEN 'pedido' THEN
        CALL abc_fa_pedido_enc(modo_abc => modo, codigo_empresa => 'DSC', codigo_sucursal => 'S1', numero_pedido => numero,
                               fecha_pedido => current_date, exportacion => 'N', porcentaje_iva => 0,
                               descuento_cliente => dcli, descuento_dispositivo => ddis,
                               descuento_transaccion => dcli + ddis, codigo_cliente => cliente, codigo_condicion => 'CRE',
                               codigo_nivel_precio => 'PUB', codigo_vendedor => 'V1', codigo_moneda => 'GTQ',
                               monto_efectivo => 0);
    WHEN 'cotizacion' THEN
        CALL abc_fa_cotizacion_enc(modo_abc => modo, codigo_empresa => 'DSC', codigo_sucursal => 'S1',
                                   numero_cotizacion => numero, fecha_cotizacion => current_date, exportacion => 'N',
                                   porcentaje_iva => 0, descuento_cliente => dcli, descuento_dispositivo => ddis,
                                   descuento_transaccion => dcli + ddis, codigo_cliente => cliente,
                                   codigo_condicion => 'CRE', codigo_nivel_precio => 'PUB', codigo_vendedor => 'V1',
                                   codigo_moneda => 'GTQ');
    END CASE;
END
$$;
-- One unit of P1 on a document, with a transaction discount of 50 % sent.
CREATE FUNCTION pg_temp.linea(tipo text, numero integer) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    CASE tipo
    WHEN 'factura' THEN
        CALL abc_fa_factura_det('DSC', 'S1', 'FM', numero, NULL, NULL, NULL, NULL, NULL, 50, 'P1', 'UNI', 1, NULL);
    WHEN 'pedido' THEN
        CALL abc_fa_pedido_det('DSC', 'S1', numero, NULL, NULL, NULL, NULL, NULL, 50, 'P1', 'UNI', 1, NULL);
    WHEN 'cotizacion' THEN
        CALL abc_fa_cotizacion_det('DSC', 'S1', numero, NULL, NULL, NULL, NULL, NULL, 50, 'P1', 'UNI', 1);
    END CASE;
END
$$;
-- The device of a document written as the form writes it (Null: deleted).
CREATE FUNCTION pg_temp.dispositivo(tipo text, numero integer, codigo text) RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    tabla text := CASE tipo WHEN 'factura' THEN 'fa_factura_descuento' WHEN 'pedido' THEN 'fa_pedido_descuento'
                            ELSE 'fa_cotizacion_descuento' END;
    llave text := CASE tipo WHEN 'factura' THEN 'codigo_empresa, codigo_sucursal, codigo_serie, numero_factura'
                            WHEN 'pedido' THEN 'codigo_empresa, codigo_sucursal, numero_pedido'
                            ELSE 'codigo_empresa, codigo_sucursal, numero_cotizacion' END;
    valores text := CASE tipo WHEN 'factura' THEN format('''DSC'', ''S1'', ''FM'', %s', numero)
                              ELSE format('''DSC'', ''S1'', %s', numero) END;
BEGIN
    IF codigo IS NULL THEN
        EXECUTE format('DELETE FROM %I WHERE (%s) = (%s)', tabla, llave, valores);
    ELSE
        EXECUTE format('INSERT INTO %I (%s, codigo_descuento) VALUES (%s, %L)'
                       ' ON CONFLICT (%s) DO UPDATE SET codigo_descuento = excluded.codigo_descuento',
                       tabla, llave, valores, codigo, llave);
    END IF;
END
$$;
-- What a document holds: customer / device / transaction percentages / the lines' customer discount.
CREATE FUNCTION pg_temp.descuentos(tipo text, numero integer) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
    r text;
BEGIN
    EXECUTE format('SELECT concat_ws(''/'', trim_scale(e.descuento_cliente), trim_scale(e.descuento_dispositivo),'
                   ' trim_scale(e.descuento_transaccion), (SELECT coalesce(trim_scale(sum(d.valor_descuento_c))::text, ''-'')'
                   ' FROM %1$I d WHERE (d.codigo_empresa, d.codigo_sucursal, d.%2$I) = (e.codigo_empresa, e.codigo_sucursal, e.%2$I)%3$s))'
                   ' FROM %4$I e WHERE e.codigo_empresa = ''DSC'' AND e.%2$I = %5$s',
                   'fa_' || tipo || '_det', 'numero_' || tipo,
                   CASE tipo WHEN 'factura' THEN ' AND d.codigo_serie = e.codigo_serie' ELSE '' END,
                   'fa_' || tipo || '_enc', numero)
       INTO r;
    RETURN r;
END
$$;
GRANT EXECUTE ON FUNCTION pg_temp.encabezado(text, integer, integer, integer, numeric, numeric),
                          pg_temp.linea(text, integer), pg_temp.dispositivo(text, integer, text),
                          pg_temp.error_de(text) TO PUBLIC;

-- The steps, on document 1 of each kind, then on a new document 2; each sends discounts the
-- customer and the device do not give. Expected: the call's outcome, then what document 1 (or 2)
-- holds: customer / device / transaction % / the lines' customer discount.
CREATE TEMP TABLE paso (n int, sentencia text, numero int, esperado text, descuentos text);
INSERT INTO paso VALUES
    (1, 'SELECT pg_temp.encabezado(%k, 1, 1, 1, 60, 0), pg_temp.linea(%k, 1)', 1, 'ok', '0/0/0/0'),
    (2, 'SELECT pg_temp.encabezado(%k, 3, 1, 1, 60, 30)', 1, 'ok', '0/0/0/0'),
    (3, 'SELECT pg_temp.encabezado(%k, 3, 1, 1, 0, 60)', 1, 'ok', '0/0/0/0'),
    (4, 'SELECT pg_temp.dispositivo(%k, 1, ''INACTIVA'')', 1, 'ok', '0/0/0/0'),
    (5, 'SELECT pg_temp.dispositivo(%k, 1, ''NO-EXISTE'')', 1,
        '23503 inserción o actualización en la tabla «fa_%t_descuento» viola la llave foránea «fk_fa_%t_descuento_dispositivo»',
        '0/0/0/0'),
    -- A device discounts only the documents of its own customer: ACTIVA is customer 2's.
    (6, 'SELECT pg_temp.dispositivo(%k, 1, ''ACTIVA'')', 1,
        'P0001 El dispositivo de descuento ACTIVA es de otro cliente: solo descuenta las ventas de su cliente, no las del cliente 1',
        '0/0/0/0'),
    (7, 'SELECT pg_temp.encabezado(%k, 3, 1, 1, 60, 0)', 1, 'ok', '0/0/0/0'),
    (8, 'SELECT pg_temp.linea(%k, 1)', 1, 'ok', '0/0/0/0'),
    (9, 'SELECT pg_temp.dispositivo(%k, 1, NULL)', 1, 'ok', '0/0/0/0'),
    (10, 'SELECT pg_temp.encabezado(%k, 3, 1, 2, 60, 0)', 1, 'ok', '5/0/5/5'),
    (11, 'SELECT pg_temp.dispositivo(%k, 1, ''GRANDE'')', 1,
         'P0001 Los descuentos del cliente (5 %) y del dispositivo (99 %) deben estar entre 0 y 100 % y su suma no pasar de 100 %',
         '5/0/5/5'),
    (12, 'SELECT pg_temp.dispositivo(%k, 1, ''ACTIVA'')', 1, 'ok', '5/10/15/15'),
    (13, 'SELECT pg_temp.encabezado(%k, 3, 1, 2, 60, 0), pg_temp.linea(%k, 1)', 1, 'ok', '5/10/15/15'),
    -- Another customer: the device of the customer the document had goes, with its discount.
    (14, 'SELECT pg_temp.encabezado(%k, 3, 1, 1, 5, 10)', 1, 'ok', '0/0/0/0'),
    (15, 'SELECT pg_temp.encabezado(%k, 1, 2, 2, 0, 0), pg_temp.linea(%k, 2)', 2, 'ok', '5/0/5/5'),
    (16, 'SELECT pg_temp.encabezado(%k, 1, 3, 1, 100, 0), pg_temp.linea(%k, 3)', 3, 'ok', '0/0/0/0');
CREATE FUNCTION pg_temp.prueba_descuentos() RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    tipo text;
    p record;
    resultado text;
    tiene text;
BEGIN
    FOREACH tipo IN ARRAY ARRAY['factura', 'pedido', 'cotizacion'] LOOP
        FOR p IN SELECT * FROM paso ORDER BY n LOOP
            SET LOCAL SESSION AUTHORIZATION qev_dsc_ope;
            resultado := pg_temp.error_de(replace(p.sentencia, '%k', quote_literal(tipo)));
            RESET SESSION AUTHORIZATION;
            tiene := pg_temp.descuentos(tipo, p.numero);
            PERFORM pg_temp.comprueba(resultado = replace(p.esperado, '%t', tipo) AND tiene = p.descuentos,
                                      format('%s, step %s: %s -> %s; holds %s, expected %s', tipo, p.n, p.sentencia,
                                             resultado, tiene, p.descuentos));
        END LOOP;
    END LOOP;
END
$$;
SELECT pg_temp.prueba_descuentos();
