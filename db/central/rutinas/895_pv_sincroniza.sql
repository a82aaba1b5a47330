-- The end of day at the centre: one till's set, loaded into the TM_FA_ tables, posted by five
-- procedures called in this order inside the loader's one transaction (administrators; they take
-- no parameters, the set is the content of the tables):
--
--   CALL PV_SincronizaCliente()       the set's customers: the central code of each till customer
--   CALL PV_SincronizaCorrelativo()   the till's number ranges merged into the central ones
--   CALL PV_SincronizaFactura()       invoices not yet here inserted with their children, posted
--                                     at once when they came invoiced and the set allows it, else
--                                     pending; a posted one the till cancelled, cancelled; counts,
--                                     deposits
--   CALL PV_SincronizaFacturacion()   the pending till invoices posted ('F') or cancelled ('X')
--   CALL FA_Devolucion_desde_pv()     the goods taken back at the till, each document one return
--
-- Each statement works on the whole set (one per target table); the posting writes the set's
-- invoices at once (rutinas/898_fa_factura_lote.sql: the same rows as the posting body one by one),
-- a new set that allows it as it is loaded, each row written once in its final state;
-- a cancellation after posting and the returns use the engine's bodies, one document at a time.
-- Every step is idempotent: the same set posted again changes nothing. A refusal raises (P0001)
-- and the caller's transaction is rolled back whole.
-- The loader names the till's machine in the setting qev.sincroniza_maquina (transaction-local).

-- The machine whose set is being posted, for the messages and the returns' link.
CREATE OR REPLACE FUNCTION pv_sincroniza_maquina() RETURNS varchar(63)
    LANGUAGE sql STABLE
    RETURN CAST(coalesce(nullif(btrim(current_setting('qev.sincroniza_maquina', true)), ''), '?') AS varchar(63));
COMMENT ON FUNCTION pv_sincroniza_maquina() IS 'The machine of the end-of-day set being posted';

-- The set's customers. A till customer of a known central code keeps it (its billing data of that
-- tax number and its telephone follow the till; never its commercial terms); any other takes the
-- central customer of its tax number, else a new customer with the company's defaults and its tax
-- number. The customers of the set's invoices and returns count too (a till may sell to a customer
-- it did not mark). The map is kept in TM_FA_CLIENTE_MAPA for the procedures that follow.
CREATE OR REPLACE PROCEDURE PV_SincronizaCliente()
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $procedimiento$
#variable_conflict use_column
DECLARE
    empresa   char(5);
    muestreo  text := current_setting('default_statistics_target');
BEGIN
    -- The set was just loaded: the planner learns its size first (from a small sample: the
    -- statements join the set by its keys, and a day's set is analysed once). Of the large
    -- tables only the columns the statements join or filter on: the amounts are only copied.
    PERFORM set_config('default_statistics_target', '10', true);
    ANALYZE TM_FA_CLIENTE, TM_FA_FACTURA_CHEQUE (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO),
            TM_FA_FACTURA_DESCUENTO (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO),
            TM_FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PRODUCTO, CODIGO_UM),
            TM_FA_FACTURA_DEVOLUCION,
            TM_FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_PUNTO_VENTA, CODIGO_SERIE,
                               NUMERO_FACTURA, ESTADO_FACTURA, NIT_CLIENTE, CODIGO_CLIENTE),
            TM_FA_FACTURA_OBS (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, OBSERVACION_FACTURA),
            TM_FA_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO),
            TM_FA_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO, CODIGO_BODEGA, CODIGO_UBICA,
                                   CODIGO_PRODUCTO, CODIGO_UM, RESERVA_UM),
            TM_FA_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, SECUENCIA_INGRESO),
            TM_FA_PUNTO_VENTA_CUADRE, TM_FA_PUNTO_VENTA_DEPOSITO, TM_FA_SERIE_CORRELATIVO;
    PERFORM set_config('default_statistics_target', muestreo, true);
    TRUNCATE TM_FA_CLIENTE_MAPA;
    INSERT INTO TM_FA_CLIENTE_MAPA (CODIGO_EMPRESA, NIT_CLIENTE, CODIGO_PV, CODIGO_CLIENTE)
    SELECT k.CODIGO_EMPRESA, k.NIT_CLIENTE, k.CODIGO_PV,
           coalesce((SELECT c.CODIGO_CLIENTE FROM GN_CLIENTE c
                      WHERE c.CODIGO_EMPRESA = k.CODIGO_EMPRESA AND c.CODIGO_CLIENTE = k.CODIGO_PV AND k.CODIGO_PV > 0),
                    (SELECT min(n.CODIGO_CLIENTE) FROM GN_CLIENTE_NIT n
                      WHERE n.CODIGO_EMPRESA = k.CODIGO_EMPRESA AND n.NIT_CLIENTE = k.NIT_CLIENTE))
      FROM (SELECT t.CODIGO_EMPRESA, t.NIT_CLIENTE, coalesce(t.CODIGO_CLIENTE, 0) AS CODIGO_PV FROM TM_FA_CLIENTE t
            UNION
            SELECT f.CODIGO_EMPRESA, f.NIT_CLIENTE, coalesce(f.CODIGO_CLIENTE, 0) FROM TM_FA_FACTURA_ENC f) k
     WHERE k.CODIGO_EMPRESA IS NOT NULL AND k.NIT_CLIENTE IS NOT NULL;

    -- New customers: one per company and tax number, numbered after the company's last code.
    SELECT m.CODIGO_EMPRESA INTO empresa
      FROM TM_FA_CLIENTE_MAPA m
      LEFT JOIN GN_CLIENTE_OMISION o ON o.CODIGO_EMPRESA = m.CODIGO_EMPRESA
     WHERE m.CODIGO_CLIENTE IS NULL
       AND (o.CODIGO_CLASE IS NULL OR o.CODIGO_CONDICION IS NULL OR o.CODIGO_MONEDA IS NULL)
     ORDER BY 1 LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'Se detectó que la empresa % no tiene valores para clientes nuevos; no se registran los clientes de %',
              rtrim(empresa), pv_sincroniza_maquina() USING ERRCODE = 'P0001';
    END IF;
    PERFORM qev_toma_llave('GN_CLIENTE', rtrim(e.CODIGO_EMPRESA), format('clientes de la empresa %s', rtrim(e.CODIGO_EMPRESA)))
       FROM (SELECT DISTINCT m.CODIGO_EMPRESA FROM TM_FA_CLIENTE_MAPA m WHERE m.CODIGO_CLIENTE IS NULL ORDER BY 1) e;
    WITH nuevo AS (
        SELECT n.CODIGO_EMPRESA, n.NIT_CLIENTE,
               coalesce((SELECT max(c.CODIGO_CLIENTE) FROM GN_CLIENTE c WHERE c.CODIGO_EMPRESA = n.CODIGO_EMPRESA), 0)
               + row_number() OVER (PARTITION BY n.CODIGO_EMPRESA ORDER BY n.NIT_CLIENTE) AS codigo
          FROM (SELECT DISTINCT m.CODIGO_EMPRESA, m.NIT_CLIENTE FROM TM_FA_CLIENTE_MAPA m WHERE m.CODIGO_CLIENTE IS NULL) n
    )
    UPDATE TM_FA_CLIENTE_MAPA m SET CODIGO_CLIENTE = n.codigo
      FROM nuevo n
     WHERE m.CODIGO_EMPRESA = n.CODIGO_EMPRESA AND m.NIT_CLIENTE = n.NIT_CLIENTE AND m.CODIGO_CLIENTE IS NULL;

    -- Billing data of a new customer: the till's row of that tax number, else the invoice's.
    CREATE TEMP TABLE IF NOT EXISTS pv_cliente_datos (CODIGO_EMPRESA char(5), NIT_CLIENTE varchar(25),
        CODIGO_CLIENTE integer, NOMBRE varchar(80), DIRECCION varchar(80), TELEFONO varchar(30)) ON COMMIT DROP;
    TRUNCATE pv_cliente_datos;
    INSERT INTO pv_cliente_datos
    SELECT DISTINCT ON (m.CODIGO_EMPRESA, m.NIT_CLIENTE) m.CODIGO_EMPRESA, m.NIT_CLIENTE, m.CODIGO_CLIENTE,
           coalesce(t.NOMBRE_FACTURA, f.NOMBRE_FACTURA), coalesce(t.DIRECCION_FACTURA, f.DIRECCION_FACTURA),
           t.TELEFONO_CLIENTE
      FROM TM_FA_CLIENTE_MAPA m
      LEFT JOIN TM_FA_CLIENTE t ON t.CODIGO_EMPRESA = m.CODIGO_EMPRESA AND t.NIT_CLIENTE = m.NIT_CLIENTE
                               AND coalesce(t.CODIGO_CLIENTE, 0) = m.CODIGO_PV
      LEFT JOIN TM_FA_FACTURA_ENC f ON f.CODIGO_EMPRESA = m.CODIGO_EMPRESA AND f.NIT_CLIENTE = m.NIT_CLIENTE
                                   AND coalesce(f.CODIGO_CLIENTE, 0) = m.CODIGO_PV
     WHERE NOT EXISTS (SELECT FROM GN_CLIENTE c WHERE c.CODIGO_EMPRESA = m.CODIGO_EMPRESA
                                                 AND c.CODIGO_CLIENTE = m.CODIGO_CLIENTE)
     ORDER BY m.CODIGO_EMPRESA, m.NIT_CLIENTE, (t.NIT_CLIENTE IS NULL), f.SECUENCIA_INGRESO DESC;

    INSERT INTO GN_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, NOMBRE_CLIENTE, TELEFONO_CLIENTE, DIRECCION_CLIENTE,
                            FECHA_INICIO_RELACION, LIMITE_CREDITO_CLIENTE, EXENTO_IVA, IVA_EN_PRECIO, UBICACION_CLIENTE,
                            TIPO_CLIENTE, DESCUENTO_CLIENTE, CODIGO_CLASE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO,
                            CODIGO_CONDICION, PAGA_EN_CHEQUES)
    SELECT d.CODIGO_EMPRESA, d.CODIGO_CLIENTE, coalesce(nullif(btrim(d.NOMBRE), ''), d.NIT_CLIENTE), d.TELEFONO,
           d.DIRECCION, localtimestamp(0), coalesce(o.LIMITE_CREDITO_CLIENTE, 0), coalesce(o.EXENTO_IVA, 'N'),
           coalesce(o.IVA_EN_PRECIO, 'S'), coalesce(o.UBICACION_CLIENTE, 'L'), coalesce(o.TIPO_CLIENTE, 'I'),
           coalesce(o.DESCUENTO_CLIENTE, 0), o.CODIGO_CLASE, o.CODIGO_MONEDA, o.CODIGO_NIVEL_PRECIO,
           o.CODIGO_CONDICION, coalesce(o.PAGA_EN_CHEQUES, 'N')
      FROM pv_cliente_datos d
      JOIN GN_CLIENTE_OMISION o ON o.CODIGO_EMPRESA = d.CODIGO_EMPRESA
     ORDER BY d.CODIGO_EMPRESA, d.CODIGO_CLIENTE;
    INSERT INTO GN_CLIENTE_NIT (CODIGO_EMPRESA, CODIGO_CLIENTE, NIT_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA)
    SELECT d.CODIGO_EMPRESA, d.CODIGO_CLIENTE, d.NIT_CLIENTE, d.NOMBRE, d.DIRECCION FROM pv_cliente_datos d
    ON CONFLICT DO NOTHING;

    -- A known code: the billing data of that tax number and the telephone, as the till has them.
    INSERT INTO GN_CLIENTE_NIT AS n (CODIGO_EMPRESA, CODIGO_CLIENTE, NIT_CLIENTE, NOMBRE_FACTURA, DIRECCION_FACTURA)
    SELECT DISTINCT ON (m.CODIGO_EMPRESA, m.CODIGO_CLIENTE, m.NIT_CLIENTE)
           m.CODIGO_EMPRESA, m.CODIGO_CLIENTE, m.NIT_CLIENTE, t.NOMBRE_FACTURA, t.DIRECCION_FACTURA
      FROM TM_FA_CLIENTE t
      JOIN TM_FA_CLIENTE_MAPA m ON m.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND m.NIT_CLIENTE = t.NIT_CLIENTE
                               AND m.CODIGO_PV = t.CODIGO_CLIENTE
     WHERE t.CODIGO_CLIENTE > 0 AND m.CODIGO_CLIENTE = t.CODIGO_CLIENTE
     ORDER BY m.CODIGO_EMPRESA, m.CODIGO_CLIENTE, m.NIT_CLIENTE
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_CLIENTE, NIT_CLIENTE)
    DO UPDATE SET NOMBRE_FACTURA = excluded.NOMBRE_FACTURA, DIRECCION_FACTURA = excluded.DIRECCION_FACTURA
         WHERE (n.NOMBRE_FACTURA, n.DIRECCION_FACTURA) IS DISTINCT FROM (excluded.NOMBRE_FACTURA, excluded.DIRECCION_FACTURA);
    UPDATE GN_CLIENTE c SET TELEFONO_CLIENTE = t.TELEFONO_CLIENTE
      FROM (SELECT DISTINCT ON (t.CODIGO_EMPRESA, t.CODIGO_CLIENTE) t.CODIGO_EMPRESA, t.CODIGO_CLIENTE, t.TELEFONO_CLIENTE
              FROM TM_FA_CLIENTE t
             WHERE t.CODIGO_CLIENTE > 0 AND t.TELEFONO_CLIENTE IS NOT NULL
             ORDER BY t.CODIGO_EMPRESA, t.CODIGO_CLIENTE, t.NIT_CLIENTE) t
     WHERE c.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND c.CODIGO_CLIENTE = t.CODIGO_CLIENTE
       AND c.TELEFONO_CLIENTE IS DISTINCT FROM t.TELEFONO_CLIENTE;
END
$procedimiento$;
COMMENT ON PROCEDURE PV_SincronizaCliente() IS
    'End of day: the central customer of each customer of the set (known code, its tax number, or a new one)';

-- The till's number ranges: each known range takes the greater current number and the later state
-- (P < A < C), never going back; a till number outside the central range moves only the state.
-- A range unknown here is only told.
CREATE OR REPLACE PROCEDURE PV_SincronizaCorrelativo()
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $procedimiento$
#variable_conflict use_column
DECLARE
    r record;
BEGIN
    FOR r IN
        SELECT DISTINCT t.CODIGO_EMPRESA, t.CODIGO_SUCURSAL, t.CODIGO_SERIE, t.SECUENCIA FROM TM_FA_SERIE_CORRELATIVO t
         WHERE NOT EXISTS (SELECT FROM GN_SERIE_CORRELATIVO g
                            WHERE g.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND g.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL
                              AND g.CODIGO_SERIE = t.CODIGO_SERIE AND g.SECUENCIA = t.SECUENCIA)
         ORDER BY 1, 2, 3, 4
    LOOP
        RAISE NOTICE 'El rango % de la serie % de la sucursal % no existe en la central; no se actualiza',
              r.SECUENCIA, rtrim(r.CODIGO_SERIE), rtrim(r.CODIGO_SUCURSAL);
    END LOOP;
    PERFORM gn_bloquea_serie(s.CODIGO_EMPRESA, s.CODIGO_SUCURSAL, s.CODIGO_SERIE)
       FROM (SELECT DISTINCT t.CODIGO_EMPRESA, t.CODIGO_SUCURSAL, t.CODIGO_SERIE FROM TM_FA_SERIE_CORRELATIVO t
              ORDER BY 1, 2, 3) s;
    UPDATE GN_SERIE_CORRELATIVO g
       SET NUMERO_ACT = CASE WHEN t.NUMERO_ACT BETWEEN g.NUMERO_INI AND g.NUMERO_FIN
                             THEN greatest(coalesce(g.NUMERO_ACT, t.NUMERO_ACT), t.NUMERO_ACT)
                             ELSE g.NUMERO_ACT END,
           ESTADO_CORRELATIVO = CASE WHEN position(t.ESTADO_CORRELATIVO IN 'PAC') > position(g.ESTADO_CORRELATIVO IN 'PAC')
                                     THEN t.ESTADO_CORRELATIVO ELSE g.ESTADO_CORRELATIVO END
      FROM (SELECT t.CODIGO_EMPRESA, t.CODIGO_SUCURSAL, t.CODIGO_SERIE, t.SECUENCIA, max(t.NUMERO_ACT) AS NUMERO_ACT,
                   substr('PAC', max(position(t.ESTADO_CORRELATIVO IN 'PAC')), 1) AS ESTADO_CORRELATIVO
              FROM TM_FA_SERIE_CORRELATIVO t
             WHERE t.ESTADO_CORRELATIVO IN ('P', 'A', 'C')
             GROUP BY 1, 2, 3, 4) t
     WHERE g.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND g.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL
       AND g.CODIGO_SERIE = t.CODIGO_SERIE AND g.SECUENCIA = t.SECUENCIA
       AND (coalesce(t.NUMERO_ACT, 0) > coalesce(g.NUMERO_ACT, 0) AND t.NUMERO_ACT BETWEEN g.NUMERO_INI AND g.NUMERO_FIN
            OR position(t.ESTADO_CORRELATIVO IN 'PAC') > position(g.ESTADO_CORRELATIVO IN 'PAC'));
END
$procedimiento$;
COMMENT ON PROCEDURE PV_SincronizaCorrelativo() IS
    'End of day: the till''s number ranges merged into the central ones (greater number, later state)';

-- The set's invoices by company, branch, series and number. One not here is inserted with its
-- lines, billing data, device, remarks, payments and reservations (as its dispatch rows), its
-- customer through the map, the company's cash condition and its origin: pending, or posted as the
-- till's sale when it came invoiced and the new set is postable at once (the rows the posting of
-- PV_SincronizaFacturacion would leave, written once); one here from the same
-- till sequence is skipped, or cancelled when it arrives cancelled and is posted here; one here of
-- another origin stops the set. The counts and their deposits not here are inserted.
CREATE OR REPLACE PROCEDURE PV_SincronizaFactura()
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    -- A day's set is grouped and joined in memory (with the default the sums spill to disk); as
    -- the posting, without compiling its statements.
    SET work_mem = '64MB' SET jit = off
AS $procedimiento$
#variable_conflict use_column
DECLARE
    r          record;
    busqueda   text;
    de_una_vez boolean;
BEGIN
    PERFORM pv_sincroniza_exige_pagos();
    -- Each of the set's invoices looked up once by its key (walking the central invoices in key
    -- order for the first of them would compare every one with the whole set): one not here is
    -- new (pv_factura_nueva); one here from another origin stops the set.
    -- An invoice is its legal number: one a till database made again (another incarnation) sends
    -- again, as a restore does, is the same invoice; the incarnation only keeps the new invoices'
    -- till sequences, which start again, apart from the old ones (FA_FACTURA_ENC.ID_CAJA).
    CREATE TEMP TABLE IF NOT EXISTS pv_factura_nueva (CODIGO_EMPRESA char(5), CODIGO_SUCURSAL char(5),
        SECUENCIA_INGRESO integer, CODIGO_SERIE char(3), NUMERO_FACTURA integer) ON COMMIT DROP;
    TRUNCATE pv_factura_nueva;
    WITH x AS MATERIALIZED (
        SELECT t.CODIGO_EMPRESA, t.CODIGO_SUCURSAL, t.SECUENCIA_INGRESO, t.CODIGO_SERIE, t.NUMERO_FACTURA,
               t.CODIGO_PUNTO_VENTA, f.CODIGO_EMPRESA IS NOT NULL AS aqui, f.CODIGO_PUNTO_VENTA AS pv_aqui,
               f.SECUENCIA_INGRESO AS secuencia_aqui
          FROM TM_FA_FACTURA_ENC t
          LEFT JOIN FA_FACTURA_ENC f ON f.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND f.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL
                                    AND f.CODIGO_SERIE = t.CODIGO_SERIE AND f.NUMERO_FACTURA = t.NUMERO_FACTURA
    ), nueva AS (
        INSERT INTO pv_factura_nueva
        SELECT x.CODIGO_EMPRESA, x.CODIGO_SUCURSAL, x.SECUENCIA_INGRESO, x.CODIGO_SERIE, x.NUMERO_FACTURA
          FROM x
         WHERE NOT x.aqui
    )
    SELECT x.CODIGO_SERIE, x.NUMERO_FACTURA, x.CODIGO_SUCURSAL INTO r
      FROM x
     WHERE x.aqui
       AND (x.pv_aqui, x.secuencia_aqui) IS DISTINCT FROM (x.CODIGO_PUNTO_VENTA, x.SECUENCIA_INGRESO)
     ORDER BY x.CODIGO_EMPRESA, x.CODIGO_SUCURSAL, x.CODIGO_SERIE, x.NUMERO_FACTURA LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'La factura %-% de la sucursal % ya existe con otro origen; no se registra el lote de %',
              rtrim(r.CODIGO_SERIE), r.NUMERO_FACTURA, rtrim(r.CODIGO_SUCURSAL), pv_sincroniza_maquina()
              USING ERRCODE = 'P0001';
    END IF;
    SELECT DISTINCT t.CODIGO_EMPRESA INTO r FROM TM_FA_FACTURA_ENC t
     WHERE NOT EXISTS (SELECT FROM GN_CONDICION_PAGO c WHERE c.CODIGO_EMPRESA = t.CODIGO_EMPRESA
                                                        AND c.DIAS_PLAZO = 0 AND c.ESTADO_CONDICION = 'A')
     ORDER BY 1 LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'Se detectó que la empresa % no tiene condición de pago de contado', rtrim(r.CODIGO_EMPRESA)
              USING ERRCODE = 'P0001';
    END IF;

    -- Posted here and cancelled at the till: cancelled by the cancelling body, one at a time, as the
    -- till cancelled it (its reason when known here, its login, date and remarks).
    FOR r IN
        SELECT t.* FROM TM_FA_FACTURA_ENC t
          JOIN FA_FACTURA_ENC f ON f.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND f.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL
                               AND f.CODIGO_SERIE = t.CODIGO_SERIE AND f.NUMERO_FACTURA = t.NUMERO_FACTURA
         WHERE t.ESTADO_FACTURA = 'X' AND f.ESTADO_FACTURA = 'F'
         ORDER BY t.CODIGO_EMPRESA, t.CODIGO_SUCURSAL, t.CODIGO_SERIE, t.NUMERO_FACTURA
    LOOP
        CALL fa_factura_anula(r.CODIGO_EMPRESA, r.CODIGO_SUCURSAL, r.CODIGO_SERIE, r.NUMERO_FACTURA, r.VALOR_MOTIVO,
                              r.OBS_CANCELACION, true, r.USUARIO_CANCELO, r.FECHA_CANCELO);
    END LOOP;

    -- The new invoices (listed above, the cancellations write no header) as the planner's input.
    ANALYZE pv_factura_nueva;

    -- The dispatch rows (the rows the posting takes), gathered first: whether the set is posted
    -- at once depends on them, and that decides the state its headers are written in. The till's
    -- reservations: where the goods left from; goods the till sold without reserving them (it was
    -- short): from the branch's invoicing location with the most of the product, else its first,
    -- even below zero (the sale happened), per product and unit, as the posting finds a line's
    -- goods among its dispatch rows. Both grouped together once, one row per invoice, location,
    -- product and unit, as they are written.
    CREATE TEMP TABLE IF NOT EXISTS pv_factura_despacho (LIKE FA_FACTURA_RESERVA) ON COMMIT DROP;
    TRUNCATE pv_factura_despacho;
    INSERT INTO pv_factura_despacho (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_BODEGA,
                                     CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, RESERVA_UM, RESERVA_ST)
    SELECT x.CODIGO_EMPRESA, x.CODIGO_SUCURSAL, x.CODIGO_SERIE, x.NUMERO_FACTURA, x.CODIGO_BODEGA, x.CODIGO_UBICA,
           x.CODIGO_PRODUCTO, x.CODIGO_UM, sum(x.RESERVA_UM), sum(x.RESERVA_ST)
      FROM (SELECT n.CODIGO_EMPRESA, n.CODIGO_SUCURSAL, n.CODIGO_SERIE, n.NUMERO_FACTURA, r.CODIGO_BODEGA, r.CODIGO_UBICA,
                   r.CODIGO_PRODUCTO, r.CODIGO_UM, r.RESERVA_UM, r.RESERVA_ST
              FROM pv_factura_nueva n
              JOIN TM_FA_FACTURA_RESERVA r ON r.CODIGO_EMPRESA = n.CODIGO_EMPRESA AND r.CODIGO_SUCURSAL = n.CODIGO_SUCURSAL
                                          AND r.SECUENCIA_INGRESO = n.SECUENCIA_INGRESO
             WHERE r.RESERVA_UM > 0
            UNION ALL
            SELECT f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.CODIGO_SERIE, f.NUMERO_FACTURA, u.CODIGO_BODEGA, u.CODIGO_UBICA,
                   f.CODIGO_PRODUCTO, f.um, round(f.st / m.FACTOR_CONVERSION, 5), f.st
              FROM (SELECT n.CODIGO_EMPRESA, n.CODIGO_SUCURSAL, n.CODIGO_SERIE, n.NUMERO_FACTURA, q.CODIGO_PRODUCTO, q.um, q.st
                      -- Sold less reserved per till sequence, product and unit, the lines and the
                      -- reservations grouped together once.
                      FROM (SELECT q.CODIGO_EMPRESA, q.CODIGO_SUCURSAL, q.SECUENCIA_INGRESO, q.CODIGO_PRODUCTO,
                                   q.CODIGO_UM AS um,
                                   sum(q.st) FILTER (WHERE q.linea) - coalesce(sum(q.st) FILTER (WHERE NOT q.linea), 0) AS st
                              FROM (SELECT d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.SECUENCIA_INGRESO, d.CODIGO_PRODUCTO,
                                           d.CODIGO_UM, d.CANTIDAD_ST AS st, true AS linea
                                      FROM TM_FA_FACTURA_DET d
                                    UNION ALL
                                    SELECT r.CODIGO_EMPRESA, r.CODIGO_SUCURSAL, r.SECUENCIA_INGRESO, r.CODIGO_PRODUCTO,
                                           r.CODIGO_UM, r.RESERVA_ST, false
                                      FROM TM_FA_FACTURA_RESERVA r
                                     WHERE r.RESERVA_UM > 0) q
                             GROUP BY 1, 2, 3, 4, 5) q
                      JOIN pv_factura_nueva n ON n.CODIGO_EMPRESA = q.CODIGO_EMPRESA
                                             AND n.CODIGO_SUCURSAL = q.CODIGO_SUCURSAL
                                             AND n.SECUENCIA_INGRESO = q.SECUENCIA_INGRESO
                     WHERE q.st > 0) f
              JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND p.CODIGO_PRODUCTO = f.CODIGO_PRODUCTO
              LEFT JOIN IN_TIPO_PRODUCTO t ON t.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND t.CODIGO_TIPO_PROD = p.CODIGO_TIPO_PROD
              JOIN IN_PRODUCTO_UM m ON m.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND m.CODIGO_PRODUCTO = f.CODIGO_PRODUCTO
                                   AND m.CODIGO_UM = f.um
              CROSS JOIN LATERAL (SELECT u.CODIGO_BODEGA, u.CODIGO_UBICA
                                    FROM IN_BODEGA_SUCURSAL s
                                    JOIN IN_BODEGA b ON b.CODIGO_EMPRESA = s.CODIGO_EMPRESA AND b.CODIGO_BODEGA = s.CODIGO_BODEGA
                                    JOIN IN_UBICACION u ON u.CODIGO_EMPRESA = b.CODIGO_EMPRESA
                                                       AND u.CODIGO_BODEGA = b.CODIGO_BODEGA
                                    LEFT JOIN IN_UBICACION_PRODUCTO e ON e.CODIGO_EMPRESA = u.CODIGO_EMPRESA
                                                                     AND e.CODIGO_BODEGA = u.CODIGO_BODEGA
                                                                     AND e.CODIGO_UBICA = u.CODIGO_UBICA
                                                                     AND e.CODIGO_PRODUCTO = f.CODIGO_PRODUCTO
                                   WHERE s.CODIGO_EMPRESA = f.CODIGO_EMPRESA AND s.CODIGO_SUCURSAL = f.CODIGO_SUCURSAL
                                     AND b.ESTADO_BODEGA = 'A' AND b.BODEGA_PARA_FACTURAR = 'S'
                                   ORDER BY coalesce(e.DISPONIBLE_UP, 0) DESC, u.CODIGO_BODEGA, u.CODIGO_UBICA
                                   LIMIT 1) u
             WHERE coalesce(t.TIPO_PRODUCTO, 'P') <> 'S') x
     GROUP BY 1, 2, 3, 4, 5, 6, 7, 8;
    -- Its size for the planner: its joins are by invoice.
    ANALYZE pv_factura_despacho (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA);
    -- The new invoices that came invoiced, their lines and dispatch rows in the posting's working
    -- tables (899_fa_factura_lote_costo.sql): a set postable at once is written posted, each row
    -- once in its final state (headers F, movements authorised, lines with their cost of sale);
    -- otherwise pending, for PV_SincronizaFacturacion to post.
    de_una_vez := fa_lote_carga_pv();

    INSERT INTO FA_FACTURA_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA,
                                FECHA_CONTABILIDAD, EXPORTACION, PORCENTAJE_IVA, DESCUENTO_CLIENTE,
                                DESCUENTO_DISPOSITIVO, DESCUENTO_TRANSACCION, CODIGO_CLIENTE, CODIGO_CONDICION,
                                CODIGO_NIVEL_PRECIO, CODIGO_VENDEDOR, CODIGO_MONEDA, TASA_MONEDA_BASE, TASA_CLIENTE,
                                TASA_DOLAR, MONTO_EFECTIVO, ESTADO_FACTURA, FECHA_CREACION, USUARIO_CREACION,
                                FECHA_AUTORIZACION, USUARIO_AUTORIZACION, CORR_IMPRESION, CODIGO_PUNTO_VENTA,
                                SECUENCIA_INGRESO, CORRELATIVO_CUADRE, MONTO_BRUTO, MONTO_DESCUENTO_P,
                                MONTO_DESCUENTO_C, MONTO_NETO, MONTO_IVA, MONTO_TOTAL, MONTO_CHEQUE, MONTO_TC,
                                MONTO_OTROS, ID_CAJA)
    SELECT t.CODIGO_EMPRESA, t.CODIGO_SUCURSAL, t.CODIGO_SERIE, t.NUMERO_FACTURA, t.FECHA_FACTURA, t.FECHA_FACTURA, 'N',
           coalesce(t.PORCENTAJE_IVA, 0), coalesce(t.DESCUENTO_CLIENTE, 0), coalesce(t.DESCUENTO_DISPOSITIVO, 0),
           coalesce(t.DESCUENTO_TRANSACCION, 0), m.CODIGO_CLIENTE, co.CODIGO_CONDICION,
           t.CODIGO_NIVEL_PRECIO, t.CODIGO_VENDEDOR, t.CODIGO_MONEDA, coalesce(t.TASA_MONEDA_BASE, 1),
           coalesce(t.TASA_CLIENTE, 1), coalesce(t.TASA_DOLAR, 1), coalesce(t.MONTO_EFECTIVO, 0),
           CASE WHEN de_una_vez AND t.ESTADO_FACTURA = 'F' THEN 'F' ELSE 'P' END,
           coalesce(t.FECHA_CREACION, localtimestamp(0)), coalesce(t.USUARIO_CREACION, qev_usuario()),
           t.FECHA_AUTORIZACION, t.USUARIO_AUTORIZACION, coalesce(t.CORR_IMPRESION, 0), t.CODIGO_PUNTO_VENTA,
           t.SECUENCIA_INGRESO, t.CORRELATIVO_CUADRE, coalesce(d.bruto, 0), coalesce(d.descuento_p, 0),
           coalesce(d.descuento_c, 0), coalesce(d.neto, 0), coalesce(d.iva, 0), coalesce(d.total, 0),
           coalesce(pa.cheque, 0), coalesce(pa.tc, 0), coalesce(pa.otro, 0), pv_sincroniza_caja()
      FROM pv_factura_nueva n
      JOIN TM_FA_FACTURA_ENC t ON t.CODIGO_EMPRESA = n.CODIGO_EMPRESA AND t.CODIGO_SUCURSAL = n.CODIGO_SUCURSAL
                              AND t.CODIGO_SERIE = n.CODIGO_SERIE AND t.NUMERO_FACTURA = n.NUMERO_FACTURA
      LEFT JOIN TM_FA_CLIENTE_MAPA m ON m.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND m.NIT_CLIENTE = t.NIT_CLIENTE
                                    AND m.CODIGO_PV = coalesce(t.CODIGO_CLIENTE, 0)
      -- The company's cash condition, looked up once per company (not once per invoice).
      LEFT JOIN (SELECT c.CODIGO_EMPRESA, min(c.CODIGO_CONDICION) AS CODIGO_CONDICION FROM GN_CONDICION_PAGO c
                  WHERE c.DIAS_PLAZO = 0 AND c.ESTADO_CONDICION = 'A'
                    AND c.CODIGO_EMPRESA IN (SELECT x.CODIGO_EMPRESA FROM pv_factura_nueva x)
                  GROUP BY 1) co ON co.CODIGO_EMPRESA = t.CODIGO_EMPRESA
      -- The sums of the lines and payments below, which the totals then need not make.
      LEFT JOIN (SELECT d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.SECUENCIA_INGRESO,
                        sum(coalesce(d.VALOR_BRUTO, 0)) AS bruto, sum(coalesce(d.VALOR_DESCUENTO_P, 0)) AS descuento_p,
                        sum(coalesce(d.VALOR_DESCUENTO_C, 0)) AS descuento_c, sum(coalesce(d.VALOR_NETO, 0)) AS neto,
                        sum(coalesce(d.VALOR_IVA, 0)) AS iva, sum(coalesce(d.VALOR_TOTAL, 0)) AS total
                   FROM TM_FA_FACTURA_DET d GROUP BY 1, 2, 3) d
        ON d.CODIGO_EMPRESA = n.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = n.CODIGO_SUCURSAL
       AND d.SECUENCIA_INGRESO = n.SECUENCIA_INGRESO
      LEFT JOIN (SELECT c.CODIGO_EMPRESA, c.CODIGO_SUCURSAL, c.SECUENCIA_INGRESO, sum(c.cheque) AS cheque, sum(c.tc) AS tc,
                        sum(c.otro) AS otro
                   FROM (SELECT c.CODIGO_EMPRESA, c.CODIGO_SUCURSAL, c.SECUENCIA_INGRESO, c.MONTO_CHEQUE AS cheque,
                                0 AS tc, 0 AS otro FROM TM_FA_FACTURA_CHEQUE c
                         UNION ALL
                         SELECT c.CODIGO_EMPRESA, c.CODIGO_SUCURSAL, c.SECUENCIA_INGRESO, 0, c.MONTO_TC, 0 FROM TM_FA_FACTURA_TC c
                         UNION ALL
                         SELECT c.CODIGO_EMPRESA, c.CODIGO_SUCURSAL, c.SECUENCIA_INGRESO, 0, 0, c.MONTO_OTRO
                           FROM TM_FA_FACTURA_OTROS c) c
                  GROUP BY 1, 2, 3) pa
        ON pa.CODIGO_EMPRESA = n.CODIGO_EMPRESA AND pa.CODIGO_SUCURSAL = n.CODIGO_SUCURSAL
       AND pa.SECUENCIA_INGRESO = n.SECUENCIA_INGRESO
     ORDER BY t.CODIGO_EMPRESA, t.CODIGO_SUCURSAL, t.CODIGO_SERIE, t.NUMERO_FACTURA;

    -- The children of headers just written: a posted one's too (the lines' guards let the owner's
    -- whole-document inserts pass), the headers carrying their sums already (the totals note
    -- nothing of those inserts). Its transaction stands in GN_SINCRONIZACION_EN_CURSO meanwhile
    -- (qev_documento_entero); the sales' movements keep their day outside the working period too.
    INSERT INTO GN_SINCRONIZACION_EN_CURSO (TRANSACCION) VALUES (pg_current_xact_id()) ON CONFLICT DO NOTHING;
    PERFORM set_config('qev.documento_entero', '1', true);
    INSERT INTO FA_FACTURA_NIT (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, NIT_CLIENTE,
                                NOMBRE_FACTURA, DIRECCION_FACTURA)
    SELECT n.CODIGO_EMPRESA, n.CODIGO_SUCURSAL, n.CODIGO_SERIE, n.NUMERO_FACTURA, t.NIT_CLIENTE, t.NOMBRE_FACTURA,
           t.DIRECCION_FACTURA
      FROM pv_factura_nueva n
      JOIN TM_FA_FACTURA_ENC t ON t.CODIGO_EMPRESA = n.CODIGO_EMPRESA AND t.CODIGO_SUCURSAL = n.CODIGO_SUCURSAL
                              AND t.CODIGO_SERIE = n.CODIGO_SERIE AND t.NUMERO_FACTURA = n.NUMERO_FACTURA
     WHERE t.NIT_CLIENTE IS NOT NULL;

    INSERT INTO FA_FACTURA_DESCUENTO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_DESCUENTO)
    SELECT n.CODIGO_EMPRESA, n.CODIGO_SUCURSAL, n.CODIGO_SERIE, n.NUMERO_FACTURA, d.CODIGO_DESCUENTO
      FROM pv_factura_nueva n
      JOIN TM_FA_FACTURA_DESCUENTO d ON d.CODIGO_EMPRESA = n.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = n.CODIGO_SUCURSAL
                                    AND d.SECUENCIA_INGRESO = n.SECUENCIA_INGRESO;

    INSERT INTO FA_FACTURA_OBS (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, OBSERVACION_FACTURA)
    SELECT n.CODIGO_EMPRESA, n.CODIGO_SUCURSAL, n.CODIGO_SERIE, n.NUMERO_FACTURA, o.OBSERVACION_FACTURA
      FROM pv_factura_nueva n
      JOIN TM_FA_FACTURA_OBS o ON o.CODIGO_EMPRESA = n.CODIGO_EMPRESA AND o.CODIGO_SUCURSAL = n.CODIGO_SUCURSAL
                              AND o.SECUENCIA_INGRESO = n.SECUENCIA_INGRESO
     WHERE o.OBSERVACION_FACTURA IS NOT NULL;

    INSERT INTO FA_FACTURA_CHEQUE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_BANCO,
                                   SERIE_CHEQUE, NUMERO_CHEQUE, FECHA_CHEQUE, MONTO_CHEQUE)
    SELECT n.CODIGO_EMPRESA, n.CODIGO_SUCURSAL, n.CODIGO_SERIE, n.NUMERO_FACTURA, c.CODIGO_BANCO, c.SERIE_CHEQUE,
           c.NUMERO_CHEQUE, c.FECHA_CHEQUE, c.MONTO_CHEQUE
      FROM pv_factura_nueva n
      JOIN TM_FA_FACTURA_CHEQUE c ON c.CODIGO_EMPRESA = n.CODIGO_EMPRESA AND c.CODIGO_SUCURSAL = n.CODIGO_SUCURSAL
                                 AND c.SECUENCIA_INGRESO = n.SECUENCIA_INGRESO;

    -- Cards as the till sent them (masked there).
    INSERT INTO FA_FACTURA_TC (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, SECUENCIA_TC, NUMERO_TC,
                               VENCIMIENTO_TC, CODIGO_EMISOR, NUMERO_AUTORIZACION, MONTO_TC)
    SELECT n.CODIGO_EMPRESA, n.CODIGO_SUCURSAL, n.CODIGO_SERIE, n.NUMERO_FACTURA,
           row_number() OVER (PARTITION BY n.CODIGO_EMPRESA, n.CODIGO_SUCURSAL, n.CODIGO_SERIE, n.NUMERO_FACTURA
                              ORDER BY c.NUMERO_TC, c.NUMERO_AUTORIZACION, c.MONTO_TC),
           c.NUMERO_TC, c.VENCIMIENTO_TC, c.CODIGO_EMISOR, c.NUMERO_AUTORIZACION, c.MONTO_TC
      FROM pv_factura_nueva n
      JOIN TM_FA_FACTURA_TC c ON c.CODIGO_EMPRESA = n.CODIGO_EMPRESA AND c.CODIGO_SUCURSAL = n.CODIGO_SUCURSAL
                             AND c.SECUENCIA_INGRESO = n.SECUENCIA_INGRESO;

    INSERT INTO FA_FACTURA_OTROS (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_TIPO_PAGO,
                                  SECUENCIA_OTRO, LLAVE1, LLAVE2, LLAVE3, LLAVE4, MONTO_OTRO)
    SELECT n.CODIGO_EMPRESA, n.CODIGO_SUCURSAL, n.CODIGO_SERIE, n.NUMERO_FACTURA, o.CODIGO_TIPO_PAGO, o.SECUENCIA_OTRO,
           o.LLAVE1, o.LLAVE2, o.LLAVE3, o.LLAVE4, o.MONTO_OTRO
      FROM pv_factura_nueva n
      JOIN TM_FA_FACTURA_OTROS o ON o.CODIGO_EMPRESA = n.CODIGO_EMPRESA AND o.CODIGO_SUCURSAL = n.CODIGO_SUCURSAL
                                AND o.SECUENCIA_INGRESO = n.SECUENCIA_INGRESO;

    -- The dispatch rows, one per invoice, location, product and unit (grouped so above).
    INSERT INTO FA_FACTURA_RESERVA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_BODEGA,
                                    CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, RESERVA_UM, RESERVA_ST)
    SELECT r.CODIGO_EMPRESA, r.CODIGO_SUCURSAL, r.CODIGO_SERIE, r.NUMERO_FACTURA, r.CODIGO_BODEGA, r.CODIGO_UBICA,
           r.CODIGO_PRODUCTO, r.CODIGO_UM, r.RESERVA_UM, r.RESERVA_ST
      FROM pv_factura_despacho r;

    -- A set postable at once: its stock posted now (898_fa_factura_lote.sql), its lines' cost of
    -- sale valued there.
    IF de_una_vez THEN
        PERFORM fa_lote_asienta();
    END IF;
    -- The lines with the cost of sale the posting gives them (valued from the dispatch rows above
    -- when the set is left pending), so it need not write them again.
    PERFORM fa_factura_costo_pv(de_una_vez);
    INSERT INTO FA_FACTURA_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, CODIGO_PRODUCTO, CODIGO_UM,
                                CORR_INGRESO, CANTIDAD_UM, CANTIDAD_ST, PRECIO_UM, DESCUENTO_PRODUCTO, PRECIO_UM_NETO,
                                PRECIO_UM_IVA, VALOR_BRUTO, VALOR_DESCUENTO_P, VALOR_DESCUENTO_C, VALOR_NETO, VALOR_IVA,
                                VALOR_TOTAL, COSTO_ST, COSTO_TOTAL)
    SELECT n.CODIGO_EMPRESA, n.CODIGO_SUCURSAL, n.CODIGO_SERIE, n.NUMERO_FACTURA, d.CODIGO_PRODUCTO, d.CODIGO_UM,
           d.CORR_INGRESO, d.CANTIDAD_UM, coalesce(d.CANTIDAD_ST, 0), coalesce(d.PRECIO_UM, 0),
           coalesce(d.DESCUENTO_PRODUCTO, 0), coalesce(d.PRECIO_UM_NETO, 0), coalesce(d.PRECIO_UM_IVA, 0),
           coalesce(d.VALOR_BRUTO, 0), coalesce(d.VALOR_DESCUENTO_P, 0), coalesce(d.VALOR_DESCUENTO_C, 0),
           coalesce(d.VALOR_NETO, 0), coalesce(d.VALOR_IVA, 0), coalesce(d.VALOR_TOTAL, 0), coalesce(c.COSTO_ST, 0),
           coalesce(c.COSTO_TOTAL, 0)
      FROM pv_factura_nueva n
      JOIN TM_FA_FACTURA_DET d ON d.CODIGO_EMPRESA = n.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = n.CODIGO_SUCURSAL
                              AND d.SECUENCIA_INGRESO = n.SECUENCIA_INGRESO
      LEFT JOIN pv_factura_costo c ON c.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND c.CODIGO_SUCURSAL = d.CODIGO_SUCURSAL
                                  AND c.SECUENCIA_INGRESO = d.SECUENCIA_INGRESO AND c.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO
                                  AND c.CODIGO_UM = d.CODIGO_UM;
    PERFORM set_config('qev.documento_entero', '0', true);

    -- Any header sums still to make (the headers above carry theirs) made now: each header's rows
    -- looked up by its key, also when the set has outgrown what the statistics know of those
    -- tables (a plan that scans them whole would read every line once per header).
    busqueda := current_setting('enable_seqscan');
    PERFORM set_config('enable_seqscan', 'off', true);
    SET CONSTRAINTS tr_totales_fa_factura_det, tr_totales_fa_factura_det_cambio,
                    tr_totales_fa_factura_cheque, tr_totales_fa_factura_cheque_cambio,
                    tr_totales_fa_factura_tc, tr_totales_fa_factura_tc_cambio,
                    tr_totales_fa_factura_otros, tr_totales_fa_factura_otros_cambio IMMEDIATE;
    SET CONSTRAINTS tr_totales_fa_factura_det, tr_totales_fa_factura_det_cambio,
                    tr_totales_fa_factura_cheque, tr_totales_fa_factura_cheque_cambio,
                    tr_totales_fa_factura_tc, tr_totales_fa_factura_tc_cambio,
                    tr_totales_fa_factura_otros, tr_totales_fa_factura_otros_cambio DEFERRED;
    PERFORM set_config('enable_seqscan', busqueda, true);
    -- A set posted now: its lines in the day summary.
    IF de_una_vez THEN
        PERFORM fa_lote_resumen();
    END IF;
    DELETE FROM GN_SINCRONIZACION_EN_CURSO s WHERE s.TRANSACCION = pg_current_xact_id();

    INSERT INTO GN_PUNTO_VENTA_CUADRE (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA,
                                       CORRELATIVO_CUADRE, FECHA_LIQUIDACION, EFECTIVO_REPORTADO, CHEQUE_REPORTADO,
                                       TC_REPORTADO, OTROS_REPORTADO, EFECTIVO_FISICO, CHEQUE_FISICO, TC_FISICO,
                                       OTROS_FISICO, GASTOS_ESPECIALES_FISICO, OBSERVACION, DESCUADRE,
                                       USUARIO_LIQUIDACION, MONTO_RECIBO_DIA, ID_CAJA)
    SELECT c.CODIGO_EMPRESA, c.CODIGO_SUCURSAL, c.CODIGO_PUNTO_VENTA, c.CODIGO_MONEDA, c.CORRELATIVO_CUADRE,
           c.FECHA_LIQUIDACION, coalesce(c.EFECTIVO_REPORTADO, 0), coalesce(c.CHEQUE_REPORTADO, 0),
           coalesce(c.TC_REPORTADO, 0), coalesce(c.OTROS_REPORTADO, 0), coalesce(c.EFECTIVO_FISICO, 0),
           coalesce(c.CHEQUE_FISICO, 0), coalesce(c.TC_FISICO, 0), coalesce(c.OTROS_FISICO, 0),
           coalesce(c.GASTOS_ESPECIALES_FISICO, 0), c.OBSERVACION, coalesce(c.DESCUADRE, 0), c.USUARIO_LIQUIDACION,
           coalesce(c.MONTO_RECIBO_DIA, 0), pv_sincroniza_caja()
      FROM TM_FA_PUNTO_VENTA_CUADRE c
    ON CONFLICT DO NOTHING;
    INSERT INTO GN_PUNTO_VENTA_DEPOSITO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA,
                                         CORRELATIVO_CUADRE, FECHA_LIQUIDACION, CODIGO_BANCO, CODIGO_CUENTA,
                                         NUMERO_BOLETA, MONTO_EFECTIVO, MONTO_CHEQUES_PROPIOS, MONTO_CHEQUES_OTROS,
                                         TOTAL_DEPOSITO, ID_CAJA)
    SELECT d.CODIGO_EMPRESA, d.CODIGO_SUCURSAL, d.CODIGO_PUNTO_VENTA, d.CODIGO_MONEDA, d.CORRELATIVO_CUADRE,
           d.FECHA_LIQUIDACION, coalesce(d.CODIGO_BANCO, ' '), coalesce(d.CODIGO_CUENTA, ' '),
           coalesce(d.NUMERO_BOLETA, ' '), coalesce(d.MONTO_EFECTIVO, 0), coalesce(d.MONTO_CHEQUES_PROPIOS, 0),
           coalesce(d.MONTO_CHEQUES_OTROS, 0), coalesce(d.TOTAL_DEPOSITO, 0), pv_sincroniza_caja()
      FROM TM_FA_PUNTO_VENTA_DEPOSITO d
    ON CONFLICT DO NOTHING;
END
$procedimiento$;
COMMENT ON PROCEDURE PV_SincronizaFactura() IS
    'End of day: the set''s invoices not yet here inserted pending with their children; counts and deposits';

-- The set's invoices still pending here: posted as a till's sale when they came invoiced ('F'),
-- keeping the till's authorisation, all at once; cancelled with the till's cancellation,
-- posting nothing, when they came cancelled ('X').
CREATE OR REPLACE PROCEDURE PV_SincronizaFacturacion()
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $procedimiento$
#variable_conflict use_column
DECLARE
    negativo text;
BEGIN
    -- The sales happened on the till's day: their movements keep it outside the working period too.
    INSERT INTO GN_SINCRONIZACION_EN_CURSO (TRANSACCION) VALUES (pg_current_xact_id()) ON CONFLICT DO NOTHING;

    -- Posted as a set (rutinas/898_fa_factura_lote.sql), which locks them in key order.
    CREATE TEMP TABLE IF NOT EXISTS pv_factura_lote (CODIGO_EMPRESA char(5), CODIGO_SUCURSAL char(5),
        CODIGO_SERIE char(3), NUMERO_FACTURA integer) ON COMMIT DROP;
    TRUNCATE pv_factura_lote;
    INSERT INTO pv_factura_lote
    SELECT f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.CODIGO_SERIE, f.NUMERO_FACTURA
      FROM TM_FA_FACTURA_ENC t
      JOIN FA_FACTURA_ENC f ON f.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND f.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL
                           AND f.CODIGO_SERIE = t.CODIGO_SERIE AND f.NUMERO_FACTURA = t.NUMERO_FACTURA
     WHERE t.ESTADO_FACTURA = 'F' AND f.ESTADO_FACTURA = 'P'
       AND f.CODIGO_PUNTO_VENTA = t.CODIGO_PUNTO_VENTA AND f.SECUENCIA_INGRESO = t.SECUENCIA_INGRESO;
    ANALYZE pv_factura_lote;
    PERFORM fa_factura_contabiliza_pv_lote();

    PERFORM fa_totales_ahora();
    UPDATE FA_FACTURA_ENC f
       SET ESTADO_FACTURA = 'X', USUARIO_CANCELO = coalesce(t.USUARIO_CANCELO, qev_usuario()),
           FECHA_CANCELO = coalesce(t.FECHA_CANCELO, localtimestamp(0)),
           VALOR_MOTIVO = CASE WHEN EXISTS (SELECT FROM GN_MOTIVO m WHERE m.CODIGO_EMPRESA = f.CODIGO_EMPRESA
                                              AND m.TIPO_MOTIVO = 'ANFAC' AND m.VALOR_MOTIVO = t.VALOR_MOTIVO)
                               THEN t.VALOR_MOTIVO END,
           OBS_CANCELACION = t.OBS_CANCELACION
      FROM TM_FA_FACTURA_ENC t
     WHERE t.ESTADO_FACTURA = 'X' AND f.ESTADO_FACTURA = 'P'
       AND f.CODIGO_EMPRESA = t.CODIGO_EMPRESA AND f.CODIGO_SUCURSAL = t.CODIGO_SUCURSAL
       AND f.CODIGO_SERIE = t.CODIGO_SERIE AND f.NUMERO_FACTURA = t.NUMERO_FACTURA
       AND f.CODIGO_PUNTO_VENTA = t.CODIGO_PUNTO_VENTA AND f.SECUENCIA_INGRESO = t.SECUENCIA_INGRESO;
    DELETE FROM GN_SINCRONIZACION_EN_CURSO s WHERE s.TRANSACCION = pg_current_xact_id();

    -- The sale happened: stock left below zero is told, not refused.
    SELECT string_agg(DISTINCT rtrim(u.CODIGO_PRODUCTO), ', ') INTO negativo
      FROM (SELECT DISTINCT d.CODIGO_EMPRESA, d.CODIGO_PRODUCTO FROM TM_FA_FACTURA_DET d) d
      JOIN IN_UBICACION_PRODUCTO u ON u.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND u.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO
     WHERE u.DISPONIBLE_UP < 0;
    IF negativo IS NOT NULL THEN
        RAISE NOTICE 'Quedó existencia negativa de los productos % al registrar las ventas de %', negativo,
              pv_sincroniza_maquina();
    END IF;
END
$procedimiento$;
COMMENT ON PROCEDURE PV_SincronizaFacturacion() IS
    'End of day: the set''s pending invoices posted as the till''s sales, or cancelled as the till cancelled them';

-- The goods the till took back, each document (a sale's goods, 'F'; a voucher, 'V') not yet linked
-- one authorised return without invoice at the current cost (also where the office's returns need
-- one): the document's customer, currency, rates and percentage, its lines valued by the returns'
-- line body (priced as invoice lines); the goods enter by the authorising body. A document is the
-- till's number and its date, of the till database's incarnation: the same number on another day,
-- or from a till database made again (its numbers started again), is another document; the same
-- number and day of the same incarnation with other goods than the return linked to it is
-- refused, never passed over.
CREATE OR REPLACE PROCEDURE FA_Devolucion_desde_pv()
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $procedimiento$
#variable_conflict use_column
DECLARE
    maquina constant varchar(63) := pv_sincroniza_maquina();
    caja    constant uuid := pv_sincroniza_caja();
    doc     record;
    l       record;
    numero  integer;
    iva     numeric;
    e       FA_DEVOLUCION_ENC;
BEGIN
    FOR doc IN
        SELECT x.CODIGO_EMPRESA, x.CODIGO_SUCURSAL, x.origen, x.documento, min(x.FECHA_DEVOLUCION) AS fecha,
               min(x.cliente_central) AS cliente, min(x.CODIGO_MONEDA) AS moneda, min(x.CODIGO_NIVEL_PRECIO) AS nivel,
               min(x.TASA_CLIENTE) AS tasa_cliente, min(x.TASA_MONEDA_BASE) AS tasa_base, min(x.TASA_DOLAR) AS tasa_dolar,
               min(x.vendedor) AS vendedor
          FROM (SELECT d.*, CASE WHEN d.NUMERO_VALE IS NULL THEN 'F' ELSE 'V' END AS origen,
                       coalesce(d.NUMERO_VALE, d.SECUENCIA_INGRESO) AS documento,
                       coalesce((SELECT m.CODIGO_CLIENTE FROM TM_FA_FACTURA_ENC f
                                   JOIN TM_FA_CLIENTE_MAPA m ON m.CODIGO_EMPRESA = f.CODIGO_EMPRESA
                                                            AND m.NIT_CLIENTE = f.NIT_CLIENTE
                                                            AND m.CODIGO_PV = coalesce(f.CODIGO_CLIENTE, 0)
                                  WHERE d.NUMERO_VALE IS NULL AND f.CODIGO_EMPRESA = d.CODIGO_EMPRESA
                                    AND f.CODIGO_SUCURSAL = d.CODIGO_SUCURSAL AND f.SECUENCIA_INGRESO = d.SECUENCIA_INGRESO
                                  LIMIT 1),
                                (SELECT c.CODIGO_CLIENTE FROM GN_CLIENTE c
                                  WHERE c.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND c.CODIGO_CLIENTE = d.CODIGO_CLIENTE)) AS cliente_central,
                       coalesce((SELECT f.CODIGO_VENDEDOR FROM TM_FA_FACTURA_ENC f
                                  WHERE d.NUMERO_VALE IS NULL AND f.CODIGO_EMPRESA = d.CODIGO_EMPRESA
                                    AND f.CODIGO_SUCURSAL = d.CODIGO_SUCURSAL AND f.SECUENCIA_INGRESO = d.SECUENCIA_INGRESO
                                  LIMIT 1),
                                (SELECT min(v.CODIGO_VENDEDOR) FROM GN_VENDEDOR v WHERE v.CODIGO_EMPRESA = d.CODIGO_EMPRESA)) AS vendedor
                  FROM TM_FA_FACTURA_DEVOLUCION d) x
         GROUP BY x.CODIGO_EMPRESA, x.CODIGO_SUCURSAL, x.origen, x.documento
         ORDER BY x.CODIGO_EMPRESA, x.CODIGO_SUCURSAL, x.origen, x.documento
    LOOP
        SELECT p.NUMERO_DEVOLUCION INTO numero FROM FA_DEVOLUCION_PV p
         WHERE p.CODIGO_EMPRESA = doc.CODIGO_EMPRESA AND p.CODIGO_SUCURSAL = doc.CODIGO_SUCURSAL AND p.NOMBRE_PC = maquina
           AND p.ORIGEN = doc.origen AND p.NUMERO = doc.documento AND p.FECHA_DOCUMENTO = doc.fecha
           AND p.ID_CAJA = caja;
        IF FOUND THEN
            -- Already entered: the same goods, or a document the centre cannot tell from it.
            IF EXISTS (SELECT d.CODIGO_PRODUCTO, d.CODIGO_UM, d.CODIGO_BODEGA, d.CODIGO_UBICA, sum(d.CANTIDAD_UM)
                         FROM TM_FA_FACTURA_DEVOLUCION d
                        WHERE d.CODIGO_EMPRESA = doc.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = doc.CODIGO_SUCURSAL
                          AND CASE WHEN d.NUMERO_VALE IS NULL THEN 'F' ELSE 'V' END = doc.origen
                          AND coalesce(d.NUMERO_VALE, d.SECUENCIA_INGRESO) = doc.documento
                        GROUP BY 1, 2, 3, 4
                       EXCEPT
                       SELECT l.CODIGO_PRODUCTO, l.CODIGO_UM, l.CODIGO_BODEGA, l.CODIGO_UBICA, sum(l.CANTIDAD_UM)
                         FROM FA_DEVOLUCION_DET l
                        WHERE l.CODIGO_EMPRESA = doc.CODIGO_EMPRESA AND l.CODIGO_SUCURSAL = doc.CODIGO_SUCURSAL
                          AND l.NUMERO_DEVOLUCION = numero
                        GROUP BY 1, 2, 3, 4) THEN
                RAISE EXCEPTION '% % de % del % ya ingresó otra mercadería (devolución %); revise la caja antes de registrar este lote',
                      CASE doc.origen WHEN 'V' THEN 'El vale' ELSE 'La venta' END, doc.documento, maquina,
                      to_char(doc.fecha, 'DD/MM/YYYY'), numero
                      USING ERRCODE = 'P0001';
            END IF;
            CONTINUE;
        END IF;
        -- The header as the till's document has it (no invoice: the goods came back at the till,
        -- whatever the office requires of its own returns), then its lines valued by the line body.
        iva := fa_iva_parametro(doc.CODIGO_EMPRESA);
        numero := fa_correlativo_toma(doc.CODIGO_EMPRESA, doc.CODIGO_SUCURSAL, 'D');
        INSERT INTO FA_DEVOLUCION_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, NUMERO_DEVOLUCION, FECHA_DEVOLUCION,
                                       FECHA_CONTABILIDAD, CODIGO_CLIENTE, CODIGO_VENDEDOR, CODIGO_MONEDA,
                                       CODIGO_NIVEL_PRECIO, EXPORTACION, COSTO_A_DEVOLVER, PORCENTAJE_IVA,
                                       TASA_MONEDA_BASE, TASA_CLIENTE, TASA_DOLAR)
        VALUES (doc.CODIGO_EMPRESA, doc.CODIGO_SUCURSAL, numero, doc.fecha, doc.fecha, doc.cliente, doc.vendedor,
                doc.moneda, doc.nivel, 'N', 'A', iva, coalesce(nullif(doc.tasa_base, 0), 1),
                coalesce(nullif(doc.tasa_cliente, 0), 1), coalesce(nullif(doc.tasa_dolar, 0), 1))
        RETURNING * INTO e;
        FOR l IN
            SELECT d.CODIGO_PRODUCTO, d.CODIGO_UM, d.CODIGO_BODEGA, d.CODIGO_UBICA, sum(d.CANTIDAD_UM) AS cantidad,
                   min(d.PORCENTAJE_APLICADO) AS porcentaje, min(d.VALOR_MOTIVO) AS motivo
              FROM TM_FA_FACTURA_DEVOLUCION d
             WHERE d.CODIGO_EMPRESA = doc.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = doc.CODIGO_SUCURSAL
               AND CASE WHEN d.NUMERO_VALE IS NULL THEN 'F' ELSE 'V' END = doc.origen
               AND coalesce(d.NUMERO_VALE, d.SECUENCIA_INGRESO) = doc.documento
             GROUP BY 1, 2, 3, 4
             ORDER BY 1, 2, 3, 4
        LOOP
            PERFORM fa_devolucion_graba_linea(e, l.CODIGO_PRODUCTO, l.CODIGO_UM, l.cantidad, l.CODIGO_BODEGA,
                                              l.CODIGO_UBICA, l.porcentaje, l.motivo, true);
        END LOOP;
        CALL fa_autoriza_devolucion(doc.CODIGO_EMPRESA, doc.CODIGO_SUCURSAL, numero);
        INSERT INTO FA_DEVOLUCION_PV (CODIGO_EMPRESA, CODIGO_SUCURSAL, NOMBRE_PC, ORIGEN, NUMERO, NUMERO_DEVOLUCION,
                                      FECHA_DOCUMENTO, ID_CAJA)
        VALUES (doc.CODIGO_EMPRESA, doc.CODIGO_SUCURSAL, maquina, doc.origen, doc.documento, numero, doc.fecha, caja);
    END LOOP;
END
$procedimiento$;
COMMENT ON PROCEDURE FA_Devolucion_desde_pv() IS
    'End of day: each document of goods taken back at the till one authorised return without invoice, once';

REVOKE ALL ON FUNCTION pv_sincroniza_maquina() FROM PUBLIC, qev_usuarios;
GRANT EXECUTE ON FUNCTION pv_sincroniza_maquina() TO qev_administradores;
REVOKE ALL ON PROCEDURE PV_SincronizaCliente(), PV_SincronizaCorrelativo(), PV_SincronizaFactura(),
                        PV_SincronizaFacturacion(), FA_Devolucion_desde_pv()
    FROM PUBLIC, qev_usuarios;
GRANT EXECUTE ON PROCEDURE PV_SincronizaCliente(), PV_SincronizaCorrelativo(), PV_SincronizaFactura(),
                           PV_SincronizaFacturacion(), FA_Devolucion_desde_pv()
    TO qev_administradores;

-- The transfer tables: the administrators' loader empties and fills them.
CALL qev_registra_derechos('TM_FA_CLIENTE', NULL, 'A');
CALL qev_registra_derechos('TM_FA_FACTURA_CHEQUE', NULL, 'A');
CALL qev_registra_derechos('TM_FA_FACTURA_DESCUENTO', NULL, 'A');
CALL qev_registra_derechos('TM_FA_FACTURA_DET', NULL, 'A');
CALL qev_registra_derechos('TM_FA_FACTURA_DET_SUBCODIGO', NULL, 'A');
CALL qev_registra_derechos('TM_FA_FACTURA_DEVOLUCION', NULL, 'A');
CALL qev_registra_derechos('TM_FA_FACTURA_DEVOLUCION_SUBCODIGO', NULL, 'A');
CALL qev_registra_derechos('TM_FA_FACTURA_ENC', NULL, 'A');
CALL qev_registra_derechos('TM_FA_FACTURA_OBS', NULL, 'A');
CALL qev_registra_derechos('TM_FA_FACTURA_OTROS', NULL, 'A');
CALL qev_registra_derechos('TM_FA_FACTURA_RESERVA', NULL, 'A');
CALL qev_registra_derechos('TM_FA_FACTURA_RESERVA_SUBCODIGO', NULL, 'A');
CALL qev_registra_derechos('TM_FA_FACTURA_TC', NULL, 'A');
CALL qev_registra_derechos('TM_FA_PUNTO_VENTA_CUADRE', NULL, 'A');
CALL qev_registra_derechos('TM_FA_PUNTO_VENTA_DEPOSITO', NULL, 'A');
CALL qev_registra_derechos('TM_FA_SERIE_CORRELATIVO', NULL, 'A');
CALL qev_registra_derechos('TM_FA_CLIENTE_MAPA', NULL, 'A');
-- They hold one till's customers (names, tax numbers), counts and ranges while its set is posted,
-- and are emptied when it is: only the administrators, whose login the end of day runs under,
-- read them; the program users of every company do not.
REVOKE SELECT ON TM_FA_CLIENTE, TM_FA_FACTURA_CHEQUE, TM_FA_FACTURA_DESCUENTO, TM_FA_FACTURA_DET,
                 TM_FA_FACTURA_DET_SUBCODIGO, TM_FA_FACTURA_DEVOLUCION, TM_FA_FACTURA_DEVOLUCION_SUBCODIGO,
                 TM_FA_FACTURA_ENC, TM_FA_FACTURA_OBS, TM_FA_FACTURA_OTROS, TM_FA_FACTURA_RESERVA,
                 TM_FA_FACTURA_RESERVA_SUBCODIGO, TM_FA_FACTURA_TC, TM_FA_PUNTO_VENTA_CUADRE, TM_FA_PUNTO_VENTA_DEPOSITO,
                 TM_FA_SERIE_CORRELATIVO, TM_FA_CLIENTE_MAPA
    FROM PUBLIC, qev_usuarios;
GRANT SELECT ON TM_FA_CLIENTE, TM_FA_FACTURA_CHEQUE, TM_FA_FACTURA_DESCUENTO, TM_FA_FACTURA_DET,
                TM_FA_FACTURA_DET_SUBCODIGO, TM_FA_FACTURA_DEVOLUCION, TM_FA_FACTURA_DEVOLUCION_SUBCODIGO,
                TM_FA_FACTURA_ENC, TM_FA_FACTURA_OBS, TM_FA_FACTURA_OTROS, TM_FA_FACTURA_RESERVA,
                TM_FA_FACTURA_RESERVA_SUBCODIGO, TM_FA_FACTURA_TC, TM_FA_PUNTO_VENTA_CUADRE, TM_FA_PUNTO_VENTA_DEPOSITO,
                TM_FA_SERIE_CORRELATIVO, TM_FA_CLIENTE_MAPA
    TO qev_administradores;
-- Written by the end of day only; the set record by the loader.
CALL qev_registra_derechos('GN_PUNTO_VENTA_CUADRE', 'ADM', 'R');
CALL qev_registra_derechos('GN_PUNTO_VENTA_DEPOSITO', 'ADM', 'R');
CALL qev_registra_derechos('FA_DEVOLUCION_PV', 'OPE', 'R');
CALL qev_registra_derechos('GN_SINCRONIZACION_LOTE', NULL, 'A');
CALL qev_registra_derechos('GN_SINCRONIZACION_EN_CURSO', NULL, 'R');
