-- Helpers of the SQL checks, loaded by ./qev test before each file of db/tests/<database>/ in the
-- same transaction.

\set ON_ERROR_STOP 1

-- Fails the statement when the condition is false.
CREATE FUNCTION pg_temp.comprueba(condicion boolean, que text) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    IF condicion IS NOT TRUE THEN
        RAISE EXCEPTION 'Falló la comprobación: %', que;
    END IF;
END
$$;

-- A check over the rows of a query, which it aggregates: SELECT pg_temp.comprueba_filas(n, condition,
-- que) FROM ... fails unless the query gives exactly n rows and the condition holds on each of them
-- (a failing row told by its que, as comprueba does); pg_temp.comprueba_fila(condition, que) wants
-- exactly one. Unlike comprueba called once a row, it fails when the row it checks is missing.
CREATE FUNCTION pg_temp.comprueba_filas_paso(estado text[], filas integer, condicion boolean, que text) RETURNS text[]
    LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pg_temp.comprueba(condicion, que);
    RETURN ARRAY[(coalesce(estado[1], '0')::integer + 1)::text, filas::text, que];
END
$$;
CREATE FUNCTION pg_temp.comprueba_filas_fin(estado text[]) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    IF estado IS NULL THEN
        RAISE EXCEPTION 'Falló la comprobación: no row to check';
    ELSIF estado[1] IS DISTINCT FROM estado[2] THEN
        RAISE EXCEPTION 'Falló la comprobación: % rows instead of % (%)', estado[1], estado[2], estado[3];
    END IF;
END
$$;
CREATE AGGREGATE pg_temp.comprueba_filas(integer, boolean, text) (
    SFUNC = pg_temp.comprueba_filas_paso, STYPE = text[], FINALFUNC = pg_temp.comprueba_filas_fin);
CREATE FUNCTION pg_temp.comprueba_fila_paso(estado text[], condicion boolean, que text) RETURNS text[]
    LANGUAGE sql AS 'SELECT pg_temp.comprueba_filas_paso(estado, 1, condicion, que)';
CREATE AGGREGATE pg_temp.comprueba_fila(boolean, text) (
    SFUNC = pg_temp.comprueba_fila_paso, STYPE = text[], FINALFUNC = pg_temp.comprueba_filas_fin);

-- The SQLSTATE of a statement expected to fail, or 'ok'.
CREATE FUNCTION pg_temp.estado_de(sentencia text) RETURNS text
    LANGUAGE plpgsql AS $$
BEGIN
    EXECUTE sentencia;
    RETURN 'ok';
EXCEPTION WHEN OTHERS THEN
    RETURN SQLSTATE;
END
$$;

-- The SQLSTATE and message of a statement expected to fail, or 'ok'.
CREATE FUNCTION pg_temp.error_de(sentencia text) RETURNS text
    LANGUAGE plpgsql AS $$
BEGIN
    EXECUTE sentencia;
    RETURN 'ok';
EXCEPTION WHEN OTHERS THEN
    RETURN SQLSTATE || ' ' || SQLERRM;
END
$$;

-- The same with the refusal's DETAIL in brackets when it has one (a save of several lines names the
-- refused line there).
CREATE FUNCTION pg_temp.error_detalle_de(sentencia text) RETURNS text
    LANGUAGE plpgsql AS $$
DECLARE
    estado  text;
    mensaje text;
    detalle text;
BEGIN
    EXECUTE sentencia;
    RETURN 'ok';
EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS estado = RETURNED_SQLSTATE, mensaje = MESSAGE_TEXT, detalle = PG_EXCEPTION_DETAIL;
    RETURN concat_ws(' ', estado, mensaje, '(' || nullif(detalle, '') || ')');
END
$$;

-- The first column of a statement's first row, as a number (Null for no row).
CREATE FUNCTION pg_temp.numero(sentencia text) RETURNS integer
    LANGUAGE plpgsql AS $$
DECLARE
    n integer;
BEGIN
    EXECUTE sentencia INTO n;
    RETURN n;
END
$$;

-- What a login gets from a statement, undone either way: 'ok', or the SQLSTATE and message.
CREATE FUNCTION pg_temp.como(login text, sentencia text) RETURNS text
    LANGUAGE plpgsql AS $$
BEGIN
    EXECUTE format('SET SESSION AUTHORIZATION %I', login);
    EXECUTE sentencia;
    RAISE EXCEPTION USING ERRCODE = 'QZ999';
EXCEPTION
    WHEN SQLSTATE 'QZ999' THEN
        RETURN 'ok';
    WHEN OTHERS THEN
        RETURN SQLSTATE || ' ' || SQLERRM;
END
$$;
GRANT EXECUTE ON FUNCTION pg_temp.como(text, text) TO PUBLIC;

-- What a login (Null: the checks' own superuser) reads with a statement: its rows' first column
-- joined by ' | ' ('no row' without one), or the SQLSTATE and message.
CREATE FUNCTION pg_temp.leido(login text, sentencia text) RETURNS text
    LANGUAGE plpgsql AS $$
DECLARE
    r text;
BEGIN
    IF login IS NOT NULL THEN
        EXECUTE format('SET LOCAL SESSION AUTHORIZATION %I', login);
    END IF;
    EXECUTE format('SELECT string_agg(x.c::text, '' | '') FROM (%s) x(c)', sentencia) INTO r;
    RESET SESSION AUTHORIZATION;
    RETURN coalesce(r, 'no row');
EXCEPTION WHEN OTHERS THEN
    RETURN SQLSTATE || ' ' || SQLERRM;
END
$$;

-- The rights matrix of a check: each row of its temporary table derecho (n, usuario, sentencia,
-- esperado), in the order of n, run as its login, must give what it expects ('ok', or the SQLSTATE
-- and message); what it does stays. In esperado, %n stands for the value the statement numero gives
-- after the row (a document number known only then). With empresa, the company's stock ledger must
-- agree with its documents after every row. Where the table has it, the row's despues (a boolean
-- expression) must then hold: what stays after the row.
CREATE FUNCTION pg_temp.prueba_derechos(empresa text DEFAULT NULL, numero text DEFAULT NULL) RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    d record;
    resultado text;
    esperado text;
    valor text;
    despues text;
    cierto boolean;
BEGIN
    FOR d IN SELECT * FROM derecho ORDER BY n LOOP
        EXECUTE format('SET LOCAL SESSION AUTHORIZATION %I', d.usuario);
        resultado := pg_temp.error_de(d.sentencia);
        RESET SESSION AUTHORIZATION;
        esperado := d.esperado;
        IF numero IS NOT NULL THEN
            EXECUTE numero INTO valor;
            esperado := replace(esperado, '%n', valor);
        END IF;
        PERFORM pg_temp.comprueba(resultado = esperado, format('right %s (%s): %s', d.n, d.usuario, resultado));
        IF empresa IS NOT NULL THEN
            PERFORM pg_temp.comprueba(NOT EXISTS (SELECT FROM in_verifica_existencias(empresa::bpchar)),
                                      format('right %s: the ledger agrees with the documents', d.n));
        END IF;
        despues := to_jsonb(d) ->> 'despues';
        IF despues IS NOT NULL THEN
            EXECUTE 'SELECT ' || despues INTO cierto;
            PERFORM pg_temp.comprueba(cierto, format('right %s: %s', d.n, despues));
        END IF;
    END LOOP;
END
$$;

-- A company's day summary equals its rebuild from the posted invoices and authorised returns.
CREATE FUNCTION pg_temp.resumen_cuadra(empresa text) RETURNS boolean
    LANGUAGE plpgsql AS $$
DECLARE
    antes text;
BEGIN
    SELECT string_agg(row(r.*)::text, ';' ORDER BY r.CODIGO_SUCURSAL, r.FECHA_RESUMEN, r.CODIGO_PRODUCTO, r.CODIGO_VENDEDOR)
      INTO antes FROM FA_RESUMENDIA_PR r WHERE r.CODIGO_EMPRESA = empresa;
    PERFORM fa_resumen_dia_reconstruye(empresa::bpchar, DATE '2000-01-01', DATE '2100-12-31');
    RETURN antes IS NOT DISTINCT FROM
           (SELECT string_agg(row(r.*)::text, ';' ORDER BY r.CODIGO_SUCURSAL, r.FECHA_RESUMEN, r.CODIGO_PRODUCTO, r.CODIGO_VENDEDOR)
              FROM FA_RESUMENDIA_PR r WHERE r.CODIGO_EMPRESA = empresa);
END
$$;

-- Runs a check's table of steps, its temporary table paso (n, sentencia, esperado, and where the
-- check wants it despues: a boolean expression), in the order of n; que names the group in the
-- failures. Each statement's outcome ('ok' or SQLSTATE and message) must be the expected one.
-- After each: with empresa, the company's stock ledger agrees with its documents and each of its
-- movement lines carries its header's date; with resumen,
-- its day summary is its rebuild; with inmediatas, the deferred constraints run (the totals are
-- made); then the row's despues must hold, its failure told with what the expression detalle gives.
-- The table is emptied at the end.
CREATE FUNCTION pg_temp.pasos(que text, empresa text DEFAULT NULL, resumen boolean DEFAULT false,
                              inmediatas boolean DEFAULT false, detalle text DEFAULT NULL) RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    p         record;
    resultado text;
    despues   text;
    cierto    boolean;
    contexto  text;
BEGIN
    FOR p IN SELECT x.n, x.sentencia, x.esperado, to_jsonb(x) ->> 'despues' AS despues
               FROM pg_temp.paso x ORDER BY x.n LOOP
        resultado := pg_temp.error_de(p.sentencia);
        PERFORM pg_temp.comprueba(resultado = p.esperado, format('%s %s: %s -> %s', que, p.n, p.sentencia, resultado));
        IF empresa IS NOT NULL THEN
            PERFORM pg_temp.comprueba(NOT EXISTS (SELECT FROM in_verifica_existencias(empresa::bpchar)),
                                      format('%s %s: the ledger agrees with the documents', que, p.n));
            PERFORM pg_temp.comprueba(NOT EXISTS (SELECT FROM IN_MOVIMIENTO_DET d
                                                    JOIN IN_MOVIMIENTO_ENC e ON e.CODIGO_EMPRESA = d.CODIGO_EMPRESA
                                                     AND e.CODIGO_BODEGA = d.CODIGO_BODEGA
                                                     AND e.CODIGO_TIPO_MOVIMIENTO = d.CODIGO_TIPO_MOVIMIENTO
                                                     AND e.NUMERO_MOVIMIENTO = d.NUMERO_MOVIMIENTO
                                                   WHERE d.CODIGO_EMPRESA = empresa
                                                     AND d.FECHA_MOVIMIENTO IS DISTINCT FROM e.FECHA_MOVIMIENTO),
                                      format('%s %s: each movement line carries its header''s date', que, p.n));
        END IF;
        IF resumen THEN
            PERFORM pg_temp.comprueba(pg_temp.resumen_cuadra(empresa), format('%s %s: the summary is its rebuild', que, p.n));
        END IF;
        IF inmediatas THEN
            SET CONSTRAINTS ALL IMMEDIATE;
            SET CONSTRAINTS ALL DEFERRED;
        END IF;
        IF p.despues IS NOT NULL THEN
            EXECUTE 'SELECT ' || p.despues INTO cierto;
            IF detalle IS NULL THEN
                PERFORM pg_temp.comprueba(cierto, format('%s %s: %s', que, p.n, p.despues));
            ELSE
                EXECUTE 'SELECT ' || detalle INTO contexto;
                PERFORM pg_temp.comprueba(cierto, format('%s %s: %s (%s)', que, p.n, p.despues, contexto));
            END IF;
        END IF;
    END LOOP;
    TRUNCATE pg_temp.paso;
END
$$;

-- A company's general price list L1 (from 2024-01-01, VAT in its prices) for branch S1, at the
-- level PUB: each price is 'currency product unit price'.
CREATE FUNCTION pg_temp.lista_general(empresa text, precios text[]) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO GN_LISTA_PRECIO_ENC (CODIGO_EMPRESA, CODIGO_LISTA, DESCRIPCION_LISTA, FECHA_INI, IVA_EN_PRECIO)
    VALUES (empresa, 'L1', 'General', '2024-01-01', 'S');
    INSERT INTO GN_LISTA_PRECIO_SUCURSAL (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_SUCURSAL) VALUES (empresa, 'L1', 'S1');
    INSERT INTO GN_LISTA_PRECIO_DET (CODIGO_EMPRESA, CODIGO_LISTA, CODIGO_MONEDA, CODIGO_PRODUCTO, CODIGO_UM,
                                     CODIGO_NIVEL_PRECIO, PRECIO_VENTA)
    SELECT empresa, 'L1', split_part(p, ' ', 1), split_part(p, ' ', 2), split_part(p, ' ', 3), 'PUB',
           split_part(p, ' ', 4)::numeric
      FROM unnest(precios) p;
END
$$;

-- A company that sells: quetzales (the base) and dollars at 7.75, IVA 12 %, the price level PUB and
-- the customer class GEN. Its branches are the check's own.
CREATE FUNCTION pg_temp.empresa_ventas(empresa text, nombre text, nit text DEFAULT '1') RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO GN_EMPRESA (CODIGO_EMPRESA, NOMBRE_EMPRESA, NIT_EMPRESA) VALUES (empresa, nombre, nit);
    INSERT INTO GN_MONEDA (CODIGO_EMPRESA, CODIGO_MONEDA, DESCRIPCION_MONEDA, SIMBOLO, TASA_EQUIVALENTE_A_BASE)
    VALUES (empresa, 'GTQ', 'Quetzal', 'Q', 1), (empresa, 'USD', 'Dólar', '$', 7.75);
    INSERT INTO GN_IMPUESTO (CODIGO_EMPRESA, CODIGO_IMPUESTO, DESCRIPCION_IMPUESTO, PORCENTAJE_IMPUESTO)
    VALUES (empresa, 'IVA', 'IVA', 12);
    INSERT INTO GN_PARAMETRO (CODIGO_EMPRESA, MONEDA_BASE, MONEDA_DOLAR) VALUES (empresa, 'GTQ', 'USD');
    INSERT INTO GN_NIVEL_PRECIO (CODIGO_EMPRESA, CODIGO_NIVEL_PRECIO, DESCRIPCION_NIVEL_PRECIO, JERARQUIA_NIVEL)
    VALUES (empresa, 'PUB', 'Público', 10);
    INSERT INTO GN_CLASE_CLIENTE (CODIGO_EMPRESA, CODIGO_CLASE, DESCRIPCION_CLASE) VALUES (empresa, 'GEN', 'General');
END
$$;

-- The product catalogue a company's products hang from: subcode type SIN (none), family FAM with
-- its subfamily SUB, brand MAR.
CREATE FUNCTION pg_temp.catalogo_productos(empresa text) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO IN_TIPO_SUBCODIGO (CODIGO_EMPRESA, CODIGO_TIPO_SUBCODIGO, DESCRIPCION_TIPO_SUBCODIGO, TIPO_SUBCODIGO)
    VALUES (empresa, 'SIN', 'Sin', 'NO');
    INSERT INTO IN_FAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, DESCRIPCION_FAMILIA) VALUES (empresa, 'FAM', 'Familia');
    INSERT INTO IN_SUBFAMILIA (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, DESCRIPCION_SUBFAMILIA)
    VALUES (empresa, 'FAM', 'SUB', 'Subfamilia');
    INSERT INTO IN_MARCA (CODIGO_EMPRESA, CODIGO_MARCA, DESCRIPCION_MARCA) VALUES (empresa, 'MAR', 'Marca');
END
$$;

-- A company that invoices, as the sales documents' checks set it up: empresa_ventas and the
-- product catalogue; branches S1 'Central' and S2 'Norte' as its warehouses name them; each
-- warehouse 'branch warehouse description state invoicing location...' (the locations described
-- 'Uno', 'Dos' in order); each product 'code cost-type active-cost type unit:factor...' of the
-- types PRO (goods) and SER (services); movement types SFA (exit by invoice), EAN (entry by
-- cancellation) and ENT; the inventory and invoicing parameters (dispatch and accounting as
-- given); salesperson V1; the typed series FC of S1; the check's login with OPE, AUT, ADM and COS.
CREATE FUNCTION pg_temp.empresa_facturacion(empresa text, nombre text, bodegas text[], productos text[],
                                            despacho text DEFAULT 'M', contable text DEFAULT 'N') RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pg_temp.empresa_ventas(empresa, nombre);
    INSERT INTO GN_SUCURSAL (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_SUCURSAL)
    SELECT DISTINCT empresa, split_part(b, ' ', 1), CASE split_part(b, ' ', 1) WHEN 'S1' THEN 'Central' ELSE 'Norte' END
      FROM unnest(bodegas) b;
    INSERT INTO IN_TIPO_PRODUCTO (CODIGO_EMPRESA, CODIGO_TIPO_PROD, DESCRIPCION_TIPO_PROD, TIPO_PRODUCTO)
    SELECT DISTINCT empresa, split_part(p, ' ', 4), CASE split_part(p, ' ', 4) WHEN 'PRO' THEN 'Productos' ELSE 'Servicios' END,
           CASE split_part(p, ' ', 4) WHEN 'PRO' THEN 'P' ELSE 'S' END
      FROM unnest(productos) p;
    PERFORM pg_temp.catalogo_productos(empresa);
    INSERT INTO IN_PRODUCTO (CODIGO_EMPRESA, CODIGO_PRODUCTO, DESCRIPCION_PRODUCTO, TIPO_COSTO, COSTO_ACTIVO, SUGERENCIA_COMPRA,
                             CODIGO_TIPO_PROD, CODIGO_TIPO_SUBCODIGO, CODIGO_FAMILIA, CODIGO_SUBFAMILIA, CODIGO_MARCA)
    SELECT empresa, split_part(p, ' ', 1), 'Producto ' || split_part(p, ' ', 1), split_part(p, ' ', 2),
           split_part(p, ' ', 3)::numeric, 'E', split_part(p, ' ', 4), 'SIN', 'FAM', 'SUB', 'MAR'
      FROM unnest(productos) p;
    INSERT INTO IN_PRODUCTO_UM (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_UM, DESCRIPCION_UM, FACTOR_CONVERSION, ESTADO_UM)
    SELECT empresa, split_part(p, ' ', 1), split_part(u, ':', 1), split_part(u, ':', 1), split_part(u, ':', 2)::numeric, 'A'
      FROM unnest(productos) p CROSS JOIN LATERAL unnest((string_to_array(p, ' '))[5:]) u;
    INSERT INTO IN_BODEGA (CODIGO_EMPRESA, CODIGO_BODEGA, DESCRIPCION_BODEGA, ESTADO_BODEGA, BODEGA_PARA_FACTURAR)
    SELECT empresa, split_part(b, ' ', 2), split_part(b, ' ', 3), split_part(b, ' ', 4), split_part(b, ' ', 5)
      FROM unnest(bodegas) b;
    INSERT INTO IN_BODEGA_SUCURSAL (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_SUCURSAL)
    SELECT empresa, split_part(b, ' ', 2), split_part(b, ' ', 1) FROM unnest(bodegas) b;
    INSERT INTO IN_UBICACION (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, DESCRIPCION_UBICA)
    SELECT empresa, split_part(b, ' ', 2), u.ubica, (ARRAY['Uno', 'Dos', 'Tres'])[u.n]
      FROM unnest(bodegas) b CROSS JOIN LATERAL unnest((string_to_array(b, ' '))[6:]) WITH ORDINALITY u(ubica, n);
    INSERT INTO IN_TIPO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_TIPO_MOVIMIENTO, DESCRIPCION_TIPO_MOVIMIENTO, TIPO_MOVIMIENTO,
                                    SUGERENCIA_DE_COMPRA)
    VALUES (empresa, 'SFA', 'Salida por factura', 'S', 0), (empresa, 'EAN', 'Entrada por anulación', 'E', 0),
           (empresa, 'ENT', 'Entrada', 'E', 0);
    INSERT INTO IN_PARAMETRO (CODIGO_EMPRESA, CODIGO_UTILIZA, INFORMACION_CONTABLE, UNIDAD_MEDIDA_ST, CANT_BASE_DE_PRECIO,
                              DEDUCE_PRECIO_UM, SUGIERE_COMPRA_DIARIO, EXISTENCIA_TF)
    VALUES (empresa, 'P', 'N', 'UNI', 'N', 'N', 'N', 'I');
    INSERT INTO FA_PARAMETRO (CODIGO_EMPRESA, IMPUESTO_IVA, DESPACHO_AUTOMATICO, INFORMACION_CONTABLE, TMOV_SAL_FACT,
                              TMOV_ENT_ANUL_FACT, COSTO_A_DEVOLVER, FACTURA_EN_DEVOLUCION, PORCENTAJE_DEVOLUCION,
                              DATOS_TC_OPCIONAL)
    VALUES (empresa, 'IVA', despacho, contable, 'SFA', 'EAN', 'A', 'R', 100, 'S');
    INSERT INTO GN_VENDEDOR (CODIGO_EMPRESA, CODIGO_VENDEDOR, NOMBRE_VENDEDOR) VALUES (empresa, 'V1', 'Uno');
    INSERT INTO GN_SERIE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, DESCRIPCION_SERIE, TIPO_CORRELATIVO, MODULO_FA,
                          FORMATO_FA, CANTIDAD_DET_FACTURA, ESTADO_SERIE)
    VALUES (empresa, 'S1', 'FC', 'Oficina', 'M', 'S', 'Factura_Carta', 0, 'A');
    INSERT INTO GN_USUARIO (USUARIO, NOMBRES_USUARIO, APELLIDOS_USUARIO, PERMITE_OPE, PERMITE_AUT, PERMITE_ADM, PERMITE_COS)
    VALUES (qev_usuario(), 'Quien', 'Prueba', 1, 1, 1, 1);
END
$$;

-- Goods entered in a location at a cost per unit: an entry movement ENT of the company, made and
-- authorised by the engine.
CREATE FUNCTION pg_temp.entrada(empresa text, bodega text, ubica text, producto text, cantidad numeric, costo numeric,
                                fecha timestamp DEFAULT localtimestamp(0)) RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    numero integer;
BEGIN
    numero := in_movimiento_crea(empresa::bpchar, bodega, 'ENT', fecha, NULL, 'Inicial',
                                 ARRAY[ROW(ubica, producto, 'UNI', cantidad)]::in_linea_movimiento[]);
    UPDATE IN_MOVIMIENTO_DET SET COSTO_UNITARIO_ST = costo
     WHERE CODIGO_EMPRESA = empresa AND CODIGO_BODEGA = bodega AND CODIGO_TIPO_MOVIMIENTO = 'ENT' AND NUMERO_MOVIMIENTO = numero;
    PERFORM in_movimiento_aplica(empresa::bpchar, bodega, 'ENT', numero);
END
$$;

-- A statement's plan as one text.
CREATE FUNCTION pg_temp.plan(sentencia text) RETURNS text
    LANGUAGE plpgsql AS $$
DECLARE
    linea text;
    plan text := '';
BEGIN
    FOR linea IN EXECUTE 'EXPLAIN (COSTS OFF) ' || sentencia LOOP
        plan := plan || linea || E'\n';
    END LOOP;
    RETURN plan;
END
$$;
