-- Cost layers of the products costed first-in first-out ('E') or last-in first-out ('U'): what the
-- movement engine does with them when it authorises a movement, the give-back of a cancelled exit,
-- and the layers a change of cost type opens or closes. Internal (see 805_in_existencia.sql).
--
-- A product's layers change only under its IN_PRODUCTO row lock: the engine takes it last, in key
-- order, before it values the lines; a change of cost type holds it by its own UPDATE. Every figure
-- is read by a statement run after that lock.

-- An earlier version's signature of the routine below.
DROP FUNCTION IF EXISTS in_costo_capa_aplica(char, IN_MOVIMIENTO_DET[], char[], timestamp);

-- Layers leave by their entry's date, then in the order they were authorised: oldest first ('E'),
-- newest first ('U'); an entry dated in the past but authorised later takes its date's place.

-- The cost a product's next entry without cost takes: that of the next layer to leave (oldest with
-- balance 'E', newest 'U'), the last purchase cost when none is left.
CREATE OR REPLACE FUNCTION in_costo_capa_sigue(codigo_empresa char, codigo_producto char, tipo_costo char)
    RETURNS numeric(20,10)
    LANGUAGE sql STABLE SET search_path = public, pg_temp
BEGIN ATOMIC
    SELECT coalesce(CASE in_costo_capa_sigue.tipo_costo
                        WHEN 'E' THEN (SELECT c.COSTO_UNITARIO_ST FROM IN_COSTO_CAPA c
                                        WHERE c.CODIGO_EMPRESA = in_costo_capa_sigue.codigo_empresa
                                          AND c.CODIGO_PRODUCTO = in_costo_capa_sigue.codigo_producto AND c.SALDO_ST > 0
                                        ORDER BY c.FECHA_CAPA, c.SECUENCIA LIMIT 1)
                        ELSE (SELECT c.COSTO_UNITARIO_ST FROM IN_COSTO_CAPA c
                               WHERE c.CODIGO_EMPRESA = in_costo_capa_sigue.codigo_empresa
                                 AND c.CODIGO_PRODUCTO = in_costo_capa_sigue.codigo_producto AND c.SALDO_ST > 0
                               ORDER BY c.FECHA_CAPA DESC, c.SECUENCIA DESC LIMIT 1) END,
                    (SELECT p.COSTO_ACTIVO FROM IN_PRODUCTO p
                      WHERE p.CODIGO_EMPRESA = in_costo_capa_sigue.codigo_empresa
                        AND p.CODIGO_PRODUCTO = in_costo_capa_sigue.codigo_producto));
END;
REVOKE ALL ON FUNCTION in_costo_capa_sigue(char, char, char) FROM PUBLIC, qev_usuarios, qev_administradores;

-- The cost an exit beyond the layers' balance takes: that of the newest layer (the last purchase
-- cost before any).
CREATE OR REPLACE FUNCTION in_costo_capa_ultimo(codigo_empresa char, codigo_producto char) RETURNS numeric(20,10)
    LANGUAGE sql STABLE SET search_path = public, pg_temp
BEGIN ATOMIC
    SELECT coalesce((SELECT c.COSTO_UNITARIO_ST FROM IN_COSTO_CAPA c
                      WHERE c.CODIGO_EMPRESA = in_costo_capa_ultimo.codigo_empresa
                        AND c.CODIGO_PRODUCTO = in_costo_capa_ultimo.codigo_producto
                      ORDER BY c.FECHA_CAPA DESC, c.SECUENCIA DESC LIMIT 1),
                    (SELECT p.COSTO_ACTIVO FROM IN_PRODUCTO p
                      WHERE p.CODIGO_EMPRESA = in_costo_capa_ultimo.codigo_empresa
                        AND p.CODIGO_PRODUCTO = in_costo_capa_ultimo.codigo_producto));
END;
REVOKE ALL ON FUNCTION in_costo_capa_ultimo(char, char) FROM PUBLIC, qev_usuarios, qev_administradores;

-- Values the lines of the layer-costed products of a movement (productos with their tipos, in key
-- order, already locked) and moves their layers. Entries make a layer at their own cost, or
-- without one at in_costo_capa_sigue; a shortage waiting for an entry is settled first. Exits take
-- the layers oldest ('E') or newest ('U') first; beyond their balance, at the newest layer's cost
-- (a shortage that waits). A product's lines follow one another in key order (location, unit).
-- The results come per line, in the order of lineas (Null for the other lines): unit cost, total,
-- the product's average after the line (its layers' value over their balance; the newest layer's
-- cost when nothing is left) and its average after the movement.
CREATE OR REPLACE FUNCTION in_costo_capa_aplica(codigo_empresa char, lineas IN_MOVIMIENTO_DET[], productos char(30)[],
                                                tipos char(1)[], fecha timestamp, OUT costos numeric[],
                                                OUT totales numeric[], OUT promedios numeric[], OUT finales numeric[])
    LANGUAGE plpgsql SET search_path = public, pg_temp
    SET plan_cache_mode = force_generic_plan SET enable_seqscan = off
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa  constant char(5) := in_costo_capa_aplica.codigo_empresa;
    -- Per valued line: its place in lineas, its product's place, its place among the product's
    -- lines, cost, total, average after it.
    r_n      bigint[];
    r_i      bigint[];
    r_o      bigint[];
    r_costo  numeric[];
    r_total  numeric[];
    r_prom   numeric[];
    s_n      bigint[];
    s_i      bigint[];
    s_o      bigint[];
    s_costo  numeric[];
    s_total  numeric[];
    s_prom   numeric[];
    salda    boolean;
    r        record;
    f        record;
    resto    numeric;
BEGIN
    -- Entries: a layer each, its balance less what it settles of the shortage; the averages from
    -- what the layers with balance held before. A line without cost takes in_costo_capa_sigue's,
    -- read here once per product in the same pass over its layers (the layers this statement
    -- makes are not seen by it either).
    IF EXISTS (SELECT FROM unnest(lineas) m WHERE m.ENTRADA_ST <> 0) THEN
        WITH k AS MATERIALIZED (
            SELECT k.p, k.i, s.saldo, s.valor, fa.falta,
                   CASE tipos[k.i] WHEN 'E' THEN s.primero ELSE s.ultimo END AS sigue
              FROM unnest(productos) WITH ORDINALITY k(p, i)
              CROSS JOIN LATERAL (SELECT coalesce(sum(c.SALDO_ST), 0) AS saldo,
                                         coalesce(sum(c.SALDO_ST * c.COSTO_UNITARIO_ST), 0) AS valor,
                                         (array_agg(c.COSTO_UNITARIO_ST ORDER BY c.FECHA_CAPA, c.SECUENCIA))[1] AS primero,
                                         (array_agg(c.COSTO_UNITARIO_ST ORDER BY c.FECHA_CAPA DESC, c.SECUENCIA DESC))[1]
                                             AS ultimo
                                    FROM IN_COSTO_CAPA c
                                   WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_PRODUCTO = k.p AND c.SALDO_ST > 0) s
              CROSS JOIN LATERAL (SELECT coalesce(sum(c.CANTIDAD_ST), 0) AS falta FROM IN_COSTO_CAPA_CONSUMO c
                                   WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_PRODUCTO = k.p AND c.SECUENCIA IS NULL) fa
        ), e AS MATERIALIZED (
            SELECT m.ordinality AS n, k.i, k.saldo AS saldo0, k.valor AS valor0, k.falta, m.CODIGO_PRODUCTO AS p,
                   m.CODIGO_BODEGA AS b, m.CODIGO_TIPO_MOVIMIENTO AS t, m.NUMERO_MOVIMIENTO AS num, m.CODIGO_UBICA AS u,
                   m.CODIGO_UM AS um, m.ENTRADA_ST AS q,
                   round(coalesce(m.COSTO_UNITARIO_ST, k.sigue,
                                  (SELECT p.COSTO_ACTIVO FROM IN_PRODUCTO p
                                    WHERE p.CODIGO_EMPRESA = empresa AND p.CODIGO_PRODUCTO = k.p)), 10) AS costo,
                   row_number() OVER w AS o, sum(m.ENTRADA_ST) OVER w AS hasta
              FROM unnest(lineas) WITH ORDINALITY m
              JOIN k ON k.p = m.CODIGO_PRODUCTO
             WHERE m.ENTRADA_ST <> 0
            WINDOW w AS (PARTITION BY k.i ORDER BY m.CODIGO_UBICA, m.CODIGO_UM)
        ), s AS MATERIALIZED (
            SELECT e.*, e.q - greatest(0, least(e.hasta, e.falta) - (e.hasta - e.q)) AS queda FROM e
        ), v AS MATERIALIZED (
            SELECT s.*, s.saldo0 + sum(s.queda) OVER w AS saldo, s.valor0 + sum(s.queda * s.costo) OVER w AS valor
              FROM s WINDOW w AS (PARTITION BY s.i ORDER BY s.o)
        ), capa AS (
            INSERT INTO IN_COSTO_CAPA (CODIGO_EMPRESA, CODIGO_PRODUCTO, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO,
                                       CODIGO_UBICA, CODIGO_UM, FECHA_CAPA, CANTIDAD_ST, SALDO_ST, COSTO_UNITARIO_ST)
            SELECT empresa, v.p, v.b, v.t, v.num, v.u, v.um, fecha, v.q, v.queda, v.costo FROM v ORDER BY v.i, v.o
        )
        SELECT array_agg(v.n), array_agg(v.i), array_agg(v.o), array_agg(v.costo), array_agg(round(v.q * v.costo, 10)),
               array_agg(CASE WHEN v.saldo > 0 THEN round(v.valor / v.saldo, 10) ELSE v.costo END),
               coalesce(bool_or(v.queda < v.q), false)
          INTO r_n, r_i, r_o, r_costo, r_total, r_prom, salda
          FROM v;
    END IF;

    -- The shortage's exits, oldest first, now take from the layers that settled them (rare: a row
    -- partly settled is split).
    IF salda THEN
        FOR r IN
            SELECT c.CODIGO_PRODUCTO, c.SECUENCIA, c.CANTIDAD_ST - c.SALDO_ST AS q FROM IN_COSTO_CAPA c
             WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_BODEGA = lineas[1].CODIGO_BODEGA
               AND c.CODIGO_TIPO_MOVIMIENTO = lineas[1].CODIGO_TIPO_MOVIMIENTO
               AND c.NUMERO_MOVIMIENTO = lineas[1].NUMERO_MOVIMIENTO AND c.CANTIDAD_ST > c.SALDO_ST
             ORDER BY c.CODIGO_PRODUCTO, c.SECUENCIA
        LOOP
            resto := r.q;
            FOR f IN
                SELECT c.SECUENCIA_CONSUMO, c.CANTIDAD_ST FROM IN_COSTO_CAPA_CONSUMO c
                 WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_PRODUCTO = r.CODIGO_PRODUCTO AND c.SECUENCIA IS NULL
                 ORDER BY c.SECUENCIA_CONSUMO
            LOOP
                EXIT WHEN resto <= 0;
                IF f.CANTIDAD_ST <= resto THEN
                    UPDATE IN_COSTO_CAPA_CONSUMO c SET SECUENCIA = r.SECUENCIA
                     WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_PRODUCTO = r.CODIGO_PRODUCTO
                       AND c.SECUENCIA_CONSUMO = f.SECUENCIA_CONSUMO;
                    resto := resto - f.CANTIDAD_ST;
                ELSE
                    INSERT INTO IN_COSTO_CAPA_CONSUMO (CODIGO_EMPRESA, CODIGO_PRODUCTO, SECUENCIA, CODIGO_BODEGA,
                                                       CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO, CODIGO_UBICA, CODIGO_UM,
                                                       CANTIDAD_ST, COSTO_UNITARIO_ST)
                    SELECT c.CODIGO_EMPRESA, c.CODIGO_PRODUCTO, r.SECUENCIA, c.CODIGO_BODEGA, c.CODIGO_TIPO_MOVIMIENTO,
                           c.NUMERO_MOVIMIENTO, c.CODIGO_UBICA, c.CODIGO_UM, resto, c.COSTO_UNITARIO_ST
                      FROM IN_COSTO_CAPA_CONSUMO c
                     WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_PRODUCTO = r.CODIGO_PRODUCTO
                       AND c.SECUENCIA_CONSUMO = f.SECUENCIA_CONSUMO;
                    UPDATE IN_COSTO_CAPA_CONSUMO c SET CANTIDAD_ST = c.CANTIDAD_ST - resto
                     WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_PRODUCTO = r.CODIGO_PRODUCTO
                       AND c.SECUENCIA_CONSUMO = f.SECUENCIA_CONSUMO;
                    resto := 0;
                END IF;
            END LOOP;
        END LOOP;
    END IF;

    -- Exits: each line takes the stretch [hasta - q, hasta) of its product's exits in this movement
    -- from the layers with balance laid end to end in their order; what goes beyond their balance
    -- waits, at the newest layer's cost.
    IF EXISTS (SELECT FROM unnest(lineas) m WHERE m.SALIDA_ST <> 0) THEN
        WITH l AS MATERIALIZED (
            SELECT m.ordinality AS n, k.i, m.CODIGO_PRODUCTO AS p, m.CODIGO_BODEGA AS b, m.CODIGO_TIPO_MOVIMIENTO AS t,
                   m.NUMERO_MOVIMIENTO AS num, m.CODIGO_UBICA AS u, m.CODIGO_UM AS um, m.SALIDA_ST AS q,
                   row_number() OVER w AS o, sum(m.SALIDA_ST) OVER w AS hasta
              FROM unnest(lineas) WITH ORDINALITY m
              JOIN unnest(productos) WITH ORDINALITY k(p, i) ON k.p = m.CODIGO_PRODUCTO
             WHERE m.SALIDA_ST <> 0
            WINDOW w AS (PARTITION BY k.i ORDER BY m.CODIGO_UBICA, m.CODIGO_UM)
        ), c AS MATERIALIZED (
            -- Each product's layers looked up by its key (OFFSET 0: one look-up per product, whatever
            -- the planner believes of the table), with their addresses for the write below.
            -- orden: the layer's place by date, then authorisation.
            SELECT k.i, c.id, c.SECUENCIA, c.SALDO_ST, c.COSTO_UNITARIO_ST, c.orden,
                   sum(c.SALDO_ST) OVER (PARTITION BY k.i ORDER BY CASE WHEN tipos[k.i] = 'E' THEN c.orden ELSE -c.orden END)
                       AS hasta
              FROM (SELECT DISTINCT l.i, l.p FROM l) k
              CROSS JOIN LATERAL (SELECT c.ctid AS id, c.SECUENCIA, c.SALDO_ST, c.COSTO_UNITARIO_ST,
                                         row_number() OVER (ORDER BY c.FECHA_CAPA, c.SECUENCIA) AS orden
                                    FROM IN_COSTO_CAPA c
                                   WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_PRODUCTO = k.p AND c.SALDO_ST > 0
                                  OFFSET 0) c
        ), k AS MATERIALIZED (
            -- Per product: the balance and value before, the newest layer's cost (of those with
            -- balance; looked up when none has).
            SELECT d.i, d.p, coalesce(h.saldo, 0) AS saldo, coalesce(h.valor, 0) AS valor,
                   coalesce(h.ultimo, in_costo_capa_ultimo(empresa, d.p)) AS ultimo
              FROM (SELECT DISTINCT l.i, l.p FROM l) d
              LEFT JOIN (SELECT c.i, sum(c.SALDO_ST) AS saldo, sum(c.SALDO_ST * c.COSTO_UNITARIO_ST) AS valor,
                                (array_agg(c.COSTO_UNITARIO_ST ORDER BY c.orden DESC))[1] AS ultimo
                           FROM c GROUP BY c.i) h ON h.i = d.i
        ), x AS MATERIALIZED (
            SELECT l.n, l.i, l.o, l.p, l.b, l.t, l.num, l.u, l.um, c.id, c.SECUENCIA, c.hasta AS tomado_hasta,
                   least(l.hasta, c.hasta) - greatest(l.hasta - l.q, c.hasta - c.SALDO_ST) AS q, c.COSTO_UNITARIO_ST AS costo
              FROM l JOIN c ON c.i = l.i AND c.hasta - c.SALDO_ST < l.hasta AND l.hasta - l.q < c.hasta
            UNION ALL
            SELECT l.n, l.i, l.o, l.p, l.b, l.t, l.num, l.u, l.um, NULL, NULL, NULL,
                   l.hasta - greatest(l.hasta - l.q, k.saldo), k.ultimo
              FROM l JOIN k ON k.i = l.i WHERE l.hasta > k.saldo
        ), consumo AS (
            INSERT INTO IN_COSTO_CAPA_CONSUMO (CODIGO_EMPRESA, CODIGO_PRODUCTO, SECUENCIA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO,
                                               NUMERO_MOVIMIENTO, CODIGO_UBICA, CODIGO_UM, CANTIDAD_ST, COSTO_UNITARIO_ST)
            SELECT empresa, x.p, x.SECUENCIA, x.b, x.t, x.num, x.u, x.um, x.q, x.costo FROM x
             ORDER BY x.i, x.o, x.tomado_hasta NULLS LAST
        ), capa AS (
            UPDATE IN_COSTO_CAPA c SET SALDO_ST = c.SALDO_ST - y.q
              FROM (SELECT x.id, sum(x.q) AS q FROM x WHERE x.id IS NOT NULL GROUP BY x.id) y
             WHERE c.ctid = y.id
        ), t AS (
            SELECT l.n, l.i, l.o, l.q, l.hasta, sum(x.q * x.costo) AS total,
                   coalesce(sum(x.q * x.costo) FILTER (WHERE x.SECUENCIA IS NOT NULL), 0) AS tomado
              FROM l JOIN x ON x.n = l.n GROUP BY l.n, l.i, l.o, l.q, l.hasta
        ), a AS (
            SELECT t.*, k.ultimo, k.saldo - least(t.hasta, k.saldo) AS saldo,
                   k.valor - sum(t.tomado) OVER (PARTITION BY t.i ORDER BY t.o) AS valor
              FROM t JOIN k ON k.i = t.i
        )
        SELECT array_agg(a.n), array_agg(a.i), array_agg(a.o), array_agg(round(a.total / a.q, 10)), array_agg(round(a.total, 10)),
               array_agg(CASE WHEN a.saldo > 0 THEN round(a.valor / a.saldo, 10) ELSE a.ultimo END)
          INTO s_n, s_i, s_o, s_costo, s_total, s_prom
          FROM a;
    END IF;

    -- In the order of lineas; the product's last line gives its average after the movement.
    WITH v AS (
        SELECT * FROM unnest(r_n, r_i, r_o, r_costo, r_total, r_prom) k(n, i, o, costo, total, prom)
        UNION ALL
        SELECT * FROM unnest(s_n, s_i, s_o, s_costo, s_total, s_prom)
    ), w AS (
        SELECT v.*, last_value(v.prom) OVER (PARTITION BY v.i ORDER BY v.o
                                             ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING) AS final
          FROM v
    )
    SELECT array_agg(w.costo ORDER BY g.n), array_agg(w.total ORDER BY g.n), array_agg(w.prom ORDER BY g.n),
           array_agg(w.final ORDER BY g.n)
      INTO costos, totales, promedios, finales
      FROM generate_series(1, cardinality(lineas)) g(n)
      LEFT JOIN w ON w.n = g.n;
END
$funcion$;
COMMENT ON FUNCTION in_costo_capa_aplica(char, IN_MOVIMIENTO_DET[], char[], char[], timestamp) IS
    'Values a movement''s lines of first-in / last-in first-out products from their cost layers and moves the layers';
REVOKE ALL ON FUNCTION in_costo_capa_aplica(char, IN_MOVIMIENTO_DET[], char[], char[], timestamp)
    FROM PUBLIC, qev_usuarios, qev_administradores;

-- The average of layer-costed products after their layers changed outside a line's valuation:
-- the layers' value over their balance; unchanged when nothing is left.
CREATE OR REPLACE FUNCTION in_costo_capa_promedio(codigo_empresa char, productos char(30)[]) RETURNS void
    LANGUAGE sql SET search_path = public, pg_temp
BEGIN ATOMIC
    UPDATE IN_PRODUCTO p SET COSTO_PROMEDIO = round(s.valor / s.saldo, 10)
      FROM (SELECT c.CODIGO_PRODUCTO, sum(c.SALDO_ST) AS saldo, sum(c.SALDO_ST * c.COSTO_UNITARIO_ST) AS valor
              FROM IN_COSTO_CAPA c
             WHERE c.CODIGO_EMPRESA = in_costo_capa_promedio.codigo_empresa
               AND c.CODIGO_PRODUCTO = ANY (in_costo_capa_promedio.productos) AND c.SALDO_ST > 0
             GROUP BY c.CODIGO_PRODUCTO) s
     WHERE p.CODIGO_EMPRESA = in_costo_capa_promedio.codigo_empresa AND p.CODIGO_PRODUCTO = s.CODIGO_PRODUCTO
       AND p.COSTO_PROMEDIO IS DISTINCT FROM round(s.valor / s.saldo, 10);
END;
REVOKE ALL ON FUNCTION in_costo_capa_promedio(char, char[]) FROM PUBLIC, qev_usuarios, qev_administradores;

-- What a transfer's reception or cancellation brings back of the goods its exit took: `cantidad`
-- (stock unit) of the exit line (location, product, unit) of the transfer, from what that line
-- took of the cost layers, in the order it took it. Answers the quantity found there and its
-- value (Null for a product without layers, or when nothing of it was taken from a layer); with
-- `devuelve` it also gives it back to its layers, which keep their place among the company's
-- layers. Internal: the transfer's entry runs it under its products' locks.
CREATE OR REPLACE FUNCTION in_costo_capa_traslado(codigo_empresa char, codigo_bodega char, numero_traslado integer,
                                                  codigo_ubica char, codigo_producto char, codigo_um char, cantidad numeric,
                                                  devuelve boolean, OUT devuelto numeric, OUT valor numeric)
    LANGUAGE plpgsql SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa constant char(5) := in_costo_capa_traslado.codigo_empresa;
    f       record;
    resto   numeric := in_costo_capa_traslado.cantidad;
    q       numeric;
BEGIN
    FOR f IN
        SELECT x.SECUENCIA_CONSUMO, x.SECUENCIA, x.CANTIDAD_ST - x.DEVUELTO_ST AS q, x.COSTO_UNITARIO_ST
          FROM IN_TRASLADO_BODEGA_MOV m
          JOIN IN_COSTO_CAPA_CONSUMO x ON x.CODIGO_EMPRESA = m.CODIGO_EMPRESA AND x.CODIGO_BODEGA = m.BODEGA_MOVIMIENTO
                                      AND x.CODIGO_TIPO_MOVIMIENTO = m.CODIGO_TIPO_MOVIMIENTO
                                      AND x.NUMERO_MOVIMIENTO = m.NUMERO_MOVIMIENTO
         WHERE m.CODIGO_EMPRESA = empresa AND m.CODIGO_BODEGA = in_costo_capa_traslado.codigo_bodega
           AND m.NUMERO_TRASLADO = in_costo_capa_traslado.numero_traslado AND m.ENTRADA_SALIDA = 'S'
           AND x.CODIGO_UBICA = in_costo_capa_traslado.codigo_ubica AND x.CODIGO_PRODUCTO = in_costo_capa_traslado.codigo_producto
           AND x.CODIGO_UM = in_costo_capa_traslado.codigo_um AND x.SECUENCIA IS NOT NULL AND x.DEVUELTO_ST < x.CANTIDAD_ST
         ORDER BY x.SECUENCIA_CONSUMO
    LOOP
        EXIT WHEN resto <= 0;
        q := least(resto, f.q);
        devuelto := coalesce(devuelto, 0) + q;
        valor := coalesce(valor, 0) + q * f.COSTO_UNITARIO_ST;
        IF devuelve THEN
            UPDATE IN_COSTO_CAPA_CONSUMO x SET DEVUELTO_ST = x.DEVUELTO_ST + q
             WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_PRODUCTO = in_costo_capa_traslado.codigo_producto
               AND x.SECUENCIA_CONSUMO = f.SECUENCIA_CONSUMO;
            UPDATE IN_COSTO_CAPA c SET SALDO_ST = c.SALDO_ST + q
             WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_PRODUCTO = in_costo_capa_traslado.codigo_producto
               AND c.SECUENCIA = f.SECUENCIA;
        END IF;
        resto := resto - q;
    END LOOP;
END
$funcion$;
COMMENT ON FUNCTION in_costo_capa_traslado(char, char, integer, char, char, char, numeric, boolean) IS
    'The value of what a transfer''s entry brings back of its exit''s cost layers; with devuelve, given back to them';
REVOKE ALL ON FUNCTION in_costo_capa_traslado(char, char, integer, char, char, char, numeric, boolean)
    FROM PUBLIC, qev_usuarios, qev_administradores;

-- An authorised entry that cancels an exit of the same document (both movements reference it, in
-- the same warehouse, the entry at the exit's cost) gives its quantity back to the layers the exit
-- took, last taken first, instead of keeping a layer of its own. A transfer's reception, in another
-- warehouse, makes its layer. Run when the engine authorises the entry and when
-- the reference is recorded after it.
CREATE OR REPLACE FUNCTION in_costo_capa_devuelve(codigo_empresa char, codigo_bodega char, codigo_tipo_movimiento char,
                                                  numero_movimiento integer) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa   constant char(5) := in_costo_capa_devuelve.codigo_empresa;
    productos char(30)[];
    cambiados char(30)[];
    r         record;
    f         record;
    resto     numeric;
    q         numeric;
BEGIN
    -- Its layers still untouched, under their products' locks (key order; held already when the
    -- engine runs this).
    SELECT array_agg(DISTINCT c.CODIGO_PRODUCTO ORDER BY c.CODIGO_PRODUCTO) INTO productos FROM IN_COSTO_CAPA c
     WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_BODEGA = in_costo_capa_devuelve.codigo_bodega
       AND c.CODIGO_TIPO_MOVIMIENTO = in_costo_capa_devuelve.codigo_tipo_movimiento
       AND c.NUMERO_MOVIMIENTO = in_costo_capa_devuelve.numero_movimiento;
    IF productos IS NULL THEN
        RETURN;
    END IF;
    PERFORM FROM unnest(productos) WITH ORDINALITY k(p, n)
      CROSS JOIN LATERAL (SELECT FROM IN_PRODUCTO x WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_PRODUCTO = k.p
                             FOR NO KEY UPDATE) x;
    FOR r IN
        SELECT c.CODIGO_PRODUCTO, c.SECUENCIA, c.SALDO_ST, c.COSTO_UNITARIO_ST FROM IN_COSTO_CAPA c
         WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_BODEGA = in_costo_capa_devuelve.codigo_bodega
           AND c.CODIGO_TIPO_MOVIMIENTO = in_costo_capa_devuelve.codigo_tipo_movimiento
           AND c.NUMERO_MOVIMIENTO = in_costo_capa_devuelve.numero_movimiento
           AND c.SALDO_ST = c.CANTIDAD_ST AND c.SALDO_ST > 0
         ORDER BY c.CODIGO_PRODUCTO, c.SECUENCIA
    LOOP
        resto := r.SALDO_ST;
        FOR f IN
            SELECT x.SECUENCIA_CONSUMO, x.SECUENCIA, x.CANTIDAD_ST - x.DEVUELTO_ST AS q
              FROM IN_MOVIMIENTO_REFERENCIA a
              JOIN IN_MOVIMIENTO_REFERENCIA o ON o.CODIGO_EMPRESA = a.CODIGO_EMPRESA AND o.CODIGO_BODEGA = a.CODIGO_BODEGA
                                             AND o.TIPO_REFERENCIA = a.TIPO_REFERENCIA
                                             AND o.REFERENCIA1 = a.REFERENCIA1
                                             AND o.REFERENCIA2 IS NOT DISTINCT FROM a.REFERENCIA2
                                             AND o.REFERENCIA3 IS NOT DISTINCT FROM a.REFERENCIA3
              JOIN IN_MOVIMIENTO_DET d ON d.CODIGO_EMPRESA = o.CODIGO_EMPRESA AND d.CODIGO_BODEGA = o.CODIGO_BODEGA
                                      AND d.CODIGO_TIPO_MOVIMIENTO = o.CODIGO_TIPO_MOVIMIENTO
                                      AND d.NUMERO_MOVIMIENTO = o.NUMERO_MOVIMIENTO
                                      AND d.CODIGO_PRODUCTO = r.CODIGO_PRODUCTO AND d.SALIDA_ST > 0
                                      AND d.COSTO_UNITARIO_ST = r.COSTO_UNITARIO_ST
              JOIN IN_COSTO_CAPA_CONSUMO x ON x.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND x.CODIGO_BODEGA = d.CODIGO_BODEGA
                                          AND x.CODIGO_TIPO_MOVIMIENTO = d.CODIGO_TIPO_MOVIMIENTO
                                          AND x.NUMERO_MOVIMIENTO = d.NUMERO_MOVIMIENTO AND x.CODIGO_UBICA = d.CODIGO_UBICA
                                          AND x.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO AND x.CODIGO_UM = d.CODIGO_UM
                                          AND x.SECUENCIA IS NOT NULL AND x.DEVUELTO_ST < x.CANTIDAD_ST
             WHERE a.CODIGO_EMPRESA = empresa AND a.CODIGO_BODEGA = in_costo_capa_devuelve.codigo_bodega
               AND a.CODIGO_TIPO_MOVIMIENTO = in_costo_capa_devuelve.codigo_tipo_movimiento
               AND a.NUMERO_MOVIMIENTO = in_costo_capa_devuelve.numero_movimiento
             ORDER BY x.SECUENCIA_CONSUMO DESC
        LOOP
            EXIT WHEN resto <= 0;
            q := least(resto, f.q);
            UPDATE IN_COSTO_CAPA_CONSUMO x SET DEVUELTO_ST = x.DEVUELTO_ST + q
             WHERE x.CODIGO_EMPRESA = empresa AND x.CODIGO_PRODUCTO = r.CODIGO_PRODUCTO
               AND x.SECUENCIA_CONSUMO = f.SECUENCIA_CONSUMO;
            UPDATE IN_COSTO_CAPA c SET SALDO_ST = c.SALDO_ST + q
             WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_PRODUCTO = r.CODIGO_PRODUCTO AND c.SECUENCIA = f.SECUENCIA;
            resto := resto - q;
        END LOOP;
        IF resto < r.SALDO_ST THEN
            UPDATE IN_COSTO_CAPA c SET SALDO_ST = resto
             WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_PRODUCTO = r.CODIGO_PRODUCTO AND c.SECUENCIA = r.SECUENCIA;
            cambiados := cambiados || r.CODIGO_PRODUCTO;
        END IF;
    END LOOP;
    IF cambiados IS NOT NULL THEN
        PERFORM in_costo_capa_promedio(empresa, cambiados);
    END IF;
END
$funcion$;
COMMENT ON FUNCTION in_costo_capa_devuelve(char, char, char, integer) IS
    'Gives an entry that cancels an exit of the same document back to the cost layers the exit took';
REVOKE ALL ON FUNCTION in_costo_capa_devuelve(char, char, char, integer) FROM PUBLIC, qev_usuarios, qev_administradores;

-- The references recorded after the engine authorised the entry (the documents' routines do so),
-- once per statement: the movements it referenced that are authorised and made layers, in key
-- order. Each movement is probed by its key, its layers first (an exit, the usual movement with a
-- reference, made none: its header is not read); scalar subqueries, which no plan turns into a
-- join that reads every authorised header (a merge join planned on the few rows of the statement
-- walked the whole header index).
CREATE OR REPLACE FUNCTION in_costo_capa_referencia() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
DECLARE
    m record;
BEGIN
    FOR m IN
        SELECT k.CODIGO_EMPRESA, k.CODIGO_BODEGA, k.CODIGO_TIPO_MOVIMIENTO, k.NUMERO_MOVIMIENTO
          FROM (SELECT DISTINCT n.CODIGO_EMPRESA, n.CODIGO_BODEGA, n.CODIGO_TIPO_MOVIMIENTO, n.NUMERO_MOVIMIENTO
                  FROM nuevas n) k
         WHERE CASE WHEN (SELECT true FROM IN_COSTO_CAPA c
                           WHERE c.CODIGO_EMPRESA = k.CODIGO_EMPRESA AND c.CODIGO_BODEGA = k.CODIGO_BODEGA
                             AND c.CODIGO_TIPO_MOVIMIENTO = k.CODIGO_TIPO_MOVIMIENTO
                             AND c.NUMERO_MOVIMIENTO = k.NUMERO_MOVIMIENTO LIMIT 1)
                    THEN (SELECT true FROM IN_MOVIMIENTO_ENC e
                           WHERE e.CODIGO_EMPRESA = k.CODIGO_EMPRESA AND e.CODIGO_BODEGA = k.CODIGO_BODEGA
                             AND e.CODIGO_TIPO_MOVIMIENTO = k.CODIGO_TIPO_MOVIMIENTO
                             AND e.NUMERO_MOVIMIENTO = k.NUMERO_MOVIMIENTO AND e.ESTADO_MOVIMIENTO = 'A')
                    ELSE false END
         ORDER BY 1, 2, 3, 4
    LOOP
        PERFORM in_costo_capa_devuelve(m.CODIGO_EMPRESA, m.CODIGO_BODEGA, m.CODIGO_TIPO_MOVIMIENTO, m.NUMERO_MOVIMIENTO);
    END LOOP;
    RETURN NULL;
END
$funcion$;
COMMENT ON FUNCTION in_costo_capa_referencia() IS 'After movements'' references are recorded: the give-back of cancelled exits'' layers';
REVOKE ALL ON FUNCTION in_costo_capa_referencia() FROM PUBLIC, qev_usuarios, qev_administradores;
-- Once per statement (an earlier version's ran per row).
DROP TRIGGER IF EXISTS TR_IN_MOVIMIENTO_REFERENCIA_CAPA ON IN_MOVIMIENTO_REFERENCIA;
CREATE TRIGGER TR_IN_MOVIMIENTO_REFERENCIA_CAPA AFTER INSERT ON IN_MOVIMIENTO_REFERENCIA
    REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION in_costo_capa_referencia();

-- A change of cost type with stock: into 'E'/'U' the stock opens one layer at the current average
-- (a shortage waits for the next entry at it); out of them the layers are closed (the average
-- stays). Refused while a document of the product is pending.
CREATE OR REPLACE FUNCTION in_producto_tipo_costo() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
DECLARE
    existencia numeric;
BEGIN
    IF (OLD.TIPO_COSTO IN ('E', 'U')) = (NEW.TIPO_COSTO IN ('E', 'U')) THEN
        RETURN NULL;
    END IF;
    IF EXISTS (SELECT FROM IN_BODEGA_PRODUCTO b
                WHERE b.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND b.CODIGO_PRODUCTO = NEW.CODIGO_PRODUCTO
                  AND (b.RESERVA_BP <> 0 OR b.TRANSITO_BP <> 0))
       OR EXISTS (SELECT FROM IN_MOVIMIENTO_DET d
                    JOIN IN_MOVIMIENTO_ENC e ON e.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND e.CODIGO_BODEGA = d.CODIGO_BODEGA
                                            AND e.CODIGO_TIPO_MOVIMIENTO = d.CODIGO_TIPO_MOVIMIENTO
                                            AND e.NUMERO_MOVIMIENTO = d.NUMERO_MOVIMIENTO
                   WHERE d.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND d.CODIGO_PRODUCTO = NEW.CODIGO_PRODUCTO
                     AND e.ESTADO_MOVIMIENTO = 'P')
       OR EXISTS (SELECT FROM IN_INGRESO_DET d
                    JOIN IN_INGRESO_ENC e ON e.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = d.CODIGO_SUCURSAL
                                         AND e.CODIGO_TIPO_INGRESO = d.CODIGO_TIPO_INGRESO AND e.NUMERO_INGRESO = d.NUMERO_INGRESO
                   WHERE d.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND d.CODIGO_PRODUCTO = NEW.CODIGO_PRODUCTO
                     AND e.ESTADO_INGRESO = 'P') THEN
        RAISE EXCEPTION 'El producto % tiene documentos pendientes; autorícelos o anúlelos antes de cambiar su tipo de costo',
              rtrim(NEW.CODIGO_PRODUCTO) USING ERRCODE = 'P0001';
    END IF;
    IF NEW.TIPO_COSTO IN ('E', 'U') THEN
        SELECT coalesce(sum(b.DISPONIBLE_BP + b.RESERVA_BP), 0) INTO existencia FROM IN_BODEGA_PRODUCTO b
         WHERE b.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND b.CODIGO_PRODUCTO = NEW.CODIGO_PRODUCTO;
        IF existencia > 0 THEN
            INSERT INTO IN_COSTO_CAPA (CODIGO_EMPRESA, CODIGO_PRODUCTO, FECHA_CAPA, CANTIDAD_ST, SALDO_ST, COSTO_UNITARIO_ST)
            VALUES (NEW.CODIGO_EMPRESA, NEW.CODIGO_PRODUCTO, localtimestamp(0), existencia, existencia, NEW.COSTO_PROMEDIO);
        ELSIF existencia < 0 THEN
            INSERT INTO IN_COSTO_CAPA_CONSUMO (CODIGO_EMPRESA, CODIGO_PRODUCTO, CANTIDAD_ST, COSTO_UNITARIO_ST)
            VALUES (NEW.CODIGO_EMPRESA, NEW.CODIGO_PRODUCTO, -existencia, NEW.COSTO_PROMEDIO);
        END IF;
    ELSE
        DELETE FROM IN_COSTO_CAPA_CONSUMO c WHERE c.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND c.CODIGO_PRODUCTO = NEW.CODIGO_PRODUCTO;
        DELETE FROM IN_COSTO_CAPA c WHERE c.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND c.CODIGO_PRODUCTO = NEW.CODIGO_PRODUCTO;
    END IF;
    RETURN NULL;
END
$funcion$;
COMMENT ON FUNCTION in_producto_tipo_costo() IS 'After a product''s cost type changes: its cost layers opened or closed';
REVOKE ALL ON FUNCTION in_producto_tipo_costo() FROM PUBLIC, qev_usuarios, qev_administradores;
-- After the update: the product's row is locked (the layers' lock) and its figures are current.
CREATE OR REPLACE TRIGGER TR_IN_PRODUCTO_TIPO_COSTO AFTER UPDATE OF TIPO_COSTO ON IN_PRODUCTO
    FOR EACH ROW WHEN (NEW.TIPO_COSTO IS DISTINCT FROM OLD.TIPO_COSTO) EXECUTE FUNCTION in_producto_tipo_costo();
