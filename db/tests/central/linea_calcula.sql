-- Checks of a sales line's arithmetic (qev_linea_calcula, an SQL statement the planner inlines)
-- against the same arithmetic written step by step in PL/pgSQL, below: every column to the last
-- digit of its scale over a table of cases (VAT in the price or not, exempt products, both
-- discounts, 0, 2 and 4 decimals, big amounts), the same refusals for a quantity not above zero
-- (a return's negative one, zero) or a discount out of range, and the statement inlined into its
-- caller. Run by ./qev test inside a transaction that is rolled back.

\set ON_ERROR_STOP 1

CREATE FUNCTION pg_temp.linea_paso_a_paso(
        cantidad numeric, precio numeric, iva_en_precio bpchar, tasa_estandar numeric, tasa_linea numeric,
        desc_producto numeric, desc_transaccion numeric, decimales integer, producto_exento boolean,
        OUT precio_um numeric, OUT descuento_producto numeric, OUT precio_um_neto numeric, OUT precio_um_iva numeric,
        OUT valor_bruto numeric, OUT valor_descuento_p numeric, OUT valor_descuento_c numeric, OUT valor_neto numeric,
        OUT valor_iva numeric, OUT valor_total numeric)
    LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE
AS $funcion$
DECLARE
    q constant numeric := linea_paso_a_paso.cantidad; p constant numeric := coalesce(linea_paso_a_paso.precio, 0);
    dp constant numeric := coalesce(linea_paso_a_paso.desc_producto, 0);
    dt constant numeric := coalesce(linea_paso_a_paso.desc_transaccion, 0);
    t constant numeric := coalesce(linea_paso_a_paso.tasa_estandar, 0); tl constant numeric := coalesce(linea_paso_a_paso.tasa_linea, 0);
    dec constant integer := least(greatest(coalesce(linea_paso_a_paso.decimales, 4), 0), 4);
    estante numeric; total_t numeric;
BEGIN
    IF q IS NULL OR q <= 0 THEN
        RAISE EXCEPTION 'La cantidad debe ser mayor que cero' USING ERRCODE = 'P0001';
    END IF;
    IF dp NOT BETWEEN 0 AND 100 OR dt NOT BETWEEN 0 AND 100 THEN
        RAISE EXCEPTION 'Los descuentos deben estar entre 0 y 100 %% y el de la transacción ser la suma del cliente y del dispositivo'
              USING ERRCODE = 'P0001';
    END IF;
    precio_um := p;
    descuento_producto := dp;
    IF linea_paso_a_paso.iva_en_precio = 'S' AND NOT coalesce(linea_paso_a_paso.producto_exento, false) THEN
        estante := round(q * p, 2);
        total_t := estante - round(estante * dp / 100, 2);
        total_t := total_t - round(total_t * dt / 100, 2);
        valor_neto := round(total_t / (1 + t / 100), 2);
        valor_bruto := round(q * p / (1 + t / 100), 2);
        valor_descuento_p := round(valor_bruto * dp / 100, 2);
        valor_descuento_c := valor_bruto - valor_descuento_p - valor_neto;
        IF tl = t THEN
            valor_iva := total_t - valor_neto;
        ELSE
            valor_iva := round(valor_neto * tl / 100, 2);
        END IF;
    ELSE
        valor_bruto := round(q * p, 2);
        valor_descuento_p := round(valor_bruto * dp / 100, 2);
        valor_descuento_c := round((valor_bruto - valor_descuento_p) * dt / 100, 2);
        valor_neto := valor_bruto - valor_descuento_p - valor_descuento_c;
        valor_iva := round(valor_neto * tl / 100, 2);
    END IF;
    valor_total := valor_neto + valor_iva;
    precio_um_neto := round(valor_neto / q, dec);
    precio_um_iva := round(valor_total / q, dec);
END
$funcion$;

-- The cases: every combination of these values.
CREATE TEMPORARY TABLE caso AS
SELECT q, p, iva, t, tl, dp, dt, dec, pe
  FROM unnest(ARRAY[1, 3, 7, 0.5, 1.333, 12345.678, 1000000]::numeric[]) q,
       unnest(ARRAY[0, 0.99, 8.50, 10.55, 0.0049, 123456.789, 9999999.99, NULL]::numeric[]) p,
       unnest(ARRAY['S', 'N']::bpchar[]) iva,
       unnest(ARRAY[12, NULL]::numeric[]) t,
       unnest(ARRAY[12, 0]::numeric[]) tl,
       unnest(ARRAY[0, 5, 7.5, 33.333, 100, NULL]::numeric[]) dp,
       unnest(ARRAY[0, 7.5, 100]::numeric[]) dt,
       unnest(ARRAY[0, 2, 4, 6, NULL]::integer[]) dec,
       unnest(ARRAY[false, true]::boolean[]) pe;

SELECT pg_temp.comprueba(count(*) = 80640 AND count(*) FILTER (WHERE c.nueva IS DISTINCT FROM c.vieja) = 0,
                         format('arithmetic as before: %s of %s cases differ, the first %s',
                                count(*) FILTER (WHERE c.nueva IS DISTINCT FROM c.vieja), count(*),
                                min(c.caso) FILTER (WHERE c.nueva IS DISTINCT FROM c.vieja)))
  FROM (SELECT row(k.*)::text AS caso,
               (SELECT row(x.*)::text FROM qev_linea_calcula(k.q, k.p, k.iva, k.t, k.tl, k.dp, k.dt, k.dec, k.pe) x) AS nueva,
               (SELECT row(x.*)::text FROM pg_temp.linea_paso_a_paso(k.q, k.p, k.iva, k.t, k.tl, k.dp, k.dt, k.dec, k.pe) x) AS vieja
          FROM caso k) c;

-- Refused alike: a return's negative quantity, zero, none; a discount below 0 or above 100 (the
-- quantity's refusal first when both are wrong).
SELECT pg_temp.comprueba_filas(9,
           pg_temp.error_de(format('SELECT * FROM qev_linea_calcula(%s, 5, %L, 12, 12, %s, %s, 2, false)', c.q, c.iva, c.dp, c.dt))
           = c.error
           AND pg_temp.error_de(format('SELECT * FROM pg_temp.linea_paso_a_paso(%s, 5, %L, 12, 12, %s, %s, 2, false)', c.q, c.iva, c.dp, c.dt))
               = c.error,
           format('refused: %s %s %s', c.q, c.dp, c.dt))
  FROM (VALUES
    ('-2', 'S', '0', '0', 'P0001 La cantidad debe ser mayor que cero'),
    ('-0.5', 'N', '5', '7.5', 'P0001 La cantidad debe ser mayor que cero'),
    ('0', 'N', '0', '0', 'P0001 La cantidad debe ser mayor que cero'),
    ('NULL', 'N', '0', '0', 'P0001 La cantidad debe ser mayor que cero'),
    ('0', 'S', '101', '0', 'P0001 La cantidad debe ser mayor que cero'),
    ('2', 'N', '0', '100.001', 'P0001 Los descuentos deben estar entre 0 y 100 % y el de la transacción ser la suma del cliente y del dispositivo'),
    ('2', 'S', '100.5', '0', 'P0001 Los descuentos deben estar entre 0 y 100 % y el de la transacción ser la suma del cliente y del dispositivo'),
    ('2', 'N', '-1', '0', 'P0001 Los descuentos deben estar entre 0 y 100 % y el de la transacción ser la suma del cliente y del dispositivo'),
    ('2', 'S', '0', '-0.01', 'P0001 Los descuentos deben estar entre 0 y 100 % y el de la transacción ser la suma del cliente y del dispositivo')
  ) c(q, iva, dp, dt, error);

-- A line of a table with a quantity not above zero is refused too, whichever columns are asked.
SELECT pg_temp.comprueba_filas(2, pg_temp.error_de(c.sentencia) = 'P0001 La cantidad debe ser mayor que cero', c.sentencia)
  FROM (VALUES
    ('SELECT x.precio_um FROM (VALUES (3), (0)) l(q), qev_linea_calcula(l.q, 5, ''N'', 12, 12, 0, 0, 2, false) x'),
    ('SELECT count(*) FROM (VALUES (3), (-1)) l(q) LEFT JOIN LATERAL qev_linea_calcula(l.q, 5, ''S'', 12, 12, 0, 0, 2, false) x ON true')
  ) c(sentencia);

-- Inlined: the caller's plan holds the arithmetic, no call of a function of its own.
SELECT pg_temp.comprueba_fila(x.plan NOT LIKE '%Function Scan on qev_linea_calcula%' AND x.plan LIKE '%Seq Scan on caso%',
                              'inlined: ' || x.plan)
  FROM (SELECT pg_temp.plan('SELECT x.* FROM caso k, qev_linea_calcula(k.q, k.p, k.iva, k.t, k.tl, k.dp, k.dt, k.dec, k.pe) x') AS plan) x;
