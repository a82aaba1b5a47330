-- The start of day's load at the till, around the COPY of the 25 files, all in the loader's one
-- transaction: pv_inicio_dia_prepara keeps the customers still to send, empties the reloaded copies
-- and makes the staging tables pg_temp.qev_carga_<table> that the loader's COPY fills (COPY cannot
-- fill a table under row security, and the till's logins may not make temporary tables);
-- pv_inicio_dia_termina moves the staged rows into the copies, cleans stray blanks, puts those customers back over the file's row
-- of their key, links the invoices of customer 0 whose tax number names one customer, applies the
-- reservations of the pending sales again to the stock copy, and records the set taken (refusing
-- a set already taken or older than the last one).

-- The 25 reloaded copies.
CREATE OR REPLACE FUNCTION pv_inicio_dia_tablas() RETURNS text[]
    LANGUAGE sql IMMUTABLE
AS $funcion$
    SELECT ARRAY['pv_banco', 'pv_banco_cuenta', 'pv_bodega', 'pv_bodega_producto', 'pv_cliente', 'pv_cliente_descuento',
                 'pv_cliente_omision', 'pv_emisor_tc', 'pv_lista_precio', 'pv_moneda', 'pv_motivo', 'pv_nivel_precio',
                 'pv_otro_tipo_pago', 'pv_parametro', 'pv_producto', 'pv_producto_asociado', 'pv_producto_subcodigo',
                 'pv_producto_um', 'pv_punto_venta', 'pv_punto_venta_gaveta', 'pv_serie', 'pv_serie_correlativo',
                 'pv_ubicacion', 'pv_ubicacion_producto', 'pv_vendedor']
$funcion$;
COMMENT ON FUNCTION pv_inicio_dia_tablas() IS 'The 25 till tables the start of day reloads';

CREATE OR REPLACE PROCEDURE pv_inicio_dia_prepara()
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $procedimiento$
DECLARE
    t text;
BEGIN
    DROP TABLE IF EXISTS qev_clientes_pendientes;
    CREATE TEMPORARY TABLE qev_clientes_pendientes ON COMMIT DROP AS
        SELECT * FROM PV_CLIENTE WHERE ACTUALIZAR_REGISTRO = 1;
    TRUNCATE PV_BANCO, PV_BANCO_CUENTA, PV_BODEGA, PV_BODEGA_PRODUCTO, PV_CLIENTE, PV_CLIENTE_DESCUENTO,
             PV_CLIENTE_OMISION, PV_EMISOR_TC, PV_LISTA_PRECIO, PV_MONEDA, PV_MOTIVO, PV_NIVEL_PRECIO,
             PV_OTRO_TIPO_PAGO, PV_PARAMETRO, PV_PRODUCTO, PV_PRODUCTO_ASOCIADO, PV_PRODUCTO_SUBCODIGO,
             PV_PRODUCTO_UM, PV_PUNTO_VENTA, PV_PUNTO_VENTA_GAVETA, PV_SERIE, PV_SERIE_CORRELATIVO, PV_UBICACION,
             PV_UBICACION_PRODUCTO, PV_VENDEDOR;
    FOREACH t IN ARRAY pv_inicio_dia_tablas() LOOP
        EXECUTE format('DROP TABLE IF EXISTS pg_temp.%I', 'qev_carga_' || t);
        EXECUTE format('CREATE TEMPORARY TABLE %I (LIKE %I) ON COMMIT DROP', 'qev_carga_' || t, t);
        EXECUTE format('GRANT INSERT, SELECT ON pg_temp.%I TO %I', 'qev_carga_' || t, session_user);
    END LOOP;
END
$procedimiento$;
COMMENT ON PROCEDURE pv_inicio_dia_prepara() IS
    'Start of day at the till: keeps the customers still to send and empties the 25 reloaded copies';
REVOKE ALL ON PROCEDURE pv_inicio_dia_prepara() FROM PUBLIC, qev_pv_usuarios;
GRANT EXECUTE ON PROCEDURE pv_inicio_dia_prepara() TO qev_administradores;

CREATE OR REPLACE PROCEDURE pv_inicio_dia_termina(id_conjunto uuid, fecha_conjunto timestamptz)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $procedimiento$
DECLARE
    anterior PV_SINCRONIZACION;
    r        record;
    t        text;
    -- The session's enable_seqscan, put back after the reservations.
    secuencial text;
BEGIN
    SELECT * INTO anterior FROM PV_SINCRONIZACION WHERE DIRECCION = 'INICIO_DIA' FOR UPDATE;
    IF anterior.ID_CONJUNTO = pv_inicio_dia_termina.id_conjunto THEN
        RAISE EXCEPTION 'El inicio de día % ya fue cargado', pv_inicio_dia_termina.id_conjunto USING ERRCODE = 'P0001';
    END IF;
    IF anterior.FECHA_CONJUNTO >= pv_inicio_dia_termina.fecha_conjunto THEN
        RAISE EXCEPTION 'El inicio de día % es anterior al último cargado', pv_inicio_dia_termina.id_conjunto
            USING ERRCODE = 'P0001';
    END IF;

    -- Blanks the central rows hold where a value is missing become Null: a single blank, and (as
    -- the comparison with a blank ignores trailing blanks) an empty text too. Cleaned in the staged
    -- rows, before the copies' own checks see them.
    UPDATE pg_temp.qev_carga_pv_producto
       SET CODIGO_BARRAS = CASE WHEN rtrim(CODIGO_BARRAS) = '' THEN NULL ELSE CODIGO_BARRAS END,
           COD_PRODUCTO_PROVEEDOR = CASE WHEN rtrim(COD_PRODUCTO_PROVEEDOR) = '' THEN NULL ELSE COD_PRODUCTO_PROVEEDOR END
     WHERE rtrim(CODIGO_BARRAS) = '' OR rtrim(COD_PRODUCTO_PROVEEDOR) = '';
    UPDATE pg_temp.qev_carga_pv_producto_asociado SET CODIGO_UM = NULL WHERE rtrim(CODIGO_UM) = '';
    UPDATE pg_temp.qev_carga_pv_cliente SET CODIGO_NIVEL_PRECIO = NULL WHERE rtrim(CODIGO_NIVEL_PRECIO) = '';
    UPDATE pg_temp.qev_carga_pv_cliente_omision SET CODIGO_NIVEL_PRECIO = NULL WHERE rtrim(CODIGO_NIVEL_PRECIO) = '';
    UPDATE pg_temp.qev_carga_pv_otro_tipo_pago
       SET TIPO_COL2 = CASE WHEN rtrim(TIPO_COL2) = '' THEN NULL ELSE TIPO_COL2 END,
           TIPO_COL3 = CASE WHEN rtrim(TIPO_COL3) = '' THEN NULL ELSE TIPO_COL3 END,
           TIPO_COL4 = CASE WHEN rtrim(TIPO_COL4) = '' THEN NULL ELSE TIPO_COL4 END,
           TITULO_COL2 = CASE WHEN rtrim(TITULO_COL2) = '' THEN NULL ELSE TITULO_COL2 END,
           TITULO_COL3 = CASE WHEN rtrim(TITULO_COL3) = '' THEN NULL ELSE TITULO_COL3 END,
           TITULO_COL4 = CASE WHEN rtrim(TITULO_COL4) = '' THEN NULL ELSE TITULO_COL4 END,
           TIPO_PAGO_ESPECIAL = CASE WHEN rtrim(TIPO_PAGO_ESPECIAL) = '' THEN NULL ELSE TIPO_PAGO_ESPECIAL END,
           CODIGO_MONEDA = CASE WHEN rtrim(CODIGO_MONEDA) = '' THEN NULL ELSE CODIGO_MONEDA END;

    FOREACH t IN ARRAY pv_inicio_dia_tablas() LOOP
        EXECUTE format('INSERT INTO %I SELECT * FROM pg_temp.%I', t, 'qev_carga_' || t);
    END LOOP;

    -- The till's own customers not yet sent stand over the file's row of their key. They go back
    -- even of a company the new parameters no longer name (the check of a customer written at the
    -- till, TR_PV_CLIENTE_EMPRESA, would refuse them and hold every start of day): they were
    -- accepted when written and still travel to the centre, which decides on them.
    DELETE FROM PV_CLIENTE c
     USING qev_clientes_pendientes p
     WHERE c.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND c.NIT_CLIENTE = p.NIT_CLIENTE AND c.CODIGO_CLIENTE = p.CODIGO_CLIENTE;
    ALTER TABLE PV_CLIENTE DISABLE TRIGGER TR_PV_CLIENTE_EMPRESA;
    INSERT INTO PV_CLIENTE SELECT * FROM qev_clientes_pendientes;
    ALTER TABLE PV_CLIENTE ENABLE TRIGGER TR_PV_CLIENTE_EMPRESA;

    -- Invoices of customer 0 take the code of the one customer their tax number names.
    UPDATE PV_FACTURA_ENC f
       SET CODIGO_CLIENTE = c.codigo
      FROM (SELECT CODIGO_EMPRESA, NIT_CLIENTE, min(CODIGO_CLIENTE) AS codigo
              FROM PV_CLIENTE
             GROUP BY CODIGO_EMPRESA, NIT_CLIENTE
            HAVING count(DISTINCT CODIGO_CLIENTE) = 1) c
     WHERE f.CODIGO_CLIENTE = 0 AND c.codigo <> 0 AND f.CODIGO_EMPRESA = c.CODIGO_EMPRESA
       AND f.NIT_CLIENTE = c.NIT_CLIENTE;

    -- The central stock does not know the till's pending sales yet: their reservations again, by
    -- key as pv_existencia's other callers plan it (its plans are kept for the connection). The
    -- setting is put back after the loop: a local setting made inside a routine outlives it (only
    -- the routine's own SET list is undone as it returns).
    secuencial := current_setting('enable_seqscan');
    PERFORM set_config('enable_seqscan', 'off', true);
    FOR r IN
        SELECT v.CODIGO_EMPRESA, v.CODIGO_BODEGA, v.CODIGO_UBICA, v.CODIGO_PRODUCTO, v.RESERVA_ST
          FROM PV_FACTURA_RESERVA v
          JOIN PV_FACTURA_ENC e ON e.CODIGO_EMPRESA = v.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = v.CODIGO_SUCURSAL
                               AND e.SECUENCIA_INGRESO = v.SECUENCIA_INGRESO
         WHERE e.ESTADO_FACTURA = 'P'
    LOOP
        PERFORM pv_existencia(r.CODIGO_EMPRESA, r.CODIGO_BODEGA, nullif(r.CODIGO_UBICA, ''), r.CODIGO_PRODUCTO,
                              r.RESERVA_ST, 0, 2);
    END LOOP;
    PERFORM set_config('enable_seqscan', secuencial, true);

    INSERT INTO PV_SINCRONIZACION (DIRECCION, ID_CONJUNTO, FECHA_CONJUNTO)
    VALUES ('INICIO_DIA', pv_inicio_dia_termina.id_conjunto, pv_inicio_dia_termina.fecha_conjunto)
    ON CONFLICT (DIRECCION) DO UPDATE
       SET ID_CONJUNTO = EXCLUDED.ID_CONJUNTO, FECHA_CONJUNTO = EXCLUDED.FECHA_CONJUNTO, FECHA_CARGA = localtimestamp(0);
END
$procedimiento$;
COMMENT ON PROCEDURE pv_inicio_dia_termina(uuid, timestamptz) IS
    'Start of day at the till: blanks cleaned, unsent customers kept, invoices linked, reservations applied again, the set recorded';
REVOKE ALL ON PROCEDURE pv_inicio_dia_termina(uuid, timestamptz) FROM PUBLIC, qev_pv_usuarios;
GRANT EXECUTE ON PROCEDURE pv_inicio_dia_termina(uuid, timestamptz) TO qev_administradores;
