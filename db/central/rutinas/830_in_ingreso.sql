-- Goods income with cost: its save, guard, line quantities and pending transit, and its
-- authorisation into stock movements valued at the purchase cost. Its counter, in_correlativo_ing,
-- is with the other counters (805_in_existencia.sql), its stock source in IN_EXISTENCIA_FUENTE there.

CALL qev_registra_abc('IN_INGRESO_ENC',
    'CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO, CODIGO_PROVEEDOR, FECHA_INGRESO, FECHA_CONTABILIDAD, OBSERVACION');

-- Only a pending income changes; printing raises CORR_IMPRESION of an authorised one.
CALL qev_registra_guarda('IN_INGRESO_DET', 'IN_INGRESO_ENC',
    'CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO', 'ESTADO_INGRESO', 'P', 'CORR_IMPRESION');

-- The header of an income: its date within the working period and a supplier that exists.
CREATE OR REPLACE FUNCTION in_ingreso_enc_valida() RETURNS trigger
    LANGUAGE plpgsql
AS $funcion$
BEGIN
    PERFORM in_periodo_inventario(NEW.CODIGO_EMPRESA, NEW.FECHA_INGRESO);
    IF NEW.CODIGO_PROVEEDOR IS NOT NULL
       AND NOT EXISTS (SELECT FROM GN_PROVEEDOR p
                        WHERE p.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND p.CODIGO_PROVEEDOR = NEW.CODIGO_PROVEEDOR) THEN
        RAISE EXCEPTION 'El proveedor % no existe', NEW.CODIGO_PROVEEDOR USING ERRCODE = 'P0001';
    END IF;
    RETURN NEW;
END
$funcion$;
COMMENT ON FUNCTION in_ingreso_enc_valida() IS 'Before an income header is written: working period and supplier';

CREATE OR REPLACE TRIGGER TR_IN_INGRESO_ENC_VALIDA
    BEFORE INSERT OR UPDATE OF CODIGO_PROVEEDOR, FECHA_INGRESO, FECHA_CONTABILIDAD, OBSERVACION ON IN_INGRESO_ENC
    FOR EACH ROW EXECUTE FUNCTION in_ingreso_enc_valida();

-- Bought plus bonus in the stock unit; a service moves no stock.
CREATE OR REPLACE FUNCTION in_ingreso_det_st() RETURNS trigger
    LANGUAGE plpgsql
AS $funcion$
DECLARE
    servicio boolean;
    factor   numeric(15,5);
BEGIN
    -- One look-up per line: the product's kind and the unit's factor.
    SELECT t.TIPO_PRODUCTO = 'S', u.FACTOR_CONVERSION INTO servicio, factor
      FROM IN_PRODUCTO p
      LEFT JOIN IN_TIPO_PRODUCTO t ON t.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND t.CODIGO_TIPO_PROD = p.CODIGO_TIPO_PROD
      LEFT JOIN IN_PRODUCTO_UM u ON u.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND u.CODIGO_PRODUCTO = p.CODIGO_PRODUCTO
                                AND u.CODIGO_UM = NEW.CODIGO_UM
     WHERE p.CODIGO_EMPRESA = NEW.CODIGO_EMPRESA AND p.CODIGO_PRODUCTO = NEW.CODIGO_PRODUCTO;
    IF servicio THEN
        RAISE EXCEPTION 'El producto % es un servicio y no mueve inventario', rtrim(NEW.CODIGO_PRODUCTO)
              USING ERRCODE = 'P0001';
    END IF;
    IF factor IS NULL OR factor = 0 THEN
        -- Refuses with the unit's own message.
        factor := in_factor(NEW.CODIGO_EMPRESA, NEW.CODIGO_PRODUCTO, NEW.CODIGO_UM);
    END IF;
    NEW.CANTIDAD_ST := round((NEW.CANTIDAD_PRODUCTO_UM + NEW.CANTIDAD_BONIFICADA_UM) * factor, 5);
    RETURN NEW;
END
$funcion$;
COMMENT ON FUNCTION in_ingreso_det_st() IS 'Before an income line is written: its quantity in the stock unit';

-- A new line: unless it comes with its stock quantity, which only an owner's routine writes (users
-- hold no right to write the lines): the return's authorisation computes it for all its lines in
-- its one statement, as this does, and the engine refuses a service or a missing unit again when
-- the income is authorised. A change of the quantities recomputes it.
CREATE OR REPLACE TRIGGER TR_IN_INGRESO_DET_ST
    BEFORE INSERT ON IN_INGRESO_DET
    FOR EACH ROW WHEN (NEW.CANTIDAD_ST = 0) EXECUTE FUNCTION in_ingreso_det_st();
CREATE OR REPLACE TRIGGER TR_IN_INGRESO_DET_ST_U
    BEFORE UPDATE OF CODIGO_PRODUCTO, CODIGO_UM, CANTIDAD_PRODUCTO_UM, CANTIDAD_BONIFICADA_UM, CANTIDAD_ST
    ON IN_INGRESO_DET
    FOR EACH ROW EXECUTE FUNCTION in_ingreso_det_st();

-- The lines of a pending income are stock in transit at their location: the lines a statement
-- wrote count, the old ones are undone (the guard keeps the lines of an authorised income as they
-- are; authorising undoes their transit itself).
CREATE OR REPLACE FUNCTION in_ingreso_det_transito(nuevas jsonb, viejas jsonb) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
DECLARE
    empresa char(5);
    cambios in_cambio_existencia[];
BEGIN
    FOR empresa, cambios IN
        SELECT l.CODIGO_EMPRESA,
               array_agg(ROW(l.CODIGO_BODEGA, l.CODIGO_UBICA, l.CODIGO_PRODUCTO, l.signo * l.CANTIDAD_ST, 0, 1)::in_cambio_existencia)
          FROM (SELECT r.CODIGO_EMPRESA, r.CODIGO_BODEGA, r.CODIGO_UBICA, r.CODIGO_PRODUCTO, r.CANTIDAD_ST, 1 AS signo
                  FROM jsonb_populate_recordset(NULL::IN_INGRESO_DET, nuevas) r
                UNION ALL
                SELECT r.CODIGO_EMPRESA, r.CODIGO_BODEGA, r.CODIGO_UBICA, r.CODIGO_PRODUCTO, r.CANTIDAD_ST, -1
                  FROM jsonb_populate_recordset(NULL::IN_INGRESO_DET, viejas) r) l
         WHERE l.CANTIDAD_ST <> 0
         GROUP BY l.CODIGO_EMPRESA ORDER BY 1
    LOOP
        PERFORM in_existencia_lote(empresa, cambios, 0);
    END LOOP;
END
$funcion$;
REVOKE ALL ON FUNCTION in_ingreso_det_transito(jsonb, jsonb) FROM PUBLIC, qev_usuarios, qev_administradores;

CREATE OR REPLACE FUNCTION in_ingreso_det_existencia() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $funcion$
BEGIN
    IF TG_OP = 'INSERT' THEN
        PERFORM in_ingreso_det_transito((SELECT coalesce(jsonb_agg(n), '[]') FROM nuevas n), '[]');
    ELSIF TG_OP = 'DELETE' THEN
        PERFORM in_ingreso_det_transito('[]', (SELECT coalesce(jsonb_agg(v), '[]') FROM viejas v));
    -- A change of bonus or cost alone that leaves the stock quantity as it was moves nothing.
    ELSIF EXISTS ((SELECT n.CODIGO_EMPRESA, n.CODIGO_BODEGA, n.CODIGO_UBICA, n.CODIGO_PRODUCTO, n.CANTIDAD_ST FROM nuevas n
                   EXCEPT ALL
                   SELECT v.CODIGO_EMPRESA, v.CODIGO_BODEGA, v.CODIGO_UBICA, v.CODIGO_PRODUCTO, v.CANTIDAD_ST FROM viejas v)
                  UNION ALL
                  (SELECT v.CODIGO_EMPRESA, v.CODIGO_BODEGA, v.CODIGO_UBICA, v.CODIGO_PRODUCTO, v.CANTIDAD_ST FROM viejas v
                   EXCEPT ALL
                   SELECT n.CODIGO_EMPRESA, n.CODIGO_BODEGA, n.CODIGO_UBICA, n.CODIGO_PRODUCTO, n.CANTIDAD_ST FROM nuevas n)) THEN
        PERFORM in_ingreso_det_transito((SELECT coalesce(jsonb_agg(n), '[]') FROM nuevas n),
                                        (SELECT coalesce(jsonb_agg(v), '[]') FROM viejas v));
    END IF;
    RETURN NULL;
END
$funcion$;
COMMENT ON FUNCTION in_ingreso_det_existencia() IS 'After a statement on income lines: their transit in the ledger';

-- Lines an owner's routine writes to authorise them at once (in_ingreso_autoriza, sin_transito)
-- carry no transit: the routine says so in a setting, honoured only for a statement it runs itself
-- as the owner, so a user who sets it gains nothing; the owner's routines that insert lines for a
-- pending income set it themselves first.
CREATE OR REPLACE TRIGGER TR_IN_INGRESO_DET_EXISTENCIA_I AFTER INSERT ON IN_INGRESO_DET
    REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT
    WHEN (current_user <> 'qev_owner' OR coalesce(current_setting('qev.ingreso_directo', true), '0') <> '1')
    EXECUTE FUNCTION in_ingreso_det_existencia();
CREATE OR REPLACE TRIGGER TR_IN_INGRESO_DET_EXISTENCIA_U AFTER UPDATE ON IN_INGRESO_DET
    REFERENCING NEW TABLE AS nuevas OLD TABLE AS viejas FOR EACH STATEMENT EXECUTE FUNCTION in_ingreso_det_existencia();
CREATE OR REPLACE TRIGGER TR_IN_INGRESO_DET_EXISTENCIA_D AFTER DELETE ON IN_INGRESO_DET
    REFERENCING OLD TABLE AS viejas FOR EACH STATEMENT EXECUTE FUNCTION in_ingreso_det_existencia();

-- Writes a line of a pending income: a line of the same warehouse, location, product and unit is
-- replaced. A Null bonus or cost keeps the stored one (0 on a new line).
CREATE OR REPLACE PROCEDURE abc_in_ingreso_det(codigo_empresa char, codigo_sucursal char, codigo_tipo_ingreso char,
                                               numero_ingreso integer, codigo_bodega char, codigo_ubica char,
                                               codigo_producto char, codigo_um char, cantidad_producto_um numeric,
                                               cantidad_bonificada_um numeric, costo_unitario_compra numeric)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $procedimiento$
#variable_conflict use_column
DECLARE
    empresa  constant char(5) := abc_in_ingreso_det.codigo_empresa;
    sucursal constant char(5) := abc_in_ingreso_det.codigo_sucursal;
    tipo     constant char(5) := abc_in_ingreso_det.codigo_tipo_ingreso;
    numero   constant integer := abc_in_ingreso_det.numero_ingreso;
    bodega   constant char(5) := abc_in_ingreso_det.codigo_bodega;
BEGIN
    PERFORM qev_exige_empresa(empresa);
    PERFORM gn_exige_permiso('OPE');
    -- A cost is written by whoever may see costs; a line saved without one keeps its cost.
    IF abc_in_ingreso_det.costo_unitario_compra IS NOT NULL THEN
        PERFORM gn_exige_permiso('COS');
    END IF;
    IF abc_in_ingreso_det.cantidad_producto_um IS NULL THEN
        RAISE EXCEPTION 'Debe indicar la cantidad' USING ERRCODE = 'P0001';
    END IF;
    IF abc_in_ingreso_det.cantidad_producto_um < 0 OR abc_in_ingreso_det.cantidad_bonificada_um < 0 THEN
        RAISE EXCEPTION 'La cantidad no puede ser negativa' USING ERRCODE = 'P0001';
    END IF;
    IF abc_in_ingreso_det.costo_unitario_compra < 0 THEN
        RAISE EXCEPTION 'El costo no puede ser negativo' USING ERRCODE = 'P0001';
    END IF;
    -- The header first, as the lines' guard takes it (the guard refuses an income no longer pending).
    PERFORM FROM IN_INGRESO_ENC e
     WHERE e.CODIGO_EMPRESA = empresa AND e.CODIGO_SUCURSAL = sucursal AND e.CODIGO_TIPO_INGRESO = tipo
       AND e.NUMERO_INGRESO = numero
       FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'El ingreso % no existe', numero USING ERRCODE = 'P0001';
    END IF;
    IF NOT EXISTS (SELECT FROM IN_BODEGA_SUCURSAL b WHERE b.CODIGO_EMPRESA = empresa AND b.CODIGO_BODEGA = bodega
                      AND b.CODIGO_SUCURSAL = sucursal) THEN
        RAISE EXCEPTION 'La bodega % no pertenece a la sucursal %', coalesce(rtrim(bodega), ''), rtrim(sucursal)
              USING ERRCODE = 'P0001';
    END IF;
    IF coalesce(rtrim(abc_in_ingreso_det.codigo_ubica), '') = '' THEN
        RAISE EXCEPTION 'Debe indicar la ubicación' USING ERRCODE = 'P0001';
    END IF;
    IF NOT EXISTS (SELECT FROM IN_UBICACION u WHERE u.CODIGO_EMPRESA = empresa AND u.CODIGO_BODEGA = bodega
                      AND u.CODIGO_UBICA = abc_in_ingreso_det.codigo_ubica) THEN
        RAISE EXCEPTION 'La ubicación % no existe en la bodega %', coalesce(rtrim(abc_in_ingreso_det.codigo_ubica), ''),
              rtrim(bodega) USING ERRCODE = 'P0001';
    END IF;

    PERFORM set_config('qev.ingreso_directo', '0', true);
    INSERT INTO IN_INGRESO_DET AS d (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO, CODIGO_BODEGA,
                                     CODIGO_UBICA, CODIGO_PRODUCTO, CODIGO_UM, CANTIDAD_PRODUCTO_UM,
                                     CANTIDAD_BONIFICADA_UM, COSTO_UNITARIO_COMPRA)
    VALUES (empresa, sucursal, tipo, numero, bodega, abc_in_ingreso_det.codigo_ubica, abc_in_ingreso_det.codigo_producto,
            abc_in_ingreso_det.codigo_um, abc_in_ingreso_det.cantidad_producto_um,
            coalesce(abc_in_ingreso_det.cantidad_bonificada_um, 0), coalesce(abc_in_ingreso_det.costo_unitario_compra, 0))
    ON CONFLICT (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO, CODIGO_BODEGA, CODIGO_UBICA,
                 CODIGO_PRODUCTO, CODIGO_UM)
    DO UPDATE SET CANTIDAD_PRODUCTO_UM = excluded.CANTIDAD_PRODUCTO_UM,
                  CANTIDAD_BONIFICADA_UM = coalesce(abc_in_ingreso_det.cantidad_bonificada_um, d.CANTIDAD_BONIFICADA_UM),
                  COSTO_UNITARIO_COMPRA = coalesce(abc_in_ingreso_det.costo_unitario_compra, d.COSTO_UNITARIO_COMPRA);
END
$procedimiento$;
COMMENT ON PROCEDURE abc_in_ingreso_det(char, char, char, integer, char, char, char, char, numeric, numeric, numeric) IS
    'Writes (adds or replaces) a line of a pending goods income';

-- An earlier version's authorisation of an entry at its lines' costs: the engine takes a line's
-- cost itself now.
DROP FUNCTION IF EXISTS in_movimiento_aplica_costo(char, char, char, integer);

-- The lines of an income as its authorisation reads them, with their units' factors (a missing
-- unit or a factor 0 refused with the unit's own message).
CREATE OR REPLACE FUNCTION in_ingreso_lineas(codigo_empresa char, codigo_sucursal char, codigo_tipo_ingreso char,
                                             numero_ingreso integer)
    RETURNS TABLE (bodega char(5), ubica char(10), producto char(30), um char(5), comprada numeric, bono numeric,
                   costo_um numeric, factor numeric, cantidad_st numeric)
    LANGUAGE sql STABLE
BEGIN ATOMIC
    SELECT d.CODIGO_BODEGA, d.CODIGO_UBICA, d.CODIGO_PRODUCTO, d.CODIGO_UM, d.CANTIDAD_PRODUCTO_UM, d.CANTIDAD_BONIFICADA_UM,
           d.COSTO_UNITARIO_COMPRA,
           coalesce(nullif(u.FACTOR_CONVERSION, 0), in_factor(d.CODIGO_EMPRESA, d.CODIGO_PRODUCTO, d.CODIGO_UM)), d.CANTIDAD_ST
      FROM IN_INGRESO_DET d
      LEFT JOIN IN_PRODUCTO_UM u ON u.CODIGO_EMPRESA = d.CODIGO_EMPRESA AND u.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO
                                AND u.CODIGO_UM = d.CODIGO_UM
     WHERE d.CODIGO_EMPRESA = in_ingreso_lineas.codigo_empresa AND d.CODIGO_SUCURSAL = in_ingreso_lineas.codigo_sucursal
       AND d.CODIGO_TIPO_INGRESO = in_ingreso_lineas.codigo_tipo_ingreso AND d.NUMERO_INGRESO = in_ingreso_lineas.numero_ingreso;
END;
COMMENT ON FUNCTION in_ingreso_lineas(char, char, char, integer) IS 'Lines of a goods income with their units'' factors';
REVOKE ALL ON FUNCTION in_ingreso_lineas(char, char, char, integer) FROM PUBLIC, qev_usuarios, qev_administradores;

-- Authorises a pending income: per warehouse of its lines, a movement of the bought quantities at
-- their cost (TMOV_INGRESO) and one of the bonus at cost 0 (TMOV_INGRESO_BONO), each made and
-- authorised by one engine call, which also undoes the transit of the warehouse's lines in the same
-- pass. Locks: the income, the movement counters, the stock rows of its lines, then its products,
-- each in key order. A purchase (compra) needs AUT, refuses cost 0 unless the parameters allow it,
-- and sets the products' last cost and the suppliers' last purchase date; an income that is no
-- purchase (goods coming back) does none of these: its caller answers for the right. sin_transito:
-- its lines were written in this transaction without their transit (the setting above), so none
-- is undone. The lines are read once.
CREATE OR REPLACE FUNCTION in_ingreso_autoriza(codigo_empresa char, codigo_sucursal char, codigo_tipo_ingreso char,
                                               numero_ingreso integer, compra boolean, sin_transito boolean) RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp
AS $procedimiento$
#variable_conflict use_column
DECLARE
    empresa     constant char(5) := in_ingreso_autoriza.codigo_empresa;
    sucursal    constant char(5) := in_ingreso_autoriza.codigo_sucursal;
    tipo_ing    constant char(5) := in_ingreso_autoriza.codigo_tipo_ingreso;
    numero      constant integer := in_ingreso_autoriza.numero_ingreso;
    enc         record;
    r           record;
    tipo_compra char(5);
    tipo_bono   char(5);
    mov         integer;
    -- The movements' keys, their lines made and not yet written, and the transit they undo.
    movs        in_llave_movimiento[] := '{}';
    m_lineas    IN_MOVIMIENTO_DET[];
    todas       IN_MOVIMIENTO_DET[] := '{}';
    transito    in_cambio_existencia[] := '{}';
    -- The lines, a column each, in key order (warehouse, location, product, unit).
    l_bod       char(5)[];
    l_ubi       char(10)[];
    l_pro       char(30)[];
    l_um        char(5)[];
    l_compra    numeric[];
    l_bono      numeric[];
    l_costo     numeric[];
    l_factor    numeric[];
    l_st        numeric[];
BEGIN
    SELECT e.ESTADO_INGRESO, e.FECHA_INGRESO, e.FECHA_CONTABILIDAD, e.CODIGO_PROVEEDOR INTO enc
      FROM IN_INGRESO_ENC e
     WHERE e.CODIGO_EMPRESA = empresa AND e.CODIGO_SUCURSAL = sucursal AND e.CODIGO_TIPO_INGRESO = tipo_ing
       AND e.NUMERO_INGRESO = numero
       FOR UPDATE;
    IF NOT FOUND OR enc.ESTADO_INGRESO <> 'P' THEN
        RAISE EXCEPTION 'Se detectó que el ingreso % ya no está pendiente, IMPOSIBLE AUTORIZARLO', numero
              USING ERRCODE = 'P0001';
    END IF;
    IF compra THEN
        PERFORM gn_exige_permiso('AUT');
    END IF;
    PERFORM in_periodo_inventario(empresa, enc.FECHA_INGRESO);

    -- Sorted by their key once (its columns compare by the collation), each column then in that order.
    SELECT array_agg(l.bodega ORDER BY l.n), array_agg(l.ubica ORDER BY l.n), array_agg(l.producto ORDER BY l.n),
           array_agg(l.um ORDER BY l.n), array_agg(l.comprada ORDER BY l.n), array_agg(l.bono ORDER BY l.n),
           array_agg(l.costo_um ORDER BY l.n), array_agg(l.factor ORDER BY l.n), array_agg(l.cantidad_st ORDER BY l.n)
      INTO l_bod, l_ubi, l_pro, l_um, l_compra, l_bono, l_costo, l_factor, l_st
      FROM (SELECT l.*, row_number() OVER (ORDER BY l.bodega, l.ubica, l.producto, l.um) AS n
              FROM in_ingreso_lineas(empresa, sucursal, tipo_ing, numero) l) l;

    IF compra AND coalesce((SELECT p.PERMITE_COSTO_CERO FROM IN_PARAMETRO p WHERE p.CODIGO_EMPRESA = empresa), 'N') = 'N' THEN
        SELECT l.producto, l.bodega INTO r FROM unnest(l_bod, l_pro, l_compra, l_costo) WITH ORDINALITY l(bodega, producto, comprada, costo_um, n)
         WHERE l.comprada > 0 AND l.costo_um = 0
         ORDER BY l.n LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION 'El producto % tiene costo cero en la bodega %, IMPOSIBLE AUTORIZAR EL INGRESO',
                  rtrim(r.producto), rtrim(r.bodega) USING ERRCODE = 'P0001';
        END IF;
    END IF;
    IF EXISTS (SELECT FROM unnest(l_compra) q WHERE q > 0) THEN
        tipo_compra := in_tipo_movimiento_parametro(empresa, 'TMOV_INGRESO');
    END IF;
    IF EXISTS (SELECT FROM unnest(l_bono) q WHERE q > 0) THEN
        tipo_bono := in_tipo_movimiento_parametro(empresa, 'TMOV_INGRESO_BONO');
    END IF;

    -- Locks in the order every writer takes them: the counters of the movements to make (numbers
    -- are taken before stock rows; a missing counter is made first), the stock rows, then the products.
    -- The engine call below takes the stock rows and products of all the movements in key order,
    -- also when it applies them one after another (a product both bought and given).
    INSERT INTO IN_CORRELATIVO_MOVIMIENTO (CODIGO_EMPRESA, CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO)
    SELECT DISTINCT empresa, l.bodega, CASE WHEN x.bono THEN tipo_bono ELSE tipo_compra END
      FROM unnest(l_bod, l_compra, l_bono) l(bodega, comprada, bono) CROSS JOIN (VALUES (false), (true)) x(bono)
     WHERE CASE WHEN x.bono THEN l.bono ELSE l.comprada END > 0
     ORDER BY 2, 3
    ON CONFLICT DO NOTHING;
    PERFORM FROM IN_CORRELATIVO_MOVIMIENTO c
     WHERE c.CODIGO_EMPRESA = empresa
       AND (c.CODIGO_BODEGA, c.CODIGO_TIPO_MOVIMIENTO) IN
           (SELECT l.bodega, CASE WHEN x.bono THEN tipo_bono ELSE tipo_compra END
              FROM unnest(l_bod, l_compra, l_bono) l(bodega, comprada, bono) CROSS JOIN (VALUES (false), (true)) x(bono)
             WHERE CASE WHEN x.bono THEN l.bono ELSE l.comprada END > 0)
     ORDER BY c.CODIGO_BODEGA, c.CODIGO_TIPO_MOVIMIENTO FOR UPDATE;

    -- Per warehouse, the bought goods and then the bonus, made one by one and applied and
    -- authorised by one call (a product both bought and given is applied movement after movement
    -- by the engine). Bought goods at their cost per stock unit, the bonus at 0; the lines' transit
    -- is undone in the same pass (with the first movement of their warehouse, applied one by one).
    FOR r IN
        SELECT x.bodega, x.bono, x.tipo,
               row_number() OVER (PARTITION BY x.bodega ORDER BY x.bono) = 1 AS primero
          FROM (SELECT DISTINCT l.bodega, x.bono, CASE WHEN x.bono THEN tipo_bono ELSE tipo_compra END AS tipo
                  FROM unnest(l_bod, l_compra, l_bono) l(bodega, comprada, bono) CROSS JOIN (VALUES (false), (true)) x(bono)
                 WHERE CASE WHEN x.bono THEN l.bono ELSE l.comprada END > 0) x
         ORDER BY x.bodega, x.bono
    LOOP
        SELECT p.numero, p.directas INTO mov, m_lineas
          FROM in_movimiento_prepara(empresa, r.bodega, r.tipo, enc.FECHA_INGRESO, enc.FECHA_CONTABILIDAD,
                                   format('Ingreso %s-%s', rtrim(tipo_ing), numero),
                                   ARRAY(SELECT ROW(l.ubica, l.producto, l.um,
                                                    CASE WHEN r.bono THEN l.bono ELSE l.comprada END)::in_linea_movimiento
                                           FROM unnest(l_bod, l_ubi, l_pro, l_um, l_compra, l_bono) WITH ORDINALITY
                                                l(bodega, ubica, producto, um, comprada, bono, n)
                                          WHERE l.bodega = r.bodega AND CASE WHEN r.bono THEN l.bono ELSE l.comprada END > 0
                                          ORDER BY l.n),
                                   ARRAY(SELECT CASE WHEN r.bono THEN 0 ELSE round(l.costo_um / l.factor, 10) END
                                           FROM unnest(l_bod, l_compra, l_bono, l_costo, l_factor) WITH ORDINALITY
                                                l(bodega, comprada, bono, costo_um, factor, n)
                                          WHERE l.bodega = r.bodega AND CASE WHEN r.bono THEN l.bono ELSE l.comprada END > 0
                                          ORDER BY l.n)) p;
        todas := todas || m_lineas;
        movs := movs || ROW(empresa, r.bodega, r.tipo, mov)::in_llave_movimiento;
        IF r.primero AND NOT in_ingreso_autoriza.sin_transito THEN
            transito := transito || ARRAY(SELECT ROW(l.bodega, l.ubica, l.producto, -l.cantidad_st, 0, 1)::in_cambio_existencia
                                            FROM unnest(l_bod, l_ubi, l_pro, l_st) l(bodega, ubica, producto, cantidad_st)
                                           WHERE l.bodega = r.bodega AND l.cantidad_st <> 0);
        END IF;
    END LOOP;
    IF movs <> '{}' THEN
        PERFORM in_movimiento_aplica(movs, todas, 0, transito);
    END IF;
    -- Their origin, the income.
    FOR r IN SELECT k.codigo_bodega AS bodega, k.codigo_tipo_movimiento AS tipo, k.numero_movimiento AS mov
               FROM unnest(movs) WITH ORDINALITY k ORDER BY k.ordinality LOOP
        mov := r.mov;
        INSERT INTO IN_INGRESO_REFERENCIA (CODIGO_EMPRESA, CODIGO_SUCURSAL, CODIGO_TIPO_INGRESO, NUMERO_INGRESO,
                                           CODIGO_BODEGA, CODIGO_TIPO_MOVIMIENTO, NUMERO_MOVIMIENTO)
        VALUES (empresa, sucursal, tipo_ing, numero, r.bodega, r.tipo, mov);
        PERFORM in_referencia_agrega(empresa, r.bodega, r.tipo, mov, 'IC', sucursal, tipo_ing, numero::text);
    END LOOP;

    -- The last purchase cost per stock unit, weighted over the income's bought lines.
    IF compra THEN
        UPDATE IN_PRODUCTO p SET COSTO_ACTIVO = x.costo
          FROM (SELECT l.producto, round(sum(l.comprada * l.costo_um) / sum(l.comprada * l.factor), 10) AS costo
                  FROM unnest(l_pro, l_compra, l_costo, l_factor) l(producto, comprada, costo_um, factor)
                 WHERE l.comprada > 0 GROUP BY l.producto) x
         WHERE p.CODIGO_EMPRESA = empresa AND p.CODIGO_PRODUCTO = x.producto AND p.TIPO_COSTO <> 'S';
        UPDATE IN_PRODUCTO_PROVEEDOR pp SET FECHA_ULTIMA_COMPRA = enc.FECHA_INGRESO
         WHERE pp.CODIGO_EMPRESA = empresa AND pp.CODIGO_PROVEEDOR = enc.CODIGO_PROVEEDOR
           AND pp.CODIGO_PRODUCTO = ANY (l_pro);
    END IF;

    UPDATE IN_INGRESO_ENC e SET ESTADO_INGRESO = 'A', FECHA_AUTORIZO = getdate(), USUARIO_AUTORIZO = qev_usuario()
     WHERE e.CODIGO_EMPRESA = empresa AND e.CODIGO_SUCURSAL = sucursal AND e.CODIGO_TIPO_INGRESO = tipo_ing
       AND e.NUMERO_INGRESO = numero;
END
$procedimiento$;
COMMENT ON FUNCTION in_ingreso_autoriza(char, char, char, integer, boolean, boolean) IS
    'Authorises a pending goods income: its movements and averages; as a purchase also its right, zero costs and last cost';
REVOKE ALL ON FUNCTION in_ingreso_autoriza(char, char, char, integer, boolean, boolean) FROM PUBLIC, qev_usuarios, qev_administradores;

-- The same for lines written with their transit.
CREATE OR REPLACE FUNCTION in_ingreso_autoriza(codigo_empresa char, codigo_sucursal char, codigo_tipo_ingreso char,
                                               numero_ingreso integer, compra boolean) RETURNS void
    LANGUAGE plpgsql SET search_path = public, pg_temp
AS $procedimiento$
BEGIN
    PERFORM in_ingreso_autoriza(in_ingreso_autoriza.codigo_empresa, in_ingreso_autoriza.codigo_sucursal,
                                in_ingreso_autoriza.codigo_tipo_ingreso, in_ingreso_autoriza.numero_ingreso,
                                in_ingreso_autoriza.compra, false);
END
$procedimiento$;
COMMENT ON FUNCTION in_ingreso_autoriza(char, char, char, integer, boolean) IS
    'Authorises a pending goods income: its movements and averages; as a purchase also its right, zero costs and last cost';
REVOKE ALL ON FUNCTION in_ingreso_autoriza(char, char, char, integer, boolean) FROM PUBLIC, qev_usuarios, qev_administradores;

CREATE OR REPLACE PROCEDURE in_autoriza_ingreso(codigo_empresa char, codigo_sucursal char, codigo_tipo_ingreso char,
                                                numero_ingreso integer)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
AS $procedimiento$
BEGIN
    PERFORM qev_exige_empresa(in_autoriza_ingreso.codigo_empresa);
    PERFORM in_ingreso_autoriza(in_autoriza_ingreso.codigo_empresa, in_autoriza_ingreso.codigo_sucursal,
                                in_autoriza_ingreso.codigo_tipo_ingreso, in_autoriza_ingreso.numero_ingreso, true);
END
$procedimiento$;
COMMENT ON PROCEDURE in_autoriza_ingreso(char, char, char, integer) IS
    'Authorises a pending goods income (right AUT, working period): its movements, averages and last cost';
