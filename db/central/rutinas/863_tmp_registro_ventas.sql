-- Daily sales register: the header and line saves, the pricing of a day, the deletion of a line
-- with the renumbering of the ones after it, and the control sheets.
--
-- What the programs call (SECURITY DEFINER, refusals P0001; "day" = codigo_empresa,
-- codigo_sucursal, fecha_venta, locked before anything else):
--
--   CALL abc_tmp_hoja_ctrl_enc(modo_abc, codigo_empresa, codigo_sucursal, fecha_venta, codigo_bodega,
--            obs_dia, tasa_dolar, mnt_efectivo, mnt_cheque, mnt_tc, mnt_gasto, mnt_anticipo, mnt_otro,
--            version_leida DEFAULT NULL)                                               OPE
--        1 inserts a pending day; 3 changes its remarks and amounts; 2 deletes it with its lines
--        and sheets. 3 and 2 refuse a day not pending or changed since version_leida was read,
--        and raise its version.
--   CALL abc_tmp_hoja_ctrl_det(day, secuencia, codigo_producto, codigo_um, cantidad_venta_um,
--            codigo_vendedor)                                                           OPE
--        writes the line of a sequence (1 to the day's lines + 1).
--   CALL tmp_hoja_ctrl_lineas(day, secuencias[], productos[], unidades[], cantidades[],
--            vendedores[], precia DEFAULT false)                                       OPE
--        the same for many lines at once, as single saves in the arrays' order would; a refusal
--        names its line (DETAIL "línea <n>"). precia: the day priced and its total made too, as
--        tmp_calcula_hoja after it would, each line written once with its figures.
--   CALL tmp_calcula_hoja(day)                                                          OPE
--        prices every line of the day from the list in force on the sale date.
--   CALL tmp_hoja_ctrl_det_elimina(day, secuencia, codigo_producto, codigo_um, version_leida)   OPE
--        deletes a line, moves the later ones up, prices the day again.
--   SELECT * FROM tmp_toma_hoja(day) -> hoja_control                                   OPE
--        the branch's next sheet, recorded for the day (no row: the branch has no counter).
--   CALL tmp_elimina_hoja(day, hoja_control)                                           OPE
--
-- Each of them keeps one plan per statement and connection (plan_cache_mode force_generic_plan: a
-- routine called once per day was otherwise planned again at each of its first calls, and a
-- statement over a day's lines at every call, its arrays making the generic plan look dearer),
-- and goes by key (enable_seqscan off: a plan made while the lines' table was small would scan it
-- whole as it grows).

\set llave_registro 'CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_VENTA'

-- The day a routine works on, locked, checked pending (and, given version_leida, unchanged since
-- then). que names the operation in the refusal ('modificar', 'eliminar').
CREATE OR REPLACE FUNCTION tmp_registro_toma(codigo_empresa bpchar, codigo_sucursal bpchar, fecha_venta date,
                                             que text DEFAULT 'modificar', version_leida integer DEFAULT NULL,
                                             para_borrar boolean DEFAULT false)
    RETURNS TMP_HOJA_CTRL_ENC
    LANGUAGE plpgsql
AS $funcion$
DECLARE
    e TMP_HOJA_CTRL_ENC;
BEGIN
    PERFORM qev_exige_empresa(tmp_registro_toma.codigo_empresa);
    PERFORM gn_exige_permiso('OPE');
    IF tmp_registro_toma.para_borrar THEN
        SELECT * INTO e FROM TMP_HOJA_CTRL_ENC h
         WHERE h.CODIGO_EMPRESA = tmp_registro_toma.codigo_empresa AND h.CODIGO_SUCURSAL = tmp_registro_toma.codigo_sucursal
           AND h.FECHA_VENTA = tmp_registro_toma.fecha_venta
           FOR UPDATE;
    ELSE
        SELECT * INTO e FROM TMP_HOJA_CTRL_ENC h
         WHERE h.CODIGO_EMPRESA = tmp_registro_toma.codigo_empresa AND h.CODIGO_SUCURSAL = tmp_registro_toma.codigo_sucursal
           AND h.FECHA_VENTA = tmp_registro_toma.fecha_venta
           FOR NO KEY UPDATE;
    END IF;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'No existe el registro que desea %', tmp_registro_toma.que USING ERRCODE = 'P0001';
    END IF;
    IF e.ESTADO_VENTA <> 'P' THEN
        RAISE EXCEPTION 'Las ventas que desea % ya estan autorizadas, IMPOSIBLE EFECTUAR LA OPERACION', tmp_registro_toma.que
              USING ERRCODE = 'P0001';
    END IF;
    IF tmp_registro_toma.version_leida IS NOT NULL AND tmp_registro_toma.version_leida <> e.VERSION_REGISTRO THEN
        RAISE EXCEPTION 'El registro de ventas del día % fue modificado por otro usuario, vuelva a leerlo',
              to_char(e.FECHA_VENTA, 'DD/MM/YYYY') USING ERRCODE = 'P0001';
    END IF;
    RETURN e;
END
$funcion$;
COMMENT ON FUNCTION tmp_registro_toma(bpchar, bpchar, date, text, integer, boolean) IS
    'Locks a day of the sales register for a change: it exists, is pending and unchanged since the version read';
REVOKE ALL ON FUNCTION tmp_registro_toma(bpchar, bpchar, date, text, integer, boolean) FROM PUBLIC, qev_usuarios, qev_administradores;

-- The total of a day held by the caller (tmp_registro_toma), made from its lines as they stand, as
-- the lines' totals make it at commit, and written only when it changes; the day then leaves the
-- transaction's list of totals owed (qev_totales_hechos), so the commit has nothing to make for it.
-- One statement where the totals' trigger, fired at once, took two routines with settings of their
-- own, the list read as JSON, a lock statement and the update. A line written after this notes the
-- day again.
CREATE OR REPLACE FUNCTION tmp_registro_total(codigo_empresa bpchar, codigo_sucursal bpchar, fecha_venta date)
    RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa  constant char(5) := tmp_registro_total.codigo_empresa;
    sucursal constant char(5) := tmp_registro_total.codigo_sucursal;
    fecha    constant date := tmp_registro_total.fecha_venta;
BEGIN
    UPDATE TMP_HOJA_CTRL_ENC h SET TOTAL_DET = s.total
      FROM (SELECT coalesce(sum(d.TOTAL_LINEA), 0) AS total FROM TMP_HOJA_CTRL_DET d
             WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = sucursal AND d.FECHA_VENTA = fecha) s
     WHERE h.CODIGO_EMPRESA = empresa AND h.CODIGO_SUCURSAL = sucursal AND h.FECHA_VENTA = fecha
       AND h.TOTAL_DET IS DISTINCT FROM s.total;
    PERFORM qev_totales_hechos('TMP_HOJA_CTRL_DET', json_build_array(empresa, sucursal, fecha));
END
$funcion$;
COMMENT ON FUNCTION tmp_registro_total(bpchar, bpchar, date) IS
    'Makes the total of a day of the sales register held by the caller from its lines';
REVOKE ALL ON FUNCTION tmp_registro_total(bpchar, bpchar, date) FROM PUBLIC, qev_usuarios, qev_administradores;

-- The header save.
CREATE OR REPLACE PROCEDURE abc_tmp_hoja_ctrl_enc(
        modo_abc         integer,
        codigo_empresa   bpchar  DEFAULT NULL,
        codigo_sucursal  bpchar  DEFAULT NULL,
        fecha_venta      date    DEFAULT NULL,
        codigo_bodega    bpchar  DEFAULT NULL,
        obs_dia          varchar DEFAULT NULL,
        tasa_dolar       numeric DEFAULT NULL,
        mnt_efectivo     numeric DEFAULT NULL,
        mnt_cheque       numeric DEFAULT NULL,
        mnt_tc           numeric DEFAULT NULL,
        mnt_gasto        numeric DEFAULT NULL,
        mnt_anticipo     numeric DEFAULT NULL,
        mnt_otro         numeric DEFAULT NULL,
        version_leida    integer DEFAULT NULL)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off
AS $procedimiento$
#variable_conflict use_column
DECLARE
    empresa  constant char(5) := abc_tmp_hoja_ctrl_enc.codigo_empresa;
    sucursal constant char(5) := abc_tmp_hoja_ctrl_enc.codigo_sucursal;
    fecha    constant date := abc_tmp_hoja_ctrl_enc.fecha_venta;
    montos   numeric[] := ARRAY[coalesce(abc_tmp_hoja_ctrl_enc.mnt_efectivo, 0), coalesce(abc_tmp_hoja_ctrl_enc.mnt_cheque, 0),
                                coalesce(abc_tmp_hoja_ctrl_enc.mnt_tc, 0), coalesce(abc_tmp_hoja_ctrl_enc.mnt_gasto, 0),
                                coalesce(abc_tmp_hoja_ctrl_enc.mnt_anticipo, 0), coalesce(abc_tmp_hoja_ctrl_enc.mnt_otro, 0)];
    moneda   char(5);
BEGIN
    PERFORM qev_exige_empresa(empresa);
    PERFORM qev_exige_modo_abc(abc_tmp_hoja_ctrl_enc.modo_abc);

    IF abc_tmp_hoja_ctrl_enc.modo_abc = 2 THEN
        PERFORM tmp_registro_toma(empresa, sucursal, fecha, 'eliminar', abc_tmp_hoja_ctrl_enc.version_leida, true);
        DELETE FROM TMP_HOJA_CTRL_NUM n
         WHERE n.CODIGO_EMPRESA = empresa AND n.CODIGO_SUCURSAL = sucursal AND n.FECHA_VENTA = fecha;
        DELETE FROM TMP_HOJA_CTRL_ENC h
         WHERE h.CODIGO_EMPRESA = empresa AND h.CODIGO_SUCURSAL = sucursal AND h.FECHA_VENTA = fecha;
        RETURN;
    END IF;

    -- A plain expression, not a query: no executor started for it.
    IF 0 > ANY (montos) THEN
        RAISE EXCEPTION 'Los montos del desglose no pueden ser negativos' USING ERRCODE = 'P0001';
    END IF;

    IF abc_tmp_hoja_ctrl_enc.modo_abc = 3 THEN
        PERFORM tmp_registro_toma(empresa, sucursal, fecha, 'modificar', abc_tmp_hoja_ctrl_enc.version_leida);
        UPDATE TMP_HOJA_CTRL_ENC h
           SET OBS_DIA = abc_tmp_hoja_ctrl_enc.obs_dia, MNT_EFECTIVO = montos[1], MNT_CHEQUE = montos[2],
               MNT_TC = montos[3], MNT_GASTO = montos[4], MNT_ANTICIPO = montos[5], MNT_OTRO = montos[6],
               VERSION_REGISTRO = h.VERSION_REGISTRO + 1
         WHERE h.CODIGO_EMPRESA = empresa AND h.CODIGO_SUCURSAL = sucursal AND h.FECHA_VENTA = fecha;
        RETURN;
    END IF;

    PERFORM gn_exige_permiso('OPE');
    IF NOT EXISTS (SELECT FROM IN_BODEGA_SUCURSAL s
                     JOIN IN_BODEGA b ON b.CODIGO_EMPRESA = s.CODIGO_EMPRESA AND b.CODIGO_BODEGA = s.CODIGO_BODEGA
                    WHERE s.CODIGO_EMPRESA = empresa AND s.CODIGO_SUCURSAL = sucursal
                      AND s.CODIGO_BODEGA = abc_tmp_hoja_ctrl_enc.codigo_bodega AND b.ESTADO_BODEGA = 'A') THEN
        RAISE EXCEPTION 'La bodega % no es una bodega activa de la sucursal %',
              coalesce(rtrim(abc_tmp_hoja_ctrl_enc.codigo_bodega), ''), coalesce(rtrim(sucursal), '') USING ERRCODE = 'P0001';
    END IF;
    SELECT m.CODIGO_MONEDA INTO moneda FROM GN_PARAMETRO p
      JOIN GN_MONEDA m ON m.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND m.CODIGO_MONEDA = p.MONEDA_DOLAR
     WHERE p.CODIGO_EMPRESA = empresa;
    IF moneda IS NULL THEN
        RAISE EXCEPTION 'Se detectó que no ha especificado moneda de comparación, no podra registrar ninguna venta hasta que sea definida la moneda de comparación en GENERALES --> PARAMETROS'
              USING ERRCODE = 'P0001';
    END IF;
    IF abc_tmp_hoja_ctrl_enc.tasa_dolar IS NULL OR abc_tmp_hoja_ctrl_enc.tasa_dolar <= 0 THEN
        RAISE EXCEPTION 'La tasa del dólar debe ser mayor que cero' USING ERRCODE = 'P0001';
    END IF;
    IF fecha IS NULL THEN
        RAISE EXCEPTION 'Debe indicar la fecha de venta' USING ERRCODE = 'P0001';
    END IF;
    IF fecha > current_date THEN
        RAISE EXCEPTION 'La fecha de venta % es posterior a la fecha actual', to_char(fecha, 'DD/MM/YYYY') USING ERRCODE = 'P0001';
    END IF;
    PERFORM fa_periodo_facturacion(empresa, fecha);
    INSERT INTO TMP_HOJA_CTRL_ENC (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_VENTA, CODIGO_BODEGA, OBS_DIA, TASA_DOLAR,
                                   MNT_EFECTIVO, MNT_CHEQUE, MNT_TC, MNT_GASTO, MNT_ANTICIPO, MNT_OTRO)
    VALUES (empresa, sucursal, fecha, abc_tmp_hoja_ctrl_enc.codigo_bodega, abc_tmp_hoja_ctrl_enc.obs_dia,
            abc_tmp_hoja_ctrl_enc.tasa_dolar, montos[1], montos[2], montos[3], montos[4], montos[5], montos[6]);
END
$procedimiento$;
COMMENT ON PROCEDURE abc_tmp_hoja_ctrl_enc(integer, bpchar, bpchar, date, bpchar, varchar, numeric, numeric, numeric, numeric,
                                           numeric, numeric, numeric, integer) IS
    'Adds, changes (remarks and breakdown) or deletes a pending day of the sales register';

-- The line saves of a day at once (the window's save of its marked lines): element k of the arrays
-- is the line of sequence secuencias[k], written as that many single saves in the arrays' order
-- would (a sequence up to the day's last replaced, the next one added; a sequence given twice, the
-- later one stays). The first refusal in that order is raised with its place in the arrays (DETAIL
-- "línea <n>", from 1). The day is taken once, and the lines are looked up, checked, replaced and
-- added by a statement each for all of them (no step runs once per line): the lines' guard and totals
-- run once per save. With precia (the window's save) the day is also priced, as tmp_calcula_hoja
-- after the saves would, before anything is written, so a line is written once with its figures
-- rather than written and then priced; a line without a price is refused then, and the day's
-- total is made before the call returns. The parameter came later: the older signature goes.
DROP PROCEDURE IF EXISTS tmp_hoja_ctrl_lineas(bpchar, bpchar, date, integer[], bpchar[], bpchar[], numeric[], bpchar[]);
CREATE OR REPLACE PROCEDURE tmp_hoja_ctrl_lineas(
        codigo_empresa  bpchar,
        codigo_sucursal bpchar,
        fecha_venta     date,
        secuencias      integer[],
        productos       bpchar[],
        unidades        bpchar[],
        cantidades      numeric[],
        vendedores      bpchar[],
        precia          boolean DEFAULT false)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off
AS $procedimiento$
#variable_conflict use_column
DECLARE
    empresa  constant char(5) := tmp_hoja_ctrl_lineas.codigo_empresa;
    sucursal constant char(5) := tmp_hoja_ctrl_lineas.codigo_sucursal;
    fecha    constant date := tmp_hoja_ctrl_lineas.fecha_venta;
    antes    integer;
    ultima   integer;
    texto    text;
    l        record;
    -- Element k of the arrays, looked up: its unit factor and its salesperson as the catalogue
    -- spells it (Null: none).
    a_factor numeric[];
    a_vend   char(5)[];
    -- With precia: the day's lines as the saves leave them, priced, and those written (escritas).
    escritas record;
BEGIN
    PERFORM tmp_registro_toma(empresa, sucursal, fecha);
    -- A plain expression, not a query: no executor started for it.
    IF coalesce(cardinality(tmp_hoja_ctrl_lineas.secuencias), 0) <> coalesce(cardinality(tmp_hoja_ctrl_lineas.productos), 0)
       OR coalesce(cardinality(tmp_hoja_ctrl_lineas.productos), 0) <> coalesce(cardinality(tmp_hoja_ctrl_lineas.unidades), 0)
       OR coalesce(cardinality(tmp_hoja_ctrl_lineas.unidades), 0) <> coalesce(cardinality(tmp_hoja_ctrl_lineas.cantidades), 0)
       OR coalesce(cardinality(tmp_hoja_ctrl_lineas.cantidades), 0) <> coalesce(cardinality(tmp_hoja_ctrl_lineas.vendedores), 0) THEN
        RAISE EXCEPTION 'Las listas de secuencias, productos, unidades, cantidades y vendedores deben tener el mismo largo'
              USING ERRCODE = 'P0001';
    END IF;
    -- The day's line count: the sequences run from 1 without gaps, so the last one, read from the
    -- key's end.
    SELECT d.SECUENCIA INTO antes FROM TMP_HOJA_CTRL_DET d
     WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = sucursal AND d.FECHA_VENTA = fecha
     ORDER BY d.SECUENCIA DESC LIMIT 1;
    antes := coalesce(antes, 0);
    -- Each element's unit factor by its key, and its salesperson, in one statement. The salesperson
    -- is matched as typed (any case, spaces around) over the company's salespeople: each text given
    -- is looked up once, however many lines name it (a day's lines mostly name one or two).
    SELECT array_agg(u.factor ORDER BY x.i), array_agg(v.vendedor ORDER BY x.i)
      INTO a_factor, a_vend
      FROM unnest(tmp_hoja_ctrl_lineas.productos, tmp_hoja_ctrl_lineas.unidades, tmp_hoja_ctrl_lineas.vendedores)
           WITH ORDINALITY x(producto, um, dado, i)
      LEFT JOIN LATERAL (SELECT u.FACTOR_CONVERSION AS factor FROM IN_PRODUCTO_UM u
                          WHERE u.CODIGO_EMPRESA = empresa AND u.CODIGO_PRODUCTO = x.producto AND u.CODIGO_UM = x.um
                          LIMIT 1) u ON true
      LEFT JOIN (SELECT k.dado,
                        (SELECT v.CODIGO_VENDEDOR FROM GN_VENDEDOR v
                          WHERE v.CODIGO_EMPRESA = empresa AND upper(rtrim(v.CODIGO_VENDEDOR)) = upper(btrim(k.dado))
                          ORDER BY v.CODIGO_VENDEDOR LIMIT 1) AS vendedor
                   FROM (SELECT DISTINCT y.dado FROM unnest(tmp_hoja_ctrl_lineas.vendedores) y(dado)) k) v
             ON v.dado = x.dado;
    -- The refusals in a single save's order: of the elements that break a rule, the first is
    -- refused (the loop raises for the one row it gets). A sequence may go one past the day's last
    -- as the earlier elements leave it.
    FOR l IN
        SELECT x.*
          FROM (SELECT x.i, x.sec, x.producto, x.um, x.cantidad, x.factor, x.vendedor,
                       greatest(antes, max(x.sec) OVER (ORDER BY x.i ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING))
                       AS lineas
                  FROM unnest(tmp_hoja_ctrl_lineas.secuencias, tmp_hoja_ctrl_lineas.productos,
                              tmp_hoja_ctrl_lineas.unidades, tmp_hoja_ctrl_lineas.cantidades, a_factor, a_vend)
                       WITH ORDINALITY x(sec, producto, um, cantidad, factor, vendedor, i)) x
         WHERE x.sec IS NULL OR x.sec < 1 OR x.sec > x.lineas + 1 OR x.cantidad IS NULL OR x.cantidad <= 0
            OR x.factor IS NULL OR x.factor = 0 OR x.vendedor IS NULL
         ORDER BY x.i
         LIMIT 1
    LOOP
        IF l.sec IS NULL OR l.sec < 1 OR l.sec > l.lineas + 1 THEN
            RAISE EXCEPTION 'La secuencia % no es válida para el día %', coalesce(l.sec::text, ''), to_char(fecha, 'DD/MM/YYYY')
                  USING ERRCODE = 'P0001', DETAIL = format('línea %s', l.i);
        END IF;
        IF l.cantidad IS NULL OR l.cantidad <= 0 THEN
            RAISE EXCEPTION 'La cantidad debe ser mayor que cero' USING ERRCODE = 'P0001', DETAIL = format('línea %s', l.i);
        END IF;
        IF l.factor IS NULL OR l.factor = 0 THEN
            -- Refused with the unit's own message, and the line's place.
            BEGIN
                PERFORM in_factor(empresa, l.producto, l.um);
            EXCEPTION WHEN raise_exception THEN
                GET STACKED DIAGNOSTICS texto = MESSAGE_TEXT;
                RAISE EXCEPTION '%', texto USING ERRCODE = 'P0001', DETAIL = format('línea %s', l.i);
            END;
        END IF;
        RAISE EXCEPTION 'El vendedor que ha especificado no existe' USING ERRCODE = 'P0001', DETAIL = format('línea %s', l.i);
    END LOOP;
    IF tmp_hoja_ctrl_lineas.precia THEN
        -- The day as the saves leave it (the sequences after the day's last run on without gaps),
        -- priced before it is written, so that each line is written once: the lines saved and those
        -- whose figures change are updated, the new ones inserted with theirs. Each line with the
        -- figures it is left with: its own when not priced (a product not found). The first line
        -- without a price, in sequence order, is refused before anything is written. One statement:
        -- the day's lines are sorted once (n), and only the four columns the pricing takes are
        -- gathered into arrays for it; a day without lines is not priced.
        WITH k AS MATERIALIZED (
            SELECT DISTINCT ON (x.sec) x.*
              FROM unnest(tmp_hoja_ctrl_lineas.secuencias, tmp_hoja_ctrl_lineas.productos, tmp_hoja_ctrl_lineas.unidades,
                          tmp_hoja_ctrl_lineas.cantidades, a_factor, a_vend)
                   WITH ORDINALITY x(sec, producto, um, cantidad, factor, vendedor, i)
             ORDER BY x.sec, x.i DESC
        ), y AS MATERIALIZED (
            SELECT y.*, row_number() OVER (ORDER BY y.sec) AS n
              FROM (SELECT d.SECUENCIA AS sec, coalesce(k.producto, d.CODIGO_PRODUCTO) AS pro, coalesce(k.um, d.CODIGO_UM) AS um,
                           coalesce(k.vendedor, d.CODIGO_VENDEDOR) AS ven, coalesce(k.cantidad, d.CANTIDAD_VENTA_UM) AS q,
                           CASE WHEN k.sec IS NULL THEN d.CANTIDAD_ST ELSE round(k.cantidad * k.factor, 5) END AS st,
                           k.sec IS NOT NULL AS escrita, d.PRECIO_VENTA AS pre, d.VALOR_BRUTO AS bru, d.VALOR_DESCUENTO AS des,
                           d.VALOR_NETO AS net, d.VALOR_IVA AS iva, d.TOTAL_LINEA AS tot
                      FROM (SELECT d.* FROM TMP_HOJA_CTRL_DET d
                             WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = sucursal AND d.FECHA_VENTA = fecha
                             ORDER BY d.SECUENCIA OFFSET 0) d
                      LEFT JOIN k ON k.sec = d.SECUENCIA
                    UNION ALL
                    SELECT k.sec, k.producto, k.um, k.vendedor, k.cantidad, round(k.cantidad * k.factor, 5), true, NULL, NULL,
                           NULL, NULL, NULL, NULL
                      FROM k
                     WHERE k.sec > antes) y
        ), a AS (
            SELECT array_agg(y.pro ORDER BY y.n) AS pro, array_agg(y.um ORDER BY y.n) AS um, array_agg(y.q ORDER BY y.n) AS q,
                   array_agg(y.st ORDER BY y.n) AS st
              FROM y
        )
        SELECT count(*) AS lineas, (array_agg(y.error ORDER BY y.sec) FILTER (WHERE y.error IS NOT NULL))[1] AS error,
               bool_or(y.sec <= antes AND y.escribe) AS cambian, bool_or(y.sec > antes) AS nuevas,
               array_agg(y.sec) FILTER (WHERE y.escribe) AS sec, array_agg(y.pro) FILTER (WHERE y.escribe) AS pro,
               array_agg(y.um) FILTER (WHERE y.escribe) AS um, array_agg(y.ven) FILTER (WHERE y.escribe) AS ven,
               array_agg(y.q) FILTER (WHERE y.escribe) AS q, array_agg(y.st) FILTER (WHERE y.escribe) AS st,
               array_agg(y.pre) FILTER (WHERE y.escribe) AS pre, array_agg(y.bru) FILTER (WHERE y.escribe) AS bru,
               array_agg(y.des) FILTER (WHERE y.escribe) AS des, array_agg(y.net) FILTER (WHERE y.escribe) AS net,
               array_agg(y.iva) FILTER (WHERE y.escribe) AS iva, array_agg(y.tot) FILTER (WHERE y.escribe) AS tot
          INTO escritas
          FROM (SELECT y.sec, y.pro, y.um, y.ven, y.q, y.st, n.*,
                       y.escrita OR y.sec > antes
                       OR (y.pre, y.bru, y.des, y.net, y.iva, y.tot) IS DISTINCT FROM (n.pre, n.bru, n.des, n.net, n.iva, n.tot)
                       AS escribe
                  FROM y
                  LEFT JOIN (SELECT p.* FROM a CROSS JOIN LATERAL tmp_precios_lineas(empresa, sucursal, fecha, a.pro, a.um, a.q, a.st) p
                              WHERE a.pro IS NOT NULL) p ON p.i = y.n
                 CROSS JOIN LATERAL (SELECT CASE WHEN p.i IS NULL THEN y.pre ELSE p.precio_venta END AS pre,
                                            CASE WHEN p.i IS NULL THEN y.bru ELSE p.valor_bruto END AS bru,
                                            CASE WHEN p.i IS NULL THEN y.des ELSE p.valor_descuento END AS des,
                                            CASE WHEN p.i IS NULL THEN y.net ELSE p.valor_neto END AS net,
                                            CASE WHEN p.i IS NULL THEN y.iva ELSE p.valor_iva END AS iva,
                                            CASE WHEN p.i IS NULL THEN y.tot ELSE p.total_linea END AS tot, p.error) n) y;
        IF escritas.lineas = 0 THEN
            RETURN;
        END IF;
        IF escritas.error IS NOT NULL THEN
            RAISE EXCEPTION '%', escritas.error USING ERRCODE = 'P0001';
        END IF;
        IF escritas.cambian THEN
            UPDATE TMP_HOJA_CTRL_DET d
               SET CODIGO_PRODUCTO = x.pro, CODIGO_UM = x.um, CODIGO_VENDEDOR = x.ven, CANTIDAD_VENTA_UM = x.q,
                   CANTIDAD_ST = x.st, PRECIO_VENTA = x.pre, VALOR_BRUTO = x.bru, VALOR_DESCUENTO = x.des,
                   VALOR_NETO = x.net, VALOR_IVA = x.iva, TOTAL_LINEA = x.tot
              FROM unnest(escritas.sec, escritas.pro, escritas.um, escritas.ven, escritas.q, escritas.st, escritas.pre,
                          escritas.bru, escritas.des, escritas.net, escritas.iva, escritas.tot)
                   x(sec, pro, um, ven, q, st, pre, bru, des, net, iva, tot)
             WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = sucursal AND d.FECHA_VENTA = fecha
               AND d.SECUENCIA = x.sec AND x.sec <= antes;
        END IF;
        IF escritas.nuevas THEN
            INSERT INTO TMP_HOJA_CTRL_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_VENTA, SECUENCIA, CODIGO_PRODUCTO, CODIGO_UM,
                                           CODIGO_VENDEDOR, CANTIDAD_VENTA_UM, CANTIDAD_ST, PRECIO_VENTA, VALOR_BRUTO,
                                           VALOR_DESCUENTO, VALOR_NETO, VALOR_IVA, TOTAL_LINEA)
            SELECT empresa, sucursal, fecha, x.sec, x.pro, x.um, x.ven, x.q, x.st, x.pre, x.bru, x.des, x.net, x.iva, x.tot
              FROM unnest(escritas.sec, escritas.pro, escritas.um, escritas.ven, escritas.q, escritas.st, escritas.pre,
                          escritas.bru, escritas.des, escritas.net, escritas.iva, escritas.tot)
                   x(sec, pro, um, ven, q, st, pre, bru, des, net, iva, tot)
             WHERE x.sec > antes
             ORDER BY x.sec;
        END IF;
        -- The day's total now, as tmp_calcula_hoja makes it.
        PERFORM tmp_registro_total(empresa, sucursal, fecha);
        RETURN;
    END IF;

    -- One line per sequence, its last element. The key is deferrable: no ON CONFLICT on it. The
    -- sequences up to the day's last exist.
    ultima := greatest(antes, (SELECT max(s) FROM unnest(tmp_hoja_ctrl_lineas.secuencias) s));
    IF EXISTS (SELECT FROM unnest(tmp_hoja_ctrl_lineas.secuencias) s WHERE s <= antes) THEN
        UPDATE TMP_HOJA_CTRL_DET d
           SET CODIGO_PRODUCTO = k.producto, CODIGO_UM = k.um, CODIGO_VENDEDOR = k.vendedor, CANTIDAD_VENTA_UM = k.cantidad,
               CANTIDAD_ST = round(k.cantidad * k.factor, 5)
          FROM (SELECT DISTINCT ON (x.sec) x.*
                  FROM unnest(tmp_hoja_ctrl_lineas.secuencias, tmp_hoja_ctrl_lineas.productos,
                              tmp_hoja_ctrl_lineas.unidades, tmp_hoja_ctrl_lineas.cantidades, a_factor, a_vend)
                       WITH ORDINALITY x(sec, producto, um, cantidad, factor, vendedor, i)
                 WHERE x.sec <= antes
                 ORDER BY x.sec, x.i DESC) k
         WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = sucursal AND d.FECHA_VENTA = fecha AND d.SECUENCIA = k.sec;
    END IF;
    IF ultima > antes THEN
        INSERT INTO TMP_HOJA_CTRL_DET (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_VENTA, SECUENCIA, CODIGO_PRODUCTO, CODIGO_UM,
                                       CODIGO_VENDEDOR, CANTIDAD_VENTA_UM, CANTIDAD_ST)
        SELECT empresa, sucursal, fecha, k.sec, k.producto, k.um, k.vendedor, k.cantidad, round(k.cantidad * k.factor, 5)
          FROM (SELECT DISTINCT ON (x.sec) x.*
                  FROM unnest(tmp_hoja_ctrl_lineas.secuencias, tmp_hoja_ctrl_lineas.productos,
                              tmp_hoja_ctrl_lineas.unidades, tmp_hoja_ctrl_lineas.cantidades, a_factor, a_vend)
                       WITH ORDINALITY x(sec, producto, um, cantidad, factor, vendedor, i)
                 WHERE x.sec > antes
                 ORDER BY x.sec, x.i DESC) k
         ORDER BY k.sec;
    END IF;
END
$procedimiento$;
COMMENT ON PROCEDURE tmp_hoja_ctrl_lineas(bpchar, bpchar, date, integer[], bpchar[], bpchar[], numeric[], bpchar[], boolean) IS
    'Writes the lines of given sequences of a pending day of the sales register at once, as single saves in that order; with precia, the day priced too';

-- A line save: the line of a sequence replaced, or the next one added (the save of one line above).
CREATE OR REPLACE PROCEDURE abc_tmp_hoja_ctrl_det(
        codigo_empresa     bpchar,
        codigo_sucursal    bpchar,
        fecha_venta        date,
        secuencia          integer,
        codigo_producto    bpchar,
        codigo_um          bpchar,
        cantidad_venta_um  numeric,
        codigo_vendedor    bpchar)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $procedimiento$
BEGIN
    CALL tmp_hoja_ctrl_lineas(abc_tmp_hoja_ctrl_det.codigo_empresa, abc_tmp_hoja_ctrl_det.codigo_sucursal,
                              abc_tmp_hoja_ctrl_det.fecha_venta, ARRAY[abc_tmp_hoja_ctrl_det.secuencia],
                              ARRAY[abc_tmp_hoja_ctrl_det.codigo_producto], ARRAY[abc_tmp_hoja_ctrl_det.codigo_um],
                              ARRAY[abc_tmp_hoja_ctrl_det.cantidad_venta_um], ARRAY[abc_tmp_hoja_ctrl_det.codigo_vendedor]);
END
$procedimiento$;
COMMENT ON PROCEDURE abc_tmp_hoja_ctrl_det(bpchar, bpchar, date, integer, bpchar, bpchar, numeric, bpchar) IS
    'Writes the line of a sequence of a pending day of the sales register';

-- The figures of lines of a day priced from the branch's list in force on the sale date in the base
-- currency: the level is the branch's (by quantity when the company prices by quantity), VAT at the
-- standard rate unless the product is exempt, less the product's discount. One row per element of
-- the arrays (i, from 1) whose product exists; error holds the refusal of a line without a price
-- (its figures Null); bien, whether the product is goods (its type not a service), read with the
-- product for the authorisation's stock. The parameters and the list are read once, each product by
-- its key. The column bien came later: the older result goes.
DO $cambio$
BEGIN
    IF pg_get_function_result(to_regprocedure('tmp_precios_lineas(bpchar, bpchar, date, bpchar[], bpchar[], numeric[], numeric[])'))
       NOT LIKE '%bien boolean%' THEN
        DROP FUNCTION tmp_precios_lineas(bpchar, bpchar, date, bpchar[], bpchar[], numeric[], numeric[]);
    END IF;
END
$cambio$;
CREATE OR REPLACE FUNCTION tmp_precios_lineas(codigo_empresa bpchar, codigo_sucursal bpchar, fecha_venta date,
                                              productos bpchar[], unidades bpchar[], cantidades numeric[],
                                              cantidades_st numeric[])
    RETURNS TABLE (i integer, precio_venta numeric, valor_bruto numeric, valor_descuento numeric, valor_neto numeric,
                   valor_iva numeric, total_linea numeric, error text, bien boolean)
    LANGUAGE plpgsql SET search_path = public, pg_temp
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa  constant char(5) := tmp_precios_lineas.codigo_empresa;
    sucursal constant char(5) := tmp_precios_lineas.codigo_sucursal;
    k        record;
BEGIN
    SELECT g.MONEDA_BASE AS base, p.CANT_BASE_DE_PRECIO AS base_q, c.CODIGO_NIVEL_PRECIO AS nivel,
           coalesce(t.PORCENTAJE_IMPUESTO, 0) AS iva
      INTO k
      FROM (SELECT 1) x
      LEFT JOIN GN_PARAMETRO g ON g.CODIGO_EMPRESA = empresa
      LEFT JOIN IN_PARAMETRO p ON p.CODIGO_EMPRESA = empresa
      LEFT JOIN TMP_CORR_HOJA_VTA c ON c.CODIGO_EMPRESA = empresa AND c.CODIGO_SUCURSAL = sucursal
      LEFT JOIN FA_PARAMETRO f ON f.CODIGO_EMPRESA = empresa
      LEFT JOIN GN_IMPUESTO t ON t.CODIGO_EMPRESA = empresa AND t.CODIGO_IMPUESTO = f.IMPUESTO_IVA;
    IF k.nivel IS NULL AND coalesce(k.base_q, 'N') <> 'S' THEN
        RAISE EXCEPTION 'La sucursal % no tiene nivel de precio para el registro de ventas', rtrim(sucursal) USING ERRCODE = 'P0001';
    END IF;
    RETURN QUERY
    SELECT p.i, round(c.valor_total / x.cantidad, 4), c.valor_bruto, c.valor_descuento_p + c.valor_descuento_c, c.valor_neto,
           c.valor_iva, c.valor_total, p.error, coalesce(pr.TIPO_PRODUCTO <> 'S', false)
      FROM fa_precios(empresa, sucursal, k.base, k.nivel, tmp_precios_lineas.productos, tmp_precios_lineas.unidades,
                      tmp_precios_lineas.cantidades_st, NULL, tmp_precios_lineas.fecha_venta) p
      JOIN unnest(tmp_precios_lineas.productos, tmp_precios_lineas.cantidades) WITH ORDINALITY x(producto, cantidad, n)
        ON x.n = p.i
     CROSS JOIN LATERAL (SELECT pr.EXENTO_IVA, pr.DESCUENTO_PRODUCTO, t.DECIMAL_EN_PRECIO, t.TIPO_PRODUCTO
                           FROM IN_PRODUCTO pr
                           LEFT JOIN IN_TIPO_PRODUCTO t ON t.CODIGO_EMPRESA = pr.CODIGO_EMPRESA
                                                       AND t.CODIGO_TIPO_PROD = pr.CODIGO_TIPO_PROD
                          WHERE pr.CODIGO_EMPRESA = empresa AND pr.CODIGO_PRODUCTO = x.producto
                          -- By its key, line by line (not the company's whole catalogue hashed).
                          LIMIT 1) pr
      LEFT JOIN LATERAL qev_linea_calcula(x.cantidad, p.precio, p.iva_en_precio, k.iva,
                                          CASE WHEN pr.EXENTO_IVA = 'S' THEN 0 ELSE k.iva END,
                                          coalesce(pr.DESCUENTO_PRODUCTO, 0), 0, pr.DECIMAL_EN_PRECIO, pr.EXENTO_IVA = 'S') c
             ON p.error IS NULL;
END
$funcion$;
COMMENT ON FUNCTION tmp_precios_lineas(bpchar, bpchar, date, bpchar[], bpchar[], numeric[], numeric[]) IS
    'The figures of lines of a day of the sales register priced from the list in force on its date, in the base currency';
REVOKE ALL ON FUNCTION tmp_precios_lineas(bpchar, bpchar, date, bpchar[], bpchar[], numeric[], numeric[])
    FROM PUBLIC, qev_usuarios, qev_administradores;

-- Prices every line of a day held by the caller (tmp_precios_lineas). The first line without a
-- price, in sequence order, is refused; otherwise only the lines whose figures change are written,
-- and none when none changes (an update of no row still runs the lines' statement triggers).
-- What the authorisation needs of the day's lines and products comes out of the same reads:
-- lineas, the day's line count; con_bienes, whether a line sells goods; bienes_*, what the goods
-- lines sell per product and unit in that order, those with a quantity in stock units above zero
-- (Null: none). These came later: the older result goes.
DO $cambio$
BEGIN
    IF pg_get_function_result(to_regprocedure('tmp_precia_dia(bpchar, bpchar, date)')) = 'void' THEN
        DROP FUNCTION tmp_precia_dia(bpchar, bpchar, date);
    END IF;
END
$cambio$;
CREATE OR REPLACE FUNCTION tmp_precia_dia(codigo_empresa bpchar, codigo_sucursal bpchar, fecha_venta date,
                                          OUT lineas integer, OUT con_bienes boolean, OUT bienes_pro char(30)[],
                                          OUT bienes_um char(5)[], OUT bienes_q_um numeric[], OUT bienes_q_st numeric[])
    LANGUAGE plpgsql SET search_path = public, pg_temp
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa  constant char(5) := tmp_precia_dia.codigo_empresa;
    sucursal constant char(5) := tmp_precia_dia.codigo_sucursal;
    fecha    constant date := tmp_precia_dia.fecha_venta;
    l        record;
    c        record;
BEGIN
    -- Read by the day's key in its order: the lines' narrower indexes match the company alone. The
    -- lines come as one array of rows (filas) beside the four columns the pricing takes: an ordered
    -- aggregate sorts the lines once for each column it makes.
    SELECT array_agg(x.d ORDER BY x.sec) AS filas, array_agg(x.pro ORDER BY x.sec) AS pro, array_agg(x.um ORDER BY x.sec) AS um,
           array_agg(x.q ORDER BY x.sec) AS q, array_agg(x.st ORDER BY x.sec) AS st
      INTO l
      FROM (SELECT d, d.SECUENCIA AS sec, d.CODIGO_PRODUCTO AS pro, d.CODIGO_UM AS um, d.CANTIDAD_VENTA_UM AS q,
                   d.CANTIDAD_ST AS st
              FROM TMP_HOJA_CTRL_DET d
             WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = sucursal AND d.FECHA_VENTA = fecha
             ORDER BY d.SECUENCIA OFFSET 0) x;
    lineas := coalesce(cardinality(l.filas), 0);
    con_bienes := false;
    IF l.filas IS NULL THEN
        RETURN;
    END IF;
    -- The figures compared as numbers (a stored figure keeps its column's scale).
    SELECT (array_agg(p.error ORDER BY p.i) FILTER (WHERE p.error IS NOT NULL))[1] AS error,
           array_agg(x.sec) FILTER (WHERE x.cambia) AS sec, array_agg(p.precio_venta) FILTER (WHERE x.cambia) AS pre,
           array_agg(p.valor_bruto) FILTER (WHERE x.cambia) AS bru, array_agg(p.valor_descuento) FILTER (WHERE x.cambia) AS des,
           array_agg(p.valor_neto) FILTER (WHERE x.cambia) AS net, array_agg(p.valor_iva) FILTER (WHERE x.cambia) AS iva,
           array_agg(p.total_linea) FILTER (WHERE x.cambia) AS tot,
           coalesce(bool_or(p.bien), false) AS con_bienes, array_agg(y.pro) FILTER (WHERE p.bien) AS b_pro,
           array_agg(y.um) FILTER (WHERE p.bien) AS b_um, array_agg(y.q) FILTER (WHERE p.bien) AS b_q,
           array_agg(y.st) FILTER (WHERE p.bien) AS b_st
      INTO c
      FROM tmp_precios_lineas(empresa, sucursal, fecha, l.pro, l.um, l.q, l.st) p
      JOIN (SELECT y.ordinality AS n, y.SECUENCIA AS sec, y.CODIGO_PRODUCTO AS pro, y.CODIGO_UM AS um, y.CANTIDAD_VENTA_UM AS q,
                   y.CANTIDAD_ST AS st, y.PRECIO_VENTA AS pre, y.VALOR_BRUTO AS bru, y.VALOR_DESCUENTO AS des,
                   y.VALOR_NETO AS net, y.VALOR_IVA AS iva, y.TOTAL_LINEA AS tot
              FROM unnest(l.filas) WITH ORDINALITY y) y
        ON y.n = p.i
     CROSS JOIN LATERAL (SELECT y.sec, p.error IS NULL AND (y.pre, y.bru, y.des, y.net, y.iva, y.tot)
                                IS DISTINCT FROM (p.precio_venta, p.valor_bruto, p.valor_descuento, p.valor_neto, p.valor_iva,
                                                  p.total_linea) AS cambia) x;
    IF c.error IS NOT NULL THEN
        RAISE EXCEPTION '%', c.error USING ERRCODE = 'P0001';
    END IF;
    IF c.sec IS NOT NULL THEN
        UPDATE TMP_HOJA_CTRL_DET d
           SET PRECIO_VENTA = x.pre, VALOR_BRUTO = x.bru, VALOR_DESCUENTO = x.des, VALOR_NETO = x.net, VALOR_IVA = x.iva,
               TOTAL_LINEA = x.tot
          FROM unnest(c.sec, c.pre, c.bru, c.des, c.net, c.iva, c.tot) x(sec, pre, bru, des, net, iva, tot)
         WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = sucursal AND d.FECHA_VENTA = fecha
           AND d.SECUENCIA = x.sec;
    END IF;
    con_bienes := c.con_bienes;
    IF con_bienes THEN
        SELECT array_agg(g.pro ORDER BY g.pro, g.um), array_agg(g.um ORDER BY g.pro, g.um),
               array_agg(g.q_um ORDER BY g.pro, g.um), array_agg(g.q_st ORDER BY g.pro, g.um)
          INTO bienes_pro, bienes_um, bienes_q_um, bienes_q_st
          FROM (SELECT x.pro, x.um, sum(x.q) AS q_um, sum(x.st) AS q_st
                  FROM unnest(c.b_pro, c.b_um, c.b_q, c.b_st) x(pro, um, q, st)
                 GROUP BY x.pro, x.um) g
         WHERE g.q_st > 0;
    END IF;
END
$funcion$;
COMMENT ON FUNCTION tmp_precia_dia(bpchar, bpchar, date) IS
    'Prices the lines of a day of the sales register from the list in force on its date, in the base currency; the day''s goods per product and unit';
REVOKE ALL ON FUNCTION tmp_precia_dia(bpchar, bpchar, date) FROM PUBLIC, qev_usuarios, qev_administradores;

CREATE OR REPLACE PROCEDURE tmp_calcula_hoja(codigo_empresa bpchar, codigo_sucursal bpchar, fecha_venta date)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off
AS $procedimiento$
BEGIN
    PERFORM tmp_registro_toma(tmp_calcula_hoja.codigo_empresa, tmp_calcula_hoja.codigo_sucursal, tmp_calcula_hoja.fecha_venta);
    PERFORM tmp_precia_dia(tmp_calcula_hoja.codigo_empresa, tmp_calcula_hoja.codigo_sucursal, tmp_calcula_hoja.fecha_venta);
    -- The day's total now, with this routine's plans, rather than at commit (a line saved after
    -- this makes it again at commit).
    PERFORM tmp_registro_total(tmp_calcula_hoja.codigo_empresa, tmp_calcula_hoja.codigo_sucursal, tmp_calcula_hoja.fecha_venta);
END
$procedimiento$;
COMMENT ON PROCEDURE tmp_calcula_hoja(bpchar, bpchar, date) IS
    'Prices every line of a pending day of the sales register';

-- Deletes a line as the window showed it: the line of that sequence must still be that product
-- and unit. The later lines move up in one statement (the key is deferrable).
CREATE OR REPLACE PROCEDURE tmp_hoja_ctrl_det_elimina(codigo_empresa bpchar, codigo_sucursal bpchar, fecha_venta date,
                                                      secuencia integer, codigo_producto bpchar, codigo_um bpchar,
                                                      version_leida integer DEFAULT NULL)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off
AS $procedimiento$
#variable_conflict use_column
DECLARE
    empresa  constant char(5) := tmp_hoja_ctrl_det_elimina.codigo_empresa;
    sucursal constant char(5) := tmp_hoja_ctrl_det_elimina.codigo_sucursal;
    fecha    constant date := tmp_hoja_ctrl_det_elimina.fecha_venta;
    sec      constant integer := tmp_hoja_ctrl_det_elimina.secuencia;
BEGIN
    PERFORM tmp_registro_toma(empresa, sucursal, fecha, 'modificar', tmp_hoja_ctrl_det_elimina.version_leida);
    DELETE FROM TMP_HOJA_CTRL_DET d
     WHERE d.CODIGO_EMPRESA = empresa AND d.CODIGO_SUCURSAL = sucursal AND d.FECHA_VENTA = fecha AND d.SECUENCIA = sec
       AND d.CODIGO_PRODUCTO = tmp_hoja_ctrl_det_elimina.codigo_producto AND d.CODIGO_UM = tmp_hoja_ctrl_det_elimina.codigo_um;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La línea % del registro cambió, vuelva a leerlo', coalesce(sec::text, '') USING ERRCODE = 'P0001';
    END IF;
    -- The later lines found by the day's key in its order (the lines' narrower indexes match the
    -- company alone, and a plan kept from the connection's first days would read all its lines),
    -- then moved by their row addresses, read under the day's lock.
    UPDATE TMP_HOJA_CTRL_DET d SET SECUENCIA = d.SECUENCIA - 1
      FROM (SELECT l.ctid AS fila FROM TMP_HOJA_CTRL_DET l
             WHERE l.CODIGO_EMPRESA = empresa AND l.CODIGO_SUCURSAL = sucursal AND l.FECHA_VENTA = fecha AND l.SECUENCIA > sec
             ORDER BY l.SECUENCIA OFFSET 0) x
     WHERE d.ctid = x.fila;
    UPDATE TMP_HOJA_CTRL_ENC h SET VERSION_REGISTRO = h.VERSION_REGISTRO + 1
     WHERE h.CODIGO_EMPRESA = empresa AND h.CODIGO_SUCURSAL = sucursal AND h.FECHA_VENTA = fecha;
    PERFORM tmp_precia_dia(empresa, sucursal, fecha);
END
$procedimiento$;
COMMENT ON PROCEDURE tmp_hoja_ctrl_det_elimina(bpchar, bpchar, date, integer, bpchar, bpchar, integer) IS
    'Deletes a line of a pending day of the sales register and moves the later ones up';

-- A day that exists must be pending for its sheets to change (a sheet may precede its day).
CREATE OR REPLACE FUNCTION tmp_hoja_exige_pendiente(codigo_empresa bpchar, codigo_sucursal bpchar, fecha_venta date)
    RETURNS void
    LANGUAGE plpgsql
AS $funcion$
DECLARE
    estado char(1);
BEGIN
    PERFORM qev_exige_empresa(tmp_hoja_exige_pendiente.codigo_empresa);
    PERFORM gn_exige_permiso('OPE');
    SELECT h.ESTADO_VENTA INTO estado FROM TMP_HOJA_CTRL_ENC h
     WHERE h.CODIGO_EMPRESA = tmp_hoja_exige_pendiente.codigo_empresa
       AND h.CODIGO_SUCURSAL = tmp_hoja_exige_pendiente.codigo_sucursal AND h.FECHA_VENTA = tmp_hoja_exige_pendiente.fecha_venta
       FOR SHARE;
    IF FOUND AND estado <> 'P' THEN
        RAISE EXCEPTION 'Las ventas que desea modificar ya estan autorizadas, IMPOSIBLE EFECTUAR LA OPERACION' USING ERRCODE = 'P0001';
    END IF;
END
$funcion$;
COMMENT ON FUNCTION tmp_hoja_exige_pendiente(bpchar, bpchar, date) IS
    'Refuses a change of the sheets of a day of the sales register that exists and is not pending';
REVOKE ALL ON FUNCTION tmp_hoja_exige_pendiente(bpchar, bpchar, date) FROM PUBLIC, qev_usuarios, qev_administradores;

-- The branch's next sheet for a day: the counter raised and read in one statement (its row lock
-- orders two takers), then the sheet recorded. No counter row: no row.
CREATE OR REPLACE FUNCTION tmp_toma_hoja(codigo_empresa bpchar, codigo_sucursal bpchar, fecha_venta date)
    RETURNS TABLE (hoja_control integer)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off
AS $funcion$
#variable_conflict use_column
DECLARE
    hoja integer;
BEGIN
    PERFORM tmp_hoja_exige_pendiente(tmp_toma_hoja.codigo_empresa, tmp_toma_hoja.codigo_sucursal, tmp_toma_hoja.fecha_venta);
    UPDATE TMP_CORR_HOJA_VTA c SET ULTIMA_HOJA_CTRL = c.ULTIMA_HOJA_CTRL + 1
     WHERE c.CODIGO_EMPRESA = tmp_toma_hoja.codigo_empresa AND c.CODIGO_SUCURSAL = tmp_toma_hoja.codigo_sucursal
    RETURNING c.ULTIMA_HOJA_CTRL INTO hoja;
    IF hoja IS NULL THEN
        RETURN;
    END IF;
    INSERT INTO TMP_HOJA_CTRL_NUM (CODIGO_EMPRESA, CODIGO_SUCURSAL, FECHA_VENTA, HOJA_CONTROL)
    VALUES (tmp_toma_hoja.codigo_empresa, tmp_toma_hoja.codigo_sucursal, tmp_toma_hoja.fecha_venta, hoja);
    hoja_control := hoja;
    RETURN NEXT;
END
$funcion$;
COMMENT ON FUNCTION tmp_toma_hoja(bpchar, bpchar, date) IS
    'Takes the branch''s next control sheet for a day of the sales register; no row when the branch has no counter';

CREATE OR REPLACE PROCEDURE tmp_elimina_hoja(codigo_empresa bpchar, codigo_sucursal bpchar, fecha_venta date,
                                             hoja_control integer)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off
AS $procedimiento$
BEGIN
    PERFORM tmp_hoja_exige_pendiente(tmp_elimina_hoja.codigo_empresa, tmp_elimina_hoja.codigo_sucursal, tmp_elimina_hoja.fecha_venta);
    DELETE FROM TMP_HOJA_CTRL_NUM n
     WHERE n.CODIGO_EMPRESA = tmp_elimina_hoja.codigo_empresa AND n.CODIGO_SUCURSAL = tmp_elimina_hoja.codigo_sucursal
       AND n.FECHA_VENTA = tmp_elimina_hoja.fecha_venta AND n.HOJA_CONTROL = tmp_elimina_hoja.hoja_control;
END
$procedimiento$;
COMMENT ON PROCEDURE tmp_elimina_hoja(bpchar, bpchar, date, integer) IS
    'Removes a control sheet from a day of the sales register (the counter keeps its value)';

-- The day's total of its lines, made at commit (or by the day's pricing); a day changes only while pending, except its
-- print count (the generated columns follow the compared ones, and a row trigger sees them Null);
-- P becomes A only, with its total made again from its lines as it does.
CALL qev_registra_totales('TMP_HOJA_CTRL_ENC', 'TMP_HOJA_CTRL_DET', :'llave_registro', 'TOTAL_DET = TOTAL_LINEA');
CALL qev_registra_guarda('TMP_HOJA_CTRL_DET', 'TMP_HOJA_CTRL_ENC', :'llave_registro', 'ESTADO_VENTA', 'P',
                         'CORR_IMPRESION, TOTAL_MNT, SOBRA_FALTA');
CALL qev_registra_totales_cierre('TMP_HOJA_CTRL_ENC', :'llave_registro', 'ESTADO_VENTA', 'P',
                                 '{"TMP_HOJA_CTRL_DET": "TOTAL_DET = TOTAL_LINEA"}');
CALL qev_registra_estados('TMP_HOJA_CTRL_ENC', :'llave_registro', 'ESTADO_VENTA', 'P>A');
