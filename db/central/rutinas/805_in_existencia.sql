-- Rights, units and counters of the documents, the stock ledger and its check against the documents.
--
-- The ledger and engine routines are internal: the documents' routines and triggers reach them as
-- their owner. The default privileges of the platform grant EXECUTE on every routine to the users'
-- group and the administrators, so each internal routine revokes it from them beside its
-- definition: a user calling one directly would move stock without a document.

-- Stock units in one unit of measure of a product.
CREATE OR REPLACE FUNCTION in_factor(codigo_empresa char, codigo_producto char, codigo_um char) RETURNS numeric(15,5)
    LANGUAGE plpgsql STABLE
AS $funcion$
#variable_conflict use_column
DECLARE
    factor numeric(15,5);
BEGIN
    SELECT FACTOR_CONVERSION INTO factor FROM IN_PRODUCTO_UM
     WHERE CODIGO_EMPRESA = in_factor.codigo_empresa AND CODIGO_PRODUCTO = in_factor.codigo_producto
       AND CODIGO_UM = in_factor.codigo_um;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La unidad de medida % no existe para el producto %', rtrim(in_factor.codigo_um),
                        rtrim(in_factor.codigo_producto) USING ERRCODE = 'P0001';
    END IF;
    IF factor = 0 THEN
        RAISE EXCEPTION 'La unidad de medida % del producto % tiene factor de conversión cero', rtrim(in_factor.codigo_um),
                        rtrim(in_factor.codigo_producto) USING ERRCODE = 'P0001';
    END IF;
    RETURN factor;
END
$funcion$;
COMMENT ON FUNCTION in_factor(char, char, char) IS 'Conversion factor of a product''s unit to its stock unit; refuses a missing unit or factor 0';

-- Counters. Each takes the next number with one UPDATE ... RETURNING: its row lock lasts to the
-- end of the caller's transaction (no one else takes the same number) and a rollback gives the
-- number back (no gap). A missing counter row is made when its owner and type exist.
CREATE OR REPLACE FUNCTION qev_exige_resultado(resultado text) RETURNS void
    LANGUAGE plpgsql IMMUTABLE
AS $funcion$
BEGIN
    IF qev_exige_resultado.resultado IS DISTINCT FROM 'S' THEN
        RAISE EXCEPTION 'Tipo de resultado no válido: %', coalesce(qev_exige_resultado.resultado, 'NULL')
              USING ERRCODE = 'P0001';
    END IF;
END
$funcion$;
COMMENT ON FUNCTION qev_exige_resultado(text) IS 'The counters answer only as a row (''S'')';

-- The highest number a document of a counter's kind already uses (0 when none): a counter takes
-- greatest(its last number, this) + 1, so a counter set back, or a document saved without it,
-- never makes it give a used number again; the forms' previews show the same figure
-- (in_siguiente_es, in_siguiente_ing) before the save takes it.
CREATE OR REPLACE FUNCTION in_usado_es(codigo_empresa char, codigo_bodega char, codigo_tipo_movimiento char) RETURNS integer
    LANGUAGE sql STABLE
BEGIN ATOMIC
    SELECT coalesce(max(m.NUMERO_MOVIMIENTO), 0) FROM IN_MOVIMIENTO_ENC m
     WHERE m.CODIGO_EMPRESA = in_usado_es.codigo_empresa AND m.CODIGO_BODEGA = in_usado_es.codigo_bodega
       AND m.CODIGO_TIPO_MOVIMIENTO = in_usado_es.codigo_tipo_movimiento;
END;
COMMENT ON FUNCTION in_usado_es(char, char, char) IS 'Highest movement number used in a warehouse and movement type (0 none)';

CREATE OR REPLACE FUNCTION in_usado_ing(codigo_empresa char, codigo_sucursal char, codigo_tipo_ingreso char) RETURNS integer
    LANGUAGE sql STABLE
BEGIN ATOMIC
    SELECT coalesce(max(i.NUMERO_INGRESO), 0) FROM IN_INGRESO_ENC i
     WHERE i.CODIGO_EMPRESA = in_usado_ing.codigo_empresa AND i.CODIGO_SUCURSAL = in_usado_ing.codigo_sucursal
       AND i.CODIGO_TIPO_INGRESO = in_usado_ing.codigo_tipo_ingreso;
END;
COMMENT ON FUNCTION in_usado_ing(char, char, char) IS 'Highest income number used in a branch and income type (0 none)';

CREATE OR REPLACE FUNCTION in_usado_tras(codigo_empresa char, codigo_bodega char) RETURNS integer
    LANGUAGE sql STABLE
BEGIN ATOMIC
    SELECT coalesce(max(t.NUMERO_TRASLADO), 0) FROM IN_TRASLADO_BODEGA_ENC t
     WHERE t.CODIGO_EMPRESA = in_usado_tras.codigo_empresa AND t.CODIGO_BODEGA = in_usado_tras.codigo_bodega;
END;
COMMENT ON FUNCTION in_usado_tras(char, char) IS 'Highest transfer number used by an origin warehouse (0 none)';

-- The highest number used in a branch by each kind of FA_TIPO_CORRELATIVO, made from its rows: each
-- kind's query is written out (a statement built at each call would be planned again at every
-- number taken). A kind whose table is not there has used no number.
DO $genera$
DECLARE
    consultas text;
BEGIN
    SELECT string_agg(format($c$
    IF fa_usado.tipo_corr = %L THEN
        SELECT max(d.%I) INTO usado FROM public.%I d
         WHERE d.CODIGO_EMPRESA = fa_usado.codigo_empresa AND d.CODIGO_SUCURSAL = fa_usado.codigo_sucursal;
    END IF;$c$, t.TIPO_CORR, lower(t.COLUMNA), lower(t.TABLA)), '' ORDER BY t.TIPO_CORR)
      INTO consultas
      FROM FA_TIPO_CORRELATIVO t
     WHERE to_regclass(format('public.%I', lower(t.TABLA))) IS NOT NULL;
    EXECUTE format($f$CREATE OR REPLACE FUNCTION public.fa_usado(codigo_empresa char, codigo_sucursal char, tipo_corr char)
    RETURNS integer
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp
AS $c$
#variable_conflict use_column
DECLARE
    usado integer;
BEGIN%s
    RETURN coalesce(usado, 0);
END
$c$$f$, coalesce(consultas, ''));
END
$genera$;
COMMENT ON FUNCTION fa_usado(char, char, char) IS
    'Highest number of a kind of FA_TIPO_CORRELATIVO (order P, quotation C, return D) used in a branch (0 none)';

-- A kind of FA_TIPO_CORRELATIVO, or the refusal.
CREATE OR REPLACE FUNCTION fa_exige_tipo_correlativo(tipo_corr char) RETURNS void
    LANGUAGE plpgsql STABLE SET search_path = public, pg_temp
AS $funcion$
BEGIN
    IF NOT EXISTS (SELECT FROM FA_TIPO_CORRELATIVO t WHERE t.TIPO_CORR = fa_exige_tipo_correlativo.tipo_corr) THEN
        RAISE EXCEPTION 'Tipo de correlativo no válido: %', coalesce(fa_exige_tipo_correlativo.tipo_corr, 'NULL')
              USING ERRCODE = 'P0001';
    END IF;
END
$funcion$;
COMMENT ON FUNCTION fa_exige_tipo_correlativo(char) IS 'Refuses a counter kind that FA_TIPO_CORRELATIVO does not have';
REVOKE ALL ON FUNCTION fa_exige_tipo_correlativo(char) FROM PUBLIC, qev_usuarios, qev_administradores;

-- The number the next document would take, as the forms preview it; Null without a counter row.
CREATE OR REPLACE FUNCTION in_siguiente_es(codigo_empresa char, codigo_bodega char, codigo_tipo_movimiento char)
    RETURNS integer
    LANGUAGE sql STABLE
BEGIN ATOMIC
    SELECT greatest(c.ULTIMO_NUM_MOVIMIENTO, in_usado_es(c.CODIGO_EMPRESA, c.CODIGO_BODEGA, c.CODIGO_TIPO_MOVIMIENTO)) + 1
      FROM IN_CORRELATIVO_MOVIMIENTO c
     WHERE c.CODIGO_EMPRESA = in_siguiente_es.codigo_empresa AND c.CODIGO_BODEGA = in_siguiente_es.codigo_bodega
       AND c.CODIGO_TIPO_MOVIMIENTO = in_siguiente_es.codigo_tipo_movimiento;
END;
COMMENT ON FUNCTION in_siguiente_es(char, char, char) IS 'Number the next movement of a warehouse and type would take (preview)';

CREATE OR REPLACE FUNCTION in_siguiente_ing(codigo_empresa char, codigo_sucursal char, codigo_tipo_ingreso char)
    RETURNS integer
    LANGUAGE sql STABLE
BEGIN ATOMIC
    SELECT greatest(c.ULTIMO_NUM_INGRESO, in_usado_ing(c.CODIGO_EMPRESA, c.CODIGO_SUCURSAL, c.CODIGO_TIPO_INGRESO)) + 1
      FROM IN_CORRELATIVO_INGRESO c
     WHERE c.CODIGO_EMPRESA = in_siguiente_ing.codigo_empresa AND c.CODIGO_SUCURSAL = in_siguiente_ing.codigo_sucursal
       AND c.CODIGO_TIPO_INGRESO = in_siguiente_ing.codigo_tipo_ingreso;
END;
COMMENT ON FUNCTION in_siguiente_ing(char, char, char) IS 'Number the next income of a branch and type would take (preview)';

CREATE OR REPLACE FUNCTION in_siguiente_tras(codigo_empresa char, codigo_bodega char) RETURNS integer
    LANGUAGE sql STABLE
BEGIN ATOMIC
    SELECT greatest(b.ULTIMO_TRASLADO, in_usado_tras(b.CODIGO_EMPRESA, b.CODIGO_BODEGA)) + 1
      FROM IN_BODEGA b
     WHERE b.CODIGO_EMPRESA = in_siguiente_tras.codigo_empresa AND b.CODIGO_BODEGA = in_siguiente_tras.codigo_bodega;
END;
COMMENT ON FUNCTION in_siguiente_tras(char, char) IS 'Number the next transfer of an origin warehouse would take (preview)';

-- The movement counter as the routines that already checked the caller take it (the documents'
-- engine, an income's authorisation): internal.
CREATE OR REPLACE FUNCTION in_toma_correlativo_es(codigo_empresa char, codigo_bodega char, codigo_tipo_movimiento char,
                                             resultado char DEFAULT 'S') RETURNS TABLE (numero integer)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    -- One plan per connection that reads the movements' highest number by their key, also when it
    -- was made while the table was empty.
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off
AS $funcion$
#variable_conflict use_column
BEGIN
    PERFORM qev_exige_resultado(in_toma_correlativo_es.resultado);
    -- The counter is taken by its own row lock; a missing counter is made (if the warehouse and
    -- the type exist) and taken again. Numbers already used (a movement saved without the
    -- counter, or a counter set back) are skipped. A counter at the integer's last number gives
    -- none: it is refused below without the overflow (and without a subtransaction to catch it).
    -- The highest number used is in_usado_es's query written out: a call of the SQL function is
    -- planned anew at every take, this statement's plan is kept.
    FOR vuelta IN 1 .. 2 LOOP
        RETURN QUERY
        UPDATE IN_CORRELATIVO_MOVIMIENTO c
           SET ULTIMO_NUM_MOVIMIENTO = greatest(c.ULTIMO_NUM_MOVIMIENTO, u.usado) + 1
          FROM (SELECT coalesce(max(m.NUMERO_MOVIMIENTO), 0) AS usado FROM IN_MOVIMIENTO_ENC m
                 WHERE m.CODIGO_EMPRESA = in_toma_correlativo_es.codigo_empresa
                   AND m.CODIGO_BODEGA = in_toma_correlativo_es.codigo_bodega
                   AND m.CODIGO_TIPO_MOVIMIENTO = in_toma_correlativo_es.codigo_tipo_movimiento) u
         WHERE c.CODIGO_EMPRESA = in_toma_correlativo_es.codigo_empresa AND c.CODIGO_BODEGA = in_toma_correlativo_es.codigo_bodega
           AND c.CODIGO_TIPO_MOVIMIENTO = in_toma_correlativo_es.codigo_tipo_movimiento
           AND greatest(c.ULTIMO_NUM_MOVIMIENTO, u.usado) < 2147483647
        RETURNING c.ULTIMO_NUM_MOVIMIENTO;
        IF FOUND THEN
            RETURN;
        END IF;
        EXIT WHEN vuelta = 2;
        INSERT INTO IN_CORRELATIVO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO)
        SELECT b.CODIGO_EMPRESA, b.CODIGO_BODEGA, t.CODIGO_TIPO_MOVIMIENTO
          FROM IN_BODEGA b JOIN IN_TIPO_MOVIMIENTO t ON t.CODIGO_EMPRESA = b.CODIGO_EMPRESA
         WHERE b.CODIGO_EMPRESA = in_toma_correlativo_es.codigo_empresa AND b.CODIGO_BODEGA = in_toma_correlativo_es.codigo_bodega
           AND t.CODIGO_TIPO_MOVIMIENTO = in_toma_correlativo_es.codigo_tipo_movimiento
        ON CONFLICT DO NOTHING;
    END LOOP;
    -- No number: either no such warehouse or type (no row, as ever), or the counter is spent.
    IF EXISTS (SELECT FROM IN_CORRELATIVO_MOVIMIENTO c
                WHERE c.CODIGO_EMPRESA = in_toma_correlativo_es.codigo_empresa AND c.CODIGO_BODEGA = in_toma_correlativo_es.codigo_bodega
                  AND c.CODIGO_TIPO_MOVIMIENTO = in_toma_correlativo_es.codigo_tipo_movimiento) THEN
        RAISE EXCEPTION 'Se agotaron los números de movimientos de bodega % y tipo %', rtrim(in_toma_correlativo_es.codigo_bodega), rtrim(in_toma_correlativo_es.codigo_tipo_movimiento)
              USING ERRCODE = 'P0001';
    END IF;
END
$funcion$;
REVOKE ALL ON FUNCTION in_toma_correlativo_es(char, char, char, char) FROM PUBLIC, qev_usuarios, qev_administradores;

CREATE OR REPLACE FUNCTION in_correlativo_es(codigo_empresa char, codigo_bodega char, codigo_tipo_movimiento char,
                                             resultado char DEFAULT 'S') RETURNS TABLE (numero integer)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
BEGIN
    PERFORM qev_exige_empresa(in_correlativo_es.codigo_empresa);
    PERFORM gn_exige_permiso('OPE');
    RETURN QUERY SELECT c.numero FROM in_toma_correlativo_es(in_correlativo_es.codigo_empresa, in_correlativo_es.codigo_bodega,
                                                             in_correlativo_es.codigo_tipo_movimiento, in_correlativo_es.resultado) c;
END
$funcion$;
COMMENT ON FUNCTION in_correlativo_es(char, char, char, char) IS 'Next stock-movement number of a warehouse and movement type';

-- Numbers already used by an income (one saved without the counter, or a
-- counter set back) are skipped.
CREATE OR REPLACE FUNCTION in_correlativo_ing(codigo_empresa char, codigo_sucursal char, codigo_tipo_ingreso char,
                                              resultado char DEFAULT 'S') RETURNS TABLE (numero integer)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
BEGIN
    PERFORM qev_exige_empresa(in_correlativo_ing.codigo_empresa);
    PERFORM gn_exige_permiso('OPE');
    PERFORM qev_exige_resultado(in_correlativo_ing.resultado);
    INSERT INTO IN_CORRELATIVO_INGRESO (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO)
    SELECT s.CODIGO_EMPRESA, s.CODIGO_SUCURSAL, t.CODIGO_TIPO_INGRESO
      FROM GN_SUCURSAL s JOIN IN_TIPO_INGRESO t ON t.CODIGO_EMPRESA = s.CODIGO_EMPRESA
     WHERE s.CODIGO_EMPRESA = in_correlativo_ing.codigo_empresa AND s.CODIGO_SUCURSAL = in_correlativo_ing.codigo_sucursal
       AND t.CODIGO_TIPO_INGRESO = in_correlativo_ing.codigo_tipo_ingreso
    ON CONFLICT DO NOTHING;
    BEGIN
        RETURN QUERY
        UPDATE IN_CORRELATIVO_INGRESO c
           SET ULTIMO_NUM_INGRESO = greatest(c.ULTIMO_NUM_INGRESO,
                                             in_usado_ing(c.CODIGO_EMPRESA, c.CODIGO_SUCURSAL, c.CODIGO_TIPO_INGRESO)) + 1
         WHERE c.CODIGO_EMPRESA = in_correlativo_ing.codigo_empresa AND c.CODIGO_SUCURSAL = in_correlativo_ing.codigo_sucursal
           AND c.CODIGO_TIPO_INGRESO = in_correlativo_ing.codigo_tipo_ingreso
        RETURNING c.ULTIMO_NUM_INGRESO;
    EXCEPTION WHEN numeric_value_out_of_range THEN
        RAISE EXCEPTION 'Se agotaron los números de ingresos de sucursal % y tipo %', rtrim(in_correlativo_ing.codigo_sucursal), rtrim(in_correlativo_ing.codigo_tipo_ingreso)
              USING ERRCODE = 'P0001';
    END;
END
$funcion$;
COMMENT ON FUNCTION in_correlativo_ing(char, char, char, char) IS 'Next goods-income number of a branch and income type';

CREATE OR REPLACE FUNCTION in_correlativo_tras(codigo_empresa char, codigo_bodega char,
                                               resultado char DEFAULT 'S') RETURNS TABLE (numero integer)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
BEGIN
    PERFORM qev_exige_empresa(in_correlativo_tras.codigo_empresa);
    PERFORM gn_exige_permiso('OPE');
    PERFORM qev_exige_resultado(in_correlativo_tras.resultado);
    -- Numbers already used (a counter set back in the warehouse form) are skipped.
    BEGIN
        RETURN QUERY
        UPDATE IN_BODEGA b SET ULTIMO_TRASLADO = greatest(b.ULTIMO_TRASLADO, in_usado_tras(b.CODIGO_EMPRESA, b.CODIGO_BODEGA)) + 1
         WHERE b.CODIGO_EMPRESA = in_correlativo_tras.codigo_empresa AND b.CODIGO_BODEGA = in_correlativo_tras.codigo_bodega
        RETURNING b.ULTIMO_TRASLADO;
    EXCEPTION WHEN numeric_value_out_of_range THEN
        RAISE EXCEPTION 'Se agotaron los números de traslados de bodega %', rtrim(in_correlativo_tras.codigo_bodega)
              USING ERRCODE = 'P0001';
    END;
END
$funcion$;
COMMENT ON FUNCTION in_correlativo_tras(char, char, char) IS 'Next outgoing-transfer number of a warehouse';

-- The next number of a branch of a kind of FA_TIPO_CORRELATIVO (order P, quotation C, return D),
-- taken: for the routines, which
-- check their callers' rights first (an order an authoriser makes from a quotation).
CREATE OR REPLACE FUNCTION fa_correlativo_toma(codigo_empresa char, codigo_sucursal char, tipo_corr char) RETURNS integer
    LANGUAGE plpgsql SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
DECLARE
    numero integer;
BEGIN
    PERFORM fa_exige_tipo_correlativo(fa_correlativo_toma.tipo_corr);
    -- The counter is taken by its own row lock; a missing one is made (when the branch exists) and
    -- taken then. Numbers already used (a counter set back) are skipped.
    FOR vuelta IN 1 .. 2 LOOP
        UPDATE FA_CORRELATIVO c
           SET ULTIMO_NUMERO = greatest(c.ULTIMO_NUMERO, fa_usado(c.CODIGO_EMPRESA, c.CODIGO_SUCURSAL, c.TIPO_CORR)) + 1
         WHERE c.CODIGO_EMPRESA = fa_correlativo_toma.codigo_empresa AND c.CODIGO_SUCURSAL = fa_correlativo_toma.codigo_sucursal
           AND c.TIPO_CORR = fa_correlativo_toma.tipo_corr
        RETURNING c.ULTIMO_NUMERO INTO numero;
        IF FOUND OR vuelta = 2 THEN
            RETURN numero;
        END IF;
        INSERT INTO FA_CORRELATIVO (CODIGO_EMPRESA, CODIGO_SUCURSAL, TIPO_CORR)
        SELECT s.CODIGO_EMPRESA, s.CODIGO_SUCURSAL, fa_correlativo_toma.tipo_corr
          FROM GN_SUCURSAL s
         WHERE s.CODIGO_EMPRESA = fa_correlativo_toma.codigo_empresa AND s.CODIGO_SUCURSAL = fa_correlativo_toma.codigo_sucursal
        ON CONFLICT DO NOTHING;
    END LOOP;
    RETURN numero;
END
$funcion$;
COMMENT ON FUNCTION fa_correlativo_toma(char, char, char) IS
    'Takes the next order (P), quotation (C) or return (D) number of a branch; its caller checks the rights';
REVOKE ALL ON FUNCTION fa_correlativo_toma(char, char, char) FROM PUBLIC, qev_usuarios, qev_administradores;

-- tipo_corr: P order, C quotation, D return. The users' numbering (OPE).
CREATE OR REPLACE FUNCTION fa_correlativo(codigo_empresa char, codigo_sucursal char, tipo_corr char,
                                          resultado char DEFAULT 'S') RETURNS TABLE (numero integer)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
DECLARE
    n integer;
BEGIN
    PERFORM qev_exige_empresa(fa_correlativo.codigo_empresa);
    PERFORM gn_exige_permiso('OPE');
    PERFORM fa_exige_tipo_correlativo(fa_correlativo.tipo_corr);
    PERFORM qev_exige_resultado(fa_correlativo.resultado);
    n := fa_correlativo_toma(fa_correlativo.codigo_empresa, fa_correlativo.codigo_sucursal, fa_correlativo.tipo_corr);
    IF n IS NOT NULL THEN
        numero := n;
        RETURN NEXT;
    END IF;
END
$funcion$;
COMMENT ON FUNCTION fa_correlativo(char, char, char, char) IS 'Next order (P), quotation (C) or return (D) number of a branch';

-- The ledger. Every change of stock goes through in_existencia_lote: the changes are summed once
-- per row, location rows are locked in key order, then warehouse rows in key order, and each
-- figure is computed by the UPDATE run after its row is locked, so two documents touching the
-- same products in any order neither deadlock nor lose a change. Each row is looked up by its
-- key and written by its address, so the work follows the changes, not the size of the ledger.
-- The statements are planned once per connection (force_generic_plan) and never scan a table
-- whole (enable_seqscan off: a plan made while the ledger was empty must still use its keys).
--   (entsal, pen_aut) (1,0) pending entry: transit +q      (1,1) authorised entry: available +q, transit -q
--                     (2,0) pending exit: available -q, reserved +q      (2,1) authorised exit: reserved -q
-- A negative q undoes. A change without location is transit of a pending entry not yet placed,
-- kept by the warehouse only.
-- The changes summed per location row (a Null location: the warehouse's unlocated transit).
CREATE OR REPLACE FUNCTION in_existencia_delta(cambios in_cambio_existencia[])
    RETURNS TABLE (codigo_bodega char(5), codigo_ubica char(10), codigo_producto char(30),
                   disponible numeric, reserva numeric, transito numeric)
    LANGUAGE sql IMMUTABLE
BEGIN ATOMIC
    -- A change and its undoing in one call (a line rewritten unchanged) leave nothing to do.
    SELECT g.b, g.u, g.p, g.d, g.r, g.t
      FROM (SELECT c.codigo_bodega AS b, c.codigo_ubica AS u, c.codigo_producto AS p,
                   sum(CASE WHEN (c.entsal, c.pen_aut) = (1, 1) THEN c.cantidad_st
                            WHEN (c.entsal, c.pen_aut) = (2, 0) THEN -c.cantidad_st ELSE 0 END) AS d,
                   sum(CASE WHEN c.entsal = 2 THEN CASE c.pen_aut WHEN 0 THEN c.cantidad_st ELSE -c.cantidad_st END ELSE 0 END) AS r,
                   sum(CASE WHEN c.entsal = 1 THEN CASE c.pen_aut WHEN 0 THEN c.cantidad_st ELSE -c.cantidad_st END ELSE 0 END) AS t
              FROM unnest(cambios) c
             GROUP BY c.codigo_bodega, c.codigo_ubica, c.codigo_producto) g
     WHERE g.d <> 0 OR g.r <> 0 OR g.t <> 0;
END;
COMMENT ON FUNCTION in_existencia_delta(in_cambio_existencia[]) IS 'Stock changes summed per warehouse, location and product';
REVOKE ALL ON FUNCTION in_existencia_delta(in_cambio_existencia[]) FROM PUBLIC, qev_usuarios, qev_administradores;

-- The ledger's locks. Each row is locked by its key, one after another in the order of the
-- arrays, which the callers sort in key order (a lateral look-up over them, so neither the order
-- nor the index use depends on the planner); when some are missing they are made, in that order,
-- and the lock is taken again. The locked rows' addresses (ctid) come back: no one else can change
-- them while the lock lasts, so the caller writes the rows by address.
-- tomadas: addresses of location rows the caller's transaction already holds locked, each as the
-- lock read it (FOR UPDATE, whose result is the version it locked). When every key is found among
-- them, read by address (a TID scan: no index, no lock again) with its key, those addresses come
-- back and nothing is locked or looked up by key. A version there is the row's current one or not
-- seen at all: no one else can change a locked row, and one this transaction changed since is at
-- another address, its old version no longer visible (nor removable while the transaction lasts).
-- Any key not found so (a row changed since, or not given) sends all of them the usual way, by
-- key in the arrays' order (rows already held are not waited for).
DROP FUNCTION IF EXISTS in_existencia_toma_ubicaciones(char, char[], char[], char[]);
CREATE OR REPLACE FUNCTION in_existencia_toma_ubicaciones(codigo_empresa char, bodegas char(5)[], ubicas char(10)[],
                                                          productos char(30)[], tomadas tid[] DEFAULT NULL) RETURNS tid[]
    LANGUAGE plpgsql SET search_path = public, pg_temp
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa constant char(5) := in_existencia_toma_ubicaciones.codigo_empresa;
    ids     tid[];
    filas   bigint;
BEGIN
    IF tomadas IS NOT NULL THEN
        -- Read by address only (no condition an index could answer: a plan made on a small table
        -- would walk the company's keys), then matched by the codes bytewise (the "C" collation,
        -- whose equality is the codes' own).
        WITH t AS MATERIALIZED (
            SELECT u.ctid AS id, u.CODIGO_EMPRESA COLLATE "C" AS e, u.CODIGO_BODEGA COLLATE "C" AS b,
                   u.CODIGO_UBICA COLLATE "C" AS u, u.CODIGO_PRODUCTO COLLATE "C" AS p
              FROM IN_UBICACION_PRODUCTO u
             WHERE u.ctid = ANY (tomadas)
        )
        SELECT array_agg(t.id ORDER BY k.n), count(t.id) INTO ids, filas
          FROM unnest(bodegas, ubicas, productos) WITH ORDINALITY k(b, u, p, n)
          LEFT JOIN t ON t.e = empresa AND t.b = k.b AND t.u = k.u AND t.p = k.p;
        IF filas >= coalesce(cardinality(bodegas), 0) THEN
            RETURN ids;
        END IF;
    END IF;
    FOR vuelta IN 1 .. 2 LOOP
        SELECT array_agg(x.id ORDER BY k.n), count(x.id) INTO ids, filas
          FROM unnest(bodegas, ubicas, productos) WITH ORDINALITY k(b, u, p, n)
          LEFT JOIN LATERAL (SELECT u.ctid AS id FROM IN_UBICACION_PRODUCTO u
                              WHERE u.CODIGO_EMPRESA = empresa AND u.CODIGO_BODEGA = k.b AND u.CODIGO_UBICA = k.u
                                AND u.CODIGO_PRODUCTO = k.p
                                FOR UPDATE) x ON true;
        EXIT WHEN filas >= coalesce(cardinality(bodegas), 0);
        INSERT INTO IN_UBICACION_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_UBICA, CODIGO_PRODUCTO)
        SELECT empresa, k.b, k.u, k.p FROM unnest(bodegas, ubicas, productos) WITH ORDINALITY k(b, u, p, n) ORDER BY k.n
        ON CONFLICT DO NOTHING;
    END LOOP;
    IF filas < coalesce(cardinality(bodegas), 0) THEN
        RAISE EXCEPTION 'No se pudo crear la fila de existencia por ubicación' USING ERRCODE = 'P0001';
    END IF;
    RETURN ids;
END
$funcion$;
COMMENT ON FUNCTION in_existencia_toma_ubicaciones(char, char[], char[], char[], tid[]) IS
    'Locks (making the missing ones) the location rows of the keys in the arrays'' order, unless all are among those the caller holds; their addresses';
REVOKE ALL ON FUNCTION in_existencia_toma_ubicaciones(char, char[], char[], char[], tid[]) FROM PUBLIC, qev_usuarios, qev_administradores;

CREATE OR REPLACE FUNCTION in_existencia_toma_bodegas(codigo_empresa char, bodegas char(5)[], productos char(30)[])
    RETURNS tid[]
    LANGUAGE plpgsql SET search_path = public, pg_temp
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa constant char(5) := in_existencia_toma_bodegas.codigo_empresa;
    ids     tid[];
    filas   bigint;
BEGIN
    FOR vuelta IN 1 .. 2 LOOP
        SELECT array_agg(x.id ORDER BY k.n), count(x.id) INTO ids, filas
          FROM unnest(bodegas, productos) WITH ORDINALITY k(b, p, n)
          LEFT JOIN LATERAL (SELECT b.ctid AS id FROM IN_BODEGA_PRODUCTO b
                              WHERE b.CODIGO_EMPRESA = empresa AND b.CODIGO_BODEGA = k.b AND b.CODIGO_PRODUCTO = k.p
                                FOR UPDATE) x ON true;
        EXIT WHEN filas >= coalesce(cardinality(bodegas), 0);
        INSERT INTO IN_BODEGA_PRODUCTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_PRODUCTO)
        SELECT empresa, k.b, k.p FROM unnest(bodegas, productos) WITH ORDINALITY k(b, p, n) ORDER BY k.n
        ON CONFLICT DO NOTHING;
    END LOOP;
    IF filas < coalesce(cardinality(bodegas), 0) THEN
        RAISE EXCEPTION 'No se pudo crear la fila de existencia por bodega' USING ERRCODE = 'P0001';
    END IF;
    RETURN ids;
END
$funcion$;
COMMENT ON FUNCTION in_existencia_toma_bodegas(char, char[], char[]) IS
    'Locks (making the missing ones) the warehouse rows of the keys in the arrays'' order; their addresses';
REVOKE ALL ON FUNCTION in_existencia_toma_bodegas(char, char[], char[]) FROM PUBLIC, qev_usuarios, qev_administradores;

-- The stock pass up to the warehouse rows: the location rows taken and written (negative available
-- stock refused unless allowed), then the warehouse rows taken, not written: their changes come
-- back summed per row, in key order, beside the rows' addresses, for the caller to write by address
-- (in_existencia_lote_promedios at once; the engine, with the averages of an entry, in the same
-- statement, after locking the products: one write of each row).
DROP FUNCTION IF EXISTS in_existencia_lote_toma(char, in_cambio_existencia[], integer);
CREATE OR REPLACE FUNCTION in_existencia_lote_toma(codigo_empresa char, cambios in_cambio_existencia[],
                                                   permite_negativo integer, tomadas tid[] DEFAULT NULL,
                                                   OUT b_ids tid[], OUT b_bod char(5)[], OUT b_pro char(30)[],
                                                   OUT b_disp numeric[], OUT b_res numeric[], OUT b_tra numeric[])
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa constant char(5) := in_existencia_lote_toma.codigo_empresa;
    -- The changes summed once, per location row and per warehouse row, each in key order.
    u_bod   char(5)[];
    u_ubi   char(10)[];
    u_pro   char(30)[];
    u_disp  numeric[];
    u_res   numeric[];
    u_tra   numeric[];
    u_ids   tid[];
    r       record;
BEGIN
    IF EXISTS (SELECT FROM unnest(cambios) c
                WHERE c.cantidad_st IS NULL OR c.codigo_bodega IS NULL OR c.codigo_producto IS NULL
                   OR (c.entsal, c.pen_aut) NOT IN ((1, 0), (1, 1), (2, 0), (2, 1))
                   OR (c.codigo_ubica IS NULL AND (c.entsal, c.pen_aut) <> (1, 0))) THEN
        RAISE EXCEPTION 'Cambio de existencia no válido' USING ERRCODE = 'P0001';
    END IF;
    -- Key order is the columns' own order, the one every writer that locks ledger rows uses. The
    -- products are ranked once in their collation's order (a sort of one column, on abbreviated
    -- keys); both orders then sort by that rank, not by comparing the codes again in the collation.
    WITH d AS MATERIALIZED (
        SELECT x.*, dense_rank() OVER (ORDER BY x.codigo_producto) AS rp FROM in_existencia_delta(cambios) x
    ), u AS (
        SELECT array_agg(o.codigo_bodega) AS b, array_agg(o.codigo_ubica) AS ub, array_agg(o.codigo_producto) AS p,
               array_agg(o.disponible) AS di, array_agg(o.reserva) AS r, array_agg(o.transito) AS t
          FROM (SELECT * FROM d WHERE d.codigo_ubica IS NOT NULL ORDER BY d.codigo_bodega, d.codigo_ubica, d.rp) o
    ), w AS (
        SELECT array_agg(o.codigo_bodega) AS b, array_agg(o.codigo_producto) AS p,
               array_agg(o.di) AS di, array_agg(o.r) AS r, array_agg(o.t) AS t
          FROM (SELECT d.codigo_bodega, d.codigo_producto, sum(d.disponible) AS di, sum(d.reserva) AS r,
                       sum(d.transito) AS t
                  FROM d GROUP BY d.codigo_bodega, d.rp, d.codigo_producto ORDER BY d.codigo_bodega, d.rp) o
    )
    SELECT u.b, u.ub, u.p, u.di, u.r, u.t, w.b, w.p, w.di, w.r, w.t
      INTO u_bod, u_ubi, u_pro, u_disp, u_res, u_tra, b_bod, b_pro, b_disp, b_res, b_tra
      FROM u, w;

    -- Locations, then warehouses (in_existencia_toma_*), each figure computed by a statement run
    -- after its row's lock.
    u_ids := in_existencia_toma_ubicaciones(empresa, u_bod, u_ubi, u_pro, tomadas);
    FOR r IN
        WITH cambio AS (
            UPDATE IN_UBICACION_PRODUCTO u
               SET DISPONIBLE_UP = u.DISPONIBLE_UP + k.d, RESERVA_UP = u.RESERVA_UP + k.r, TRANSITO_UP = u.TRANSITO_UP + k.t
              FROM unnest(u_ids, u_disp, u_res, u_tra) k(id, d, r, t)
             WHERE u.ctid = k.id
            RETURNING u.CODIGO_BODEGA, u.CODIGO_UBICA, u.CODIGO_PRODUCTO, k.d AS disponible, u.DISPONIBLE_UP AS queda)
        SELECT * FROM cambio c WHERE c.disponible < 0 AND c.queda < 0
         ORDER BY c.CODIGO_BODEGA, c.CODIGO_UBICA, c.CODIGO_PRODUCTO
    LOOP
        -- Figures without the scale's trailing zeros: 251, not 251.00000; 2.5, not 2.50000.
        IF coalesce(permite_negativo, 0) = 0 THEN
            RAISE EXCEPTION 'No hay existencia disponible del producto % en la ubicación % de la bodega % (disponible %)',
                  rtrim(r.CODIGO_PRODUCTO), rtrim(r.CODIGO_UBICA), rtrim(r.CODIGO_BODEGA), trim_scale(r.queda - r.disponible)
                  USING ERRCODE = 'P0001';
        END IF;
        PERFORM qev_aviso(format('La existencia disponible del producto %s en la ubicación %s de la bodega %s queda en %s',
                          rtrim(r.CODIGO_PRODUCTO), rtrim(r.CODIGO_UBICA), rtrim(r.CODIGO_BODEGA), trim_scale(r.queda)));
    END LOOP;

    b_ids := in_existencia_toma_bodegas(empresa, b_bod, b_pro);
END
$funcion$;
COMMENT ON FUNCTION in_existencia_lote_toma(char, in_cambio_existencia[], integer, tid[]) IS
    'Applies stock changes to the location rows and takes the warehouse rows, in key order; the warehouse rows'' summed changes and addresses, to write';
REVOKE ALL ON FUNCTION in_existencia_lote_toma(char, in_cambio_existencia[], integer, tid[]) FROM PUBLIC, qev_usuarios, qev_administradores;

-- promedios: the warehouse rows' average cost (COSTO_BP) after the changes, as the statement that
-- writes them reads it, for the engine's valuation of exits (each row read again by its key would
-- be a probe per line): {"warehouse": {"product": cost}}, of the rows written; Null without it.
DROP FUNCTION IF EXISTS in_existencia_lote_promedios(char, in_cambio_existencia[], integer, boolean);
CREATE OR REPLACE FUNCTION in_existencia_lote_promedios(codigo_empresa char, cambios in_cambio_existencia[],
                                                        permite_negativo integer, promedios boolean,
                                                        tomadas tid[] DEFAULT NULL) RETURNS jsonb
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off
AS $funcion$
#variable_conflict use_column
DECLARE
    b_ids   tid[];
    b_disp  numeric[];
    b_res   numeric[];
    b_tra   numeric[];
    costos_bodega jsonb;
BEGIN
    SELECT t.b_ids, t.b_disp, t.b_res, t.b_tra INTO b_ids, b_disp, b_res, b_tra
      FROM in_existencia_lote_toma(in_existencia_lote_promedios.codigo_empresa, in_existencia_lote_promedios.cambios,
                                   in_existencia_lote_promedios.permite_negativo, in_existencia_lote_promedios.tomadas) t;
    WITH escritas AS (
        UPDATE IN_BODEGA_PRODUCTO b
           SET DISPONIBLE_BP = b.DISPONIBLE_BP + k.d, RESERVA_BP = b.RESERVA_BP + k.r, TRANSITO_BP = b.TRANSITO_BP + k.t
          FROM unnest(b_ids, b_disp, b_res, b_tra) k(id, d, r, t)
         WHERE b.ctid = k.id
        RETURNING b.CODIGO_BODEGA, b.CODIGO_PRODUCTO, b.COSTO_BP)
    SELECT jsonb_object_agg(x.b, x.costos) INTO costos_bodega
      FROM (SELECT e.CODIGO_BODEGA::text AS b, jsonb_object_agg(e.CODIGO_PRODUCTO::text, e.COSTO_BP) AS costos
              FROM escritas e WHERE in_existencia_lote_promedios.promedios
             GROUP BY e.CODIGO_BODEGA) x;
    RETURN costos_bodega;
END
$funcion$;
COMMENT ON FUNCTION in_existencia_lote_promedios(char, in_cambio_existencia[], integer, boolean, tid[]) IS
    'Applies stock changes to the location and warehouse rows, taken in key order (negative available stock refused unless allowed); the written warehouse rows'' average costs';
REVOKE ALL ON FUNCTION in_existencia_lote_promedios(char, in_cambio_existencia[], integer, boolean, tid[])
    FROM PUBLIC, qev_usuarios, qev_administradores;

CREATE OR REPLACE FUNCTION in_existencia_lote(codigo_empresa char, cambios in_cambio_existencia[],
                                              permite_negativo integer DEFAULT 0) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
BEGIN
    PERFORM in_existencia_lote_promedios(in_existencia_lote.codigo_empresa, in_existencia_lote.cambios,
                                         in_existencia_lote.permite_negativo, false);
END
$funcion$;
COMMENT ON FUNCTION in_existencia_lote(char, in_cambio_existencia[], integer) IS
    'Applies stock changes to the location and warehouse rows, taken in key order; refuses negative available stock unless allowed';
REVOKE ALL ON FUNCTION in_existencia_lote(char, in_cambio_existencia[], integer) FROM PUBLIC, qev_usuarios, qev_administradores;

CREATE OR REPLACE FUNCTION in_existencia(codigo_empresa char, codigo_bodega char, codigo_ubica char, codigo_producto char,
                                         cantidad_st numeric, pen_aut integer, entsal integer,
                                         permite_negativo integer DEFAULT 0) RETURNS void
    LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
BEGIN ATOMIC
    SELECT in_existencia_lote(codigo_empresa,
               ARRAY[ROW(codigo_bodega, codigo_ubica, codigo_producto, cantidad_st, pen_aut, entsal)::in_cambio_existencia],
               permite_negativo);
END;
COMMENT ON FUNCTION in_existencia(char, char, char, char, numeric, integer, integer, integer) IS 'One change of the stock ledger';
REVOKE ALL ON FUNCTION in_existencia(char, char, char, char, numeric, integer, integer, integer)
    FROM PUBLIC, qev_usuarios, qev_administradores;


-- The ledger rows a document's lines will move, locked before its first line is written: location
-- rows in key order, then warehouse rows in key order, as the ledger and the engine take them. Lines
-- written one statement each (the forms' saves, in the grid's order) then find their rows already
-- held, so two saves, or a save and an authorisation, never wait on each other in a cycle. Rows
-- still missing are made (with zero stock, which the documents agree with). Keys of a location
-- or product that does not exist are left out: the line's own save refuses them with its message.
-- A Null location takes the warehouse row only.
CREATE OR REPLACE FUNCTION in_bloquea_existencias(codigo_empresa char, bodegas text[], ubicaciones text[], productos text[])
    RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa constant char(5) := in_bloquea_existencias.codigo_empresa;
    u_bod   char(5)[];
    u_ubi   char(10)[];
    u_pro   char(30)[];
    b_bod   char(5)[];
    b_pro   char(30)[];
BEGIN
    PERFORM qev_exige_empresa(empresa);
    IF cardinality(bodegas) IS DISTINCT FROM cardinality(ubicaciones)
       OR cardinality(bodegas) IS DISTINCT FROM cardinality(productos) THEN
        RAISE EXCEPTION 'Las listas de bodegas, ubicaciones y productos no tienen el mismo largo' USING ERRCODE = 'P0001';
    END IF;
    -- Codes longer than their columns name nothing (a cast would cut them to another key).
    WITH k AS MATERIALIZED (
        SELECT DISTINCT rtrim(t.b)::char(5) AS b, rtrim(t.u)::char(10) AS u, rtrim(t.p)::char(30) AS p
          FROM unnest(bodegas, ubicaciones, productos) t(b, u, p)
         WHERE length(rtrim(t.b)) <= 5 AND length(rtrim(t.p)) <= 30 AND coalesce(length(rtrim(t.u)), 0) <= 10
           AND EXISTS (SELECT FROM IN_PRODUCTO x WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_PRODUCTO = rtrim(t.p)::char(30))
    ), v AS (
        SELECT k.b, k.u, k.p FROM k
         WHERE CASE WHEN k.u IS NULL
                    THEN EXISTS (SELECT FROM IN_BODEGA x WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_BODEGA = k.b)
                    ELSE EXISTS (SELECT FROM IN_UBICACION x WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_BODEGA = k.b
                                    AND x.CODIGO_UBICA = k.u) END
    )
    SELECT (SELECT array_agg(v.b ORDER BY v.b, v.u, v.p) FROM v WHERE v.u IS NOT NULL),
           (SELECT array_agg(v.u ORDER BY v.b, v.u, v.p) FROM v WHERE v.u IS NOT NULL),
           (SELECT array_agg(v.p ORDER BY v.b, v.u, v.p) FROM v WHERE v.u IS NOT NULL),
           (SELECT array_agg(w.b ORDER BY w.b, w.p) FROM (SELECT DISTINCT v.b, v.p FROM v) w),
           (SELECT array_agg(w.p ORDER BY w.b, w.p) FROM (SELECT DISTINCT v.b, v.p FROM v) w)
      INTO u_bod, u_ubi, u_pro, b_bod, b_pro;
    PERFORM in_existencia_toma_ubicaciones(empresa, u_bod, u_ubi, u_pro);
    PERFORM in_existencia_toma_bodegas(empresa, b_bod, b_pro);
END
$funcion$;
COMMENT ON FUNCTION in_bloquea_existencias(char, text[], text[], text[]) IS
    'Locks the ledger rows of a document''s lines (warehouse, location, product) in key order before they are written';

-- Global stock of every product (zeros for one never moved). The figures keep the type the
-- product form reads (numeric(15,5)).
CREATE OR REPLACE VIEW IN_PRODUCTO_EXISTENCIA AS
SELECT p.CODIGO_EMPRESA, p.CODIGO_PRODUCTO,
       CAST(coalesce(sum(b.DISPONIBLE_BP), 0) AS numeric(15,5)) AS DISPONIBLE_PRODUCTO,
       CAST(coalesce(sum(b.RESERVA_BP), 0) AS numeric(15,5))    AS RESERVA_PRODUCTO,
       CAST(coalesce(sum(b.TRANSITO_BP), 0) AS numeric(15,5))   AS TRANSITO_PRODUCTO
  FROM IN_PRODUCTO p
  LEFT JOIN IN_BODEGA_PRODUCTO b ON b.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND b.CODIGO_PRODUCTO = p.CODIGO_PRODUCTO
 GROUP BY p.CODIGO_EMPRESA, p.CODIGO_PRODUCTO;
COMMENT ON VIEW IN_PRODUCTO_EXISTENCIA IS
    'Existencia global de cada producto: disponible, reservada y en tránsito (ceros si nunca se movió).';

-- What the ledger should hold, from the documents that move stock: the movements' lines, and the
-- lines of pending incomes in transit. Each kind of document that moves stock adds its lines here
-- (a branch of the UNION ALL); its tables exist by then, made by the numbered files.
CREATE OR REPLACE VIEW IN_EXISTENCIA_FUENTE AS
SELECT d.CODIGO_EMPRESA, d.CODIGO_BODEGA, d.CODIGO_UBICA, d.CODIGO_PRODUCTO,
       CASE WHEN e.ESTADO_MOVIMIENTO = 'A' THEN d.ENTRADA_ST ELSE 0 END - d.SALIDA_ST AS DISPONIBLE,
       CASE WHEN e.ESTADO_MOVIMIENTO = 'P' THEN d.SALIDA_ST ELSE 0 END AS RESERVA,
       CASE WHEN e.ESTADO_MOVIMIENTO = 'P' THEN d.ENTRADA_ST ELSE 0 END AS TRANSITO
  FROM IN_MOVIMIENTO_DET d
  JOIN IN_MOVIMIENTO_ENC e ON e.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND e.CODIGO_BODEGA = d.CODIGO_BODEGA
   AND e.CODIGO_TIPO_MOVIMIENTO = d.CODIGO_TIPO_MOVIMIENTO AND e.NUMERO_MOVIMIENTO = d.NUMERO_MOVIMIENTO
UNION ALL
SELECT d.CODIGO_EMPRESA, d.CODIGO_BODEGA, d.CODIGO_UBICA, d.CODIGO_PRODUCTO, 0, 0, d.CANTIDAD_ST
  FROM IN_INGRESO_DET d
  JOIN IN_INGRESO_ENC e ON e.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = d.CODIGO_SUCURSAL
   AND e.CODIGO_TIPO_INGRESO = d.CODIGO_TIPO_INGRESO AND e.NUMERO_INGRESO = d.NUMERO_INGRESO
 WHERE e.ESTADO_INGRESO = 'P'
UNION ALL
-- A pending transfer reserves at its origin location; once sent, what is not yet received (nor
-- cancelled) is in transit at the destination, with no location.
SELECT d.CODIGO_EMPRESA, d.CODIGO_BODEGA, d.CODIGO_UBICA, d.CODIGO_PRODUCTO, -d.CANTIDAD_TRASLADO_ST, d.CANTIDAD_TRASLADO_ST, 0
  FROM IN_TRASLADO_BODEGA_DET d
  JOIN IN_TRASLADO_BODEGA_ENC e ON e.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND e.CODIGO_BODEGA = d.CODIGO_BODEGA
   AND e.NUMERO_TRASLADO = d.NUMERO_TRASLADO
 WHERE e.ESTADO_TRASLADO = 'P'
UNION ALL
SELECT d.CODIGO_EMPRESA, e.BODEGA_DESTINO, NULL::char(10), d.CODIGO_PRODUCTO, 0, 0, d.CANTIDAD_TRASLADO_ST - d.CANTIDAD_RECIBIDA_ST
  FROM IN_TRASLADO_BODEGA_DET d
  JOIN IN_TRASLADO_BODEGA_ENC e ON e.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND e.CODIGO_BODEGA = d.CODIGO_BODEGA
   AND e.NUMERO_TRASLADO = d.NUMERO_TRASLADO
 WHERE e.ESTADO_TRASLADO = 'S'
UNION ALL
-- The reservations of the orders that hold stock (P or R), of their current sequence.
SELECT r.CODIGO_EMPRESA, r.CODIGO_BODEGA, r.CODIGO_UBICA, r.CODIGO_PRODUCTO, -r.RESERVA_ST, r.RESERVA_ST, 0
  FROM FA_PEDIDO_RESERVA r
  JOIN FA_PEDIDO_ENC e ON e.CODIGO_EMPRESA = r.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = r.CODIGO_SUCURSAL
   AND e.NUMERO_PEDIDO = r.NUMERO_PEDIDO AND e.CORR_RESERVA = r.CORR_RESERVA
 WHERE e.ESTADO_PEDIDO IN ('P', 'R');
COMMENT ON VIEW IN_EXISTENCIA_FUENTE IS
    'Existencia que resulta de los documentos (movimientos, ingresos pendientes, traslados pendientes y en tránsito, reservas de pedidos), por bodega, ubicación y producto; la ubicación nula es tránsito sin ubicar.';

-- The first-in / last-in first-out products whose layers' value is not the ledger's: the ledger's
-- value (what the authorised lines brought in less what they took out; a shortage an entry settled
-- later was taken at a cost other than its layer's, whose counts) and the layers' (less the
-- shortage that waits), beyond the lines' rounding. The values only with COS.
CREATE OR REPLACE FUNCTION in_verifica_valor_capas(codigo_empresa char)
    RETURNS TABLE (codigo_producto char(30), libro numeric, capas numeric)
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
DECLARE
    costos constant boolean := gn_tiene_permiso('COS');
BEGIN
    PERFORM qev_exige_empresa(in_verifica_valor_capas.codigo_empresa);
    RETURN QUERY
        SELECT p.CODIGO_PRODUCTO, CASE WHEN costos THEN v.valor - coalesce(s.v, 0) END,
               CASE WHEN costos THEN coalesce(c.v, 0) - coalesce(x.v, 0) END
          FROM IN_PRODUCTO p
          CROSS JOIN LATERAL (SELECT coalesce(sum(CASE WHEN d.ENTRADA_ST <> 0 THEN d.COSTO_TOTAL_MOV ELSE -d.COSTO_TOTAL_MOV END), 0)
                                         AS valor
                                FROM IN_MOVIMIENTO_DET d
                                JOIN IN_MOVIMIENTO_ENC m ON m.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND m.CODIGO_BODEGA = d.CODIGO_BODEGA
                                                        AND m.CODIGO_TIPO_MOVIMIENTO = d.CODIGO_TIPO_MOVIMIENTO
                                                        AND m.NUMERO_MOVIMIENTO = d.NUMERO_MOVIMIENTO
                               WHERE d.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND d.CODIGO_PRODUCTO = p.CODIGO_PRODUCTO
                                 AND m.ESTADO_MOVIMIENTO = 'A') v
          LEFT JOIN LATERAL (SELECT sum(c.SALDO_ST * c.COSTO_UNITARIO_ST) AS v FROM IN_COSTO_CAPA c
                              WHERE c.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND c.CODIGO_PRODUCTO = p.CODIGO_PRODUCTO) c ON true
          LEFT JOIN LATERAL (SELECT sum(x.CANTIDAD_ST * x.COSTO_UNITARIO_ST) AS v FROM IN_COSTO_CAPA_CONSUMO x
                              WHERE x.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND x.CODIGO_PRODUCTO = p.CODIGO_PRODUCTO
                                AND x.SECUENCIA IS NULL) x ON true
          LEFT JOIN LATERAL (SELECT sum((c.COSTO_UNITARIO_ST - x.COSTO_UNITARIO_ST) * (x.CANTIDAD_ST - x.DEVUELTO_ST)) AS v
                               FROM IN_COSTO_CAPA_CONSUMO x
                               JOIN IN_COSTO_CAPA c ON c.CODIGO_EMPRESA = x.CODIGO_EMPRESA AND c.CODIGO_PRODUCTO = x.CODIGO_PRODUCTO
                                                   AND c.SECUENCIA = x.SECUENCIA
                              WHERE x.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND x.CODIGO_PRODUCTO = p.CODIGO_PRODUCTO
                                AND x.COSTO_UNITARIO_ST <> c.COSTO_UNITARIO_ST) s ON true
         WHERE p.CODIGO_EMPRESA = in_verifica_valor_capas.codigo_empresa AND p.TIPO_COSTO IN ('E', 'U')
           AND abs(v.valor - coalesce(s.v, 0) - (coalesce(c.v, 0) - coalesce(x.v, 0))) > 0.0001;
END
$funcion$;
COMMENT ON FUNCTION in_verifica_valor_capas(char) IS 'Layer-costed products whose layers'' value differs from the ledger''s';

-- Ledger rows (location level, and warehouse level with an empty location) that differ from
-- the documents.
CREATE OR REPLACE FUNCTION in_verifica_existencias(codigo_empresa char)
    RETURNS TABLE (codigo_bodega char(5), codigo_ubica char(10), codigo_producto char(30),
                   disponible numeric, reserva numeric, transito numeric,
                   disponible_doc numeric, reserva_doc numeric, transito_doc numeric)
    LANGUAGE sql STABLE
BEGIN ATOMIC
    -- Transit not yet placed (a Null location) counts at the warehouse level only.
    WITH fuente AS (
        SELECT g.CODIGO_BODEGA, g.CODIGO_UBICA, g.CODIGO_PRODUCTO, g.d, g.r, g.t
          FROM (SELECT f.CODIGO_BODEGA, f.CODIGO_UBICA, f.CODIGO_PRODUCTO,
                       sum(f.DISPONIBLE) AS d, sum(f.RESERVA) AS r, sum(f.TRANSITO) AS t,
                       GROUPING(f.CODIGO_UBICA) AS bodega
                  FROM IN_EXISTENCIA_FUENTE f WHERE f.CODIGO_EMPRESA = in_verifica_existencias.codigo_empresa
                 GROUP BY GROUPING SETS ((f.CODIGO_BODEGA, f.CODIGO_UBICA, f.CODIGO_PRODUCTO), (f.CODIGO_BODEGA, f.CODIGO_PRODUCTO))) g
         WHERE g.bodega = 1 OR g.CODIGO_UBICA IS NOT NULL
    ), libro AS (
        SELECT u.CODIGO_BODEGA, u.CODIGO_UBICA, u.CODIGO_PRODUCTO, u.DISPONIBLE_UP AS d, u.RESERVA_UP AS r, u.TRANSITO_UP AS t
          FROM IN_UBICACION_PRODUCTO u WHERE u.CODIGO_EMPRESA = in_verifica_existencias.codigo_empresa
        UNION ALL
        SELECT b.CODIGO_BODEGA, NULL, b.CODIGO_PRODUCTO, b.DISPONIBLE_BP, b.RESERVA_BP, b.TRANSITO_BP
          FROM IN_BODEGA_PRODUCTO b WHERE b.CODIGO_EMPRESA = in_verifica_existencias.codigo_empresa
    )
    SELECT coalesce(l.CODIGO_BODEGA, f.CODIGO_BODEGA), coalesce(l.CODIGO_UBICA, f.CODIGO_UBICA),
           coalesce(l.CODIGO_PRODUCTO, f.CODIGO_PRODUCTO), l.d, l.r, l.t, f.d, f.r, f.t
      FROM libro l
      FULL JOIN fuente f ON f.CODIGO_BODEGA = l.CODIGO_BODEGA AND f.CODIGO_UBICA IS NOT DISTINCT FROM l.CODIGO_UBICA
                        AND f.CODIGO_PRODUCTO = l.CODIGO_PRODUCTO
     WHERE coalesce(l.d, 0) <> coalesce(f.d, 0) OR coalesce(l.r, 0) <> coalesce(f.r, 0)
        OR coalesce(l.t, 0) <> coalesce(f.t, 0)
    UNION ALL
    -- First-in / last-in first-out products whose cost layers (balance less the shortage that
    -- waits for an entry) do not hold their stock (available and reserved): a row without warehouse.
    SELECT NULL, NULL, p.CODIGO_PRODUCTO, e.q, NULL, NULL, coalesce(c.q, 0) - coalesce(x.q, 0), NULL, NULL
      FROM IN_PRODUCTO p
      CROSS JOIN LATERAL (SELECT coalesce(sum(b.DISPONIBLE_BP + b.RESERVA_BP), 0) AS q FROM IN_BODEGA_PRODUCTO b
                           WHERE b.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND b.CODIGO_PRODUCTO = p.CODIGO_PRODUCTO) e
      LEFT JOIN LATERAL (SELECT sum(c.SALDO_ST) AS q FROM IN_COSTO_CAPA c
                          WHERE c.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND c.CODIGO_PRODUCTO = p.CODIGO_PRODUCTO) c ON true
      LEFT JOIN LATERAL (SELECT sum(x.CANTIDAD_ST) AS q FROM IN_COSTO_CAPA_CONSUMO x
                          WHERE x.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND x.CODIGO_PRODUCTO = p.CODIGO_PRODUCTO
                            AND x.SECUENCIA IS NULL) x ON true
     WHERE p.CODIGO_EMPRESA = in_verifica_existencias.codigo_empresa AND p.TIPO_COSTO IN ('E', 'U')
       AND e.q <> coalesce(c.q, 0) - coalesce(x.q, 0)
    UNION ALL
    -- Those whose layers' value is not the ledger's: the two values in the reserved columns.
    SELECT NULL, NULL, v.codigo_producto, NULL, v.libro, NULL, NULL, v.capas, NULL
      FROM in_verifica_valor_capas(in_verifica_existencias.codigo_empresa) v
     ORDER BY 1, 2, 3;
END;
COMMENT ON FUNCTION in_verifica_existencias(char) IS
    'Ledger rows that differ from the stock the documents give; layer-costed products whose layers differ from their stock or their value';
