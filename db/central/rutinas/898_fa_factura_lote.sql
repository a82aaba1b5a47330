-- Posting a whole set of a till's invoices at once (the end of day at the centre): the same rows
-- the posting body (fa_factura_contabiliza with desde_pv, 862_fa_facturacion.sql) leaves when it
-- posts them one after another in key order, written with a few statements per table instead of
-- a few per invoice.
--
-- Internal (not the users'):
--   fa_factura_contabiliza_pv_lote()  posts the invoices listed in the caller's temporary table
--        pv_factura_lote (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA): pending
--        invoices of a till's set, each locked here in key order.
--   fa_lote_de_una_vez(), fa_lote_asienta(), fa_lote_resumen()  its parts, shared with the load
--        (PV_SincronizaFactura), which writes a new set that is postable at once posted already:
--        whether the set in the working tables is postable at once; its stock (movements, ledger,
--        the lines' cost of sale valued); its day summary.
--
-- What makes a set postable at once: its goods already have their dispatch rows (the end of day
-- writes them from the till's reservations, and puts goods the till did not reserve in the
-- branch's invoicing location), so nothing is looked for in stock; and the goods leaving are
-- valued at their product's cost by its cost type, which exits never move, so the order in which
-- they leave changes no figure. A set that is not so (an invoice without lines, goods without
-- their dispatch rows, a dispatch row the engine would refuse, a product costed by layers, whose
-- exits consume the layers in order) is posted by the body one invoice at a time, in key order, as
-- before: its refusals and figures stay the body's own.
--
-- The rows, as the body leaves them for each invoice in key order:
--   the movement counters of every warehouse the invoice may use (its branch's active invoicing
--   warehouses and those of its dispatch rows), made when missing; one exit movement per warehouse
--   of its dispatch rows, numbered from its counter in invoice order, its lines the dispatch rows
--   there, authorised, valued at the product's cost, with its 'FA' reference; the ledger (available
--   stock down, below zero allowed and told); the lines' cost of sale; state F keeping the till's
--   authorisation; the day summary.
-- The set's lines and dispatch rows are read once into working tables (899_fa_factura_lote_costo.sql),
-- and every check, movement and figure made from them; a line is rewritten only when its cost of
-- sale changes (the load writes new lines with the cost they will get, and a new set that is
-- postable at once with its headers, lines and movements in their final state, each row once).
-- Locks, in the order every writer of stock takes them: the invoices' headers, the movement
-- counters, the location rows, the warehouse rows, the products, then the summary rows.

CREATE OR REPLACE FUNCTION fa_factura_contabiliza_pv_lote() RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp SET work_mem = '64MB' SET jit = off
AS $funcion$
#variable_conflict use_column
DECLARE
    e FA_FACTURA_ENC;
BEGIN
    -- Nothing listed (a set the load posted already): its working tables are left as they are.
    IF NOT EXISTS (SELECT FROM pv_factura_lote) THEN
        RETURN;
    END IF;
    -- The headers, locked in key order, numbered in that order (the working tables:
    -- 899_fa_factura_lote_costo.sql).
    PERFORM fa_lote_tablas();
    INSERT INTO pv_lote_factura (n, CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_SERIE, NUMERO_FACTURA, FECHA_FACTURA,
                                 FECHA_CONTABILIDAD)
    SELECT row_number() OVER (ORDER BY l.CODIGO_EMPRESA, l.CODIGO_SUCURSAL, l.CODIGO_SERIE, l.NUMERO_FACTURA),
           f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.CODIGO_SERIE, f.NUMERO_FACTURA, f.FECHA_FACTURA, f.FECHA_CONTABILIDAD
      FROM (SELECT DISTINCT l.CODIGO_EMPRESA, l.CODIGO_SUCURSAL, l.CODIGO_SERIE, l.NUMERO_FACTURA FROM pv_factura_lote l
             ORDER BY 1, 2, 3, 4) l
      -- Each looked up (and locked) by its key, in key order.
      CROSS JOIN LATERAL (SELECT f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.CODIGO_SERIE, f.NUMERO_FACTURA, f.FECHA_FACTURA,
                                 f.FECHA_CONTABILIDAD
                            FROM FA_FACTURA_ENC f
                           WHERE f.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND f.CODIGO_SUCURSAL = l.CODIGO_SUCURSAL
                             AND f.CODIGO_SERIE = l.CODIGO_SERIE AND f.NUMERO_FACTURA = l.NUMERO_FACTURA
                             AND f.ESTADO_FACTURA = 'P'
                             FOR NO KEY UPDATE) f;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    ANALYZE pv_lote_factura;

    -- The lines as they stand once the headers are held, and their dispatch rows, each read once
    -- by its invoice's key (the lines keep their addresses while their header is held); their
    -- products and units.
    INSERT INTO pv_lote_det
    SELECT k.n, d.ctid, d.CODIGO_EMPRESA, d.CODIGO_PRODUCTO, d.CODIGO_UM, d.CANTIDAD_ST, d.COSTO_ST, d.COSTO_TOTAL
      FROM pv_lote_factura k
      JOIN FA_FACTURA_DET d ON d.CODIGO_EMPRESA = k.CODIGO_EMPRESA AND d.CODIGO_SUCURSAL = k.CODIGO_SUCURSAL
                           AND d.CODIGO_SERIE = k.CODIGO_SERIE AND d.NUMERO_FACTURA = k.NUMERO_FACTURA;
    PERFORM fa_lote_reservas();
    PERFORM fa_lote_productos();

    -- Not postable at once: the body, one invoice at a time in key order.
    IF NOT fa_lote_de_una_vez() THEN
        FOR e IN
            SELECT f.* FROM pv_lote_factura k
              JOIN FA_FACTURA_ENC f ON f.CODIGO_EMPRESA = k.CODIGO_EMPRESA AND f.CODIGO_SUCURSAL = k.CODIGO_SUCURSAL
                                   AND f.CODIGO_SERIE = k.CODIGO_SERIE AND f.NUMERO_FACTURA = k.NUMERO_FACTURA
             ORDER BY k.n
        LOOP
            PERFORM fa_factura_contabiliza(e, NULL, true);
        END LOOP;
        RETURN;
    END IF;


    PERFORM fa_lote_asienta();

    -- Cost of sale (valued above): only the lines whose cost it changes are written, each by its
    -- address (the load writes the new lines with it already).
    UPDATE FA_FACTURA_DET d
       SET COSTO_ST = c.costo_st, COSTO_TOTAL = c.costo_total
      FROM pv_lote_costo_linea c
     WHERE c.cambia AND d.ctid = c.id;

    -- Posted, keeping the till's authorisation.
    PERFORM fa_totales_ahora();
    UPDATE FA_FACTURA_ENC f
       SET ESTADO_FACTURA = 'F', USUARIO_AUTORIZACION = f.USUARIO_AUTORIZACION, FECHA_AUTORIZACION = f.FECHA_AUTORIZACION
      FROM pv_lote_factura k
     WHERE f.CODIGO_EMPRESA = k.CODIGO_EMPRESA AND f.CODIGO_SUCURSAL = k.CODIGO_SUCURSAL
       AND f.CODIGO_SERIE = k.CODIGO_SERIE AND f.NUMERO_FACTURA = k.NUMERO_FACTURA;

    PERFORM fa_lote_resumen();
END
$funcion$;

-- Whether the set in the working tables is postable at once (above); it counts each invoice's
-- lines and whether any is of goods.
CREATE OR REPLACE FUNCTION fa_lote_de_una_vez() RETURNS boolean
    LANGUAGE plpgsql SET search_path = public, pg_temp SET jit = off
AS $funcion$
BEGIN
    -- How many lines each invoice has, and whether any is of goods.
    UPDATE pv_lote_factura k SET lineas = coalesce(x.lineas, 0), bienes = coalesce(x.bienes, false)
      FROM pv_lote_factura k2
      LEFT JOIN (SELECT d.n, count(*) AS lineas, bool_or(NOT coalesce(p.servicio, false)) AS bienes
                   FROM pv_lote_det d
                   LEFT JOIN pv_lote_producto p ON p.CODIGO_EMPRESA = d.CODIGO_EMPRESA
                                               AND p.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO
                  GROUP BY d.n) x ON x.n = k2.n
     WHERE k.n = k2.n;
    ANALYZE pv_lote_factura;

    RETURN NOT (EXISTS (SELECT FROM pv_lote_factura k WHERE k.lineas = 0)
       -- Goods beyond their dispatch rows (the body would look for them in stock).
       OR EXISTS (SELECT FROM pv_lote_det d
                    JOIN pv_lote_producto p ON p.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND p.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO
                    LEFT JOIN (SELECT r.n, r.CODIGO_PRODUCTO, r.CODIGO_UM, sum(r.RESERVA_ST) AS st FROM pv_lote_reserva r
                                GROUP BY 1, 2, 3) r
                           ON r.n = d.n AND r.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO AND r.CODIGO_UM = d.CODIGO_UM
                   WHERE p.existe AND NOT p.servicio AND d.CANTIDAD_ST - coalesce(r.st, 0) > 0)
       -- Dispatch rows (of an invoice of goods) the movement engine would refuse, or of products
       -- costed by layers: each product, unit and location asked once.
       OR EXISTS (SELECT FROM pv_lote_producto p
                   WHERE (NOT p.existe OR p.servicio OR p.TIPO_COSTO IN ('E', 'U'))
                     AND EXISTS (SELECT FROM pv_lote_reserva r JOIN pv_lote_factura k ON k.n = r.n
                                  WHERE k.bienes AND r.CODIGO_EMPRESA = p.CODIGO_EMPRESA
                                    AND r.CODIGO_PRODUCTO = p.CODIGO_PRODUCTO))
       OR EXISTS (SELECT FROM pv_lote_um u
                   WHERE coalesce(u.factor, 0) = 0
                     AND EXISTS (SELECT FROM pv_lote_reserva r JOIN pv_lote_factura k ON k.n = r.n
                                  WHERE k.bienes AND r.CODIGO_EMPRESA = u.CODIGO_EMPRESA
                                    AND r.CODIGO_PRODUCTO = u.CODIGO_PRODUCTO AND r.CODIGO_UM = u.CODIGO_UM))
       OR EXISTS (SELECT FROM (SELECT DISTINCT r.CODIGO_EMPRESA, r.CODIGO_BODEGA, r.CODIGO_UBICA FROM pv_lote_reserva r) r
                   WHERE NOT EXISTS (SELECT FROM IN_UBICACION x
                                      WHERE x.CODIGO_EMPRESA = r.CODIGO_EMPRESA AND x.CODIGO_BODEGA = r.CODIGO_BODEGA
                                        AND x.CODIGO_UBICA = r.CODIGO_UBICA)
                     AND EXISTS (SELECT FROM pv_lote_reserva s JOIN pv_lote_factura k ON k.n = s.n
                                  WHERE k.bienes AND s.CODIGO_EMPRESA = r.CODIGO_EMPRESA
                                    AND s.CODIGO_BODEGA = r.CODIGO_BODEGA AND s.CODIGO_UBICA = r.CODIGO_UBICA)));
END
$funcion$;

-- The set's stock, from the working tables: the movement counters, one exit movement per invoice
-- of goods and warehouse, written authorised with its lines and reference, the ledger, and the
-- lines' cost of sale valued (pv_lote_costo_linea). The caller holds the invoices' headers.
CREATE OR REPLACE FUNCTION fa_lote_asienta() RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp SET work_mem = '64MB' SET jit = off
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa char(5);
    bodega  char(5);
    tipo_m  char(5);
    cambios in_cambio_existencia[];
    entero  text;
BEGIN
    -- Only the invoices of goods move stock.
    DELETE FROM pv_lote_reserva r USING pv_lote_factura k WHERE k.n = r.n AND NOT k.bienes;

    -- The exit type of each company with goods to post (refused, as by the body, when not set),
    -- asked once per company.
    WITH x AS MATERIALIZED (
        SELECT c.CODIGO_EMPRESA, in_tipo_movimiento_parametro(c.CODIGO_EMPRESA, 'TMOV_SAL_FACT') AS tipo
          FROM (SELECT DISTINCT k.CODIGO_EMPRESA FROM pv_lote_factura k WHERE k.bienes ORDER BY 1) c
    )
    UPDATE pv_lote_factura k SET tipo = x.tipo
      FROM x
     WHERE k.CODIGO_EMPRESA = x.CODIGO_EMPRESA AND k.bienes;

    -- The movement counters of every warehouse an invoice of goods may use (its branch's active
    -- invoicing warehouses and those of its dispatch rows), made when missing, locked in key order
    -- with the last number each has given (or the highest in use, when greater).
    CREATE TEMP TABLE IF NOT EXISTS pv_lote_correlativo (CODIGO_EMPRESA char(5), CODIGO_BODEGA char(5), tipo char(5),
        ultimo bigint) ON COMMIT DROP;
    TRUNCATE pv_lote_correlativo;
    INSERT INTO pv_lote_correlativo (CODIGO_EMPRESA, CODIGO_BODEGA, tipo)
    SELECT k.CODIGO_EMPRESA, b.CODIGO_BODEGA, k.tipo
      FROM (SELECT DISTINCT k.CODIGO_EMPRESA, k.CODIGO_SUCURSAL, k.tipo FROM pv_lote_factura k WHERE k.bienes) k
      JOIN IN_BODEGA_SUCURSAL s ON s.CODIGO_EMPRESA = k.CODIGO_EMPRESA AND s.CODIGO_SUCURSAL = k.CODIGO_SUCURSAL
      JOIN IN_BODEGA b ON b.CODIGO_EMPRESA = s.CODIGO_EMPRESA AND b.CODIGO_BODEGA = s.CODIGO_BODEGA
     WHERE b.ESTADO_BODEGA = 'A' AND b.BODEGA_PARA_FACTURAR = 'S'
    UNION
    SELECT k.CODIGO_EMPRESA, r.CODIGO_BODEGA, k.tipo
      FROM pv_lote_factura k
      JOIN pv_lote_reserva r ON r.n = k.n;
    INSERT INTO IN_CORRELATIVO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO)
    SELECT c.CODIGO_EMPRESA, c.CODIGO_BODEGA, c.tipo FROM pv_lote_correlativo c ORDER BY 1, 2, 3
    ON CONFLICT DO NOTHING;
    UPDATE pv_lote_correlativo k SET ultimo = x.ultimo
      FROM (SELECT c.CODIGO_EMPRESA, c.CODIGO_BODEGA, c.CODIGO_TIPO_MOVIMIENTO,
                   greatest(c.ULTIMO_NUM_MOVIMIENTO,
                            in_usado_es(c.CODIGO_EMPRESA, c.CODIGO_BODEGA, c.CODIGO_TIPO_MOVIMIENTO)) AS ultimo
              FROM (SELECT k.CODIGO_EMPRESA, k.CODIGO_BODEGA, k.tipo FROM pv_lote_correlativo k ORDER BY 1, 2, 3) k
              CROSS JOIN LATERAL (SELECT c.CODIGO_EMPRESA, c.CODIGO_BODEGA, c.CODIGO_TIPO_MOVIMIENTO, c.ULTIMO_NUM_MOVIMIENTO
                                    FROM IN_CORRELATIVO_MOVIMIENTO c
                                   WHERE c.CODIGO_EMPRESA = k.CODIGO_EMPRESA AND c.CODIGO_BODEGA = k.CODIGO_BODEGA
                                     AND c.CODIGO_TIPO_MOVIMIENTO = k.tipo
                                     FOR UPDATE) c) x
     WHERE k.CODIGO_EMPRESA = x.CODIGO_EMPRESA AND k.CODIGO_BODEGA = x.CODIGO_BODEGA AND k.tipo = x.CODIGO_TIPO_MOVIMIENTO;

    -- One movement per invoice of goods and warehouse of its dispatch rows, numbered per warehouse
    -- in invoice order.
    CREATE TEMP TABLE IF NOT EXISTS pv_lote_movimiento (n bigint, CODIGO_EMPRESA char(5), CODIGO_BODEGA char(5),
        tipo char(5), numero bigint) ON COMMIT DROP;
    TRUNCATE pv_lote_movimiento;
    INSERT INTO pv_lote_movimiento (n, CODIGO_EMPRESA, CODIGO_BODEGA, tipo, numero)
    SELECT m.n, m.CODIGO_EMPRESA, m.CODIGO_BODEGA, m.tipo,
           c.ultimo + row_number() OVER (PARTITION BY m.CODIGO_EMPRESA, m.CODIGO_BODEGA, m.tipo ORDER BY m.n)
      FROM (SELECT DISTINCT k.n, k.CODIGO_EMPRESA, r.CODIGO_BODEGA, k.tipo
              FROM pv_lote_factura k
              JOIN pv_lote_reserva r ON r.n = k.n) m
      JOIN pv_lote_correlativo c ON c.CODIGO_EMPRESA = m.CODIGO_EMPRESA AND c.CODIGO_BODEGA = m.CODIGO_BODEGA
                                AND c.tipo = m.tipo;
    ANALYZE pv_lote_movimiento;
    SELECT m.CODIGO_BODEGA, m.tipo INTO bodega, tipo_m FROM pv_lote_movimiento m WHERE m.numero > 2147483647
     ORDER BY m.CODIGO_EMPRESA, m.CODIGO_BODEGA, m.tipo LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'Se agotaron los números de movimientos de bodega % y tipo %', rtrim(bodega), rtrim(tipo_m)
              USING ERRCODE = 'P0001';
    END IF;
    UPDATE IN_CORRELATIVO_MOVIMIENTO c SET ULTIMO_NUM_MOVIMIENTO = x.numero
      FROM (SELECT m.CODIGO_EMPRESA, m.CODIGO_BODEGA, m.tipo, max(m.numero) AS numero
              FROM pv_lote_movimiento m GROUP BY 1, 2, 3) x
     WHERE c.CODIGO_EMPRESA = x.CODIGO_EMPRESA AND c.CODIGO_BODEGA = x.CODIGO_BODEGA
       AND c.CODIGO_TIPO_MOVIMIENTO = x.tipo;

    -- Written once, authorised already: its lines below are its whole content.
    INSERT INTO IN_MOVIMIENTO_ENC (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,
                                   FECHA_MOVIMIENTO, FECHA_CONTABILIDAD, OBSERVACION, ESTADO_MOVIMIENTO, FECHA_AUTORIZO,
                                   USUARIO_AUTORIZO)
    SELECT m.CODIGO_EMPRESA, m.CODIGO_BODEGA, m.tipo, m.numero, k.FECHA_FACTURA, k.FECHA_CONTABILIDAD,
           format('Factura %s-%s', rtrim(k.CODIGO_SERIE), k.NUMERO_FACTURA), 'A', getdate(), qev_usuario()
      FROM pv_lote_movimiento m
      JOIN pv_lote_factura k ON k.n = m.n
     ORDER BY m.CODIGO_EMPRESA, m.CODIGO_BODEGA, m.tipo, m.numero;

    -- The movements' lines: the dispatch rows of each warehouse not of zero, in the stock unit.
    PERFORM fa_lote_salidas();

    -- The ledger, per company: the lines' stock leaves the available (its pending and authorised
    -- change in one pass, summed per location row first), below zero allowed (the sale happened)
    -- and told.
    FOR empresa, cambios IN
        SELECT l.CODIGO_EMPRESA,
               array_agg(ROW(l.CODIGO_BODEGA, l.CODIGO_UBICA, l.CODIGO_PRODUCTO, l.salida_st, a.pen_aut, 2)::in_cambio_existencia)
          FROM (SELECT l.CODIGO_EMPRESA, l.CODIGO_BODEGA, l.CODIGO_UBICA, l.CODIGO_PRODUCTO, sum(l.salida_st) AS salida_st
                  FROM pv_lote_linea l
                 WHERE l.salida_st <> 0
                 GROUP BY 1, 2, 3, 4) l
          CROSS JOIN (VALUES (0), (1)) a(pen_aut)
         GROUP BY l.CODIGO_EMPRESA ORDER BY 1
    LOOP
        PERFORM in_existencia_lote(empresa, cambios, 1);
    END LOOP;
    -- The products last, in key order (their lock is also their averages').
    PERFORM FROM (SELECT DISTINCT l.CODIGO_EMPRESA, l.CODIGO_PRODUCTO FROM pv_lote_linea l) k
      JOIN IN_PRODUCTO p ON p.CODIGO_EMPRESA = k.CODIGO_EMPRESA AND p.CODIGO_PRODUCTO = k.CODIGO_PRODUCTO
     ORDER BY p.CODIGO_EMPRESA, p.CODIGO_PRODUCTO
       FOR NO KEY UPDATE OF p;

    -- The lines, valued as the engine values an exit, the averages as they stand (their cost of
    -- sale too). Their stock is in the ledger already: the lines' own trigger leaves it ('D').
    PERFORM fa_lote_valora();
    PERFORM set_config('qev.permite_negativo', 'D', true);
    entero := coalesce(current_setting('qev.documento_entero', true), '0');
    PERFORM set_config('qev.documento_entero', '1', true);
    INSERT INTO IN_MOVIMIENTO_DET (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, CODIGO_UBICA,
                                   CODIGO_PRODUCTO, CODIGO_UM, ENTRADA_UM, SALIDA_UM, ENTRADA_ST, SALIDA_ST,
                                   COSTO_UNITARIO_ST, COSTO_TOTAL_MOV, COSTO_PROMEDIO_ST, COSTO_PROMEDIO_BP, FECHA_MOVIMIENTO)
    SELECT l.CODIGO_EMPRESA, l.CODIGO_BODEGA, m.tipo, m.numero, l.CODIGO_UBICA, l.CODIGO_PRODUCTO, l.CODIGO_UM, 0,
           l.cantidad, 0, l.salida_st, c.costo, round(c.costo * l.salida_st, 10), c.promedio, c.promedio_bod,
           k.FECHA_FACTURA
      FROM pv_lote_linea l
      JOIN pv_lote_movimiento m ON m.n = l.n AND m.CODIGO_BODEGA = l.CODIGO_BODEGA
      JOIN pv_lote_factura k ON k.n = m.n
      JOIN pv_lote_costo_bodega c ON c.CODIGO_EMPRESA = l.CODIGO_EMPRESA AND c.CODIGO_BODEGA = l.CODIGO_BODEGA
                                 AND c.CODIGO_PRODUCTO = l.CODIGO_PRODUCTO
     ORDER BY l.CODIGO_EMPRESA, l.CODIGO_BODEGA, m.tipo, m.numero, l.CODIGO_UBICA, l.CODIGO_PRODUCTO, l.CODIGO_UM;
    PERFORM set_config('qev.documento_entero', entero, true);
    PERFORM set_config('qev.permite_negativo', '0', true);

    INSERT INTO IN_MOVIMIENTO_REFERENCIA (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,
                                          TIPO_REFERENCIA, REFERENCIA1, REFERENCIA2, REFERENCIA3)
    SELECT m.CODIGO_EMPRESA, m.CODIGO_BODEGA, m.tipo, m.numero, 'FA', btrim(k.CODIGO_SUCURSAL), btrim(k.CODIGO_SERIE),
           k.NUMERO_FACTURA::text
      FROM pv_lote_movimiento m
      JOIN pv_lote_factura k ON k.n = m.n
     ORDER BY m.CODIGO_EMPRESA, m.CODIGO_BODEGA, m.tipo, m.numero;
END
$funcion$;

-- The set's lines added to the day summary (its invoices posted already).
CREATE OR REPLACE FUNCTION fa_lote_resumen() RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp SET work_mem = '64MB' SET jit = off
AS $funcion$
BEGIN
    -- The day summary: the set's lines added, one row per product, taken in key order.
    INSERT INTO FA_RESUMENDIA_PR AS r (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_RESUMEN, ORIGEN, CODIGO_PRODUCTO,
                                       CODIGO_VENDEDOR, CANTIDAD_ST, VALOR_BRUTO, VALOR_DESCUENTO, VALOR_NETO, VALOR_IVA,
                                       VALOR_TOTAL, VALOR_NETO_DOLAR, COSTO_VENTA)
    SELECT f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.FECHA_RESUMEN, f.ORIGEN, f.CODIGO_PRODUCTO, f.CODIGO_VENDEDOR,
           sum(f.CANTIDAD_ST), sum(f.VALOR_BRUTO), sum(f.VALOR_DESCUENTO), sum(f.VALOR_NETO), sum(f.VALOR_IVA),
           sum(f.VALOR_TOTAL), sum(f.VALOR_NETO_DOLAR), sum(f.COSTO_VENTA)
      FROM pv_lote_factura k
      JOIN FA_RESUMENDIA_FUENTE f ON f.CODIGO_EMPRESA = k.CODIGO_EMPRESA AND f.CODIGO_SUCURSAL = k.CODIGO_SUCURSAL
                                 AND f.CODIGO_SERIE = k.CODIGO_SERIE AND f.NUMERO_FACTURA = k.NUMERO_FACTURA
     GROUP BY f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.FECHA_RESUMEN, f.ORIGEN, f.CODIGO_PRODUCTO, f.CODIGO_VENDEDOR
     ORDER BY f.CODIGO_EMPRESA, f.CODIGO_SUCURSAL, f.FECHA_RESUMEN, f.ORIGEN, f.CODIGO_PRODUCTO, f.CODIGO_VENDEDOR
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_RESUMEN, ORIGEN, CODIGO_PRODUCTO, CODIGO_VENDEDOR)
    DO UPDATE SET CANTIDAD_ST = r.CANTIDAD_ST + excluded.CANTIDAD_ST, VALOR_BRUTO = r.VALOR_BRUTO + excluded.VALOR_BRUTO,
                  VALOR_DESCUENTO = r.VALOR_DESCUENTO + excluded.VALOR_DESCUENTO,
                  VALOR_NETO = r.VALOR_NETO + excluded.VALOR_NETO, VALOR_IVA = r.VALOR_IVA + excluded.VALOR_IVA,
                  VALOR_TOTAL = r.VALOR_TOTAL + excluded.VALOR_TOTAL,
                  VALOR_NETO_DOLAR = r.VALOR_NETO_DOLAR + excluded.VALOR_NETO_DOLAR,
                  COSTO_VENTA = r.COSTO_VENTA + excluded.COSTO_VENTA;
END
$funcion$;
COMMENT ON FUNCTION fa_factura_contabiliza_pv_lote() IS
    'Posts a till set''s pending invoices (listed in pv_factura_lote) at once, leaving the rows the posting body leaves one by one';
COMMENT ON FUNCTION fa_lote_de_una_vez() IS 'Whether a till set in the working tables is postable at once';
COMMENT ON FUNCTION fa_lote_asienta() IS
    'A till set''s exit movements, written authorised, its ledger and its lines'' cost of sale valued';
COMMENT ON FUNCTION fa_lote_resumen() IS 'A posted till set''s lines added to the day summary';
REVOKE ALL ON FUNCTION fa_factura_contabiliza_pv_lote(), fa_lote_de_una_vez(), fa_lote_asienta(), fa_lote_resumen()
    FROM PUBLIC, qev_usuarios, qev_administradores;
