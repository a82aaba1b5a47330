-- The till count: one function confirms it, under a lock per till, exact to the cent.
--
--   SELECT pv_confirma_cuadre(codigo_empresa, codigo_sucursal, codigo_punto_venta, columnas) -> integer
--        the count's number. columnas: a JSON array, one object per drawer of the till:
--          moneda, efectivo, cheques, tarjetas, otros_total, gastos, observacion,
--          otros {CODIGO_TIPO_PAGO: amount, ...},
--          banco, cuenta, boleta, deposito_efectivo, cheques_propios, cheques_ajenos, total_deposito
--        amounts as exact decimal text, an empty or missing one is 0. Needs PERMITE_CUA.
--
-- It stamps the till's documents not yet counted (CORRELATIVO_CUADRE of the invoices and cancelled
-- ones, CORRELATIVO_CUADRE_ANUL of cancellations, CORRELATIVO_CUADRE_REG / _ANUL of the cash
-- receipts whose order is of this till), works out per currency what they report, and stores the
-- count, its other types and its deposit. The count tables and the stamps are written once, by
-- this function only: triggers refuse any other change (the synchroniser's mark 0 -> 1 excepted).

-- An amount of the columns: exact decimal text, empty or missing 0.
CREATE OR REPLACE FUNCTION pv_cuadre_monto(columna jsonb, clave text) RETURNS numeric
    LANGUAGE plpgsql IMMUTABLE
    SET search_path = public, pg_temp
AS $funcion$
DECLARE
    texto text := btrim(coalesce(columna ->> clave, ''));
BEGIN
    IF texto = '' THEN
        RETURN 0;
    END IF;
    IF texto !~ '^-?[0-9]+(\.[0-9]*)?$' THEN
        RAISE EXCEPTION 'El valor "%" de la moneda % no es un número válido', texto, coalesce(columna ->> 'moneda', '')
              USING ERRCODE = 'P0001';
    END IF;
    RETURN CAST(texto AS numeric);
END
$funcion$;
COMMENT ON FUNCTION pv_cuadre_monto(jsonb, text) IS 'An amount of a till count column: exact decimal text, empty 0';
REVOKE ALL ON FUNCTION pv_cuadre_monto(jsonb, text) FROM PUBLIC, qev_pv_usuarios, qev_administradores;

-- A text of the columns, trimmed, empty when missing.
CREATE OR REPLACE FUNCTION pv_cuadre_texto(columna jsonb, clave text) RETURNS text
    LANGUAGE sql IMMUTABLE
    RETURN btrim(coalesce(columna ->> clave, ''));
REVOKE ALL ON FUNCTION pv_cuadre_texto(jsonb, text) FROM PUBLIC, qev_pv_usuarios, qev_administradores;

CREATE OR REPLACE FUNCTION pv_confirma_cuadre(codigo_empresa bpchar, codigo_sucursal bpchar, codigo_punto_venta bpchar,
                                              columnas jsonb) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = public, pg_temp
AS $funcion$
#variable_conflict use_column
DECLARE
    empresa    char(5) := pv_confirma_cuadre.codigo_empresa;
    sucursal   char(5) := pv_confirma_cuadre.codigo_sucursal;
    punto      char(5) := pv_confirma_cuadre.codigo_punto_venta;
    numero     integer;
    columna    jsonb;
    moneda     char(5);
    enviadas   text[];
    gavetas    text[];
    pendiente  text;
    sellados   integer := 0;
    filas      integer;
    inicial    numeric;
    ef numeric; ch numeric; tc numeric; ot numeric; ga numeric;
    tipos_total numeric;
    dep_ef numeric; dep_pr numeric; dep_aj numeric; dep_total numeric;
    r_ef numeric; r_ch numeric; r_tc numeric; r_ot numeric;
    a_ef numeric; a_ch numeric; a_tc numeric; a_ot numeric;
    x_ef numeric; x_tc numeric; x_ot numeric;
    f_ini integer; f_fin integer;
BEGIN
    PERFORM pv_exige_permiso('CUA');
    IF NOT pg_try_advisory_xact_lock(hashtext('PV_PUNTO_VENTA_CUADRE'),
                                     hashtext(rtrim(empresa) || '|' || rtrim(sucursal) || '|' || rtrim(punto))) THEN
        RAISE EXCEPTION 'Se está confirmando otro cuadre de la caja %; espere a que termine e intente de nuevo', rtrim(punto)
              USING ERRCODE = 'P0001';
    END IF;
    IF jsonb_typeof(pv_confirma_cuadre.columnas) IS DISTINCT FROM 'array' THEN
        RAISE EXCEPTION 'Las gavetas de la caja % cambiaron; cierre el cuadre y ábralo de nuevo', rtrim(punto)
              USING ERRCODE = 'P0001';
    END IF;

    -- The currencies sent are the till's drawers, each once.
    SELECT coalesce(array_agg(rtrim(c ->> 'moneda') ORDER BY rtrim(c ->> 'moneda')), '{}')
      INTO enviadas FROM jsonb_array_elements(pv_confirma_cuadre.columnas) c;
    SELECT coalesce(array_agg(rtrim(g.CODIGO_MONEDA) ORDER BY rtrim(g.CODIGO_MONEDA)), '{}')
      INTO gavetas FROM PV_PUNTO_VENTA_GAVETA g
     WHERE g.CODIGO_EMPRESA = empresa AND g.CODIGO_SUCURSAL = sucursal AND g.CODIGO_PUNTO_VENTA = punto;
    IF enviadas IS DISTINCT FROM gavetas THEN
        RAISE EXCEPTION 'Las gavetas de la caja % cambiaron; cierre el cuadre y ábralo de nuevo', rtrim(punto)
              USING ERRCODE = 'P0001';
    END IF;

    -- The checks of the window, again, column by column.
    FOR columna IN SELECT c FROM jsonb_array_elements(pv_confirma_cuadre.columnas) c LOOP
        ef := pv_cuadre_monto(columna, 'efectivo');
        ch := pv_cuadre_monto(columna, 'cheques');
        tc := pv_cuadre_monto(columna, 'tarjetas');
        ot := pv_cuadre_monto(columna, 'otros_total');
        ga := pv_cuadre_monto(columna, 'gastos');
        IF jsonb_typeof(columna -> 'otros') = 'object' AND columna -> 'otros' <> '{}'::jsonb THEN
            IF EXISTS (SELECT FROM jsonb_object_keys(columna -> 'otros') k
                        WHERE NOT EXISTS (SELECT FROM PV_OTRO_TIPO_PAGO t
                                           WHERE t.CODIGO_EMPRESA = empresa AND rtrim(t.CODIGO_TIPO_PAGO) = rtrim(k))) THEN
                RAISE EXCEPTION 'Los otros tipos de pago cambiaron; cierre el cuadre y ábralo de nuevo' USING ERRCODE = 'P0001';
            END IF;
            SELECT coalesce(sum(pv_cuadre_monto(columna -> 'otros', k)), 0) INTO tipos_total
              FROM jsonb_object_keys(columna -> 'otros') k;
            IF tipos_total <> ot OR EXISTS (SELECT FROM jsonb_object_keys(columna -> 'otros') k
                                             WHERE pv_cuadre_monto(columna -> 'otros', k) < 0) THEN
                RAISE EXCEPTION 'El monto en otros tipos de pago de la moneda % no es la suma de sus tipos', rtrim(columna ->> 'moneda')
                      USING ERRCODE = 'P0001';
            END IF;
        END IF;
        IF least(ef, ch, tc, ot, ga) < 0 OR ef + ch + tc + ot + ga < 0 THEN
            RAISE EXCEPTION 'Debe ingresar los valores resultado de las ventas (físicos)' USING ERRCODE = 'P0001';
        END IF;
        dep_ef := pv_cuadre_monto(columna, 'deposito_efectivo');
        dep_pr := pv_cuadre_monto(columna, 'cheques_propios');
        dep_aj := pv_cuadre_monto(columna, 'cheques_ajenos');
        dep_total := pv_cuadre_monto(columna, 'total_deposito');
        IF ef + ch + tc + ot + ga > 0 THEN
            IF pv_cuadre_texto(columna, 'banco') = '' THEN
                RAISE EXCEPTION 'Ingrese el banco al que depositará el dinero del cuadre' USING ERRCODE = 'P0001';
            END IF;
            IF pv_cuadre_texto(columna, 'cuenta') = '' THEN
                RAISE EXCEPTION 'Ingrese la cuenta bancaria a la que depositará el dinero del cuadre' USING ERRCODE = 'P0001';
            END IF;
            IF pv_cuadre_texto(columna, 'boleta') = '' THEN
                RAISE EXCEPTION 'Ingrese el número de boleta de depósito' USING ERRCODE = 'P0001';
            END IF;
        END IF;
        IF dep_pr < 0 THEN
            RAISE EXCEPTION 'El valor de los cheques ajenos es superior al monto indicado en cheques, CORRIJA LOS VALORES PARA CONTINUAR'
                  USING ERRCODE = 'P0001';
        END IF;
        IF dep_aj < 0 THEN
            RAISE EXCEPTION 'El valor de los cheques propios es superior al monto indicado en cheques, CORRIJA LOS VALORES PARA CONTINUAR'
                  USING ERRCODE = 'P0001';
        END IF;
        IF dep_ef < 0 THEN
            RAISE EXCEPTION 'El efectivo a depositar no puede ser negativo, POR FAVOR VERIFIQUE LOS VALORES ANTES DE CONTINUAR'
                  USING ERRCODE = 'P0001';
        END IF;
        IF dep_total < 0 THEN
            RAISE EXCEPTION 'El total del depósito no puede ser negativo, POR FAVOR VERIFIQUE LOS VALORES ANTES DE CONTINUAR'
                  USING ERRCODE = 'P0001';
        END IF;
        -- Only counted cash is deposited: more would be money the drawer never held.
        IF dep_ef > ef THEN
            RAISE EXCEPTION 'El efectivo a depositar (%) es mayor que el efectivo contado (%) en la moneda %, CORRIJA LOS VALORES PARA CONTINUAR',
                  to_char(dep_ef, 'FM999999999999990.00'), to_char(ef, 'FM999999999999990.00'), rtrim(columna ->> 'moneda')
                  USING ERRCODE = 'P0001';
        END IF;
        IF dep_pr + dep_aj <> ch THEN
            RAISE EXCEPTION 'Los cheques propios y ajenos de la moneda % no suman los cheques contados', rtrim(columna ->> 'moneda')
                  USING ERRCODE = 'P0001';
        END IF;
        IF dep_ef + dep_pr + dep_aj <> dep_total THEN
            RAISE EXCEPTION 'El total del depósito de la moneda % no es la suma de sus valores', rtrim(columna ->> 'moneda')
                  USING ERRCODE = 'P0001';
        END IF;
    END LOOP;

    -- A document pending in a currency without drawer would be stamped and reported nowhere.
    SELECT rtrim(m) INTO pendiente FROM (
        SELECT e.CODIGO_MONEDA AS m FROM PV_FACTURA_ENC e
         WHERE e.CODIGO_EMPRESA = empresa AND e.CODIGO_SUCURSAL = sucursal AND e.CODIGO_PUNTO_VENTA = punto
           AND ((e.ESTADO_FACTURA IN ('F', 'X') AND e.CORRELATIVO_CUADRE IS NULL)
                OR (e.ESTADO_FACTURA = 'X' AND e.CORRELATIVO_CUADRE_ANUL IS NULL))
        UNION
        SELECT e.CODIGO_MONEDA FROM PV_RECIBO_CAJA_ENC r
          JOIN PV_FACTURA_ENC e ON e.CODIGO_EMPRESA = r.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = r.CODIGO_SUCURSAL
                               AND e.SECUENCIA_INGRESO = r.SECUENCIA_INGRESO_ORIGEN
         WHERE r.CODIGO_EMPRESA = empresa AND r.CODIGO_SUCURSAL = sucursal AND e.CODIGO_PUNTO_VENTA = punto
           AND ((r.ESTADO_RECIBO = 'A' AND r.CORRELATIVO_CUADRE_REG IS NULL)
                OR (r.ESTADO_RECIBO = 'X' AND r.CORRELATIVO_CUADRE_REG IS NOT NULL AND r.CORRELATIVO_CUADRE_ANUL IS NULL))
    ) d
     WHERE NOT rtrim(m) = ANY (gavetas)
     ORDER BY 1 LIMIT 1;
    IF pendiente IS NOT NULL THEN
        RAISE EXCEPTION 'Existen documentos en la moneda %, que no tiene gaveta en la caja %; defina la gaveta antes del cuadre',
              pendiente, rtrim(punto) USING ERRCODE = 'P0001';
    END IF;

    SELECT coalesce(max(c.CORRELATIVO_CUADRE), 0) + 1 INTO numero FROM PV_PUNTO_VENTA_CUADRE c
     WHERE c.CODIGO_EMPRESA = empresa AND c.CODIGO_SUCURSAL = sucursal AND c.CODIGO_PUNTO_VENTA = punto;

    -- The stamps: one statement per table, each row's stamps decided on the row as it is when
    -- stamped (an invoice cancelled meanwhile takes both).
    PERFORM set_config('qev.cuadre_pv', '1', true);
    UPDATE PV_FACTURA_ENC e
       SET CORRELATIVO_CUADRE = coalesce(e.CORRELATIVO_CUADRE, numero),
           CORRELATIVO_CUADRE_ANUL = CASE WHEN e.ESTADO_FACTURA = 'X' THEN coalesce(e.CORRELATIVO_CUADRE_ANUL, numero)
                                          ELSE e.CORRELATIVO_CUADRE_ANUL END
     WHERE e.CODIGO_EMPRESA = empresa AND e.CODIGO_SUCURSAL = sucursal AND e.CODIGO_PUNTO_VENTA = punto
       AND ((e.ESTADO_FACTURA IN ('F', 'X') AND e.CORRELATIVO_CUADRE IS NULL)
            OR (e.ESTADO_FACTURA = 'X' AND e.CORRELATIVO_CUADRE_ANUL IS NULL));
    GET DIAGNOSTICS filas = ROW_COUNT;
    sellados := sellados + filas;
    UPDATE PV_RECIBO_CAJA_ENC r
       SET CORRELATIVO_CUADRE_REG = coalesce(r.CORRELATIVO_CUADRE_REG, numero),
           CORRELATIVO_CUADRE_ANUL = CASE WHEN r.ESTADO_RECIBO = 'X' AND r.CORRELATIVO_CUADRE_REG IS NOT NULL
                                          THEN numero ELSE r.CORRELATIVO_CUADRE_ANUL END
      FROM PV_FACTURA_ENC e
     WHERE r.CODIGO_EMPRESA = empresa AND r.CODIGO_SUCURSAL = sucursal
       AND e.CODIGO_EMPRESA = r.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = r.CODIGO_SUCURSAL
       AND e.SECUENCIA_INGRESO = r.SECUENCIA_INGRESO_ORIGEN AND e.CODIGO_PUNTO_VENTA = punto
       AND ((r.ESTADO_RECIBO = 'A' AND r.CORRELATIVO_CUADRE_REG IS NULL)
            OR (r.ESTADO_RECIBO = 'X' AND r.CORRELATIVO_CUADRE_REG IS NOT NULL AND r.CORRELATIVO_CUADRE_ANUL IS NULL));
    GET DIAGNOSTICS filas = ROW_COUNT;
    sellados := sellados + filas;
    PERFORM set_config('qev.cuadre_pv', '', true);
    IF sellados = 0 THEN
        RAISE EXCEPTION 'No existen documentos pendientes de incluir en el cuadre de caja, IMPOSIBLE CONTINUAR'
              USING ERRCODE = 'P0001';
    END IF;

    FOR columna IN SELECT c FROM jsonb_array_elements(pv_confirma_cuadre.columnas) c LOOP
        moneda := rtrim(columna ->> 'moneda');
        -- Invoices taken in now: cash net of the change given; cancellations taken in after their
        -- count subtract what they had reported.
        SELECT coalesce(sum(CASE WHEN e.CORRELATIVO_CUADRE_ANUL = numero THEN -1 ELSE 1 END
                            * (e.MONTO_EFECTIVO - greatest(0, e.MONTO_EFECTIVO + e.MONTO_CHEQUE + e.MONTO_TC + e.MONTO_OTROS
                                                              + e.MONTO_DEVOLUCION - e.MONTO_TOTAL))), 0),
               coalesce(sum(CASE WHEN e.CORRELATIVO_CUADRE_ANUL = numero THEN -1 ELSE 1 END * e.MONTO_CHEQUE), 0),
               coalesce(sum(CASE WHEN e.CORRELATIVO_CUADRE_ANUL = numero THEN -1 ELSE 1 END * e.MONTO_TC), 0),
               coalesce(sum(CASE WHEN e.CORRELATIVO_CUADRE_ANUL = numero THEN -1 ELSE 1 END * e.MONTO_OTROS), 0)
          INTO r_ef, r_ch, r_tc, r_ot
          FROM PV_FACTURA_ENC e
         WHERE e.CODIGO_EMPRESA = empresa AND e.CODIGO_SUCURSAL = sucursal AND e.CODIGO_PUNTO_VENTA = punto
           AND e.CODIGO_MONEDA = moneda
           AND ((e.CORRELATIVO_CUADRE = numero AND e.ESTADO_FACTURA = 'F')
                OR (e.CORRELATIVO_CUADRE_ANUL = numero AND e.CORRELATIVO_CUADRE < numero));
        -- Receipts: authorised ones taken in now add theirs; cancellations taken in now subtract
        -- cash and cheques from cash, cards and other types from theirs.
        SELECT coalesce(sum(r.MONTO_EFECTIVO) FILTER (WHERE r.CORRELATIVO_CUADRE_REG = numero), 0),
               coalesce(sum(r.MONTO_CHEQUE) FILTER (WHERE r.CORRELATIVO_CUADRE_REG = numero), 0),
               coalesce(sum(r.MONTO_TC) FILTER (WHERE r.CORRELATIVO_CUADRE_REG = numero), 0),
               coalesce(sum(r.MONTO_OTROS) FILTER (WHERE r.CORRELATIVO_CUADRE_REG = numero), 0),
               coalesce(sum(r.MONTO_EFECTIVO + r.MONTO_CHEQUE) FILTER (WHERE r.CORRELATIVO_CUADRE_ANUL = numero), 0),
               coalesce(sum(r.MONTO_TC) FILTER (WHERE r.CORRELATIVO_CUADRE_ANUL = numero), 0),
               coalesce(sum(r.MONTO_OTROS) FILTER (WHERE r.CORRELATIVO_CUADRE_ANUL = numero), 0)
          INTO a_ef, a_ch, a_tc, a_ot, x_ef, x_tc, x_ot
          FROM PV_RECIBO_CAJA_ENC r
          JOIN PV_FACTURA_ENC e ON e.CODIGO_EMPRESA = r.CODIGO_EMPRESA AND e.CODIGO_SUCURSAL = r.CODIGO_SUCURSAL
                               AND e.SECUENCIA_INGRESO = r.SECUENCIA_INGRESO_ORIGEN
         WHERE r.CODIGO_EMPRESA = empresa AND r.CODIGO_SUCURSAL = sucursal AND e.CODIGO_PUNTO_VENTA = punto
           AND e.CODIGO_MONEDA = moneda
           AND (r.CORRELATIVO_CUADRE_REG = numero OR r.CORRELATIVO_CUADRE_ANUL = numero);
        r_ef := r_ef + a_ef - x_ef;
        r_ch := r_ch + a_ch;
        r_tc := r_tc + a_tc - x_tc;
        r_ot := r_ot + a_ot - x_ot;

        SELECT min(e.NUMERO_FACTURA), max(e.NUMERO_FACTURA) INTO f_ini, f_fin
          FROM PV_FACTURA_ENC e
         WHERE e.CODIGO_EMPRESA = empresa AND e.CODIGO_SUCURSAL = sucursal AND e.CODIGO_PUNTO_VENTA = punto
           AND e.CODIGO_MONEDA = moneda AND e.CORRELATIVO_CUADRE = numero;
        SELECT g.MONTO_INICIAL INTO inicial FROM PV_PUNTO_VENTA_GAVETA g
         WHERE g.CODIGO_EMPRESA = empresa AND g.CODIGO_SUCURSAL = sucursal AND g.CODIGO_PUNTO_VENTA = punto
           AND g.CODIGO_MONEDA = moneda;

        ef := pv_cuadre_monto(columna, 'efectivo');
        ch := pv_cuadre_monto(columna, 'cheques');
        tc := pv_cuadre_monto(columna, 'tarjetas');
        ot := pv_cuadre_monto(columna, 'otros_total');
        ga := pv_cuadre_monto(columna, 'gastos');
        INSERT INTO PV_PUNTO_VENTA_CUADRE
            (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, CORRELATIVO_CUADRE,
             EFECTIVO_REPORTADO, CHEQUE_REPORTADO, TC_REPORTADO, OTROS_REPORTADO,
             EFECTIVO_FISICO, CHEQUE_FISICO, TC_FISICO, OTROS_FISICO, GASTOS_ESPECIALES_FISICO, OBSERVACION,
             DESCUADRE, USUARIO_LIQUIDACION, FECHA_LIQUIDACION, ACTUALIZADO_A_CENTRAL, FACTURA_INICIAL, FACTURA_FINAL)
        VALUES (empresa, sucursal, punto, moneda, numero, r_ef, r_ch, r_tc, r_ot, ef, ch, tc, ot, ga,
                nullif(columna ->> 'observacion', ''),
                (ef + ch + tc + ot + ga - inicial) - (r_ef + r_ch + r_tc + r_ot),
                qev_usuario(), localtimestamp(0), 0, f_ini, f_fin);

        -- The other types of the company, each with what the invoices taken in report of it.
        INSERT INTO PV_PUNTO_VENTA_CUADRE_OTROS
            (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, CORRELATIVO_CUADRE, CODIGO_TIPO_PAGO,
             MONTO_REPORTADO, MONTO_FISICO)
        SELECT empresa, sucursal, punto, moneda, numero, t.CODIGO_TIPO_PAGO, coalesce(o.monto, 0),
               pv_cuadre_monto(coalesce(columna -> 'otros', '{}'::jsonb), rtrim(t.CODIGO_TIPO_PAGO))
          FROM PV_OTRO_TIPO_PAGO t
          LEFT JOIN (SELECT o.CODIGO_TIPO_PAGO, sum(o.MONTO_OTRO) AS monto
                       FROM PV_FACTURA_OTROS o
                       JOIN PV_FACTURA_ENC e ON e.CODIGO_EMPRESA = o.CODIGO_EMPRESA
                                            AND e.CODIGO_SUCURSAL = o.CODIGO_SUCURSAL
                                            AND e.SECUENCIA_INGRESO = o.SECUENCIA_INGRESO
                      WHERE o.CODIGO_EMPRESA = empresa AND o.CODIGO_SUCURSAL = sucursal
                        AND e.CODIGO_PUNTO_VENTA = punto AND e.CODIGO_MONEDA = moneda
                        AND e.CORRELATIVO_CUADRE = numero AND e.ESTADO_FACTURA = 'F'
                      GROUP BY o.CODIGO_TIPO_PAGO) o ON o.CODIGO_TIPO_PAGO = t.CODIGO_TIPO_PAGO
         WHERE t.CODIGO_EMPRESA = empresa
         ORDER BY t.CODIGO_TIPO_PAGO;

        INSERT INTO PV_PUNTO_VENTA_DEPOSITO
            (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_PUNTO_VENTA, CODIGO_MONEDA, CORRELATIVO_CUADRE,
             CODIGO_BANCO, CODIGO_CUENTA, NUMERO_BOLETA, MONTO_EFECTIVO, MONTO_CHEQUES_PROPIOS, MONTO_CHEQUES_OTROS,
             TOTAL_DEPOSITO)
        VALUES (empresa, sucursal, punto, moneda, numero,
                coalesce(nullif(pv_cuadre_texto(columna, 'banco'), ''), ' '),
                coalesce(nullif(pv_cuadre_texto(columna, 'cuenta'), ''), ' '),
                coalesce(nullif(pv_cuadre_texto(columna, 'boleta'), ''), ' '),
                pv_cuadre_monto(columna, 'deposito_efectivo'), pv_cuadre_monto(columna, 'cheques_propios'),
                pv_cuadre_monto(columna, 'cheques_ajenos'), pv_cuadre_monto(columna, 'total_deposito'));
    END LOOP;
    RETURN numero;
END
$funcion$;
COMMENT ON FUNCTION pv_confirma_cuadre(bpchar, bpchar, bpchar, jsonb) IS
    'Confirms a till count: stamps the documents not yet counted, stores what they report and what was counted; returns its number';
REVOKE ALL ON FUNCTION pv_confirma_cuadre(bpchar, bpchar, bpchar, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION pv_confirma_cuadre(bpchar, bpchar, bpchar, jsonb) TO qev_pv_usuarios, qev_administradores;

-- A confirmed count stays as stored: no change, no delete, but the synchroniser's mark 0 -> 1.
CREATE OR REPLACE FUNCTION pv_cuadre_inmutable() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = public, pg_temp
AS $funcion$
DECLARE
    antes   jsonb := to_jsonb(OLD);
    despues jsonb := CASE WHEN TG_OP = 'UPDATE' THEN to_jsonb(NEW) END;
BEGIN
    -- Only the count rows carry the mark; the other tables have no such key.
    IF TG_OP = 'UPDATE' AND (antes ->> 'actualizado_a_central') = '0' AND (despues ->> 'actualizado_a_central') = '1'
       AND antes - 'actualizado_a_central' = despues - 'actualizado_a_central' THEN
        RETURN NEW;
    END IF;
    RAISE EXCEPTION 'Un cuadre de caja confirmado no se puede modificar ni eliminar' USING ERRCODE = 'P0001';
END
$funcion$;
COMMENT ON FUNCTION pv_cuadre_inmutable() IS
    'Refuses any change or delete of a confirmed till count but its ACTUALIZADO_A_CENTRAL 0 -> 1';

CREATE OR REPLACE TRIGGER TR_PV_PUNTO_VENTA_CUADRE_INMUTABLE BEFORE UPDATE OR DELETE ON PV_PUNTO_VENTA_CUADRE
    FOR EACH ROW EXECUTE FUNCTION pv_cuadre_inmutable();
CREATE OR REPLACE TRIGGER TR_PV_PUNTO_VENTA_CUADRE_OTROS_INMUTABLE BEFORE UPDATE OR DELETE ON PV_PUNTO_VENTA_CUADRE_OTROS
    FOR EACH ROW EXECUTE FUNCTION pv_cuadre_inmutable();
CREATE OR REPLACE TRIGGER TR_PV_PUNTO_VENTA_DEPOSITO_INMUTABLE BEFORE UPDATE OR DELETE ON PV_PUNTO_VENTA_DEPOSITO
    FOR EACH ROW EXECUTE FUNCTION pv_cuadre_inmutable();

-- The count stamps of the documents go from Null to a number once, only by the confirmation.
CREATE OR REPLACE FUNCTION pv_cuadre_sellos() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path = public, pg_temp
AS $funcion$
DECLARE
    antes   jsonb := to_jsonb(OLD);
    despues jsonb := to_jsonb(NEW);
    sello   text;
BEGIN
    FOREACH sello IN ARRAY TG_ARGV LOOP
        IF (antes ->> sello) IS DISTINCT FROM (despues ->> sello)
           AND ((antes ->> sello) IS NOT NULL OR coalesce(current_setting('qev.cuadre_pv', true), '') <> '1') THEN
            RAISE EXCEPTION 'El cuadre de caja de un documento solo lo asigna la confirmación del cuadre, una vez'
                  USING ERRCODE = 'P0001';
        END IF;
    END LOOP;
    RETURN NEW;
END
$funcion$;
COMMENT ON FUNCTION pv_cuadre_sellos() IS
    'Refuses a change of the count stamps named as arguments but Null -> number inside pv_confirma_cuadre';

-- The conditions pass over the rows the confirmation stamps (Null -> number under its setting)
-- without calling the function: a count stamps thousands of invoices at once.
CREATE OR REPLACE TRIGGER TR_PV_FACTURA_ENC_CUADRE BEFORE UPDATE OF CORRELATIVO_CUADRE, CORRELATIVO_CUADRE_ANUL
    ON PV_FACTURA_ENC
    FOR EACH ROW
    WHEN ((OLD.CORRELATIVO_CUADRE IS DISTINCT FROM NEW.CORRELATIVO_CUADRE
           AND (OLD.CORRELATIVO_CUADRE IS NOT NULL OR coalesce(current_setting('qev.cuadre_pv', true), '') <> '1'))
          OR (OLD.CORRELATIVO_CUADRE_ANUL IS DISTINCT FROM NEW.CORRELATIVO_CUADRE_ANUL
              AND (OLD.CORRELATIVO_CUADRE_ANUL IS NOT NULL OR coalesce(current_setting('qev.cuadre_pv', true), '') <> '1')))
    EXECUTE FUNCTION pv_cuadre_sellos('correlativo_cuadre', 'correlativo_cuadre_anul');
CREATE OR REPLACE TRIGGER TR_PV_RECIBO_CAJA_ENC_CUADRE BEFORE UPDATE OF CORRELATIVO_CUADRE_REG, CORRELATIVO_CUADRE_ANUL
    ON PV_RECIBO_CAJA_ENC
    FOR EACH ROW
    WHEN ((OLD.CORRELATIVO_CUADRE_REG IS DISTINCT FROM NEW.CORRELATIVO_CUADRE_REG
           AND (OLD.CORRELATIVO_CUADRE_REG IS NOT NULL OR coalesce(current_setting('qev.cuadre_pv', true), '') <> '1'))
          OR (OLD.CORRELATIVO_CUADRE_ANUL IS DISTINCT FROM NEW.CORRELATIVO_CUADRE_ANUL
              AND (OLD.CORRELATIVO_CUADRE_ANUL IS NOT NULL OR coalesce(current_setting('qev.cuadre_pv', true), '') <> '1')))
    EXECUTE FUNCTION pv_cuadre_sellos('correlativo_cuadre_reg', 'correlativo_cuadre_anul');

-- Users read the counts; the confirmation writes them as owner; the synchroniser (an
-- administrator) sets the mark.
CALL qev_registra_derechos('PV_PUNTO_VENTA_CUADRE', 'PV', 'R');
CALL qev_registra_derechos('PV_PUNTO_VENTA_CUADRE_OTROS', 'PV', 'R');
CALL qev_registra_derechos('PV_PUNTO_VENTA_DEPOSITO', 'PV', 'R');
GRANT UPDATE (ACTUALIZADO_A_CENTRAL) ON PV_PUNTO_VENTA_CUADRE TO qev_administradores;
