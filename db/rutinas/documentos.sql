-- The registration of a sales-document kind (invoice, order, quotation, return, the till's sale),
-- shared by both databases: included by central/rutinas/858_ventas.sql and
-- till/rutinas/300_ventas.sql, before the kinds' own files. Applied again whenever it changes, so
-- every routine is CREATE OR REPLACE; the kinds' files call the registration again after it.

-- A card number as it is kept: every digit but the last four as *.
CREATE OR REPLACE FUNCTION qev_enmascara_tarjeta(numero text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    RETURN CASE WHEN length(numero) <= 4 THEN numero
                ELSE regexp_replace(left(numero, length(numero) - 4), '[0-9]', '*', 'g') || right(numero, 4) END;
COMMENT ON FUNCTION qev_enmascara_tarjeta(text) IS 'A card number with every digit but the last four as *';

-- CALL qev_registra_reprecio(funcion, encabezado, detalle, llave, linea, ...) makes funcion(encabezado
-- <header row> [, extras]): every line of the document priced again from its header as stored, in one
-- statement. linea is the pricing call of a stored line l, over the header $1 (and the extras $2...);
-- its columns set the line's quantities, price, discounts and values, plus asigna (more
-- 'COLUMNA = x.columna' pairs) from columnas (more expressions over l, by name). The texts are the
-- schema's own, written by the kinds' routine files.
CREATE OR REPLACE PROCEDURE qev_registra_reprecio(funcion text, encabezado text, detalle text, llave text,
                                                  linea text, comentario text, asigna text DEFAULT NULL,
                                                  columnas text DEFAULT NULL, extras text DEFAULT NULL)
    LANGUAGE plpgsql
AS $generador$
DECLARE
    nombre   text := lower(btrim(qev_registra_reprecio.funcion));
    enc      text := lower(btrim(qev_registra_reprecio.encabezado));
    det      text := lower(btrim(qev_registra_reprecio.detalle));
    une_l    text;
    une_d    text;
    cuantas  integer;
    claves   text[] := regexp_split_to_array(lower(btrim(qev_registra_reprecio.llave)), '\s*,\s*');
    firma    regprocedure;
BEGIN
    IF to_regclass(format('public.%I', det)) IS NULL OR to_regclass(format('public.%I', enc)) IS NULL THEN
        RAISE EXCEPTION 'No existe la tabla % o %', det, enc;
    END IF;
    SELECT string_agg(format('l.%I = ($1).%I', c, c), ' AND ' ORDER BY n),
           string_agg(format('d.%I = ($1).%I', c, c), ' AND ' ORDER BY n), count(*)
      INTO une_l, une_d, cuantas
      FROM unnest(claves) WITH ORDINALITY AS k(c, n)
      JOIN pg_attribute a ON a.attrelid = format('public.%I', det)::regclass AND a.attname = k.c
                         AND a.attnum > 0 AND NOT a.attisdropped;
    IF cuantas IS DISTINCT FROM cardinality(claves) THEN
        RAISE EXCEPTION 'La llave % no es de la tabla %', qev_registra_reprecio.llave, det;
    END IF;
    EXECUTE format($f$CREATE OR REPLACE FUNCTION public.%I(encabezado public.%I%s) RETURNS void
    LANGUAGE sql
AS $c$
    UPDATE public.%I d
       SET CANTIDAD_ST = x.cantidad_st, %s PRECIO_UM = x.precio_um, DESCUENTO_PRODUCTO = x.descuento_producto,
           PRECIO_UM_NETO = x.precio_um_neto, PRECIO_UM_IVA = x.precio_um_iva, VALOR_BRUTO = x.valor_bruto,
           VALOR_DESCUENTO_P = x.valor_descuento_p, VALOR_DESCUENTO_C = x.valor_descuento_c, VALOR_NETO = x.valor_neto,
           VALOR_IVA = x.valor_iva, VALOR_TOTAL = x.valor_total
      FROM (SELECT l.CODIGO_PRODUCTO, l.CODIGO_UM, c.* %s
              FROM public.%I l
             CROSS JOIN LATERAL %s c
             WHERE %s) x
     WHERE %s
       AND d.CODIGO_PRODUCTO = x.CODIGO_PRODUCTO AND d.CODIGO_UM = x.CODIGO_UM;
$c$$f$,
                   nombre, enc, coalesce(', ' || nullif(btrim(qev_registra_reprecio.extras), ''), ''), det,
                   coalesce(nullif(btrim(qev_registra_reprecio.asigna), '') || ',', ''),
                   coalesce(', ' || nullif(btrim(qev_registra_reprecio.columnas), ''), ''), det,
                   qev_registra_reprecio.linea, une_l, une_d);
    SELECT p.oid::regprocedure INTO STRICT firma
      FROM pg_proc p WHERE p.proname = nombre AND p.pronamespace = 'public'::regnamespace;
    EXECUTE format('COMMENT ON FUNCTION %s IS %L', firma, qev_registra_reprecio.comentario);
    EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC, %I, qev_administradores', firma, qev_grupo_usuarios());
END
$generador$;
COMMENT ON PROCEDURE qev_registra_reprecio(text, text, text, text, text, text, text, text, text) IS
    'Makes a sales-document kind''s repricing of its lines from its stored header';
REVOKE ALL ON PROCEDURE qev_registra_reprecio(text, text, text, text, text, text, text, text, text)
    FROM PUBLIC, :"grupo_usuarios", qev_administradores;

-- A discount device discounts only the documents of its own customer.
CREATE OR REPLACE FUNCTION qev_exige_dispositivo_del_cliente(codigo_descuento text, dueno integer, cliente integer)
    RETURNS void
    LANGUAGE plpgsql
AS $funcion$
BEGIN
    IF qev_exige_dispositivo_del_cliente.dueno IS DISTINCT FROM qev_exige_dispositivo_del_cliente.cliente THEN
        RAISE EXCEPTION 'El dispositivo de descuento % es de otro cliente: solo descuenta las ventas de su cliente, no las del cliente %',
              btrim(qev_exige_dispositivo_del_cliente.codigo_descuento), coalesce(qev_exige_dispositivo_del_cliente.cliente, 0)
              USING ERRCODE = 'P0001';
    END IF;
END
$funcion$;
COMMENT ON FUNCTION qev_exige_dispositivo_del_cliente(text, integer, integer) IS
    'Refuses a discount device on a document of a customer that is not its owner';
REVOKE ALL ON FUNCTION qev_exige_dispositivo_del_cliente(text, integer, integer)
    FROM PUBLIC, :"grupo_usuarios", qev_administradores;

-- A table's columns, in order, as a read of the row x by the caller takes them: each one it may read,
-- Null of the column's type for the others (an invoice line's costs), so the rows keep the table's
-- shape. The documents' reads (<prefijo>_lee) build their statement with it at the call for a caller
-- whose grant stops short of some columns (the others take a statement whose plan is kept). A
-- caller that may read the whole table (its grant on the table covers every column) takes the row
-- as it is, x.*: one check of the grant instead of one per column, each written out.
CREATE OR REPLACE FUNCTION qev_columnas_legibles(tabla regclass) RETURNS text
    LANGUAGE plpgsql STABLE
AS $funcion$
BEGIN
    IF has_table_privilege(tabla, 'SELECT') THEN
        RETURN 'x.*';
    END IF;
    RETURN (SELECT string_agg(CASE WHEN has_column_privilege(tabla, a.attnum, 'SELECT') THEN format('x.%I', a.attname)
                                   ELSE format('NULL::%s', format_type(a.atttypid, a.atttypmod)) END,
                              ', ' ORDER BY a.attnum)
              FROM pg_attribute a
             WHERE a.attrelid = tabla AND a.attnum > 0 AND NOT a.attisdropped);
END
$funcion$;
COMMENT ON FUNCTION qev_columnas_legibles(regclass) IS
    'A table''s columns as the caller reads its row x: the ones it may read, Null for the others';

-- The registration of a sales-document kind is qev_registra_documento (at the end of this file): it
-- makes the header's totals, guards and states with qev_registra_totales, qev_registra_guarda and
-- qev_registra_estados, and every routine of the kind with one generator a kind of routine, each
-- below with what it makes and from what:
--   <derecho_funcion> or <prefijo>_hija_derecho   qev_registra_derecho_hijas
--   <prefijo>_pago_derecho                       qev_registra_derecho_pagos
--   <prefijo>_tc_antes                           qev_registra_tarjeta
--   <prefijo>_aplica_dispositivo, _descuento_despues, _dispositivo_cliente
--                                                qev_registra_dispositivo
--   <prefijo>_toma                               qev_registra_toma
--   <prefijo>_lee, <prefijo>_lee_lineas          qev_registra_lectura
--   <prefijo>_det_elimina                        qev_registra_elimina_linea
--   <prefijo>_enc_antes                          qev_registra_anulacion
--   abc_<encabezado>                             qev_registra_guardado
-- Their arguments are named as qev_registra_documento's; the expressions and statements they take
-- are the schema's own text, written by the kinds' routine files. nombre names a document in the
-- comments, with its article ('an order'); documento in the refusals, with its Spanish article
-- ('el pedido'). None is called but by qev_registra_documento (they are the owner's).

-- A list of names as written ('CODIGO_EMPRESA, CODIGO_SUCURSAL'): lower case, in order; none for an
-- empty or missing list.
CREATE OR REPLACE FUNCTION qev_lista_nombres(lista text) RETURNS text[]
    LANGUAGE plpgsql IMMUTABLE
AS $funcion$
BEGIN
    IF btrim(coalesce(lista, '')) = '' THEN
        RETURN '{}'::text[];
    END IF;
    RETURN regexp_split_to_array(lower(btrim(lista)), '\s*,\s*');
END
$funcion$;
COMMENT ON FUNCTION qev_lista_nombres(text) IS 'A comma list of names, lower case, in order';
REVOKE ALL ON FUNCTION qev_lista_nombres(text) FROM PUBLIC, :"grupo_usuarios", qev_administradores;

-- The key of a header (llave, its columns in order) as the parameters of a routine that takes it
-- ('codigo_empresa bpchar, ...': a char(n) column plain bpchar) and as that routine's signature
-- (its types alone: 'bpchar, bpchar, integer').
CREATE OR REPLACE FUNCTION qev_llave_documento(encabezado text, llave text, OUT parametros text, OUT firma text)
    LANGUAGE plpgsql STABLE
AS $funcion$
BEGIN
    SELECT string_agg(format('%I %s', k.c, t.tipo), ', ' ORDER BY k.n), string_agg(t.tipo, ', ' ORDER BY k.n)
      INTO parametros, firma
      FROM unnest(regexp_split_to_array(lower(btrim(qev_llave_documento.llave)), '\s*,\s*')) WITH ORDINALITY AS k(c, n)
      JOIN pg_attribute a ON a.attrelid = format('public.%I', lower(btrim(qev_llave_documento.encabezado)))::regclass
                         AND a.attname = k.c AND a.attnum > 0 AND NOT a.attisdropped
     CROSS JOIN LATERAL (SELECT CASE a.atttypid WHEN 'bpchar'::regtype THEN 'bpchar'
                                                ELSE format_type(a.atttypid, NULL) END AS tipo) t;
END
$funcion$;
COMMENT ON FUNCTION qev_llave_documento(text, text) IS
    'A header''s key as the parameters of a routine taking it, and as that routine''s signature';
REVOKE ALL ON FUNCTION qev_llave_documento(text, text) FROM PUBLIC, :"grupo_usuarios", qev_administradores;

-- The key's columns, one format() of them each (%1$I the column, %2$s its number), joined by sep.
CREATE OR REPLACE FUNCTION qev_une_llave(llave text, plantilla text, sep text) RETURNS text
    LANGUAGE plpgsql IMMUTABLE
AS $funcion$
BEGIN
    RETURN (SELECT string_agg(format(qev_une_llave.plantilla, k.c, k.n), qev_une_llave.sep ORDER BY k.n)
              FROM unnest(regexp_split_to_array(lower(btrim(qev_une_llave.llave)), '\s*,\s*')) WITH ORDINALITY AS k(c, n));
END
$funcion$;
COMMENT ON FUNCTION qev_une_llave(text, text, text) IS 'A header''s key columns, each through a format, joined';
REVOKE ALL ON FUNCTION qev_une_llave(text, text, text) FROM PUBLIC, :"grupo_usuarios", qev_administradores;

-- The children's right: the row trigger function derecho_funcion (by default <prefijo>_hija_derecho)
-- and its trigger tr_<child>_derecho, BEFORE every write, on each of hijas (the children the user
-- writes) and pagos (the payment tables). Unless the owner's routines write
-- (qev_sentencia_del_sistema), it reads the creator of the row's header into creador and, when
-- there is one, runs derecho, a statement over creador and the row f. solo_usuarios: the triggers
-- are skipped for the owner's own statements (WHEN).
CREATE OR REPLACE PROCEDURE qev_registra_derecho_hijas(encabezado text, llave text, prefijo text, nombre text,
                                                        hijas text[], pagos text[], derecho text,
                                                        derecho_funcion text, solo_usuarios boolean)
    LANGUAGE plpgsql
AS $generador$
DECLARE
    nombre_enc text := lower(btrim(qev_registra_derecho_hijas.encabezado));
    fn         text := lower(coalesce(qev_registra_derecho_hijas.derecho_funcion,
                                      lower(btrim(qev_registra_derecho_hijas.prefijo)) || '_hija_derecho'));
    cuando     text := CASE WHEN qev_registra_derecho_hijas.solo_usuarios THEN ' WHEN (current_user <> ''qev_owner'')' ELSE '' END;
    sustantivo text := regexp_replace(qev_registra_derecho_hijas.nombre, '^(an?|the) ', '');
    que        text[];
    tabla      text;
BEGIN
    EXECUTE format($f$CREATE OR REPLACE FUNCTION public.%I() RETURNS trigger LANGUAGE plpgsql AS $c$
DECLARE
    f       record;
    creador varchar(15);
BEGIN
    IF NOT qev_sentencia_del_sistema() THEN
        f := CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
        SELECT x.USUARIO_CREACION INTO creador FROM public.%I x WHERE %s;
        IF FOUND THEN
            %s;
        END IF;
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    RETURN NEW;
END
$c$$f$, fn, nombre_enc, qev_une_llave(qev_registra_derecho_hijas.llave, 'x.%1$I = f.%1$I', ' AND '),
                   regexp_replace(qev_registra_derecho_hijas.derecho, ';\s*$', ''));
    -- What the user writes, for the comment: each child by what it holds.
    que := ARRAY(SELECT CASE WHEN h LIKE '%\_nit' THEN 'billing data' WHEN h LIKE '%\_descuento' THEN 'device'
                             WHEN h LIKE '%\_obs' THEN 'remarks' ELSE 'rows' END
                   FROM unnest(qev_registra_derecho_hijas.hijas) WITH ORDINALITY AS x(h, n) ORDER BY n)
           || CASE WHEN cardinality(qev_registra_derecho_hijas.pagos) > 0 THEN ARRAY['payments'] ELSE '{}'::text[] END;
    EXECUTE format('COMMENT ON FUNCTION public.%I() IS %L', fn,
                   format('Before a user writes %s''s %s: AUT, or OPE as the %s''s creator', qev_registra_derecho_hijas.nombre,
                          CASE WHEN cardinality(que) > 1
                               THEN array_to_string(que[1:cardinality(que) - 1], ', ') || ' or ' || que[cardinality(que)]
                               ELSE que[1] END,
                          sustantivo));
    FOREACH tabla IN ARRAY qev_registra_derecho_hijas.hijas || qev_registra_derecho_hijas.pagos LOOP
        EXECUTE format('CREATE OR REPLACE TRIGGER %I BEFORE INSERT OR UPDATE OR DELETE ON public.%I FOR EACH ROW%s'
                       ' EXECUTE FUNCTION public.%I()',
                       left('tr_' || tabla || '_derecho', 63), tabla, cuando, fn);
    END LOOP;
END
$generador$;

-- The payment tables' right (the till): the statement trigger function <prefijo>_pago_derecho
-- running derecho_pagos (a statement), and its trigger tr_<table>_derecho BEFORE every write on
-- each of pagos.
CREATE OR REPLACE PROCEDURE qev_registra_derecho_pagos(prefijo text, pagos text[], derecho_pagos text)
    LANGUAGE plpgsql
AS $generador$
DECLARE
    fn    text := lower(btrim(qev_registra_derecho_pagos.prefijo)) || '_pago_derecho';
    tabla text;
BEGIN
    EXECUTE format($f$CREATE OR REPLACE FUNCTION public.%I() RETURNS trigger LANGUAGE plpgsql AS $c$
BEGIN
    %s;
    RETURN NULL;
END
$c$$f$, fn, regexp_replace(qev_registra_derecho_pagos.derecho_pagos, ';\s*$', ''));
    FOREACH tabla IN ARRAY qev_registra_derecho_pagos.pagos LOOP
        EXECUTE format('CREATE OR REPLACE TRIGGER %I BEFORE INSERT OR UPDATE OR DELETE ON public.%I FOR EACH STATEMENT'
                       ' EXECUTE FUNCTION public.%I()',
                       left('tr_' || tabla || '_derecho', 63), tabla, fn);
    END LOOP;
END
$generador$;

-- The card payments of the table tarjeta: <prefijo>_tc_antes masks the number and gives a row
-- without SECUENCIA_TC the document's next one, under the header's lock, one writer per document at
-- a time; its trigger tr_<tarjeta>_secuencia runs only for a row the function changes (one without
-- sequence, or whose number is not yet masked: a set's rows come numbered and masked), after the
-- right's (names in order).
CREATE OR REPLACE PROCEDURE qev_registra_tarjeta(encabezado text, llave text, prefijo text, nombre text, tarjeta text)
    LANGUAGE plpgsql
AS $generador$
DECLARE
    nombre_enc text := lower(btrim(qev_registra_tarjeta.encabezado));
    fn         text := lower(btrim(qev_registra_tarjeta.prefijo)) || '_tc_antes';
    tabla      text := lower(btrim(qev_registra_tarjeta.tarjeta));
BEGIN
    EXECUTE format($f$CREATE OR REPLACE FUNCTION public.%I() RETURNS trigger LANGUAGE plpgsql
    SECURITY DEFINER SET search_path = public, pg_temp AS $c$
BEGIN
    NEW.NUMERO_TC := qev_enmascara_tarjeta(btrim(NEW.NUMERO_TC));
    IF NEW.SECUENCIA_TC IS NULL THEN
        PERFORM FROM public.%I e WHERE %s FOR NO KEY UPDATE;
        SELECT coalesce(max(t.SECUENCIA_TC), 0) + 1 INTO NEW.SECUENCIA_TC FROM public.%I t WHERE %s;
    END IF;
    RETURN NEW;
END
$c$$f$, fn, nombre_enc, qev_une_llave(qev_registra_tarjeta.llave, 'e.%1$I = NEW.%1$I', ' AND '),
                   tabla, qev_une_llave(qev_registra_tarjeta.llave, 't.%1$I = NEW.%1$I', ' AND '));
    EXECUTE format('COMMENT ON FUNCTION public.%I() IS %L', fn,
                   format('Before a card payment of %s is written: its number masked, and the %s''s next sequence'
                          ' when it has none', qev_registra_tarjeta.nombre,
                          regexp_replace(qev_registra_tarjeta.nombre, '^(an?|the) ', '')));
    EXECUTE format('CREATE OR REPLACE TRIGGER %I BEFORE INSERT OR UPDATE ON public.%I FOR EACH ROW'
                   ' WHEN (NEW.SECUENCIA_TC IS NULL OR NEW.NUMERO_TC IS DISTINCT FROM qev_enmascara_tarjeta(btrim(NEW.NUMERO_TC)))'
                   ' EXECUTE FUNCTION public.%I()',
                   left('tr_' || tabla || '_secuencia', 63), tabla, fn);
END
$generador$;

-- The device discount of the device table dispositivo (one row per document, by its key):
--   * <prefijo>_aplica_dispositivo(<llave>) sets the header's DESCUENTO_DISPOSITIVO to
--     porcentaje_dispositivo (an expression over the device row d; 0 without one) and
--     DESCUENTO_TRANSACCION to its sum with DESCUENTO_CLIENTE, runs condicion_dispositivo
--     (statements over the header e) before a change, and then reprecia (an expression over e);
--   * <prefijo>_descuento_despues, the trigger tr_<dispositivo>_aplica after a user writes the
--     device, calls it for the document the row left and the one it reached;
--   * with dueno_dispositivo (an expression over d: the customer that owns the device, Null for a
--     device unknown to the database) a device of another customer than the header's is refused,
--     and <prefijo>_dispositivo_cliente, the trigger tr_<encabezado>_dispositivo_cliente, takes
--     away a pending header's device (and its discount) when the header takes another customer
--     (a header in columna_estado among pendientes).
-- The routines that copy a document with its device (an order invoiced, a till sale brought in)
-- copy its discounts with it and do not come here.
CREATE OR REPLACE PROCEDURE qev_registra_dispositivo(encabezado text, llave text, prefijo text, nombre text,
                                                      columna_estado text, pendientes text, dispositivo text,
                                                      porcentaje_dispositivo text, condicion_dispositivo text,
                                                      reprecia text, dueno_dispositivo text)
    LANGUAGE plpgsql
AS $generador$
DECLARE
    nombre_enc text := lower(btrim(qev_registra_dispositivo.encabezado));
    pre        text := lower(btrim(qev_registra_dispositivo.prefijo));
    fn_aplica  text := lower(btrim(qev_registra_dispositivo.prefijo)) || '_aplica_dispositivo';
    tabla      text := lower(btrim(qev_registra_dispositivo.dispositivo));
    dueno      text := coalesce(nullif(btrim(qev_registra_dispositivo.dueno_dispositivo), ''), 'NULL::integer');
    une_d      text := qev_une_llave(qev_registra_dispositivo.llave, 'd.%1$I = e.%1$I', ' AND ');
    por_llave  record := qev_llave_documento(qev_registra_dispositivo.encabezado, qev_registra_dispositivo.llave);
BEGIN
    EXECUTE format($f$CREATE OR REPLACE FUNCTION public.%I(%s) RETURNS void LANGUAGE plpgsql AS $c$
#variable_conflict use_column
DECLARE
    e      public.%I;
    dis    numeric;
    codigo text;
    dueno  integer;
BEGIN
    SELECT * INTO e FROM public.%I x WHERE %s FOR NO KEY UPDATE;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    SELECT %s, d.CODIGO_DESCUENTO, %s INTO dis, codigo, dueno FROM public.%I d WHERE %s;
    IF dueno IS NOT NULL THEN
        PERFORM qev_exige_dispositivo_del_cliente(codigo, dueno, e.CODIGO_CLIENTE);
    END IF;
    dis := coalesce(dis, 0);
    IF (e.DESCUENTO_DISPOSITIVO, e.DESCUENTO_TRANSACCION) = (dis, e.DESCUENTO_CLIENTE + dis) THEN
        RETURN;
    END IF;
    %s
    PERFORM qev_exige_descuentos(e.DESCUENTO_CLIENTE, dis);
    UPDATE public.%I x SET DESCUENTO_DISPOSITIVO = dis, DESCUENTO_TRANSACCION = x.DESCUENTO_CLIENTE + dis
     WHERE %s
    RETURNING x.* INTO e;
    PERFORM %s;
    -- The lines were written: a save that sent no line reads them again (qev.lineas_repreciadas).
    PERFORM set_config('qev.lineas_repreciadas', '1', true);
END
$c$$f$, fn_aplica, por_llave.parametros, nombre_enc, nombre_enc,
                   qev_une_llave(qev_registra_dispositivo.llave, format('x.%%1$I = %I.%%1$I', fn_aplica), ' AND '),
                   qev_registra_dispositivo.porcentaje_dispositivo, dueno, tabla, une_d,
                   coalesce(qev_registra_dispositivo.condicion_dispositivo, ''), nombre_enc,
                   qev_une_llave(qev_registra_dispositivo.llave, 'x.%1$I = e.%1$I', ' AND '),
                   qev_registra_dispositivo.reprecia);
    EXECUTE format('COMMENT ON FUNCTION public.%I(%s) IS %L', fn_aplica, por_llave.firma,
                   format('%s''s device discount from its device row, and its lines priced again when it changed',
                          upper(left(qev_registra_dispositivo.nombre, 1)) || substr(qev_registra_dispositivo.nombre, 2)));
    EXECUTE format('REVOKE ALL ON FUNCTION public.%I(%s) FROM PUBLIC, %I, qev_administradores',
                   fn_aplica, por_llave.firma, qev_grupo_usuarios());
    EXECUTE format($f$CREATE OR REPLACE FUNCTION public.%I() RETURNS trigger LANGUAGE plpgsql
    SECURITY DEFINER SET search_path = public, pg_temp AS $c$
BEGIN
    IF TG_OP IN ('DELETE', 'UPDATE') THEN
        PERFORM public.%I(%s);
    END IF;
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        PERFORM public.%I(%s);
    END IF;
    RETURN NULL;
END
$c$$f$, pre || '_descuento_despues', fn_aplica, qev_une_llave(qev_registra_dispositivo.llave, 'OLD.%1$I', ', '),
                   fn_aplica, qev_une_llave(qev_registra_dispositivo.llave, 'NEW.%1$I', ', '));
    EXECUTE format('COMMENT ON FUNCTION public.%I() IS %L', pre || '_descuento_despues',
                   format('After a user writes %s''s device: the header''s device discount from it, the lines priced again',
                          qev_registra_dispositivo.nombre));
    EXECUTE format('REVOKE ALL ON FUNCTION public.%I() FROM PUBLIC, %I, qev_administradores',
                   pre || '_descuento_despues', qev_grupo_usuarios());
    EXECUTE format('CREATE OR REPLACE TRIGGER %I AFTER INSERT OR UPDATE OR DELETE ON public.%I FOR EACH ROW'
                   ' WHEN (current_user <> ''qev_owner'') EXECUTE FUNCTION public.%I()',
                   left('tr_' || tabla || '_aplica', 63), tabla, pre || '_descuento_despues');
    -- A pending document given another customer: the device of the customer it had no longer
    -- discounts it (the forms clear it on screen): it goes, with its discount; the header's
    -- save prices the lines again for the new customer.
    IF qev_registra_dispositivo.dueno_dispositivo IS NOT NULL THEN
        EXECUTE format($f$CREATE OR REPLACE FUNCTION public.%I() RETURNS trigger LANGUAGE plpgsql
    SECURITY DEFINER SET search_path = public, pg_temp AS $c$
DECLARE
    e     public.%I := NEW;
    dueno integer;
BEGIN
    SELECT %s INTO dueno FROM public.%I d WHERE %s;
    IF dueno IS DISTINCT FROM NEW.CODIGO_CLIENTE AND dueno IS NOT NULL THEN
        DELETE FROM public.%I d WHERE %s;
        NEW.DESCUENTO_DISPOSITIVO := 0;
        NEW.DESCUENTO_TRANSACCION := NEW.DESCUENTO_CLIENTE;
    END IF;
    RETURN NEW;
END
$c$$f$, pre || '_dispositivo_cliente', nombre_enc, dueno, tabla, une_d, tabla, une_d);
        EXECUTE format('COMMENT ON FUNCTION public.%I() IS %L', pre || '_dispositivo_cliente',
                       format('Before %s''s customer changes: the device of another customer goes, with its discount',
                              qev_registra_dispositivo.nombre));
        EXECUTE format('REVOKE ALL ON FUNCTION public.%I() FROM PUBLIC, %I, qev_administradores',
                       pre || '_dispositivo_cliente', qev_grupo_usuarios());
        EXECUTE format('DROP TRIGGER IF EXISTS %I ON public.%I', left('tr_' || nombre_enc || '_dispositivo_cliente', 63),
                       nombre_enc);
        EXECUTE format('CREATE TRIGGER %I BEFORE UPDATE OF CODIGO_CLIENTE ON public.%I FOR EACH ROW'
                       ' WHEN (OLD.CODIGO_CLIENTE IS DISTINCT FROM NEW.CODIGO_CLIENTE AND OLD.%I = ANY (%L))'
                       ' EXECUTE FUNCTION public.%I()',
                       left('tr_' || nombre_enc || '_dispositivo_cliente', 63), nombre_enc,
                       lower(btrim(qev_registra_dispositivo.columna_estado)),
                       regexp_split_to_array(btrim(qev_registra_dispositivo.pendientes), '\s*,\s*')::text,
                       pre || '_dispositivo_cliente');
    END IF;
END
$generador$;

-- The document taken for a change, <prefijo>_toma(<llave>, que DEFAULT 'modificar'): locked (NO KEY
-- UPDATE, as the lines' triggers take it) after toma_bloquea(<llave>) when given (what its writers
-- lock before it); with empresa, the user reaches its company; it exists ("No existe el registro
-- que desea <que>"); derecho passes (creador and f are the header); toma_guarda runs (statements
-- over e and que); its columna_estado is among the pendientes. With toma_estados the states are its
-- last argument (estados, that default).
CREATE OR REPLACE PROCEDURE qev_registra_toma(encabezado text, llave text, prefijo text, nombre text,
                                               columna_estado text, pendientes text, empresa boolean, derecho text,
                                               toma_estados text, toma_bloquea text, toma_guarda text)
    LANGUAGE plpgsql
AS $generador$
DECLARE
    nombre_enc  text := lower(btrim(qev_registra_toma.encabezado));
    fn_toma     text := lower(btrim(qev_registra_toma.prefijo)) || '_toma';
    primera     text := (qev_lista_nombres(qev_registra_toma.llave))[1];
    con_estados boolean := qev_registra_toma.toma_estados IS NOT NULL;
    derecho_e   text := coalesce(regexp_replace(qev_registra_toma.derecho, ';\s*$', '') || ';', '');
    por_llave   record := qev_llave_documento(qev_registra_toma.encabezado, qev_registra_toma.llave);
    une_p       text;
    args_p      text;
    ident       text;
    lee         text;
BEGIN
    -- The key as the routine's arguments (une_p: the header's row x by them), and as the header e's
    -- values (its number in the refusals).
    SELECT string_agg(format('x.%I = %I.%I', c, fn_toma, c), ' AND ' ORDER BY n),
           string_agg(format('%I.%I', fn_toma, c), ', ' ORDER BY n),
           string_agg(CASE a.atttypid WHEN 'bpchar'::regtype THEN format('rtrim(e.%I)', c) ELSE format('e.%I', c) END,
                      ', ' ORDER BY n)
      INTO une_p, args_p, ident
      FROM unnest(qev_lista_nombres(qev_registra_toma.llave)) WITH ORDINALITY AS k(c, n)
      JOIN pg_attribute a ON a.attrelid = format('public.%I', nombre_enc)::regclass AND a.attname = k.c;
    -- With the company and nothing to lock first: the company's access and the header in one look-up
    -- (every line's save takes its document); qev_exige_empresa words a refusal.
    lee := CASE WHEN qev_registra_toma.empresa AND qev_registra_toma.toma_bloquea IS NULL THEN format($f$
    SELECT qev_es_administrador()
           OR EXISTS (SELECT FROM GN_USUARIO_EMPRESA u WHERE u.USUARIO = qev_usuario() AND u.CODIGO_EMPRESA = %2$I.%3$I) AS empresa,
           h.x AS fila
      INTO r
      FROM (SELECT 1) s
      LEFT JOIN LATERAL (SELECT x FROM public.%1$I x WHERE %4$s FOR NO KEY UPDATE) h ON true;
    IF NOT r.empresa THEN
        PERFORM qev_exige_empresa(%2$I.%3$I);
    END IF;
    e := r.fila;$f$, nombre_enc, fn_toma, primera, une_p)
           ELSE CASE WHEN qev_registra_toma.empresa THEN format('
    PERFORM qev_exige_empresa(%I.%I);', fn_toma, primera) ELSE '' END
                || CASE WHEN qev_registra_toma.toma_bloquea IS NOT NULL THEN format('
    PERFORM public.%I(%s);', lower(btrim(qev_registra_toma.toma_bloquea)), args_p) ELSE '' END
                || format('
    SELECT * INTO e FROM public.%I x WHERE %s FOR NO KEY UPDATE;', nombre_enc, une_p) END;
    EXECUTE format($f$CREATE OR REPLACE FUNCTION public.%1$I(%2$s, que text DEFAULT 'modificar'%3$s) RETURNS public.%4$I
    LANGUAGE plpgsql AS $c$
DECLARE
    e       public.%4$I;
    r       record;
    f       record;
    creador varchar(15);
BEGIN%5$s
    IF e.%6$I IS NULL THEN
        RAISE EXCEPTION 'No existe el registro que desea %%', %1$I.que USING ERRCODE = 'P0001';
    END IF;
    %7$s
    %8$s
    IF strpos(%9$s, e.%10$I) = 0 THEN
        RAISE EXCEPTION 'Se detectó que el documento %% ya no está pendiente, IMPOSIBLE MODIFICARLO',
              concat_ws('-', %11$s) USING ERRCODE = 'P0001';
    END IF;
    RETURN e;
END
$c$$f$, fn_toma, por_llave.parametros,
                   CASE WHEN con_estados THEN format(', estados text DEFAULT %L', qev_registra_toma.toma_estados) ELSE '' END,
                   nombre_enc, lee, primera,
                   CASE WHEN derecho_e <> '' THEN 'creador := e.USUARIO_CREACION;
    f := e;
    ' || derecho_e ELSE '' END,
                   coalesce(qev_registra_toma.toma_guarda, ''),
                   CASE WHEN con_estados THEN format('%I.estados', fn_toma)
                        ELSE quote_literal(replace(regexp_replace(qev_registra_toma.pendientes, '[\s,]', '', 'g'), '''', '')) END,
                   lower(btrim(qev_registra_toma.columna_estado)), ident);
    EXECUTE format('COMMENT ON FUNCTION public.%I(%s, text%s) IS %L', fn_toma, por_llave.firma,
                   CASE WHEN con_estados THEN ', text' ELSE '' END,
                   format('Locks %s for a change: it exists, the user may change it, and it is pending', qev_registra_toma.nombre));
    EXECUTE format('REVOKE ALL ON FUNCTION public.%I(%s, text%s) FROM PUBLIC, %I, qev_administradores', fn_toma, por_llave.firma,
                   CASE WHEN con_estados THEN ', text' ELSE '' END, qev_grupo_usuarios());
END
$generador$;

-- The document's read, <prefijo>_lee(<llave>) (SETOF the header), and with lineas its lines',
-- <prefijo>_lee_lineas(<llave>) (SETOF the lines: in the order of their entry, CORR_INGRESO, when
-- they keep it, else in their primary key's): SECURITY INVOKER, so the caller's grants on the
-- tables and their row security decide what it reads (a column it may not read comes as Null). A
-- caller whose grant covers the whole table (every form's user but for an invoice line's costs)
-- takes the row by a static statement, x.*, whose plan the session keeps (the server checks the
-- grant and applies the row security at each run, and makes the plan again after the table's
-- columns or policies change), and so does one that may read none of its columns, for the table to
-- refuse it; a caller that may read some of them by a statement built at the call, its columns the
-- table's then (qev_columnas_legibles). Either way a column the table gains or loses leaves them
-- valid. By key, without sequential scans: the plan kept for the session, made while the day's
-- documents were few, would otherwise read every one of them at each call as they grow. The forms
-- read a document through them.
CREATE OR REPLACE PROCEDURE qev_registra_lectura(encabezado text, llave text, prefijo text, nombre text, lineas text)
    LANGUAGE plpgsql
AS $generador$
DECLARE
    nombre_enc text := lower(btrim(qev_registra_lectura.encabezado));
    fn_lee     text := lower(btrim(qev_registra_lectura.prefijo)) || '_lee';
    det        text := lower(btrim(qev_registra_lectura.lineas));
    por_llave  record := qev_llave_documento(qev_registra_lectura.encabezado, qev_registra_lectura.llave);
    une_l      text;
    lectura    record;
    donde      text := qev_une_llave(qev_registra_lectura.llave, 'x.%1$I = $%2$s', ' AND ');
BEGIN
    IF det IS NOT NULL THEN
        SELECT coalesce((SELECT 'x.corr_ingreso' FROM pg_attribute a
                          WHERE a.attrelid = format('public.%I', det)::regclass AND a.attname = 'corr_ingreso'
                            AND a.attnum > 0 AND NOT a.attisdropped),
                        (SELECT string_agg(format('x.%I', a.attname), ', ' ORDER BY k.n)
                           FROM pg_constraint c
                          CROSS JOIN unnest(c.conkey) WITH ORDINALITY AS k(numero, n)
                           JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = k.numero
                          WHERE c.conrelid = format('public.%I', det)::regclass AND c.contype = 'p'),
                        qev_une_llave(qev_registra_lectura.llave, 'x.%1$I', ', '))
          INTO une_l;
    END IF;
    FOR lectura IN SELECT * FROM (VALUES (fn_lee, nombre_enc, '', 'The header of %s by its key, as the caller may read it'),
                                         (fn_lee || '_lineas', det, ' ORDER BY ' || une_l,
                                          'The lines of %s by its key, in their order, as the caller may read them')) l(rutina, tabla, orden, comentario)
                    WHERE l.tabla IS NOT NULL LOOP
        EXECUTE format($f$CREATE OR REPLACE FUNCTION public.%1$I(%2$s) RETURNS SETOF public.%3$I
    LANGUAGE plpgsql STABLE SECURITY INVOKER SET enable_seqscan = off AS $c$
BEGIN
    IF has_table_privilege(%5$L::regclass, 'SELECT') OR NOT has_any_column_privilege(%5$L::regclass, 'SELECT') THEN
        RETURN QUERY SELECT x.* FROM public.%3$I x WHERE %7$s%8$s;
    ELSE
        RETURN QUERY EXECUTE format(%4$L, qev_columnas_legibles(%5$L::regclass)) USING %6$s;
    END IF;
END
$c$$f$,
                       lectura.rutina, por_llave.parametros, lectura.tabla,
                       format('SELECT %%s FROM public.%I x WHERE %s%s', lectura.tabla, donde, lectura.orden),
                       format('public.%I', lectura.tabla),
                       qev_une_llave(qev_registra_lectura.llave, '$%2$s', ', '), donde, lectura.orden);
        EXECUTE format('COMMENT ON FUNCTION public.%I(%s) IS %L', lectura.rutina, por_llave.firma,
                       format(lectura.comentario, qev_registra_lectura.nombre));
    END LOOP;
END
$generador$;

-- The line delete (Shift+Del of a stored line), <prefijo>_det_elimina(<llave>, codigo_producto,
-- codigo_um), of the lines table lineas: permiso (a statement every user routine of the kind runs
-- first), the document taken (<prefijo>_toma, que linea_que), the line read ("No existe el registro
-- que desea eliminar"), linea_elimina (statements over the header e and the line d), the line
-- deleted, linea_despues.
CREATE OR REPLACE PROCEDURE qev_registra_elimina_linea(encabezado text, llave text, prefijo text, nombre text,
                                                        lineas text, permiso text, linea_que text,
                                                        linea_elimina text, linea_despues text)
    LANGUAGE plpgsql
AS $generador$
DECLARE
    fn    text := lower(btrim(qev_registra_elimina_linea.prefijo)) || '_det_elimina';
    por_llave record := qev_llave_documento(qev_registra_elimina_linea.encabezado, qev_registra_elimina_linea.llave);
BEGIN
    EXECUTE format($f$CREATE OR REPLACE PROCEDURE public.%1$I(%2$s, codigo_producto bpchar, codigo_um bpchar)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $c$
#variable_conflict use_column
DECLARE
    e public.%3$I;
    d public.%4$I;
BEGIN
    %5$s
    e := public.%6$I(%7$s, %8$L);
    SELECT * INTO d FROM public.%4$I x
     WHERE %9$s AND x.CODIGO_PRODUCTO = %1$I.codigo_producto AND x.CODIGO_UM = %1$I.codigo_um;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'No existe el registro que desea eliminar' USING ERRCODE = 'P0001';
    END IF;
    %10$s
    DELETE FROM public.%4$I x WHERE %11$s AND x.CODIGO_PRODUCTO = d.CODIGO_PRODUCTO AND x.CODIGO_UM = d.CODIGO_UM;
    %12$s
END
$c$$f$, fn, por_llave.parametros, lower(btrim(qev_registra_elimina_linea.encabezado)),
                   lower(btrim(qev_registra_elimina_linea.lineas)),
                   coalesce(regexp_replace(qev_registra_elimina_linea.permiso, ';\s*$', '') || ';', ''),
                   lower(btrim(qev_registra_elimina_linea.prefijo)) || '_toma',
                   qev_une_llave(qev_registra_elimina_linea.llave, format('%I.%%1$I', fn), ', '),
                   qev_registra_elimina_linea.linea_que,
                   qev_une_llave(qev_registra_elimina_linea.llave, 'x.%1$I = e.%1$I', ' AND '),
                   coalesce(qev_registra_elimina_linea.linea_elimina, ''),
                   qev_une_llave(qev_registra_elimina_linea.llave, 'x.%1$I = d.%1$I', ' AND '),
                   coalesce(qev_registra_elimina_linea.linea_despues, ''));
    EXECUTE format('COMMENT ON PROCEDURE public.%I(%s, bpchar, bpchar) IS %L', fn, por_llave.firma,
                   format('Deletes a line of %s that is pending, with the rights of a change of it', qev_registra_elimina_linea.nombre));
END
$generador$;

-- A user's cancellation: <prefijo>_enc_antes, the trigger tr_<encabezado>_usuario BEFORE UPDATE of
-- the header (after the transitions' trigger: names in order), lets a user's update only cancel it:
-- columna_estado to 'X' with an active reason of the type anulacion (GN_MOTIVO), the right of
-- qev_exige_derecho_creador ('anular' <documento> <number>), the user and date the database's; with
-- anulada_fija a cancelled one keeps its reason and remarks.
CREATE OR REPLACE PROCEDURE qev_registra_anulacion(encabezado text, llave text, prefijo text, nombre text,
                                                    columna_estado text, anulacion text, documento text,
                                                    anulada_fija boolean)
    LANGUAGE plpgsql
AS $generador$
DECLARE
    nombre_enc text := lower(btrim(qev_registra_anulacion.encabezado));
    fn         text := lower(btrim(qev_registra_anulacion.prefijo)) || '_enc_antes';
    estado     text := lower(btrim(qev_registra_anulacion.columna_estado));
    claves     text[] := qev_lista_nombres(qev_registra_anulacion.llave);
    ident      text;
BEGIN
    -- The key of the header OLD, its number in the refusals.
    SELECT string_agg(CASE a.atttypid WHEN 'bpchar'::regtype THEN format('rtrim(OLD.%I)', c) ELSE format('OLD.%I', c) END,
                      ', ' ORDER BY n)
      INTO ident
      FROM unnest(claves) WITH ORDINALITY AS k(c, n)
      JOIN pg_attribute a ON a.attrelid = format('public.%I', nombre_enc)::regclass AND a.attname = k.c;
    EXECUTE format($f$CREATE OR REPLACE FUNCTION public.%1$I() RETURNS trigger LANGUAGE plpgsql AS $c$
BEGIN
    IF NOT qev_sentencia_del_sistema() AND NEW.%2$I IS DISTINCT FROM 'X' THEN
        RAISE EXCEPTION 'El usuario %% no puede modificar %% %%', qev_usuario(), %3$L, OLD.%4$I USING ERRCODE = 'P0001';
    END IF;%5$s
    IF NEW.%2$I = 'X' AND OLD.%2$I <> 'X' THEN
        PERFORM qev_exige_derecho_creador(OLD.USUARIO_CREACION, %6$L || OLD.%4$I, 'anular');
        PERFORM fa_exige_motivo_anulacion(NEW.CODIGO_EMPRESA, %7$L, NEW.VALOR_MOTIVO);
        NEW.USUARIO_CANCELO := qev_usuario();
        NEW.FECHA_CANCELO := getdate();
    END IF;
    RETURN NEW;
END
$c$$f$, fn, estado, qev_registra_anulacion.documento, claves[cardinality(claves)],
                   CASE WHEN qev_registra_anulacion.anulada_fija THEN format($c$
    -- A cancelled one keeps its reason and remarks.
    IF NOT qev_sentencia_del_sistema() AND OLD.%1$I = 'X' THEN
        RAISE EXCEPTION 'Se detectó que el documento %% ya no está pendiente, IMPOSIBLE MODIFICARLO',
              concat_ws('-', %2$s) USING ERRCODE = 'P0001';
    END IF;$c$, estado, ident) ELSE '' END,
                   qev_registra_anulacion.documento || ' ', qev_registra_anulacion.anulacion);
    EXECUTE format('COMMENT ON FUNCTION public.%I() IS %L', fn,
                   format('Before %s''s header changes: a user''s update is a cancellation (rights, reason, the user and date stamped)',
                          qev_registra_anulacion.nombre));
    EXECUTE format('CREATE OR REPLACE TRIGGER %I BEFORE UPDATE ON public.%I FOR EACH ROW EXECUTE FUNCTION public.%I()',
                   left('tr_' || nombre_enc || '_usuario', 63), nombre_enc, fn);
END
$generador$;

-- The header save abc_<encabezado>(modo_abc, <parametros>): parametros are the header columns the
-- save takes after modo_abc, in order (INOUT before one the save answers, a type after one whose
-- parameter is not of the column's). With empresa the company first, the mode, permiso; every
-- parameter into the row nuevo; mode 2 runs antes_eliminar (over nuevo), takes the document for a
-- delete (<prefijo>_toma; the states eliminables, by default pendientes, with toma_estados), runs
-- al_eliminar (over antes) and deletes it; mode 1 runs permiso_alta and refuses with
-- numero_positivo (when given) a number not above zero, 3 takes the document (antes); then
-- condiciones (a jsonb of columns over modo_abc, antes and nuevo: the terms the database sets) and,
-- with valores, the kind's own columns and guards, nuevo := <prefijo>_enc_valores(modo_abc, antes,
-- nuevo); written (mode 1: every parameter's column; 3: all but the key and fijas). A change of the
-- columns terminos prices the lines again: reprecia_cambio (over e, the header written, and antes).
-- Lines priced again here or by the device's change (qev_registra_dispositivo) set the
-- transaction-local setting qev.lineas_repreciadas to '1': a program that saved the header and no
-- line reads it before its COMMIT to know whether the lines it shows are still the stored ones.
CREATE OR REPLACE PROCEDURE qev_registra_guardado(encabezado text, llave text, prefijo text, pendientes text,
                                                   parametros text, empresa boolean, permiso text, fijas text,
                                                   terminos text, reprecia_cambio text, permiso_alta text,
                                                   toma_estados text, eliminables text, antes_eliminar text,
                                                   al_eliminar text, numero_positivo text, condiciones text,
                                                   valores boolean)
    LANGUAGE plpgsql
AS $generador$
DECLARE
    nombre_enc text := lower(btrim(qev_registra_guardado.encabezado));
    pre        text := lower(btrim(qev_registra_guardado.prefijo));
    fn_abc     text := 'abc_' || lower(btrim(qev_registra_guardado.encabezado));
    claves     text[] := qev_lista_nombres(qev_registra_guardado.llave);
    p_decl     text;
    p_nuevo    text;
    p_cols     text;
    p_vals     text;
    p_cambio   text;
    p_vuelta   text;
    p_columnas boolean;
BEGIN
    WITH p AS (
        SELECT m[1] IS NOT NULL AS sale, lower(m[2]) AS c, m[3] AS tipo, n
          FROM unnest(regexp_split_to_array(btrim(qev_registra_guardado.parametros), '\s*,\s*')) WITH ORDINALITY x(t, n)
         CROSS JOIN LATERAL regexp_match(x.t, '^(INOUT\s+)?([A-Za-z_][A-Za-z0-9_]*)(?:\s+(.+))?$') m
    ), q AS (
        SELECT p.*, coalesce(p.tipo, CASE a.atttypid WHEN 'bpchar'::regtype THEN 'bpchar'
                                                      ELSE format_type(a.atttypid, NULL) END) AS tipo_p,
               a.attname IS NOT NULL AS es_columna
          FROM p LEFT JOIN pg_attribute a ON a.attrelid = format('public.%I', nombre_enc)::regclass AND a.attname = p.c
                                         AND a.attnum > 0 AND NOT a.attisdropped
    )
    SELECT string_agg(format('%s%I %s DEFAULT NULL', CASE WHEN q.sale THEN 'INOUT ' ELSE '' END, q.c, q.tipo_p), ', ' ORDER BY n),
           string_agg(format('nuevo.%I := %I.%I;', q.c, fn_abc, q.c), E'\n    ' ORDER BY n),
           string_agg(format('%I', q.c), ', ' ORDER BY n),
           string_agg(format('nuevo.%I', q.c), ', ' ORDER BY n),
           string_agg(format('%I = nuevo.%I', q.c, q.c), ', ' ORDER BY n)
               FILTER (WHERE q.c <> ALL (claves)
                         AND q.c <> ALL (regexp_split_to_array(lower(btrim(qev_registra_guardado.fijas)), '\s*,\s*'))),
           coalesce(string_agg(format('%I.%I := nuevo.%I;', fn_abc, q.c, q.c), E'\n    ' ORDER BY n) FILTER (WHERE q.sale), ''),
           bool_and(q.es_columna)
      INTO p_decl, p_nuevo, p_cols, p_vals, p_cambio, p_vuelta, p_columnas
      FROM q;
    IF NOT p_columnas THEN
        RAISE EXCEPTION 'Los parámetros del guardado de % deben ser columnas de la tabla', nombre_enc;
    END IF;
    EXECUTE format($f$CREATE OR REPLACE PROCEDURE public.%1$I(modo_abc integer, %2$s)
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $c$
#variable_conflict use_column
DECLARE
    antes   public.%3$I;
    nuevo   public.%3$I;
    despues public.%3$I;
    e       public.%3$I;
BEGIN%4$s
    PERFORM qev_exige_modo_abc(%1$I.modo_abc);
    %5$s
    %6$s

    IF %1$I.modo_abc = 2 THEN
        %7$s
        antes := public.%8$I(%9$s, 'eliminar'%10$s);
        %11$s
        DELETE FROM public.%3$I x WHERE %12$s;
        RETURN;
    END IF;
    IF %1$I.modo_abc = 1 THEN
        %13$s%22$s
    ELSE
        antes := public.%8$I(%9$s);
    END IF;
    %14$s
    %15$s
    IF %1$I.modo_abc = 1 THEN
        INSERT INTO public.%3$I (%16$s) VALUES (%17$s);
        RETURN;
    END IF;
    UPDATE public.%3$I x SET %18$s WHERE %12$s
    RETURNING x.* INTO despues;
    IF (%19$s) IS DISTINCT FROM (%20$s) THEN
        e := despues;
        PERFORM %21$s;
        -- The lines were written: a save that sent no line reads them again.
        PERFORM set_config('qev.lineas_repreciadas', '1', true);
    END IF;
END
$c$$f$, fn_abc, p_decl, nombre_enc,
                   CASE WHEN qev_registra_guardado.empresa THEN format('
    PERFORM qev_exige_empresa(%I.%I);', fn_abc, claves[1]) ELSE '' END,
                   coalesce(regexp_replace(qev_registra_guardado.permiso, ';\s*$', '') || ';', ''), p_nuevo,
                   coalesce(qev_registra_guardado.antes_eliminar, ''), pre || '_toma',
                   qev_une_llave(qev_registra_guardado.llave, format('%I.%%1$I', fn_abc), ', '),
                   CASE WHEN qev_registra_guardado.toma_estados IS NOT NULL
                        THEN format(', %L', coalesce(qev_registra_guardado.eliminables,
                                                     replace(regexp_replace(qev_registra_guardado.pendientes, '[\s,]', '', 'g'),
                                                             '''', '')))
                        ELSE '' END,
                   coalesce(qev_registra_guardado.al_eliminar, ''),
                   qev_une_llave(qev_registra_guardado.llave, format('x.%%1$I = %I.%%1$I', fn_abc), ' AND '),
                   coalesce(regexp_replace(qev_registra_guardado.permiso_alta, ';\s*$', '') || ';', 'NULL;'),
                   CASE WHEN qev_registra_guardado.condiciones IS NOT NULL
                        THEN format('nuevo := jsonb_populate_record(nuevo, %s);', qev_registra_guardado.condiciones) ELSE '' END
                   || CASE WHEN qev_registra_guardado.valores THEN format('
    -- The kind''s own columns and guards.
    nuevo := public.%I(%I.modo_abc, antes, nuevo);', pre || '_enc_valores', fn_abc) ELSE '' END,
                   p_vuelta, p_cols, p_vals, p_cambio,
                   (SELECT string_agg(format('despues.%I', c), ', ' ORDER BY n)
                      FROM unnest(qev_lista_nombres(qev_registra_guardado.terminos)) WITH ORDINALITY AS k(c, n)),
                   (SELECT string_agg(format('antes.%I', c), ', ' ORDER BY n)
                      FROM unnest(qev_lista_nombres(qev_registra_guardado.terminos)) WITH ORDINALITY AS k(c, n)),
                   qev_registra_guardado.reprecia_cambio,
                   CASE WHEN qev_registra_guardado.numero_positivo IS NOT NULL THEN format('
        IF nuevo.%1$I IS NULL OR nuevo.%1$I <= 0 THEN
            RAISE EXCEPTION %2$L USING ERRCODE = ''P0001'';
        END IF;', claves[cardinality(claves)], qev_registra_guardado.numero_positivo) ELSE '' END);
END
$generador$;

-- The generators' own comments and rights: the owner's, called by qev_registra_documento only.
DO $permisos$
DECLARE
    generador regprocedure;
    que       text;
BEGIN
    FOR generador, que IN
        SELECT p.oid::regprocedure, c.que
          FROM (VALUES ('qev_registra_derecho_hijas', 'Makes a sales-document kind''s right on the children a user writes'),
                       ('qev_registra_derecho_pagos', 'Makes a sales-document kind''s statement right on its payment tables'),
                       ('qev_registra_tarjeta', 'Makes a sales-document kind''s card payments'' masking and sequence'),
                       ('qev_registra_dispositivo', 'Makes a sales-document kind''s device discount'),
                       ('qev_registra_toma', 'Makes a sales-document kind''s document taken for a change, <prefijo>_toma'),
                       ('qev_registra_lectura', 'Makes a sales-document kind''s reads, <prefijo>_lee and <prefijo>_lee_lineas'),
                       ('qev_registra_elimina_linea', 'Makes a sales-document kind''s line delete, <prefijo>_det_elimina'),
                       ('qev_registra_anulacion', 'Makes a sales-document kind''s cancellation by a user, <prefijo>_enc_antes'),
                       ('qev_registra_guardado', 'Makes a sales-document kind''s header save, abc_<encabezado>')) c(nombre, que)
          JOIN pg_proc p ON p.proname = c.nombre AND p.pronamespace = 'public'::regnamespace LOOP
        EXECUTE format('COMMENT ON PROCEDURE %s IS %L', generador, que);
        EXECUTE format('REVOKE ALL ON PROCEDURE %s FROM PUBLIC, %I, qev_administradores', generador, qev_grupo_usuarios());
    END LOOP;
END
$permisos$;

-- CALL qev_registra_documento(encabezado => 'FA_PEDIDO_ENC', llave => 'CODIGO_EMPRESA, ...', ...)
-- makes, for a document kind whose routines are named prefijo (fa_pedido), with the generators above:
--   * the header's totals from its lines (lineas, sumas_lineas) and from each payment table (pagos:
--     a JSON object table -> 'COLUMNA = expresión; ...'), with qev_registra_totales (totales_propios:
--     its propios, for a line save that makes the header's totals itself);
--   * the guards (qev_registra_guarda) of the lines, of the children the user writes (hijas), of the
--     other children (otras) and of the payment tables: they change only while the header's
--     columna_estado is among pendientes, the header itself then only in its libres columns, the
--     lines in libres_lineas; a child named in eventos_guarda (a JSON object table -> 'UPDATE,
--     DELETE') has the guards of those statements only, its others being its own triggers'; the
--     states (qev_registra_estados) along transiciones;
--   * with derecho, the children's right (qev_registra_derecho_hijas); with derecho_pagos instead
--     (the till), the payment tables' (qev_registra_derecho_pagos);
--   * with tarjeta, the card payments (qev_registra_tarjeta);
--   * with dispositivo, the device discount (qev_registra_dispositivo);
--   * the document taken for a change, <prefijo>_toma (qev_registra_toma);
--   * the document's reads, <prefijo>_lee and with lineas <prefijo>_lee_lineas (qev_registra_lectura);
--   * with lineas, the line delete <prefijo>_det_elimina (qev_registra_elimina_linea);
--   * with anulacion, a user's cancellation <prefijo>_enc_antes (qev_registra_anulacion);
--   * with parametros, the header save abc_<encabezado> (qev_registra_guardado; reprecia_cambio by
--     default reprecia).
-- The routines of the document taken, the line delete and the header save, then the children's
-- guarded events, were added: the earlier signatures go first. (The read added no parameter.)
DROP PROCEDURE IF EXISTS qev_registra_documento(text, text, text, text, text, text, text, text, text, text, text, text,
                                                  text, jsonb, text, text, text, boolean, text, text, text, text, text);
DROP PROCEDURE IF EXISTS qev_registra_documento(text, text, text, text, text, text, text, text, text, text, text, text,
                                                  text, jsonb, text, text, text, boolean, text, text, text, text, text, text);
DROP PROCEDURE IF EXISTS qev_registra_documento(text, text, text, text, text, text, text, text, text, text, text, text,
                                                  text, jsonb, text, text, text, boolean, text, text, text, text, text, text,
                                                  boolean, text, text, text, text, text, text, text, text, text, text, text,
                                                  text, text, text, text, text, text, boolean, text, text, boolean);
DROP PROCEDURE IF EXISTS qev_registra_documento(text, text, text, text, text, text, text, text, text, text, text, text,
                                                  text, jsonb, text, text, text, boolean, text, text, text, text, text, text,
                                                  boolean, text, text, text, text, text, text, text, text, text, text, text,
                                                  text, text, text, text, text, text, boolean, text, text, boolean,
                                                  boolean);
CREATE OR REPLACE PROCEDURE qev_registra_documento(
    encabezado             text,
    llave                  text,
    prefijo                text,
    nombre                 text,
    columna_estado         text,
    pendientes             text,
    transiciones           text,
    libres                 text DEFAULT '',
    lineas                 text DEFAULT NULL,
    sumas_lineas           text DEFAULT 'MONTO_BRUTO = VALOR_BRUTO; MONTO_DESCUENTO_P = VALOR_DESCUENTO_P;'
                                        ' MONTO_DESCUENTO_C = VALOR_DESCUENTO_C; MONTO_NETO = VALOR_NETO;'
                                        ' MONTO_IVA = VALOR_IVA; MONTO_TOTAL = VALOR_TOTAL',
    libres_lineas          text DEFAULT '',
    hijas                  text DEFAULT '',
    otras                  text DEFAULT '',
    pagos                  jsonb DEFAULT '{}',
    tarjeta                text DEFAULT NULL,
    derecho                text DEFAULT NULL,
    derecho_funcion        text DEFAULT NULL,
    solo_usuarios          boolean DEFAULT false,
    derecho_pagos          text DEFAULT NULL,
    dispositivo            text DEFAULT NULL,
    porcentaje_dispositivo text DEFAULT NULL,
    condicion_dispositivo  text DEFAULT '',
    reprecia               text DEFAULT NULL,
    dueno_dispositivo      text DEFAULT NULL,
    empresa                boolean DEFAULT true,
    permiso                text DEFAULT NULL,
    toma_estados           text DEFAULT NULL,
    toma_bloquea           text DEFAULT NULL,
    toma_guarda            text DEFAULT '',
    linea_que              text DEFAULT 'eliminar',
    linea_elimina          text DEFAULT '',
    linea_despues          text DEFAULT '',
    parametros             text DEFAULT NULL,
    fijas                  text DEFAULT 'PORCENTAJE_IVA',
    terminos               text DEFAULT 'CODIGO_CLIENTE, CODIGO_MONEDA, CODIGO_NIVEL_PRECIO, DESCUENTO_TRANSACCION, EXPORTACION',
    reprecia_cambio        text DEFAULT NULL,
    permiso_alta           text DEFAULT NULL,
    eliminables            text DEFAULT NULL,
    antes_eliminar         text DEFAULT '',
    al_eliminar            text DEFAULT '',
    anulacion              text DEFAULT NULL,
    documento              text DEFAULT NULL,
    anulada_fija           boolean DEFAULT false,
    numero_positivo        text DEFAULT NULL,
    condiciones            text DEFAULT NULL,
    valores                boolean DEFAULT true,
    totales_propios        boolean DEFAULT false,
    eventos_guarda         jsonb DEFAULT '{}')
    LANGUAGE plpgsql
AS $generador$
DECLARE
    lista_hijas text[] := qev_lista_nombres(qev_registra_documento.hijas);
    lista_pagos text[] := ARRAY(SELECT lower(k) FROM jsonb_object_keys(coalesce(qev_registra_documento.pagos, '{}')) k
                                 ORDER BY 1);
    -- The children's guarded events by table name, lower case.
    eventos     jsonb := coalesce((SELECT jsonb_object_agg(lower(btrim(e.k)), e.v)
                                     FROM jsonb_each_text(coalesce(qev_registra_documento.eventos_guarda, '{}')) e(k, v)), '{}');
    tabla       text;
    sumas       text;
BEGIN
    IF to_regclass(format('public.%I', lower(btrim(qev_registra_documento.encabezado)))) IS NULL THEN
        RAISE EXCEPTION 'No existe la tabla %', lower(btrim(qev_registra_documento.encabezado));
    END IF;
    SELECT string_agg(k, ', ') INTO tabla
      FROM jsonb_object_keys(eventos) k
     WHERE k <> ALL (lista_hijas || qev_lista_nombres(qev_registra_documento.otras) || lista_pagos);
    IF tabla IS NOT NULL THEN
        RAISE EXCEPTION 'Eventos de guarda para tablas que no son hijas de %: %',
              lower(btrim(qev_registra_documento.encabezado)), tabla;
    END IF;

    -- Totals, guards and states.
    IF qev_registra_documento.lineas IS NOT NULL THEN
        -- The lines take no BEFORE trigger on their updates: the totals' row trigger of updates
        -- names the columns it compares.
        CALL qev_registra_totales(lower(btrim(qev_registra_documento.encabezado)), qev_registra_documento.lineas,
                                  qev_registra_documento.llave, qev_registra_documento.sumas_lineas, columnas => true,
                                  propios => qev_registra_documento.totales_propios);
        CALL qev_registra_guarda(qev_registra_documento.lineas, lower(btrim(qev_registra_documento.encabezado)),
                                 qev_registra_documento.llave, qev_registra_documento.columna_estado,
                                 qev_registra_documento.pendientes, qev_registra_documento.libres,
                                 qev_registra_documento.libres_lineas);
    END IF;
    FOR tabla, sumas IN SELECT lower(p.k), p.v FROM jsonb_each_text(coalesce(qev_registra_documento.pagos, '{}')) p(k, v)
                         ORDER BY 1 LOOP
        CALL qev_registra_totales(lower(btrim(qev_registra_documento.encabezado)), tabla, qev_registra_documento.llave, sumas);
    END LOOP;
    -- A header leaving its pending states takes its totals from its lines and payments as they are.
    CALL qev_registra_totales_cierre(lower(btrim(qev_registra_documento.encabezado)), qev_registra_documento.llave,
                                     qev_registra_documento.columna_estado, qev_registra_documento.pendientes,
                                     CASE WHEN qev_registra_documento.lineas IS NULL THEN '{}'::jsonb
                                          ELSE jsonb_build_object(qev_registra_documento.lineas,
                                                                  qev_registra_documento.sumas_lineas) END
                                     || coalesce(qev_registra_documento.pagos, '{}'));
    FOREACH tabla IN ARRAY lista_hijas || qev_lista_nombres(qev_registra_documento.otras) || lista_pagos LOOP
        CALL qev_registra_guarda(tabla, lower(btrim(qev_registra_documento.encabezado)), qev_registra_documento.llave,
                                 qev_registra_documento.columna_estado, qev_registra_documento.pendientes,
                                 qev_registra_documento.libres,
                                 eventos => coalesce(eventos ->> tabla, 'INSERT, UPDATE, DELETE'));
    END LOOP;
    CALL qev_registra_estados(lower(btrim(qev_registra_documento.encabezado)), qev_registra_documento.llave,
                              qev_registra_documento.columna_estado, qev_registra_documento.transiciones);

    -- The kind's routines.
    IF qev_registra_documento.derecho IS NOT NULL THEN
        CALL qev_registra_derecho_hijas(qev_registra_documento.encabezado, qev_registra_documento.llave,
                                        qev_registra_documento.prefijo, qev_registra_documento.nombre, lista_hijas,
                                        lista_pagos, qev_registra_documento.derecho, qev_registra_documento.derecho_funcion,
                                        qev_registra_documento.solo_usuarios);
    END IF;
    IF qev_registra_documento.derecho_pagos IS NOT NULL THEN
        CALL qev_registra_derecho_pagos(qev_registra_documento.prefijo, lista_pagos, qev_registra_documento.derecho_pagos);
    END IF;
    IF qev_registra_documento.tarjeta IS NOT NULL THEN
        CALL qev_registra_tarjeta(qev_registra_documento.encabezado, qev_registra_documento.llave,
                                  qev_registra_documento.prefijo, qev_registra_documento.nombre,
                                  qev_registra_documento.tarjeta);
    END IF;
    IF qev_registra_documento.dispositivo IS NOT NULL THEN
        CALL qev_registra_dispositivo(qev_registra_documento.encabezado, qev_registra_documento.llave,
                                      qev_registra_documento.prefijo, qev_registra_documento.nombre,
                                      qev_registra_documento.columna_estado, qev_registra_documento.pendientes,
                                      qev_registra_documento.dispositivo, qev_registra_documento.porcentaje_dispositivo,
                                      qev_registra_documento.condicion_dispositivo, qev_registra_documento.reprecia,
                                      qev_registra_documento.dueno_dispositivo);
    END IF;
    CALL qev_registra_toma(qev_registra_documento.encabezado, qev_registra_documento.llave, qev_registra_documento.prefijo,
                           qev_registra_documento.nombre, qev_registra_documento.columna_estado,
                           qev_registra_documento.pendientes, qev_registra_documento.empresa,
                           qev_registra_documento.derecho, qev_registra_documento.toma_estados,
                           qev_registra_documento.toma_bloquea, qev_registra_documento.toma_guarda);
    CALL qev_registra_lectura(qev_registra_documento.encabezado, qev_registra_documento.llave,
                              qev_registra_documento.prefijo, qev_registra_documento.nombre,
                              qev_registra_documento.lineas);
    IF qev_registra_documento.lineas IS NOT NULL THEN
        CALL qev_registra_elimina_linea(qev_registra_documento.encabezado, qev_registra_documento.llave,
                                        qev_registra_documento.prefijo, qev_registra_documento.nombre,
                                        qev_registra_documento.lineas, qev_registra_documento.permiso,
                                        qev_registra_documento.linea_que, qev_registra_documento.linea_elimina,
                                        qev_registra_documento.linea_despues);
    END IF;
    IF qev_registra_documento.anulacion IS NOT NULL THEN
        CALL qev_registra_anulacion(qev_registra_documento.encabezado, qev_registra_documento.llave,
                                    qev_registra_documento.prefijo, qev_registra_documento.nombre,
                                    qev_registra_documento.columna_estado, qev_registra_documento.anulacion,
                                    qev_registra_documento.documento, qev_registra_documento.anulada_fija);
    END IF;
    IF qev_registra_documento.parametros IS NOT NULL THEN
        CALL qev_registra_guardado(qev_registra_documento.encabezado, qev_registra_documento.llave,
                                   qev_registra_documento.prefijo, qev_registra_documento.pendientes,
                                   qev_registra_documento.parametros, qev_registra_documento.empresa,
                                   qev_registra_documento.permiso, qev_registra_documento.fijas,
                                   qev_registra_documento.terminos,
                                   coalesce(qev_registra_documento.reprecia_cambio, qev_registra_documento.reprecia),
                                   qev_registra_documento.permiso_alta, qev_registra_documento.toma_estados,
                                   qev_registra_documento.eliminables, qev_registra_documento.antes_eliminar,
                                   qev_registra_documento.al_eliminar, qev_registra_documento.numero_positivo,
                                   qev_registra_documento.condiciones, qev_registra_documento.valores);
    END IF;
END
$generador$;

COMMENT ON PROCEDURE qev_registra_documento(text, text, text, text, text, text, text, text, text, text, text, text,
                                            text, jsonb, text, text, text, boolean, text, text, text, text, text, text,
                                            boolean, text, text, text, text, text, text, text, text, text, text, text,
                                            text, text, text, text, text, text, boolean, text, text, boolean,
                                            boolean, jsonb) IS
    'Makes the machinery of a sales-document kind: totals, guards, states, children''s right, card payments, device discount, the document taken, the line delete and the header save';
REVOKE ALL ON PROCEDURE qev_registra_documento(text, text, text, text, text, text, text, text, text, text, text, text,
                                               text, jsonb, text, text, text, boolean, text, text, text, text, text, text,
                                               boolean, text, text, text, text, text, text, text, text, text, text, text,
                                               text, text, text, text, text, text, boolean, text, text, boolean,
                                               boolean, jsonb)
    FROM PUBLIC, :"grupo_usuarios", qev_administradores;
