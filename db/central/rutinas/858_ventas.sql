-- The sales' routines; their users are qev_usuarios.
\set grupo_usuarios qev_usuarios
-- Arithmetic of a sales line, shared with the till database.
\ir ../../rutinas/ventas.sql
-- The registration of the sales-document kinds, shared with the till database.
\ir ../../rutinas/documentos.sql

-- The right to change or cancel a sales document: AUT, or OPE as its creator (logins compared in
-- lower case, as the server takes them). documento names it in the refusal, 'El usuario <u> no
-- puede <que> <documento>'; without it, the refusal is the right the user lacks (AUT for one with
-- OPE, else OPE), as the invoices word it.
CREATE OR REPLACE FUNCTION qev_exige_derecho_creador(usuario_creacion varchar, documento text DEFAULT NULL,
                                                    que text DEFAULT 'modificar') RETURNS void
    LANGUAGE plpgsql STABLE
AS $funcion$
DECLARE
    aut smallint;
    ope smallint;
BEGIN
    -- One look-up of the user's rights (every line's save asks).
    SELECT u.PERMITE_AUT, u.PERMITE_OPE INTO aut, ope FROM GN_USUARIO u WHERE u.USUARIO = qev_usuario();
    IF aut = 1 OR (ope = 1 AND lower(qev_exige_derecho_creador.usuario_creacion) IS NOT DISTINCT FROM qev_usuario()) THEN
        RETURN;
    END IF;
    IF qev_exige_derecho_creador.documento IS NULL THEN
        PERFORM gn_exige_permiso(CASE WHEN ope = 1 THEN 'AUT' ELSE 'OPE' END);
    END IF;
    RAISE EXCEPTION 'El usuario % no puede % %', qev_usuario(), qev_exige_derecho_creador.que,
          qev_exige_derecho_creador.documento USING ERRCODE = 'P0001';
END
$funcion$;
COMMENT ON FUNCTION qev_exige_derecho_creador(varchar, text, text) IS
    'Refuses a change of a sales document to a user without AUT who is not its creator with OPE';

-- The discounts of a sales header (invoice, order, quotation) are the database's, whatever the
-- program sends: the customer's percentage from the customer when the document takes it (a new
-- document, or another customer), else the one stored with it; the device's as stored (set from
-- the device row by its trigger, fa_aplica_dispositivo); the transaction's their sum, up to 100.
CREATE OR REPLACE FUNCTION fa_descuentos_documento(codigo_empresa bpchar, codigo_cliente integer,
                                                   cliente_guardado integer, descuento_guardado numeric,
                                                   dispositivo_guardado numeric,
                                                   OUT descuento_cliente numeric, OUT descuento_dispositivo numeric,
                                                   OUT descuento_transaccion numeric)
    LANGUAGE plpgsql STABLE
AS $funcion$
#variable_conflict use_column
BEGIN
    IF fa_descuentos_documento.cliente_guardado IS NOT NULL
       AND fa_descuentos_documento.cliente_guardado = fa_descuentos_documento.codigo_cliente THEN
        descuento_cliente := coalesce(fa_descuentos_documento.descuento_guardado, 0);
    ELSE
        SELECT coalesce(c.DESCUENTO_CLIENTE, 0) INTO descuento_cliente FROM GN_CLIENTE c
         WHERE c.CODIGO_EMPRESA = fa_descuentos_documento.codigo_empresa
           AND c.CODIGO_CLIENTE = fa_descuentos_documento.codigo_cliente;
        descuento_cliente := coalesce(descuento_cliente, 0);
    END IF;
    descuento_dispositivo := coalesce(fa_descuentos_documento.dispositivo_guardado, 0);
    descuento_transaccion := descuento_cliente + descuento_dispositivo;
    PERFORM qev_exige_descuentos(descuento_cliente, descuento_dispositivo);
END
$funcion$;
COMMENT ON FUNCTION fa_descuentos_documento(bpchar, integer, integer, numeric, numeric) IS
    'The customer, device and transaction discounts of a sales header, from the customer and the stored device';
REVOKE ALL ON FUNCTION fa_descuentos_documento(bpchar, integer, integer, numeric, numeric)
    FROM PUBLIC, qev_usuarios, qev_administradores;

-- The terms a sales line is priced with, of a header of any kind (its columns of these names), for
-- the pricing of another kind's lines: company, branch, customer, currency, level, IVA %,
-- destination and transaction discount.
CREATE OR REPLACE FUNCTION fa_terminos_precio(encabezado jsonb) RETURNS jsonb
    LANGUAGE sql IMMUTABLE
    RETURN (SELECT jsonb_object_agg(x.key, x.value) FROM jsonb_each(fa_terminos_precio.encabezado) x
             WHERE x.key IN ('codigo_empresa', 'codigo_sucursal', 'codigo_cliente', 'codigo_moneda', 'codigo_nivel_precio',
                             'porcentaje_iva', 'exportacion', 'descuento_transaccion'));
COMMENT ON FUNCTION fa_terminos_precio(jsonb) IS
    'The pricing terms of a sales header (customer, currency, level, IVA, destination, discount), as its columns';
REVOKE ALL ON FUNCTION fa_terminos_precio(jsonb) FROM PUBLIC, qev_usuarios, qev_administradores;

-- The terms of a sales header (invoice, order, quotation) that are the database's, whatever the
-- program sends, for its save: the discounts (fa_descuentos_documento, by the stored header antes),
-- the destination ('N' when none), the rates of its currency (1 where one is missing), with con_iva
-- a new header's IVA % (fa_iva_parametro) and the cash amount (0 when none) of a header that has
-- one, as the header's columns (for jsonb_populate_record); the date (the column fecha) of a new
-- header, or a changed one, within the invoicing period.
CREATE OR REPLACE FUNCTION fa_terminos_encabezado(modo_abc integer, antes jsonb, nuevo jsonb, fecha text,
                                                  con_iva boolean DEFAULT true) RETURNS jsonb
    LANGUAGE plpgsql STABLE
AS $funcion$
DECLARE
    empresa constant char(5) := fa_terminos_encabezado.nuevo ->> 'codigo_empresa';
    cliente constant integer := (fa_terminos_encabezado.nuevo ->> 'codigo_cliente')::integer;
    d       record;
    t       record;
BEGIN
    SELECT * INTO d
      FROM fa_descuentos_documento(empresa, cliente, (fa_terminos_encabezado.antes ->> 'codigo_cliente')::integer,
                                   (fa_terminos_encabezado.antes ->> 'descuento_cliente')::numeric,
                                   (fa_terminos_encabezado.antes ->> 'descuento_dispositivo')::numeric) x;
    IF fa_terminos_encabezado.modo_abc = 1
       OR fa_terminos_encabezado.nuevo -> fa_terminos_encabezado.fecha
          IS DISTINCT FROM fa_terminos_encabezado.antes -> fa_terminos_encabezado.fecha THEN
        PERFORM fa_periodo_facturacion(empresa, (fa_terminos_encabezado.nuevo ->> fa_terminos_encabezado.fecha)::date);
    END IF;
    -- The rates of the document currency: to the base, to the customer's and to the dollar currency.
    SELECT * INTO t FROM fa_tasas_documento(empresa, fa_terminos_encabezado.nuevo ->> 'codigo_moneda', cliente) x;
    RETURN jsonb_build_object('exportacion', coalesce(fa_terminos_encabezado.nuevo ->> 'exportacion', 'N'),
                              'descuento_cliente', d.descuento_cliente, 'descuento_dispositivo', d.descuento_dispositivo,
                              'descuento_transaccion', d.descuento_transaccion, 'tasa_moneda_base', coalesce(t.tasa_base, 1),
                              'tasa_cliente', coalesce(t.tasa_cliente, 1), 'tasa_dolar', coalesce(t.tasa_dolar, 1))
           || CASE WHEN fa_terminos_encabezado.con_iva AND fa_terminos_encabezado.modo_abc = 1
                   THEN jsonb_build_object('porcentaje_iva', fa_iva_parametro(empresa)) ELSE '{}' END
           || CASE WHEN fa_terminos_encabezado.nuevo ? 'monto_efectivo'
                   THEN jsonb_build_object('monto_efectivo',
                                           coalesce((fa_terminos_encabezado.nuevo ->> 'monto_efectivo')::numeric, 0))
                   ELSE '{}' END;
END
$funcion$;
COMMENT ON FUNCTION fa_terminos_encabezado(integer, jsonb, jsonb, text, boolean) IS
    'The discounts, destination, rates, IVA % and cash amount of a sales header to save, as its columns; its date within the invoicing period';
REVOKE ALL ON FUNCTION fa_terminos_encabezado(integer, jsonb, jsonb, text, boolean) FROM PUBLIC, qev_usuarios, qev_administradores;

-- The percentage of a discount device: that of its row when it is active ('A'), else 0.
CREATE OR REPLACE FUNCTION fa_descuento_dispositivo(codigo_empresa bpchar, codigo_descuento varchar) RETURNS numeric
    LANGUAGE sql STABLE
BEGIN ATOMIC
    SELECT coalesce((SELECT d.DESCUENTO_CLIENTE FROM GN_CLIENTE_DESCUENTO d
                      WHERE d.CODIGO_EMPRESA = fa_descuento_dispositivo.codigo_empresa
                        AND d.CODIGO_DESCUENTO = fa_descuento_dispositivo.codigo_descuento
                        AND d.ESTADO_DESCUENTO = 'A'), 0);
END;
COMMENT ON FUNCTION fa_descuento_dispositivo(bpchar, varchar) IS
    'The percentage of an active discount device, 0 for one that is inactive or unknown';
REVOKE ALL ON FUNCTION fa_descuento_dispositivo(bpchar, varchar) FROM PUBLIC, qev_usuarios, qev_administradores;

-- The customer that owns a discount device (Null for a device unknown here).
CREATE OR REPLACE FUNCTION fa_dueno_dispositivo(codigo_empresa bpchar, codigo_descuento varchar) RETURNS integer
    LANGUAGE sql STABLE
BEGIN ATOMIC
    SELECT d.CODIGO_CLIENTE FROM GN_CLIENTE_DESCUENTO d
     WHERE d.CODIGO_EMPRESA = fa_dueno_dispositivo.codigo_empresa
       AND d.CODIGO_DESCUENTO = fa_dueno_dispositivo.codigo_descuento;
END;
COMMENT ON FUNCTION fa_dueno_dispositivo(bpchar, varchar) IS 'The customer that owns a discount device';
REVOKE ALL ON FUNCTION fa_dueno_dispositivo(bpchar, varchar) FROM PUBLIC, qev_usuarios, qev_administradores;

-- The IVA % of a company's invoicing parameters, the rate a new sales document takes: refused
-- while the parameters name no tax for it.
CREATE OR REPLACE FUNCTION fa_iva_parametro(codigo_empresa bpchar) RETURNS numeric
    LANGUAGE plpgsql STABLE
AS $funcion$
DECLARE
    iva numeric;
BEGIN
    SELECT i.PORCENTAJE_IMPUESTO INTO iva
      FROM FA_PARAMETRO p
      JOIN GN_IMPUESTO i ON i.CODIGO_EMPRESA = p.CODIGO_EMPRESA AND i.CODIGO_IMPUESTO = p.IMPUESTO_IVA
     WHERE p.CODIGO_EMPRESA = fa_iva_parametro.codigo_empresa;
    IF iva IS NULL THEN
        RAISE EXCEPTION 'Se detectó que no ha definido el IMPUESTO QUE IDENTIFICA EL IVA por lo que no podrá continuar hasta que lo defina en GENERALES --> PARAMETROS --> FACTURACION'
              USING ERRCODE = 'P0001';
    END IF;
    RETURN iva;
END
$funcion$;
COMMENT ON FUNCTION fa_iva_parametro(bpchar) IS
    'The IVA % of the company''s invoicing parameters; refused when they name no IVA tax';
REVOKE ALL ON FUNCTION fa_iva_parametro(bpchar) FROM PUBLIC, qev_usuarios, qev_administradores;

-- The numbering kind of a series an office invoice may take: active for invoicing in the branch
-- and numbered by no point of sale; refused otherwise.
CREATE OR REPLACE FUNCTION fa_serie_facturacion(codigo_empresa bpchar, codigo_sucursal bpchar,
                                                codigo_serie bpchar) RETURNS bpchar
    LANGUAGE plpgsql STABLE
AS $funcion$
DECLARE
    tipo char(1);
BEGIN
    SELECT s.TIPO_CORRELATIVO INTO tipo
      FROM GN_SERIE s
     WHERE s.CODIGO_EMPRESA = fa_serie_facturacion.codigo_empresa
       AND s.CODIGO_SUCURSAL = fa_serie_facturacion.codigo_sucursal
       AND s.CODIGO_SERIE = fa_serie_facturacion.codigo_serie
       AND s.ESTADO_SERIE = 'A' AND s.MODULO_FA = 'S'
       AND NOT EXISTS (SELECT FROM GN_PUNTO_VENTA v
                        WHERE v.CODIGO_EMPRESA = s.CODIGO_EMPRESA AND v.CODIGO_SUCURSAL = s.CODIGO_SUCURSAL
                          AND v.CODIGO_SERIE = s.CODIGO_SERIE AND v.ESTADO_PUNTO_VENTA = 'A'
                          AND v.TIPO_PUNTO_VENTA IN ('F', 'A'));
    IF NOT FOUND THEN
        RAISE EXCEPTION 'La serie % no está activa para facturación en la sucursal %',
              coalesce(rtrim(fa_serie_facturacion.codigo_serie), ''),
              coalesce(rtrim(fa_serie_facturacion.codigo_sucursal), '') USING ERRCODE = 'P0001';
    END IF;
    RETURN tipo;
END
$funcion$;
COMMENT ON FUNCTION fa_serie_facturacion(bpchar, bpchar, bpchar) IS
    'The numbering kind of a series active for office invoicing in the branch; refused otherwise';
REVOKE ALL ON FUNCTION fa_serie_facturacion(bpchar, bpchar, bpchar) FROM PUBLIC, qev_usuarios, qev_administradores;

-- The right of a conversion (a quotation into an order, an order into an invoice): AUT, or else OPE.
CREATE OR REPLACE FUNCTION fa_exige_derecho_conversion() RETURNS void
    LANGUAGE plpgsql STABLE
AS $funcion$
BEGIN
    IF NOT gn_tiene_permiso('AUT') THEN
        PERFORM gn_exige_permiso('OPE');
    END IF;
END
$funcion$;
COMMENT ON FUNCTION fa_exige_derecho_conversion() IS 'Refuses a conversion of sales documents to a user with neither AUT nor OPE';
REVOKE ALL ON FUNCTION fa_exige_derecho_conversion() FROM PUBLIC, qev_usuarios, qev_administradores;

-- The reason of a cancellation of a sales document: an active reason of the kind given (SOLVT for
-- orders and quotations, ANDEV for returns) of the company. Runs as the caller, as the header
-- triggers that call it.
CREATE OR REPLACE FUNCTION fa_exige_motivo_anulacion(codigo_empresa bpchar, tipo_motivo bpchar, valor_motivo bpchar)
    RETURNS void
    LANGUAGE plpgsql STABLE
AS $funcion$
BEGIN
    IF NOT EXISTS (SELECT FROM GN_MOTIVO m
                    WHERE m.CODIGO_EMPRESA = fa_exige_motivo_anulacion.codigo_empresa
                      AND m.TIPO_MOTIVO = fa_exige_motivo_anulacion.tipo_motivo
                      AND m.VALOR_MOTIVO = fa_exige_motivo_anulacion.valor_motivo AND m.ESTADO_MOTIVO = 'A') THEN
        RAISE EXCEPTION 'No existe el motivo de anulación %', coalesce(rtrim(fa_exige_motivo_anulacion.valor_motivo), '')
              USING ERRCODE = 'P0001';
    END IF;
END
$funcion$;
COMMENT ON FUNCTION fa_exige_motivo_anulacion(bpchar, bpchar, bpchar) IS
    'Refuses a cancellation of a sales document without an active reason of the kind given of its company';
